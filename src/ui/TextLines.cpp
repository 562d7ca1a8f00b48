/*
 * Breaks text greedily. From each line start, BreakIntoLines tries every position CanBreakBefore
 * allows and keeps the last one whose trimmed text still fits. When none fits, it cuts character
 * by character. Blanks are skipped at line starts and trimmed at line ends.
 */
#include "ui/TextLines.h"

namespace {

bool IsWide(wxUniChar c) {
  const unsigned code = c.GetValue();
  return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFF00 && code <= 0xFFEF);
}

// Marks that never begin a line, and those that never end one.
bool IsClosing(wxUniChar c) { return wxString::FromUTF8("，。：；、！？）」』】").Find(c) != wxNOT_FOUND; }
bool IsOpening(wxUniChar c) { return wxString::FromUTF8("（「『【").Find(c) != wxNOT_FOUND; }

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Whether a line may end before text[i].
bool CanBreakBefore(const wxString& text, size_t i) {
  if (i == 0 || i >= text.length()) return false;
  const wxUniChar before = text[i - 1], at = text[i];
  if (at == ' ') return false;
  if (before == ' ') {
    if (i < 2) return false;
    const wxUniChar word = text[i - 2];
    // After a blank, a break needs a character before the blank that is neither wide nor a digit,
    // and a character after it that is not wide. In "10 ms" the digit keeps "ms" on the number's
    // line.
    return word != ' ' && !IsWide(word) && !IsWide(at) && !IsDigit(word);
  }
  return IsWide(before) && IsWide(at) && !IsClosing(at) && !IsOpening(before);
}

wxString LineOf(const wxString& text, size_t start, size_t end) {
  wxString line = text.substr(start, end - start);
  line.Trim(true);
  return line;
}

}  // namespace

std::vector<wxString> BreakIntoLines(const wxString& text, int width, const TextWidth& widthOf) {
  std::vector<wxString> lines;
  size_t start = 0;
  while (start < text.length() && text[start] == ' ') ++start;
  while (start < text.length()) {
    size_t end = wxString::npos;
    for (size_t at = start + 1; at <= text.length(); ++at) {
      if (at < text.length() && !CanBreakBefore(text, at)) continue;
      // The search stops at the first candidate that is too wide, taking widths to grow with
      // length.
      if (widthOf(LineOf(text, start, at)) > width) break;
      end = at;
    }
    if (end == wxString::npos) {
      // At least one character is taken, so each pass advances even when a single character
      // exceeds width.
      end = start + 1;
      while (end < text.length() && widthOf(LineOf(text, start, end + 1)) <= width) ++end;
    }
    lines.push_back(LineOf(text, start, end));
    start = end;
    while (start < text.length() && text[start] == ' ') ++start;
  }
  return lines;
}
