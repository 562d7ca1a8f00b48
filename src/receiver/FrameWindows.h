// The timing windows of the fixed frame formats. All widths are in the wave
// buffer's 4 µs units, carriers in Hz; every range is inclusive. Each standard
// protocol's windows are part of its description (StandardProtocolData.gen.h,
// written from tools/standard_protocols.py).
//
// The windows are wide enough for real receivers (marks up to 150 µs longer
// or shorter than sent, the spaces the other way, and edge jitter) and
// still tell the protocols apart: where two leaders lie close together
// (M50560, JVC and NEC at 38 kHz) their windows meet in the gap between them
// and the matchers' own checks (frame length, separators, complements) decide.
#pragma once

#include <cstdint>

namespace analyser {

struct stRange {
  int low;
  int high;
  constexpr bool Contains(int value) const { return low <= value && value <= high; }
};

constexpr stRange kNoRange{0, -1};

// A frame's last bit is followed by a space at least this long (5 ms), or the
// capture ends there: a frame that goes on is not of the kind.
constexpr int kFrameEndSpace = 1250;

// The leader that selects a protocol: pulse 0's mark and space (either space range).
struct stLeaderWindows {
  stRange carrierHz;
  stRange mark;
  stRange space;
  stRange space2;
};

// Bits read from pulse periods (pulse-distance and pulse-width codings), or
// from the marks of a pulse-width frame's last bit.
struct stPeriodWindows {
  stRange zero;
  stRange one;
};

// Bi-phase: a mark or space of one, two or three half-bits, and the space
// beyond which the frame has ended.
struct stHalfBitWindows {
  stRange one;
  stRange two;
  stRange three;
  int endSpace;
};

// Everything the analyser accepts of a protocol's frames; kNoRange where the
// protocol has no such part.
struct stProtocolWindows {
  stLeaderWindows leader;
  stPeriodWindows bits;
  stPeriodWindows lastMark;  // a pulse-width frame's last bit, which has no space
  stRange separatorSpace;    // the space after a separator's mark
  stRange frameGap;          // the space between two frames of a press
  stHalfBitWindows halfBits;
};

}  // namespace analyser
