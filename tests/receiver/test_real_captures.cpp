// Captures of real remotes (tests/receiver/captures, sources in its README)
// turned into the board's records and run through the analyser. Each capture
// carries the decode known from its source: the kind with its address and
// command, the bits and coding of a generic frame, "no fixed kind" for
// protocols without one, a relearn request for frames no result can hold, or
// for air-conditioner captures the bits of each frame part.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AnalyserTestUtil.h"
#include "AnalyserTest.h"
#include "RealCaptures.h"

using namespace capturesynth;
using namespace analysertest;
using namespace realcaptures;

namespace {

using RealCaptures = AnalyserTest;

void LoadIntoAnalyser(const stRealCapture& capture) { capturesynth::LoadIntoAnalyser(BoardRecords(capture)); }

bool HasExpectedFields(const stRealCapture& capture) {
  return AnalyserCodeMode() == capture.codeMode && AnalyserAddress() == capture.address &&
         AnalyserCommand() == capture.command && (capture.toggle < 0 || AnalyserToggle() == capture.toggle);
}

bool HasExpectedBits(const stRealCapture& capture) {
  const std::string& bits = capture.segments.front();
  const int count = static_cast<int>(bits.size());
  return AnalyserCodeMode() == kUserDefinedCodeMode && !AnalyserRelearnFlag() &&
         AnalyserDataBitCount() == count && g_IrCapture.result.generic.style == capture.style &&
         LastReceivedBits(count) == bits;
}

std::string Result() {
  std::ostringstream text;
  text << "code mode " << AnalyserCodeMode() << " address 0x" << std::hex << AnalyserAddress()
       << " command 0x" << AnalyserCommand() << std::dec << " bits " << AnalyserDataBitCount() << " "
       << LastReceivedBits(std::min<int>(AnalyserDataBitCount(), kBitRegisterBits))
       << (AnalyserRelearnFlag() ? " (relearn)" : "");
  return text.str();
}

struct stTally {
  int right = 0;
  int wrong = 0;
  int relearn = 0;
  int other = 0;       // "no fixed kind": any result but a fixed kind
  int unholdable = 0;  // relearns of frames the record cannot hold
};

// Every capture of a general remote with a known decode reads right or asks
// for a relearn, never for a wrong result; at least 95 % read right.
TEST_F(RealCaptures, GeneralRemotesReadRightOrAskForARelearnNeverWrong) {
  const std::vector<stRealCapture> captures = LoadCaptures();
  std::map<std::string, stTally> byProtocol;
  for (const stRealCapture& capture : captures) {
    if (capture.airConditioner) continue;
    LoadIntoAnalyser(capture);
    DecodeByCarrierBand();
    stTally& tally = byProtocol[capture.protocol];
    const bool relearn = AnalyserCodeMode() == 0 && AnalyserDataBitCount() == 0 && AnalyserRelearnFlag();
    switch (capture.expect) {
      case EExpect::Kind:
      case EExpect::Generic: {
        const bool right =
            capture.expect == EExpect::Kind ? HasExpectedFields(capture) : HasExpectedBits(capture);
        if (right) {
          ++tally.right;
        } else if (relearn) {
          ++tally.relearn;
        } else {
          ++tally.wrong;
          ADD_FAILURE() << capture.where << " (" << capture.protocol << "): a wrong result " << Result();
        }
        break;
      }
      case EExpect::Relearn:
        // Frames the record cannot hold: the relearn is their right answer.
        if (relearn) {
          ++tally.relearn;
          ++tally.unholdable;
        } else {
          ++tally.wrong;
          ADD_FAILURE() << capture.where << " (" << capture.protocol << "): " << Result();
        }
        break;
      default:
        ++tally.other;
        EXPECT_FALSE(IsStandardCodeMode(AnalyserCodeMode()))
            << capture.where << " (" << capture.protocol << "): " << Result();
        break;
    }
  }
  int known = 0;
  int right = 0;
  for (const auto& [protocol, tally] : byProtocol) {
    std::cout << protocol << ": " << tally.right << " right, " << tally.wrong << " wrong, " << tally.relearn
              << " relearn";
    if (tally.other) std::cout << ", " << tally.other << " without a fixed kind";
    std::cout << "\n";
    known += tally.right + tally.wrong + tally.relearn - tally.unholdable;
    right += tally.right;
  }
  ASSERT_GT(known, 0);
  EXPECT_GE(right * 100, known * 95) << right << " of " << known
                                     << " captures with a decode the record holds read right";
}

std::string RegisterBits(int count) { return LastReceivedBits(count); }

TEST_F(RealCaptures, AirConditionerFramesGiveTheirBitsOrARelearnRequest) {
  int checked = 0;
  for (const stRealCapture& capture : LoadCaptures()) {
    if (!capture.airConditioner) continue;
    ++checked;
    LoadIntoAnalyser(capture);
    DecodeSignalGeneric();
    if (capture.expect == EExpect::Relearn) {
      EXPECT_TRUE(AnalyserRelearnFlag()) << capture.where;
      EXPECT_EQ(AnalyserDataBitCount(), 0) << capture.where;
      EXPECT_FALSE(AnalyserDataFlag()) << capture.where;
      continue;
    }
    ASSERT_EQ(capture.expect, EExpect::Segments) << capture.where;
    EXPECT_FALSE(AnalyserRelearnFlag()) << capture.where;
    if (capture.segments.size() == 1) {
      EXPECT_FALSE(AnalyserDataFlag()) << capture.where;  // one frame without a gap: no split
      const int bits = static_cast<int>(capture.segments[0].size());
      EXPECT_EQ(AnalyserDataBitCount(), bits) << capture.where;
      EXPECT_EQ(RegisterBits(std::min(bits, kBitRegisterBits)),
                capture.segments[0].substr(capture.segments[0].size() - std::min(bits, kBitRegisterBits)))
          << capture.where;
      continue;
    }
    EXPECT_TRUE(AnalyserDataFlag()) << capture.where;
    for (std::size_t s = 0; s < capture.segments.size(); ++s) {
      EXPECT_EQ(FieldBits(static_cast<int>(s)), capture.segments[s]) << capture.where << ", part " << s + 1;
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
