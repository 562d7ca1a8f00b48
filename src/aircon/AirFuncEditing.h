// The editing rules of the air data-format page's block editors, apart from
// their windows: the value rows of the function and user-defined editors,
// the commit of a working copy into the store's record, the user-defined
// function types, the constant-code bit count and value, and the factor
// choices of a verify code.
#pragma once

#include "aircon/AirDataFormatModel.h"
#include "core/FuncRecords.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

namespace aircon {

// --- Functions and user-defined functions.

// Mode check boxes an editor has.
constexpr int kModeBoxes = 8;

// Functions whose values may be added and deleted.
bool IsMultiValueName(const wxString& name);
bool IsTimeDataName(const wxString& name);
bool IsSwitchName(const wxString& name);

// A value's code as its row shows it: binary, at least four digits.
wxString FormatValueCode(unsigned value);
// A bit count typed outside [minimum, maximum]: the decimal value clamped
// into it, as text.
wxString ClampedCountText(const wxString& text, double minimum, double maximum);
// The set bits of a mode mask.
int CountModes(std::uint16_t mask);

// The working copy committed into the store's record: every field of the
// copy but DefaultValues, with the data values given, the bit count, and
// StartPos 0 and EndPos (value count - 1).
void CommitWorkingCopy(const stFuncRecord& copy, std::uint16_t bits, stFuncRecord& record);

// --- User-defined function types (DataShow 0..4).
enum UDFuncType : int { kSwitchType, kToggleType, kBitType, kUpShiftType, kDigitalType, kUDFuncTypeCount };
struct stUDFuncTypeInfo {
  const char* key;        // the type list's text
  const char* animation;  // the preview in the images folder
  int maxValues;
  int defaultValues;
  bool zeroLevelChoice;  // the zero-level list may be chosen
};
// The type's row; null outside 0..4.
const stUDFuncTypeInfo* UDFuncType(int type);
// MaxValues and DefaultValues of the type; false (nothing set) outside 0..4.
bool ApplyTypeLimits(stFuncRecord& record, int type);
// The data values after a change to type: a switch has its values up to
// MaxValues, then the count becomes DefaultValues (values appended carry
// their index, those kept keep theirs); every description is emptied, but a
// switch describes its first two values by the language texts of
// "IDS_OPEN_DES" and "IDS_CLOSE_DES" (their keys kept, so that they follow
// the language). The record's limits must be the type's.
void ApplyTypeChange(stFuncRecord& record, int type);
// The processing list offers its third entry ("IDS_IND_DATA_NO_CLEAR") while
// at least two of at least two modes are chosen.
bool OffersNoClearProcessing(int modeCount, std::uint16_t modeSelect);
// The user-defined function's bit count at a commit: the width typed, never
// below what its values need.
std::uint16_t CommittedUserBits(std::uint32_t typed, std::size_t valueCount);

// --- Constant codes.
// A bit count outside 0..8 (or not a number) reads as 8.
std::uint16_t ReadConstBits(const wxString& text);
// The record takes the bit count; its value is cut to it.
void SetConstBits(stConstCodeFunc& record, std::uint16_t bits);
// The record takes the value; a value wider than its bit count raises it.
void SetConstValue(stConstCodeFunc& record, std::uint16_t value);
wxString FormatConstValue(std::uint16_t value);

// --- Verify codes.
// The data items of a send order (each name followed by ",") that may be a
// factor: the lead, connect and verify codes and the timer data left out,
// each "&&" reduced to "&".
std::vector<wxString> VerifyFactorKeys(const wxString& itemList);
// The bit count typed: hexadecimal with "0x" or "H", else decimal, cut to 16 bits.
std::uint16_t ReadVerifyBits(const wxString& text);
// The user chose in list n: a data item is the factor of one letter only, so
// every other list with the same choice loses it (-1, none).
void ChooseFactor(std::array<int, kVerifyFactors>& selections, int n);

}  // namespace aircon
