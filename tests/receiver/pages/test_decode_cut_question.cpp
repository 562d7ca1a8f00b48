// The decode window's key codes wider than the command, walked as a user
// walks them in both brands: a code typed wider than the decoded command and
// saved to the list is said to be so at once (its row in red and a status
// line); Import's question whether to cut it comes in the user's language
// with the pages' captions and buttons, and the answer "keep as entered" holds
// for that code: the protocol page's Next does not ask again.
#include "BrandDecodeWindow.h"
#include "FlowWalker.h"
#include "RealInput.h"
#include "WxStringPrint.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/UserIni.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "ui/SubBaseDlg.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

using Id = CCodeModePage::ControlId;

namespace {

using testsupport::PumpUntil;

class DecodeCutQuestionTest : public decodetest::BrandDecodeWindowTest {
 protected:
  void SetUp() override {
    BrandDecodeWindowTest::SetUp();
    // The key page's one-time guide stays away.
    platform::WriteProfileString(GetUserIniPath(), "Olvanta", "Prompt_Standard", "1");
  }
};

TEST_F(DecodeCutQuestionTest, ACodeKeptWiderThanTheCommandIsSaidAtOnceAndAskedAboutOnce) {
  WithDecodeWindow(
      [&](CCodeModePage* page) {
        CIRGridCtrl* grid = page->GetGrid();
        grid->ResetRows();

        // An 8-bit NEC command decoded, then 1234 typed over it and saved to the list.
        boardsim::QueueCapture(decodetest::BoardCapture(capturesynth::NecFrame(0x00, 0xFF, 0x45)));
        ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(Id::kStartDecodeId)));
        ASSERT_TRUE(PumpUntil([&] { return !page->GetControlText(Id::kFrequencyEditId).empty(); }));
        ASSERT_EQ(page->GetBitEdit(Id::kCommandCountId).GetWindowText(), "8");
        wxTextCtrl* command = page->GetBitEdit(Id::kCommandEditId).GetEdit()->GetTextCtrl();
        ASSERT_TRUE(testsupport::Activate(page));
        ASSERT_TRUE(testsupport::RealClick(command));
        ASSERT_TRUE(testsupport::RealKey(command, 'A', wxMOD_CONTROL));
        ASSERT_TRUE(testsupport::RealType(command, "1234"));
        ASSERT_TRUE(PumpUntil([&] { return command->GetValue() == "1234"; })) << command->GetValue();
        ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(Id::kSaveId)));
        ASSERT_TRUE(PumpUntil([&] { return grid->GetRowCount() == 3; }));
        ASSERT_EQ(grid->GetItemText(1, CIRGridCtrl::kCodeColumn), "0x1234");
        EXPECT_EQ(grid->GetItemFgColour(1, CIRGridCtrl::kCodeColumn), 0x0000FFu) << "the wide code in red";
        ASSERT_FALSE(page->GetStatusKeys().empty());
        EXPECT_EQ(page->GetStatusKeys().back(), "IDS_DECODE_CODE_TOO_WIDE");
        wxListBox* status = page->GetStatusList();
        EXPECT_EQ(status->GetString(status->GetCount() - 1),
                  platform::FormatText(GetLangText("IDS_DECODE_CODE_TOO_WIDE"), 1));
        testsupport::SaveWindowScreenshot(page, "decode_page_code_too_wide_en.png");

        // In Chinese: the question's caption and buttons are the pages' own.
        dialog->SwitchLanguage("936");
        testsupport::SaveWindowScreenshot(page, "decode_page_code_too_wide_zh.png");
        EXPECT_EQ(status->GetString(status->GetCount() - 1),
                  platform::FormatText(GetLangText("IDS_DECODE_CODE_TOO_WIDE"), 1));
        recorder.boxes.clear();
        recorder.answers = {platform::kIdCancel};  // keep as entered
        ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(Id::kImportId)));
        ASSERT_TRUE(PumpUntil([&] {
          // The success, then what the import replaced.
          return !recorder.boxes.empty() &&
                 recorder.boxes.back().text.StartsWith(GetLangText("IDS_IMPORT_SUCCESS"));
        }));
        ASSERT_EQ(recorder.boxes.size(), 2u);
        const platform::stMessageBoxRequest& question = recorder.boxes[0];
        EXPECT_EQ(question.text, GetLangText("IDS_MODIFY_COMMAND_BIT_WARNING"));
        EXPECT_EQ(question.caption, GetLangText("S_NOTICE"));
        EXPECT_EQ(question.okLabel, GetLangText("S_OK"));
        EXPECT_EQ(question.cancelLabel, GetLangText("S_CANCEL"));
        ASSERT_EQ(g_DocManage.GetKeyValueCount(), 1u);
        EXPECT_EQ(g_DocManage.KeyValues()[0].code, 0x1234);

        // The protocol page the import shows passes Next without asking again.
        CSubBaseDlg* standard = dialog->FindPage(kStandardModePageId);
        ASSERT_TRUE(standard);
        ASSERT_TRUE(PumpUntil([&] { return dialog->GetCurrentPage() == standard; }));
        recorder.boxes.clear();
        EXPECT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).Next());
        EXPECT_EQ(dialog->GetCurrentPage(), dialog->FindPage(kKeyConfigId));
        EXPECT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
        EXPECT_EQ(g_DocManage.KeyValues()[0].code, 0x1234) << "kept as the answer said";
      },
      ExpressionLibrary::kBuilt);  // the protocol page's Next expands its template
}

// The question itself as it stands over the main window, in each language.
TEST_F(DecodeCutQuestionTest, TheCutQuestionInEachLanguage) {
  WithDecodeWindow([&](CCodeModePage*) {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      const wxString name =
          wxString::Format("decode_cut_question_%s.png", wxString(language) == "1252" ? "en" : "zh");
      EXPECT_FALSE(ScreenshotWithMessageBox(name, [] { ConfirmKeyCodeCut(); }).empty());
    }
  });
}

}  // namespace
