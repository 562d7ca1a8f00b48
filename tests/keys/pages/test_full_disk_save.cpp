// A project on a disk that fills up: Save fails with its message and keeps
// the file as it was, and by the time the user is told nothing of the failed
// save is left (no staging folder, the document at its own file), so that
// the Save the user tries again once room is made (as soon as told) saves
// the project and leaves nothing behind. The project lies on a small file
// system of its own (a tmpfs mounted for the test, which needs root); where
// nothing can be mounted, a file-size limit stands in for the full disk.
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
#include "protocol/pages/ProtocolPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellHooks.h"
#include "MessageRecorder.h"
#include "FlowWalker.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/filename.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <utility>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// A way to run out of room and to make room again.
class CFullDisk {
 public:
  virtual ~CFullDisk() = default;
  // Leaves room for about left bytes.
  virtual void Fill(std::size_t left = 0) = 0;
  virtual void Free() = 0;
};

// A tmpfs of a few hundred kilobytes mounted on a folder for the test's
// life; filled by a file that takes every byte left.
class CSmallFileSystem : public CFullDisk {
 public:
  static std::unique_ptr<CSmallFileSystem> Mount(const wxString& folder) {
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (::mount("olvanta-test", folder.fn_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=512k,mode=0755") != 0)
      return nullptr;
    return std::unique_ptr<CSmallFileSystem>(new CSmallFileSystem(folder));
  }
  ~CSmallFileSystem() override { ::umount2(m_folder.fn_str(), MNT_DETACH); }

  void Fill(std::size_t left) override {
    const int fd = ::open(Filler().fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    off_t size = 0;
    for (std::size_t chunk = block.size(); chunk > 0;) {
      const ssize_t n = ::write(fd, block.data(), chunk);
      if (n > 0)
        size += n;
      else
        chunk /= 2;  // down to the last byte free
    }
    if (left > 0) ::ftruncate(fd, size > static_cast<off_t>(left) ? size - static_cast<off_t>(left) : 0);
    ::close(fd);
  }
  void Free() override { wxRemoveFile(Filler()); }

 private:
  explicit CSmallFileSystem(const wxString& folder) : m_folder(folder) {}
  wxString Filler() const { return platform::JoinPath(m_folder, "filler"); }
  wxString m_folder;
};

// Where nothing can be mounted: a file-size limit of a few bytes fails every
// write past it as a full disk would (the program ignores SIGXFSZ).
class CFileSizeLimit : public CFullDisk {
 public:
  CFileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~CFileSizeLimit() override {
    Free();
    std::signal(SIGXFSZ, m_oldHandler);
  }
  void Fill(std::size_t left) override {
    rlimit limited = m_saved;
    limited.rlim_cur = 16 + left;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  void Free() override { setrlimit(RLIMIT_FSIZE, &m_saved); }

 private:
  rlimit m_saved{};
  void (*m_oldHandler)(int) = nullptr;
};

class FullDiskSaveTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override { StartInstalledProgram(0, {RegisterProtocolPages, RegisterKeysPages}); }

  // The names in a folder, hidden ones too.
  static std::vector<std::string> Names(const wxString& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(platform::ToFsPath(folder)))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testsupport::TempDir work;
};

// A failed save tells the user once nothing of it is left: the staging folder
// gone, the document pointing at the project file. Then the user acts.
class CFailureWitness : public testsupport::CMessageRecorder {
 public:
  int Show(const platform::stMessageBoxRequest& request) override {
    const wxString folder = g_DocManage.ProjectFolder;
    stagingSeen = stagingSeen || wxFileName::DirExists(platform::JoinPath(folder, ".olvanta-saving"));
    pathSeen.push_back(g_DocManage.ProjectFilePath);
    const int answer = CMessageRecorder::Show(request);
    if (onTold) std::exchange(onTold, nullptr)();
    return answer;
  }
  bool stagingSeen = false;
  std::vector<wxString> pathSeen;
  std::function<void()> onTold;  // what the user does on the first message, once
};

TEST_F(FullDiskSaveTest, SaveAfterRoomIsMadeAgainSucceedsAndLeavesNothingBehind) {
  CFailureWitness witness;
  std::unique_ptr<CFullDisk> disk = CSmallFileSystem::Mount(work.File("disk"));
  const bool mounted = disk != nullptr;
  if (!mounted) disk = std::make_unique<CFileSizeLimit>();
  const wxString folder = platform::JoinPath(work.File("disk"), "NEC_TV_Remote");
  CopyGeneralRemoteExample("NEC_TV_Remote", folder);
  const wxString path = platform::JoinPath(folder, "NEC_TV_Remote.lmirprj");
  std::string saved;
  ASSERT_TRUE(platform::ReadFileBytes(path, saved));
  const std::vector<std::string> names = Names(folder);

  RunMainWindow([&] {
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    ASSERT_TRUE(witness.boxes.empty());
    // With no room at all the save fails at its start; with a little, later on.
    int failures = 0;
    for (const std::size_t room : {0, 4096, 8192}) {
      SCOPED_TRACE(room);
      // A change the save must bring to the file.
      const wxString key = wxString::Format("Key%zu", room);
      g_DocManage.AddKeyValue(static_cast<std::uint16_t>(0x40 + room / 4096), key);
      dialog->OnProjectChanged("CStandardModePage", false);
      disk->Fill(room);
      // Told of the failure, the user makes room and saves again the project
      // the window has open, in the folder as it then is.
      bool retried = false;
      std::string kept;
      wxString openFile;
      std::vector<std::string> namesWhenTold;
      witness.onTold = [&] {
        ASSERT_TRUE(platform::ReadFileBytes(path, kept));
        openFile = g_DocManage.GetProjectFilePath();
        namesWhenTold = Names(folder);
        disk->Free();
        retried = dialog->SaveProject();
      };
      const bool first = dialog->SaveProject();
      witness.onTold = nullptr;
      disk->Free();
      if (!first) {
        ++failures;
        ASSERT_FALSE(witness.boxes.empty());
        EXPECT_NE(witness.boxes.front().text.Find("could not be saved"), wxNOT_FOUND)
            << witness.boxes.front().text;
        EXPECT_EQ(witness.boxes.size(), 1u) << witness.boxes.back().text;
        EXPECT_FALSE(witness.stagingSeen) << "the failed save's staging folder was still there";
        for (const wxString& seen : witness.pathSeen) EXPECT_EQ(seen, path);
        EXPECT_EQ(kept, saved) << "the failed save changed the file";
        EXPECT_TRUE(retried) << "the save after room was made failed";
        // The retry wrote the file the window had open and named nothing
        // new or gone in its folder.
        std::string retriedBytes;
        EXPECT_TRUE(platform::ReadFileBytes(openFile, retriedBytes) &&
                    platform::DecodeText(retriedBytes).Find(key) != wxNOT_FOUND)
            << openFile << " does not hold the change";
        EXPECT_EQ(Names(folder), namesWhenTold) << "the retry changed the folder's names";
      }
      witness.boxes.clear();
      witness.pathSeen.clear();
      EXPECT_EQ(g_DocManage.Modified, 0);
      EXPECT_EQ(g_DocManage.GetProjectFilePath(), path);
      EXPECT_EQ(Names(folder), names) << "the saves left something in the project folder";
      ASSERT_TRUE(platform::ReadFileBytes(path, saved));
      EXPECT_NE(platform::DecodeText(saved).Find(key), wxNOT_FOUND) << "the change did not reach the file";
    }
    EXPECT_GE(failures, 1);
  });
  // The saved project opens again.
  RunMainWindow([&] { EXPECT_EQ(dialog->OpenProjectFile(path), 2); });
  EXPECT_TRUE(witness.boxes.empty());
  if (!mounted)
    std::printf("no file system could be mounted: a file-size limit stood in for the full disk\n");
}

// What the program saves, it opens: a save that would make the project file
// larger than the program reads is refused with its message, the file kept
// as it was, and the project still opens. A project read as UTF-8 is saved
// as UTF-16, at twice its size; one just under the limit that lacks keys an
// older file lacks grows by them.
class LargeProjectSaveTest : public FullDiskSaveTest {
 protected:
  static constexpr std::size_t kLimit = static_cast<std::size_t>(platform::kMaxProfileFileBytes);

  // "[Notes]" with lines of notes, `characters` characters in all.
  static wxString Notes(std::size_t characters) {
    wxString notes = "[Notes]\r\n";
    for (int n = 0; notes.length() < characters; ++n) {
      const wxString head = wxString::Format("Note%d=", n);
      const std::size_t left = characters - notes.length();
      const std::size_t body = left < 2100 ? left - head.length() - 2 : 1000;
      notes += head + wxString(body, 'x') + "\r\n";
    }
    return notes;
  }

  // The example's file as text, without the [KeyConfig] lines of the keys given.
  wxString ExampleText(const std::vector<wxString>& leftOut = {}) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(path, bytes));
    wxString text;
    for (const wxString& line : wxSplit(platform::DecodeText(bytes), '\n')) {
      if (line.empty()) continue;
      const wxString key = line.BeforeFirst('=');
      if (std::find(leftOut.begin(), leftOut.end(), key) == leftOut.end())
        text += line.BeforeFirst('\r') + "\r\n";
    }
    return text;
  }

  void SetUp() override {
    FullDiskSaveTest::SetUp();
    folder = work.File("NEC_TV_Remote");
    CopyGeneralRemoteExample("NEC_TV_Remote", folder);
    path = platform::JoinPath(folder, "NEC_TV_Remote.lmirprj");
  }

  // The project as bytes is opened, changed and saved: the save is refused,
  // the file kept, and it opens again.
  void ExpectSaveRefused(const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileBytes(path, bytes));
    ASSERT_LE(bytes.size(), kLimit);
    const std::vector<std::string> names = Names(folder);
    RunMainWindow([&] {
      ASSERT_EQ(dialog->OpenProjectFile(path), 2);
      ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes[0].text;
      g_DocManage.AddKeyValue(0x41, "Changed");
      dialog->OnProjectChanged("CStandardModePage", false);
      EXPECT_FALSE(dialog->SaveProject());
      ASSERT_EQ(recorder.boxes.size(), 1u);
      EXPECT_EQ(recorder.boxes[0].text, platform::FormatChecked(GetLangText("IDS_PROJECT_TOO_LARGE_TO_SAVE"),
                                                                {platform::FormatArg(path)}));
      EXPECT_EQ(g_DocManage.Modified, 1);
      recorder.boxes.clear();
      g_DocManage.SetModified(false, wxString());  // the change given up
    });
    std::string kept;
    ASSERT_TRUE(platform::ReadFileBytes(path, kept));
    EXPECT_TRUE(kept == bytes) << "the refused save changed the file";
    EXPECT_EQ(Names(folder), names) << "the refused save left something in the project folder";
    RunMainWindow([&] { EXPECT_EQ(dialog->OpenProjectFile(path), 2); });
    EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes[0].text;
  }

  testsupport::CMessageRecorder recorder;
  wxString folder, path;
};

TEST_F(LargeProjectSaveTest, AUtf8ProjectThatWouldDoubleOnSaveIsNotSavedPastTheLimit) {
  const wxString text = ExampleText();
  const std::string bytes =
      platform::EncodeText(text + Notes(kLimit * 39 / 40 - text.length()), platform::TextEncoding::Utf8Bom);
  ExpectSaveRefused(bytes);
}

// An output of a project too large to save: the output folder is made
// whole, and the user is told both, the save's refusal and then the folder,
// which holds settings the project file does not.
TEST_F(LargeProjectSaveTest, OutputOfAProjectTooLargeToSaveOffersItsFolderAndSaysTheProjectIsUnsaved) {
  const wxString text = ExampleText();
  const std::string bytes =
      platform::EncodeText(text + Notes(kLimit * 39 / 40 - text.length()), platform::TextEncoding::Utf8Bom);
  ASSERT_TRUE(platform::WriteFileBytes(path, bytes));
  RunMainWindow(
      [&] {
        ASSERT_EQ(dialog->OpenProjectFile(path), 2);
        ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
        auto* keyPage = dialog->FindPage(kKeyConfigId);
        ASSERT_EQ(dialog->GetCurrentPage(), keyPage);
        ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes[0].text;
        const std::vector<std::string> before = Names(folder);
        recorder.answers = {platform::kIdOk, platform::kIdCancel};  // no file manager
        Press(keyPage->FindWindow(CKeyConfigDlg::kOutputId));
        testsupport::PumpEvents();

        const wxString output = g_DocManage.GetOutputFolder();
        ASSERT_EQ(recorder.boxes.size(), 2u) << recorder.boxes[0].text;
        EXPECT_EQ(recorder.boxes[0].text,
                  platform::FormatChecked(GetLangText("IDS_PROJECT_TOO_LARGE_TO_SAVE"),
                                          {platform::FormatArg(path)}));
        EXPECT_EQ(recorder.boxes[1].text, platform::FormatChecked(GetLangText("IDS_BUILD_OK_UNSAVED"),
                                                                  {platform::FormatArg(output)}));
        EXPECT_EQ(Names(folder).size(), before.size() + 1) << "one output folder, nothing else";
        EXPECT_TRUE(wxFileName::FileExists(output + "/Main.asm")) << output;
        g_DocManage.SetModified(false, wxString());  // nothing to ask about at the end
      },
      ExpressionLibrary::kBuilt);
  std::string kept;
  ASSERT_TRUE(platform::ReadFileBytes(path, kept));
  EXPECT_TRUE(kept == bytes) << "the refused save changed the file";
}

TEST_F(LargeProjectSaveTest, AProjectJustUnderTheLimitThatTheSaveGrowsPastItIsNotSaved) {
  // An older file without keys the key page writes: by how much a save grows it.
  const wxString older = ExampleText({"LEDSetting", "REMDRV", "REMPin", "PressAndHold", "Double Button",
                                      "Button Mode", "Button State", "LCD Button State"});
  const std::string unpadded = platform::EncodeText(older, platform::TextEncoding::Utf16LE);
  ASSERT_TRUE(platform::WriteFileBytes(path, unpadded));
  RunMainWindow([&] {
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    dialog->OnProjectChanged("CStandardModePage", false);
    ASSERT_TRUE(dialog->SaveProject());
  });
  std::string saved;
  ASSERT_TRUE(platform::ReadFileBytes(path, saved));
  ASSERT_GT(saved.size(), unpadded.size());
  const std::size_t growth = saved.size() - unpadded.size();

  // Padded to half that growth under the limit (2 bytes a character, a mark of 2).
  const std::size_t characters = (kLimit - growth / 2 - 2) / 2;
  const std::string bytes =
      platform::EncodeText(older + Notes(characters - older.length()), platform::TextEncoding::Utf16LE);
  ASSERT_GT(bytes.size() + growth, kLimit);
  ExpectSaveRefused(bytes);
}
#endif

}  // namespace
