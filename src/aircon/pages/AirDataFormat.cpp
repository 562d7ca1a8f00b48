// The page's controls, the page protocol, its handlers, the editors and the
// one-time guide.
#include "aircon/pages/AirDataFormat.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ReadLimits.h"
#include "core/UserIni.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "protocol/gui/InputStateView.h"
#include "ui/FocusSink.h"
#include "ui/OneTimeGuide.h"
#include "ui/ImageHelpers.h"
#include "ui/ImageTipBtn.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/recguard.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <algorithm>

using namespace aircon;
using namespace aircon::airformat_id;
using Field = olv::protocol::DataFormatField;

wxIMPLEMENT_ABSTRACT_CLASS(CAirDataFormat, CSubBaseDlg);

namespace {

constexpr char kClassName[] = "CAirDataFormat";
// m_edits[i] belongs to kEditIds[i]. GetEditById and CreateControls rely on this pairing, and the
// list order is the Tab order.
constexpr int kEditIds[] = {kBytes, kBytes2, kInterval};
// The controls that show only while group 2 is on.
constexpr int kGroup2Ids[] = {kBytes2Label, kIntervalLabel, kIntervalUnit};

}  // namespace

// The model gets both placements before any control exists. Controls come before editors, events
// and model callbacks, and the language and layout are applied last.
CAirDataFormat::CAirDataFormat(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_model(doc), m_services(m_model) {
  m_model.SetPlacement(&m_placement);
  m_blockIds.Watch(m_model);
  m_framePlacement.itemsPerRow = CAirBlockPlacement::kGridColumns;
  m_model.SetBlockPlacement(&m_framePlacement);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  m_painter = std::make_unique<olv::protocol::CFrameBlockPainter>(GetFont());
  wxImage arrow;
  // When the image does not load, m_arrow is left as it was.
  if (LoadImageFromFile(arrow, platform::JoinPath(g_App.imageFolder, "right.png"))) m_arrow = wxBitmap(arrow);
  CreateControls();
  CreateEditors();
  BindEvents();
  BindModel();
  SetFuncBtnServicePart(FuncBtnServicePart::kAir, &m_services);
  ApplyLanguage();
  InitLayout(LayoutFile("UserDefAirPage_DataFormat.ini"), LayoutPrefix("A"));
}

CAirDataFormat::~CAirDataFormat() {
  // A drag may still hold the mouse when the page is destroyed. The service part is cleared with
  // the same pointer it was registered with.
  if (HasCapture()) ReleaseMouse();
  ClearFuncBtnServicePart(FuncBtnServicePart::kAir, &m_services);
}

void CAirDataFormat::CreateControls() {
  m_focusSink = new CFocusSink(this);
  for (int id : {kSendProcess, kSendOrderLabel, kBytesLabel, kBytes2Label, kIntervalLabel, kIntervalUnit})
    new wxStaticText(this, id, wxString());
  FindWindow(kIntervalUnit)->SetLabel("ms");
  new wxCheckBox(this, kGroup1Check, wxString());
  new wxCheckBox(this, kGroup2Check, wxString());
  // wxRB_GROUP starts the group, which makes the two send-order buttons exclusive.
  new wxRadioButton(this, kMsbFirst, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kLsbFirst, wxString());
  // Created in the order Tab walks them.
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    m_edits[i].Create(0, 0, 24, 50, kEditIds[i], this);
    m_edits[i].SetUnitText(wxString());
    m_edits[i].SetTipPlacement(0);
  }
  // The byte totals are shown, never typed in: they take no focus.
  for (int id : {kBytes, kBytes2}) {
    GetEditById(id)->GetEdit()->SetEditable(false);
    GetEditById(id)->GetEdit()->GetTextCtrl()->SetCanFocus(false);
  }
  m_warning = new CImageTipBtn(this, kWarning, platform::JoinPath(g_App.imageFolder, "warning.png"),
                               "IDS_RESOURCE_WARNING");
  m_warning->SetSize(30, 30);
  // The warning stays hidden until ShowModelState finds WarningShown.
  m_warning->Hide();
  for (int id : {kFunctionsView, kUserView, kPureDataView}) new wxToggleButton(this, id, wxString());
  new wxButton(this, kSample, "Sample");
  FindWindow(kSample)->Hide();
  new wxButton(this, kBack, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNext, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kCancel, wxString(), wxDefaultPosition, kPageButtonSize);
}

void CAirDataFormat::CreateEditors() {
  for (int id : kAirEditorIds) {
    IAirFuncEditor* editor = CreateAirFuncEditor(id, this);
    if (!editor) continue;
    // Each editor starts hidden. An id for which CreateAirFuncEditor gives null has no editor, so
    // GetEditor can return null.
    editor->GetWindow()->Hide();
    m_editors[id] = editor;
  }
}

void CAirDataFormat::BindEvents() {
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Editors are hidden before the page is left, so an edited field commits and the records
        // are let go.
        HideEditors();
        RequestPreviousPage(1, 0);
      },
      kBack);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNext);
  BindCloseButton(kCancel);
  Bind(
      wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { ShowView(AirView::kFunctions); }, kFunctionsView);
  Bind(
      wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { ShowView(AirView::kUserDefined); }, kUserView);
  Bind(
      wxEVT_TOGGLEBUTTON, [this](wxCommandEvent&) { ShowView(AirView::kPureData); }, kPureDataView);
  Bind(
      wxEVT_RADIOBUTTON,
      [this](wxCommandEvent& event) {
        // m_quiet is raised while ShowModelState sets the controls, so those changes are not sent
        // back to the model.
        if (m_quiet) return;
        // One handler serves both buttons; true means LSB first.
        m_model.OnSendOrderClicked(event.GetId() == kLsbFirst);
        ShowModelState();
      },
      kMsbFirst, kLsbFirst);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnGroup2Check(); }, kGroup2Check);
  Bind(WM_EDIT_CHANGED, &CAirDataFormat::OnEditChanged, this);
  // Focus notices from the edits are taken and ignored.
  Bind(WM_EDIT_FOCUS, [](wxCommandEvent&) {});
  Bind(WM_FUNC_CONFIG_CHANGED, [this](CShellMessageEvent& event) {
    m_model.OnFuncConfigChanged(static_cast<int>(event.WParam()));
    ShowModelState();
    // A result of 1 tells the sender that the page handled the message.
    event.SetResult(1);
  });
  Bind(WM_AIR_FUNC_RECORD, &CAirDataFormat::OnAirFuncRecord, this);
  Bind(WM_CONNECT_CODE_STATE, [this](CShellMessageEvent& event) {
    m_model.UpdateFrameBlocks(event.WParam() != 0, 1);
    ShowModelState();
    event.SetResult(1);
  });
  Bind(WM_OTHER_TO_AIR, [this](CShellMessageEvent& event) {
    m_model.OnOtherToAir(event.WParam() != 0);
    event.SetResult(1);
  });
  Bind(WM_AIR_RESET_VIEW, [this](CShellMessageEvent& event) {
    m_model.HideEditors();
    event.SetResult(1);
  });
  Bind(WM_AIR_FORMAT_INDEX, &CAirDataFormat::OnSchemeChanged, this);
  Bind(wxEVT_SHOW, &CAirDataFormat::OnShowPage, this);
  Bind(wxEVT_PAINT, &CAirDataFormat::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CAirDataFormat::OnLeftDown, this);
  // A second press soon after the first, at its place, is a press as well.
  Bind(wxEVT_LEFT_DCLICK, &CAirDataFormat::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CAirDataFormat::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CAirDataFormat::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CAirDataFormat::OnCaptureLost, this);
}

void CAirDataFormat::BindModel() {
  m_model.onProjectChanged = [this] { ReportChange(); };
  m_model.onFormatAdded = [] {
    IShellWindow* shell = GetShellWindow();
    // The notice goes only to the page found under kAirModulationId, and only when a shell exists.
    if (CSubBaseDlg* carrier = shell ? shell->FindPage(kAirModulationId) : nullptr)
      SendShellMessage(carrier, WM_AIR_FORMAT_ADDED);
  };
  m_model.onHideEditors = [this] { HideEditors(); };
  m_model.onOpenEditor = [this](const stEditorRequest& request) { OpenEditor(request); };
  // The verify editor checks the factors against the new send order whether
  // it shows or not; hidden, it keeps no record.
  m_model.onVerifySetup = [this](stVerifyItem& item, const wxString& sendOrder) {
    IAirFuncEditor* verify = GetEditor(kVerifyEditorId);
    if (!verify) return;
    verify->SetupVerify(item, sendOrder);
    if (verify != m_shownEditor) verify->ReleaseRecord();
  };
  m_model.onSimpleRecordChanged = [this]() {
    IAirFuncEditor* simple = GetEditor(kSimpleEditorId);
    if (!simple || simple != m_shownEditor) return;
    stEditorRequest request;
    request.kind = kAirSimple;
    request.index = m_model.SelectedIndex();
    // Both index and number take the selected index.
    request.number = m_model.SelectedIndex();
    simple->Edit(request);
  };
}

void CAirDataFormat::ReportChange() {
  // Without a shell, the document is marked modified directly under the page's class name.
  if (IShellWindow* shell = GetShellWindow()) {
    shell->OnProjectChanged(kClassName, true);
  } else {
    m_model.Doc().SetModified(true, kClassName);
  }
}

CLUEdit* CAirDataFormat::GetEditById(int id) {
  // Linear search over kEditIds; an unknown id gives null.
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    if (kEditIds[i] == id) return &m_edits[i];
  }
  return nullptr;
}

IAirFuncEditor* CAirDataFormat::GetEditor(int templateId) const {
  const auto found = m_editors.find(templateId);
  return found == m_editors.end() ? nullptr : found->second;
}

IAirFuncEditor* CAirDataFormat::ShownEditor() const { return m_shownEditor; }

// --- Model state and controls.

void CAirDataFormat::ReadInputsIntoModel() {
  CLUEdit* interval = GetEditById(kInterval);
  // Only the interval is read back, as the byte totals cannot be typed in.
  m_model.FindInput(Field::kInterval)->text = interval->GetWindowText();
}

void CAirDataFormat::ShowModelState() {
  // wxRecursionGuard raises m_quiet for this function's scope. The handlers that test it return
  // while it is set.
  const wxRecursionGuard quiet(m_quiet);
  m_model.LayoutDiagrams();
  for (int id : kEditIds) olv::protocol::ShowInputState(*GetEditById(id), *m_model.FindInput(AirFieldOf(id)));
  for (int id : {kMsbFirst, kLsbFirst}) {
    // Only the checked button is set, and setting it clears its partner in the radio group.
    if (m_model.FindCheck(AirFieldOf(id))->checked)
      static_cast<wxRadioButton*>(FindWindow(id))->SetValue(true);
  }
  auto* group1 = static_cast<wxCheckBox*>(FindWindow(kGroup1Check));
  // Group 1 is always sent, so its box stays ticked and disabled.
  group1->SetValue(true);
  group1->Enable(false);
  auto* group2 = static_cast<wxCheckBox*>(FindWindow(kGroup2Check));
  group2->SetValue(m_model.FindCheck(Field::kGroup2Check)->checked);
  group2->Show(m_model.Group2CheckShown());
  for (int id : kGroup2Ids) FindWindow(id)->Show(m_model.Group2ControlsShown());
  m_warning->Show(m_model.WarningShown());
  const AirView view = m_model.View();
  static_cast<wxToggleButton*>(FindWindow(kFunctionsView))->SetValue(view == AirView::kFunctions);
  static_cast<wxToggleButton*>(FindWindow(kUserView))->SetValue(view == AirView::kUserDefined);
  static_cast<wxToggleButton*>(FindWindow(kPureDataView))->SetValue(view == AirView::kPureData);
  // Refresh repaints the diagrams just laid out.
  Refresh();
}

void CAirDataFormat::ShowView(AirView view) {
  m_model.ShowView(view);
  ShowModelState();
}

// --- Page protocol.

bool CAirDataFormat::LoadFromProject() {
  const bool ok = m_model.LoadFromProject();
  ShowModelState();
  return ok;
}

bool CAirDataFormat::ReloadSettings(int keep) {
  PlaceGeometry();
  const bool ok = m_model.ReloadSettings(keep != 0);
  ShowModelState();
  return ok;
}

bool CAirDataFormat::SaveToProject() {
  // The typed interval reaches the model before it saves.
  ReadInputsIntoModel();
  const bool ok = m_model.SaveToProject();
  ShowModelState();
  return ok;
}

bool CAirDataFormat::StorePageData() {
  ReadInputsIntoModel();
  return m_model.StorePageData();
}

bool CAirDataFormat::CheckAndApply() {
  // An open editor must accept its own fields before the page is checked.
  if (m_shownEditor && !m_shownEditor->CheckFields()) return false;
  ReadInputsIntoModel();
  // Reset, so only a refusal from this check leaves a focus request.
  m_model.focusRequest = Field::kNone;
  const bool ok = m_model.CheckAndApply();
  ShowModelState();
  if (!ok && m_model.focusRequest != Field::kNone) {
    // The refused input takes the focus, which shows its tip.
    CLUEdit* input = GetEditById(AirControlOf(m_model.focusRequest));
    if (input && input->GetEdit()) {
      // An edit that already has the focus gets no focus change from SetFocus, so its tip is shown
      // directly.
      if (wxWindow::FindFocus() == input->GetEdit()->GetTextCtrl()) input->ShowEditTip();
      input->GetEdit()->SetFocus();
    }
  }
  return ok;
}

void CAirDataFormat::RefreshControls() {
  m_model.RefreshControls();
  ShowModelState();
}

void CAirDataFormat::RefreshView(int keep) {
  // A drag in progress is dropped before the model refreshes its view.
  CancelDrag();
  m_model.RefreshView(keep != 0);
  HideEditors();
  ShowModelState();
}

void CAirDataFormat::OnPageShown() {
  // Reapplies the model's current view.
  m_model.ShowView(m_model.View());
  ShowModelState();
}

// --- Handlers.

void CAirDataFormat::OnEditChanged(wxCommandEvent& event) {
  auto* input = static_cast<CLUEdit*>(event.GetClientData());
  // Only interval changes reach the model. Changes made while m_quiet is set come from
  // ShowModelState itself.
  if (m_quiet || !input || input->GetDlgCtrlID() != kInterval) return;
  m_model.OnIntervalChanged(event.GetInt() != 0, input->GetWindowText());
  ShowModelState();
}

void CAirDataFormat::OnGroup2Check() {
  if (m_quiet) return;
  CancelDrag();
  m_model.SetGroup2(static_cast<wxCheckBox*>(FindWindow(kGroup2Check))->GetValue());
  ShowModelState();
}

// An editor proposes a name for its function: the event's string, the
// record as lParam. The result is 1 when the name was taken.
void CAirDataFormat::OnAirFuncRecord(CShellMessageEvent& event) {
  const stAirFuncRecordMessage proposed = AirFuncRecordOf(event);
  // A message without a record is answered 0 and never reaches the model.
  event.SetResult(proposed.record && m_model.OnAirFuncRecord(proposed.name, *proposed.record) ? 1 : 0);
  ShowModelState();
}

void CAirDataFormat::OnSchemeChanged(CShellMessageEvent& event) {
  CancelDrag();
  PlaceGeometry();
  // The scheme index arrives in wParam, and the result tells the sender whether the model took it.
  const bool ok = m_model.OnSchemeChanged(static_cast<int>(event.WParam()));
  ShowModelState();
  readlimits::ReportCutValues();  // of the scheme's mode file
  event.SetResult(ok ? 1 : 0);
}

// --- The editors.

// The field being edited commits as the focus leaves it; then the editors let
// go of their records, which a reload or another project may free.
void CAirDataFormat::HideEditors() {
  for (const auto& [id, editor] : m_editors) editor->GetWindow()->Hide();
  m_shownEditor = nullptr;
  m_focusSink->SetFocus();
  for (const auto& [id, editor] : m_editors) editor->ReleaseRecord();
  Refresh();
  Update();
}

void CAirDataFormat::OpenEditor(const stEditorRequest& request) {
  // For a kind without an editor, every other editor is still hidden and released, and none is
  // shown.
  IAirFuncEditor* editor = GetEditor(AirEditorIdOfKind(request.kind));
  for (const auto& [id, other] : m_editors) {
    if (other == editor) continue;
    other->GetWindow()->Hide();
    other->ReleaseRecord();
  }
  // m_shownEditor is set even when null, so CheckAndApply then sees no open editor.
  m_shownEditor = editor;
  Refresh();
  if (!editor) return;
  editor->SetUsedNames(request.usedNames, request.usedNames2);
  editor->Edit(request);
  wxWindow* window = editor->GetWindow();
  // Each editor is sized to m_paramArea whenever it is opened.
  window->SetSize(m_paramArea);
  // Opened again, an editor starts at its top, wherever it was scrolled to before.
  if (auto* scrolled = dynamic_cast<wxScrollHelperBase*>(window)) scrolled->Scroll(0, 0);
  window->Show();
}

// --- The one-time guide.

void CAirDataFormat::OnShowPage(wxShowEvent& event) {
  // Skip lets the show event reach other handlers too.
  event.Skip();
  if (!event.IsShown()) return;
  // The key and LCD page prompts are armed again each time this page is shown.
  ArmGuidePrompt(GuidePrompt::kKeyPage);
  ArmGuidePrompt(GuidePrompt::kLcdPage);
  if (!IsGuidePromptArmed(GuidePrompt::kAirDataFormat) || !AirGuideWanted(GetUserIniPath())) return;
  // The prompt is disarmed before the guide is queued, so further show events in the same run do
  // not queue it again.
  DisarmGuidePrompt(GuidePrompt::kAirDataFormat);
  // Shown from the event loop, as GTK windows belong to the UI thread.
  CallAfter([this] { ShowGuide(); });
}

void CAirDataFormat::ShowGuide() {
  RunOneTimeGuide(this, AirGuidePictures(m_model.DefinitionFile()), [] {
    const wxString userIni = GetUserIniPath();
    // With no user ini path, nothing is written.
    if (!userIni.empty()) platform::WriteProfileString(userIni, "Olvanta", "Prompt_AirDataFormat", "1");
  });
}
