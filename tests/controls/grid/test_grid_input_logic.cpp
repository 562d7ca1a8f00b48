// The grid's input rules without a display: clipboard text, paste planning,
// sorting, keyboard moves, the hexadecimal editor, title tips, print pages.
#include "controls/grid/GridClipboardText.h"
#include "controls/grid/GridNavigation.h"
#include "controls/grid/GridPrintLayout.h"
#include "controls/grid/GridSort.h"
#include "controls/grid/InPlaceEditRules.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A 4 x 4 block of texts "rc"; hidden rows and columns by size 0.
struct TextTable {
  // Sizes per index; a size of 0 marks a row or column as hidden.
  std::vector<int> heights{20, 20, 20, 20};
  std::vector<int> widths{50, 50, 50, 50};
  // Cells listed here are unselected; any cell not in the map counts as selected.
  std::map<std::pair<int, int>, bool> unselected;

  GridTextSource Source() const {
    GridTextSource source;
    // The lambdas capture this, so a source is valid only while its table is alive.
    source.rowHeight = [this](int row) { return heights[row]; };
    source.columnWidth = [this](int col) { return widths[col]; };
    source.isSelected = [this](int row, int col) { return !unselected.count({row, col}); };
    // Text is row then column, e.g. row 1, column 2 gives "12".
    source.text = [](int row, int col) { return wxString::Format("%d%d", row, col); };
    return source;
  }
};

}  // namespace

TEST(GridClipboardText, TabsBetweenFieldsCrLfBetweenRowsAndNothingAfterTheLast) {
  TextTable table;
  // Range (1,1)-(2,3) gives two rows of three fields, joined by tabs and CR LF, with no line end
  // after the last row.
  EXPECT_EQ(BuildGridClipboardText(CellRange(1, 1, 2, 3), table.Source()), "11\t12\t13\r\n21\t22\t23");
  EXPECT_EQ(BuildGridClipboardText(CellRange(2, 2, 2, 2), table.Source()), "22");
  // A default CellRange produces empty text.
  EXPECT_EQ(BuildGridClipboardText(CellRange(), table.Source()), "");
}

TEST(GridClipboardText, HiddenColumnsAndRowsGiveNoFieldUnselectedCellsAnEmptyOne) {
  TextTable table;
  table.widths[2] = 0;
  table.heights[1] = 0;
  // Hidden column 2 and hidden row 1 are skipped entirely. Unselected cell (2,3) still gives a
  // field, but an empty one, which leaves the trailing tab in "21\t".
  table.unselected[{2, 3}] = true;
  EXPECT_EQ(BuildGridClipboardText(CellRange(0, 1, 2, 3), table.Source()), "01\t03\r\n21\t");
}

TEST(GridClipboardText, PasteSplitsAtTabsCommasAndLineFeedsAndTrims) {
  // Commas and tabs both separate fields, spaces around fields are trimmed, and "\r\n" ends a
  // line.
  const auto lines = SplitGridPasteText("1,2\t3\r\n  a \t b\r\n");
  ASSERT_EQ(lines.size(), 2u) << "the empty rest after the last line feed is no line";
  EXPECT_EQ(lines[0], (std::vector<wxString>{"1", "2", "3"}));
  EXPECT_EQ(lines[1], (std::vector<wxString>{"a", "b"}));
  EXPECT_TRUE(SplitGridPasteText("").empty());
  // Text without a line end is still one line.
  EXPECT_EQ(SplitGridPasteText("x").size(), 1u);
}

TEST(GridClipboardText, PastePlanSkipsHiddenCellsAndDropsWhatRunsPastTheGrid) {
  const std::vector<int> heights{20, 20, 0, 20};
  const std::vector<int> widths{20, 20, 0, 20};
  const auto rowHeight = [&](int row) { return heights[row]; };
  const auto columnWidth = [&](int col) { return widths[col]; };
  // Pasting at (1,1) into a 4 x 4 grid skips hidden row 2 and column 2, so "a" and "b" land in
  // columns 1 and 3 and "c" has no column left. The second line goes to row 3, and "f" has no row
  // left.
  const auto writes =
      PlanGridPaste(SplitGridPasteText("a\tb\tc\r\nd\te\r\nf"), 1, 1, 4, 4, rowHeight, columnWidth);
  std::vector<std::tuple<int, int, wxString>> got;
  for (const auto& write : writes) got.emplace_back(write.row, write.col, write.text);
  const std::vector<std::tuple<int, int, wxString>> expected{
      {1, 1, "a"}, {1, 3, "b"}, {3, 1, "d"}, {3, 3, "e"}};
  EXPECT_EQ(got, expected) << "c and the line f run past the last column and row";
}

TEST(GridSort, QuickSortMovesWholeRowsBothWays) {
  // Rows are heap items that travel with their row, as cells do.
  std::vector<std::unique_ptr<int>> rows;
  for (int value : {5, 3, 9, 1, 3, 7, 2}) rows.push_back(std::make_unique<int>(value));
  GridRowSorter sorter;
  sorter.item = [&](int row) -> const void* { return rows[row].get(); };
  sorter.compare = [](const void* a, const void* b) {
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  };
  sorter.swapRows = [&](int a, int b) { std::swap(rows[a], rows[b]); };
  const auto values = [&]() {
    std::vector<int> out;
    for (const auto& row : rows) out.push_back(*row);
    return out;
  };
  // Rows 1 to 6 inclusive are sorted ascending and row 0 is left alone; false then sorts the same
  // rows descending.
  ASSERT_TRUE(GridQuickSortRows(sorter, 1, 6, true));
  EXPECT_EQ(values(), (std::vector<int>{5, 1, 2, 3, 3, 7, 9})) << "row 0 (fixed) stays";
  ASSERT_TRUE(GridQuickSortRows(sorter, 1, 6, false));
  EXPECT_EQ(values(), (std::vector<int>{5, 9, 7, 3, 3, 2, 1}));
  // A range of a single row (3 to 3) is refused with false.
  EXPECT_FALSE(GridQuickSortRows(sorter, 3, 3, true));
}

TEST(GridSort, VirtualOrderSortIsStableDescendingToo) {
  // Keys by row: rows 1 and 3 tie, as do 2 and 4.
  const std::vector<int> key{0, 1, 2, 1, 2};
  const auto less = [&](int a, int b) { return key[a] < key[b]; };
  std::vector<int> order{0, 1, 2, 3, 4};
  // Sorting from index 1 keeps order[0] in place. With false, keys 2 come first, and ties keep
  // their previous order: 2 before 4, then 1 before 3. With true the order is ascending, again
  // stable.
  GridSortRowOrder(order, 1, less, false);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3}));
  GridSortRowOrder(order, 1, less, true);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2, 4}));
}

class GridNavigationTest : public ::testing::Test {
 protected:
  // 1 fixed row and column; row 3 and column 2 hidden.
  void SetUp() override {
    // Five rows of 20 and five columns of 40 pixels; a size of 0 hides row 3 and column 2.
    geometry.ResizeRows(5, 20);
    geometry.ResizeColumns(5, 40);
    geometry.SetFixedRowCount(1);
    geometry.SetFixedColumnCount(1);
    geometry.SetRowHeight(3, 0);
    geometry.SetColumnWidth(2, 0);
  }
  CCellID Move(CCellID from, GridMoveKey key, bool ctrl = false) {
    // Only the target cell is returned; the wrapped and passOn flags are dropped.
    return ComputeGridKeyMove(geometry, from, key, ctrl).next;
  }
  CGridGeometry geometry;
};

TEST_F(GridNavigationTest, ArrowsSkipHiddenCellsAndStopAtTheFixedOnesAndTheEdges) {
  // Down from row 2 skips hidden row 3 and lands on 4, and down from the last row stays. Up from
  // row 1 stays because row 0 is fixed. Right from column 1 skips hidden column 2. Ctrl+End goes
  // to (4,4) and Ctrl+Home to (1,1).
  EXPECT_EQ(Move({2, 1}, GridMoveKey::Down), CCellID(4, 1));
  EXPECT_EQ(Move({4, 1}, GridMoveKey::Down), CCellID(4, 1));
  EXPECT_EQ(Move({1, 1}, GridMoveKey::Up), CCellID(1, 1));
  EXPECT_EQ(Move({1, 1}, GridMoveKey::Right), CCellID(1, 3));
  EXPECT_EQ(Move({1, 1}, GridMoveKey::Left), CCellID(1, 1));
  EXPECT_EQ(Move({2, 3}, GridMoveKey::Home), CCellID(2, 1));
  EXPECT_EQ(Move({2, 3}, GridMoveKey::End, true), CCellID(4, 4));
  EXPECT_EQ(Move({4, 4}, GridMoveKey::Home, true), CCellID(1, 1));
}

TEST_F(GridNavigationTest, TabWrapsToTheNextRowAndPassesOnAtTheEnd) {
  // Tab from the last column wraps to column 1 of the next visible row, 4 rather than hidden 3,
  // and sets wrapped.
  GridKeyMove move = ComputeGridKeyMove(geometry, {2, 4}, GridMoveKey::Tab, false);
  EXPECT_EQ(move.next, CCellID(4, 1));
  EXPECT_TRUE(move.wrapped);
  move = ComputeGridKeyMove(geometry, {4, 4}, GridMoveKey::Tab, false);
  EXPECT_TRUE(move.passOn) << "Tab in the last cell goes to the dialog";
  // Shift+Tab from the first column goes to the last column of the previous row; from (1,1) it
  // sets passOn instead.
  move = ComputeGridKeyMove(geometry, {2, 1}, GridMoveKey::ShiftTab, false);
  EXPECT_EQ(move.next, CCellID(1, 4));
  EXPECT_TRUE(ComputeGridKeyMove(geometry, {1, 1}, GridMoveKey::ShiftTab, false).passOn);
}

// Digits read as hexadecimal, as the key page reads typed codes; how wide a
// code may be is the grid owner's to say, up to 32 bits.
TEST(InPlaceEditRules, HexEditorTakesHexadecimalDigitsWithOrWithoutTheirPrefix) {
  struct Case {
    const char* text;
    wxChar ch;
    bool accepted;
  };
  // 'x' is taken only right after a single "0". At most eight hex digits are allowed, with the
  // prefix not counted, e.g. "1234567" + '8' is taken but "12345678" + '9' is refused. Leading
  // zeros do not count either, so "0000000000" + '1' is taken.
  const Case cases[] = {
      {"0", 'x', true},         {"1", 'x', false},          {"0x", 'x', false},
      {"", 'x', false},         {"25", '6', true},          {"0x14", '5', true},
      {"1", 'a', true},         {"0x", 'f', true},          {"", 'g', false},
      {"12", '-', false},       {"1234567", '8', true},     {"12345678", '9', false},
      {"0x1234567", '8', true}, {"0x12345678", '0', false}, {"0000000000", '1', true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HexEditAccepts(c.text, c.ch), c.accepted) << c.text << " + " << static_cast<char>(c.ch);
  EXPECT_TRUE(HexEditTextValid("0x1f"));
  EXPECT_TRUE(HexEditTextValid("1245"));
  EXPECT_FALSE(HexEditTextValid("12g"));
  // Nine significant digits exceed the 32-bit limit.
  EXPECT_FALSE(HexEditTextValid("123456789"));
}

TEST(InPlaceEditRules, HexEditorWritesItsDigitsBackAsHexadecimal) {
  // Normalising adds the "0x" prefix and lowercases the digits. It drops leading zeros and pads to
  // at least two digits, so "" and "0x" both give "0x00" and "0012345" gives "0x12345".
  EXPECT_EQ(NormalizeHexEditText("12"), "0x12");
  EXPECT_EQ(NormalizeHexEditText("5"), "0x05");
  EXPECT_EQ(NormalizeHexEditText(""), "0x00");
  EXPECT_EQ(NormalizeHexEditText("0x"), "0x00");
  EXPECT_EQ(NormalizeHexEditText("0XAB"), "0xab");
  EXPECT_EQ(NormalizeHexEditText("0x145"), "0x145");
  EXPECT_EQ(NormalizeHexEditText("0012345"), "0x12345");
}

TEST(InPlaceEditRules, HowTheFirstKeyStartsAnEdit) {
  // A mouse start or Return puts the caret at the end, Backspace deletes the last character, and
  // arrows or space select all; other characters replace the text.
  EXPECT_EQ(ClassifyEditStart(kGridEditByMouse), EditStart::CaretAtEnd);
  EXPECT_EQ(ClassifyEditStart(WXK_RETURN), EditStart::CaretAtEnd);
  EXPECT_EQ(ClassifyEditStart(WXK_BACK), EditStart::DeleteLast);
  EXPECT_EQ(ClassifyEditStart(WXK_LEFT), EditStart::SelectAll);
  EXPECT_EQ(ClassifyEditStart(' '), EditStart::SelectAll);
  // Characters that share their codes with navigation keys elsewhere still type.
  for (int ch : {'7', '$', '%', '&', '(', '!'})
    EXPECT_EQ(ClassifyEditStart(ch), EditStart::ReplaceWithChar) << ch;
}

TEST(InPlaceEditRules, TitleTipOnlyForTextThatDoesNotFit) {
  // With bounds 10 and 110, a width of 90 fits and 101 does not; a nonzero last argument asks for
  // a tip even when the text fits.
  EXPECT_FALSE(TitleTipNeeded(10, 110, 90, 0));
  EXPECT_TRUE(TitleTipNeeded(10, 110, 101, 0));
  EXPECT_TRUE(TitleTipNeeded(10, 110, 90, 4));
}

TEST(GridPrintLayout, RowsFillPagesAndAnOversizedRowGetsAPageOfItsOwn) {
  const std::vector<int> heights{10, 30, 30, 30, 100, 10};
  const auto size = [&](int i) { return heights[i]; };
  // Row 0 fixed; pages of 60: {1,2} {3} {4} {5}.
  EXPECT_EQ(CountPrintPages(1, 6, 60, size), 4);
  EXPECT_EQ(FirstIndexOfPage(1, 6, 60, 1, size), 1);
  EXPECT_EQ(FirstIndexOfPage(1, 6, 60, 2, size), 3);
  EXPECT_EQ(FirstIndexOfPage(1, 6, 60, 3, size), 4);
  EXPECT_EQ(FirstIndexOfPage(1, 6, 60, 4, size), 5);
  // With start and end both 1 there are no data rows.
  EXPECT_EQ(CountPrintPages(1, 1, 60, size), 1) << "a grid without data rows prints one page";
}
