/*
 * Maps the data-format page's control ids to the model's DataFormatField values and back, through
 * the one table below. Both lookups hand that table to the FieldOfControl and ControlOfField
 * helpers, so pairing a field with a control means adding a row here.
 */
#include "protocol/pages/DataFormatIds.h"

#include "ui/FieldControls.h"

namespace olv::protocol::dataformat_id {

namespace {

using F = DataFormatField;

// One row per shown field. The four const groups pair field suffixes 1 to 4 with array slots 0 to
// 3, so kConstBits3 shows in kConstBits[2]. kErrorLine has no row here.
const stFieldControl<DataFormatField> kControlFields[] = {
    {F::kAddressBits, kAddressBits},
    {F::kCommandBits2, kCommandBits2},
    {F::kAddress, kAddress},
    {F::kConstBits1, kConstBits[0]},
    {F::kConstBits2, kConstBits[1]},
    {F::kConstBits3, kConstBits[2]},
    {F::kConstBits4, kConstBits[3]},
    {F::kCommandBits, kCommandBits},
    {F::kConstValue1, kConstValue[0]},
    {F::kConstValue2, kConstValue[1]},
    {F::kConstValue3, kConstValue[2]},
    {F::kConstValue4, kConstValue[3]},
    {F::kMsbFirst, kMsbFirst},
    {F::kLsbFirst, kLsbFirst},
    {F::kStartEnable, kStartEnable},
    {F::kStartValue0, kStartValue0},
    {F::kStartValue1, kStartValue1},
    {F::kToggleEnable, kToggleEnable},
    {F::kToggleStart0, kToggleStart0},
    {F::kToggleStart1, kToggleStart1},
    {F::kConstEnable1, kConstEnable[0]},
    {F::kConstEnable2, kConstEnable[1]},
    {F::kConstEnable3, kConstEnable[2]},
    {F::kConstEnable4, kConstEnable[3]},
    {F::kCommandEnable, kCommandEnable},
    {F::kConstPolarity1, kConstPolarity[0]},
    {F::kConstPolarity2, kConstPolarity[1]},
    {F::kConstPolarity3, kConstPolarity[2]},
    {F::kConstPolarity4, kConstPolarity[3]},
    {F::kSendType, kSendType},
};

}  // namespace

// kNone is handed to the lookup as the fallback for an id absent from the table.
DataFormatField FieldOf(int controlId) { return FieldOfControl(kControlFields, controlId, F::kNone); }

// Reads the same table in the other direction, so the two lookups cannot disagree about a pair.
int ControlOf(DataFormatField field) { return ControlOfField(kControlFields, field); }

}  // namespace olv::protocol::dataformat_id
