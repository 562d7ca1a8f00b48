// The document's view of the results: flags, word order and the frame text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyserTestUtil.h"
#include "AnalyserTest.h"

using namespace capturesynth;
using namespace analysertest;

namespace {

using AnalyserResults = AnalyserTest;

// The document's rule for the digits of a decoded field: bytes from the
// first on, each byte's eight digits put in front of the text, cut to the
// last n digits as soon as there are enough.
std::string DocumentBits(const std::vector<std::uint8_t>& bytes, int n) {
  // Each byte's eight digits are written most significant first and put in front of the text built
  // so far, so later bytes supply the higher digits. For example, bytes {0x01, 0x80} with n = 12
  // give "00000001", then "1000000000000001", which is cut to "000000000001". If the bytes run out
  // first, the shorter text is returned whole.
  std::string text;
  for (std::uint8_t byte : bytes) {
    std::string digits;
    for (int bit = 7; bit >= 0; --bit) digits += ((byte >> bit) & 1) ? '1' : '0';
    text = digits + text;
    if (static_cast<int>(text.size()) >= n) return text.substr(text.size() - n);
  }
  return text;
}

// Words stored the way the document stores them (little-endian bytes).
std::vector<std::uint8_t> LittleEndianBytes(const std::vector<std::uint32_t>& words) {
  std::vector<std::uint8_t> bytes;
  for (std::uint32_t word : words) {
    // Low byte first: the word 0x12345678 becomes the bytes 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  return bytes;
}

// 35 bits (four bytes and three more), so this field runs past one 32-bit word; kSecond is exactly
// 32 bits, giving two different field lengths.
const std::vector<bool> kFirst =
    Join({LsbFirst(0x31, 8), LsbFirst(0x4A, 8), LsbFirst(0x07, 8), LsbFirst(0xC5, 8), MsbFirst(0b110, 3)});
const std::vector<bool> kSecond =
    Join({LsbFirst(0x81, 8), LsbFirst(0x3E, 8), LsbFirst(0x00, 8), LsbFirst(0x9F, 8)});

TEST_F(AnalyserResults, FrameFieldsReadBackThroughTheDocumentsByteRule) {
  Load(AirConditionerSignal({{kFirst, kSecond}, {kSecond, kFirst}}, false), {9, 0.10, 60});
  DecodeSignalGeneric();
  // The fields are expected in the order of the frames in the signal's groups, so the swapped
  // second group checks that the order is kept.
  const std::vector<std::vector<bool>> expected{kFirst, kSecond, kSecond, kFirst};
  for (int f = 0; f < kFrameFieldCount; ++f) {
    std::vector<std::uint32_t> words;
    for (int w = 0; w < kFrameFieldWords; ++w) words.push_back(AnalyserFrameFieldWord(f, w));
    // ASSERT rather than EXPECT, since the length is also the cut for the digit text compared on
    // the next line.
    ASSERT_EQ(AnalyserFrameFieldBitLength(f), expected[f].size()) << f;
    EXPECT_EQ(DocumentBits(LittleEndianBytes(words), AnalyserFrameFieldBitLength(f)), BitText(expected[f]))
        << f;
  }
}

TEST_F(AnalyserResults, BitStoreReadsBackThroughTheDocumentsByteRule) {
  // 80 bits, two and a half words, so the last stored word is only half used.
  const std::vector<bool> bits =
      Join({LsbFirst(0x12345678, 32), LsbFirst(0x9ABCDEF0, 32), LsbFirst(0x5A5A, 16)});
  Load(AirConditionerSignal({{bits, {}}}, false), {3, 0.10, 100});
  DecodeSignalGeneric();
  ASSERT_EQ(AnalyserDataBitCount(), bits.size());
  std::vector<std::uint32_t> words;
  for (int w = 0; w < kBitStoreWords; ++w) words.push_back(AnalyserBitStoreWord(w));
  EXPECT_EQ(DocumentBits(LittleEndianBytes(words), AnalyserDataBitCount()), BitText(bits));
}

TEST_F(AnalyserResults, FailuresMapToCaptureErrorOrRelearn) {
  struct stCase {
    const char* name;
    bool zeroCarrier;
    bool emptyWave;
    bool captureError;
    bool relearn;
  };
  // A zero carrier period shows up as a capture error, an empty wave as a relearn request, and
  // both together set both flags.
  const stCase cases[] = {
      {"good frame", false, false, false, false},
      {"no carrier period", true, false, true, false},
      {"no pulses", false, true, false, true},
      {"nothing captured", true, true, true, true},
  };
  for (const auto& c : cases) {
    // The frame is reloaded for every case, so the records a previous case emptied do not carry
    // over.
    Load(JvcFrame(0x03, 0x17), {1, 0.0, 0.0});
    if (c.zeroCarrier) LoadCarrierRecord(nullptr, 0);
    if (c.emptyWave) LoadWaveRecord(nullptr, 0);
    DecodeByCarrierBand();
    EXPECT_EQ(AnalyserCaptureErrorFlag(), c.captureError) << c.name;
    EXPECT_EQ(AnalyserRelearnFlag(), c.relearn) << c.name;
  }
}

TEST_F(AnalyserResults, FixedFrameHasNoGenericFields) {
  Load(NecFrame(0x5A, 0xA5, 0x3C), {1, 0.10, 100});
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserCodingKind(), 0);
  EXPECT_FALSE(AnalyserDataFlag());
  EXPECT_FALSE(AnalyserLeadCodeFlag());
  EXPECT_EQ(AnalyserDataBitCount(), 0);
  // A fixed protocol leaves the generic fields empty; its data word is the frame value the fixed
  // decoder stored.
  EXPECT_EQ(AnalyserDataWord(), g_IrCapture.result.frameValue);
}

TEST_F(AnalyserResults, IndicesOutsideTheirRangeReadZero) {
  Load(AirConditionerSignal({{kFirst, kSecond}, {kSecond, kFirst}}, false), {1, 0.0, 0.0});
  DecodeSignalGeneric();
  // The test expects a negative index and the first index past each range to read as zero.
  EXPECT_EQ(AnalyserBitTime(-1), 0u);
  EXPECT_EQ(AnalyserBitTime(4), 0u);
  EXPECT_EQ(AnalyserBitStoreWord(4), 0u);
  EXPECT_EQ(AnalyserFrameFieldWord(4, 0), 0u);
  EXPECT_EQ(AnalyserFrameFieldWord(0, 5), 0u);
  EXPECT_EQ(AnalyserFrameFieldBitLength(-1), 0);
}

}  // namespace
