/*
 * Keeps the LCD segment grid as columns of owned cells, each holding a back pointer to the grid,
 * so a cell's mode and switch-state choices always follow the grid's current mode and switchState.
 * A function lands either as a symbol on one COM cell or as a digit over up to two columns, whose
 * cells take their segment letters from the pattern. A drag runs FindDropTarget, then MarkTarget,
 * and finally Drop or TakeRemainingHalves; TakeFunction and PlaceSaved also move functions and
 * keep the position word in step. In LCD-standard mode, the BtnState flags choose which of the
 * state-1 and state-0 fields a placement writes.
 */
#include "lcd/LcdGridModel.h"

#include "core/Numbers.h"
#include "core/ProjectKinds.h"

namespace lcd {

namespace {

// A cell of a fresh grid: the labels of column 0 and row 0, white pin cells.
std::unique_ptr<CLCDCell> CreateCell(const CLCDGridModel* grid, int row, int column) {
  // Row 0 numbers the SEG columns from 0, so column 1 reads "0". Column 0 numbers the COM rows
  // from 0, so row 2 reads "0". kCellLabel (0x5) keeps the normal bit set.
  auto cell = std::make_unique<CLCDCell>();
  if (row == 0 && column > 0) {
    cell->text = wxString::Format("%d", column - 1);
    cell->state = kCellLabel;
  } else if (column == 0 && row > kPinRow) {
    cell->text = wxString::Format("%d", row - kFirstComRow);
    cell->state = kCellLabel;
  } else if (column == 0) {
    cell->text = row == 0 ? "SEG" : "COM";
  }
  if (row == kPinRow && column > 0) cell->pinCell = 1;
  cell->grid = grid;
  cell->row = row;
  cell->column = column;
  return cell;
}

bool IsFree(wxUniChar letter) { return letter == 'S'; }

// An index outside the pattern reads as 'S', so such a cell is treated as one the digit never
// uses.
wxUniChar LetterAt(const wxString& pattern, int index) {
  return index >= 0 && index < static_cast<int>(pattern.length()) ? pattern[static_cast<std::size_t>(index)]
                                                                  : wxUniChar('S');
}

}  // namespace

// ---------------------------------------------------------------------------
// CLCDCell

bool CLCDCell::IsStandard() const { return grid && grid->mode == kRemoteLcdStandard; }

CFuncBtnData* CLCDCell::GetFunction() const {
  // In LCD-standard mode a non-zero switchState picks the state-1 field and 0 picks the state-0
  // one; GetOtherFunction makes the opposite choice.
  if (!IsStandard()) return function;
  return grid->switchState != 0 ? function : state0Function;
}

CFuncBtnData* CLCDCell::GetOtherFunction() const {
  if (!IsStandard()) return nullptr;
  return grid->switchState != 0 ? state0Function : function;
}

void CLCDCell::SetFunctionFor(std::uint16_t flags, CFuncBtnData* newFunction) {
  if (!IsStandard()) {
    function = newFunction;
    return;
  }
  // In LCD-standard mode, flags with neither state bit leave both function fields untouched.
  if (flags & kStateOn) function = newFunction;
  if (flags & kStateOff) state0Function = newFunction;
}

void CLCDCell::SetText(const wxString& newText, std::uint16_t flags) {
  // Flags with neither state bit fall back to the plain text, even in LCD-standard mode.
  if (!IsStandard() || !(flags & (kStateOn | kStateOff))) {
    text = newText;
    return;
  }
  if (flags & kStateOn) state1Text = newText;
  if (flags & kStateOff) state0Text = newText;
}

wxString CLCDCell::GetTextFor(std::uint16_t flags) const {
  if (!IsStandard()) return text;
  // When both bits are set, the state-1 text wins.
  if (flags & kStateOn) return state1Text;
  if (flags & kStateOff) return state0Text;
  return text;
}

bool CLCDCell::HasText(std::uint16_t flags) const {
  if (!IsStandard() || !(flags & (kStateOn | kStateOff))) return !text.empty();
  // With both bits set, the cell counts as having text if either state has some.
  return ((flags & kStateOn) && !state1Text.empty()) || ((flags & kStateOff) && !state0Text.empty());
}

void CLCDCell::SetValue(std::uint16_t flags, int newValue) {
  if (!IsStandard() || !(flags & (kStateOn | kStateOff))) {
    value = newValue;
    return;
  }
  if (flags & kStateOn) state1Value = newValue;
  if (flags & kStateOff) state0Value = newValue;
}

int CLCDCell::GetValue() const {
  // Only an assigned cell reads a per-state value; any other cell reads the plain value.
  if (assigned && IsStandard()) return grid->switchState != 0 ? state1Value : state0Value;
  return value;
}

wxString CLCDCell::GetDisplayText() const {
  if (assigned && IsStandard()) return grid->switchState != 0 ? state1Text : state0Text;
  return text;
}

void CLCDCell::ClearFunction(std::uint16_t flags) {
  SetFunctionFor(flags, nullptr);
  SetText(wxString(), flags);
  // -1 marks a cell with no value, the same as a fresh cell.
  SetValue(flags, -1);
}

bool CLCDCell::RemoveFunction(const CFuncBtnData* removed) {
  if (!removed) return false;
  bool found = false;
  if (function == removed) {
    // Outside LCD-standard mode, flags 0 clear the plain fields.
    ClearFunction(IsStandard() ? kStateOn : 0);
    found = true;
  }
  if (IsStandard() && state0Function == removed) {
    ClearFunction(kStateOff);
    found = true;
  }
  return found;
}

bool CLCDCell::Holds(const CFuncBtnData* held) const {
  return held && (function == held || (IsStandard() && state0Function == held));
}

void CLCDCell::ClearTexts() {
  text.clear();
  state1Text.clear();
  state0Text.clear();
}

bool stDropTarget::operator==(const stDropTarget& other) const {
  return valid == other.valid && digit == other.digit && row == other.row && column == other.column &&
         left == other.left && right == other.right && halves == other.halves;
}

// ---------------------------------------------------------------------------
// CLCDGridModel

CLCDGridModel::CLCDGridModel() : m_pattern(kDefaultPattern) {}

bool CLCDGridModel::SetColumnCount(int count, bool resetPattern) {
  // resetPattern applies even when the count does not change and the call returns false. Shrinking
  // destroys the cut columns' cells through their unique_ptr.
  if (count < 0) count = 0;
  if (resetPattern) m_pattern = kDefaultPattern;
  if (count == GetColumnCount()) return false;
  if (count < GetColumnCount()) {
    m_columns.resize(static_cast<std::size_t>(count));
  } else {
    for (int column = GetColumnCount(); column < count; ++column) {
      std::vector<std::unique_ptr<CLCDCell>> cells;
      // Each new column is built with all kRowCount rows, so GetCell never finds a column that is
      // too short.
      for (int row = 0; row < kRowCount; ++row) cells.push_back(CreateCell(this, row, column));
      m_columns.push_back(std::move(cells));
    }
  }
  return true;
}

CLCDCell* CLCDGridModel::GetCell(int row, int column) {
  // Shares the bounds check of the const overload; the cast is sound because this object is
  // non-const.
  return const_cast<CLCDCell*>(static_cast<const CLCDGridModel*>(this)->GetCell(row, column));
}

const CLCDCell* CLCDGridModel::GetCell(int row, int column) const {
  if (row < 0 || row >= kRowCount || column < 0 || column >= GetColumnCount()) return nullptr;
  return m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].get();
}

void CLCDGridModel::HitTest(int x, int y, int& row, int& column) const {
  // The edge is inclusive, so with 3 columns x = 240 gives column 3, one past the last. Callers
  // must still check that column against GetColumnCount.
  column = x >= 0 && x <= GetContentWidth() ? x / kCellWidth : -1;
  row = y >= 0 && y <= GetContentHeight() ? y / kCellHeight : -1;
}

stCellRect CLCDGridModel::GetCellRect(int row, int column) const {
  stCellRect rect;
  // Cells after the first start one pixel past their grid line. For example, column 2 spans
  // 161..240, while column 0 spans 0..80.
  rect.left = column == 0 ? 0 : column * kCellWidth + 1;
  rect.right = column == 0 ? kCellWidth : rect.left + kCellWidth - 1;
  rect.top = row == 0 ? 0 : row * kCellHeight + 1;
  rect.bottom = row == 0 ? kCellHeight : rect.top + kCellHeight - 1;
  return rect;
}

void CLCDGridModel::SetDigitPattern(const wxString& pattern) {
  // Cuts to 8 letters and pads with 'S'; for example, "ABC" becomes "ABCSSSSS".
  wxString letters = pattern.Left(kPatternLength);
  while (letters.length() < kPatternLength) letters += 'S';
  m_pattern = letters;
}

wxUniChar CLCDGridModel::PatternLetter(int index) const { return LetterAt(m_pattern, index); }

template <class Visit>
void CLCDGridModel::ForDigitCells(const wxString& pattern, int left, int right, int halves,
                                  Visit visit) const {
  // Half 0 is the right column (halves bit 2) with letters 0-3, and half 1 is the left column (bit
  // 1) with letters 4-7. visit may receive a null cell for a column outside the grid.
  const int columns[2] = {right, left};
  for (int half = 0; half < 2; ++half) {
    if (!(halves & (half == 0 ? 2 : 1))) continue;
    for (int k = 0; k < kComRows; ++k) {
      const int index = half * kComRows + k;
      visit(GetCell(kFirstComRow + k, columns[half]), LetterAt(pattern, index), index);
    }
  }
}

void CLCDGridModel::PlaceSymbol(int row, int column, CFuncBtnData* function) {
  CLCDCell* cell = GetCell(row, column);
  if (!cell || !function) return;
  // A symbol's word is (column << 8) | row; for example, row 3 of column 5 gives 0x0503.
  function->LcdPosition = MakePosition(column, row);
  cell->SetFunctionFor(function->BtnState, function);
  cell->assigned = 1;
  cell->SetText(function->GetTitle(), function->BtnState);
  cell->SetValue(function->BtnState, function->Value);
  // Setting the normal bit again drops any drag highlight on the cell.
  cell->state |= kCellNormal;
}

void CLCDGridModel::PlaceDigit(int left, int right, CFuncBtnData* function) {
  if (!function) return;
  int low = PositionLow(function->LcdPosition);
  int high = PositionHigh(function->LcdPosition);
  // Read before the byte is filled in: it decides which letters a single column takes.
  const bool lowMissing = low == 0xFF;
  if (low == 0xFF) low = left;
  if (high == 0xFF) high = right;
  // Bytes that are already set are kept, so placing the second half keeps the first half's column.
  function->LcdPosition = MakePosition(high, low);
  const auto fill = [&](int column, int firstLetter) {
    for (int k = 0; k < kComRows; ++k) {
      CLCDCell* cell = GetCell(kFirstComRow + k, column);
      const wxUniChar letter = PatternLetter(firstLetter + k);
      if (!cell || IsFree(letter)) continue;
      // A cancelled F segment is left to whatever already holds the cell; its text is wiped only
      // when no function of the state on view stands there.
      if (letter == 'F' && function->FCancelled) {
        if (!cell->GetFunction()) cell->SetText(wxString(), function->BtnState);
      } else {
        cell->SetFunctionFor(function->BtnState, function);
        cell->assigned = 1;
        // The text is the data index followed by the letter; for example, DataIndx 3 on letter 'B'
        // gives "3B".
        cell->SetText(wxString::Format("%d%c", function->DataIndx, letter), function->BtnState);
      }
      cell->state |= kCellNormal;
      cell->SetValue(function->BtnState, function->Value);
    }
  };
  if (left == right) {
    // A lone column stands for the left half when the low byte was missing (letters 4-7);
    // otherwise it stands for the right half (letters 0-3).
    fill(left, lowMissing ? kComRows : 0);
  } else {
    fill(right, 0);
    fill(left, kComRows);
  }
}

void CLCDGridModel::ClearCellFor(CLCDCell& cell, const CFuncBtnData* function) {
  cell.ClearFunction(function->BtnState);
}

CFuncBtnData* CLCDGridModel::TakeFunction(int row, int column) {
  CLCDCell* cell = GetCell(row, column);
  CFuncBtnData* function = cell ? cell->GetFunction() : nullptr;
  if (!function) return nullptr;
  // A symbol leaves the grid entirely, and its word goes back to not placed.
  if (!function->IsDigit()) {
    ClearCellFor(*cell, function);
    function->LcdPosition = CFuncBtnData::kNotPlaced;
    return function;
  }
  for (int k = 0; k < kComRows; ++k) {
    CLCDCell* digitCell = GetCell(kFirstComRow + k, column);
    // Only the cells of this column that hold the digit for the state on view are cleared; the
    // other half stays on the grid.
    if (digitCell && digitCell->GetFunction() == function) ClearCellFor(*digitCell, function);
  }
  int low = PositionLow(function->LcdPosition);
  int high = PositionHigh(function->LcdPosition);
  // The byte naming this column becomes 0xFF. For example, 0x0504 taken at column 4 gives 0x05FF.
  // When both bytes name the column, both bytes go.
  if (low == column) low = 0xFF;
  if (high == column) high = 0xFF;
  function->LcdPosition = MakePosition(high, low);
  return function;
}

CFuncBtnData* CLCDGridModel::FindSharedFunction(const wxString& pattern, CFuncBtnData* digit, int left,
                                                int right, wxUniChar letter) {
  CFuncBtnData* found = nullptr;
  // Right column first, so on a tie the symbol on a letter 0-3 cell wins. Digit functions and the
  // digit itself are skipped.
  ForDigitCells(pattern, left, right, 3, [&](const CLCDCell* cell, wxUniChar cellLetter, int) {
    if (found || !cell || cellLetter != letter) return;
    CFuncBtnData* function = cell->GetFunction();
    if (function && function != digit && !function->IsDigit()) found = function;
  });
  return found;
}

void CLCDGridModel::CollectSharedFunctions(int left, int right, const wxString& pattern,
                                           SharedFunctions& map) {
  int visited = 0;
  const int columns[2] = {right, left};
  for (int column : columns) {
    for (int k = 0; k < kComRows; ++k) {
      const CLCDCell* cell = GetCell(kFirstComRow + k, column);
      if (!cell) continue;
      const wxUniChar letter = LetterAt(pattern, visited);
      // Both states' functions are recorded. A symbol met on several cells keeps the entry of the
      // last cell visited.
      for (CFuncBtnData* function : {cell->GetFunction(), cell->GetOtherFunction()}) {
        if (function && !function->IsDigit()) map[function] = stFuncPos{letter, left, right};
      }
      ++visited;
    }
  }
}

bool CLCDGridModel::CanPlaceDigit(int left, int right, int halves, const CFuncBtnData* function) const {
  // A half that would land on column 0, the label column, is refused.
  if (!function || ((halves & 1) && left < 1) || ((halves & 2) && right < 1)) return false;
  bool fits = true;
  ForDigitCells(m_pattern, left, right, halves, [&](const CLCDCell* cell, wxUniChar letter, int) {
    if (!cell || (cell->state & kCellBlocked)) {
      fits = false;
      return;
    }
    // 'S' cells and a cancelled F cell need not be empty, but a blocked or missing cell still
    // refuses the digit.
    if (IsFree(letter)) return;
    if (letter == 'F' && function->FCancelled) return;
    if (cell->HasText(function->BtnState)) fits = false;
  });
  return fits;
}

bool CLCDGridModel::CanPlaceSymbol(int row, int column, const CFuncBtnData* function) const {
  // Only the COM rows of real SEG columns can take a symbol.
  if (!function || row < kFirstComRow || column < 1) return false;
  const CLCDCell* cell = GetCell(row, column);
  return cell && !cell->HasText(function->BtnState) && !(cell->state & kCellBlocked);
}

void CLCDGridModel::MarkDigitCells(int left, int right, int halves, const CFuncBtnData* function, bool mark) {
  ForDigitCells(m_pattern, left, right, halves, [&](const CLCDCell* constCell, wxUniChar letter, int) {
    // Only cells the digit would actually use are highlighted; 'S' and cancelled F cells keep
    // their look.
    if (!constCell || IsFree(letter) || (letter == 'F' && function && function->FCancelled)) return;
    // ForDigitCells hands out const cells; the cast is sound because this method is non-const.
    auto* cell = const_cast<CLCDCell*>(constCell);
    cell->state = mark ? (cell->state & ~kCellNormal) : (cell->state | kCellNormal);
  });
}

void CLCDGridModel::MarkCell(int row, int column, bool mark) {
  if (CLCDCell* cell = GetCell(row, column))
    cell->state = mark ? (cell->state & ~kCellNormal) : (cell->state | kCellNormal);
}

stDropTarget CLCDGridModel::FindDropTarget(const CFuncBtnData* function, bool moving, int row,
                                           int column) const {
  stDropTarget target;
  if (!function || row < 0 || column < 0) return target;
  if (function->IsDigit() && moving && function->IsPlaced()) {
    // The half already taken out has its byte at 0xFF: a missing low byte means the left half is
    // being dragged (halves 1), otherwise the right half (halves 2).
    const int halves = PositionLow(function->LcdPosition) == 0xFF ? 1 : 2;
    if (row < kFirstComRow || column < 1 || !CanPlaceDigit(column, column, halves, function)) return target;
    target.digit = true;
    target.row = row;
    target.column = target.left = target.right = column;
    target.halves = halves;
  } else if (function->IsDigit()) {
    if (column >= GetColumnCount()) return target;
    // A new digit over the last column shifts one column left so that its right half exists. For
    // example, with columns 0..4, column 4 gives left 3 and right 4.
    if (column == GetColumnCount() - 1) --column;
    if (!CanPlaceDigit(column, column + 1, 3, function)) return target;
    target.digit = true;
    target.row = row;
    target.column = target.left = column;
    target.right = column + 1;
    target.halves = 3;
  } else {
    if (!CanPlaceSymbol(row, column, function)) return target;
    target.row = row;
    target.column = column;
  }
  target.valid = true;
  return target;
}

void CLCDGridModel::MarkTarget(const stDropTarget& target, const CFuncBtnData* function, bool mark) {
  if (!target.valid) return;
  if (target.digit)
    MarkDigitCells(target.left, target.right, target.halves, function, mark);
  else
    MarkCell(target.row, target.column, mark);
}

// Column 0's pin-row cell holds "COM", so it is excluded by the column check rather than by its
// text.
bool CLCDGridModel::HasPin(int column) const {
  const CLCDCell* cell = GetCell(kPinRow, column);
  return column >= 1 && cell && !cell->IsPinEmpty();
}

bool CLCDGridModel::TargetHasPins(const stDropTarget& target) const {
  if (!target.valid) return false;
  if (!target.digit) return HasPin(target.column);
  return HasPin(target.left) && HasPin(target.right);
}

void CLCDGridModel::Drop(const stDropTarget& target, CFuncBtnData* function) {
  if (!target.valid || !function) return;
  // Unmarks first so that the placed cells end up with the normal bit set.
  MarkTarget(target, function, false);
  if (!target.digit)
    PlaceSymbol(target.row, target.column, function);
  else if (target.halves == 3)
    PlaceDigit(target.left, target.right, function);
  else
    PlaceDigit(target.column, target.column, function);
}

// Returns true for any placed digit, even when no cell held it any longer.
bool CLCDGridModel::TakeRemainingHalves(CFuncBtnData* digit) {
  if (!digit || !digit->IsDigit() || !digit->IsPlaced()) return false;
  for (int column : {PositionHigh(digit->LcdPosition), PositionLow(digit->LcdPosition)}) {
    if (column == 0xFF) continue;
    for (int k = 0; k < kComRows; ++k) {
      const CLCDCell* cell = GetCell(kFirstComRow + k, column);
      // One TakeFunction clears every cell of the column that holds the digit, so the first cell
      // found is enough.
      if (cell && cell->GetFunction() == digit) {
        TakeFunction(kFirstComRow + k, column);
        break;
      }
    }
  }
  // A half whose cells hold nothing of the digit has nothing left to take.
  digit->LcdPosition = CFuncBtnData::kNotPlaced;
  return true;
}

bool CLCDGridModel::PlaceSaved(const wxString& stored, CFuncBtnData* function) {
  if (stored.empty() || !function) return false;
  // Text that does not fit is cut to 16 bits by the cast before its bytes are split.
  const std::uint16_t position = static_cast<std::uint16_t>(ParseInt(stored));
  const int low = PositionLow(position);
  const int high = PositionHigh(position);
  if (position == CFuncBtnData::kNotPlaced) return false;
  if (function->IsDigit()) {
    // Both halves are checked before either is placed, so a refused digit leaves nothing on the
    // grid.
    if (low == 0xFF || high == 0xFF || !CanPlaceDigit(low, low, 1, function) ||
        !CanPlaceDigit(high, high, 2, function))
      return false;
    PlaceDigit(low, low, function);
    PlaceDigit(high, high, function);
  } else {
    // For a symbol the low byte is the row and the high byte the column.
    if (!CanPlaceSymbol(low, high, function)) return false;
    PlaceSymbol(low, high, function);
  }
  // Written last because each PlaceDigit call rewrites the word from the bytes it finds.
  function->LcdPosition = position;
  function->ShowInPanel(false);
  return true;
}

void CLCDGridModel::ClearMarks() {
  for (auto& column : m_columns)
    for (auto& cell : column) cell->state |= kCellNormal;
}

// Only the cells' pointers, texts and values are reset; nothing is deleted here, and the
// functions' own position words are left as they are.
void CLCDGridModel::ReleaseFunctions() {
  for (auto& column : m_columns)
    for (auto& cell : column) {
      if (!cell->function && !cell->state0Function) continue;
      cell->function = cell->state0Function = nullptr;
      cell->ClearTexts();
      cell->value = cell->state1Value = cell->state0Value = -1;
    }
}

}  // namespace lcd
