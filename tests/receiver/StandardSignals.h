// The signals a remote's firmware sends, as its framework's send routine
// declares them: a standard protocol's, or the user-defined protocol's from
// its parameters. Built independently of the program's send preview.
#pragma once

#include <cstdint>
#include <vector>

#include "CaptureRoundTrip.h"
#include "protocol/StandardProtocol.h"

namespace roundtrip {

enum class ECoding { PulseDistance, PulseWidth, Biphase };
// What the remote sends while the key is held, a frame period after each frame.
enum class ERepeat { None, WholeFrame, WithoutLeader, RepeatCode };

struct stTimes {
  double mark = 0;
  double space = 0;
};

struct stSendFormat {
  ECoding coding = ECoding::PulseDistance;
  stTimes lead;        // mark 0: none
  stTimes zero, one;   // pulse coding: a bit's mark and space
  double halfBit = 0;  // bi-phase
  bool oneIsSpaceMark = true;
  int separatorAfter = -1;  // after so many bits a separator pulse without a bit
  stTimes separator;
  std::vector<std::vector<bool>> frames{1};  // the frames of one press, a period apart
  ERepeat repeat = ERepeat::WholeFrame;
  stTimes repeatCode;  // then a closing mark
  double periodMs = 0;
};

// A key of a standard protocol as the project holds it.
struct stStandardKey {
  int kind = 0;  // the decoded frame kind: section "p<kind - 1>" of the definitions
  standard::stProtocolDetails details;
  std::uint32_t address = 0;
  std::uint16_t command = 0;
  int toggle = 0;
};

// False for a frame kind without a send routine here.
bool StandardFormat(const stStandardKey& key, stSendFormat& format);

// The levels of the key's frames and, while the key is held, its repeat (once:
// every further one is the same); firstFrameLevels: the levels of the press's
// frames up to their last mark.
std::vector<stLevel> SendWhileHeld(const stSendFormat& format, std::size_t& firstFrameLevels);

}  // namespace roundtrip
