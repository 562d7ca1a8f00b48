#include "protocol/pages/DataFormatIds.h"

#include <utility>

namespace olv::protocol::dataformat_id {

namespace {

using F = DataFormatField;

const std::pair<int, DataFormatField> kControlFields[] = {
    {kAddressBits, F::kAddressBits},
    {kCommandBits2, F::kCommandBits2},
    {kAddress, F::kAddress},
    {kConstBits[0], F::kConstBits1},
    {kConstBits[1], F::kConstBits2},
    {kConstBits[2], F::kConstBits3},
    {kConstBits[3], F::kConstBits4},
    {kCommandBits, F::kCommandBits},
    {kConstValue[0], F::kConstValue1},
    {kConstValue[1], F::kConstValue2},
    {kConstValue[2], F::kConstValue3},
    {kConstValue[3], F::kConstValue4},
    {kMsbFirst, F::kMsbFirst},
    {kLsbFirst, F::kLsbFirst},
    {kStartEnable, F::kStartEnable},
    {kStartValue0, F::kStartValue0},
    {kStartValue1, F::kStartValue1},
    {kToggleEnable, F::kToggleEnable},
    {kToggleStart0, F::kToggleStart0},
    {kToggleStart1, F::kToggleStart1},
    {kConstEnable[0], F::kConstEnable1},
    {kConstEnable[1], F::kConstEnable2},
    {kConstEnable[2], F::kConstEnable3},
    {kConstEnable[3], F::kConstEnable4},
    {kCommandEnable, F::kCommandEnable},
    {kConstPolarity[0], F::kConstPolarity1},
    {kConstPolarity[1], F::kConstPolarity2},
    {kConstPolarity[2], F::kConstPolarity3},
    {kConstPolarity[3], F::kConstPolarity4},
    {kSendType, F::kSendType},
};

}  // namespace

DataFormatField FieldOf(int controlId) {
  for (const auto& [control, field] : kControlFields) {
    if (control == controlId) return field;
  }
  return F::kNone;
}

int ControlOf(DataFormatField field) {
  for (const auto& [control, known] : kControlFields) {
    if (known == field) return control;
  }
  return 0;
}

}  // namespace olv::protocol::dataformat_id
