// The standard protocols of general remotes, as the analyser reports them.
// Their order is that of the sections p0, p1, ... of the standard protocols'
// setting.ini (written by tools/standard_protocols.py): protocol n is the
// fixed frame kind n + 1, which the document keeps as its code mode.
// test_analyser holds this table to setting.ini and each protocol to its
// matcher.
#pragma once

#include <cstdint>

enum StandardProtocol : std::uint16_t {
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
  kStandardProtocolCount
};

// The protocols' names, their setting.ini "Name".
inline constexpr const char* kStandardProtocolNames[kStandardProtocolCount] = {
    "NEC", "NEC_EXT", "RC5", "RC6", "JVC", "SHARP", "SIRC12", "NRC17", "M50560", "RECS80", "RCA"};

constexpr std::uint16_t kFirstStandardFrameKind = 1;

// The fixed frame kind the analyser reports for a protocol.
constexpr std::uint16_t FrameKindOf(StandardProtocol protocol) {
  return static_cast<std::uint16_t>(kFirstStandardFrameKind + protocol);
}
