// The key configuration page's controls: made in the template's order, their
// events bound to the page's handlers, and their texts.
#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "keys/pages/PinPicker.h"
#include "platform/Paths.h"
#include "ui/ImageTipBtn.h"
#include "ui/PNGShow.h"
#include "ui/PngButton.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// Width handed to the pin picker through SetButtonWidth when the picker is made.
constexpr int kPinButtonWidth = 32;  // control 1123
// Row cap given to the saved key codes' grid by InitGrid.
constexpr int kSavedKeyRows = 137;

// Every picture path the page loads is built here, under the application's image folder.
wxString ImagePath(const wxString& name) { return platform::JoinPath(g_App.imageFolder, name); }

}  // namespace

// --- Creation.

void CKeyConfigDlg::CreateControls() {
  // The four group boxes are kept by position, and later code reaches them only by index: 0 frames
  // the pins, 1 the basic settings, 2 the saved keys or functions, 3 the driver mode, as
  // ApplyGroupTexts labels them.
  const int groupIds[4] = {kIoGroupId, kBasicGroupId, kKeysGroupId, kDriverGroupId};
  for (int i = 0; i < 4; ++i) m_groups[i] = new wxStaticBox(this, groupIds[i], wxString());
  CreateBasicControls();
  CreateDriverControls();
  CreateLcdControls();
  // Both page buttons start at the same fixed size; their place comes later from the layout.
  const wxSize buttonSize(kButtonWidth, kButtonHeight);
  new wxButton(this, kBackId, wxString(), wxDefaultPosition, buttonSize);
  new wxButton(this, kOutputId, wxString(), wxDefaultPosition, buttonSize);
  CreatePanels();
  // These start hidden; the controls that depend on the remote's kind are shown later by
  // ShowLcdControls and ShowActionRadios.
  for (int id : {kRemLabelId, kRemComboId, kActionClickId, kActionHoldId, kActionDoubleId, kSwitchOffTextId,
                 kSwitchPictureId, kSwitchOnTextId, kIoTipsId})
    FindWindow(id)->Hide();
}

// The two choices are kept as members because their entries are refilled and read later; the
// labels and check boxes are reached by id through FindWindow.
void CKeyConfigDlg::CreateBasicControls() {
  new wxStaticText(this, kKeypadLabelId, wxString());
  m_keypadCombo = new wxChoice(this, kKeypadComboId);
  new wxStaticText(this, kCodeTypeLabelId, wxString());
  m_codeTypeCombo = new wxChoice(this, kCodeTypeComboId);
  new wxCheckBox(this, kPressAndHoldId, wxString());
  new wxCheckBox(this, kDoubleButtonId, wxString());
}

void CKeyConfigDlg::CreateDriverControls() {
  // wxRB_GROUP starts a new radio group, so REM and REMDRV exclude each other, and the next radio
  // made with the flag starts a separate group.
  new wxRadioButton(this, kRemRadioId, "REM", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kRemdrvRadioId, "REMDRV");
  m_driverPicture = new CPngButton(this, kDriverPictureId);
  m_driverTips = CreateUserTipButton(this, kDriverTipsId, "IDS_DRIVER_TIPS");
  m_ioTips = CreateUserTipButton(this, kIoTipsId, "IDS_USER_TIPS50");
  // Only the paths are kept here; ShowDriverPicture picks one by m_doc.RemDrv.
  m_remdrvPicture = ImagePath("REMDRV.png");
  m_remPicture = ImagePath("REM.png");
}

// The REM pin, the action radios and the power switch of an LCD remote.
void CKeyConfigDlg::CreateLcdControls() {
  new wxStaticText(this, kRemLabelId, wxString());
  m_remCombo = new wxChoice(this, kRemComboId);
  new wxRadioButton(this, kActionClickId, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  new wxRadioButton(this, kActionHoldId, wxString());
  new wxRadioButton(this, kActionDoubleId, wxString());
  new wxStaticText(this, kSwitchOffTextId, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  m_switchPicture = new CPNGShow(this, kSwitchPictureId);
  // A switch image that fails to load only raises a message naming the file; creation goes on
  // without it.
  for (const char* name : {"Switch_Close.png", "Switch_Open.png"}) {
    if (!m_switchPicture->AddImage(ImagePath(name)))
      PlainMessageBox(wxString::Format("Load %s Failed!", name));
  }
  new wxStaticText(this, kSwitchOnTextId, wxString());
}

// The panels: key set-up, pin picker, saved key codes, send preview.
void CKeyConfigDlg::CreatePanels() {
  CreateKeySetPanel();
  CreatePinPicker();
  // The touch chip's keys take the picker's place.
  m_touchKeys = new CKeyDlg(this, m_doc);
  // Any edit in the touch keys marks the page modified.
  m_touchKeys->SetChangedHandler([this] { MarkModified(); });
  m_touchKeys->Hide();
  // The grid is made in two steps, and InitGrid needs the window that Create gives it.
  m_grid = new CIRGridCtrl();
  m_grid->Create(this, kGridId);
  InitGrid();
  CreateFunctionPanels();
  // With no factory, or none registered, m_preview stays empty.
  if (SendPreviewFactory factory = GetSendPreviewPanelFactory()) m_preview = factory(this);
  // m_previewArea always holds a window, either the preview's own or a plain white panel, so the
  // layout can size and show it in both cases.
  m_previewArea = m_preview ? m_preview->GetWindow() : new wxPanel(this, wxID_ANY);
  if (!m_preview) m_previewArea->SetBackgroundColour(*wxWHITE);
}

void CKeyConfigDlg::CreateKeySetPanel() {
  auto* keySet = new CKeySetDlg(this, m_doc);
  m_keySet = keySet;
  // A pin freed by the key set gets its picker button enabled only when the chosen package has
  // that pin.
  keySet->SetPinFreedHandler([this](const wxString& pin) {
    m_picker->SetPinState(pin, m_picker->Model().PackageHasPin(m_doc.GetPackageName(), pin));
  });
  // The picker refreshes first; then KeyLinesChanged stores the lines in the document and syncs
  // the key panel, and the REM list is rebuilt without a reset, so it sees the new lines.
  keySet->SetLinesChangedHandler([this] {
    m_picker->RefreshButtons();
    KeyLinesChanged();
    FillRemPinList(false);
    MarkModified();
  });
}

void CKeyConfigDlg::CreatePinPicker() {
  m_picker = new CIOSetDlg(this);
  m_picker->SetButtonWidth(kPinButtonWidth);
  // The handler's result tells the picker whether the drop was taken; DropPin refuses drops
  // outside the key set area or while the pin rules run.
  m_picker->SetDropHandler([this](const wxPoint& point, const wxString& pin) { return DropPin(point, pin); });
  // The rules work on the key set's lines and the picker's model, so CreateKeySetPanel must run
  // before this, as CreatePanels orders it.
  m_rules = std::make_unique<CKeyPinRules>(m_keySet->KeyLines(), m_picker->Model());
}

void CKeyConfigDlg::InitGrid() {
  m_grid->InitCodeGrid(CIRGridCtrl::kDisplayMode);
  m_grid->SetColumnWidths(kGridColumnWidth);
  m_grid->SetMaxRows(kSavedKeyRows);
}

// The function panel and the key panel the functions are dropped on.
void CKeyConfigDlg::CreateFunctionPanels() {
  m_funcPanel = new CFuncDlg(this, m_doc);
  m_funcPanel->Hide();
  if (KeyPanelFactory factory = GetKeyPanelFactory()) m_keyPanel = factory(this, m_doc);
  // True only when a key panel exists and the key set agrees to host it; otherwise the panel is
  // its own window, sized and shown by the layout code.
  m_keyPanelHosted = m_keyPanel && m_keySet->HostKeyPanel(m_keyPanel);
  // The function panel asks for the key panel each time through this lambda, so it gets m_keyPanel
  // as it is then, empty included.
  m_funcPanel->SetKeyPanelSource([this] { return m_keyPanel; });
  m_dragCursor = LoadCursorResource(IDC_DRAG_BLOCK);
}

// --- Events.

void CKeyConfigDlg::BindEvents() {
  BindControlEvents();
  BindKeyLineMessages();
  BindPanelRelays();
  BindFunctionMessages();
  Bind(wxEVT_SHOW, &CKeyConfigDlg::OnShowPage, this);
}

void CKeyConfigDlg::BindControlEvents() {
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnBack(); }, kBackId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOutput(); }, kOutputId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnKeypadChange(); }, kKeypadComboId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnCodeTypeChange(); }, kCodeTypeComboId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnRemPinChange(); }, kRemComboId);
  // Binding with a first and last id covers every id between them, so these handlers rely on the
  // radios' ids being consecutive.
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnDriverMode(event.GetId()); }, kRemRadioId,
      kRemdrvRadioId);
  Bind(
      wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { OnActionRadio(event.GetId()); }, kActionClickId,
      kActionDoubleId);
  // The check box's new state goes straight to SetPressAndHold.
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent& event) { SetPressAndHold(event.IsChecked()); }, kPressAndHoldId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDoubleButton(); }, kDoubleButtonId);
}

// The messages of the pages and the shell about the key lines, the chip and its package.
void CKeyConfigDlg::BindKeyLineMessages() {
  Bind(WM_KEY_CELL_EDIT, &CKeyConfigDlg::OnKeyCellEdit, this);
  Bind(WM_GLOBAL_SEL_TEXT, &CKeyConfigDlg::OnPackageOffered, this);
  Bind(WM_KEY_LIST_CHANGED, [this](CShellMessageEvent& event) {
    // Flag 0 runs the rules without the package-change behaviour that ChangePackage asks for with
    // 1; SetResult(1) tells the sender the message was handled.
    ApplyPinRules(0);
    event.SetResult(1);
  });
  Bind(WM_KEYCFG_DRIVER_MODE, [this](CShellMessageEvent& event) {
    OnChipDriverMode();
    // The chip's driver mode is applied before the key set loads the chip's defaults.
    m_keySet->LoadChipDefaults();
    event.SetResult(1);
  });
  Bind(WM_KEYCFG_REFRESH, [this](CShellMessageEvent& event) {
    FillRemPinList(false);
    event.SetResult(1);
  });
  // Relayed to the key set-up panel.
  Bind(WM_KEY_PIN_CHANGED, [this](CShellMessageEvent& event) {
    m_keySet->OnPinChanged(event.GetString(), static_cast<long>(event.LParam()));
    // The key set's edited lines are then stored in the document.
    KeyLinesChanged();
    event.SetResult(1);
  });
}

// What one hosted panel tells the others.
void CKeyConfigDlg::BindPanelRelays() {
  // The key panel's selected code goes to the send preview.
  const auto forwardToPreview = [this](CShellMessageEvent& event) {
    // Events whose source is the preview itself are not sent back to it, so a preview message
    // cannot loop; with no preview nothing is forwarded.
    if (m_preview && event.GetEventObject() != m_preview->GetWindow())
      SendShellMessage(m_preview->GetWindow(), event.GetEventType(), event.WParam(), event.LParam());
  };
  Bind(WM_SEND_PREVIEW, forwardToPreview);
  Bind(WM_SEND_PREVIEW_CLEAR, forwardToPreview);
  Bind(WM_KEYDLG_CHOICE, [this](CShellMessageEvent& event) {
    // Both the key set and, when present, the key panel get the same touch choice, so the two stay
    // in step.
    m_keySet->OnTouchChoice(static_cast<long>(event.WParam()), static_cast<long>(event.LParam()));
    if (m_keyPanel)
      m_keyPanel->OnTouchChoice(static_cast<long>(event.WParam()), static_cast<long>(event.LParam()));
    // A touch key in use holds its pin: the LED leaves it.
    HoldProjectPins();
    // Rules run after the held pins are refreshed, so the LED choices see the new holds.
    ApplyPinRules(0);
    event.SetResult(1);
  });
  Bind(WM_FUNC_BTN_SET, [this](CShellMessageEvent& event) {
    // FuncBtnOf reads the function and the key button out of the message.
    const stFuncBtnMessage set = FuncBtnOf(event);
    m_keySet->OnFunctionSet(set.function, set.button);
    event.SetResult(1);
  });
  Bind(WM_FUNC_BTN_CLEAR, [this](CShellMessageEvent& event) {
    m_keySet->OnFunctionClear(FuncBtnOf(event).button);
    event.SetResult(1);
  });
}

// The functions on keys and the power switch's state.
void CKeyConfigDlg::BindFunctionMessages() {
  Bind(WM_PICTURE_SELECT, [this](wxCommandEvent& event) {
    // The switch picture's selected index becomes the document's button state.
    m_doc.ButtonState = event.GetInt();
    OnButtonStateChanged();
    MarkModified();
  });
  Bind(WM_KEY_FUNC_ASSIGN, &CKeyConfigDlg::OnKeyFuncAssign, this);
  Bind(WM_KEYSET_SELECT, &CKeyConfigDlg::OnKeySetSelect, this);
  Bind(WM_KEY_RECORD, &CKeyConfigDlg::OnKeyRecord, this);
}

// --- Texts.

void CKeyConfigDlg::ApplyLanguage() {
  // Each label is set through FindWindow, so every id here must belong to a control CreateControls
  // made.
  const std::pair<int, const char*> texts[] = {
      {kBackId, "IDS_PRE"},
      {kOutputId, "IDS_OUTPUT"},
      {kKeypadLabelId, "IDS_KEYPAD_TYPE"},
      {kCodeTypeLabelId, "IDS_STATIC_CODE_TYPE"},
      {kPressAndHoldId, "IDS_CHK_PRESSANDHOLD"},
      {kDoubleButtonId, "IDS_CHK_DOUBLEBUTTON"},
      {kRemLabelId, "IDS_REM_PIN"},
      {kActionClickId, "IDS_RADIO_CLICK"},
      {kActionHoldId, "IDS_RADIO_PRESSANDHOLD"},
      {kActionDoubleId, "IDS_RADIO_DOUBLECLICK"},
      {kSwitchOffTextId, "IDS_SWITCH_CLOSE"},
      {kSwitchOnTextId, "IDS_SWITCH_OPEN"},
  };
  for (const auto& [id, key] : texts) FindWindow(id)->SetLabel(GetLangText(key));
  // The combos' entries are language texts, so they are rebuilt; their selections come back from
  // the document.
  FillKeypadCombo();
  FillCodeTypeCombo();
  ApplyGroupTexts();
  if (m_preview) m_preview->ApplyLanguage();
  m_keySet->ApplyLanguage();
  m_funcPanel->ApplyLanguage();
  ApplyGridHeaders();
  // Radio widths and the switch row's positions follow the label lengths, so both are refit after
  // the texts change.
  FitActionRadios();
  LayoutPowerSwitch();
}

void CKeyConfigDlg::ApplyGroupTexts() {
  // The pin group has no caption for a touch chip, whose touch keys take the picker's place.
  m_groups[0]->SetLabel(m_touch ? wxString() : GetLangText("IDS_DRAG_REMINDER"));
  m_groups[1]->SetLabel(GetLangText("IDS_BASE_SETTING"));
  m_groups[2]->SetLabel(GetLangText(IsLcd() ? "IDS_FUN_KEY_CONFIG" : "IDS_SAVED_KEY_VALUE"));
  m_groups[3]->SetLabel(GetLangText("IDS_DRIVER_MODE"));
}

void CKeyConfigDlg::ApplyGridHeaders() {
  const char* headers[] = {"IDS_INDEX", "IDS_KEYCODE", "IDS_ILLUSTRATION", "IDS_ACTION"};
  // Row 0 of the grid holds the column headers.
  for (int column = 0; column < 4; ++column) m_grid->SetItemText(0, column, GetLangText(headers[column]));
  m_grid->Refresh();
}

void CKeyConfigDlg::FillKeypadCombo() {
  m_keypadCombo->Clear();
  // A touch chip offers a single keypad kind, so the choice is shown but disabled.
  if (m_touch) {
    m_keypadCombo->Append(GetLangText("IDS_TOUCH"));
    m_keypadCombo->SetSelection(0);
    m_keypadCombo->Disable();
    return;
  }
  m_keypadCombo->Append(GetLangText("IDS_STEP"));
  m_keypadCombo->Append(GetLangText("IDS_MATRIX"));
  // A Keypad equal to kKeypadMatrix selects entry 1, Matrix; any other value selects Step.
  m_keypadCombo->SetSelection(m_doc.Keypad == kKeypadMatrix ? 1 : 0);
  m_keypadCombo->Enable();
}

void CKeyConfigDlg::FillCodeTypeCombo() {
  m_codeTypeCombo->Clear();
  m_codeTypeCombo->Append(GetLangText("IDS_GENERATIVE_CODE"));
  m_codeTypeCombo->Append(GetLangText("IDS_CONDITIONAL_CODE"));
  // A CodeType of 1 selects the conditional code; 0 or any other value selects the generative
  // code.
  m_codeTypeCombo->SetSelection(m_doc.CodeType == 1 ? 1 : 0);
}
