// A shipped example opened from the install folder is never written: its
// first save (here through the key page's output, which saves first) asks for
// a folder, copies the example there and goes on with the copy.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/gui/FolderChooser.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "EndedProcess.h"
#include "FlowWalker.h"
#include "PageTestBase.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Checks that a shipped example is left alone by the save. A private install folder is built for
// each test: its Example folder is a real copy with every write bit removed, and all other entries
// are symlinks to the built install. A stubbed folder chooser records each prompt title and
// returns the fixture's answer. Each test opens the example in place, walks to the key page and
// presses output with the document marked modified. It then checks where the project ended up,
// which messages appeared, and that a byte snapshot of the examples (Tree) is unchanged.
const char* const kExample = "General type remote controller/NEC_TV_Remote";

// Every file under folder with its bytes.
std::map<std::string, std::string> Tree(const wxString& folder) {
  // Keys are paths relative to the folder and values are raw bytes; a map makes == compare two
  // trees regardless of walk order.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(platform::ToFsPath(folder))) {
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), platform::ToFsPath(folder)).string()] =
          testsupport::ReadBytes(platform::FromFsPath(entry.path()));
  }
  return files;
}

class ExampleSaveTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    ResetToInstalledProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = 0;
    RegisterProtocolPages();
    RegisterKeysPages();
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", "Prompt_Standard", "1");
    DisarmKeyPageGuide();
    // An install folder whose examples are its own copy, read-only as an installed program's are.
    const fs::path source = platform::ToFsPath(g_App.installFolder);
    install = work.File("install");
    fs::create_directory(platform::ToFsPath(install));
    // Only Example is copied; symlinking the rest keeps set-up cheap while allowing just the
    // examples to be made read-only.
    for (const auto& entry : fs::directory_iterator(source)) {
      const fs::path target = platform::ToFsPath(install) / entry.path().filename();
      if (entry.path().filename() == "Example") {
        fs::copy(entry.path(), target, fs::copy_options::recursive);
      } else {
        fs::create_symlink(entry.path(), target);
      }
    }
    examples = platform::JoinPath(install, "Example");
    // Write bits are removed from every file and directory under Example, so any write or new file
    // there fails in the filesystem itself.
    for (const auto& entry : fs::recursive_directory_iterator(platform::ToFsPath(examples)))
      fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    // Must come before the next two lines, which read the paths it builds through g_App.
    state.App().BuildInstallPaths(install);
    state.App().protocolFolder = g_App.GetProtocolFolder(0);
    state.App().icFolder = g_App.GetIcFolder(0);
    // Taken after the permissions change and before any test opens a project, as the baseline for
    // the final comparisons.
    shipped = Tree(examples);
    mine = work.File("mine");
    fs::create_directory(platform::ToFsPath(mine));
    // The title is recorded to count prompts; an empty answer is how the cancel case declines.
    platform::InstallFolderChooser([this](wxWindow*, const wxString& title, const wxString&) {
      chooserTitles.push_back(title);
      return answer;
    });
  }

  void TearDown() override {
    // The copies are the user's again, so that the temporary folder goes.
    for (const auto& entry : fs::recursive_directory_iterator(platform::ToFsPath(examples)))
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  }

  CKeyConfigDlg* KeyPage() const { return dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId)); }

  // The example opened in place, walked to the key page and output (declining to open the folder).
  void OpenWalkAndOutput() {
    const wxString project =
        platform::JoinPath(platform::JoinPath(examples, kExample), "NEC_TV_Remote.lmirprj");
    ASSERT_EQ(dialog->OpenProjectFile(project), 2);
    state.App().protocolFolder = g_App.GetProtocolFolder(0);
    ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
    ASSERT_EQ(dialog->GetCurrentPage(), KeyPage());
    recorder.boxes.clear();
    // The document is marked modified so the output's save has something to write, which is what
    // brings up the folder prompt.
    state.Doc().Modified = 1;
    // The single queued answer goes to the first question box shown, which here gets Cancel.
    recorder.answers.push_back(platform::kIdCancel);
    Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
  wxString install, examples, mine, answer;
  std::map<std::string, std::string> shipped;
  std::vector<wxString> chooserTitles;
};

TEST_F(ExampleSaveTest, FirstSaveCopiesTheExampleToTheChosenFolderAndOutputsThere) {
  answer = mine;
  RunMainWindow(
      [&] {
        OpenWalkAndOutput();
        // The first save asks for a folder exactly once.
        ASSERT_EQ(chooserTitles.size(), 1u);
        EXPECT_EQ(chooserTitles[0], GetLangText("IDS_EXAMPLE_SAVE_FOLDER"));
        const wxString copy = platform::JoinPath(mine, "NEC_TV_Remote");
        EXPECT_EQ(g_DocManage.GetProjectFolder(), copy);
        EXPECT_EQ(g_DocManage.GetProjectFilePath(), platform::JoinPath(copy, "NEC_TV_Remote.lmirprj"));
        EXPECT_EQ(g_DocManage.Modified, 0) << "the copy is saved";
        const wxString output = g_DocManage.GetOutputFolder();
        EXPECT_TRUE(platform::IsInsideFolder(output, copy)) << output;
        EXPECT_TRUE(wxFileExists(platform::JoinPath(output, "Key_Mapping.inc")));
        // The only box is the output's success message, formatted with the output folder inside
        // the copy.
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].text,
                  platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));

        // The copy is the project now: a later save asks nothing.
        state.Doc().Modified = 1;
        EXPECT_TRUE(dialog->SaveProject());
        // The count stays at one: the second save goes straight to the copy.
        EXPECT_EQ(chooserTitles.size(), 1u);
      },
      ExpressionLibrary::kBuilt);
  // Checked after the window has closed, so nothing written during the run or at close touched the
  // examples.
  EXPECT_TRUE(Tree(examples) == shipped) << "the shipped examples are as installed";
}

TEST_F(ExampleSaveTest, CancelledOrTakenFolderSavesNothingAndOutputsNothing) {
  // The cancel round runs first, before the copy folder exists; the taken round then creates it so
  // the copy is refused.
  for (bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "a folder of that name exists" : "cancelled");
    answer = taken ? mine : wxString();
    const wxString copy = platform::JoinPath(mine, "NEC_TV_Remote");
    if (taken) fs::create_directory(platform::ToFsPath(copy));
    RunMainWindow(
        [&] {
          OpenWalkAndOutput();
          // The project still points at the read-only example folder.
          EXPECT_EQ(g_DocManage.GetProjectFolder(), platform::JoinPath(examples, kExample));
          EXPECT_EQ(g_DocManage.Modified, 1) << "nothing was saved";
          if (taken) {
            ASSERT_EQ(recorder.boxes.size(), 1u);
            EXPECT_EQ(recorder.boxes[0].text, platform::FormatChecked(GetLangText("IDS_EXAMPLE_COPY_EXISTS"),
                                                                      {platform::FormatArg(copy)}));
          } else {
            EXPECT_TRUE(recorder.boxes.empty());
          }
          state.Doc().Modified = 0;
        },
        ExpressionLibrary::kBuilt);
  }
  EXPECT_TRUE(Tree(examples) == shipped) << "the shipped examples are as installed";
  // The folder created in the taken round is still empty, so no partial copy went into it.
  EXPECT_TRUE(fs::is_empty(platform::ToFsPath(platform::JoinPath(mine, "NEC_TV_Remote"))));
}

#ifndef _WIN32
// A copy that a killed save left (under its staging name, its project file
// not yet written) goes with the next save into that folder, which copies
// the example whole; the staging folder of a save still running stays.
TEST_F(ExampleSaveTest, WhatAKilledCopyLeftGoesWithTheNextSave) {
  answer = mine;
  // Makes a staging folder named .olvanta-copy-<pid><tail> holding a 0-byte project file.
  const auto leftover = [&](long pid, const char* tail) {
    const fs::path folder = platform::ToFsPath(mine) / (".olvanta-copy-" + std::to_string(pid) + tail);
    fs::create_directories(folder);
    std::ofstream(folder / "NEC_TV_Remote.lmirprj");  // 0 bytes, as a kill during the copy leaves it
    return folder;
  };
  // Uses the id of an ended process, so the save may remove it; the parent process id below is
  // alive during the test, and that folder must stay.
  const fs::path killed = leftover(testsupport::EndedProcessId(), "-0a0a0a0a");
  const fs::path running = leftover(static_cast<long>(getppid()), "-0b0b0b0b");
  RunMainWindow(
      [&] {
        OpenWalkAndOutput();
        const wxString copy = platform::JoinPath(mine, "NEC_TV_Remote");
        EXPECT_EQ(g_DocManage.GetProjectFolder(), copy);
        EXPECT_EQ(g_DocManage.Modified, 0) << "the copy is saved";
        // No question box came up about the leftovers.
        EXPECT_EQ(recorder.boxes.size(), 1u) << "the output's success alone";
      },
      ExpressionLibrary::kBuilt);
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(running));
  std::map<std::string, std::string> copied = Tree(platform::JoinPath(mine, "NEC_TV_Remote"));
  std::map<std::string, std::string> example = Tree(platform::JoinPath(examples, kExample));
  // The project file is left out on both sides, because the save rewrote it in the copy.
  for (auto* files : {&copied, &example}) files->erase("NEC_TV_Remote.lmirprj");  // saved anew
  // Drops the output's entries, whose names start with NEC_TV_Remote_; erase returns the next
  // iterator, so the loop advances in both branches.
  for (auto it = copied.begin(); it != copied.end();)
    it = it->first.rfind("NEC_TV_Remote_", 0) == 0 ? copied.erase(it) : std::next(it);  // the output
  EXPECT_TRUE(copied == example) << "the copy holds the example's files";
}
#endif

}  // namespace
