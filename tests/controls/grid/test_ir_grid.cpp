// The IR code grid under Xvfb: input rows that fill and grow up to the row
// limit, the hexadecimal and numeric code cells, and the row buttons that
// ask the page (WM_KEY_CELL_EDIT) whether to delete their row.
#include "GridInputSupport.h"
#include "GridTestSupport.h"

#include "UiEvents.h"
#include "controls/grid/IRGridCtrl.h"

#include <wx/panel.h>

using namespace gridtest;

namespace {

// A page that answers WM_KEY_CELL_EDIT and remembers what it was asked.
class CCodePage : public wxPanel {
 public:
  // The panel is 600 x 440 at the origin. Its handler records each question's row and text and
  // sets answer as the result.
  explicit CCodePage(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(600, 440)) {
    Bind(WM_KEY_CELL_EDIT, [this](CKeyCellEditEvent& event) {
      rows.push_back(event.GetRow());
      texts.push_back(event.GetText());
      event.SetResult(answer);
    });
  }
  // The result the grid receives: the tests show 1 deletes the row and 0 keeps it.
  long answer = 0;
  std::vector<int> rows;
  std::vector<wxString> texts;
};

class IRGridTest : public GridFixture {
 protected:
  void SetUp() override {
    GridFixture::SetUp();
    page = new CCodePage(frame);
    // The grid is created inside the page, so the page's WM_KEY_CELL_EDIT handler receives its
    // row-button questions.
    ir = new CIRGridCtrl();
    ir->Create(page, 1001, wxPoint(0, 0), wxSize(420, 400));
    testsupport::PumpEvents();
  }
  // Types a code into the code cell of row, the way a user does.
  void EnterCode(int row, const wxString& code) {
    // A click focuses the cell, and the first character pressed on the grid opens the in-place
    // editor with it. The rest is typed into that editor, Return commits, and Settle lets the
    // follow-up events run.
    ClickAt(ir, CellCentre(ir, row, CIRGridCtrl::kCodeColumn));
    PressKey(ir, code[0], code[0]);
    CInPlaceEdit* editor = EditorOf(ir, row, CIRGridCtrl::kCodeColumn);
    ASSERT_NE(editor, nullptr) << "row " << row;
    testsupport::TypeText(editor, code.Mid(1));
    testsupport::TypeKey(editor, WXK_RETURN, WXK_RETURN);
    Settle();
  }
  void PressButton(int row) {
    Render(ir);  // buttons know where they are once drawn
    ClickAt(ir, CellCentre(ir, row, CIRGridCtrl::kButtonColumn));
  }
  wxString Numbers() {
    wxString numbers;
    // Column 0 of each row after the header, each followed by a space, e.g. "1 2 3 ".
    for (int row = 1; row < ir->GetRowCount(); ++row) numbers += ir->GetItemText(row, 0) + " ";
    return numbers;
  }

  CCodePage* page = nullptr;
  CIRGridCtrl* ir = nullptr;
};

TEST_F(IRGridTest, InputRowsGetAButtonWhenFilledAndANewEmptyRowFollows) {
  ir->InitCodeGrid(CIRGridCtrl::kInputMode);
  // Input mode starts with the header and one empty input row.
  ASSERT_EQ(ir->GetRowCount(), 2);
  EXPECT_EQ(ir->GetButtonCaption(), "IDS_DELETE");
  EXPECT_FALSE(ir->IsCellEditable(0, 1)) << "header";
  EXPECT_TRUE(ir->IsCellEditable(1, 1));
  EnterCode(1, "0x1f");
  EXPECT_EQ(ir->GetItemText(1, 1), "0x1f");
  // Filling row 1 puts a button in column 3 and appends an empty row 2, which gets no button until
  // it is filled.
  EXPECT_NE(dynamic_cast<CIRCellButton*>(ir->GetCell(1, 3)), nullptr);
  ASSERT_EQ(ir->GetRowCount(), 3);
  EXPECT_EQ(dynamic_cast<CIRCellButton*>(ir->GetCell(2, 3)), nullptr);

  EnterCode(2, "12");
  EXPECT_EQ(ir->GetItemText(2, 1), "0x12") << "digits are read as hexadecimal, as the key page reads codes";
  EnterCode(3, "25");
  CInPlaceEdit* editor = nullptr;
  ClickAt(ir, CellCentre(ir, 4, 1));
  PressKey(ir, '2', '2');
  editor = EditorOf(ir, 4, 1);
  ASSERT_NE(editor, nullptr);
  // After the '2' that opened the editor, "56" is accepted and 'g' refused.
  testsupport::TypeText(editor, "56g");
  EXPECT_EQ(editor->GetValue(), "256") << "g is refused";
  // Moving focus away commits "256" to row 4 and appends row 5, so the numbers run 1 to 5.
  testsupport::MoveFocus(editor, ir);
  EXPECT_EQ(Numbers(), "1 2 3 4 5 ");
}

TEST_F(IRGridTest, AClearedCodeShowsZeroAndAddsNoRow) {
  ir->InitCodeGrid(CIRGridCtrl::kInputMode);
  ir->SetHexCodes(false);
  // With hex codes off, ResetRows rebuilds the rows with a numeric code cell.
  ir->ResetRows();
  ASSERT_EQ(ir->GetRowCount(), 2);
  ASSERT_NE(dynamic_cast<CGridCellNumeric*>(ir->GetCell(1, 1)), nullptr);
  EnterCode(1, "4a2");
  EXPECT_EQ(ir->GetItemText(1, 1), "42") << "the numeric cell takes digits only";
  ClickAt(ir, CellCentre(ir, 2, 1));
  PressKey(ir, WXK_BACK, WXK_BACK);
  ClickAt(ir, CellCentre(ir, 1, 1));
  // The second click on the already focused cell opens its editor.
  ClickAt(ir, CellCentre(ir, 1, 1));
  CInPlaceEdit* editor = EditorOf(ir, 1, 1);
  ASSERT_NE(editor, nullptr);
  editor->Clear();
  testsupport::TypeKey(editor, WXK_RETURN, WXK_RETURN);
  Settle();
  // The cleared code is stored as "0", and the grid still has three rows, so no extra row was
  // added.
  EXPECT_EQ(ir->GetItemText(1, 1), "0");
  EXPECT_EQ(ir->GetRowCount(), 3);
}

TEST_F(IRGridTest, AFullGridStopsGrowingAndADeletedRowBringsTheInputRowBack) {
  ir->InitCodeGrid(CIRGridCtrl::kInputMode);
  // Four rows allow the header and three codes; once they are filled no input row follows and
  // AppendRow returns 0.
  ir->SetMaxRows(4);
  EnterCode(1, "1");
  EnterCode(2, "2");
  EnterCode(3, "3");
  ASSERT_EQ(ir->GetRowCount(), 4) << "header and three filled rows, no input row";
  EXPECT_EQ(ir->AppendRow(false), 0);

  page->answer = 1;
  // With answer 1, the page is asked about row 2 and its text "0x02". The row is removed, the row
  // below moves up, and an empty input row returns, so the count stays 4 and the numbers run 1 to
  // 3.
  PressButton(2);
  ASSERT_EQ(page->rows, std::vector<int>{2});
  EXPECT_EQ(page->texts, std::vector<wxString>{"0x02"});
  ASSERT_EQ(ir->GetRowCount(), 4) << "row 2 went, an empty input row came back";
  EXPECT_EQ(ir->GetItemText(2, 1), "0x03");
  EXPECT_EQ(ir->GetItemText(3, 1), "");
  EXPECT_EQ(Numbers(), "1 2 3 ");
  EXPECT_EQ(ir->GetMouseMode(), MOUSE_NOTHING);
}

TEST_F(IRGridTest, APageThatAnswersZeroKeepsTheRow) {
  // In display mode AppendRow returns 1 for each added row, and the codes are set directly.
  ir->InitCodeGrid(CIRGridCtrl::kDisplayMode);
  EXPECT_EQ(ir->GetButtonCaption(), "IDS_INPUT");
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(ir->AppendRow(false), 1);
    ir->SetCellText(i + 1, 1, wxString::Format("0x%02x", i + 0x40));
  }
  EXPECT_FALSE(ir->IsCellEditable(1, 1)) << "codes are read-only in display mode";
  page->answer = 0;
  PressButton(2);
  EXPECT_EQ(page->rows, std::vector<int>{2});
  EXPECT_EQ(page->texts, std::vector<wxString>{"0x41"});
  EXPECT_EQ(ir->GetRowCount(), 4);
  auto* button = dynamic_cast<CIRCellButton*>(ir->GetCell(2, 3));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->IsPressed()) << "released with the mouse button";

  int row = 0;
  wxString code;
  wxString text;
  // GetNextRow returns false on the last row, but the code is appended before that check, so the
  // last row's code is included.
  ASSERT_TRUE(ir->GetFirstRow(&row));
  wxString walked;
  while (true) {
    const bool more = ir->GetNextRow(&row, &code, &text);
    walked += code + ";";
    if (!more) break;
  }
  EXPECT_EQ(walked, "0x40;0x41;0x42;");
  ir->ResetRows();
  // In display mode ResetRows leaves only the header row.
  EXPECT_EQ(ir->GetRowCount(), 1);
  const wxImage image = Render(ir);
  SaveArtifact(image, "ir_grid_display");
}

TEST_F(IRGridTest, WideGridSizesItsColumnsFromTheClientWidth) {
  ir->InitWideCodeGrid();
  EXPECT_EQ(ir->GetMaxRows(), 500);
  EXPECT_EQ(ir->GetColumnWidth(0), 50);
  // Column 1 takes the client width minus 101, e.g. a client width of 400 would give 299.
  EXPECT_EQ(ir->GetColumnWidth(1), ir->GetClientSize().x - 101);
  EXPECT_EQ(ir->GetColumnWidth(3), 50);
  // SetColumnWidths(30) sets column 2 to 30 and column 1 to 50.
  ir->SetColumnWidths(30);
  EXPECT_EQ(ir->GetColumnWidth(1), 50);
  EXPECT_EQ(ir->GetColumnWidth(2), 30);
}

}  // namespace
