/*
 * Defines the event types that the pages and their panels exchange, and pairs each structured
 * message with a builder that packs its fields into wParam, lParam and the event's string, and a
 * reader that unpacks them with the same layout, so a change to one side's bits must be made on
 * the other too. Objects travel as addresses through PointerParam and ParamPointer; the builders
 * take the address of the caller's argument, so a handler must use it before that argument goes
 * out of scope.
 */
#include "ui/shell/PageMessages.h"

// Each definition gives one event type declared in PageMessages.h its identity; senders and
// handlers bind to these same objects.
wxDEFINE_EVENT(WM_REPEAT_CODE_STATE, CShellMessageEvent);
wxDEFINE_EVENT(WM_LEAD_CODE_STATE, CShellMessageEvent);
wxDEFINE_EVENT(WM_CONNECT_CODE_STATE, CShellMessageEvent);
wxDEFINE_EVENT(WM_AIR_FORMAT_INDEX, CShellMessageEvent);
wxDEFINE_EVENT(WM_AIR_FORMAT_ADDED, CShellMessageEvent);
wxDEFINE_EVENT(WM_FUNC_CONFIG_CHANGED, CShellMessageEvent);
wxDEFINE_EVENT(WM_AIR_FUNC_RECORD, CShellMessageEvent);
wxDEFINE_EVENT(WM_OTHER_TO_AIR, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYBTN_NOTIFY, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEY_LIST_CHANGED, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEY_PIN_CHANGED, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEY_FUNC_ASSIGN, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYSET_SELECT, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEY_RECORD, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYSET_CLEAR_MARKS, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYSET_MARK, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYSET_HSCROLL, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYSET_VSCROLL, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYCFG_DRIVER_MODE, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYCFG_REFRESH, CShellMessageEvent);
wxDEFINE_EVENT(WM_SEND_PREVIEW, CShellMessageEvent);
wxDEFINE_EVENT(WM_SEND_PREVIEW_CLEAR, CShellMessageEvent);
wxDEFINE_EVENT(WM_KEYDLG_CHOICE, CShellMessageEvent);
wxDEFINE_EVENT(WM_FUNC_BTN_SET, CShellMessageEvent);
wxDEFINE_EVENT(WM_FUNC_BTN_CLEAR, CShellMessageEvent);
wxDEFINE_EVENT(WM_OTHER_REFRESH, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_REFRESH, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_CONFIG_FUNC, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_SWITCH_F, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_PIN_PICK, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_CELL_SET, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_ELEMENT_LIST, CShellMessageEvent);
wxDEFINE_EVENT(WM_LCD_PIN_TABLE, CShellMessageEvent);
wxDEFINE_EVENT(WM_LED_ELEMENT, CShellMessageEvent);

namespace {

// Keeps only the column's low 8 bits and moves them to bits 8-15, leaving bits 0-7 free for a pin
// or a row; column 3 becomes 0x300.
wxIntPtr ColumnByte(int column) { return static_cast<wxIntPtr>(column & 0xFF) << 8; }
// Inverse of ColumnByte: 0x305 gives column 3, whatever the low byte holds.
int ColumnOfByte(wxIntPtr packed) { return static_cast<int>((packed >> 8) & 0xFF); }

// The name rides in the event's string because wParam and lParam hold only integers or addresses.
CShellMessageEvent NamedMessage(wxEventType type, wxIntPtr wParam, wxIntPtr lParam, const wxString& name) {
  CShellMessageEvent message(type, wParam, lParam);
  message.SetString(name);
  return message;
}

}  // namespace

CShellMessageEvent AirFuncRecordMessage(const wxString& name, const stFuncRecord& record) {
  return NamedMessage(WM_AIR_FUNC_RECORD, 0, PointerParam(&record), name);
}

stAirFuncRecordMessage AirFuncRecordOf(const CShellMessageEvent& event) {
  return {event.GetString(), ParamPointer<const stFuncRecord>(event.LParam())};
}

CShellMessageEvent KeyBtnNotifyMessage(const stKeyBtnNotify& notify) {
  return CShellMessageEvent(WM_KEYBTN_NOTIFY, notify.showTip ? 1 : 0, PointerParam(notify.key));
}

stKeyBtnNotify KeyBtnNotifyOf(const CShellMessageEvent& event) {
  return {ParamPointer<CKeyButton>(event.LParam()), event.WParam() == 1};
}

CShellMessageEvent KeyFuncAssignMessage(const stKeyFuncAssign& assign) {
  // A key sets bit 0 (1) and a function button bit 1 (2); a drag adds bit 4. A key with a drag
  // gives 5, a function button without one gives 2.
  const wxIntPtr flags = (assign.fromKey ? 1 : 2) | (assign.dragsFunction ? 4 : 0);
  return CShellMessageEvent(WM_KEY_FUNC_ASSIGN, flags, PointerParam(assign.button));
}

stKeyFuncAssign KeyFuncAssignOf(const CShellMessageEvent& event) {
  // fromKey is read from bit 0 alone, so a function button's value of 2 reads back as false.
  return {ParamPointer<CKeyButton>(event.LParam()), (event.WParam() & 1) != 0, (event.WParam() & 4) != 0};
}

CShellMessageEvent KeySetSelectMessage(const stKeySetSelect& select) {
  // Key in bits 0-15; the two-key form adds the second key's low 8 bits at 16-23 and sets bit 24.
  // Key 5 with second key 2 gives 0x01020005.
  wxIntPtr packed = select.key & 0xFFFF;
  if (select.twoKeys) packed |= (static_cast<wxIntPtr>(select.secondKey & 0xFF) << 16) | (1 << 24);
  return NamedMessage(WM_KEYSET_SELECT, packed, 0, select.function);
}

stKeySetSelect KeySetSelectOf(const CShellMessageEvent& event) {
  // Read as 32 unsigned bits before shifting; in the one-key form bits 16-24 are clear, so
  // secondKey comes back 0 and twoKeys false.
  const auto packed = static_cast<std::uint32_t>(event.WParam());
  stKeySetSelect select;
  select.key = static_cast<int>(packed & 0xFFFF);
  select.secondKey = static_cast<int>((packed >> 16) & 0xFF);
  select.twoKeys = ((packed >> 24) & 0xFF) != 0;
  select.function = event.GetString();
  return select;
}

CShellMessageEvent KeyRecordMessage(CKeyButton* key) {
  return CShellMessageEvent(WM_KEY_RECORD, 1, PointerParam(key));
}

CKeyButton* KeyRecordOf(const CShellMessageEvent& event) {
  // Yields the key only when wParam's bit 0 is set, which KeyRecordMessage always sets.
  return (event.WParam() & 1) ? ParamPointer<CKeyButton>(event.LParam()) : nullptr;
}

CShellMessageEvent FuncBtnSetMessage(const stFuncBtnMessage& set) {
  return NamedMessage(WM_FUNC_BTN_SET, 0, PointerParam(set.button), set.function);
}

CShellMessageEvent FuncBtnClearMessage(CKeyButton* button) {
  return CShellMessageEvent(WM_FUNC_BTN_CLEAR, 0, PointerParam(button));
}

stFuncBtnMessage FuncBtnOf(const CShellMessageEvent& event) {
  return {ParamPointer<CKeyButton>(event.LParam()), event.GetString()};
}

CShellMessageEvent LcdConfigFuncMessage(const std::vector<wxString>& missing) {
  // The list's address goes in wParam, not lParam, and LcdConfigFuncOf reads it from there.
  return CShellMessageEvent(WM_LCD_CONFIG_FUNC, PointerParam(&missing), 0);
}

const std::vector<wxString>* LcdConfigFuncOf(const CShellMessageEvent& event) {
  return ParamPointer<const std::vector<wxString>>(event.WParam());
}

CShellMessageEvent LcdSwitchFMessage(const stLcdCellMessage& cell) {
  // Column in bits 16-31 and row in bits 0-15, each cut to 16 bits; column 3, row 7 gives 0x30007.
  return CShellMessageEvent(WM_LCD_SWITCH_F,
                            (static_cast<wxIntPtr>(cell.column & 0xFFFF) << 16) | (cell.row & 0xFFFF), 0);
}

stLcdCellMessage LcdSwitchFOf(const CShellMessageEvent& event) {
  // The flag is not sent with this message, so it always reads back false.
  return {static_cast<int>((event.WParam() >> 16) & 0xFFFF), static_cast<int>(event.WParam() & 0xFFFF),
          false};
}

CShellMessageEvent LcdPinPickMessage(const stLcdPinPick& pick) {
  // Pin in the low byte under ColumnByte; column 2, pin 9 gives 0x209, and the picture flag goes
  // in lParam as 1 or 0.
  return CShellMessageEvent(WM_LCD_PIN_PICK, ColumnByte(pick.column) | (pick.pin & 0xFF),
                            pick.onPicture ? 1 : 0);
}

stLcdPinPick LcdPinPickOf(const CShellMessageEvent& event) {
  return {ColumnOfByte(event.WParam()), static_cast<int>(event.WParam() & 0xFF), event.LParam() != 0};
}

CShellMessageEvent LcdCellSetMessage(const stLcdCellMessage& cell) {
  // Same layout as a pin pick with the row in the low byte; lParam 1 when the column loses the
  // pin.
  return CShellMessageEvent(WM_LCD_CELL_SET, ColumnByte(cell.column) | (cell.row & 0xFF), cell.flag ? 1 : 0);
}

stLcdCellMessage LcdCellSetOf(const CShellMessageEvent& event) {
  return {ColumnOfByte(event.WParam()), static_cast<int>(event.WParam() & 0xFF), event.LParam() != 0};
}

CShellMessageEvent LcdElementListMessage(const std::vector<wxString>& unplaced) {
  return CShellMessageEvent(WM_LCD_ELEMENT_LIST, PointerParam(&unplaced), 0);
}

const std::vector<wxString>* LcdElementListOf(const CShellMessageEvent& event) {
  return ParamPointer<const std::vector<wxString>>(event.WParam());
}

CShellMessageEvent LcdPinTableMessage(int pin, const wxString& name) {
  // Pin index in wParam and the name's address in lParam, the reverse of the list messages.
  return CShellMessageEvent(WM_LCD_PIN_TABLE, pin, PointerParam(&name));
}

stLcdPinTable LcdPinTableOf(const CShellMessageEvent& event) {
  return {static_cast<int>(event.WParam()), ParamPointer<const wxString>(event.LParam())};
}
