// The mouse wheel turned through the X server over every value control (drop-
// down, list, spin box, slider) of every page of each of the brand's example
// flows and of each editor of those pages, and of the new-project dialog: the
// pointer over the control, one notch down and one up, no click, with the
// main window at its least size and at 1366 x 768. No value in the window
// changes, no message comes up and the title's modified mark stays as it
// was; an editor that scrolls has scrolled.
#include "BuildBrand.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/pages/ExamplePage.h"
#include "ui/pages/HomePage.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/OlvantaDlg.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageEditors.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "ShippedExamples.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/ctrlsub.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::stExampleFile;

// The shipped examples of the brand the test is built for.
std::vector<stExampleFile> BrandExamples() {
  std::vector<stExampleFile> examples;
  for (const stExampleFile& example : testsupport::ShippedExamples()) {
    if (example.brand == testsupport::kBrandFlag) examples.push_back(example);
  }
  return examples;
}

// Whether the toolkit lets the wheel change what window holds.
bool HoldsAValueTheWheelTurns(const wxWindow* window) {
  return dynamic_cast<const wxControlWithItems*>(window) || dynamic_cast<const wxComboCtrl*>(window) ||
         dynamic_cast<const wxSpinCtrl*>(window) || dynamic_cast<const wxSpinCtrlDouble*>(window) ||
         dynamic_cast<const wxSpinButton*>(window) || dynamic_cast<const wxSlider*>(window);
}

// What a control holds, as text; empty for a window that holds nothing.
wxString ValueOf(const wxWindow* window) {
  if (auto* items = dynamic_cast<const wxControlWithItems*>(window))
    return wxString::Format("%d of %u: %s", items->GetSelection(), items->GetCount(),
                            items->GetStringSelection());
  if (auto* text = dynamic_cast<const wxTextCtrl*>(window)) return text->GetValue();
  if (auto* box = dynamic_cast<const wxCheckBox*>(window))
    return wxString::Format("%d", box->Get3StateValue());
  if (auto* radio = dynamic_cast<const wxRadioButton*>(window)) return radio->GetValue() ? "on" : "off";
  if (auto* toggle = dynamic_cast<const wxToggleButton*>(window)) return toggle->GetValue() ? "on" : "off";
  if (auto* spin = dynamic_cast<const wxSpinCtrl*>(window)) return wxString::Format("%d", spin->GetValue());
  if (auto* spin = dynamic_cast<const wxSpinCtrlDouble*>(window))
    return wxString::Format("%g", spin->GetValue());
  if (auto* spin = dynamic_cast<const wxSpinButton*>(window)) return wxString::Format("%d", spin->GetValue());
  if (auto* slider = dynamic_cast<const wxSlider*>(window)) return wxString::Format("%d", slider->GetValue());
  return wxString();
}

wxString NameOf(const wxWindow* window) {
  return wxString::Format("%s %d \"%s\"", window->GetClassInfo()->GetClassName(), window->GetId(),
                          window->GetLabel());
}

// Every window under root, root first.
std::vector<wxWindow*> WindowsUnder(wxWindow* root) {
  std::vector<wxWindow*> windows{root};
  for (std::size_t i = 0; i < windows.size(); ++i) {
    for (wxWindow* child : windows[i]->GetChildren()) {
      if (!child->IsTopLevel()) windows.push_back(child);
    }
  }
  return windows;
}

// The value of every control under root, by control.
std::map<wxWindow*, wxString> ValuesUnder(wxWindow* root) {
  std::map<wxWindow*, wxString> values;
  for (wxWindow* window : WindowsUnder(root)) {
    const wxString value = ValueOf(window);
    if (!value.empty() || dynamic_cast<const wxTextCtrl*>(window)) values[window] = value;
  }
  return values;
}

// The part of window on the screen that no window around it cuts off.
wxRect VisiblePart(const wxWindow* window) {
  wxRect visible = window->GetScreenRect();
  for (const wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent()) {
    visible.Intersect(wxRect(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize()));
    if (parent->IsTopLevel()) break;
  }
  return visible;
}

// The panel around window that scrolls its content; null when none does.
wxScrollHelper* ScrollerAround(wxWindow* window) {
  for (wxWindow* parent = window->GetParent(); parent && !parent->IsTopLevel();
       parent = parent->GetParent()) {
    if (auto* scroller = dynamic_cast<wxScrollHelper*>(parent)) return scroller;
  }
  return nullptr;
}

int ViewTop(const wxScrollHelper* scroller) {
  int x = 0;
  int y = 0;
  scroller->GetViewStart(&x, &y);
  return y;
}

// Whether the scroller can go further down.
bool CanScrollDown(const wxScrollHelper* scroller) {
  const wxWindow* target = scroller->GetTargetWindow();
  int unitX = 0;
  int unitY = 0;
  scroller->GetScrollPixelsPerUnit(&unitX, &unitY);
  return unitY > 0 && ViewTop(scroller) * unitY + target->GetClientSize().y < target->GetVirtualSize().y;
}

// Scrolls the panel around window, as its scroll bar would, until window is
// whole in its view.
void BringIntoView(wxWindow* window) {
  wxScrollHelper* scroller = ScrollerAround(window);
  if (!scroller) return;
  int unitX = 0;
  int unitY = 0;
  scroller->GetScrollPixelsPerUnit(&unitX, &unitY);
  if (unitY <= 0) return;
  const wxWindow* target = scroller->GetTargetWindow();
  const wxRect view(target->ClientToScreen(wxPoint(0, 0)), target->GetClientSize());
  const wxRect at = window->GetScreenRect();
  int shift = 0;
  if (at.y < view.y) shift = at.y - view.y - unitY + 1;
  if (at.GetBottom() > view.GetBottom()) shift = at.GetBottom() - view.GetBottom() + unitY - 1;
  if (shift == 0) return;
  scroller->Scroll(-1, ViewTop(scroller) + shift / unitY);
  testsupport::PumpEvents();
}

// The wheel turned over value controls as a user turns it, and what it changed.
class CWheelTurner {
 public:
  explicit CWheelTurner(testsupport::CMessageRecorder& recorder) : m_recorder(recorder) {}

  // Every value control shown under root.
  void TurnOverValuesUnder(wxWindow* root) {
    std::vector<wxWindow*> controls;
    for (wxWindow* window : WindowsUnder(root)) {
      if (HoldsAValueTheWheelTurns(window) && window->IsShownOnScreen()) controls.push_back(window);
    }
    for (wxWindow* control : controls) ASSERT_NO_FATAL_FAILURE(TurnOver(control));
  }

  int turned = 0;    // controls the wheel turned over
  int scrolled = 0;  // notches that scrolled an editor
  int changed = 0;   // values the wheel changed

 private:
  // The pointer over control, one notch down and one up at the same place.
  void TurnOver(wxWindow* control) {
    if (!control->IsShownOnScreen()) return;
    BringIntoView(control);
    const wxRect visible = VisiblePart(control);
    const wxString name = NameOf(control);
    ASSERT_FALSE(visible.IsEmpty()) << name << " shows nowhere on the screen";
    const wxPoint point(visible.x + visible.width / 2, visible.y + visible.height / 2);
    wxWindow* window = wxGetTopLevelParent(control);
    wxScrollHelper* scroller = ScrollerAround(control);
    const bool scrolls = scroller && CanScrollDown(scroller);
    const int top = scroller ? ViewTop(scroller) : 0;
    const int at = control->GetScreenPosition().y;
    ASSERT_NO_FATAL_FAILURE(TurnAndExpectNothingChanged(window, point, -1, name));
    if (scrolls) {
      // The editor's place and its content moved down together.
      EXPECT_GT(ViewTop(scroller), top) << "the editor did not scroll down under " << name;
      EXPECT_LT(control->GetScreenPosition().y, at) << name << " did not move up with its editor";
      if (ViewTop(scroller) > top) ++scrolled;
    }
    const int down = scroller ? ViewTop(scroller) : 0;
    ASSERT_NO_FATAL_FAILURE(TurnAndExpectNothingChanged(window, point, 1, name));
    if (scrolls) {
      EXPECT_LT(ViewTop(scroller), down) << "the editor did not scroll back up under " << name;
    }
    ++turned;
  }

  // One notch of the wheel at point (on the screen) over window; then every
  // value of window, the main window's title and the messages as they were.
  void TurnAndExpectNothingChanged(wxWindow* window, const wxPoint& point, int notches,
                                   const wxString& over) {
    const std::map<wxWindow*, wxString> values = ValuesUnder(window);
    COlvantaDlg* main = COlvantaDlg::GetMainDialog();
    const wxString title = main->GetTitle();
    const std::size_t boxes = m_recorder.boxes.size();
    ASSERT_TRUE(testsupport::RealWheel(window, window->ScreenToClient(point), notches)) << over;
    testsupport::PumpEvents();
    const char* notch = notches < 0 ? "a notch down" : "a notch up";
    for (const auto& [control, value] : ValuesUnder(window)) {
      const auto before = values.find(control);
      if (before == values.end() || before->second == value) continue;
      ++changed;
      ADD_FAILURE() << notch << " over " << over << " changed " << NameOf(control) << " from "
                    << before->second << " to " << value;
    }
    EXPECT_EQ(main->GetTitle(), title) << notch << " over " << over;
    EXPECT_EQ(m_recorder.boxes.size(), boxes) << notch << " over " << over << m_recorder.Texts();
    m_recorder.boxes.resize(boxes);
  }

  testsupport::CMessageRecorder& m_recorder;
};

class WheelOverValuesTest : public testsupport::PageTestBase,
                            public testing::WithParamInterface<std::tuple<stExampleFile, bool>> {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
    // A copy of the example's folder: nothing reaches the install.
    const fs::path source(std::get<0>(GetParam()).path);
    const wxString folder = work.File("example");
    fs::copy(source.parent_path(), platform::ToFsPath(folder), fs::copy_options::recursive);
    project = platform::JoinPath(folder, platform::FromFsPath(source.filename()));
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  CWheelTurner turner{recorder};
  wxString project;
};

TEST_P(WheelOverValuesTest, OneNotchDownAndUpOverEachValueControlChangesNothing) {
  const bool leastSize = std::get<1>(GetParam());
  bool airEditors = false;
  RunMainWindow(
      [&] {
        dialog->SetSize(leastSize ? dialog->GetMinSize() : wxSize(1366, 768));
        testsupport::PumpEvents();
        ASSERT_EQ(dialog->OpenProjectFile(project), 2) << recorder.Texts();
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.Texts();
        testsupport::CFlowWalker walker(*dialog, recorder, testsupport::CFlowWalker::Messages::kAllowed);
        ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kKeyConfigId, [&](wxWindow* page) {
          recorder.boxes.clear();
          ASSERT_NO_FATAL_FAILURE(turner.TurnOverValuesUnder(dialog));
          ASSERT_NO_FATAL_FAILURE(testsupport::OpenEachEditor(page, [&](wxWindow* shown) {
            airEditors = airEditors || page == dialog->FindPage(kAirDataFormatId);
            recorder.boxes.clear();
            ASSERT_NO_FATAL_FAILURE(turner.TurnOverValuesUnder(shown));
          }));
          recorder.boxes.clear();
        }));
        g_DocManage.Modified = 0;
      },
      ExpressionLibrary::kBuilt);
  EXPECT_GT(turner.turned, 0);
  EXPECT_EQ(turner.changed, 0) << "values the wheel changed";
  // At the least size the air editors are lower than their place and scroll.
  if (leastSize && airEditors) {
    EXPECT_GT(turner.scrolled, 0);
  }
  RecordProperty("turned", turner.turned);
  RecordProperty("scrolled", turner.scrolled);
}

INSTANTIATE_TEST_SUITE_P(Examples, WheelOverValuesTest,
                         testing::Combine(testing::ValuesIn(BrandExamples()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<stExampleFile, bool>>& info) {
                           const std::string example = testsupport::ExampleTestName(
                               testing::TestParamInfo<stExampleFile>(std::get<0>(info.param), info.index));
                           return example + (std::get<1>(info.param) ? "_LeastSize" : "_1366x768");
                         });

class WheelOverNewProjectDialogTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override { StartBuiltProgram(testsupport::kBrandFlag, {}); }

  testsupport::CMessageRecorder recorder;
  CWheelTurner turner{recorder};
};

// The new-project dialog's mode, MCU and package lists.
TEST_F(WheelOverNewProjectDialogTest, OneNotchDownAndUpOverEachListChangesNothing) {
  RunMainWindow([&] {
    Press(dialog->FindPage(CHomePage::kTemplateId)->FindWindow(CHomePage::kNextId));
    wxWindow* examples = dialog->FindPage(CExamplePage::kTemplateId);
    ASSERT_TRUE(examples);
    bool turned = false;
    wxTheApp->CallAfter([&] {
      CNewPrjPage* page = nullptr;
      for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<CNewPrjPage*>(window)) page = found;
      }
      ASSERT_TRUE(page) << "no new-project dialog is up";
      turner.TurnOverValuesUnder(page);
      page->EndModal(wxID_CANCEL);
      turned = true;
    });
    testsupport::Click(examples->FindWindow(CExamplePage::kNewProjectId), wxPoint(20, 20));
    testsupport::PumpEvents();
    EXPECT_TRUE(turned);
  });
  EXPECT_GE(turner.turned, 3);
  EXPECT_EQ(turner.changed, 0) << "values the wheel changed";
}

}  // namespace
