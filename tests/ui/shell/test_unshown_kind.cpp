// A project of a kind no page shows (tests/fixtures/protocoltype: [Project]
// ProtocolType 0 or 3, or none where a second [Project] section stands first)
// is refused with a message in the user's language naming the file and the
// values that make its kind; the program stays as it was: the page it showed,
// no project in the title, nothing added to the recent projects.
#include "core/LangText.h"
#include "core/DocManage.h"
#include "core/UserIni.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/pages/ExamplePage.h"
#include "ui/pages/TDSHistoryDlg.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::kBrandFlag;
using testsupport::kProjectExtension;

struct stUnshownKind {
  const char* file;
  const char* remoteType;    // as [Project] holds it
  const char* protocolType;  // empty: missing
};

// The repro files of this brand's project extension.
std::vector<stUnshownKind> UnshownKinds() {
  const stUnshownKind all[] = {
      {"pt0simple.ovirprj", "1", "0"},
      {"m094.ovirprj", "1", ""},
      {"pt0nec.lmirprj", "0", "0"},
      {"pt3nec.lmirprj", "0", "3"},
  };
  std::vector<stUnshownKind> kinds;
  for (const stUnshownKind& kind : all)
    if (fs::path(kind.file).extension() == kProjectExtension) kinds.push_back(kind);
  return kinds;
}

class UnshownKindTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override { StartInstalledProgram(kBrandFlag, {}); }

  // A copy of the repro file in a folder of its own.
  wxString CopyOf(const stUnshownKind& kind) {
    const fs::path from = fs::path(OLV_SOURCE_DIR) / "tests/fixtures/protocoltype" / kind.file;
    const fs::path folder = platform::ToFsPath(work.File(fs::path(kind.file).stem().string()));
    fs::create_directories(folder);
    fs::copy_file(from, folder / kind.file, fs::copy_options::overwrite_existing);
    return platform::FromFsPath(folder / kind.file);
  }

  wxString Refusal(const stUnshownKind& kind, const wxString& path) const {
    return platform::FormatChecked(GetLangText("IDS_PROJECT_KIND_UNSUPPORTED"),
                                   {platform::FormatArg(path), platform::FormatArg(wxString(kind.remoteType)),
                                    platform::FormatArg(wxString(kind.protocolType))});
  }

  // The program as it stood before: the page shown before, no project, none of the
  // file among the recent projects, in the list or in the user's settings.
  void ExpectProgramAsItWas(const wxString& path, wxWindow* page) {
    EXPECT_EQ(dialog->GetTitle(), GetLangText("IDS_SW_TITLE"));
    EXPECT_EQ(dialog->GetCurrentPage(), page);
    EXPECT_TRUE(g_DocManage.ProjectName.empty());
    EXPECT_TRUE(g_DocManage.GetProjectFilePath().empty());
    auto* examples = dynamic_cast<CExamplePage*>(dialog->FindPage(CExamplePage::kTemplateId));
    ASSERT_TRUE(examples);
    for (const wxString& line : examples->GetRecentList()->GetLines())
      EXPECT_FALSE(line.EndsWith(path)) << line;
    std::string settings;
    platform::ReadFileBytes(GetUserIniPath(), settings);
    EXPECT_EQ(platform::DecodeText(settings).Find(path), wxNOT_FOUND);
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(UnshownKindTest, ProjectOfAKindNoPageShowsIsRefusedAndTheProgramStaysAsItWas) {
  const std::vector<stUnshownKind> kinds = UnshownKinds();
  ASSERT_FALSE(kinds.empty());
  RunMainWindow([&] {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      for (const stUnshownKind& kind : kinds) {
        SCOPED_TRACE(std::string(language) + " " + kind.file);
        const wxString path = CopyOf(kind);
        recorder.boxes.clear();
        wxWindow* const page = dialog->GetCurrentPage();
        dialog->OpenProjectCommand(path);
        testsupport::PumpEvents();
        ASSERT_EQ(recorder.boxes.size(), 1u) << recorder.boxes.back().text;
        EXPECT_EQ(recorder.boxes[0].text, Refusal(kind, path));
        EXPECT_NE(recorder.boxes[0].text.Find(path), wxNOT_FOUND);
        ExpectProgramAsItWas(path, page);
      }
    }
    dialog->SwitchLanguage("1252");
  });
}

// The refusal as the program's own message box shows it over the main window
// (build/artifacts), in English and Simplified Chinese.
TEST_F(UnshownKindTest, RefusalScreenshots) {
  const stUnshownKind kind = UnshownKinds().front();
  RunMainWindow([&] {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      const wxString path = CopyOf(kind);
      EXPECT_FALSE(ScreenshotWithMessageBox(wxString::Format("notice_unshown_kind_%s.png", language), [&] {
                     dialog->OpenProjectCommand(path);
                   }).empty());
    }
    dialog->SwitchLanguage("1252");
  });
}

}  // namespace
