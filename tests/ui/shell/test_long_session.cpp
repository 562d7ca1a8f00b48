// One long session in one main window, as a user works through the brand's
// examples: the start page switched through the languages; damaged projects opened or refused, each with its
// message, in between; every shipped example opened in place from the install folder (a general one straight
// after another and then an LCD standard one), each page of its flow switched through the brand's languages
// and back to English and left with Next; over the first, the decode window opened from the menu with the
// receiver board (the simulated one the program binds as at its start-up) connected, a key decoded and kept,
// the window switched through the languages and closed; on the key page the REM pin list picked from (LCD
// standard) and the circuit diagram exported; the output asking for a folder (the first into a folder that
// cannot be made and on a full disk, whose copies fail), then output and saved; the copies opened again and
// output; last, a new project on the touch chip (maker brand) left open as the window goes.
// Under the sanitizers (ctest label "walk") this is the walk that has to run clean.
#include "BuildBrand.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectCut.h"
#include "core/ProjectKinds.h"
#include "core/RuntimeLibraries.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeySetDlg.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/SystemViewer.h"
#include "platform/TextFile.h"
#include "platform/gui/FolderChooser.h"
#include "receiver/pages/CodeModePage.h"
#include "ui/pages/NewPrjPage.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellCommands.h"
#include "FileSizeLimit.h"
#include "FlowWalker.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr bool kBrand = testsupport::kMakerBrand;
const char* const kExtension = testsupport::kProjectExtension;
// Each page is switched through these and back to English.
const std::vector<int> kLanguageCommands =
    testsupport::ByBrand<std::vector<int>>({ID_LANG_TRADITIONAL, ID_LANG_SIMPLIFIED}, {ID_LANG_SIMPLIFIED});

using testsupport::kNextId;
const char* const kTouchChip = "QK37B0640";

struct stExample {
  const char* folder;  // under Example
  const char* name;
};

std::vector<stExample> Examples() {
  std::vector<stExample> examples = {{"General type remote controller", "NEC_TV_Remote"},
                                     {"General type remote controller", "Custom_Protocol_Remote"}};
  if (kBrand) {
    examples.push_back({"LCD type remote controller", "LCD_Standard_Remote"});
    examples.push_back({"LCD type remote controller", "LCD_Simple_Remote"});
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

class LongSessionTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    StartBuiltProgram(testsupport::kBrandFlag, {});  // the linked libraries register the pages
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
    // The receiver board: the simulated one, bound from the install folder
    // as the program's start-up binds it.
    const testsupport::ScopedEnv board("OLVANTA_BOARD_SIMULATOR", "application");
    ASSERT_TRUE(BindRuntimeLibraries(state.App()));
    platform::InstallFolderChooser(
        [this](wxWindow*, const wxString&, const wxString&) { return chosenFolder; });
    platform::SetSystemViewerLauncher([this](const wxString& path) {
      viewed.push_back(path);
      return true;
    });
  }

  wxString ShippedProject(const stExample& example) const {
    return platform::JoinPath(
        platform::JoinPath(platform::JoinPath(platform::JoinPath(install, "Example"), example.folder),
                           example.name),
        wxString(example.name) + kExtension);
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  // The current page through the brand's languages and back to English: it
  // shows each language's texts and no message.
  void SwitchLanguages() {
    wxWindow* page = dialog->GetCurrentPage();
    ASSERT_TRUE(page);
    for (int language : kLanguageCommands) {
      MenuCommand(language);
      wxWindow* next = page->FindWindow(kNextId);
      if (next) {
        EXPECT_EQ(next->GetLabel(), GetLangText("IDS_NEXT")) << g_App.currentLangSection;
      }
    }
    MenuCommand(ID_LANG_ENGLISH);
    EXPECT_EQ(g_App.currentLangSection, "1252");
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    ASSERT_TRUE(recorder.boxes.empty()) << COlvantaDlg::PageClassName(page) << recorder.Texts();
  }

  // What the user did since the last save is saved before another project comes.
  void SaveIfModified() {
    if (g_DocManage.Modified) {
      EXPECT_TRUE(dialog->SaveProject());
    }
  }

  void OpenProject(const wxString& path) {
    SaveIfModified();
    recorder.boxes.clear();
    dialog->OpenProjectCommand(path);
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty()) << path << recorder.Texts();
    ASSERT_EQ(g_DocManage.GetProjectFilePath(), path);
  }

  // Every page of the open project's flow switched through the languages and
  // left with Next, up to the key page, which is switched as well.
  void WalkToKeyPage() {
    ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId, [&](wxWindow*) {
      SwitchLanguages();
    }));
  }

  // The decode window from the menu over the open general project: the board
  // connected, one key decoded (the simulated board sends an NEC frame) and
  // kept in the grid, the window through the languages and then closed.
  void DecodeOneKey() {
    ASSERT_TRUE(testsupport::PumpUntil([&] { return dialog->GetBoardState() == 2; })) << "no board";
    MenuCommand(ID_CODE_MODE);
    CCodeModePage* page = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* found = dynamic_cast<CCodeModePage*>(window); found && !found->IsBeingDeleted()) page = found;
    ASSERT_TRUE(page);
    const int rows = page->GetGrid()->GetRowCount();
    ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(CCodeModePage::kStartDecodeId)));
    ASSERT_TRUE(testsupport::PumpUntil([&] {
      return !dialog->GetReceiverLink()->IsDecodeRunning() &&
             !page->GetControlText(CCodeModePage::kFrequencyEditId).empty();
    })) << "no decode result";
    Press(page->GetClientWindow()->FindWindow(CCodeModePage::kSaveId));
    EXPECT_EQ(page->GetGrid()->GetRowCount(), rows + 1);
    for (int language : kLanguageCommands) MenuCommand(language);
    MenuCommand(ID_LANG_ENGLISH);
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
    page->Close();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return g_DocManage.DecodePageOpen == 0; }));
    recorder.boxes.clear();
  }

  // An LCD standard remote's REM pin: another entry of the list, picked as a user does. The list
  // offers the pins the carrier drives: where that is the REM pin alone, it stays chosen.
  void PickAnotherRemPin() {
    auto* list = dynamic_cast<wxChoice*>(KeyPage()->FindWindow(CKeyConfigDlg::kRemComboId));
    ASSERT_TRUE(list && list->IsShownOnScreen());
    ASSERT_GE(list->GetCount(), 1u);
    if (list->GetCount() == 1) {
      EXPECT_EQ(list->GetSelection(), 0);
      EXPECT_EQ(g_DocManage.RemPinText, list->GetString(0));
      return;
    }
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
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.Texts();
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

  void ExpectNothingOutput() {
    EXPECT_TRUE(g_DocManage.GetOutputFolder().empty());
    EXPECT_TRUE(g_App.IsShippedExample(g_DocManage.GetProjectFilePath()));
    EXPECT_FALSE(recorder.boxes.empty());
  }

  void OutputIntoAFileInsteadOfAFolder() {
    chosenFolder = work.File("not-a-folder");
    ASSERT_TRUE(platform::WriteFileBytes(chosenFolder, "a file"));
    EXPECT_FALSE(Output());
    ExpectNothingOutput();
  }

  // The new-project command of the menu, the dialog filled in as a user does:
  // a general remote on the touch chip, whose key page makes its touch keys at
  // once; its first page switched through the languages, then saved.
  void NewTouchProject() {
    SaveIfModified();
    recorder.boxes.clear();
    fs::create_directories(platform::ToFsPath(work.File("new")) / "Touch");
    bool finished = false;
    wxTheApp->CallAfter([&] {
      finished = FillNewProjectDialog({"Touch", work.File("new"), -1, kTouchChip});
    });
    MenuCommand(ID_NEW_PROJECT);
    ASSERT_TRUE(finished);
    ASSERT_EQ(g_DocManage.ProjectName, "Touch");
    ASSERT_TRUE(KeyPage()->IsTouchChip());
    ASSERT_NO_FATAL_FAILURE(SwitchLanguages());
    EXPECT_TRUE(dialog->SaveProject());
  }

  // A damaged project (a copy in a folder of its own) opened with at most one
  // notice, naming the file, or refused with one message naming the file and
  // what is wrong, and then the project open before is as it was, title and
  // all; a file cut short is named first, and opened with the defaults.
  void OpenDamaged(const wxString& path) {
    SCOPED_TRACE(path.utf8_string());
    const wxFileName name(path);
    const fs::path folder = platform::ToFsPath(work.File("damaged")) / platform::ToFsPath(name.GetName());
    fs::create_directories(folder);
    const wxString copy = platform::FromFsPath(folder / platform::ToFsPath(name.GetFullName()));
    fs::copy_file(platform::ToFsPath(path), platform::ToFsPath(copy), fs::copy_options::overwrite_existing);
    SaveIfModified();
    const wxString before = g_DocManage.GetProjectFilePath();
    const wxString title = dialog->GetTitle();
    const bool cut = projectcut::FindCut(copy).IsCut();
    recorder.boxes.clear();
    dialog->OpenProjectCommand(copy);
    testsupport::PumpEvents();
    const bool opened = g_DocManage.GetProjectFilePath() == copy;
    const std::size_t asked =
        cut && !recorder.boxes.empty() && recorder.boxes[0].okLabel == GetLangText("S_OPEN_WITH_DEFAULTS")
            ? 1
            : 0;
    if (opened) {
      EXPECT_LE(recorder.boxes.size(), 1u + asked) << recorder.Texts();
    } else {
      EXPECT_EQ(recorder.boxes.size(), 1u + asked) << recorder.Texts();
    }
    for (const auto& box : recorder.boxes) EXPECT_TRUE(box.text.Contains(copy)) << recorder.Texts();
    if (!opened) {
      EXPECT_EQ(g_DocManage.GetProjectFilePath(), before);
      EXPECT_EQ(dialog->GetTitle(), title);
    }
    recorder.boxes.clear();
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString install, chosenFolder;
  std::vector<wxString> viewed;
};

TEST_F(LongSessionTest, EveryExampleWalkedInEachLanguageExportedOutputAndSavedInOneWindow) {
  const std::vector<wxString> damaged = DamagedProjects();
  ASSERT_FALSE(damaged.empty());
  const wxString copies = work.File("copies");
  fs::create_directory(platform::ToFsPath(copies));
  RunMainWindow(
      [&] {
        ASSERT_NO_FATAL_FAILURE(SwitchLanguages());  // the page the program starts on
        for (const wxString& path : damaged) ASSERT_NO_FATAL_FAILURE(OpenDamaged(path));

        std::vector<wxString> copied;
        bool triedFailingFolders = false;
        for (const stExample& example : Examples()) {
          SCOPED_TRACE(example.name);
          ASSERT_NO_FATAL_FAILURE(OpenProject(ShippedProject(example)));
          if (copied.empty()) {
            ASSERT_NO_FATAL_FAILURE(DecodeOneKey());
          }
          ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
          if (g_DocManage.RemoteType == kRemoteLcdStandard) {
            ASSERT_NO_FATAL_FAILURE(PickAnotherRemPin());
          }
          ASSERT_NO_FATAL_FAILURE(ExportDiagram(work.File(wxString(example.name) + ".pdf")));

          // The first output asks where to copy the example: a folder that
          // cannot be made (a file in its place, as a read-only disk refuses
          // it even to root) and one on a full disk fail the copy; nothing
          // is output, the example stays.
          if (!triedFailingFolders) {
            triedFailingFolders = true;
            ASSERT_NO_FATAL_FAILURE(OutputIntoAFileInsteadOfAFolder());
#ifndef _WIN32
            chosenFolder = work.File("full");
            fs::create_directory(platform::ToFsPath(chosenFolder));
            {
              const testsupport::CFileSizeLimit full(0);
              EXPECT_FALSE(Output());
            }
            ASSERT_NO_FATAL_FAILURE(ExpectNothingOutput());
#endif
          }
          chosenFolder = copies;
          EXPECT_TRUE(Output()) << recorder.Texts();
          const wxString copy = platform::JoinPath(platform::JoinPath(copies, example.name),
                                                   wxString(example.name) + kExtension);
          EXPECT_EQ(g_DocManage.GetProjectFilePath(), copy);
          EXPECT_TRUE(dialog->SaveProject());
          EXPECT_EQ(g_DocManage.Modified, 0);
          copied.push_back(copy);
        }

        // The copies again, the other way round: each kind after another.
        std::reverse(copied.begin(), copied.end());
        for (const wxString& copy : copied) {
          SCOPED_TRACE(copy.utf8_string());
          ASSERT_NO_FATAL_FAILURE(OpenProject(copy));
          ASSERT_NO_FATAL_FAILURE(WalkToKeyPage());
          if (g_DocManage.RemoteType == kRemoteLcdStandard) {
            ASSERT_NO_FATAL_FAILURE(PickAnotherRemPin());
          }
          EXPECT_TRUE(Output()) << recorder.Texts();
          for (const wxString& path : damaged) ASSERT_NO_FATAL_FAILURE(OpenDamaged(path));
        }

        // A new project on the touch chip, left open on its key page as the
        // window goes.
        if (kBrand) {
          ASSERT_NO_FATAL_FAILURE(NewTouchProject());
        }
      },
      ExpressionLibrary::kBuilt);
}

}  // namespace
