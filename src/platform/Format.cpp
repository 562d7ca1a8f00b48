/*
 * Checks a printf-style format against a list of typed arguments and renders it only when every
 * conversion matches. ParseConversions splits the format into Conversion records (flags, width,
 * precision, type) and refuses malformed or unknown conversions. ConversionsFit pairs those
 * records one-to-one with the arguments by kind. FormatChecked then copies literal text, turns
 * "%%" into "%", and replaces each conversion with FormatOne's output, which rebuilds a
 * single-conversion spec whose length modifier is chosen from the argument rather than the format.
 * When parsing or fitting fails, the format comes back unchanged.
 */
#include "platform/Format.h"

namespace platform {
namespace {

// Cap on width and precision; ReadNumber refuses at the first digit that takes the value past it,
// so "%5000d" is refused while "%4096d" passes.
constexpr long kMaxWidth = 4096;

// The kind of argument a conversion character asks for.
enum class Want { Integer, Real, Text, Char };

struct Conversion {
  std::size_t begin = 0;  // index of '%'
  std::size_t end = 0;    // one past the conversion character
  wxString flags;
  // -1 means not given, and Spec then leaves it out; "%.f" gives precision 0, since ReadNumber
  // reads no digits.
  long width = -1;
  long precision = -1;
  wxChar type = 0;
};

bool IsFlag(wxChar c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }

// Reads digits at pos; false when the number is absurdly large.
bool ReadNumber(const wxString& s, std::size_t& pos, long& value) {
  value = 0;
  while (pos < s.length() && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    // Checked after every digit, so the value never grows past 40969 and cannot overflow a long.
    if (value > kMaxWidth) return false;
    ++pos;
  }
  return true;
}

// Maps a conversion character to the argument kind it needs; false for anything not listed.
bool WantFor(wxChar type, Want& want) {
  switch (static_cast<int>(type)) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o': want = Want::Integer; return true;
    case 'c': want = Want::Char; return true;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': want = Want::Real; return true;
    case 's':
    case 'S': want = Want::Text; return true;
    default: return false;  // %n, %p, positional and unknown conversions are refused
  }
}

// Splits the format into conversions; false when one is malformed or refused.
bool ParseConversions(const wxString& format, std::vector<Conversion>& out) {
  std::size_t pos = 0;
  const std::size_t n = format.length();
  while (pos < n) {
    if (format[pos] != '%') {
      ++pos;
      continue;
    }
    // "%%" is literal text, not a conversion; FormatChecked writes it as one '%'.
    if (pos + 1 < n && format[pos + 1] == '%') {
      pos += 2;
      continue;
    }
    Conversion c;
    c.begin = pos++;
    while (pos < n && IsFlag(format[pos])) c.flags += format[pos++];
    // A leading '0' was already taken as a flag, so the width must start with 1 to 9; '*' falls
    // through and is refused as a type.
    if (pos < n && format[pos] >= '1' && format[pos] <= '9') {
      if (!ReadNumber(format, pos, c.width)) return false;
    }
    if (pos < n && format[pos] == '.') {
      ++pos;
      if (!ReadNumber(format, pos, c.precision)) return false;
    }
    // Length modifiers carry no meaning here: the argument's kind decides.
    while (pos < n && wxString("hlLqjzt").Find(format[pos]) != wxNOT_FOUND) ++pos;
    // A '%' that runs out before its type character, as in "abc%5", is malformed.
    if (pos >= n) return false;
    c.type = format[pos++];
    c.end = pos;
    Want want;
    if (!WantFor(c.type, want)) return false;
    out.push_back(c);
  }
  return true;
}

// A %c conversion accepts either integer kind.
bool Fits(Want want, FormatArg::Kind kind) {
  switch (want) {
    case Want::Integer:
    case Want::Char: return kind == FormatArg::Kind::Signed || kind == FormatArg::Kind::Unsigned;
    case Want::Real: return kind == FormatArg::Kind::Real;
    case Want::Text: return kind == FormatArg::Kind::Text;
  }
  return false;
}

// Rebuilds one conversion; flags "-", width 5, precision 2, length "ll" and type 'd' give
// "%-5.2lld".
wxString Spec(const Conversion& c, const wxString& length, wxChar type) {
  wxString spec = "%" + c.flags;
  if (c.width >= 0) spec << c.width;
  if (c.precision >= 0) spec << "." << c.precision;
  return spec + length + type;
}

wxString FormatOne(const Conversion& c, const FormatArg& arg) {
  Want want;
  if (!WantFor(c.type, want)) return wxString();
  switch (want) {
    case Want::Integer:
      // d and i take the signed value and the other integer types the unsigned one, always with
      // "ll" whatever length the format gave.
      if (c.type == 'd' || c.type == 'i') return wxString::Format(Spec(c, "ll", c.type), arg.GetSigned());
      return wxString::Format(Spec(c, "ll", c.type), arg.GetUnsigned());
    case Want::Char: {
      // Only the low 16 bits become the character, printed through %s so width and '-' still
      // apply.
      wxString ch(static_cast<wxChar>(arg.GetUnsigned() & 0xFFFF), 1);
      return wxString::Format(Spec(c, "", 's'), ch);
    }
    case Want::Real: return wxString::Format(Spec(c, "", c.type), arg.GetReal());
    case Want::Text: return wxString::Format(Spec(c, "", 's'), arg.GetText());
  }
  return wxString();
}

bool ConversionsFit(const std::vector<Conversion>& conversions, const std::vector<FormatArg>& args) {
  // The counts must match exactly; a surplus argument refuses the format as much as a missing one.
  if (conversions.size() != args.size()) return false;
  for (std::size_t i = 0; i < conversions.size(); ++i) {
    Want want;
    if (!WantFor(conversions[i].type, want) || !Fits(want, args[i].GetKind())) return false;
  }
  return true;
}

}  // namespace

// Runs the same checks as FormatChecked without rendering.
bool FormatFits(const wxString& format, const std::vector<FormatArg>& args) {
  std::vector<Conversion> conversions;
  return ParseConversions(format, conversions) && ConversionsFit(conversions, args);
}

wxString FormatChecked(const wxString& format, const std::vector<FormatArg>& args) {
  std::vector<Conversion> conversions;
  // On any mismatch the raw format is returned and none of its conversions are applied.
  if (!ParseConversions(format, conversions) || !ConversionsFit(conversions, args)) return format;

  wxString out;
  std::size_t pos = 0;
  std::size_t next = 0;
  while (pos < format.length()) {
    // Conversions were collected in format order, so a single index walks them alongside pos.
    if (next < conversions.size() && pos == conversions[next].begin) {
      out += FormatOne(conversions[next], args[next]);
      pos = conversions[next].end;
      ++next;
    } else if (format[pos] == '%' && pos + 1 < format.length() && format[pos + 1] == '%') {
      out += '%';
      pos += 2;
    } else {
      out += format[pos++];
    }
  }
  return out;
}

}  // namespace platform
