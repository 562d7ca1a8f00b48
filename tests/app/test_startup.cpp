// Starts the real program from the install folder under the display.
#include "platform/Paths.h"
#include "platform/RuntimeLibrary.h"
#include "platform/SingleInstance.h"
#include "platform/TextFile.h"
#include "BuildBrand.h"
#include "StartupTestBase.h"
#include "EndedProcess.h"
#include "Patience.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The brand this build's program is for.
using testsupport::ByBrand;
using testsupport::kMainWindowName;
const char* const kProjectExtension = testsupport::kStartupProjectExtension;
// The maker's brand starts in the system's language (English here), the
// partner brand in Simplified Chinese.
const char* const kLoadFailText = ByBrand("Failed to load the library ", "加载库 ");
const char* const kNoticeCaption = ByBrand("Notice", "提示");
// A language file cut in half still holds the whole English section, which is
// all the maker brand reads at start-up here.
const bool kCutLanguageFileIsNoticed = ByBrand(false, true);

#ifndef _WIN32
using testsupport::EndedProcessId;
#endif

class StartupTest : public testsupport::StartupTestBase {};

TEST_F(StartupTest, StartsFromTheInstallFolderOpensTheMainWindowAndRegistersTheFileType) {
  EXPECT_EQ(Run(OLV_DIST_DIR), 0);
  EXPECT_TRUE(MainWindowWasShown());
  EXPECT_EQ(Boxes(), "");
#ifndef __WINDOWS__
  const wxString progId = wxString(kProjectExtension).Left(2) + "irprjfile";
  EXPECT_TRUE(platform::PathExists(home.File("data/mime/packages/olvanta-" + progId + ".xml")));
  // The desktop entry shows the brand's program icon, which the build puts in the install folder.
  std::string entry;
  ASSERT_TRUE(platform::ReadFileBytes(home.File("data/applications/olvanta-" + progId + ".desktop"), entry));
  const wxString icon = platform::JoinPath(OLV_DIST_DIR, "Images/Olvanta.png");
  EXPECT_NE(entry.find("\nIcon=" + std::string(icon.utf8_str()) + "\n"), std::string::npos) << entry;
  EXPECT_TRUE(platform::PathExists(icon));
#endif
}

#ifndef _WIN32
// Under a file-size limit every write of the start (the file type, the
// settings) fails as on a full disk: the program goes on rather than being
// ended by the limit's signal.
TEST_F(StartupTest, AFileSizeLimitFailsWritesWithoutEndingTheProgram) {
  const wxString program = platform::JoinPath(OLV_DIST_DIR, "olvanta");
  const long code = wxExecute("/bin/sh -c 'ulimit -f 0 && exec \"$0\"' \"" + program + "\"", output, errors,
                              wxEXEC_SYNC | wxEXEC_NODISABLE, &env);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(MainWindowWasShown());
}
#endif

TEST_F(StartupTest, MissingCipherLibraryIsReportedAndEndsStartUp) {
  testsupport::TempDir install;
  fs::copy(fs::path(OLV_DIST_DIR), fs::path(install.Path().utf8_string()), fs::copy_options::recursive);
  const wxString cipher = platform::LibraryFileName("cryptora");
  fs::remove(fs::path(install.File(cipher).utf8_string()));

  EXPECT_EQ(Run(install.Path()), 1);
  EXPECT_FALSE(MainWindowWasShown());
  const std::string boxes = Boxes();
  const std::string notice = kNoticeCaption;
  const std::string expected =
      notice + "	" + std::string(kLoadFailText) + std::string(cipher.utf8_str());
  EXPECT_EQ(boxes.rfind(expected, 0), 0u) << boxes;
  EXPECT_NE(boxes.find("\n" + notice + "\t" + std::string(cipher.utf8_str()) + "\n"), std::string::npos)
      << boxes;
}

// Damaged install data is named in a notice (in English when the language
// file is what is damaged) and the main window still opens.
TEST_F(StartupTest, DamagedInstallDataIsReportedWithItsPath) {
  const std::string lang = std::string(OLV_DIST_DIR) + "/Lang.ini";
  std::string whole;
  ASSERT_TRUE(platform::ReadFileBytes(lang, whole));
  const struct {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::string expected;  // after the install folder's path
  } cases[] = {
      {"no language file", [](const fs::path& root) { fs::remove(root / "Lang.ini"); },
       "/Lang.ini is missing or cannot be read"},
      {"language file cut short",
       [&](const fs::path& root) {
         platform::WriteFileAtomically(wxString::FromUTF8((root / "Lang.ini").u8string().c_str()),
                                       whole.substr(0, whole.size() / 2));
       },
       "/Lang.ini is damaged: texts of language section 936 are missing"},
      {"no chip folders", [](const fs::path& root) { fs::remove_all(root / "RemoteControlSetting"); },
       "/RemoteControlSetting/General/IC"},
      // Read whole it took twentyfold its size: refused unread, and said so.
      {"language file far larger than any",
       [](const fs::path& root) {
         fs::remove(root / "Lang.ini");  // a copy of its own, not the build's through a link
         std::ofstream(root / "Lang.ini").close();
         fs::resize_file(root / "Lang.ini", std::uintmax_t{64} << 20);
       },
       "/Lang.ini is far larger than any language file, so it was not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!kCutLanguageFileIsNoticed && std::string(c.name) == "language file cut short") continue;
    testsupport::TempDir install;
    const fs::path root(install.Path().utf8_string());
    fs::copy(fs::path(OLV_DIST_DIR), root, fs::copy_options::recursive);
    c.damage(root);
    fs::remove(fs::path(home.File("boxes.log").utf8_string()));
    EXPECT_EQ(Run(install.Path()), 0);
    EXPECT_TRUE(MainWindowWasShown());
    const std::string boxes = Boxes();
    EXPECT_NE(boxes.find(std::string(install.Path().utf8_str()) + c.expected), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find(".ini:"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("/.ini"), std::string::npos) << boxes;
    if (c.expected.find("/Lang.ini") == 0) {  // named once, in its own text
      EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    }
  }
}

TEST_F(StartupTest, SecondStartAsksTheRunningInstanceToComeToTheFront) {
  // This process plays the running instance under the program's own name.
  bool activated = false;
  {
    testsupport::ScopedEnv userHome("HOME", home.Path());
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", home.Path());
    platform::CSingleInstance running(kMainWindowName);
    ASSERT_TRUE(running.Acquire([&](const wxString& file) {
      activated = true;
      handed.push_back(file);
    }));
    EXPECT_EQ(Run(OLV_DIST_DIR), 0);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return activated; }));
    // A start with a file hands the running instance the file, as a full path.
    activated = false;
    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(home.Path());
    EXPECT_EQ(Run(OLV_DIST_DIR, "My Remote.x"), 0);
    wxSetWorkingDirectory(cwd);
    testsupport::PumpUntil([&] { return activated; });
  }
  EXPECT_TRUE(activated);
  EXPECT_EQ(handed, (std::vector<wxString>{"", home.File("My Remote.x")}));
  EXPECT_FALSE(MainWindowWasShown());
  EXPECT_EQ(Boxes(), "");  // the second start shows nothing
}

#ifndef _WIN32
// The entries of a folder whose names carry the instance's name (the lock
// file and the local socket).
std::vector<std::string> InstanceFiles(const wxString& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(platform::ToFsPath(folder))) {
    const std::string name = entry.path().filename().string();
    if (name.find(kMainWindowName) != std::string::npos) names.push_back(name);
  }
  return names;
}

// The single instance's lock file and socket lie in the session's runtime
// folder ($XDG_RUNTIME_DIR), else in the temporary folder, never in the home
// folder; a run's own go when it ends, and those a killed run left go with
// the next one.
TEST_F(StartupTest, TheInstanceLockLiesInTheRuntimeFolderElseTheTemporaryOneAndGoesWithTheProgram) {
  const wxString temp = home.File("tmp");
  const wxString runtime = home.File("runtime");
  ASSERT_TRUE(wxFileName::Mkdir(runtime));
  for (const bool inRuntime : {true, false}) {
    SCOPED_TRACE(inRuntime ? "with a runtime folder" : "without a runtime folder");
    const wxString folder = inRuntime ? runtime : temp;
    const wxString other = inRuntime ? temp : runtime;
    if (inRuntime)
      env.env["XDG_RUNTIME_DIR"] = runtime;
    else
      env.env.erase("XDG_RUNTIME_DIR");
    env.env.erase("OLVANTA_EXIT_AFTER_START");  // runs until killed
    std::vector<std::string> variables;
    for (const auto& [name, value] : env.env) variables.push_back((name + "=" + value).ToStdString());
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = platform::JoinPath(OLV_DIST_DIR, "olvanta").ToStdString();
    char* argv[] = {program.data(), nullptr};
    pid_t running = 0;
    ASSERT_EQ(posix_spawn(&running, argv[0], nullptr, nullptr, argv, envp.data()), 0);
    const bool locked = testsupport::WaitUntil([&] { return InstanceFiles(folder).size() == 2; },
                                               std::chrono::milliseconds(10));
    EXPECT_TRUE(InstanceFiles(home.Path()).empty());
    EXPECT_TRUE(InstanceFiles(other).empty());
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    ASSERT_TRUE(locked) << "no lock and socket in " << folder;

    env.env["OLVANTA_EXIT_AFTER_START"] = "1";
    EXPECT_EQ(Run(OLV_DIST_DIR), 0);
    EXPECT_TRUE(MainWindowWasShown());
    EXPECT_TRUE(InstanceFiles(folder).empty());
    EXPECT_TRUE(InstanceFiles(other).empty());
    EXPECT_TRUE(InstanceFiles(home.Path()).empty());
  }
}
#endif

// A project of a kind no page shows (tests/fixtures/protocoltype, this
// brand's) on the command line: one message naming it, in the language the
// program starts in; the main window opens without it, and it joins no
// recent-project list.
TEST_F(StartupTest, ProjectOfAKindNoPageShowsIsRefusedAtStartWithItsMessage) {
  int tried = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(OLV_SOURCE_DIR) / "tests/fixtures/protocoltype")) {
    if (entry.path().extension() != std::string(".") + kProjectExtension) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++tried;
    const fs::path copy =
        fs::path(home.File("kinds").utf8_string()) / entry.path().stem() / entry.path().filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
    fs::remove(fs::path(home.File("boxes.log").utf8_string()));
    EXPECT_EQ(Run(OLV_DIST_DIR, wxString::FromUTF8(copy.string())), 0) << Errors();
    EXPECT_TRUE(MainWindowWasShown());
    EXPECT_EQ(ShownTitle().Find(wxString::FromUTF8(copy.string())), wxNOT_FOUND) << ShownTitle();
    const std::string boxes = Boxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    EXPECT_EQ(boxes.rfind(std::string(kNoticeCaption) + "\t" + copy.string(), 0), 0u) << boxes;
    EXPECT_NE(boxes.find("ProtocolType="), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("IDS_"), std::string::npos) << boxes;
    // No settings file of the program names it.
    for (const auto& file : fs::recursive_directory_iterator(fs::path(home.Path().utf8_string()))) {
      if (file.path().filename() != "ir_remote.ini") continue;
      std::string bytes;
      ASSERT_TRUE(platform::ReadFileBytes(wxString::FromUTF8(file.path().string()), bytes));
      EXPECT_EQ(platform::DecodeText(bytes).Find(entry.path().stem().string()), wxNOT_FOUND) << file.path();
    }
  }
  EXPECT_EQ(tried, 2);
}

// A project of 8-bit text in a code page of old given at start: the program
// asks which code page, before anything of it is read, and writes nothing.
TEST_F(StartupTest, LegacyProjectOnTheCommandLineIsOpenedAsTheCodePageChosen) {
  const wxString project = CopyExample();
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(project, bytes));
  wxString text = platform::DecodeText(bytes);
  ASSERT_TRUE(text.Replace("0x45-Power", L"0x45-\u96FB\u6E90"));  // 電源
  bytes = platform::EncodeText(text, platform::TextEncoding::EightBit, platform::kTraditionalChineseCodePage);
  ASSERT_TRUE(platform::WriteFileBytes(project, bytes));

  EXPECT_EQ(Run(OLV_DIST_DIR, project), 0) << Errors();
  EXPECT_TRUE(ShownTitle().EndsWith("-" + project)) << ShownTitle();
  const std::string boxes = Boxes();
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
  EXPECT_EQ(boxes.rfind(std::string(kNoticeCaption) + "\t", 0), 0u) << boxes;
  EXPECT_NE(boxes.find(project.utf8_string() + ".bak"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find("\\n- Big5"), std::string::npos) << boxes;
  EXPECT_NE(boxes.find(wxString(L": \u96FB\u6E90").utf8_string()), std::string::npos) << boxes;
  std::string after;
  EXPECT_TRUE(platform::ReadFileBytes(project, after));
  EXPECT_EQ(after, bytes);
  EXPECT_FALSE(platform::PathExists(project + ".bak"));
}

TEST_F(StartupTest, ProjectFileOnTheCommandLineIsOpenedAndItsWorkFolderRemovedAtTheEnd) {
  const wxString project = CopyExample();
  const wxString temp = home.File("tmp");
#ifndef _WIN32
  // Leftovers of a run that crashed go; those of a running process stay.
  const wxString crashed =
      platform::JoinPath(temp, wxString::Format("Olvanta-%ld-0a0a0a0a", EndedProcessId()));
  const wxString live =
      platform::JoinPath(temp, wxString::Format("~AFW%ld-0b0b0b0b", static_cast<long>(getpid())));
  wxFileName::Mkdir(crashed + "/src", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  wxFileName::Mkdir(live, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
#endif
  EXPECT_EQ(Run(OLV_DIST_DIR, project), 0);
  EXPECT_TRUE(ShownTitle().EndsWith("-" + project)) << ShownTitle();
  EXPECT_EQ(Boxes(), "");
#ifndef _WIN32
  EXPECT_FALSE(wxFileName::DirExists(crashed));
  EXPECT_TRUE(wxFileName::DirExists(live));
  wxFileName::Rmdir(live);
#endif
  // The run's own work folder went with the program.
  EXPECT_TRUE(wxDir(temp).IsOpened());
  EXPECT_FALSE(wxDir(temp).HasSubDirs()) << "a work folder was left in " << temp;
}

}  // namespace
