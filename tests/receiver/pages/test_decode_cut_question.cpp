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
#include "controls/grid/GridCellBase.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/KeyCodeCut.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/UserIni.h"
#include "keys/pages/KeyConfigDlg.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Profile.h"
#include "ui/SubBaseDlg.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/weakref.h>

#include <fstream>
#include <string>
#include <vector>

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

  // Types text into the code cell of a row of the list with the keyboard, as
  // a user does, and leaves the cell with a click on another control (status).
  static void TypeCode(CIRGridCtrl* grid, wxWindow* status, int row, const wxString& text) {
    wxTextCtrl* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartTypingCode(grid, row, text, &editor));
    // Left with a click elsewhere, here on the status list.
    const wxWeakRef<wxTextCtrl> open(editor);
    ASSERT_TRUE(testsupport::RealClick(status));
    ASSERT_TRUE(PumpUntil([&] { return !open || !open->IsShown(); }));
    testsupport::PumpEvents();
  }
};

// Codes typed into the list are read as the key page reads typed codes,
// hexadecimal with or without "0x": "145" stays 0x145, wider than the 8-bit
// command, which the list says at once; "15" is 0x15. A code wider than a
// key's 16 bits is refused with a message, never cut unseen.
TEST_F(DecodeCutQuestionTest, TypedCodesAreReadAsTheKeyPageReadsThemAndNoneIsCutUnseen) {
  WithDecodeWindow([&](CCodeModePage* page) {
    CIRGridCtrl* grid = page->GetGrid();
    grid->ResetRows();
    ASSERT_NO_FATAL_FAILURE(DecodeNecPress(page));
    ASSERT_EQ(page->GetBitEdit(Id::kCommandCountId).GetWindowText(), "8");
    ASSERT_TRUE(testsupport::Activate(page));
    recorder.boxes.clear();

    ASSERT_NO_FATAL_FAILURE(TypeCode(grid, page->GetStatusList(), 1, "145"));
    EXPECT_EQ(grid->GetItemText(1, CIRGridCtrl::kCodeColumn), "0x145");
    ASSERT_TRUE(PumpUntil([&] { return grid->GetItemFgColour(1, CIRGridCtrl::kCodeColumn) == 0x0000FFu; }))
        << "the wide code in red";
    ASSERT_FALSE(page->GetStatusKeys().empty());
    EXPECT_EQ(page->GetStatusKeys().back(), "IDS_DECODE_CODE_TOO_WIDE");
    wxListBox* status = page->GetStatusList();
    EXPECT_EQ(status->GetString(status->GetCount() - 1),
              platform::FormatText(GetLangText("IDS_DECODE_CODE_TOO_WIDE"), 1));

    ASSERT_NO_FATAL_FAILURE(TypeCode(grid, page->GetStatusList(), 2, "15"));
    EXPECT_EQ(grid->GetItemText(2, CIRGridCtrl::kCodeColumn), "0x15");
    ASSERT_EQ(grid->GetRowCount(), 4) << "header, two codes, input row";

    ASSERT_NO_FATAL_FAILURE(TypeCode(grid, page->GetStatusList(), 3, "12345"));
    ASSERT_TRUE(PumpUntil([&] { return !recorder.boxes.empty(); }));
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatText(GetLangText("IDS_DECODE_CODE_REFUSED"), 3, "0x12345"));
    EXPECT_EQ(grid->GetItemText(3, CIRGridCtrl::kCodeColumn), "");
    EXPECT_EQ(grid->GetRowCount(), 4) << "the input row stays the input row";

    // Import asks about the wide code only; kept as entered, both arrive as typed.
    recorder.boxes.clear();
    recorder.answers = {platform::kIdCancel};
    ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(Id::kImportId)));
    ASSERT_TRUE(PumpUntil([&] {
      return !recorder.boxes.empty() &&
             recorder.boxes.back().text.StartsWith(GetLangText("IDS_IMPORT_SUCCESS"));
    }));
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, platform::FormatText(GetLangText("IDS_IMPORT_CUT_QUESTION"), 8, 8));
    std::vector<std::uint16_t> codes;
    for (const auto& key : g_DocManage.KeyValues()) codes.push_back(key.code);
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x145, 0x15}));
  });
}

TEST_F(DecodeCutQuestionTest, ACodeKeptWiderThanTheCommandIsSaidAtOnceAndAskedAboutOnce) {
  WithDecodeWindow(
      [&](CCodeModePage* page) {
        CIRGridCtrl* grid = page->GetGrid();
        grid->ResetRows();

        // An 8-bit NEC command decoded, then 1234 typed over it and saved to the list.
        ASSERT_NO_FATAL_FAILURE(DecodeNecPress(page));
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
        EXPECT_EQ(question.text, platform::FormatText(GetLangText("IDS_IMPORT_CUT_QUESTION"), 8, 8));
        EXPECT_EQ(question.caption, GetLangText("S_NOTICE"));
        EXPECT_EQ(question.okLabel, GetLangText("S_CUT_CODES"));
        EXPECT_EQ(question.cancelLabel, GetLangText("S_KEEP_CODES"));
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

// The codes the cut would make equal, walked from the decode window to the
// generated key table: the project lists 0x45 (the NEC example's first key,
// S0, holds 0x45), 0x1245 and 0xABCD; the last two are red in the decode
// window's list as it opens and, kept as entered, in the key page's list. The
// question names the two keys that would share 0x45, says what its buttons do,
// and whatever the answer the key table names S0 by the key entered as 0x45.
class DecodeSharedCodesTest : public DecodeCutQuestionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DecodeSharedCodesTest, AreNamedBeforeTheCutAndTheKeyTableKeepsTheFirstName) {
  const bool cut = GetParam();
  const wxString power = L"\u7535\u6e90", volume = L"\u97f3\u91cf+";
  const auto codeColour = [](CIRGridCtrl* grid, int row) {
    return grid->GetItemFgColour(row, CIRGridCtrl::kCodeColumn);
  };
  const auto projectKeys = [] {
    g_DocManage.RemoveKeyValue(-1);
    g_DocManage.AddKeyValue(0x45, L"\u7535\u6e90");
    g_DocManage.AddKeyValue(0x1245, L"\u97f3\u91cf+");
    g_DocManage.AddKeyValue(0xABCD, L"\u9759\u97f3");
    g_DocManage.Modified = 0;
  };
  WithDecodeWindow(
      [&](CCodeModePage* page) {
        CIRGridCtrl* grid = page->GetGrid();
        ASSERT_EQ(grid->GetRowCount(), 5) << "header, three codes, input row";
        EXPECT_NE(codeColour(grid, 1), CIRGridCtrl::kWideCodeColour);
        EXPECT_EQ(codeColour(grid, 2), CIRGridCtrl::kWideCodeColour) << "red as soon as listed";
        EXPECT_EQ(codeColour(grid, 3), CIRGridCtrl::kWideCodeColour);

        ASSERT_NO_FATAL_FAILURE(DecodeNecPress(page));
        ASSERT_EQ(page->GetBitEdit(Id::kCommandCountId).GetWindowText(), "8");
        recorder.boxes.clear();
        recorder.answers = {cut ? platform::kIdOk : platform::kIdCancel};
        ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(Id::kImportId)));
        ASSERT_TRUE(PumpUntil([&] {
          return !recorder.boxes.empty() &&
                 recorder.boxes.back().text.StartsWith(GetLangText("IDS_IMPORT_SUCCESS"));
        }));
        ASSERT_EQ(recorder.boxes.size(), 2u);
        const platform::stMessageBoxRequest& question = recorder.boxes[0];
        EXPECT_EQ(question.okLabel, GetLangText("S_CUT_CODES"));
        EXPECT_EQ(question.cancelLabel, GetLangText("S_KEEP_CODES"));
        EXPECT_EQ(question.text,
                  platform::FormatText(GetLangText("IDS_IMPORT_CUT_QUESTION"), 8, 8) + "\n\n" +
                      GetLangText("IDS_CUT_SHARED_CODES") + "\n" +
                      platform::FormatText(GetLangText("IDS_CUT_SHARED_CODE_LINE"),
                                           power + " (0x45), " + volume + " (0x1245)", "0x45"));
        // The project was NEC already: it keeps its protocol, in a sentence.
        EXPECT_EQ(recorder.boxes[1].text,
                  GetLangText("IDS_IMPORT_SUCCESS") + "\n" +
                      platform::FormatText(GetLangText("IDS_IMPORT_KEPT_PROTOCOL"),
                                           GetLangText("IDS_IMPORT_KIND_STANDARD") + " NEC") +
                      "\n" + platform::FormatText(GetLangText("IDS_IMPORT_REPLACED_KEYS"), 3, 3));
        std::vector<std::uint16_t> codes;
        for (const auto& key : g_DocManage.KeyValues()) codes.push_back(key.code);
        EXPECT_EQ(codes, cut ? (std::vector<std::uint16_t>{0x45, 0x45, 0xCD})
                             : (std::vector<std::uint16_t>{0x45, 0x1245, 0xABCD}));

        // On to the key page: its list marks what the key table cannot hold.
        CSubBaseDlg* standard = dialog->FindPage(kStandardModePageId);
        ASSERT_TRUE(PumpUntil([&] { return dialog->GetCurrentPage() == standard; }));
        ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).Next());
        auto* keys = dynamic_cast<CKeyConfigDlg*>(dialog->FindPage(kKeyConfigId));
        ASSERT_TRUE(keys);
        ASSERT_EQ(dialog->GetCurrentPage(), keys);
        CIRGridCtrl* keyList = keys->GetGrid();
        ASSERT_EQ(keyList->GetItemText(2, CIRGridCtrl::kCodeColumn), cut ? "0x45" : "0x1245");
        EXPECT_NE(codeColour(keyList, 1), CIRGridCtrl::kWideCodeColour);
        for (int row : {2, 3})
          EXPECT_EQ(codeColour(keyList, row) == CIRGridCtrl::kWideCodeColour, !cut) << "row " << row;
        testsupport::SaveWindowScreenshot(keys,
                                          cut ? "key_page_codes_cut.png" : "key_page_codes_kept_wide.png");

        // Output: S0's entry (code 0x45) is named by the key entered as 0x45.
        recorder.boxes.clear();
        recorder.answers = {platform::kIdCancel, platform::kIdCancel};
        ASSERT_TRUE(testsupport::RealClick(keys->FindWindow(CKeyConfigDlg::kOutputId)));
        ASSERT_TRUE(PumpUntil([&] { return !recorder.boxes.empty(); }));
        const wxString table = platform::JoinPath(g_DocManage.GetOutputFolder(), "Table.ASM");
        ASSERT_TRUE(wxFileExists(table)) << recorder.boxes.back().text;
        std::ifstream in(platform::ToFsPath(table));
        std::string line;
        while (std::getline(in, line) && line.rfind("; \t", 0) != 0) {
        }
        EXPECT_EQ(wxString::FromUTF8(line), "; \t0:" + power + "  ");
      },
      ExpressionLibrary::kBuilt, projectKeys);
}

INSTANTIATE_TEST_SUITE_P(Answers, DecodeSharedCodesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Cut" : "KeptAsEntered");
                         });

// The question itself as it stands over the main window, in each language.
TEST_F(DecodeCutQuestionTest, TheCutQuestionInEachLanguage) {
  WithDecodeWindow([&](CCodeModePage*) {
    for (const char* language : {"1252", "936"}) {
      dialog->SwitchLanguage(language);
      const wxString name =
          wxString::Format("decode_cut_question_%s.png", wxString(language) == "1252" ? "en" : "zh");
      const std::vector<stSharedCode> shared = {
          {0x45, {{0x45, 0x45, L"\u7535\u6e90"}, {0x1245, 0x45, wxString()}}}};
      EXPECT_FALSE(ScreenshotWithMessageBox(name, [&] {
                     ConfirmKeyCodeCut(KeyCodeCutQuestion("IDS_IMPORT_CUT_QUESTION", 8, shared),
                                       "S_KEEP_CODES");
                   }).empty());
    }
  });
}

}  // namespace
