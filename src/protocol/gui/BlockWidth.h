// The width of the blocks of a frame row on a data-format page.
#pragma once

namespace olv::protocol {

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
