/*
 * Exercises CFrameBlock without a real window: binding and unbinding an item, the frame's
 * rectangle and hit test, and whether setters ask the host to redraw. Each test builds its own
 * block, and the redraw test passes a FakeHost that records every rectangle it is asked to
 * invalidate.
 */
#include "FakeFrameItems.h"
#include "protocol/FrameBlock.h"

#include <gtest/gtest.h>

using namespace olv::protocol;
using namespace olv::protocol::testing;

// A second BindWnd while bound is ignored, so the block keeps item A and its kinds 3. UnbindWnd
// hands back the bound item, clears both fields, and returns nullptr when nothing is bound.
TEST(FrameBlock, BindTwiceKeepsFirstAndUnbindUnboundGivesNull) {
  FakeItem a("A"), c("C");
  CFrameBlock b;
  EXPECT_EQ(b.UnbindWnd(), nullptr);
  b.BindWnd(&a, 3);
  b.BindWnd(&c, 8);
  EXPECT_EQ(b.GetWnd(), &a);
  EXPECT_EQ(b.AcceptedKinds(), 3);
  EXPECT_EQ(b.GetCaption(true), "A");
  EXPECT_EQ(b.UnbindWnd(), &a);
  EXPECT_EQ(b.GetWnd(), nullptr);
  EXPECT_EQ(b.AcceptedKinds(), 0);
  EXPECT_EQ(b.UnbindWnd(), nullptr);
}

TEST(FrameBlock, GeometryAndHitTest) {
  CFrameBlock b;
  b.Create(10, 20, 30, 40, nullptr);
  EXPECT_EQ(b.GetBoundingRect(), b.Rect());
  // These four points put the frame's edges at x 10 to 50 and y 20 to 50, with the right and
  // bottom edges excluded.
  EXPECT_TRUE(b.HitTest(10, 20));
  EXPECT_TRUE(b.HitTest(49, 49));
  EXPECT_FALSE(b.HitTest(50, 30));
  EXPECT_FALSE(b.HitTest(20, 50));

  b.SetLabelRect({0, 5, 60, 20}, false);
  EXPECT_EQ(b.GetBoundingRect(), (BlockRect{0, 5, 60, 50}));
  // The result is the union of the frame with only the newest label. Its right edge of 50 shows
  // the first label's 60 no longer counts.
  b.SetLabelRect({0, 15, 10, 60}, true);
  EXPECT_EQ(b.GetBoundingRect(), (BlockRect{0, 15, 50, 60}));
}

TEST(FrameBlock, RedrawingSettersInvalidateOnlyWhenAsked) {
  FakeHost host;
  CFrameBlock b;
  b.Create(0, 0, 10, 10, &host);
  b.SetSelected(true, false);
  b.SetVisible(false, false);
  EXPECT_TRUE(host.invalidated.empty());
  b.SetRounded(true, true);
  b.SetMovable(true, true);
  // Two redrawing setters yield three recorded rectangles, and the first of them is the block's
  // own rect.
  ASSERT_EQ(host.invalidated.size(), 3u);
  EXPECT_EQ(host.invalidated[0], b.Rect());
}
