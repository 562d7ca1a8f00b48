// Where a data-format page stands its blocks: the palette's places, a new
// block of a frame list and the send formats' row, in the page's pixels; and
// the width of the blocks of a frame row.
#pragma once

#include "protocol/BaseDataFormat.h"

namespace olv::protocol {

// Where the first send format's places are laid out.
struct stFrameGeometry {
  int left = 0;
  int top = 0;
  int height = 24;
  int pitch = 72;
  // The palette: first block, block size and the space between blocks.
  int paletteLeft = 0;
  int paletteTop = 0;
  int blockWidth = 72;
  int blockHeight = 24;
  int gap = 15;
};

// The palette's places stand itemsPerRow to a row, the space between them
// gap both ways; a frame list's new block stands one gap right of the first.
class CFramePlacement : public IBlockPlacement {
 public:
  BlockRect PaletteCell(int n) const override;
  BlockRect FrameListCell() const override;
  stFrameRow FrameRow() const override;

  stFrameGeometry geometry;
  int itemsPerRow = 2;
};

// The width of a frame's blocks: the client width less the margins (and the
// block rectangle's width where a head or tail block takes it) shared among
// the frame's blocks, never above the block rectangle's width. A divisor that
// is not positive (too few blocks for the mode) gives the block rectangle's width.
struct stBlockWidthArea {
  int clientWidth = 0;
  int margin = 0;
  int blockRectWidth = 0;
};
int CalcBlockWidth(bool head, bool tail, bool kind2Shown, int blockCount, const stBlockWidthArea& area);

}  // namespace olv::protocol
