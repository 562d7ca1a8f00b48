/*
 * Stateless wxString helpers: tokenizing, counting, ampersand escaping, column alignment, middle
 * elision, letter-expression expansion and conversion to local 8-bit text.
 */
#include "core/StringHelpers.h"

#include "platform/TextFile.h"

wxString GetNextToken(wxString& list, const wxString& separator) {
  list.Trim(true).Trim(false);
  // An empty separator takes the no-separator path, returning the whole list.
  int at = separator.empty() ? wxNOT_FOUND : list.Find(separator);
  if (at == wxNOT_FOUND) {
    wxString all = list;
    list.clear();
    return all;
  }
  wxString token = list.Left(at);
  token.Trim(true);
  list = list.Mid(at + separator.length());
  list.Trim(false);
  return token;
}

int CountOccurrences(const wxString& text, const wxString& part) {
  if (part.empty()) return 0;
  int count = 0;
  // The search restarts after each match, so "aaaa" holds "aa" twice, not three times.
  for (std::size_t pos = text.find(part); pos != wxString::npos; pos = text.find(part, pos + part.length())) {
    ++count;
  }
  return count;
}

wxString EscapeAmpersands(const wxString& text) {
  wxString out(text);
  out.Replace("&", "&&");
  return out;
}

wxString UnescapeAmpersands(const wxString& text) {
  wxString out(text);
  out.Replace("&&", "&");
  return out;
}

void AlignLastColumn(wxArrayString& lines) {
  int widest = -1;
  for (const wxString& line : lines) widest = std::max(widest, line.Find(' ', true));
  // Example: last blanks at 1 and 3 give widest 3 and target 8; seven blanks inserted at index 1
  // and five at index 3 move both to 8. With no blank anywhere, target is 4.
  const int target = widest + 5;
  for (wxString& line : lines) {
    int last = line.Find(' ', true);
    if (last == wxNOT_FOUND) {
      line.Prepend(wxString(' ', target + 1));
    } else if (last < target) {
      line.insert(last, wxString(' ', target - last));
    }
  }
}

namespace {
bool IsHighSurrogate(wxUniChar c) { return c.GetValue() >= 0xD800 && c.GetValue() <= 0xDBFF; }
bool IsLowSurrogate(wxUniChar c) { return c.GetValue() >= 0xDC00 && c.GetValue() <= 0xDFFF; }
}  // namespace

wxString ShortenInMiddle(const wxString& text, std::size_t limit) {
  const wxString ellipsis = wxString::FromUTF8("\u2026");
  if (text.length() <= limit) return text;
  // Example: text of 10, limit 5 and a one-character ellipsis keep 4, so head 2 and tail from 8
  // give 2 + 1 + 2. Stepping off a surrogate pair drops one more character; a limit no larger than
  // the ellipsis leaves the ellipsis alone.
  const std::size_t kept = limit > ellipsis.length() ? limit - ellipsis.length() : 0;
  std::size_t headLength = (kept + 1) / 2;
  std::size_t tailStart = text.length() - (kept - headLength);
  if (headLength > 0 && IsHighSurrogate(text[headLength - 1])) --headLength;
  if (tailStart < text.length() && IsLowSurrogate(text[tailStart])) ++tailStart;
  return text.Left(headLength) + ellipsis + text.Mid(tailStart);
}

namespace {
bool IsLetter(wxChar c) { return c >= 'A' && c <= 'I'; }
bool IsOperator(wxChar c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
}  // namespace

bool ExpandLetterExpression(wxString& expr, const wxArrayString& values, int& error) {
  error = 1;
  if (expr.empty() || !IsLetter(expr[0]) || !IsLetter(expr.Last())) return false;
  for (std::size_t i = 0; i < expr.length(); ++i) {
    const wxChar c = expr[i];
    if (!IsLetter(c) && !IsOperator(c)) return false;
    // Comparing each character's kind with the one before forces letters and operators to
    // alternate: "A+B" passes, "AB" and "A+-B" fail.
    if (i > 0 && IsLetter(c) == IsLetter(expr[i - 1])) return false;  // two letters or two operators
  }
  error = 0;
  wxString out;
  for (wxChar c : expr) {
    if (IsOperator(c)) {
      out += c;
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(c - 'A');
    // error is already 0 here, and expr stays unchanged because out is assigned only on success;
    // e.g. "A+B" with values "3","4" becomes "3+4".
    if (index >= values.size() || values[index].empty()) return false;
    out += values[index];
  }
  expr = out;
  return true;
}

std::string WideToAnsi(const wxString& text) { return platform::ToOemText(text); }
