/*
 * Holds the editing rules behind the function, user-defined function, constant-code and
 * verify-code editors. Each routine works only on the record or value it is given, and shares no
 * state beyond two fixed tables: the five user-defined types and the names that cannot be verify
 * factors. A type change calls ApplyTypeLimits before ApplyTypeChange, because the second one
 * sizes the value list from the limits the first one sets.
 */
#include "aircon/AirFuncEditing.h"

#include "core/DocCapture.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/StringHelpers.h"
#include "protocol/DataFormatDefinitions.h"

#include <algorithm>
#include <cmath>

namespace aircon {

namespace {

// Compares without regard to case, so "ids_mode" matches "IDS_MODE".
bool NameIsOneOf(const wxString& name, std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* key) { return name.CmpNoCase(key) == 0; });
}

// One row per UDFuncType value, in enum order, so UDFuncType(type) can index it directly. For
// example, a switch allows at most 2 values and starts with 2.
const stUDFuncTypeInfo kTypes[kUDFuncTypeCount] = {
    {"IDS_SWITCH_TYPE", "ON_OFF.gif", 2, 2, false},    {"IDS_TOGGLE_TYPE", "Shift.gif", 8, 2, true},
    {"IDS_BIT_TYPE", "Bit.gif", 16, 2, true},          {"IDS_UPSHTFT_TYPE", "Level up.gif", 8, 3, true},
    {"IDS_DIGITAL_TYPE", "Digital.gif", 10, 2, false},
};

// The keys a verify code's factors never name.
const char* const kNoFactorKeys[] = {"IDS_GUIDE_CODE", "IDS_CONNECT_CODE", "IDS_VERIFY",
                                     "IDS_VERIFY2",    "IDS_TIME_OPEN_D",  "IDS_TIME_CLOSE_D"};

// Keeps the key next to the translated text, so the description can be looked up again in another
// language.
void DescribeByKey(stFuncData& value, const char* key) {
  value.NameKey = key;
  value.Name = GetLangText(key);
}

}  // namespace

bool IsMultiValueName(const wxString& name) {
  return NameIsOneOf(name, {"IDS_WIND_SPEED", "IDS_MODE", "IDS_TEMP_DISPLAY"});
}

bool IsTimeDataName(const wxString& name) { return name.CmpNoCase("IDS_TIME_DATA") == 0; }

bool IsSwitchName(const wxString& name) { return name.CmpNoCase("IDS_SWITCH") == 0; }

// Pads on the left to four digits. A three-digit code such as 101 gets one zero and becomes 0101;
// longer codes are left as they are.
wxString FormatValueCode(unsigned value) {
  wxString code = FormatBinary(value);
  if (code.length() < 4) code.Prepend(wxString('0', 4 - code.length()));
  return code;
}

// Text that does not parse counts as minimum. Both bounds are truncated before clamping, so with
// bounds 1.5 and 8.9 an input of 20 gives "8".
wxString ClampedCountText(const wxString& text, double minimum, double maximum) {
  double value = 0;
  if (!text.Strip(wxString::both).ToCDouble(&value)) value = minimum;
  value = std::clamp(value, std::trunc(minimum), std::trunc(maximum));
  return wxString::Format("%d", static_cast<int>(value));
}

// Each pass clears the lowest set bit, so the loop runs once per set bit. For example, 0b1010
// becomes 0b1000, then 0, giving 2.
int CountModes(std::uint16_t mask) {
  int count = 0;
  for (; mask != 0; mask &= static_cast<std::uint16_t>(mask - 1)) ++count;
  return count;
}

// The record's own DefaultValues is saved before the copy overwrites it and is then restored. An
// empty Data list gives EndPos -1.
void CommitWorkingCopy(const stFuncRecord& copy, std::uint16_t bits, stFuncRecord& record) {
  const std::int32_t defaultValues = record.DefaultValues;
  record = copy;
  record.DefaultValues = defaultValues;
  record.Bits = bits;
  record.StartPos = 0;
  record.EndPos = static_cast<std::int32_t>(copy.Data.size()) - 1;
}

const stUDFuncTypeInfo* UDFuncType(int type) {
  return type >= 0 && type < kUDFuncTypeCount ? &kTypes[type] : nullptr;
}

// Changes nothing and returns false when the type is out of range, so the record keeps its old
// limits.
bool ApplyTypeLimits(stFuncRecord& record, int type) {
  const stUDFuncTypeInfo* info = UDFuncType(type);
  if (!info) return false;
  record.MaxValues = info->maxValues;
  record.DefaultValues = info->defaultValues;
  return true;
}

// The order matters: a switch first grows to MaxValues, then the list is cut or grown to
// DefaultValues. Each value appended takes its index at that moment. A negative DefaultValues
// counts as 0.
void ApplyTypeChange(stFuncRecord& record, int type) {
  std::vector<stFuncData>& data = record.Data;
  const auto append = [&data] {
    stFuncData value;
    value.Value = static_cast<std::uint8_t>(data.size());
    data.push_back(value);
  };
  // For example, an empty switch list with MaxValues 2 gains values 0 and 1.
  if (type == kSwitchType) {
    while (static_cast<std::int32_t>(data.size()) < record.MaxValues) append();
  }
  for (stFuncData& value : data) {
    value.Name.clear();
    value.NameKey.clear();
  }
  const std::size_t count = static_cast<std::size_t>(std::max(record.DefaultValues, 0));
  if (data.size() > count) data.resize(count);
  while (data.size() < count) append();
  // Only a switch with at least two values gets the open and close descriptions; every other type
  // ends with all its descriptions empty.
  if (type == kSwitchType && data.size() >= 2) {
    DescribeByKey(data[0], "IDS_OPEN_DES");
    DescribeByKey(data[1], "IDS_CLOSE_DES");
  }
}

// For example, modeCount 3 with modeSelect 0b0110 (two modes chosen) offers the entry; modeSelect
// 0b0100 does not.
bool OffersNoClearProcessing(int modeCount, std::uint16_t modeSelect) {
  return modeCount >= 2 && CountModes(modeSelect) >= 2;
}

// The value count is capped at 0xFFFF before BitsForCount is called. The result is the larger of
// the typed width's low 16 bits and that minimum.
std::uint16_t CommittedUserBits(std::uint32_t typed, std::size_t valueCount) {
  const int least =
      olv::protocol::BitsForCount(static_cast<std::uint16_t>(std::min<std::size_t>(valueCount, 0xFFFF)));
  return static_cast<std::uint16_t>(
      std::max<std::uint32_t>(typed & 0xFFFF, static_cast<std::uint32_t>(least)));
}

// Both text that is not a whole number and numbers above 8 give 8.
std::uint16_t ReadConstBits(const wxString& text) {
  const std::optional<std::uint32_t> bits = ReadWholeNumber(text.Strip(wxString::both));
  return bits && *bits <= 8 ? static_cast<std::uint16_t>(*bits) : 8;
}

// The explicit 0xFFFF for 16 or more bits keeps the shift below the width of the 32-bit mask. For
// example, 3 bits give mask 7, which cuts 0x1F to 0x7.
void SetConstBits(stConstCodeFunc& record, std::uint16_t bits) {
  record.Bits = bits;
  const std::uint32_t mask = bits >= 16 ? 0xFFFFu : (1u << bits) - 1u;
  record.ConstCode = static_cast<std::uint16_t>(record.ConstCode & mask);
}

// The loop counts the value's significant bits; 0x12 needs 5. The bit count only ever grows here,
// and a value of 0 leaves it unchanged.
void SetConstValue(stConstCodeFunc& record, std::uint16_t value) {
  record.ConstCode = value;
  std::uint16_t needed = 0;
  for (std::uint32_t rest = value; rest != 0; rest >>= 1) ++needed;
  if (record.Bits < needed) record.Bits = needed;
}

wxString FormatConstValue(std::uint16_t value) { return wxString::Format("0x%x", value); }

// The loop runs until list is empty, so it relies on GetNextToken removing each token from list.
// Empty tokens, such as the one after a trailing comma, are dropped.
std::vector<wxString> VerifyFactorKeys(const wxString& itemList) {
  std::vector<wxString> keys;
  wxString list = itemList;
  while (!list.empty()) {
    const wxString item = GetNextToken(list, ",");
    if (item.empty()) continue;
    const bool skipped = std::any_of(std::begin(kNoFactorKeys), std::end(kNoFactorKeys),
                                     [&](const char* key) { return item.CmpNoCase(key) == 0; });
    if (!skipped) keys.push_back(UnescapeAmpersands(item));
  }
  return keys;
}

// Only the low 16 bits of the parsed number are kept.
std::uint16_t ReadVerifyBits(const wxString& text) {
  return static_cast<std::uint16_t>(ParseNumber(text) & 0xFFFF);
}

// Does nothing for an out-of-range n or when list n has no choice (-1). For example, {2,-1,2} with
// n 0 becomes {2,-1,-1}.
void ChooseFactor(std::array<int, kVerifyFactors>& selections, int n) {
  if (n < 0 || n >= kVerifyFactors || selections[n] < 0) return;
  for (int i = 0; i < kVerifyFactors; ++i) {
    if (i != n && selections[i] == selections[n]) selections[i] = -1;
  }
}

}  // namespace aircon
