// Every shipped example, of both brands, passes its own flow: opened from a
// copy in the main window (run modal, as the program runs it), each page of
// its flow left with its Next button up to the key page, no page refusing and
// no message shown, and then output (the LCD examples through the air,
// other-settings and LCD pages).
#include "aircon/pages/AirconPages.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "protocol/pages/ProtocolPages.h"
#include "ui/shell/OlvantaDlg.h"
#include "FlowWalker.h"
#include "PageTestBase.h"
#include "ShippedExamples.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ShippedExamples;
using testsupport::stExampleFile;

class ExamplesWalkTest : public testsupport::PageTestBase,
                         public ::testing::WithParamInterface<stExampleFile> {
 protected:
  void SetUp() override {
    ResetToInstalledProgram();
    state.Doc().Modified = 0;
    state.BrandFlag() = GetParam().brand;
    RegisterProtocolPages();
    RegisterAirconPages(g_DocManage);
    RegisterLcdPages();
    RegisterKeysPages();
    // The pages' one-time guides stay away.
    for (const char* key : {"Prompt_Standard", "Prompt_UserDef", "Prompt_UserDef_Air", "Prompt_AirDataFormat",
                            "Prompt_LCDConfig"})
      platform::WriteProfileString(GetUserIniPath(), "Olvanta", key, "1");
    DisarmKeyPageGuide();
  }

  CSubBaseDlg* KeyPage() const { return dialog->FindPage(kKeyConfigId); }

  wxString BoxTexts() const {
    wxString texts;
    for (const auto& box : recorder.boxes) texts += "\n  \"" + box.text + "\"";
    return texts;
  }

  // A copy of the example's folder; its project file.
  wxString CopyExample() {
    const fs::path source(GetParam().path);
    const wxString folder = work.File("example");
    fs::copy(source.parent_path(), platform::ToFsPath(folder), fs::copy_options::recursive);
    return platform::JoinPath(folder, platform::FromFsPath(source.filename()));
  }

  // Opens the project and leaves every page of its flow with Next, none refusing and none telling
  // anything, up to the key page.
  void WalkToKeyPage(const wxString& project) {
    ASSERT_EQ(dialog->OpenProjectFile(project), 2) << BoxTexts();
    ASSERT_TRUE(recorder.boxes.empty()) << BoxTexts();
    std::size_t shown = 0;
    ASSERT_NO_FATAL_FAILURE(
        testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId, [&](wxWindow*) { ++shown; }));
    // Every page between the example page and the key page was left with Next.
    EXPECT_EQ(shown + 1, static_cast<std::size_t>(dialog->GetNavBar().GetItemCount()));
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_P(ExamplesWalkTest, NextPassesEveryPageOfTheFlowAndTheExampleOutputs) {
  const wxString project = CopyExample();
  RunMainWindow(
      [&] {
        WalkToKeyPage(project);
        if (HasFatalFailure()) return;
        // Output, declining to open the folder.
        recorder.answers.push_back(platform::kIdCancel);
        Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
        const wxString output = g_DocManage.GetOutputFolder();
        ASSERT_EQ(recorder.boxes.size(), 1u) << BoxTexts();
        EXPECT_EQ(recorder.boxes[0].text,
                  platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));
        ASSERT_TRUE(wxDirExists(output)) << output;
        EXPECT_FALSE(fs::is_empty(platform::ToFsPath(output))) << output;
      },
      ExpressionLibrary::kBuilt);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExamplesWalkTest, ::testing::ValuesIn(ShippedExamples()),
                         testsupport::ExampleTestName);

// The user-defined example with its repeat period set to 10 ms, which the carrier page takes: its
// frames (up to 53.4 ms, key 13H's) and its 11.8 ms repeat code are longer. Output says so, then
// outputs all the same.
class PeriodNoticeTest : public ExamplesWalkTest {};

TEST_P(PeriodNoticeTest, OutputTellsThatThePeriodIsShorterThanTheFrame) {
  const wxString project = CopyExample();
  ASSERT_TRUE(platform::WriteProfileString(project, "Custom", "IR_RepeatPeriod", "10"));
  RunMainWindow(
      [&] {
        WalkToKeyPage(project);
        if (HasFatalFailure()) return;
        recorder.answers = {platform::kIdOk, platform::kIdCancel};
        Press(KeyPage()->FindWindow(CKeyConfigDlg::kOutputId));
        ASSERT_EQ(recorder.boxes.size(), 2u) << BoxTexts();
        EXPECT_EQ(recorder.boxes[0].text,
                  platform::FormatChecked(
                      GetLangText("IDS_PERIOD_SHORT_OUTPUT"),
                      {platform::FormatArg(10), platform::FormatArg(53.37), platform::FormatArg(10)}));
        EXPECT_EQ(recorder.boxes[1].text,
                  platform::FormatChecked(GetLangText("IDS_BUILD_OK"),
                                          {platform::FormatArg(g_DocManage.GetOutputFolder())}));
      },
      ExpressionLibrary::kBuilt);
}

INSTANTIATE_TEST_SUITE_P(CustomProtocolRemote, PeriodNoticeTest,
                         ::testing::Values(stExampleFile{
                             (fs::path(OLV_SOURCE_DIR) /
                              "install/Example/General type remote controller/Custom_Protocol_Remote" /
                              "Custom_Protocol_Remote.lmirprj")
                                 .string(),
                             0}),
                         testsupport::ExampleTestName);

}  // namespace
