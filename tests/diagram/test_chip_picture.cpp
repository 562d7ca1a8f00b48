// The chip picture in a window tree of the test's own (the picture's parent
// and a page handed in as its pick window, which is none of its ancestors,
// each recording what it is sent) and its drag label, which the test shows.
#include "diagram/pages/DragWnd.h"
#include "diagram/pages/McuWnd.h"
#include "ui/PngButton.h"
#include "ui/shell/PageMessages.h"
#include "HostFrame.h"
#include "ProgramTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/uiaction.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Message = std::pair<wxIntPtr, wxIntPtr>;
using Messages = std::vector<Message>;

// Records a message type and answers it; answer < 0 leaves it unhandled.
void Record(wxWindow* window, const wxEventTypeTag<CShellMessageEvent>& type, Messages& into,
            const long& answer) {
  window->Bind(type, [&into, &answer](CShellMessageEvent& event) {
    into.emplace_back(event.WParam(), event.LParam());
    if (answer < 0) {
      event.Skip();
      return;
    }
    event.SetResult(answer);
  });
}

// Binds a handler that records each message's (WParam, LParam) pair and then either answers it or
// skips it; a skipped event goes on to any other handler. The lambda captures `into` and `answer`
// by reference, so both must outlive the window's handlers. With the fixture's members, TearDown
// destroys the windows before the members go. Changing `pickAnswer` later, as the loop at 218
// does, changes the answer of the handler that is already bound.
class ChipPictureTest : public testsupport::ProgramTestBase {
 protected:
  // The page is hidden and is not an ancestor of the picture, so a pick reaches it only because it
  // is handed in as the pick window, not by bubbling. The button with the picture's id is made
  // before Create so that the first test can check that the picture takes it over rather than
  // adding a second one.
  void SetUp() override {
    ResetToInstalledProgram();
    host = std::make_unique<testsupport::HostFrame>(wxSize(720, 560), wxPoint(40, 40),
                                                    testsupport::HostContent::Empty);
    page = new wxPanel(host->Frame(), wxID_ANY, wxPoint(0, 0), wxSize(10, 10));
    page->Hide();
    parent = new wxPanel(host->Frame(), wxID_ANY, wxPoint(0, 0), wxSize(700, 540));
    parent->SetBackgroundColour(*wxWHITE);
    new wxButton(parent, CMCUWnd::kPictureButtonId, "Button1");
    // The recorder is bound before the picture exists, so it catches every pick the picture sends.
    Record(page, WM_LCD_PIN_PICK, picks, pickAnswer);
    picture = new CMCUWnd();
    ASSERT_TRUE(picture->Create(parent, 0, 0, 680, 520, 4, 32, 1, wxRect(0, 0, 17, 17), 0));
    picture->SetPinPickWindow(page);
    // Sizes and pumps so the layout is settled before any test reads pin rectangles.
    host->Frame()->SendSizeEvent();
    testsupport::PumpEvents();
  }
  // Resetting the host destroys the frame and every child, which leaves page, parent and picture
  // dangling.
  void TearDown() override { host.reset(); }

  // Fills both labels and a value for each of the 32 pins: pin 5 gets "P5", "P5/SEG5" and value
  // 105. It waits until the picture is mapped so that real clicks land on it.
  void ShowPicture() {
    for (int pin = 0; pin < 32; ++pin) {
      picture->SetPinText(pin, 0, wxString::Format("P%d", pin), false);
      picture->SetPinText(pin, 1, wxString::Format("P%d/SEG%d", pin, pin), false);
      picture->SetPinValue(100 + pin, pin);
    }
    picture->UpdateScrollBars(true);
    picture->CenterView();
    picture->Show();
    ASSERT_TRUE(testsupport::WaitUntilMapped(picture));
  }
  bool ClickPin(int pin) {
    // Clicks 10 right and 8 down from the pin box's top-left corner, inside the box, with real
    // input; it returns false if the click could not be delivered.
    return testsupport::RealClick(picture, picture->GetPinRect(pin).GetPosition() + wxPoint(10, 8));
  }
  void Forget() { picks.clear(); }

  std::unique_ptr<testsupport::HostFrame> host;
  wxPanel* page = nullptr;
  wxPanel* parent = nullptr;
  CMCUWnd* picture = nullptr;
  Messages picks;
  // Read by the recorder through a reference, so each test can change the answer after SetUp.
  long pickAnswer = 1;
};

TEST_F(ChipPictureTest, IsMadeHiddenWithAHiddenDragLabelAndTakesOverControl1322) {
  EXPECT_FALSE(picture->IsShown());
  CPngButton* button = picture->GetPictureButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetId(), CMCUWnd::kPictureButtonId);
  EXPECT_EQ(button->GetParent(), parent);
  EXPECT_EQ(button->GetLabel(), "??");
  EXPECT_EQ(button->GetRect(), wxRect(100, 100, 30, 30));
  EXPECT_TRUE(button->IsTintActive());  // "MenuCLR": 40 and 80, both below 255
  EXPECT_FALSE(button->IsShown());
  // Counts children with the picture-button id; a count of one shows the existing button was
  // reused.
  int buttons = 0;
  for (wxWindow* child : parent->GetChildren())
    buttons += child->GetId() == CMCUWnd::kPictureButtonId ? 1 : 0;
  EXPECT_EQ(buttons, 1);

  ASSERT_NE(picture->GetDragLabel(), nullptr);
  EXPECT_FALSE(picture->GetDragLabel()->IsShown());
  EXPECT_EQ(picture->GetDragLabel()->GetOwnerWindow(), picture);
  EXPECT_EQ(picture->GetDragLabel()->GetSize(), wxSize(0, 0));
}

// The text and colour setters take -1 for every pin and silently ignore an index out of range or a
// label index out of range.
TEST_F(ChipPictureTest, PerPinSettersTakeMinusOneForAllAndRefuseOtherIndexes) {
  picture->SetPinText(-1, 0, "X", false);
  for (int pin = 0; pin < 32; ++pin) EXPECT_EQ(picture->GetPinInfo(pin).text[0], "X");
  picture->SetPinText(32, 0, "Y", false);  // at the count: ignored
  picture->SetPinText(-2, 0, "Y", false);  // below -1: refused, never thrown
  picture->SetPinText(5, 3, "Y", false);   // no label 3
  // Index 400 is out of range, so every pin keeps its white highlight.
  picture->SetPinFillColor(0x123456, 400, false);
  for (int pin = 0; pin < 32; ++pin) {
    EXPECT_EQ(picture->GetPinInfo(pin).text[0], "X");
    EXPECT_EQ(picture->GetPinInfo(pin).highlightColor, 0xFFFFFFu);
  }
  picture->SetPinFillColor(0x91C180, 7, false);
  EXPECT_EQ(picture->GetPinInfo(7).highlightColor, 0x91C180u);
  EXPECT_EQ(picture->GetPinInfo(6).highlightColor, 0xFFFFFFu);
  picture->SetPinBorderColor(0xF0F0F0, -1, false);
  EXPECT_EQ(picture->GetPinInfo(31).borderColor, 0xF0F0F0u);

  // Availability: one pin at a time.
  EXPECT_FALSE(picture->SetPinAvailable(-1, true, false));
  // Unlike the text setters, availability refuses -1 as well as the count, and returns false for
  // both.
  EXPECT_FALSE(picture->SetPinAvailable(32, true, false));
  for (int pin = 0; pin < 32; ++pin) EXPECT_FALSE(picture->IsPinAvailable(pin));
  EXPECT_TRUE(picture->SetPinAvailable(3, true, false));
  EXPECT_TRUE(picture->IsPinAvailable(3));
  EXPECT_FALSE(picture->IsPinAvailable(4));
  EXPECT_FALSE(picture->IsPinAvailable(99));

  // A longer outer label widens its side's extent; pin -1 measures every pin.
  picture->SetPinText(-1, 1, "PC4/SEG12", false);
  // After every pin's outer label is set, the left and top sides measure the same width;
  // shortening one pin's label afterwards leaves the side's extent unchanged.
  const int extent = picture->GetLayout().GetOuterExtent(diagram::kSideLeft);
  EXPECT_GT(extent, 0);
  EXPECT_EQ(picture->GetLayout().GetOuterExtent(diagram::kSideTop), extent);
  picture->SetPinText(0, 1, "P", false);
  EXPECT_EQ(picture->GetLayout().GetOuterExtent(diagram::kSideLeft), extent);
}

TEST_F(ChipPictureTest, AClickOnAnAvailablePinIsOfferedToThePage) {
  ShowPicture();
  picture->SetNotifyWindow(parent);
  picture->SetPinAvailable(2, true, true);

  // Whether the page takes it or refuses it, the click ends there.
  for (long answer : {0L, 1L}) {
    Forget();
    pickAnswer = answer;
    ASSERT_TRUE(ClickPin(2));
    EXPECT_EQ(picks, (Messages{{2, 1}})) << answer;
  }

  // A pin that is not available is not offered.
  Forget();
  ASSERT_TRUE(ClickPin(20));
  EXPECT_TRUE(picks.empty());
}

TEST_F(ChipPictureTest, ClicksBesideTheBoxesOrWithoutANotifyWindowSendNothing) {
  ShowPicture();
  picture->SetPinAvailable(2, true, true);
  // With no notify window set, even an available pin sends nothing to the page.
  ASSERT_TRUE(ClickPin(2));  // no notify window yet
  EXPECT_TRUE(picks.empty());

  picture->SetNotifyWindow(parent);
  const wxRect first = picture->GetPinRect(2);
  const wxRect second = picture->GetPinRect(3);
  // Guards the between-boxes click: it only lands outside both boxes if there is a gap between
  // them.
  ASSERT_LT(first.GetBottom(), second.y);
  ASSERT_TRUE(testsupport::RealClick(picture, wxPoint(first.x + 10, (first.GetBottom() + second.y) / 2 + 1)));
  ASSERT_TRUE(testsupport::RealClick(picture, wxPoint(first.x, first.y + 8)));  // the left edge
  ASSERT_TRUE(testsupport::RealClick(picture, picture->GetBodyRect().GetPosition() + wxPoint(50, 50)));
  EXPECT_TRUE(picks.empty());
}

// The drag label, shown by the test (nothing in the program shows it).
class DragLabelTest : public ChipPictureTest {
 protected:
  // The frame must be placed before ClientToScreen, or the label's screen position would be wrong.
  // The label's owner learns that a drag ended through a left-up event on the picture, which
  // `buttonUps` counts.
  void SetUp() override {
    ChipPictureTest::SetUp();
    label = picture->GetDragLabel();
    label->SetLabelSize(90, 26);
    label->SetText("IDS_MCU_TITLE", false);
    ASSERT_TRUE(testsupport::WaitUntilPlaced(host->Frame()));
    label->Move(host->Frame()->ClientToScreen(wxPoint(300, 200)));
    label->Show();
    ASSERT_TRUE(testsupport::WaitUntilPlaced(label));
    picture->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { ++buttonUps; });
  }
  // The middle of the 90x26 label set in SetUp.
  wxPoint Centre() const { return label->GetScreenPosition() + wxPoint(45, 13); }
  // Hands a synthetic motion event, with its button and Shift flags, straight to the label,
  // without moving the real pointer.
  void Move(const wxPoint& point, bool left, bool right, bool shift) {
    wxMouseEvent event(wxEVT_MOTION);
    event.SetEventObject(label);
    event.SetPosition(point);
    event.m_leftDown = left;
    event.m_rightDown = right;
    event.m_shiftDown = shift;
    label->HandleWindowEvent(event);
  }

  CDragWnd* label = nullptr;
  int buttonUps = 0;
};

TEST_F(DragLabelTest, FollowsTheMouseOnlyWithTheLeftButtonAlone) {
  const wxPoint start = label->GetScreenPosition();
  // A move to label point (70, 20) re-centres the label there: from screen (X, Y), its top-left
  // becomes (X+25, Y+7).
  const wxPoint target = label->ClientToScreen(wxPoint(70, 20));
  Move(wxPoint(70, 20), true, true, false);    // left and right
  Move(wxPoint(70, 20), true, false, true);    // left with Shift
  Move(wxPoint(70, 20), false, false, false);  // no button
  EXPECT_EQ(label->GetScreenPosition(), start);
  Move(wxPoint(70, 20), true, false, false);
  EXPECT_EQ(Centre(), target);
  EXPECT_EQ(label->GetSize(), wxSize(90, 26));
  EXPECT_TRUE(label->IsTracking());
}

TEST_F(DragLabelTest, LeavingWithTheButtonUpEndsTheDragAndTellsTheOwner) {
  // Leaving with no button down posts one left-up to the owner; the test pumps until it arrives.
  testsupport::MouseLeave(label);
  testsupport::PumpUntil([&] { return buttonUps > 0; });
  EXPECT_EQ(buttonUps, 1);
  EXPECT_FALSE(label->IsTracking());

  // Once the owner is cleared, neither a leave nor an up event posts anything, so the count stays
  // at 1.
  label->ClearOwner();
  testsupport::MouseLeave(label);
  testsupport::MouseUp(label, wxPoint(5, 5));
  testsupport::PumpEvents();
  EXPECT_EQ(buttonUps, 1);  // no owner, nothing posted
}

TEST_F(DragLabelTest, LeavingWithTheButtonDownKeepsItUnderThePointer) {
  // The real button held down over an empty part of the frame.
  const wxPoint pointer = host->Frame()->ClientToScreen(wxPoint(710, 550));  // beside the picture
  wxUIActionSimulator simulator;
  simulator.MouseMove(pointer);
  // Waits for the pointer to arrive and the button to be down, so the leave is seen with the
  // button held.
  testsupport::PumpUntil([&] { return wxGetMousePosition() == pointer; });
  simulator.MouseDown();
  ASSERT_TRUE(testsupport::PumpUntil([] { return wxGetMouseState().LeftIsDown(); }));
  testsupport::MouseLeave(label);
  // Releases the button before checking, so the test does not leave it held for later tests.
  simulator.MouseUp();
  testsupport::PumpEvents();
  EXPECT_EQ(Centre(), pointer);
}

}  // namespace
