// The wheel guard, with the real wheel through the X server: over a
// drop-down, spin box or slider without the focus the wheel changes nothing
// and scrolls the parameter panel around it; a focused drop-down takes the
// wheel as the toolkit gives it. The parameter panel scrolls its content to
// a field the focus moves to.
#include "ui/ParamBaseDlg.h"
#include "ui/WheelGuard.h"

#include "HostFrame.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

// A parameter panel lower than its content: three value controls at the
// top, a text field far below them.
class CTallPanel : public CParamBaseDlg {
 public:
  explicit CTallPanel(wxWindow* parent) : CParamBaseDlg(0, parent) {
    choice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(150, -1));
    choice->Append(std::vector<wxString>{"NEC", "NEC_EXT", "RC5"});
    choice->SetSelection(1);
    spin = new wxSpinCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), wxSP_ARROW_KEYS, 0,
                          10, 5);
    slider = new wxSlider(this, wxID_ANY, 5, 0, 10, wxDefaultPosition, wxSize(150, -1));
    field = new wxTextCtrl(this, wxID_ANY, "8");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* control : std::vector<wxWindow*>{choice, spin, slider}) sizer->Add(control, 0, wxALL, 8);
    sizer->AddSpacer(600);
    sizer->Add(field, 0, wxALL, 8);
    SetContent(sizer);
  }

  wxChoice* choice;
  wxSpinCtrl* spin;
  wxSlider* slider;
  wxTextCtrl* field;
};

class ParamPanelTest : public testsupport::HostFrameTest {
 protected:
  ParamPanelTest() : HostFrameTest(wxSize(360, 260), wxPoint(60, 60)) {}

  void SetUp() override {
    HostFrameTest::SetUp();
    focus = new wxButton(page, wxID_ANY, "Focus", wxPoint(250, 10));
    panel = new CTallPanel(page);
    panel->SetSize(10, 10, 220, 200);
    testsupport::PumpEvents();
    ASSERT_TRUE(testsupport::Activate(frame));
    focus->SetFocus();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == focus; }));
  }

  int ViewStart() const {
    int x = 0;
    int y = 0;
    panel->GetViewStart(&x, &y);
    return y;
  }

  std::vector<int> Values() const {
    return {panel->choice->GetSelection(), panel->spin->GetValue(), panel->slider->GetValue()};
  }

  static wxPoint Middle(const wxWindow* window) {
    return wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
  }

  wxButton* focus = nullptr;
  CTallPanel* panel = nullptr;
};

class WheelGuardTest : public ParamPanelTest {
 protected:
  CWheelGuard guard;
};

TEST_F(WheelGuardTest, OverAnUnfocusedControlTheWheelScrollsThePanelAndChangesNoValue) {
  const std::vector<int> values = Values();
  for (wxWindow* control : std::vector<wxWindow*>{panel->choice, panel->spin, panel->slider}) {
    SCOPED_TRACE(control->GetClassInfo()->GetClassName());
    ASSERT_EQ(ViewStart(), 0);
    const int top = control->GetScreenPosition().y;
    // The pointer stays where it is for both notches.
    const wxPoint pointer = panel->ScreenToClient(control->ClientToScreen(Middle(control)));
    ASSERT_TRUE(testsupport::RealWheel(panel, pointer, -1));
    testsupport::PumpEvents();
    EXPECT_EQ(Values(), values);
    // The content moved up with the place the panel is scrolled to.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ViewStart() > 0; })) << "the panel did not scroll down";
    EXPECT_LT(control->GetScreenPosition().y, top);
    ASSERT_TRUE(testsupport::RealWheel(panel, pointer, 1));
    testsupport::PumpEvents();
    EXPECT_EQ(Values(), values);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return ViewStart() == 0; })) << "the panel did not scroll back";
    EXPECT_EQ(control->GetScreenPosition().y, top);
    EXPECT_EQ(wxWindow::FindFocus(), focus);
  }
}

TEST_F(WheelGuardTest, AFocusedDropDownTakesTheWheelAsTheToolkitGivesIt) {
  panel->choice->SetFocus();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == panel->choice; }));
  ASSERT_TRUE(testsupport::RealWheel(panel->choice, Middle(panel->choice), -1));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return panel->choice->GetSelection() == 2; }));
  EXPECT_EQ(ViewStart(), 0);
}

TEST_F(WheelGuardTest, AWindowThatTakesTheWheelItselfGetsTheTurnAndNothingScrollsWithoutOne) {
  // A panel that scrolls its own drawing: the turn reaches its handler.
  auto* own = new wxPanel(page, wxID_ANY, wxPoint(250, 60), wxSize(100, 80));
  auto* inOwn = new wxChoice(own, wxID_ANY, wxPoint(5, 5), wxSize(90, -1));
  inOwn->Append(std::vector<wxString>{"A", "B", "C"});
  inOwn->SetSelection(0);
  int turns = 0;
  own->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent& event) { turns += event.GetWheelRotation(); });
  // A drop-down with nothing around it that scrolls.
  auto* bare = new wxChoice(page, wxID_ANY, wxPoint(250, 160), wxSize(100, -1));
  bare->Append(std::vector<wxString>{"A", "B", "C"});
  bare->SetSelection(0);
  testsupport::PumpEvents();

  ASSERT_TRUE(testsupport::RealWheel(inOwn, Middle(inOwn), -1));
  EXPECT_TRUE(testsupport::PumpUntil([&] { return turns < 0; }));
  EXPECT_EQ(inOwn->GetSelection(), 0);
  ASSERT_TRUE(testsupport::RealWheel(bare, Middle(bare), -1));
  testsupport::PumpEvents();
  EXPECT_EQ(bare->GetSelection(), 0);
  EXPECT_EQ(ViewStart(), 0);
}

// Tab (the focus moved in code, as the toolkit moves it) to the field below
// the view: the content scrolls with the panel, and the field shows.
TEST_F(ParamPanelTest, AFieldTheFocusMovesToIsScrolledIntoView) {
  const wxRect view(panel->ClientToScreen(wxPoint(0, 0)), panel->GetClientSize());
  ASSERT_FALSE(view.Contains(panel->field->GetScreenRect()));
  panel->field->SetFocus();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return wxWindow::FindFocus() == panel->field; }));
  ASSERT_TRUE(testsupport::PumpUntil([&] { return ViewStart() > 0; }));
  EXPECT_TRUE(view.Contains(panel->field->GetScreenRect()))
      << "field at " << panel->field->GetScreenPosition().y << ", view " << view.y << "+" << view.height;
}

}  // namespace
