// The generic fallback of general remotes and the segmented decoding of
// air-conditioner remotes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AnalyserTestUtil.h"
#include "AnalyserTest.h"

using namespace capturesynth;
using namespace analysertest;

namespace {

using UnknownFrame = AnalyserTest;

// The bit patterns are 32 bits (four LSB-first bytes), 12 bits (7 + 5), 17 bits (a leading 1 then
// 16 bits MSB first) and 40 bits (the 32 plus one byte).
const std::vector<bool> kBits32 =
    Join({LsbFirst(0x2C, 8), LsbFirst(0xD3, 8), LsbFirst(0x47, 8), LsbFirst(0x0E, 8)});
const std::vector<bool> kBits12 = Join({LsbFirst(0x2B, 7), LsbFirst(0x13, 5)});
const std::vector<bool> kBits17 = Join({{true}, MsbFirst(0xB26D, 16)});
const std::vector<bool> kBits40 = Join({kBits32, LsbFirst(0xA5, 8)});

// Marks shorter (> 0) or longer (< 0) than sent, the spaces the other way.
constexpr double kShifts[] = {-kReceiverMarkShiftUs, -kReceiverMarkShiftUs / 2, 0, kReceiverMarkShiftUs / 2,
                              kReceiverMarkShiftUs};
// With five shifts, each case is decoded 100 times.
constexpr int kSeeds = 20;

// One measured width is off by the jitter and the rounding to 4 µs units.
double Tolerance(double unitUs) { return kReceiverJitter * unitUs + 8; }

// first, a 40 ms gap, then second.
stSignal FollowedBy(const stSignal& first, const stSignal& second) {
  // The call is qualified on purpose. Inside this function an unqualified name would find only
  // this two-argument overload, not the library's version that takes a gap.
  return capturesynth::FollowedBy(first, second, 40000);
}

// 16 + 20 bits around a 4.5 ms space after a bit mark (Samsung's 36-bit remotes).
stSignal TwoPartFrame() { return PulseDistanceTwoParts(LsbFirst(0x0E07, 16), LsbFirst(0xF0A5C, 20), 4500); }

// A bi-phase frame with its leader, a 40 ms gap, then a leader mark before a
// pulse-distance frame.
stSignal BiphaseThenOtherData() {
  // PulseDistanceFrame is given false here, so the frame after the gap keeps its leader; the
  // decoder meets a leader mark after the bi-phase data.
  return FollowedBy(BiphaseFrame(kBits17), PulseDistanceFrame(kBits12, false));
}

// std::to_string prints the shift with six decimals, so each failure message names the exact shift
// and seed.
std::string Where(const std::string& name, double delay, std::uint32_t seed) {
  return name + ", mark shift " + std::to_string(delay) + " µs, seed " + std::to_string(seed);
}

TEST_F(UnknownFrame, PulseDistanceOutsideTheBands) {
  for (double delay : kShifts) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      // A positive shift shortens every mark and lengthens every space by the same amount, so
      // periods are unchanged. With a shift of 100, the leader is expected as 4400 µs mark and
      // 4600 µs space.
      Load(PulseDistanceFrame(kBits32, false), {seed, kReceiverJitter, delay});
      DecodeByCarrierBand();
      const std::string where = Where("pulse distance", delay, seed);
      ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode) << where;
      EXPECT_EQ(AnalyserCodingKind(), 1) << where;
      EXPECT_EQ(AnalyserDataBitCount(), 32) << where;
      EXPECT_EQ(LastReceivedBits(32), BitText(kBits32)) << where;
      EXPECT_TRUE(AnalyserLeadCodeFlag()) << where;
      const double tolerance = Tolerance(560);
      EXPECT_TRUE(CloseTo(AnalyserLeadCodeMark(), 4500 - delay, tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserLeadCodeSpace(), 4500 + delay, tolerance)) << where;
      // Bit times 0 and 2 are the short and long marks (equal here), and bit times 1 and 3 are the
      // spaces of a 0 and a 1.
      EXPECT_TRUE(CloseTo(AnalyserBitTime(0), 560 - delay, tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(1), 560 + delay, tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(2), 560 - delay, tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(3), 1690 + delay, tolerance)) << where;
      EXPECT_TRUE(AnalyserStopBitFlag()) << where;
      // No repeat code was sent, so the repeat flag must stay clear.
      EXPECT_EQ(g_IrCapture.result.generic.repeatFlag, 0) << where;
      EXPECT_FALSE(AnalyserRelearnFlag()) << where;
      EXPECT_NEAR(AnalyserCarrierKHz(), 38.0, 0.2) << where;
    }
  }
}

TEST_F(UnknownFrame, PulseDistanceWithARepeatCode) {
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    // The shift is fixed at 100 µs. The end code is expected as 9000 − 100 = 8900 µs mark and 2250
    // + 100 = 2350 µs space.
    Load(PulseDistanceFrame(kBits32, true), {seed, kReceiverJitter, 100});
    DecodeByCarrierBand();
    ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode) << seed;
    EXPECT_EQ(AnalyserDataBitCount(), 32) << seed;
    EXPECT_EQ(g_IrCapture.result.generic.repeatFlag, 1) << seed;
    EXPECT_EQ(AnalyserEndKind(), 1) << seed;  // a leader with no data after it
    EXPECT_TRUE(CloseTo(AnalyserEndCodeMark(), 8900, Tolerance(560))) << seed;
    EXPECT_TRUE(CloseTo(AnalyserEndCodeSpace(), 2350, Tolerance(560))) << seed;
    // leader, 32 bits and the closing mark with its 40 ms gap
    const auto ones = std::count(kBits32.begin(), kBits32.end(), true);
    // Periods are free of the shift: a 0 is 560 + 560, a 1 is 560 + 1690, and the leader is 9000.
    // kBits32 holds 15 ones and 17 zeros, giving 9000 + 19040 + 33750 + 40560 = 102350 µs.
    const double frame = 9000 + (32 - ones) * 1120.0 + ones * 2250.0 + 40560;
    EXPECT_TRUE(CloseTo(AnalyserFrameLength(), frame, Tolerance(560) + 40)) << seed;  // rounding adds up
  }
}

TEST_F(UnknownFrame, PulseWidthTakesTheClosingMarkAsTheLastBit) {
  for (double delay : kShifts) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      // In pulse width coding the closing mark is read as the last bit. All 12 bits come from
      // marks, which is why the stop bit flag must stay clear.
      Load(PulseWidthFrame(kBits12), {seed, kReceiverJitter, delay});
      DecodeByCarrierBand();
      const std::string where = Where("pulse width", delay, seed);
      ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode) << where;
      EXPECT_EQ(AnalyserDataBitCount(), 12) << where;
      EXPECT_EQ(LastReceivedBits(12), BitText(kBits12)) << where;
      // Bit times 0 and 2 are the short (600 µs) and long (1200 µs) marks, shortened by the shift;
      // bit time 1 is the space, lengthened by it.
      EXPECT_TRUE(CloseTo(AnalyserBitTime(0), 600 - delay, Tolerance(600))) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(2), 1200 - delay, Tolerance(600))) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(1), 600 + delay, Tolerance(600))) << where;
      EXPECT_FALSE(AnalyserStopBitFlag()) << where;
    }
  }
}

// Marks and spaces are told apart each among their own kind, so a receiver's
// shift of the marks does not mix them up; the half-bit time is the mean of a
// short mark and a short space, as sent.
TEST_F(UnknownFrame, BiphaseOutsideTheBands) {
  for (double delay : kShifts) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      Load(BiphaseFrame(kBits17), {seed, kReceiverJitter, delay});
      DecodeByCarrierBand();
      const std::string where = Where("bi-phase", delay, seed);
      ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode) << where;
      // Coding kind 2 is bi-phase. The 500 µs unit must hold within 40 µs under every shift,
      // because it is averaged from one mark and one space.
      EXPECT_EQ(AnalyserCodingKind(), 2) << where;
      EXPECT_EQ(AnalyserDataBitCount(), 17) << where;
      EXPECT_EQ(LastReceivedBits(17), BitText(kBits17)) << where;
      EXPECT_TRUE(CloseTo(AnalyserUnitTime(), 500, 40)) << where;
      EXPECT_TRUE(AnalyserLeadCodeFlag()) << where;
      EXPECT_FALSE(AnalyserRelearnFlag()) << where;
    }
  }
}

TEST_F(UnknownFrame, BiphaseWhoseLongMarkIsNotTwiceTheShortFails) {
  // Marks of 400 and 1000 µs (2.5 times), spaces of the same widths.
  std::vector<stPulse> pulses{{3000, 1000}};
  for (int i = 0; i < 8; ++i) pulses.push_back(i % 2 ? stPulse{1000, 400} : stPulse{400, 1000});
  pulses.push_back({400, 0});
  Load(stSignal{38000, 0.3, 400, pulses}, {1, 0.0, 0.0});
  DecodeByCarrierBand();
  // The decode must end with no protocol, no bits and a request for a relearn.
  EXPECT_EQ(g_IrCapture.result.noCarrier, 1);
  EXPECT_EQ(AnalyserDataBitCount(), 0);
  EXPECT_EQ(AnalyserCodeMode(), kCodeModeNone);
  EXPECT_TRUE(AnalyserRelearnFlag());
  EXPECT_FALSE(AnalyserCaptureErrorFlag());  // a carrier was measured
}

TEST_F(UnknownFrame, EqualMarksWithOneSpaceOnlyIsATimingFailure) {
  // Sixteen 0 bits give one space length only, so no second bit period exists to tell 0 from 1.
  Load(PulseDistanceFrame(std::vector<bool>(16, false), false), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.timingFailure, 1);
  // Bit time 3, the long space, stays 0 because no second space length was found.
  EXPECT_EQ(AnalyserBitTime(1), 560u);  // the one space near the mark is bit 0's
  EXPECT_EQ(AnalyserBitTime(3), 0u);
  EXPECT_TRUE(AnalyserRelearnFlag());
}

TEST_F(UnknownFrame, AShortFrameIsNotAveragedPastItsEnd) {
  // Three bits, a 40 ms gap and a long-mark frame: pulses 4 and 5 are not bits.
  std::vector<stPulse> pulses{{4500, 4500}, {560, 560},   {560, 1690}, {560, 560},
                              {560, 40000}, {9000, 2250}, {560, 0}};
  // No distortion is applied, so bit time 0 must be exactly 560 µs. The 9000 µs mark after the gap
  // would raise that figure if it were averaged in.
  Load(stSignal{38000, 0.3, 560, pulses}, {1, 0.0, 0.0});
  DecodeByCarrierBand();
  ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode);
  EXPECT_EQ(AnalyserBitTime(0), 560u);
  EXPECT_EQ(AnalyserDataBitCount(), 3);
  EXPECT_EQ(LastReceivedBits(3), "010");
  // End kind 1 is the same as in the repeat-code case: a leader with nothing after it ends the
  // frame.
  EXPECT_EQ(AnalyserEndKind(), 1);
}

// The fallback refuses a frame it cannot read to its end: it stops at a pair
// or a period it cannot read, or the end it found is a pause inside the frame.
TEST_F(UnknownFrame, AFrameItCannotReadToItsEndAsksForARelearn) {
  // 38 pulses of four space lengths; the first 12 use two of them.
  const std::vector<int> fourLengths{0, 2, 2, 0, 0, 2, 0, 2, 2, 2, 0, 0, 1, 3, 0, 2, 3, 1, 1,
                                     0, 2, 3, 0, 1, 2, 3, 3, 0, 1, 2, 0, 3, 1, 2, 0, 1, 3, 2};
  // Each case is a layout the generic decoder cannot read to its end. Every one must end with no
  // code mode, zero bits and a relearn request, under every shift and seed.
  const struct {
    const char* name;
    stSignal signal;
  } cases[] = {
      {"RC6's format in mode 6 with 32 bits", Rc6PayloadFrame(6, 0, MsbFirst(0x0F1E0C5Au, 32))},
      {"RC6's format in mode 6 with 20 bits", Rc6PayloadFrame(6, 0, MsbFirst(0x3A5C1u, 20))},
      {"RC5 extended to 20 bits", Rc5ExtendedFrame(0, 0x10, 0x16, 0x0A)},
      {"RC5 extended to 20 bits, command bit 6 set", Rc5ExtendedFrame(1, 0x1B, 0x72, 0x3F)},
      {"RC5 extended to 20 bits, one frame and its repeat",
       [] {
         // The frame is copied before its last space is set to 75 ms. The appended repeat
         // therefore keeps the original closing space, and only the first frame ends with the long
         // gap.
         stSignal signal = Rc5ExtendedFrame(0, 0x10, 0x0C, 0x21);
         const std::vector<stPulse> frame = signal.pulses;
         signal.pulses.back().spaceUs = 75000;
         signal.pulses.insert(signal.pulses.end(), frame.begin(), frame.end());
         return signal;
       }()},
      {"pulse distance with four period lengths", PulseDistanceSymbols(fourLengths, {560, 1120, 1690, 2250})},
      {"pulse distance of 56 bits, more than the record holds",
       PulseDistanceFrame(Join({kBits32, kBits12, kBits12}), false)},
      {"12 bits, then a leader before 32 other bits",
       FollowedBy(PulseDistanceFrame(kBits12, false), PulseDistanceFrame(kBits32, false))},
      {"12 bits, then 32 other bits without a leader",
       FollowedBy(PulseDistanceFrame(kBits12, false), WithoutLeader(PulseDistanceFrame(kBits32, false)))},
      {"12 bits, then the same 12 bits with one changed", FollowedBy(PulseDistanceFrame(kBits12, false),
                                                                     [] {
                                                                       // The copy has bit 5 inverted, so the second frame
                                                                       // almost repeats the first, but not exactly.
                                                                       std::vector<bool> other = kBits12;
                                                                       other[5] = !other[5];
                                                                       return PulseDistanceFrame(other,
                                                                                                 false);
                                                                     }())},
      {"8 bits, a period of a third length, the same 8 bits",
       capturesynth::FollowedBy(PulseDistanceFrame(LsbFirst(0x5C, 8), false),
                                WithoutLeader(PulseDistanceFrame(LsbFirst(0x5C, 8), false)), 1000)},
      {"16 + 20 bits around a 4.5 ms space inside the frame", TwoPartFrame()},
      {"16 + 20 bits around a 4.5 ms space, with its repeat", FollowedBy(TwoPartFrame(), TwoPartFrame())},
      {"12 bits, an 8 ms space, then 40 bits of another timing", FrameThenOtherData(kBits12, kBits40, false)},
      {"12 bits, an 8 ms space, then a leader and 40 bits of another timing",
       FrameThenOtherData(kBits12, kBits40, true)},
      {"bi-phase, then a leader before other data", BiphaseThenOtherData()},
  };
  for (const auto& c : cases) {
    for (double delay : kShifts) {
      for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        Load(c.signal, {seed, kReceiverJitter, delay});
        DecodeByCarrierBand();
        const std::string where = Where(c.name, delay, seed);
        EXPECT_EQ(AnalyserCodeMode(), kCodeModeNone) << where;
        EXPECT_EQ(AnalyserDataBitCount(), 0) << where;
        EXPECT_TRUE(AnalyserRelearnFlag()) << where;
        // The capture itself was sound: the relearn comes from the layout, not from a receive
        // error.
        EXPECT_FALSE(AnalyserCaptureErrorFlag()) << where;
      }
    }
  }

  // The gap before a repeat without a leader is no pause inside the frame.
  std::vector<bool> levels = Manchester(kBits17, true);
  levels.insert(levels.end(), 100, false);  // 50 ms
  const std::vector<bool> repeat = Manchester(kBits17, true);
  levels.insert(levels.end(), repeat.begin(), repeat.end());
  for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
    Load(stSignal{38000, 1.0 / 3, 500, LevelsToPulses(levels, 500)}, {seed, kReceiverJitter, 0.0});
    DecodeByCarrierBand();
    ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode) << seed;
    EXPECT_EQ(AnalyserDataBitCount(), 17) << seed;
    EXPECT_EQ(LastReceivedBits(17), BitText(kBits17)) << seed;
    // End kind 3 is the end the decoder reports when the repeat follows without a leader.
    EXPECT_EQ(AnalyserEndKind(), 3) << seed;
  }
}

// A list of frames, each with its fields before and after a gap, plus whether an end code is sent
// before the second frame.
struct stAirCase {
  std::string name;
  std::vector<stAirFrame> frames;
  bool endCode;
};

// Fields 1 and 3 are 35 bits (four bytes then three bits) and differ only in their third byte,
// 0x20 against 0x70. Fields 2 and 4 are 32 bits.
const std::vector<bool> kField1 =
    Join({LsbFirst(0x19, 8), LsbFirst(0x0A, 8), LsbFirst(0x20, 8), LsbFirst(0x50, 8), MsbFirst(0b010, 3)});
const std::vector<bool> kField2 =
    Join({LsbFirst(0x00, 8), LsbFirst(0x20, 8), LsbFirst(0x00, 8), LsbFirst(0xF0, 8)});
const std::vector<bool> kField3 =
    Join({LsbFirst(0x19, 8), LsbFirst(0x0A, 8), LsbFirst(0x70, 8), LsbFirst(0x50, 8), MsbFirst(0b010, 3)});
const std::vector<bool> kField4 =
    Join({LsbFirst(0x00, 8), LsbFirst(0x00, 8), LsbFirst(0x00, 8), LsbFirst(0x30, 8)});

// Fields beyond those given must be empty. Messages number the fields from 1.
void ExpectFields(const std::string& where, const std::vector<std::vector<bool>>& fields) {
  for (int f = 0; f < kFrameFieldCount; ++f) {
    const std::string expected = f < static_cast<int>(fields.size()) ? BitText(fields[f]) : "";
    EXPECT_EQ(FieldBits(f), expected) << where << ", field " << f + 1;
  }
}

TEST(DecodeSignalGeneric, TwoFramesWithConnectCodes) {
  // These are plain tests, not fixture tests, so each builds its own program state for the decoder
  // to write into.
  testsupport::ProgramState state;
  for (double delay : kShifts) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      Load(AirConditionerSignal({{kField1, kField2}, {kField3, kField4}}, false),
           {seed, kReceiverJitter, delay});
      DecodeSignalGeneric();
      const std::string where = Where("two frames", delay, seed);
      ASSERT_FALSE(AnalyserRelearnFlag()) << where;
      EXPECT_TRUE(AnalyserDataFlag()) << where;
      EXPECT_TRUE(AnalyserFirstFieldCFlag()) << where;
      EXPECT_TRUE(AnalyserILFlag()) << where;
      EXPECT_TRUE(AnalyserThirdFieldCFlag()) << where;
      EXPECT_FALSE(AnalyserEFlag()) << where;
      ExpectFields(where, {kField1, kField2, kField3, kField4});
      EXPECT_TRUE(AnalyserValidFrameFlag()) << where;
      const double tolerance = Tolerance(640);
      // The frame length equals the time value, about the 20 ms connect code plus the shift.
      EXPECT_TRUE(CloseTo(AnalyserTimeValue(), 20000 + delay, tolerance)) << where;
      EXPECT_EQ(AnalyserAirFrameLength(), AnalyserTimeValue()) << where;
      EXPECT_TRUE(CloseTo(AnalyserLeadCodeMark(), 9000 - delay, tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserLeadCodeSpace(), 4500 + delay, tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(0), 640 - delay, tolerance)) << where;
      // A bit space is a period less pulse 2's mark: both are off.
      EXPECT_TRUE(CloseTo(AnalyserBitTime(1), 540 + delay, 2 * tolerance)) << where;
      EXPECT_TRUE(CloseTo(AnalyserBitTime(3), 1640 + delay, 2 * tolerance)) << where;
      // The gap before the second frame is expected at 40 ms, lengthened by the shift as every
      // space is.
      EXPECT_TRUE(CloseTo(g_IrCapture.result.generic.secondFrameGapSpace, 40000 + delay, tolerance)) << where;
      EXPECT_NEAR(AnalyserCarrierKHz(), 38.0, 0.2) << where;
    }
  }
}

TEST(DecodeSignalGeneric, FrameShapesSetTheirMarkersAndSegments) {
  testsupport::ProgramState state;
  // The cases are a second frame with no gap of its own, an end code before the second frame, and
  // a single frame that still has its gap.
  const stAirCase cases[] = {
      {"second frame without a gap", {{kField1, kField2}, {kField3, {}}}, false},
      {"end code before the second frame", {{kField1, kField2}, {kField3, kField4}}, true},
      {"one frame with a gap", {{kField1, kField2}}, false},
  };
  for (const auto& c : cases) {
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
      Load(AirConditionerSignal(c.frames, c.endCode), {seed, kReceiverJitter, kReceiverMarkShiftUs});
      DecodeSignalGeneric();
      const std::string where = c.name + ", seed " + std::to_string(seed);
      ASSERT_FALSE(AnalyserRelearnFlag()) << where;
      EXPECT_TRUE(AnalyserDataFlag()) << where;
      EXPECT_EQ(AnalyserILFlag(), c.frames.size() == 2) << where;
      EXPECT_EQ(AnalyserEFlag(), c.endCode) << where;
      // The third field's connect flag depends on the second frame having bits after a gap, not
      // merely on there being two frames.
      EXPECT_EQ(AnalyserThirdFieldCFlag(), c.frames.size() == 2 && !c.frames[1].afterGap.empty()) << where;
      std::vector<std::vector<bool>> fields{c.frames[0].beforeGap, c.frames[0].afterGap};
      if (c.frames.size() == 2) {
        fields.push_back(c.frames[1].beforeGap);
        fields.push_back(c.frames[1].afterGap);
      }
      ExpectFields(where, fields);
      if (c.endCode) {
        // The end code is expected as a 640 µs mark and a 3000 µs space, moved by the full
        // receiver shift.
        EXPECT_TRUE(CloseTo(g_IrCapture.result.generic.end.mark, 640 - kReceiverMarkShiftUs, Tolerance(640)))
            << where;
        EXPECT_TRUE(
            CloseTo(g_IrCapture.result.generic.end.space, 3000 + kReceiverMarkShiftUs, Tolerance(640)))
            << where;
      }
    }
  }
}

TEST(DecodeSignalGeneric, AFrameWithoutGapOrSecondFrameIsNotSplit) {
  testsupport::ProgramState state;
  // A single frame with no gap and no second frame is read as plain bits, all 35 of field 1, but
  // no field is filled.
  Load(AirConditionerSignal({{kField1, {}}}, false), {4, kReceiverJitter, kReceiverMarkShiftUs});
  DecodeSignalGeneric();
  EXPECT_FALSE(AnalyserDataFlag());
  EXPECT_FALSE(AnalyserValidFrameFlag());
  EXPECT_EQ(AnalyserDataBitCount(), kField1.size());
  EXPECT_EQ(LastReceivedBits(static_cast<int>(kField1.size())), BitText(kField1));
  for (int f = 0; f < kFrameFieldCount; ++f) EXPECT_EQ(AnalyserFrameFieldBitLength(f), 0) << f;
}

TEST(DecodeSignalGeneric, AnIgnoredPulseDoesNotShiftTheSegments) {
  testsupport::ProgramState state;
  stSignal signal = AirConditionerSignal({{kField1, kField2}, {kField3, kField4}}, false);
  // A glitch between the two bit periods inside the first field.
  signal.pulses.insert(signal.pulses.begin() + 10, stPulse{640, 1100});
  Load(signal, {1, 0.0, 0.0});
  DecodeSignalGeneric();
  ExpectFields("glitch", {kField1, kField2, kField3, kField4});
}

// Layouts that a leader, a connect code, an end code and one second frame
// cannot describe: the bits would be stored wrong, so a relearn is asked for.
TEST(DecodeSignalGeneric, LayoutsTheFieldsCannotHoldAskForARelearn) {
  testsupport::ProgramState state;
  // Extra pulses are inserted before the header of an otherwise valid one-frame signal.
  const auto withFront = [](std::vector<stPulse> front) {
    stSignal signal = AirConditionerSignal({{kField1, kField2}}, false);
    signal.pulses.insert(signal.pulses.begin(), front.begin(), front.end());
    return signal;
  };
  stSignal twoGaps = AirConditionerSignal({{kField1, kField2}}, false);
  // This pulse lies ten past field 1's length, inside the frame's second part; its 20 ms space
  // adds a second gap there.
  twoGaps.pulses[kField1.size() + 10].spaceUs = 20000;  // a second connect code in the same frame
  const struct {
    const char* name;
    stSignal signal;
  } cases[] = {
      {"two header pulses", withFront({{9800, 9800}, {9800, 9800}})},
      {"a pre-pulse before the header", withFront({{500, 12000}})},
      {"two gaps in one frame", twoGaps},
      {"three frames", AirConditionerSignal({{kField1, kField2}, {kField3, kField4}, {kField1, {}}}, false)},
  };
  for (const auto& c : cases) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      Load(c.signal, {seed, kReceiverJitter, kReceiverMarkShiftUs});
      DecodeSignalGeneric();
      // Nothing half-decoded may remain: no bits, no data flag and no field lengths.
      EXPECT_TRUE(AnalyserRelearnFlag()) << c.name;
      EXPECT_EQ(AnalyserDataBitCount(), 0) << c.name;
      EXPECT_FALSE(AnalyserDataFlag()) << c.name;
      for (int f = 0; f < kFrameFieldCount; ++f) EXPECT_EQ(AnalyserFrameFieldBitLength(f), 0) << c.name;
    }
  }
}

TEST(DecodeSignalGeneric, OnePeriodOnlyIsATimingFailure) {
  testsupport::ProgramState state;
  // All 24 bits are 1, so only one bit period appears and the two cannot be told apart.
  Load(AirConditionerSignal({{std::vector<bool>(24, true), {}}}, false), {1, 0.0, 0.0});
  DecodeSignalGeneric();
  EXPECT_EQ(g_IrCapture.result.timingFailure, 1);
  EXPECT_TRUE(AnalyserRelearnFlag());
  EXPECT_EQ(AnalyserDataBitCount(), 0);

  // An empty record must also end in a request for a relearn.
  LoadWaveRecord(nullptr, 0);
  DecodeSignalGeneric();
  EXPECT_TRUE(AnalyserRelearnFlag());
}

}  // namespace
