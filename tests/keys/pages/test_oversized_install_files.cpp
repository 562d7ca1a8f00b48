// Install files past the size the profile functions read (maker brand, an
// LCD standard remote): each is named once, and nothing is output from what
// could not be read. An oversized copy of the LCD standard remotes'
// KeyConfig.ini (their key functions, REM pins and key header's name) is
// named as the project opens, and the output names it rather than asking for
// a REM pin; an oversized language file, which start-up names in a text of
// its own, is not named again in a text it cannot give, and the key page
// shows without a toolkit warning; an oversized layout file of the key page
// is named once, and the page keeps only its buttons, Previous leading back.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ReadLimits.h"
#include "keys/pages/KeyConfigDlg.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "FlowWalker.h"
#include "MakerPageTestBase.h"
#include "RealInput.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file made larger than the profile functions read: its own bytes first,
// then a tail of zeros (a sparse one, which takes no room). Its size before.
std::uintmax_t MakeOversized(const wxString& file) {
  const std::uintmax_t size = fs::file_size(platform::ToFsPath(file));
  fs::resize_file(platform::ToFsPath(file), static_cast<std::uintmax_t>(platform::kMaxProfileFileBytes) + 2);
  platform::ClearProfileCache();
  return size;
}

// The file back at its size, before the window closes; what was noted of it
// goes unsaid.
void RestoreSize(const wxString& file, std::uintmax_t size) {
  fs::resize_file(platform::ToFsPath(file), size);
  platform::ClearProfileCache();
  platform::TakeProfileNotes();
  readlimits::TakeCutValues();
}

class OversizedInstallFileTest : public testsupport::MakerPageTestBase {
 protected:
  void SetUp() override {
    MakerPageTestBase::SetUp();
    if (IsSkipped()) return;
    // A temporary install's remote settings, with the frameworks.
    const wxString settings = install.File("RemoteControlSetting");
    fs::copy(platform::ToFsPath(g_App.remoteSettingsFolder), platform::ToFsPath(settings),
             fs::copy_options::recursive);
    state.App().remoteSettingsFolder = settings;
  }

  // The LCD standard example, a copy opened in the main window and walked to
  // the key page; body runs there. Each page on the way shows nothing.
  void OnKeyPage(const std::function<void()>& body) {
    const wxString name = "LCD_Standard_Remote";
    const wxString source = platform::JoinPath(
        platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"), name);
    const wxString folder = work.File(name);
    fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
    project = platform::JoinPath(folder, name + ".ovirprj");
    RunMainWindow(
        [&] {
          dialog->OpenProjectCommand(project);
          testsupport::PumpEvents();
          ASSERT_EQ(g_DocManage.GetProjectFilePath(), project) << Texts();
          opened = recorder.boxes;
          recorder.boxes.clear();
          ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
          body();
        },
        ExpressionLibrary::kBuilt);
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  std::vector<fs::path> OutputFolders() const {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(platform::ToFsPath(g_DocManage.ProjectFolder)))
      if (entry.is_directory()) folders.push_back(entry.path().filename());
    return folders;
  }

  wxString Texts() const {
    wxString texts;
    for (const platform::stMessageBoxRequest& box : recorder.boxes) texts += box.text + "\n";
    return texts;
  }

  static wxString TooLarge(const wxString& file) {
    return platform::FormatChecked(GetLangText("IDS_FILE_TOO_LARGE"), {platform::FormatArg(file)});
  }

  testsupport::TempDir install;
  std::vector<platform::stMessageBoxRequest> opened;  // the boxes of the opening
};

TEST_F(OversizedInstallFileTest, KeyFunctionFileIsNamedAtOpeningAndAtOutputWhichMakesNothing) {
  const wxString keyConfig =
      platform::JoinPath(g_App.GetProtocolFolder(kRemoteLcdStandard), "Custom/KeyConfig.ini");
  ASSERT_TRUE(wxFileExists(keyConfig));
  const std::uintmax_t size = MakeOversized(keyConfig);
  OnKeyPage([&] {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, TooLarge(keyConfig));
    const std::string before = testsupport::ReadBytes(project);
    const std::vector<fs::path> folders = OutputFolders();
    Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
    ASSERT_EQ(recorder.boxes.size(), 1u) << Texts();
    EXPECT_EQ(recorder.boxes[0].text, TooLarge(keyConfig));
    EXPECT_EQ(OutputFolders(), folders) << "an output was made";
    EXPECT_EQ(testsupport::ReadBytes(project), before);
    RestoreSize(keyConfig, size);
  });
}

TEST_F(OversizedInstallFileTest, LanguageFileIsNotNamedAgainWithAKeyForItsTextAndPagesShowWithoutWarnings) {
  const wxString lang = install.File("Lang.ini");
  ASSERT_TRUE(wxCopyFile(g_App.langFile, lang));
  const std::uintmax_t size = MakeOversized(lang);
  state.App().langFile = lang;
  OnKeyPage([&] {
    EXPECT_TRUE(opened.empty()) << Texts();
    // The key page's panels drawn and the circuit diagram's dialog.
    dialog->GetCurrentPage()->Refresh();
    dialog->GetCurrentPage()->Update();
    testsupport::PumpEvents();
    EXPECT_TRUE(recorder.boxes.empty()) << Texts();
    RestoreSize(lang, size);
  });
}

// The key page's own layout file past the size: named once as the project
// opens, no element of it called missing; the page, which could place none
// of its controls, shows only its page buttons at its bottom right, at the
// window's least size too, and its Previous leads back, with no toolkit
// warning.
TEST_F(OversizedInstallFileTest, KeyPageLayoutFileIsNamedOnceAndItsPageLeadsBack) {
  const wxString uiConfig = install.File("UIConfig");
  fs::copy(platform::ToFsPath(g_App.uiConfigFolder), platform::ToFsPath(uiConfig),
           fs::copy_options::recursive);
  state.App().uiConfigFolder = uiConfig;
  const wxString layout = platform::JoinPath(uiConfig, "KeyConfigPage.ini");
  ASSERT_TRUE(wxFileExists(layout));
  const std::uintmax_t size = MakeOversized(layout);
  OnKeyPage([&] {
    std::vector<wxString> told;
    for (const platform::stMessageBoxRequest& box : opened) told.push_back(box.text);
    EXPECT_EQ(told, std::vector<wxString>{TooLarge(layout)});
    dialog->SetSize(dialog->GetMinSize());
    testsupport::PumpEvents();
    CKeyConfigDlg* page = KeyPage();
    ASSERT_EQ(dialog->GetCurrentPage(), page);
    EXPECT_TRUE(page->IsShownOnScreen());
    // The key page, last of its flow, has Previous alone of the page buttons.
    std::vector<wxString> shown;
    for (wxWindow* child : page->GetChildren()) {
      if (child->IsShown() && child->GetSize().y > 1) {
        shown.push_back(child->GetLabel());
        EXPECT_TRUE(wxRect(page->GetClientSize()).Contains(child->GetRect())) << child->GetLabel();
      }
    }
    EXPECT_EQ(shown, std::vector<wxString>{GetLangText("IDS_PRE")});
    testsupport::SaveWindowScreenshot(dialog, "key_page_unread_layout.png");
    wxWindow* previous = page->FindWindow(CKeyConfigDlg::kBackId);
    ASSERT_TRUE(previous && previous->IsShownOnScreen());
    ASSERT_TRUE(testsupport::RealClick(previous));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return dialog->GetCurrentPage() != page; }));
    EXPECT_TRUE(dialog->GetCurrentPage() && dialog->GetCurrentPage()->IsShownOnScreen());
    EXPECT_TRUE(recorder.boxes.empty()) << Texts();
    RestoreSize(layout, size);
  });
}

}  // namespace
