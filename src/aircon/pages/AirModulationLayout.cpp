// The air carrier page's layout from UserDefAirPage_Modulation.ini and its
// language texts.
#include "aircon/pages/AirModulation.h"

#include "core/LangText.h"
#include "core/gui/DisplayHelpers.h"
#include "ui/PageButtons.h"

#include <wx/choice.h>
#include <wx/stattext.h>

#include <cmath>

using namespace aircon;

namespace {

// Height of the template's hidden measuring button (control 1323): at
// another screen scale the bit-0 preview and the error text move by it.
constexpr int kLayoutUnit = 10;

// The layout elements in the order they are placed.
const std::pair<const char*, int> kElements[] = {
    {"Cancel_Button", kCancelId},
    {"Next_Button", kNextId},
    {"SendFormat_Sel", kSchemeGroupId},
    {"SendFormat_Static", kSchemeLabelId},
    {"SendFormat_Combox", kSchemeComboId},
    {"AGCCONNECTCODE_PARAM", kLeadConnectGroupId},
    {"CONNECTTIME_STATIC", kConnectTimeLabelId},
    {"CONNECTTIME_EDIT", kConnectTimeEditId},
    {"BIT0UNIT5_STATIC", kConnectTimeUnitId},
    {"SPACE_STATIC", kLeadSpaceLabelId},
    {"SPACE_EDIT", kLeadSpaceEditId},
    {"BIT0UNIT4_STATIC", kLeadSpaceUnitId},
    {"MARK_STATIC", kLeadMarkLabelId},
    {"MARK_EDIT", kLeadMarkEditId},
    {"BIT0UNIT3_STATIC", kLeadMarkUnitId},
    {"CONNECTCODE_STATIC", kConnectLabelId},
    {"CONNECTCODE_RADIO3", kConnectOnId},
    {"CONNECTCODE_RADIO13", kConnectOffId},
    {"BOOTWAVE_PICTURE", kLeadWaveId},
    {"USERTIPSendFormat_BUTTON", kSchemeTipId},
    {"USERTIPCarrier_BUTTON", kCarrierTipId},
    {"USERTIPBit_BUTTON", kBitTipId},
    {"USERTIPAGCCONNECTCODE_BUTTON", kConnectTipId},
    {"ERR_TEXT", kErrorTextId},
    {"BIT1_Static", kBit1TitleId},
    {"MARK1_Static", kBit1MarkLabelId},
    {"SPACE1_Static", kBit1SpaceLabelId},
    {"SPACE1_EDIT", kBit1SpaceEditId},
    {"MARK1_EDIT", kBit1MarkEditId},
    {"BIT1UNIT1_STATIC", kBit1MarkUnitId},
    {"BIT1UNIT2_STATIC", kBit1SpaceUnitId},
    {"BIT1WAVE_PICTURE", kBit1WaveId},
    {"Bit_Param", kBitGroupId},
    {"BIT0_Static", kBit0TitleId},
    {"MARK0_Static", kBit0MarkLabelId},
    {"SPACE0_Static", kBit0SpaceLabelId},
    {"SPACE0_EDIT", kBit0SpaceEditId},
    {"MARK0_EDIT", kBit0MarkEditId},
    {"BIT0UNIT1_STATIC", kBit0MarkUnitId},
    {"BIT0UNIT2_STATIC", kBit0SpaceUnitId},
    {"BIT0WAVE_PICTURE", kBit0WaveId},
    {"Carrier_Param", kCarrierGroupId},
    {"Frequency_Unit", kFreqUnitId},
    {"Frequency_Edit", kFreqEditId},
    {"Frequency_Static", kFreqLabelId},
    {"Duty_Combox", kDutyComboId},
    {"Duty_Static", kDutyLabelId},
    {"Carrier_Wave", kCarrierWaveId},
};

// The language texts of the controls.
const std::pair<int, const char*> kTexts[] = {
    {kCarrierGroupId, "IDS_LABEL1"},
    {kBitGroupId, "IDS_BITS_LABEL"},
    {kLeadConnectGroupId, "IDS_HEAD_CONNECT_LABEL"},
    {kFreqLabelId, "IDS_FREQ"},
    {kDutyLabelId, "IDS_DUTY"},
    {kBit0MarkLabelId, "IDS_MARK_TIME"},
    {kLeadMarkLabelId, "IDS_MARK_TIME"},
    {kBit1MarkLabelId, "IDS_MARK_TIME"},
    {kBit0SpaceLabelId, "IDS_SPACE_TIME"},
    {kLeadSpaceLabelId, "IDS_SPACE_TIME"},
    {kBit1SpaceLabelId, "IDS_SPACE_TIME"},
    {kSchemeLabelId, "IDS_SEND_TYPE"},
    {kConnectLabelId, "IDS_START_CONNECT"},
    {kConnectTimeLabelId, "IDS_START_CONNECT_TIME"},
};

// Rounds to the nearest whole pixel, halves away from zero: Scaled(10, 1.25) is lround(12.5),
// which gives 13.
int Scaled(double value, double scale) { return static_cast<int>(std::lround(value * scale)); }

}  // namespace

// Places every element of kElements through PlaceControl, in the table's order. When
// LayoutElements fails, the tips, the error text and the carrier preview are left as they were.
// Otherwise the range tips are set, the error text is re-wrapped to its new width, and the carrier
// preview is rebuilt from the duty list.
void CAirModulation::LayoutControls() {
  // A scale of zero or below counts as 1.0, so the bit-0 preview keeps its place and the error
  // text keeps its size.
  const double scale = GetScreenScale() > 0 ? GetScreenScale() : 1.0;
  // Shared by the Cancel and Next placements, so the second button is packed against the first.
  int buttonShift = 0;
  // The element record is not used: PlaceControl decides only by the control id.
  const auto place = [&](wxWindow& control, int id, wxRect& rect, const stUIElement&) {
    PlaceControl(control, id, rect, scale, buttonShift);
  };
  if (!LayoutElements(
          kElements, [this](int id) { return GetEditById(id); }, place))
    return;
  PlaceInputTips();
  SetErrorText(m_errorText);  // wrapped to its new width
  RefreshCarrierFromDuty();
  Refresh();
}

// Places one control in its element rectangle. Each case may adjust rect, and the caller's
// rectangle is changed with it.
void CAirModulation::PlaceControl(wxWindow& control, int id, wxRect& rect, double scale, int& buttonShift) {
  switch (id) {
    case kConnectOnId:
    case kConnectOffId: {
      // As wide as the text (never below the toolkit's least width for the
      // radio), at the element's top-left corner.
      control.SetSize(control.GetPosition().x, control.GetPosition().y, -1, rect.height);
      FitControlToText(id, control.GetLabel(), this);
      const int least = control.GetBestSize().x;
      if (control.GetSize().x < least) control.SetSize(least, control.GetSize().y);
      control.Move(rect.GetPosition());
      break;
    }
    case kCancelId:
    case kNextId: PackButtonRight(control, rect, buttonShift); break;
    case kBit0WaveId:
      // At scale 1.25 the preview moves up by Scaled(10, 1.25) = 13 pixels. At 1.0 it does not
      // move.
      if (scale != 1.0) rect.y -= Scaled(kLayoutUnit, scale);
      control.SetSize(rect);
      break;
    case kErrorTextId: {
      // The bottom edge is kept, and only the top moves. At scale 1.5 the top rises by 15 - 10 = 5
      // and the height grows by 5. At 1.0 the rectangle is unchanged.
      const int bottom = rect.GetBottom();
      rect.y -= Scaled(kLayoutUnit, scale) - 10;
      rect.height = bottom - rect.y + 1;
      control.SetSize(rect);
      break;
    }
    default: control.SetSize(rect); break;
  }
}

// The inputs' range tips: above the input's top-left corner, below for the two bit spaces.
void CAirModulation::PlaceInputTips() {
  for (modulation::Field field : kInputFields) {
    const int id = ModulationControlOf(field);
    // Placement 1 (below) is used only for the two bit-space inputs. Every other input gets 0.
    Edit(id).SetTipPlacement(id == kBit0SpaceEditId || id == kBit1SpaceEditId ? 1 : 0);
  }
}

// The controls are laid out before and after relabelling, because the new texts change sizes, such
// as the radios fitted to their labels. While m_updating is 1, the reports sent below relabel the
// previews only. They neither write the document nor switch the scheme, and they report no change.
void CAirModulation::ApplyLanguage() {
  LayoutControls();
  m_updating = 1;
  for (const auto& [id, key] : kTexts) FindWindow(id)->SetLabel(GetLangText(key));
  // The selection is kept across the refill. It is restored only if that index still exists in the
  // refilled list.
  const int scheme = m_schemes->GetSelection();
  FillSchemeCombo();
  if (scheme != wxNOT_FOUND && scheme < static_cast<int>(m_schemes->GetCount()))
    m_schemes->SetSelection(scheme);
  // The inputs report again, so that the previews take the new language.
  for (int id : {kBit0MarkEditId, kBit0SpaceEditId, kBit1MarkEditId, kBit1SpaceEditId, kFreqEditId,
                 kLeadMarkEditId, kLeadSpaceEditId}) {
    CLUEdit& input = Edit(id);
    // A value outside its range is reported as out of range, so the input's unit text becomes "*".
    SendEditChanged(input, input.CheckRange());
  }
  // An empty path means no definitions have been loaded, so there is nothing to reapply to the
  // inputs.
  if (!m_definitions.Path().empty()) {
    for (int n = 0; n < kParamCount; ++n) {
      if (aircon::IsInputField(kParams[n].field))
        ApplyParamDefinition(n, Edit(ModulationControlOf(kParams[n].field)));
    }
  }
  FindWindow(kNextId)->SetLabel(GetLangText("IDS_NEXT"));
  FindWindow(kCancelId)->SetLabel(GetLangText("IDS_CANCEL"));
  m_updating = 0;
  LayoutControls();
}
