// How a block's state shows: pen, fill, text colour and text.
#include "FakeFrameItems.h"
#include "protocol/gui/BlockLook.h"

#include <gtest/gtest.h>

using namespace olv::protocol;
using namespace olv::protocol::testing;

TEST(BlockLook, ComplementTextShowsBoundCaptionWithOverlineWithoutSlash) {
  FakeHost host;
  FakeItem item("/ADD");
  CFrameBlock b;
  b.Create(10, 20, 30, 40, &host);
  b.SetMovable(true, false);
  b.SetText("/ADD", true);
  EXPECT_TRUE(b.IsComplement());
  b.SetText("ADD", false);
  EXPECT_TRUE(b.IsComplement()) << "a plain text never clears the complement";

  // Binding copies the block's text to the item's caption and places the item at the block's
  // rectangle.
  b.BindWnd(&item, kKindData);
  EXPECT_EQ(item.at, (BlockRect{10, 20, 50, 50}));
  const BlockBodyStyle s = BodyStyleOf(b);
  EXPECT_TRUE(s.overline);
  // The leading slash marks a complement: it is dropped from the body text and shown as an
  // overline instead.
  EXPECT_EQ(s.text, "ADD");
}

TEST(BlockLook, BodyStyleFollowsState) {
  CFrameBlock fixed;  // constructed fixed
  fixed.SetFillColor(RgbColour(1, 2, 3));
  fixed.SetSelected(true, false);
  BlockBodyStyle s = BodyStyleOf(fixed);
  EXPECT_EQ(s.pen, BlockPen::Fixed);
  // Once fixed, the block uses a grey fill and grey text in place of the fill colour set above,
  // even while selected.
  EXPECT_EQ(s.fill, RgbColour(224, 224, 224));
  EXPECT_EQ(s.text_colour, RgbColour(127, 127, 127));

  CFrameBlock add;
  add.SetMovable(true, false);
  // With only the first list flag on, the empty place draws dotted with a "+". Turning the second
  // flag on gives a solid pen and no text.
  add.SetListFlags(true, false, false);
  s = BodyStyleOf(add);
  EXPECT_EQ(s.pen, BlockPen::Dotted);
  EXPECT_EQ(s.text, "+");
  add.SetSelected(true, false);
  EXPECT_EQ(BodyStyleOf(add).pen, BlockPen::SelectionDotted);
  add.SetListFlags(true, true, false);
  add.SetSelected(false, false);
  EXPECT_EQ(BodyStyleOf(add).pen, BlockPen::Solid);
  EXPECT_EQ(BodyStyleOf(add).text, "");
}
