// The fields of the data-format pages' models: what each input, check box,
// radio button and list of a page stands for. The models keep their plain
// state under these keys; a page maps its controls to them.
#pragma once

namespace olv::protocol {

enum class DataFormatField : int {
  kNone = 0,
  // Both pages: the send order.
  kMsbFirst,
  kLsbFirst,
  // The general page: start and toggle bits.
  kStartEnable,
  kStartValue0,
  kStartValue1,
  kToggleEnable,
  kToggleStart0,
  kToggleStart1,
  // Its twelve numeric inputs.
  kAddressBits,
  kCommandBits2,  // command bit count, second input
  kAddress,
  kConstBits1,
  kConstBits2,
  kConstBits3,
  kConstBits4,
  kCommandBits,
  kConstValue1,
  kConstValue2,
  kConstValue3,
  kConstValue4,
  // Constant codes on and off, the command on, the constant codes' polarity.
  kConstEnable1,
  kConstEnable2,
  kConstEnable3,
  kConstEnable4,
  kCommandEnable,
  kConstPolarity1,
  kConstPolarity2,
  kConstPolarity3,
  kConstPolarity4,
  kSendType,
  // The air-conditioner page: the interval between the groups, the byte
  // totals of both groups, the groups on and off.
  kInterval,
  kBytes,
  kBytes2,
  kGroup1Check,
  kGroup2Check,
};

}  // namespace olv::protocol
