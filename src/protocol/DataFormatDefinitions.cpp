/*
 * Reads a definition file in profile (INI-style) form and turns its sections into model data:
 * "PD<n>" sections into parameter definitions and input ranges, [Group] entries into groups, the
 * [Data] section into palette items and the frame template, and [FileName] into generated names.
 * ParseDataItem is the single parser for both palette entries and the template, and it splits
 * fields with NextDataField. The remaining functions are small pure helpers for bit widths, mode
 * masks, CONST_CODE numbers and RGB colours.
 */
#include "protocol/DataFormatDefinitions.h"

#include "core/Numbers.h"
#include "core/StringHelpers.h"
#include "platform/Profile.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace olv::protocol {

using platform::ReadProfileValue;

namespace {

constexpr char kGroupSection[] = "Group";
constexpr char kDataSection[] = "Data";

// The greatest number among the section's keys written "%d" (no sign, no
// leading zero), as the numbered keys are read; -1 when there is none.
int LastNumberedKey(const wxString& file, const wxString& section) {
  int last = -1;
  for (const wxString& key : platform::ReadProfileKeys(file, section)) {
    const wxString name = key.Strip(wxString::both);
    long number = 0;
    // Keys such as "07", "+3" or "-1" are skipped, so only keys that ReadDataPalette can ask for
    // by "%d" are counted.
    if (name.empty() || !name.IsNumber() || name[0] == '-' || name[0] == '+' ||
        (name.length() > 1 && name[0] == '0') || !name.ToLong(&number) || number > INT_MAX) {
      continue;
    }
    last = std::max(last, static_cast<int>(number));
  }
  return last;
}

std::int32_t ReadDecimal(const wxString& file, const wxString& section, const wxString& key) {
  const std::string text = ReadProfileValue(file, section, key).ToStdString();
  // Text that is not a decimal number reads as 0, and a long beyond 32 bits is truncated by the
  // cast.
  return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// True when a placeholder of the mask takes hexadecimal digits.
bool HexadecimalMask(const wxString& format, const wxString& templ) {
  for (std::size_t i = 0; i < format.length() && i < templ.length(); ++i) {
    // Only places where the template holds the "_" placeholder count: format "0H" with template
    // "__" gives true, but with template "0_" it gives false.
    if (templ[i] == '_' && (format[i] == 'H' || format[i] == 'h')) return true;
  }
  return false;
}

double EditValue(const wxString& text, bool hexadecimal) {
  std::string s = text.Strip(wxString::both).ToStdString();
  // Invalid text reads as 0 in both bases, because neither strtod nor strtoull reports failure
  // here.
  if (!hexadecimal) return std::strtod(s.c_str(), nullptr);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  // The sign is stripped before parsing and applied afterwards, because strtoull would wrap a "-"
  // into a huge unsigned value.
  const double value = static_cast<double>(std::strtoull(s.c_str(), nullptr, 16));
  return negative ? -value : value;
}

}  // namespace

bool stInputState::SetRange(double low, double high) {
  // A range whose high is not above its low is refused, and the old range stays in place.
  if (CompareDouble(high, low) <= 0) return false;
  minimum = low;
  maximum = high;
  return true;
}

bool stInputState::CheckRange() const {
  // An input without value checking, or with empty text, always passes.
  if (!valueCheck || text.empty()) return true;
  const double value = EditValue(text, HexadecimalMask(maskFormat, maskTemplate));
  // The bounds are widened by DBL_EPSILON so that values equal to a bound pass despite rounding.
  return value >= minimum - DBL_EPSILON && value <= maximum + DBL_EPSILON;
}

wxString ParamSection(int number) { return wxString::Format("PD%d", number); }

bool ReadParamDefinition(const wxString& file, int number, stParamDefinition& out) {
  const wxString section = ParamSection(number);
  out = stParamDefinition();
  out.name = ReadProfileValue(file, section, "Name");
  // Without a "Name" the section counts as undefined, and out is left at its defaults.
  if (out.name.empty()) return false;
  out.minimum = ReadDecimal(file, section, "Min");
  out.maximum = ReadDecimal(file, section, "Max");
  out.format = ReadProfileValue(file, section, "Format");
  out.templ = ReadProfileValue(file, section, "Template");
  const wxString mask = ReadProfileValue(file, section, "Mask");
  out.hasMask = !mask.empty();
  out.mask = out.hasMask ? ParseNumber(mask) : 0;
  return true;
}

bool LoadParamDefinition(const wxString& file, int number, stInputState& input) {
  stParamDefinition definition;
  if (!ReadParamDefinition(file, number, definition)) return false;
  // Format and template are taken only as a pair, so a section with just one of them keeps the
  // input's existing mask.
  if (!definition.format.empty() && !definition.templ.empty()) {
    input.maskFormat = definition.format;
    input.maskTemplate = definition.templ;
  }
  // Min and Max are read as unsigned, so a Min of -1 becomes 4294967295 and no range is set. Min 0
  // with Max 255 gives the tip "0~255" and the range [0,255].
  const double low = static_cast<double>(static_cast<std::uint32_t>(definition.minimum));
  const double high = static_cast<double>(static_cast<std::uint32_t>(definition.maximum));
  if (CompareDouble(high, low) > 0) {
    input.tipText = wxString::Format("%d~%d", definition.minimum, definition.maximum);
    input.tipEnabled = true;
    input.SetRange(low, high);
    input.valueCheck = true;
  }
  return true;
}

// This is the number of bits needed to number n values: n=1 gives 1, n=2 gives 1, n=5 gives 3 (v
// goes 4, 2, 1), and n=0 gives 0.
int BitsForCount(std::uint16_t n) {
  if (n == 0) return 0;
  int bits = 0;
  for (unsigned v = n - 1u;; v >>= 1) {
    ++bits;
    if (v < 2) break;
  }
  return bits;
}

std::uint16_t FitModeMask(std::uint16_t mask, int names) {
  while (mask != 0 && BitsForCount(mask) > names) mask >>= 1;
  return mask;
}

std::vector<wxString> ReadGroupNames(const wxString& file) {
  std::vector<wxString> names;
  // Reading stops at the first empty or missing "Group<i>", so groups numbered after a gap are not
  // listed.
  for (int i = 0;; ++i) {
    wxString value = ReadProfileValue(file, kGroupSection, wxString::Format("Group%d", i));
    if (value.empty()) break;
    names.push_back(GetNextToken(value, ","));
  }
  return names;
}

bool ReadGroup(const wxString& file, int index, stGroup& out) {
  out = stGroup();
  wxString value = ReadProfileValue(file, kGroupSection, wxString::Format("Group%d", index));
  if (value.empty()) return false;
  // The first token is the display name, and it also names the section that ReadGroupLsb looks in.
  out.displayName = GetNextToken(value, ",");
  while (!value.empty()) out.items.push_back(GetNextToken(value, ","));
  return true;
}

std::optional<bool> ReadGroupLsb(const wxString& file, const wxString& displayName) {
  if (displayName.empty() || !platform::ProfileKeyExists(file, displayName, "LSB")) return std::nullopt;
  return ParseNumber(ReadProfileValue(file, displayName, "LSB")) != 0;
}

int ConstCodeNumber(const wxString& name) {
  static const wxString kPrefix = "CONST_CODE";
  const std::size_t at = name.find(kPrefix);
  if (at == wxString::npos) return 0;
  std::size_t i = at + kPrefix.length();
  int number = 0;
  std::size_t digits = 0;
  // At most three digits are read, and a fourth digit gives 0: "CONST_CODE3" gives 3, while
  // "CONST_CODE12" and "CONST_CODE0005" both give 0.
  for (; i < name.length() && name[i] >= '0' && name[i] <= '9' && digits < 3; ++i, ++digits) {
    number = number * 10 + static_cast<int>(name[i].GetValue() - '0');
  }
  if (digits == 0 || (i < name.length() && name[i] >= '0' && name[i] <= '9')) return 0;
  return number >= 1 && number <= 4 ? number : 0;
}

BlockColour ColourFromRgb(std::uint32_t rgb) {
  // The value is unpacked as 0xRRGGBB.
  return RgbColour(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                   static_cast<int>(rgb & 0xFF));
}

namespace {

// The next ","-separated field; a field in braces ("{HIGH,LOW}") keeps its
// commas: a macro name that names two bytes.
wxString NextDataField(wxString& rest) {
  rest.Trim(false);
  if (rest.StartsWith("{")) {
    const std::size_t close = rest.find('}');
    // A "{" without a closing "}" falls through to plain comma splitting, and the brace stays in
    // the field.
    if (close != wxString::npos) {
      wxString field = rest.Mid(1, close - 1);
      field.Trim(true).Trim(false);
      rest = rest.Mid(close + 1);
      // For "{HIGH,LOW} x,5" the field is "HIGH,LOW" and the rest becomes "5".
      GetNextToken(rest, ",");  // what stands between the brace and the next comma
      return field;
    }
  }
  return GetNextToken(rest, ",");
}

}  // namespace

stDataItem ParseDataItem(const wxString& text) {
  wxString rest = text;
  auto next = [&rest]() { return NextDataField(rest); };
  auto number = [&next]() { return static_cast<int>(ParseNumber(next())); };
  stDataItem item;
  item.name = next();
  item.kind = number();
  item.colour1 = ColourFromRgb(ParseNumber(next()));
  item.colour2 = ColourFromRgb(ParseNumber(next()));
  // The block is movable only when this field is exactly 1.
  item.movable = ParseNumber(next()) == 1;
  item.macroName = next();
  item.valueA = number();
  item.valueB = number();
  item.valueC = number();
  item.auxText = next();
  item.valueD = number();
  return item;
}

stDataPalette ReadDataPalette(const wxString& file) {
  stDataPalette palette;
  const int count = platform::ReadProfileInt(file, kDataSection, "Count", 0);
  // A missing "Count" reads as 0 and still counts as read; only a negative count is flagged, and
  // then the loop makes no entries.
  palette.countRead = count >= 0;
  // Entries past the last numbered key would all be empty: a damaged "Count"
  // makes no more entries than the section holds keys for.
  const int entries = std::min(count, LastNumberedKey(file, kDataSection) + 1);
  for (int i = 0; i < entries; ++i) {
    const wxString text = ReadProfileValue(file, kDataSection, wxString::Format("%d", i));
    if (text.empty()) {
      // Empty entries are kept so that each later item's index still matches its key number.
      palette.items.emplace_back();
    } else {
      palette.items.emplace_back(ParseDataItem(text));
    }
  }
  return palette;
}

std::optional<stDataItem> ReadFrameTemplate(const wxString& file, std::size_t paletteEntries) {
  // The template is stored under the key numbered just after the palette's last entry.
  const wxString text = ReadProfileValue(file, kDataSection,
                                         wxString::Format("%lu", static_cast<unsigned long>(paletteEntries)));
  if (text.empty()) return std::nullopt;
  return ParseDataItem(text);
}

stGeneratedNames ReadGeneratedNames(const wxString& file) {
  return {ReadProfileValue(file, "FileName", "Name"), ReadProfileValue(file, "FileName", "Name1")};
}

}  // namespace olv::protocol
