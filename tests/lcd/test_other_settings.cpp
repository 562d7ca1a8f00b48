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
#include <vector>

namespace {

using namespace othersettings;
using namespace othersettingstest;

TEST(OtherSettingsParameters, ListsOfBothRemoteKinds) {
  const std::vector<int> standard = BuildParameterList(kRemoteLcdStandard);
  const std::vector<int> simple = BuildParameterList(kRemoteLcdSimple);
  ASSERT_EQ(standard.size(), 22u);
  ASSERT_EQ(simple.size(), 14u);
  EXPECT_EQ(BuildParameterList(kRemoteGeneral), simple);
  // (position, standard control, simple control); -1 past the simple list.
  const int cases[][3] = {{0, 1222, 1222},  {2, 1227, 1227},  {3, 1233, 1067},  {6, 1067, 1070},
                          {7, 1068, 1310},  {9, 1070, 1331},  {10, 1310, 1332}, {11, 1231, 1333},
                          {12, 1331, 1334}, {13, 1332, 1341}, {16, 1342, -1},   {19, 1335, -1},
                          {20, 1338, -1},   {21, 1341, -1}};
  for (const auto& [n, inStandard, inSimple] : cases) {
    EXPECT_EQ(standard[n], inStandard) << n;
    if (inSimple >= 0) {
      EXPECT_EQ(simple[n], inSimple) << n;
    }
  }
}

TEST(OtherSettingsParameters, ChipRulesComparedWithoutCase) {
  testsupport::ProgramState state;  // the installed rules of the source tree
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  struct stCase {
    const char* mcu;
    bool detection, fixedCrystal;
  };
  const stCase cases[] = {
      {"QK37A170", true, true},   {"qk37a0640", true, false},  {"QK37B0640", true, false},
      {"Qk37A0660", true, false}, {"QK52A140", false, true},   {"qk52a150", false, true},
      {"QK52A160", false, true},  {"QK21A0510", false, false}, {"", false, false},
  };
  for (const stCase& c : cases) {
    EXPECT_EQ(HasVoltageDetection(c.mcu), c.detection) << c.mcu;
    EXPECT_EQ(HasFixedCrystal(c.mcu), c.fixedCrystal) << c.mcu;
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
  EXPECT_FALSE(file.Read(1, param));  // no Name: untouched
  EXPECT_EQ(param.name, "A");
  EXPECT_EQ(file.FormatTemplatePath(2), platform::JoinPath(dir.File("Mode"), "ParameterSetting_3.ini"));
  EXPECT_TRUE(COtherParamFile().FormatTemplatePath(0).empty());
}

TEST_F(OtherSettingsTest, InputsTakeTheSectionOfTheirOwnPosition) {
  Settings().VoltageDetect = 1;
  Load(kRemoteLcdSimple, "QK37A0660", {{3, "Min=2\r\nMax=4\r\n"}});
  // In the 14-entry list the voltage inputs are P3-P6.
  const stValueInput& level0 = model.Input(kVoltage0EditId);
  EXPECT_TRUE(level0.definitionTip);
  EXPECT_EQ(level0.tipMaximum, 4);
  EXPECT_EQ(level0.tipMinimum, 2);
  EXPECT_EQ(level0.maskFormat, "DCD");
  EXPECT_EQ(model.Input(kVoltage3EditId).text, "2.8");  // P6's default
  EXPECT_FALSE(model.Input(kVoltage1EditId).definitionTip);
  EXPECT_EQ(model.Input(kVoltage1EditId).TipText(), "IDS_VOLTAGE_RANGE");
}

TEST(OtherSettingsParameters, ADefinitionsRangeTipInTheCurrentLanguage) {
  testsupport::ProgramState state;
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = state.App().defaultLangSection = "1252";
  stValueInput input;
  input.definitionTip = true;
  input.tipMinimum = 16;
  input.tipMaximum = 30;
  EXPECT_EQ(input.TipText(), "Max:30,Min:16");
}

// --- The range rule and the input handler.

TEST_F(OtherSettingsTest, LimitsNarrowEachOther) {
  Load(kRemoteLcdStandard, "QK37A0660");
  struct stUnit {
    int low, high, init;
    std::uint32_t *lowValue, *highValue, *initValue;
  };
  const stUnit units[] = {{kLowEditId, kHighEditId, kInitEditId, &Settings().Unit0Low, &Settings().Unit0High,
                           &Settings().Unit0Init},
                          {kLow2EditId, kHigh2EditId, kInit2EditId, &Settings().Unit1Low,
                           &Settings().Unit1High, &Settings().Unit1Init}};
  for (const stUnit& u : units) {
    SCOPED_TRACE(u.low);
    EXPECT_EQ(model.Input(u.low).maximum, 30);
    EXPECT_EQ(model.Input(u.high).minimum, 16);
    EXPECT_EQ(model.Input(u.high).maximum, 99);

    // An upper limit below the lower: refused, stored nowhere, no range moves.
    Type(u.high, "10");
    EXPECT_EQ(model.Input(u.high).mark, "*");
    EXPECT_EQ(*u.highValue, 30u);
    EXPECT_EQ(model.Input(u.low).maximum, 30);
    // A lower limit above the upper: refused, and still stored.
    Type(u.high, "30");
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
    Type(u.init, "18");
    EXPECT_EQ(model.Input(u.init).mark, "*");
    EXPECT_EQ(*u.initValue, 16u);
    Type(u.low, "10");
    EXPECT_EQ(model.Input(u.init).minimum, 10);
    EXPECT_EQ(model.Input(u.init).mark, "");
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
  Type(kVoltage0EditId, "3.3");
  EXPECT_DOUBLE_EQ(Settings().LevelVolts[0], 3.3);
  Type(kVoltage0EditId, "5.5");
  EXPECT_EQ(model.Input(kVoltage0EditId).mark, "*");
  EXPECT_DOUBLE_EQ(Settings().LevelVolts[0], 3.3);
}

// --- The rules between the boxes.

TEST_F(OtherSettingsTest, ANewDocumentOnAFreeCrystalChip) {
  model.onShareSegment = [this](bool share) { sentToAir.push_back(share); };
  Settings().ClockShow = 1;
  Settings().ShareSegment = 1;
  Load(kRemoteLcdStandard, "QK37A0660");
  EXPECT_EQ(model.Input(kLowEditId).text, "16");
  EXPECT_EQ(model.Input(kHighEditId).text, "30");
  EXPECT_EQ(model.Input(kInitEditId).text, "16");
  EXPECT_EQ(model.Input(kVoltage0EditId).text, "");  // detection off empties the voltages
  EXPECT_FALSE(model.Input(kVoltage0EditId).enabled);
  EXPECT_EQ(model.SubOscillator().selection, 0);  // LIRC
  EXPECT_TRUE(model.SubOscillator().enabled);
  for (int id : {kClockShowCheckId, kShareSegCheckId}) {
    EXPECT_FALSE(Box(id).checked) << id;
    EXPECT_FALSE(Box(id).enabled) << id;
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
    doc.Reset(true, false);
    Settings().VoltageDetect = 1;
    Settings().LevelOn[2] = 1;
    Settings().LevelVolts[0] = 2.4;
    Settings().SubOscillator = 0;
    Load(kRemoteLcdStandard, c.mcu);
    EXPECT_EQ(Box(kVoltageDetectId).enabled, c.detection);
    EXPECT_EQ(Box(kVoltageDetectId).checked, c.detection);
    // Levels 0 and 1 follow detection and are never enabled; level 2 keeps its choice.
    EXPECT_EQ(Box(kLevel0CheckId).checked, c.detection);
    EXPECT_FALSE(Box(kLevel0CheckId).enabled);
    EXPECT_EQ(Box(kLevel2CheckId).checked, c.detection);
    EXPECT_EQ(Box(kLevel2CheckId).enabled, c.detection);
    EXPECT_EQ(Box(kLevel3CheckId).checked, false);
    EXPECT_EQ(model.Input(kVoltage0EditId).text, c.detection ? "2.4" : "");
    EXPECT_EQ(model.Input(kVoltage2EditId).enabled, c.detection);
    EXPECT_EQ(model.Input(kVoltage3EditId).enabled, false);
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
  model.ClickLevel(kLevel3CheckId, true);
  EXPECT_TRUE(model.Input(kVoltage3EditId).enabled);
  model.ClickVoltageDetect(false);
  for (int id : {kLevel0CheckId, kLevel1CheckId, kLevel2CheckId, kLevel3CheckId}) {
    EXPECT_FALSE(Box(id).checked);
    EXPECT_FALSE(Box(id).enabled);
  }
  EXPECT_EQ(model.Input(kVoltage0EditId).text, "");
  EXPECT_FALSE(model.Input(kVoltage0EditId).enabled);
  EXPECT_EQ(Settings().VoltageDetect, 0);
  model.ClickVoltageDetect(true);
  EXPECT_TRUE(Box(kLevel0CheckId).checked);
  EXPECT_TRUE(Box(kLevel1CheckId).checked);
  EXPECT_TRUE(model.Input(kVoltage1EditId).enabled);
  EXPECT_TRUE(Box(kLevel3CheckId).enabled);
  EXPECT_FALSE(Box(kLevel3CheckId).checked);
}

TEST_F(OtherSettingsTest, TheClockFollowsTheCrystalAndTheSharedSegments) {
  model.onShareSegment = [this](bool share) { sentToAir.push_back(share); };
  Settings().SubOscillator = 1;
  Settings().ClockShow = 1;
  Settings().ShareSegment = 0;
  Settings().ShowAtPowerOn = 0;
  Settings().ShowAtPowerOff = 0;
  Settings().Clock12Hour = 1;
  Load(kRemoteLcdStandard, "QK37A0660");
  // Clock on, segments not shared: both power boxes, whatever was stored.
  EXPECT_TRUE(Box(kClockShowCheckId).checked);
  EXPECT_TRUE(Box(kPowerOnCheckId).checked && Box(kPowerOnCheckId).enabled);
  EXPECT_TRUE(Box(kPowerOffCheckId).checked && Box(kPowerOffCheckId).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOn, 1);
  EXPECT_TRUE(Box(k12HourRadioId).checked);
  EXPECT_EQ(doc.TimerOption, 1);
  EXPECT_EQ(doc.CrystalOption, 1);
  // An LXT refresh tells the air page the segments' state as it is.
  EXPECT_EQ(sentToAir, std::vector<bool>({false, false}));

  // Shared: power on cleared and disabled, power off checked and disabled.
  sentToAir.clear();
  model.ClickShareSegment(true);
  EXPECT_FALSE(Box(kPowerOnCheckId).checked || Box(kPowerOnCheckId).enabled);
  EXPECT_TRUE(Box(kPowerOffCheckId).checked);
  EXPECT_FALSE(Box(kPowerOffCheckId).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOn, 0);
  EXPECT_EQ(sentToAir, std::vector<bool>({true}));
  model.ClickShareSegment(false);
  EXPECT_TRUE(Box(kPowerOnCheckId).enabled && Box(kPowerOffCheckId).enabled);

  // Both power boxes may not be cleared.
  EXPECT_TRUE(model.ClickPowerBox(kPowerOnCheckId, true));
  EXPECT_TRUE(model.ClickPowerBox(kPowerOffCheckId, false));
  EXPECT_EQ(Settings().ShowAtPowerOff, 0);
  EXPECT_FALSE(model.ClickPowerBox(kPowerOnCheckId, false));
  EXPECT_TRUE(Box(kPowerOnCheckId).checked);
  EXPECT_EQ(Settings().ShowAtPowerOn, 1);

  // LIRC takes the clock and the shared segments away, and tells the air page.
  model.ClickShareSegment(true);
  sentToAir.clear();
  model.SelectSubOscillator(0);
  for (int id : {kClockShowCheckId, kShareSegCheckId, kPowerOnCheckId, kPowerOffCheckId, k24HourRadioId,
                 k12HourRadioId}) {
    EXPECT_FALSE(Box(id).checked) << id;
    EXPECT_FALSE(Box(id).enabled) << id;
  }
  EXPECT_EQ(Settings().ClockShow, 0);
  EXPECT_EQ(Settings().ShareSegment, 0);
  EXPECT_EQ(sentToAir, std::vector<bool>({false}));
  EXPECT_EQ(doc.TimerOption, 0);
  EXPECT_EQ(doc.CrystalOption, 0);
  // LXT again: the boxes may be used; the clock comes back when ticked, in 24 hours.
  model.SelectSubOscillator(1);
  EXPECT_TRUE(Box(kClockShowCheckId).enabled && Box(kShareSegCheckId).enabled);
  EXPECT_FALSE(Box(kClockShowCheckId).checked);
  model.ClickClockShow(true);
  EXPECT_TRUE(Box(k24HourRadioId).checked && Box(k24HourRadioId).enabled);
  EXPECT_TRUE(Box(kPowerOnCheckId).checked && Box(kPowerOffCheckId).checked);
  EXPECT_EQ(doc.TimerOption, 1);
  // The key page switched the timer off.
  model.SwitchClockOff();
  EXPECT_FALSE(Box(kClockShowCheckId).checked);
  EXPECT_FALSE(Box(kPowerOffCheckId).checked || Box(kPowerOffCheckId).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOff, 0);
  EXPECT_EQ(doc.TimerOption, 0);
}

TEST_F(OtherSettingsTest, ClockOnWithSharedSegments) {
  Settings().SubOscillator = 1;
  Settings().ClockShow = 1;
  Settings().ShareSegment = 1;
  Settings().ShowAtPowerOn = 1;
  Load(kRemoteLcdStandard, "QK37A0640");
  EXPECT_TRUE(Box(kShareSegCheckId).checked);
  EXPECT_FALSE(Box(kPowerOnCheckId).checked || Box(kPowerOnCheckId).enabled);
  EXPECT_TRUE(Box(kPowerOffCheckId).checked);
  EXPECT_FALSE(Box(kPowerOffCheckId).enabled);
  EXPECT_EQ(Settings().ShowAtPowerOn, 0);
  EXPECT_EQ(Settings().ShowAtPowerOff, 1);
}

TEST_F(OtherSettingsTest, ASimpleRemoteHidesTheStandardControls) {
  Settings().SubOscillator = 1;
  Settings().LcdRType = 1;
  Load(kRemoteLcdSimple, "QK37A0660");
  EXPECT_EQ(model.ParameterList().size(), 14u);
  EXPECT_FALSE(model.LcdStandardShown());
  EXPECT_EQ(Settings().ShareSegment, 0);
  EXPECT_EQ(Settings().ClockShow, 0);
  for (int id : {kClockShowCheckId, kShareSegCheckId, kPowerOnCheckId, kRTypeRadioId})
    EXPECT_FALSE(Box(id).shown);
  EXPECT_FALSE(model.Input(kLow2EditId).shown);
  EXPECT_TRUE(model.Input(kLowEditId).shown);
  EXPECT_TRUE(Box(kRTypeRadioId).checked);
  EXPECT_EQ(doc.LcdOption, 0);
  EXPECT_TRUE(IsLcdStandardControl(kClockShowLabelId));
  EXPECT_TRUE(IsLcdStandardControl(kInit2LabelId));
  EXPECT_FALSE(IsLcdStandardControl(kFsubComboId));
  EXPECT_FALSE(IsLcdStandardControl(kLevel0CheckId));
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
  for (const auto& [key, value] : stored) file.WriteText("Custom", key, value);
  doc.ProjectFilePath = project;
  Load(kRemoteLcdStandard, "QK37A0660");
  EXPECT_EQ(Settings().Unit0Low, 18u);
  EXPECT_EQ(model.Input(kLowEditId).text, "18");
  EXPECT_EQ(model.Input(kHigh2EditId).text, "86");
  EXPECT_EQ(model.Input(kVoltage1EditId).text, "2.5");
  EXPECT_EQ(model.Input(kVoltage2EditId).text, "2.6");  // empty stored: the default stays
  EXPECT_TRUE(Box(kLevel2CheckId).checked);
  EXPECT_TRUE(Box(k12HourRadioId).checked);
  EXPECT_TRUE(Box(kRTypeRadioId).checked);
  EXPECT_EQ(doc.LcdOption, 0);

  const wxString copy = dir.File("Copy.ovirprj");
  ASSERT_TRUE(model.SaveToProject(copy));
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
  EXPECT_EQ(model.Input(kInitEditId).text, "24");
  EXPECT_EQ(model.SubOscillator().selection, 1);
  EXPECT_TRUE(Box(kClockShowCheckId).checked);
  EXPECT_TRUE(Box(kShareSegCheckId).checked);
}

TEST_F(OtherSettingsTest, AParameterWithoutNameEndsReadingSavingAndPublishing) {
  const wxString project = dir.File("Remote.ovirprj");
  CProjectFile(project).WriteText("Custom", "U0_MIN", "10");
  CProjectFile(project).WriteText("Custom", "FSUB", "1");
  doc.ProjectFilePath = project;
  doc.RemoteType = kRemoteLcdStandard;
  doc.McuName = "QK37A0660";
  model.LoadFromProject(WriteParamFile(dir, kRemoteLcdStandard, 4));
  EXPECT_EQ(Settings().Unit0Low, 10u);     // read before the gap
  EXPECT_EQ(Settings().SubOscillator, 0);  // not after it
  EXPECT_FALSE(model.SaveToProject(dir.File("Copy.ovirprj")));
  const stValidation check = model.ValidateInputs();
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.unnamedParam, 4);
  CStringMap macros;
  EXPECT_FALSE(model.PublishParameters(macros));
  EXPECT_EQ(macros.count("U1_MIN"), 1u);  // published before the gap
  EXPECT_EQ(macros.count("FSUB"), 0u);    // not after it
}

// An emptied upper limit, initial value or voltage is no value: marked at
// once, nothing stored, and the mark stays while the others' ranges move.
TEST_F(OtherSettingsTest, AnEmptiedValueIsMarkedAndStoresNothing) {
  Load(kRemoteLcdStandard, "QK37A0660");
  Type(kInitEditId, "20");
  Type(kInitEditId, "");
  EXPECT_EQ(model.Input(kInitEditId).mark, "*");
  EXPECT_EQ(Settings().Unit0Init, 20u);
  Type(kLowEditId, "17");
  EXPECT_EQ(model.Input(kInitEditId).mark, "*");
  Type(kHighEditId, "");
  EXPECT_EQ(model.Input(kHighEditId).mark, "*");
  EXPECT_EQ(Settings().Unit0High, 30u);
  EXPECT_EQ(model.Input(kLowEditId).maximum, 30);
  EXPECT_EQ(model.ValidateInputs().focusId, kHighEditId);
  Type(kHighEditId, "28");
  Type(kInitEditId, "21");
  EXPECT_EQ(model.Input(kInitEditId).mark, "");
  EXPECT_EQ(Settings().Unit0Init, 21u);
  EXPECT_TRUE(model.ValidateInputs().ok);
}

// --- The check before Next and the macro entries.

TEST_F(OtherSettingsTest, TheFirstEmptyOrRefusedVisibleInputTakesTheFocus) {
  Load(kRemoteLcdSimple, "QK37A0660");
  EXPECT_TRUE(model.ValidateInputs().ok);  // unit 1 is hidden, the voltages disabled
  model.Input(kLow2EditId).text = "";
  EXPECT_TRUE(model.ValidateInputs().ok);
  Type(kInitEditId, "");
  Type(kHighEditId, "10");
  EXPECT_EQ(model.ValidateInputs().focusId, kHighEditId);
  Type(kHighEditId, "30");
  EXPECT_EQ(model.ValidateInputs().focusId, kInitEditId);
  Type(kInitEditId, "20");
  model.ClickVoltageDetect(true);
  Type(kVoltage0EditId, "2.2");
  const stValidation check = model.ValidateInputs();
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.focusId, kVoltage1EditId);
  EXPECT_EQ(check.unnamedParam, -1);
}

}  // namespace
