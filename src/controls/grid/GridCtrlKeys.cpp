// Keyboard input of the grid: focus moves with selection, clipboard keys,
// typing that starts an edit.
#include "controls/grid/GridCtrl.h"

#include "controls/grid/GridNavigation.h"
#include "controls/grid/TitleTip.h"

namespace {

// Shift matters only for Tab. For any other key the result is false and *move is left unset, so
// callers read it only after true. Page Up and Page Down are handled apart.
bool ToMoveKey(int key, bool shift, GridMoveKey* move) {
  switch (key) {
    case WXK_DOWN: *move = GridMoveKey::Down; return true;
    case WXK_UP: *move = GridMoveKey::Up; return true;
    case WXK_RIGHT: *move = GridMoveKey::Right; return true;
    case WXK_LEFT: *move = GridMoveKey::Left; return true;
    case WXK_TAB: *move = shift ? GridMoveKey::ShiftTab : GridMoveKey::Tab; return true;
    case WXK_HOME: *move = GridMoveKey::Home; return true;
    case WXK_END: *move = GridMoveKey::End; return true;
    default: return false;
  }
}

}  // namespace

void CGridCtrl::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // With no valid focus cell, every key goes on to default handling.
  if (!IsValid(m_focusCell)) {
    event.Skip();
    return;
  }
  if (event.ControlDown()) {
    switch (key) {
      case 'C':
      case WXK_INSERT: OnEditCopy(); return;
      case 'X': OnEditCut(); return;
      case 'V': OnEditPaste(); return;
      case 'A': OnEditSelectAll(); return;
      case WXK_ADD:
      case WXK_NUMPAD_ADD:
        AutoSizeColumns();
        Refresh();
        return;
      default: break;
    }
  }
  // Shift+Insert pastes and still skips the event, so later handlers see the key too.
  if (event.ShiftDown() && key == WXK_INSERT) {
    OnEditPaste();
    event.Skip();
    return;
  }
  // A grid that leaves Tab to the dialog lets it move the focus on.
  if (key == WXK_TAB && !m_handleTabKey) {
    event.Skip();
    return;
  }
  if (!HandleNavigationKey(key, event.ShiftDown(), event.ControlDown())) event.Skip();
}

// Returns true when the key is used up. F2 opens the editor with kGridEditByMouse as its
// character. A result with passOn returns false, leaving the key to the caller's Skip. Home and
// End also scroll to the matching end, on both axes when Ctrl is down.
bool CGridCtrl::HandleNavigationKey(int key, bool shift, bool ctrl) {
  if (!IsValid(m_focusCell)) return false;
  if (key == WXK_DELETE) {
    CutSelectedText();
    return true;
  }
  if (key == WXK_F2) {
    OnEditCell(m_focusCell.row, m_focusCell.col, wxPoint(-1, -1), kGridEditByMouse);
    return true;
  }
  if (key == WXK_TAB && !shift && m_leaveFocusOnTab) {
    Navigate(wxNavigationKeyEvent::IsForward);
    return true;
  }
  CCellID next = m_focusCell;
  bool wrapped = false;
  GridMoveKey move;
  if (key == WXK_PAGEDOWN || key == WXK_PAGEUP) {
    next.row = PageRowMove(key == WXK_PAGEDOWN);
  } else if (ToMoveKey(key, shift, &move)) {
    const GridKeyMove result = ComputeGridKeyMove(m_geometry, m_focusCell, move, ctrl);
    if (result.passOn) return false;
    next = result.next;
    wrapped = result.wrapped;
    if (key == WXK_HOME || key == WXK_END) {
      if (ctrl) ScrollGrid(true, key == WXK_HOME ? GridScrollCode::Top : GridScrollCode::Bottom);
      ScrollGrid(false, key == WXK_HOME ? GridScrollCode::Top : GridScrollCode::Bottom);
    }
  } else {
    return false;
  }
  MoveFocusByKey(next, key, shift, wrapped);
  return true;
}

// The row Page Down / Page Up moves the focus to: as far as the top-left
// cell moved, or to the last / first data row when it could not move.
int CGridCtrl::PageRowMove(bool down) {
  // Example: with the focus on row 10 and the top-left row going from 5 to 25, the focus goes to
  // row 30, capped at the last row. If the grid could not scroll, the focus jumps straight to the
  // last row or the first non-fixed row.
  const int before = GetTopleftNonFixedCell().row;
  ScrollGrid(true, down ? GridScrollCode::PageDown : GridScrollCode::PageUp);
  const int after = GetTopleftNonFixedCell(true).row;
  const int row = m_focusCell.row + (after - before);
  if (after != before) {
    return down ? std::min(row, GetRowCount() - 1) : std::max(row, GetFixedRowCount());
  }
  return down ? GetRowCount() - 1 : GetFixedRowCount();
}

void CGridCtrl::MoveFocusByKey(const CCellID& next, int key, bool shift, bool wrapped) {
  // When no mouse operation is running, the grid enters row or cell selection mode just long
  // enough to run OnSelecting between the SELCHANGING and SELCHANGED notices. It then returns to
  // MOUSE_NOTHING.
  if (next == m_focusCell) return;
  if (m_mouseMode == MOUSE_NOTHING) {
    m_prevSelectedCellMap.clear();
    m_mouseMode = m_listMode ? MOUSE_SELECT_ROW : MOUSE_SELECT_CELLS;
    // Shift keeps the old start so the selection grows, but Tab always starts a new one.
    if (!shift || key == WXK_TAB) m_selectionStartCell = next;
    SendMessageToParent(next.row, next.col, GVN_SELCHANGING);
    OnSelecting(next);
    SendMessageToParent(next.row, next.col, GVN_SELCHANGED);
    m_mouseMode = MOUSE_NOTHING;
  }
  SetFocusCell(next);
  // After a Tab that wrapped onto a hidden cell, the horizontal scroll jumps to its start (Tab) or
  // its end (Shift+Tab) before EnsureVisible, so the new cell is brought in from that side.
  if (!IsCellVisible(next)) {
    if (wrapped && key == WXK_TAB && !shift) SetScrollPos32(false, 0);
    if (wrapped && key == WXK_TAB && shift) SetScrollPos32(false, GetScrollMax(false));
  }
  EnsureVisible(next);
}

void CGridCtrl::OnChar(wxKeyEvent& event) {
  // The Unicode key is preferred; the key code is used only for keys with no character.
  const int ch =
      event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey()) : event.GetKeyCode();
  if (event.ControlDown() || m_mouseMode != MOUSE_NOTHING || ch == WXK_ESCAPE) {
    event.Skip();
    return;
  }
  // Tab never opens an editor: the grid moved its focus on the key down, or
  // the key moves the focus out of the grid.
  if (ch == WXK_TAB) {
    event.Skip();
    return;
  }
  // Any other character opens the editor on the focus cell and is passed on as its first input.
  if (IsValid(m_focusCell)) OnEditCell(m_focusCell.row, m_focusCell.col, wxPoint(-1, -1), ch);
  event.Skip();
}

// The end-of-edit notice of the in-place editor.
void CGridCtrl::OnEndInPlaceEdit(CGridNotifyEvent& event) {
  // Only an end-of-edit notice with display info is handled, and only while the grid is not being
  // destroyed.
  if (event.GetCode() != GVN_ENDLABELEDIT || !event.GetDispInfo() || m_inDestructor) {
    event.Skip();
    return;
  }
  const GridItem item = event.GetDispInfo()->item;
  event.SetResult(0);
  OnEndEditCell(item.row, item.col, item.strText);
  // lParam carries the key that ended the edit. A navigation key moves the focus and reopens the
  // editor on the new cell with that key, so editing carries on from cell to cell. Shift is never
  // passed, so Tab always moves forward here.
  const int key = static_cast<int>(item.lParam);
  switch (key) {
    case WXK_TAB:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_END:
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
      if (HandleNavigationKey(key, false, false))
        OnEditCell(m_focusCell.row, m_focusCell.col, wxPoint(-1, -1), key);
      break;
    default: break;
  }
}
