// Every shipped example of the brand opened and saved at once, no page
// visited: the file holds what it held, section for section and key for key,
// each with its value, and nothing more. The examples are made by the tools
// to hold what the program writes.
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/UserIni.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/TextFile.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellHooks.h"
#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>

namespace {

using testsupport::kBrandFlag;
using testsupport::kMakerBrand;
using testsupport::kProjectExtension;

// Every "section/key=value" of the file but the folder it names, which follows the copy.
std::map<wxString, wxString> Entries(const wxString& path) {
  // Keying on "section/key" makes the comparison independent of the order in which sections and
  // keys appear in the file.
  std::map<wxString, wxString> entries;
  for (const wxString& section : platform::ReadProfileSectionNames(path)) {
    for (const wxString& key : platform::ReadProfileKeys(path, section)) {
      if (section == "Project" && key == "Folder") continue;
      // Both readings use the same empty default and 4096 size argument, so before and after
      // values are read in exactly the same way.
      entries[section + "/" + key] = platform::ReadProfileString(path, section, key, "", 4096);
    }
  }
  return entries;
}

struct stExample {
  const char* folder;  // under install/Example
  const char* name;
  bool lcd;  // the maker brand's LCD remotes
};

// Google Test uses this overload to print the parameter, so failure messages show the example's
// name.
void PrintTo(const stExample& example, std::ostream* os) { *os << example.name; }

const stExample kExamples[] = {
    {"General type remote controller", "NEC_TV_Remote", false},
    {"General type remote controller", "Custom_Protocol_Remote", false},
    {"LCD type remote controller", "LCD_Simple_Remote", true},
    {"LCD type remote controller", "LCD_Standard_Remote", true},
};

class OpenSaveTest : public testsupport::PageTestBase, public ::testing::WithParamInterface<stExample> {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the program from starting for an example this brand does not ship.
    if (GetParam().lcd && !kMakerBrand) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    // All four page sets are registered so that every example's pages can load; the aircon pages
    // are the only ones given the document manager.
    StartInstalledProgram(kBrandFlag, {RegisterProtocolPages, RegisterKeysPages,
                                       [] { RegisterAirconPages(g_DocManage); }, RegisterLcdPages});
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_P(OpenSaveTest, SavedRightAfterOpeningItHoldsWhatItHeld) {
  const stExample& example = GetParam();
  const wxString name = example.name;
  const wxString folder = work.File(name);
  // The save writes into this copy, so the shipped example under the source tree is never changed
  // by the test.
  std::filesystem::copy(
      platform::ToFsPath(platform::JoinPath(
          platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install/Example"), example.folder), name)),
      platform::ToFsPath(folder), std::filesystem::copy_options::recursive);
  const wxString path = platform::JoinPath(folder, name + kProjectExtension);
  const std::map<wxString, wxString> before = Entries(path);
  // An empty or unreadable file would make the later comparison pass trivially.
  ASSERT_FALSE(before.empty());
  RunMainWindow([&] {
    // The test expects the open to return 2 before it saves.
    ASSERT_EQ(dialog->OpenProjectFile(path), 2);
    ASSERT_TRUE(dialog->SaveProject());
  });
  // Google Test evaluates the streamed message only on failure, so front() is called only when at
  // least one box was recorded.
  EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
  const std::map<wxString, wxString> after = Entries(path);
  // This loop reports removed or changed entries and the next reports added ones, which together
  // require both maps to be equal while naming each entry that differs.
  for (const auto& [entry, value] : before) {
    const auto found = after.find(entry);
    if (found == after.end())
      ADD_FAILURE() << entry << " is gone";
    else
      EXPECT_EQ(found->second, value) << entry;
  }
  for (const auto& [entry, value] : after)
    EXPECT_TRUE(before.count(entry)) << entry << "=" << value << " was added";
}

// Each test is named after its example, so these names must remain valid test-name characters.
INSTANTIATE_TEST_SUITE_P(Examples, OpenSaveTest, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<stExample>& info) { return info.param.name; });

}  // namespace
