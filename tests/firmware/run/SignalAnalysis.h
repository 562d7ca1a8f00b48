// The IR signal a firmware sent, read back with the program's own analyser
// (DecodeByCarrierBand, the general remotes' decode): the pulses go into the
// receiver board's two records as the board would send them (the carrier
// record from the first pulse's carrier, the wave record of at most 150
// pulses) and the analyser's result comes back; the analyser's block
// (g_IrCapture) is put back as it was.
#pragma once

#include "RemoteRun.h"

#include <cstdint>
#include <vector>

namespace fw {

struct stAnalysed {
  int codeMode =
      0;  // the frame kind: a CodeMode (receiver/StandardProtocols.h), kUserDefinedCodeMode a generic frame
  int address = 0;
  int command = 0;
  int toggle = 0;
  int extraField = 0;
  double carrierHz = 0;
  bool noFrame = false;
  // A generic frame (kUserDefinedCodeMode): its data bits in the order received, its coding (1 pulse
  // times, 2 bi-phase), its leader and whether a stop mark closes it.
  std::vector<bool> bits;
  int style = 0;
  bool leader = false;
  bool stopBit = false;
  // Another frame of the capture repeats it: 1 a leader alone, 2 leader and data, 3 the data alone.
  bool repeat = false;
  int nextFrameCode = 0;
};

// Decodes the pulses from `first` on (up to 150 of them); the last one analysed ends the capture.
stAnalysed Analyse(const std::vector<stIrPulse>& pulses, std::size_t first = 0,
                   std::size_t count = static_cast<std::size_t>(-1));

}  // namespace fw
