// A capture's round trip: the board's records decoded by a general remote's
// decode document, the project made from the decode as the decode window makes
// it, and the signal that project's remote sends while the key is held,
// compared with the capture.
//
// The signal is built here from the project's protocol parameters and key
// code as the generated protocol files take them, following the send routine
// each protocol's firmware framework declares (lead code, bits in their order
// with their timing, separators, closing mark, second frame, repeat and frame
// period); never through the program's send preview.
#pragma once

#include <string>
#include <vector>

#include "CaptureSynth.h"

namespace roundtrip {

// One level of the air signal: a mark (carrier on) or a space, in µs. A gap is
// the space between two frames.
struct stLevel {
  bool mark = false;
  double us = 0;
  bool gap = false;
};

// The air signal a remote sends, merged into alternating levels from its
// first mark on (the idle space before it is nothing on the air).
class CAirSignal {
 public:
  void Mark(double us) { Add(true, us, false); }
  void Space(double us) { Add(false, us, false); }
  // Ends a frame that began at frameStart (us): the space up to the next
  // frame's start, periodUs after it, is a gap.
  void EndFrame(double frameStart, double periodUs);
  double Now() const { return m_now; }
  const std::vector<stLevel>& Levels() const { return m_levels; }

 private:
  void Add(bool mark, double us, bool gap);
  std::vector<stLevel> m_levels;
  double m_now = 0;
};

enum class EOutcome { ReadRight, Relearn, Wrong };

struct stRoundTrip {
  EOutcome outcome = EOutcome::Wrong;
  std::string detail;  // for a wrong one: what differs
};

// Decodes the records as a general remote, makes the project and compares
// what it sends with the records' pulse list.
stRoundTrip RunRoundTrip(const capturesynth::stCapture& records);

// The levels the wave record holds (4 µs units times 4), up to the end of its list.
std::vector<stLevel> RecordLevels(const std::vector<std::uint8_t>& waveRecord);

// Empty when the capture's levels are what the remote sends, within the
// analyser's tolerance; else what differs first.
std::string CompareWithCapture(const std::vector<stLevel>& sent, std::size_t firstFrameLevels,
                               const std::vector<stLevel>& captured);

}  // namespace roundtrip
