// The key-command table against hand-written expected files, its refusals,
// and the key cells and code slots it is made from.
#include "keys/KeyCommandTable.h"

#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/AppContext.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "Golden.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <initializer_list>
#include <utility>

namespace {

// Folder of the hand-written expected tables in the source tree; the trailing slash lets a case's
// file name be appended directly.
const wxString kGolden = wxString(OLV_SOURCE_DIR) + "/tests/fixtures/keys/table/";

// A step keypad of lines key lines with the first active in use. Row r holds lines - r cells, so
// Step(4, 2) has 4 + 3 + 2 + 1 = 10 cells, with cells 0 and 1 of row 0 and cell 4 of row 1 in use.
stKeypadShape Step(int lines, int active) {
  stKeypadShape shape;
  shape.lines = lines;
  shape.active = active;
  return shape;
}

// A matrix keypad: lines carries the column count and active the columns in use, and cells are
// numbered row by row. Matrix(3, 2, 1, false) has 12 cells with 0 and 1 in use; its table has 9
// entries without vss and 12 with it.
stKeypadShape Matrix(int columns, int activeColumns, int activeRows, bool vss) {
  stKeypadShape shape;
  shape.matrix = true;
  shape.lines = columns;
  shape.active = activeColumns;
  shape.activeRows = activeRows;
  shape.vssLine = vss;
  return shape;
}

// One expected file: the keypad, the chip name, the codes put into cells as (cell, code) pairs,
// and the names of codes for the comment lines.
struct stGoldenCase {
  const char* file;
  stKeypadShape shape;
  const char* mcu;
  std::vector<std::pair<int, std::int32_t>> codes;
  KeyNameMap names;
};

// A failed read is recorded but not fatal, so the remaining cases still run.
std::string ReadBytes(const wxString& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// Points the program's install paths at the source tree's install folder and sets the current and
// default language sections alike before any message is looked up; dir gives each test its own
// folder for written files.
class KeyCommandTable : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
  }
  testsupport::TempDir dir;
};

TEST_F(KeyCommandTable, MatchesTheHandWrittenTables) {
  // The largest keypad, Matrix(8, 8, 9, true): 8 columns by 9 rows make 72 cells, each holding its
  // own index as its code.
  std::vector<std::pair<int, std::int32_t>> largest;
  for (int cell = 0; cell < 72; ++cell) largest.emplace_back(cell, cell);
  std::vector<std::pair<int, std::int32_t>> fiveLines;
  // The 15 cells in use of Step(16, 5). Rows start at 0, 16, 31, 45 and 58, after 16, 15, 14 and
  // 13 cells, with 5, 4, 3, 2 and 1 keys in use, coded from 0x81 upward in key order.
  int code = 0x81;
  for (const int cell : {0, 1, 2, 3, 4, 16, 17, 18, 19, 31, 32, 33, 45, 46, 58})
    fiveLines.emplace_back(cell, code++);
  fiveLines.emplace_back(5, 0x55);  // outside the lines in use
  // The partial step case puts codes in cell 3 (a column not in use) and cell 9 (row 3, not in
  // use) and names 0x00, which no cell holds. The first matrix case puts codes in cell 2 (column
  // 2) and cell 9 (row 3), both outside the active area, and one case names its chip in lower
  // case.
  const stGoldenCase cases[] = {
      {"step3_full_qk21b.ASM",
       Step(3, 3),
       "QK21B0510",
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}},
       {{1, "Power"}, {3, "Mute"}, {6, "Vol+"}}},
      {"step4_partial_qk21a.ASM",
       Step(4, 3),
       "QK21A0510",
       {{0, 0x45}, {2, 0x1a}, {3, 0x77}, {4, 0x46}, {7, 0xff}, {9, 0x10}},
       {{0x00, "Zero"}, {0x45, "Power"}, {0x46, "Mute"}, {0xff, "Off"}}},
      {"matrix3_novss_qk21c.ASM",
       Matrix(3, 2, 2, false),
       "QK21C0510",
       {{0, 0x10}, {1, 0x11}, {2, 0x99}, {4, 0x13}, {9, 0x50}},
       {{0x10, "Up"}, {0x13, "Down"}}},
      {"matrix3_vss_qk21c.ASM",
       Matrix(3, 3, 2, true),
       "qk21c0510",
       {{0, 0x20}, {1, 0x21}, {2, 0x22}, {3, 0x23}, {4, 0x24}, {5, 0x25}},
       {{0x21, "A"}, {0x25, "B"}}},
      {"matrix8_vss_largest.ASM",
       Matrix(8, 8, 9, true),
       "QK37A0660",
       largest,
       {{0x00, "Power"}, {0x09, "Menu"}, {0x47, "Last"}}},
      {"step16_five_lines.ASM", Step(16, 5), "QK21D0660", fiveLines, {}},
  };
  for (const stGoldenCase& c : cases) {
    // Fresh slots per case; the writer sees them through All().
    CKeySlotTable slots;
    for (const auto& [cell, value] : c.codes) slots.Set(cell, value);
    stKeyTableInput input;
    input.shape = c.shape;
    input.slots = &slots.All();
    // Every code in these cases fits in 8 bits, so none is refused.
    input.commandBits = 8;
    input.mcu = c.mcu;
    const wxString path = dir.File(c.file);
    // A failed write stops the test, since there would be no file to compare.
    ASSERT_TRUE(WriteKeyCommandTable(path, input, c.names)) << c.file;
    EXPECT_TRUE(testsupport::MatchesGoldenFile(ReadBytes(path), std::string((kGolden + c.file).utf8_str())));
  }
}

TEST_F(KeyCommandTable, NamesWithLineBreaksStayOnTheirCommentLine) {
  CKeySlotTable slots;
  slots.Set(0, 7);
  const stKeyTableInput input{Step(1, 1), &slots.All(), 8, "X"};
  std::vector<stKeyTableEntry> entries;
  stKeyTableFailure failure;
  // The CR and the LF each become one space, keeping the name on its comment line: entry 0 shows
  // as "0:A  B" followed by the two spaces that end an entry.
  ASSERT_TRUE(CollectKeyTableEntries(input, {{7, "A\r\nB"}}, entries, failure));
  EXPECT_EQ(FormatTableRow(entries, 0, 1, 1), "0:A  B  ");
}

TEST_F(KeyCommandTable, RefusesCodesWiderThanTheCommandWithItsOwnMessageAndNoFile) {
  // Each pair of cases brackets a limit: 0xFF and 0x100 at 8 bits, 0xF and 0x1F at 4 bits, 0 alone
  // at 0 bits. At 16 bits 0xFF passes while 0x1234 is refused, so the one-byte entry limits a
  // wider command.
  struct {
    int bits;
    std::int32_t code;
    bool fits;
  } const cases[] = {
      {8, 0xFF, true},
      {8, 0x100, false},
      {4, 0xF, true},
      {4, 0x1F, false},
      // A table entry is one byte, however wide the command.
      {16, 0xFF, true},
      {16, 0x1234, false},
      {0, 0, true},
      {0, 1, false},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so it holds only the messages this case shows.
    testsupport::CMessageRecorder boxes;
    CKeySlotTable slots;
    slots.Set(0, 0);
    slots.Set(2, c.code);  // the third key in use of a 2-line step keypad
    stKeyTableInput input{Step(2, 2), &slots.All(), c.bits, "QK21A0510"};
    const wxString path = dir.File("Table.ASM");
    // Removes the previous case's file, so the existence check below reflects this write alone.
    if (wxFileName::FileExists(path)) wxRemoveFile(path);
    EXPECT_EQ(WriteKeyCommandTable(path, input, {}), c.fits) << c.bits << " " << c.code;
    // A refused code leaves no file behind.
    EXPECT_EQ(wxFileName::FileExists(path), c.fits);
    if (c.fits) {
      EXPECT_TRUE(boxes.boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The single message names the key as S2 and gives the code in upper-case hex with an H
    // suffix, as in 100H or 1234H.
    EXPECT_NE(boxes.boxes[0].text.Find(wxString::Format("S%d", 2)), wxNOT_FOUND) << boxes.boxes[0].text;
    EXPECT_NE(boxes.boxes[0].text.Find(wxString::Format("%XH", c.code)), wxNOT_FOUND) << boxes.boxes[0].text;
  }
}

// The touch chip's table: an entry per touch key in order, 0 for one not in
// use or without a code, whatever the cells hold.
TEST_F(KeyCommandTable, TheTouchChipHasAnEntryPerTouchKey) {
  CKeySlotTable slots;
  slots.Set(0, 0x33);
  // The cell holds 0x33, yet with touch set the entries come from touchCodes alone, and entry 0 is
  // 045H.
  stKeyTableInput input{Step(3, 3), &slots.All(), 8, "QK37B0640"};
  input.touch = true;
  input.touchCodes = {0x45, kNoKeyCode, 0x1a, kNoKeyCode, kNoKeyCode, kNoKeyCode, kNoKeyCode, 0x80};
  std::vector<stKeyTableEntry> entries;
  stKeyTableFailure failure;
  ASSERT_TRUE(CollectKeyTableEntries(input, {{0x1a, "Mute"}}, entries, failure));
  ASSERT_EQ(entries.size(), 8u);
  // Row kind 0 prints every entry's code as three lower-case hex digits and H. Kind 1 lists only
  // named entries as index, colon and name: entry 2 is 0x1a, named Mute.
  EXPECT_EQ(FormatTableRow(entries, 0, 8, 0),
            "045H,      000H,      01aH,      000H,      000H,      000H,      000H,      080H");
  EXPECT_EQ(FormatTableRow(entries, 0, 8, 1), "2:Mute  ");

  // A touch code above a byte is refused, with its touch key index, 7, in the failure.
  input.touchCodes[7] = 0x100;
  EXPECT_FALSE(CollectKeyTableEntries(input, {}, entries, failure));
  EXPECT_EQ(failure.kind, stKeyTableFailure::kCodeTooWide);
  EXPECT_EQ(failure.cell, 7);
}

TEST_F(KeyCommandTable, AnUncreatableFileIsNamedThenTheKeyError) {
  testsupport::CMessageRecorder boxes;
  CKeySlotTable slots;
  // Empty slots and no chip name, so the only failure is the folders missing under dir.
  stKeyTableInput input{Step(2, 2), &slots.All(), 8, ""};
  const wxString path = dir.File("missing/folder/Table.ASM");
  EXPECT_FALSE(WriteKeyCommandTable(path, input, {}));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  // First the creation message with the path put into its text; then a second message whose number
  // placeholder is filled in (it holds an 8 and no raw %d).
  EXPECT_EQ(boxes.boxes[0].text, wxString::Format(GetLangText("IDS_CREATE_TABLE_FAILED"), path));
  EXPECT_NE(boxes.boxes[1].text.Find("8"), wxNOT_FOUND);
  EXPECT_EQ(boxes.boxes[1].text.Find("%d"), wxNOT_FOUND);
}

// A code kept wider than a byte names no entry (its low byte is another
// key's code), and of two keys with one code the first names it.
TEST(KeyNames, AreTheFirstSavedKeyOfEachCodeAnEntryHolds) {
  CDocManage doc;
  doc.AddKeyValue(0x1A, "Vol+");
  doc.AddKeyValue(0x45, "Power");
  doc.AddKeyValue(0x1245, "High");
  doc.AddKeyValue(0x45, "Power 2");
  const KeyNameMap names = KeyNamesOf(doc);
  // Exactly two codes remain: 0x1245 and the repeated 0x45 add nothing.
  EXPECT_EQ(names, (KeyNameMap{{0x1A, "Vol+"}, {0x45, "Power"}}));
}

TEST(KeyCells, NumberRowsOfStepAndMatrixKeypads) {
  const stKeypadShape step = Step(4, 2);
  // Step(4, 2): row 0 holds cells 0-3, row 1 cells 4-6, row 2 cells 7-8 and row 3 cell 9. So cell
  // 8 is row 2, column 1, and (3, 1) is no cell.
  EXPECT_EQ(step.CellCount(), 10);
  EXPECT_EQ(step.CellIndex(1, 0), 4);
  EXPECT_EQ(step.CellIndex(3, 0), 9);
  EXPECT_EQ(step.CellIndex(3, 1), -1);
  EXPECT_EQ(step.ActiveCells(), (std::vector<int>{0, 1, 4}));
  int row = -1, column = -1;
  ASSERT_TRUE(step.CellAt(8, row, column));
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(2, 1));

  const stKeypadShape matrix = Matrix(3, 2, 1, false);
  // Matrix(3, 2, 1, false): 3 columns by 4 rows make 12 cells, and its table has 9 entries. With
  // the VSS row on it has 12, and a 16-line step table is the full slot count.
  EXPECT_EQ(matrix.CellCount(), 12);
  EXPECT_EQ(matrix.RowCount(), 4);
  EXPECT_EQ(matrix.TableLength(), 9);
  EXPECT_EQ(Matrix(3, 2, 1, true).TableLength(), 12);
  EXPECT_EQ(Step(16, 0).TableLength(), kKeySlotCount);
  EXPECT_EQ(matrix.ActiveCells(), (std::vector<int>{0, 1}));
}

TEST(KeyCells, LineMapsTieTheFirstRowToVss) {
  EXPECT_EQ(StepLineMaps(4, true, false).rows, (std::vector<int>{-1, 3, 2, 1}));
  EXPECT_EQ(StepLineMaps(4, false, false).rows, (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(StepLineMaps(4, false, true).rows, (std::vector<int>{-1, 3, 2, 1}));
  EXPECT_EQ(MatrixLineMaps(3, true).rows, (std::vector<int>{-1, 3, 4, 5}));
  EXPECT_EQ(MatrixLineMaps(3, false).rows, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(MatrixLineMaps(3, false).columns, (std::vector<int>{0, 1, 2}));
}

// The keys of a step keypad in use, in key order, as the line pairs they
// close: the line of the key's column and that of its row (-1: VSS). Every
// pair of key lines (and each key line with VSS, when row 0 is tied to it)
// once, each line one that holds a pin.
TEST(KeyCells, StepKeysCloseTwoOfTheKeyLinesInUse) {
  using Keys = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    bool generalRemote, vssLine;
    int keyLines, limit;
    Keys keys;
  };
  // Three key lines plus VSS give the six pairs of four nodes.
  const Keys toVss = {{0, -1}, {1, -1}, {2, -1}, {0, 2}, {1, 2}, {0, 1}};
  const Case cases[] = {
      {"general", true, false, 3, 16, toVss},
      {"LCD, VSS line on", false, true, 3, 6, toVss},
      {"LCD, VSS line off", false, false, 4, 6, {{0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {0, 1}}},
      {"LCD, VSS line off, one line", false, false, 1, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int columns = StepColumns(c.keyLines, c.generalRemote, c.vssLine);
    // The shape is as wide as limit allows but has only columns in use, so ActiveCells yields just
    // the keys these lines close.
    const stKeypadShape shape = Step(StepColumns(c.limit, c.generalRemote, c.vssLine), columns);
    const stKeyLineMaps maps = StepLineMaps(columns, c.generalRemote, c.vssLine);
    Keys keys;
    for (int cell : shape.ActiveCells()) {
      int row = 0, column = 0;
      ASSERT_TRUE(shape.CellAt(cell, row, column));
      // The maps must cover every active cell before they are indexed.
      ASSERT_LT(static_cast<std::size_t>(column), maps.columns.size());
      ASSERT_LT(static_cast<std::size_t>(row), maps.rows.size());
      keys.emplace_back(maps.columns[column], maps.rows[row]);
    }
    EXPECT_EQ(keys, c.keys);
  }
}

TEST(KeyCells, HitTestIsStrictlyInsideActiveCellsOnly) {
  const stKeypadShape step = Step(3, 2);
  const stKeyCellGeometry geometry{40};
  int row = -1, column = -1;
  // Column 1 of row 0 lies at x = 78. x = 17 is on the cell's edge and is refused, and x = 138
  // lies in column 2, which is not in use.
  EXPECT_TRUE(HitTestKeyCell(step, geometry, 18 + 60, 30, 0, 0, row, column));
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 1));
  EXPECT_FALSE(HitTestKeyCell(step, geometry, 17, 30, 0, 0, row, column));        // on the left edge
  EXPECT_FALSE(HitTestKeyCell(step, geometry, 18 + 120, 30, 0, 0, row, column));  // cell 2 not in use
  // With 40 as the sixth argument, y = 40 is taken as row 1, column 0.
  EXPECT_TRUE(HitTestKeyCell(step, geometry, 18, 30 + 50 - 40, 0, 40, row, column));
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 0));
}

TEST(KeySlots, EditorTextIsHexAndEmptyIsNoCode) {
  // Editor text is read as hex, so "10" is 16, and is written back in lower case; empty text and
  // kNoKeyCode map to each other.
  EXPECT_EQ(CKeySlotTable::ParseEditorText("1A"), 26);
  EXPECT_EQ(CKeySlotTable::ParseEditorText(""), kNoKeyCode);
  EXPECT_EQ(CKeySlotTable::ParseEditorText("10"), 16);
  EXPECT_EQ(CKeySlotTable::EditorText(26), "1a");
  EXPECT_EQ(CKeySlotTable::EditorText(kNoKeyCode), "");
}

TEST(KeySlots, TrimAndVssShiftKeepCodesWithTheirKeys) {
  CKeySlotTable slots;
  // Every slot holds its own index, so where a value lands shows where it moved.
  for (int i = 0; i < kKeySlotCount; ++i) slots.Set(i, i);
  // Trimming to Matrix(3, 2, 2, false) clears cell 2 (column 2) and cell 6 (row 2), keeps cell 1,
  // and leaves slots past the keypad alone.
  slots.TrimOutside(Matrix(3, 2, 2, false));
  EXPECT_EQ(slots.Get(1), 1);
  EXPECT_EQ(slots.Get(2), kNoKeyCode);
  EXPECT_EQ(slots.Get(6), kNoKeyCode);
  EXPECT_EQ(slots.Get(20), 20);  // beyond the keypad

  // Switching the VSS row on moves each code down one row of 3 slots: slot 4 gets cell 1's code,
  // slot 135 gets 132's, and row 0 is emptied. The codes of 133-135 drop off the end.
  slots.ShiftForVssRow(true, 3);
  EXPECT_EQ(slots.Get(0), kNoKeyCode);
  EXPECT_EQ(slots.Get(4), 1);
  EXPECT_EQ(slots.Get(135), 132);
  // Switching off moves the codes back, but 133 stays empty because its code was lost.
  slots.ShiftForVssRow(false, 3);
  EXPECT_EQ(slots.Get(1), 1);
  EXPECT_EQ(slots.Get(132), 132);
  EXPECT_EQ(slots.Get(133), kNoKeyCode);  // pushed past the table when switched on
  // 136 is past the last slot, so Set refuses it, and -1 reads as no code.
  EXPECT_FALSE(slots.Set(136, 1));
  EXPECT_EQ(slots.Get(-1), kNoKeyCode);
}

#ifdef __linux__
TEST_F(KeyCommandTable, AWriteCutShortLeavesNoHalfTable) {
  // Every write to /dev/full fails for want of space.
  const wxString path = dir.File("Table.ASM");
  std::error_code ec;
  // A link at the table's path aims the writer at /dev/full.
  std::filesystem::create_symlink("/dev/full", platform::ToFsPath(path), ec);
  ASSERT_FALSE(ec) << ec.message();
  testsupport::CMessageRecorder boxes;
  CKeySlotTable slots;
  stKeyTableInput input{Step(2, 2), &slots.All(), 8, ""};
  EXPECT_FALSE(WriteKeyCommandTable(path, input, {}));
  ASSERT_EQ(boxes.boxes.size(), 2u);  // the file named, then the key error
  EXPECT_NE(boxes.boxes[0].text.Find(path), wxNOT_FOUND) << boxes.boxes[0].text;
  // Neither a half-written file nor the link is left at the path, while /dev/full itself remains,
  // so cleanup removes the path and not the link's target.
  EXPECT_FALSE(wxFileExists(path) || platform::IsSymbolicLink(path));
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}
#endif

}  // namespace
