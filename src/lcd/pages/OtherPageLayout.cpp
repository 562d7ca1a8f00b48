// The other-settings page's layout from OtherPage.ini and its language texts.
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "lcd/pages/OtherPage.h"
#include "ui/PageButtons.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

using namespace othersettings;

namespace {

// The layout elements besides the fields' (kFieldElements), in the order they
// are placed: the buttons pack from the right.
const std::pair<const char*, int> kElements[] = {
    {"Static_High2", kHigh2LabelId},
    {"Unit_High2", kHigh2UnitId},
    {"Static_High", kHighLabelId},
    {"Unit_High", kHighUnitId},
    {"Static_Init2", kInit2LabelId},
    {"Unit_Init2", kInit2UnitId},
    {"Static_Init", kInitLabelId},
    {"Unit_Init", kInitUnitId},
    {"Static_Low2", kLow2LabelId},
    {"Unit_Low2", kLow2UnitId},
    {"Static_Low", kLowLabelId},
    {"Unit_Low", kLowUnitId},
    {"Static_Fsub", kFsubLabelId},
    {"Long_Key", kLongKeyId},
    {"Static_Vol_Unit0", kVolUnit0Id},
    {"Static_Vol_Unit1", kVolUnit1Id},
    {"Static_Vol_Unit2", kVolUnit2Id},
    {"Static_Vol_Unit3", kVolUnit3Id},
    {"Static_ClockShow", kClockShowLabelId},
    {"Static_ClockShow_Format", kClockFormatLabelId},
    {"Static_LCDDriver_Show", kLcdDriverLabelId},
    {"Cancel_Button", kCancelId},
    {"Next_Button", kNextId},
    {"Previous_Button", kPreviousId},
};

// The language texts of the controls besides the fields' (kFieldLabels).
const std::pair<int, const char*> kTexts[] = {
    {kLowLabelId, "IDS_STATIC_LOW"},
    {kHighLabelId, "IDS_STATIC_UP"},
    {kInitLabelId, "IDS_STATIC_INIT"},
    {kLowUnitId, "IDS_UNIT_LOW"},
    {kHighUnitId, "IDS_UNIT_HIGH"},
    {kInitUnitId, "IDS_UNIT_INIT"},
    {kLow2LabelId, "IDS_STATIC_LOW"},
    {kHigh2LabelId, "IDS_STATIC_UP"},
    {kInit2LabelId, "IDS_STATIC_INIT"},
    {kLow2UnitId, "IDS_UNIT_LOW2"},
    {kHigh2UnitId, "IDS_UNIT_HIGH2"},
    {kInit2UnitId, "IDS_UNIT_INIT2"},
    {kClockShowLabelId, "IDS_STATIC_CLOCK_SHOW"},
    {kClockFormatLabelId, "IDS_CLOCK_SHOW_FORMAT"},
    {kLcdDriverLabelId, "IDS_LCD_DRIVER_SHOW"},
    {kPreviousId, "IDS_PRE"},
    {kNextId, "IDS_NEXT"},
    {kCancelId, "IDS_CANCEL"},
};

// Captions of the template that no language text replaces.
const std::pair<int, const char*> kFixedTexts[] = {
    {kFsubLabelId, "Fsub"}, {kCTypeRadioId, "C-type"}, {kRTypeRadioId, "R-type"}, {kVolUnit0Id, "V"},
    {kVolUnit1Id, "V"},     {kVolUnit2Id, "V"},        {kVolUnit3Id, "V"},
};

// The space between an unlisted check box and the element above it.
constexpr int kUnlistedRowGap = 12;

constexpr int kLcdDriverRow[] = {kLcdDriverLabelId, kCTypeRadioId, kRTypeRadioId};

}  // namespace

void COtherPage::LayoutControls() {
  int buttonShift = 0;
  const auto place = [&](wxWindow& control, int id, wxRect& rect, const stUIElement&) {
    PlaceControl(control, id, rect, buttonShift);
  };
  const auto inputOf = [this](int id) { return GetEditById(id); };
  if (!LayoutElements(kFieldElements.data(), kFieldElements.size(), inputOf, place) ||
      !LayoutElements(kElements, inputOf, place))
    return;
  PlaceUnlistedChecks();
  // A simple LCD remote has no shared segments: the LCD-driver row takes their place.
  wxRect shareRow;
  if (m_doc.RemoteType == kRemoteLcdSimple && GetLayout().GetElementRect("Check_ShareSeg", shareRow)) {
    for (int id : kLcdDriverRow) {
      wxWindow* control = FindWindow(id);
      control->Move(control->GetPosition().x, shareRow.y);
    }
  }
  PlaceInputTips();
  Refresh();
}

void COtherPage::PlaceControl(wxWindow& control, int id, wxRect& rect, int& buttonShift) {
  if (id == kCancelId || id == kNextId || id == kPreviousId) {
    PackButtonRight(control, rect, buttonShift);
  } else if (dynamic_cast<wxCheckBox*>(&control) || dynamic_cast<wxRadioButton*>(&control)) {
    // As wide as its text needs: its focus frame stays around the text.
    control.SetSize(rect.x, rect.y, control.GetBestSize().x, rect.height);
  } else {
    control.SetSize(rect);
  }
}

// A declared check box that OtherPage.ini does not list stands below its
// element, at its left, one row further down.
void COtherPage::PlaceUnlistedChecks() {
  for (const auto& [id, below] : kUnlistedPlaces) {
    wxRect row;
    wxWindow* control = FindWindow(id);
    if (!control || !GetLayout().GetElementRect(below, row)) continue;
    row = WindowRectOf(row);
    row.y += row.height + kUnlistedRowGap;
    int noShift = 0;
    PlaceControl(*control, id, row, noShift);
  }
}

// Each input's tip above its edit.
void COtherPage::PlaceInputTips() {
  for (CLUEdit& input : m_edits) input.SetTipPlacement(0);
}

void COtherPage::ApplyLanguage() {
  for (const auto& [id, key] : kFieldLabels) FindWindow(id)->SetLabel(GetLangText(key));
  for (const auto& [id, key] : kTexts) FindWindow(id)->SetLabel(GetLangText(key));
  for (const auto& [id, text] : kFixedTexts) FindWindow(id)->SetLabel(text);
  for (Field field : kInputFields) GetEditById(ControlOf(field))->SetTipText(m_model.Input(field).TipText());
  LayoutControls();
}
