/*
 * Tests the layout engine: elements are read from numbered profile sections, their edge
 * expressions are resolved against a fake measure, and failures are reported as message boxes that
 * a recorder collects. Each test writes an ini file to a temporary folder, then calls SetSource,
 * LoadElements, ApplyFonts and ResolveAll in that order before reading rectangles. The install
 * layouts are checked too: every one must resolve, page layouts must define SW_CLIENT, text keys
 * must exist in all three languages, and no element may get a negative size in the main window's
 * page area.
 */
#include "core/AppContext.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ui/UILayout.h"
#include "MessageRecorder.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

// A window of 800 x 600 (client 780 x 560, or the client given), texts 7 pixels a character and
// 14 high, pictures 32 x 24.
class CFakeMeasure : public ILayoutMeasure {
 public:
  // With the default client of 780 x 560, GetRight(Client) is 780 and GetBottom(Window) is 600.
  explicit CFakeMeasure(wxSize client = wxSize(780, 560)) : m_client(client) {}
  bool WindowSize(wxSize& size) override {
    // The window is always 20 wider and 40 higher than the client.
    size = m_client + wxSize(20, 40);
    return true;
  }
  bool ClientRect(wxRect& rect) override {
    rect = wxRect(wxPoint(0, 0), m_client);
    return true;
  }
  wxSize TextExtent(const wxString& text, const CFontEx&) override {
    // For example, "IDS_SOME_LABEL" has 14 characters, so it measures 98 x 14.
    return wxSize(7 * static_cast<int>(text.length()), 14);
  }
  // Every picture measures the same, whatever its name.
  wxSize ImageSize(const wxString&) override { return wxSize(32, 24); }

 private:
  wxSize m_client;
};

struct ElementKeys {
  // A null key leaves the section without a "key" entry. This is how a test makes a gap.
  const char* key;
  std::vector<std::pair<const char*, const char*>> values;
};

class LayoutTest : public ::testing::Test {
 protected:
  // Writes sections A0, A1, ... and loads them.
  void Load(const std::vector<ElementKeys>& elements) {
    const wxString ini = dir.File("Page.ini");
    int index = 0;
    for (const auto& element : elements) {
      // Sections are named in vector order: A0 for the first element, A1 for the next.
      const wxString section = wxString::Format("A%d", index++);
      if (element.key) platform::WriteProfileString(ini, section, "key", wxString(element.key));
      // Only the given keys are written. An element's edges come from whichever of l, r, w, t, b,
      // h are present.
      for (const auto& [key, value] : element.values)
        platform::WriteProfileString(ini, section, key, wxString(value));
    }
    layout.SetSource(ini, dir.Path());
    layout.LoadElements("A", nullptr);
    layout.ApplyFonts(0);
  }

  wxRect Rect(const char* name) {
    wxRect rect;
    // Uses EXPECT rather than ASSERT, so a missing element reports its name and the test goes on
    // with an empty rectangle.
    EXPECT_TRUE(layout.GetElementRect(name, rect)) << name;
    return rect;
  }

  testsupport::ProgramState state;
  testsupport::TempDir dir;
  // Collects the message boxes shown, so tests can require none, or exactly one.
  testsupport::CMessageRecorder boxes;
  CFakeMeasure measure;
  CUILayout layout;
};

TEST_F(LayoutTest, EdgesFollowTheirExpressions) {
  Load({{"SW_CLIENT", {{"l", "0"}, {"t", "0"}, {"r", "GetRight(Client)"}, {"b", "GetBottom(Client)"}}},
        {"Fixed", {{"l", "10"}, {"w", "100"}, {"t", "5"}, {"h", "20"}}},
        {"RightAligned",
         {{"r", "GetRight(Client)-10"}, {"w", "80"}, {"b", "GetBottom(Window)-4"}, {"h", "30"}}},
        {"A", {{"l", "100"}, {"r", "201"}, {"t", "0"}, {"b", "10"}}},
        {"Centred", {{"l", "GetCenterX(A)-20"}, {"w", "40"}, {"t", "GetCenterY(A)+1"}, {"h", "4"}}},
        {"Label", {{"text", "IDS_SOME_LABEL"}, {"l", "GetRight(Fixed)+8"}, {"t", "GetTop(Fixed)"}}},
        {"Picture",
         {{"image", "logo.png,other.png"}, {"r", "GetLeft(RightAligned)"}, {"b", "GetTop(RightAligned)"}}},
        {"Unknown", {{"l", "GetLeft(Nobody)+5"}, {"w", "10"}, {"t", "Bogus(A)"}, {"h", "10"}}},
        {"Hidden", {{"l", "0"}, {"w", "1"}, {"t", "0"}, {"h", "1"}, {"hide", "2"}}}});
  ASSERT_TRUE(layout.ResolveAll(measure));
  EXPECT_EQ(Rect("SW_CLIENT"), wxRect(0, 0, 780, 560));
  EXPECT_EQ(Rect("Fixed"), wxRect(10, 5, 100, 20));
  // r is 780 - 10 = 770 and b is 600 - 4 = 596. The width and height then give the left and top
  // edges.
  EXPECT_EQ(Rect("RightAligned"), wxRect(770 - 80, 596 - 30, 80, 30));
  EXPECT_EQ(Rect("Centred").GetLeft(), 130);  // (201 - 100) / 2 + 100 - 20
  // The centre Y of A is (0 + 10) / 2 = 5, and the expression adds 1.
  EXPECT_EQ(Rect("Centred").GetTop(), 6);
  EXPECT_EQ(Rect("Label"), wxRect(118, 5, 7 * 14, 14));  // the key itself is the text: no language file
  // The right edge is RightAligned's left, 690, and the bottom is its top, 566. With no w or h,
  // the picture's 32 x 24 sets the size.
  EXPECT_EQ(Rect("Picture"), wxRect(690 - 32, 566 - 24, 32, 24));
  EXPECT_EQ(Rect("Unknown"), wxRect(5, 0, 10, 10));  // unknown names and functions give 0
  stUIElement hidden;
  ASSERT_TRUE(layout.GetElement("Hidden", hidden));
  // A hide value of 2 is stored as 1.
  EXPECT_EQ(hidden.hidden, 1);
  EXPECT_EQ(hidden.unresolved, 0);
  stUIElement picture;
  ASSERT_TRUE(layout.GetElement("Picture", picture));
  // The image entry is split at the comma, and the second name stays in order.
  EXPECT_EQ(picture.images[1], "other.png");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LayoutTest, SectionsStopAtTheFirstGapAndLaterKeysReplace) {
  Load({{"One", {{"l", "1"}, {"r", "2"}, {"t", "1"}, {"b", "2"}}},
        {"Two", {{"l", "1"}, {"r", "2"}, {"t", "1"}, {"b", "2"}}},
        {"One", {{"l", "7"}, {"r", "9"}, {"t", "1"}, {"b", "2"}}},
        {nullptr, {{"l", "0"}}},
        {"Four", {{"l", "1"}, {"r", "2"}, {"t", "1"}, {"b", "2"}}}});
  // The third section reuses "One" and replaces its edges. The gap at A3 stops loading, so "Four"
  // is never read.
  EXPECT_EQ(layout.Elements().size(), 2u);
  ASSERT_TRUE(layout.ResolveAll(measure));
  EXPECT_EQ(Rect("One").GetLeft(), 7);
  wxRect rect;
  EXPECT_FALSE(layout.GetElementRect("Four", rect));
}

TEST_F(LayoutTest, CyclesTerminateAndFailuresAreReportedOnce) {
  Load({{"P", {{"l", "GetRight(Q)"}, {"w", "10"}, {"t", "0"}, {"h", "5"}}},
        {"Q", {{"r", "GetLeft(P)+50"}, {"w", "10"}, {"t", "0"}, {"h", "5"}}}});
  ASSERT_TRUE(layout.ResolveAll(measure));  // the edge met again inside its own resolution counts as 0
  // Even with the cycle cut to 0, the fixed width of 10 still holds.
  EXPECT_EQ(Rect("P").GetWidth(), 10);

  CUILayout broken;
  const wxString ini = dir.File("Broken.ini");
  platform::WriteProfileString(ini, "A0", "key", "NoEdges");
  platform::WriteProfileString(ini, "A0", "t", "0");
  broken.SetSource(ini, dir.Path());
  broken.LoadElements("A", nullptr);
  broken.ApplyFonts(0);
  // With only a top edge, the element cannot get horizontal edges, so resolution fails.
  EXPECT_FALSE(broken.ResolveAll(measure));
  EXPECT_FALSE(broken.ResolveAll(measure));  // a resize resolves again
  // The failure was resolved twice, yet only one message box appears.
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, wxString::Format("Load 'NoEdges' element failed!(%s)", ini));
}

TEST_F(LayoutTest, DisplaySettingsReadersDefaultToOne) {
  state.DisplayConfig().iniPath = dir.File("DisplayConfig.ini");
  platform::WriteProfileString(g_DisplayConfig.iniPath, "MenuCLR", "R", "39");
  int r = 0, g = 0, b = 0, on = 0, down = 0;
  // R is read as written; every missing key comes back as 1.
  ReadIniColorKeys("MenuCLR", r, g, b, on, down);
  EXPECT_EQ(r, 39);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(down, 1);
  wxString name;
  int size = 0;
  ReadIniFontKeys("Missing", name, size);
  EXPECT_EQ(name, "1");
  EXPECT_EQ(size, 1);
}

// Every layout of the install folder resolves at a typical window size, names
// only language keys that exist in all three languages, and every page layout
// ("...Page....ini") defines "SW_CLIENT".
TEST(InstallLayouts, EveryLayoutResolves) {
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install");
  const wxString folder = platform::JoinPath(install, "UIConfig");
  const wxString langFile = platform::JoinPath(install, "Lang.ini");
  testsupport::CMessageRecorder boxes;
  wxArrayString files;
  wxDir::GetAllFiles(folder, &files, "*.ini", wxDIR_FILES);
  for (const wxString& file : files) {
    // DisplayConfig.ini is not loaded as a layout here.
    if (file.EndsWith("DisplayConfig.ini")) continue;
    CUILayout layout;
    layout.SetSource(file, platform::JoinPath(install, "Images"));
    layout.LoadElements("A", nullptr);
    layout.ApplyFonts(0);
    CFakeMeasure measure;
    EXPECT_TRUE(layout.ResolveAll(measure)) << file;
    stUIElement client;
    // Only files with "Page" in their name must define SW_CLIENT.
    if (wxFileName(file).GetName().Contains("Page")) {
      EXPECT_TRUE(layout.GetElement("SW_CLIENT", client)) << file;
    }
    for (const auto& [name, element] : layout.Elements()) {
      if (element.textKey.empty()) continue;
      for (const char* section : {"1252", "936", "950"}) {
        // The text key must appear in every language section of Lang.ini.
        EXPECT_TRUE(platform::ProfileKeyExists(langFile, section, element.textKey))
            << file << ": " << element.textKey << " in " << section;
      }
    }
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

// The engine tells an element whose edges cross (a layout resolved for a
// window too small for it), and a window takes such an element at no size;
// no page layout gives one in the page area of the main window's first size
// (1200 x 800 less its frame, menu, selection strip and navigation bar).
TEST(InstallLayouts, NoPageLayoutGivesANegativeSize) {
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install");
  testsupport::CMessageRecorder boxes;
  {
    testsupport::TempDir dir;
    const wxString ini = dir.File("Page.ini");
    platform::WriteProfileString(ini, "A0", "key", "Area");
    for (const auto& [key, value] :
         {std::pair{"l", "0"}, {"t", "170"}, {"r", "100"}, {"b", "GetBottom(Client)-54"}})
      platform::WriteProfileString(ini, "A0", key, value);
    CUILayout layout;
    layout.SetSource(ini, dir.Path());
    layout.LoadElements("A", nullptr);
    layout.ApplyFonts(0);
    CFakeMeasure small(wxSize(20, 20));
    ASSERT_TRUE(layout.ResolveAll(small));
    EXPECT_EQ(layout.ElementsWithNegativeSize(), std::vector<wxString>{"Area"});
    wxRect area;
    ASSERT_TRUE(layout.GetElementRect("Area", area));
    // The window rectangle clamps the negative height to 0 and keeps the left, top and width.
    EXPECT_EQ(WindowRectOf(area), wxRect(0, 170, 100, 0));
  }
  wxArrayString files;
  wxDir::GetAllFiles(platform::JoinPath(install, "UIConfig"), &files, "*Page*.ini", wxDIR_FILES);
  ASSERT_FALSE(files.empty());
  for (const wxString& file : files) {
    CUILayout layout;
    layout.SetSource(file, platform::JoinPath(install, "Images"));
    layout.LoadElements("A", nullptr);
    layout.ApplyFonts(0);
    // The page area that every page layout must fill without a negative size.
    CFakeMeasure pageArea(wxSize(1192, 622));
    EXPECT_TRUE(layout.ResolveAll(pageArea)) << file;
    EXPECT_EQ(layout.ElementsWithNegativeSize(), std::vector<wxString>()) << file;
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
