// Where the data-format page puts its blocks: the grid of four columns in
// the "Data_Frame" element and the diagrams' rows right of the group checks,
// in the page's client pixels (set by the page's layout).
#pragma once

#include "aircon/AirDataFormatModel.h"

namespace aircon {

// Where the page's parts lie (client coordinates).
struct stAirGeometry {
  olv::protocol::BlockRect grid;  // the block grid ("Data_Frame")
  int blockHeight = 24;           // of the grid's and the diagrams' blocks
  int rowLeft = 0;                // the diagrams
  int rowRight = 400;
  int row1Top = 0;
  int row2Top = 40;
  int maxBlockWidth = 90;
};

class CAirBlockPlacement : public IAirBlockPlacement {
 public:
  // Columns of the block grid.
  static constexpr int kGridColumns = 4;
  // Space between the blocks of the grid.
  static constexpr int kGridGap = 15;

  olv::protocol::BlockRect GridCell(int n) const override;
  stDiagramRow DiagramRow(int group, int shown) const override;
  // The width of the grid's blocks.
  int GridBlockWidth() const;
  // The top of group's row (0 or 1).
  int RowTop(int group) const { return group == 1 ? geometry.row2Top : geometry.row1Top; }

  stAirGeometry geometry;
};

}  // namespace aircon
