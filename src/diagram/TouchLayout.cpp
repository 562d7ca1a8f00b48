/*
 * Collects touch keys in call order and, when drawn, lays each one out in a cell of a two-column
 * grid. For each key it strokes the pad outline, a lead line and the electrode circle, then writes
 * the key's three texts. CellOf picks the cell from the key's index, LayoutElement turns that cell
 * and the name's measured width into points, and DrawPdf joins the two for each key. Drawing uses
 * up the collected keys.
 */
#include "diagram/TouchLayout.h"

#include <algorithm>

namespace diagram {

void CTouchLayout::AddElement(const wxString& name, const wxString& number, const wxString& text) {
  // The order of the calls gives each key its index, and so its column and row.
  m_elements.push_back({name, number, text});
}

stTouchGeometry CTouchLayout::LayoutElement(const stPdfRect& cell, int nameWidth) {
  const int cellHeight = cell.Height();
  const int cellWidth = cell.Width();
  const int h = static_cast<int>(cellHeight * kPadHeight);
  const int w = static_cast<int>(h * kPadWidth);
  const int r = kRadius;
  const int x0 = cell.left + static_cast<int>(cellWidth * kPadLeft);
  // Worked example: a cell 300 wide and 40 high with left 0 and top 500 gives h 20, w 40, y0 490,
  // y2 470 and ym 480; the body ends at x 105, the tip is at 115 and the circle starts at 180.
  const int y0 = cell.top - (cellHeight - h) / 2;
  const int y2 = y0 - h;
  const int ym = (y0 + y2) / 2;
  const int xb = x0 + static_cast<int>(w * kPadBody);
  const int xc = cell.left + static_cast<int>(cellWidth * kCircleLeft);
  const int middle = cell.top - cellHeight / 2;

  stTouchGeometry g;
  g.pad[0] = {x0, y0};
  g.pad[1] = {xb, y0};
  g.pad[2] = {x0 + w, ym};
  g.pad[3] = {xb, y2};
  g.pad[4] = {x0, y2};
  g.circle = {xc, middle + r, xc + 2 * r, middle - r};
  g.name = {x0 - nameWidth - 10, middle - 3};
  g.number = {xc - 24, cell.top - 8};
  g.text = {xc + 2 * r + 2, middle - 3};
  return g;
}

stPdfRect CTouchLayout::CellOf(int index, int count, const stPdfRect& area) {
  const int firstColumn = (count + 1) / 2;
  // There are at least eight rows, so a few keys keep the same cell height. An odd count puts the
  // extra key on the left: 5 keys give 3 on the left and 2 on the right.
  const int rows = std::max(firstColumn, 8);
  const int c = area.Height() / rows;
  const bool right = index >= firstColumn;
  const int row = right ? index - firstColumn : index;
  const int top = area.top - row * c;
  return right ? stPdfRect{area.right / 2 + 10, top, area.right, top - c}
               : stPdfRect{area.left, top, area.right / 2 - 10, top - c};
}

bool CTouchLayout::DrawPdf(CPdfCanvas& canvas, const stPdfRect& area) {
  // After a move the vector's state is unspecified, so it is cleared. This leaves the layout empty
  // even when a draw step fails and returns early.
  const std::vector<stElement> elements = std::move(m_elements);
  m_elements.clear();
  const int count = static_cast<int>(elements.size());
  for (int i = 0; i < count; ++i) {
    const stElement& e = elements[i];
    const stTouchGeometry g = LayoutElement(CellOf(i, count, area), canvas.TextWidthUp(e.name));
    std::vector<stPdfLine> lines;
    for (int k = 0; k < 5; ++k) {
      const stPdfPoint& a = g.pad[k];
      // Taking the index modulo 5 adds the closing edge from p4 back to p0.
      const stPdfPoint& b = g.pad[(k + 1) % 5];
      lines.push_back({static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                       static_cast<double>(b.y)});
    }
    const int ym = g.pad[2].y;
    lines.push_back({static_cast<double>(g.pad[2].x), static_cast<double>(ym),
                     static_cast<double>(g.circle.left), static_cast<double>(ym)});
    const double radius = g.circle.Width() / 2.0;
    if (!canvas.StrokeLines(lines, 1) ||
        !canvas.StrokeCircle(g.circle.left + radius, (g.circle.top + g.circle.bottom) / 2.0, radius, 1) ||
        !canvas.ShowTextAt(g.name.x, g.name.y, e.name) ||
        !canvas.ShowTextAt(g.number.x, g.number.y, e.number) ||
        !canvas.ShowTextAt(g.text.x, g.text.y, e.text))
      return false;
  }
  return canvas.Ok();
}

}  // namespace diagram
