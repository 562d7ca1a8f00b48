/*
 * Binds the wx controls of the data-format page to a CDataFormatModel. User events follow one
 * path: the handler copies the typed texts into the model (ReadControlsIntoModel), calls a model
 * method, and then ShowModelState copies the model's input, check and choice states and its error
 * line back into the controls. The m_quiet counter is raised while controls are set from code, so
 * the change handlers return early instead of feeding the model its own state back. The frame
 * diagram is edited by dragging blocks: a press picks a block up from the palette or from the row,
 * motion stands it on the place under the pointer, and release or lost capture ends the drag.
 * FrameChanged then rebuilds the diagrams and reports the project as modified. The constructor's
 * order matters: it creates the controls, binds events and the model, lays out the page and then
 * applies the language.
 */
#include "protocol/pages/DataFormat.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/UserIni.h"
#include "platform/Paths.h"
#include "protocol/gui/FramePlacement.h"
#include "protocol/gui/InputStateView.h"
#include "ui/ImageHelpers.h"
#include "ui/ImageTipBtn.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"
#include "ui/shell/ShellMessages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/radiobut.h>
#include <wx/recguard.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

using olv::protocol::BlockList;
using olv::protocol::BlockRect;
using olv::protocol::CFrameBlock;
using olv::protocol::CFrameBlockPainter;
using olv::protocol::CSendFormat;
using olv::protocol::FrameItem;
using olv::protocol::kEdgeOutline;
using olv::protocol::stCheckState;
using olv::protocol::stChoiceState;
using olv::protocol::stFrameGeometry;
using olv::protocol::stInputState;
using olv::protocol::stListBlock;
using namespace olv::protocol::dataformat_id;

// Registers the class with wx's runtime type system as a CSubBaseDlg subclass that cannot be
// created dynamically.
wxIMPLEMENT_ABSTRACT_CLASS(CDataFormat, CSubBaseDlg);

namespace {

// Passed to SetModified as the source of each change this page reports.
constexpr char kClassName[] = "CDataFormat";
// Ids of the buttons, labels, group boxes and tip buttons that exist only on the page. The inputs,
// checks and choices use the dataformat_id ids, which FieldOf and ControlOf translate to and from
// model fields.
constexpr int kBackId = 1006;
constexpr int kNextId = kFlowNextId;
constexpr int kCancelId = 1008;
constexpr int kAddressBitsLabel = 1092;
constexpr int kCommandBitsLabel = 1093;
constexpr int kAddressLabel = 1094;
constexpr int kAddressUnit = 1095;
constexpr int kSendTypeLabel = 1096;
constexpr int kSendProcess = 1098;
constexpr int kSample = 1099;
constexpr int kSendOrderLabel = 1100;
constexpr int kStartGroup = 1107;
constexpr int kStartValueLabel = 1104;
constexpr int kToggleGroup = 1113;
constexpr int kToggleStateLabel = 1115;
constexpr int kToggleTip = 1108;
constexpr int kFormatTip = 1109;
constexpr int kPolarityTitle = 1395;
constexpr int kBitsTitle = 1400;
constexpr int kValueTitle = 1403;
// Pitches of the frame row: nine places and the gap before the last.
constexpr int kRowSlots = 10;

// The twelve inputs in the order they are placed.
constexpr std::array<int, 12> kEditIds = {kAddressBits,   kCommandBits2,  kAddress,       kConstBits[0],
                                          kConstBits[1],  kConstBits[2],  kConstBits[3],  kCommandBits,
                                          kConstValue[0], kConstValue[1], kConstValue[2], kConstValue[3]};

// The layout elements in the order they are applied.
const std::pair<const char*, int> kElements[] = {
    {"Cancel_Button", kCancelId},
    {"Next_Button", kNextId},
    {"Previous_Button", kBackId},
    {"Fmt_Type", kSendType},
    {"Fmt_Static", kSendTypeLabel},
    {"Addr_Edit", kAddress},
    {"Addr_Static", kAddressLabel},
    {"Addr_Static_Unit", kAddressUnit},
    {"Cmd_Bit_Edit", kCommandBits2},
    {"Cmd_Bit_Static", kCommandBitsLabel},
    {"Addr_Bit_Edit", kAddressBits},
    {"Addr_Bit_Static", kAddressBitsLabel},
    {"Send_Order", kSendOrderLabel},
    {"MSB_Radio", kMsbFirst},
    {"LSB_Radio", kLsbFirst},
    {"Start_Static", kStartGroup},
    {"Start_Check", kStartEnable},
    {"Start_Code_Value", kStartValueLabel},
    {"Start_0", kStartValue0},
    {"Start_1", kStartValue1},
    {"Toggle_Static", kToggleGroup},
    {"Toggle_Check", kToggleEnable},
    {"Toggle_Code_Value", kToggleStateLabel},
    {"Toggle_0", kToggleStart0},
    {"Toggle_1", kToggleStart1},
    {"Send_Process", kSendProcess},
    {"Sample_Button", kSample},
    {"DataFormat_BUTTON", kFormatTip},
    {"Err_Msg", kErrorLine},
    {"Toggle_BUTTON", kToggleTip},
    {"Static_Bit", kBitsTitle},
    {"Static_Sender", kValueTitle},
    {"Static_PosAndNeg", kPolarityTitle},
    {"Check_ConstCode1", kConstEnable[0]},
    {"Check_ConstCode2", kConstEnable[1]},
    {"Check_ConstCode3", kConstEnable[2]},
    {"Check_ConstCode4", kConstEnable[3]},
    {"Check_Command", kCommandEnable},
    {"Edit_Bit1", kConstBits[0]},
    {"Edit_Bit2", kConstBits[1]},
    {"Edit_Bit3", kConstBits[2]},
    {"Edit_Bit4", kConstBits[3]},
    {"Edit_CommandBit", kCommandBits},
    {"Edit_Sender1", kConstValue[0]},
    {"Edit_Sender2", kConstValue[1]},
    {"Edit_Sender3", kConstValue[2]},
    {"Edit_Sender4", kConstValue[3]},
    {"Com_PosAndNeg1", kConstPolarity[0]},
    {"Com_PosAndNeg2", kConstPolarity[1]},
    {"Com_PosAndNeg3", kConstPolarity[2]},
    {"Com_PosAndNeg4", kConstPolarity[3]},
};

// Label keys set by ApplyLanguage. Both enable check boxes share one key. Layout elements that
// carry a text key overwrite these labels in LayoutControls.
const std::pair<int, const char*> kTexts[] = {
    {kAddressLabel, "IDS_ADDRESS"},
    {kAddressBitsLabel, "IDS_ADDRESS_BITS"},
    {kCommandBitsLabel, "IDS_CMD_BITS"},
    {kSendTypeLabel, "IDS_SEND_TYPE"},
    {kSendOrderLabel, "IDS_SEND_ORDER"},
    {kToggleStateLabel, "IDS_START_STATUS"},
    {kStartValueLabel, "IDS_CODE_VALUE"},
    {kSendProcess, "IDS_SEND_PROCESS"},
    {kBackId, "IDS_PRE"},
    {kNextId, "IDS_NEXT"},
    {kCancelId, "IDS_CANCEL"},
    {kBitsTitle, "IDS_STATIC_BIT"},
    {kValueTitle, "IDS_STATIC_SENDER"},
    {kPolarityTitle, "IDS_STATIC_POSANDNEG"},
    {kConstEnable[0], "IDS_CHK_CONSTCODE1"},
    {kConstEnable[1], "IDS_CHK_CONSTCODE2"},
    {kConstEnable[2], "IDS_CHK_CONSTCODE3"},
    {kConstEnable[3], "IDS_CHK_CONSTCODE4"},
    {kCommandEnable, "IDS_CHK_COMMAND"},
    {kMsbFirst, "IDS_MSB_BEFORE"},
    {kLsbFirst, "IDS_LSB_BEFORE"},
    {kStartEnable, "IDS_ENABLE_START"},
    {kToggleEnable, "IDS_ENABLE_START"},
};

}  // namespace

// The model is built from the document in the initialiser, so BindModel can hook it at once. The
// painter needs the page font, and the controls must exist before InitLayout positions them.
CDataFormat::CDataFormat(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent),
      m_doc(doc),
      m_model(std::make_unique<olv::protocol::CDataFormatModel>(doc)) {
  // The paint background style lets OnPaint's buffered DC clear and draw the whole page without
  // the system erasing it first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  m_painter = std::make_unique<CFrameBlockPainter>(GetFont());
  wxImage arrow;
  // The arrow is optional: when loading fails, m_arrow stays invalid and OnPaint runs the frame
  // line to the area's right edge.
  if (LoadImageFromFile(arrow, platform::JoinPath(g_App.imageFolder, "right.png"))) m_arrow = wxBitmap(arrow);
  CreateControls();
  BindEvents();
  BindModel();
  InitLayout(LayoutFile("UserDefPage_DataFormat.ini"), LayoutPrefix("A"));
  ApplyLanguage();
}

// Hooks the current model. This runs again whenever RefreshView replaces the model, because the
// callbacks, the block-id watch and the placement pointer belong to the old model. cutKeyCodes
// does nothing when no key-configuration page is found.
void CDataFormat::BindModel() {
  m_model->onProjectChanged = [this] { ReportChange(); };
  m_model->onFilesGenerated = [] { ArmKeyPageGuide(); };
  m_model->cutKeyCodes = [] {
    if (IShellPageExtras* keys = FindPageExtras(kKeyConfigId)) keys->CutKeyCodes();
  };
  m_blockIds.Watch(*m_model);
  // m_placement belongs to the window and outlives every model, so the model may keep this
  // pointer.
  m_model->SetBlockPlacement(&m_placement);
}

// Any nonzero keep leaves everything as it is.
void CDataFormat::RefreshView(int keep) {
  if (keep) return;
  // The held item belongs to the model that is about to be replaced, so the drag is dropped first.
  // No capture is left with nothing held.
  if (HasCapture()) ReleaseMouse();
  m_dragged = nullptr;
  m_draggedFromFrame = false;
  m_dropIndex = -1;
  m_model = std::make_unique<olv::protocol::CDataFormatModel>(m_doc);
  BindModel();
  // The new model gets the geometry from the current control rectangles before its state is shown.
  PlaceModelGeometry();
  ShowModelState();
  Refresh();
}

CDataFormat::~CDataFormat() {
  // Releases the capture so it does not outlive the page.
  if (HasCapture()) ReleaseMouse();
}

// Every control starts unplaced and unlabelled, and LayoutControls and ApplyLanguage fill these in
// later. Input i is created with the id kEditIds[i], and GetEditById depends on that pairing.
void CDataFormat::CreateControls() {
  new wxStaticBox(this, kStartGroup, wxString());
  new wxStaticBox(this, kToggleGroup, wxString());
  for (std::size_t i = 0; i < kEditIds.size(); ++i) {
    CLUEdit& input = m_edits[i];
    input.Create(0, 0, 24, 60, kEditIds[i], this);
    input.SetTipPlacement(0);
    input.SetUnitText(wxString());
  }
  for (int id : {kAddressBitsLabel, kCommandBitsLabel, kAddressLabel, kAddressUnit, kSendTypeLabel,
                 kSendProcess, kSendOrderLabel, kStartValueLabel, kToggleStateLabel, kPolarityTitle,
                 kBitsTitle, kValueTitle, kErrorLine})
    new wxStaticText(this, id, wxString());
  // PlaceAddressMark measures this "H" to place the input's mark after it.
  FindWindow(kAddressUnit)->SetLabel("H");
  FindWindow(kErrorLine)->SetForegroundColour(*wxRED);
  new wxChoice(this, kSendType);
  new wxButton(this, kSample, "Sample");
  // The sample button is never shown. Only its layout rectangle is used, and that rectangle sizes
  // the diagram blocks.
  FindWindow(kSample)->Hide();
  // wxRB_GROUP starts a new radio group, so each of the three pairs switches on its own.
  new wxRadioButton(this, kMsbFirst, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kLsbFirst, wxString());
  new wxCheckBox(this, kStartEnable, wxString());
  new wxRadioButton(this, kStartValue0, "0", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kStartValue1, "1");
  new wxCheckBox(this, kToggleEnable, wxString());
  new wxRadioButton(this, kToggleStart0, "0", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kToggleStart1, "1");
  for (int k = 0; k < 4; ++k) {
    new wxCheckBox(this, kConstEnable[k], wxString());
    new wxChoice(this, kConstPolarity[k]);
  }
  new wxCheckBox(this, kCommandEnable, wxString());
  m_tips[0] = CreateUserTipButton(this, kFormatTip, "IDS_USER_TIPS10");
  m_tips[1] = CreateUserTipButton(this, kToggleTip, "IDS_TOGGLE_TIPS");
  new wxButton(this, kBackId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNextId, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kCancelId, wxString(), wxDefaultPosition, kPageButtonSize);
}

// The change and focus messages are bound for every id, and their client data names the sending
// CLUEdit. The text events are bound only for the bit-count inputs.
void CDataFormat::BindEvents() {
  Bind(WM_EDIT_CHANGED, &CDataFormat::OnEditChanged, this);
  for (int id : {kAddressBits, kConstBits[0], kConstBits[1], kConstBits[2], kConstBits[3]})
    Bind(wxEVT_TEXT, &CDataFormat::OnBitCountTyped, this, id);
  for (int id : {kCommandBits, kCommandBits2}) Bind(wxEVT_TEXT, &CDataFormat::OnCommandBitsTyped, this, id);
  Bind(WM_EDIT_FOCUS, &CDataFormat::OnEditFocus, this);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnSendType(); }, kSendType);
  // Binds the id range from first to second to one model handler. The handler is a pointer to a
  // model member and receives true when the second button fired.
  const auto radio = [this](int first, int second, auto handler) {
    Bind(
        wxEVT_RADIOBUTTON,
        [this, second, handler](wxCommandEvent& event) {
          if (m_quiet) return;
          ((*m_model).*handler)(event.GetId() == second);
          ShowModelState();
        },
        first, second);
  };
  radio(kMsbFirst, kLsbFirst, &olv::protocol::CDataFormatModel::OnSendOrderClicked);
  radio(kStartValue0, kStartValue1, &olv::protocol::CDataFormatModel::OnStartValueClicked);
  radio(kToggleStart0, kToggleStart1, &olv::protocol::CDataFormatModel::OnToggleStartClicked);
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent&) {
        m_model->OnStartBitClicked(IsChecked(kStartEnable));
        ShowModelState();
      },
      kStartEnable);
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent&) {
        m_model->OnToggleBitClicked(IsChecked(kToggleEnable));
        ShowModelState();
      },
      kToggleEnable);
  for (int k = 0; k < 4; ++k) {
    Bind(
        wxEVT_CHECKBOX,
        [this, k](wxCommandEvent&) {
          // Typed texts reach the model before it acts on the check. The model numbers the codes
          // from 1, so k + 1 is passed.
          ReadControlsIntoModel();
          m_model->OnConstCodeClicked(k + 1, IsChecked(kConstEnable[k]));
          ShowModelState();
        },
        kConstEnable[k]);
    Bind(
        wxEVT_CHOICE,
        [this, k](wxCommandEvent&) {
          // The choice's selection index is passed unchanged; wx gives wxNOT_FOUND (-1) when
          // nothing is selected.
          m_model->OnPolarityChanged(k + 1,
                                     static_cast<wxChoice*>(FindWindow(kConstPolarity[k]))->GetSelection());
          ShowModelState();
        },
        kConstPolarity[k]);
  }
  Bind(
      wxEVT_CHECKBOX,
      [this](wxCommandEvent&) {
        ReadControlsIntoModel();
        m_model->OnCommandClicked(IsChecked(kCommandEnable));
        ShowModelState();
      },
      kCommandEnable);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestPreviousPage(1, 0); }, kBackId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNextId);
  BindCloseButton(kCancelId);
  Bind(wxEVT_PAINT, &CDataFormat::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CDataFormat::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CDataFormat::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CDataFormat::OnMotion, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDataFormat::OnCaptureLost, this);
  Bind(wxEVT_LEAVE_WINDOW, &CDataFormat::OnLeave, this);
  // The shell sends its state in WParam, and any nonzero value counts as on.
  Bind(WM_LEAD_CODE_STATE,
       [this](CShellMessageEvent& event) { OnLeadCodeState(static_cast<int>(event.WParam())); });
  Bind(WM_REPEAT_CODE_STATE,
       [this](CShellMessageEvent& event) { OnRepeatCodeState(static_cast<int>(event.WParam())); });
}

// --- Control helpers.

CLUEdit* CDataFormat::GetEditById(int id) {
  // Linear search over the twelve ids. The position found also indexes m_edits, because
  // CreateControls made input i for kEditIds[i].
  const auto found = std::find(kEditIds.begin(), kEditIds.end(), id);
  if (found == kEditIds.end()) return nullptr;
  return &m_edits[static_cast<std::size_t>(found - kEditIds.begin())];
}

bool CDataFormat::IsChecked(int id) const {
  // A missing window or a window of another kind fails both casts, so the answer is false.
  wxWindow* window = FindWindow(id);
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) return radio->GetValue();
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) return box->GetValue();
  return false;
}

void CDataFormat::SetChecked(int id, bool checked) {
  // Does nothing for windows that are neither radio buttons nor check boxes.
  wxWindow* window = FindWindow(id);
  if (auto* radio = dynamic_cast<wxRadioButton*>(window)) radio->SetValue(checked);
  if (auto* box = dynamic_cast<wxCheckBox*>(window)) box->SetValue(checked);
}

void CDataFormat::ReportChange() {
  // Every change reported here marks the document modified and refreshes the shell's title.
  m_doc.SetModified(true, kClassName);
  if (IShellWindow* shell = GetShellWindow()) shell->RefreshTitle();
}

void CDataFormat::OnPageShown() { DropFocus(); }

// The model's state shown in the controls.
void CDataFormat::ShowModelState() {
  // wxRecursionGuard raises m_quiet for this scope and lowers it on exit, so events raised by the
  // setters below are ignored.
  const wxRecursionGuard quiet(m_quiet);
  for (int id : kEditIds) {
    const stInputState* state = m_model->FindInput(FieldOf(id));
    CLUEdit* input = GetEditById(id);
    if (state && input) olv::protocol::ShowInputState(*input, *state);
  }
  for (int id :
       {kMsbFirst, kLsbFirst, kStartEnable, kStartValue0, kStartValue1, kToggleEnable, kToggleStart0,
        kToggleStart1, kConstEnable[0], kConstEnable[1], kConstEnable[2], kConstEnable[3], kCommandEnable}) {
    const stCheckState* state = m_model->FindCheck(FieldOf(id));
    wxWindow* window = FindWindow(id);
    if (!state || !window) continue;
    // A radio button is only ever set on, which turns its group mate off. Check boxes take either
    // value.
    if (state->checked || dynamic_cast<wxCheckBox*>(window)) SetChecked(id, state->checked);
    window->Enable(state->enabled);
  }
  for (int id : {kSendType, kConstPolarity[0], kConstPolarity[1], kConstPolarity[2], kConstPolarity[3]}) {
    const stChoiceState* state = m_model->FindChoice(FieldOf(id));
    auto* list = static_cast<wxChoice*>(FindWindow(id));
    if (!state || !list) continue;
    wxArrayString items;
    for (const wxString& entry : state->entries) items.Add(GetLangText(entry));
    // The list is rebuilt only when the translated texts differ. The selection is applied every
    // time, even when the texts are unchanged.
    if (list->GetStrings() != items) list->Set(items);
    list->SetSelection(state->selection);
    list->Enable(state->enabled);
  }
  wxWindow* error = FindWindow(kErrorLine);
  // An empty key clears the line; any other key is translated.
  const wxString errorText = m_model->errorLine.empty() ? wxString() : GetLangText(m_model->errorLine);
  if (error->GetLabel() != errorText) error->SetLabel(errorText);
  // Repaints the diagram, which also follows the model's state.
  Refresh();
}

// Control values the model has not been told of (texts typed in inputs).
bool CDataFormat::ReadControlsIntoModel() {
  // Writes each input's text straight into the model's state. For example, typing "8" where the
  // model held "7" stores "8" and returns true.
  bool changed = false;
  for (int id : kEditIds) {
    stInputState* state = m_model->FindInput(FieldOf(id));
    CLUEdit* input = GetEditById(id);
    if (!state || !input) continue;
    const wxString text = input->GetWindowText();
    changed = changed || text != state->text;
    state->text = text;
  }
  return changed;
}

// --- Page protocol.

bool CDataFormat::LoadFromProject() {
  // The definition file is chosen by the document's remote type.
  return LoadFromProjectWith(olv::protocol::CDataFormatModel::DefinitionPathFor(m_doc.RemoteType));
}

bool CDataFormat::LoadFromProjectWith(const wxString& definitionFile) {
  // The geometry comes first, so the blocks the load builds are laid out with the current sizes.
  PlaceModelGeometry();
  const bool ok = m_model->LoadFromProjectWith(definitionFile);
  ShowModelState();
  return ok;
}

bool CDataFormat::ShowStoredValues() {
  const bool ok = m_model->ShowStoredValues();
  ShowModelState();
  return ok;
}

bool CDataFormat::SaveToProject() {
  // Texts typed but not yet committed are read first, so they are saved too.
  ReadControlsIntoModel();
  return m_model->SaveToProject();
}

bool CDataFormat::StorePageData() {
  ReadControlsIntoModel();
  return m_model->StorePageData();
}

bool CDataFormat::CheckAndApply() {
  ReadControlsIntoModel();
  // Cleared so that a request left from an earlier check is never acted on. Only a failing check
  // sets it again.
  m_model->focusRequest = olv::protocol::DataFormatField::kNone;
  const bool ok = m_model->CheckAndApply();
  ShowModelState();
  if (!ok && m_model->focusRequest != olv::protocol::DataFormatField::kNone) {
    // The refused input takes the focus, which shows its tip; one that has it
    // already shows the tip again.
    CLUEdit* input = GetEditById(ControlOf(m_model->focusRequest));
    if (input && input->GetEdit()) {
      if (wxWindow::FindFocus() == input->GetEdit()->GetTextCtrl()) input->ShowEditTip();
      input->GetEdit()->SetFocus();
    }
  }
  return ok;
}

void CDataFormat::RebuildDiagrams() {
  // Rebuilt with the model's own settled flag.
  m_model->RebuildDiagrams(m_model->frameSettled);
  ShowModelState();
}

void CDataFormat::ApplyLanguage() {
  // Laid out before and after the labels change. The radio widths and the address mark depend on
  // the text lengths, so only the second pass fits the new language.
  LayoutControls();
  {
    const wxRecursionGuard quiet(m_quiet);
    for (const auto& [id, key] : kTexts) {
      if (wxWindow* window = FindWindow(id)) window->SetLabel(GetLangText(key));
    }
  }
  m_model->ApplyLanguage();
  ShowModelState();
  LayoutControls();
}

// --- Handlers.

void CDataFormat::OnEditChanged(wxCommandEvent& event) {
  // The sending input arrives as client data. Without it, or while controls are being set, the
  // event is ignored.
  auto* input = static_cast<CLUEdit*>(event.GetClientData());
  if (m_quiet || !input) return;
  // Leaving an input without changing it changes nothing of the project.
  const bool changed = ReadControlsIntoModel();
  // Passes the event's flag, the input's field and whether any text differed from the model.
  m_model->OnEditChanged(event.GetInt() != 0, FieldOf(input->GetDlgCtrlID()), changed);
  ShowModelState();
}

// A bit count makes its value input usable as it is typed, before the
// count is committed: the next click or Tab reaches the value.
void CDataFormat::OnBitCountTyped(wxCommandEvent& event) {
  // Skip lets the input's own text handling run as well.
  event.Skip();
  CLUEdit* bits = GetEditById(event.GetId());
  if (m_quiet || !bits) return;
  // The model takes the typed count and returns the field of the value input that count governs.
  // That single input is then redrawn from its new state.
  const olv::protocol::DataFormatField valueField =
      m_model->OnBitCountTyped(FieldOf(event.GetId()), bits->GetWindowText());
  CLUEdit* value = GetEditById(ControlOf(valueField));
  const stInputState* state = m_model->FindInput(valueField);
  if (!value || !state) return;
  // Raised by hand around the redraw, just as the guard does elsewhere.
  ++m_quiet;
  olv::protocol::ShowInputState(*value, *state);
  --m_quiet;
}

// The command's bit count shows one value in its two inputs: what is typed in
// one shows in the other at once.
void CDataFormat::OnCommandBitsTyped(wxCommandEvent& event) {
  // Skipped so the typed input still handles its own text.
  event.Skip();
  CLUEdit* typed = GetEditById(event.GetId());
  CLUEdit* twin = GetEditById(ControlOf(olv::protocol::CommandBitsTwin(FieldOf(event.GetId()))));
  if (m_quiet || !typed || !twin || !twin->GetEdit()) return;
  const wxString text = typed->GetWindowText();
  // Equal texts end the exchange, so the echo from the twin's own text event sets nothing.
  if (twin->GetWindowText() == text) return;
  const wxRecursionGuard quiet(m_quiet);
  // When the twin refuses the text through SetText, the text is written into its edit directly and
  // checked against the range. The twin then mirrors the refused value with its red frame.
  if (!twin->SetText(text)) {
    twin->GetEdit()->SetWindowText(text);
    twin->CheckRange();
  }
}

void CDataFormat::OnEditFocus(wxCommandEvent& event) {
  auto* input = static_cast<CLUEdit*>(event.GetClientData());
  // Focus messages from unknown senders, or those that arrive while controls are being set, are
  // ignored.
  if (m_quiet || !input) return;
  ReadControlsIntoModel();
  m_model->OnEditFocus(FieldOf(input->GetDlgCtrlID()));
  ShowModelState();
}

void CDataFormat::OnSendType() {
  if (m_quiet) return;
  // The send-type index goes to the model as it stands.
  m_model->OnSendTypeChanged(static_cast<wxChoice*>(FindWindow(kSendType))->GetSelection());
  ShowModelState();
}

void CDataFormat::OnLeadCodeState(int state) {
  // Any nonzero state turns the lead-code mode of the frame on.
  m_model->SetFrameMode(state != 0, false);
  ShowModelState();
}

void CDataFormat::OnRepeatCodeState(int state) {
  // The repeat-code state both reshapes the frame blocks and enables or disables the toggle bit.
  m_model->UpdateFrameBlocks(state != 0, 0);
  m_model->EnableToggleBit(state != 0);
  ShowModelState();
}

// --- Layout.

// The row of blocks starts under the "Send process" label, so that a narrow
// window still gives each block room for its name; the frame line starts
// after the label.
wxRect CDataFormat::DiagramArea() const {
  // For example, with the process label at (20, 300), the sample rectangle at (600, 290, 50, 20)
  // and a client width of 800: right = 800 - 30 - 50 = 720 and bottom = 309 + 1 + 40 + 10 = 360.
  // The area runs from (20, 300) to (719, 359).
  const int left = m_processRect.x;
  const int top = m_processRect.y;
  const int right = GetClientSize().x - 30 - m_sampleRect.width;
  const int bottom = m_sampleRect.GetBottom() + 1 + 40 + (m_processRect.y - m_sampleRect.y);
  // The max calls keep the width and height from going negative; at worst they are zero.
  return wxRect(wxPoint(left, top), wxPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
}

// The palette under the send-type list and the frame row in the diagram area.
void CDataFormat::PlaceModelGeometry() {
  // Block sizes come from the hidden sample button, with floors of 16 by 24. A 50 by 20 sample
  // gives blocks 60 wide and 20 high. The row sits 20 pixels below the area's top to leave room
  // for the frame line.
  stFrameGeometry& g = m_placement.geometry;
  const wxRect area = DiagramArea();
  g.blockHeight = std::max(m_sampleRect.height, 16);
  g.blockWidth = std::max(m_sampleRect.width * 6 / 5, 24);
  g.height = g.blockHeight;
  g.left = area.x;
  g.top = area.y + 20;
  // The row's places share the diagram area (the gap before the connect code
  // takes one more), leaving one block's width for the arrow.
  const olv::protocol::stBlockWidthArea row{area.width, 0, g.blockWidth};
  // The pitch never drops below 24.
  g.pitch = std::max(olv::protocol::CalcBlockWidth(false, false, false, kRowSlots + 1, row), 24);
  if (wxWindow* sendType = FindWindow(kSendType)) {
    const wxRect list = sendType->GetRect();
    g.paletteLeft = list.x;
    // The palette starts 40 pixels below the send-type list.
    g.paletteTop = list.GetBottom() + 1 + 40;
  }
}

void CDataFormat::LayoutControls() {
  // Carries over from one page button to the next. kElements packs Cancel, then Next, then
  // Previous.
  int buttonShift = 0;
  // Called by LayoutElements for each element with the rectangle from the layout file.
  const auto place = [&](wxWindow& control, int id, wxRect& rect, const stUIElement& element) {
    // The error line's text follows the frame check.
    if (!element.textKey.empty() && id != kErrorLine) control.SetLabel(GetLangText(element.textKey));
    switch (id) {
      case kMsbFirst:
      case kLsbFirst: {
        // Fitted to their texts.
        const wxSize best = control.GetBestSize();
        control.SetSize(rect.x, rect.y, best.x, rect.height);
        break;
      }
      // Only the sample's rectangle is kept; the button itself stays hidden and unsized.
      case kSample: m_sampleRect = rect; break;
      case kCancelId:
      case kNextId:
      case kBackId: PackButtonRight(control, rect, buttonShift); break;
      case kFormatTip:
      case kToggleTip: control.Move(rect.GetPosition()); break;
      default: control.SetSize(rect); break;
    }
    // The process label's rectangle is where DiagramArea begins.
    if (id == kSendProcess) m_processRect = rect;
  };
  // If the elements cannot be laid out, nothing else here runs and the model geometry keeps its
  // earlier values.
  if (!LayoutElements(
          kElements, [this](int id) { return GetEditById(id); }, place))
    return;
  PlaceModelGeometry();
  // Blocks are rebuilt and placed on the new row only when a definition file was loaded.
  if (!m_model->DefinitionFile().empty()) {
    m_model->BuildDataBlocks(m_model->DefinitionFile());
    // Rebuilt blocks take their look from the palette: a constant code that
    // is off greys its blocks again.
    m_model->ApplyConstCodeBlocks(false);
    CSendFormat& format = m_model->SendFormat();
    const stFrameGeometry& g = m_placement.geometry;
    format.Layout(g.left, g.top, g.height, g.pitch, format.PlaceCount(), m_model.get(), false);
  }
  // Every input's tip is anchored again at its edit's new position.
  for (int id : kEditIds) {
    CLUEdit* input = GetEditById(id);
    if (wxWindow* edit = input->GetEdit())
      input->SetTipPlacement(0, edit->GetPosition().x, edit->GetPosition().y);
  }
  PlaceAddressMark();
  Refresh();
}

// The address's "*" stands after its unit "H", which follows the edit.
void CDataFormat::PlaceAddressMark() {
  // For example, an edit at x 100 and 80 wide ends at 180, and a unit at x 184 and 10 wide ends at
  // 194. The gap is then 194 + 2 - 180 = 16. A gap is never smaller than 2.
  CLUEdit* address = GetEditById(kAddress);
  wxWindow* unit = FindWindow(kAddressUnit);
  if (!address || !address->GetEdit() || !unit) return;
  const wxRect edit = address->GetEdit()->GetRect();
  const int unitRight = unit->GetPosition().x + unit->GetBestSize().x;
  address->SetUnitGap(std::max(2, unitRight + 2 - (edit.x + edit.width)), true);
}

// --- Drawing.

void CDataFormat::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  // The whole page is cleared, because the background style leaves the erasing to this handler.
  dc.Clear();
  dc.SetBackgroundMode(wxTRANSPARENT);
  for (const BlockList* list :
       {&m_model->FirstFrameBlocks(), &m_model->SecondFrameBlocks(), &m_model->DataBlocks()}) {
    for (const auto& entry : *list) {
      // A block that has been picked up is hidden, so it disappears from its palette list while it
      // is held.
      if (!entry || !entry->block.IsVisible()) continue;
      m_painter->DrawBlock(dc, entry->block, kEdgeOutline);
    }
  }
  // The list block a held block comes from: a red bar under it.
  if (m_dragged) {
    if (stListBlock* source = m_model->BlockOfItem(m_dragged)) {
      const BlockRect r = source->block.GetBoundingRect();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(*wxRED_BRUSH);
      // The bar is 10 pixels high and starts at the bottom of the source block's bounding
      // rectangle.
      dc.DrawRectangle(r.left, r.bottom, r.Width(), 10);
    }
  }
  const CSendFormat& format = m_model->SendFormat();
  // The row is drawn first, then every visible place that holds a block on top of it.
  m_painter->DrawSendFormat(dc, format);
  for (int i = 0; i < format.PlaceCount(); ++i) {
    const CFrameBlock& place = format.Place(i);
    if (place.IsVisible() && place.IsBound()) m_painter->DrawBlock(dc, place, kEdgeOutline);
  }
  // The frame line above the row, ending in the arrow picture.
  const wxRect area = DiagramArea();
  // The top is the area's top plus 20, so y comes to area.y + height / 2 - 4. For a height of 20
  // that is area.y + 6.
  const int y = m_placement.geometry.top - 20 + m_placement.geometry.height / 2 - 4;
  const int arrowWidth = m_arrow.IsOk() ? m_arrow.GetWidth() : 0;
  dc.SetPen(wxPen(wxColour(0, 0, 0)));
  // The line starts after the process label and stops where the arrow begins. Without an arrow it
  // runs to the area's right edge.
  dc.DrawLine(std::max(area.x, m_processRect.GetRight() + 1), y, area.GetRight() + 1 - arrowWidth, y);
  if (m_arrow.IsOk())
    dc.DrawBitmap(m_arrow, area.GetRight() + 1 - arrowWidth, y - m_arrow.GetHeight() / 2, true);
}

// --- Dragging.

void CDataFormat::OnLeftDown(wxMouseEvent& event) {
  // The palette is tested before the row. A press on a fixed palette block ends the handling
  // without trying the row.
  DropFocus();
  const wxPoint p = event.GetPosition();
  for (const auto& entry : m_model->DataBlocks()) {
    if (!entry || !entry->block.IsVisible() || !entry->block.HitTest(p.x, p.y)) continue;
    if (entry->block.IsFixed()) return;
    PickUp(entry->item.get(), false);
    return;
  }
  CSendFormat& format = m_model->SendFormat();
  int index = -1;
  // A block pressed on the row is taken off it and picked up, unless its source is fixed. The
  // diagrams are rebuilt at once so the emptied place shows.
  if (format.HitTest(p.x, p.y, &index) && format.Place(index).IsBound()) {
    FrameItem* item = format.Place(index).GetWnd();
    stListBlock* source = m_model->BlockOfItem(item);
    if (source && !source->block.IsFixed()) {
      format.RemoveAt(index, true);
      m_model->RebuildDiagrams(m_model->frameSettled);
      PickUp(item, true);
    }
  }
}

void CDataFormat::PickUp(FrameItem* item, bool fromFrame) {
  m_dragged = item;
  m_draggedFromFrame = fromFrame;
  m_dropIndex = -1;
  // The source block is hidden until the drag ends.
  if (stListBlock* source = m_model->BlockOfItem(item)) source->block.SetVisible(false, true);
  m_model->SendFormat().insertion_item = item;
  // Capturing the mouse makes motion and release arrive even outside the page.
  if (!HasCapture()) CaptureMouse();
  SetCursor(wxCursor(wxCURSOR_HAND));
  Refresh();
}

// Over a place of the row, the held block stands there; off the row it is
// taken out again. A full row refuses it silently.
void CDataFormat::DragOver(const wxPoint& point) {
  CSendFormat& format = m_model->SendFormat();
  int index = -1;
  // A place that is present but hidden does not count.
  const bool overPlace = format.HitTest(point.x, point.y, &index) && format.Place(index).IsVisible();
  if (!overPlace || index == m_dropIndex) {
    // Leaving the row takes back a provisional placement and rebuilds the diagrams.
    if (!overPlace && m_dropIndex >= 0) {
      format.RemoveAt(m_dropIndex, true);
      m_dropIndex = -1;
      m_model->RebuildDiagrams(m_model->frameSettled);
      Refresh();
    }
    return;
  }
  // Moving to another place first removes the provisional placement from the old one.
  if (m_dropIndex >= 0) {
    format.RemoveAt(m_dropIndex, true);
    m_dropIndex = -1;
  }
  stListBlock* source = m_model->BlockOfItem(m_dragged);
  if (!source) return;
  const int kind = source->block.Kind();
  // The insert happens only if the place accepts the block's kind. A refused insert leaves the
  // block off the row and shows no message.
  if (format.Place(index).AcceptsKind(kind) &&
      format.InsertAt(kind, index, m_dragged, source->block.FillColour(), source->block.IsComplement(),
                      source->block.InFirstList(), source->block.HasSuccessor(),
                      source->block.InSecondList())) {
    // The index is looked up again from the row rather than assumed from the place under the
    // pointer.
    m_dropIndex = format.FindWnd(m_dragged);
    m_model->RebuildDiagrams(m_model->frameSettled);
    // For a general remote, the frame texts are stored at every provisional placement.
    if (m_doc.RemoteType == kRemoteGeneral) m_model->StoreFrameTexts();
  }
  Refresh();
}

void CDataFormat::OnMotion(wxMouseEvent& event) {
  if (m_dragged) DragOver(event.GetPosition());
  event.Skip();
}

void CDataFormat::EndDrag(bool dropped, const wxPoint& point) {
  CSendFormat& format = m_model->SendFormat();
  // The drag state is cleared before any model call, so a repaint during the calls shows no held
  // block.
  FrameItem* item = m_dragged;
  m_dragged = nullptr;
  format.insertion_item = nullptr;
  if (HasCapture()) ReleaseMouse();
  SetCursor(wxNullCursor);
  if (dropped && m_dropIndex < 0 && DiagramArea().Contains(point)) {
    // Dropped in the row but on no place: appended as the last field.
    stListBlock* source = m_model->BlockOfItem(item);
    if (source) {
      // The search stops at the first visible, empty place that accepts the kind, whether or not
      // the insert then succeeds.
      for (int i = 0; i < format.PlaceCount(); ++i) {
        const CFrameBlock& place = format.Place(i);
        if (!place.IsVisible() || place.IsBound() || !place.AcceptsKind(source->block.Kind())) continue;
        if (format.InsertAt(source->block.Kind(), i, item, source->block.FillColour(),
                            source->block.IsComplement(), source->block.InFirstList(),
                            source->block.HasSuccessor(), source->block.InSecondList()))
          m_dropIndex = i;
        break;
      }
    }
  }
  bool timeData = false;
  if (m_dropIndex < 0) {
    // Nowhere taken: back where it came from.
    if (stListBlock* source = m_model->BlockOfItem(item)) {
      source->block.SetVisible(true, true);
      // A time-data block dropped but left unplaced leads to the time blocks being removed
      // afterwards.
      timeData = dropped && source->block.GetText() == "IDS_TIME_DATA";
    }
    m_model->OnFrameChanged(&format, 1);
  }
  m_dropIndex = -1;
  // Runs for every ended drag, even a cancelled one that put the block back.
  FrameChanged();
  if (!dropped) return;
  // A cancelled drag stops before the verify and time-data steps.
  m_model->CheckVerifyItems(m_model->HasVerifyItem(item) || m_model->HasVerifyItem2(item));
  // A second frame change follows only if any time blocks were removed.
  if (timeData && m_model->RemoveTimeBlocks() > 0) FrameChanged();
}

void CDataFormat::FrameChanged() {
  // The diagrams are rebuilt before the texts are stored and the frame is checked. A passing check
  // clears the error line; a failing one keeps the model's message.
  m_model->RebuildDiagrams(m_model->frameSettled);
  m_model->StoreFrameTexts();
  m_model->errorLine = m_model->CheckFrame() ? wxString() : m_model->errorLine;
  m_model->FollowFrame();
  ShowModelState();
  // The project is marked modified after every frame change, including a drop that returned the
  // block to its palette.
  ReportChange();
}

void CDataFormat::OnLeftUp(wxMouseEvent& event) {
  if (m_dragged) EndDrag(true, event.GetPosition());
}

void CDataFormat::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The point is unused, because the drag ends without a drop.
  if (m_dragged) EndDrag(false, wxPoint(-1, -1));
}

// Leaving the page ends a drag without a drop.
void CDataFormat::OnLeave(wxMouseEvent& event) {
  // Only a leave that actually lies outside the client area ends the drag.
  if (m_dragged && !GetClientRect().Contains(event.GetPosition())) {
    EndDrag(false, event.GetPosition());
    Refresh();
  }
  event.Skip();
}
