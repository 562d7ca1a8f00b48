// Every ordered pair of the brand's examples in one main window: each editor
// kind of each page of the first example's flow opened as a user opens it
// (the air data-format page's block editors, the LCD page's element tabs and
// function buttons, the key page's function buttons and code editor with its
// send preview), the second example opened over it, and the program switched
// to the next of the brand's languages (each in turn), with no message; once at
// the window's default size and once at its least size. Under the sanitizers
// (ctest label "walk") no editor may read what the first project left behind,
// and no cell of the LCD page's grid holds a button of it.
#include "BuildBrand.h"
#include "aircon/pages/AirDataFormat.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyDlgEx.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/FuncBtn.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

using olv::protocol::BlockRect;
using olv::protocol::FrameItem;

// The brand's languages, each switched to in turn.
const std::vector<int> kLanguages = testsupport::ByBrand<std::vector<int>>(
    {ID_LANG_TRADITIONAL, ID_LANG_SIMPLIFIED, ID_LANG_ENGLISH}, {ID_LANG_SIMPLIFIED, ID_LANG_ENGLISH});

// A walk through the complete directed graph of n nodes that takes every
// edge (every ordered pair) once: node 0 first, each later node the one
// opened after the one before it.
std::vector<std::size_t> EveryOrderedPair(std::size_t n) {
  std::vector<std::vector<std::size_t>> unused(n);
  for (std::size_t from = 0; from < n; ++from)
    for (std::size_t to = n; to-- > 0;)
      if (to != from) unused[from].push_back(to);
  // Hierholzer's walk: follow unused edges, splice in the closed walks met.
  std::vector<std::size_t> stack{0}, walk;
  while (!stack.empty()) {
    const std::size_t at = stack.back();
    if (unused[at].empty()) {
      walk.push_back(at);
      stack.pop_back();
    } else {
      stack.push_back(unused[at].back());
      unused[at].pop_back();
    }
  }
  std::reverse(walk.begin(), walk.end());
  return walk;
}

wxPoint Centre(const BlockRect& r) { return wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
wxPoint Centre(const wxWindow* window) {
  const wxSize size = window->GetClientSize();
  return wxPoint(size.x / 2, size.y / 2);
}

class ProjectPairsWalkTest : public testsupport::PageTestBase, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
    // Copies, each in a folder of its own: the walk's edits never reach the install.
    const fs::path examples = platform::ToFsPath(g_App.installFolder) / "Example";
    for (const auto& entry : fs::recursive_directory_iterator(examples)) {
      if (entry.path().extension() != testsupport::kProjectExtension) continue;
      const fs::path folder = platform::ToFsPath(work.File("projects")) / entry.path().stem();
      fs::create_directories(folder);
      fs::copy_file(entry.path(), folder / entry.path().filename());
      projects.push_back(platform::FromFsPath(folder / entry.path().filename()));
    }
    std::sort(projects.begin(), projects.end());
  }

  // A click on the point of the page, where the page shows it.
  void ClickIfShown(wxWindow* window, const wxPoint& point) {
    if (!wxRect(window->GetClientSize()).Contains(point)) return;
    ASSERT_TRUE(testsupport::RealClick(window, point));
    testsupport::PumpEvents();
  }

  // The air data-format page: a block of each kind, from the send orders
  // first and then, for kinds they lack, from the views of the grid, opens
  // its editor; the last stays open.
  void OpenAirEditors(CAirDataFormat* page) {
    aircon::CAirDataFormatModel& model = page->Model();
    std::set<int> opened;
    const auto allOpened = [&] { return opened.size() == std::size(kAirEditorIds); };
    const auto open = [&](const FrameItem* item, const BlockRect& rect) {
      const int kind = model.BlockKind(model.FindBlockByWnd(item));
      IAirFuncEditor* editor = page->GetEditor(AirEditorIdOfKind(kind));
      if (!editor || opened.count(kind)) return;
      ASSERT_NO_FATAL_FAILURE(ClickIfShown(page, Centre(rect)));
      if (page->ShownEditor() == editor) opened.insert(kind);
    };
    for (aircon::CAirSendFormat* format : {&model.Group1(), &model.Group2()}) {
      if (format == &model.Group2() && !model.HasGroup2()) continue;
      for (int i = 0; i < format->PlaceCount(); ++i) {
        if (!format->Place(i).IsBound()) continue;
        ASSERT_NO_FATAL_FAILURE(open(format->Place(i).GetWnd(), format->Place(i).Rect()));
      }
    }
    using namespace aircon::airformat_id;
    const std::pair<int, const olv::protocol::BlockList*> views[] = {{kFunctionsView, &model.FunctionList()},
                                                                     {kUserView, &model.UserList()},
                                                                     {kPureDataView, &model.PureDataList()}};
    for (const auto& [view, list] : views) {
      if (allOpened()) break;
      ASSERT_TRUE(testsupport::RealClick(page->FindWindow(view)));
      testsupport::PumpEvents();
      for (const auto& entry : *list) {
        if (!entry || !entry->block.IsVisible() || entry->block.IsAddPlace()) continue;
        ASSERT_NO_FATAL_FAILURE(open(entry->item.get(), entry->block.Rect()));
      }
    }
    EXPECT_GE(opened.size(), 5u) << "editor kinds opened";
  }

  // The LCD page: the element panel's other tab (the chip's and the LED
  // digit's in turn), and a base and a user-defined function button taken up
  // and put down where they were.
  void OpenLcdEditors(CLCDConfigDlg* page) {
    wxNotebook* tabs = page->GetElements()->GetTabs();
    const int wanted = page->GetElements()->GetSelectedTab() == CElementDlg::kLedTab ? CElementDlg::kMcuTab
                                                                                     : CElementDlg::kLedTab;
    for (int x = 2; x < tabs->GetSize().x; x += 2) {
      if (tabs->HitTest(wxPoint(x, 10)) != wanted) continue;
      ASSERT_TRUE(testsupport::RealClick(tabs, wxPoint(x + 6, 10)));
      ASSERT_TRUE(testsupport::PumpUntil([&] { return page->GetElements()->GetSelectedTab() == wanted; }));
      break;
    }
    std::vector<wxWindow*> buttons;
    for (std::size_t i = 0; CFuncBtn* button = page->BaseButton(i); ++i) {
      if (button->IsShownOnScreen() && button->IsEnabled()) {
        buttons.push_back(button);
        break;
      }
    }
    for (const auto& [slot, data] : page->GetUserPanel()->Functions().Slots()) {
      auto* button = static_cast<CFuncBtn*>(data);
      if (button->IsShownOnScreen() && button->IsEnabled()) {
        buttons.push_back(button);
        break;
      }
    }
    for (wxWindow* button : buttons) ASSERT_NO_FATAL_FAILURE(ClickIfShown(button, Centre(button)));
  }

  // The key page: an LCD remote's free function dragged onto its first key;
  // a general remote's first key code opened in the code editor, which shows
  // the key's frame in the send preview, and left open.
  void OpenKeyEditors(CKeyConfigDlg* page) {
    auto* keys = dynamic_cast<CKeyDlgEx*>(page->GetKeyPanel());
    ASSERT_TRUE(keys);
    if (g_DocManage.RemoteType == kRemoteGeneral) {
      if (keys->IsTouch() || !keys->GetCodeEditor()) return;
      ASSERT_NO_FATAL_FAILURE(ClickIfShown(keys, keys->CellBoxRect(0).GetPosition() + wxSize(4, 4)));
      return;
    }
    CKeyButton* key = keys->GetKeyButton(0, keys->IsTouch());
    ASSERT_TRUE(key);
    for (CKeyButton* function : page->GetFuncPanel()->Functions()) {
      if (function->IsAssigned() || !function->IsShownOnScreen() || !function->IsEnabled()) continue;
      ASSERT_TRUE(testsupport::WaitUntilPlaced(function));
      const wxPoint target =
          function->ScreenToClient(testsupport::PlacedScreenRect(key).GetPosition() + Centre(key));
      ASSERT_TRUE(testsupport::RealDrag(function, Centre(function), target));
      testsupport::PumpEvents();
      return;
    }
  }

  void OpenEditorsOf(wxWindow* page) {
    if (auto* air = dynamic_cast<CAirDataFormat*>(page)) {
      OpenAirEditors(air);
    } else if (auto* lcd = dynamic_cast<CLCDConfigDlg*>(page)) {
      OpenLcdEditors(lcd);
    } else if (auto* keys = dynamic_cast<CKeyConfigDlg*>(page)) {
      OpenKeyEditors(keys);
    }
  }

  // Each page of the open project's flow, its editors opened, left with Next
  // up to the key page.
  void WalkFlowOpeningEditors() {
    testsupport::CFlowWalker walker(*dialog, recorder, testsupport::CFlowWalker::Messages::kAllowed);
    ASSERT_NO_FATAL_FAILURE(walker.WalkTo(kKeyConfigId, [&](wxWindow* page) {
      ASSERT_NO_FATAL_FAILURE(OpenEditorsOf(page));
      recorder.boxes.clear();
    }));
  }

  // The project opened over the one before, without the question to save.
  void Open(const wxString& path) {
    g_DocManage.Modified = 0;
    recorder.boxes.clear();
    dialog->OpenProjectCommand(path);
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty()) << recorder.Texts();
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
    ExpectLcdGridHoldsOnlyItsButtons();
  }

  // Each function a cell of the LCD page's grid holds is a button the page
  // has now, not one of the project before.
  void ExpectLcdGridHoldsOnlyItsButtons() {
    auto* page = dynamic_cast<CLCDConfigDlg*>(dialog->FindPage(kLcdConfigId));
    if (!page) return;
    lcd::CLcdConfigModel& model = page->Model();
    std::set<const CFuncBtnData*> buttons(model.baseButtons.begin(), model.baseButtons.end());
    buttons.insert(model.userButtons.begin(), model.userButtons.end());
    for (int column = 0; column < model.grid.GetColumnCount(); ++column) {
      for (int row = 0; row < lcd::kRowCount; ++row) {
        const lcd::CLCDCell* cell = model.grid.GetCell(row, column);
        for (const CFuncBtnData* held : {cell->function, cell->state0Function})
          EXPECT_TRUE(!held || buttons.count(held)) << "cell " << row << "," << column;
      }
    }
  }

  // The next of the brand's languages, in turn.
  void SwitchLanguage(std::size_t step) {
    recorder.boxes.clear();
    const int language = kLanguages[step % kLanguages.size()];
    MenuCommand(language);
    ASSERT_TRUE(recorder.boxes.empty()) << g_App.currentLangSection << recorder.Texts();
    EXPECT_EQ(g_App.currentLangSection, language == ID_LANG_ENGLISH      ? "1252"
                                        : language == ID_LANG_SIMPLIFIED ? "936"
                                                                         : "950");
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  std::vector<wxString> projects;
};

TEST_P(ProjectPairsWalkTest, EachEditorOpenThenAnotherExampleThenTheLanguages) {
  ASSERT_GE(projects.size(), 2u);
  const std::vector<std::size_t> walk = EveryOrderedPair(projects.size());
  ASSERT_EQ(walk.size(), projects.size() * (projects.size() - 1) + 1);
  RunMainWindow(
      [&] {
        if (GetParam()) {
          dialog->SetSize(dialog->GetMinSize());
          testsupport::PumpEvents();
        }
        ASSERT_NO_FATAL_FAILURE(Open(projects[walk.front()]));
        for (std::size_t step = 1; step < walk.size(); ++step) {
          SCOPED_TRACE(wxString::Format("%s, then %s", wxFileName(projects[walk[step - 1]]).GetName(),
                                        wxFileName(projects[walk[step]]).GetName())
                           .utf8_string());
          ASSERT_NO_FATAL_FAILURE(WalkFlowOpeningEditors());
          ASSERT_NO_FATAL_FAILURE(Open(projects[walk[step]]));
          ASSERT_NO_FATAL_FAILURE(SwitchLanguage(step - 1));
        }
        MenuCommand(ID_LANG_ENGLISH);
        g_DocManage.Modified = 0;
      },
      ExpressionLibrary::kBuilt);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ProjectPairsWalkTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "LeastSize" : "DefaultSize";
                         });

}  // namespace
