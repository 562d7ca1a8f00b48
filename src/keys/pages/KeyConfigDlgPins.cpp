// The key configuration page's pins: the key lines and the pin picker kept
// consistent by the pin rules, pins dropped on the lines, the REM pin list
// and the package change.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "keys/KeyConfigSection.h"
#include "keys/KeyConfigModel.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/PinPicker.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/choice.h>

wxString CKeyConfigDlg::ChipIniPath() const {
  return KeyChipIniPath(g_App.GetIcFolder(FrameworkKindOf(m_doc.RemoteType)), m_doc.GetMcuName());
}

void CKeyConfigDlg::KeyLinesChanged() {
  StoreKeyLines(m_doc, m_keySet->KeyLines());
  m_keySet->RefreshLines();
  SyncKeyPanel();
}

bool CKeyConfigDlg::LoadKeyPins(bool noCheck) {
  const bool matches = m_rules->LoadKeyPins(ReadSection<KeysSection>(m_doc).keyPins, DocKeyLineCounts(m_doc),
                                            m_doc.VssRow == 1, m_doc.GetPackageName(), noCheck);
  m_picker->RefreshButtons();
  m_keySet->RefreshLines();
  if (!matches) {
    const wxString path = m_doc.GetProjectFilePath();
    LangMessageBox("", kNoticeOk, "IDS_KEY_CNT_NO_MATH", path,
                   StoredKeyLineCounts(CProjectFile(path), m_doc.Keypad));
    return false;
  }
  return true;
}

void CKeyConfigDlg::ApplyPinRules(int flag) {
  if (m_pinRulesRunning) return;
  m_pinRulesRunning = true;
  // The LED's choices keep off every key and held pin (a general step keypad
  // keeps its first key pin for the LED); a lost pin is named.
  m_keySet->ApplyPinRules(flag != 0);
  m_pinRulesRunning = false;
}

void CKeyConfigDlg::MarkKeyPins() {
  m_rules->MarkKeyPins(DocPinOptions(m_doc));
  m_picker->RefreshButtons();
}

void CKeyConfigDlg::ReleasePin(const wxString& pin) {
  m_rules->ReleasePin(pin);
  m_picker->RefreshButtons();
  KeyLinesChanged();
}

void CKeyConfigDlg::HoldProjectPins() { m_rules->HoldPins(DocHeldPins(m_doc)); }

void CKeyConfigDlg::RefreshPinAvailability() {
  if (m_pinRulesRunning) return;
  m_pinRulesRunning = true;
  HoldProjectPins();
  const std::vector<stTakenKeyPin> taken = m_rules->RefreshPinAvailability(m_doc.GetPackageName());
  m_picker->RefreshButtons();
  m_pinRulesRunning = false;
  if (!taken.empty()) {
    KeyLinesChanged();
    MarkModified();
    LangMessageBox("", kNoticeOk, "IDS_KEY_PINS_TAKEN", TakenKeyPinsText(taken));
  }
}

void CKeyConfigDlg::RefreshForLcdMode() {
  if (!IsLcd()) return;
  RefreshPinAvailability();
  ApplyPinRules(0);
}

void CKeyConfigDlg::FillRemPinList(bool reset) {
  if (!IsLcdStandardRemote(m_doc.RemoteType)) return;
  const stRemPinList list =
      PlanRemPinList(m_doc, g_App.GetProtocolFolder(FrameworkKindOf(m_doc.RemoteType)),
                     m_keySet->KeyLines().PinsInUse(), m_keySet->LedPin(), reset, m_rules->Held());
  m_remCombo->Clear();
  for (const wxString& entry : list.offered) m_remCombo->Append(entry);
  m_remCombo->SetSelection(list.selection);
  const wxString before = m_doc.RemPinText;
  StoreRemPin(m_doc, list);
  // The REM pin is the IR output's: the picker and the LED keep off it.
  if (m_doc.RemPinText != before) RefreshPinAvailability();
}

bool CKeyConfigDlg::DropPin(const wxPoint& screenPoint, const wxString& pin) {
  if (m_pinRulesRunning) return false;
  const wxRect area = m_keySet->GetWindow()->GetScreenRect();
  if (screenPoint.x <= area.x || screenPoint.x >= area.GetRight() || screenPoint.y <= area.y ||
      screenPoint.y >= area.GetBottom())
    return false;
  const bool taken = m_keySet->TakeDroppedPin(screenPoint, pin);
  if (taken) {
    m_picker->SetPinState(pin, false);
    KeyLinesChanged();
  }
  FillRemPinList(false);
  m_keySet->RefreshLines();
  if (taken) MarkModified();
  return taken;
}

bool CKeyConfigDlg::ChangePackage(const wxString& package) {
  const wxString old = m_doc.GetPackageName();
  if (package != old && !m_keySet->ConfirmPackageChange()) return false;
  MovePickerToPackage(old, package);
  m_doc.PackageName = package;
  if (!m_doc.CheckPackage(package)) return false;
  RefreshPinAvailability();
  ApplyPinRules(1);
  m_doc.RemPinText.clear();
  m_doc.RemPinIndex = -1;
  FillRemPinList(true);
  KeyLinesChanged();
  OnChipDriverMode();
  return true;
}

// The pins the new package lacks leave the key lines and the picker; its own pins arrive.
void CKeyConfigDlg::MovePickerToPackage(const wxString& old, const wxString& package) {
  const CPinPickerModel::stPackageChange change = m_picker->Model().PlanPackageChange(old, package);
  for (const wxString& pin : change.leaving) {
    // The pin's own button says whether a key line holds it.
    if (m_keySet->KeyLines().UsesPin(pin)) ReleasePin(pin);
    m_picker->SetPinState(pin, false);
  }
  for (const wxString& pin : change.arriving) m_picker->SetPinState(pin, true);
}

void CKeyConfigDlg::OnPackageOffered(CShellMessageEvent& event) {
  event.SetResult(ChangePackage(event.GetString()) ? 1 : 0);
}
