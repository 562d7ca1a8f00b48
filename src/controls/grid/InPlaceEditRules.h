// The rules of the in-place editors that do not need a window: what the
// hexadecimal code editor accepts, how it writes its text back, how an edit
// starts from the key that opened it, and when a title tip is needed.
#pragma once

#include <wx/string.h>

// The "character" that opens an editor by a mouse click.
constexpr int kGridEditByMouse = 1;

// How an editor treats the key or character that opened it.
enum class EditStart {
  CaretAtEnd,       // mouse or Enter
  DeleteLast,       // Backspace: caret at the end, then one character removed
  SelectAll,        // Tab, space and the navigation keys (wx key codes)
  ReplaceWithChar,  // any other character replaces the whole text
};
EditStart ClassifyEditStart(int key);

// Whether the hexadecimal editor takes ch after text. Its digits are read as
// hexadecimal with or without "0x" in front, as the key page reads typed
// codes: 0-9, a-f and A-F are taken while the code stays within 32 bits
// (eight digits after leading zeros); x or X only right after a lone "0".
// How wide a code its grid takes is the grid owner's to say.
bool HexEditAccepts(const wxString& text, wxChar ch);

// Whether the hexadecimal editor could hold text, typed one character at a time.
bool HexEditTextValid(const wxString& text);

// The text the hexadecimal editor leaves behind: "0x" and the digits read as
// hexadecimal, lower case and at least two of them ("0x%02x"); "0x00" for
// no digits.
wxString NormalizeHexEditText(const wxString& text);

// A title tip shows only when the text (plus the offset on both sides)
// would run past the title rectangle's right edge.
bool TitleTipNeeded(int titleLeft, int titleRight, int textWidth, int xOffset);
