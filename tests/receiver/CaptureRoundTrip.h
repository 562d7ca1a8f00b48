// A capture's round trip through what the user gets: the board's records
// decoded as the decode window decodes a general remote's, the project made by
// the window's own Import (decode::ImportGeneralDecode), its output folder made
// as the Output command makes it (tests/firmware/output), assembled, linked and
// run on the chip's simulator with the key held; the IR the firmware sends is
// compared with the capture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CaptureSynth.h"

namespace roundtrip {

// One level of the air signal: a mark (carrier on) or a space, in µs.
struct stLevel {
  bool mark = false;
  double us = 0;
};

enum class EOutcome { ReadRight, Relearn, Wrong };

struct stRoundTrip {
  EOutcome outcome = EOutcome::Wrong;
  std::string detail;  // for a wrong one: what differs, or why no firmware was made
};

// Decodes the records as a general remote, makes the project and its
// firmware, holds the key and compares what it sends with every frame the
// capture holds. The output folder is made in workFolder and removed.
stRoundTrip RunRoundTrip(const capturesynth::stCapture& records, const std::string& workFolder);

// The levels the wave record holds (4 µs units times 4), up to the end of its list.
std::vector<stLevel> RecordLevels(const std::vector<std::uint8_t>& waveRecord);

// Empty when the captured levels are the sent ones, else what differs first.
// Up to the end of the third frame (a frame ends at a gap, a space over 10 ms;
// the longest space inside a frame of the table is 8.5 ms) the levels are
// compared in step: each mark and each space lies within the analyser's
// tolerance of the receiver, but a gap on both sides: there the frame period,
// from the frame's start (the first mark, or the mark after the last gap) to
// the next one's, lies within the same tolerance. When the capture ends
// there, after its last mark the remote sends a space over 5 ms or nothing,
// unless the capture was cut (the board's record was full). Every further
// frame the capture holds starts the same period after the one before as
// the remote's.
std::string CompareLevels(const std::vector<stLevel>& sent, const std::vector<stLevel>& captured, bool cut);

}  // namespace roundtrip
