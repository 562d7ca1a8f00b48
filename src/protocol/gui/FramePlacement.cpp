/*
 * Places a data-format page's blocks from its geometry. Palette cells fill rows of itemsPerRow, a
 * frame list's new block stands one gap right of the palette's left edge, and the send row copies
 * the geometry. CalcBlockWidth divides a frame row's free width.
 */
#include "protocol/gui/FramePlacement.h"

#include <algorithm>

namespace olv::protocol {

BlockRect CFramePlacement::PaletteCell(int n) const {
  const stFrameGeometry& g = geometry;
  // An itemsPerRow of zero or less counts as one, so the division below never divides by zero.
  const int perRow = std::max(itemsPerRow, 1);
  const int left = g.paletteLeft + (n % perRow) * (g.blockWidth + g.gap);
  const int top = g.paletteTop + (n / perRow) * (g.blockHeight + g.gap);
  return {left, top, left + g.blockWidth, top + g.blockHeight};
}

BlockRect CFramePlacement::FrameListCell() const {
  const stFrameGeometry& g = geometry;
  const int left = g.paletteLeft + g.gap;
  return {left, g.paletteTop, left + g.blockWidth, g.paletteTop + g.blockHeight};
}

stFrameRow CFramePlacement::FrameRow() const {
  return {geometry.left, geometry.top, geometry.height, geometry.pitch};
}

int CalcBlockWidth(bool head, bool tail, bool kind2Shown, int blockCount, const stBlockWidthArea& area) {
  const int n = std::max(blockCount, 1);
  const int b = area.blockRectWidth;
  const int free = area.clientWidth - 2 * area.margin;
  int width = free - b;
  int divisor = 0;
  if (kind2Shown) {
    if (head) {
      divisor = n + 1;
    } else if (tail) {
      divisor = n > 1 ? n - 1 : 0;
    } else {
      width = free;
      divisor = n;
    }
  } else if (head) {
    divisor = n;
  } else if (tail) {
    // One block and a tail would share the row among -1 blocks.
    divisor = n != 2 ? n - 2 : 0;
  } else {
    divisor = n >= 2 ? n - 1 : 0;
  }
  if (divisor <= 0) return b;
  // With client 400, margin 10, block 72, a head, kind 2 hidden and 4 blocks, the width is (380 -
  // 72) / 4 = 77, capped at 72.
  return std::min(width / divisor, b);
}

}  // namespace olv::protocol
