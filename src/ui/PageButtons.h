// The buttons that lead through the pages and dialogs (Back, Next, Cancel,
// Finish...): one size everywhere, and the packing of a row of them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/window.h>

inline const wxSize kPageButtonSize(100, 32);

// The ids every page gives its Previous, Next and Cancel buttons.
constexpr int kPreviousButtonId = 1006;
constexpr int kNextButtonId = 1007;
constexpr int kCancelButtonId = 1008;

// The row of page buttons at a page's bottom right: each button has its own
// place, counted from the right (Next, Previous, Cancel), which it keeps on
// every page of a flow whether or not the others are there, so that a button
// clicked again where it was never meets another one. The layout files place
// them so; this is the place of a page that has no layout.
constexpr int kPageButtonMargin = 10;
constexpr int kPageButtonGap = 12;

inline int PageButtonSlot(int id) {
  switch (id) {
    case kNextButtonId: return 0;
    case kPreviousButtonId: return 1;
    default: return 2;
  }
}

inline wxRect PageButtonPlace(int id, const wxSize& client) {
  const int right = client.x - kPageButtonMargin - PageButtonSlot(id) * (kPageButtonSize.x + kPageButtonGap);
  return wxRect(right - kPageButtonSize.x, client.y - kPageButtonMargin - kPageButtonSize.y,
                kPageButtonSize.x, kPageButtonSize.y);
}

// Places a page button right-aligned on its layout rectangle with the page
// button width. shift carries what the buttons placed before it gained over
// their rectangles, so that a row placed from the right stays packed.
inline void PackButtonRight(wxWindow& button, const wxRect& rect, int& shift) {
  const int width = kPageButtonSize.x;
  button.SetSize(rect.GetRight() + 1 - width - shift, rect.y, width, rect.height);
  shift += width - rect.width;
}
