// The other-settings page's control ids, one id space: its fields' controls and
// the others.
// Written by python3 tools/make_all.py from the table of settings in
// tools/other_settings.py: change the table there, not this file.
#pragma once

#include "lcd/OtherSettingFields.gen.h"
#include "ui/FieldControls.h"

#include <array>
#include <utility>

namespace othersettings {

// The controls of the fields.
constexpr int kLowEditId = 1222;
// Each edit id reaches its CLUEdit through InputIndexOf over kFieldControls and kInputFields, so
// GetEditById returns null for an edit id that has no kFieldControls entry.
constexpr int kHighEditId = 1223;
constexpr int kInitEditId = 1227;
constexpr int kLow2EditId = 1233;
constexpr int kHigh2EditId = 1236;
constexpr int kInit2EditId = 1239;
constexpr int kVoltage0EditId = 1067;
constexpr int kVoltage1EditId = 1068;
constexpr int kVoltage2EditId = 1069;
constexpr int kVoltage3EditId = 1070;
// The voltage-detect box reports a change only when its new state differs from the document's
// VoltageDetect.
constexpr int kVoltageDetectId = 1231;
// The four level ids must stay consecutive. OnCheckBox maps id minus kLevel0CheckId into
// kLevelFields, and CreateControls makes kLevel0CheckId plus i minus 6 for inputs 6 to 9. For
// example, 1333 minus 1331 gives 2, which is Field::kLevel2.
constexpr int kLevel0CheckId = 1331;
constexpr int kLevel1CheckId = 1332;
constexpr int kLevel2CheckId = 1333;
constexpr int kLevel3CheckId = 1334;
constexpr int kShareSegCheckId = 1342;
// The power-on and power-off boxes go through OnPowerBox. The model refuses a click that would
// clear both, and the page then shows IDS_OPENCLOSE.
constexpr int kPowerOnCheckId = 1386;
constexpr int kPowerOffCheckId = 1387;
// The clock-show box also reports a change only when it differs from the document's ClockShow.
constexpr int kClockShowCheckId = 1335;
// The first id of each radio pair gets wxRB_GROUP in CreateRadioPair. A hidden third radio of that
// group stands for neither choice.
constexpr int k24HourRadioId = 1337;
constexpr int k12HourRadioId = 1338;
// OnRadio reads kRTypeRadioId as R-type and any other id of this pair as C-type.
constexpr int kCTypeRadioId = 1340;
constexpr int kRTypeRadioId = 1341;
// The sub-oscillator choice is bound to OnSubOscillator, which passes the selected index to the
// model.
constexpr int kFsubComboId = 1310;

// The page's other controls: labels, units and buttons.
constexpr int kPreviousId = 1006;
// The static_assert in OtherPageIds.h requires this id to equal kFlowNextId.
constexpr int kNextId = 1007;
// The cancel id is bound through BindCloseButton. It is placed with Next and Previous by
// PackButtonRight, in kElements order.
constexpr int kCancelId = 1008;
constexpr int kHighLabelId = 1224;
constexpr int kFsubLabelId = 1225;
constexpr int kLowLabelId = 1226;
constexpr int kLowUnitId = 1229;
constexpr int kHighUnitId = 1230;
// The long-key box is created hidden but still takes a place from OtherPage.ini.
constexpr int kLongKeyId = 1232;
constexpr int kLow2UnitId = 1234;
constexpr int kHigh2LabelId = 1235;
constexpr int kHigh2UnitId = 1237;
constexpr int kLow2LabelId = 1238;
constexpr int kInit2UnitId = 1240;
constexpr int kInit2LabelId = 1241;
constexpr int kInitUnitId = 1242;
constexpr int kInitLabelId = 1243;
// The four voltage unit labels get the fixed caption V, not a language text.
constexpr int kVolUnit0Id = 1327;
constexpr int kVolUnit1Id = 1328;
constexpr int kVolUnit2Id = 1329;
constexpr int kVolUnit3Id = 1330;
// The clock labels are shown only when the model reports LcdStandardShown.
constexpr int kClockFormatLabelId = 1336;
// On a simple LCD remote, this label and both type radios move up to the shared-segment row.
constexpr int kLcdDriverLabelId = 1339;
constexpr int kClockShowLabelId = 1388;

// Each field of the model and its control.
constexpr std::array<stFieldControl<Field>, 24> kFieldControls = {{
    {Field::kUnit0Low, kLowEditId},
    {Field::kUnit0High, kHighEditId},
    {Field::kUnit0Init, kInitEditId},
    {Field::kUnit1Low, kLow2EditId},
    {Field::kUnit1High, kHigh2EditId},
    {Field::kUnit1Init, kInit2EditId},
    {Field::kVolts0, kVoltage0EditId},
    {Field::kVolts1, kVoltage1EditId},
    {Field::kVolts2, kVoltage2EditId},
    {Field::kVolts3, kVoltage3EditId},
    {Field::kVoltageDetect, kVoltageDetectId},
    {Field::kLevel0, kLevel0CheckId},
    {Field::kLevel1, kLevel1CheckId},
    {Field::kLevel2, kLevel2CheckId},
    {Field::kLevel3, kLevel3CheckId},
    {Field::kShareSegment, kShareSegCheckId},
    {Field::kPowerOn, kPowerOnCheckId},
    {Field::kPowerOff, kPowerOffCheckId},
    {Field::kClockShow, kClockShowCheckId},
    {Field::k24Hour, k24HourRadioId},
    {Field::k12Hour, k12HourRadioId},
    {Field::kCType, kCTypeRadioId},
    {Field::kRType, kRTypeRadioId},
    {Field::kSubOscillator, kFsubComboId},
}};

// The layout element of each field's control in OtherPage.ini.
constexpr std::array<std::pair<const char*, int>, 24> kFieldElements = {{
    {"Edit_Low", kLowEditId},
    {"Edit_High", kHighEditId},
    {"Edit_Init", kInitEditId},
    {"Edit_Low2", kLow2EditId},
    {"Edit_High2", kHigh2EditId},
    {"Edit_Init2", kInit2EditId},
    {"Edit_Voltage0", kVoltage0EditId},
    {"Edit_Voltage1", kVoltage1EditId},
    {"Edit_Voltage2", kVoltage2EditId},
    {"Edit_Voltage3", kVoltage3EditId},
    {"Check_Voltage_Detect", kVoltageDetectId},
    {"Check_Level0", kLevel0CheckId},
    {"Check_Level1", kLevel1CheckId},
    {"Check_Level2", kLevel2CheckId},
    {"Check_Level3", kLevel3CheckId},
    {"Check_ShareSeg", kShareSegCheckId},
    {"Check_Open", kPowerOnCheckId},
    {"Check_Close", kPowerOffCheckId},
    {"Check_ClockShow", kClockShowCheckId},
    {"Radio_24Hour", k24HourRadioId},
    {"Radio_12Hour", k12HourRadioId},
    {"Radio_C_Type", kCTypeRadioId},
    {"Radio_R_Type", kRTypeRadioId},
    {"Combo_Fsub", kFsubComboId},
}};
// The language key of each field's caption.
constexpr std::array<std::pair<int, const char*>, 11> kFieldLabels = {{
    {kVoltageDetectId, "IDC_VOLTAGE_DETECT"},
    {kLevel0CheckId, "IDS_CHK_LEVEL0"},
    {kLevel1CheckId, "IDS_CHK_LEVEL1"},
    {kLevel2CheckId, "IDS_CHK_LEVEL2"},
    {kLevel3CheckId, "IDS_CHK_LEVEL3"},
    {kShareSegCheckId, "IDS_SHARE_SEG"},
    {kPowerOnCheckId, "IDS_CHK_OPEN"},
    {kPowerOffCheckId, "IDS_CHK_CLOSE"},
    {kClockShowCheckId, "IDS_CLOCK_SHOW"},
    {k24HourRadioId, "IDS_24_HOUR"},
    {k12HourRadioId, "IDS_12_HOUR"},
}};
// The check boxes OtherPage.ini does not list, each placed below an element it lists.
constexpr std::array<std::pair<int, const char*>, 0> kUnlistedPlaces = {};

}  // namespace othersettings
