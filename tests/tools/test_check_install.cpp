// The install checker (tools/check_install) on a copy of the source tree's
// install with one rule broken: it exits non-zero and names the file and the
// rule. The install itself passes (ctest "install_data_checked").
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Paths relative to the copied install's root; the checker prints these same paths at the start of
// its output lines, which Names matches against "file: ".
const char* const kCustomExample =
    "Example/General type remote controller/Custom_Protocol_Remote/Custom_Protocol_Remote.ovirprj";
const char* const kStandardExample =
    "Example/General type remote controller/NEC_TV_Remote/NEC_TV_Remote.ovirprj";
const char* const kLcdExample =
    "Example/LCD type remote controller/LCD_Simple_Remote/LCD_Simple_Remote.ovirprj";
const char* const kLcdStandardExample =
    "Example/LCD type remote controller/LCD_Standard_Remote/LCD_Standard_Remote.ovirprj";
const char* const kSimpleSetting = "RemoteControlSetting/LCD_Simple/Protocols/Custom/setting.ini";
const char* const kStandardSetting = "RemoteControlSetting/LCD_Standard/Protocols/Custom/setting.ini";
const char* const kStandardMode1 =
    "RemoteControlSetting/LCD_Standard/Protocols/Custom/Mode/ParameterSetting_1.ini";
const char* const kStandardMode2 =
    "RemoteControlSetting/LCD_Standard/Protocols/Custom/Mode/ParameterSetting_2.ini";
const char* const kStandardProtocols = "RemoteControlSetting/General/Protocols/Standard/setting.ini";
const char* const kGeneralChip = "RemoteControlSetting/General/IC/QK21A0510.afg";
const char* const kAirConfig = "RemoteControlSetting/LCD_Standard/Protocols/Custom/AirConfig.ini";

// The install without what no check reads (frameworks, pictures, manuals).
void CopyInstall(const fs::path& from, const fs::path& to) {
  // Recursive: each folder is made before its files are copied into it, and names starting with
  // IR_FrameWork, and Images or DOC, are skipped at every depth, not only at the top.
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("IR_FrameWork", 0) == 0 || name == "Images" || name == "DOC") continue;
    if (entry.is_directory())
      CopyInstall(entry.path(), to / name);
    else
      fs::copy_file(entry.path(), to / name);
  }
}

// status holds pclose's result, output the checker's standard output and error together.
struct stRun {
  int status = 0;
  std::string output;
};

// Both the checker's path and the root are quoted so paths with spaces survive the shell, and
// "2>&1" folds the error stream into the captured output.
stRun RunChecker(const wxString& root) {
  stRun run;
  const std::string command =
      std::string("\"") + OLV_CHECK_INSTALL + "\" \"" + root.utf8_string() + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  // If popen fails, status stays 0 and output empty, so a break test then fails on its non-zero
  // check.
  if (!pipe) return run;
  char buffer[4096];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
  run.status = pclose(pipe);
  return run;
}

// One line of the output names the file and holds the rule's text.
bool Names(const std::string& output, const std::string& file, const std::string& rule) {
  // Splits the output on '\n', with a last line that may have no newline; a line matches only when
  // it starts with file followed by ": " and holds rule anywhere after.
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind(file + ": ", 0) == 0 && line.find(rule) != std::string::npos) return true;
    // After the last line end equals the size, so at passes it and the loop ends.
    at = end + 1;
  }
  return false;
}

// Each test gets its own copy of the install in a fresh TempDir, so a break made by one case never
// reaches another or the source tree.
class CheckInstallTest : public ::testing::Test {
 public:
  // What a case changes in the copy.
  void SetCustom(const char* project, const char* key, const char* value) {
    // Writes key into the project file's [Custom] section; an ASSERT here only returns from this
    // helper, so the test goes on with its failure recorded.
    ASSERT_TRUE(CProjectFile(PathOf(project)).WriteText("Custom", key, value));
  }
  void SetIni(const char* file, const char* section, const char* key, const char* value) {
    // Writes any section of an ini-style file, such as [Project] or [KeyConfig] of a project or a
    // scheme's [Custom].
    ASSERT_TRUE(platform::WriteProfileString(PathOf(file), section, key, value));
  }
  void Remove(const char* file, const char* section, const char* key) {
    // Removes the key from the file, so the checker meets it missing rather than empty.
    ASSERT_TRUE(platform::DeleteProfileKey(PathOf(file), section, key));
  }
  // The first "from" of the file's bytes made "to".
  void ReplaceBytes(const char* file, const std::string& from, const std::string& to) {
    // For files edited as raw bytes rather than through the profile functions, such as a chip's
    // .afg file.
    const fs::path path = fs::path(PathOf(file).utf8_string());
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The input is closed before the same file is opened again for writing.
    in.close();
    const std::size_t at = bytes.find(from);
    // If from is absent the helper stops here and the file is left as it was.
    ASSERT_NE(at, std::string::npos) << from;
    bytes.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // The file changed without going through the profile functions, so the profile cache is
    // cleared after the rewrite.
    platform::ClearProfileCache();
  }
  wxString Read(const char* file, const char* section, const char* key) {
    return platform::ReadProfileString(PathOf(file), section, key, "");
  }

 protected:
  void SetUp() override {
    // Copies from the source tree's install, so each case starts from the same unbroken files.
    CopyInstall(fs::path(OLV_SOURCE_DIR) / "install", fs::path(root.Path().utf8_string()));
  }
  // Clears the profile cache so nothing read from this test's copy carries over to the next test.
  void TearDown() override { platform::ClearProfileCache(); }

  wxString PathOf(const char* relative) const { return platform::JoinPath(root.Path(), relative); }

  testsupport::TempDir root;
};

// The baseline: the unbroken copy passes with no output at all, so each break test fails only for
// its own change.
TEST_F(CheckInstallTest, TheCopiedInstallPasses) {
  const stRun run = RunChecker(root.Path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
}

// what describes the case in failure messages; apply changes the copy through the fixture's
// helpers.
struct stBreak {
  const char* what;
  std::function<void(CheckInstallTest&)> apply;
  const char* file;  // the file the checker names
  const char* rule;  // a part of the rule's text
};

// The parameter is an index into kBreaks.
class CheckInstallBreakTest : public CheckInstallTest, public ::testing::WithParamInterface<int> {};

const stBreak kBreaks[] = {
    {"bit 0 and bit 1 differing in both times",
     [](CheckInstallTest& t) { t.SetCustom(kCustomExample, "IR_Bit0Space", "1690"); }, kCustomExample,
     "Bit 0 and bit 1 must share either their MARK or their SPACE time"},
    {"an air example whose bit marks differ",
     [](CheckInstallTest& t) { t.SetCustom(kLcdExample, "AIR_BIT0_MARK", "600"); }, kLcdExample,
     "Bit 0 and bit 1 must have the same MARK time"},
    {"a carrier value outside its definition's range",
     [](CheckInstallTest& t) { t.SetCustom(kCustomExample, "IR_BootMark", "40000"); }, kCustomExample,
     "refuses IR_BootMark=\"40000\""},
    {"a repeat code without its period",
     [](CheckInstallTest& t) { t.SetCustom(kCustomExample, "IR_RepeatPeriod", ""); }, kCustomExample,
     "refuses IR_RepeatPeriod=\"\", empty"},
    {"a carrier duty that is no entry of the list",
     [](CheckInstallTest& t) { t.SetCustom(kCustomExample, "IR_CarrierDuty", "1/7"); }, kCustomExample,
     "a value the program cuts when it reads it: [Custom] IR_CarrierDuty"},
    {"a frame without the command",
     [](CheckInstallTest& t) {
       // A send order with no command code, together with the command switched off.
       t.SetCustom(kCustomExample, "SendData", "IDS_GUIDE_CODE,CONST_CODE1,CONST_CODE2,IDS_CONNECT_CODE");
       t.SetCustom(kCustomExample, "COMMAND_ON", "0");
     },
     kCustomExample, "The frame must hold the command and a constant code"},
    {"a constant code wider than its bits",
     [](CheckInstallTest& t) { t.SetCustom(kCustomExample, "CONST2_VALUE", "1FF"); }, kCustomExample,
     "refuses CONST2_VALUE=\"1FF\""},
    {"a standard protocol's duty it does not list",
     [](CheckInstallTest& t) { t.SetIni(kStandardExample, "Standard", "sDuty", "1/9"); }, kStandardExample,
     "sDuty=\"1/9\""},
    {"an example whose chip the install lacks",
     [](CheckInstallTest& t) { t.SetIni(kCustomExample, "Project", "MCU", "NOCHIP"); }, kCustomExample,
     "its MCU NOCHIP is not supported"},
    {"an example that names no package",
     [](CheckInstallTest& t) { t.SetIni(kStandardExample, "Project", "Package", ""); }, kStandardExample,
     "names no package"},
    {"a standard address wider than the protocol's address bits",
     [](CheckInstallTest& t) { t.SetIni(kStandardExample, "Standard", "Address", "1FF"); }, kStandardExample,
     "the standard page refuses Address=\"1FF\""},
    {"a standard protocol without its frequency",
     [](CheckInstallTest& t) { t.SetIni(kStandardExample, "Standard", "sFreq", ""); }, kStandardExample,
     "Freq=\"\""},
    {"an other-settings value outside its range",
     [](CheckInstallTest& t) { t.SetCustom(kLcdExample, "UNIT0_INIT", "40"); }, kLcdExample,
     "the other-settings page refuses UNIT0_INIT=\"40\""},
    {"a template's clock at power on with its segments shared",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode1, "Custom", "CLOCK_SHOW_PWRON", "1"); }, kStandardMode1,
     "the other-settings page saves CLOCK_SHOW_PWRON=\"0\", not \"1\""},
    {"a template's voltage of two decimals",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode1, "Custom", "BAT_LEVEL1_VOLT", "2.45"); },
     kStandardMode1, "not \"2.45\""},
    {"a template's voltage in use left empty",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode1, "Custom", "BAT_LEVEL2_VOLT", ""); }, kStandardMode1,
     "the other-settings page saves BAT_LEVEL2_VOLT=\"2.6\", not \"\""},
    {"an example's battery level on a chip without voltage detection",
     [](CheckInstallTest& t) {
       t.SetCustom(kLcdExample, "BAT_DETECT_ON", "1");
       t.SetCustom(kLcdExample, "BAT_LEVEL0_VOLT", "2.2");
     },
     kLcdExample, "the other-settings page saves BAT_DETECT_ON=\"0\", not \"1\""},
    {"a carrier definition without its Name",
     [](CheckInstallTest& t) { t.Remove(kSimpleSetting, "P3", "Name"); }, kSimpleSetting, "[P3] has no Name"},
    {"a definition whose range refuses the schemes' default",
     [](CheckInstallTest& t) { t.SetIni(kStandardSetting, "P0", "Min", "40"); }, kStandardMode1,
     "refuses AIR_CARRIER_FREQ=\"38\", outside 40~"},
    {"a default send order without the lead code",
     [](CheckInstallTest& t) {
       // The lead code must be found exactly once between commas, so dropping it leaves a
       // well-formed list: "A,IDS_GUIDE_CODE,B" becomes "A,B".
       wxString order = t.Read(kSimpleSetting, "Group", "Group1");
       ASSERT_TRUE(order.Replace(",IDS_GUIDE_CODE,", ",") == 1) << order;
       t.SetIni(kSimpleSetting, "Group", "Group1", order.utf8_str());
     },
     kSimpleSetting, "the default send orders of scheme 1 do not fit"},
    {"a scheme's connect switch that differs from its connect flag",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode1, "Custom", "AIR_CONNECT_CODE", "0"); }, kStandardMode1,
     "a send order is empty or does not fit the lead and connect codes"},
    {"a scheme's duty that is no entry of the list",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode1, "Custom", "AIR_CARRIER_DUTY", "1/"); },
     kStandardMode1, "AIR_CARRIER_DUTY=\"1/\""},
    {"a carrier duty list without entries",
     [](CheckInstallTest& t) {
       // Removes all three entries of P1; the checker names not setting.ini but the scheme file
       // whose default duty "1/3" no longer fits.
       for (const char* item : {"Item0", "Item1", "Item2"}) t.Remove(kStandardSetting, "P1", item);
     },
     kStandardMode1, "AIR_CARRIER_DUTY=\"1/3\""},
    {"a scheme without its lead space default",
     [](CheckInstallTest& t) { t.Remove(kStandardMode1, "Custom", "AIR_LEAD_SPACE"); }, kStandardMode1,
     "refuses AIR_LEAD_SPACE=\"\", empty"},
    {"a scheme with the connect code on and no connect time",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode1, "Custom", "AIR_CONNECT_TIME", ""); }, kStandardMode1,
     "refuses AIR_CONNECT_TIME=\"\", empty"},
    {"a data format definition without its Name",
     [](CheckInstallTest& t) { t.Remove(kStandardSetting, "PD2", "Name"); }, kStandardMode1,
     "The protocol information could not be read"},
    {"a default frame above the weight limit",
     [](CheckInstallTest& t) { t.SetIni(kStandardSetting, "MaxWeight", "Value", "5"); }, kStandardMode1,
     "above the limit 5 of [MaxWeight]"},
    {"a group interval outside its range",
     [](CheckInstallTest& t) { t.SetIni(kStandardMode2, "Custom", "AIR_GROUP_INTERVAL", "900"); },
     kStandardMode2, "the data format page refuses AIR_GROUP_INTERVAL=\"900\""},
    {"a scheme of two groups without its interval",
     [](CheckInstallTest& t) { t.Remove(kStandardMode2, "Custom", "AIR_GROUP_INTERVAL"); }, kStandardMode2,
     "the data format page refuses AIR_GROUP_INTERVAL=\"\""},
    {"an LCD function's title given twice",
     [](CheckInstallTest& t) { t.SetIni(kAirConfig, "Fun1", "Title", "ids_air_mode_auto"); }, kAirConfig,
     "cuts when it reads it: [Fun1] Title"},
    {"a key line on the IR output's pin",
     [](CheckInstallTest& t) {
       t.SetIni(kCustomExample, "KeyConfig", "IOConfigItem", "PA0,PA1,PA2,PA3, ,PB0,PB1,PB2,PB3");
     },
     kCustomExample, "taken off the key lines: PB2"},
    {"the LED on a key line",
     [](CheckInstallTest& t) { t.SetIni(kStandardExample, "KeyConfig", "LEDSetting", "PA0"); },
     kStandardExample, "The LED pin PA0 is used by a key line"},
    {"an LCD remote's REM pin on a key line",
     [](CheckInstallTest& t) { t.SetIni(kLcdStandardExample, "KeyConfig", "REMPin", "PA0"); },
     kLcdStandardExample, "taken off the key lines: PA0 (the IR output REM)"},
    {"the backlight on the REM pin",
     [](CheckInstallTest& t) { t.SetIni(kLcdStandardExample, "KeyConfig", "LEDSetting", "PB3"); },
     kLcdStandardExample, "The backlight pin PB3 is used by the IR output REM"},
    {"the backlight on a key line",
     [](CheckInstallTest& t) { t.SetIni(kLcdExample, "KeyConfig", "LEDSetting", "PA0"); }, kLcdExample,
     "The backlight pin PA0 is used by a key line"},
    // Install files the pages refuse whole: named by file, place and fault as the program names them.
    {"a standard protocol's carrier that is no number",
     [](CheckInstallTest& t) { t.SetIni(kStandardProtocols, "p1", "Freq", "abc"); }, kStandardProtocols,
     "[p1] Freq=abc: Freq must be a whole number from 1 to 255."},
    {"a standard protocol's duty that is no carrier period",
     [](CheckInstallTest& t) { t.SetIni(kStandardProtocols, "p0", "Duty1", "[1/0],-5"); }, kStandardProtocols,
     "[p0] Duty1=[1/0],-5: Duty1 must be a label in brackets"},
    {"a chip's side of pins past any package",
     [](CheckInstallTest& t) { t.ReplaceBytes(kGeneralChip, "TopSidePins=\"0\"", "TopSidePins=\"99999\""); },
     kGeneralChip,
     "TopSidePins=\"99999\" LeftSidePins=\"4\"> TopSidePins must be a whole number from 0 to 64."},
    {"a chip's pin numbered below the first",
     [](CheckInstallTest& t) { t.ReplaceBytes(kGeneralChip, "Index=\"3\"", "Index=\"-2\""); }, kGeneralChip,
     "pin number -2 lies outside the package of 8 pins."},
    {"key pins that do not match the keypad's size",
     [](CheckInstallTest& t) { t.SetIni(kStandardExample, "KeyConfig", "IORowCount", "3"); },
     kStandardExample, "do not match the keypad size"},
};

// One test per kBreaks entry: apply the break to this copy, run the checker, then expect both a
// non-zero status and a line naming the file and the rule.
TEST_P(CheckInstallBreakTest, TheBrokenRuleIsNamed) {
  const stBreak& broken = kBreaks[GetParam()];
  broken.apply(*this);
  const stRun run = RunChecker(root.Path());
  // A non-zero status alone is not enough; the line naming the file is checked as well, so a
  // different fault does not pass.
  EXPECT_NE(run.status, 0) << broken.what;
  EXPECT_TRUE(Names(run.output, broken.file, broken.rule)) << broken.what << "\n" << run.output;
}

// Range is end-exclusive, so it yields each index from 0 to the entry count minus one; since the
// count comes from sizeof, a new entry adds a case by itself.
INSTANTIATE_TEST_SUITE_P(Breaks, CheckInstallBreakTest,
                         ::testing::Range(0, static_cast<int>(sizeof kBreaks / sizeof kBreaks[0])));

}  // namespace
