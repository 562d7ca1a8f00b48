// The captures of real remotes (tests/receiver/captures, sources and format in
// its README) with the decode known from each source, and the board's records
// they make.
#pragma once

#include <string>
#include <vector>

#include "CaptureSynth.h"

namespace realcaptures {

enum class EExpect { Kind, Generic, NoFixedKind, Segments, Relearn };

struct stRealCapture {
  std::string where;  // file and capture name
  std::string protocol;
  bool airConditioner = false;
  double carrierHz = 0;
  EExpect expect = EExpect::NoFixedKind;
  int codeMode = 0;  // "kind <n>": the code mode the analyser reports
  int address = 0;
  int command = 0;
  int toggle = -1;                    // -1: not checked
  int style = 0;                      // generic: 1 pulse-distance or pulse-width, 2 bi-phase
  std::vector<std::string> segments;  // of a generic frame: its bits
  std::vector<double> durationsUs;    // mark, space, mark, ...
};

// Every capture of the folder's files, in file and capture order.
std::vector<stRealCapture> LoadCaptures();

// The records the board would deliver for the capture (the last mark gets
// period 0; the record holds at most 150 pulses).
capturesynth::stCapture BoardRecords(const stRealCapture& capture);

}  // namespace realcaptures
