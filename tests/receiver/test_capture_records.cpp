// Capture buffers, carrier measurement and the band table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyserTestUtil.h"
#include "receiver/FixedMatchers.h"
#include "receiver/FrameWindows.h"
#include "AnalyserTest.h"

using namespace capturesynth;
using namespace analysertest;

namespace {

using BandTable = AnalyserTest;
using CaptureRecords = AnalyserTest;

// The values are i * 7 + 1 kept to 8 bits: 1, 8, 15, and so on. Since 7 is odd they repeat only
// every 256 bytes, so a byte placed in the wrong word shows up.
std::vector<std::uint8_t> CountingBytes(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

TEST_F(CaptureRecords, WaveRecordIsSwappedIntoHostOrderAndTheRestCleared) {
  // The buffer is first filled with 0xEE so that any word the shorter record fails to clear would
  // read 0xEEEE.
  const std::vector<std::uint8_t> full(1024, 0xEE);
  LoadWaveRecord(full.data(), full.size());

  const std::vector<std::uint8_t> record = CountingBytes(600);
  LoadWaveRecord(record.data(), record.size());
  for (int w = 0; w < 300; ++w) {
    // Each pair of bytes forms one word with the first byte high: bytes 1 and 8 give 0x0108.
    ASSERT_EQ(g_IrCapture.wave[w], (record[2 * w] << 8) | record[2 * w + 1]) << "word " << w;
  }
  for (int w = 300; w < kWaveWords; ++w) ASSERT_EQ(g_IrCapture.wave[w], 0) << "word " << w;
}

TEST_F(CaptureRecords, RecordsAreCutToTheirBufferAndAnOddByteIsAHighByte) {
  const std::vector<std::uint8_t> tooLong = CountingBytes(1100);
  LoadWaveRecord(tooLong.data(), tooLong.size());
  // The last word must come from bytes 1022 and 1023, so everything from byte 1024 on is dropped.
  EXPECT_EQ(g_IrCapture.wave[kWaveWords - 1], (tooLong[1022] << 8) | tooLong[1023]);

  const std::vector<std::uint8_t> header = CountingBytes(20);
  // Three bytes: the third becomes the high byte of word 1 with a zero low byte, and word 2 is
  // cleared.
  LoadCarrierRecord(header.data(), 3);
  EXPECT_EQ(g_IrCapture.header[0], (header[0] << 8) | header[1]);
  EXPECT_EQ(g_IrCapture.header[1], header[2] << 8);
  EXPECT_EQ(g_IrCapture.header[2], 0);

  LoadCarrierRecord(header.data(), header.size());
  // Header word 7 comes from bytes 14 and 15; bytes 16 to 19 of the 20-byte record are dropped.
  EXPECT_EQ(g_IrCapture.header[7], (header[14] << 8) | header[15]);

  // A null record clears every header word even though its given length is 16.
  LoadCarrierRecord(nullptr, 16);
  for (int w = 0; w < kHeaderWords; ++w) EXPECT_EQ(g_IrCapture.header[w], 0);
}

struct stCarrierCase {
  double carrierHz;
  double duty;
  std::uint16_t firstEdge;
  // The duty CalcCarrier should report, lower than the built duty by an amount that differs per
  // carrier.
  double expectedDuty;
};

TEST(CalcCarrier, MeasuresFrequencyAndCorrectedDuty) {
  testsupport::ProgramState state;
  // The expected reduction is 0.008 at 38 kHz, 0.006 at 36 kHz and 0.026 at 56 kHz. At a duty of
  // 2/3 the expected value is 1/3 minus the reduction, because the shorter phase is measured.
  const stCarrierCase cases[] = {
      {38000, 1.0 / 3, 1000, 1.0 / 3 - 0.008},
      {38000, 1.0 / 3, 0xFF80, 1.0 / 3 - 0.008},  // the 16-bit timer wraps inside the record
      {36000, 0.25, 5000, 0.25 - 0.006},
      {38000, 2.0 / 3, 200, 1.0 / 3 - 0.008},  // the shorter phase counts
      {56000, 0.5, 300, 0.5 - 0.026},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> record = BuildCarrierRecord(c.carrierHz, c.duty, c.firstEdge);
    LoadCarrierRecord(record.data(), record.size());
    ClearAnalyserResults();
    const std::uint32_t hz = CalcCarrier();
    // The tolerance is half a percent of the carrier, for example 190 Hz at 38000 Hz.
    EXPECT_TRUE(CloseTo(hz, c.carrierHz, c.carrierHz * 0.005)) << c.carrierHz << " measured " << hz;
    EXPECT_TRUE(CloseTo(g_IrCapture.result.duty, c.expectedDuty, 0.01)) << c.carrierHz;
    EXPECT_EQ(g_IrCapture.result.noCarrier, 0);
    // The kHz result must equal the integer frequency divided by 1000, not a separately rounded
    // value.
    EXPECT_DOUBLE_EQ(g_IrCapture.result.carrierKHz, hz / 1000.0);
  }
}

TEST(CalcCarrier, ZeroPeriodSetsNoCarrier) {
  testsupport::ProgramState state;
  LoadCarrierRecord(nullptr, 0);
  ClearAnalyserResults();
  // The duty is set to a nonzero value first, so the test proves that a zero period resets it to
  // 0.
  state.IrCapture().result.duty = 0.4f;
  EXPECT_EQ(CalcCarrier(), 0u);
  EXPECT_EQ(g_IrCapture.result.noCarrier, 1);
  EXPECT_EQ(g_IrCapture.result.duty, 0.0f);
}

TEST(CalcCarrier, CarrierAbove65kHzDoesNotWrapIntoABand) {
  testsupport::ProgramState state;
  // 16 MHz / 154 = 103896 Hz; cut to 16 bits it would read 38360 Hz and
  // be taken for a 38 kHz NEC frame.
  stSignal signal = NecFrame(0x5A, 0xA5, 0x3C);
  // 103896 is above 65535, the largest value 16 bits can hold.
  signal.carrierHz = 103896;
  Load(signal, {7, 0.0, 0.0});
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.carrierFrequency, 103896u);
  EXPECT_NEAR(AnalyserCarrierKHz(), 103.896, 0.001);
  // No band matches, so the fallback decodes the frame as user-defined; the bits still read 0x3C
  // followed by its complement 0xC3.
  EXPECT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode);
  EXPECT_EQ(LastReceivedBits(32),
            BitText(Join({LsbFirst(0x5A, 8), LsbFirst(0xA5, 8), LsbFirst(0x3C, 8), LsbFirst(0xC3, 8)})));
}

struct stKindLeader {
  std::string name;
  StandardProtocol protocol;
  // Held as a reference to the protocol's leader windows rather than as a copy.
  const analyser::stLeaderWindows& leader;
};

// Every standard protocol's leader, as its description gives it.
std::vector<stKindLeader> KindLeaders() {
  std::vector<stKindLeader> leaders;
  for (int n = 0; n < kStandardProtocolCount; ++n) {
    const auto protocol = static_cast<StandardProtocol>(n);
    // One entry for each protocol number from 0 up to kStandardProtocolCount - 1, named from
    // kStandardProtocolNames.
    leaders.push_back({kStandardProtocolNames[n], protocol, analyser::WindowsOf(protocol).leader});
  }
  return leaders;
}

bool SameRange(const analyser::stRange& a, const analyser::stRange& b) {
  // The bounds are compared exactly; there is no tolerance.
  return a.low == b.low && a.high == b.high;
}

// NEC and NEC_EXT share their leader: one frame, told apart by its address complement.
bool SameLeader(const analyser::stLeaderWindows& a, const analyser::stLeaderWindows& b) {
  return SameRange(a.carrierHz, b.carrierHz) && SameRange(a.mark, b.mark) && SameRange(a.space, b.space) &&
         SameRange(a.space2, b.space2);
}

TEST_F(BandTable, EachKindsLeaderWindowsAreInclusive) {
  using analyser::RowSelects;
  for (const stKindLeader& k : KindLeaders()) {
    const auto& w = k.leader;
    // These are integer midpoints, kept inside the window so that each following check moves only
    // one of carrier, mark or space to an edge.
    const std::uint32_t hz = static_cast<std::uint32_t>((w.carrierHz.low + w.carrierHz.high) / 2);
    const int mark = (w.mark.low + w.mark.high) / 2;
    // The lowest allowed space is a value inside the window, used while the carrier and mark edges
    // are tested.
    const int space = w.space.low;
    EXPECT_TRUE(RowSelects(k.protocol, static_cast<std::uint32_t>(w.carrierHz.low), mark, space)) << k.name;
    EXPECT_TRUE(RowSelects(k.protocol, static_cast<std::uint32_t>(w.carrierHz.high), mark, space)) << k.name;
    // A value one unit outside either edge must be rejected, so each window is inclusive and
    // exactly as wide as its bounds.
    EXPECT_FALSE(RowSelects(k.protocol, static_cast<std::uint32_t>(w.carrierHz.low - 1), mark, space))
        << k.name;
    EXPECT_FALSE(RowSelects(k.protocol, static_cast<std::uint32_t>(w.carrierHz.high + 1), mark, space))
        << k.name;
    EXPECT_TRUE(RowSelects(k.protocol, hz, w.mark.low, space)) << k.name;
    EXPECT_TRUE(RowSelects(k.protocol, hz, w.mark.high, space)) << k.name;
    EXPECT_FALSE(RowSelects(k.protocol, hz, w.mark.low - 1, space)) << k.name;
    EXPECT_FALSE(RowSelects(k.protocol, hz, w.mark.high + 1, space)) << k.name;
    EXPECT_TRUE(RowSelects(k.protocol, hz, mark, w.space.high)) << k.name;
    EXPECT_FALSE(RowSelects(k.protocol, hz, mark, w.space.low - 1)) << k.name;
    // One past the space's upper edge may fall into the second allowed space, so rejection is
    // required only when space2 does not contain it.
    EXPECT_FALSE(RowSelects(k.protocol, hz, mark, w.space.high + 1) && !w.space2.Contains(w.space.high + 1))
        << k.name;
  }
}

// The protocols share carriers: their leaders must not both fit, except the
// 38 kHz leaders of M50560, JVC and NEC (8.0, 8.4 and 9.0 ms), which meet in
// the gaps between them and are told apart by their own checks.
TEST_F(BandTable, OnlyTheCloseLeadersOfM50560JvcAndNecOverlap) {
  using namespace analyser;
  const auto overlap = [](const stRange& a, const stRange& b) {
    // An empty range (low above high) overlaps nothing, so a protocol without a second space never
    // matches through it.
    return a.low <= a.high && b.low <= b.high && a.low <= b.high && b.low <= a.high;
  };
  const auto spacesOverlap = [&](const stLeaderWindows& a, const stLeaderWindows& b) {
    return overlap(a.space, b.space) || overlap(a.space, b.space2) || overlap(a.space2, b.space) ||
           overlap(a.space2, b.space2);
  };
  const auto close = [](StandardProtocol p) {
    return p == kStdM50560 || p == kStdJvc || p == kStdNec || p == kStdNecExt;
  };
  const std::vector<stKindLeader> leaders = KindLeaders();
  for (const stKindLeader& a : leaders) {
    for (const stKindLeader& b : leaders) {
      // The pair is skipped when a protocol meets itself or when two protocols have identical
      // leaders, such as NEC and NEC_EXT.
      if (&a == &b || SameLeader(a.leader, b.leader)) continue;
      const bool both = overlap(a.leader.carrierHz, b.leader.carrierHz) &&
                        overlap(a.leader.mark, b.leader.mark) && spacesOverlap(a.leader, b.leader);
      // Leaders may overlap in carrier, mark and space only when both protocols are in the close
      // set.
      EXPECT_TRUE(!both || (close(a.protocol) && close(b.protocol))) << a.name << " and " << b.name;
    }
  }
}

TEST_F(BandTable, CarriersBetweenTheBandsSelectNoKind) {
  using namespace analyser;
  // Carriers in the gaps between the band edges, plus zero; no protocol's row may accept any of
  // them.
  for (std::uint32_t hz : {0u, 35200u, 36800u, 37200u, 38800u, 39200u, 40800u, 55000u, 57000u}) {
    for (const stKindLeader& k : KindLeaders()) {
      const int mark = (k.leader.mark.low + k.leader.mark.high) / 2;
      EXPECT_FALSE(RowSelects(k.protocol, hz, mark, k.leader.space.low)) << hz << " " << k.name;
    }
  }
}

TEST(DecodeByCarrierBand, ZeroCarrierGoesToTheFallbackAndIsACaptureError) {
  testsupport::ProgramState state;
  Load(NecFrame(0x10, 0xEF, 0x40), {3, 0.1, 50});
  LoadCarrierRecord(nullptr, 0);
  DecodeByCarrierBand();
  EXPECT_EQ(g_IrCapture.result.noCarrier, 1);
  EXPECT_EQ(g_IrCapture.result.carrierFrequency, 0u);
  // A missing carrier counts as a frame error, yet the bits are still decoded by the fallback.
  EXPECT_EQ(g_IrCapture.result.frameError, 1);
  EXPECT_EQ(AnalyserCodeMode(), kUserDefinedCodeMode);  // the fallback still read the bits
  EXPECT_TRUE(AnalyserCaptureErrorFlag());
}

TEST(DecodeByCarrierBand, EveryRunStartsFromClearedResults) {
  testsupport::ProgramState state;
  Load(JvcFrame(0x03, 0x17), {1, 0.0, 0.0});
  DecodeByCarrierBand();
  ASSERT_EQ(AnalyserCodeMode(), CodeModeOf(kStdJvc));

  // The second run has an empty wave; mode, address and command must not keep the JVC values from
  // the first run.
  LoadWaveRecord(nullptr, 0);  // nothing captured
  DecodeByCarrierBand();
  EXPECT_EQ(AnalyserCodeMode(), kCodeModeNone);
  EXPECT_EQ(AnalyserAddress(), 0);
  EXPECT_EQ(AnalyserCommand(), 0);
  EXPECT_TRUE(AnalyserRelearnFlag());
}

}  // namespace
