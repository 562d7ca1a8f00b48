// The other-settings page's macro entries: the battery levels, the masked
// pairs, the entries each set-up publishes before Next, the installed
// parameter files with every format template, and the LCD page's clock
// button that follows the power boxes.
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "lcd/LcdFunctions.h"
#include "lcd/OtherSettingsGeneration.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "OtherSettingsFixture.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

using namespace othersettings;
using namespace othersettingstest;

TEST(OtherSettingsGeneration, BatteryLevels) {
  CStringMap macros;
  GenerateBatteryLevels({}, macros);
  EXPECT_EQ(macros["BAT_V"], "//////BAT_V data is not defined//////");
  GenerateBatteryLevels({{{true, "2.2"}, {true, "3.3"}, {false, "2.6"}, {false, ""}}}, macros);
  EXPECT_EQ(macros["BAT_V"],
            "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n"
            "#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t3300\t  //mV");
  GenerateBatteryLevels({{{true, "1.8"}, {true, "4.1"}, {false, ""}, {true, "5.0"}}}, macros);
  EXPECT_EQ(macros["BAT_V"],
            "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t1800\t  //mV\r\n"
            "#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t4100\t  //mV\r\n"
            "#define\t\t\tBAT_V3\t\t\t\t\t\t\t\t5000\t  //mV");
}

TEST(OtherSettingsGeneration, MaskedEntriesAreRebuiltNotAccumulated) {
  CStringMap macros;
  PublishMaskedValue(macros, "PACK", 3, 0x0F);
  PublishMaskedValue(macros, "PACK", 2, 0xF0);
  EXPECT_EQ(macros["PACK"], "35");
  // Published again with a lowered value: the old bits go.
  PublishMaskedValue(macros, "PACK", 1, 0x0F);
  PublishMaskedValue(macros, "PACK", 2, 0xF0);
  EXPECT_EQ(macros["PACK"], "33");
  PublishMaskedValue(macros, "PACK", 0x1F, 0x0F);  // cut to the field
  EXPECT_EQ(macros["PACK"], "47");
}

// A set-up of the page before Next and the entries it publishes.
struct stSetup {
  const char* name;
  int remoteType;
  const char* mcu;
  std::function<void(stOtherSettings&)> stored;
  std::function<void(COtherSettingsModel&)> input;
  int timeReserve;
  std::map<wxString, wxString> expected;
  std::vector<wxString> absent;
};

const char kUnit1Lines[] =
    "#define         UNIVERSAL_DATA_UNIT1_INIT           16      //  The minimum Universal Data set\r\n"
    "#define         UNIVERSAL_DATA_UNIT1_MIN            16      //  The minimum Universal Data set\r\n"
    "#define         UNIVERSAL_DATA_UNIT1_MAX            30      //  The maximum Universal Data set";
const char kOwnLcdConfig[] =
    "#if                     LCD_TYPE\r\n"
    "#define                 LCDC0_CFG\t\t\t\t\t0b11000001\r\n"
    "#else\r\n"
    "#define                 LCDC0_CFG\t\t\t\t\t0b10000111\r\n"
    "#endif\r\n"
    "#define                 LCDC1_CFG\t\t\t\t\t0b00010000\r\n";
const char kCommonLcdConfig[] =
    "#define                 LCDC0_CFG\t\t\t\t\t0b10101001\r\n"
    "#if                     LCD_TYPE\r\n"
    "#define                 LCDC1_CFG\t\t\t\t\t0b00000100\r\n"
    "#else\r\n"
    "#define                 LCDC1_CFG\t\t\t\t\t0b00000000\r\n"
    "#endif\r\n";
const char kNoTimeShow[] = "//////TIME_SHOW data is not defined//////";

void Lxt(stOtherSettings& s) { s.SubOscillator = 1; }
void LxtClock(stOtherSettings& s) {
  s.SubOscillator = 1;
  s.ClockShow = 1;
  s.ShareSegment = 0;
}

void NoInput(COtherSettingsModel&) {}

// Each set-up and the entries it must publish.
const stSetup kSetups[] = {
    {"standard, LIRC, no level, C-type on QK37A0660",
     kRemoteLcdStandard,
     "QK37A0660",
     [](stOtherSettings&) {},
     NoInput,
     -1,
     {{"U0_MIN", "16"},
      {"U1_MAX", "30"},
      {"VOLT0", ""},
      {"FSUB", "0"},
      {"DETECT", "0"},
      {"LEVEL0", "0"},
      {"CLOCK_ON", "0"},
      {"RTYPE", "0"},
      {"BAT_V", "//////BAT_V data is not defined//////"},
      {"TIMER_MODE", "0"},
      {"ADC_BM_ON", "0"},
      {"LXT_RTC", "0"},
      {"UNIVERSAL_DATA_UNIT1", kUnit1Lines},
      {"TIME_SHOW", kNoTimeShow},
      {"TIME_SHOWINPWROFF", "0"},
      {"TIME_SHOWINPWRON", "0"},
      {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "0"},
      {"LCD_TYPE", "0"},
      {"LCD_CFG", kOwnLcdConfig}},
     {}},
    {"standard, LXT, clock on both, 12 hours, R-type on QK37A0660, levels 2.2 and 3.3",
     kRemoteLcdStandard,
     "QK37A0660",
     [](stOtherSettings& s) {
       LxtClock(s);
       s.VoltageDetect = 1;
       s.LevelVolts[0] = 2.2;
       s.LevelVolts[1] = 3.3;
     },
     [](COtherSettingsModel& m) {
       m.ClickClockFormat(k12HourRadioId);
       m.ClickLcdType(kRTypeRadioId);
     },
     4,
     {{"VOLT0", "2.2"},
      {"DETECT", "1"},
      {"LEVEL1", "1"},
      {"LEVEL2", "0"},
      {"BAT_V",
       "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t3300\t  "
       "//mV"},
      {"TIMER_MODE", "5"},
      {"ADC_BM_ON", "1"},
      {"LXT_RTC", "1"},
      {"H12", "1"},
      {"TIME_SHOW",
       "#define         TIME_SHOW                           1\r\n#define         TIME_SHOW_AMPM            "
       "          1"},
      {"TIME_SHOWINPWROFF", "1"},
      {"TIME_SHOWINPWRON", "1"},
      {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "0"},
      {"LCD_TYPE", "1"},
      {"LCD_CFG", kOwnLcdConfig}},
     {}},
    {"standard, LXT, shared segments, R-type on another chip",
     kRemoteLcdStandard,
     "QK37A0640",
     [](stOtherSettings& s) {
       LxtClock(s);
       s.ShareSegment = 1;
       s.LcdRType = 1;
     },
     NoInput,
     0,
     {{"SHARE", "1"},
      {"PWR_ON", "0"},
      {"PWR_OFF", "1"},
      {"TIMER_MODE", "1"},
      {"TIME_SHOW",
       "#define         TIME_SHOW                           1\r\n#define         TIME_SHOW_AMPM            "
       "          0"},
      {"TIME_SHOWINPWROFF", "1"},
      {"TIME_SHOWINPWRON", "0"},
      {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "1"},
      {"LCD_TYPE", "1"},
      {"LCD_CFG", kCommonLcdConfig}},
     {}},
    {"standard, LXT, clock off, C-type on a chip without detection",
     kRemoteLcdStandard,
     "QK52A150",
     [](stOtherSettings& s) {
       Lxt(s);
       s.ClockShow = 0;
       s.VoltageDetect = 1;
     },
     NoInput,
     2,
     {{"FSUB", "1"},
      {"DETECT", "0"},
      {"ADC_BM_ON", "0"},
      {"TIMER_MODE", "3"},
      {"CLOCK_ON", "0"},
      {"TIME_SHOW",
       "#define         TIME_SHOW                           0\r\n#define         TIME_SHOW_AMPM            "
       "          0"},
      {"TIME_SHOWINPWROFF", "0"},
      {"TIME_SHOWINPWRON", "0"},
      {"LCD_TYPE", "0"},
      {"LCD_CFG", kCommonLcdConfig},
      {"BAT_V", "//////BAT_V data is not defined//////"}},
     {}},
    {"simple, LXT, R-type hidden, level 3 at 2.8",
     kRemoteLcdSimple,
     "QK37B0640",
     [](stOtherSettings& s) {
       Lxt(s);
       s.LcdRType = 1;
       s.VoltageDetect = 1;
       s.LevelOn[3] = 1;
     },
     [](COtherSettingsModel& m) { m.OnEditChanged(kVoltage3EditId, "2.8", true); },
     -1,
     {{"U0_MAX", "30"},
      {"VOLT3", "2.8"},
      {"LEVEL3", "1"},
      {"RTYPE", "1"},
      {"BAT_V",
       "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t2400\t  "
       "//mV\r\n"
       "#define\t\t\tBAT_V3\t\t\t\t\t\t\t\t2800\t  //mV"},
      {"LXT_RTC", "1"},
      {"LCD_TYPE", "\r\n"},
      {"LCD_CFG", "\r\n"},
      {"UNIVERSAL_DATA_UNIT1", "\r\n"}},
     {"TIME_SHOW", "TIME_SHOWINPWRON", "U1_MIN", "SHARE"}},
};

TEST_F(OtherSettingsTest, PublishedEntriesOfEachSetUp) {
  for (const stSetup& setup : kSetups) {
    SCOPED_TRACE(setup.name);
    doc.Reset(true, false);
    setup.stored(Settings());
    Load(setup.remoteType, setup.mcu);
    setup.input(model);
    CStringMap macros;
    ASSERT_TRUE(model.CheckAndApply(macros, setup.timeReserve).ok);
    for (const auto& [name, text] : setup.expected) EXPECT_EQ(macros[name], text) << name;
    for (const wxString& name : setup.absent) EXPECT_EQ(macros.count(name), 0u) << name;
  }
}

TEST_F(OtherSettingsTest, AMaskedPairPublishedTwiceWithALoweredValue) {
  const wxString path = WriteParamFile(dir, kRemoteLcdSimple);
  for (const auto& [section, mask] : {std::pair{"P0", "0x0F"}, std::pair{"P1", "0xF0"}}) {
    platform::WriteProfileString(path, section, "Name", "PACK");
    platform::WriteProfileString(path, section, "Mask", mask);
  }
  doc.RemoteType = kRemoteLcdSimple;
  doc.McuName = "QK52A140";
  Settings().Unit0Low = 3;
  Settings().Unit0High = 2;
  model.LoadFromProject(path);
  CStringMap macros;
  ASSERT_TRUE(model.PublishParameters(macros, -1));
  EXPECT_EQ(macros["PACK"], "35");
  model.Input(kLowEditId).text = "1";
  ASSERT_TRUE(model.PublishParameters(macros, -1));
  EXPECT_EQ(macros["PACK"], "33");
}

}  // namespace

// The installed parameter files of both LCD kinds with every sending scheme's
// format template: a new project passes the page as it comes.
TEST(OtherSettingsInstall, EveryFormatTemplatePassesThePage) {
  testsupport::ProgramState state;
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  for (const auto& [kind, remoteType] :
       {std::pair{"LCD_Simple", kRemoteLcdSimple}, std::pair{"LCD_Standard", kRemoteLcdStandard}}) {
    const wxString path = platform::JoinPath(
        OLV_SOURCE_DIR, wxString::Format("install/RemoteControlSetting/%s/Protocols/Custom/other.ini", kind));
    const COtherParamFile file(path);
    int schemes = 0;
    for (; wxFileExists(file.FormatTemplatePath(schemes)); ++schemes) {
      SCOPED_TRACE(wxString::Format("%s scheme %d", kind, schemes));
      CDocManage doc;
      doc.RemoteType = remoteType;
      doc.McuName = "QK37A0660";
      doc.SetNewProject(true);
      doc.FormatIndex = schemes;
      COtherSettingsModel model(doc);
      model.LoadFromProject(path);
      EXPECT_EQ(model.ParameterList().size(), remoteType == kRemoteLcdStandard ? 22u : 14u);
      EXPECT_EQ(model.Input(kInitEditId).text, "24");
      EXPECT_EQ(model.Input(kVoltage0EditId).maskFormat, "DCD");
      EXPECT_EQ(model.SubOscillator().selection, 1);
      EXPECT_TRUE(model.Toggle(kVoltageDetectId).checked);
      CStringMap macros;
      ASSERT_TRUE(model.CheckAndApply(macros, -1).ok);
      EXPECT_EQ(macros["UNIT0_INIT"], "24");
      EXPECT_EQ(macros["FSUB_SELECT"], "1");
      EXPECT_TRUE(macros["BAT_V"].StartsWith("#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200"));
    }
    EXPECT_GE(schemes, 3) << kind;
  }
}

// The LCD page's clock button shows in the power states the page chose.
TEST_F(OtherSettingsTest, TheLcdPagesClockButtonFollowsThePowerBoxes) {
  const wxString protocols =
      platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting/LCD_Standard/Protocols");
  const std::vector<lcd::stLcdFuncDef> functions = lcd::ReadLcdFunctions(lcd::AirConfigPath(protocols));
  const auto clock = std::find_if(functions.begin(), functions.end(), [](const lcd::stLcdFuncDef& def) {
    return def.FollowsClock() && def.index < 0;
  });
  ASSERT_NE(clock, functions.end());
  const auto states = [&] {
    return lcd::BaseButtonState(*clock, 0, Settings()) & ~CFuncBtnData::kStateClock;
  };
  Settings().SubOscillator = 1;
  Settings().ShareSegment = 0;
  Load(kRemoteLcdStandard, "QK37A0660");
  EXPECT_EQ(states(), CFuncBtnData::kStateOn | CFuncBtnData::kStateOff);
  ASSERT_TRUE(model.ClickPowerBox(kPowerOffCheckId, false));
  EXPECT_EQ(states(), CFuncBtnData::kStateOn);
  model.ClickShareSegment(true);
  EXPECT_EQ(states(), CFuncBtnData::kStateOff);
}
