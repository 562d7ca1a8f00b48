/*
 * Keeps the LCD page's grid and its function buttons consistent as pins, patterns and states
 * change, and derives the values generation needs. The grid has column 0 for labels and SEG
 * columns 1 to segCount, plus a pin row and COM rows. A placed button records LcdPosition: a digit
 * spans the columns in both bytes, and any other button sits in the cell whose row is the low byte
 * and whose column is the high byte. Assigning a pin makes its column's COM cells usable;
 * releasing one clears them and returns their functions to the panel. The pin methods walk columns
 * only up to segCount, which LoadLcdPins sets.
 */
#include "lcd/LcdConfigModel.h"

#include <algorithm>
#include <map>

namespace lcd {

namespace {

// Matches by pointer, not by content.
bool Contains(const std::vector<CFuncBtnData*>& list, const CFuncBtnData* button) {
  return std::find(list.begin(), list.end(), button) != list.end();
}

}  // namespace

// ---------------------------------------------------------------------------
// The chip.

stLcdPins CLcdConfigModel::LoadLcdPins(const wxString& package, bool resetPattern, bool* columnsChanged) {
  // columnsChanged is cleared first, so every early return reports no change.
  if (columnsChanged) *columnsChanged = false;
  stLcdPins pins = ReadLcdPins(chipIni, package);
  // An unusable result leaves the model untouched; kNoPackage updates only the COM count.
  if (!pins.Usable()) return pins;
  comCount = pins.comCount;
  if (pins.result == stLcdPins::Result::kNoPackage) return pins;
  segCount = pins.segCount;
  // There is one column more than the SEG count for the label column, so 8 SEG lines make 9
  // columns.
  const bool changed = grid.SetColumnCount(segCount + 1, resetPattern);
  if (columnsChanged) *columnsChanged = changed;
  for (int column = 1; column <= segCount; ++column) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // A read-only SEG pin blocks every COM cell of its column. Columns with no listed pin, or with
    // a pin that is not read-only, are unblocked, so a package change lifts old blocks.
    const bool readOnly = at < pins.segPins.size() && IsNameInList(pins.segPins[at], pins.readOnly);
    for (int row = kFirstComRow; row < kRowCount; ++row) {
      CLCDCell* cell = grid.GetCell(row, column);
      cell->state = readOnly ? (cell->state | kCellBlocked) : (cell->state & ~kCellBlocked);
    }
  }
  return pins;
}

// ---------------------------------------------------------------------------
// SEG pins.

void CLcdConfigModel::SetColumnUsable(int column, bool usable) {
  for (int row = kFirstComRow; row < kRowCount; ++row) {
    CLCDCell* cell = grid.GetCell(row, column);
    if (!cell) continue;
    if (usable) {
      cell->state |= kCellUsable;
      continue;
    }
    // Both functions are fetched before the usable flag is cleared. RemoveFunction then clears
    // each one from all its cells and puts it back in the panel.
    CFuncBtnData* current = cell->GetFunction();
    CFuncBtnData* other = cell->GetOtherFunction();
    cell->state &= ~kCellUsable;
    RemoveFunction(current);
    RemoveFunction(other);
  }
}

int CLcdConfigModel::AssignPin(int column, bool firstFree, const wxString& name, int pinIndex) {
  if (firstFree) {
    column = -1;
    // The first empty pin cell wins: with columns 1 and 2 holding pins and 3 empty, the pin goes
    // to column 3. A full row gives -1.
    for (int c = 1; c <= segCount && column < 0; ++c) {
      const CLCDCell* cell = grid.GetCell(kPinRow, c);
      if (cell && cell->IsPinEmpty()) column = c;
    }
    if (column < 0) return -1;
  } else {
    // A chosen column is made usable before its pin cell is checked.
    SetColumnUsable(column, true);
  }
  CLCDCell* cell = grid.GetCell(kPinRow, column);
  if (!cell || column < 1 || !cell->IsPinEmpty()) return -1;
  cell->text = name;
  cell->pinIndex = pinIndex;
  if (firstFree) SetColumnUsable(column, true);
  return column;
}

int CLcdConfigModel::ReleasePin(int column, bool clear) {
  CLCDCell* cell = grid.GetCell(kPinRow, column);
  if (!cell || column < 1) return -1;
  // The pin index is read before clearing, so it is returned either way; with clear false, nothing
  // changes.
  const int pin = cell->pinIndex;
  if (clear) {
    cell->ClearTexts();
    cell->pinIndex = -1;
    SetColumnUsable(column, false);
  }
  return pin;
}

void CLcdConfigModel::DropPins(const std::vector<wxString>& names) {
  for (const wxString& name : names) {
    for (int column = 1; column <= segCount; ++column) {
      CLCDCell* cell = grid.GetCell(kPinRow, column);
      // Names match without case, and each name clears only the first column holding it.
      if (!cell || cell->IsPinEmpty() || cell->text.CmpNoCase(name) != 0) continue;
      cell->ClearTexts();
      cell->pinIndex = -1;
      SetColumnUsable(column, false);
      break;
    }
  }
}

void CLcdConfigModel::SetPinIndex(const wxString& name, int pinIndex) {
  for (int column = 1; column <= segCount; ++column) {
    CLCDCell* cell = grid.GetCell(kPinRow, column);
    // Unlike DropPins, this updates every matching column.
    if (cell && !cell->IsPinEmpty() && cell->text.CmpNoCase(name) == 0) cell->pinIndex = pinIndex;
  }
}

std::vector<wxString> CLcdConfigModel::ColumnPins() const {
  std::vector<wxString> pins;
  for (int column = 1; column <= segCount; ++column) {
    const CLCDCell* cell = grid.GetCell(kPinRow, column);
    // There is one entry per SEG column, entry i for column i + 1; an absent cell gives an empty
    // name.
    pins.push_back(cell ? cell->text : wxString());
  }
  return pins;
}

wxString CLcdConfigModel::FirstPinWithFunctions(const std::vector<wxString>& names) const {
  // The order of names decides: the first name whose column holds a function is returned, not the
  // leftmost such column.
  for (const wxString& name : names) {
    for (int column = 1; column <= segCount; ++column) {
      const CLCDCell* cell = grid.GetCell(kPinRow, column);
      if (cell && !cell->IsPinEmpty() && cell->text.CmpNoCase(name) == 0 && ColumnHasFunction(column))
        return name;
    }
  }
  return wxString();
}

// ---------------------------------------------------------------------------
// Functions on the grid.

void CLcdConfigModel::RemoveFunction(CFuncBtnData* button) {
  if (!button) return;
  // A placed digit is removed from every COM row of both its columns, and any other button from
  // its one cell. Either way it ends unplaced and shown in the panel.
  if (button->IsPlaced()) {
    if (button->IsDigit()) {
      for (int column : {PositionHigh(button->LcdPosition), PositionLow(button->LcdPosition)}) {
        for (int row = kFirstComRow; row < kRowCount; ++row) {
          if (CLCDCell* cell = grid.GetCell(row, column)) cell->RemoveFunction(button);
        }
      }
    } else if (CLCDCell* cell =
                   grid.GetCell(PositionLow(button->LcdPosition), PositionHigh(button->LcdPosition))) {
      cell->RemoveFunction(button);
    }
    button->LcdPosition = CFuncBtnData::kNotPlaced;
  }
  button->ShowInPanel(true);
}

bool CLcdConfigModel::ColumnHasFunction(int column) const {
  for (int row = kFirstComRow; row < kRowCount; ++row) {
    const CLCDCell* cell = grid.GetCell(row, column);
    // A standard cell also counts when only its state 0 function is set.
    if (cell && (cell->function || (cell->IsStandard() && cell->state0Function))) return true;
  }
  return false;
}

bool CLcdConfigModel::SwitchF(int row, int column) {
  CLCDCell* clicked = grid.GetCell(row, column);
  CFuncBtnData* digit = clicked ? clicked->GetFunction() : nullptr;
  // Only a digit with IgnoreF can toggle, and an unplaced one just flips FCancelled.
  if (!digit || !digit->IsDigit() || !digit->IgnoreF) return false;
  digit->FCancelled = digit->FCancelled ? 0 : 1;
  if (!digit->IsPlaced()) return true;
  const wxString pattern = grid.GetDigitPattern();
  const int left = PositionLow(digit->LcdPosition);
  const int right = PositionHigh(digit->LcdPosition);
  // The S and F symbols sharing the digit's cells under the current pattern are unplaced. Only the
  // F symbol returns to the panel; the S one is placed again below.
  CFuncBtnData* sShared = grid.FindSharedFunction(pattern, digit, left, right, 'S');
  CFuncBtnData* fShared = grid.FindSharedFunction(pattern, digit, left, right, 'F');
  if (sShared) sShared->LcdPosition = CFuncBtnData::kNotPlaced;
  if (fShared) {
    fShared->LcdPosition = CFuncBtnData::kNotPlaced;
    fShared->ShowInPanel(true);
  }
  // The column in the high byte (right) takes the pattern's first kComRows letters, and the
  // low-byte column (left) takes the rest.
  const int columns[2] = {right, left};
  for (int half = 0; half < 2; ++half) {
    for (int k = 0; k < kComRows; ++k) {
      CLCDCell* cell = grid.GetCell(kFirstComRow + k, columns[half]);
      if (!cell) continue;
      const wxUniChar letter = grid.PatternLetter(half * kComRows + k);
      // A cell takes the digit unless its letter is S, or F while F is cancelled. So after
      // cancelling, F cells are emptied, and after restoring, they hold the digit again.
      const bool takesCell = letter != 'S' && !(letter == 'F' && digit->FCancelled);
      if (letter == 'S' || letter == 'F') {
        // An S or F cell's function for its state is cleared before the cell is filled again.
        if (CFuncBtnData* held = cell->GetFunction()) cell->ClearFunction(held->BtnState);
      }
      if (letter == 'S' && sShared) {
        sShared->LcdPosition = MakePosition(columns[half], kFirstComRow + k);
        cell->SetFunctionFor(sShared->BtnState, sShared);
        cell->assigned = 1;
        cell->SetText(sShared->GetTitle(), sShared->BtnState);
        cell->SetValue(sShared->BtnState, sShared->Value);
      } else if (takesCell) {
        cell->SetFunctionFor(digit->BtnState, digit);
        cell->assigned = 1;
        // The text is the digit's index followed by its letter: digit 3 under letter A reads "3A".
        cell->SetText(wxString::Format("%d%c", digit->DataIndx, letter), digit->BtnState);
        cell->SetValue(digit->BtnState, digit->Value);
      } else if (letter == 'F') {
        cell->SetText(wxString(), digit->BtnState);
      }
      // Every cell of both columns ends usable and normal, which also drops a blocked flag.
      cell->state = kCellUsable | kCellNormal;
    }
  }
  return true;
}

void CLcdConfigModel::ChangeDigitPattern(const wxString& pattern) {
  // The old pattern is kept so the digits' shared symbols can be found where the old letters put
  // them.
  const wxString oldPattern = grid.GetDigitPattern();
  grid.SetDigitPattern(pattern);
  for (CFuncBtnData* button : baseButtons) ReapplyDigit(button, oldPattern);
  for (CFuncBtnData* button : userButtons) {
    // User buttons are redone only when their Units is non-zero.
    if (button->Units) ReapplyDigit(button, oldPattern);
  }
}

void CLcdConfigModel::ReapplyDigit(CFuncBtnData* digit, const wxString& oldPattern) {
  if (!digit || !digit->IsDigit() || !digit->IsPlaced()) return;
  const int left = PositionLow(digit->LcdPosition);
  const int right = PositionHigh(digit->LcdPosition);
  // 0xFF in either half marks a half that is not placed, and such a digit is left as it is.
  if (left == 0xFF || right == 0xFF) return;
  SharedFunctions shared;
  grid.CollectSharedFunctions(left, right, oldPattern, shared);
  // The symbols in the order they stood, so that the result does not depend on addresses.
  std::vector<std::pair<CFuncBtnData*, stFuncPos>> symbols(shared.begin(), shared.end());
  std::sort(symbols.begin(), symbols.end(),
            [](const auto& a, const auto& b) { return a.first->LcdPosition < b.first->LcdPosition; });
  const int columns[2] = {right, left};
  for (int half = 0; half < 2; ++half) {
    for (int k = 0; k < kComRows; ++k) {
      CLCDCell* cell = grid.GetCell(kFirstComRow + k, columns[half]);
      if (!cell) continue;
      // The digit and its symbols are first cleared from all its cells, then the digit is
      // rewritten under the new pattern.
      cell->RemoveFunction(digit);
      for (const auto& symbol : symbols) cell->RemoveFunction(symbol.first);
      const wxUniChar letter = grid.PatternLetter(half * kComRows + k);
      if (letter == 'S' || (letter == 'F' && digit->FCancelled)) continue;
      cell->SetFunctionFor(digit->BtnState, digit);
      cell->assigned = 1;
      cell->SetText(wxString::Format("%d%c", digit->DataIndx, letter), digit->BtnState);
      cell->SetValue(digit->BtnState, digit->Value);
    }
  }
  for (const auto& [symbol, where] : symbols) {
    bool placed = false;
    for (int half = 0; half < 2 && !placed; ++half) {
      for (int k = 0; k < kComRows && !placed; ++k) {
        const int row = kFirstComRow + k;
        const CLCDCell* cell = grid.GetCell(row, columns[half]);
        // A symbol goes to the first cell whose new letter matches the letter it stood under and
        // whose text for its state is empty. If there is none, as when the new pattern has no S,
        // the symbol is unplaced and shown in the panel.
        if (!cell || grid.PatternLetter(half * kComRows + k) != where.letter ||
            cell->HasText(symbol->BtnState))
          continue;
        grid.PlaceSymbol(row, columns[half], symbol);
        placed = true;
      }
    }
    if (!placed) symbol->LcdPosition = CFuncBtnData::kNotPlaced;
    symbol->ShowInPanel(!placed);
  }
}

void CLcdConfigModel::SelectSwitchState(int pictureIndex) {
  grid.switchState = pictureIndex;
  // Picture 0 selects the off state and any other picture the on state. A button is in this state
  // when its BtnState holds every bit of the flag.
  const std::uint16_t flag = pictureIndex != 0 ? kStateOn : kStateOff;
  for (CFuncBtnData* button : baseButtons) button->InThisState = (button->BtnState & flag) == flag;
}

// ---------------------------------------------------------------------------
// Before generation.

std::vector<CFuncBtnData*> CLcdConfigModel::FindIncompleteButtons() const {
  // The first walk records, per RAM number, the highest group of any placed button with exactly
  // one RAM. The group is the DataIndx of the last non-digit button seen.
  std::map<int, int> highestGroup;  // RAM number -> the highest group placed on it
  int group = 0;
  for (const CFuncBtnData* button : baseButtons) {
    if (!button->IsDigit()) group = button->DataIndx;
    if (button->IsPlaced() && button->RamList.size() == 1) {
      int& highest = highestGroup[button->RamList.front()];
      highest = std::max(highest, group);
    }
  }
  std::vector<CFuncBtnData*> flagged;
  const int count = static_cast<int>(baseButtons.size());
  const auto flagUnplaced = [&](int index) {
    if (index >= 0 && index < count && !baseButtons[static_cast<std::size_t>(index)]->IsPlaced())
      flagged.push_back(baseButtons[static_cast<std::size_t>(index)]);
  };
  // The group index goes on from where the first walk left it.
  for (int i = 0; i < count; ++i) {
    CFuncBtnData* button = baseButtons[static_cast<std::size_t>(i)];
    if (!button->IsDigit()) group = button->DataIndx;
    if (!button->IsPlaced()) {
      if (button->RamList.size() == 1 && group != -1) {
        const auto highest = highestGroup.find(button->RamList.front());
        // An unplaced single-RAM button is flagged when a later group is placed on its RAM: group
        // 1 unplaced on RAM 5, with group 3 placed there, is flagged.
        if (group < (highest == highestGroup.end() ? 0 : highest->second)) flagged.push_back(button);
      }
      // Digits with DataIndx 1 or 2 are flagged whenever they are unplaced.
      if (button->IsDigit() && (button->DataIndx == 1 || button->DataIndx == 2)) flagged.push_back(button);
      continue;
    }
    // Only placed buttons among the last kBatteryGroup reach the battery checks.
    if (i < count - kBatteryGroup) continue;
    // A battery level shows its frame and the first level, the top level the one below it.
    flagUnplaced(count - 4);
    flagUnplaced(count - 3);
    if (i == count - 1) flagUnplaced(count - 2);
  }
  return flagged;
}

bool CLcdConfigModel::IsBatteryShown() const {
  const std::size_t count = baseButtons.size();
  // With no more than kBatteryGroup buttons, every one of them is checked.
  for (std::size_t i = count > kBatteryGroup ? count - kBatteryGroup : 0; i < count; ++i) {
    if (baseButtons[i]->IsPlaced()) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Parameter values.

bool CLcdConfigModel::IsBaseButton(const CFuncBtnData* button) const { return Contains(baseButtons, button); }
bool CLcdConfigModel::IsUserButton(const CFuncBtnData* button) const { return Contains(userButtons, button); }

wxString CLcdConfigModel::ButtonCom(const CFuncBtnData* button) const {
  if (!button || !button->IsPlaced() || !(IsBaseButton(button) || IsUserButton(button))) return wxString();
  // The COM number is the position's low byte less kFirstComRow, so a button at row kFirstComRow +
  // 2 gives "2".
  return wxString::Format("%d", PositionLow(button->LcdPosition) - kFirstComRow);
}

wxString CLcdConfigModel::SegIndexOfColumn(int column) const {
  const CLCDCell* cell = grid.GetCell(kPinRow, column);
  if (!cell || cell->IsPinEmpty()) return wxString();
  // The column's pin name is looked up in the IO_Config map, giving that entry's index as text; an
  // unknown name gives empty text.
  const auto found = pinMap.find(cell->text);
  return found == pinMap.end() ? wxString() : wxString::Format("%d", found->second.index);
}

wxString CLcdConfigModel::ButtonSeg1(const CFuncBtnData* button) const {
  if (!button || !button->IsPlaced() || !(IsBaseButton(button) || IsUserButton(button))) return wxString();
  const std::uint16_t position = button->LcdPosition;
  // Type 0 takes the column in the high byte, and any other type the column in the low byte.
  return SegIndexOfColumn(button->Type == 0 ? PositionHigh(position) : PositionLow(position));
}

wxString CLcdConfigModel::ButtonSeg2(const CFuncBtnData* button) const {
  if (!button || !button->IsPlaced() || !(IsBaseButton(button) || IsUserButton(button))) return wxString();
  return SegIndexOfColumn(PositionHigh(button->LcdPosition));
}

wxString CLcdConfigModel::DigitMapText(const CFuncBtnData* button, bool userDefined) const {
  const bool listed = userDefined ? IsUserButton(button) : IsBaseButton(button);
  // An unlisted button, or one with FCancelled set, gives "0"; any other gives "1".
  if (!listed) return "0";
  return button->FCancelled ? "0" : "1";
}

wxString CLcdConfigModel::ResolveParamValue(const CFuncBtnData* button, const wxString& name,
                                            bool userDefined) const {
  // Names compare without case, and an unknown name gives empty text.
  if (name.IsSameAs("COM_1", false)) return ButtonCom(button);
  if (name.IsSameAs("SEG_1", false)) return ButtonSeg1(button);
  if (name.IsSameAs("SEG_2", false)) return ButtonSeg2(button);
  if (name.IsSameAs("DigitMap", false)) return DigitMapText(button, userDefined);
  return wxString();
}

}  // namespace lcd
