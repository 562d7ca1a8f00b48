// The band table of general remotes and its dispatcher.
#include "receiver/FixedMatchers.h"
#include "receiver/FrameWindows.h"
#include "receiver/GenericDecoders.h"
#include "receiver/IrAnalyser.h"
#include "receiver/PulseList.h"

namespace analyser {
namespace {

struct stProtocolMatcher {
  StandardProtocol protocol;
  FixedMatcher matcher;
};

// The matcher of each standard protocol.
const stProtocolMatcher kProtocolMatchers[] = {
    {kStdNec, MatchNec},       {kStdNecExt, MatchNec},    {kStdRc5, MatchRc5},       {kStdRc6, MatchRc6},
    {kStdJvc, MatchJvc},       {kStdSharp, MatchSharp},   {kStdSirc12, MatchSirc12}, {kStdNrc17, MatchNrc17},
    {kStdM50560, MatchM50560}, {kStdRecs80, MatchRecs80}, {kStdRca, MatchRca},
};

struct stBandRow {
  StandardProtocol protocol;  // its matcher's
  const stLeaderWindows* leader;
};

// In table order; where leader windows meet (kinds 9, 5 and 1), every row
// that fits is tried and the first matcher whose checks pass wins. NEC's row
// also reports NEC_EXT.
const stBandRow kBandTable[] = {
    {kStdRc5, &kKind3.leader},   {kStdRc6, &kKind4.leader},     {kStdSharp, &kKind6.leader},
    {kStdNrc17, &kKind8.leader}, {kStdRecs80, &kKind10.leader}, {kStdM50560, &kKind9.leader},
    {kStdJvc, &kKind5.leader},   {kStdNec, &kKind1.leader},     {kStdSirc12, &kKind7.leader},
    {kStdRca, &kKind11.leader},
};

bool RowMatches(const stLeaderWindows& leader, std::uint32_t carrierHz, int leaderMark, int leaderSpace) {
  return leader.carrierHz.Contains(static_cast<int>(carrierHz)) && leader.mark.Contains(leaderMark) &&
         (leader.space.Contains(leaderSpace) || leader.space2.Contains(leaderSpace));
}

}  // namespace

FixedMatcher MatcherOf(StandardProtocol protocol) {
  for (const stProtocolMatcher& entry : kProtocolMatchers) {
    if (entry.protocol == protocol) return entry.matcher;
  }
  return nullptr;
}

bool RowSelects(StandardProtocol protocol, std::uint32_t carrierHz, int leaderMark, int leaderSpace) {
  for (const stBandRow& row : kBandTable) {
    if (row.protocol == protocol) return RowMatches(*row.leader, carrierHz, leaderMark, leaderSpace);
  }
  return false;
}

bool MatchFixedFrame(std::uint32_t carrierHz, int leaderMark, int leaderSpace) {
  for (const stBandRow& row : kBandTable) {
    const FixedMatcher matcher = MatcherOf(row.protocol);
    if (matcher && RowMatches(*row.leader, carrierHz, leaderMark, leaderSpace) && matcher()) return true;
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
  result.carrierKHz = carrierHz / 1000.0;

  result.frameError = MatchFixedFrame(carrierHz, Mark(0), Space(0)) ? 0 : 1;
  if (result.frameError) DecodeUnknownFrame();
  if (result.frameKind == 0) result.noFrame = 1;
}
