// The standard protocols and their descriptions as data, in the order of the
// standard protocols' setting.ini sections p0, p1, ... (receiver/StandardProtocols.h
// converts a StandardProtocol to its section and its code mode). Written by
// python3 tools/make_all.py from tools/standard_protocols.py: change the descriptions
// there, not this file.
// clang-format off
#pragma once

#include <cstdint>

#include "receiver/ProtocolDescription.h"

// A standard protocol: the one name of which protocol a section, a capture or a project is.
enum StandardProtocol : int {
  // Each enumerator indexes kStandardProtocolNames, kStandardDescriptions and the kPressN/kRepeatN
  // arrays, so all four must keep this order. StandardProtocols.h turns it into the outside forms:
  // kStdNec = 0 gives section "p0" and code mode 0 + 1 = 1, and kStdRca = 10 gives "p10" and code
  // mode 11.
  kStdNec,
  kStdNecExt,
  kStdRc5,
  kStdRc6,
  kStdJvc,
  kStdSharp,
  kStdSirc12,
  kStdNrc17,
  kStdM50560,
  kStdRecs80,
  kStdRca,
  // The count sizes every table here. It also fixes kLastStandardCodeMode at 1 + 11 - 1 = 11,
  // which the static_assert in StandardProtocols.h keeps below the user-defined code mode 15, so
  // the list can grow by at most three protocols before that assert fails.
  kStandardProtocolCount
};

// The protocols' names, their setting.ini "Name".
inline constexpr const char* kStandardProtocolNames[kStandardProtocolCount] = {
    "NEC",
    "NEC_EXT",
    "RC5",
    "RC6",
    "JVC",
    "SHARP",
    "SIRC12",
    "NRC17",
    "M50560",
    "RECS80",
    "RCA",
};

namespace analyser {
namespace standarddata {

// Each frame is its items in sending order: kind, source, a size, a fixed value, two timings and a
// label. Only items with Source::kValue carry a non-zero fixed value. Here the address and command
// are each followed by an item of their inverted source.
inline constexpr stItem kFrame0[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 9000, 4500, "lead"},
    {ItemKind::kField, Source::kAdd, 8, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kNotAdd, 8, 0x0u, 0, 0, "~ADD"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kField, Source::kNotCmd, 8, 0x0u, 0, 0, "~CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 560, 0, "stop"},
};
// A frame of a lead and a stop with no fields. Both kRepeat0 and kRepeat1 share it, so NEC and
// NEC_EXT repeat with the same frame.
inline constexpr stItem kFrame1[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 9000, 2250, "lead"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 560, 0, "stop"},
};
// Matches kFrame0 except that the two address items take the low and high halves of the address
// (kAddLow, kAddHigh) instead of ADD and ~ADD.
inline constexpr stItem kFrame2[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 9000, 4500, "lead"},
    {ItemKind::kField, Source::kAddLow, 8, 0x0u, 0, 0, "ADDL"},
    {ItemKind::kField, Source::kAddHigh, 8, 0x0u, 0, 0, "ADDH"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kField, Source::kNotCmd, 8, 0x0u, 0, 0, "~CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 560, 0, "stop"},
};
// This frame has no lead or stop item. It opens with two fixed 1-bit items of value 1, then the
// toggle, a 5-wide address and a 6-wide command. The same frame serves as press and repeat.
inline constexpr stItem kFrame3[] = {
    {ItemKind::kField, Source::kValue, 1, 0x1u, 0, 0, "Start"},
    {ItemKind::kField, Source::kValue, 1, 0x1u, 0, 0, "Start"},
    {ItemKind::kField, Source::kToggle, 1, 0x0u, 0, 0, "TOGGLE"},
    {ItemKind::kField, Source::kAdd, 5, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 6, 0x0u, 0, 0, "CMD"},
};
// Here the toggle is an ItemKind::kTrailer item rather than a kField. It sits between the fixed
// 3-wide "Mode" item and the address.
inline constexpr stItem kFrame4[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 2666, 889, "lead"},
    {ItemKind::kField, Source::kValue, 1, 0x1u, 0, 0, "Start"},
    {ItemKind::kField, Source::kValue, 3, 0x0u, 0, 0, "Mode"},
    {ItemKind::kTrailer, Source::kToggle, 1, 0x0u, 0, 0, "trailer"},
    {ItemKind::kField, Source::kAdd, 8, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
};
// This is the press frame of JVC. kFrame6 below repeats it without the lead item.
inline constexpr stItem kFrame5[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 8400, 4200, "lead"},
    {ItemKind::kField, Source::kAdd, 8, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 526, 0, "stop"},
};
// This is kFrame5 minus its lead, used only as JVC's repeat.
inline constexpr stItem kFrame6[] = {
    {ItemKind::kField, Source::kAdd, 8, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 526, 0, "stop"},
};
// SHARP sends this frame and kFrame8 as a pair for both press and repeat, so its description lists
// 2 press and 2 repeat frames.
inline constexpr stItem kFrame7[] = {
    {ItemKind::kField, Source::kAdd, 5, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kField, Source::kValue, 2, 0x1u, 0, 0, "Flags"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 320, 0, "stop"},
};
// The second frame of the pair swaps CMD for ~CMD and sets the fixed Flags item to 0x2 instead of
// kFrame7's 0x1.
inline constexpr stItem kFrame8[] = {
    {ItemKind::kField, Source::kAdd, 5, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kNotCmd, 8, 0x0u, 0, 0, "~CMD"},
    {ItemKind::kField, Source::kValue, 2, 0x2u, 0, 0, "Flags"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 320, 0, "stop"},
};
// The command comes before the address here, and no stop item closes the frame.
inline constexpr stItem kFrame9[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 2400, 600, "lead"},
    {ItemKind::kField, Source::kCmd, 7, 0x0u, 0, 0, "CMD"},
    {ItemKind::kField, Source::kAdd, 5, 0x0u, 0, 0, "ADD"},
};
// Every field of this frame comes from Source::kValue with a fixed value (CMD 0xFE, ADD 0xF, Sub
// 0xF), so it is the same for any key. kPress7 sends it before kFrame11, while kRepeat7 sends only
// kFrame11.
inline constexpr stItem kFrame10[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 500, 2500, "lead"},
    {ItemKind::kField, Source::kValue, 1, 0x1u, 0, 0, "Start"},
    {ItemKind::kField, Source::kValue, 8, 0xFEu, 0, 0, "CMD"},
    {ItemKind::kField, Source::kValue, 4, 0xFu, 0, 0, "ADD"},
    {ItemKind::kField, Source::kValue, 4, 0xFu, 0, 0, "Sub"},
};
// This is the same layout as kFrame10, but its fields take the command, address and sub value from
// their sources.
inline constexpr stItem kFrame11[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 500, 2500, "lead"},
    {ItemKind::kField, Source::kValue, 1, 0x1u, 0, 0, "Start"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kField, Source::kAdd, 4, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kSub, 4, 0x0u, 0, 0, "SUB"},
};
// The only frame with a kSeparator item, placed between address and command. The M50560
// description correspondingly fills its separator window ({875, 1200}) where the other
// descriptions have kNoRange.
inline constexpr stItem kFrame12[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 8000, 4000, "lead"},
    {ItemKind::kField, Source::kAdd, 8, 0x0u, 0, 0, "ADD"},
    {ItemKind::kSeparator, Source::kValue, 0, 0x0u, 500, 4000, "separator"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 500, 0, "stop"},
};
// This frame has no lead. A fixed start item and the toggle are followed by a 3-wide address and a
// 6-wide command, closed by a stop item.
inline constexpr stItem kFrame13[] = {
    {ItemKind::kField, Source::kValue, 1, 0x1u, 0, 0, "Start"},
    {ItemKind::kField, Source::kToggle, 1, 0x0u, 0, 0, "TOGGLE"},
    {ItemKind::kField, Source::kAdd, 3, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 6, 0x0u, 0, 0, "CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 158, 0, "stop"},
};
// The order is ADD, CMD, ~ADD, ~CMD, and each inverted item has the same size as its plain one (4
// and 8).
inline constexpr stItem kFrame14[] = {
    {ItemKind::kLead, Source::kValue, 0, 0x0u, 4000, 4000, "lead"},
    {ItemKind::kField, Source::kAdd, 4, 0x0u, 0, 0, "ADD"},
    {ItemKind::kField, Source::kCmd, 8, 0x0u, 0, 0, "CMD"},
    {ItemKind::kField, Source::kNotAdd, 4, 0x0u, 0, 0, "~ADD"},
    {ItemKind::kField, Source::kNotCmd, 8, 0x0u, 0, 0, "~CMD"},
    {ItemKind::kStop, Source::kValue, 0, 0x0u, 500, 0, "stop"},
};

// Each stFrame pairs a frame with its item count, which must equal that array's length (kFrame0
// has 6 items). A wrong count makes a reader skip items or run past the array.
inline constexpr stFrame kPress0[] = {{kFrame0, 6}};
inline constexpr stFrame kRepeat0[] = {{kFrame1, 2}};
inline constexpr stFrame kPress1[] = {{kFrame2, 6}};
inline constexpr stFrame kRepeat1[] = {{kFrame1, 2}};
inline constexpr stFrame kPress2[] = {{kFrame3, 5}};
inline constexpr stFrame kRepeat2[] = {{kFrame3, 5}};
inline constexpr stFrame kPress3[] = {{kFrame4, 6}};
inline constexpr stFrame kRepeat3[] = {{kFrame4, 6}};
inline constexpr stFrame kPress4[] = {{kFrame5, 4}};
inline constexpr stFrame kRepeat4[] = {{kFrame6, 3}};
// Both SHARP arrays hold two frames, and the description's counts of 2 must match them.
inline constexpr stFrame kPress5[] = {{kFrame7, 4}, {kFrame8, 4}};
inline constexpr stFrame kRepeat5[] = {{kFrame7, 4}, {kFrame8, 4}};
inline constexpr stFrame kPress6[] = {{kFrame9, 3}};
inline constexpr stFrame kRepeat6[] = {{kFrame9, 3}};
// NRC17 presses with the fixed frame and then the data frame, but repeats only the data frame:
// counts 2 and 1.
inline constexpr stFrame kPress7[] = {{kFrame10, 5}, {kFrame11, 5}};
inline constexpr stFrame kRepeat7[] = {{kFrame11, 5}};
inline constexpr stFrame kPress8[] = {{kFrame12, 5}};
inline constexpr stFrame kRepeat8[] = {{kFrame12, 5}};
inline constexpr stFrame kPress9[] = {{kFrame13, 5}};
inline constexpr stFrame kRepeat9[] = {{kFrame13, 5}};
inline constexpr stFrame kPress10[] = {{kFrame14, 6}};
inline constexpr stFrame kRepeat10[] = {{kFrame14, 6}};

}  // namespace standarddata

// This table is indexed by StandardProtocol through DescriptionOf and WindowsOf, so entry n must
// describe protocol n and repeat its name. In each entry the first window brackets the second
// value times 1000 (38 gives {37201, 38799}). The frame counts must equal the lengths of the
// kPressN and kRepeatN arrays. The bi-phase entries (RC5, RC6, NRC17) are the only ones to fill
// the last window group, with ranges and a bound equal to the last range's upper end (540, 388,
// 312). Only SHARP sets the flag after its number (40) and fills the window before that group.
inline constexpr stProtocolDescription kStandardDescriptions[kStandardProtocolCount] = {
    {"NEC", 38, {Coding::kPulseDistance, 560, 560, 1690, 0, 0, 0, 0, false}, true,
     standarddata::kPress0, 1, standarddata::kRepeat0, 1, 108, false,
     {{{37201, 38799}, {2163, 2521}, {944, 1250}, kNoRange},
      {{211, 351}, {422, 703}}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"NEC_EXT", 38, {Coding::kPulseDistance, 560, 560, 1690, 0, 0, 0, 0, false}, true,
     standarddata::kPress1, 1, standarddata::kRepeat1, 1, 108, false,
     {{{37201, 38799}, {2163, 2521}, {944, 1250}, kNoRange},
      {{211, 351}, {422, 703}}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"RC5", 36, {Coding::kBiphase, 0, 0, 0, 0, 0, 0, 889, false}, false,
     standarddata::kPress2, 1, standarddata::kRepeat2, 1, 114, false,
     {{{35201, 36799}, {150, 333}, {0, 32767}, kNoRange},
      {kNoRange, kNoRange}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {{150, 333}, {334, 540}, kNoRange, 540}}},
    {"RC6", 36, {Coding::kBiphase, 0, 0, 0, 0, 0, 0, 444, true}, false,
     standarddata::kPress3, 1, standarddata::kRepeat3, 1, 107, false,
     {{{35201, 36799}, {567, 766}, {0, 32767}, kNoRange},
      {kNoRange, kNoRange}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {{56, 166}, {167, 277}, {278, 388}, 388}}},
    {"JVC", 38, {Coding::kPulseDistance, 526, 526, 1574, 0, 0, 0, 0, false}, true,
     standarddata::kPress4, 1, standarddata::kRepeat4, 1, 55, false,
     {{{37201, 38799}, {2030, 2170}, {950, 1150}, kNoRange},
      {{210, 315}, {420, 630}}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"SHARP", 38, {Coding::kPulseDistance, 320, 680, 1680, 0, 0, 0, 0, false}, true,
     standarddata::kPress5, 2, standarddata::kRepeat5, 2, 40, true,
     {{{37201, 38799}, {21, 159}, {100, 250}, {350, 499}},
      {{188, 312}, {400, 600}}, {kNoRange, kNoRange}, kNoRange, {7500, 15000},
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"SIRC12", 40, {Coding::kPulseWidth, 0, 0, 0, 600, 1200, 600, 0, false}, true,
     standarddata::kPress6, 1, standarddata::kRepeat6, 1, 45, false,
     {{{39201, 40799}, {450, 750}, {80, 230}, kNoRange},
      {{225, 374}, {375, 562}}, {{80, 224}, {225, 390}}, kNoRange, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"NRC17", 38, {Coding::kBiphase, 0, 0, 0, 0, 0, 0, 500, true}, true,
     standarddata::kPress7, 2, standarddata::kRepeat7, 1, 108, false,
     {{{37201, 38799}, {21, 200}, {500, 750}, kNoRange},
      {kNoRange, kNoRange}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {{63, 187}, {188, 312}, kNoRange, 312}}},
    {"M50560", 38, {Coding::kPulseDistance, 500, 500, 1500, 0, 0, 0, 0, false}, true,
     standarddata::kPress8, 1, standarddata::kRepeat8, 1, 60, false,
     {{{37201, 38799}, {1876, 2060}, {900, 1100}, kNoRange},
      {{188, 312}, {375, 625}}, {kNoRange, kNoRange}, {875, 1200}, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"RECS80", 38, {Coding::kPulseDistance, 158, 4900, 7432, 0, 0, 0, 0, false}, false,
     standarddata::kPress9, 1, standarddata::kRepeat9, 1, 122, false,
     {{{37201, 38799}, {21, 159}, {1700, 2030}, kNoRange},
      {{1163, 1367}, {1746, 2050}}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
    {"RCA", 56, {Coding::kPulseDistance, 500, 1000, 2000, 0, 0, 0, 0, false}, false,
     standarddata::kPress10, 1, standarddata::kRepeat10, 1, 64, false,
     {{{55001, 56999}, {850, 1150}, {850, 1150}, kNoRange},
      {{300, 450}, {500, 750}}, {kNoRange, kNoRange}, kNoRange, kNoRange,
      {kNoRange, kNoRange, kNoRange, 0}}},
};

// The order in which the band table tries the protocols whose carrier and leader fit.
inline constexpr StandardProtocol kBandOrder[kStandardProtocolCount] = {
    kStdRc5,
    kStdRc6,
    kStdSharp,
    kStdNrc17,
    kStdRecs80,
    kStdM50560,
    kStdJvc,
    kStdNec,
    kStdNecExt,
    kStdSirc12,
    kStdRca,
};

}  // namespace analyser
// clang-format on
