// The other-settings page's controls, the page protocol and the handlers of
// the user's input and the other pages' messages; the layout and the
// language texts are in OtherPageLayout.cpp.
#include "lcd/pages/OtherPage.h"

#include "core/DocManage.h"
#include "core/MessageBoxes.h"
#include "core/UserIni.h"
#include "ui/FuncBtn.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <tuple>

using namespace othersettings;

wxIMPLEMENT_ABSTRACT_CLASS(COtherPage, CSubBaseDlg);

namespace {

constexpr char kClassName[] = "COtherPage";
// The air data-format page's function whose Reserve is the timer mode.
constexpr int kTimeDataFunction = 4;
constexpr int kStaticIds[] = {kLowLabelId,   kHighLabelId,      kInitLabelId,        kLowUnitId,
                              kHighUnitId,   kInitUnitId,       kLow2LabelId,        kHigh2LabelId,
                              kInit2LabelId, kLow2UnitId,       kHigh2UnitId,        kInit2UnitId,
                              kFsubLabelId,  kVolUnit0Id,       kVolUnit1Id,         kVolUnit2Id,
                              kVolUnit3Id,   kClockShowLabelId, kClockFormatLabelId, kLcdDriverLabelId};
constexpr Field kLevelFields[] = {Field::kLevel0, Field::kLevel1, Field::kLevel2, Field::kLevel3};

}  // namespace

COtherPage::COtherPage(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc), m_model(doc) {
  SetBackgroundColour(*wxWHITE);
  m_model.onShareSegment = [this](bool share) { SendShareSegmentToAir(share); };
  CreateControls();
  BindEvents();
  ShowModelState();
  InitLayout(LayoutFile("OtherPage.ini"), LayoutPrefix("A"));
  ApplyLanguage();
}

COtherPage::~COtherPage() = default;

// --- Controls.

void COtherPage::CreateControls() {
  for (int id : kStaticIds) new wxStaticText(this, id, wxString());
  // The inputs and boxes in the order Tab walks them: unit 0, unit 1, the
  // sub-oscillator, the battery levels, the clock, the LCD driver.
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    CLUEdit& input = m_edits[i];
    input.Create(0, 0, 28, 56, ControlOf(kInputFields[i]), this);
    input.SetTipPlacement(0);
    input.SetUnitText(wxString());
    if (i == 5) {
      m_subOscillator = new wxChoice(this, kFsubComboId);
      for (const char* entry : kSubOscillators) m_subOscillator->Append(entry);
      (new wxCheckBox(this, kLongKeyId, wxString()))->Hide();
      new wxCheckBox(this, kVoltageDetectId, wxString());
    }
    if (i >= 6) new wxCheckBox(this, kLevel0CheckId + static_cast<int>(i) - 6, wxString());
  }
  for (int id : {kClockShowCheckId, kPowerOnCheckId, kPowerOffCheckId}) new wxCheckBox(this, id, wxString());
  CreateRadioPair(k24HourRadioId, k12HourRadioId, m_noClockFormat);
  new wxCheckBox(this, kShareSegCheckId, wxString());
  CreateRadioPair(kCTypeRadioId, kRTypeRadioId, m_noLcdType);
  for (Field field : kPlainChecks) new wxCheckBox(this, ControlOf(field), wxString());
  new wxButton(this, kPreviousId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNextId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kCancelId, wxString(), wxDefaultPosition, kPageButtonSize);
}

// A radio group cannot be cleared on every toolkit: a hidden third radio of
// the group takes the check when neither visible one has it.
void COtherPage::CreateRadioPair(int first, int second, wxRadioButton*& none) {
  new wxRadioButton(this, first, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, second, wxString());
  none = new wxRadioButton(this, wxID_ANY, wxString());
  none->Hide();
}

void COtherPage::BindEvents() {
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestPreviousPage(1, 0); }, kPreviousId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNextId);
  BindCloseButton(kCancelId);
  Bind(wxEVT_CHECKBOX, &COtherPage::OnCheckBox, this);
  Bind(wxEVT_RADIOBUTTON, &COtherPage::OnRadio, this);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnSubOscillator(); }, kFsubComboId);
  Bind(WM_EDIT_CHANGED, &COtherPage::OnEditChanged, this);
  Bind(WM_AIR_FORMAT_INDEX, [this](CShellMessageEvent& event) {
    m_doc.FormatIndex = static_cast<int>(event.WParam());
    event.SetResult(1);
  });
  Bind(WM_OTHER_REFRESH, &COtherPage::OnOtherRefresh, this);
  Bind(wxEVT_SHOW, &COtherPage::OnShowPage, this);
  Bind(wxEVT_LEFT_DOWN, &COtherPage::OnBackgroundClick, this);
}

CLUEdit* COtherPage::GetEditById(int id) {
  const std::size_t index = InputIndexOf(id);
  return index < m_edits.size() ? &m_edits[index] : nullptr;
}

// --- The model's state in the controls.

void COtherPage::ShowModelState() {
  m_showing = true;
  for (Field field : kInputFields) ShowInput(*GetEditById(ControlOf(field)), m_model.Input(field));
  for (Field field : kToggleFields) ShowToggle(m_model.Toggle(field));
  for (const auto& [none, first, second] : {std::tuple{m_noClockFormat, Field::k24Hour, Field::k12Hour},
                                            std::tuple{m_noLcdType, Field::kCType, Field::kRType}}) {
    if (!m_model.Toggle(first).checked && !m_model.Toggle(second).checked) none->SetValue(true);
  }
  m_subOscillator->SetSelection(m_model.SubOscillator().selection);
  m_subOscillator->Enable(m_model.SubOscillator().enabled);
  for (int id : kLcdStandardStaticIds) FindWindow(id)->Show(m_model.LcdStandardShown());
  m_showing = false;
}

void COtherPage::ShowInput(CLUEdit& input, const stValueInput& state) {
  CLUMaskEdit* edit = input.GetEdit();
  if (!edit) return;
  if (edit->GetMaskFormat() != state.maskFormat || edit->GetMaskTemplate() != state.maskTemplate)
    input.SetMask(state.maskFormat, state.maskTemplate);
  double minimum = 0;
  double maximum = 0;
  input.GetRange(&minimum, &maximum);
  if (minimum != state.minimum || maximum != state.maximum) input.SetRange(state.minimum, state.maximum);
  if (edit->IsValueCheckOn() != state.valueCheck) input.EnableValueCheck(state.valueCheck);
  input.SetTipText(state.TipText());
  input.EnableTip(state.tipEnabled);
  if (input.GetWindowText() != state.text && !input.SetText(state.text)) {
    // A stored text the mask does not take is shown as it stands.
    edit->SetWindowText(state.text);
    edit->CheckRange();
  }
  input.SetUnitText(state.mark, true);
  input.EnableWindow(state.enabled);
  input.ShowWindow(state.shown);
}

void COtherPage::ShowToggle(const stToggle& state) {
  wxWindow* control = FindWindow(ControlOf(state.field));
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    box->SetValue(state.checked);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(control); radio && state.checked) {
    radio->SetValue(true);
  }
  control->Enable(state.enabled);
  control->Show(state.shown);
}

void COtherPage::ReportChange() {
  if (IShellWindow* shell = GetShellWindow()) {
    shell->OnProjectChanged(kClassName, true);
  } else {
    m_doc.SetModified(true, kClassName);
  }
}

// --- The page protocol.

bool COtherPage::LoadFromProject() {
  m_model.LoadFromProject(COtherParamFile::PathFor(m_doc.RemoteType));
  ShowModelState();
  LayoutControls();
  return true;
}

bool COtherPage::SaveToProject() { return m_model.SaveToProject(m_doc.GetProjectFilePath()); }

bool COtherPage::StorePageData() {
  m_model.StorePageData();
  ShowModelState();
  return true;
}

// Publishes the page's values; refused (nothing published) while an input
// is empty or out of range, or the parameter file lacks a Name.
bool COtherPage::CheckAndApply() {
  const int timeDataReserve = GetFuncBtnServices().GetAirFuncReserve(kTimeDataFunction);
  const stValidation check = m_model.CheckAndApply(g_MacroMap, timeDataReserve);
  ShowModelState();
  if (check.ok) return true;
  if (check.unnamedParam >= 0) {
    LangMessageBox("", kNoticeOk, "IDS_OTHER_PARAM_NO_NAME", m_model.ParamFile().Path(),
                   wxString::Format("P%d", check.unnamedParam));
  } else if (CLUEdit* input = GetEditById(ControlOf(check.focusField))) {
    if (input->GetWindowText().empty()) input->GetEdit()->MarkRefused();
    if (IsShownOnScreen()) input->GetEdit()->SetFocus();
  }
  return false;
}

void COtherPage::RefreshControls() {
  m_model.RefreshControls();
  ShowModelState();
}

// Nothing of a project stays: the inputs as on a new page.
void COtherPage::RefreshView(int) {
  m_model.ResetInputs();
  ShowModelState();
}

// --- The user's input and the other pages' messages.

void COtherPage::OnEditChanged(wxCommandEvent& event) {
  auto* input = static_cast<CLUEdit*>(event.GetClientData());
  if (m_showing || !input) return;
  Field field = Field::kUnit0Low;
  if (!FindField(input->GetDlgCtrlID(), field)) return;
  m_model.OnEditChanged(field, input->GetWindowText(), event.GetInt() != 0);
  ShowModelState();
  ReportChange();
}

void COtherPage::OnCheckBox(wxCommandEvent& event) {
  const int id = event.GetId();
  const bool checked = event.IsChecked();
  if (id == kVoltageDetectId) {
    const bool changed = checked != (m_doc.OtherSettings.VoltageDetect != 0);
    m_model.ClickVoltageDetect(checked);
    if (changed) ReportChange();
  } else if (id >= kLevel0CheckId && id <= kLevel3CheckId) {
    m_model.ClickLevel(kLevelFields[id - kLevel0CheckId], checked);
    ReportChange();
  } else if (id == kClockShowCheckId) {
    const bool changed = checked != (m_doc.OtherSettings.ClockShow != 0);
    m_model.ClickClockShow(checked);
    if (changed) ReportChange();
  } else if (id == kShareSegCheckId) {
    m_model.ClickShareSegment(checked);
    ReportChange();
  } else if (id == kPowerOnCheckId || id == kPowerOffCheckId) {
    OnPowerBox(id);
    return;
  } else if (Field field = Field::kLevel0; FindField(id, field) && IsPlainCheck(field)) {
    m_model.ClickPlainCheck(field, checked);
    ReportChange();
  } else {
    return;
  }
  ShowModelState();
}

// Both power boxes cleared: the clock would never show.
void COtherPage::OnPowerBox(int id) {
  const bool checked = static_cast<wxCheckBox*>(FindWindow(id))->GetValue();
  const bool accepted =
      m_model.ClickPowerBox(id == kPowerOnCheckId ? Field::kPowerOn : Field::kPowerOff, checked);
  ShowModelState();  // a refused click shows the box checked again behind the message
  if (accepted) {
    ReportChange();
  } else {
    LangMessageBox("IDS_OPENCLOSE");
  }
}

void COtherPage::OnRadio(wxCommandEvent& event) {
  const int id = event.GetId();
  if (id == k24HourRadioId || id == k12HourRadioId) {
    m_model.ClickClockFormat(id == k12HourRadioId ? Field::k12Hour : Field::k24Hour);
  } else if (id == kCTypeRadioId || id == kRTypeRadioId) {
    m_model.ClickLcdType(id == kRTypeRadioId ? Field::kRType : Field::kCType);
  } else {
    return;
  }
  ShowModelState();
  ReportChange();
}

void COtherPage::OnSubOscillator() {
  m_model.SelectSubOscillator(m_subOscillator->GetSelection());
  ShowModelState();
  ReportChange();
}

// The key page switched the timer off: the clock display goes, and the
// values are published again.
void COtherPage::OnOtherRefresh(CShellMessageEvent& event) {
  m_model.SwitchClockOff();
  CheckAndApply();
  event.SetResult(1);
}

// Every showing arms the one-time guides of the pages that follow.
void COtherPage::OnShowPage(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) return;
  for (GuidePrompt prompt : {GuidePrompt::kAirDataFormat, GuidePrompt::kKeyPage, GuidePrompt::kLcdPage})
    ArmGuidePrompt(prompt);
}

void COtherPage::OnBackgroundClick(wxMouseEvent& event) {
  // Ends an edit: the input then reports its value.
  DropFocus();
  event.Skip();
}

// A page of the flow that is not there (not built, or not registered) is not told.
void COtherPage::SendShareSegmentToAir(bool share) {
  IShellWindow* shell = GetShellWindow();
  if (CSubBaseDlg* air = shell ? shell->FindPage(kAirDataFormatId) : nullptr)
    SendShellMessage(air, WM_OTHER_TO_AIR, share ? 1 : 0, 0);
}
