// After a project the program refuses to open, the page it shows takes the
// keyboard at once: keys typed go to its controls (Tab moves between them)
// and no key reaches a window the toolkit has not made ready, which GTK
// reports as a critical. Each brand's own example, damaged so that its key
// page refuses it, opened from the command line and from the File menu's
// open command with the program's own message boxes answered with the pointer.
#include "BuildBrand.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/SubBaseDlg.h"
#include "platform/gui/WxMessageBoxService.h"
#include "ui/shell/OlvantaDlg.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Answers each of the program's message boxes with OK, clicked with the
// pointer once the box is up, and notes its text.
class CBoxClicker : public wxModalDialogHook {
 public:
  CBoxClicker() { Register(); }
  ~CBoxClicker() override { Unregister(); }
  int Enter(wxDialog* box) override {
    if (auto* message = dynamic_cast<wxMessageDialog*>(box)) {
      texts.push_back(message->GetMessage());
      wxTheApp->CallAfter([] { testsupport::RealClickMessageBoxOk(); });
    }
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

  std::vector<wxString> texts;
};

class RefusedOpenKeyboardTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
    platform::InstallMessageBoxService(&boxes);
  }
  void TearDown() override { platform::InstallMessageBoxService(nullptr); }

  // A copy of the brand's example; with damaged, its key page refuses it:
  // the key lines saved do not match the keypad's size.
  wxString Example(bool damaged = true) {
    const auto [folder, name, key] =
        testsupport::kMakerBrand
            ? std::make_tuple("LCD type remote controller", "LCD_Standard_Remote", "IOColCount")
            : std::make_tuple("General type remote controller", "NEC_TV_Remote", "IOColCount");
    const fs::path source = fs::path(OLV_SOURCE_DIR) / "install/Example" / folder / name;
    const fs::path target = platform::ToFsPath(work.File(wxString::Format("%s_%d", name, ++copies)));
    fs::copy(source, target, fs::copy_options::recursive);
    const wxString project =
        platform::FromFsPath(target / (std::string(name) + testsupport::kProjectExtension));
    if (damaged) {
      EXPECT_TRUE(platform::WriteProfileString(project, "KeyConfig", key, "99"));
    }
    return project;
  }

  // The page shown has the keyboard: the focus is on one of its controls
  // that the X server's keyboard input reaches, and Tab moves it on to
  // another control of the page.
  void ExpectThePageTakesTheKeyboard() {
    wxWindow* page = dialog->GetCurrentPage();
    ASSERT_TRUE(page && page->IsShownOnScreen());
    ASSERT_TRUE(testsupport::WaitUntilKeyboardReaches(dialog));
    wxWindow* focus = wxWindow::FindFocus();
    ASSERT_TRUE(focus) << "nothing has the focus";
    EXPECT_TRUE(page->IsDescendant(focus) && focus->IsShownOnScreen())
        << focus->GetClassInfo()->GetClassName() << " " << focus->GetId();
    ASSERT_TRUE(testsupport::RealKey(focus, WXK_TAB));
    EXPECT_TRUE(testsupport::PumpUntil([&] {
      wxWindow* next = wxWindow::FindFocus();
      return next && next != focus && page->IsDescendant(next) && next->IsShownOnScreen();
    })) << "Tab moved the focus nowhere";
  }

  void ExpectRefused(const CBoxClicker& clicker, const wxString& project) {
    ASSERT_FALSE(clicker.texts.empty());
    EXPECT_EQ(clicker.texts.front(), GetLangText("IDS_KEY_CNT_NO_MATH"));
    EXPECT_EQ(clicker.texts.back(), GetLangText("IDS_LOAD_FILE_FAILED"));
    EXPECT_NE(g_DocManage.GetProjectFilePath(), project);
  }

  testsupport::TempDir work;
  platform::CWxMessageBoxService boxes;
  int copies = 0;
};

TEST_F(RefusedOpenKeyboardTest, ThePageShownAfterARefusedOpenTakesTheKeyboard) {
  RunMainWindow([&] {
    ASSERT_TRUE(testsupport::Activate(dialog));
    const auto openRefused = [&] {
      const wxString project = Example();
      CBoxClicker clicker;
      dialog->OpenProjectCommand(project);
      testsupport::PumpEvents();
      ExpectRefused(clicker, project);
    };
    // From the start page, as a file given on the command line opens.
    openRefused();
    ExpectThePageTakesTheKeyboard();
    // From the example page, with the open command.
    dialog->ShowPage(dialog->FindPage(kExamplePageId));
    testsupport::PumpEvents();
    openRefused();
    ExpectThePageTakesTheKeyboard();
  });
}

// The pages a project left behind let go of the keyboard while hidden: a key
// typed on the example page reaches no window the toolkit has not made ready
// (which a GTK critical would fail).
TEST_F(RefusedOpenKeyboardTest, AfterAProjectIsLeftTheKeyboardReachesNoHiddenPage) {
  RunMainWindow([&] {
    ASSERT_TRUE(testsupport::Activate(dialog));
    ASSERT_EQ(dialog->OpenProjectFile(Example(false)), 2);
    testsupport::PumpEvents();
    ASSERT_TRUE(dialog->LeaveProject());
    dialog->ShowPage(dialog->FindPage(kExamplePageId));
    testsupport::PumpEvents();
    wxWindow* focus = wxWindow::FindFocus();
    EXPECT_TRUE(!focus || focus->IsShownOnScreen()) << focus->GetClassInfo()->GetClassName();
    ASSERT_TRUE(testsupport::WaitUntilKeyboardReaches(dialog));
    wxUIActionSimulator().Char(WXK_TAB);
    testsupport::PumpEvents();
  });
}

}  // namespace
