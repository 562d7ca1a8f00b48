// The key set-up's line cells without their window: packing, the saved pin
// list and what reads it back, the checks before the diagram, the key list.
#include "keys/KeySetupModel.h"

#include <gtest/gtest.h>

namespace {

// Builds an 8-line matrix: column pins fill lines from 0 upward and row pins from FirstRowLine()
// on, so an empty list leaves its zone free.
CKeyLineSet Matrix(std::initializer_list<const char*> columns, std::initializer_list<const char*> rows) {
  CKeyLineSet lines;
  lines.Setup(kKeypadMatrix, 8);
  int line = 0;
  for (const char* pin : columns) lines.PutPin(line++, pin);
  line = lines.FirstRowLine();
  for (const char* pin : rows) lines.PutPin(line++, pin);
  return lines;
}

TEST(KeySetupLines, PinListFormatsAndReadsBackWithTheSameCounts) {
  struct Case {
    CKeyLineSet lines;
    const char* text;
  };
  CKeyLineSet step;
  step.Setup(kKeypadStep, 16);
  for (int i = 0; i < 3; ++i) step.PutPin(i, wxString::Format("PA%d", i));
  // The saved text lists the columns, then a lone space as a divider, then the rows. With no rows
  // the divider is dropped, with no columns the text opens with it, and a step keypad is a plain
  // list.
  const Case cases[] = {
      {Matrix({"PA0", "PA1"}, {"PB0", "PB1"}), "PA0,PA1, ,PB0,PB1"},
      {Matrix({"PA0", "PA1"}, {}), "PA0,PA1"},
      {Matrix({}, {"PB0"}), " ,PB0"},
      {step, "PA0,PA1,PA2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSetupPinList(c.lines), c.text);
    // The reader splits it into the same columns and rows.
    const stKeyPinList back = ParseKeyPinList(c.text, c.lines.Keypad());
    const stKeyLineCounts counts = c.lines.CountsInUse();
    // The parsed list must match CountsInUse() of the cells, so formatting and parsing agree on
    // how many columns and rows there are.
    EXPECT_TRUE(KeyPinListMatches(back, c.lines.Keypad(), counts, false)) << c.text;
  }
}

TEST(KeySetupLines, AnEmptiedMiddleColumnLeavesNoGap) {
  CKeyLineSet lines = Matrix({"PA0", "PA1", "PA2"}, {"PB0", "PB1"});
  lines.ClearLine(1);
  lines.ClearLine(lines.FirstRowLine());
  // Clearing column 1 and row 0 leaves holes. Compacting moves PA2 down to column 1 and PB1 to the
  // first row line, so the text, the counts 2 and 1, and the parsed lists have no gap.
  CompactKeyLines(lines);
  EXPECT_EQ(FormatSetupPinList(lines), "PA0,PA2, ,PB1");
  const stKeyLineCounts counts = lines.CountsInUse();
  EXPECT_EQ(counts.columns, 2);
  EXPECT_EQ(counts.rows, 1);
  const stKeyPinList back = ParseKeyPinList(FormatSetupPinList(lines), kKeypadMatrix);
  EXPECT_EQ(back.columns, (std::vector<wxString>{"PA0", "PA2"}));
  EXPECT_EQ(back.rows, (std::vector<wxString>{"PB1"}));
}

TEST(KeySetupLines, FirstFreeLineOfEachZone) {
  CKeyLineSet lines = Matrix({"PA0", "PA1", "PA2", "PA3", "PA4", "PA5", "PA6", "PA7"}, {"PB0"});
  // All eight column lines hold pins, so the column zone gives -1; the row zone's first free line
  // is the one after PB0.
  EXPECT_EQ(FirstFreeKeyLine(lines, false), -1) << "every column taken";
  EXPECT_EQ(FirstFreeKeyLine(lines, true), lines.FirstRowLine() + 1);
}

TEST(KeySetupLines, ChecksBeforeTheDiagram) {
  CKeyLineSet noStep;
  noStep.Setup(kKeypadStep, 16);
  CKeyLineSet step = noStep;
  step.PutPin(0, "PA0");
  CKeyLineSet twoSteps = step;
  twoSteps.PutPin(1, "PA1");
  struct Case {
    const CKeyLineSet* lines;
    stKeySetupChoices choices;
    const char* problem;
  };
  const CKeyLineSet columnsOnly = Matrix({"PA0"}, {});
  const CKeyLineSet rowsOnly = Matrix({}, {"PB0"});
  // A step keypad with no pins is refused for its IO port. A matrix needs columns and rows unless
  // the second choice is set, which lets columns alone pass but not rows alone. With a pin and the
  // third choice set, an empty text brings the LED or the backlight message depending on the other
  // flags, and the text PB5 clears it. With only the last choice set, one step pin is refused and
  // two pass.
  const Case cases[] = {
      {&noStep, {true, false, false, "", false}, "IDS_NO_CONFIG_IO_PORT"},
      {&columnsOnly, {true, false, false, "", false}, "IDS_NO_CONFIG_ROWCOL_PORT"},
      {&columnsOnly, {true, true, false, "", false}, ""},  // the VSS row is a row
      {&rowsOnly, {true, true, false, "", false}, "IDS_NO_CONFIG_ROWCOL_PORT"},
      {&step, {true, false, true, "", false}, "IDS_NO_SEL_LED"},
      {&step, {false, true, true, "", true}, "IDS_NO_SEL_BACKLIGHT"},
      {&step, {true, false, true, "PB5", false}, ""},
      // An LCD step keypad without its VSS line ties row 0 to a pin: one pin makes no key.
      {&step, {false, false, false, "", true}, "IDS_NO_CONFIG_IO_PORT"},
      {&twoSteps, {false, false, false, "", true}, ""},
  };
  // An empty string means the set-up has no problem.
  for (const Case& c : cases) EXPECT_EQ(KeySetupProblem(*c.lines, c.choices), c.problem) << c.problem;
}

TEST(KeySetupLines, DiagramPathGetsItsExtension) {
  // The .pdf extension is added unless the path already ends in it in any letter case, so keys.PdF
  // is kept and keys.txt becomes keys.txt.pdf.
  EXPECT_EQ(DiagramPdfPath("/tmp/keys"), "/tmp/keys.pdf");
  EXPECT_EQ(DiagramPdfPath("/tmp/keys.PdF"), "/tmp/keys.PdF");
  EXPECT_EQ(DiagramPdfPath("/tmp/keys.txt"), "/tmp/keys.txt.pdf");
}

TEST(KeySetupLines, KeyListNumbersKeysInUse) {
  stKeypadShape shape;
  shape.lines = 3;
  shape.active = 2;  // rows of 3, 2, 1 cells; in use: cells 0, 1 and 3
  std::vector<stKeyListEntry> keys(6);
  keys[1] = {{"Power", "Mute"}, "Key B"};
  keys[3] = {{}, "Key D"};
  // Only cells in use are listed, numbered in order, so cells 0, 1 and 3 become S0, S1 and S2.
  // Each entry holds the number, the count of names, the names and the label: empty cell 0 gives
  // S0,0, and cell 3 with no names gives S2,0,Key D.
  EXPECT_EQ(BuildKeyList(shape, keys, false, {}),
            (std::vector<wxString>{"S0,0,", "S1,2,Power,Mute,Key B", "S2,0,Key D"}));
  std::vector<stKeyListEntry> touch(8);
  touch[2] = {{"Up"}, "Touch"};
  // For touch keys the flags pick the cells, here 2 and 7. Each is numbered one above its index
  // after a K, which gives K3 and K8.
  EXPECT_EQ(BuildKeyList(shape, touch, true, {false, false, true, false, false, false, false, true}),
            (std::vector<wxString>{"K3,1,Up,Touch", "K8,0,"}));
}

TEST(KeySetupLines, SnapshotTakesThePanelShapeAndCodes) {
  stKeypadShape shape;
  shape.matrix = true;
  shape.lines = 8;
  shape.active = 3;
  shape.activeRows = 2;
  shape.vssLine = true;
  CKeySlotTable slots;
  slots.Set(9, 0x45);
  // With 8 lines and vssLine set, the snapshot has 8 column cells and 9 row cells, and its code
  // list holds 8 × 9 = 72 entries. The active and activeRows values become the pin counts.
  const stKeySetupSnapshot snap = MakeKeySetupSnapshot(shape, slots, true, 40, 20, 110);
  EXPECT_EQ(snap.columnCells, 8);
  EXPECT_EQ(snap.rowCells, 9);
  EXPECT_EQ(snap.columnPins, 3);
  EXPECT_EQ(snap.rowPins, 2);
  EXPECT_TRUE(snap.rowVss);
  ASSERT_EQ(snap.codes.size(), 72u);
  EXPECT_EQ(snap.codes[9], 0x45u);
  // A slot that was never set is drawn as kNoDiagramCode, while slot 9 keeps 0x45.
  EXPECT_EQ(snap.codes[0], kNoDiagramCode);
}

}  // namespace
