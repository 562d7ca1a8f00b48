// Image helpers and the compiled resources.
#include "ui/ImageHelpers.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

int* AssertCounter() {
  static int count = 0;
  return &count;
}

class ImageHelpers : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  }
};

TEST_F(ImageHelpers, PremultiplyOnlyTouchesImagesWithAlpha) {
  wxImage image(2, 1);
  image.SetRGB(0, 0, 200, 100, 50);
  image.SetRGB(1, 0, 255, 255, 255);
  wxImage opaque = image.Copy();
  PremultiplyAlpha(opaque);
  EXPECT_EQ(opaque.GetRed(0, 0), 200);

  image.InitAlpha();
  image.SetAlpha(0, 0, 128);
  image.SetAlpha(1, 0, 0);
  PremultiplyAlpha(image);
  EXPECT_EQ(image.GetRed(0, 0), 200 * 128 / 255);
  EXPECT_EQ(image.GetGreen(0, 0), 100 * 128 / 255);
  EXPECT_EQ(image.GetBlue(0, 0), 50 * 128 / 255);
  EXPECT_EQ(image.GetRed(1, 0), 0);
}

TEST_F(ImageHelpers, CenterRectOnPointHalvesDownwards) {
  wxRect rect(0, 0, 5, 4);
  CenterRectOnPoint(rect, 10, 10);
  EXPECT_EQ(rect, wxRect(8, 8, 5, 4));
}

TEST_F(ImageHelpers, LoadsFilesAndReportsMissingOnes) {
  testsupport::TempDir dir;
  wxImage source(3, 2);
  source.InitAlpha();
  ASSERT_TRUE(source.SaveFile(dir.File("pic.png"), wxBITMAP_TYPE_PNG));
  wxImage image;
  EXPECT_TRUE(LoadImageFromFile(image, dir.File("pic.png")));
  EXPECT_EQ(image.GetSize(), wxSize(3, 2));
  EXPECT_FALSE(LoadImageFromFile(image, dir.File("missing.png")));
  EXPECT_FALSE(image.IsOk());
  testsupport::WriteBytes(dir.File("broken.png"), "not a picture");
  EXPECT_FALSE(LoadImageFromFile(image, dir.File("broken.png")));
}

TEST_F(ImageHelpers, CompiledPicturesAreFoundByIdAndKind) {
  wxImage image;
  ASSERT_TRUE(LoadImageFromResource(image, IDB_KEY_SWITCH, "PNG"));
  EXPECT_EQ(image.GetSize(), wxSize(40, 25));
  EXPECT_TRUE(image.HasAlpha());
  ASSERT_TRUE(LoadImageFromResource(image, IDB_KEY_SWITCH_DIAGRAM, "png"));
  EXPECT_EQ(image.GetSize(), wxSize(40, 26));
  EXPECT_TRUE(LoadImageFromResource(image, IDB_PAGE_BACKGROUND, "png"));
  // An unknown id, or an id of another kind, finds nothing.
  EXPECT_FALSE(LoadImageFromResource(image, 9999, "png"));
  EXPECT_FALSE(LoadImageFromResource(image, IDB_KEY_SWITCH, "bitmap"));
  EXPECT_NE(FindProgramResource(IDC_DRAG_BLOCK, ResourceKind::kCursor), nullptr);
  EXPECT_NE(FindProgramResource(IDR_MAINFRAME, ResourceKind::kIcon), nullptr);
  EXPECT_NE(FindProgramResource(IDI_OLVANTA_MAKER, ResourceKind::kIcon), nullptr);
  EXPECT_EQ(FindProgramResource(IDI_OLVANTA_MAKER, ResourceKind::kPng), nullptr);
}

// A picture of the size with the given pixels (red, green, blue each), the rest drawn from seed.
wxImage Picture(const wxSize& size, std::vector<unsigned char> pixels, unsigned seed) {
  wxImage picture(size, false);
  std::mt19937 random(seed);
  const std::size_t bytes = static_cast<std::size_t>(size.x) * size.y * 3;
  for (std::size_t i = pixels.size(); i < bytes; ++i) pixels.push_back(static_cast<unsigned char>(random()));
  std::copy(pixels.begin(), pixels.begin() + bytes, picture.GetData());
  return picture;
}

// The high-quality scale gives the toolkit's pixels, on enlargements it works out itself (among
// them pixels whose sums lie on a rounding edge) as on the scales it leaves to the toolkit.
TEST_F(ImageHelpers, HighQualityScaleGivesTheToolkitsPixels) {
  struct stCase {
    wxSize from, to;
    std::vector<unsigned char> pixels;
  };
  const stCase cases[] = {
      {{320, 240}, {1192, 616}, {}},
      {{40, 50}, {100, 20}, {}},  // wider, lower
      {{50, 40}, {51, 40}, {}},   // one column more
      {{7, 5}, {1, 30}, {}},      // a single column
      {{1, 1}, {9, 4}, {}},
      {{1, 3}, {10, 7}, {0, 0, 2, 0, 0, 0, 0, 0, 1}},  // sums on a rounding edge
      {{2, 1}, {8, 8}, {0, 1, 3, 3, 0, 0}},
      {{60, 40}, {30, 20}, {}},  // smaller: the toolkit's own
  };
  unsigned seed = 1;
  for (const stCase& c : cases) {
    const wxImage picture = Picture(c.from, c.pixels, ++seed);
    const wxImage expected = picture.Scale(c.to.x, c.to.y, wxIMAGE_QUALITY_HIGH);
    const wxImage scaled = ScaleHighQuality(picture, c.to.x, c.to.y);
    ASSERT_EQ(scaled.GetSize(), c.to);
    const std::size_t bytes = static_cast<std::size_t>(c.to.x) * c.to.y * 3;
    EXPECT_TRUE(std::equal(scaled.GetData(), scaled.GetData() + bytes, expected.GetData()))
        << c.from.x << "x" << c.from.y << " to " << c.to.x << "x" << c.to.y;
    EXPECT_FALSE(scaled.HasAlpha());
  }
  // A picture with alpha keeps it.
  wxImage translucent = Picture({6, 4}, {}, 99);
  translucent.InitAlpha();
  std::fill(translucent.GetAlpha(), translucent.GetAlpha() + 24, 100);
  const wxImage scaled = ScaleHighQuality(translucent, 13, 9);
  ASSERT_TRUE(scaled.HasAlpha());
  EXPECT_TRUE(std::equal(scaled.GetAlpha(), scaled.GetAlpha() + 13 * 9,
                         translucent.Scale(13, 9, wxIMAGE_QUALITY_HIGH).GetAlpha()));
}

// A size from a window that was never laid out, or from an overflowed sum, is refused before the
// toolkit is asked for pixels: a picture 162 pixels wide and INT_MAX high was a terabyte request.
TEST_F(ImageHelpers, UndrawableSizesAreRefusedBeforeTheToolkitIsAsked) {
  const struct {
    wxSize size;
    bool drawable;
  } cases[] = {
      {{1, 1}, true},
      {{kLargestDrawableSide, kLargestDrawableSide}, true},
      {{0, 10}, false},
      {{10, 0}, false},
      {{-1, 10}, false},
      {{10, -5}, false},
      {{162, INT_MAX}, false},
      {{INT_MAX, 1}, false},
      {{kLargestDrawableSide + 1, 1}, false},
  };
  *AssertCounter() = 0;
  const wxAssertHandler_t previous = wxSetAssertHandler(
      [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++*AssertCounter(); });
  const wxImage picture = Picture({8, 6}, {}, 7);
  for (const auto& c : cases) {
    EXPECT_EQ(IsDrawableSize(c.size), c.drawable) << c.size.x << "x" << c.size.y;
    if (!c.drawable) {
      EXPECT_FALSE(ScaleHighQuality(picture, c.size.x, c.size.y).IsOk()) << c.size.x << "x" << c.size.y;
    }
  }
  wxSetAssertHandler(previous);
  EXPECT_EQ(*AssertCounter(), 0) << "the toolkit was asked for an undrawable picture";
}

}  // namespace
