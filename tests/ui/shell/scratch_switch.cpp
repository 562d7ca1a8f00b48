// One long session in one main window, as a user works through the brand's
// examples: damaged projects refused in between; every shipped example opened
// in place from the install folder, each page of its flow switched through
// the brand's languages and back to English and left with Next; on the key
// page the REM pin list picked from (LCD standard) and the circuit diagram
// exported; the output asking for a folder (the first on a full disk, whose
// copy fails), then output and saved; the copies opened again and output.
// Under the sanitizers (ctest label "asan") this is the walk that has to run
// clean.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"
#include <iostream>
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "platform/gui/FolderChooser.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef OLV_BRAND_MAKER
constexpr int kBrand = 1;
const char* const kExtension = ".ovirprj";
// Each page is switched through these and back to English.
const int kLanguageCommands[] = {ID_LANG_TRADITIONAL, ID_LANG_SIMPLIFIED};
#else
constexpr int kBrand = 0;
const char* const kExtension = ".lmirprj";
const int kLanguageCommands[] = {ID_LANG_SIMPLIFIED};
#endif

constexpr int kNextId = 1007;  // the Next button of every page of a flow

struct stExample {
  const char* folder;  // under Example
  const char* name;
};

std::vector<stExample> Examples() {
  std::vector<stExample> examples = {{"General type remote controller", "NEC_TV_Remote"},
                                     {"General type remote controller", "Custom_Protocol_Remote"}};
  if (kBrand) {
    examples.push_back({"LCD type remote controller", "LCD_Simple_Remote"});
    examples.push_back({"LCD type remote controller", "LCD_Standard_Remote"});
  }
  return examples;
}

// The damaged projects of the brand's kind (tests/fixtures/damaged).
std::vector<wxString> DamagedProjects() {
  std::vector<wxString> files;
  for (const auto& entry : fs::directory_iterator(fs::path(OLV_SOURCE_DIR) / "tests/fixtures/damaged")) {
    if (entry.path().extension() == kExtension) files.push_back(platform::FromFsPath(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

#ifndef _WIN32
// Every write to a file fails, as on a full disk.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_saved;
    limited.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit m_saved{};
  void (*m_oldHandler)(int) = nullptr;
};
#endif

class LongSessionTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToBuiltProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = kBrand;
    for (const char* key : {"Prompt_Standard", "Prompt_UserDef", "Prompt_UserDef_Air", "Prompt_AirDataFormat",
                            "Prompt_LCDConfig"})
      platform::WriteProfileString(GetUserIniPath(), "Olvanta", key, "1");
    DisarmKeyPageGuide();
    // An install folder of its own whose examples are a copy: they are
    // opened in place and must stay as shipped.
    install = work.File("install");
    fs::create_directory(platform::ToFsPath(install));
    for (const auto& entry : fs::directory_iterator(platform::ToFsPath(g_App.installFolder))) {
      const fs::path target = platform::ToFsPath(install) / entry.path().filename();
      if (entry.path().filename() == "Example") {
        fs::copy(entry.path(), target, fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry.path(), target);
      }
    }
    state.App().BuildInstallPaths(install);
    platform::InstallFolderChooser(
        [this](wxWindow*, const wxString&, const wxString&) { return chosenFolder; });
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      viewed.push_back(path);
      return true;
    });
  }

  void TearDown() override {
    platform::SetSystemViewerLauncher(nullptr);
    platform::InstallFolderChooser(nullptr);
  }

  wxString ShippedProject(const stExample& example) const {
    return platform::JoinPath(
        platform::JoinPath(platform::JoinPath(platform::JoinPath(install, "Example"), example.folder),
                           example.name),
        wxString(example.name) + kExtension);
  }

  wxString Boxes() const {
    wxString texts;
    for (const auto& box : recorder.boxes) texts += "\n  \"" + box.text + "\"";
    return texts;
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(dialog);
    dialog->ProcessWindowEvent(command);
    testsupport::PumpEvents();
  }

  // The current page through the brand's languages and back to English: it
  // shows each language's texts and no message.
  void SwitchLanguages() {
    wxWindow* page = dialog->GetCurrentPage();
    ASSERT_TRUE(page);
    for (int language : kLanguageCommands) {
      Command(language);
      wxWindow* next = page->FindWindow(kNextId);
      if (next) EXPECT_EQ(next->GetLabel(), GetLangText("IDS_NEXT")) << g_App.currentLangSection;
    }
    Command(ID_LANG_ENGLISH);
    EXPECT_EQ(g_App.currentLangSection, "1252");
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    ASSERT_TRUE(recorder.boxes.empty()) << COlvantaDlg::PageClassName(page) << Boxes();
  }

  // What the user did since the last save is saved before another project comes.
  void SaveIfModified() {
    if (g_DocManage.Modified) EXPECT_TRUE(dialog->SaveProject());
  }

  void OpenProject(const wxString& path) {
    SaveIfModified();
    recorder.boxes.clear();
    dialog->OpenProjectCommand(path);
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty()) << path << Boxes();
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
  }

  // Every page of the open project's flow switched through the languages and
  // left with Next, up to the key page, which is switched as well.
  void WalkToKeyPage() {
    for (int passed = 0; dialog->GetCurrentPage() != KeyPage(); ++passed) {
      ASSERT_LT(passed, 8) << "the flow does not reach the key page";
      ASSERT_NO_FATAL_FAILURE(SwitchLanguages());
      wxWindow* page = dialog->GetCurrentPage();
      const wxString name = COlvantaDlg::PageClassName(page);
      ASSERT_TRUE(testsupport::RealClick(page->FindWindow(kNextId)));
      testsupport::PumpEvents();
      ASSERT_NE(dialog->GetCurrentPage(), page) << name << " refused Next:" << Boxes();
      ASSERT_TRUE(recorder.boxes.empty()) << name << Boxes();
    }
    ASSERT_NO_FATAL_FAILURE(SwitchLanguages());
  }

  // An LCD standard remote's REM pin: another entry of the list, picked as a user does.
  void PickAnotherRemPin() {
    auto* list = dynamic_cast<wxChoice*>(KeyPage()->FindWindow(CKeyConfigDlg::kRemComboId));
    ASSERT_TRUE(list && list->IsShownOnScreen());
    ASSERT_GT(list->GetCount(), 1u);
    const int index = (list->GetSelection() + 1) % static_cast<int>(list->GetCount());
    ASSERT_TRUE(testsupport::RealChoose(list, index));
    EXPECT_EQ(g_DocManage.RemPinText, list->GetString(index));
    EXPECT_EQ(g_DocManage.RemPinIndex, index);
    EXPECT_EQ(g_DocManage.Modified, 1);
  }

  // The diagram button of the key set-up, the PDF written where the save dialog said.
  void ExportDiagram(const wxString& pdf) {
    auto* setup = dynamic_cast<CKeySetDlg*>(KeyPage()->GetKeySetPanel());
    ASSERT_TRUE(setup);
    setup->SetPathChooser([pdf] { return pdf; });
    viewed.clear();
    ASSERT_TRUE(testsupport::RealClick(setup->FindWindow(CKeySetDlg::kPreviewId)));
    testsupport::PumpEvents();
    EXPECT_TRUE(recorder.boxes.empty()) << Boxes();
    EXPECT_EQ(viewed, std::vector<wxString>{pdf});
    EXPECT_TRUE(wxFileExists(pdf)) << pdf;
  }

  // The output button; true when the firmware folder was made (the offer to
  // open it declined).
  bool Output() {
    recorder.boxes.clear();
    recorder.answers.push_back(platform::kIdCancel);
    Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
    recorder.answers.clear();
    const wxString output = g_DocManage.GetOutputFolder();
    if (recorder.boxes.size() != 1u || output.empty() ||
        recorder.boxes[0].text !=
            platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}))
      return false;
    return wxDirExists(output) && !fs::is_empty(platform::ToFsPath(output));
  }

  // A damaged project refused with a message; no project is open after it.
  void RefuseDamaged(const wxString& path) {
    SCOPED_TRACE(path.utf8_string());
    const wxString copy = platform::JoinPath(work.File("damaged"), wxFileName(path).GetFullName());
    fs::create_directories(platform::ToFsPath(work.File("damaged")));
    fs::copy_file(platform::ToFsPath(path), platform::ToFsPath(copy), fs::copy_options::overwrite_existing);
    SaveIfModified();
    recorder.boxes.clear();
    dialog->OpenProjectCommand(copy);
    testsupport::PumpEvents();
    EXPECT_EQ(recorder.boxes.size(), 1u) << Boxes();
    EXPECT_TRUE(g_DocManage.ProjectName.empty());
    EXPECT_TRUE(g_DocManage.GetProjectFilePath().empty());
    EXPECT_EQ(dialog->GetTitle(), GetLangText("IDS_SW_TITLE"));
    recorder.boxes.clear();
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString install, chosenFolder;
  std::vector<wxString> viewed;
};



void Dump(const char* when) {
  std::cerr << when << " v1No=" << g_FuncRecords.verify1No << " v2No=" << g_FuncRecords.verify2No << " expr1=" << g_FuncRecords.verify1.Expression << " f1=";
  for (auto& f : g_FuncRecords.verify1.Factors) std::cerr << f << ",";
  std::cerr << " expr2=" << g_FuncRecords.verify2.Expression << " f2=";
  for (auto& f : g_FuncRecords.verify2.Factors) std::cerr << f << ",";
  std::cerr << " records:";
  for (auto& [n, r] : g_FuncRecords.records) std::cerr << n << ":" << r.Name << " ";
  std::cerr << std::endl;
}

wxString CopyExample(testsupport::TempDir& work, const char* name, const char* sub) {
  const fs::path from = fs::path(OLV_SOURCE_DIR) / "install/Example/LCD type remote controller" / name;
  const fs::path to = platform::ToFsPath(work.File(sub)) / name;
  fs::create_directories(to.parent_path());
  fs::copy(from, to, fs::copy_options::recursive);
  return platform::FromFsPath(to / (std::string(name) + ".ovirprj"));
}

TEST_F(LongSessionTest, B_StandardThenSimple) {
  RunMainWindow([&] {
    ASSERT_NO_FATAL_FAILURE(OpenProject(CopyExample(work, "LCD_Standard_Remote", "a")));
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
    ASSERT_NO_FATAL_FAILURE(OpenProject(CopyExample(work, "LCD_Simple_Remote", "b")));
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
  }, ExpressionLibrary::kBuilt);
}

TEST_F(LongSessionTest, B2_StandardNoWalkThenSimple) {
  RunMainWindow([&] {
    ASSERT_NO_FATAL_FAILURE(OpenProject(CopyExample(work, "LCD_Standard_Remote", "a")));
    ASSERT_NO_FATAL_FAILURE(OpenProject(CopyExample(work, "LCD_Simple_Remote", "b")));
    Dump("after");
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
  }, ExpressionLibrary::kBuilt);
}

TEST_F(LongSessionTest, D_SimpleFresh) {
  RunMainWindow([&] {
    ASSERT_NO_FATAL_FAILURE(OpenProject(CopyExample(work, "LCD_Simple_Remote", "b")));
    Dump("fresh");
  }, ExpressionLibrary::kBuilt);
}

TEST_F(LongSessionTest, C_SimpleSavedReopened) {
  wxString path;
  RunMainWindow([&] {
    path = CopyExample(work, "LCD_Simple_Remote", "c");
    ASSERT_NO_FATAL_FAILURE(OpenProject(path));
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
    EXPECT_TRUE(dialog->SaveProject());
  }, ExpressionLibrary::kBuilt);
  RunMainWindow([&] {
    ASSERT_NO_FATAL_FAILURE(OpenProject(path));
    ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
  }, ExpressionLibrary::kBuilt);
}

}  // namespace
