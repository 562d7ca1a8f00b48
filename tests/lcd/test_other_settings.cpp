// The other-settings page without a window: the parameter list, the chip
// rules, the parameter file, the range rule and the input handler, the rules
// between the boxes, the values in the project and the format template, and
// the check before Next, against texts written by hand from the LCD
// frameworks' formats.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "OtherSettingsFixture.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace othersettings;
using namespace othersettingstest;

// Each kind's list holds each field and Name once; the simple list is the
// standard one's in the same order without fields only LCD_Standard shows, and
// a general remote has the simple list.
TEST(OtherSettingsParameters, ListsOfBothRemoteKinds) {
  // The general remote has no list of its own and must produce exactly the simple list.
  const std::vector<Field> standard = BuildParameterList(kRemoteLcdStandard);
  const std::vector<Field> simple = BuildParameterList(kRemoteLcdSimple);
  EXPECT_EQ(BuildParameterList(kRemoteGeneral), simple);
  ASSERT_FALSE(simple.empty());
  // A set's insert returns false in .second for a value it already holds, so each repeated field
  // or name fails with that parameter's name.
  for (int kind : {kRemoteLcdStandard, kRemoteLcdSimple}) {
    std::set<Field> fields;
    std::set<std::string> names;
    for (const stParameter& parameter : ParametersOf(kind)) {
      EXPECT_TRUE(fields.insert(parameter.field).second) << parameter.name;
      EXPECT_TRUE(names.insert(parameter.name).second) << parameter.name;
    }
  }
  // inSimple walks through the simple list. Each standard field either matches the next simple
  // field or must be a field that only LCD_Standard shows. A simple field that is out of order or
  // missing from the standard list stops the cursor, so the check after the loop fails.
  auto inSimple = simple.begin();
  for (Field field : standard) {
    if (inSimple != simple.end() && *inSimple == field) {
      ++inSimple;
    } else {
      EXPECT_TRUE(IsLcdStandardField(field)) << static_cast<int>(field) << " is missing from the simple list";
    }
  }
  EXPECT_EQ(inSimple, simple.end()) << "the simple list is no part of the standard one in its order";
}

// The installed other.ini of each LCD kind names its sections in the order of
// the model's parameter list: a tool that writes them in another order fails
// here.
TEST(OtherSettingsParameters, InstalledParameterFilesNameTheListsFields) {
  // The installed other.ini of each LCD kind is read from the source tree. Section P<n> must name
  // the nth parameter, and reading the section just past the last parameter must fail.
  for (const auto& [kind, remoteType] :
       {std::pair{"LCD_Simple", kRemoteLcdSimple}, std::pair{"LCD_Standard", kRemoteLcdStandard}}) {
    SCOPED_TRACE(kind);
    const COtherParamFile file(platform::JoinPath(
        OLV_SOURCE_DIR,
        wxString::Format("install/RemoteControlSetting/%s/Protocols/Custom/other.ini", kind)));
    const std::vector<stParameter> parameters = ParametersOf(remoteType);
    for (std::size_t n = 0; n < parameters.size(); ++n) {
      stOtherParam param;
      // ASSERT ends the check of this kind at the first section that cannot be read, so later
      // sections add no failures that follow from it.
      ASSERT_TRUE(file.Read(static_cast<int>(n), param)) << "P" << n;
      EXPECT_EQ(param.name, parameters[n].name) << "P" << n;
    }
    stOtherParam beyond;
    EXPECT_FALSE(file.Read(static_cast<int>(parameters.size()), beyond)) << "a parameter no field takes";
  }
}

TEST(OtherSettingsParameters, ChipRulesComparedWithoutCase) {
  testsupport::ProgramState state;  // the installed rules of the source tree
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  struct stCase {
    const char* mcu;
    bool detection, fixedCrystal, ownLcdConfig;
  };
  // The mixed-case names "qk37a0640", "Qk37A0660" and "qk52a150" must give the same answers as
  // their upper-case forms, and the empty name matches no rule.
  const stCase cases[] = {
      {"QK37A170", true, true, false},  {"qk37a0640", true, false, false},  {"QK37B0640", true, false, false},
      {"Qk37A0660", true, false, true}, {"QK52A140", false, true, false},   {"qk52a150", false, true, false},
      {"QK52A160", false, true, false}, {"QK21A0510", false, false, false}, {"", false, false, false},
  };
  for (const stCase& c : cases) {
    EXPECT_EQ(HasVoltageDetection(c.mcu), c.detection) << c.mcu;
    EXPECT_EQ(HasFixedCrystal(c.mcu), c.fixedCrystal) << c.mcu;
    EXPECT_EQ(HasOwnLcdConfig(c.mcu), c.ownLcdConfig) << c.mcu;
  }
}

TEST(OtherSettingsParameters, ParamFileSectionsAndTheFormatTemplatePath) {
  testsupport::TempDir dir;
  const wxString path = dir.File("other.ini");
  platform::WriteProfileString(path, "P0", "Name", "A");
  platform::WriteProfileString(path, "P0", "Min", "5");
  platform::WriteProfileString(path, "P0", "Max", "60");
  platform::WriteProfileString(path, "P0", "Format", "DD");
  platform::WriteProfileString(path, "P0", "Template", "__");
  platform::WriteProfileString(path, "P0", "Default", "12");
  // "0F0H" is read as hex with an H suffix and gives 0xF0.
  platform::WriteProfileString(path, "P0", "Mask", "0F0H");
  platform::WriteProfileString(path, "P1", "Min", "5");
  const COtherParamFile file(path);
  stOtherParam param;
  ASSERT_TRUE(file.Read(0, param));
  EXPECT_EQ(param.name, "A");
  EXPECT_EQ(param.minimum, 5);
  EXPECT_EQ(param.maximum, 60);
  EXPECT_EQ(param.format, "DD");
  EXPECT_EQ(param.templ, "__");
  EXPECT_EQ(param.defaultText, "12");
  EXPECT_EQ(param.mask, 0xF0u);
  // P1 has a Min but no Name, so Read returns false and leaves param as it was.
  EXPECT_FALSE(file.Read(1, param));  // no Name: untouched
  EXPECT_EQ(param.name, "A");
  // The template lies in a Mode folder beside the parameter file and is numbered index + 1: index
  // 2 gives ParameterSetting_3.ini. A file built without a path gives an empty path.
  EXPECT_EQ(file.FormatTemplatePath(2), platform::JoinPath(dir.File("Mode"), "ParameterSetting_3.ini"));
  EXPECT_TRUE(COtherParamFile().FormatTemplatePath(0).empty());
}

TEST_F(OtherSettingsTest, InputsTakeTheSectionOfTheirOwnPosition) {
  Settings().VoltageDetect = 1;
  // VoltageDetect is on and QK37A0660 has detection, so the voltages are in use. Only the section
  // at Volts0's position is given "Min=2" and "Max=4", which makes that field's tip come from the
  // definition.
  Load(kRemoteLcdSimple, "QK37A0660", {{PositionOf(kRemoteLcdSimple, Field::kVolts0), "Min=2\r\nMax=4\r\n"}});
  const stValueInput& level0 = model.Input(Field::kVolts0);
  EXPECT_TRUE(level0.definitionTip);
  EXPECT_EQ(level0.tipMaximum, 4);
  EXPECT_EQ(level0.tipMinimum, 2);
  EXPECT_EQ(level0.maskFormat, "DCD");
  EXPECT_EQ(model.Input(Field::kVolts3).text, "2.8");  // its own section's default
  EXPECT_FALSE(model.Input(Field::kVolts1).definitionTip);
  // Without a definition tip, TipText falls back to the "IDS_VOLTAGE_RANGE" string.
  EXPECT_EQ(model.Input(Field::kVolts1).TipText(), "IDS_VOLTAGE_RANGE");
}

TEST(OtherSettingsParameters, ADefinitionsRangeTipInTheCurrentLanguage) {
  testsupport::ProgramState state;
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = state.App().defaultLangSection = "1252";
  stValueInput input;
  input.definitionTip = true;
  input.tipMinimum = 16;
  input.tipMaximum = 30;
  // With the code page 1252 texts, the tip puts the maximum before the minimum: 16 and 30 give
  // "Max:30,Min:16".
  EXPECT_EQ(input.TipText(), "Max:30,Min:16");
}

// --- The range rule and the input handler.

TEST_F(OtherSettingsTest, LimitsNarrowEachOther) {
  // On this chip both units start at low 16, high 30 and initial value 16. The low limit's maximum
  // is the high value and the high limit's minimum is the low value, and the high limit's own
  // maximum is 99.
  Load(kRemoteLcdStandard, "QK37A0660");
  struct stUnit {
    Field low, high, init;
    std::uint32_t *lowValue, *highValue, *initValue;
  };
  const stUnit units[] = {{Field::kUnit0Low, Field::kUnit0High, Field::kUnit0Init, &Settings().Unit0Low,
                           &Settings().Unit0High, &Settings().Unit0Init},
                          {Field::kUnit1Low, Field::kUnit1High, Field::kUnit1Init, &Settings().Unit1Low,
                           &Settings().Unit1High, &Settings().Unit1Init}};
  for (const stUnit& u : units) {
    SCOPED_TRACE(static_cast<int>(u.low));
    EXPECT_EQ(model.Input(u.low).maximum, 30);
    EXPECT_EQ(model.Input(u.high).minimum, 16);
    EXPECT_EQ(model.Input(u.high).maximum, 99);

    // An upper limit below the lower: refused, stored nowhere, no range moves.
    Type(u.high, "10");
    // 10 is below the low limit of 16, so the value is marked and refused, the stored high limit
    // stays 30, and the low limit's maximum stays 30.
    EXPECT_EQ(model.Input(u.high).mark, "*");
    EXPECT_EQ(*u.highValue, 30u);
    EXPECT_EQ(model.Input(u.low).maximum, 30);
    // A lower limit above the upper: refused, and still stored.
    Type(u.high, "30");
    // The rule is not symmetric: 40 above the high limit of 30 is marked but still stored, and the
    // high limit's minimum stays 16.
    Type(u.low, "40");
    EXPECT_EQ(model.Input(u.low).mark, "*");
    EXPECT_EQ(*u.lowValue, 40u);
    EXPECT_EQ(model.Input(u.high).minimum, 16);
    // Emptied: in range, 0, and the upper limit may go down to 0.
    Type(u.low, "");
    EXPECT_EQ(model.Input(u.low).mark, "");
    EXPECT_EQ(*u.lowValue, 0u);
    EXPECT_EQ(model.Input(u.high).minimum, 0);
    EXPECT_EQ(model.Input(u.high).maximum, 99);
    // Limits in range move the others' ranges and marks.
    Type(u.low, "20");
    // Low 20 makes 18 too small, so the initial value is marked and the stored value stays at the
    // earlier 16.
    Type(u.init, "18");
    EXPECT_EQ(model.Input(u.init).mark, "*");
    EXPECT_EQ(*u.initValue, 16u);
    // Lowering the low limit to 10 lowers the initial value's minimum to 10 and clears its mark.
    // The test then retypes 18 at 443 and only there checks that 18 is stored.
    Type(u.low, "10");
    EXPECT_EQ(model.Input(u.init).minimum, 10);
    EXPECT_EQ(model.Input(u.init).mark, "");
    // The high limit of 25 becomes the maximum of both the low limit and the initial value.
    Type(u.high, "25");
    EXPECT_EQ(*u.highValue, 25u);
    EXPECT_EQ(model.Input(u.low).maximum, 25);
    EXPECT_EQ(model.Input(u.init).maximum, 25);
    Type(u.init, "18");
    EXPECT_EQ(*u.initValue, 18u);
  }
  // Unit 1's input left unit 0 alone.
  EXPECT_EQ(Settings().Unit0High, 25u);
  EXPECT_EQ(Settings().Unit0Low, 10u);
}

TEST_F(OtherSettingsTest, VoltagesAreStoredOnlyInRange) {
  Load(kRemoteLcdStandard, "QK37A0660");
  // 3.3 is in range and is stored; 5.5 is out of range, marked and refused, and 3.3 stays.
  Type(Field::kVolts0, "3.3");
  EXPECT_DOUBLE_EQ(Settings().LevelVolts[0], 3.3);
  Type(Field::kVolts0, "5.5");
  EXPECT_EQ(model.Input(Field::kVolts0).mark, "*");
  EXPECT_DOUBLE_EQ(Settings().LevelVolts[0], 3.3);
}

// --- The rules between the boxes.

TEST_F(OtherSettingsTest, ANewDocumentOnAFreeCrystalChip) {
  // Each share-segment state sent to the air page is recorded, so the test can see that a load
  // sends false.
  model.onShareSegment = [this](bool share) { sentToAir.push_back(share); };
  Settings().ClockShow = 1;
  // The stored clock and shared segments are on, but the chip has no fixed crystal and the sub
  // oscillator starts on LIRC (selection 0), so the load clears both values, disables both boxes
  // and leaves the page valid.
  Settings().ShareSegment = 1;
  Load(kRemoteLcdStandard, "QK37A0660");
  EXPECT_EQ(model.Input(Field::kUnit0Low).text, "16");
  EXPECT_EQ(model.Input(Field::kUnit0High).text, "30");
  EXPECT_EQ(model.Input(Field::kUnit0Init).text, "16");
  EXPECT_EQ(model.Input(Field::kVolts0).text, "");  // detection off empties the voltages
  EXPECT_FALSE(model.Input(Field::kVolts0).enabled);
  EXPECT_EQ(model.SubOscillator().selection, 0);  // LIRC
  EXPECT_TRUE(model.SubOscillator().enabled);
  for (Field id : {Field::kClockShow, Field::kShareSegment}) {
    EXPECT_FALSE(Box(id).checked) << static_cast<int>(id);
    EXPECT_FALSE(Box(id).enabled) << static_cast<int>(id);
  }
  EXPECT_EQ(Settings().ClockShow, 0);
  EXPECT_EQ(Settings().ShareSegment, 0);
  EXPECT_TRUE(doc.PageValuesValid);
  EXPECT_EQ(sentToAir.back(), false);
  // The key page's options follow: no timer, no crystal, C-type.
  EXPECT_EQ(doc.TimerOption, 0);
  EXPECT_EQ(doc.CrystalOption, 0);
  EXPECT_EQ(doc.LcdOption, 1);
}

TEST_F(OtherSettingsTest, ChipsDecideDetectionAndCrystal) {
  struct stCase {
    const char* mcu;
    bool detection;
    bool fixedCrystal;
  };
  const stCase cases[] = {{"QK37A170", true, true},   {"QK37A0640", true, false},
                          {"QK37B0640", true, false}, {"QK37A0660", true, false},
                          {"QK52A150", false, true},  {"QK21A0510", false, false}};
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.mcu);
    // Each case starts from a reset document and the same stored state: detection on, level 2 on,
    // 2.4 V on level 0 and LIRC. Only the chip then decides the outcome. On a chip without
    // detection even the stored LevelOn[2] and VoltageDetect end up 0, and a fixed crystal forces
    // selection 1 and sets CrystalOption.
    doc.Reset(true, false);
    Settings().VoltageDetect = 1;
    Settings().LevelOn[2] = 1;
    Settings().LevelVolts[0] = 2.4;
    Settings().SubOscillator = 0;
    Load(kRemoteLcdStandard, c.mcu);
    EXPECT_EQ(Box(Field::kVoltageDetect).enabled, c.detection);
    EXPECT_EQ(Box(Field::kVoltageDetect).checked, c.detection);
    // Levels 0 and 1 follow detection and are never enabled; level 2 keeps its choice.
    EXPECT_EQ(Box(Field::kLevel0).checked, c.detection);
    EXPECT_FALSE(Box(Field::kLevel0).enabled);
    EXPECT_EQ(Box(Field::kLevel2).checked, c.detection);
    EXPECT_EQ(Box(Field::kLevel2).enabled, c.detection);
    EXPECT_EQ(Box(Field::kLevel3).checked, false);
    EXPECT_EQ(model.Input(Field::kVolts0).text, c.detection ? "2.4" : "");
    EXPECT_EQ(model.Input(Field::kVolts2).enabled, c.detection);
    EXPECT_EQ(model.Input(Field::kVolts3).enabled, false);
    EXPECT_EQ(Settings().LevelOn[2], c.detection ? 1 : 0);
    EXPECT_EQ(Settings().VoltageDetect, c.detection ? 1 : 0);
    EXPECT_EQ(model.SubOscillator().selection, c.fixedCrystal ? 1 : 0);
    EXPECT_EQ(model.SubOscillator().enabled, !c.fixedCrystal);
    EXPECT_EQ(Settings().SubOscillator, c.fixedCrystal ? 1 : 0);
    EXPECT_EQ(doc.CrystalOption, c.fixedCrystal ? 1 : 0);
  }
}

TEST_F(OtherSettingsTest, DetectionOffClearsTheLevelsAndOnGivesThemBack) {
  Settings().VoltageDetect = 1;
  Settings().LevelVolts[0] = 2.4;
  Load(kRemoteLcdStandard, "QK37A0660");
  // Ticking level 3 enables its voltage input.
  model.ClickLevel(Field::kLevel3, true);
  EXPECT_TRUE(model.Input(Field::kVolts3).enabled);
  // Switching detection off clears and disables all four levels and empties Volts0. Switching it
  // back on ticks levels 0 and 1 again, but level 3 comes back enabled and unticked: its earlier
  // tick is not restored.
  model.ClickVoltageDetect(false);
  for (Field id : {Field::kLevel0, Field::kLevel1, Field::kLevel2, Field::kLevel3}) {
    EXPECT_FALSE(Box(id).checked);
    EXPECT_FALSE(Box(id).enabled);
  }
  EXPECT_EQ(model.Input(Field::kVolts0).text, "");
  EXPECT_FALSE(model.Input(Field::kVolts0).enabled);
  EXPECT_EQ(Settings().VoltageDetect, 0);
  model.ClickVoltageDetect(true);
  EXPECT_TRUE(Box(Field::kLevel0).checked);
  EXPECT_TRUE(Box(Field::kLevel1).checked);
  EXPECT_TRUE(model.Input(Field::kVolts1).enabled);
  EXPECT_TRUE(Box(Field::kLevel3).enabled);
  EXPECT_FALSE(Box(Field::kLevel3).checked);
}

TEST_F(OtherSettingsTest, TheClockFollowsTheCrystalAndTheSharedSegments) {
  model.onShareSegment = [this](bool share) { sentToAir.push_back(share); };
  Settings().SubOscillator = 1;
  Settings().ClockShow = 1;
  Settings().ShareSegment = 0;
  Settings().ShowAtPowerOn = 0;
  Settings().ShowAtPowerOff = 0;
  Settings().Clock12Hour = 1;
  // With LXT selected, the clock on and the segments not shared, the load ticks and enables both
  // power boxes even though both were stored as 0, and writes ShowAtPowerOn back as 1. The load
  // sends false to the air page twice.
  Load(kRemoteLcdStandard, "QK37A0660");
  // Clock on, segments not shared: both power boxes, whatever was stored.
  EXPECT_TRUE(Box(Field::kClockShow).checked);
  EXPECT_TRUE(Box(Field::kPowerOn).checked && Box(Field::kPowerOn).enabled);
  EXPECT_TRUE(Box(Field::kPowerOff).checked && Box(Field::kPowerOff).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOn, 1);
  EXPECT_TRUE(Box(Field::k12Hour).checked);
  EXPECT_EQ(doc.TimerOption, 1);
  EXPECT_EQ(doc.CrystalOption, 1);
  // An LXT refresh tells the air page the segments' state as it is.
  EXPECT_EQ(sentToAir, std::vector<bool>({false, false}));

  // Shared: power on cleared and disabled, power off checked and disabled.
  sentToAir.clear();
  // Sharing the segments sends true to the air page once.
  model.ClickShareSegment(true);
  EXPECT_FALSE(Box(Field::kPowerOn).checked || Box(Field::kPowerOn).enabled);
  EXPECT_TRUE(Box(Field::kPowerOff).checked);
  EXPECT_FALSE(Box(Field::kPowerOff).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOn, 0);
  EXPECT_EQ(sentToAir, std::vector<bool>({true}));
  model.ClickShareSegment(false);
  EXPECT_TRUE(Box(Field::kPowerOn).enabled && Box(Field::kPowerOff).enabled);

  // Both power boxes may not be cleared.
  EXPECT_TRUE(model.ClickPowerBox(Field::kPowerOn, true));
  EXPECT_TRUE(model.ClickPowerBox(Field::kPowerOff, false));
  EXPECT_EQ(Settings().ShowAtPowerOff, 0);
  EXPECT_FALSE(model.ClickPowerBox(Field::kPowerOn, false));
  EXPECT_TRUE(Box(Field::kPowerOn).checked);
  EXPECT_EQ(Settings().ShowAtPowerOn, 1);

  // LIRC takes the clock and the shared segments away, and tells the air page.
  model.ClickShareSegment(true);
  sentToAir.clear();
  model.SelectSubOscillator(0);
  for (Field id : {Field::kClockShow, Field::kShareSegment, Field::kPowerOn, Field::kPowerOff, Field::k24Hour,
                   Field::k12Hour}) {
    EXPECT_FALSE(Box(id).checked) << static_cast<int>(id);
    EXPECT_FALSE(Box(id).enabled) << static_cast<int>(id);
  }
  EXPECT_EQ(Settings().ClockShow, 0);
  EXPECT_EQ(Settings().ShareSegment, 0);
  EXPECT_EQ(sentToAir, std::vector<bool>({false}));
  EXPECT_EQ(doc.TimerOption, 0);
  EXPECT_EQ(doc.CrystalOption, 0);
  // LXT again: the boxes may be used; the clock comes back when ticked, in 24 hours.
  model.SelectSubOscillator(1);
  EXPECT_TRUE(Box(Field::kClockShow).enabled && Box(Field::kShareSegment).enabled);
  EXPECT_FALSE(Box(Field::kClockShow).checked);
  model.ClickClockShow(true);
  EXPECT_TRUE(Box(Field::k24Hour).checked && Box(Field::k24Hour).enabled);
  EXPECT_TRUE(Box(Field::kPowerOn).checked && Box(Field::kPowerOff).checked);
  EXPECT_EQ(doc.TimerOption, 1);
  // The key page switched the timer off.
  model.SwitchClockOff();
  // SwitchClockOff clears the clock, clears and disables power off, stores 0 for it and sets the
  // timer option to 0.
  EXPECT_FALSE(Box(Field::kClockShow).checked);
  EXPECT_FALSE(Box(Field::kPowerOff).checked || Box(Field::kPowerOff).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOff, 0);
  EXPECT_EQ(doc.TimerOption, 0);
}

TEST_F(OtherSettingsTest, ClockOnWithSharedSegments) {
  Settings().SubOscillator = 1;
  Settings().ClockShow = 1;
  Settings().ShareSegment = 1;
  Settings().ShowAtPowerOn = 1;
  // The stored ShowAtPowerOn of 1 loses to the shared segments: after the load it is stored as 0,
  // and power off is stored as 1.
  Load(kRemoteLcdStandard, "QK37A0640");
  EXPECT_TRUE(Box(Field::kShareSegment).checked);
  EXPECT_FALSE(Box(Field::kPowerOn).checked || Box(Field::kPowerOn).enabled);
  EXPECT_TRUE(Box(Field::kPowerOff).checked);
  EXPECT_FALSE(Box(Field::kPowerOff).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOn, 0);
  EXPECT_EQ(Settings().ShowAtPowerOff, 1);
}

TEST_F(OtherSettingsTest, ASimpleRemoteHidesTheStandardControls) {
  Settings().SubOscillator = 1;
  Settings().LcdRType = 1;
  // Even with LXT selected, a simple remote stores 0 for the shared segments and the clock and
  // hides the standard-only boxes. The hidden RType box keeps its tick, and with RType ticked
  // LcdOption is 0 here, as it is in ValuesFromTheProjectAndBack.
  Load(kRemoteLcdSimple, "QK37A0660");
  EXPECT_EQ(model.ParameterList(), BuildParameterList(kRemoteLcdSimple));
  EXPECT_FALSE(model.LcdStandardShown());
  EXPECT_EQ(Settings().ShareSegment, 0);
  EXPECT_EQ(Settings().ClockShow, 0);
  for (Field id : {Field::kClockShow, Field::kShareSegment, Field::kPowerOn, Field::kRType})
    EXPECT_FALSE(Box(id).shown);
  EXPECT_FALSE(model.Input(Field::kUnit1Low).shown);
  EXPECT_TRUE(model.Input(Field::kUnit0Low).shown);
  EXPECT_TRUE(Box(Field::kRType).checked);
  EXPECT_EQ(doc.LcdOption, 0);
  EXPECT_TRUE(IsLcdStandardField(Field::kClockShow));
  EXPECT_TRUE(IsLcdStandardField(Field::kUnit1Init));
  EXPECT_FALSE(IsLcdStandardField(Field::kSubOscillator));
  EXPECT_FALSE(IsLcdStandardField(Field::kLevel0));
}

// --- Values in the project and the format template.

TEST_F(OtherSettingsTest, ValuesFromTheProjectAndBack) {
  const wxString project = dir.File("Remote.ovirprj");
  const CProjectFile file(project);
  const std::pair<const char*, const char*> stored[] = {
      {"U0_MIN", "0x12"}, {"U0_MAX", "40"},  {"U0_INIT", "20"}, {"U1_MIN", "61"}, {"U1_MAX", "86"},
      {"U1_INIT", "75"},  {"VOLT0", "2.1"},  {"VOLT1", "2.5"},  {"VOLT2", ""},    {"FSUB", "1"},
      {"DETECT", "1"},    {"LEVEL2", "1"},   {"LEVEL3", "0"},   {"SHARE", "0"},   {"PWR_ON", "0"},
      {"PWR_OFF", "1"},   {"CLOCK_ON", "1"}, {"H12", "1"},      {"RTYPE", "1"}};
  // Values are written into the project's "Custom" section. "0x12" is read as hex 18, and the
  // empty VOLT2 leaves the field's default of 2.6.
  for (const auto& [key, value] : stored) file.WriteText("Custom", key, value);
  doc.ProjectFilePath = project;
  Load(kRemoteLcdStandard, "QK37A0660");
  EXPECT_EQ(Settings().Unit0Low, 18u);
  EXPECT_EQ(model.Input(Field::kUnit0Low).text, "18");
  EXPECT_EQ(model.Input(Field::kUnit1High).text, "86");
  EXPECT_EQ(model.Input(Field::kVolts1).text, "2.5");
  EXPECT_EQ(model.Input(Field::kVolts2).text, "2.6");  // empty stored: the default stays
  EXPECT_TRUE(Box(Field::kLevel2).checked);
  EXPECT_TRUE(Box(Field::k12Hour).checked);
  EXPECT_TRUE(Box(Field::kRType).checked);
  EXPECT_EQ(doc.LcdOption, 0);

  const wxString copy = dir.File("Copy.ovirprj");
  ASSERT_TRUE(model.SaveToProject(copy));
  // The save writes every field, including keys that were never stored: VOLT3 takes its default of
  // 2.8 and LEVEL0 and LEVEL1 take 1. PWR_ON becomes 1 because, with the clock on and the segments
  // not shared, both power boxes are ticked.
  const std::map<wxString, wxString> expected = {
      {"U0_MIN", "18"},  {"U0_MAX", "40"}, {"U0_INIT", "20"}, {"U1_MIN", "61"}, {"U1_MAX", "86"},
      {"U1_INIT", "75"}, {"VOLT0", "2.1"}, {"VOLT1", "2.5"},  {"VOLT2", "2.6"}, {"VOLT3", "2.8"},
      {"FSUB", "1"},     {"DETECT", "1"},  {"LEVEL0", "1"},   {"LEVEL1", "1"},  {"LEVEL2", "1"},
      {"LEVEL3", "0"},   {"SHARE", "0"},   {"PWR_ON", "1"},   {"PWR_OFF", "1"}, {"CLOCK_ON", "1"},
      {"H12", "1"},      {"RTYPE", "1"}};
  for (const auto& [key, value] : expected)
    EXPECT_EQ(CProjectFile(copy).ReadText("Custom", key), value) << key;
  // A write that fails ends the save with false.
  EXPECT_FALSE(model.SaveToProject(platform::JoinPath(dir.File("missing"), "Remote.ovirprj")));
}

TEST_F(OtherSettingsTest, ANewProjectTakesTheFormatTemplateOfItsScheme) {
  // FormatIndex 1 selects ParameterSetting_2.ini, the same index + 1 numbering that
  // FormatTemplatePath showed. "0x1" is read as 1, and the project path names a file that does not
  // exist, so the values come from the template.
  const wxString mode = platform::JoinPath(dir.File("Mode"), "ParameterSetting_2.ini");
  ASSERT_TRUE(wxFileName::Mkdir(dir.File("Mode")));
  platform::WriteProfileString(mode, "Custom", "U0_INIT", "24");
  platform::WriteProfileString(mode, "Custom", "FSUB", "0x1");
  platform::WriteProfileString(mode, "Custom", "CLOCK_ON", "1");
  platform::WriteProfileString(mode, "Custom", "SHARE", "1");
  doc.SetNewProject(true);
  doc.FormatIndex = 1;
  doc.ProjectFilePath = dir.File("nothing.ovirprj");
  Load(kRemoteLcdStandard, "QK37A0640");
  EXPECT_EQ(model.Input(Field::kUnit0Init).text, "24");
  EXPECT_EQ(model.SubOscillator().selection, 1);
  EXPECT_TRUE(Box(Field::kClockShow).checked);
  EXPECT_TRUE(Box(Field::kShareSegment).checked);
}

TEST_F(OtherSettingsTest, AParameterWithoutNameEndsReadingSavingAndPublishing) {
  const wxString project = dir.File("Remote.ovirprj");
  CProjectFile(project).WriteText("Custom", "U0_MIN", "10");
  CProjectFile(project).WriteText("Custom", "FSUB", "1");
  doc.ProjectFilePath = project;
  doc.RemoteType = kRemoteLcdStandard;
  doc.McuName = "QK37A0660";
  // gap is the position of Unit1High. The two ASSERTs make sure that Unit1Low, which is published,
  // comes before the gap and that SubOscillator comes after it, so the checks on both sides test
  // something.
  const int gap = static_cast<int>(PositionOf(kRemoteLcdStandard, Field::kUnit1High));
  ASSERT_LT(PositionOf(kRemoteLcdStandard, Field::kUnit1Low),
            PositionOf(kRemoteLcdStandard, Field::kUnit1High));
  ASSERT_GT(PositionOf(kRemoteLcdStandard, Field::kSubOscillator),
            PositionOf(kRemoteLcdStandard, Field::kUnit1High));
  model.LoadFromProject(WriteParamFile(dir, kRemoteLcdStandard, gap));
  EXPECT_EQ(Settings().Unit0Low, 10u);     // read before the gap
  EXPECT_EQ(Settings().SubOscillator, 0);  // not after it
  // An unnamed parameter also makes the save fail, makes ValidateInputs report its position in
  // unnamedParam, and makes PublishParameters return false after it has published only the entries
  // before the gap.
  EXPECT_FALSE(model.SaveToProject(dir.File("Copy.ovirprj")));
  const stValidation check = model.ValidateInputs();
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.unnamedParam, gap);
  CStringMap macros;
  EXPECT_FALSE(model.PublishParameters(macros, -1));
  EXPECT_EQ(macros.count("U1_MIN"), 1u);  // published before the gap
  EXPECT_EQ(macros.count("FSUB"), 0u);    // not after it
  EXPECT_EQ(macros.count("TIMER_MODE"), 0u);
}

// An emptied upper limit, initial value or voltage is no value: marked at
// once, nothing stored, and the mark stays while the others' ranges move.
TEST_F(OtherSettingsTest, AnEmptiedValueIsMarkedAndStoresNothing) {
  // An emptied initial value is marked at once and keeps the stored 20, and changing the low limit
  // does not clear the mark. An emptied high limit keeps 30 both as its stored value and as the
  // low limit's maximum. ValidateInputs puts the focus on the high limit first.
  Load(kRemoteLcdStandard, "QK37A0660");
  Type(Field::kUnit0Init, "20");
  Type(Field::kUnit0Init, "");
  EXPECT_EQ(model.Input(Field::kUnit0Init).mark, "*");
  EXPECT_EQ(Settings().Unit0Init, 20u);
  Type(Field::kUnit0Low, "17");
  EXPECT_EQ(model.Input(Field::kUnit0Init).mark, "*");
  Type(Field::kUnit0High, "");
  EXPECT_EQ(model.Input(Field::kUnit0High).mark, "*");
  EXPECT_EQ(Settings().Unit0High, 30u);
  EXPECT_EQ(model.Input(Field::kUnit0Low).maximum, 30);
  EXPECT_EQ(model.ValidateInputs().focusField, Field::kUnit0High);
  // Filling both inputs again clears the marks, stores 21 and makes the page valid.
  Type(Field::kUnit0High, "28");
  Type(Field::kUnit0Init, "21");
  EXPECT_EQ(model.Input(Field::kUnit0Init).mark, "");
  EXPECT_EQ(Settings().Unit0Init, 21u);
  EXPECT_TRUE(model.ValidateInputs().ok);
}

// --- The check before Next and the macro entries.

TEST_F(OtherSettingsTest, TheFirstEmptyOrRefusedVisibleInputTakesTheFocus) {
  // Validation skips hidden and disabled inputs, so an empty unit 1 low limit on a simple remote
  // does not count.
  Load(kRemoteLcdSimple, "QK37A0660");
  EXPECT_TRUE(model.ValidateInputs().ok);  // unit 1 is hidden, the voltages disabled
  model.Input(Field::kUnit1Low).text = "";
  EXPECT_TRUE(model.ValidateInputs().ok);
  Type(Field::kUnit0Init, "");
  Type(Field::kUnit0High, "10");
  // The initial value is empty and the high limit is refused at the same time, and the focus goes
  // to the high limit. It moves to the initial value once the high limit is accepted.
  EXPECT_EQ(model.ValidateInputs().focusField, Field::kUnit0High);
  Type(Field::kUnit0High, "30");
  EXPECT_EQ(model.ValidateInputs().focusField, Field::kUnit0Init);
  Type(Field::kUnit0Init, "20");
  // With detection on and only Volts0 filled, the focus goes to Volts1. unnamedParam is -1 when
  // every parameter has a name.
  model.ClickVoltageDetect(true);
  Type(Field::kVolts0, "2.2");
  const stValidation check = model.ValidateInputs();
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focusField, Field::kVolts1);
  EXPECT_EQ(check.unnamedParam, -1);
}

}  // namespace
