// The key set-up's circuit diagram: the preview command's checks, the key
// picture drawn for the export, what the export is handed, and the PDF
// written and opened.
#include "keys/pages/KeySetDlg.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "keys/KeyConfigModel.h"
#include "keys/KeyItems.h"
#include "keys/KeySetupModel.h"
#include "keys/pages/DiagramKeyDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeyPanelDrawing.h"
#include "platform/SystemViewer.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>

#include <algorithm>

// Touch keypads are checked by the key panel, and with no panel that check is skipped. Other
// keypads go through KeySetupProblem, whose non-empty text is shown and stops the preview. Only a
// set-up that passes reaches the export.
void CKeySetDlg::OnDiagramPreview() {
  if (IsTouch()) {
    if (m_panel && !m_panel->CheckTouchKeys()) return;
  } else {
    // The lines are judged together with the current mode, the VSS row choice, and the LED box and
    // pin as they stand now.
    const wxString problem =
        KeySetupProblem(m_lines, {!IsLcd(), VssRow(), m_ledBox->GetValue(), LedPin(), IsLcd()});
    if (!problem.empty()) {
      LangMessageBox(problem);
      return;
    }
  }
  // The LED pin goes into the document's key section before the save dialog, so it is stored even
  // when the export is then cancelled.
  WriteSectionField(m_doc, &KeysSection::ledPin, LedPin());
  ExportDiagramPdf();
}

// The background mode is set before the early return, so even an empty result leaves the DC
// transparent. The returned size is one past the rightmost and lowest pixels drawn.
wxSize CKeySetDlg::DrawDiagram(wxDC& dc) const {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (IsTouch() || !m_panel) return wxSize();
  const stKeypadShape& shape = m_panel->Shape();
  const stKeyDrawContext ctx = m_panel->DrawContext();
  if (shape.matrix) {
    // The row wires left of the keys, down to the VSS ground when the first row is VSS.
    const int x1 = kMatrixLeft - 15, x2 = kMatrixLeft, y = 58;
    dc.SetPen(*wxBLACK_PEN);
    // Each active row gets a 15-pixel wire from x 95 to x 110 at y 58 + 50 r, so row 2 lies at y
    // 158.
    for (int row = 0; row < shape.activeRows; ++row)
      dc.DrawLine(x1, y + kRowPitch * row, x2, y + kRowPitch * row);
    // Only the first row's wire drops to ground: a line at x 95 from y 58 to y 73, with the ground
    // symbol hanging below it.
    if (shape.vssLine && shape.activeRows > 0) {
      dc.DrawLine(x1, y, x1, y + 15);
      DrawGround(dc, x1, y + 15);
    }
  }
  const wxRect extent = CDiagramKeyDlg(shape, m_panel->Slots().All(), ctx, kMatrixLeft).DrawKeyPanel(dc);
  // wxRect's bottom and right are inclusive, hence the + 1 here and on the right edge.
  int bottom = extent.GetBottom() + 1;
  if (IsLcd()) {
    // The label cells under each key row reach 81 + 50 r.
    const int rows = shape.matrix ? shape.RowCount() : shape.lines;
    // An LCD set-up with three key rows needs at least 81 + 50 × 2 = 181 pixels, even when the
    // keys end higher.
    if (rows > 0) bottom = std::max(bottom, 81 + kRowPitch * (rows - 1));
  }
  return wxSize(extent.GetRight() + 1, bottom);
}

stDiagramInput CKeySetDlg::DiagramInput() {
  stDiagramInput input;
  const stKeyLedChoice led = LedChoice();
  input.ledCheck = led.check;
  input.ledPin = led.pin;
  input.remdrv = m_doc.RemDrv == 1;
  input.irOutputPin = m_doc.RemPinText;
  input.hold = m_doc.PressAndHold == 1;
  input.twoKeys = m_doc.DoubleButton == 1;

  diagram::stKeyPorts& ports = input.ports;
  ports.touch = IsTouch();
  ports.matrix = m_lines.Keypad() == kKeypadMatrix;
  std::vector<stKeyListEntry> keys;
  std::vector<bool> touchInUse;
  if (ports.touch) {
    // Every touch key adds an entry to keys, used or not, so entry i stays touch key i. Only the
    // used keys get a name and label, numbered from 1: keys 0 and 2 in use give KEY1 and KEY3.
    for (int i = 0; i < kTouchKeyCount; ++i) {
      touchInUse.push_back(m_doc.TouchKey[i] != 0);
      const CKeyButton* key = m_panel ? m_panel->GetKeyButton(i, true) : nullptr;
      keys.push_back(KeyListEntryOf(key ? key->GetActionSummary() : wxString()));
      if (!touchInUse.back()) continue;
      input.touchNames.push_back(wxString::Format("KEY%d", i + 1));
      input.touchLabels.push_back(wxString::Format("K%d", i + 1));
    }
    ports.ports = input.touchNames;
    ports.touchKeys = static_cast<int>(input.touchNames.size());
  } else {
    // For a matrix, the lines before the first row line are columns; a step keypad's lines are all
    // direct lines. Empty lines are skipped, so columns counts pins, not cells.
    const int first = m_lines.Keypad() == kKeypadMatrix ? m_lines.FirstRowLine() : m_lines.LineCount();
    for (int line = 0; line < first; ++line)
      if (!m_lines.PinAt(line).empty()) ports.ports.push_back(m_lines.PinAt(line));
    ports.columns = ports.directLines = static_cast<int>(ports.ports.size());
    if (ports.matrix) {
      // VSS sits between the column and row pins and counts as a row. For example, 3 column pins,
      // VSS and 2 row pins give 6 ports, 3 columns and 3 rows.
      if (VssRow()) ports.ports.push_back("VSS");
      for (int line = first; line < m_lines.LineCount(); ++line)
        if (!m_lines.PinAt(line).empty()) ports.ports.push_back(m_lines.PinAt(line));
      ports.rows = static_cast<int>(ports.ports.size()) - ports.columns;
    }
    if (m_panel) {
      const int cells = m_panel->Shape().CellCount();
      for (int cell = 0; cell < cells; ++cell) {
        const CKeyButton* key = m_panel->GetKeyButton(cell, false);
        keys.push_back(KeyListEntryOf(key ? key->GetActionSummary() : wxString()));
      }
    }
  }
  if (m_panel) input.keyRecords = BuildKeyList(m_panel->Shape(), keys, ports.touch, touchInUse);
  if (IsLcd()) input.functionList = KeyConfigIniPath(g_App.GetProtocolFolder(m_doc.RemoteType));
  // A touch keypad, or a set-up with no panel, gets no key picture or key texts in the export.
  if (ports.touch || !m_panel) return input;

  // The callback calls back into this dialog, so it is only valid while the dialog lives.
  input.drawKeyPicture = [this](wxDC& dc) { return DrawDiagram(dc); };
  // The snapshot is taken now and copied into the callback, so the PDF's key texts show the set-up
  // as it was when the input was built.
  const stKeySetupSnapshot snapshot = MakeKeySetupSnapshot(m_panel->Shape(), m_panel->Slots(), !IsLcd(),
                                                           kCellWidth, kCellHeight, kMatrixLeft);
  input.drawKeyTexts = [snapshot](HPDF_Doc doc, HPDF_Page page, HPDF_Font font,
                                  const stKeyPicturePlacement& at) {
    stPdfPlacement placement;
    placement.originX = at.originX;
    placement.originY = at.originY;
    placement.dx = at.dx;
    placement.dy = at.dy;
    placement.scaleX = at.scaleX;
    placement.scaleY = at.scaleY;
    return DrawKeySetupPdf(doc, page, font, snapshot, placement);
  };
  return input;
}

void CKeySetDlg::PrepareDiagram() { PrepareDiagramExport(m_diagramPreparation); }

wxString CKeySetDlg::ChooseDiagramPath() {
  if (m_pathChooser) return m_pathChooser();
  wxFileDialog dialog(this, GetLangText("IDS_DIAGRAM_PREVIEW"), m_doc.GetProjectFolder(),
                      DiagramPdfDefaultName(m_doc.ProjectName), GetLangText("IDS_PDF_FILE_FILTER") + "|*.pdf",
                      wxFD_SAVE);
  return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

bool CKeySetDlg::ExportDiagramPdf() {
  const wxString chosen = ChooseDiagramPath();
  // An empty path, from the dialog's cancel or from the test chooser, ends the export with nothing
  // written.
  if (chosen.empty()) return false;
  // The name gets its extension before the question, so the question names
  // the file that is written.
  const wxString path = DiagramPdfPath(chosen);
  if (wxFileExists(path) && LangMessageBox("", kNoticeOkCancel | platform::kMbIconQuestion,
                                           "IDS_DIAGRAM_REPLACE", path) != kNoticeAnswerOk)
    return false;
  stDiagramInput input = DiagramInput();
  input.preparation = &m_diagramPreparation;
  // The leading :: calls the free export function, which this member of the same name would
  // otherwise hide.
  const stDiagramExportResult result = ::ExportDiagramPdf(path, input, m_doc);
  // The preparation is renewed whatever the result, before any failure is reported.
  PrepareDiagram();  // for the next export, now that this one is done
  if (result.status != DiagramExportStatus::kWritten) {
    ShowDiagramExportFailure(result, path, m_doc);
    return false;
  }
  if (!wxFileExists(path)) {
    LangMessageBox("", kNoticeOk, "IDS_FILE_NO_EXIST", path);
    return false;
  }
  // A viewer that fails to open still counts as success, since the file was written.
  if (!platform::OpenWithSystemViewer(path))
    LangMessageBox("", kNoticeOk | platform::kMbIconInformation,
                   "Unable to open '%s'.#nPlease install a PDF reader.", path);
  return true;
}
