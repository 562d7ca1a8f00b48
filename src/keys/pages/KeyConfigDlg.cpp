// The key configuration page's flow: loading from and saving to the project,
// the output, the handlers of its controls and the one-time guide. Its
// controls, layout, pins and functions on keys are in the KeyConfig*.cpp
// files beside this one.
#include "keys/pages/KeyConfigDlg.h"

#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "keys/KeyChipDefaults.h"
#include "keys/KeyConfigModel.h"
#include "keys/KeyConfigSection.h"
#include "keys/KeyGuide.h"
#include "keys/KeySlots.h"
#include "keys/KeySourceGeneration.h"
#include "keys/OutputCommand.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyDlg.h"
#include "keys/pages/PinPicker.h"
#include "ui/OneTimeGuide.h"
#include "ui/ImageTipBtn.h"
#include "ui/PNGShow.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>

wxIMPLEMENT_ABSTRACT_CLASS(CKeyConfigDlg, CSubBaseDlg);

namespace {

constexpr char kClassName[] = "CKeyConfigDlg";

}  // namespace

CKeyConfigDlg::CKeyConfigDlg(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  CreateControls();
  BindEvents();
  ShowDriverPicture();
  InitLayout(LayoutFile("KeyConfigPage.ini"), LayoutPrefix("A"));
  ApplyLanguage();
}

CKeyConfigDlg::~CKeyConfigDlg() = default;

// --- Shared helpers.

bool CKeyConfigDlg::IsLcd() const { return IsLcdRemote(m_doc.RemoteType); }

void CKeyConfigDlg::MarkModified() {
  m_doc.SetModified(true, kClassName);
  if (IShellWindow* main = GetShellWindow()) main->RefreshTitle();
}

void CKeyConfigDlg::SyncKeyPanel() {
  if (!m_keyPanel) return;
  const CKeyLineSet& lines = m_keySet->KeyLines();
  m_keyPanel->SetupKeys(lines.Keypad(), lines.LineLimit(), lines.CountsInUse(), m_touch);
}

// --- Loading and saving.

bool CKeyConfigDlg::LoadFromProject() {
  m_touch = ::IsTouchChip(m_doc.GetMcuName());
  m_groups[0]->SetLabel(m_touch ? wxString() : GetLangText("IDS_DRAG_REMINDER"));
  SetUpKeypadForProject();
  LoadPickerForProject();
  ShowControlsForProject();
  if (!m_doc.UseFormatTemplate() || m_touch) {
    if (!ApplyKeyConfig()) return false;
  }
  RefreshPinAvailability();
  if (m_touch) ApplyPinRules(0);
  SelectDriverModeRadio();
  m_loadingGuard = true;
  OnDriverMode(m_doc.RemDrv == 1 ? kRemdrvRadioId : kRemRadioId);
  if (m_doc.UseFormatTemplate() && !m_touch) ShowKeyOptions();
  m_touchKeys->ShowTouchKeyFlags();
  return true;
}

void CKeyConfigDlg::SetUpKeypadForProject() {
  // A new project's keypad: an LCD remote's step keypad has its VSS line.
  if (m_doc.UseFormatTemplate()) SetDocKeypad(m_doc, m_doc.Keypad);
  const int limit = KeyLineLimit(m_touch, m_doc.RemoteType, m_doc.Keypad);
  m_grid->ResetRows();
  if (IsLcd()) LoadFunctionPanel();
  m_keySet->SetupKeypad(m_doc.Keypad, limit);
  SyncKeyPanel();
  ShowActionRadios();
}

// The chip's pins and packages, the project's package applied, then the
// LED the document holds among the package's pins.
void CKeyConfigDlg::LoadPickerForProject() {
  const wxString chipIni = ChipIniPath();
  m_picker->LoadPins(chipIni);
  m_picker->LoadPackages(chipIni);
  m_picker->Model().ApplyPackage(m_doc.GetPackageName());
  m_picker->RefreshButtons();
  HoldProjectPins();
  m_keySet->ApplyLedSetting(ReadSection<KeysSection>(m_doc).ledPin);
}

void CKeyConfigDlg::ShowControlsForProject() {
  const bool lcd = IsLcd();
  ShowLcdControls(lcd);
  if (IsLcdStandardRemote(m_doc.RemoteType)) FillRemPinList(false);
  if (!lcd) FillCodeTypeCombo();
  if (lcd) m_switchPicture->ShowImage(m_doc.ButtonState ? 1 : 0);
  m_picker->Show(!m_touch);
  m_touchKeys->Show(m_touch);
  FillKeypadCombo();
  PlacePanels();
}

void CKeyConfigDlg::SelectDriverModeRadio() {
  static_cast<wxRadioButton*>(FindWindow(m_doc.RemDrv == 1 ? kRemdrvRadioId : kRemRadioId))->SetValue(true);
}

void CKeyConfigDlg::ShowKeyOptions() {
  static_cast<wxCheckBox*>(FindWindow(kPressAndHoldId))->SetValue(m_doc.PressAndHold == 1);
  static_cast<wxCheckBox*>(FindWindow(kDoubleButtonId))->SetValue(m_doc.DoubleButton == 1);
}

void CKeyConfigDlg::RefreshView(int keep) {
  if (keep) return;
  m_dragSource = nullptr;
  m_funcPanel->Clear();
  if (m_keyPanel) m_keyPanel->ClearKeys();
  // The frame of a key of the project before goes with its keys.
  if (m_preview) SendShellMessage(m_preview->GetWindow(), WM_SEND_PREVIEW_CLEAR);
  m_keySet->ClearView();
  m_grid->ResetRows();
  m_remCombo->Clear();
  for (int id : {kActionClickId, kActionHoldId, kActionDoubleId}) FindWindow(id)->Enable();
  static_cast<wxRadioButton*>(FindWindow(kActionClickId))->SetValue(true);
  Refresh();
}

wxString CKeyConfigDlg::DescribeKindChangeLoss(int newRemoteType) {
  stKeySetupHeld held;
  held.linePins = m_keySet->KeyLines().PinsInUse();
  held.keysSet = m_keyPanel ? m_keyPanel->CountKeysSet() : 0;
  held.lcd = IsLcd();
  held.ledPin = m_keySet->LedPin();
  held.remDrv = m_doc.RemDrv;
  held.newRemDrv = m_doc.DefaultRemDrvFor(newRemoteType);
  held.matrix = m_doc.Keypad == kKeypadMatrix;
  return KindChangeLossText(held);
}

bool CKeyConfigDlg::ApplyKeyConfig() {
  const wxString path = m_doc.GetProjectFilePath();
  if (!path.empty()) ReadKeyConfigKeys(CProjectFile(path), m_doc);
  if (IsLcd()) {
    m_funcPanel->RefreshForState(m_doc.ButtonState != 0);
    m_funcPanel->RefreshForMode(m_doc.ButtonMode);
  }
  // Key pins that do not match the stored keypad size are named; the page
  // skips only the keypad's sizing, and the project opens.
  if (!m_touch) LoadKeyPins(false);
  SyncKeyPanel();
  if (!path.empty()) LoadKeyPanel(CProjectFile(path));
  HoldProjectPins();
  ApplyStoredLedSetting();
  if (IsLcd()) {
    m_switchPicture->ShowImage(m_doc.ButtonState ? 1 : 0);
    static_cast<wxRadioButton*>(FindWindow(kActionClickId + m_doc.ButtonMode))->SetValue(true);
    ApplyButtonMode();
  }
  if (IsLcdStandardRemote(m_doc.RemoteType)) FillRemPinList(false);
  ShowKeyOptions();
  return true;
}

void CKeyConfigDlg::ApplyStoredLedSetting() {
  const wxString stored = ReadSection<KeysSection>(m_doc).ledPin;
  m_keySet->ApplyLedSetting(stored);
  if (stored.empty() || !m_keySet->LedPin().empty()) return;
  const stLedNotice notice = RefusedLedPinNotice(
      stored, {}, m_rules->Held(), m_keySet->KeyLines().PinsInUse(), m_doc.GetPackageName(), IsLcd());
  MarkModified();
  // No box stays ticked without its pin: the LED is off when the notice says so.
  m_keySet->ApplyLedSetting(wxString());
  LangMessageBox("", kNoticeOk, notice.key, notice.args[0], notice.args[1]);
}

// The key panel takes its keys' codes back, or tells the page the functions
// its keys held.
void CKeyConfigDlg::LoadKeyPanel(const CProjectFile& file) {
  if (!m_keyPanel) return;
  if (m_keyPanelHosted)
    m_keySet->LoadKeyCodes(file, IsLcd());
  else
    m_keyPanel->LoadKeys(file);
}

bool CKeyConfigDlg::SaveToProject() {
  const wxString path = m_doc.GetProjectFilePath();
  if (path.empty()) return true;
  // No key is saved with a function the frame does not send.
  DropFunctionsNotSent();
  const CProjectFile file(path);
  bool ok = true;
  ok &= m_keySet->WriteKeys(file);
  if (m_keyPanel) ok &= m_keyPanel->WriteKeys(file);
  if (m_touch) ok &= m_touchKeys->SaveTouchKeys(file);
  ok &= WriteKeyConfigKeys(file, m_doc);
  return ok;
}

bool CKeyConfigDlg::CheckAndApply() { return IsLcd() ? GenerateLcdKeyHeader() : GenerateKeySources(); }

void CKeyConfigDlg::FillKeySetupInput(stKeySetupInput& input) const {
  input.lines = &m_keySet->KeyLines();
  input.touch = m_touch;
  input.led = m_keySet->LedChoice();
  if (m_touch) {
    IKeySetPanel* keySet = m_keySet;
    input.checkTouchKeys = [keySet] { return keySet->CheckTouchKeys(); };
  }
}

bool CKeyConfigDlg::GenerateLcdKeyHeader() {
  stLcdKeySources input;
  FillKeySetupInput(input);
  input.writeKeyActions = [this] { return WriteKeyActionDefines(); };
  return static_cast<bool>(
      GenerateLcdKeySources(m_doc, input, g_App.templateFolder, g_App.GetProtocolFolder(m_doc.RemoteType)));
}

bool CKeyConfigDlg::GenerateKeySources(std::vector<stWrittenFile>* written) {
  const std::vector<stSavedKeyRow> rows = SavedKeyGridRows();
  stGeneralKeySources input;
  FillKeySetupInput(input);
  input.savedKeyRows = &rows;
  if (IKeyPanel* panel = m_keyPanel) {
    input.writeTable = [panel](const wxString& path, const KeyNameMap& names, std::string* written) {
      return panel->WriteKeyCommandTable(path, names, written);
    };
    if (m_touch) input.touchKeys = panel->TouchKeySettings();
  }
  stKeyGenerationResult result = GenerateGeneralKeySources(m_doc, input, g_App.templateFolder);
  if (written) written->swap(result.written);
  return static_cast<bool>(result);
}

std::vector<stSavedKeyRow> CKeyConfigDlg::SavedKeyGridRows() const {
  std::vector<stSavedKeyRow> rows;
  for (int row = 1; row < m_grid->GetRowCount(); ++row) {
    rows.push_back({m_grid->GetItemText(row, CIRGridCtrl::kCodeColumn).Strip(wxString::both),
                    m_grid->GetItemText(row, CIRGridCtrl::kTextColumn)});
  }
  return rows;
}

void CKeyConfigDlg::FillSavedKeyGrid() {
  m_grid->ResetRows();
  int row = 1;
  const std::vector<CDocManage::stKeyValue>& records = m_doc.KeyValues();
  for (const stSavedKeyRow& saved : DocSavedKeyRows(m_doc)) {
    if (!m_grid->AppendRow(true)) break;
    m_grid->SetCellText(row, CIRGridCtrl::kCodeColumn, saved.codeText);
    m_grid->SetCellText(row, CIRGridCtrl::kTextColumn, saved.text);
    // By the key panel's rule: a code its key could not hold in the table.
    m_grid->MarkWideCode(row,
                         KeyCodeTooWide(records[static_cast<std::size_t>(row - 1)].code, m_doc.CommandBits));
    ++row;
  }
  m_grid->Refresh();
}

void CKeyConfigDlg::OnPageShown() {
  if (m_keySet) m_keySet->PrepareDiagram();
  if (IsLcd()) {
    m_funcPanel->RefreshForState(m_doc.ButtonState != 0);
    if (m_keyPanel) m_keyPanel->SetButtonState(m_doc.ButtonState);
    m_funcPanel->RefreshForMode(m_doc.ButtonMode);
    ReloadFunctionButtons();
    // Also after a block was dragged out of the frame on the data-format page.
    DropFunctionsNotSent();
    m_driverTips->Hide();
    m_ioTips->Hide();
    if (IsLcdStandardRemote(m_doc.RemoteType)) FillRemPinList(false);
    return;
  }
  if (m_preview) m_preview->RefreshTip();
  FillSavedKeyGrid();
  m_driverTips->Show();
  m_ioTips->Show(ChipShowsKeyPinTips(m_doc.GetMcuName()));
}

bool CKeyConfigDlg::AddSavedKey(std::uint16_t code, const wxString& text) {
  const wxString problem = KeyTextProblem(text);
  if (!problem.empty()) {
    if (problem == "IDS_KEY_TEXT_SEPARATOR")
      LangMessageBox("", kNoticeOk, problem, text);
    else
      LangMessageBox(problem);
    return false;
  }
  m_doc.AddKeyValue(code, text);
  FillSavedKeyGrid();
  MarkModified();
  return true;
}

// --- Handlers.

void CKeyConfigDlg::OnBack() {
  refreshPending = 1;
  RequestPreviousPage(1, 0);
}

void CKeyConfigDlg::OnOutput() {
  IShellWindow* shell = GetShellWindow();
  // What an earlier output has to say comes before anything this one says.
  if (shell) shell->ShowWaitingBuildNotices();
  // A general remote's key sources reach the output from memory as well.
  std::vector<stWrittenFile> keySources;
  if (IsLcd() && !ConfirmClockKeysForOutput()) return;
  if (!(IsLcd() ? CheckAndApply() : GenerateKeySources(&keySources))) return;
  if (shell && !shell->MakeProjectFolderWritable()) return;
  const stOutputResult result = BuildOutputFolder(m_doc, &keySources);
  if (!result.Succeeded()) {
    if (result.path.empty())
      LangMessageBox(result.messageKey);
    else
      LangMessageBox("", kNoticeOk, result.messageKey, result.path);
    return;
  }
  // The folder is made and whole: it is offered once the project is saved,
  // and also when the save failed (which shows its own message first).
  const bool saved = SendShellMessage(wxGetTopLevelParent(this), WM_SAVE_PROJECT) != 0;
  // A frame too long for its repeat period is sent all the same, a gap after the one before.
  if (m_preview && m_keyPanel && !IsLcd()) {
    const wxString notice = m_preview->OutputPeriodNotice(m_keyPanel->KeyCodesInUse());
    if (!notice.empty()) PlainMessageBox(notice);
  }
  if (shell) shell->ReportBuildDone(m_doc.GetOutputFolder(), saved);
}

// The page shows the keypad it has until the user agrees to the change: the
// list goes back to it at once, and the question comes once the list has
// closed and the page is drawn.
void CKeyConfigDlg::OnKeypadChange() {
  const int index = m_keypadCombo->GetSelection();
  if (m_touch || index == m_doc.Keypad) return;
  m_keypadCombo->SetSelection(m_doc.Keypad == kKeypadMatrix ? 1 : 0);
  CallAfter([this, index] { ChangeKeypadWhenAgreed(index); });
}

void CKeyConfigDlg::ChangeKeypadWhenAgreed(int index) {
  if (index == m_doc.Keypad) return;
  Update();
  if (LangMessageBox("IDS_CHANGE_KEYPAD", kNoticeOkCancel) != kNoticeAnswerOk) return;
  m_keypadCombo->SetSelection(index);
  ResetKeypad(index);
  WriteSectionField(m_doc, &KeysSection::keyPins, wxString());
  KeyLinesChanged();
  Refresh();
  Update();
  MarkModified();
}

void CKeyConfigDlg::ResetKeypad(int keypad) {
  m_keySet->ApplyLedSetting(m_keySet->LedSetting());
  MarkKeyPins();
  SetDocKeypad(m_doc, keypad);
  m_keySet->SetupKeypad(keypad, KeyLineLimit(m_touch, m_doc.RemoteType, keypad));
  SyncKeyPanel();
  ShowActionRadios();
  ApplyPinRules(1);
}

void CKeyConfigDlg::OnCodeTypeChange() {
  const int index = m_codeTypeCombo->GetSelection();
  if (index == m_doc.CodeType) return;
  m_doc.CodeType = index;
  MarkModified();
}

void CKeyConfigDlg::OnDriverMode(int id) {
  m_doc.RemDrv = id == kRemdrvRadioId ? 1 : 0;
  HoldProjectPins();  // the driver's pin is named by the driver
  ShowDriverPicture();
  if (!m_loadingGuard) MarkModified();
  m_loadingGuard = false;
}

void CKeyConfigDlg::OnChipDriverMode() {
  const bool remdrv = ChipDriverIsRemdrv(ChipIniPath(), m_doc.GetPackageName());
  const int id = remdrv ? kRemdrvRadioId : kRemRadioId;
  static_cast<wxRadioButton*>(FindWindow(id))->SetValue(true);
  m_loadingGuard = false;
  OnDriverMode(id);
}

void CKeyConfigDlg::OnRemPinChange() {
  const int index = m_remCombo->GetSelection();
  m_doc.RemPinIndex = index;
  m_doc.RemPinText = index < 0 ? wxString() : m_remCombo->GetString(index);
  RefreshPinAvailability();
  ApplyPinRules(0);
  MarkModified();
}

void CKeyConfigDlg::SetPressAndHold(bool on) {
  if (on == (m_doc.PressAndHold == 1)) return;
  if (!on && m_doc.TimerOption && !ConfirmTimerOff()) return;
  EnableHoldAction(on);
  m_doc.PressAndHold = on ? 1 : 0;
  MarkModified();
}

// Press-and-hold off takes the clock display with it: false (the box ticked
// again) unless the user agrees; then the pages showing the clock refresh.
// The question names the box as the other-settings page captions it.
bool CKeyConfigDlg::ConfirmTimerOff() {
  if (LangMessageBox("", kNoticeOkCancel, "IDS_TIMER_CLOSE", GetLangText("IDS_CLOCK_SHOW")) !=
      kNoticeAnswerOk) {
    static_cast<wxCheckBox*>(FindWindow(kPressAndHoldId))->SetValue(true);
    return false;
  }
  if (IShellWindow* main = GetShellWindow()) {
    if (CSubBaseDlg* other = main->FindPage(kOtherPageId)) SendShellMessage(other, WM_OTHER_REFRESH);
    if (CSubBaseDlg* lcd = main->FindPage(kLcdConfigId)) SendShellMessage(lcd, WM_LCD_REFRESH);
  }
  return true;
}

void CKeyConfigDlg::OnDoubleButton() {
  const bool on = static_cast<wxCheckBox*>(FindWindow(kDoubleButtonId))->GetValue();
  m_doc.DoubleButton = on ? 1 : 0;
  EnableDoubleAction(on);
  MarkModified();
}

void CKeyConfigDlg::EnableHoldAction(bool on) {
  if (!on && m_doc.ButtonMode == 1) SelectClickAction();
  FindWindow(kActionHoldId)->Enable(on);
}

void CKeyConfigDlg::EnableDoubleAction(bool on) {
  if (!on && m_doc.ButtonMode == 2) SelectClickAction();
  FindWindow(kActionDoubleId)->Enable(on);
}

void CKeyConfigDlg::SelectClickAction() {
  m_doc.ButtonMode = 0;
  static_cast<wxRadioButton*>(FindWindow(kActionClickId))->SetValue(true);
  ApplyButtonMode();
}

void CKeyConfigDlg::OnActionRadio(int id) {
  const int mode = id - kActionClickId;
  if (mode == m_doc.ButtonMode) return;
  m_doc.ButtonMode = mode;
  ApplyButtonMode();
  MarkModified();
}

void CKeyConfigDlg::ApplyButtonMode() {
  m_funcPanel->RefreshForMode(m_doc.ButtonMode);
  if (m_keyPanel) m_keyPanel->SetButtonMode(m_doc.ButtonMode);
  m_keySet->ClearKeyMarks();
  m_keySet->RefreshLines();
}

void CKeyConfigDlg::OnButtonStateChanged() {
  m_funcPanel->RefreshForState(m_doc.ButtonState != 0);
  if (m_keyPanel) m_keyPanel->SetButtonState(m_doc.ButtonState);
  m_keySet->ClearKeyMarks();
}

void CKeyConfigDlg::OnKeyCellEdit(CKeyCellEditEvent& event) { event.SetResult(0); }

// --- The one-time guide.

void CKeyConfigDlg::OnShowPage(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown() || !IsKeyPageGuideArmed()) return;
  if (!KeyPageGuideWanted(GetUserIniPath(), m_doc.RemoteType, m_doc.CodeMode)) return;
  DisarmKeyPageGuide();
  CallAfter([this] { ShowGuide(); });
}

void CKeyConfigDlg::ShowGuide() {
  const std::vector<wxString> pictures =
      CollectGuidePictures(GuideListFile(g_App.GetProtocolFolder(FrameworkKindOf(m_doc.RemoteType)),
                                         m_doc.RemoteType, m_doc.CodeMode),
                           m_doc.GetMcuName());
  RunOneTimeGuide(this, pictures,
                  [&doc = m_doc] { SuppressKeyPageGuide(GetUserIniPath(), doc.RemoteType, doc.CodeMode); });
}
