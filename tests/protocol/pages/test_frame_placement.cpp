// Where a data-format page stands its blocks: the palette's places, a frame
// list's new block and the frame row, and the width of a frame row's blocks.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "platform/Paths.h"
#include "protocol/DataFormatModel.h"
#include "protocol/gui/FramePlacement.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace olv::protocol {
namespace {

const wxString kDefinitions =
    platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting/General/Protocols/Custom/setting.ini");

class FramePlacementTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = "1252";
    model.SetBlockPlacement(&placement);
  }

  CDocManage doc;
  CFramePlacement placement;
  CDataFormatModel model{doc};
};

TEST_F(FramePlacementTest, PalettePlacesStandTwoToARowAndMoveWithTheGeometry) {
  ASSERT_TRUE(model.SetDefinitionFile(kDefinitions));
  const BlockList& blocks = model.DataBlocks();
  ASSERT_EQ(blocks.size(), 9u);
  const stFrameGeometry& g = placement.geometry;
  // Items 0..2 are options (no place); items 3..7 stand two to a row.
  EXPECT_EQ(blocks[3]->block.Rect(), (BlockRect{g.paletteLeft, g.paletteTop, g.paletteLeft + g.blockWidth,
                                                g.paletteTop + g.blockHeight}));
  EXPECT_EQ(blocks[4]->block.Rect().left, g.paletteLeft + g.blockWidth + g.gap);
  EXPECT_EQ(blocks[5]->block.Rect().top, g.paletteTop + g.blockHeight + g.gap);
  EXPECT_EQ(blocks[5]->block.Rect().left, g.paletteLeft);
  EXPECT_EQ(blocks[7]->block.Rect().top, g.paletteTop + 2 * (g.blockHeight + g.gap));

  // Rebuilt for a new layout: a block standing in the frame moves with the
  // others, out of sight.
  model.ApplyBlockToSendFormats("COMMAND", false, false);
  placement.geometry.paletteTop = 100;
  model.BuildDataBlocks(kDefinitions);
  EXPECT_EQ(blocks[3]->block.Rect().top, 100);
  EXPECT_EQ(blocks[7]->block.Rect().top, 100 + 2 * (g.blockHeight + g.gap));
  EXPECT_FALSE(blocks[7]->block.IsVisible());

  // Three to a row.
  placement.itemsPerRow = 3;
  model.BuildDataBlocks(kDefinitions);
  EXPECT_EQ(blocks[5]->block.Rect().left, g.paletteLeft + 2 * (g.blockWidth + g.gap));
  EXPECT_EQ(blocks[6]->block.Rect().left, g.paletteLeft);
  EXPECT_EQ(blocks[6]->block.Rect().top, 100 + g.blockHeight + g.gap);
}

TEST_F(FramePlacementTest, AFrameListBlockAndTheRowStandWhereTheGeometrySays) {
  placement.geometry.left = 30;
  placement.geometry.top = 50;
  placement.geometry.pitch = 40;
  placement.geometry.paletteLeft = 7;
  placement.geometry.paletteTop = 9;
  ASSERT_TRUE(model.SetDefinitionFile(kDefinitions));
  const CSendFormat& row = model.SendFormat();
  ASSERT_GT(row.PlaceCount(), 2);
  const stFrameGeometry& g = placement.geometry;
  EXPECT_EQ(row.Place(0).Rect().left, 30);
  EXPECT_EQ(row.Place(0).Rect().top, 50);
  EXPECT_EQ(row.Place(0).Rect().Height(), g.height);
  EXPECT_EQ(row.Place(1).Rect().left - row.Place(0).Rect().left, 40);

  model.BuildFrameBlocks(true, "");
  ASSERT_EQ(model.FirstFrameBlocks().size(), 1u);
  EXPECT_EQ(model.FirstFrameBlocks()[0]->block.Rect(),
            (BlockRect{7 + g.gap, 9, 7 + g.gap + g.blockWidth, 9 + g.blockHeight}));
}

// Each mode's divisor, and the modes whose divisor would be zero or negative
// (one block with a tail and kind 2 off) giving the block rectangle's width.
TEST(BlockWidthTest, SharesTheRowAndNeverDividesByANonPositiveCount) {
  const stBlockWidthArea area{1000, 20, 100};  // 960 free, 860 beside the block rectangle
  struct Case {
    bool head, tail, kind2;
    int n, width;
  };
  const Case cases[] = {
      {true, false, true, 9, 86},    {false, true, true, 11, 86},   {false, false, true, 12, 80},
      {true, false, false, 10, 86},  {false, true, false, 12, 86},  {false, false, false, 11, 86},
      {false, true, false, 1, 100},  {false, true, false, 2, 100},  {false, true, true, 1, 100},
      {false, false, false, 1, 100}, {false, false, false, 0, 100}, {true, false, false, 1, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalcBlockWidth(c.head, c.tail, c.kind2, c.n, area), c.width)
        << "head " << c.head << " tail " << c.tail << " kind2 " << c.kind2 << " n " << c.n;
  }
}

}  // namespace
}  // namespace olv::protocol
