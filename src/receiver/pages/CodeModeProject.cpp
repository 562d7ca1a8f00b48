// The decode page's hand-over: decoded keys into the project, the CSV export
// and the firmware update request.
#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/FileHelpers.h"
#include "core/KeyCodeCut.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/UserIni.h"
#include "platform/MessageBox.h"
#include "platform/gui/WxMessageBoxService.h"
#include "receiver/decode/DecodeCsv.h"
#include "receiver/decode/DecodedKeys.h"
#include "receiver/pages/CodeModePage.h"
#include "ui/shell/ShellHooks.h"
#include "ui/shell/ShellMessages.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>

#include <optional>

using Id = CCodeModePage::ControlId;

namespace {

// The grid's data rows: in general mode the last row is the input row.
std::vector<decode::GridRow> GridRows(const CIRGridCtrl& grid, bool general) {
  std::vector<decode::GridRow> rows;
  const int end = general ? grid.GetRowCount() - 1 : grid.GetRowCount();
  for (int row = 1; row < end; ++row)
    rows.emplace_back(grid.GetItemText(row, CIRGridCtrl::kCodeColumn),
                      grid.GetItemText(row, CIRGridCtrl::kTextColumn));
  return rows;
}

// The main window, where the shell has one.
wxWindow* MainWindow() { return dynamic_cast<wxWindow*>(GetShellWindow()); }

int ProtocolTypeOf(int codeMode) {
  return IsUserDefinedCodeMode(codeMode) ? kProtocolCustom : kProtocolStandard;
}

}  // namespace

void CCodeModePage::OnImport() {
  platform::CScopedBoxOwner boxOwner(this);
  if (m_mode == kGeneralMode && !CheckGridCodes()) return;
  if (!ConfirmKindChange()) return;
  if (!SaveBeforeImport()) return;
  const auto keyCount = [this] {
    return m_mode == kGeneralMode ? m_doc.GetKeyValueCount() : m_doc.GetAirKeyValueCount();
  };
  decode::stImportReplaced replaced;
  replaced.protocolType = m_doc.ProtocolType;
  replaced.codeMode = m_doc.CodeMode;
  replaced.keys = keyCount();
  if (m_mode == kGeneralMode)
    ImportGeneral();
  else
    ImportAir();
  replaced.decodedType = ProtocolTypeOf(m_decodeDoc.CodeMode);
  replaced.decodedCodeMode = m_decodeDoc.CodeMode;
  replaced.decodedKeys = keyCount();
  if (wxWindow* main = MainWindow()) SendShellMessage(main, WM_SHOW_PROTOCOL_PAGE);
  PlainMessageBox(decode::ImportNotice(replaced));
}

bool CCodeModePage::CheckGridCodes() {
  const std::vector<decode::GridRow> rows = GridRows(*m_grid, true);
  const std::optional<std::size_t> unreadable = decode::FindUnreadableCode(rows);
  if (!unreadable) return true;
  // Grid rows are numbered from 1, as the rows list them.
  LangMessageBox("", kNoticeOk, "IDS_DECODE_CODE_UNREADABLE", static_cast<int>(*unreadable) + 1,
                 rows[*unreadable].first);
  return false;
}

// A decode of another protocol kind gives the project that kind: the main
// window then resets the project without its keys, and the key page starts
// anew. When the key page holds any of what goes, the user is asked first,
// told what; Cancel leaves the project as it was.
bool CCodeModePage::ConfirmKindChange() {
  const int type = ProtocolTypeOf(m_decodeDoc.CodeMode);
  if (m_doc.ProtocolType == type) return true;
  IShellPageExtras* keys = FindPageExtras(kKeyConfigId);
  const wxString loss =
      keys ? keys->DescribeKindChangeLoss(m_mode == kGeneralMode ? kRemoteGeneral : kRemoteLcdSimple)
           : wxString();
  if (loss.empty()) return true;
  const wxString question =
      decode::KindChangeQuestion(m_doc.ProtocolType, m_doc.CodeMode, type, m_decodeDoc.CodeMode, loss);
  return PlainMessageBox(question, kNoticeOkCancel) == kNoticeAnswerOk;
}

// A modified project is saved first: the import goes on only after Yes and a
// save that succeeded (a failed save has shown its own message).
bool CCodeModePage::SaveBeforeImport() {
  if (m_doc.Modified == 0) return true;
  if (LangMessageBox("IDS_SAVE_CURCONFIG", platform::kMbYesNoCancel) != platform::kIdYes) return false;
  wxWindow* main = MainWindow();
  return main && SendShellMessage(main, WM_SAVE_PROJECT) != 0;
}

void CCodeModePage::ImportGeneral() {
  const decode::stImportEdits edits{m_addressEdit.GetWindowText(), m_addressCount.GetWindowText(),
                                    m_commandCount.GetWindowText()};
  // Cancel keeps the codes as entered: the import goes on either way.
  const auto askCut = [](int commandBits, const std::vector<stSharedCode>& shared) {
    return ConfirmKeyCodeCut(KeyCodeCutQuestion("IDS_IMPORT_CUT_QUESTION", commandBits, shared),
                             "S_KEEP_CODES");
  };
  decode::ImportGeneralDecode(m_decodeDoc, edits, GridRows(*m_grid, true), m_doc, askCut, [] {
    if (wxWindow* main = MainWindow()) SendShellMessage(main, WM_REMOTE_TYPE_CHANGED);
  });
}

void CCodeModePage::ImportAir() {
  const int type = ProtocolTypeOf(m_decodeDoc.CodeMode);
  if (m_doc.ProtocolType != type) {
    m_doc.RemoteType = kRemoteLcdSimple;
    m_doc.LcdOption = 1;
    m_doc.ProtocolType = type;
    if (wxWindow* main = MainWindow()) SendShellMessage(main, WM_REMOTE_TYPE_CHANGED);
  }
  m_doc.CopyParamsFrom(m_decodeDoc);
  const wxString path = m_doc.GetProjectFilePath();
  if (!path.empty()) CProjectFile(path).WriteAirFormatType(m_doc.AirFormatType);
  decode::ImportAirRows(m_doc, GridRows(*m_grid, false));
}

bool CCodeModePage::SaveDecodedKeys() {
  const wxString path = m_doc.GetProjectFilePath();
  if (path.empty()) return true;
  return decode::WriteAirKeyItems(CProjectFile(path), m_doc);
}

void CCodeModePage::OnExport() {
  // The file dialog and the boxes after it stand over this window: when they
  // close, the user goes on here. Right after the file dialog has closed no
  // window is active yet, and a box would otherwise take the main window as
  // its owner and bring it to the front.
  platform::CScopedBoxOwner boxOwner(this);
  wxFileDialog dialog(this, GetLangText("IDS_DECODE_EXPORT"), GetLastProjectFolder(), wxString(),
                      "Excel csv File(*.csv)|*.csv|All Files(*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() == wxID_OK) ExportCsv(dialog.GetPath());
}

bool CCodeModePage::ExportCsv(const wxString& chosenPath) {
  decode::CScopedExportLocale locale(g_App.currentLangSection);
  const wxString path = decode::CsvPathWithExtension(chosenPath);
  decode::stCsvContent content;
  const wxDateTime now = wxDateTime::Now();
  content.airConditioner = m_mode == kAirMode;
  content.nonStandard = IsUserDefinedCodeMode(m_decodeDoc.CodeMode);
  content.createdDate = wxString::Format("'%4d-%02d-%02d", now.GetYear(), now.GetMonth() + 1, now.GetDay());
  content.createdTime = wxString::Format("%02d:%02d:%02d", now.GetHour(), now.GetMinute(), now.GetSecond());
  content.carrier = GetControlText(Id::kFrequencyEditId);
  content.duty = GetControlText(Id::kDutyEditId);
  content.protocolName = GetControlText(Id::kProtocolEditId);
  content.bitText = GetControlText(Id::kBitTextId);
  content.frameLength = GetControlText(Id::kFrameLengthEditId);
  content.waveMark = static_cast<std::uint16_t>(m_decodeDoc.BootTime & 0xFFFF);
  content.waveSpace = static_cast<std::uint16_t>(m_decodeDoc.BootTime >> 16);
  content.bit0Mark = m_decodeDoc.Bit0Mark();
  content.bit0Space = m_decodeDoc.Bit0Space();
  content.bit1Mark = m_decodeDoc.Bit1Mark();
  content.bit1Space = m_decodeDoc.Bit1Space();
  content.manchester = m_decodeDoc.ModulationKind == 1;
  content.manchesterUnit = static_cast<std::uint16_t>(m_decodeDoc.UnitTime & 0xFFFF);
  content.repeat = m_decodeDoc.RepeatCodeOn != 0;
  content.repeatPeriodMs = m_decodeDoc.RepeatPeriod;
  content.rows = GridRows(*m_grid, m_mode == kGeneralMode);
  if (!decode::WriteCsvFile(path, content, [](const wxString& label) { return GetLangText(label); })) {
    LangMessageBox("", kNoticeOk, "IDS_DECODE_EXPORT_FAILED", path);
    return false;
  }
  LangMessageBox("IDS_EXPORT_DATA_OK");
  return true;
}

void CCodeModePage::OnUpdateFirmware() {
  IReceiverLink* link = Link();
  stReceiverFirmware firmware;
  if (!link || !FindReceiverFirmware(firmware)) return;
  link->PostUpdateFirmware(this, firmware.path);
}
