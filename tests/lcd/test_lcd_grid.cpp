// The LCD page's segment grid and the page's grid rules without windows:
// cells and labels, symbols and digits placed and taken out, drag targets,
// the F segment, the switch states, SEG pins given and taken, the digit
// pattern changed, the completeness check and the buttons' parameter values.
#include "lcd/LcdConfigModel.h"
#include "lcd/LcdGridModel.h"
#include "LcdFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace lcd;
using lcdtest::CTestFunc;
using lcdtest::SetUpColumns;
using lcdtest::stButtons;

TEST(LcdGrid, ANewGridAndItsLabels) {
  CLCDGridModel grid;
  EXPECT_EQ(grid.GetColumnCount(), 0);
  EXPECT_EQ(grid.GetContentHeight(), 6 * 40);
  EXPECT_TRUE(grid.SetColumnCount(3, true));
  EXPECT_FALSE(grid.SetColumnCount(3, true));
  EXPECT_EQ(grid.GetCell(0, 0)->text, "SEG");
  EXPECT_EQ(grid.GetCell(1, 0)->text, "COM");
  for (int com = 0; com < 4; ++com) {
    EXPECT_EQ(grid.GetCell(2 + com, 0)->text, wxString::Format("%d", com));
    EXPECT_EQ(grid.GetCell(2 + com, 0)->state, kCellLabel);
  }
  EXPECT_EQ(grid.GetCell(0, 1)->text, "0");
  EXPECT_EQ(grid.GetCell(0, 2)->text, "1");
  EXPECT_EQ(grid.GetCell(1, 1)->pinCell, 1);
  EXPECT_EQ(grid.GetDigitPattern(), "ABCDEFGS");
  EXPECT_EQ(grid.GetCell(0, 3), nullptr);
  EXPECT_EQ(grid.GetCell(6, 1), nullptr);

  int row = 0, column = 0;
  grid.HitTest(85, 45, row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  grid.HitTest(240, 0, row, column);
  EXPECT_EQ(column, 3);  // the right edge: callers treat it as outside
  grid.HitTest(241, -1, row, column);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(row, -1);
  const stCellRect first = grid.GetCellRect(0, 0);
  const stCellRect other = grid.GetCellRect(2, 1);
  EXPECT_EQ(first.right, 80);
  EXPECT_EQ(other.left, 81);
  EXPECT_EQ(other.right, 160);
  EXPECT_EQ(other.top, 81);
  EXPECT_EQ(other.bottom, 120);

  grid.SetDigitPattern("FBCDAGES");
  grid.SetColumnCount(1, false);
  EXPECT_EQ(grid.GetColumnCount(), 1);
  EXPECT_EQ(grid.GetDigitPattern(), "FBCDAGES");
}

TEST(LcdGrid, DigitsTakeTwoColumnsAndMoveByHalves) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 6, 6, 1);
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 1);
  CLCDGridModel& grid = model.grid;

  const stDropTarget target = grid.FindDropTarget(digit, false, 3, 3);
  ASSERT_TRUE(target.valid);
  EXPECT_EQ(target.left, 3);
  EXPECT_EQ(target.right, 4);
  grid.Drop(target, digit);
  EXPECT_EQ(digit->LcdPosition, 0x0403);
  // Right column A-D, left column E, F, G and a free cell.
  EXPECT_EQ(grid.GetCell(2, 4)->text, "1A");
  EXPECT_EQ(grid.GetCell(5, 4)->text, "1D");
  EXPECT_EQ(grid.GetCell(2, 3)->text, "1E");
  EXPECT_EQ(grid.GetCell(4, 3)->text, "1G");
  EXPECT_EQ(grid.GetCell(5, 3)->text, "");
  EXPECT_EQ(grid.GetCell(5, 3)->GetFunction(), nullptr);

  // The right half taken out: the left stays.
  EXPECT_EQ(grid.TakeFunction(3, 4), digit);
  EXPECT_EQ(digit->LcdPosition, 0xFF03);
  EXPECT_EQ(grid.GetCell(2, 4)->text, "");
  EXPECT_EQ(grid.GetCell(2, 3)->text, "1E");
  // Dragged on, it is one half for one column.
  const stDropTarget half = grid.FindDropTarget(digit, true, 2, 6);
  ASSERT_TRUE(half.valid);
  EXPECT_EQ(half.halves, 2);
  grid.Drop(half, digit);
  EXPECT_EQ(digit->LcdPosition, 0x0603);
  EXPECT_EQ(grid.GetCell(3, 6)->text, "1B");

  // Dropped nowhere, a digit loses what it still has on the grid.
  grid.TakeFunction(2, 3);
  EXPECT_EQ(digit->LcdPosition, 0x06FF);
  EXPECT_TRUE(grid.TakeRemainingHalves(digit));
  EXPECT_EQ(digit->LcdPosition, CFuncBtnData::kNotPlaced);
  EXPECT_EQ(grid.GetCell(3, 6)->text, "");
}

TEST(LcdGrid, DragTargets) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 4, 2, 1);
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 1);
  CTestFunc* symbol = buttons.Add(model, "IDS_SYMBOL");
  CLCDGridModel& grid = model.grid;

  // A new digit over the last column takes the last two.
  stDropTarget last = grid.FindDropTarget(digit, false, 2, 4);
  ASSERT_TRUE(last.valid);
  EXPECT_EQ(last.left, 3);
  EXPECT_EQ(last.right, 4);
  EXPECT_FALSE(grid.FindDropTarget(digit, false, 2, 5).valid);
  // Symbols go on COM rows of SEG columns only.
  EXPECT_FALSE(grid.FindDropTarget(symbol, false, 1, 1).valid);
  EXPECT_FALSE(grid.FindDropTarget(symbol, false, 2, 0).valid);
  // A target without its SEG pins is shown, and refused at the drop.
  const stDropTarget pinless = grid.FindDropTarget(symbol, false, 2, 3);
  ASSERT_TRUE(pinless.valid);
  EXPECT_FALSE(grid.TargetHasPins(pinless));
  EXPECT_FALSE(grid.TargetHasPins(last));
  EXPECT_TRUE(grid.TargetHasPins(grid.FindDropTarget(digit, false, 2, 1)));

  // Marks: the target's cells lose the normal bit until it moves on.
  grid.MarkTarget(last, digit, true);
  EXPECT_EQ(grid.GetCell(2, 4)->state & kCellNormal, 0u);
  EXPECT_NE(grid.GetCell(5, 3)->state & kCellNormal, 0u);  // 'S': the digit never uses it
  grid.MarkTarget(last, digit, false);
  EXPECT_NE(grid.GetCell(2, 4)->state & kCellNormal, 0u);

  // A taken cell takes no second symbol; a blocked column nothing.
  grid.Drop(grid.FindDropTarget(symbol, false, 2, 1), symbol);
  CTestFunc* second = buttons.Add(model, "IDS_SECOND");
  EXPECT_FALSE(grid.FindDropTarget(second, false, 2, 1).valid);
  EXPECT_FALSE(grid.FindDropTarget(digit, false, 3, 1).valid);
  grid.GetCell(3, 2)->state |= kCellBlocked;
  EXPECT_FALSE(grid.FindDropTarget(second, false, 3, 2).valid);
}

TEST(LcdGrid, ACancelledFLeavesItsCellToASymbol) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 4, 4, 1);
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 2);
  CTestFunc* symbol = buttons.Add(model, "IDS_SYMBOL");
  CLCDGridModel& grid = model.grid;
  digit->FCancelled = 1;
  const stDropTarget target = grid.FindDropTarget(digit, false, 2, 1);
  grid.MarkTarget(target, digit, true);
  EXPECT_NE(grid.GetCell(3, 1)->state & kCellNormal, 0u);  // F (left COM1) is not marked
  grid.Drop(target, digit);
  EXPECT_EQ(grid.GetCell(3, 1)->text, "");
  EXPECT_EQ(grid.GetCell(3, 1)->GetFunction(), nullptr);
  ASSERT_TRUE(grid.FindDropTarget(symbol, false, 3, 1).valid);
  grid.Drop(grid.FindDropTarget(symbol, false, 3, 1), symbol);
  EXPECT_EQ(grid.FindSharedFunction(grid.GetDigitPattern(), digit, 1, 2, 'F'), symbol);

  // Restoring F gives the symbol back to its panel and the cell to the digit.
  symbol->ShowInPanel(false);
  ASSERT_TRUE(model.SwitchF(2, 1));
  EXPECT_EQ(digit->FCancelled, 0);
  EXPECT_EQ(symbol->LcdPosition, CFuncBtnData::kNotPlaced);
  EXPECT_TRUE(symbol->IsShownInPanel());
  EXPECT_EQ(grid.GetCell(3, 1)->text, "2F");
  EXPECT_EQ(grid.GetCell(3, 1)->GetFunction(), digit);
  // Cancelling it again frees the cell; a cell without a digit switches nothing.
  ASSERT_TRUE(model.SwitchF(2, 2));
  EXPECT_EQ(grid.GetCell(3, 1)->text, "");
  EXPECT_FALSE(model.SwitchF(2, 3));
  digit->IgnoreF = 0;
  EXPECT_FALSE(model.SwitchF(2, 2));
}

TEST(LcdGrid, TheFreeCellKeepsItsSymbolThroughAnFSwitch) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 2, 2, 1);
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 1);
  CTestFunc* symbol = buttons.Add(model, "IDS_SYMBOL");
  model.grid.Drop(model.grid.FindDropTarget(digit, false, 2, 1), digit);
  model.grid.Drop(model.grid.FindDropTarget(symbol, false, 5, 1), symbol);  // the 'S' cell
  ASSERT_TRUE(model.SwitchF(2, 2));
  EXPECT_EQ(symbol->LcdPosition, 0x0105);
  EXPECT_EQ(model.grid.GetCell(5, 1)->GetFunction(), symbol);
  EXPECT_EQ(model.grid.GetCell(5, 1)->text, "IDS_SYMBOL");
}

TEST(LcdGrid, StandardModeCellsKeepBothSwitchStates) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 2, 2, 2);
  CTestFunc* both = buttons.Add(model, "IDS_BOTH", 0, 0x11);
  CTestFunc* onOnly = buttons.Add(model, "IDS_ON", 0, 0x1001);
  CTestFunc* offOnly = buttons.Add(model, "IDS_OFF", 0, 0x1010);
  CLCDGridModel& grid = model.grid;
  grid.PlaceSymbol(2, 1, both);
  CLCDCell* cell = grid.GetCell(2, 1);
  EXPECT_EQ(cell->function, both);
  EXPECT_EQ(cell->state0Function, both);
  EXPECT_EQ(cell->GetDisplayText(), "IDS_BOTH");

  grid.PlaceSymbol(3, 1, onOnly);
  EXPECT_TRUE(grid.FindDropTarget(offOnly, false, 3, 1).valid);  // its state's half of the cell is free
  grid.PlaceSymbol(3, 1, offOnly);
  CLCDCell* shared = grid.GetCell(3, 1);
  EXPECT_EQ(shared->GetDisplayText(), "IDS_ON");
  EXPECT_EQ(shared->GetFunction(), onOnly);
  EXPECT_EQ(shared->GetOtherFunction(), offOnly);
  grid.switchState = 0;
  EXPECT_EQ(shared->GetDisplayText(), "IDS_OFF");
  EXPECT_EQ(shared->GetFunction(), offOnly);
  EXPECT_EQ(grid.TakeFunction(3, 1), offOnly);
  EXPECT_EQ(shared->GetOtherFunction(), onOnly);

  // Losing the pin takes both states' functions off the column.
  grid.switchState = 1;
  grid.PlaceSymbol(3, 1, offOnly);
  model.ReleasePin(1, true);
  for (CTestFunc* button : {both, onOnly, offOnly}) {
    EXPECT_EQ(button->LcdPosition, CFuncBtnData::kNotPlaced) << button->GetTitle();
    EXPECT_TRUE(button->IsShownInPanel());
  }
  EXPECT_FALSE(model.ColumnHasFunction(1));
  EXPECT_EQ(grid.GetCell(2, 1)->state & kCellUsable, 0u);
}

TEST(LcdPins, PinsGivenAndTakenBack) {
  CLcdConfigModel model;
  SetUpColumns(model, 3, 0, 1);
  EXPECT_EQ(model.AssignPin(0, true, "PA0", 5), 1);
  EXPECT_EQ(model.AssignPin(0, true, "PA1", 6), 2);
  EXPECT_NE(model.grid.GetCell(2, 2)->state & kCellUsable, 0u);
  // A pin dropped on a column that has one keeps the old one.
  EXPECT_EQ(model.AssignPin(1, false, "PA7", 9), -1);
  EXPECT_EQ(model.grid.GetCell(1, 1)->text, "PA0");
  EXPECT_NE(model.grid.GetCell(2, 1)->state & kCellUsable, 0u);
  EXPECT_EQ(model.AssignPin(3, false, "PA7", 9), 3);
  EXPECT_EQ(model.AssignPin(0, true, "PB0", 12), -1);  // no free column
  EXPECT_EQ(model.ReleasePin(2, false), 6);
  EXPECT_EQ(model.grid.GetCell(1, 2)->text, "PA1");
  EXPECT_EQ(model.ReleasePin(2, true), 6);
  EXPECT_EQ(model.grid.GetCell(1, 2)->text, "");
  EXPECT_EQ(model.grid.GetCell(1, 2)->pinIndex, -1);
  model.SetPinIndex("pa7", 20);
  EXPECT_EQ(model.grid.GetCell(1, 3)->pinIndex, 20);
  model.DropPins({"PA7"});
  EXPECT_EQ(model.ColumnPins(), (std::vector<wxString>{"PA0", "", ""}));
}

TEST(LcdPatterns, SymbolsFollowTheirLettersWhenThePatternChanges) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 2, 2, 1);
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 1);
  CTestFunc* symbol = buttons.Add(model, "IDS_SYMBOL");
  model.grid.Drop(model.grid.FindDropTarget(digit, false, 2, 1), digit);
  model.grid.PlaceSymbol(5, 1, symbol);  // on 'S', the left column's COM3
  // The free cell moves to the right column's COM0.
  model.ChangeDigitPattern("SBCDEFGA");
  EXPECT_EQ(symbol->LcdPosition, 0x0202);
  EXPECT_FALSE(symbol->IsShownInPanel());
  EXPECT_EQ(model.grid.GetCell(2, 2)->GetFunction(), symbol);
  EXPECT_EQ(model.grid.GetCell(5, 1)->text, "1A");
  EXPECT_EQ(model.grid.GetCell(5, 1)->GetFunction(), digit);
  EXPECT_EQ(model.grid.GetCell(3, 2)->text, "1B");
  // A pattern without a free cell sends the symbol back to its panel.
  model.ChangeDigitPattern("ABCDEFGH");
  EXPECT_EQ(symbol->LcdPosition, CFuncBtnData::kNotPlaced);
  EXPECT_TRUE(symbol->IsShownInPanel());
  EXPECT_EQ(model.grid.GetCell(2, 2)->text, "1A");
}

TEST(LcdCheck, WhatACompleteDisplayNeeds) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 8, 8, 1);
  CTestFunc* tens = buttons.Digit(model, "IDS_TEMP_TENS", 1);
  CTestFunc* units = buttons.Digit(model, "IDS_TEMP_UNITS", 2);
  CTestFunc* timer = buttons.Add(model, "IDS_TIMER");
  timer->DataIndx = 1;
  timer->RamList = {1};
  CTestFunc* timerTens = buttons.Digit(model, "IDS_TIMER_TENS", 3);
  timerTens->RamList = {1};
  CTestFunc* hour = buttons.Add(model, "IDS_HOUR");
  hour->DataIndx = 0;
  hour->RamList = {1};
  CTestFunc* timerUnits = buttons.Digit(model, "IDS_TIMER_UNITS", 4);
  timerUnits->RamList = {1};
  CTestFunc* frame = buttons.Add(model, "IDS_BATTERY");
  CTestFunc* level1 = buttons.Add(model, "IDS_BATTERY_1");
  CTestFunc* level2 = buttons.Add(model, "IDS_BATTERY_2");
  CTestFunc* level3 = buttons.Add(model, "IDS_BATTERY_3");
  using List = std::vector<CFuncBtnData*>;

  // The two temperature digits are always needed.
  EXPECT_EQ(model.FindIncompleteButtons(), (List{tens, units}));
  model.grid.PlaceDigit(1, 2, tens);
  model.grid.PlaceDigit(3, 4, units);
  EXPECT_TRUE(model.FindIncompleteButtons().empty());
  EXPECT_FALSE(model.IsBatteryShown());

  // Only the top battery level: its frame and the levels below it.
  model.grid.PlaceSymbol(2, 5, level3);
  EXPECT_TRUE(model.IsBatteryShown());
  EXPECT_EQ(model.FindIncompleteButtons(), (List{frame, level1, level2}));
  model.grid.TakeFunction(2, 5);

  // The timer's tens group needs the hour mark and the units of its RAM.
  model.grid.PlaceSymbol(2, 5, timer);
  EXPECT_EQ(model.FindIncompleteButtons(), (List{hour, timerUnits}));
  model.grid.TakeFunction(2, 5);
  model.grid.PlaceDigit(5, 6, timerUnits);
  EXPECT_TRUE(model.FindIncompleteButtons().empty());

  // Fewer than four buttons: the battery rule reads only the ones there are.
  CLcdConfigModel small;
  stButtons few;
  SetUpColumns(small, 2, 2, 1);
  CTestFunc* only = few.Add(small, "IDS_ONLY");
  small.grid.PlaceSymbol(2, 1, only);
  EXPECT_TRUE(small.FindIncompleteButtons().empty());
  EXPECT_TRUE(small.IsBatteryShown());
}

TEST(LcdAnswers, TheParameterValuesOfPlacedButtons) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 4, 4, 1);
  model.pinMap["PA1"] = stPinInfo{7, "LCD_SEG7"};
  model.pinMap["PA2"] = stPinInfo{8, "LCD_SEG8"};
  CTestFunc* symbol = buttons.Add(model, "IDS_SYMBOL");
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 1);
  CTestFunc stranger("IDS_STRANGER");
  EXPECT_EQ(model.ButtonCom(symbol), "");
  model.grid.PlaceSymbol(4, 2, symbol);
  model.grid.PlaceDigit(2, 3, digit);
  EXPECT_EQ(model.ButtonCom(symbol), "2");
  EXPECT_EQ(model.ButtonSeg1(symbol), "7");
  EXPECT_EQ(model.ButtonSeg1(digit), "7");  // the left column
  EXPECT_EQ(model.ButtonSeg2(digit), "8");  // the right column
  EXPECT_EQ(model.ButtonSeg2(symbol), "7");
  EXPECT_EQ(model.ResolveParamValue(digit, "DigitMap", false), "1");
  digit->FCancelled = 1;
  EXPECT_EQ(model.DigitMapText(digit, false), "0");
  EXPECT_EQ(model.DigitMapText(&stranger, false), "0");
  EXPECT_EQ(model.DigitMapText(&stranger, true), "0");
  EXPECT_EQ(model.ButtonCom(&stranger), "");
  EXPECT_EQ(model.ResolveParamValue(symbol, "FUNC_POWER();", false), "");
  // A pin outside the pin map has no SEG number.
  model.grid.TakeFunction(4, 2);
  model.grid.PlaceSymbol(2, 4, symbol);
  EXPECT_EQ(model.ButtonSeg1(symbol), "");
}

}  // namespace
