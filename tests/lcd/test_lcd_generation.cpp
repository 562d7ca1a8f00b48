// The LCD page's code generation: the macro texts for a table of set-ups,
// the SEG pins handed to the circuit diagram, and the three files generated
// from the install's templates (a fixture chip, tests/fixtures/lcd/IC; the
// header also holds the other settings) against golden files (Golden.h); a missing file name or template
// keeps the user on the page with a message naming the file.
#include "core/AppContext.h"
#include "core/ExprEngine.h"
#include "core/FuncRecords.h"
#include "lcd/LcdFunctions.h"
#include "lcd/LcdGeneration.h"
#include "lcd/LcdUserFunctions.h"
#include "lcd/OtherSettingsGeneration.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "Golden.h"
#include "LcdFixture.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <map>
#include <string>

namespace {

using namespace lcd;
using lcdtest::CTestFunc;
using lcdtest::SetUpColumns;

// Fixture chips, such as the QKTEST.ini chip that MakePage reads, live under this source-tree
// folder.
const wxString kFixtures = wxString(OLV_SOURCE_DIR) + "/tests/fixtures/lcd/";
const wxString kInstall = wxString(OLV_SOURCE_DIR) + "/install";

// Only mode 1 picks the simple folder; any other mode value falls to LCD_Standard.
wxString Kind(int mode) { return mode == 1 ? "LCD_Simple" : "LCD_Standard"; }
// For example, Custom(1) gives kInstall + "/RemoteControlSetting/LCD_Simple/Protocols/Custom/",
// where that kind's AirConfig.ini and setting.ini are read.
wxString Custom(int mode) { return kInstall + "/RemoteControlSetting/" + Kind(mode) + "/Protocols/Custom/"; }

class LcdGenerationTest : public ::testing::Test {
 protected:
  // The expression engine is loaded once for the whole suite, before any test's SetUp runs.
  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }

  // Each test starts from the install's paths and language, with the macro table and function
  // records emptied so nothing from an earlier test reaches the generated texts.
  void SetUp() override {
    state.App().BuildInstallPaths(kInstall);
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
    state.Macros().clear();
    state.FuncRecords().Clear();
    // Generated files go into this test's own temporary folder, which is why the golden and
    // failure tests look for them through work.File.
    doc.TempFolder = work.Path();
  }
  void TearDown() override { doc.TempFolder.clear(); }

  // The page of an LCD kind with the install's base functions, on the fixture chip.
  void MakePage(int mode, const wxString& mcu = "QKTEST") {
    // The pin map and RAM address range come from the fixture chip file, not from the install.
    model.chipIni = kFixtures + "IC/QKTEST.ini";
    model.grid.mode = mode;
    // The page is only usable once the package's LCD pins load, so a failure here stops the test
    // before any button is built.
    ASSERT_TRUE(model.LoadLcdPins("32 QFN", true).Usable());
    model.ReadPinMap();
    // Each function defined in the kind's AirConfig.ini becomes a test button. The buttons vector
    // owns them, while model.baseButtons keeps only raw pointers in the same order. Tests
    // therefore rely on that order, for instance the battery levels being last.
    for (const stLcdFuncDef& def : ReadLcdFunctions(Custom(mode) + "AirConfig.ini")) {
      buttons.push_back(std::make_unique<CTestFunc>(def.title));
      ApplyLcdFuncDef(*buttons.back(), def, mcu);
      buttons.back()->BtnState = BaseButtonState(def, buttons.back()->BtnState, doc.OtherSettings);
      model.baseButtons.push_back(buttons.back().get());
    }
    input.mode = mode;
    input.mcu = mcu;
    input.pattern = "ABCDEFGS";
    // The segment pattern and glyph table handed to the generator, used unchanged by every test.
    input.glyphs = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                    0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};
    input.templateFolder = kInstall + "/Template";
    input.settingIni = Custom(mode) + "setting.ini";
    input.airConfig = Custom(mode) + "AirConfig.ini";
  }

  // Finds a base button by title with a linear search; on a miss it records a test failure and
  // returns null.
  CFuncBtnData* Base(const wxString& title) {
    for (CFuncBtnData* button : model.baseButtons)
      if (button->GetTitle() == title) return button;
    ADD_FAILURE() << title;
    return nullptr;
  }

  // Pins on columns 1..count: PC4, PC5, PC6, PC7, PD0, PD1.
  void GivePins(int count) {
    // Holds six names, so count must stay within 1..6. Column 1 gets PC4 and 21, column 6 gets PD1
    // and 26.
    const char* pins[] = {"PC4", "PC5", "PC6", "PC7", "PD0", "PD1"};
    for (int column = 1; column <= count; ++column)
      model.AssignPin(column, false, pins[column - 1], column + 20);
  }

  // The display of the golden files: the temperature digits, two symbols and a battery level.
  void PlaceDisplay() {
    // All six columns get pins first, because the digits and symbols below are placed on columns 1
    // to 6.
    GivePins(6);
    model.grid.PlaceDigit(1, 2, Base("IDS_LCD_TEMP_TENS"));
    model.grid.PlaceDigit(3, 4, Base("IDS_LCD_TEMP_UNITS"));
    // Marking the units digit cancelled is what makes NUMBER_TEMP_UNITS_F come out 0 while the
    // tens digit's is 1.
    Base("IDS_LCD_TEMP_UNITS")->FCancelled = 1;
    model.grid.PlaceSymbol(2, 5, Base("IDS_AIR_MODE_COOL"));
    model.grid.PlaceSymbol(3, 5, Base("IDS_LCD_CELSIUS"));
    model.grid.PlaceSymbol(2, 6, Base("IDS_LCD_BATTERY_LEVEL3"));
  }

  // Returns the text the generation stored in the shared table under that name.
  wxString Macro(const char* name) { return state.Macros()[name]; }

  // What the other-settings page leaves in the table before this page, its
  // Names (a simple remote's header reads its own) and its generated entries:
  // the clock on "LXT", shown at power on and off; detection with its first
  // level at 2.4 V; a Name declared besides these is 0.
  void PublishOtherSettings(int mode) {
    CStringMap& macros = state.Macros();
    const std::map<std::string, const char*> values = {
        {"UNIT0_MIN", "16"},        {"UNIT0_MAX", "30"},       {"UNIT0_INIT", "24"},
        {"BAT_LEVEL0_VOLT", "2.4"}, {"BAT_LEVEL1_VOLT", ""},   {"BAT_LEVEL2_VOLT", ""},
        {"BAT_LEVEL3_VOLT", ""},    {"FSUB_SELECT", "1"},      {"BAT_DETECT_ON", "1"},
        {"BAT_LEVEL0_ON", "1"},     {"UNIT1_MIN", "61"},       {"UNIT1_MAX", "86"},
        {"UNIT1_INIT", "75"},       {"CLOCK_SHOW_PWRON", "1"}, {"CLOCK_SHOW_PWROFF", "1"},
        {"CLOCK_SHOW_ON", "1"}};
    // Both kinds' parameter lists are filled, so a name both kinds declare gets the same value,
    // and any name missing from the table above becomes "0".
    for (int kind : {kRemoteLcdStandard, kRemoteLcdSimple}) {
      for (const othersettings::stParameter& parameter : othersettings::ParametersOf(kind)) {
        const auto value = values.find(parameter.name);
        macros[parameter.name] = value == values.end() ? "0" : value->second;
      }
    }
    stOtherSettings settings;
    settings.SubOscillator = settings.VoltageDetect = 1;
    settings.ShareSegment = 0;
    settings.ShowAtPowerOn = settings.ShowAtPowerOff = 1;
    settings.Unit1Low = 61;
    settings.Unit1High = 86;
    settings.Unit1Init = 75;
    std::array<othersettings::stBatteryLevel, 4> levels;
    // Only the first level is on, at "2.4". The other three stay at their defaults.
    levels[0] = {true, "2.4"};
    othersettings::GenerateBatteryLevels(levels, macros);
    othersettings::GenerateTimerDefines(settings, 0, macros);
    // Only the standard kind gets the clock, unit and LCD configuration entries; the simple kind
    // has those standard-only defines cleared instead.
    if (mode == kRemoteLcdStandard) {
      othersettings::GenerateClockAndUnitDefines(settings, macros);
      othersettings::GenerateLcdConfig(input.mcu, 0, macros);
    } else {
      othersettings::ClearLcdStandardDefines(macros);
    }
  }

  testsupport::ProgramState state;
  testsupport::TempDir work;
  CDocManage doc;
  CLcdConfigModel model;
  std::vector<std::unique_ptr<CTestFunc>> buttons;
  stLcdGenerationInput input;
};

TEST_F(LcdGenerationTest, MacroTextsOfASetUp) {
  // A default record. Records 1 and 2 are stored unchanged, and the special records differ only in
  // ZeroShow.
  stFuncRecord record;
  g_FuncRecords.StoreFuncRecord(1, record);  // the mode: shown while the power is on
  g_FuncRecords.StoreFuncRecord(2, record);
  record.ZeroShow = 1;
  g_FuncRecords.StoreFuncRecord(17, record);
  record.ZeroShow = 0;
  g_FuncRecords.StoreFuncRecord(18, record);
  MakePage(kRemoteLcdStandard);
  PlaceDisplay();
  // Records 17 and 18 are the special range the DIS_MODE_CONFIG lines are built from.
  input.firstSpecial = 17;
  input.specialCount = 2;
  BuildDisplayMacros(model, input, doc, state.Macros());

  EXPECT_EQ(Macro("MCU"), "#include \"QKTEST.h\"");
  // The pattern "ABCDEFGS" has S in its last place, which sets the top bit. The second bitmap also
  // sets the bit of F's place, as DigitBitmap's true case does below.
  EXPECT_EQ(Macro("Digit_Bitmap1"), "0b10000000");
  EXPECT_EQ(Macro("Digit_Bitmap2"), "0b10100000");
  EXPECT_EQ(Macro("COM"),
            "#define      COM0\r\n#define      COM1\r\n#define      COM2\r\n#define      COM3\r\n");
  EXPECT_EQ(Macro("SEG"),
            "#define      LCD_SEG0\t\t\t//_pc4\r\n#define      LCD_SEG1\t\t\t//_pc5\r\n"
            "#define      LCD_SEG2\t\t\t//_pc6\r\n#define      LCD_SEG3\t\t\t//_pc7\r\n"
            "#define      LCD_SEG4\t\t\t//_pd0\r\n#define      LCD_SEG5\t\t\t//_pd1\r\n");
  // Each symbol's byte is __lcd_ of its column minus one, so the two symbols on column 5 share
  // __lcd_4 at bits 0 and 1, and the one on column 6 is in __lcd_5.
  EXPECT_EQ(Macro("LCDConfig"),
            "#define\tDIS_MODE_COOL         __lcd_4.bits.__lcd_bit0\r\n"
            "#define\tDIS_TEMP_CELSIUS      __lcd_4.bits.__lcd_bit1\r\n"
            "#define\tDIS_BATTERY_3         __lcd_5.bits.__lcd_bit0\r\n");
  // A digit on columns 1 and 2 takes RAM1_1 for RAM0 and RAM1_0 for RAM1: the later column comes
  // first.
  EXPECT_EQ(Macro("LCDDigitConfig"),
            "#define\tNUMBER_TEMP_TENS_RAM0       RAM1_1\r\n"
            "#define\tNUMBER_TEMP_TENS_RAM1       RAM1_0\r\n"
            "#define\tNUMBER_TEMP_TENS_F          1\r\n"
            "#define\tNUMBER_TEMP_UNITS_RAM0      RAM1_3\r\n"
            "#define\tNUMBER_TEMP_UNITS_RAM1      RAM1_2\r\n"
            "#define\tNUMBER_TEMP_UNITS_F         0\r\n");
  EXPECT_EQ(Macro("DIS_MODE_CONFIG"),
            "#define\tDIS_MODE_S_FUNC_0\t\t2\r\n#define\tDIS_MODE_S_FUNC_1\t\t1\r\n");
  // The fixture's six addresses, 0x80 to 0x85, split three and three between the two attribute
  // macros, and LCD_RAM is placed at the range's first address after the second half.
  EXPECT_EQ(
      Macro("LCDType_Attribute"),
      "static volatile __lcd_type __lcd_0 __attribute__ ((at(0x0080)));\r\n#define RAM1_0     "
      "__lcd_0.byte\r\n"
      "static volatile __lcd_type __lcd_1 __attribute__ ((at(0x0081)));\r\n#define RAM1_1     "
      "__lcd_1.byte\r\n"
      "static volatile __lcd_type __lcd_2 __attribute__ ((at(0x0082)));\r\n#define RAM1_2     __lcd_2.byte");
  EXPECT_EQ(Macro("LCDType_Attribute1"),
            "static volatile __lcd_type __lcd_3 __attribute__ ((at(0x0083)));\r\n#define RAM1_3     "
            "__lcd_3.byte\r\n"
            "static volatile __lcd_type __lcd_4 __attribute__ ((at(0x0084)));\r\n#define RAM1_4     "
            "__lcd_4.byte\r\n"
            "static volatile __lcd_type __lcd_5 __attribute__ ((at(0x0085)));\r\n#define RAM1_5     "
            "__lcd_5.byte\r\n"
            "\r\nstatic volatile unsigned char LCD_RAM[] __attribute__ ((at(0x0080)));\r\n");
  // What the circuit diagram draws.
  EXPECT_EQ(doc.LcdComCount, 4);
  // SEG numbers count columns from zero: column 1's PC4 is SEG0 and column 6's PD1 is SEG5.
  EXPECT_EQ(doc.LcdSegCount, 6);
  EXPECT_EQ(doc.UsedPins, (std::vector<wxString>{"PC4", "PC5", "PC6", "PC7", "PD0", "PD1"}));
  EXPECT_EQ(doc.SegMap.at("SEG0"), "PC4");
  EXPECT_EQ(doc.SegMap.at("SEG5"), "PD1");
}

// The chip file is written key by key into a fresh temporary file, so each step shows what one
// added key changes.
TEST_F(LcdGenerationTest, TheTableOfSetUps) {
  MakePage(kRemoteLcdSimple);
  testsupport::TempDir chips;
  const wxString ini = chips.File("QKCHIP.ini");
  const auto write = [&](const wxString& section, const wxString& key, const wxString& value) {
    ASSERT_TRUE(platform::WriteProfileString(ini, section, key, value));
  };
  model.chipIni = ini;

  // No SEG pin, no "COM", one address, the simple kind's RAM names.
  write("Address_Range", "Min", "0x80");
  write("Address_Range", "Max", "0x80");
  // With only the address range set, every table falls back to its placeholder text; the COM one
  // alone starts with a semicolon.
  BuildDisplayMacros(model, input, doc, state.Macros());
  EXPECT_EQ(Macro("SEG"), "//////SEG data is not defined//////");
  EXPECT_EQ(Macro("COM"), ";/////COM data is not defined///////");
  EXPECT_TRUE(doc.SegMap.empty());
  EXPECT_TRUE(doc.UsedPins.empty());
  EXPECT_EQ(Macro("LCDConfig"), "//////LCDConfig data is not defined//////");
  EXPECT_EQ(Macro("LCDDigitConfig"), "//////LCDDigitConfig data is not defined//////");
  EXPECT_EQ(Macro("DIS_MODE_CONFIG"), "//////Mode data is not defined//////");
  // A single address 0x80 goes wholly to the first macro with the simple kind's RAM4_ name; the
  // second macro holds only the LCD_RAM line.
  EXPECT_EQ(
      Macro("LCDType_Attribute"),
      "static volatile __lcd_type __lcd_0 __attribute__ ((at(0x0080)));\r\n#define RAM4_0     __lcd_0.byte");
  EXPECT_EQ(Macro("LCDType_Attribute1"),
            "\r\nstatic volatile unsigned char LCD_RAM[] __attribute__ ((at(0x0080)));\r\n");

  // 0x80..0x83: two addresses a half.
  write("Address_Range", "Max", "0x83");
  write("LCD", "COM", "4,PC0,PC1,PC2,PC3");
  // Four addresses split two and two. The mode argument 1 here gives RAM1_, while
  // BuildDisplayMacros above gave RAM4_ for the simple page.
  BuildRamMacros(ini, 1, state.Macros());
  EXPECT_EQ(
      Macro("LCDType_Attribute"),
      "static volatile __lcd_type __lcd_0 __attribute__ ((at(0x0080)));\r\n#define RAM1_0     "
      "__lcd_0.byte\r\n"
      "static volatile __lcd_type __lcd_1 __attribute__ ((at(0x0081)));\r\n#define RAM1_1     __lcd_1.byte");
  EXPECT_EQ(Macro("LCDType_Attribute1"),
            "static volatile __lcd_type __lcd_2 __attribute__ ((at(0x0082)));\r\n#define RAM1_2     "
            "__lcd_2.byte\r\n"
            "static volatile __lcd_type __lcd_3 __attribute__ ((at(0x0083)));\r\n#define RAM1_3     "
            "__lcd_3.byte\r\n"
            "\r\nstatic volatile unsigned char LCD_RAM[] __attribute__ ((at(0x0080)));\r\n");

  // A P pin and a pin of another name, one of them without a define.
  model.pinMap = {{"PA3", stPinInfo{0, "SEG_X"}}, {"SEG5", stPinInfo{1, "SEG_X"}}};
  model.AssignPin(1, false, "PA3", 3);
  model.AssignPin(2, false, "SEG5", 4);
  model.AssignPin(4, false, "PB1", 9);
  BuildComSegMacros(model, doc, state.Macros());
  // A P pin is written as underscore plus its lower-case name, and any other name is prefixed
  // MCUIO_. Column 3 has no pin and adds no line.
  EXPECT_EQ(Macro("SEG"),
            "#define      SEG_X\t\t\t//_pa3\r\n#define      SEG_X\t\t\t//MCUIO_SEG5\r\n#define      "
            "\t\t\t//_pb1\r\n");
  // Column 4 maps to SEG3 even with column 3 empty, while UsedPins lists only assigned pins in
  // column order.
  EXPECT_EQ(doc.SegMap.at("SEG3"), "PB1");
  EXPECT_EQ(doc.UsedPins, (std::vector<wxString>{"PA3", "SEG5", "PB1"}));
  EXPECT_EQ(Macro("COM"),
            "#define      COM0\r\n#define      COM1\r\n#define      COM2\r\n#define      COM3\r\n");

  // The RAM names by kind and chip; the letters of the digit pattern.
  EXPECT_EQ(RamValueFormat(kRemoteLcdSimple, "QK52A150"), "RAM4_%s");
  EXPECT_EQ(RamValueFormat(kRemoteLcdStandard, "QK52A150"), "RAM1_%s");
  // The chip name is matched without regard to case: lower-case qk37a0660 still gets RAM4_.
  EXPECT_EQ(RamValueFormat(kRemoteLcdStandard, "qk37a0660"), "RAM4_%s");
  // S is the fifth letter, setting 0b00010000. With true, F's sixth place is added, giving
  // 0b00110000.
  EXPECT_EQ(DigitBitmap("ABCDSFGE", false), "0b00010000");
  EXPECT_EQ(DigitBitmap("ABCDSFGE", true), "0b00110000");

  // On the QK37A0660 the base digits' RAM records use RAM4_.
  CTestFunc digit("IDS_DIGIT");
  stLcdFuncDef def;
  def.type = 1;
  def.params = {"1, NUMBER_X_RAM0, RAM1_%s, p1", "1, NUMBER_X_F, %s, p3"};
  // On QK37A0660 the definition's RAM1_%s is rewritten to RAM4_%s, and a format without RAM is
  // left as it is.
  ApplyLcdFuncDef(digit, def, "QK37A0660");
  EXPECT_EQ(digit.GetParams()[0]->valueFormat, "RAM4_%s");
  EXPECT_EQ(digit.GetParams()[1]->valueFormat, "%s");
  // Applying the same definition for another chip gives RAM1_%s again, so the format is taken from
  // the definition on each call and not from the earlier result.
  ApplyLcdFuncDef(digit, def, "QK52A150");
  EXPECT_EQ(digit.GetParams()[0]->valueFormat, "RAM1_%s");
}

TEST_F(LcdGenerationTest, OnlyTheLastBatteryLevelShowsTheBattery) {
  MakePage(kRemoteLcdStandard);
  GivePins(6);
  // Relies on AirConfig.ini listing the battery levels last, with level 3 at the very end.
  CFuncBtnData* level3 = model.baseButtons.back();
  ASSERT_EQ(level3->GetTitle(), "IDS_LCD_BATTERY_LEVEL3");
  model.grid.PlaceSymbol(2, 1, level3);
  const std::size_t n = model.baseButtons.size();
  // With only level 3 placed, the two temperature digits and the three lower battery levels (the
  // fourth-, third- and second-last buttons) are reported incomplete, yet the battery still counts
  // as shown.
  EXPECT_EQ(model.FindIncompleteButtons(),
            (std::vector<CFuncBtnData*>{Base("IDS_LCD_TEMP_TENS"), Base("IDS_LCD_TEMP_UNITS"),
                                        model.baseButtons[n - 4], model.baseButtons[n - 3],
                                        model.baseButtons[n - 2]}));
  EXPECT_TRUE(model.IsBatteryShown());
}

// Runs the golden-file test once per LCD kind.
class LcdGoldenFiles : public LcdGenerationTest, public ::testing::WithParamInterface<int> {};

TEST_P(LcdGoldenFiles, TheThreeFiles) {
  const int mode = GetParam();
  stFuncRecord record;
  g_FuncRecords.StoreFuncRecord(1, record);
  g_FuncRecords.StoreFuncRecord(2, record);
  MakePage(mode);
  PlaceDisplay();
  PublishOtherSettings(mode);
  const stLcdGenerationResult result = GenerateLcdFiles(model, input, doc, state.Macros());
  ASSERT_TRUE(result.ok) << result.message;
  // The two headers differ by kind, while LcdDigit.h is compared with one golden file for both
  // kinds.
  const std::string prefix = mode == kRemoteLcdSimple ? "lcd/sim_" : "lcd/sta_";
  EXPECT_EQ(result.written, (std::vector<wxString>{work.File("AirDisplay.h"), work.File("LcdDisplay.h"),
                                                   work.File("LcdDigit.h")}));
  EXPECT_TRUE(testsupport::FileMatchesGolden(work.File("AirDisplay.h"),
                                             testsupport::GoldenPath(prefix + "AirDisplay.h")));
  EXPECT_TRUE(testsupport::FileMatchesGolden(work.File("LcdDisplay.h"),
                                             testsupport::GoldenPath(prefix + "LcdDisplay.h")));
  EXPECT_TRUE(
      testsupport::FileMatchesGolden(work.File("LcdDigit.h"), testsupport::GoldenPath("lcd/LcdDigit.h")));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, LcdGoldenFiles, ::testing::Values(kRemoteLcdStandard, kRemoteLcdSimple));

TEST_F(LcdGenerationTest, AMissingNameOrTemplateNamesTheFile) {
  MakePage(kRemoteLcdStandard);
  testsupport::TempDir data;
  // No [FileName] "Name" in setting.ini: nothing is written.
  input.settingIni = data.File("setting.ini");
  // The section has Name1 but no Name key, so generation stops before any file and names
  // setting.ini in its message.
  ASSERT_TRUE(platform::WriteProfileString(input.settingIni, "FileName", "Name1", "AirData.h"));
  stLcdGenerationResult result = GenerateLcdFiles(model, input, doc, state.Macros());
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.Contains(input.settingIni)) << result.message;
  EXPECT_TRUE(result.written.empty());

  // A template that is not there: the file it should give is not left behind.
  ASSERT_TRUE(platform::WriteProfileString(input.settingIni, "FileName", "Name", "Other.h"));
  result = GenerateLcdFiles(model, input, doc, state.Macros());
  EXPECT_FALSE(result.ok);
  // The standard kind looks for the template air_sta_ plus the base name with .temp, and a
  // template it cannot find leaves no output file.
  EXPECT_TRUE(result.message.Contains("air_sta_Other.temp")) << result.message;
  EXPECT_FALSE(wxFileExists(work.File("Other.h")));

  // AirConfig.ini without "Name": the header is written, the rest is not.
  input.settingIni = Custom(kRemoteLcdStandard) + "setting.ini";
  input.airConfig = data.File("AirConfig.ini");
  // With the display header's name restored, AirDisplay.h is written before the AirConfig.ini name
  // is read and found missing.
  ASSERT_TRUE(platform::WriteProfileString(input.airConfig, "FileName", "Name1", "LcdDigit.h"));
  result = GenerateLcdFiles(model, input, doc, state.Macros());
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.Contains(input.airConfig)) << result.message;
  EXPECT_EQ(result.written, (std::vector<wxString>{work.File("AirDisplay.h")}));

  // A digit table that cannot be written.
  input.airConfig = Custom(kRemoteLcdStandard) + "AirConfig.ini";
  // A folder at the output path makes writing the digit table fail, and the message names that
  // path.
  ASSERT_TRUE(wxMkdir(work.File("LcdDigit.h")));
  result = GenerateLcdFiles(model, input, doc, state.Macros());
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.message.Contains(work.File("LcdDigit.h"))) << result.message;
}

// An LCD RAM range that would loop for ever (Max 2147483647) or overflow
// (Min -2147483648) ends the generation before anything is set or written,
// naming the chip file.
TEST_F(LcdGenerationTest, AnLcdRamRangeTheChipCannotHaveNamesTheChipFile) {
  MakePage(kRemoteLcdStandard);
  testsupport::TempDir chip;
  model.chipIni = chip.File("QKTEST.ini");
  ASSERT_TRUE(wxCopyFile(kFixtures + "IC/QKTEST.ini", model.chipIni));
  // A maximum at the integer limit, a minimum at the integer floor, and a minimum above the
  // maximum each have to be refused.
  for (const auto& [min, max] : std::vector<std::pair<const char*, const char*>>{
           {"0x1EC", "2147483647"}, {"-2147483648", "0x1FF"}, {"0x20", "0x1F"}}) {
    SCOPED_TRACE(std::string(min) + ".." + max);
    ASSERT_TRUE(platform::WriteProfileString(model.chipIni, "Address_Range", "Min", min));
    ASSERT_TRUE(platform::WriteProfileString(model.chipIni, "Address_Range", "Max", max));
    // The table is emptied before each case, so the empty check after generation shows that
    // nothing at all was set.
    state.Macros().clear();
    const stLcdGenerationResult result = GenerateLcdFiles(model, input, doc, state.Macros());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.Contains(model.chipIni)) << result.message;
    EXPECT_TRUE(result.written.empty());
    EXPECT_TRUE(state.Macros().empty());
    // The RAM builder refuses the same range on its own, returning false.
    EXPECT_FALSE(BuildRamMacros(model.chipIni, 1, state.Macros()));
  }
}

}  // namespace
