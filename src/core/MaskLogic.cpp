/*
 * Implements the masked edit's rules: checking that a format and template form a mask, testing
 * typed text against it, deciding whether the mask allows a value check, reading the edit's number
 * and predicting the edit's text after a key. TextFitsMask matches characters through MatchesAt,
 * which defers to FormatAcceptsChar, so changing one letter's character class changes both.
 * MaskedInputCouldHold calls TextFitsMask only after IsValidMask has passed, which guarantees
 * format and templ have equal length before either is indexed by the other's positions. Range
 * checks read the text with ParseEditValue and compare it with CompareDouble.
 */
#include "core/MaskLogic.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace {

bool IsAsciiDigit(wxUniChar ch) { return ch >= '0' && ch <= '9'; }
bool IsAsciiLetter(wxUniChar ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsHexDigit(wxUniChar ch) {
  return IsAsciiDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}
bool IsSign(wxUniChar ch) { return ch == '+' || ch == '-'; }
// The letters allowed under a "_" placeholder; a "." placeholder is checked separately because it
// needs "C".
bool IsPlaceholderFormat(wxUniChar letter) { return wxString("DHCASB").Find(letter) != wxNOT_FOUND; }

bool MatchesAt(const wxString& format, const wxString& templ, size_t position, wxUniChar ch) {
  const wxUniChar slot = templ[position];
  // At a placeholder the format letter decides; anywhere else the typed character must equal the
  // literal exactly.
  if (slot == '_' || slot == '.') return FormatAcceptsChar(format[position], ch);
  return slot == ch;
}

}  // namespace

bool IsValidMask(const wxString& format, const wxString& templ) {
  // Lengths are checked before the loop so that format[i] is never read past its end.
  if (format.length() != templ.length()) return false;
  for (size_t i = 0; i < templ.length(); ++i) {
    const wxUniChar slot = templ[i];
    const wxUniChar letter = format[i];
    if (slot == '_') {
      if (!IsPlaceholderFormat(letter)) return false;
    } else if (slot == '.') {
      if (letter != 'C') return false;
    } else if (slot != letter) {
      return false;
    }
  }
  return true;
}

bool FormatAcceptsChar(wxUniChar formatLetter, wxUniChar ch) {
  // Any letter not listed, including a literal's own character, accepts nothing.
  switch (static_cast<wchar_t>(formatLetter.GetValue())) {
    case 'D': return IsAsciiDigit(ch);
    case 'B': return ch == '0' || ch == '1';
    case 'H': return IsHexDigit(ch);
    case 'A': return IsAsciiDigit(ch) || IsAsciiLetter(ch);
    case 'C': return IsAsciiLetter(ch) || ch == '.';
    case 'S': return IsSign(ch);
    default: return false;
  }
}

// format must be at least as long as templ, which MaskedInputCouldHold ensures through
// IsValidMask.
bool TextFitsMask(const wxString& text, const wxString& format, const wxString& templ) {
  const size_t length = templ.length();
  size_t position = 0;
  for (const wxUniChar ch : text) {
    if (position >= length) return false;
    // An optional sign that is not typed leaves its position behind.
    if (templ[position] == '_' && format[position] == 'S' && !IsSign(ch)) {
      // An optional sign in the last place leaves no room for a non-sign character.
      if (++position >= length) return false;
    }
    if (MatchesAt(format, templ, position, ch)) {
      ++position;
      continue;
    }
    while (position < length && templ[position] == '_') ++position;
    if (position >= length || templ[position] != ch) return false;
    ++position;
  }
  // Unfilled positions at the end are allowed, so a shorter text fits.
  return true;
}

ValueCheckKind GetValueCheckKind(const wxString& format, const wxString& templ) {
  if (format.empty() || templ.empty() || format.length() != templ.length()) return ValueCheckKind::kRefused;
  bool hexadecimal = false;
  bool decimalPoint = false;
  for (size_t i = 0; i < templ.length(); ++i) {
    const wxUniChar slot = templ[i];
    const wxUniChar letter = format[i];
    if (slot != '_' && slot != '.') return ValueCheckKind::kRefused;
    if (letter == 'D') continue;
    // A sign is accepted only in the first place.
    if (letter == 'S' && i == 0) continue;
    if (letter == 'H') {
      hexadecimal = true;
      continue;
    }
    // Format "DDCDD" with template "__.__" gives kDecimal; a second point, or one in the first
    // place, refuses the mask.
    if (letter == 'C' && slot == '.' && i > 0 && !decimalPoint) {
      decimalPoint = true;
      continue;
    }
    return ValueCheckKind::kRefused;
  }
  if (hexadecimal && decimalPoint) return ValueCheckKind::kRefused;
  // A mask of digits only counts as decimal.
  return hexadecimal ? ValueCheckKind::kHexadecimal : ValueCheckKind::kDecimal;
}

bool IsValidRange(double minimum, double maximum) { return CompareDouble(minimum, maximum) < 0; }

double ParseEditValue(const wxString& text, bool hexadecimal) {
  std::string ascii = text.ToStdString(wxConvUTF8);
  if (hexadecimal) {
    bool negative = false;
    if (!ascii.empty() && (ascii[0] == '-' || ascii[0] == '+')) {
      negative = ascii[0] == '-';
      ascii.erase(0, 1);
    }
    size_t digits = 0;
    while (digits < ascii.size() && IsHexDigit(static_cast<unsigned char>(ascii[digits]))) ++digits;
    const double magnitude =
        digits == 0 ? 0.0 : static_cast<double>(std::strtoull(ascii.substr(0, digits).c_str(), nullptr, 16));
    return negative ? -magnitude : magnitude;
  }
  std::istringstream in(ascii);
  // The classic locale keeps '.' as the decimal point whatever the user's locale is.
  in.imbue(std::locale::classic());
  double value = 0.0;
  // A text with no leading number reads as 0; "1.5x" reads as 1.5.
  if (!(in >> value)) return 0.0;
  return value;
}

bool IsTextInRange(const wxString& text, bool hexadecimal, double minimum, double maximum) {
  // An empty edit is never out of range, so clearing the field is allowed.
  if (text.empty()) return true;
  const double value = ParseEditValue(text, hexadecimal);
  return CompareDouble(value, minimum) >= 0 && CompareDouble(value, maximum) <= 0;
}

wxString PredictEditText(const wxString& text, long selectionFrom, long selectionTo, long caret, EditKey key,
                         wxUniChar ch) {
  const long length = static_cast<long>(text.length());
  // The ends are ordered and clamped, so a reversed or out-of-range selection still erases the
  // right span.
  long from = std::clamp(std::min(selectionFrom, selectionTo), 0L, length);
  long to = std::clamp(std::max(selectionFrom, selectionTo), 0L, length);
  caret = std::clamp(caret, 0L, length);
  wxString result = text;
  if (from != to) {
    result.erase(from, to - from);
    caret = from;
    // A selection is erased first; Backspace and Delete stop there, while a character is inserted
    // where the selection began.
    if (key != EditKey::kCharacter) return result;
  } else if (key == EditKey::kBackspace) {
    // Backspace at the start and Delete at the end leave the text unchanged.
    if (caret > 0) result.erase(caret - 1, 1);
    return result;
  } else if (key == EditKey::kDelete) {
    if (caret < length) result.erase(caret, 1);
    return result;
  }
  // Example: "123" with selection 1..2 and '9' gives "193".
  result.insert(caret, wxString(ch));
  return result;
}

bool MaskedInputCouldHold(const wxString& text, const wxString& format, const wxString& templ) {
  const bool masked = !format.empty() && !templ.empty() && IsValidMask(format, templ);
  return !masked || TextFitsMask(text, format, templ);
}
