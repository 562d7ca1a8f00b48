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

// The layout elements in the order they are placed.
const std::pair<const char*, int> kElements[] = {
    {"Static_High2", kHigh2LabelId},
    {"Edit_High2", kHigh2EditId},
    {"Unit_High2", kHigh2UnitId},
    {"Static_High", kHighLabelId},
    {"Edit_High", kHighEditId},
    {"Unit_High", kHighUnitId},
    {"Static_Init2", kInit2LabelId},
    {"Edit_Init2", kInit2EditId},
    {"Unit_Init2", kInit2UnitId},
    {"Static_Init", kInitLabelId},
    {"Edit_Init", kInitEditId},
    {"Unit_Init", kInitUnitId},
    {"Static_Low2", kLow2LabelId},
    {"Edit_Low2", kLow2EditId},
    {"Unit_Low2", kLow2UnitId},
    {"Static_Low", kLowLabelId},
    {"Edit_Low", kLowEditId},
    {"Unit_Low", kLowUnitId},
    {"Static_Fsub", kFsubLabelId},
    {"Combo_Fsub", kFsubComboId},
    {"Long_Key", kLongKeyId},
    {"Check_Voltage_Detect", kVoltageDetectId},
    {"Edit_Voltage3", kVoltage3EditId},
    {"Edit_Voltage2", kVoltage2EditId},
    {"Edit_Voltage1", kVoltage1EditId},
    {"Edit_Voltage0", kVoltage0EditId},
    {"Check_Level0", kLevel0CheckId},
    {"Check_Level1", kLevel1CheckId},
    {"Check_Level2", kLevel2CheckId},
    {"Check_Level3", kLevel3CheckId},
    {"Static_Vol_Unit0", kVolUnit0Id},
    {"Static_Vol_Unit1", kVolUnit1Id},
    {"Static_Vol_Unit2", kVolUnit2Id},
    {"Static_Vol_Unit3", kVolUnit3Id},
    {"Check_ShareSeg", kShareSegCheckId},
    {"Check_ClockShow", kClockShowCheckId},
    {"Static_ClockShow", kClockShowLabelId},
    {"Check_Open", kPowerOnCheckId},
    {"Check_Close", kPowerOffCheckId},
    {"Static_ClockShow_Format", kClockFormatLabelId},
    {"Radio_24Hour", k24HourRadioId},
    {"Radio_12Hour", k12HourRadioId},
    {"Static_LCDDriver_Show", kLcdDriverLabelId},
    {"Radio_C_Type", kCTypeRadioId},
    {"Radio_R_Type", kRTypeRadioId},
    {"Cancel_Button", kCancelId},
    {"Next_Button", kNextId},
    {"Previous_Button", kPreviousId},
};

// The language texts of the controls.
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
    {kVoltageDetectId, "IDC_VOLTAGE_DETECT"},
    {kLevel0CheckId, "IDS_CHK_LEVEL0"},
    {kLevel1CheckId, "IDS_CHK_LEVEL1"},
    {kLevel2CheckId, "IDS_CHK_LEVEL2"},
    {kLevel3CheckId, "IDS_CHK_LEVEL3"},
    {kShareSegCheckId, "IDS_SHARE_SEG"},
    {kClockShowCheckId, "IDS_CLOCK_SHOW"},
    {kClockShowLabelId, "IDS_STATIC_CLOCK_SHOW"},
    {kPowerOnCheckId, "IDS_CHK_OPEN"},
    {kPowerOffCheckId, "IDS_CHK_CLOSE"},
    {kClockFormatLabelId, "IDS_CLOCK_SHOW_FORMAT"},
    {k24HourRadioId, "IDS_24_HOUR"},
    {k12HourRadioId, "IDS_12_HOUR"},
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

constexpr int kLcdDriverRow[] = {kLcdDriverLabelId, kCTypeRadioId, kRTypeRadioId};

}  // namespace

void COtherPage::LayoutControls() {
  int buttonShift = 0;
  const auto place = [&](wxWindow& control, int id, wxRect& rect, const stUIElement&) {
    PlaceControl(control, id, rect, buttonShift);
  };
  if (!LayoutElements(
          kElements, [this](int id) { return GetEditById(id); }, place))
    return;
  // A simple LCD remote has no shared segments: the LCD-driver row takes their place.
  wxRect shareRow;
  if (g_DocManage.RemoteType == kRemoteLcdSimple && GetLayout().GetElementRect("Check_ShareSeg", shareRow)) {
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

// Each input's tip above its edit.
void COtherPage::PlaceInputTips() {
  for (CLUEdit& input : m_edits) input.SetTipPlacement(0);
}

void COtherPage::ApplyLanguage() {
  for (const auto& [id, key] : kTexts) FindWindow(id)->SetLabel(GetLangText(key));
  for (const auto& [id, text] : kFixedTexts) FindWindow(id)->SetLabel(text);
  for (Field field : kInputFields) GetEditById(ControlOf(field))->SetTipText(m_model.Input(field).TipText());
  LayoutControls();
}
