// Tooltip, PNG button and PNG picture, driven by the mouse.
#include "ui/FocusSink.h"
#include "ui/LUEdit.h"
#include "ui/PNGShow.h"
#include "ui/PngButton.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"
#include "ui/ToolTip2.h"
#include "ui/UiMessages.h"

#include "TempDir.h"
#include "HostFrame.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <climits>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <type_traits>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#ifdef __WXGTK__
#include <glib.h>
#endif

namespace {

// A picture of one colour with full alpha.
wxString WritePicture(const testsupport::TempDir& dir, const wxString& name, const wxColour& colour,
                      const wxSize& size = wxSize(40, 20)) {
  wxImage image(size);
  image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
  image.InitAlpha();
  const wxString path = dir.File(name);
  image.SaveFile(path, wxBITMAP_TYPE_PNG);
  return path;
}

class WidgetTest : public testsupport::HostFrameTest {
 protected:
  WidgetTest() : HostFrameTest(wxSize(400, 300), wxPoint(60, 60)) {}
  testsupport::TempDir dir;
};

// A focus sink takes the keyboard focus only while it shows: one of a hidden panel, asked for it,
// leaves the focus where it was, so that keys typed reach the window that has it (the toolkit would
// hand them to a widget it has not made ready, which loses them and reports a critical). A sink that
// shows takes the focus.
TEST_F(WidgetTest, AFocusSinkTakesTheFocusOnlyWhileItShows) {
  auto* entry = new wxTextCtrl(page, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(160, 28));
  auto* hiddenPanel = new wxPanel(page, wxID_ANY, wxPoint(10, 60), wxSize(100, 40));
  auto* hiddenSink = new CFocusSink(hiddenPanel);
  hiddenPanel->Hide();
  auto* shownSink = new CFocusSink(new wxPanel(page, wxID_ANY, wxPoint(150, 60), wxSize(100, 40)));
  ASSERT_TRUE(testsupport::Activate(entry));
  entry->SetFocus();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == entry; }));

  hiddenSink->SetFocus();
  testsupport::PumpEvents();
  ASSERT_EQ(wxWindow::FindFocus(), entry) << "the hidden sink took the focus";
  ASSERT_TRUE(testsupport::RealType(entry, "38"));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return entry->GetValue() == "38"; }))
      << "the keys typed reached " << entry->GetValue().utf8_str().data();

  shownSink->SetFocus();
  EXPECT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == shownSink; }));
}

TEST_F(WidgetTest, ToolTipShowsOnceUntilHidden) {
  auto* tip = new CToolTip2();
  ASSERT_TRUE(tip->Create(10, 0, 0, page));
  EXPECT_FALSE(tip->Show(wxPoint(10, 10)));  // no text
  tip->SetText("Carrier frequency  \t");
  EXPECT_EQ(tip->GetText(), "Carrier frequency");
  EXPECT_TRUE(tip->Show(wxPoint(10, 10)));
  EXPECT_TRUE(tip->IsShown());
  EXPECT_FALSE(tip->Show(wxPoint(50, 50)));  // already shown
  EXPECT_EQ(tip->GetScreenPosition(), page->ClientToScreen(wxPoint(10, 10)));
  // Margins of 0 give a box exactly the size of the text.
  EXPECT_EQ(tip->GetSize(), tip->GetTextSize());
  tip->Hide();
  EXPECT_FALSE(tip->IsTipShown());
  EXPECT_TRUE(tip->Show(wxPoint(50, 50)));
  tip->Hide();

  auto* framed = new CToolTip2();
  ASSERT_TRUE(framed->Create(10, 3, 5, page));
  framed->SetText("0~255");
  ASSERT_TRUE(framed->Show(wxPoint(0, 0)));
  EXPECT_EQ(framed->GetSize(), framed->GetTextSize() + wxSize(10, 6));
  // The tip never takes the focus.
  EXPECT_NE(wxWindow::FindFocus(), static_cast<wxWindow*>(framed));
}

TEST_F(WidgetTest, PngButtonHoverPressAndClick) {
  auto* button = new CPngButton(page, 1019, wxPoint(20, 20));
  ASSERT_TRUE(button->SetImages(WritePicture(dir, "n.png", *wxBLUE), WritePicture(dir, "h.png", *wxGREEN),
                                WritePicture(dir, "p.png", *wxRED),
                                WritePicture(dir, "d.png", *wxLIGHT_GREY)));
  EXPECT_EQ(button->GetSize(), wxSize(40, 20));  // takes the picture's size
  int clicks = 0;
  page->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
    if (event.GetId() == 1019) ++clicks;
  });

  EXPECT_EQ(button->GetLook(), CPngButton::Look::kNormal);
  // Coming in with the left button held does not start the hover look.
  testsupport::MouseMove(button, wxPoint(5, 5), true);
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kNormal);
  testsupport::MouseMove(button, wxPoint(5, 5));
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kHover);
  testsupport::MouseDown(button, wxPoint(5, 5));
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kPressed);
  testsupport::MouseUp(button, wxPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  testsupport::MouseLeave(button);
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kNormal);
  // Released outside: no click.
  testsupport::MouseDown(button, wxPoint(5, 5));
  testsupport::MouseUp(button, wxPoint(200, 5));
  EXPECT_EQ(clicks, 1);
  button->SetPushed(true);
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kPressed);
  button->SetPushed(false);
  button->Enable(false);
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kDisabled);
}

TEST_F(WidgetTest, PngButtonTintAndDisabledFallback) {
  auto* button = new CPngButton(page, wxID_ANY, wxPoint(20, 20));
  EXPECT_FALSE(button->SetTint(0x0000FF, 255, 100));  // an alpha of 255 switches the tint off
  EXPECT_TRUE(button->SetTint(0x0000FF, 128, 200));
  // A transparent picture shows the tint underneath when hovered.
  wxImage clear(wxSize(30, 20));
  clear.InitAlpha();
  memset(clear.GetAlpha(), 0, 30 * 20);
  clear.SaveFile(dir.File("clear.png"), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(button->SetTwoImages(dir.File("clear.png"), dir.File("missing.png")));
  auto pixel = [&]() {
    wxBitmap bitmap(30, 20, 24);
    wxMemoryDC dc(bitmap);
    button->DrawButton(dc);
    wxColour colour;
    dc.GetPixel(10, 10, &colour);
    return colour;
  };
  EXPECT_EQ(pixel(), *wxWHITE);
  testsupport::MouseMove(button, wxPoint(5, 5));
  const wxColour hovered = pixel();
  EXPECT_EQ(hovered.Red(), (255 * 128 + 255 * 127) / 255);
  EXPECT_EQ(hovered.Green(), 255 * 127 / 255);
  // Tint off: hovering shows the picture unchanged.
  button->SetTint(0x0000FF, 255, 255);
  EXPECT_EQ(pixel(), *wxWHITE);
  // Disabled without a disabled picture shows the normal one.
  button->Enable(false);
  EXPECT_EQ(button->GetLook(), CPngButton::Look::kNormal);
}

// A button whose size no screen holds (a height from an overflowed layout) paints nothing: its
// canvas would be a pixel buffer of about a terabyte, which the kernel refuses.
TEST_F(WidgetTest, PngButtonBeyondAnyScreenPaintsNothing) {
  auto* button = new CPngButton(page, wxID_ANY, wxPoint(20, 20), wxSize(162, 30));
  button->SetCaption("Language");
  button->Hide();
  button->SetSize(20, 20, 162, INT_MAX);
  ASSERT_EQ(button->GetClientSize(), wxSize(162, INT_MAX));
  wxBitmap target(40, 40, 24);
  wxMemoryDC dc(target);
  button->DrawButton(dc);  // before: the toolkit's assertion, then the refused buffer
}

TEST_F(WidgetTest, PngPictureFlipsAndTellsThePage) {
  auto* picture = new CPNGShow(page, 1400, wxPoint(10, 10), wxSize(60, 40));
  std::vector<int> selected;
  page->Bind(WM_PICTURE_SELECT, [&](wxCommandEvent& event) { selected.push_back(event.GetInt()); });

  // Without pictures nothing is painted.
  wxBitmap bitmap(60, 40, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    picture->DrawPicture(dc);
    wxColour colour;
    dc.GetPixel(30, 20, &colour);
    EXPECT_EQ(colour, *wxBLACK);
  }
  EXPECT_FALSE(picture->AddImage(dir.File("missing.png")));
  EXPECT_EQ(picture->GetImageCount(), 0);
  EXPECT_EQ(picture->GetCurrentIndex(), 0);  // outside the list: nothing shown

  ASSERT_TRUE(picture->AddImage(WritePicture(dir, "a.png", *wxRED)));
  ASSERT_TRUE(picture->AddImage(WritePicture(dir, "b.png", *wxGREEN)));
  EXPECT_EQ(picture->GetCurrentIndex(), 1);  // the last added is shown
  for (int i = 0; i < 3; ++i) testsupport::Click(picture, wxPoint(5, 5));
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 0}));
  {
    wxMemoryDC dc(bitmap);
    picture->DrawPicture(dc);
    wxColour colour;
    dc.GetPixel(30, 20, &colour);
    EXPECT_EQ(colour, *wxRED);  // stretched over the whole control
  }
}

TEST_F(WidgetTest, LabelTipAppearsWhenTheMouseRests) {
  CLUEdit input;
  // Far enough from the screen's left edge for the tip to stand left of the label.
  ASSERT_TRUE(input.Create(240, 100, 26, 80, 1069, page));
  input.SetLabelText("Boot mark", true);
  input.EnableLabelTip(true);
  int asked = 0;
  input.SetLabelTipProvider([&]() {
    ++asked;
    return wxString("Width of the boot mark");
  });
  input.SetLabelTipPlacement(0);
  CLUStatic* label = input.GetLabel();
  testsupport::MouseEnter(label, wxPoint(3, 3));
  testsupport::MouseMove(label, wxPoint(4, 3));
  testsupport::PumpUntil([&] { return input.GetLabelTip() && input.GetLabelTip()->IsTipShown(); });
  CToolTip2* tip = input.GetLabelTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsTipShown());
  EXPECT_EQ(asked, 1);
  // Above and to the left of the label.
  const wxRect labelRect = label->GetRect();
  const wxSize box = tip->GetSize();
  EXPECT_EQ(tip->GetScreenPosition(),
            page->ClientToScreen(wxPoint(labelRect.x - box.x - 2, labelRect.y - box.y)));
  testsupport::MouseLeave(label);
  EXPECT_FALSE(tip->IsTipShown());
}

// Height and width are types of their own: swapped, the call does not build.
static_assert(std::is_invocable_v<decltype(&CLUEdit::SetEditSize), CLUEdit*, EditHeight, EditWidth, bool>);
static_assert(!std::is_invocable_v<decltype(&CLUEdit::SetEditSize), CLUEdit*, EditWidth, EditHeight, bool>);
static_assert(!std::is_invocable_v<decltype(&CLUEdit::SetEditSize), CLUEdit*, int, int, bool>);

TEST_F(WidgetTest, EditSizeTakesHeightThenWidthAndKeepsThePosition) {
  CLUEdit input;
  ASSERT_TRUE(input.Create(120, 100, 26, 80, 1069, page));
  const wxPoint before = input.GetEdit()->GetPosition();
  input.SetEditSize(EditHeight(30), EditWidth(140), true);
  EXPECT_EQ(input.GetEdit()->GetSize(), wxSize(140, 30));
  EXPECT_EQ(input.GetEdit()->GetPosition(), before);
}

TEST_F(WidgetTest, CompiledIconsAndCursorsLoad) {
  EXPECT_TRUE(LoadIconResource(IDI_OLVANTA_MAKER).IsOk());
  EXPECT_TRUE(LoadIconResource(IDR_MAINFRAME).IsOk());
  EXPECT_FALSE(LoadIconResource(IDB_KEY_SWITCH).IsOk());
  EXPECT_TRUE(LoadCursorResource(IDC_DRAG_BLOCK).IsOk());
}

#ifdef __WXGTK__
// What GTK logs as a critical or a warning fails the running test: a check box
// shown with less room than its tick and text need (GTK refuses the
// allocation), and a plain warning.
TEST_F(WidgetTest, ToolkitCriticalsAndWarningsFailTheTest) {
  ::testing::TestPartResultArray failures;
  const auto messages = [&] {
    std::vector<std::string> texts;
    for (int i = 0; i < failures.size(); ++i) texts.push_back(failures.GetTestPartResult(i).message());
    return texts;
  };
  const auto logged = [&](const char* text) {
    const std::vector<std::string> texts = messages();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& message) { return message.find(text) != std::string::npos; });
  };
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    auto* box = new wxCheckBox(page, wxID_ANY, "High sensitivity", wxPoint(10, 10), wxSize(30, 8));
    box->Refresh();
    // GTK allocates the box on a later frame of the window's clock.
    testsupport::PumpUntil([&] { return logged("critical: gtk_box_gadget_distribute"); });
    g_warning("a toolkit warning");
  }
  EXPECT_TRUE(logged("critical: gtk_box_gadget_distribute")) << ::testing::PrintToString(messages());
  EXPECT_TRUE(logged("warning: a toolkit warning")) << ::testing::PrintToString(messages());
}
#endif

}  // namespace
