/*
 * Reads the LCD page's settings from a chip ini file through profile lookups, one read per call,
 * with no state kept between calls. ReadLcdPins checks the COM and SEG data in order and reports
 * the first failure in its result. The other readers return a value derived directly from the
 * text.
 */
#include "lcd/LcdChipConfig.h"

#include "core/Numbers.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

namespace lcd {

using platform::ReadProfileValue;

namespace {

constexpr char kLcdSection[] = "LCD";

// The fields of a "," list, each trimmed.
std::vector<wxString> Fields(const wxString& text) {
  // GetNextToken consumes rest up to each comma, so empty text gives no fields and non-empty text
  // gives at least one.
  std::vector<wxString> fields;
  wxString rest = text;
  while (!rest.empty()) fields.push_back(GetNextToken(rest, ","));
  return fields;
}

}  // namespace

wxString ChipIniPath(const wxString& icFolder, const wxString& mcu) {
  return platform::JoinPath(icFolder, mcu + ".ini");
}

stLcdPins ReadLcdPins(const wxString& chipIni, const wxString& package) {
  stLcdPins pins;
  const wxString com = ReadProfileValue(chipIni, kLcdSection, "COM");
  // A missing COM key leaves the default result, kNoCom.
  if (com.empty()) return pins;
  std::vector<wxString> comFields = Fields(com);
  if (comFields.empty() || ParseNumber(comFields.front()) != kComLines) {
    pins.result = stLcdPins::Result::kComCount;
    return pins;
  }
  pins.comCount = kComLines;
  // The COM pins are whatever fields follow the count of 4.
  pins.comPins.assign(comFields.begin() + 1, comFields.end());
  const wxString segments = ReadProfileValue(chipIni, kLcdSection, package + "_SEG");
  if (segments.empty()) {
    pins.result = stLcdPins::Result::kNoPackage;
    return pins;
  }
  std::vector<wxString> segFields = Fields(segments);
  const std::uint32_t count = ParseNumber(segFields.front());
  if (count == 0) {
    pins.result = stLcdPins::Result::kNoSegments;
    return pins;
  }
  if (count > kMaxSegLines) {
    pins.result = stLcdPins::Result::kSegCount;
    return pins;
  }
  pins.segCount = static_cast<int>(count);
  // Pins are taken up to the SEG count and stop at the first empty field: "8,S0,S1,,S3" yields S0
  // and S1, fewer than segCount.
  for (std::size_t i = 1; i < segFields.size() && static_cast<int>(i) <= pins.segCount; ++i) {
    if (segFields[i].empty()) break;
    pins.segPins.push_back(segFields[i]);
  }
  pins.readOnly = Fields(ReadProfileValue(chipIni, kLcdSection, "ReadOnly"));
  pins.result = stLcdPins::Result::kRead;
  return pins;
}

PinMap ReadIoConfig(const wxString& chipIni) {
  PinMap map;
  const int count = static_cast<int>(ParseNumber(ReadProfileValue(chipIni, "IO_Config", "Count")));
  for (int i = 0; i < count; ++i) {
    wxString entry = ReadProfileValue(chipIni, "IO_Config", wxString::Format("%d", i));
    if (entry.empty()) break;
    const wxString pin = GetNextToken(entry, ",");
    const wxString define = GetNextToken(entry, ",");
    // The map key is the pin name, so a repeated name keeps its last entry; the entry number
    // becomes the pin's index.
    map[pin] = stPinInfo{i, define};
  }
  return map;
}

bool ReadAddressRange(const wxString& chipIni, int& min, int& max) {
  const std::uint32_t first = ParseNumber(ReadProfileValue(chipIni, "Address_Range", "Min"));
  const std::uint32_t last = ParseNumber(ReadProfileValue(chipIni, "Address_Range", "Max"));
  min = max = 0;
  // The values are unsigned, so last - first cannot underflow once first <= last holds. Min 0 with
  // Max 253 gives 254 addresses and passes, while Max 254 fails.
  if (first > last || last > kMaxLcdRamAddress || last - first >= kMaxLcdRamBytes) return false;
  min = static_cast<int>(first);
  max = static_cast<int>(last);
  return true;
}

int ReadComCount(const wxString& chipIni) {
  wxString com = ReadProfileValue(chipIni, kLcdSection, "COM");
  // Unlike ReadLcdPins, this does not require the count to be 4.
  return com.empty() ? 0 : static_cast<int>(ParseNumber(GetNextToken(com, ",")));
}

// A name with no "/" is returned whole.
wxString PinNameOf(const wxString& nameOutKey) { return nameOutKey.BeforeFirst('/'); }

bool IsNameInList(const wxString& name, const std::vector<wxString>& list) {
  for (const wxString& entry : list) {
    if (entry.CmpNoCase(name) == 0) return true;
  }
  return false;
}

}  // namespace lcd
