// The key panel of a touch-key remote on the circuit diagram: per touch key
// a five-sided pad symbol with its electrode circle, the key's line name left
// of the pad, its number above the circle and its text right of it, in two
// columns of at least eight rows. Texts take the page's current font and size.
#pragma once

#include "diagram/DiagramPage.h"
#include "diagram/PdfCanvas.h"

#include <wx/string.h>

#include <vector>

namespace diagram {

// One key's figure in its cell.
struct stTouchGeometry {
  stPdfPoint pad[5];  // closed outline p0 .. p4
  stPdfRect circle;   // the electrode circle's bounding box
  stPdfPoint name;    // start points of the texts
  stPdfPoint number;
  stPdfPoint text;
};

class CTouchLayout {
 public:
  static constexpr int kRadius = 12;
  static constexpr double kPadLeft = 0.25;    // of the cell width
  static constexpr double kCircleLeft = 0.6;  // of the cell width
  static constexpr double kPadHeight = 0.5;   // of the cell height
  static constexpr double kPadWidth = 2.0;    // of the pad height
  static constexpr double kPadBody = 0.75;    // of the pad width, before the point

  void AddElement(const wxString& name, const wxString& number, const wxString& text);
  int Count() const { return static_cast<int>(m_elements.size()); }

  // The figure of element index in a cell (PDF units, top the cell's upper
  // edge); nameWidth is the name's width on the page (the name ends 10
  // units left of the pad).
  static stTouchGeometry LayoutElement(const stPdfRect& cell, int nameWidth);
  // The cell of element index of count in the area: rows of a cell height
  // of the area's height / max((count + 1) / 2, 8); the first half of the
  // elements down the left column, the rest down the right.
  static stPdfRect CellOf(int index, int count, const stPdfRect& area);

  // Draws every element and empties the layout.
  bool DrawPdf(CPdfCanvas& canvas, const stPdfRect& area);

 private:
  struct stElement {
    wxString name, number, text;
  };
  std::vector<stElement> m_elements;
};

}  // namespace diagram
