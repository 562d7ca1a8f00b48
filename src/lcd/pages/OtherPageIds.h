// The other-settings page's controls (template 149): their ids, declared with
// the settings (OtherPageFieldIds.gen.h), and the lookups between fields and
// controls.
#pragma once

#include "ui/FieldControls.h"
#include "lcd/OtherSettingsModel.h"
#include "lcd/pages/OtherPageFieldIds.gen.h"
#include "ui/shell/ShellHooks.h"

#include <array>
#include <cstddef>

namespace othersettings {

// Next is the flow's own button.
static_assert(kNextId == kFlowNextId, "the page's Next button is the flow's");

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
