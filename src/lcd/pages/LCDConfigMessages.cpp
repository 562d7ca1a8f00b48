// The messages of the grid, the element panels, the global selection and the
// switch picture.
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/MessageBoxes.h"
#include "lcd/LcdGeneration.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDGrid.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "lcd/pages/LEDElementDlg.h"
#include "lcd/pages/MCUElementDlg.h"
#include "ui/shell/PageMessages.h"

namespace {

// The name the chip gives a pin of that package; empty for none.
wxString PackagePinName(const wxString& packageName, int pin) {
  const CPackage* package = g_CurChipInfo ? g_CurChipInfo->FindPackage(packageName) : nullptr;
  wxString onChip;
  wxString outKey;
  if (!package || !package->GetPinNames(pin, onChip, outKey)) return wxString();
  return lcd::PinNameOf(outKey);
}

}  // namespace

// A pin for a column, or one picked on the chip picture for the first column
// without one; the chip picture marks it taken only when a column took it.
// The answer is 1 then.
void CLCDConfigDlg::OnPinPick(CShellMessageEvent& event) {
  const stLcdPinPick pick = LcdPinPickOf(event);
  const wxString name = PackagePinName(m_doc.GetPackageName(), pick.pin);
  const int taken = name.empty() ? -1 : m_model.AssignPin(pick.column, pick.onPicture, name, pick.pin);
  if (taken >= 0) m_elements->GetMcuPanel()->TakePin(pick.pin);
  // A pin the user picked on the chip picture (a drop on the pin row was reported by the grid).
  if (taken >= 0 && pick.onPicture) ReportChange();
  m_grid->Refresh();
  event.SetResult(taken >= 0 ? 1 : 0);
}

void CLCDConfigDlg::OnCellSet(CShellMessageEvent& event) {
  const stLcdCellMessage cell = LcdCellSetOf(event);
  const int pin = m_model.ReleasePin(cell.column, cell.flag);
  if (pin >= 0) m_elements->GetMcuPanel()->GiveBackPin(pin);
  RefreshGridAndPanels();
  event.SetResult(1);
}

void CLCDConfigDlg::OnSwitchF(CShellMessageEvent& event) {
  const stLcdCellMessage cell = LcdSwitchFOf(event);
  if (m_model.SwitchF(cell.row, cell.column)) RefreshGridAndPanels();
  event.SetResult(1);
}

// The MCU panel asks before a package change that loses taken pins.
void CLCDConfigDlg::OnConfigFunc(CShellMessageEvent& event) {
  const std::vector<wxString>* names = LcdConfigFuncOf(event);
  const wxString pin = names ? m_model.FirstPinWithFunctions(*names) : wxString();
  if (!pin.empty()) LangMessageBox("", kNoticeOk, "IDS_CONFIG_FUNC", pin);
  event.SetResult(pin.empty() ? 1 : 0);
}

// The global selection changes the package: the element panels agree first.
void CLCDConfigDlg::OnGlobalSelText(CShellMessageEvent& event) {
  const wxString package = event.GetString();
  const wxString old = m_doc.GetPackageName();
  if (!m_elements->CanSwitchPackage(package) || !m_elements->SwitchPackage(old, package)) {
    event.SetResult(0);
    return;
  }
  if (LoadLcdPins(package, false)) lcd::BuildComSegMacros(m_model, m_doc, g_MacroMap);
  RefreshGridAndPanels();
  event.SetResult(1);
}

// The LED panel's letters changed: the digits follow, and the symbols on their free cells.
void CLCDConfigDlg::OnLedElement(CShellMessageEvent& event) {
  m_model.ChangeDigitPattern(m_elements->GetLedPanel()->GetSegmentOrder());
  m_userPanel->Functions().RefreshGridTexts();
  RefreshGridAndPanels();
  ReportChange();
  event.SetResult(1);
}

void CLCDConfigDlg::OnPictureSelect(wxCommandEvent& event) {
  m_doc.LcdButtonState = event.GetInt();
  SelectSwitchState(event.GetInt());
  ReportChange();
}
