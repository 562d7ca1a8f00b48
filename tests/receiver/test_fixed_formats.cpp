// The synthesizer table of the fixed frame formats, and the behaviour of a
// fixed frame that does not fit its format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyserTestUtil.h"
#include "AnalyserTest.h"

using namespace capturesynth;
using namespace analysertest;

namespace {

using FixedFormats = AnalyserTest;

struct stFixedCase {
  std::string name;
  stSignal signal;
  std::uint16_t kind;
  std::uint16_t address;
  std::uint16_t command;
  std::uint16_t toggle;
  std::uint16_t extra;
};

std::vector<stFixedCase> FixedCases() {
  return {
      {"kind 1", Kind1Frame(0x5A, 0xA5, 0x3C), 1, 0x5A, 0x3C, 0, 0},
      {"kind 2", Kind1Frame(0x34, 0x12, 0x81), 2, 0x1234, 0x81, 0, 0},
      {"kind 3", Kind3Frame(1, 0x15, 0x2A), 3, 0x15, 0x2A, 1, 0},
      {"kind 3 toggle 0", Kind3Frame(0, 0x00, 0x3F), 3, 0x00, 0x3F, 0, 0},
      {"kind 4", Kind4Frame(0, 1, 0x1E, 0x0C), 4, 0x1E, 0x0C, 1, 0},
      {"kind 4 toggle 0", Kind4Frame(0, 0, 0x80, 0xFF), 4, 0x80, 0xFF, 0, 0},
      {"kind 5", Kind5Frame(0x03, 0x17), 5, 0x03, 0x17, 0, 0},
      {"kind 6", Kind6Frame(0x11, 0x5B), 6, 0x11, 0x5B, 0, 0},
      {"kind 7", Kind7Frame(0x01, 0x15), 7, 0x01, 0x15, 0, 0},
      {"kind 7 last bit 1", Kind7Frame(0x1F, 0x40), 7, 0x1F, 0x40, 0, 0},
      {"kind 8", Kind8Frame(0x9, 0x6, 0xB4), 8, 0x6, 0xB4, 0, 0x9},
      {"kind 9", Kind9Frame(0x23, 0x8E), 9, 0x23, 0x8E, 0, 0},
      {"kind 10", Kind10Frame(5, 0x2D), 10, 5, 0x2D, 0, 0},
      {"kind 11", Kind11Frame(0xA, 0x6C), 11, 0xA, 0x6C, 0, 0},
  };
}

constexpr int kSeedsPerShift = 25;
// Marks shorter (> 0) or longer (< 0) than sent, the spaces the other way.
constexpr double kShifts[] = {-kReceiverMarkShiftUs, -kReceiverMarkShiftUs / 2, 0, kReceiverMarkShiftUs / 2,
                              kReceiverMarkShiftUs};

TEST_F(FixedFormats, SynthesizedFramesDecodeToKindAddressCommandAndCarrier) {
  for (const stFixedCase& c : FixedCases()) {
    for (double shift : kShifts) {
      for (std::uint32_t seed = 1; seed <= kSeedsPerShift; ++seed) {
        Load(c.signal, {seed, kReceiverJitter, shift});
        DecodeByCarrierBand();
        const std::string where =
            c.name + ", mark shift " + std::to_string(shift) + " µs, seed " + std::to_string(seed);
        ASSERT_EQ(AnalyserFrameKind(), c.kind) << where;
        EXPECT_EQ(AnalyserAddress(), c.address) << where;
        EXPECT_EQ(AnalyserCommand(), c.command) << where;
        EXPECT_EQ(AnalyserToggle(), c.toggle) << where;
        EXPECT_EQ(g_IrCapture.result.extraField, c.extra) << where;
        EXPECT_TRUE(
            CloseTo(AnalyserCarrierKHz(), c.signal.carrierHz / 1000.0, c.signal.carrierHz * 0.005 / 1000))
            << where;
        EXPECT_FALSE(AnalyserRelearnFlag()) << where;
        EXPECT_FALSE(AnalyserCaptureErrorFlag()) << where;
        EXPECT_EQ(g_IrCapture.result.frameError, 0) << where;
      }
    }
  }
}

TEST_F(FixedFormats, FrameValueHoldsTheReceivedBitsFirstMostSignificant) {
  Load(Kind1Frame(0x01, 0xFE, 0x80), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserDataWord(), 0x807F01FEu);  // 0x01, 0xFE, 0x80, 0x7F sent LSB first

  Load(Kind7Frame(0x01, 0x15), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserDataWord(), 0b101010010000u);  // command 0x15 then address 1, LSB first
}

// Beyond a format's windows the frame is either still recognised or falls
// to the generic decoder, and the run never ends as a success without a frame.
// (Beyond 300 µs of mark shift and jitter together a pulse-width bit is
// ambiguous, so the distortion stays below that.)
TEST_F(FixedFormats, DistortionBeyondTheWindowsNeverEndsWithoutAFrameOrAFailure) {
  for (const stFixedCase& c : FixedCases()) {
    for (std::uint32_t seed = 1; seed <= 2 * kSeedsPerShift; ++seed) {
      const stDistortion beyond =
          seed % 3 == 0 ? stDistortion{seed, 0.3, 0.0} : stDistortion{seed, 0.15, seed % 2 ? 200.0 : -200.0};
      Load(c.signal, beyond);
      DecodeByCarrierBand();
      const std::string where = c.name + ", seed " + std::to_string(seed);
      if (AnalyserFrameKind() == c.kind) {
        EXPECT_EQ(AnalyserAddress(), c.address) << where;
        EXPECT_EQ(AnalyserCommand(), c.command) << where;
      } else {
        EXPECT_TRUE(AnalyserFrameKind() == kFrameKindGeneric || AnalyserRelearnFlag()) << where;
      }
    }
  }
}

TEST_F(FixedFormats, PulseWidthFrameBeyondItsLeaderWindowStillYieldsItsBits) {
  const std::vector<bool> bits = Join({LsbFirst(0x15, 7), LsbFirst(0x01, 5)});
  stSignal signal = Kind7Frame(0x01, 0x15);
  signal.pulses[0].spaceUs = 1000;  // beyond the leader space window
  for (std::uint32_t seed = 1; seed <= kSeedsPerShift; ++seed) {
    Load(signal, {seed, 0.07, 30});
    DecodeByCarrierBand();
    ASSERT_EQ(AnalyserFrameKind(), kFrameKindGeneric) << "seed " << seed;
    EXPECT_EQ(AnalyserDataBitCount(), 12) << "seed " << seed;
    EXPECT_EQ(LastReceivedBits(12), BitText(bits)) << "seed " << seed;
  }
}

enum class EWidth { Period, Mark, Space };

// Sets one width of a pulse (4 µs units); a new mark or space keeps the other.
void SetWidth(stIrCapture& capture, int pulse, EWidth width, int units) {
  std::uint16_t& mark = capture.wave[2 * pulse];
  std::uint16_t& period = capture.wave[2 * pulse + 1];
  const int space = period - mark;
  if (width == EWidth::Period) period = static_cast<std::uint16_t>(units);
  if (width == EWidth::Mark) {
    mark = static_cast<std::uint16_t>(units);
    period = static_cast<std::uint16_t>(units + space);
  }
  if (width == EWidth::Space) period = static_cast<std::uint16_t>(mark + units);
}

TEST_F(FixedFormats, ABadPulseInsideAFixedFrameFallsToTheGenericDecoderOrFails) {
  struct stBadPulse {
    const char* name;
    stSignal signal;
    int pulse;
    EWidth width;
    int units;
    std::uint16_t kind;
  };
  const stBadPulse cases[] = {
      // Periods between the 0 and the 1 window.
      {"kind 1, last bit", Kind1Frame(0x5A, 0xA5, 0x3C), 32, EWidth::Period, 390, 1},
      {"kind 1, middle", Kind1Frame(0x5A, 0xA5, 0x3C), 10, EWidth::Period, 390, 1},
      {"kind 5", Kind5Frame(0x03, 0x17), 7, EWidth::Period, 370, 5},
      {"kind 9, separator", Kind9Frame(0x23, 0x8E), 9, EWidth::Space, 1300, 9},
      {"kind 11", Kind11Frame(0xA, 0x6C), 3, EWidth::Period, 475, 11},
      // A width in no window: dropping it would shift the half-bits after it
      // and read a different, valid-looking frame (command 0x20 and 0x0D here).
      {"kind 3, short space", Kind3Frame(0, 0x00, 0x3F), 7, EWidth::Space, 50, 3},
      {"kind 4, short space", Kind4Frame(0, 1, 0x1E, 0x0C), 17, EWidth::Space, 40, 4},
      {"kind 4, mark beyond the windows", Kind4Frame(0, 1, 0x1E, 0x0C), 8, EWidth::Mark, 420, 4},
      {"kind 8, short space", Kind8Frame(1, 2, 3), 20, EWidth::Space, 40, 8},
  };
  for (const auto& c : cases) {
    Load(c.signal, {1, 0.0, 0.0});
    SetWidth(state.IrCapture(), c.pulse, c.width, c.units);
    DecodeByCarrierBand();
    EXPECT_EQ(g_IrCapture.result.frameError, 1) << c.name;
    EXPECT_NE(AnalyserFrameKind(), c.kind) << c.name;
    EXPECT_TRUE(AnalyserFrameKind() == kFrameKindGeneric || AnalyserRelearnFlag()) << c.name;
  }
}

TEST_F(FixedFormats, Kind1WithComplementaryAddressBytesIsKind1ElseKind2) {
  for (int high : {0xA5, 0xA4}) {
    Load(Kind1Frame(0x5A, static_cast<std::uint8_t>(high), 0x00), {2, 0.0, 0.0});
    DecodeByCarrierBand();
    EXPECT_EQ(AnalyserFrameKind(), high == 0xA5 ? 1 : 2);
  }
}

TEST_F(FixedFormats, Kind1WhoseCommandBytesAreNotComplementaryFallsBack) {
  stSignal signal = Kind1Frame(0x5A, 0xA5, 0x3C);
  stPulse& firstInvertedBit = signal.pulses[25];
  firstInvertedBit = firstInvertedBit.spaceUs > 1000 ? stPulse{560, 560} : stPulse{560, 1690};
  Load(signal, {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_EQ(AnalyserFrameKind(), kFrameKindGeneric);
}

// The trailer of kind 4 is double width only at symbol 4.
TEST_F(FixedFormats, Kind4DoubleWidthSymbolIsATrailerOnlyAtSymbol4) {
  const auto frame = [](int doubleSymbol) {
    std::vector<bool> levels(6, true);
    levels.insert(levels.end(), 2, false);
    const std::vector<bool> bits =
        Join({{true}, MsbFirst(0, 3), {true}, MsbFirst(0x1E, 8), MsbFirst(0x0C, 8)});
    for (int i = 0; i < static_cast<int>(bits.size()); ++i) {
      const std::vector<bool> symbol = i == doubleSymbol
                                           ? std::vector<bool>{bits[i], bits[i], !bits[i], !bits[i]}
                                           : Manchester({bits[i]}, true);
      levels.insert(levels.end(), symbol.begin(), symbol.end());
    }
    return stSignal{36000, 1.0 / 3, 444, LevelsToPulses(levels, 444)};
  };
  Load(frame(4), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserFrameKind(), 4);
  EXPECT_EQ(AnalyserToggle(), 1);

  Load(frame(3), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_NE(AnalyserFrameKind(), 4);
}

TEST_F(FixedFormats, Kind8NeedsItsFixedStartFrame) {
  std::vector<bool> levels{true, false, false, false, false, false};
  const std::vector<bool> start = Manchester(MsbFirst(0x17FFE, 17), true);  // last bit 0
  levels.insert(levels.end(), start.begin(), start.end());
  levels.insert(levels.end(), 10, false);
  levels.insert(levels.end(), {true, false, false, false, false, false});
  const std::vector<bool> data =
      Manchester(Join({{true}, LsbFirst(0xB4, 8), LsbFirst(6, 4), LsbFirst(9, 4)}), true);
  levels.insert(levels.end(), data.begin(), data.end());
  Load(stSignal{38000, 1.0 / 3, 500, LevelsToPulses(levels, 500)}, {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_NE(AnalyserFrameKind(), 8);
}

}  // namespace

namespace {

// The signal with count copies of pulse `copy` put in front of pulse `before`.
stSignal WithExtraPulses(stSignal signal, std::size_t before, std::size_t copy, int count) {
  const stPulse pulse = signal.pulses[copy];
  signal.pulses.insert(signal.pulses.begin() + static_cast<long>(before), static_cast<std::size_t>(count),
                       pulse);
  return signal;
}

std::size_t LastPulse(const stSignal& signal) { return signal.pulses.size() - 1; }

// A bi-phase frame of kind 3's timing with any number of symbols.
stSignal Kind3LikeFrame(const std::vector<bool>& bits) {
  return {36000, 1.0 / 4, 889, LevelsToPulses(Manchester(bits, false), 889)};
}

}  // namespace

// Frames that carry more bits than a kind, or another mode, must not be taken
// as that kind with the wrong fields: they go to the generic decoder.
TEST_F(FixedFormats, AFrameThatIsNotOfTheKindGoesToTheGenericDecoder) {
  const stSignal kind1 = Kind1Frame(0x5A, 0xA5, 0x3C);
  const stSignal kind5 = Kind5Frame(0x03, 0x17);
  const stSignal kind6 = Kind6Frame(0x11, 0x5B);
  const stSignal kind7 = Kind7Frame(0x01, 0x15);
  const stSignal kind9 = Kind9Frame(0x23, 0x8E);
  const stSignal kind10 = Kind10Frame(5, 0x2D);
  const stSignal kind11 = Kind11Frame(0xA, 0x6C);
  struct stForeignFrame {
    const char* name;
    stSignal signal;
    std::uint16_t kind;
  };
  const stForeignFrame cases[] = {
      {"kind 1 with 48 bits", WithExtraPulses(kind1, LastPulse(kind1), 1, 16), 1},
      {"kind 5 with 17 bits", WithExtraPulses(kind5, LastPulse(kind5), 1, 1), 5},
      {"kind 6, second frame of 16 bits", WithExtraPulses(kind6, LastPulse(kind6), 17, 1), 6},
      {"kind 7 with 15 bits", WithExtraPulses(kind7, LastPulse(kind7), 1, 3), 7},
      {"kind 7 with 20 bits", WithExtraPulses(kind7, LastPulse(kind7), 1, 8), 7},
      {"kind 9 with 17 bits", WithExtraPulses(kind9, LastPulse(kind9), 10, 1), 9},
      {"kind 10 with 12 bits", WithExtraPulses(kind10, LastPulse(kind10), 3, 1), 10},
      {"kind 11 with 25 bits", WithExtraPulses(kind11, LastPulse(kind11), 1, 1), 11},
      {"kind 3 with 15 symbols", Kind3LikeFrame(Join({{true, true}, MsbFirst(0x0ABC, 13)})), 3},
      {"kind 3 with the field bit 0 (a seven-bit command)", Kind3Frame(1, 0x0A, 0x55), 3},
      {"kind 4 in mode 3", Kind4Frame(3, 1, 0x1E, 0x0C), 4},
      {"kind 4 in mode 6 with 32 payload bits", Kind4PayloadFrame(6, 1, MsbFirst(0x800F1E0Cu, 32)), 4},
      {"kind 4 with 17 payload bits", Kind4PayloadFrame(0, 1, MsbFirst(0x11E0C, 17)), 4},
  };
  for (const stForeignFrame& c : cases) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      Load(c.signal, {seed, 0.05, 20});
      DecodeByCarrierBand();
      EXPECT_EQ(g_IrCapture.result.frameError, 1) << c.name;
      EXPECT_NE(AnalyserFrameKind(), c.kind) << c.name;
      EXPECT_TRUE(AnalyserFrameKind() == kFrameKindGeneric || AnalyserRelearnFlag()) << c.name;
    }
  }
}

// Some remotes send kind 1 with a leader mark of 9.8 to 10 ms and a 3.86 ms
// space (as received).
TEST_F(FixedFormats, Kind1WithTheLongerLeaderOfSomeRemotes) {
  for (const stPulse leader : {stPulse{9800, 3860}, stPulse{10000, 3860}}) {
    stSignal signal = Kind1Frame(0x5A, 0xA5, 0x3C);
    signal.pulses[0] = leader;
    for (std::uint32_t seed = 1; seed <= kSeedsPerShift; ++seed) {
      Load(signal, {seed, kReceiverJitter, 0.0});
      DecodeByCarrierBand();
      const std::string where = std::to_string(leader.markUs) + " µs leader, seed " + std::to_string(seed);
      ASSERT_EQ(AnalyserFrameKind(), 1) << where;
      EXPECT_EQ(AnalyserAddress(), 0x5A) << where;
      EXPECT_EQ(AnalyserCommand(), 0x3C) << where;
    }
  }
}

// The leaders of kinds 9, 5 and 1 lie 5 to 7 % apart and their windows meet:
// a leader in the shared part still gives each frame its own kind.
TEST_F(FixedFormats, CloseLeadersAreToldApartByTheKindsOwnChecks) {
  struct stCloseLeader {
    const char* name;
    stSignal signal;
    double leaderMarkUs;
    std::uint16_t kind;
  };
  const stCloseLeader cases[] = {
      {"kind 9, long leader", Kind9Frame(0x23, 0x8E), 8180, 9},
      {"kind 5, short leader", Kind5Frame(0x03, 0x17), 8180, 5},
      {"kind 5, long leader", Kind5Frame(0x03, 0x17), 8664, 5},
      {"kind 1, short leader", Kind1Frame(0x5A, 0xA5, 0x3C), 8664, 1},
  };
  for (const stCloseLeader& c : cases) {
    stSignal signal = c.signal;
    signal.pulses[0].markUs = c.leaderMarkUs;
    Load(signal, {1, 0.0, 0.0});
    DecodeByCarrierBand();
    EXPECT_EQ(AnalyserFrameKind(), c.kind) << c.name;
  }
}
