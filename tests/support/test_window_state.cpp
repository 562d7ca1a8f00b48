/*
 * Tests the window hooks that AddWindowStateParts adds to ProgramState. A hook changed inside an
 * inner state must be named by an outer one and be back once the inner state is gone. A shell page
 * factory replaced by one of another kind must count as a change, and ProgramStateCheck must name
 * a hook a test left changed and put it back. The values installed are file-scope objects or
 * lambdas that do almost nothing, because only the difference from the captured hook matters.
 */
#include "ProgramState.h"
#include "ProgramStateCheck.h"

#include "keys/pages/KeyPanels.h"
#include "platform/SystemViewer.h"
#include "platform/gui/FolderChooser.h"
#include "ui/FuncBtn.h"
#include "ui/SubBaseDlg.h"
#include "ui/pages/TDSHistoryDlg.h"
#include "ui/shell/ShellHooks.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kTestPageId = 64000;

// Only its address is used: installing it makes the air or LCD services differ from what was
// captured.
CFuncBtnServices g_otherServices;

// A shell window that does nothing, installed only so the shell window hook changes.
class CNoWindow : public IShellWindow {
 public:
  CSubBaseDlg* FindPage(int) override { return nullptr; }
  void RefreshTitle() override {}
  int OpenProjectFile(const wxString&) override { return 0; }
  void OnProjectChanged(const wxString&, bool) override {}
} g_noWindow;

struct HookChange {
  const char* change;  // the name the check gives it
  std::function<void()> make;
};

const HookChange kChanges[] = {
    {"folder chooser",
     [] {
       platform::InstallFolderChooser([](wxWindow*, const wxString&, const wxString&) { return "/x"; });
     }},
    {"system viewer launcher",
     [] { platform::SetSystemViewerLauncher([](const wxString&) { return true; }); }},
    {"air function button services",
     [] { SetFuncBtnServicePart(FuncBtnServicePart::kAir, &g_otherServices); }},
    {"LCD function button services",
     [] { SetFuncBtnServicePart(FuncBtnServicePart::kLcd, &g_otherServices); }},
    {"shell pages",
     [] {
       RegisterShellPage(kTestPageId, [](wxWindow* parent) { return new CSubBaseDlg(kTestPageId, parent); });
     }},
    {"shell window", [] { SetShellWindow(&g_noWindow); }},
    {"new-project dialog", [] { RegisterNewProjectDialog([](wxWindow*) { return true; }); }},
    {"decode page", [] { RegisterDecodePage([](int, CDocManage&) { return nullptr; }); }},
    {"receiver link", [] { RegisterReceiverLink([] { return nullptr; }); }},
    {"history folder opener", [] { CTDS_History_Dlg::SetFolderOpener([](const wxString&) {}); }},
    {"key panel", [] { RegisterKeyPanel([](wxWindow*, CDocManage&) { return nullptr; }); }},
    {"send preview panel", [] { RegisterSendPreviewPanel([](wxWindow*) { return nullptr; }); }},
};

bool Names(const std::vector<std::string>& changes, const std::string& name) {
  return std::find(changes.begin(), changes.end(), name) != changes.end();
}

// Each hook changed inside a state: the check outside names it, and it is
// back when the state goes.
TEST(WindowState, PutsBackEveryHookAndNamesEachChange) {
  // Same order as the global test: before is made first and outlives state, and Changes() is read
  // both while state is alive and after it is gone.
  for (const HookChange& change : kChanges) {
    testsupport::ProgramState before;
    {
      testsupport::ProgramState state;
      change.make();
      EXPECT_TRUE(Names(before.Changes(), change.change)) << change.change << " is not seen";
    }
    EXPECT_EQ(before.Changes(), std::vector<std::string>()) << "after " << change.change;
  }
  // After every state is gone the test page is unregistered again, and the air services are null,
  // the value the test expects outside any state.
  EXPECT_FALSE(HasShellPage(kTestPageId));
  EXPECT_EQ(GetFuncBtnServicePart(FuncBtnServicePart::kAir), nullptr);
}

// A page factory replaced by another kind counts as changed.
TEST(WindowState, AReplacedPageFactoryIsAChange) {
  testsupport::ProgramState before;
  // The first factory is registered before registered is made, so that state captures it.
  RegisterShellPage(kTestPageId, [](wxWindow* parent) { return new CSubBaseDlg(kTestPageId, parent); });
  testsupport::ProgramState registered;
  // Same id, a lambda of another type: Changes reports "shell pages" even though the set of ids is
  // unchanged.
  RegisterShellPage(kTestPageId, [](wxWindow*) -> CSubBaseDlg* { return nullptr; });
  EXPECT_EQ(registered.Changes(), std::vector<std::string>{"shell pages"});
}

testsupport::ProgramStateCheck* g_check = nullptr;

TEST(WindowState, TheCheckNamesAHookLeftChanged) {
  testsupport::ProgramStateCheck check;
  g_check = &check;
  check.SetUp();
  CTDS_History_Dlg::SetFolderOpener([](const wxString&) {});
  EXPECT_NONFATAL_FAILURE(g_check->TearDown(), "history folder opener");
  // The test expects no folder opener outside a test, so the restored hook converts to false.
  EXPECT_FALSE(CTDS_History_Dlg::GetFolderOpener()) << "the check puts it back";
  g_check = nullptr;
}

}  // namespace
