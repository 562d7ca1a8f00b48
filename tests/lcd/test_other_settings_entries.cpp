// The other-settings page's macro entries: the masked pairs, the entries
// each set-up publishes before Next (its Names, each setting once), the
// installed parameter files with every format template, and the LCD page's
// clock button that follows the power boxes.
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
#include <iterator>
#include <map>
#include <vector>

namespace {

using namespace othersettings;
using namespace othersettingstest;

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
  std::map<wxString, wxString> expected;
};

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
     {{"U0_MIN", "16"},
      {"U1_MAX", "30"},
      {"VOLT0", ""},
      {"FSUB", "0"},
      {"DETECT", "0"},
      {"LEVEL0", "0"},
      {"CLOCK_ON", "0"},
      {"PWR_ON", "0"},
      {"PWR_OFF", "0"},
      {"SHARE", "0"},
      {"H12", "0"},
      {"RTYPE", "0"}}},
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
       m.ClickClockFormat(Field::k12Hour);
       m.ClickLcdType(Field::kRType);
     },
     {{"VOLT0", "2.2"},
      {"VOLT1", "3.3"},
      {"DETECT", "1"},
      {"LEVEL0", "1"},
      {"LEVEL1", "1"},
      {"LEVEL2", "0"},
      {"FSUB", "1"},
      {"CLOCK_ON", "1"},
      {"PWR_ON", "1"},
      {"PWR_OFF", "1"},
      {"SHARE", "0"},
      {"H12", "1"},
      {"RTYPE", "1"}}},
    {"standard, LXT, shared segments, R-type on another chip",
     kRemoteLcdStandard,
     "QK37A0640",
     [](stOtherSettings& s) {
       LxtClock(s);
       s.ShareSegment = 1;
       s.LcdRType = 1;
     },
     NoInput,
     {{"SHARE", "1"}, {"CLOCK_ON", "1"}, {"PWR_ON", "0"}, {"PWR_OFF", "1"}, {"H12", "0"}, {"RTYPE", "1"}}},
    {"standard, LXT, clock off, C-type on a chip without detection",
     kRemoteLcdStandard,
     "QK52A150",
     [](stOtherSettings& s) {
       Lxt(s);
       s.ClockShow = 0;
       s.VoltageDetect = 1;
     },
     NoInput,
     {{"FSUB", "1"},
      {"DETECT", "0"},
      {"LEVEL0", "0"},
      {"VOLT0", ""},
      {"CLOCK_ON", "0"},
      {"PWR_ON", "0"},
      {"PWR_OFF", "0"},
      {"RTYPE", "0"}}},
    {"simple, LXT, R-type hidden, level 3 at 2.8",
     kRemoteLcdSimple,
     "QK37B0640",
     [](stOtherSettings& s) {
       Lxt(s);
       s.LcdRType = 1;
       s.VoltageDetect = 1;
       s.LevelOn[3] = 1;
     },
     [](COtherSettingsModel& m) { m.OnEditChanged(Field::kVolts3, "2.8", true); },
     {{"U0_MAX", "30"},
      {"VOLT0", "2.2"},
      {"VOLT3", "2.8"},
      {"LEVEL2", "0"},
      {"LEVEL3", "1"},
      {"FSUB", "1"},
      {"RTYPE", "1"}}},
};

// Every setting reaches the table once, under its Name: nothing but the
// list's Names is published.
TEST_F(OtherSettingsTest, PublishedEntriesOfEachSetUp) {
  for (const stSetup& setup : kSetups) {
    SCOPED_TRACE(setup.name);
    doc.Reset(true, false);
    setup.stored(Settings());
    Load(setup.remoteType, setup.mcu);
    setup.input(model);
    CStringMap macros;
    ASSERT_TRUE(model.CheckAndApply(macros).ok);
    for (const auto& [name, text] : setup.expected) EXPECT_EQ(macros[name], text) << name;
    const bool standard = IsLcdStandardRemote(setup.remoteType);
    const std::size_t count = standard ? std::size(kStandardNames) : std::size(kSimpleNames);
    const char* const* names = standard ? kStandardNames : kSimpleNames;
    EXPECT_EQ(macros.size(), count);
    for (const auto& [name, text] : macros)
      EXPECT_NE(std::find(names, names + count, name.ToStdString()), names + count) << name;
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
  ASSERT_TRUE(model.PublishParameters(macros));
  EXPECT_EQ(macros["PACK"], "35");
  model.Input(Field::kUnit0Low).text = "1";
  ASSERT_TRUE(model.PublishParameters(macros));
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
      EXPECT_EQ(model.Input(Field::kUnit0Init).text, "24");
      EXPECT_EQ(model.Input(Field::kVolts0).maskFormat, "DCD");
      EXPECT_EQ(model.SubOscillator().selection, 1);
      EXPECT_TRUE(model.Toggle(Field::kVoltageDetect).checked);
      CStringMap macros;
      ASSERT_TRUE(model.CheckAndApply(macros).ok);
      EXPECT_EQ(macros["UNIT0_INIT"], "24");
      EXPECT_EQ(macros["FSUB_SELECT"], "1");
      EXPECT_EQ(macros["BAT_DETECT_ON"], "1");
      EXPECT_EQ(macros["BAT_LEVEL0_ON"], "1");
      EXPECT_EQ(macros["BAT_LEVEL0_VOLT"], "2.2");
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
  ASSERT_TRUE(model.ClickPowerBox(Field::kPowerOff, false));
  EXPECT_EQ(states(), CFuncBtnData::kStateOn);
  model.ClickShareSegment(true);
  EXPECT_EQ(states(), CFuncBtnData::kStateOff);
}
