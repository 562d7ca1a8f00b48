// Frame blocks and send-format rows drawn into a bitmap: the colours, pens,
// texts and marks each state of a block shows.
#include "FakeFrameItems.h"
#include "HostFrame.h"
#include "UiEvents.h"
#include "core/AppContext.h"
#include "platform/Paths.h"
#include "protocol/gui/FrameDiagramPainter.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <functional>

namespace olv::protocol {
namespace {

using testing::FakeHost;
using testing::FakeItem;

class FrameDiagramPainterTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    // Roots the install folder in the source tree and gives the current and default language
    // sections the same value, so painted captions and looked-up texts come from one known
    // section.
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
  }

  // Draws on a white 400 x 120 bitmap and returns its pixels.
  wxImage Render(const std::function<void(wxDC&)>& draw) {
    // A 24-bit bitmap, so each pixel read back gives exact RGB values that can be compared with
    // the painter's colours.
    wxBitmap bitmap(400, 120, 24);
    {
      // The inner scope destroys the memory DC before ConvertToImage, so the bitmap is no longer
      // selected into it and holds everything drawn.
      wxMemoryDC dc(bitmap);
      // Clearing to white first means any non-white pixel was painted by draw, which the
      // hidden-block test depends on.
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      draw(dc);
    }
    return bitmap.ConvertToImage();
  }

  static wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  }
  // Each channel must be below 100, so the 192 grey edges and the 224 grey fill never count as
  // dark; only text, plus signs and marker strokes do.
  static bool IsDark(const wxColour& c) { return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100; }
  static int CountIn(const wxImage& image, const wxRect& area,
                     const std::function<bool(const wxColour&)>& test) {
    int count = 0;
    // GetBottom and GetRight are inclusive, so the +1 covers the whole rect: wxRect(21, 21, 118,
    // 38) scans x 21..138 and y 21..58.
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
      for (int x = area.x; x < area.GetRight() + 1; ++x) count += test(At(image, x, y)) ? 1 : 0;
    return count;
  }
  // The longest run of dark pixels on row y.
  static int LongestDarkRun(const wxImage& image, int y) {
    int best = 0, run = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Any pixel that is not dark resets the run, so a line gives one long run while text gives
      // short broken ones.
      run = IsDark(At(image, x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
    return best;
  }

  CFrameBlockPainter painter{*wxNORMAL_FONT};
  FakeHost host;
};

TEST_F(FrameDiagramPainterTest, FixedBlockIsGreyWhateverItsColours) {
  CFrameBlock block;
  // The later checks treat the arguments as top 20, left 20, height 40 and width 120, so the edges
  // fall at x 20 and 140 and at y 20 and 60.
  block.Create(20, 20, 40, 120, &host);
  block.SetFillColor(RgbColour(255, 0, 0));
  block.SetTextColor(RgbColour(0, 0, 255));
  FakeItem item("ADDRESS");
  block.BindWnd(&item, kKindData);
  const wxImage image = Render([&](wxDC& dc) { painter.DrawBlock(dc, block, kEdgeOutline); });

  EXPECT_EQ(At(image, 25, 25), wxColour(224, 224, 224));
  EXPECT_EQ(At(image, 60, 20), wxColour(192, 192, 192));   // the top edge
  EXPECT_EQ(At(image, 20, 40), wxColour(192, 192, 192));   // the left edge
  EXPECT_EQ(At(image, 140, 40), wxColour(192, 192, 192));  // the right edge, on the rectangle's right
  // One pixel inside every edge, so the counts below see only fill and caption and never the
  // border.
  const wxRect body(21, 21, 118, 38);
  // Grey text, neither the block's red nor its blue nor black.
  EXPECT_GT(CountIn(image, body, [](const wxColour& c) { return c.Red() < 200 && c.Red() == c.Blue(); }), 10);
  EXPECT_EQ(CountIn(image, body, [](const wxColour& c) { return c.Red() > 200 && c.Green() < 50; }), 0);
  EXPECT_EQ(CountIn(image, body, [](const wxColour& c) { return c.Blue() > 200 && c.Red() < 50; }), 0);
  // No pixel with red below 100 means no black caption was drawn.
  EXPECT_EQ(CountIn(image, body, [](const wxColour& c) { return c.Red() < 100; }), 0);
}

TEST_F(FrameDiagramPainterTest, ThePagesCurrentPlaceIsOutlinedInRedDots) {
  CSendFormat row;
  row.Layout(10, 20, 30, 40, 9, &host, true);
  FakeItem start("START");
  ASSERT_TRUE(row.InsertAt(kKindStart, 1, &start, RgbColour(255, 211, 182), false, false, true, false));
  // Scans the top edge of a place, inset 2 pixels at each end so the corners and neighbouring
  // places do not add red pixels.
  const auto redOnTopEdge = [&](const wxImage& image, int place) {
    const BlockRect& r = row.Place(place).Rect();
    return CountIn(image, wxRect(r.left + 2, r.top, r.Width() - 4, 1),
                   [](const wxColour& c) { return c.Red() > 200 && c.Green() < 80 && c.Blue() < 80; });
  };
  const wxImage plain = Render([&](wxDC& dc) { painter.DrawSendFormat(dc, row); });
  // The third argument names the page's current place; only that place gets the red dots, as the
  // checks on place 1 and place 2 show.
  const wxImage current = Render([&](wxDC& dc) { painter.DrawSendFormat(dc, row, 1); });
  EXPECT_EQ(redOnTopEdge(plain, 1), 0);
  EXPECT_GT(redOnTopEdge(current, 1), 5);
  EXPECT_EQ(redOnTopEdge(current, 2), 0);
  // Passing true to DrawBlock gives the same red outline to a single block drawn outside the row.
  const wxImage bound = Render([&](wxDC& dc) { painter.DrawBlock(dc, row.Place(1), kEdgeOutline, true); });
  EXPECT_GT(redOnTopEdge(bound, 1), 5);
}

TEST_F(FrameDiagramPainterTest, AddPlaceOfAFrameListIsADottedPlus) {
  CFrameBlock block;
  block.Create(20, 20, 40, 120, &host);
  block.SetMovable(true, false);
  block.SetListFlags(true, false, false);
  FakeItem item("IGNORED");
  block.BindWnd(&item, kKindData);
  const wxImage image = Render([&](wxDC& dc) { painter.DrawBlock(dc, block, kEdgeOutline); });

  // A dotted top edge: pen pixels with gaps between them.
  int pen = 0, gaps = 0;
  // A pixel that matches the fill at (25, 25) counts as a gap and any other as pen, so a solid
  // edge would give no gaps.
  for (int x = 30; x < 110; ++x) (At(image, x, 20) == At(image, 25, 25) ? gaps : pen) += 1;
  EXPECT_GT(pen, 10);
  EXPECT_GT(gaps, 10);
  // A black "+" in the middle, and nothing else: the bound caption is not drawn.
  const wxRect centre(70, 30, 20, 20);
  EXPECT_GT(CountIn(image, centre, IsDark), 3);
  // x 21..65 is left of the centred plus, so any dark pixel there would be part of the bound
  // caption "IGNORED".
  EXPECT_EQ(CountIn(image, wxRect(21, 21, 45, 38), IsDark), 0);
}

TEST_F(FrameDiagramPainterTest, SelectedBlockHasARedDottedFrame) {
  CFrameBlock block;
  block.Create(20, 20, 40, 120, &host);
  block.SetMovable(true, false);
  block.SetSelected(true, false);
  const wxImage image = Render([&](wxDC& dc) { painter.DrawBlock(dc, block, kEdgeOutline); });
  int red = 0;
  for (int x = 30; x < 110; ++x) {
    const wxColour c = At(image, x, 20);
    red += c.Red() > 200 && c.Green() < 80 && c.Blue() < 80 ? 1 : 0;
  }
  EXPECT_GT(red, 10);
  // An upper bound below the 80 pixels scanned means the red frame is dotted and not solid.
  EXPECT_LT(red, 80);
  EXPECT_EQ(At(image, 25, 25), wxColour(255, 255, 255));  // its own fill colour
}

TEST_F(FrameDiagramPainterTest, ComplementShowsTheCaptionOverlinedWithoutTheSlash) {
  CFrameBlock block;
  block.Create(20, 20, 60, 200, &host);
  block.SetMovable(true, false);
  block.SetText("/ADD", false);
  FakeItem item("/ADDRESS");
  block.BindWnd(&item, kKindData);
  ASSERT_TRUE(block.IsComplement());
  wxSize shown, withSlash;
  const wxImage image = Render([&](wxDC& dc) {
    painter.DrawBlock(dc, block, kEdgeOutline);
    dc.SetFont(painter.Font());
    shown = dc.GetTextExtent("ADDRESS");
    withSlash = dc.GetTextExtent("/ADDRESS");
  });
  // The overline is a dark row two pixels above the centred text, as wide as the text without its slash.
  const int top = 20 + (60 - shown.y) / 2;
  const int overline = LongestDarkRun(image, top - 2);
  EXPECT_GE(overline, shown.x - 1);
  // The overline is at least as wide as "ADDRESS" but shorter than "/ADDRESS", so the slash is
  // left out of the width.
  EXPECT_LT(overline, withSlash.x - 1);
  // The row above it is clear, so it is a line and not the text.
  EXPECT_LT(LongestDarkRun(image, top - 4), 3);
}

TEST_F(FrameDiagramPainterTest, LabelIsFilledAboveTheBody) {
  CFrameBlock block;
  block.Create(20, 50, 40, 120, &host);
  block.SetMovable(true, false);
  block.SetLabelRect({20, 20, 140, 45}, false);
  block.SetText("LABEL", false);
  const wxImage image = Render([&](wxDC& dc) { painter.DrawBlock(dc, block, kEdgeOutline); });
  // The label strip (y 20..45) has its own fill colour, while the body starts at y 50 and stays
  // white at (25, 55).
  EXPECT_EQ(At(image, 22, 22), wxColour(0, 175, 239));
  EXPECT_GT(CountIn(image, wxRect(21, 21, 118, 23), IsDark), 10);
  EXPECT_EQ(At(image, 25, 55), wxColour(255, 255, 255));

  // Hidden: neither label nor body is drawn.
  block.SetVisible(false, false);
  const wxImage hidden = Render([&](wxDC& dc) { painter.DrawBlock(dc, block, kEdgeOutline); });
  // Every pixel of the bitmap must still be white, so the hidden block leaves no label, edge or
  // caption behind.
  EXPECT_EQ(CountIn(hidden, wxRect(0, 0, 400, 120), [](const wxColour& c) { return c != *wxWHITE; }), 0);
}

TEST_F(FrameDiagramPainterTest, EdgeBitsDrawOnlyTheirSides) {
  struct Case {
    int edges;
    bool left, top, right, bottom;
  };
  for (const Case& c :
       {Case{kEdgeLeftTop, true, true, false, false}, Case{kEdgeRightBottom, false, false, true, true},
        Case{kEdgeLeft, true, false, false, false}, Case{kEdgeTop, false, true, false, false},
        Case{kEdgeRight, false, false, true, false}, Case{kEdgeBottom, false, false, false, true}}) {
    CFrameBlock block;
    block.Create(20, 20, 40, 120, &host);
    block.SetMovable(true, false);
    const wxImage image = Render([&](wxDC& dc) { painter.DrawBlock(dc, block, c.edges); });
    // Each sample point is the middle of one side, and an edge that is drawn shows the 192 grey
    // pen there.
    const wxColour pen(192, 192, 192);
    EXPECT_EQ(At(image, 20, 40) == pen, c.left) << c.edges;
    EXPECT_EQ(At(image, 80, 20) == pen, c.top) << c.edges;
    EXPECT_EQ(At(image, 140, 40) == pen, c.right) << c.edges;
    EXPECT_EQ(At(image, 80, 60) == pen, c.bottom) << c.edges;
  }
}

TEST_F(FrameDiagramPainterTest, SendFormatRowWithItsDropMarker) {
  CSendFormat format;
  format.Layout(0, 10, 30, 40, 9, &host, true);
  // Start and toggle places hidden: they are not drawn, the row closes up.
  format.Layout(0, 10, 30, 40, 9, &host, false);
  FakeItem d1("D1"), d2("D2");
  ASSERT_TRUE(format.InsertAt(kKindData, 3, &d1, RgbColour(255, 170, 165), false, false, true, false));
  ASSERT_TRUE(format.InsertAt(kKindData, 4, &d2, RgbColour(255, 170, 165), false, false, true, false));
  // Together with marker_shown, this tells DrawSendFormat to draw the drop marker under the place
  // bound to d2.
  format.insertion_item = &d2;
  format.marker_shown = true;
  const wxImage image = Render([&](wxDC& dc) { painter.DrawSendFormat(dc, format); });

  const BlockRect& first = format.Place(3).Rect();
  // The row was laid out at left 0, and with places 0..2 hidden nothing comes before place 3.
  EXPECT_EQ(first.left, 0);  // places 0..2 are hidden, nothing before place 3
  EXPECT_EQ(At(image, first.left + 20, 15), wxColour(255, 170, 165));
  // Place 5 has nothing bound to it and is drawn in the default grey fill.
  EXPECT_EQ(At(image, format.Place(5).Rect().left + 20, 15), wxColour(224, 224, 224));
  EXPECT_GT(CountIn(image, wxRect(first.left + 5, 12, 30, 26), IsDark), 3);  // "D1"

  // The marker: an upward triangle in the 10-pixel strip under D2's place.
  const BlockRect& marked = format.Place(4).Rect();
  const int cx = (marked.left + marked.right) / 2;
  // The row spans y 10..40, so the triangle's apex lies at or just below y 40, at the top of the
  // strip.
  EXPECT_TRUE(IsDark(At(image, cx, 41)) || IsDark(At(image, cx, 40)));
  EXPECT_GT(CountIn(image, wxRect(cx - 5, 49, 11, 2), IsDark), 6);  // the base
  // The same strip under D1 has no dark pixels, so only the marked place gets the marker.
  EXPECT_EQ(CountIn(image, wxRect(first.left, 40, 30, 11), IsDark), 0);
  format.marker_shown = false;
  const wxImage plain = Render([&](wxDC& dc) { painter.DrawSendFormat(dc, format); });
  EXPECT_EQ(CountIn(plain, wxRect(cx - 6, 40, 13, 11), IsDark), 0);
}

// A window that owns a row, as the data-format pages do: its blocks repaint it
// through the window host and its paint handler draws the row.
class RowWindow : public wxPanel {
 public:
  // host is built with this panel, so blocks that ask for a repaint invalidate this window, and
  // painter uses the panel's own font.
  explicit RowWindow(wxWindow* parent) : wxPanel(parent), host(this), painter(GetFont()) {
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      painter.DrawSendFormat(dc, format);
    });
  }
  CWindowBlockHost host;
  CFrameBlockPainter painter;
  CSendFormat format;
};

TEST_F(FrameDiagramPainterTest, RowInAWindowShowsItsDropPlace) {
  testsupport::HostFrame frame(wxSize(720, 120), wxPoint(40, 40), testsupport::HostContent::Empty);
  // The frame becomes the window's parent and owns it, so the test does not delete it.
  auto* window = new RowWindow(frame.Frame());
  frame.Frame()->SendSizeEvent();
  // Start and the second kind are shown before the first Layout, so places 1 and 2 exist for the
  // inserts below.
  window->format.start_shown = true;
  window->format.kind2_shown = true;
  window->format.Layout(10, 20, 30, 64, 9, &window->host, true);
  FakeItem start("START"), address("ADDRESS"), command("COMMAND"), inverted("COMMAND");
  CSendFormat& row = window->format;
  ASSERT_TRUE(row.InsertAt(kKindStart, 1, &start, RgbColour(255, 211, 182), false, false, true, false));
  ASSERT_TRUE(row.InsertAt(kKindData, 3, &address, RgbColour(255, 170, 165), false, false, true, false));
  ASSERT_TRUE(row.InsertAt(kKindData, 4, &command, RgbColour(220, 237, 193), false, false, true, false));
  // The fifth argument is true only for this block, which sets it apart from the command block
  // before it.
  ASSERT_TRUE(row.InsertAt(kKindData, 5, &inverted, RgbColour(168, 230, 207), true, false, true, false));
  row.Layout(10, 20, 30, 64, 9, &window->host, false);  // the toggle place is hidden
  // Marking drop places for a data block selects the free place after the last data place, so
  // place 6 gets the red outline.
  ASSERT_TRUE(row.MarkDropPlaces(kKindData, true, false));
  // Pumping events lets the window run its paint handler before the screen is read.
  testsupport::PumpEvents();

  const BlockRect& drop = row.Place(6).Rect();
  EXPECT_TRUE(row.Place(6).IsSelected());
  const wxImage screen = testsupport::WaitForScreen(window);
  // The screen capture starts at the window's outer corner, so client coordinates are shifted by
  // the width of the border.
  const wxPoint origin = window->ClientToScreen(wxPoint(0, 0)) - window->GetScreenPosition();
  int red = 0;
  for (int x = drop.left + 4; x < drop.right - 4; ++x) {
    const wxColour c = At(screen, origin.x + x, origin.y + drop.top);
    red += c.Red() > 200 && c.Green() < 80 && c.Blue() < 80 ? 1 : 0;
  }
  EXPECT_GT(red, 5);
  // y 24 lies inside the row, which starts at top 20, so this pixel shows the address block's fill
  // as painted on screen.
  EXPECT_EQ(testsupport::ScreenPixel(window, wxPoint(row.Place(3).Rect().left + 4, 24)),
            wxColour(255, 170, 165));
  testsupport::SaveWindowScreenshot(frame.Frame(), "frame_diagram.png");
}

}  // namespace
}  // namespace olv::protocol
