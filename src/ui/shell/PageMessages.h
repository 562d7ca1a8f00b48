// Window messages between the pages and their panels, declared here so that
// any page folder can send and handle them without including another page's
// headers. They travel as CShellMessageEvent (SendShellMessage /
// PostShellMessage).
#pragma once

#include "ui/shell/ShellMessages.h"

#include <vector>

class CKeyButton;
struct stFuncRecord;

// Protocol pages.
// Carrier page -> data-format page: wParam 1 while the repeat code is on.
wxDECLARE_EVENT(WM_REPEAT_CODE_STATE, CShellMessageEvent);
// Carrier page -> data-format page: wParam 1 while the frame starts with a lead (boot) code.
wxDECLARE_EVENT(WM_LEAD_CODE_STATE, CShellMessageEvent);

// Air-conditioner pages.
// Air carrier page -> air data-format page: wParam the connect-code flag; the frames lay out again.
wxDECLARE_EVENT(WM_CONNECT_CODE_STATE, CShellMessageEvent);
// Air carrier page -> itself, the air data-format and the other-settings page:
// wParam the sending scheme to reload.
wxDECLARE_EVENT(WM_AIR_FORMAT_INDEX, CShellMessageEvent);
// Air data-format page -> air carrier page: the frame or the group settings changed.
wxDECLARE_EVENT(WM_AIR_FORMAT_ADDED, CShellMessageEvent);
// Function dialogs -> air data-format page: wParam bit 0 a placed function
// changed the frame's shape, bit 1 a width or data were committed.
wxDECLARE_EVENT(WM_FUNC_CONFIG_CHANGED, CShellMessageEvent);
// User-defined and pure-data dialogs -> air data-format page: the proposed
// name as the event's string, lParam the record; result 1 = name taken.
wxDECLARE_EVENT(WM_AIR_FUNC_RECORD, CShellMessageEvent);
struct stAirFuncRecordMessage {
  wxString name;
  const stFuncRecord* record = nullptr;
};
CShellMessageEvent AirFuncRecordMessage(const wxString& name, const stFuncRecord& record);
stAirFuncRecordMessage AirFuncRecordOf(const CShellMessageEvent& event);
// Other-settings page -> air data-format page.
wxDECLARE_EVENT(WM_OTHER_TO_AIR, CShellMessageEvent);

// Key configuration page and its panels.
// Key button -> parent: wParam 1 when the pointer is over a key that holds a
// function (its tip shows), 0 when a function dragged off it went nowhere;
// lParam the button.
wxDECLARE_EVENT(WM_KEYBTN_NOTIFY, CShellMessageEvent);
struct stKeyBtnNotify {
  CKeyButton* key = nullptr;
  bool showTip = false;
};
CShellMessageEvent KeyBtnNotifyMessage(const stKeyBtnNotify& notify);
stKeyBtnNotify KeyBtnNotifyOf(const CShellMessageEvent& event);
wxDECLARE_EVENT(WM_KEY_LIST_CHANGED, CShellMessageEvent);
// The pin name as the event's string, lParam a value.
wxDECLARE_EVENT(WM_KEY_PIN_CHANGED, CShellMessageEvent);
// A key or function button pressed -> page: wParam bit 0 a key, bit 1 a
// function button, bit 2 the function on the key becomes the drag source;
// lParam the button.
wxDECLARE_EVENT(WM_KEY_FUNC_ASSIGN, CShellMessageEvent);
struct stKeyFuncAssign {
  CKeyButton* button = nullptr;
  bool fromKey = false;
  bool dragsFunction = false;
};
CShellMessageEvent KeyFuncAssignMessage(const stKeyFuncAssign& assign);
stKeyFuncAssign KeyFuncAssignOf(const CShellMessageEvent& event);
// Key panel -> page: a function goes on a key. wParam the key's reference in
// bits 0-15; in the two-key form the second key's index in bits 16-23 and
// bit 24 set. The function's name as the event's string.
wxDECLARE_EVENT(WM_KEYSET_SELECT, CShellMessageEvent);
struct stKeySetSelect {
  int key = 0;
  int secondKey = 0;
  bool twoKeys = false;
  wxString function;
};
CShellMessageEvent KeySetSelectMessage(const stKeySetSelect& select);
stKeySetSelect KeySetSelectOf(const CShellMessageEvent& event);
// Key panel -> page: wParam 1, lParam a key whose functions go back to the
// function panel.
wxDECLARE_EVENT(WM_KEY_RECORD, CShellMessageEvent);
CShellMessageEvent KeyRecordMessage(CKeyButton* key);
CKeyButton* KeyRecordOf(const CShellMessageEvent& event);  // null unless wParam is 1
wxDECLARE_EVENT(WM_KEYSET_CLEAR_MARKS, CShellMessageEvent);
wxDECLARE_EVENT(WM_KEYSET_MARK, CShellMessageEvent);
wxDECLARE_EVENT(WM_KEYSET_HSCROLL, CShellMessageEvent);
wxDECLARE_EVENT(WM_KEYSET_VSCROLL, CShellMessageEvent);
wxDECLARE_EVENT(WM_KEYCFG_DRIVER_MODE, CShellMessageEvent);
wxDECLARE_EVENT(WM_KEYCFG_REFRESH, CShellMessageEvent);
wxDECLARE_EVENT(WM_SEND_PREVIEW, CShellMessageEvent);  // wParam a key code
wxDECLARE_EVENT(WM_SEND_PREVIEW_CLEAR, CShellMessageEvent);
wxDECLARE_EVENT(WM_KEYDLG_CHOICE, CShellMessageEvent);  // wParam touch key 0..7, lParam check state
// Function panel -> page: a function button holds a key (set) or lost it
// (clear). The function's name as the event's string, lParam the button.
wxDECLARE_EVENT(WM_FUNC_BTN_SET, CShellMessageEvent);
wxDECLARE_EVENT(WM_FUNC_BTN_CLEAR, CShellMessageEvent);
struct stFuncBtnMessage {
  CKeyButton* button = nullptr;
  wxString function;
};
CShellMessageEvent FuncBtnSetMessage(const stFuncBtnMessage& set);
CShellMessageEvent FuncBtnClearMessage(CKeyButton* button);
stFuncBtnMessage FuncBtnOf(const CShellMessageEvent& event);
// Key page -> other-settings page and LCD page.
wxDECLARE_EVENT(WM_OTHER_REFRESH, CShellMessageEvent);
wxDECLARE_EVENT(WM_LCD_REFRESH, CShellMessageEvent);

// LCD page and its grid and panels. Name lists travel as const std::vector<wxString>*
// and names as const wxString*, valid during the call. A grid cell is a
// column of at most 8 bits (up to 254 SEG columns) and a row.
struct stLcdCellMessage {
  int column = 0;
  int row = 0;
  bool flag = false;
};
// MCU panel -> page before a package change: wParam the taken pin names the new
// package lacks; a zero answer keeps the old package.
wxDECLARE_EVENT(WM_LCD_CONFIG_FUNC, CShellMessageEvent);
CShellMessageEvent LcdConfigFuncMessage(const std::vector<wxString>& missing);
const std::vector<wxString>* LcdConfigFuncOf(const CShellMessageEvent& event);
// Grid -> page: the F of a cell's function switched; wParam (column << 16) | row.
wxDECLARE_EVENT(WM_LCD_SWITCH_F, CShellMessageEvent);
CShellMessageEvent LcdSwitchFMessage(const stLcdCellMessage& cell);
stLcdCellMessage LcdSwitchFOf(const CShellMessageEvent& event);
// A pin for a column: wParam (column << 8) | (pin index & 0xFF), lParam 1
// for a pin picked on the chip picture (it goes to the first column without
// one); a zero answer ends the click.
wxDECLARE_EVENT(WM_LCD_PIN_PICK, CShellMessageEvent);
struct stLcdPinPick {
  int column = 0;
  int pin = 0;
  bool onPicture = false;
};
CShellMessageEvent LcdPinPickMessage(const stLcdPinPick& pick);
stLcdPinPick LcdPinPickOf(const CShellMessageEvent& event);
// Grid -> page: a pin dragged off its cell; wParam (column << 8) | row,
// lParam 1 when the column loses it.
wxDECLARE_EVENT(WM_LCD_CELL_SET, CShellMessageEvent);
CShellMessageEvent LcdCellSetMessage(const stLcdCellMessage& cell);  // flag: the column loses the pin
stLcdCellMessage LcdCellSetOf(const CShellMessageEvent& event);
// MCU panel -> page: wParam the taken names left without a pin.
wxDECLARE_EVENT(WM_LCD_ELEMENT_LIST, CShellMessageEvent);
CShellMessageEvent LcdElementListMessage(const std::vector<wxString>& unplaced);
const std::vector<wxString>* LcdElementListOf(const CShellMessageEvent& event);
// MCU panel -> page: wParam a pin index, lParam the taken name it carries.
wxDECLARE_EVENT(WM_LCD_PIN_TABLE, CShellMessageEvent);
struct stLcdPinTable {
  int pin = 0;
  const wxString* name = nullptr;
};
CShellMessageEvent LcdPinTableMessage(int pin, const wxString& name);
stLcdPinTable LcdPinTableOf(const CShellMessageEvent& event);
wxDECLARE_EVENT(WM_LED_ELEMENT, CShellMessageEvent);  // LED panel -> page: the letters changed
