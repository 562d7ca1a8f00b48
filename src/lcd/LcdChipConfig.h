// What the LCD page reads of a chip's ini file (IC/<MCU>.ini of the LCD
// kinds): [LCD] "COM" ("4,<COM pins>"), "<package>_SEG" (the SEG count, then
// the package's segment pins in SEG order) and "ReadOnly" (pins that cannot
// drive a segment); [IO_Config] (pin name to its index and define name);
// [Address_Range] "Min" and "Max" (the LCD RAM).
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

namespace lcd {

struct stPinInfo {
  int index = -1;
  wxString defineName;
};
using PinMap = std::map<wxString, stPinInfo>;

struct stLcdPins {
  enum class Result {
    kRead,        // the counts and pins below
    kNoPackage,   // no "<package>_SEG": nothing changes
    kNoCom,       // [LCD] "COM" missing
    kComCount,    // its first field is not 4
    kNoSegments,  // the SEG count is 0
    kSegCount,    // the SEG count is above kMaxSegLines
  };
  Result result = Result::kNoCom;
  int comCount = 0;
  int segCount = 0;
  std::vector<wxString> comPins;
  std::vector<wxString> segPins;  // in column order; may be fewer than segCount
  std::vector<wxString> readOnly;
  // Usable: the page goes on with these (kRead) or with what it had (kNoPackage).
  bool Usable() const { return result == Result::kRead || result == Result::kNoPackage; }
};

constexpr int kComLines = 4;
// A position word holds a SEG column in a byte, 0xFF marking a half not
// placed and column 0 the grid's labels: a package has at most 254 SEG
// lines. The LCD RAM has a byte a SEG line, at addresses of 16 bits.
constexpr int kMaxSegLines = 254;
constexpr int kMaxLcdRamBytes = kMaxSegLines;
constexpr int kMaxLcdRamAddress = 0xFFFF;

// "%s/%s.ini" of the IC folder and the MCU.
wxString ChipIniPath(const wxString& icFolder, const wxString& mcu);
stLcdPins ReadLcdPins(const wxString& chipIni, const wxString& package);
// [IO_Config] "Count" entries "i" = "<pin>,<define name>"; an empty entry ends the list.
PinMap ReadIoConfig(const wxString& chipIni);
// [Address_Range] "Min" and "Max", 0 when missing. False (min and max 0)
// for a range the LCD RAM cannot have: Min above Max, an address above
// kMaxLcdRamAddress or more than kMaxLcdRamBytes addresses.
bool ReadAddressRange(const wxString& chipIni, int& min, int& max);
// The first field of [LCD] "COM" as a number (0 when missing).
int ReadComCount(const wxString& chipIni);

// The name a package pin's NameOutKey gives it: its part before the first "/".
wxString PinNameOf(const wxString& nameOutKey);

// Case ignored.
bool IsNameInList(const wxString& name, const std::vector<wxString>& list);

}  // namespace lcd
