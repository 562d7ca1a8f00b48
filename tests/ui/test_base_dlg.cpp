// The skinned dialog: caption buttons by the window's boxes, hover, clicks,
// dragging and resizing, frame pictures; and a screenshot of a sample dialog.
#include "ui/BaseDlg.h"
#include "ui/ImageHelpers.h"

#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/display.h>

#include <algorithm>

namespace {

// Folder of frame and caption pictures under the source tree. The fallback tests use an empty or
// near-empty temporary folder instead.
const wxString kImages = wxString(OLV_SOURCE_DIR) + wxFILE_SEP_PATH + "install" + wxFILE_SEP_PATH + "Images";

// Counts close requests and iconize calls instead of acting on them, so a test can click caption
// buttons and check the outcome while the dialog stays on screen.
class TestDlg : public CBaseDlg {
 public:
  // The style passed through decides which caption boxes the base dialog offers, and so which
  // caption pictures appear.
  TestDlg(const wxString& folder, long style) : CBaseDlg(102, "Olvanta test dialog", folder, nullptr, style) {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      ++closeRequests;
      // Vetoing keeps the dialog alive after a close click, so later checks such as IsShown still
      // hold and the holder can destroy it at the end.
      event.Veto();
    });
  }
  // Replaces real iconizing. Only calls with true are counted, so a call with false leaves
  // iconizeCalls unchanged.
  void Iconize(bool iconize) override { iconizeCalls += iconize ? 1 : 0; }

  int closeRequests = 0;
  int iconizeCalls = 0;
};

// Shows a dialog; destroys it at the end of the test.
struct DialogHolder {
  DialogHolder(const wxString& folder, long style) {
    dlg = new TestDlg(folder, style);
    // A fixed position and size of 640 x 420 make window points such as the caption point (200,
    // 15) and border points land where the tests expect.
    dlg->SetSize(100, 80, 640, 420);
    dlg->Show();
    // Lets the show and sizing events run before a test reads the caption layout or paints the
    // frame.
    testsupport::PumpEvents();
  }
  ~DialogHolder() {
    // wxWidgets deletes a destroyed top-level window only when idle, so events are pumped to
    // finish the deletion before the next test.
    dlg->Destroy();
    testsupport::PumpEvents();
  }
  TestDlg* dlg;
};

// Halves round down. For example, wxRect(10, 0, 21, 20) gives (20, 10).
wxPoint CentreOf(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

// A pixel of the frame as the dialog paints it.
wxColour FramePixel(CBaseDlg* dlg, const wxPoint& point) {
  // Paints the whole frame into an off-screen 24-bit bitmap of the dialog's size, so a pixel is
  // read in window coordinates without depending on what is on screen.
  const wxSize size = dlg->GetSize();
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  dlg->DrawFrame(dc);
  wxColour colour;
  dc.GetPixel(point.x, point.y, &colour);
  return colour;
}

TEST(BaseDlg, WithoutBoxesOnlyCloseShowsAndTheMaximisePlaceIsDead) {
  DialogHolder holder(kImages, wxCLOSE_BOX);
  TestDlg* dlg = holder.dlg;
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionClose), CaptionImage::kNormal);
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMax), CaptionImage::kNone);
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMin), CaptionImage::kNone);
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionRestore), CaptionImage::kNone);
  const stCaptionLayout& layout = dlg->GetCaptionLayout();
  // The layout still has rectangles for buttons that show no picture. Clicking them checks that
  // these places react to nothing.
  testsupport::Click(dlg, CentreOf(layout.buttons[kCaptionMax]));
  testsupport::Click(dlg, CentreOf(layout.buttons[kCaptionMin]));
  EXPECT_FALSE(dlg->IsMaximized());
  EXPECT_EQ(dlg->iconizeCalls, 0);
  EXPECT_EQ(dlg->closeRequests, 0);
  // Where the maximise button would be, the caption shows its frame colour.
  EXPECT_EQ(FramePixel(dlg, CentreOf(layout.buttons[kCaptionMax])), wxColour(129, 173, 231));
  testsupport::Click(dlg, CentreOf(layout.buttons[kCaptionClose]));
  EXPECT_EQ(dlg->closeRequests, 1);
}

TEST(BaseDlg, OnlyAMinimiseBoxShowsTheDisabledMaximisePicture) {
  DialogHolder holder(kImages, wxCLOSE_BOX | wxMINIMIZE_BOX);
  TestDlg* dlg = holder.dlg;
  // A minimise box alone makes maximise show its disabled picture rather than none.
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMax), CaptionImage::kDisabled);
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMin), CaptionImage::kNormal);
  const stCaptionLayout& layout = dlg->GetCaptionLayout();
  testsupport::MouseMove(dlg, CentreOf(layout.buttons[kCaptionMax]));
  // Hovering must not turn a disabled button hot.
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMax), CaptionImage::kDisabled);
  testsupport::Click(dlg, CentreOf(layout.buttons[kCaptionMax]));
  EXPECT_FALSE(dlg->IsMaximized());
  testsupport::Click(dlg, CentreOf(layout.buttons[kCaptionMin]));
  EXPECT_EQ(dlg->iconizeCalls, 1);
}

TEST(BaseDlg, HoverChangesThePictureAndLeavingRestoresIt) {
  DialogHolder holder(kImages, CBaseDlg::kDefaultStyle);
  TestDlg* dlg = holder.dlg;
  const stCaptionLayout& layout = dlg->GetCaptionLayout();
  const wxPoint close = CentreOf(layout.buttons[kCaptionClose]);
  // Samples inside the close button but away from its centre, at an offset of three pixels from
  // its top-left corner.
  const wxPoint closeCorner = layout.buttons[kCaptionClose].GetTopLeft() + wxPoint(3, 3);
  const wxColour before = FramePixel(dlg, closeCorner);
  testsupport::MouseMove(dlg, close);
  EXPECT_TRUE(dlg->IsCaptionButtonHot(kCaptionClose));
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionClose), CaptionImage::kHover);
  EXPECT_EQ(FramePixel(dlg, closeCorner), wxColour(232, 17, 35));  // the red hover picture
  // If the normal picture already had the hover colour at this point, the hover check above would
  // prove nothing.
  EXPECT_NE(before, wxColour(232, 17, 35));

  testsupport::MouseMove(dlg, CentreOf(layout.buttons[kCaptionMin]));
  // Moving onto another button clears the hot state of the first.
  EXPECT_FALSE(dlg->IsCaptionButtonHot(kCaptionClose));
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMin), CaptionImage::kHover);
  // Leaving the window returns every button to its normal picture, and the frame paints as before
  // the hover.
  testsupport::MouseLeave(dlg);
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMin), CaptionImage::kNormal);
  EXPECT_EQ(FramePixel(dlg, closeCorner), before);
}

TEST(BaseDlg, ACancelledCloseLeavesTheCloseButtonWithoutItsHoverPicture) {
  DialogHolder holder(kImages, CBaseDlg::kDefaultStyle);
  TestDlg* dlg = holder.dlg;
  const stCaptionLayout& layout = dlg->GetCaptionLayout();
  const wxPoint closeCorner = layout.buttons[kCaptionClose].GetTopLeft() + wxPoint(3, 3);
  const wxColour normal = FramePixel(dlg, closeCorner);
  testsupport::MouseMove(dlg, CentreOf(layout.buttons[kCaptionClose]));
  ASSERT_EQ(dlg->GetCaptionImage(kCaptionClose), CaptionImage::kHover);
  // The close request is vetoed, so the dialog stays shown. Even so, the close button must drop
  // its hover picture without the mouse moving.
  testsupport::Click(dlg, CentreOf(layout.buttons[kCaptionClose]));
  EXPECT_EQ(dlg->closeRequests, 1);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionClose), CaptionImage::kNormal);
  EXPECT_EQ(FramePixel(dlg, closeCorner), normal);
  // Coming back over the button shows the hover picture again.
  testsupport::MouseMove(dlg, CentreOf(layout.buttons[kCaptionMin]));
  testsupport::MouseMove(dlg, CentreOf(layout.buttons[kCaptionClose]));
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionClose), CaptionImage::kHover);
}

TEST(BaseDlg, MaximiseRestoresAndMinimiseIconizes) {
  DialogHolder holder(kImages, CBaseDlg::kDefaultStyle);
  TestDlg* dlg = holder.dlg;
  // Kept so the restore can be checked against the exact rectangle from before maximising.
  const wxRect normal = dlg->GetRect();
  testsupport::Click(dlg, CentreOf(dlg->GetCaptionLayout().buttons[kCaptionMax]));
  EXPECT_TRUE(dlg->IsMaximized());
  // A maximised dialog fills the client area of the first display.
  EXPECT_EQ(dlg->GetRect(), wxDisplay(0u).GetClientArea());
  // While maximised, the restore button takes the place of maximise.
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionRestore), CaptionImage::kNormal);
  EXPECT_EQ(dlg->GetCaptionImage(kCaptionMax), CaptionImage::kNone);
  // The client panel fills the inside of the frame.
  const stFrameBorders& borders = dlg->GetBorders();
  EXPECT_EQ(dlg->GetClientWindow()->GetRect(),
            wxRect(borders.left, borders.top, dlg->GetSize().x - borders.left - borders.right,
                   dlg->GetSize().y - borders.top - borders.bottom));
  // The layout is read again here, because maximising moves the buttons.
  testsupport::Click(dlg, CentreOf(dlg->GetCaptionLayout().buttons[kCaptionRestore]));
  EXPECT_FALSE(dlg->IsMaximized());
  EXPECT_EQ(dlg->GetRect(), normal);
  testsupport::Click(dlg, CentreOf(dlg->GetCaptionLayout().buttons[kCaptionMin]));
  EXPECT_EQ(dlg->iconizeCalls, 1);
  // A double click on the caption maximises as well.
  testsupport::MouseDoubleClick(dlg, wxPoint(200, 15));
  EXPECT_TRUE(dlg->IsMaximized());
}

TEST(BaseDlg, DragByTheCaptionAndResizeFromTheBorder) {
  DialogHolder holder(kImages, CBaseDlg::kDefaultStyle);
  TestDlg* dlg = holder.dlg;
  const wxPoint start = dlg->GetPosition();
  testsupport::MouseDown(dlg, wxPoint(200, 15));
  // The true flag moves with the button held. A drag of (30, 20) across the caption moves the
  // window by the same amount.
  testsupport::MouseMove(dlg, wxPoint(230, 35), true);
  testsupport::MouseUp(dlg, wxPoint(230, 35));
  EXPECT_EQ(dlg->GetPosition(), start + wxPoint(30, 20));

  const wxSize size = dlg->GetSize();
  const int y = size.y / 2;
  // Two pixels in from the right edge lies on the border. Dragging it 50 pixels right widens the
  // dialog by 50 and leaves the height unchanged.
  testsupport::MouseDown(dlg, wxPoint(size.x - 2, y));
  testsupport::MouseMove(dlg, wxPoint(size.x + 48, y), true);
  testsupport::MouseUp(dlg, wxPoint(size.x + 48, y));
  EXPECT_EQ(dlg->GetSize(), size + wxSize(50, 0));
  // The close button follows the right edge.
  EXPECT_EQ(dlg->GetCaptionLayout().buttons[kCaptionClose].GetRight() + 1, dlg->GetSize().x - 4);
}

TEST(BaseDlg, MissingPicturesFallBack) {
  testsupport::TempDir dir;
  // Only an active frame picture, pure green, and no caption buttons at all.
  wxImage tile(8, 8);
  // One colour over the whole tile means any sampled frame pixel must equal it, whatever the
  // tiling offset.
  tile.SetRGB(wxRect(0, 0, 8, 8), 0, 200, 0);
  ASSERT_TRUE(tile.SaveFile(dir.File("BKDlg.png"), wxBITMAP_TYPE_PNG));
  DialogHolder holder(dir.Path(), wxCLOSE_BOX);
  TestDlg* dlg = holder.dlg;
  const wxPoint caption(150, 5);
  EXPECT_EQ(FramePixel(dlg, caption), wxColour(0, 200, 0));
  wxActivateEvent deactivate(wxEVT_ACTIVATE, false);
  // The activation event is sent directly, so the test does not depend on real focus changes.
  dlg->HandleWindowEvent(deactivate);
  EXPECT_FALSE(dlg->IsFrameActive());
  // No inactive picture exists, so the inactive frame falls back to the active one.
  EXPECT_EQ(FramePixel(dlg, caption), wxColour(0, 200, 0));  // keeps the active picture
  // The close button has no picture but still reacts.
  const wxPoint close = CentreOf(dlg->GetCaptionLayout().buttons[kCaptionClose]);
  // No close picture exists, so the caption tile shows through at the button's centre.
  EXPECT_EQ(FramePixel(dlg, close), wxColour(0, 200, 0));
  testsupport::Click(dlg, close);
  EXPECT_EQ(dlg->closeRequests, 1);
}

// The frame picture laid as a large repeated tile gives the pixels of the small tile laid many
// times, wherever the filled rectangle starts.
TEST(BaseDlg, ARepeatedTileLaysTheSamePixels) {
  wxImage tile(8, 6, false);
  // Each byte gets a different running value, so any misaligned tile would change the compared
  // pixels.
  for (int i = 0; i < 8 * 6 * 3; ++i) tile.GetData()[i] = static_cast<unsigned char>(i * 37 + 11);
  // The width 128 is exactly 16 tiles of 8. The height rounds up to whole tiles: 22 rows of 6 give
  // 132.
  const wxImage repeated = RepeatTile(tile, 128);
  ASSERT_EQ(repeated.GetSize(), wxSize(128, 132));
  // The rectangles are wider than the 128-pixel tile, so the large tile must repeat too. They also
  // start at zero, at an odd offset, and off the canvas at negative coordinates.
  for (const wxRect& rect : {wxRect(0, 0, 300, 40), wxRect(5, 3, 251, 97), wxRect(-7, -2, 90, 33)}) {
    auto fill = [&rect](const wxImage& picture) {
      wxBitmap canvas(320, 120, 24);
      wxMemoryDC dc(canvas);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      FillWithTile(dc, rect, wxBitmap(picture));
      // Deselects the bitmap before converting it, so the conversion reads the finished drawing.
      dc.SelectObject(wxNullBitmap);
      return canvas.ConvertToImage();
    };
    const wxImage expected = fill(tile);
    const wxImage actual = fill(repeated);
    // Compares every byte of the 320 x 120 RGB canvas. A failure prints the rectangle's start.
    EXPECT_TRUE(std::equal(actual.GetData(), actual.GetData() + 320 * 120 * 3, expected.GetData()))
        << rect.x << "," << rect.y;
  }
}

TEST(BaseDlg, WithoutFramePicturesTheFrameColoursFollowActivation) {
  testsupport::TempDir dir;
  // An empty folder leaves no frame pictures, so only the plain frame colours are painted.
  DialogHolder holder(dir.Path(), wxCLOSE_BOX);
  TestDlg* dlg = holder.dlg;
  wxActivateEvent activate(wxEVT_ACTIVATE, true);
  // Activates explicitly, because the test window may not have focus.
  dlg->HandleWindowEvent(activate);
  EXPECT_EQ(FramePixel(dlg, wxPoint(150, 5)), wxColour(129, 173, 231));
  // Point (1, 200) lies on the left border, which must share the caption's active colour.
  EXPECT_EQ(FramePixel(dlg, wxPoint(1, 200)), wxColour(129, 173, 231));
  wxActivateEvent deactivate(wxEVT_ACTIVATE, false);
  dlg->HandleWindowEvent(deactivate);
  EXPECT_EQ(FramePixel(dlg, wxPoint(150, 5)), wxColour(189, 209, 235));
}

}  // namespace
