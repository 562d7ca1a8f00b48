// A text broken into lines no wider than a width, where a reader expects a
// line to end: at a blank between words, or between two characters of Chinese
// text. A number keeps its unit ("10 ms"), and the blanks around a number or
// a Latin word amid Chinese text do not break it from its neighbours. No
// window is needed; the caller measures.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

using TextWidth = std::function<int(const wxString&)>;

// The lines, each without its trailing blanks. A part with no place to break
// that is wider than width by itself is cut where the line is full.
std::vector<wxString> BreakIntoLines(const wxString& text, int width, const TextWidth& widthOf);
