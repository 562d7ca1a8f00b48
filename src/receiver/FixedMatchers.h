// The fixed frame formats of general remotes, a matcher for each standard
// protocol. Each matcher reads the wave buffer
// and, on success only, writes its code mode, frame value, address, command and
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
  result.codeMode = static_cast<std::uint16_t>(CodeModeOf(protocol));
  result.frameValue = value;
  result.address = static_cast<std::uint16_t>(address);
  result.command = static_cast<std::uint16_t>(command);
}

// A matcher reads the capture as its protocol's frames.
using FixedMatcher = bool (*)(StandardProtocol protocol);

// Every pulse-distance and pulse-width protocol, by its description: NEC's
// frame with an address that is not followed by its complement is NEC_EXT's.
bool MatchPeriodFrames(StandardProtocol protocol);

// Bi-phase formats.
bool MatchRc5(StandardProtocol protocol);
bool MatchRc6(StandardProtocol protocol);
bool MatchNrc17(StandardProtocol protocol);

// The matcher that reports protocol; nullptr for a protocol without one.
FixedMatcher MatcherOf(StandardProtocol protocol);

// True when the carrier (Hz) and leader (mark, space; 4 µs units) fit the
// band-table row of protocol.
bool RowSelects(StandardProtocol protocol, std::uint32_t carrierHz, int leaderMark, int leaderSpace);

// Runs the matcher of every protocol whose carrier and leader fit, in the
// band order of the descriptions; true at the first that matched (its frame fields are then stored).
bool MatchFixedFrame(std::uint32_t carrierHz, int leaderMark, int leaderSpace);

}  // namespace analyser
