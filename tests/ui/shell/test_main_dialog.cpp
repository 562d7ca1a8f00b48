// The main window under the display: navigation, menus, language, title,
// and opening and saving a project through its commands.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "ui/PngButton.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/AboutDlg.h"
#include "ui/shell/DeviceWatcher.h"
#include "ui/shell/MenuBar.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellHooks.h"
#include "ui/shell/ShellMessages.h"
#include "FileDialogRecorder.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <optional>
#include <vector>

namespace {

// A page that keeps one value, under a key of its own, in the section of the
// project file that the page it stands in for writes: a project it saves is
// whole for its kind.
class CTestPage : public CSubBaseDlg {
 public:
  // The id passed here is the one GetTemplateId returns, so Section and Key below depend only on
  // which page class was built.
  CTestPage(int id, wxWindow* parent) : CSubBaseDlg(id, parent) {}
  // Maps the page's id to the project-file section that the page it stands in for writes. The
  // modulation and data-format ids share the custom section, and any other id, the example page's
  // among them, falls to a section named "Pages".
  wxString Section() const {
    switch (GetTemplateId()) {
      case kStandardModePageId: return projectfile::section::kStandard;
      case kModulationParamId:
      case kDataFormatId: return projectfile::section::kCustom;
      case kKeyConfigId: return projectfile::section::kKeyConfig;
      default: return "Pages";
    }
  }
  // The key is the id written into "Page%d", so an id of 129 gives "Page129". The save test's
  // table expects that key under the standard section holding "RC5".
  wxString Key() const { return wxString::Format("Page%d", GetTemplateId()); }
  // Records the document's Loading and NewProject flags as they are when the shell asks the page
  // to read. This lets tests see what the shell set beforehand. The value is read with an empty
  // default and a 128-character buffer. Returning false when refuseLoad is set makes
  // OpenProjectFile fail after the file was read.
  bool LoadFromProject() override {
    loadingSeen = g_DocManage.Loading;
    newProjectSeen = g_DocManage.NewProject;
    value = platform::ReadProfileString(g_DocManage.ProjectFilePath, Section(), Key(), "", 128);
    return !refuseLoad;
  }
  // A refusing page fails before writing anything. An empty value counts as success without
  // writing, so a page that read nothing adds no key to the file.
  bool SaveToProject() override {
    if (refuseSave) return false;
    return value.empty() ||
           platform::WriteProfileString(g_DocManage.ProjectFilePath, Section(), Key(), value);
  }
  // Counts every call, so navigation tests can tell which pages the shell asked before leaving
  // them. The answer comes only from acceptCheck.
  bool CheckAndApply() override {
    ++checks;
    return acceptCheck;
  }
  // Only counts, so a test can tell whether a page was relabelled after being made or after a
  // language switch.
  void ApplyLanguage() override { ++languageRefreshes; }

  // What the page last read from the project, or what a test sets for the next save to write.
  wxString value;
  // Starts at -1, so a page that never loaded differs from one that loaded while a flag was 0.
  int loadingSeen = -1;
  int newProjectSeen = -1;
  // Makes LoadFromProject return false, which turns an open into a failure.
  bool refuseLoad = false;
  // Makes SaveToProject return false before any write.
  bool refuseSave = false;
  // The answer CheckAndApply gives, so a test can make one page in a forward jump refuse.
  bool acceptCheck = true;
  int checks = 0;
  int languageRefreshes = 0;
};

// Gives each test id a class of its own with wx class information and CSubBaseDlg as its base. The
// tests name pages to OnProjectChanged by these class names, for example "CTestKeyPage".
#define OLV_TEST_PAGE(Name, Id)                                \
  class Name : public CTestPage {                              \
   public:                                                     \
    explicit Name(wxWindow* parent) : CTestPage(Id, parent) {} \
    wxDECLARE_ABSTRACT_CLASS(Name);                            \
  };                                                           \
  wxIMPLEMENT_ABSTRACT_CLASS(Name, CSubBaseDlg)

// One page class for each of the five ids the tests register.
OLV_TEST_PAGE(CTestExamplePage, kExamplePageId);
OLV_TEST_PAGE(CTestStandardPage, kStandardModePageId);
OLV_TEST_PAGE(CTestModulationPage, kModulationParamId);
OLV_TEST_PAGE(CTestDataFormatPage, kDataFormatId);
OLV_TEST_PAGE(CTestKeyPage, kKeyConfigId);

// Installs a factory for the id. The shell calls it only when it needs the page, so registering
// does not make the page.
template <class Page>
void Register(int id) {
  RegisterShellPage(id, [](wxWindow* parent) -> CSubBaseDlg* { return new Page(parent); });
}

const int kTestPageIds[] = {kExamplePageId, kStandardModePageId, kModulationParamId, kDataFormatId,
                            kKeyConfigId};

// The Chinese expectations are written as UTF-8 literals, and FromUTF8 decodes them whatever the
// current locale is.
wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

class MainDialogTest : public testsupport::PageTestBase {
 protected:
  // Every test starts from the installed program with brand flag 1, no project path or folder,
  // nothing modified, remote type 0 and protocol 1. Tests that need other values set them before
  // RunMainWindow or inside it.
  void SetUp() override {
    ResetToInstalledProgram();
    state.BrandFlag() = 1;
    state.Doc().ProjectFolder.clear();
    state.Doc().ProjectFilePath.clear();
    state.Doc().Modified = 0;
    state.Doc().RemoteType = 0;
    state.Doc().ProtocolType = 1;
  }

  // Tests that skip this, such as the menu test, run the main window with no page factory
  // registered for these ids.
  void RegisterPages() {
    Register<CTestExamplePage>(kExamplePageId);
    Register<CTestStandardPage>(kStandardModePageId);
    Register<CTestModulationPage>(kModulationParamId);
    Register<CTestDataFormatPage>(kDataFormatId);
    Register<CTestKeyPage>(kKeyConfigId);
  }

  // The static_cast holds only for ids registered through RegisterPages. FindPage also makes a
  // registered page that does not exist yet, so calling this can build a page.
  CTestPage* Page(int id) { return static_cast<CTestPage*>(dialog->FindPage(id)); }

  // The fixture project copied into a folder of its own; its path.
  wxString CopyFixture() {
    // The folder is named after the fixture, so the project folder ends in "Demo" like the project
    // name the fixture holds. The save tests look for a leftover ".olvanta-saving" folder inside
    // it.
    const wxString folder = project.File("Demo");
    wxFileName::Mkdir(folder);
    const wxString path = platform::JoinPath(folder, "Demo.ovirprj");
    wxCopyFile(platform::JoinPath(OLV_SOURCE_DIR, "tests/ui/shell/fixtures/Demo.ovirprj"), path);
    return path;
  }

  // Clicks 30 pixels right of and 20 below the top-left corner of the caption's rectangle, so an
  // item at (0,100) is clicked at (30,120). Pumping afterwards lets the navigation handler run
  // before the test asserts.
  void ClickCaption(int index) {
    testsupport::Click(dialog->GetClientWindow(),
                       dialog->GetNavBar().GetItemRect(index).GetPosition() + wxSize(30, 20));
    testsupport::PumpEvents();
  }

  // Files are compared as raw bytes, so encoding and key order count as well as values.
  std::string Bytes(const wxString& path) {
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
  }

  // Each test gets its own temporary folder for project copies. Every message box shown during the
  // test is recorded and answered from recorder.answers.
  testsupport::TempDir project;
  testsupport::CMessageRecorder recorder;
};

TEST_F(MainDialogTest, OpensAsTheProgramDoesAndSavesScreenshots) {
  // Brand flag 0 with language section "936" gives the Chinese title and Help label checked below.
  // Opening shows no message box at all.
  state.BrandFlag() = 0;
  state.App().currentLangSection = "936";
  RunMainWindow([&] {
    EXPECT_EQ(dialog->GetName(), "CLMOlvantaDlg");
    EXPECT_EQ(dialog->GetTitle(), Utf8("Olvanta 红外遥控器设计工具"));
    EXPECT_EQ(dialog->GetMainMenuBar().GetButton(CMainMenuBar::kHelp)->GetLabel(), Utf8("帮助"));
    EXPECT_FALSE(testsupport::SaveWindowScreenshot(dialog, "main_window.png").empty());
    EXPECT_TRUE(recorder.boxes.empty());
  });
}

TEST_F(MainDialogTest, OpenedAndSavedProjectIsByteForByteAFreshSave) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString path = CopyFixture();
    // OpenProjectFile returns 2 on a successful open, as the tests here assert, and 0 on a failed
    // one.
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    EXPECT_EQ(Page(kStandardModePageId)->value, "NEC");
    EXPECT_EQ(Page(kKeyConfigId)->value, "K1 K2 K3");
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kStandardModePageId));
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer-" + path);
    EXPECT_FALSE(testsupport::SaveWindowScreenshot(dialog, "main_window_flow.png").empty());

    // The saved file is searched for the "Folder=" entry converted to UTF-16LE. The project file
    // is expected in that encoding, with the project's folder written as it is now.
    MenuCommand(ID_SAVE_PROJECT);
    const std::string reopened = Bytes(path);
    EXPECT_NE(reopened.find(
                  std::string(wxString("Folder=" + wxFileName(path).GetPath()).mb_str(wxMBConvUTF16LE()))),
              std::string::npos);
    // After a finished save no ".olvanta-saving" folder remains beside the project.
    EXPECT_FALSE(wxDirExists(platform::JoinPath(wxFileName(path).GetPath(), ".olvanta-saving")));

    // A fresh project with the same data, saved to the same place.
    wxRemoveFile(path);
    state.Doc().Reset(true, false);
    state.Doc().ProjectName = "Demo";
    state.Doc().ProjectFolder = wxFileName(path).GetPath();
    state.Doc().McuName = "QK37A0640";
    state.Doc().PackageName = "20SSOP";
    state.Doc().RemoteType = 0;
    state.Doc().ProtocolType = 1;
    // The message form of save returns 1 when it succeeds.
    EXPECT_EQ(SendShellMessage(dialog, WM_SAVE_PROJECT), 1);
    EXPECT_EQ(Bytes(path), reopened);
    EXPECT_TRUE(recorder.boxes.empty());
  });
}

// The new-project flag tells the pages whether to read the project file: an
// opened project is read (flag 0, loading flag 1 meanwhile); a global-selection
// change starts afresh (flag 1).
TEST_F(MainDialogTest, OpenedProjectIsReadAndAChangedSelectionStartsAfresh) {
  RegisterPages();
  RunMainWindow([&] {
    // Before any project is open the flag is 0. A selection change with wParam 0 sets it to 1.
    EXPECT_EQ(g_DocManage.NewProject, 0);
    SendShellMessage(dialog, WM_GLOBAL_SEL_CHANGED, 0, 0);
    EXPECT_EQ(g_DocManage.NewProject, 1);

    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    for (int id : {kStandardModePageId, kKeyConfigId}) {
      EXPECT_EQ(Page(id)->newProjectSeen, 0) << id;
      EXPECT_EQ(Page(id)->loadingSeen, 1) << id;
    }
    EXPECT_EQ(g_DocManage.NewProject, 0);
    EXPECT_EQ(g_DocManage.Loading, 0);

    // wParam 1 makes the document use the format template. It reloads the key page with NewProject
    // 1 and Loading 0, and Loading is back to 0 afterwards.
    SendShellMessage(dialog, WM_GLOBAL_SEL_CHANGED, 1, 0);
    EXPECT_EQ(Page(kKeyConfigId)->newProjectSeen, 1);
    EXPECT_EQ(Page(kKeyConfigId)->loadingSeen, 0);
    EXPECT_TRUE(g_DocManage.UseFormatTemplate());
    EXPECT_EQ(g_DocManage.Loading, 0);
  });
}

// A remote-type change (from the global selection or a decoded import) looks
// the chip and the folders up under the new remote type's framework.
TEST_F(MainDialogTest, RemoteTypeChangeMovesChipAndFoldersToTheNewKind) {
  RegisterPages();
  RunMainWindow([&] {
    state.Doc().ProjectName = "Lcd";
    state.Doc().ProjectFolder = project.Path();
    state.Doc().McuName = "QK37A0660";
    state.Doc().PackageName = "32 QFN";
    state.Doc().RemoteType = 1;
    state.Doc().ProtocolType = 2;
    // The document is switched to remote type 1 first. After the message, both folders must be
    // those GetProtocolFolder and GetIcFolder give for 1, with the IC folder under "LCD_Simple"
    // and ending in "IC".
    EXPECT_EQ(SendShellMessage(dialog, WM_REMOTE_TYPE_CHANGED), 1);
    EXPECT_EQ(g_App.protocolFolder, g_App.GetProtocolFolder(1));
    EXPECT_EQ(g_App.icFolder, g_App.GetIcFolder(1));
    EXPECT_TRUE(g_App.icFolder.EndsWith("IC"));
    EXPECT_NE(g_App.icFolder.Find("LCD_Simple"), wxNOT_FOUND);
  });
}

TEST_F(MainDialogTest, SaveKeepsWhatNoPageOfThisSessionWrites) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString path = CopyFixture();
    // Sections of pages that are not built, and a key of a built page's section
    // that only another window writes.
    platform::WriteProfileString(path, "KeyConfig", "Keypad", "1");
    platform::WriteProfileString(path, "KeyConfig", "TouchKey", "1,0,1,1,0,0,1,0");
    platform::WriteProfileString(path, "LCD", "KeyValueCount", "2");
    // Written with outer spaces and expected back as "two words". The profile read returns it
    // without them, so the test checks the text survives the save.
    platform::WriteProfileString(path, "LCD", "Item1", "  two words  ");
    platform::WriteProfileString(path, "Page137", "Extra", "kept");
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    Page(kStandardModePageId)->value = "RC5";
    // Marks the project modified, so the save below writes the new "RC5" while the entries written
    // above must survive.
    dialog->OnProjectChanged("CTestStandardPage", false);
    MenuCommand(ID_SAVE_PROJECT);
    ASSERT_TRUE(recorder.boxes.empty());

    struct {
      const char* section;
      const char* key;
      const char* value;
    } const kept[] = {{"KeyConfig", "Keypad", "1"},   {"KeyConfig", "TouchKey", "1,0,1,1,0,0,1,0"},
                      {"LCD", "KeyValueCount", "2"},  {"LCD", "Item1", "two words"},
                      {"Page137", "Extra", "kept"},   {"KeyConfig", "Page137", "K1 K2 K3"},
                      {"Standard", "Page129", "RC5"}, {"Project", "Name", "Demo"}};
    for (const auto& entry : kept) {
      EXPECT_EQ(platform::ReadProfileString(path, entry.section, entry.key, "?"), entry.value)
          << entry.section << "/" << entry.key;
    }
    EXPECT_FALSE(wxDirExists(platform::JoinPath(wxFileName(path).GetPath(), ".olvanta-saving")));
  });
}

// Only the start pages are made at start; a flow page is made when the flow
// first needs it, joined to its step and in the current language.
TEST_F(MainDialogTest, FlowPagesAreMadeWhenTheFlowFirstNeedsThem) {
  RegisterPages();
  RunMainWindow([&] {
    // Only the example page exists at start. The navigation bar already lists three captions
    // before any flow page is made.
    EXPECT_TRUE(dialog->MadePage(kExamplePageId));
    for (int id : {kStandardModePageId, kModulationParamId, kDataFormatId, kKeyConfigId})
      EXPECT_EQ(dialog->MadePage(id), nullptr) << id;
    ASSERT_EQ(dialog->GetNavBar().GetItemCount(), 3);

    // The example page's Next walks into the flow: the standard page is made and shown.
    ASSERT_TRUE(Page(kExamplePageId)->RequestNextPage(1, 0));
    testsupport::PumpEvents();
    CSubBaseDlg* standard = dialog->MadePage(kStandardModePageId);
    ASSERT_TRUE(standard);
    EXPECT_EQ(dialog->GetCurrentPage(), standard);
    EXPECT_TRUE(standard->IsShown());
    EXPECT_EQ(dialog->MadePage(kKeyConfigId), nullptr);

    // A change told through the flow reaches the key page, which is made for it.
    dialog->OnProjectChanged("CTestKeyPage", true);
    auto* keys = static_cast<CTestPage*>(dialog->MadePage(kKeyConfigId));
    ASSERT_TRUE(keys);
    EXPECT_FALSE(keys->IsShown());
    EXPECT_EQ(keys->languageRefreshes, 1);
    EXPECT_EQ(keys->lastPropagatedValue, 1);
    ASSERT_TRUE(keys->GetNavNode());
    EXPECT_EQ(keys->GetNavNode()->page, keys);
    EXPECT_EQ(dialog->GetNavBar().PageAt(2), keys);
    EXPECT_EQ(dialog->MadePage(kModulationParamId), nullptr);
    EXPECT_EQ(dialog->MadePage(kDataFormatId), nullptr);

    // The lookup makes a page of another flow on request.
    CSubBaseDlg* modulation = dialog->FindPage(kModulationParamId);
    ASSERT_TRUE(modulation);
    EXPECT_EQ(dialog->MadePage(kModulationParamId), modulation);
    EXPECT_FALSE(modulation->IsShown());
    EXPECT_EQ(dialog->FindPage(kLcdConfigId), nullptr);  // registered by nothing
  });
}

TEST_F(MainDialogTest, TitleFollowsTheProjectAndItsModifiedState) {
  RegisterPages();
  RunMainWindow([&] {
    // The title is the base text alone with no project. It gains "-" and the path when a project
    // is open, and "*" while the project is modified.
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer");
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer-" + path);
    dialog->OnProjectChanged("CTestStandardPage", true);
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer-" + path + "*");
    MenuCommand(ID_SAVE_PROJECT);
    // A successful save clears Modified and drops the "*".
    EXPECT_EQ(g_DocManage.Modified, 0);
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer-" + path);
  });
}

TEST_F(MainDialogTest, FailedSaveKeepsTheFileAndTheModifiedFlag) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    const std::string before = Bytes(path);
    Page(kStandardModePageId)->value = "RC5";
    dialog->OnProjectChanged("CTestStandardPage", false);
    // With the key page refusing, the save must leave the file exactly as it was, even though the
    // standard page has a new value to write. It keeps the modified flag, the path and the "*". It
    // shows one box naming the path.
    Page(kKeyConfigId)->refuseSave = true;
    MenuCommand(ID_SAVE_PROJECT);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(g_DocManage.Modified, 1);
    EXPECT_TRUE(dialog->GetTitle().EndsWith("*"));
    EXPECT_EQ(g_DocManage.ProjectFilePath, path);
    EXPECT_FALSE(wxDirExists(platform::JoinPath(wxFileName(path).GetPath(), ".olvanta-saving")));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_NE(recorder.boxes[0].text.Find("could not be saved"), wxNOT_FOUND);
    EXPECT_NE(recorder.boxes[0].text.Find(path), wxNOT_FOUND);

    // Closing asks again; a failed save keeps the window open.
    recorder.answers = {platform::kIdYes};
    dialog->Close();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsModal());
  });
}

// The Open Project dialog starts in the folder of the last project opened,
// else (that folder gone) in the one last chosen for new projects: the folders
// the per-user settings file keeps.
TEST_F(MainDialogTest, OpenProjectDialogStartsInTheLastProjectFolder) {
  RegisterPages();
  RunMainWindow([&] {
    // Records the folder each Open Project dialog starts in.
    testsupport::CFileDialogRecorder files;
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    MenuCommand(ID_OPEN_PROJECT);

    const wxString chosen = project.File("Chosen");
    ASSERT_TRUE(wxFileName::Mkdir(chosen));
    // The first open starts in the open project's folder. That folder is then removed and the
    // settings file's "Olvanta/Folder" set to the new folder, so the second open must start there.
    const wxString settings = GetUserIniPath();
    ASSERT_TRUE(platform::WriteProfileString(settings, "Olvanta", "Folder", chosen));
    ASSERT_TRUE(wxFileName::Rmdir(wxFileName(path).GetPath(), wxPATH_RMDIR_RECURSIVE));
    MenuCommand(ID_OPEN_PROJECT);
    // Clears the entry again so the per-user settings written here do not reach later tests.
    platform::WriteProfileString(settings, "Olvanta", "Folder", "");
    EXPECT_EQ(files.folders, (std::vector<wxString>{wxFileName(path).GetPath(), chosen}));
    EXPECT_TRUE(recorder.boxes.empty());
  });
}

TEST_F(MainDialogTest, LanguageSwitchRelabelsMenusNavigationAndTitle) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    ASSERT_TRUE(dialog->IsStripVisible());
    const int refreshes = Page(kKeyConfigId)->languageRefreshes;

    // The language menu stores the section both in g_App and in the "Olvanta/Lang" setting. It
    // then relabels all menu buttons, the three captions, the title and each made page.
    MenuCommand(ID_LANG_SIMPLIFIED);
    EXPECT_EQ(g_App.currentLangSection, "936");
    EXPECT_EQ(platform::ReadSetting("Olvanta", "Lang"), "936");
    const wxString chineseButtons[] = {Utf8("项目"), Utf8("选项"), Utf8("语言"), Utf8("帮助")};
    for (int i = 0; i < CMainMenuBar::kMenuCount; ++i) {
      EXPECT_EQ(dialog->GetMainMenuBar().GetButton(i)->GetLabel(), chineseButtons[i]);
    }
    const wxArrayString& captions = dialog->GetNavBar().GetTexts();
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], Utf8("开始"));
    EXPECT_EQ(captions[1], Utf8("协议选择"));
    EXPECT_EQ(captions[2], Utf8("按键配置"));
    EXPECT_EQ(dialog->GetTitle(), Utf8("Olvanta 红外遥控器设计工具-") + path);
    EXPECT_EQ(Page(kKeyConfigId)->languageRefreshes, refreshes + 1);
    // BuildMenu builds the menu from the current state, so its labels and check marks show the
    // language now in force.
    auto project = dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kProject);
    EXPECT_EQ(project->GetLabel(ID_SAVE_PROJECT), Utf8("保存项目"));
    auto language = dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kLanguage);
    EXPECT_TRUE(language->IsChecked(ID_LANG_SIMPLIFIED));
    EXPECT_FALSE(language->IsChecked(ID_LANG_ENGLISH));
    EXPECT_FALSE(testsupport::SaveWindowScreenshot(dialog, "main_window_flow_zh.png").empty());

    // Switching back relabels again, and the English item becomes the checked one.
    MenuCommand(ID_LANG_ENGLISH);
    EXPECT_EQ(dialog->GetMainMenuBar().GetButton(CMainMenuBar::kProject)->GetLabel(), "Project");
    EXPECT_EQ(dialog->GetNavBar().GetTexts()[2], "Key Configuration");
    EXPECT_TRUE(dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kLanguage)->IsChecked(ID_LANG_ENGLISH));
  });
}

TEST_F(MainDialogTest, MenusGreyWhatNeedsAProjectAndFollowTheBrand) {
  RunMainWindow([&] {
    auto project = dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kProject);
    // With no project open, Save and the code-mode option are greyed while Open stays enabled. An
    // index past the last menu gives nullptr.
    EXPECT_EQ(project->GetMenuItemCount(), 3u);
    EXPECT_FALSE(project->IsEnabled(ID_SAVE_PROJECT));
    EXPECT_TRUE(project->IsEnabled(ID_OPEN_PROJECT));
    EXPECT_FALSE(dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kOption)->IsEnabled(ID_CODE_MODE));
    EXPECT_EQ(dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kHelp)->GetMenuItemCount(), 4u);
    EXPECT_EQ(dialog->GetMainMenuBar().BuildMenu(4), nullptr);

    // BuildMenu reads the brand flag and language when called. Changing them here affects the next
    // menu built, which for brand 0 in "936" holds one checked item.
    state.BrandFlag() = 0;
    state.App().currentLangSection = "936";
    auto language = dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kLanguage);
    ASSERT_EQ(language->GetMenuItemCount(), 1u);
    EXPECT_TRUE(language->IsChecked(ID_LANG_SIMPLIFIED));
  });
}

TEST_F(MainDialogTest, ForwardJumpStopsAtTheRefusingPageAndBackNeverAsks) {
  RegisterPages();
  // These document fields are set before the window runs, so the selection change below starts the
  // protocol-2 flow, which has four captions.
  state.Doc().ProjectName = "Walk";
  state.Doc().ProjectFolder = project.Path();
  state.Doc().ProtocolType = 2;
  RunMainWindow([&] {
    SendShellMessage(dialog, WM_GLOBAL_SEL_CHANGED, 0, 0);
    ASSERT_EQ(dialog->GetCurrentPage(), Page(kModulationParamId));
    ASSERT_EQ(dialog->GetNavBar().GetItemCount(), 4);

    Page(kDataFormatId)->acceptCheck = false;
    // A forward jump of two steps asks each page it passes. The modulation page accepts, the
    // data-format page refuses, and the jump stops on the refusing page at index 2.
    ClickCaption(3);
    EXPECT_EQ(Page(kModulationParamId)->checks, 1);
    EXPECT_EQ(Page(kDataFormatId)->checks, 1);
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kDataFormatId));  // landed on the page that refused
    EXPECT_EQ(dialog->GetNavBar().GetCurrentIndex(), 2);

    // Going back calls no CheckAndApply, so the modulation page's count stays at 1.
    ClickCaption(1);  // back: asks nobody
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kModulationParamId));
    EXPECT_EQ(Page(kModulationParamId)->checks, 1);

    // The page protocol's next/back requests, up to the end of the flow.
    Page(kDataFormatId)->acceptCheck = true;
    // ShowPage moves straight to the page without asking, so the next/back requests below start
    // from it.
    dialog->ShowPage(Page(kDataFormatId));
    ASSERT_TRUE(Page(kDataFormatId)->RequestNextPage(0, 0));
    testsupport::PumpEvents();
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kKeyConfigId));
    ASSERT_TRUE(Page(kKeyConfigId)->RequestNextPage(0, 0));
    testsupport::PumpEvents();
    // Next on the last page of the flow is accepted but moves nowhere.
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kKeyConfigId));  // nothing after the last page
    ASSERT_TRUE(Page(kKeyConfigId)->RequestPreviousPage(0, 0));
    testsupport::PumpEvents();
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kDataFormatId));
  });
}

TEST_F(MainDialogTest, CancellingTheLeaveQuestionKeepsPageAndProject) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    dialog->OnProjectChanged("CTestStandardPage", false);
    recorder.answers = {platform::kIdCancel};
    // Leaving for the start caption with a modified project asks a Yes/No/Cancel question. Cancel
    // keeps the page, the project and the modified flag.
    ClickCaption(0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].type & platform::kMbButtonMask, platform::kMbYesNoCancel);
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kStandardModePageId));
    EXPECT_EQ(g_DocManage.ProjectName, "Demo");
    EXPECT_EQ(g_DocManage.Modified, 1);

    // No leaves without saving: the project is closed, its name cleared and the title reset to the
    // base text.
    recorder.answers = {platform::kIdNo};
    ClickCaption(0);
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kExamplePageId));
    EXPECT_TRUE(g_DocManage.ProjectName.empty());
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer");
  });
}

// The save question reads as the program's other questions do, the answer
// that goes on first: Yes, No, Cancel as OK, Cancel; in both languages.
TEST_F(MainDialogTest, TheSaveQuestionsButtonsReadYesNoCancelAsOkCancelDo) {
  RegisterPages();
  RunMainWindow([&] {
    ASSERT_EQ(dialog->OpenProjectFile(CopyFixture()), 2);
    // Each pass switches language and marks the project modified again, because a Cancel answer
    // leaves it open for the next pass.
    for (const char* language : {"1252", "936"}) {
      SCOPED_TRACE(language);
      dialog->SwitchLanguage(language);
      testsupport::PumpEvents();
      dialog->OnProjectChanged("CTestStandardPage", false);
      std::vector<wxString> buttons;
      // The helper records the labels of the box shown while the action runs, in the order they
      // appear. The save question must match OK/Cancel's order in each language.
      EXPECT_FALSE(ScreenshotWithMessageBox(
                       wxString::Format("save_question_%s.png", language), [&] { ClickCaption(0); }, &buttons)
                       .empty());
      EXPECT_EQ(buttons,
                (std::vector<wxString>{GetLangText("S_YES"), GetLangText("S_NO"), GetLangText("S_CANCEL")}));
      EXPECT_EQ(dialog->GetCurrentPage(), Page(kStandardModePageId)) << "Cancel keeps the page";
      std::vector<wxString> okCancel;
      ScreenshotWithMessageBox(
          wxString::Format("ok_cancel_question_%s.png", language),
          [&] { LangMessageBox("IDS_CHANGE_CONFIG", kNoticeOkCancel); }, &okCancel);
      EXPECT_EQ(okCancel, (std::vector<wxString>{GetLangText("S_OK"), GetLangText("S_CANCEL")}));
    }
    // The loop ends in "936", so the last switch returns to "1252", the first language tried.
    dialog->SwitchLanguage("1252");
    testsupport::PumpEvents();
  });
}

TEST_F(MainDialogTest, BackFromTheFirstStepAsksBeforeLeavingTheProject) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    dialog->OnProjectChanged("CTestStandardPage", false);
    recorder.answers = {platform::kIdCancel};
    // Back from the first flow step asks the same question as clicking the start caption. Cancel
    // keeps everything and No closes the project.
    ASSERT_TRUE(Page(kStandardModePageId)->RequestPreviousPage(0, 0));
    testsupport::PumpEvents();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].type & platform::kMbButtonMask, platform::kMbYesNoCancel);
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kStandardModePageId));
    EXPECT_EQ(g_DocManage.ProjectName, "Demo");

    recorder.answers = {platform::kIdNo};
    ASSERT_TRUE(Page(kStandardModePageId)->RequestPreviousPage(0, 0));
    testsupport::PumpEvents();
    EXPECT_EQ(dialog->GetCurrentPage(), Page(kExamplePageId));
    EXPECT_TRUE(g_DocManage.ProjectName.empty());
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer");
  });
}

TEST_F(MainDialogTest, FailedOpenLeavesNoProjectToSave) {
  RegisterPages();
  RunMainWindow([&] {
    const wxString good = CopyFixture();
    // The good project is open first, so the failed open is shown to leave no project at all
    // rather than keep the earlier one.
    ASSERT_EQ(dialog->OpenProjectFile(good), 2);

    // A project a page cannot show fails after the file was read (a chip
    // the install lacks is refused before, keeping the project open).
    testsupport::TempDir other;
    const wxString bad = other.File("Broken.ovirprj");
    wxCopyFile(good, bad);
    const std::string before = Bytes(bad);
    // The key page refuses to load. The open returns 0 and shows a box, clearing the name, the
    // path and the title. Save is then greyed and does nothing to the broken file.
    Page(kKeyConfigId)->refuseLoad = true;
    EXPECT_EQ(dialog->OpenProjectFile(bad), 0);
    EXPECT_FALSE(recorder.boxes.empty());
    EXPECT_EQ(dialog->GetTitle(), "Olvanta IR Remote Designer");
    EXPECT_TRUE(g_DocManage.ProjectName.empty());
    EXPECT_TRUE(g_DocManage.ProjectFilePath.empty());
    EXPECT_FALSE(dialog->GetMainMenuBar().BuildMenu(CMainMenuBar::kProject)->IsEnabled(ID_SAVE_PROJECT));
    MenuCommand(ID_SAVE_PROJECT);
    EXPECT_EQ(Bytes(bad), before);
  });
}

TEST_F(MainDialogTest, EnterAndEscapeNeverCloseAndCloseAsksWhenModified) {
  RegisterPages();
  RunMainWindow([&] {
    // A char-hook press of Escape or Return sent to the dialog must leave it shown and modal.
    for (int key : {WXK_ESCAPE, WXK_RETURN}) {
      wxKeyEvent press(wxEVT_CHAR_HOOK);
      press.m_keyCode = key;
      press.SetEventObject(dialog);
      dialog->ProcessWindowEvent(press);
      testsupport::PumpEvents();
      EXPECT_TRUE(dialog->IsShown());
      EXPECT_TRUE(dialog->IsModal());
    }
    const wxString path = CopyFixture();
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    dialog->OnProjectChanged("CTestStandardPage", false);
    // Closing a modified project asks each time. Cancel keeps the window and No closes it unsaved,
    // giving two boxes in all.
    recorder.answers = {platform::kIdCancel};
    dialog->Close();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsModal());
    recorder.answers = {platform::kIdNo};
    dialog->Close();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(recorder.boxes.size(), 2u);
  });
}

TEST_F(MainDialogTest, AboutBoxShowsTheVersionsOfTheBrand) {
  // The four versions fill the framework labels by position: the first goes to the protocol label,
  // the last to the LCD label.
  const std::array<wxString, 4> versions = {"V1.2", "V2.0", "V3.1", "V4.0"};
  auto label = [](wxWindow* about, int id) { return about->FindWindow(id)->GetLabel(); };
  // Made without a parent and outside the main window, so the brand flag alone decides which
  // controls are shown.
  auto* about = new CAboutDlg(nullptr, versions, "N/A", wxIcon());
  about->Show();
  testsupport::PumpEvents();
  EXPECT_EQ(about->GetTitle(), "About Olvanta");
  EXPECT_EQ(label(about, 1304), "Olvanta IR Remote Designer V1.1.1");
  EXPECT_EQ(label(about, 1306), "Standard protocol framework: V1.2");
  EXPECT_EQ(label(about, 1310), "Standard LCD framework: V4.0");
  EXPECT_EQ(label(about, 1307), "Receiver board firmware: N/A");
  EXPECT_TRUE(about->FindWindow(1308)->IsShown());
  EXPECT_FALSE(about->FindWindow(1401)->IsShown());
  EXPECT_FALSE(testsupport::SaveWindowScreenshot(about, "about_box.png").empty());
  // The box is destroyed before brand 0 is tried, and pumping afterwards lets the deferred
  // deletion finish.
  about->Destroy();

  state.BrandFlag() = 0;
  about = new CAboutDlg(nullptr, versions, "0102", wxIcon());
  EXPECT_EQ(label(about, 1304), "Olvanta IR Remote Designer V1.0.0");
  EXPECT_FALSE(about->FindWindow(1308)->IsShown());
  EXPECT_TRUE(about->FindWindow(1401)->IsShown());
  // With brand 0, the firmware label moves to where control 1308 sits, and 1308 is hidden.
  EXPECT_EQ(about->FindWindow(1307)->GetRect(), about->FindWindow(1308)->GetRect());
  about->Destroy();
  testsupport::PumpEvents();
}

// Help's About box opened in the running main window stands over it and takes
// the user's click: its OK closes it and the main window runs on.
TEST_F(MainDialogTest, AboutBoxFromTheHelpMenuClosesWithARealClickOnOk) {
  RunMainWindow([&] {
    bool clicked = false;
    int closedWith = 0;
    // The box runs modally; the user answers it once it is up.
    wxTheApp->CallAfter([&] {
      CAboutDlg* about = nullptr;
      const bool up = testsupport::PumpUntil([&] {
        for (wxWindow* window : wxTopLevelWindows) {
          if (auto* found = dynamic_cast<CAboutDlg*>(window)) about = found;
        }
        return about && about->IsModal();
      });
      if (!up) {
        ADD_FAILURE() << "the About box never ran modal";
        return;
      }
      // The box must be parented to the main window.
      EXPECT_EQ(about->GetParent(), dialog);
      // The click goes through real input to the OK button. The return code is read only once the
      // box has left modal state.
      clicked = testsupport::RealClick(about->GetClientWindow()->FindWindow(wxID_OK));
      if (clicked && testsupport::PumpUntil([&] { return !about->IsModal(); }))
        closedWith = about->GetReturnCode();
      // A click that went elsewhere must not leave the test waiting on the box.
      if (about->IsModal()) about->EndModal(wxID_CANCEL);
    });
    // Returns when the About box ends. The main window must then be modal and enabled again.
    MenuCommand(ID_ABOUT);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(closedWith, wxID_OK);
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_TRUE(dialog->IsEnabled());
  });
}

// The shell makes the link through the registered factory and keeps it. The fake therefore counts
// connect requests through a pointer to the test's counter, and that counter outlives the link.
class CFakeReceiver : public IReceiverLink {
 public:
  explicit CFakeReceiver(int* connects) : m_connects(connects) {}
  // Stores the window the shell gives for notifications.
  void SetNotifyWindow(wxWindow* window) override { notify = window; }
  // Each connect request adds one to the test's counter.
  void PostConnect() override { ++*m_connects; }
  void PostStartDecode(wxWindow*) override {}
  void PostUpdateFirmware(wxWindow*, const wxString&) override {}
  bool IsDecodeRunning() const override { return false; }
  bool IsUpdateRunning() const override { return false; }
  wxWindow* notify = nullptr;

 private:
  int* m_connects;
};

TEST_F(MainDialogTest, ReceiverIsAskedToConnectAtStartAndOnBoardChanges) {
  int connects = 0;
  RegisterReceiverLink([&connects]() { return std::make_unique<CFakeReceiver>(&connects); });
  RunMainWindow([&] {
    // The first connect is posted at start, so the test pumps until it arrives.
    testsupport::PumpUntil([&] { return connects > 0; });
    EXPECT_EQ(connects, 1);
    ASSERT_NE(GetShellWindow(), nullptr);
    EXPECT_NE(GetShellWindow()->GetReceiverLink(), nullptr);
    // With no board connected, an arrival asks to connect and a removal asks nothing.
    dialog->OnDeviceChange(true);  // arrival while disconnected
    EXPECT_EQ(connects, 2);
    dialog->OnDeviceChange(false);  // removal while disconnected: nothing
    EXPECT_EQ(connects, 2);
    // A board state of 2 is what makes the next removal ask to connect again, raising the count to
    // 3.
    SendShellMessage(dialog, WM_BOARD_STATE, 2, 0x0102);
    EXPECT_EQ(dialog->GetBoardState(), 2);
    dialog->OnDeviceChange(false);
    EXPECT_EQ(connects, 3);
  });
}

// A poll without an answer (hidapi busy on the receiver thread) reports
// nothing; when the start had none, the first answer is where it starts from.
TEST(DeviceWatcherPolls, OnlyAnswersCountAndTheFirstIsTheStart) {
  // Each poll takes the next answer, and at() throws past the end. The loop below stops there, so
  // the count of polls matches the list exactly.
  const std::vector<std::optional<bool>> answers = {std::nullopt, false,        std::nullopt, true,
                                                    true,         std::nullopt, false};
  std::size_t next = 0;
  std::vector<bool> reported;
  CDeviceWatcher watcher([&](bool arrival) { reported.push_back(arrival); },
                         [&] { return answers.at(next++); });
  // A period of 3,600,000 ms keeps the timer from firing during the test, so only the explicit
  // Poll calls below take answers.
  ASSERT_TRUE(watcher.Start(3600 * 1000));  // the test polls
  watcher.Stop();
  while (next < answers.size()) watcher.Poll();
  // The empty answers report nothing, and the first answer, false, sets the starting state without
  // a report. false to true reports an arrival and the later false a removal. The second true
  // changes nothing. Whether Start or the first Poll takes the opening empty answer, the trace is
  // the same.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

}  // namespace
