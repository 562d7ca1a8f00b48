// The fixed frame formats of general remotes, one matcher per standard
// protocol (NEC's also tells NEC_EXT). Each matcher reads the wave buffer
// and, on success only, writes frame kind, frame value, address, command and
// (where the format has them) toggle and extra field. A matcher that returns
// false leaves the result fields as they were.
#pragma once

#include <cstdint>

#include "receiver/IrCapture.h"
#include "receiver/StandardProtocols.h"

namespace analyser {

inline void StoreFixedFrame(StandardProtocol protocol, std::uint32_t value, std::uint32_t address,
                            std::uint32_t command) {
  stIrResult& result = g_IrCapture.result;
  result.frameKind = FrameKindOf(protocol);
  result.frameValue = value;
  result.address = static_cast<std::uint16_t>(address);
  result.command = static_cast<std::uint16_t>(command);
}

using FixedMatcher = bool (*)();

// Pulse-distance and pulse-width formats.
bool MatchNec();  // 9/4.5 ms leader, 32 bits; NEC or NEC_EXT
bool MatchJvc();
bool MatchSharp();
bool MatchSirc12();  // 12-bit pulse-width
bool MatchM50560();
bool MatchRecs80();
bool MatchRca();

// Bi-phase formats.
bool MatchRc5();
bool MatchRc6();
bool MatchNrc17();

// The matcher that reports protocol; nullptr for a protocol without one.
FixedMatcher MatcherOf(StandardProtocol protocol);

// True when the carrier (Hz) and leader (mark, space; 4 µs units) fit the
// band-table row of protocol.
bool RowSelects(StandardProtocol protocol, std::uint32_t carrierHz, int leaderMark, int leaderSpace);

// Runs the matcher of every row that the carrier and leader fit, in table
// order; true at the first that matched (its frame fields are then stored).
bool MatchFixedFrame(std::uint32_t carrierHz, int leaderMark, int leaderSpace);

}  // namespace analyser
