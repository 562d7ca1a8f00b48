// The program's own start-up, as it runs in the sanitizer walk too (ctest
// label "walk"): the built program started with each damaged project of
// tests/fixtures/damaged on its command line, from its install folder.
#include "StartupTestBase.h"

#include "core/ProjectCut.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using testsupport::kStartupProjectExtension;

class StartupWalkTest : public testsupport::StartupTestBase {};

// A damaged project on the command line opens with at most one notice, or is
// refused with one message; either names the file, and a file cut short is
// named first. The main window opens and the program ends cleanly.
TEST_F(StartupWalkTest, DamagedProjectOnTheCommandLineOpensWithANoticeOrIsRefusedAndTheProgramGoesOn) {
  const fs::path fixtures = fs::path(OLV_SOURCE_DIR) / "tests/fixtures/damaged";
  int tried = 0;
  for (const auto& entry : fs::directory_iterator(fixtures)) {
    if (entry.path().extension() != std::string(".") + kStartupProjectExtension) continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++tried;
    const fs::path copy =
        fs::path(home.File("damaged").utf8_string()) / entry.path().stem() / entry.path().filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
    fs::remove(fs::path(home.File("boxes.log").utf8_string()));
    EXPECT_EQ(Run(OLV_DIST_DIR, wxString::FromUTF8(copy.string())), 0) << Errors();
    EXPECT_TRUE(MainWindowWasShown()) << Errors();
    const std::string boxes = Boxes();
    const long asked = projectcut::FindCut(platform::FromFsPath(copy)).IsCut() ? 1 : 0;
    platform::TakeProfileNotes();  // what reading it here noted is none of the program's
    EXPECT_LE(std::count(boxes.begin(), boxes.end(), '\n'), 1 + asked) << boxes;
    if (!boxes.empty()) {
      EXPECT_NE(boxes.find(copy.string()), std::string::npos) << boxes;
    }
  }
  EXPECT_GT(tried, 0);
}

}  // namespace
