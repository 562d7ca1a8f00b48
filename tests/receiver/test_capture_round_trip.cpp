// A decode counts only when the remote made from it sends what was captured:
// each capture is decoded as a general remote, the project made from it by the
// decode window's Import, its firmware made by the Output command, built and
// run with the key held, and what it sends compared with the capture
// (CaptureRoundTrip.h). What does not come back must have been asked for again.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AnalyserTest.h"
#include "CaptureRoundTrip.h"
#include "RealCaptures.h"
#include "TempDir.h"
#include "core/AppContext.h"
#include "platform/Paths.h"
#include "receiver/AnalyserResults.h"

using namespace capturesynth;
using namespace roundtrip;

namespace {

class CaptureRoundTrip : public AnalyserTest {
 protected:
  void SetUp() override {
    state.App().langFile = platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "Lang.ini");
    state.App().currentLangSection = "1252";
  }
  std::string Folder() const { return work.Path().ToStdString(); }
  testsupport::TempDir work;
};

struct stTally {
  int right = 0;
  int relearn = 0;
  int wrong = 0;
};

// The table the closing note gives: per protocol, read right, relearn, wrong.
void PrintTable(const std::map<std::string, stTally>& byProtocol) {
  std::cout << "protocol | read right (round trip) | relearn | wrong\n";
  for (const auto& [protocol, tally] : byProtocol) {
    std::cout << protocol << " | " << tally.right << " | " << tally.relearn << " | " << tally.wrong << "\n";
  }
}

// Of the captures without a fixed kind, those that come back as captured.
const std::set<std::string> kOthersReadRight = {
    "universal_tv.txt, POWER (bi-phase 889, 2)", "universal_tv.txt, POWER (174 us marks)",
    "universal_tv.txt, POWER (bi-phase 889, 8)", "universal_tv.txt, POWER (1.1 ms leader)",
    "universal_tv.txt, POWER (330 us bi-phase)", "universal_tv.txt, POWER (2.4 ms periods)",
};

bool ReadsRight(const realcaptures::stRealCapture& capture) {
  return capture.expect == realcaptures::EExpect::Kind || capture.expect == realcaptures::EExpect::Generic ||
         kOthersReadRight.count(capture.where) > 0;
}

// Every general remote's capture of the real-capture table comes back as it
// was captured, or its decode asked for another capture; those the table
// knows a decode for come back (and so do the others that did), and those it
// knows no result can hold are asked for again.
TEST_F(CaptureRoundTrip, EveryRealCaptureComesBackOrIsAskedForAgain) {
  std::map<std::string, stTally> byProtocol;
  for (const realcaptures::stRealCapture& capture : realcaptures::LoadCaptures()) {
    if (capture.airConditioner) continue;
    const stRoundTrip result = RunRoundTrip(realcaptures::BoardRecords(capture), Folder());
    stTally& tally = byProtocol[capture.protocol];
    const std::string where = capture.where + " (" + capture.protocol + ")";
    switch (result.outcome) {
      case EOutcome::ReadRight: ++tally.right; break;
      case EOutcome::Relearn: ++tally.relearn; break;
      case EOutcome::Wrong:
        ++tally.wrong;
        ADD_FAILURE() << where << ": the remote made from the decode sends something else: " << result.detail;
        break;
    }
    if (capture.expect == realcaptures::EExpect::Relearn) {
      EXPECT_EQ(result.outcome, EOutcome::Relearn) << where;
    }
    if (ReadsRight(capture) && result.outcome == EOutcome::Relearn)
      ADD_FAILURE() << where << ": a capture that came back is asked for again: " << result.detail;
  }
  PrintTable(byProtocol);
}

// A short frame and a frame like it after each period, from frame start to
// frame start (the gaps over 10 ms).
std::vector<stLevel> FramesEvery(const std::vector<double>& periodsUs) {
  const std::vector<stLevel> frame = {{true, 9000}, {false, 4500}, {true, 560}, {false, 1690},
                                      {true, 560},  {false, 560},  {true, 560}};
  double length = 0;
  for (const stLevel& level : frame) length += level.us;
  std::vector<stLevel> levels = frame;
  for (double period : periodsUs) {
    levels.push_back({false, period - length});
    levels.insert(levels.end(), frame.begin(), frame.end());
  }
  return levels;
}

std::vector<stLevel> ThenSilence(std::vector<stLevel> levels) {
  levels.push_back({false, 150000});
  return levels;
}

// Every frame the capture holds is compared with what the remote sends, its
// period from the frame before included, the last one too.
TEST(CompareLevels, EveryFollowingFrameKeepsTheCapturedPeriod) {
  const std::vector<stLevel> captured = FramesEvery({108000, 108000, 108000});
  const struct {
    const char* name;
    std::vector<stLevel> sent;
    const char* difference;  // a part of it; empty: the same
  } cases[] = {
      {"the captured periods", ThenSilence(FramesEvery({108000, 108000, 108000})), ""},
      {"held on past the capture", FramesEvery({108000, 108000, 108000, 108000}), ""},
      {"repeats at three times the period", ThenSilence(FramesEvery({324000, 324000, 324000})),
       "the frame at level 8 starts 324000"},
      {"the last following frame three times as late", ThenSilence(FramesEvery({108000, 108000, 324000})),
       "frame 4 starts 324000 µs after the one before, captured 108000 µs"},
      {"one frame fewer", FramesEvery({108000, 108000}),
       "the remote stopped sending at level 23, in frame 3"},
  };
  for (const auto& c : cases) {
    const std::string difference = CompareLevels(c.sent, captured, false);
    if (*c.difference == '\0')
      EXPECT_EQ(difference, "") << c.name;
    else
      EXPECT_NE(difference.find(c.difference), std::string::npos) << c.name << ": " << difference;
  }
}

const std::vector<bool> kBits12 = Join({LsbFirst(0x2B, 7), LsbFirst(0x13, 5)});
const std::vector<bool> kBits32 =
    Join({LsbFirst(0x2C, 8), LsbFirst(0xD3, 8), LsbFirst(0x47, 8), LsbFirst(0x0E, 8)});

// Frames that the analyser must read whole or not at all, each with a
// receiver's jitter and its marks shifted either way: the remote made from
// the decode sends them back, or they are asked for again.
TEST_F(CaptureRoundTrip, FramesComeBackOrAreAskedForAgain) {
  const struct {
    const char* name;
    stSignal signal;
    EOutcome outcome;
  } cases[] = {
      // The standard RC5 protocol sends six command bits after two start bits
      // of 1: a field bit of 0 goes to the user-defined protocol bit for bit.
      {"RC5 with the field bit 0 (a seven-bit command)", Rc5Frame(1, 0x0A, 0x55), EOutcome::ReadRight},
      {"RC5", Rc5Frame(0, 0x05, 0x23), EOutcome::ReadRight},
      {"pulse distance with its repeat code", PulseDistanceFrame(kBits32, true), EOutcome::ReadRight},
      {"pulse distance repeated without a leader",
       FollowedBy(PulseDistanceFrame(kBits32, false), WithoutLeader(PulseDistanceFrame(kBits32, false)),
                  40000),
       EOutcome::ReadRight},
      {"pulse width", PulseWidthFrame(kBits12), EOutcome::ReadRight},
      {"bi-phase with a leader", BiphaseFrame(Join({{true}, MsbFirst(0xB26D, 16)})), EOutcome::ReadRight},
      // The project has no place for a space inside the frame.
      {"16 + 20 bits around a 4.5 ms space (Samsung's 36-bit remotes)",
       PulseDistanceTwoParts(LsbFirst(0x0E07, 16), LsbFirst(0xF0A5C, 20), 4500), EOutcome::Relearn},
      // What follows a frame is nothing or its repeat.
      {"12 bits, an 8 ms space, then 40 bits of another timing",
       FrameThenOtherData(kBits12, Join({kBits32, LsbFirst(0xA5, 8)}), false), EOutcome::Relearn},
      {"12 bits, an 8 ms space, then a leader and 40 bits of another timing",
       FrameThenOtherData(kBits12, Join({kBits32, LsbFirst(0xA5, 8)}), true), EOutcome::Relearn},
      // Read only up to a period that is no bit of it, the frame is no frame.
      {"8 bits, a period of a third length, the same 8 bits",
       FollowedBy(PulseDistanceFrame(LsbFirst(0x5C, 8), false),
                  WithoutLeader(PulseDistanceFrame(LsbFirst(0x5C, 8), false)), 1000),
       EOutcome::Relearn},
  };
  for (const auto& c : cases) {
    for (double shift : {-kReceiverMarkShiftUs, 0.0, kReceiverMarkShiftUs}) {
      for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const stRoundTrip result =
            RunRoundTrip(Synthesize(c.signal, {seed, kReceiverJitter, shift}), Folder());
        EXPECT_EQ(result.outcome, c.outcome)
            << c.name << ", mark shift " << shift << " µs, seed " << seed << ": " << result.detail;
      }
    }
  }
}

}  // namespace
