/*
 * Draws the key part of the circuit diagram onto a libharu page inside one text block: first the
 * line labels, then, for each active key cell, its code (general frameworks only) and its switch
 * label. Positions are worked out in panel pixels from the snapshot's cell width, x0 and the
 * placement's dx and dy. CPdfWriter maps these pixels to page units through the placement's origin
 * and scales. CPdfWriter also keeps the failure state: every libharu status passes through Check,
 * and each drawing function returns false at the first failed call. The font size belongs to the
 * page, so the code pass switches to the switch size for each label and back again.
 */
#include "keys/KeySetupPdf.h"

#include <cstdlib>

namespace {

constexpr float kTextSize = 10;
constexpr float kSwitchSize = 7;
constexpr int kStepBaseX = 50;
// A matrix's row wires start 15 pixels left of its area; their labels end a
// little before them.
constexpr int kRowWireLength = 15;
constexpr float kRowLabelGap = 3;

class CPdfWriter {
 public:
  CPdfWriter(HPDF_Doc doc, HPDF_Page page, HPDF_Font font, const stPdfPlacement& at)
      : m_doc(doc), m_page(page), m_font(font), m_at(at) {}

  // On failure the document's error state is cleared with HPDF_ResetError, and m_failed records
  // that something went wrong.
  bool Check(HPDF_STATUS status) {
    if (status == HPDF_OK) return true;
    HPDF_ResetError(m_doc);
    m_failed = true;
    return false;
  }
  bool Failed() const { return m_failed; }

  // The text's size in panel pixels at the current size.
  int Width(const wxString& text, float size) const {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(m_font, reinterpret_cast<const HPDF_BYTE*>(utf8.data()),
                                                  static_cast<HPDF_UINT>(utf8.length()));
    // libharu gives widths in thousandths of the font size. For example, a width of 2500 at size
    // 10 gives 25, rounded to the nearest unit.
    return static_cast<int>(tw.width * size / 1000.0f + 0.5f);
  }
  // A line height estimate of 1.6 times the size, rounded; size 10 gives 16.
  static int Height(float size) { return static_cast<int>(size * 1.6f + 0.5f); }

  bool SetSize(float size) { return Check(HPDF_Page_SetFontAndSize(m_page, m_font, size)); }

  bool TextOut(int x, int y, const wxString& text) {
    return Check(HPDF_Page_TextOut(m_page, PdfX(x), PdfY(y), text.utf8_str()));
  }
  // Ending gap page units left of the panel's x.
  bool TextOutBefore(int x, float gap, int y, const wxString& text, float size) {
    // The text starts its own width plus the gap left of the mapped x, so its end sits gap units
    // before that point.
    return Check(HPDF_Page_TextOut(m_page, PdfX(x) - gap - Width(text, size), PdfY(y), text.utf8_str()));
  }

  // Left-aligned in the box; a box narrower than the text grows to the right.
  bool TextRect(int left, int top, int right, int bottom, const wxString& text, float size) {
    const float l = PdfX(left);
    float r = PdfX(right);
    // The box is made at least 2 units wider than the text, so the full text fits on one line.
    const float needed = Width(text, size) + 2.0f;
    if (r - l < needed) r = l + needed;
    const HPDF_STATUS status =
        HPDF_Page_TextRect(m_page, l, PdfY(top), r, PdfY(bottom), text.utf8_str(), HPDF_TALIGN_LEFT, nullptr);
    // An insufficient-space status counts as success: what fitted stays on the page and drawing
    // goes on.
    return Check(status == HPDF_PAGE_INSUFFICIENT_SPACE ? HPDF_OK : status);
  }

 private:
  float PdfX(int x) const { return m_at.originX + m_at.scaleX * static_cast<float>(x); }
  // Panel y grows downward and PDF y grows upward, so y is subtracted from the origin.
  float PdfY(int y) const { return m_at.originY - m_at.scaleY * static_cast<float>(y); }

  HPDF_Doc m_doc;
  HPDF_Page m_page;
  HPDF_Font m_font;
  stPdfPlacement m_at;
  bool m_failed = false;
};

bool DrawLabels(CPdfWriter& pdf, const stKeySetupSnapshot& s, const stPdfPlacement& at) {
  const int w = s.cellWidth;
  // Cells are 1.5 cell widths apart; w = 40 gives a step of 60.
  const int step = 3 * w / 2;
  const int cy = CPdfWriter::Height(kTextSize);
  if (!s.matrix) {
    // A step keypad gets one label more than its pins when it is neither general nor on the VSS
    // row; for example, 3 pins give KEY0 to KEY3.
    const int labels = s.stepPins + (!s.general && !s.rowVss ? 1 : 0);
    for (int k = 0; k < labels; ++k) {
      const wxString text = wxString::Format("KEY%d", k);
      const int cx = pdf.Width(text, kTextSize);
      // The label is shifted left by a quarter of its width from the cell's step position, plus
      // the step base, dx and 15.
      if (!pdf.TextOut(k * step - cx / 4 + kStepBaseX + at.dx + 15, at.dy - cy + 35, text)) return false;
    }
    return true;
  }
  for (int c = 0; c < s.columnPins; ++c) {
    const wxString text = wxString::Format("COL%d", c);
    const int cx = pdf.Width(text, kTextSize);
    // Matrix label positions are computed at full scale and then taken at two thirds, offsets
    // included.
    if (!pdf.TextOut((2 * (s.x0 - cx / 2 + c * step + at.dx) + 30) / 3, (2 * (at.dy - cy) + 70) / 3, text))
      return false;
  }
  for (int r = 0; r < s.rowPins; ++r) {
    // With a VSS row the first label is "VSS" and the rest count from 0, so 3 row pins give VSS,
    // ROW0 and ROW1.
    const wxString text = s.rowVss ? (r == 0 ? wxString("VSS") : wxString::Format("ROW%d", r - 1))
                                   : wxString::Format("ROW%d", r);
    // Every row label ends at the same x: kRowWireLength left of x0, taken at two thirds.
    const int wireStart = 2 * (s.x0 - kRowWireLength + at.dx) / 3;
    // Each row is 50 pixels below the last, taken at two thirds. std::abs keeps the y non-negative
    // for a large negative dy.
    if (!pdf.TextOutBefore(wireStart, kRowLabelGap, 2 * std::abs(50 * r + 58 + at.dy + cy / 4) / 3, text,
                           kTextSize))
      return false;
  }
  return true;
}

bool DrawKeyCodes(CPdfWriter& pdf, const stKeySetupSnapshot& s, const stPdfPlacement& at) {
  const int w = s.cellWidth;
  const int step = 3 * w / 2;
  const int base = s.matrix ? s.x0 : kStepBaseX;
  const int rows = s.matrix ? s.rowCells : s.stepCells;
  int cell = 0;
  int switchNumber = 0;
  for (int r = 0; r < rows; ++r) {
    // A step keypad is a triangle: row r has stepCells - r cells. cell counts across rows in the
    // snapshot's code order; for example, stepCells 3 gives cells 0–2, 3–4 and 5.
    const int cellsInRow = s.matrix ? s.columnCells : s.stepCells - r;
    for (int i = 0; i < cellsInRow; ++i, ++cell) {
      // A matrix cell is active within the pin counts; a step cell is active while i < stepPins -
      // r.
      const bool active = s.matrix ? (r < s.rowPins && i < s.columnPins) : (i < s.stepPins - r);
      if (!active) continue;
      const int x1 = i * step + w + base + at.dx + 16;
      const int x2 = x1 + w / 2;
      const int y0 = at.dy + 65 + 50 * r;
      const int y1 = 2 * at.dy + 126 + 100 * r;
      // A cell past the end of the code list is drawn as having no code.
      const std::uint32_t code = cell < static_cast<int>(s.codes.size()) ? s.codes[cell] : kNoDiagramCode;
      // Codes are printed only for general frameworks, as uppercase-free "%x" followed by "H" (for
      // example "1fH").
      if (code != kNoDiagramCode && s.general) {
        const wxString text = wxString::Format("%xH", code);
        const int cx = pdf.Width(text, kTextSize);
        const bool ok =
            s.matrix
                ? pdf.TextRect(2 * (x1 - w) / 3 + (w - cx) / 3, y1 / 3, 2 * (x2 - w) / 3 + (w - cx) / 3,
                               (y1 + 28) / 3, text, kTextSize)
                : pdf.TextRect(x1 - w + (w - cx) / 2, y0, x2 - w + (w - cx) / 2, y0 + 14, text, kTextSize);
        if (!ok) return false;
      }
      // Switch numbers count only the active cells, so they stay consecutive.
      const wxString label = wxString::Format("S%d", switchNumber++);
      if (!pdf.SetSize(kSwitchSize)) return false;
      const bool ok =
          s.matrix ? pdf.TextRect(2 * x1 / 3, (y1 - 46) / 3, 2 * x2 / 3, (y1 - 18) / 3, label, kSwitchSize)
                   : pdf.TextRect(x1, y0 - 23, x2, y0 - 9, label, kSwitchSize);
      // The size goes back to kTextSize so the next code is measured and drawn at text size.
      if (!ok || !pdf.SetSize(kTextSize)) return false;
    }
  }
  return true;
}

}  // namespace

bool DrawKeySetupPdf(HPDF_Doc doc, HPDF_Page page, HPDF_Font font, const stKeySetupSnapshot& snap,
                     const stPdfPlacement& at) {
  // Missing handles are refused before a text block is opened.
  if (!doc || !page || !font) return false;
  CPdfWriter pdf(doc, page, font, at);
  if (!pdf.Check(HPDF_Page_BeginText(page))) return false;
  const bool drawn = pdf.SetSize(kTextSize) && DrawLabels(pdf, snap, at) && DrawKeyCodes(pdf, snap, at);
  // EndText runs even when drawing failed, so the text block opened above is always closed; both
  // results must hold.
  const bool ended = pdf.Check(HPDF_Page_EndText(page));
  return drawn && ended;
}
