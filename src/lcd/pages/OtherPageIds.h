// The other-settings page's control ids (template 149) and the model's field
// each control shows.
#pragma once

#include "ui/FieldControls.h"
#include "lcd/OtherSettingsModel.h"
#include "ui/shell/ShellHooks.h"

#include <array>
#include <cstddef>

namespace othersettings {

enum ControlId : int {
  kPreviousId = 1006,
  kNextId = kFlowNextId,
  kCancelId = 1008,
  kVoltage0EditId = 1067,
  kVoltage1EditId = 1068,
  kVoltage2EditId = 1069,
  kVoltage3EditId = 1070,
  kLowEditId = 1222,
  kHighEditId = 1223,
  kHighLabelId = 1224,
  kFsubLabelId = 1225,
  kLowLabelId = 1226,
  kInitEditId = 1227,
  kLowUnitId = 1229,
  kHighUnitId = 1230,
  kVoltageDetectId = 1231,
  kLongKeyId = 1232,
  kLow2EditId = 1233,
  kLow2UnitId = 1234,
  kHigh2LabelId = 1235,
  kHigh2EditId = 1236,
  kHigh2UnitId = 1237,
  kLow2LabelId = 1238,
  kInit2EditId = 1239,
  kInit2UnitId = 1240,
  kInit2LabelId = 1241,
  kInitUnitId = 1242,
  kInitLabelId = 1243,
  kFsubComboId = 1310,
  kVolUnit0Id = 1327,
  kVolUnit1Id = 1328,
  kVolUnit2Id = 1329,
  kVolUnit3Id = 1330,
  kLevel0CheckId = 1331,
  kLevel1CheckId = 1332,
  kLevel2CheckId = 1333,
  kLevel3CheckId = 1334,
  kClockShowCheckId = 1335,
  kClockFormatLabelId = 1336,
  k24HourRadioId = 1337,
  k12HourRadioId = 1338,
  kLcdDriverLabelId = 1339,
  kCTypeRadioId = 1340,
  kRTypeRadioId = 1341,
  kShareSegCheckId = 1342,
  kPowerOnCheckId = 1386,
  kPowerOffCheckId = 1387,
  kClockShowLabelId = 1388,
};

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
    {Field::kLevel0, kLevel0CheckId},
    {Field::kLevel1, kLevel1CheckId},
    {Field::kLevel2, kLevel2CheckId},
    {Field::kLevel3, kLevel3CheckId},
    {Field::kVoltageDetect, kVoltageDetectId},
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

// The control of a field.
constexpr int ControlOf(Field field) { return ControlOfField(kFieldControls, field); }

// The position of an input among the model's inputs (kInputFields);
// kInputFields.size() for a control that is no input.
constexpr std::size_t InputIndexOf(int id) { return IndexOfControl(kFieldControls, kInputFields, id); }

// The field a control shows: false for a control that shows none.
constexpr bool FindField(int id, Field& field) {
  const stFieldControl<Field>* entry = EntryOfControl<Field>(kFieldControls, id);
  if (entry) field = entry->field;
  return entry != nullptr;
}

// The labels and units only an LCD_Standard remote shows, beside its fields
// (IsLcdStandardField): unit 1's, the clock's and the LCD type's.
constexpr std::array<int, 9> kLcdStandardStaticIds = {
    kLow2LabelId, kHigh2LabelId,     kInit2LabelId,       kLow2UnitId,      kHigh2UnitId,
    kInit2UnitId, kClockShowLabelId, kClockFormatLabelId, kLcdDriverLabelId};

}  // namespace othersettings
