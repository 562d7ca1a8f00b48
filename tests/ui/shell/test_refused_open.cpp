// A project the program refuses to open, opened as a user opens one over the
// brand's example open and modified on its key page: Project > Open, the
// save question answered No and the file typed into the file dialog, the
// program's own message boxes clicked with the pointer. Each refused kind
// (the damaged projects the program refuses, a chip the install does not
// have, the other brand's project, a file cut inside its [Project] values or
// one the user chooses not to open) leaves the open project, its page, its
// values and its modified mark as they were, and the page keeps the
// keyboard: Tab moves between its controls, and no key reaches a window the
// toolkit has not made ready (which GTK reports as a critical).
#include "BuildBrand.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/gui/WxMessageBoxService.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "DialogAnswerer.h"
#include "DocParamAccess.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::BoxButton;

// What a user sees of the open project and its document's values.
struct stOpenProject {
  wxString path, title, pageClass;
  int modified = 0;
  bool doubleButton = false;
  std::vector<wxString> params;
  std::vector<std::pair<std::uint16_t, wxString>> keys;
  wxString mcu, package;
  bool operator==(const stOpenProject& other) const {
    return path == other.path && title == other.title && pageClass == other.pageClass &&
           modified == other.modified && doubleButton == other.doubleButton && params == other.params &&
           keys == other.keys && mcu == other.mcu && package == other.package;
  }
};

std::ostream& operator<<(std::ostream& out, const stOpenProject& project) {
  return out << project.path.utf8_string() << " on " << project.pageClass.utf8_string() << ", title "
             << project.title.utf8_string() << ", modified " << project.modified;
}

// A refused kind: the file as the user picks it, and the button that
// answers the box that names it (the question a file cut short asks).
struct stRefused {
  std::string what;
  wxString path;
  BoxButton answer = BoxButton::kOk;
};

class RefusedOpenTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
    platform::InstallMessageBoxService(&boxes);
  }
  void TearDown() override { platform::InstallMessageBoxService(nullptr); }

  // A copy of an example of the brand's install ("General type remote
  // controller/NEC_TV_Remote") in a folder of its own, with extension.
  wxString CopyOfExample(const std::string& example, const char* extension) {
    const fs::path source = fs::path(OLV_SOURCE_DIR) / "install/Example" / example;
    const fs::path target =
        platform::ToFsPath(work.File(wxString::Format("copy%d", ++copies))) / source.filename();
    fs::create_directories(target);
    fs::copy(source, target, fs::copy_options::recursive);
    return platform::FromFsPath(target / (source.filename().string() + extension));
  }

  // A copy of the damaged project of the brand in a folder of its own.
  wxString CopyOfDamaged(const std::string& name) {
    const fs::path folder = platform::ToFsPath(work.File(wxString::Format("damaged%d", ++copies)));
    fs::create_directories(folder);
    const fs::path target = folder / (name + testsupport::kProjectExtension);
    fs::copy_file(fs::path(OLV_SOURCE_DIR) / "tests/fixtures/damaged" / target.filename(), target);
    return platform::FromFsPath(target);
  }

  std::vector<stRefused> RefusedKinds() {
    std::vector<stRefused> kinds;
    for (const char* name :
         {"empty", "bom-only", "no-project-section", "mcu-empty", "mcu-other-brand", "standard-protocol-nope",
          "standard-duty-abc", "standard-duty-1-9", "package-not-of-chip", "truncated-odd"})
      kinds.push_back({name, CopyOfDamaged(name)});
    if (testsupport::kMakerBrand) kinds.push_back({"m079", CopyOfDamaged("m079")});

    const std::string nec = "General type remote controller/NEC_TV_Remote";
    const wxString unknownChip = CopyOfExample(nec, testsupport::kProjectExtension);
    EXPECT_TRUE(platform::WriteProfileString(unknownChip, "Project", "MCU", "QK99Z999"));
    kinds.push_back({"a chip the install does not have", unknownChip});
    kinds.push_back({"the other brand's project",
                     CopyOfExample(nec, testsupport::ByBrand<const char*>(".lmirprj", ".ovirprj"))});

    const wxString large = CopyOfExample(nec, testsupport::kProjectExtension);
    fs::resize_file(platform::ToFsPath(large), std::uintmax_t{256} << 20);
    kinds.push_back({"a file far larger than any project", large});

    // Cut short inside its [KeyConfig] header: asked, and not opened.
    const wxString cut = CopyOfExample(nec, testsupport::kProjectExtension);
    const std::string bytes = testsupport::ReadBytes(cut);
    const std::string keyConfig =
        platform::EncodeText("[KeyConfig]", platform::TextEncoding::Utf16LE).substr(2);
    testsupport::WriteBytes(cut, bytes.substr(0, bytes.find(keyConfig) + 2 * std::string("[Key").size()));
    kinds.push_back({"a file cut short the user chose not to open", cut, BoxButton::kCancel});
    return kinds;
  }

  // The brand's example open on its key page, modified there with a click.
  void OpenModifiedExample() {
    const std::string example = testsupport::kMakerBrand ? "LCD type remote controller/LCD_Standard_Remote"
                                                         : "General type remote controller/NEC_TV_Remote";
    ASSERT_EQ(dialog->OpenProjectFile(CopyOfExample(example, testsupport::kProjectExtension)), 2);
    dialog->ShowPage(dialog->FindPage(kKeyConfigId));
    testsupport::PumpEvents();
    ASSERT_TRUE(testsupport::RealClick(DoubleButtonBox()));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return g_DocManage.Modified == 1; }));
    ASSERT_TRUE(dialog->GetTitle().EndsWith("*")) << dialog->GetTitle();
  }

  wxCheckBox* DoubleButtonBox() const {
    return static_cast<wxCheckBox*>(
        dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kDoubleButtonId));
  }

  stOpenProject Seen() const {
    stOpenProject seen;
    seen.path = g_DocManage.GetProjectFilePath();
    seen.title = dialog->GetTitle();
    seen.pageClass = COlvantaDlg::PageClassName(dialog->GetCurrentPage());
    seen.modified = g_DocManage.Modified;
    seen.doubleButton = DoubleButtonBox()->GetValue();
    for (int i = 0; i < 32; ++i)
      seen.params.push_back(testsupport::ParamText(g_DocManage, static_cast<DocParam>(i)));
    int position = 0;
    std::uint16_t code = 0;
    wxString text;
    while (g_DocManage.GetNextKeyValue(position, code, text)) seen.keys.emplace_back(code, text);
    seen.mcu = g_DocManage.GetMcuName();
    seen.package = g_DocManage.GetPackageName();
    return seen;
  }

  // Project > Open as a user does it: the save question answered No, the
  // path typed into the file dialog, each box after it answered with
  // `answer`, all with the pointer. The texts of the boxes.
  std::vector<wxString> OpenFromTheMenu(const stRefused& refused) {
    std::vector<wxString> texts;
    testsupport::CDialogAnswerer answerer([&](wxDialog* shown) {
      if (auto* files = dynamic_cast<wxFileDialog*>(shown)) {
        wxTheApp->CallAfter([files, path = refused.path] { testsupport::RealOpen(files, path); });
      } else if (auto* box = dynamic_cast<wxMessageDialog*>(shown)) {
        texts.push_back(box->GetMessage());
        const BoxButton button = texts.size() == 1 ? BoxButton::kNo : refused.answer;
        wxTheApp->CallAfter([button] { testsupport::RealClickMessageBoxButton(button); });
      }
    });
    MenuCommand(ID_OPEN_PROJECT);
    testsupport::PumpEvents();
    return texts;
  }

  // The page shown has the keyboard: the focus is on the control of the page
  // that had it before (as the toolkit has it), the X server's keyboard
  // input reaches it, and Tab moves it on to another control of the page.
  void ExpectThePageKeepsTheKeyboard(std::uintptr_t focus) {
    wxWindow* page = dialog->GetCurrentPage();
    ASSERT_TRUE(page && page->IsShownOnScreen());
    ASSERT_TRUE(testsupport::WaitUntilKeyboardReaches(dialog));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return testsupport::FocusInside(page) == focus; }))
        << "the page's control has not the keyboard";
    // Typed as the X server delivers keys, to whichever widget has the focus.
    wxUIActionSimulator().Char(WXK_TAB);
    EXPECT_TRUE(testsupport::PumpUntil([&] {
      const std::uintptr_t next = testsupport::FocusInside(page);
      return next != 0 && next != focus;
    })) << "Tab moved the focus nowhere";
  }

  testsupport::TempDir work;
  platform::CWxMessageBoxService boxes;
  int copies = 0;
};

TEST_F(RefusedOpenTest, ARefusedProjectLeavesTheOpenProjectItsPageValuesAndMarkAsTheyWere) {
  RunMainWindow([&] {
    ASSERT_TRUE(testsupport::Activate(dialog));
    ASSERT_NO_FATAL_FAILURE(OpenModifiedExample());
    const stOpenProject before = Seen();
    for (const stRefused& refused : RefusedKinds()) {
      SCOPED_TRACE(refused.what);
      const std::uintptr_t focus = testsupport::FocusInside(dialog->GetCurrentPage());
      ASSERT_NE(focus, 0u);
      const std::vector<wxString> texts = OpenFromTheMenu(refused);
      // The save question, then one message naming the file.
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0], GetLangText("IDS_SAVE_CURCONFIG"));
      EXPECT_TRUE(texts[1].Contains(refused.path)) << texts[1];
      EXPECT_EQ(Seen(), before);
      ASSERT_NO_FATAL_FAILURE(ExpectThePageKeepsTheKeyboard(focus));
    }
  });
}

// The pages a project left behind let go of the keyboard while hidden: a key
// typed on the example page reaches no window the toolkit has not made ready
// (which a GTK critical would fail).
TEST_F(RefusedOpenTest, AfterAProjectIsLeftTheKeyboardReachesNoHiddenPage) {
  RunMainWindow([&] {
    ASSERT_TRUE(testsupport::Activate(dialog));
    const std::string example = testsupport::kMakerBrand ? "LCD type remote controller/LCD_Standard_Remote"
                                                         : "General type remote controller/NEC_TV_Remote";
    ASSERT_EQ(dialog->OpenProjectFile(CopyOfExample(example, testsupport::kProjectExtension)), 2);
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
