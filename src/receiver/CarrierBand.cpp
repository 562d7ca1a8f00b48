// The band table of general remotes and its dispatcher.
#include "receiver/FixedMatchers.h"
#include "receiver/FrameWindows.h"
#include "receiver/GenericDecoders.h"
#include "receiver/IrAnalyser.h"
#include "receiver/PulseList.h"

namespace analyser {
namespace {

struct stBiphaseMatcher {
  StandardProtocol protocol;
  FixedMatcher matcher;
};

// The bi-phase protocols' own matchers; the others are read by their descriptions.
const stBiphaseMatcher kBiphaseMatchers[] = {
    {kStdRc5, MatchRc5}, {kStdRc6, MatchRc6}, {kStdNrc17, MatchNrc17}};

// The carrier and the leader mark must both fit their ranges, while the leader space may fit
// either of the row's two space ranges.
bool RowMatches(const stLeaderWindows& leader, std::uint32_t carrierHz, int leaderMark, int leaderSpace) {
  return leader.carrierHz.Contains(static_cast<int>(carrierHz)) && leader.mark.Contains(leaderMark) &&
         (leader.space.Contains(leaderSpace) || leader.space2.Contains(leaderSpace));
}

}  // namespace

FixedMatcher MatcherOf(StandardProtocol protocol) {
  // Every protocol not coded bi-phase shares the description-driven period reader; a bi-phase
  // protocol needs an entry in the table, or it gets nullptr.
  if (DescriptionOf(protocol).coding.kind != Coding::kBiphase) return MatchPeriodFrames;
  for (const stBiphaseMatcher& entry : kBiphaseMatchers) {
    if (entry.protocol == protocol) return entry.matcher;
  }
  return nullptr;
}

bool RowSelects(StandardProtocol protocol, std::uint32_t carrierHz, int leaderMark, int leaderSpace) {
  return RowMatches(WindowsOf(protocol).leader, carrierHz, leaderMark, leaderSpace);
}

bool MatchFixedFrame(std::uint32_t carrierHz, int leaderMark, int leaderSpace) {
  for (StandardProtocol protocol : kBandOrder) {
    const FixedMatcher matcher = MatcherOf(protocol);
    // A matcher runs only after its row fits, and the first success stops the loop, so where rows
    // overlap the band order decides.
    if (matcher && RowSelects(protocol, carrierHz, leaderMark, leaderSpace) && matcher(protocol)) return true;
  }
  return false;
}

}  // namespace analyser

void DecodeByCarrierBand() {
  using namespace analyser;
  ClearAnalyserResults();
  stIrResult& result = g_IrCapture.result;
  const std::uint32_t carrierHz = CalcCarrier();
  result.carrierFrequency = carrierHz;
  // For example, a carrier of 38000 Hz gives 38.0 kHz.
  result.carrierKHz = carrierHz / 1000.0;

  // Pulse 0's mark and space serve as the leader; frameError is 1 when no fixed format matched,
  // and only then does the generic decoder run.
  result.frameError = MatchFixedFrame(carrierHz, Mark(0), Space(0)) ? 0 : 1;
  if (result.frameError) DecodeUnknownFrame();
  if (result.codeMode == kCodeModeNone) result.noFrame = 1;
}
