/*
 * Holds the window-free rules behind the grid's in-place editors. The key that opened an edit
 * picks the editor's starting state. The hexadecimal editor checks each typed character, replays
 * pasted text through that same check, and writes its text back in one fixed form.
 */
#include "controls/grid/InPlaceEditRules.h"

#include <wx/defs.h>

EditStart ClassifyEditStart(int key) {
  switch (key) {
    case kGridEditByMouse:
    case WXK_RETURN: return EditStart::CaretAtEnd;
    case WXK_BACK: return EditStart::DeleteLast;
    case WXK_TAB:
    case WXK_SPACE:
    case WXK_PAGEUP:
    case WXK_PAGEDOWN:
    case WXK_END:
    case WXK_HOME:
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN: return EditStart::SelectAll;
    default: return EditStart::ReplaceWithChar;
  }
}

namespace {

constexpr std::size_t kMaxHexDigits = 8;  // 32 bits

bool IsHexDigit(wxChar ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// The digits after an optional "0x".
wxString HexDigitsOf(const wxString& text) {
  const wxString lower = text.Lower();
  return lower.StartsWith("0x") ? lower.Mid(2) : lower;
}

}  // namespace

bool HexEditAccepts(const wxString& text, wxChar ch) {
  if (ch == 'x' || ch == 'X') return text == "0";
  if (!IsHexDigit(ch)) return false;
  // Leading zeros do not count toward the eight digits. "0x0000000" then 'f' strips to "f" and is
  // accepted, while "ffffffff" then 'f' makes nine digits and is refused.
  wxString digits = HexDigitsOf(text) + ch;
  while (digits.length() > 1 && digits[0] == '0') digits.erase(0, 1);
  return digits.length() <= kMaxHexDigits;
}

bool HexEditTextValid(const wxString& text) {
  wxString typed;
  for (const wxUniChar ch : text) {
    if (!HexEditAccepts(typed, static_cast<wxChar>(ch.GetValue()))) return false;
    typed += ch;
  }
  return true;
}

wxString NormalizeHexEditText(const wxString& text) {
  unsigned long value = 0;
  const wxString digits = HexDigitsOf(text);
  if (!digits.empty() && !digits.ToULong(&value, 16)) value = 0;
  // A failed read falls back to 0, so "0x" alone or unreadable digits end as "0x00". "5" becomes
  // "0x05" and "0XAB" becomes "0xab".
  return wxString::Format("0x%02lx", value);
}

bool TitleTipNeeded(int titleLeft, int titleRight, int textWidth, int xOffset) {
  return titleLeft + xOffset + textWidth + xOffset > titleRight - xOffset;
}
