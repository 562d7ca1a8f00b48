// The air carrier page's control ids (template 147) and the model's field
// each control shows.
#pragma once

#include "ui/FieldControls.h"
#include "aircon/AirModulationModel.h"
#include "ui/shell/ShellHooks.h"

#include <array>
#include <cstddef>

namespace aircon {

enum ControlId : int {
  kNextId = kFlowNextId,
  kCancelId = 1008,
  kSchemeGroupId = 1043,
  kCarrierGroupId = 1044,
  kBitGroupId = 1045,
  kLeadConnectGroupId = 1046,
  kFreqLabelId = 1047,
  kFreqEditId = 1048,
  kDutyComboId = 1050,
  kDutyLabelId = 1052,
  kCarrierWaveId = 1054,
  kLeadWaveId = 1064,
  kLeadMarkLabelId = 1068,
  kLeadMarkEditId = 1069,
  kLeadSpaceLabelId = 1071,
  kLeadSpaceEditId = 1072,
  kConnectTimeLabelId = 1073,
  kConnectLabelId = 1074,
  kBit0MarkUnitId = 1076,
  kBit0SpaceUnitId = 1077,
  kBit0TitleId = 1079,
  kErrorTextId = 1080,
  kBit0MarkLabelId = 1081,
  kBit0SpaceLabelId = 1082,
  kBit0MarkEditId = 1083,
  kBit0SpaceEditId = 1084,
  kBit0WaveId = 1088,
  kBit1WaveId = 1089,
  kBit1TitleId = 1094,
  kBit1MarkLabelId = 1095,
  kBit1SpaceLabelId = 1096,
  kBit1MarkEditId = 1097,
  kBit1SpaceEditId = 1098,
  kBit1MarkUnitId = 1099,
  kBit1SpaceUnitId = 1100,
  kConnectTimeEditId = 1109,
  kBitTipId = 1145,
  kSchemeTipId = 1146,
  kConnectTipId = 1147,
  kCarrierTipId = 1148,
  kSchemeComboId = 1150,
  kFreqUnitId = 1151,
  kLeadMarkUnitId = 1152,
  kLeadSpaceUnitId = 1153,
  kConnectTimeUnitId = 1154,
  kSchemeLabelId = 1157,
  kConnectOnId = 1197,
  kConnectOffId = 1198,
};

// Each field of the model and its control.
constexpr std::array<stFieldControl<modulation::Field>, kParamCount> kModulationControls = {{
    {modulation::Field::kFrequency, kFreqEditId},
    {modulation::Field::kDuty, kDutyComboId},
    {modulation::Field::kBootMark, kLeadMarkEditId},
    {modulation::Field::kBootSpace, kLeadSpaceEditId},
    {modulation::Field::kBit1Mark, kBit1MarkEditId},
    {modulation::Field::kBit0Mark, kBit0MarkEditId},
    {modulation::Field::kBit1Space, kBit1SpaceEditId},
    {modulation::Field::kBit0Space, kBit0SpaceEditId},
    {kConnectSwitch, kConnectOnId},
    {kConnectTime, kConnectTimeEditId},
}};

// The control of a field; 0 for a field the page does not show.
constexpr int ModulationControlOf(modulation::Field field) {
  return ControlOfField(kModulationControls, field);
}

// The position of an input among the model's inputs (kInputFields);
// kInputFields.size() for a control that is no input.
constexpr std::size_t ModulationInputIndexOf(int id) {
  return IndexOfControl(kModulationControls, kInputFields, id);
}

}  // namespace aircon
