// The decode window's list of codes edited with the keyboard alone, through
// the X server as a user types, in both brands: the keys that end an edit in
// any grid end it here, and the list reads back what was typed.
#include "BrandDecodeWindow.h"
#include "WxStringPrint.h"
#include "core/LangText.h"

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::PumpUntil;

constexpr int kCode = CIRGridCtrl::kCodeColumn;
constexpr int kText = CIRGridCtrl::kTextColumn;

class DecodeGridKeysTest : public decodetest::BrandDecodeWindowTest {
 protected:
  // Presses key in the open editor; returns when the editor has gone.
  static void EndEditWith(wxTextCtrl* editor, int key) {
    const wxWeakRef<wxTextCtrl> open(editor);
    ASSERT_TRUE(testsupport::RealKey(editor, key));
    ASSERT_TRUE(PumpUntil([&] { return !open || !open->IsShown(); })) << "the key did not end the edit";
    testsupport::PumpEvents();
  }
};

// Enter keeps the typed code and gives the list the focus back; Tab keeps it
// and goes on to edit the code's description; Escape puts the old code back.
// The window stays open through all of them, a Tab on the empty input row
// adds no code, and Import reads the codes as typed, in hexadecimal.
TEST_F(DecodeGridKeysTest, EnterAndTabKeepTheTypedCodeEscapeRestoresIt) {
  WithDecodeWindow([&](CCodeModePage* page) {
    CIRGridCtrl* grid = page->GetGrid();
    grid->ResetRows();
    ASSERT_NO_FATAL_FAILURE(DecodeNecPress(page));  // Import takes a decoded protocol
    ASSERT_TRUE(testsupport::Activate(page));

    wxTextCtrl* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartTypingCode(grid, 1, "45", &editor));
    ASSERT_NO_FATAL_FAILURE(EndEditWith(editor, WXK_RETURN));
    EXPECT_EQ(grid->GetItemText(1, kCode), "0x45");
    EXPECT_EQ(grid->GetRowCount(), 3) << "header, the code, the input row";
    EXPECT_EQ(wxWindow::FindFocus(), grid);

    ASSERT_NO_FATAL_FAILURE(StartTypingCode(grid, 2, "1a", &editor));
    ASSERT_NO_FATAL_FAILURE(EndEditWith(editor, WXK_TAB));
    EXPECT_EQ(grid->GetItemText(2, kCode), "0x1a");
    EXPECT_EQ(grid->GetFocusCell(), CCellID(2, kText));
    wxTextCtrl* text = WaitForEditor(grid, 2, kText);
    ASSERT_TRUE(text) << "the edit goes on in the description";
    ASSERT_TRUE(testsupport::RealType(text, "Mute"));
    ASSERT_TRUE(PumpUntil([&] { return text->GetValue() == "Mute"; })) << text->GetValue();
    ASSERT_NO_FATAL_FAILURE(EndEditWith(text, WXK_RETURN));
    EXPECT_EQ(grid->GetItemText(2, kText), "Mute");

    ASSERT_NO_FATAL_FAILURE(StartTypingCode(grid, 1, "77", &editor));
    ASSERT_NO_FATAL_FAILURE(EndEditWith(editor, WXK_ESCAPE));
    EXPECT_EQ(grid->GetItemText(1, kCode), "0x45");
    EXPECT_TRUE(page->IsShown()) << "Escape ended the window, not the edit";

    // Tab on the list itself moves the focus on; it opens no editor that
    // would leave a code of 0 in the input row.
    GridRect input;
    ASSERT_TRUE(grid->GetCellRect(3, kCode, &input));
    ASSERT_TRUE(testsupport::RealClick(grid, wxPoint(input.left + input.Width() / 2, input.top + 2)));
    ASSERT_EQ(grid->GetFocusCell(), CCellID(3, kCode));
    ASSERT_TRUE(testsupport::RealKey(grid, WXK_TAB));
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != grid; })) << "the focus stays on the list";
    testsupport::PumpEvents();
    EXPECT_EQ(grid->GetItemText(3, kCode), "");
    EXPECT_EQ(grid->GetRowCount(), 4);

    recorder.boxes.clear();
    ASSERT_TRUE(testsupport::RealClick(page->GetClientWindow()->FindWindow(CCodeModePage::kImportId)));
    ASSERT_TRUE(PumpUntil([&] {
      return !recorder.boxes.empty() &&
             recorder.boxes.back().text.StartsWith(GetLangText("IDS_IMPORT_SUCCESS"));
    }));
    std::vector<std::uint16_t> codes;
    std::vector<wxString> texts;
    int position = 0;
    std::uint16_t code = 0;
    wxString keyText;
    for (g_DocManage.GetFirstKeyValue(position); g_DocManage.GetNextKeyValue(position, code, keyText);) {
      codes.push_back(code);
      texts.push_back(keyText);
    }
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x45, 0x1a}));
    EXPECT_EQ(texts, (std::vector<wxString>{"", "Mute"}));
  });
}

}  // namespace
