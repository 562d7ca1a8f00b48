// The LCD page's segment grid without its window: SEG lines as columns
// (column 0 the labels, columns 1..n SEG0..SEG(n-1)) by six rows (row 0 the
// SEG numbers, row 1 the SEG pins, rows 2-5 COM0-COM3). A cell of a COM row
// is one LCD segment; the function placed on it is the symbol or the digit
// segment it shows. In LCD-standard mode a cell keeps one function, text and
// value per switch state (state 1 "power on", state 0 "power off").
//
// Position words: a symbol stores (column << 8) | row; a digit, which takes
// two SEG columns, (right column << 8) | left column, a byte of 0xFF for a
// half not placed. The digit pattern gives the 2 x 4 cells of a digit their
// segment letters: letters 0-3 the right column's COM0-COM3, letters 4-7 the
// left column's; 'S' a cell the digit never uses, 'F' the F segment, which a
// digit leaves free while its F-cancelled flag is set.
#pragma once

#include "core/FuncBtnData.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace lcd {

constexpr int kCellWidth = 80;
constexpr int kCellHeight = 40;
constexpr int kRowCount = 6;
constexpr int kPinRow = 1;
constexpr int kFirstComRow = 2;
constexpr int kComRows = 4;
constexpr int kPatternLength = 8;
inline constexpr char kDefaultPattern[] = "ABCDEFGS";

// Cell state bits.
constexpr std::uint32_t kCellUsable = 0x1;   // the column has a SEG pin
constexpr std::uint32_t kCellBlocked = 0x2;  // nothing may be placed (a read-only pin)
constexpr std::uint32_t kCellNormal = 0x4;   // clear while a drag marks the cell as its target
constexpr std::uint32_t kCellLabel = 0x5;

// 0xBBGGRR.
constexpr std::uint32_t kCellFree = 0xFFFFFF;
constexpr std::uint32_t kCellGrey = 0xCCCCCC;
constexpr std::uint32_t kCellTarget = 0xFFFF7F;

// The switch-state bits of a function's BtnState.
constexpr std::uint16_t kStateOn = CFuncBtnData::kStateOn;
constexpr std::uint16_t kStateOff = CFuncBtnData::kStateOff;

struct stCellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A symbol sharing a digit's cells: its letter in the digit's pattern and the
// digit's columns.
struct stFuncPos {
  wxUniChar letter;
  int left = 0;
  int right = 0;
};
using SharedFunctions = std::map<CFuncBtnData*, stFuncPos>;

class CLCDGridModel;

class CLCDCell {
 public:
  // The function of the switch state on view; of the other state (none
  // outside LCD-standard mode).
  CFuncBtnData* GetFunction() const;
  CFuncBtnData* GetOtherFunction() const;
  // The fields of the states flags selects (kStateOn, kStateOff) in
  // LCD-standard mode, the plain ones otherwise.
  void SetFunctionFor(std::uint16_t flags, CFuncBtnData* function);
  void SetText(const wxString& text, std::uint16_t flags);
  // The plain text when no state is selected.
  wxString GetTextFor(std::uint16_t flags) const;
  bool HasText(std::uint16_t flags) const;
  void SetValue(std::uint16_t flags, int value);
  // The switch state on view's value for an assigned cell, else the plain one.
  int GetValue() const;
  // The text to draw: the state on view's for an assigned cell in
  // LCD-standard mode, else the plain text.
  wxString GetDisplayText() const;
  // Empties the function fields, texts and values flags selects.
  void ClearFunction(std::uint16_t flags);
  // Empties the fields of every state that holds the function; true when one did.
  bool RemoveFunction(const CFuncBtnData* function);
  // Holds the function in either state.
  bool Holds(const CFuncBtnData* function) const;
  void ClearTexts();
  bool IsStandard() const;
  bool IsPinEmpty() const { return text.empty(); }

  wxString text;
  wxString state1Text;
  wxString state0Text;
  CFuncBtnData* function = nullptr;        // the plain one, or the state-1 one
  CFuncBtnData* state0Function = nullptr;  // LCD-standard: the state-0 one
  const CLCDGridModel* grid = nullptr;
  int row = 0;
  int column = 0;
  std::uint32_t state = kCellNormal;
  int pinCell = 0;  // drawn white even when unusable (the pin row)
  int assigned = 0;
  int pinIndex = -1;
  int value = -1;
  int state1Value = -1;
  int state0Value = -1;
};

// Where a dragged function would go: a symbol's cell or a digit's columns
// (halves bit 0 the left, bit 1 the right).
struct stDropTarget {
  bool valid = false;
  bool digit = false;
  int row = -1;
  int column = -1;  // a symbol's column, a digit's left column
  int left = -1;
  int right = -1;
  int halves = 0;
  bool operator==(const stDropTarget& other) const;
  bool operator!=(const stDropTarget& other) const { return !(*this == other); }
};

class CLCDGridModel {
 public:
  CLCDGridModel();
  // Its cells point at it.
  CLCDGridModel(const CLCDGridModel&) = delete;
  CLCDGridModel& operator=(const CLCDGridModel&) = delete;

  // 0 General, 1 LCD simple, 2 LCD standard (the remote type).
  int mode = 0;
  // The switch state on view (the picture index): 1 shows the state-1
  // fields, any other value the state-0 fields.
  int switchState = 1;

  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  // Columns 0..count-1; new columns are made, removed ones deleted. reset
  // gives the default pattern. False when the count was already that.
  bool SetColumnCount(int count, bool resetPattern);
  CLCDCell* GetCell(int row, int column);
  const CLCDCell* GetCell(int row, int column) const;

  // Content geometry: the content rectangle, the cell under a point (-1 for
  // a coordinate outside; x at the right edge gives the column count), and a
  // cell's rectangle.
  int GetContentWidth() const { return GetColumnCount() * kCellWidth; }
  int GetContentHeight() const { return kRowCount * kCellHeight; }
  void HitTest(int x, int y, int& row, int& column) const;
  stCellRect GetCellRect(int row, int column) const;

  void SetDigitPattern(const wxString& pattern);
  const wxString& GetDigitPattern() const { return m_pattern; }
  wxUniChar PatternLetter(int index) const;

  // The BtnState flags that select a function's cell fields.
  std::uint16_t CurrentFlag() const { return switchState != 0 ? kStateOn : kStateOff; }
  // The flag of the switch state not on view.
  std::uint16_t OtherFlag() const { return switchState != 0 ? kStateOff : kStateOn; }

  void PlaceSymbol(int row, int column, CFuncBtnData* function);
  // Each position byte that is 0xFF takes the new column (low = left, high =
  // right); the columns are filled right to left. A single column (left ==
  // right) takes the left half's letters when the low byte was missing.
  void PlaceDigit(int left, int right, CFuncBtnData* function);
  // Takes the function of the state on view out of the cell (a digit: out of
  // that column only); null when the cell holds none.
  CFuncBtnData* TakeFunction(int row, int column);
  // The first symbol of the state on view that stands on a cell of the
  // digit whose letter is the one asked for.
  CFuncBtnData* FindSharedFunction(const wxString& pattern, CFuncBtnData* digit, int left, int right,
                                   wxUniChar letter);
  void CollectSharedFunctions(int left, int right, const wxString& pattern, SharedFunctions& map);

  bool CanPlaceDigit(int left, int right, int halves, const CFuncBtnData* function) const;
  bool CanPlaceSymbol(int row, int column, const CFuncBtnData* function) const;
  // mark clears the normal bit of the target's cells, unmark sets it again.
  void MarkDigitCells(int left, int right, int halves, const CFuncBtnData* function, bool mark);
  void MarkCell(int row, int column, bool mark);

  // The target of a function dragged over (row, column). moving: a digit
  // half taken out of the grid.
  stDropTarget FindDropTarget(const CFuncBtnData* function, bool moving, int row, int column) const;
  void MarkTarget(const stDropTarget& target, const CFuncBtnData* function, bool mark);
  // The target's columns all have a SEG pin.
  bool TargetHasPins(const stDropTarget& target) const;
  // Puts the function on the target.
  void Drop(const stDropTarget& target, CFuncBtnData* function);
  // A digit dragged nowhere loses the halves it still has on the grid.
  bool TakeRemainingHalves(CFuncBtnData* digit);
  // Puts the function where a project file says it was ("%d" of its
  // position word: a stored text). A place the grid cannot take (outside,
  // on a taken or blocked cell, a digit with a half stored as 0xFF) leaves it
  // unplaced; false then.
  bool PlaceSaved(const wxString& stored, CFuncBtnData* function);

  // The pin cell of a column holds a pin.
  bool HasPin(int column) const;
  // Clears the normal-bit marks of every cell.
  void ClearMarks();
  // Every cell lets go of its functions (their buttons are about to go).
  void ReleaseFunctions();

 private:
  // Visits a digit's cells of the halves asked for: right column with
  // letters 0-3, then left column with letters 4-7.
  template <class Visit>
  void ForDigitCells(const wxString& pattern, int left, int right, int halves, Visit visit) const;
  void ClearCellFor(CLCDCell& cell, const CFuncBtnData* function);

  std::vector<std::vector<std::unique_ptr<CLCDCell>>> m_columns;
  wxString m_pattern;
};

// The BtnState bits of a function that select cell fields: on and off in
// LCD-standard mode, every slot otherwise.
inline std::uint16_t StateFlags(const CFuncBtnData* function) {
  return function ? static_cast<std::uint16_t>(function->BtnState & (kStateOn | kStateOff)) : 0;
}

// Position word helpers.
inline int PositionLow(std::uint16_t position) { return position & 0xFF; }
inline int PositionHigh(std::uint16_t position) { return (position >> 8) & 0xFF; }
inline std::uint16_t MakePosition(int high, int low) {
  return static_cast<std::uint16_t>(((high & 0xFF) << 8) | (low & 0xFF));
}

}  // namespace lcd
