// The LCD configuration page without its window: the grid, the base and
// user-defined function buttons (owned by their panels), the chip's LCD pins
// and pin map, and the rules of the page's grid messages: SEG pins given to
// and taken from columns, functions removed, a digit's F segment switched,
// the digit pattern changed, the completeness check before generation and
// the answers the function buttons' parameters ask for.
#pragma once

#include "lcd/LcdChipConfig.h"
#include "lcd/LcdGridModel.h"

#include <wx/string.h>

#include <vector>

namespace lcd {

class CLcdConfigModel {
 public:
  static constexpr int kDefaultSegCount = 27;
  static constexpr int kBatteryGroup = 4;

  CLCDGridModel grid;
  std::vector<CFuncBtnData*> baseButtons;  // in the order of AirConfig.ini; the last four the battery group
  std::vector<CFuncBtnData*> userButtons;  // the user-defined panel's, in its list order
  int segCount = kDefaultSegCount;
  int comCount = kComLines;
  PinMap pinMap;
  wxString chipIni;  // IC/<MCU>.ini of the LCD kind

  // --- The chip.
  // [LCD] of the chip ini for the package: the grid gets SEG count + 1
  // columns (the pattern reset when asked) and the COM cells of a column
  // whose SEG pin is read-only the blocked bit. False when the COM or SEG
  // data cannot be used (the counts stay). columnsChanged tells whether the
  // grid was resized.
  stLcdPins LoadLcdPins(const wxString& package, bool resetPattern, bool* columnsChanged = nullptr);
  void ReadPinMap() { pinMap = ReadIoConfig(chipIni); }

  // --- SEG pins on the pin row.
  // The column's COM cells usable or not; losing its pin removes every
  // function of the column (both states).
  void SetColumnUsable(int column, bool usable);
  // A pin given to a column (firstFree: the first column without a pin);
  // the column it went to, -1 when none took it.
  int AssignPin(int column, bool firstFree, const wxString& name, int pinIndex);
  // The pin of the column's pin cell (-1 none); with clear the cell loses
  // it and the column its functions.
  int ReleasePin(int column, bool clear);
  // Pins left without a pin of the package: their columns lose them.
  void DropPins(const std::vector<wxString>& names);
  // The pin cells showing that name take the pin index.
  void SetPinIndex(const wxString& name, int pinIndex);
  // The SEG pin names of the columns, in column order (empty for none).
  std::vector<wxString> ColumnPins() const;
  // The first of the names whose column holds a function; empty for none.
  wxString FirstPinWithFunctions(const std::vector<wxString>& names) const;

  // --- Functions on the grid.
  // Takes the button's function off the grid (both states) and shows it in its panel.
  void RemoveFunction(CFuncBtnData* button);
  bool ColumnHasFunction(int column) const;
  // The F segment of the digit on the cell switched; false when the cell
  // holds no digit that may give it up.
  bool SwitchF(int row, int column);
  // The grid takes the new pattern; every placed digit is drawn again with
  // it and the symbols sharing its cells follow their letters.
  void ChangeDigitPattern(const wxString& pattern);
  // Draws a placed digit again under the grid's pattern; oldPattern gave its
  // cells their letters before.
  void ReapplyDigit(CFuncBtnData* digit, const wxString& oldPattern);
  // The switch state on view: the buttons' in-this-state flags.
  void SelectSwitchState(int pictureIndex);

  // --- Before generation: the buttons a complete display still lacks (a
  // button may be there more than once); empty when it is complete.
  std::vector<CFuncBtnData*> FindIncompleteButtons() const;
  // A battery-level button is placed.
  bool IsBatteryShown() const;

  // --- The function buttons' parameter values.
  bool IsBaseButton(const CFuncBtnData* button) const;
  bool IsUserButton(const CFuncBtnData* button) const;
  // "%d" of the COM row; empty when not placed.
  wxString ButtonCom(const CFuncBtnData* button) const;
  // The pin map index of the SEG pin of the button's first (SEG1) or second
  // (SEG2) column; empty when not placed or the pin is not in the map.
  wxString ButtonSeg1(const CFuncBtnData* button) const;
  wxString ButtonSeg2(const CFuncBtnData* button) const;
  // "0" when the button is not in that list, else "1" while its F segment is in use.
  wxString DigitMapText(const CFuncBtnData* button, bool userDefined) const;
  // "SEG_1", "SEG_2", "COM_1", "DigitMap"; anything else empty.
  wxString ResolveParamValue(const CFuncBtnData* button, const wxString& name, bool userDefined) const;

 private:
  wxString SegIndexOfColumn(int column) const;
};

}  // namespace lcd
