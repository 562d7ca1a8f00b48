// The carrier page's control ids (template 145) and the model's field each
// control shows.
#pragma once

#include "ui/FieldControls.h"
#include "protocol/ModulationModel.h"
#include "ui/shell/ShellHooks.h"

#include <array>
#include <cstddef>

namespace modulation {

// Control ids of the carrier page's template, kept as plain ints so they pass directly as window
// ids. kElements maps layout names to them, kTexts maps language keys to them and kFieldControls
// maps model fields to them. Every FindWindow, Edit and GetWave call on the page looks a control
// up by one of these values.
enum ControlId : int {
  // Shares its value with kFlowNextId from the shell hooks rather than having a number of its own.
  kNextId = kFlowNextId,
  kCancelId = 1008,
  kCarrierGroupId = 1043,
  kBootGroupId = 1044,
  kBitGroupId = 1045,
  kRepeatGroupId = 1046,
  // A time input is a label, an edit and a unit text. Frequency, boot mark/space and the repeat
  // inputs number these three in that order, but the bit-0 and bit-1 ids are not in that order.
  kFreqLabelId = 1047,
  kFreqEditId = 1048,
  kFreqUnitId = 1049,
  kDutyComboId = 1050,
  kCarrierTipId = 1051,
  kDutyLabelId = 1052,
  kModuleGroupId = 1053,
  kCarrierWaveId = 1054,
  kPdmRadioId = 1055,
  kManchesterRadioId = 1056,
  kBootCheckId = 1057,
  kBootTipId = 1058,
  kBitTipId = 1059,
  kRepeatTipId = 1060,
  // Boot type radios. RecheckShownInputs tests kBootAgcRadioId to choose the mark and space inputs
  // over the content input.
  kBootAgcRadioId = 1061,
  kBootManchesterRadioId = 1062,
  kBootTypeGroupId = 1063,
  kBootWaveId = 1064,
  kBootContentEditId = 1065,
  kBootContentLabelId = 1066,
  kBootContentUnitId = 1067,
  kBootMarkLabelId = 1068,
  kBootMarkEditId = 1069,
  kBootMarkUnitId = 1070,
  kBootSpaceLabelId = 1071,
  kBootSpaceEditId = 1072,
  kBootSpaceUnitId = 1073,
  kBootLengthId = 1074,
  kHalfBitLabelId = 1075,
  kBit0MarkUnitId = 1076,
  kBit0SpaceUnitId = 1077,
  kHalfBitEditId = 1078,
  kBit0TitleId = 1079,
  kBitErrorId = 1080,
  kBit0MarkLabelId = 1081,
  kBit0SpaceLabelId = 1082,
  kBit0MarkEditId = 1083,
  kBit0SpaceEditId = 1084,
  // Polarity radios inside kPolarityGroupId. ShiftRadioGroups moves them together with the
  // modulation type group.
  kMarkFirstRadioId = 1085,
  kMarkAfterRadioId = 1086,
  kPolarityGroupId = 1087,
  kBit0WaveId = 1088,
  kBit1WaveId = 1089,
  kRepeatCheckId = 1090,
  kRepeatWaveId = 1091,
  // Values 1092 and 1093 are not used here; the bit-1 ids resume at 1094.
  kBit1TitleId = 1094,
  kBit1MarkLabelId = 1095,
  kBit1SpaceLabelId = 1096,
  kBit1MarkEditId = 1097,
  kBit1SpaceEditId = 1098,
  kBit1MarkUnitId = 1099,
  kBit1SpaceUnitId = 1100,
  kRepeatTypeGroupId = 1101,
  // Repeat type radios. The repeat mark and space inputs are rechecked only when kRepeatAgcRadioId
  // is checked.
  kRepeatAgcRadioId = 1102,
  kRepeatDataRadioId = 1103,
  kRepeatWholeRadioId = 1104,
  kRepeatPeriodLabelId = 1105,
  kRepeatPeriodEditId = 1106,
  kRepeatPeriodUnitId = 1107,
  kRepeatMarkLabelId = 1108,
  kRepeatMarkEditId = 1109,
  kRepeatMarkUnitId = 1110,
  kRepeatSpaceLabelId = 1111,
  kRepeatSpaceEditId = 1112,
  kRepeatSpaceUnitId = 1113,
};

// Each field of the model and its control.
constexpr std::array<stFieldControl<Field>, 25> kFieldControls = {{
    {Field::kFrequency, kFreqEditId},
    {Field::kDuty, kDutyComboId},
    {Field::kPdm, kPdmRadioId},
    {Field::kManchester, kManchesterRadioId},
    {Field::kBootOn, kBootCheckId},
    {Field::kBootAgc, kBootAgcRadioId},
    {Field::kBootManchester, kBootManchesterRadioId},
    {Field::kBootLength, kBootLengthId},
    {Field::kBootContent, kBootContentEditId},
    {Field::kBootMark, kBootMarkEditId},
    {Field::kBootSpace, kBootSpaceEditId},
    {Field::kHalfBit, kHalfBitEditId},
    {Field::kBit0Mark, kBit0MarkEditId},
    {Field::kBit0Space, kBit0SpaceEditId},
    {Field::kBit1Mark, kBit1MarkEditId},
    {Field::kBit1Space, kBit1SpaceEditId},
    {Field::kMarkFirst, kMarkFirstRadioId},
    {Field::kMarkAfter, kMarkAfterRadioId},
    {Field::kRepeatOn, kRepeatCheckId},
    {Field::kRepeatAgc, kRepeatAgcRadioId},
    {Field::kRepeatData, kRepeatDataRadioId},
    {Field::kRepeatWhole, kRepeatWholeRadioId},
    {Field::kRepeatPeriod, kRepeatPeriodEditId},
    {Field::kRepeatMark, kRepeatMarkEditId},
    {Field::kRepeatSpace, kRepeatSpaceEditId},
}};

// The control of a field.
constexpr int ControlOf(Field field) { return ControlOfField(kFieldControls, field); }

// The position of an input among the model's inputs (kInputFields);
// kInputFields.size() for a control that is no input.
constexpr std::size_t InputIndexOf(int id) { return IndexOfControl(kFieldControls, kInputFields, id); }

}  // namespace modulation
