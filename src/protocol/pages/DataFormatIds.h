// The general data-format page's control ids (template 146) and the model's
// fields they show.
#pragma once

#include "protocol/DataFormatField.h"

namespace olv::protocol::dataformat_id {

constexpr int kCommandBits2 = 1066;  // command bit count, second input
constexpr int kAddressBits = 1110;
constexpr int kAddress = 1067;
constexpr int kConstBits[4] = {1396, 1398, 1401, 1404};
constexpr int kCommandBits = 1407;
constexpr int kConstValue[4] = {1068, 1069, 1070, 1071};
constexpr int kConstEnable[4] = {1391, 1392, 1393, 1394};
constexpr int kCommandEnable = 1406;
constexpr int kConstPolarity[4] = {1408, 1409, 1410, 1411};
constexpr int kSendType = 1097;
constexpr int kMsbFirst = 1101;
constexpr int kLsbFirst = 1102;
constexpr int kStartEnable = 1103;
constexpr int kStartValue0 = 1105;
constexpr int kStartValue1 = 1106;
constexpr int kToggleEnable = 1114;
constexpr int kToggleStart0 = 1116;
constexpr int kToggleStart1 = 1117;
constexpr int kErrorLine = 1111;

// The model's field a control shows; kNone for a control that shows none.
DataFormatField FieldOf(int controlId);
// The control that shows a model's field; 0 for none.
int ControlOf(DataFormatField field);

}  // namespace olv::protocol::dataformat_id
