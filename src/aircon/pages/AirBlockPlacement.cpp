/*
 * Computes pixel rectangles for the page's blocks from stAirGeometry: equal cells of a four-column
 * grid, and a row origin with one shared pitch for the send diagrams.
 */
#include "aircon/pages/AirBlockPlacement.h"

#include <algorithm>

namespace aircon {

int CAirBlockPlacement::GridBlockWidth() const {
  // Five gaps flank four columns. A 400-pixel grid gives (400 - 75) / 4 = 81, never less than 24.
  const int width = (geometry.grid.Width() - kGridGap * (kGridColumns + 1)) / kGridColumns;
  return std::max(width, 24);
}

olv::protocol::BlockRect CAirBlockPlacement::GridCell(int n) const {
  const int width = GridBlockWidth();
  const int height = geometry.blockHeight;
  const int x = geometry.grid.left + kGridGap + (n % kGridColumns) * (width + kGridGap);
  const int y = geometry.grid.top + kGridGap + (n / kGridColumns) * (height + kGridGap);
  return {x, y, x + width, y + height};
}

// Both rows share one pitch: the longer row fits the width.
stDiagramRow CAirBlockPlacement::DiagramRow(int group, int shown) const {
  const int width = std::max(geometry.rowRight - geometry.rowLeft, 1);
  const int pitch = std::max(std::min(geometry.maxBlockWidth, width / std::max(shown, 1)), 8);
  return {geometry.rowLeft, RowTop(group), geometry.blockHeight, pitch};
}

}  // namespace aircon
