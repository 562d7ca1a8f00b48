// Random records through both analysers: no crash, no read outside the
// buffers (checked by the sanitizer build), results within their bounds.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "AnalyserTestUtil.h"
#include "AnalyserTest.h"

namespace {

using Robustness = AnalyserTest;

// Checks one decoder's result against its limits; the seed is streamed into each check so a
// failure names the iteration to replay. The kind must be none or a decoded mode, and the generic
// bit count must fit the bit register. The segment bit counts must sum to no more than that bit
// count.
void ExpectResultsInBounds(bool generalDecoder, std::uint32_t seed) {
  const stIrResult& result = g_IrCapture.result;
  const stGenericResult& generic = result.generic;
  const std::uint16_t kind = result.codeMode;
  EXPECT_TRUE(kind == kCodeModeNone || IsDecodedCodeMode(kind)) << seed;
  EXPECT_LE(generic.bitCount, kBitRegisterBits) << seed;
  int segmentBits = 0;
  for (const stSegment& segment : generic.segments) segmentBits += segment.bitCount;
  EXPECT_LE(segmentBits, generic.bitCount) << seed;
  // The carrier band decoder that finds no kind has to say why: a relearn request or a capture
  // error.
  if (generalDecoder && kind == 0) {
    EXPECT_TRUE(AnalyserRelearnFlag() || AnalyserCaptureErrorFlag()) << seed;
  }
  // The generic decoder that yields zero bits has to ask for a relearn.
  if (!generalDecoder && generic.bitCount == 0) {
    EXPECT_TRUE(AnalyserRelearnFlag()) << seed;
  }
}

// Both decoders read the same loaded record. Each is checked right after it runs because the
// second decode writes over `g_IrCapture.result`.
void DecodeBoth(std::uint32_t seed) {
  DecodeByCarrierBand();
  ExpectResultsInBounds(true, seed);
  DecodeSignalGeneric();
  ExpectResultsInBounds(false, seed);
}

TEST_F(Robustness, RandomBytesOfAnyLength) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 1100);
  // Each seed gets a 16-byte random header and a wave of 0 to 1100 random bytes, so empty and
  // odd-length waves are included.
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    std::vector<std::uint8_t> header(16);
    for (auto& b : header) b = static_cast<std::uint8_t>(byte(random));
    std::vector<std::uint8_t> wave(static_cast<std::size_t>(length(random)));
    for (auto& b : wave) b = static_cast<std::uint8_t>(byte(random));
    LoadCarrierRecord(header.data(), header.size());
    LoadWaveRecord(wave.data(), wave.size());
    DecodeBoth(seed);
  }
}

// Pulses near the widths the decoders look for, so that the runs go deep
// into matchers, gaps and second frames before they fail.
TEST_F(Robustness, RandomPulsesNearTheDecodersWindows) {
  const int widths[] = {0,    1,    45,   75,   90,   111,  125,  140,  150,  160,   222,
                        250,  280,  300,  375,  420,  444,  500,  562,  600,  625,   666,
                        1000, 1125, 1250, 1300, 1898, 2000, 2100, 2250, 5000, 10000, 65535};
  std::mt19937 random(77);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(widths)) - 1);
  std::uniform_int_distribution<int> count(0, 200);
  std::uniform_int_distribution<int> carrier(0, 4);
  // The last carrier, 0, makes the header an empty vector, so an empty carrier record is loaded
  // too.
  const double carriers[] = {36000, 38000, 40000, 56000, 0};
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    std::vector<std::uint16_t> words;
    const int pulses = count(random);
    for (int k = 0; k < pulses; ++k) {
      const int mark = widths[pick(random)];
      const int space = widths[pick(random)];
      words.push_back(static_cast<std::uint16_t>(mark));
      // The second word of each pair is mark plus space, clamped before the cast. For example,
      // 65535 + 10000 stays 65535 instead of wrapping in the 16-bit word.
      words.push_back(static_cast<std::uint16_t>(std::min(mark + space, 65535)));
    }
    const std::vector<std::uint8_t> wave = capturesynth::BuildWaveRecordUnits(words);
    const double hz = carriers[carrier(random)];
    const std::vector<std::uint8_t> header =
        hz > 0 ? capturesynth::BuildCarrierRecord(hz, 0.33, static_cast<std::uint16_t>(seed))
               : std::vector<std::uint8_t>{};
    LoadCarrierRecord(header.data(), header.size());
    LoadWaveRecord(wave.data(), wave.size());
    DecodeBoth(seed);
  }
}

TEST_F(Robustness, SynthesizedFramesWithRandomDamage) {
  using namespace capturesynth;
  const std::vector<stSignal> signals{
      NecFrame(1, 2, 3),
      Rc5Frame(1, 4, 5),
      Rc6Frame(2, 1, 6, 7),
      SharpFrame(8, 9),
      Sirc12Frame(10, 11),
      Nrc17Frame(1, 2, 3),
      M50560Frame(4, 5),
      Recs80Frame(6, 7),
      RcaFrame(8, 9),
      AirConditionerSignal({{std::vector<bool>(35, true), std::vector<bool>(32, false)},
                            {std::vector<bool>(35, false), std::vector<bool>(32, true)}},
                           true),
  };
  std::mt19937 random(5);
  std::uniform_int_distribution<int> damage(0, 2 * kMaxRecordPulses - 1);
  std::uniform_int_distribution<int> value(0, 65535);
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    // There are ten signals taken in turn by seed modulo size, so each one is damaged 200 times
    // over the 2000 seeds.
    const stSignal& signal = signals[seed % signals.size()];
    LoadIntoAnalyser(Synthesize(signal, {seed, 0.3, 300}));
    // Three words at indices anywhere in 0 to 2 × kMaxRecordPulses − 1 are overwritten with any
    // 16-bit value after synthesis.
    for (int i = 0; i < 3; ++i)
      state.IrCapture().wave[damage(random)] = static_cast<std::uint16_t>(value(random));
    DecodeBoth(seed);
  }
}

// Every wave word up to kWaveWords is filled, so the record has no end.
TEST_F(Robustness, AFullBufferWithoutAnEndIsBounded) {
  for (int w = 0; w < kWaveWords; w += 2) {
    state.IrCapture().wave[w] = 140;
    // Pair index modulo 3 chooses the second word. Pairs 0, 1, 2, 3 get 570, 295, 295, 570.
    state.IrCapture().wave[w + 1] = (w / 2) % 3 ? 295 : 570;
  }
  DecodeBoth(0);
  EXPECT_LE(g_IrCapture.result.generic.bitCount, kBitRegisterBits);
}

}  // namespace
