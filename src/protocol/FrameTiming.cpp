/*
 * Estimates, from the carrier page's macro table and a frame's data bits, how long the user
 * protocol's key frame and repeat frame last and what gap a receiver needs after each. Macro reads
 * each macro as a number, with a missing one read as 0. BitTimes turns the bit macros into bit
 * lengths, UserFrameTiming adds up the boot code, start, toggle and data bits and picks the repeat
 * frame, and PeriodNotice formats the figures that PeriodTooShort compares.
 */
#include "protocol/FrameTiming.h"

#include "core/LangText.h"
#include "core/Numbers.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace olv::protocol {

namespace {

constexpr double kLeastGapUs = 10000;

double Macro(const CStringMap& macros, const char* name) {
  const auto it = macros.find(name);
  return it == macros.end() ? 0.0 : static_cast<double>(ParseNumber(it->second));
}

// A flag counts as on only when its macro reads exactly 1, so an absent macro is off.
bool On(const CStringMap& macros, const char* name) { return Macro(macros, name) == 1; }

struct stBitTimes {
  double zero = 0, one = 0;  // a bit's length
  double longestSpace = 0;
  double closingMark = 0;  // after the last bit: pulse distance's bit mark
};

stBitTimes BitTimes(const CStringMap& macros) {
  stBitTimes bits;
  if (On(macros, "IR_Manchester")) {
    // Only the low 16 bits of the macro are the half bit, and a bit is two halves: 889 gives 1778
    // for both bits, with no closing mark.
    const double half =
        static_cast<double>(static_cast<std::uint32_t>(Macro(macros, "IR_ManchesterTime")) & 0xFFFFu);
    bits.zero = bits.one = 2 * half;
    bits.longestSpace = 2 * half;
    return bits;
  }
  const double mark0 = Macro(macros, "IR_Bit0Mark"), space0 = Macro(macros, "IR_Bit0Space");
  const double mark1 = Macro(macros, "IR_Bit1Mark"), space1 = Macro(macros, "IR_Bit1Space");
  bits.zero = mark0 + space0;
  bits.one = mark1 + space1;
  bits.longestSpace = std::max(space0, space1);
  // Pulse distance closes with a mark, e.g. marks 560/560 and spaces 560/1690 give zero 1120, one
  // 2250, closing 560 and longest space 1690.
  if (mark0 == mark1) bits.closingMark = mark0;
  return bits;
}

}  // namespace

bool stFrameTiming::PeriodTooShort() const {
  // A period of 0 is never too short; frame 67500 us plus gap 10000 us against a period of 108 ms
  // (108000 us) fits.
  return periodMs > 0 && LongestFrameUs() + gapUs > periodMs * 1000.0;
}

stFrameTiming UserFrameTiming(const CStringMap& macros, const wxString& dataBits) {
  const stBitTimes bits = BitTimes(macros);
  double boot = 0, longestSpace = bits.longestSpace;
  if (On(macros, "IR_BootCode")) {
    if (On(macros, "IR_BootManchester")) {
      // Each boot data bit is counted at the bit-0 length.
      boot = Macro(macros, "IR_BootDataBits") * bits.zero;
    } else {
      boot = Macro(macros, "IR_BootMark") + Macro(macros, "IR_BootSpace");
      longestSpace = std::max(longestSpace, Macro(macros, "IR_BootSpace"));
    }
  }
  double body = bits.closingMark;
  if (On(macros, "START_BIT")) body += On(macros, "START_BIT_VALUE") ? bits.one : bits.zero;
  if (On(macros, "TOGGLE_BIT")) body += std::max(bits.zero, bits.one);
  // Any character other than '1' counts as a 0 bit.
  for (const wxUniChar bit : dataBits) body += bit == '1' ? bits.one : bits.zero;

  stFrameTiming timing;
  timing.frameUs = boot + body;
  if (On(macros, "IR_RepeatCode")) {
    timing.periodMs = static_cast<int>(Macro(macros, "IR_RepeatPeriod"));
    if (On(macros, "IR_RepeatAGC")) {
      // An AGC repeat is its mark, its space and a closing mark: half a Manchester bit, or the
      // bit-0 mark.
      const double closing = On(macros, "IR_Manchester") ? bits.zero / 2 : Macro(macros, "IR_Bit0Mark");
      timing.repeatUs = Macro(macros, "IR_RepeatMark") + Macro(macros, "IR_RepeatSpace") + closing;
      longestSpace = std::max(longestSpace, Macro(macros, "IR_RepeatSpace"));
    } else {
      // Otherwise the repeat resends either the body without its boot code or the whole frame.
      timing.repeatUs = On(macros, "IR_RepeatData") ? body : timing.frameUs;
    }
  }
  // Twice the longest space, at least 10 ms: a longest space of 1690 us gives 3380 us, raised to
  // 10000 us.
  timing.gapUs = std::max(kLeastGapUs, 2 * longestSpace);
  return timing;
}

wxString PeriodNotice(const stFrameTiming& timing, const wxString& key) {
  return platform::FormatText(GetLangText(key), timing.periodMs, timing.LongestFrameUs() / 1000,
                              static_cast<int>(std::lround(timing.gapUs / 1000)));
}

}  // namespace olv::protocol
