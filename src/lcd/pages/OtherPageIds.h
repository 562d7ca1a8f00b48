// The other-settings page's control ids (template 149) besides its fields'
// (OtherPageFieldIds.gen.h).
#pragma once

#include "ui/FieldControls.h"
#include "lcd/OtherSettingsModel.h"
#include "lcd/pages/OtherPageFieldIds.gen.h"
#include "ui/shell/ShellHooks.h"

#include <array>
#include <cstddef>

namespace othersettings {

constexpr int kPreviousId = 1006;
constexpr int kNextId = kFlowNextId;
constexpr int kCancelId = 1008;
constexpr int kHighLabelId = 1224;
constexpr int kFsubLabelId = 1225;
constexpr int kLowLabelId = 1226;
constexpr int kLowUnitId = 1229;
constexpr int kHighUnitId = 1230;
constexpr int kLongKeyId = 1232;
constexpr int kLow2UnitId = 1234;
constexpr int kHigh2LabelId = 1235;
constexpr int kHigh2UnitId = 1237;
constexpr int kLow2LabelId = 1238;
constexpr int kInit2UnitId = 1240;
constexpr int kInit2LabelId = 1241;
constexpr int kInitUnitId = 1242;
constexpr int kInitLabelId = 1243;
constexpr int kVolUnit0Id = 1327;
constexpr int kVolUnit1Id = 1328;
constexpr int kVolUnit2Id = 1329;
constexpr int kVolUnit3Id = 1330;
constexpr int kClockFormatLabelId = 1336;
constexpr int kLcdDriverLabelId = 1339;
constexpr int kClockShowLabelId = 1388;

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
