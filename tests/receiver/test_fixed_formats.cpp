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

// The decoder's expected report for one synthesized frame; toggle and extra stay 0 for protocols
// that have none. The frame builders' argument order differs by protocol: Rc5Frame and Rc6Frame
// take the toggle before address and command (after the mode, for RC6), and Nrc17Frame's first
// argument is what must come back in extra.
struct stFixedCase {
  std::string name;
  stSignal signal;
  StandardProtocol protocol;
  std::uint16_t address;
  std::uint16_t command;
  std::uint16_t toggle;
  std::uint16_t extra;
};

// Each call builds the table afresh, and every test below walks all of it. In the NEC_EXT row,
// 0x12 is not the complement of 0x34, so the two bytes form the 16-bit address 0x1234 with 0x12
// high.
std::vector<stFixedCase> FixedCases() {
  return {
      {"NEC", NecFrame(0x5A, 0xA5, 0x3C), kStdNec, 0x5A, 0x3C, 0, 0},
      {"NEC_EXT", NecFrame(0x34, 0x12, 0x81), kStdNecExt, 0x1234, 0x81, 0, 0},
      {"RC5", Rc5Frame(1, 0x15, 0x2A), kStdRc5, 0x15, 0x2A, 1, 0},
      {"RC5 toggle 0", Rc5Frame(0, 0x00, 0x3F), kStdRc5, 0x00, 0x3F, 0, 0},
      {"RC6", Rc6Frame(0, 1, 0x1E, 0x0C), kStdRc6, 0x1E, 0x0C, 1, 0},
      {"RC6 toggle 0", Rc6Frame(0, 0, 0x80, 0xFF), kStdRc6, 0x80, 0xFF, 0, 0},
      {"JVC", JvcFrame(0x03, 0x17), kStdJvc, 0x03, 0x17, 0, 0},
      {"SHARP", SharpFrame(0x11, 0x5B), kStdSharp, 0x11, 0x5B, 0, 0},
      {"SIRC12", Sirc12Frame(0x01, 0x15), kStdSirc12, 0x01, 0x15, 0, 0},
      {"SIRC12 last bit 1", Sirc12Frame(0x1F, 0x40), kStdSirc12, 0x1F, 0x40, 0, 0},
      {"NRC17", Nrc17Frame(0x9, 0x6, 0xB4), kStdNrc17, 0x6, 0xB4, 0, 0x9},
      {"M50560", M50560Frame(0x23, 0x8E), kStdM50560, 0x23, 0x8E, 0, 0},
      {"RECS80", Recs80Frame(5, 0x2D), kStdRecs80, 5, 0x2D, 0, 0},
      {"RCA", RcaFrame(0xA, 0x6C), kStdRca, 0xA, 0x6C, 0, 0},
  };
}

// Twenty-five seeds for each of the five shifts gives 125 decodes per case here, and the
// distortion test runs twice as many seeds.
constexpr int kSeedsPerShift = 25;
// Marks shorter (> 0) or longer (< 0) than sent, the spaces the other way.
constexpr double kShifts[] = {-kReceiverMarkShiftUs, -kReceiverMarkShiftUs / 2, 0, kReceiverMarkShiftUs / 2,
                              kReceiverMarkShiftUs};

// Every case is decoded under every mark shift and jitter seed. The first check is an assertion
// because address, command and toggle mean nothing once the protocol is wrong.
TEST_F(FixedFormats, SynthesizedFramesDecodeToProtocolAddressCommandAndCarrier) {
  for (const stFixedCase& c : FixedCases()) {
    for (double shift : kShifts) {
      for (std::uint32_t seed = 1; seed <= kSeedsPerShift; ++seed) {
        Load(c.signal, {seed, kReceiverJitter, shift});
        DecodeByCarrierBand();
        const std::string where =
            c.name + ", mark shift " + std::to_string(shift) + " µs, seed " + std::to_string(seed);
        ASSERT_EQ(AnalyserCodeMode(), CodeModeOf(c.protocol)) << where;
        EXPECT_EQ(AnalyserAddress(), c.address) << where;
        EXPECT_EQ(AnalyserCommand(), c.command) << where;
        EXPECT_EQ(AnalyserToggle(), c.toggle) << where;
        EXPECT_EQ(g_IrCapture.result.extraField, c.extra) << where;
        // The carrier must be within 0.5 % of the synthesized one. For 38000 Hz that is 38.0 kHz ±
        // 0.19 kHz.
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

// In the data word the first received bit is the most significant, so each LSB-first byte appears
// bit-reversed. 0x01 arrives as a 1 then seven 0s and becomes the top byte 0x80, and 0xFE becomes
// 0x7F.
TEST_F(FixedFormats, FrameValueHoldsTheReceivedBitsFirstMostSignificant) {
  Load(NecFrame(0x01, 0xFE, 0x80), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserDataWord(), 0x807F01FEu);  // 0x01, 0xFE, 0x80, 0x7F sent LSB first

  Load(Sirc12Frame(0x01, 0x15), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  // 0x15 over 7 bits, LSB first, reads 1010100, and address 1 over 5 bits reads 10000. Joined,
  // these give 101010010000.
  EXPECT_EQ(AnalyserDataWord(), 0b101010010000u);  // command 0x15 then address 1, LSB first
}

// Beyond a format's windows the frame is either still recognised or falls
// to the generic decoder, and the run never ends as a success without a frame.
// (Beyond 300 µs of mark shift and jitter together a pulse-width bit is
// ambiguous, so the distortion stays below that.)
TEST_F(FixedFormats, DistortionBeyondTheWindowsNeverEndsWithoutAFrameOrAFailure) {
  // Seeds run from 1 to 50 with three kinds of distortion. Every third seed gets 30 % jitter and
  // no shift (seed 3: {3, 0.3, 0}). The other seeds get 15 % jitter and a 200 µs shift, positive
  // for odd seeds (seed 1) and negative for even ones (seed 2).
  for (const stFixedCase& c : FixedCases()) {
    for (std::uint32_t seed = 1; seed <= 2 * kSeedsPerShift; ++seed) {
      const stDistortion beyond =
          seed % 3 == 0 ? stDistortion{seed, 0.3, 0.0} : stDistortion{seed, 0.15, seed % 2 ? 200.0 : -200.0};
      Load(c.signal, beyond);
      DecodeByCarrierBand();
      const std::string where = c.name + ", seed " + std::to_string(seed);
      // Both outcomes are accepted here. If the frame keeps its protocol, its fields must still be
      // right; otherwise it must be user-defined or flagged for relearning.
      if (AnalyserCodeMode() == CodeModeOf(c.protocol)) {
        EXPECT_EQ(AnalyserAddress(), c.address) << where;
        EXPECT_EQ(AnalyserCommand(), c.command) << where;
      } else {
        EXPECT_TRUE(AnalyserCodeMode() == kUserDefinedCodeMode || AnalyserRelearnFlag()) << where;
      }
    }
  }
}

// Stretching only the leader space takes SIRC12 out of its fixed format. The generic decoder must
// still recover all 12 bits, in the order the frame builder sends them: command first, then
// address.
TEST_F(FixedFormats, PulseWidthFrameBeyondItsLeaderWindowStillYieldsItsBits) {
  const std::vector<bool> bits = Join({LsbFirst(0x15, 7), LsbFirst(0x01, 5)});
  stSignal signal = Sirc12Frame(0x01, 0x15);
  signal.pulses[0].spaceUs = 1000;  // beyond the leader space window
  for (std::uint32_t seed = 1; seed <= kSeedsPerShift; ++seed) {
    // 7 % jitter and a 30 µs mark shift, so the bits are read from distorted timings rather than
    // exact ones.
    Load(signal, {seed, 0.07, 30});
    DecodeByCarrierBand();
    ASSERT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode) << "seed " << seed;
    EXPECT_EQ(AnalyserDataBitCount(), 12) << "seed " << seed;
    EXPECT_EQ(LastReceivedBits(12), BitText(bits)) << "seed " << seed;
  }
}

enum class EWidth { Period, Mark, Space };

// Sets one width of a pulse (4 µs units); a new mark or space keeps the other.
void SetWidth(stIrCapture& capture, int pulse, EWidth width, int units) {
  // The wave keeps a mark and a period (mark plus space) for each pulse, so pulse n uses entries
  // 2n and 2n+1.
  std::uint16_t& mark = capture.wave[2 * pulse];
  std::uint16_t& period = capture.wave[2 * pulse + 1];
  // The space is taken before any write, because a new mark must keep it. For example, mark 140
  // and period 280 give space 140; setting the mark to 100 makes the period 240.
  const int space = period - mark;
  if (width == EWidth::Period) period = static_cast<std::uint16_t>(units);
  if (width == EWidth::Mark) {
    mark = static_cast<std::uint16_t>(units);
    period = static_cast<std::uint16_t>(units + space);
  }
  if (width == EWidth::Space) period = static_cast<std::uint16_t>(mark + units);
}

// Each case changes a single width in the loaded capture of an otherwise valid frame. The frame
// error must be set and the fixed protocol must not be reported.
TEST_F(FixedFormats, ABadPulseInsideAFixedFrameFallsToTheGenericDecoderOrFails) {
  struct stBadPulse {
    const char* name;
    stSignal signal;
    int pulse;
    EWidth width;
    int units;
    StandardProtocol protocol;
  };
  const stBadPulse cases[] = {
      // Periods between the 0 and the 1 window.
      {"NEC, last bit", NecFrame(0x5A, 0xA5, 0x3C), 32, EWidth::Period, 390, kStdNec},
      {"NEC, middle", NecFrame(0x5A, 0xA5, 0x3C), 10, EWidth::Period, 390, kStdNec},
      {"JVC", JvcFrame(0x03, 0x17), 7, EWidth::Period, 370, kStdJvc},
      {"M50560, separator", M50560Frame(0x23, 0x8E), 9, EWidth::Space, 1300, kStdM50560},
      {"RCA", RcaFrame(0xA, 0x6C), 3, EWidth::Period, 475, kStdRca},
      // A width in no window: dropping it would shift the half-bits after it
      // and read a different, valid-looking frame (command 0x20 and 0x0D here).
      {"RC5, short space", Rc5Frame(0, 0x00, 0x3F), 7, EWidth::Space, 50, kStdRc5},
      {"RC6, short space", Rc6Frame(0, 1, 0x1E, 0x0C), 17, EWidth::Space, 40, kStdRc6},
      {"RC6, mark beyond the windows", Rc6Frame(0, 1, 0x1E, 0x0C), 8, EWidth::Mark, 420, kStdRc6},
      {"NRC17, short space", Nrc17Frame(1, 2, 3), 20, EWidth::Space, 40, kStdNrc17},
  };
  for (const auto& c : cases) {
    Load(c.signal, {1, 0.0, 0.0});
    // This runs after Load and before decoding, so the change is made to the stored record, not to
    // the synthesized signal. In 4 µs units, NEC's period of 390 is 1560 µs (between 1120 and
    // 2250), JVC's 370 is 1480 µs and RCA's 475 is 1900 µs.
    SetWidth(state.IrCapture(), c.pulse, c.width, c.units);
    DecodeByCarrierBand();
    EXPECT_EQ(g_IrCapture.result.frameError, 1) << c.name;
    EXPECT_NE(AnalyserCodeMode(), CodeModeOf(c.protocol)) << c.name;
    EXPECT_TRUE(AnalyserCodeMode() == kUserDefinedCodeMode || AnalyserRelearnFlag()) << c.name;
  }
}

TEST_F(FixedFormats, NecWithComplementaryAddressBytesIsNecElseNecExt) {
  // 0xA5 is the complement of 0x5A, so the frame is NEC. 0xA4 is not, so the same frame is
  // NEC_EXT.
  for (int high : {0xA5, 0xA4}) {
    Load(NecFrame(0x5A, static_cast<std::uint8_t>(high), 0x00), {2, 0.0, 0.0});
    DecodeByCarrierBand();
    EXPECT_EQ(AnalyserCodeMode(), CodeModeOf(high == 0xA5 ? kStdNec : kStdNecExt));
  }
}

TEST_F(FixedFormats, NecWhoseCommandBytesAreNotComplementaryFallsBack) {
  stSignal signal = NecFrame(0x5A, 0xA5, 0x3C);
  // Pulse 0 is the leader and pulses 1 to 24 carry three bytes, so pulse 25 is the first bit of
  // the inverted command byte. Its space is swapped between long and short to flip that bit.
  stPulse& firstInvertedBit = signal.pulses[25];
  firstInvertedBit = firstInvertedBit.spaceUs > 1000 ? stPulse{560, 560} : stPulse{560, 1690};
  Load(signal, {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode);
}

// The trailer of RC6 is double width only at symbol 4.
TEST_F(FixedFormats, Rc6DoubleWidthSymbolIsATrailerOnlyAtSymbol4) {
  // The frame is built by hand in 444 µs levels: a 6-unit leader mark, a 2-unit space, then one
  // Manchester symbol per bit. Bit 0 is the start bit, bits 1 to 3 the mode, bit 4 the toggle,
  // then address and command.
  const auto frame = [](int doubleSymbol) {
    std::vector<bool> levels(6, true);
    levels.insert(levels.end(), 2, false);
    const std::vector<bool> bits =
        Join({{true}, MsbFirst(0, 3), {true}, MsbFirst(0x1E, 8), MsbFirst(0x0C, 8)});
    for (int i = 0; i < static_cast<int>(bits.size()); ++i) {
      // The chosen symbol is stretched to two units per half instead of being Manchester-coded.
      const std::vector<bool> symbol = i == doubleSymbol
                                           ? std::vector<bool>{bits[i], bits[i], !bits[i], !bits[i]}
                                           : Manchester({bits[i]}, true);
      levels.insert(levels.end(), symbol.begin(), symbol.end());
    }
    return stSignal{36000, 1.0 / 3, 444, LevelsToPulses(levels, 444)};
  };
  // Stretching symbol 4, the toggle, gives a valid RC6 frame with toggle 1. Stretching symbol 3,
  // the last mode bit, must give a frame error.
  Load(frame(4), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserCodeMode(), CodeModeOf(kStdRc6));
  EXPECT_EQ(AnalyserToggle(), 1);

  Load(frame(3), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_NE(AnalyserCodeMode(), CodeModeOf(kStdRc6));
}

TEST_F(FixedFormats, Nrc17NeedsItsFixedStartFrame) {
  // The frame starts with a one-unit pre-pulse and five units of space (500 µs units), then the
  // 17-bit start frame, a 5 ms gap, and a second pre-pulse before the data frame.
  std::vector<bool> levels{true, false, false, false, false, false};
  const std::vector<bool> start = Manchester(MsbFirst(0x17FFE, 17), true);  // last bit 0
  levels.insert(levels.end(), start.begin(), start.end());
  levels.insert(levels.end(), 10, false);
  levels.insert(levels.end(), {true, false, false, false, false, false});
  // The data frame is a start bit, command 0xB4, then 6 and 9 in four bits each, all LSB first. It
  // is well formed, so only the start frame 0x17FFE can stop the decoder from reporting NRC17.
  const std::vector<bool> data =
      Manchester(Join({{true}, LsbFirst(0xB4, 8), LsbFirst(6, 4), LsbFirst(9, 4)}), true);
  levels.insert(levels.end(), data.begin(), data.end());
  Load(stSignal{38000, 1.0 / 3, 500, LevelsToPulses(levels, 500)}, {1, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_NE(AnalyserCodeMode(), CodeModeOf(kStdNrc17));
}

}  // namespace

namespace {

// The signal with count copies of pulse `copy` put in front of pulse `before`.
stSignal WithExtraPulses(stSignal signal, std::size_t before, std::size_t copy, int count) {
  // The pulse is copied before inserting, because inserting into the same vector could invalidate
  // a reference into it.
  const stPulse pulse = signal.pulses[copy];
  signal.pulses.insert(signal.pulses.begin() + static_cast<long>(before), static_cast<std::size_t>(count),
                       pulse);
  return signal;
}

// The index of the closing mark. Inserting before it keeps that mark last, so the added pulses
// count as extra bits.
std::size_t LastPulse(const stSignal& signal) { return signal.pulses.size() - 1; }

// A bi-phase frame of RC5's timing with any number of symbols.
stSignal Rc5LikeFrame(const std::vector<bool>& bits) {
  // Manchester symbols at 889 µs per half-bit on a 36 kHz carrier, the same timing as RC5 but with
  // any bit count.
  return {36000, 1.0 / 4, 889, LevelsToPulses(Manchester(bits, false), 889)};
}

}  // namespace

// Frames that carry more bits than a protocol's, or another mode, must not be taken
// as that protocol with the wrong fields: they go to the generic decoder.
TEST_F(FixedFormats, AFrameThatIsNotOfTheProtocolGoesToTheGenericDecoder) {
  const stSignal nec = NecFrame(0x5A, 0xA5, 0x3C);
  const stSignal jvc = JvcFrame(0x03, 0x17);
  const stSignal sharp = SharpFrame(0x11, 0x5B);
  const stSignal sirc12 = Sirc12Frame(0x01, 0x15);
  const stSignal m50560 = M50560Frame(0x23, 0x8E);
  const stSignal recs80 = Recs80Frame(5, 0x2D);
  const stSignal rca = RcaFrame(0xA, 0x6C);
  struct stForeignFrame {
    const char* name;
    stSignal signal;
    StandardProtocol protocol;
  };
  // Each case adds bits or changes the mode. For example, NEC is a leader, 32 bits and a closing
  // mark; 16 copies of its first bit make 48 bits. RC5 with 15 symbols has one more than RC5's 14,
  // and RC6 with 17 payload bits has one more than its 8-bit address plus 8-bit command.
  const stForeignFrame cases[] = {
      {"NEC with 48 bits", WithExtraPulses(nec, LastPulse(nec), 1, 16), kStdNec},
      {"JVC with 17 bits", WithExtraPulses(jvc, LastPulse(jvc), 1, 1), kStdJvc},
      {"SHARP, second frame of 16 bits", WithExtraPulses(sharp, LastPulse(sharp), 17, 1), kStdSharp},
      {"SIRC12 with 15 bits", WithExtraPulses(sirc12, LastPulse(sirc12), 1, 3), kStdSirc12},
      {"SIRC12 with 20 bits", WithExtraPulses(sirc12, LastPulse(sirc12), 1, 8), kStdSirc12},
      {"M50560 with 17 bits", WithExtraPulses(m50560, LastPulse(m50560), 10, 1), kStdM50560},
      {"RECS80 with 12 bits", WithExtraPulses(recs80, LastPulse(recs80), 3, 1), kStdRecs80},
      {"RCA with 25 bits", WithExtraPulses(rca, LastPulse(rca), 1, 1), kStdRca},
      {"RC5 with 15 symbols", Rc5LikeFrame(Join({{true, true}, MsbFirst(0x0ABC, 13)})), kStdRc5},
      {"RC5 with the field bit 0 (a seven-bit command)", Rc5Frame(1, 0x0A, 0x55), kStdRc5},
      {"RC6 in mode 3", Rc6Frame(3, 1, 0x1E, 0x0C), kStdRc6},
      {"RC6 in mode 6 with 32 payload bits", Rc6PayloadFrame(6, 1, MsbFirst(0x800F1E0Cu, 32)), kStdRc6},
      {"RC6 with 17 payload bits", Rc6PayloadFrame(0, 1, MsbFirst(0x11E0C, 17)), kStdRc6},
  };
  for (const stForeignFrame& c : cases) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      // Mild jitter (5 %) and a 20 µs shift, so a rejection does not depend on exact timings.
      Load(c.signal, {seed, 0.05, 20});
      DecodeByCarrierBand();
      EXPECT_EQ(g_IrCapture.result.frameError, 1) << c.name;
      EXPECT_NE(AnalyserCodeMode(), CodeModeOf(c.protocol)) << c.name;
      EXPECT_TRUE(AnalyserCodeMode() == kUserDefinedCodeMode || AnalyserRelearnFlag()) << c.name;
    }
  }
}

// Some remotes send NEC with a leader mark of 9.8 to 10 ms and a 3.86 ms
// space (as received).
TEST_F(FixedFormats, NecWithTheLongerLeaderOfSomeRemotes) {
  for (const stPulse leader : {stPulse{9800, 3860}, stPulse{10000, 3860}}) {
    stSignal signal = NecFrame(0x5A, 0xA5, 0x3C);
    // Only the leader pair is replaced. The bits keep NEC's timing, so the decoder has to accept a
    // leader mark 0.8 to 1 ms longer and a space shorter than NEC's.
    signal.pulses[0] = leader;
    for (std::uint32_t seed = 1; seed <= kSeedsPerShift; ++seed) {
      Load(signal, {seed, kReceiverJitter, 0.0});
      DecodeByCarrierBand();
      const std::string where = std::to_string(leader.markUs) + " µs leader, seed " + std::to_string(seed);
      ASSERT_EQ(AnalyserCodeMode(), CodeModeOf(kStdNec)) << where;
      EXPECT_EQ(AnalyserAddress(), 0x5A) << where;
      EXPECT_EQ(AnalyserCommand(), 0x3C) << where;
    }
  }
}

// The leaders of M50560, JVC and NEC lie 5 to 7 % apart and their windows meet:
// a leader in the shared part still gives each frame its own protocol.
TEST_F(FixedFormats, CloseLeadersAreToldApartByTheProtocolsOwnChecks) {
  struct stCloseLeader {
    const char* name;
    stSignal signal;
    double leaderMarkUs;
    StandardProtocol protocol;
  };
  const stCloseLeader cases[] = {
      {"M50560, long leader", M50560Frame(0x23, 0x8E), 8180, kStdM50560},
      {"JVC, short leader", JvcFrame(0x03, 0x17), 8180, kStdJvc},
      {"JVC, long leader", JvcFrame(0x03, 0x17), 8664, kStdJvc},
      {"NEC, short leader", NecFrame(0x5A, 0xA5, 0x3C), 8664, kStdNec},
  };
  for (const stCloseLeader& c : cases) {
    stSignal signal = c.signal;
    // Only the leader mark is moved to the neighbouring protocol's side: 8180 µs for M50560 and
    // JVC, 8664 µs for JVC and NEC. Each frame keeps its own leader space and bits, and those must
    // settle the protocol.
    signal.pulses[0].markUs = c.leaderMarkUs;
    Load(signal, {1, 0.0, 0.0});
    DecodeByCarrierBand();
    EXPECT_EQ(AnalyserCodeMode(), CodeModeOf(c.protocol)) << c.name;
  }
}
