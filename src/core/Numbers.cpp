/*
 * Parses typed numbers into 32-bit values and formats numbers back into text. Every parser first
 * trims and upper-cases through Normalise, lets LooksHex choose base 16 or 10 unless hexadecimal
 * is forced, and reads through the strtoull or strtoll wrappers, which clamp to 32 bits.
 * ReadWholeNumber and ReadWholeHexNumber additionally refuse text that reading did not consume
 * whole. CompareDouble supplies the tolerant comparison that range checks use.
 */
#include "core/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// Runs on upper-cased text, so "0x1f" and "1fh" both count as hexadecimal.
bool LooksHex(const std::string& upper) {
  return upper.find("0X") != std::string::npos || upper.find('H') != std::string::npos;
}

std::string Normalise(const std::string& text) {
  // Only space, tab, CR and LF are trimmed.
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  std::size_t end = text.find_last_not_of(" \t\r\n");
  std::string out = text.substr(begin, end - begin + 1);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// strtoul/strtol as the runtime reads them, clamped to 32 bits like the
// 32-bit runtime the values were designed for; rest is what reading left.
std::uint32_t ToUnsigned(const std::string& text, int base, std::string* rest = nullptr,
                         bool* clamped = nullptr) {
  char* end = nullptr;
  // Base 16 accepts a leading "0X" itself, so "0X1A" reads as 26.
  unsigned long long v = std::strtoull(text.c_str(), &end, base);
  // What reading left unread: for "1AH" in base 16, rest is "H".
  if (rest) *rest = end;
  bool negative = !text.empty() && text[0] == '-';
  // Example: "4294967296" gives 0xFFFFFFFF with clamped set; a negative text skips the clamp and
  // keeps its unsigned negation's low 32 bits, so "-1" gives 0xFFFFFFFF.
  const bool tooLarge = !negative && v > 0xFFFFFFFFull;
  if (clamped) *clamped = tooLarge;
  if (tooLarge) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(v);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t ToSigned(const std::string& text, int base) {
  long long v = std::strtoll(text.c_str(), nullptr, base);
  // Values beyond 32 bits are pinned to the nearest int32 limit.
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::uint32_t ParseNumber(const wxString& text) {
  std::string s = Normalise(std::string(text.utf8_str()));
  return ToUnsigned(s, LooksHex(s) ? 16 : 10);
}

int ParseNumberOr(const wxString& text, int fallback) {
  // Any non-empty text goes through ParseNumber, and the unsigned result is converted to int.
  return text.empty() ? fallback : static_cast<int>(ParseNumber(text));
}

std::optional<std::uint32_t> ReadWholeNumber(const wxString& text) {
  const std::string s = Normalise(std::string(text.utf8_str()));
  // No sign and no blank: the number starts with a digit.
  if (s.empty() || !IsDigit(s[0])) return std::nullopt;
  const bool hex = LooksHex(s);
  std::string rest;
  bool clamped = false;
  const std::uint32_t value = ToUnsigned(s, hex ? 16 : 10, &rest, &clamped);
  // A trailing "H" is allowed only in hexadecimal, so "1AH" reads as 26 while "1H2" leaves "H2"
  // and is refused.
  if (clamped || !(rest.empty() || (hex && rest == "H"))) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ReadWholeHexNumber(const wxString& text) {
  const std::string s = Normalise(std::string(text.utf8_str()));
  // Unlike ReadWholeNumber, a leading letter digit is accepted, so "A0" reads as 160.
  if (s.empty() || !std::isxdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
  std::string rest;
  bool clamped = false;
  const std::uint32_t value = ToUnsigned(s, 16, &rest, &clamped);
  if (clamped || !(rest.empty() || rest == "H")) return std::nullopt;
  return value;
}

std::int32_t ParseIntA(const std::string& text, bool forceHex) {
  std::string s = Normalise(text);
  return ToSigned(s, (forceHex || LooksHex(s)) ? 16 : 10);
}

std::int32_t ParseInt(const wxString& text, bool forceHex) {
  return ParseIntA(std::string(text.utf8_str()), forceHex);
}

int CompareDouble(double a, double b) {
  // The tolerance is absolute, so for large magnitudes only equal values compare as 0.
  if (std::fabs(a - b) < DBL_EPSILON) return 0;
  return a > b ? 1 : -1;
}

std::uint32_t ShiftToMask(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  return (value << shift) & mask;
}

void AppendDecimal(wxString& text, long long value) {
  // 24 places hold the 19 digits of the largest magnitude plus a sign.
  wchar_t digits[24];
  wchar_t* at = digits + 24;
  // Negating in unsigned arithmetic keeps LLONG_MIN correct as 9223372036854775808.
  unsigned long long rest = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  do {
    *--at = static_cast<wchar_t>(L'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) *--at = L'-';
  text.append(at, static_cast<std::size_t>(digits + 24 - at));
}

wxString FormatDecimal(long long value) {
  wxString text;
  AppendDecimal(text, value);
  return text;
}

wxString FormatHexForAsm(std::uint32_t value) {
  wxString text = wxString::Format("%x", value);
  // Example: 0xAB formats as "ab", which becomes "0ab".
  if (text[0] >= 'a' && text[0] <= 'f') text.Prepend("0");
  return text;
}
