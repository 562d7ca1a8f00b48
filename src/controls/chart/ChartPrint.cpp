// Printing of the chart through the print framework: one page, laid out as on
// a screen three quarters the page's size.
#include <wx/print.h>
#include <wx/printdlg.h>

#include "controls/chart/ChartCtrl.h"
#include "controls/ControlPrintout.h"

bool CChartCtrl::Print(const wxString& title, wxPrintDialogData* printDialog) {
  // With given dialog data the chart prints without a prompt. Otherwise it prompts with
  // print-to-file, page numbers and selection turned off.
  if (printDialog) {
    wxPrinter printer(printDialog);
    return Print(title, printer, false);
  }
  wxPrintDialogData data;
  data.EnablePrintToFile(false);
  data.EnablePageNumbers(false);
  data.EnableSelection(false);
  wxPrinter printer(&data);
  return Print(title, printer, true);
}

bool CChartCtrl::Print(const wxString& title, wxPrinterBase& printer, bool prompt) {
  return PrintControl<CChartCtrl, ChartPrintInfo>(this, title, printer, prompt);
}

void CChartCtrl::OnBeginPrinting(wxDC& dc, ChartPrintInfo& info) {
  const wxSize printerPpi = dc.GetPPI();
  const wxSize screenPpi = GetDC().GetPPI();
  m_printerFont = wxFont(wxFontInfo(wxSize(0, 10)).FaceName("Arial"));
  m_printPageSize = dc.GetSize();
  // Products first, each division truncating, as the layout of the page depends on it.
  m_printLogicalSize.x =
      printerPpi.x > 0 ? m_printPageSize.x * screenPpi.x / printerPpi.x * 3 / 4 : m_printPageSize.x * 3 / 4;
  m_printLogicalSize.y =
      printerPpi.y > 0 ? m_printPageSize.y * screenPpi.y / printerPpi.y * 3 / 4 : m_printPageSize.y * 3 / 4;
  // Everything fits on one page.
  info.maxPage = 1;
  info.currentPage = 1;
}

void CChartCtrl::OnPrint(wxDC& dc, ChartPrintInfo& info) {
  // A zero-sized layout prints nothing.
  if (m_printLogicalSize.x <= 0 || m_printLogicalSize.y <= 0) return;
  const wxFont oldFont = dc.GetFont();
  if (m_printerFont.IsOk()) dc.SetFont(m_printerFont);
  double oldScaleX;
  double oldScaleY;
  dc.GetUserScale(&oldScaleX, &oldScaleY);
  // The scale stretches the logical layout over the page: for example, 4800/576 ≈ 8.33.
  dc.SetUserScale(static_cast<double>(m_printPageSize.x) / m_printLogicalSize.x,
                  static_cast<double>(m_printPageSize.y) / m_printLogicalSize.y);
  dc.SetLogicalOrigin(0, 0);
  info.drawRect = {0, 0, m_printLogicalSize.x, m_printLogicalSize.y};
  // The flag makes ValueArea leave no scroll-bar room while the page is drawn.
  m_printing = true;
  DrawChart(dc, info.drawRect);
  m_printing = false;
  // The caller's origin, scale and font are restored after drawing.
  dc.SetLogicalOrigin(0, 0);
  dc.SetUserScale(oldScaleX, oldScaleY);
  if (oldFont.IsOk()) dc.SetFont(oldFont);
}

void CChartCtrl::OnEndPrinting(wxDC&, ChartPrintInfo&) {
  m_printerFont = wxFont();
  // The printer font is dropped and the screen chart is redrawn.
  RefreshCtrl();
}
