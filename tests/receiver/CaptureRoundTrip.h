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

// A frame: its start (µs from the first mark) and its levels, from a mark to
// the mark before the next space over 5 ms.
struct stFrame {
  double startUs = 0;
  std::vector<stLevel> levels;
};

enum class EOutcome { ReadRight, Relearn, Wrong };

struct stRoundTrip {
  EOutcome outcome = EOutcome::Wrong;
  std::string detail;  // for a wrong one: what differs, or why no firmware was made
};

// Decodes the records as a general remote, makes the project and its
// firmware, holds the key and compares the frames sent with the capture's
// first frames (a frame and its first repeats). The output folder is made in
// workFolder and removed.
stRoundTrip RunRoundTrip(const capturesynth::stCapture& records, const std::string& workFolder);

// The levels the wave record holds (4 µs units times 4), up to the end of its list.
std::vector<stLevel> RecordLevels(const std::vector<std::uint8_t>& waveRecord);

// Levels from a mark on split into frames at the spaces over 5 ms.
std::vector<stFrame> SplitFrames(const std::vector<stLevel>& levels);

// Empty when the captured frames are the sent ones: each mark and space
// within the analyser's tolerance of the receiver, and each frame's start a
// frame period after the one before it within the same tolerance. lastCut:
// the capture's last frame may stop early (the record was full). Else what
// differs first.
std::string CompareFrames(const std::vector<stFrame>& sent, const std::vector<stFrame>& captured,
                          bool lastCut);

}  // namespace roundtrip
