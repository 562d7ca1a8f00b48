// Function buttons, the wave drawing, the scrollable window and the
// difference-highlighting rich edit, driven as a user drives them.
#include "ui/IRRichEdit.h"
#include "ui/FuncBtn.h"
#include "ui/SBWnd.h"
#include "ui/ToolTip2.h"
#include "ui/WaveDraw.h"

#include "core/AppContext.h"

#include "HostFrame.h"
#include "UiEvents.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <type_traits>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace {

// Reads one pixel's red, green and blue, ignoring any alpha.
wxColour PixelOf(const wxImage& image, const wxPoint& at) {
  return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

// What a window draws through its drawing function, as an image.
template <class Draw>
wxImage Render(const wxSize& size, Draw draw) {
  // The draw call runs in an inner scope so the memory DC is destroyed, and the bitmap deselected,
  // before the bitmap is converted.
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    draw(dc);
  }
  return bitmap.ConvertToImage();
}

// Fixture: a 640x520 host frame at (30,30). SetUp points the image folder at the source tree's
// install/Images before the frame is built, so windows created in the tests can load their
// pictures from there.
class PageWidgetTest : public testsupport::HostFrameTest {
 protected:
  testsupport::ProgramState state;

  PageWidgetTest() : HostFrameTest(wxSize(640, 520), wxPoint(30, 30)) {}
  void SetUp() override {
    savedImageFolder = g_App.imageFolder;
    state.App().imageFolder = wxString(OLV_SOURCE_DIR) + "/install/Images";
    HostFrameTest::SetUp();
  }
  wxString savedImageFolder;
};

// ---------------------------------------------------------------------------
// Function buttons

TEST_F(PageWidgetTest, ColoursAreGivenAsRgbAndStoredAsColorRef) {
  auto* button = new CFuncBtn(page, wxID_ANY);
  // Colours are given as 0xRRGGBB and read back with red and blue swapped: 0x123456 becomes
  // 0x563412. The first colour fills the normal, hover and pressed states, and the second fills
  // condition-off; inactive keeps 0xFFFFFF.
  button->SetBkColors(0x123456, 0xABCDEF);
  EXPECT_EQ(button->GetBkColor(CScalableButton::kStateNormal), 0x563412u);
  EXPECT_EQ(button->GetBkColor(CScalableButton::kStateHover), 0x563412u);
  EXPECT_EQ(button->GetBkColor(CScalableButton::kStatePressed), 0x563412u);
  EXPECT_EQ(button->GetBkColor(CScalableButton::kStateConditionOff), 0xEFCDABu);
  EXPECT_EQ(button->GetBkColor(CScalableButton::kStateInactive), 0xFFFFFFu);  // keeps its own
  // The same byte swap applies to text colours: the first of the four goes to the normal state and
  // the fourth to the pressed state.
  button->SetTextColors4(0x010203, 0x040506, 0x070809, 0x0A0B0C);
  EXPECT_EQ(button->GetTextColor(CScalableButton::kStateNormal), 0x030201u);
  EXPECT_EQ(button->GetTextColor(CScalableButton::kStatePressed), 0x0C0B0Au);
}

// FitToText sizes the button to the caption's extent plus 8 pixels across and 10 down, placed at
// the given point. A caption measuring 30x15 gives a 38x25 button at (20,30).
TEST_F(PageWidgetTest, FitToTextSizesAndCutsTheCaption) {
  auto* button = new CFuncBtn(page, wxID_ANY, wxPoint(5, 5));
  button->SetTitle("Temp");
  wxClientDC dc(button);
  dc.SetFont(button->GetFont());
  const wxSize text = dc.GetTextExtent("Temp");
  EXPECT_EQ(button->FitToText(20, 30), wxSize(text.x + 8, text.y + 10));
  EXPECT_EQ(button->GetRect(), wxRect(20, 30, text.x + 8, text.y + 10));
  button->FitToText(-1, 99);  // one of them -1: the button stays where it is
  EXPECT_EQ(button->GetPosition(), wxPoint(20, 30));

  // A caption wider than the limit caps the width at kDefaultWidthLimit. The shown text is cut to
  // end in three dots or the single ellipsis character and is narrower than the limit.
  button->SetTitle("A caption far too long to fit into the width of one function button");
  EXPECT_EQ(button->FitToText().x, CScalableButton::kDefaultWidthLimit);
  const wxString shown = button->GetShownText(dc);
  EXPECT_TRUE(shown.EndsWith("...") || shown.EndsWith(wxString(wxUniChar(0x2026)))) << shown;
  EXPECT_LT(dc.GetTextExtent(shown).x, CScalableButton::kDefaultWidthLimit);
}

// SetBkColors4 colours, by the checks below: green for normal, grey for condition off, blue for
// hover and red for pressed. The sampled point (4, mid-height) lies inside the outline and left of
// the caption, so it shows only the background.
TEST_F(PageWidgetTest, StatesPickTheColours) {
  auto* button = new CFuncBtn(page, wxID_ANY, wxPoint(10, 10));
  button->SetTitle("Mode");
  button->SetBkColors4(0x00FF00, 0x808080, 0x0000FF, 0xFF0000);
  button->FitToText();
  const wxSize size = button->GetSize();
  const wxPoint inside(4, size.y / 2);  // inside the outline, left of the text
  auto look = [&] { return PixelOf(Render(size, [&](wxDC& dc) { button->DrawButton(dc); }), inside); };
  EXPECT_EQ(look(), wxColour(0, 255, 0));
  testsupport::MouseEnter(button, wxPoint(3, 3));
  EXPECT_TRUE(button->IsHover());
  EXPECT_EQ(look(), wxColour(0, 0, 255));
  testsupport::MouseDown(button, wxPoint(3, 3));
  EXPECT_EQ(look(), wxColour(255, 0, 0));
  testsupport::MouseUp(button, wxPoint(3, 3));
  EXPECT_FALSE(button->IsPressed());
  testsupport::MouseLeave(button);
  // Setting the button inactive gives it its own white background.
  button->SetNormalState(false);
  EXPECT_EQ(look(), wxColour(255, 255, 255));  // inactive
  // With "0" evaluated under the keep flag the button goes condition-off, whose grey is drawn even
  // though the button is also inactive.
  button->SetEnableExpr("0");
  ASSERT_FALSE(button->EvaluateEnable(0, true));
  EXPECT_EQ(look(), wxColour(128, 128, 128));  // condition off comes first
}

// The tip text joins the define names with commas, and the tip is anchored one pixel beyond the
// button's bottom-right corner. Leaving the button clears hover and hides the tip.
TEST_F(PageWidgetTest, HoverShowsTheParameterNamesAsTip) {
  auto* button = new CFuncBtn(page, wxID_ANY, wxPoint(40, 50));
  button->SetTitle("Clock");
  button->FitToText();
  button->AddParam(ParamDefineName("LCD_CLOCK_COM"), ParamValueFormat("%s"), ParamIndexText("p1"));
  button->AddParam(ParamDefineName("LCD_CLOCK_SEG"), ParamValueFormat("%s"), ParamIndexText("p2"));
  EXPECT_EQ(button->GetTipText(), "LCD_CLOCK_COM,LCD_CLOCK_SEG");

  testsupport::MouseEnter(button, wxPoint(2, 2));
  testsupport::MouseMove(button, wxPoint(4, 4));
  CToolTip2* tip = button->GetToolTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsTipShown());
  EXPECT_EQ(tip->GetText(), "LCD_CLOCK_COM,LCD_CLOCK_SEG");
  EXPECT_EQ(tip->GetAnchor(), button->GetRect().GetBottomRight() + wxPoint(1, 1));
  testsupport::MouseLeave(button);
  EXPECT_FALSE(button->IsHover());
  EXPECT_FALSE(tip->IsTipShown());

  button->ClearParamNames();
  EXPECT_TRUE(button->GetTipText().empty());
}

// Fake project services: number 1 is the only one in the send data (recording the list selector it
// was asked with), and number 2 the only reserve-two one. The LCD getters return fixed texts, and
// the digit map depends on the user-defined flag.
struct FakeProject : CFuncBtnServices {
  bool IsTimeShowEnabled() override { return timeShown; }
  bool IsAirFuncInSendData(int number, int listSelector) override {
    lastSelector = listSelector;
    return number == 1;
  }
  bool IsAirFuncReserveTwo(int number) override { return number == 2; }
  int GetAirFuncReserve(int number) override { return number == 2 ? 2 : -1; }
  wxString GetLCDButtonCom(CFuncBtn*) override { return "3"; }
  wxString GetLCDButtonSeg1(CFuncBtn*) override { return "12"; }
  wxString GetLCDButtonSeg2(CFuncBtn*) override { return "13"; }
  wxString GetLCDButtonDigitMap(CFuncBtn*, bool userDefined) override {
    return userDefined ? "0x7F" : "0x3F";
  }
  bool timeShown = false;
  int lastSelector = -1;
};

// With the fake answers for 1 and 2 the condition holds and the window is enabled. The list
// selector 7 is passed through to the send-data query, and both numbers in the condition are
// listed as referenced.
TEST_F(PageWidgetTest, EnableConditionDrivesTheWindow) {
  FakeProject project;
  SetFuncBtnServices(&project);
  auto* button = new CFuncBtn(page, wxID_ANY);

  button->SetEnableExpr("GetButtonEnable(P1&T2)");
  EXPECT_TRUE(button->EvaluateEnable(7, false));
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_FALSE(button->IsConditionOff());
  EXPECT_EQ(project.lastSelector, 7);
  EXPECT_EQ(button->GetReferencedNumbers(), (std::vector<int>{1, 2}));

  // GetTimeEnable follows IsTimeShowEnabled, which the fake leaves false, so the window is
  // disabled and marked condition-off with no referenced numbers.
  button->SetEnableExpr("GetTimeEnable");
  EXPECT_FALSE(button->EvaluateEnable(0, true));  // the keep flag does not hold for GetTimeEnable
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_TRUE(button->IsConditionOff());
  EXPECT_TRUE(button->GetReferencedNumbers().empty());

  // "0"/"1" with the keep flag set change the flag, not the window.
  button->SetEnableExpr("1");
  EXPECT_TRUE(button->EvaluateEnable(0, true));
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_FALSE(button->IsConditionOff());
  // Without the keep flag, the same "1" enables the window.
  EXPECT_TRUE(button->EvaluateEnable(0, false));
  EXPECT_TRUE(button->IsEnabled());

  // A condition that cannot be read changes nothing.
  // A condition that cannot be read changes nothing and answers the state
  // the button keeps.
  button->SetEnableExpr("GetButtonEnable(1;2)");
  // The ';' makes the condition unreadable, so the enabled state left by "1" is answered
  // unchanged.
  EXPECT_TRUE(button->EvaluateEnable(0, false));
  EXPECT_TRUE(button->IsEnabled());
  EXPECT_FALSE(button->IsConditionOff());
  // "0" without the keep flag disables the window and sets condition-off. The unreadable
  // "GetButtonEnable(" that follows answers false and leaves condition-off set.
  button->SetEnableExpr("0");
  EXPECT_FALSE(button->EvaluateEnable(0, false));
  button->SetEnableExpr("GetButtonEnable(");
  EXPECT_FALSE(button->EvaluateEnable(0, false));
  EXPECT_TRUE(button->IsConditionOff());
}

// Each record's pN indexes are 1-based positions into the added values. COM_1 becomes the com text
// "3", seg_1 and SEG_2 the segment texts "12" and "13", and DigitMap the digit map. "Other" and
// positions outside the list give empty text, so "(%s<<8)|%s" with p2p3 becomes "(12<<8)|13" and
// "%s-%s" becomes "-".
TEST_F(PageWidgetTest, ParameterDefines) {
  FakeProject project;
  SetFuncBtnServices(&project);
  auto* button = new CFuncBtn(page, wxID_ANY);
  for (const char* value : {"COM_1", "seg_1", "SEG_2", "DigitMap", "Other"}) button->AddParamValue(value);
  struct {
    const char* name;
    const char* format;
    const char* indexes;
  } records[] = {{"HOUR_COM", "%s", "p1"},
                 {"HOUR_SEG", "(%s<<8)|%s", "p2p3"},
                 {"HOUR_MAP", "%s", "p4"},
                 {"HOUR_OTHER", "[%s]", "p5"},
                 {"HOUR_BAD", "%s-%s", "p9p0"}};  // positions outside the list
  for (const auto& r : records)
    button->AddParam(ParamDefineName(r.name), ParamValueFormat(r.format), ParamIndexText(r.indexes));
  wxArrayString defines;
  EXPECT_EQ(button->GetParamDefines(defines, false), 1);
  ASSERT_EQ(defines.size(), 5u);
  EXPECT_EQ(defines[0], "#define\tHOUR_COM 3");
  EXPECT_EQ(defines[1], "#define\tHOUR_SEG (12<<8)|13");
  EXPECT_EQ(defines[2], "#define\tHOUR_MAP 0x3F");
  EXPECT_EQ(defines[3], "#define\tHOUR_OTHER []");
  EXPECT_EQ(defines[4], "#define\tHOUR_BAD -");

  // The user-defined flag reaches the digit map.
  defines.clear();
  button->GetParamDefines(defines, true);
  EXPECT_EQ(defines[2], "#define\tHOUR_MAP 0x7F");

  // With the records deleted, no defines are produced.
  button->DeleteParams();
  defines.clear();
  button->GetParamDefines(defines, false);
  EXPECT_TRUE(defines.empty());
}

// AddParam takes (define name, value format, indexes), each its own type:
// a call with the texts in another order, or as plain strings, does not build.
template <class... Args>
constexpr bool kAddParamTakes = std::is_invocable_v<decltype(&CFuncBtn::AddParam), CFuncBtn*, Args...>;
// The optional fourth argument, a ParamCondition, builds in the right order; swapped texts or
// plain strings do not.
static_assert(kAddParamTakes<ParamDefineName, ParamValueFormat, ParamIndexText, ParamCondition>);
static_assert(!kAddParamTakes<ParamValueFormat, ParamDefineName, ParamIndexText, ParamCondition>);
static_assert(!kAddParamTakes<wxString, wxString, wxString, ParamCondition>);

// A new button has no LCD position (0xFFFF), no value, data, mode, first-value or function index
// (-1), and is not cancelled.
TEST_F(PageWidgetTest, ANewButtonIsUnplacedWithoutValueOrDigit) {
  CFuncBtn button(page, wxID_ANY);
  EXPECT_EQ(button.LcdPosition, 0xFFFF);
  EXPECT_EQ(button.Value, -1);
  EXPECT_EQ(button.DataIndx, -1);
  EXPECT_EQ(button.ModeIndx, -1);
  EXPECT_EQ(button.FirstValueIndex, -1);
  EXPECT_EQ(button.FuncIndex, -1);  // a base button, not a user-defined one
  EXPECT_EQ(button.FCancelled, 0);

  // Key buttons give their records a condition.
  button.AddParam(ParamDefineName("KEY_ON"), ParamValueFormat("%s"), ParamIndexText("p1"),
                  ParamCondition("GetOpenFlag(3)"));
  ASSERT_EQ(button.GetParams().size(), 1u);
  EXPECT_EQ(button.GetParams()[0]->condition, "GetOpenFlag(3)");
  EXPECT_EQ(button.GetParams()[0]->defineName, "KEY_ON");
}

class FakeGrid : public wxWindow, public CFuncBtnDropTarget {
 public:
  explicit FakeGrid(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(300, 10), wxSize(100, 100)) {}
  void BeginDragButton(CFuncBtn* button) override {
    dragged = button;
    hadCapture = HasCapture();
  }
  CFuncBtn* dragged = nullptr;
  bool hadCapture = false;
};

// Without a grid, a click sends wxEVT_BUTTON with the button's id 77. Once a grid is set, a mouse
// press hands the drag to the grid, which holds the capture while the button does not.
TEST_F(PageWidgetTest, PressingStartsADragOntoTheGridOrClicks) {
  auto* button = new CFuncBtn(page, 77, wxPoint(10, 10), wxSize(60, 24));
  int clicks = 0;
  page->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks += event.GetId() == 77; });
  testsupport::Click(button, wxPoint(5, 5));
  EXPECT_EQ(clicks, 1);

  auto* grid = new FakeGrid(page);
  button->SetLcdGrid(grid);
  testsupport::MouseDown(button, wxPoint(5, 5));
  EXPECT_EQ(grid->dragged, button);
  EXPECT_TRUE(grid->hadCapture);
  EXPECT_FALSE(button->HasCapture());
  // The capture is released so it does not stay on a window of this frame after the test.
  if (grid->HasCapture()) grid->ReleaseMouse();
}

// ---------------------------------------------------------------------------
// Wave drawing

TEST_F(PageWidgetTest, WaveLabelsAndCaption) {
  // SetSpanText takes a first segment, a count and a label, and a label with the same first
  // segment replaces the earlier one. Index -1 reads the caption, and indexes outside the labels
  // give empty text.
  auto* wave = new CDrawWave(page, wxID_ANY, wxPoint(0, 0), wxSize(210, 100));
  wave->SetCaption("9 ms", true);
  wave->SetSpanText(0, 1, "mark");
  wave->SetSpanText(1, 1, "space");
  wave->SetSpanText(0, 2, "bit");  // same first segment: replaced
  EXPECT_EQ(wave->GetSpanCount(), 2);
  EXPECT_EQ(wave->GetSpanText(0), "bit");
  EXPECT_EQ(wave->GetSpanText(1), "space");
  EXPECT_EQ(wave->GetSpanText(-1), "9 ms");
  EXPECT_EQ(wave->GetSpanText(2), "");
  EXPECT_EQ(wave->GetSpanText(-5), "");

  wave->AddSegment(1, 1, false);
  wave->AddSegment(1, 0, true);
  // Clear(false) drops only the segments and keeps labels. Clear(true) drops the labels and the
  // caption as well.
  wave->Clear(false);
  EXPECT_EQ(wave->GetSegmentCount(), 0);
  EXPECT_EQ(wave->GetSpanCount(), 2);
  wave->Clear(true);
  EXPECT_EQ(wave->GetSpanCount(), 0);
  EXPECT_EQ(wave->GetSpanText(-1), "");
}

// The first segment is high and the second low. Points are sampled midway between the high and low
// lines in the first segment, on the low line in the second, and 5 pixels above it.
TEST_F(PageWidgetTest, WavePaintsBlocksLinesAndPatterns) {
  auto* wave = new CDrawWave(page, wxID_ANY, wxPoint(0, 0), wxSize(210, 100));
  wave->AddSegment(1, 1, false);
  wave->AddSegment(1, 0, true);
  const stWaveGeometry geometry = wave->GetGeometry();
  const wxPoint inBlock(50, (geometry.highY + geometry.lowY) / 2);
  const wxPoint onLowLine(150, geometry.lowY);
  const wxPoint aboveLowLine(150, geometry.lowY - 5);
  auto draw = [&] { return Render(wave->GetSize(), [&](wxDC& dc) { wave->DrawWave(dc); }); };

  wxImage image = draw();
  EXPECT_EQ(PixelOf(image, inBlock), *wxBLACK);  // solid fill colour 0
  EXPECT_EQ(PixelOf(image, onLowLine), *wxBLACK);
  EXPECT_EQ(PixelOf(image, aboveLowLine), *wxWHITE);

  // The blue fill is a pattern, so the test looks along 8 pixels of the block for one pixel of the
  // pattern's blue rather than at a single point.
  wave->SetFillStyle(CDrawWave::kFillBlue);
  image = draw();
  bool blue = false;
  for (int dx = 0; dx < 8; ++dx) blue |= PixelOf(image, inBlock + wxPoint(dx, 0)) == wxColour(0, 102, 204);
  EXPECT_TRUE(blue);  // the pattern from blue.bmp

  // In outline mode the block is not filled, but the high line is drawn in black.
  wave->SetFillMode(false);  // outline: no block, the high line is drawn
  image = draw();
  EXPECT_EQ(PixelOf(image, inBlock), *wxWHITE);
  EXPECT_EQ(PixelOf(image, wxPoint(50, geometry.highY)), *wxBLACK);
}

// ---------------------------------------------------------------------------
// Scrollable window

class BigView : public CSBWnd {
 public:
  // RecalcLayout runs at construction so the bars exist and are sized to the 500x400 content
  // before any test reads them.
  BigView(wxWindow* parent, const wxSize& size) : CSBWnd(parent, wxID_ANY, wxPoint(0, 0), size) {
    RecalcLayout();
  }
  void GetContentRect(wxRect& rect) const override { rect = wxRect(content); }
  void DrawContent(wxDC& dc) override {
    // A black square at content (100, 100).
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(100, 100, 10, 10);
  }
  void OnScrollY(int delta) override { scrolledY += delta; }
  void OnScrollX(int delta) override { scrolledX += delta; }
  wxSize content{500, 400};
  int scrolledX = 0;
  int scrolledY = 0;
};

// Builds the scroll event a bar would send, with its id and orientation, and handles it on the bar
// itself.
void SendScroll(wxScrollBar* bar, wxEventType type, int position = 0) {
  wxScrollEvent event(type, bar->GetId(), position, bar->IsVertical() ? wxVERTICAL : wxHORIZONTAL);
  event.SetEventObject(bar);
  bar->HandleWindowEvent(event);
}

// A 246-high window has a 44-pixel header and a 2-pixel separator, which leaves a 200-high view.
// The vertical range is the content height of 400 and the thumb is the view height of 200, so the
// offset runs from 0 to 200.
TEST_F(PageWidgetTest, ScrollWindowHeaderAndBars) {
  auto* view = new BigView(page, wxSize(300, 246));
  EXPECT_EQ(view->GetHeaderRect(), wxRect(0, 0, 300, 44));
  EXPECT_EQ(view->GetSeparatorRect(), wxRect(0, 44, 300, 2));
  EXPECT_EQ(view->GetViewRect(), wxRect(0, 46, 300, 200));
  ASSERT_TRUE(view->IsVerticalBarNeeded());
  ASSERT_TRUE(view->IsHorizontalBarNeeded());
  wxScrollBar* vertical = view->GetVerticalBar();
  wxScrollBar* horizontal = view->GetHorizontalBar();
  ASSERT_TRUE(vertical && horizontal);
  EXPECT_EQ(vertical->GetId(), CSBWnd::kVerticalBarId);
  EXPECT_EQ(horizontal->GetId(), CSBWnd::kHorizontalBarId);
  EXPECT_EQ(vertical->GetRange(), 400);
  EXPECT_EQ(vertical->GetThumbSize(), 200);
  // Each bar stops short of the other.
  EXPECT_LE(vertical->GetRect().GetBottom(), horizontal->GetRect().GetTop());

  // After a line down and a page down the offset is 2. A thumb track to 150 adds 148, and the
  // bottom adds 50, so OnScrollY receives 200 in all and a further line down adds nothing.
  SendScroll(vertical, wxEVT_SCROLL_LINEDOWN);
  SendScroll(vertical, wxEVT_SCROLL_PAGEDOWN);
  EXPECT_EQ(view->GetScrollY(), 2);
  EXPECT_EQ(view->scrolledY, 2);
  SendScroll(vertical, wxEVT_SCROLL_THUMBTRACK, 150);
  EXPECT_EQ(view->GetScrollY(), 150);
  SendScroll(vertical, wxEVT_SCROLL_BOTTOM);  // thumb and offset both at the end
  EXPECT_EQ(view->GetScrollY(), 200);
  EXPECT_EQ(vertical->GetThumbPosition(), 200);
  SendScroll(vertical, wxEVT_SCROLL_LINEDOWN);  // nothing past the end
  EXPECT_EQ(view->scrolledY, 200);
  SendScroll(horizontal, wxEVT_SCROLL_THUMBTRACK, 40);
  EXPECT_EQ(view->GetScrollX(), 40);
  // The view's top-left pixel (0,46) maps to the content point at the offsets, (40,200).
  EXPECT_EQ(view->WindowToContent(wxPoint(0, 46)), wxPoint(40, 200));

  // The content moves with the offsets; the header keeps its colours.
  const wxImage image = Render(view->GetSize(), [&](wxDC& dc) { view->DrawWindow(dc); });
  // The header shows red and the separator row at y 45 yellow, whatever the offsets are.
  EXPECT_EQ(PixelOf(image, wxPoint(5, 5)), wxColour(255, 0, 0));
  EXPECT_EQ(PixelOf(image, wxPoint(5, 45)), wxColour(255, 255, 0));
  // The square at content (100,100) lies at window (100 - 40, 46 + 100 - scrollY). With scrollY
  // 200 it is above the view, and with 0 its inside point (65,151) is black.
  EXPECT_EQ(PixelOf(image, wxPoint(100 - 40 + 5, 46 + 100 + 5)), *wxWHITE);  // scrolled up out of the view
  SendScroll(vertical, wxEVT_SCROLL_TOP);
  EXPECT_EQ(view->GetScrollY(), 0);
  const wxImage top = Render(view->GetSize(), [&](wxDC& dc) { view->DrawWindow(dc); });
  EXPECT_EQ(PixelOf(top, wxPoint(100 - 40 + 5, 46 + 100 + 5)), *wxBLACK);

  // Content that fits: no bars, offsets back to 0.
  SendScroll(vertical, wxEVT_SCROLL_BOTTOM);
  // 100x100 content fits the 300x200 view, so both bars are hidden and both offsets are reset to
  // 0.
  view->content = wxSize(100, 100);
  view->RecalcLayout();
  EXPECT_FALSE(vertical->IsShown());
  EXPECT_FALSE(horizontal->IsShown());
  EXPECT_EQ(view->GetScrollY(), 0);
  EXPECT_EQ(view->GetScrollX(), 0);
}

TEST_F(PageWidgetTest, ScrollOffsetsFollowAResize) {
  auto* view = new BigView(page, wxSize(300, 246));
  SendScroll(view->GetVerticalBar(), wxEVT_SCROLL_BOTTOM);
  EXPECT_EQ(view->GetScrollY(), 200);
  // A 346-high window leaves a 300-high view, so the largest offset becomes 400 - 300 = 100. The
  // offset of 200 and the thumb are both pulled back to it.
  view->SetSize(300, 346);  // the view is 300 high now: the limit is 100
  view->RecalcLayout();
  EXPECT_EQ(view->GetScrollY(), 100);
  EXPECT_EQ(view->GetVerticalBar()->GetThumbPosition(), 100);
}

// ---------------------------------------------------------------------------
// Difference rich edit

TEST_F(PageWidgetTest, RichEditMarksDifferencesInRed) {
  // SetText leaves the edit disabled, with each character in kTextColour.
  auto* edit = new CIRRichEdit(page, wxID_ANY, wxPoint(0, 0), wxSize(300, 40));
  edit->SetText("A1B2C3D4");
  EXPECT_FALSE(edit->IsEnabled());
  EXPECT_EQ(edit->GetValue(), "A1B2C3D4");
  EXPECT_EQ(edit->GetCharColour(0), CIRRichEdit::kTextColour);

  auto colours = [&] {
    wxString marks;
    for (long i = 0; i < edit->GetLastPosition(); ++i)
      marks += edit->GetCharColour(i) == CIRRichEdit::kMarkColour ? 'r' : '.';
    return marks;
  };
  // Characters are compared one by one with the reference. Against "A1XXC3D499" only indexes 2 and
  // 3 differ; the reference's extra "99" lies beyond the text and marks nothing. Against "A1B2"
  // the text's tail beyond index 3 has nothing to match and is marked red.
  edit->MarkDifferences("A1B2C3D4");
  EXPECT_EQ(colours(), "........");
  edit->MarkDifferences("A1XXC3D499");  // shorter than the reference: compared over its own length
  EXPECT_EQ(colours(), "..rr....");
  edit->MarkDifferences("A1B2");  // longer: the tail is red
  EXPECT_EQ(colours(), "....rrrr");
  edit->ResetColours();
  EXPECT_EQ(colours(), "........");

  // The text is drawn in bold Courier.
  wxRichTextAttr style;
  ASSERT_TRUE(edit->GetStyle(0, style));
  EXPECT_EQ(style.GetFontWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(style.GetFontFaceName(), "Courier");
}

// ---------------------------------------------------------------------------

TEST_F(PageWidgetTest, SampleWindowScreenshot) {
  // Lays out a sample page of buttons, waves and rich edits and saves it as an image file, whose
  // path must not be empty.
  frame->SetClientSize(560, 360);
  const wxColour panelBlue(232, 240, 250);
  page->SetBackgroundColour(panelBlue);
  new wxStaticText(page, wxID_ANY, "Function buttons", wxPoint(16, 12));
  int x = 16;
  const struct {
    const char* title;
    std::uint32_t back;
    bool off;
  } buttons[] = {{"Hour", 0xFFFFFF, false},
                 {"Minute", 0xFFF2CC, false},
                 {"Battery level", 0xD9EAD3, false},
                 {"Timer off", 0xFFFFFF, true},
                 {"A caption far too long for one button", 0xFFFFFF, false}};
  for (const auto& b : buttons) {
    auto* button = new CFuncBtn(page, wxID_ANY);
    button->SetTitle(b.title);
    // Every button gets grey as its condition-off colour. Evaluating "0" under the keep flag shows
    // the fourth button in that grey.
    button->SetBkColors(b.back, 0xBFBFBF);
    button->SetEnableExpr(b.off ? "0" : "1");
    button->EvaluateEnable(0, true);
    // Buttons run left to right from x 16 at y 36, each placed 8 pixels after the previous one's
    // width.
    x += button->FitToText(x, 36).x + 8;
  }

  new wxStaticText(page, wxID_ANY, "Wave drawing", wxPoint(16, 82));
  auto* bits = new CDrawWave(page, wxID_ANY, wxPoint(16, 102), wxSize(260, 110));
  bits->SetFillStyle(CDrawWave::kFillBlue);
  // Six one-unit segments at levels 1,0,1,0,0,0. Segments 0-1 are labelled "0" and segments 2-5
  // "1".
  for (int level : {1, 0, 1, 0, 0, 0}) bits->AddSegment(1, level, false);
  bits->SetSpanText(0, 2, "0");
  bits->SetSpanText(2, 4, "1");
  auto* lead = new CDrawWave(page, wxID_ANY, wxPoint(284, 102), wxSize(260, 110));
  lead->SetFillMode(false);
  // A 16-unit high segment followed by an 8-unit low one, drawn as an outline under a caption.
  lead->AddSegment(16, 1, false);
  lead->AddSegment(8, 0, false);
  lead->SetCaption("Lead code 13.5 ms", true);

  new wxStaticText(page, wxID_ANY, "Difference rich edit", wxPoint(16, 226));
  auto* expected = new CIRRichEdit(page, wxID_ANY, wxPoint(16, 246), wxSize(528, 36));
  expected->SetText("00FF 20DF 10EF");
  auto* captured = new CIRRichEdit(page, wxID_ANY, wxPoint(16, 290), wxSize(528, 36));
  // Against the expected text only index 6 differs ('8' for '0'), and the extra " 7A" lies beyond
  // the reference, so it is marked as well.
  captured->SetText("00FF 28DF 10EF 7A");
  captured->MarkDifferences("00FF 20DF 10EF");

  const wxString path = testsupport::SaveWindowScreenshot(frame, "page_widgets.png");
  EXPECT_FALSE(path.empty());
  // The marked character shows red on the screen.
  EXPECT_EQ(captured->GetCharColour(6), CIRRichEdit::kMarkColour);
}

}  // namespace
