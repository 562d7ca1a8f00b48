// The data-format page's control ids (template 148) and the model's fields
// they show.
#pragma once

#include "aircon/AirDataFormatModel.h"
#include "ui/shell/ShellHooks.h"

namespace aircon {

namespace airformat_id {
constexpr int kBack = 1006;
constexpr int kNext = kFlowNextId;
constexpr int kCancel = 1008;
constexpr int kSendProcess = 1098;
constexpr int kSample = 1099;
constexpr int kSendOrderLabel = 1100;
constexpr int kMsbFirst = 1101;
constexpr int kLsbFirst = 1102;
constexpr int kBytesLabel = 1103;
constexpr int kBytes2Label = 1104;
constexpr int kIntervalLabel = 1105;
constexpr int kFunctionsView = 1158;
constexpr int kUserView = 1159;
constexpr int kPureDataView = 1160;
constexpr int kFrameBox = 1161;
constexpr int kParamArea = 1162;
constexpr int kBytes = 1163;
constexpr int kBytes2 = 1164;
constexpr int kInterval = 1165;
constexpr int kIntervalUnit = 1166;
constexpr int kWarning = 1168;
constexpr int kGroup1Check = 1169;
constexpr int kGroup2Check = 1170;
}  // namespace airformat_id

// The model's field a control shows; kNone for a control that shows none.
olv::protocol::DataFormatField AirFieldOf(int controlId);
// The control that shows a model's field; 0 for none.
int AirControlOf(olv::protocol::DataFormatField field);

}  // namespace aircon
