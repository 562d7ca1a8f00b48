// A general remote on the touch chip sends the code of the touch key touched,
// for the keys in use and against each key's threshold and the key page's
// sensitivity, as its key mapping's touch rows say; a touch is read as soon as
// a polled pin key, and one begun while a frame goes out is read at its end.
#include "Combinations.h"
#include "GeneralOutput.h"
#include "RemoteRun.h"
#include "SignalAnalysis.h"
#include "TempDir.h"
#include "receiver/StandardProtocols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kTouchUs = 100000;  // each touch lasts 100 ms
constexpr double kGapUs = 300000;    // and the next starts 300 ms later

struct stTouchCase {
  const char* name;
  bool highSensitivity;
  int touchFrequency;
  std::vector<int> keys;        // the touch keys in use
  std::vector<int> thresholds;  // each one's threshold
  // Each touch key 1..8 touched in turn: the code sent, -1 for nothing.
  std::vector<int> sent;
};

void PrintTo(const stTouchCase& c, std::ostream* out) { *out << c.name; }

class TouchRoundTrip : public ::testing::TestWithParam<stTouchCase> {
 protected:
  testsupport::TempDir dir;
};

// A touched key counts 64 (128 with high sensitivity), an untouched one less than 8.
TEST_P(TouchRoundTrip, EachTouchedKeySendsItsCodeWhenItsCountReachesItsThreshold) {
  const stTouchCase& c = GetParam();
  fw::stPackageOffer offer;
  for (const fw::stPackageOffer& candidate : fw::GeneralPackageOffers())
    if (candidate.touch) offer = candidate;
  ASSERT_TRUE(offer.touch) << "no touch chip among the general chips";
  fw::stGeneralRemote remote = fw::RemoteOn(offer, fw::Keypad::Touch, fw::Extent::Most);
  remote.protocol = "NEC";
  remote.address = 0x5A;
  remote.touchKeys = c.keys;
  remote.touchThresholds = c.thresholds;
  remote.highSensitivity = c.highSensitivity;
  remote.touchFrequency = c.touchFrequency;
  remote.codes.clear();
  for (int key : c.keys) remote.codes.push_back(0x10 + key);
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, dir.Path().ToStdString());
  ASSERT_TRUE(made.ok) << made.message;
  fw::CRemoteRun run(remote, made);
  ASSERT_TRUE(run.Built()) << run.BuildReport();

  for (int key = 1; key <= 8; ++key) {
    const double start = (key - 1) * (kTouchUs + kGapUs) + 50000;
    fw::stKeyWire wire;
    wire.touchKey = key;
    run.Hold(wire, start, kTouchUs);
    run.RunUntil(start + kTouchUs + kGapUs);
    std::vector<fw::stIrPulse> pulses;
    for (const fw::stIrPulse& pulse : run.Record().pulses)
      if (pulse.startUs >= start && pulse.startUs < start + kTouchUs + kGapUs) pulses.push_back(pulse);
    const int expected = c.sent[static_cast<std::size_t>(key - 1)];
    if (expected < 0) {
      EXPECT_TRUE(pulses.empty()) << "touch key " << key << " sent " << fw::DescribePulses(pulses, 0, 4);
      continue;
    }
    ASSERT_FALSE(pulses.empty()) << "touch key " << key << " sent nothing";
    const fw::stAnalysed decoded = fw::Analyse(pulses);
    EXPECT_EQ(decoded.codeMode, CodeModeOf(kStdNec)) << "touch key " << key;
    EXPECT_EQ(decoded.address, 0x5A) << "touch key " << key;
    EXPECT_EQ(decoded.command, expected) << "touch key " << key;
  }
  const fw::stRunRecord record = run.Record();
  EXPECT_TRUE(record.diagnostics.empty()) << record.diagnostics.front().text;
  // Asleep once no key is touched, but for the watchdog's polls (each a touch scan long).
  fw::CSimulator& sim = run.Simulator();
  EXPECT_TRUE(sim.RunUntil([&sim] { return sim.Halted(); }, sim.Now() + sim.Microseconds(5000)))
      << "asleep once no key is touched";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TouchRoundTrip,
    ::testing::Values(
        // Keys 2, 5 and 8 in use: 5's threshold above a touched key's count, 8's above any count.
        stTouchCase{"ThreeKeys", false, 0, {2, 5, 8}, {40, 100, 300}, {-1, 0x12, -1, -1, -1, -1, -1, -1}},
        // With high sensitivity a touched key counts 128: key 5 reaches its threshold too.
        stTouchCase{
            "HighSensitivity", true, 2, {2, 5, 8}, {40, 100, 300}, {-1, 0x12, -1, -1, 0x15, -1, -1, -1}},
        // Every key in use, each at the threshold the page writes for a key by default.
        stTouchCase{"AllKeys",
                    false,
                    1,
                    {1, 2, 3, 4, 5, 6, 7, 8},
                    {32, 32, 32, 32, 32, 32, 32, 32},
                    {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18}}),
    [](const auto& info) { return std::string(info.param.name); });

// Touches at random moments, for each touch scan clock (2 ms scans at 1 and 2 MHz, 1 ms at 4 MHz):
// one of 60 ms while the chip sleeps sends its frame from 10 ms after it begins up to 26.2 ms and a
// touch scan's time, as a polled pin key does with its scan's; another begun while that frame goes
// out and held 10 ms past its end sends its own (docs/chip-reference.md, the general remote's keys).
class TouchTiming : public ::testing::TestWithParam<int> {
 protected:
  testsupport::TempDir dir;
};

constexpr double kCountsAfterUs = 10000;
constexpr double kPolledFirstFrameUs = 26200;  // and the scan's time
constexpr double kPastFrameEndUs = 10000;

TEST_P(TouchTiming, ATouchSendsWithinAPollAndOneHeld10msPastAFramesEndIsRead) {
  fw::stGeneralRemote remote;
  for (const fw::stPackageOffer& offer : fw::GeneralPackageOffers())
    if (offer.touch) remote = fw::RemoteOn(offer, fw::Keypad::Touch, fw::Extent::Most);
  remote.protocol = "NEC";  // a frame of 68 ms that ends in a mark
  remote.address = 0x5A;
  remote.touchFrequency = GetParam();
  remote.codes = fw::DistinctCodes(fw::KeyCount(remote), 8);
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, dir.Path().ToStdString());
  ASSERT_TRUE(made.ok) << made.message;
  fw::CRemoteRun run(remote, made);
  ASSERT_TRUE(run.Built()) << run.BuildReport();
  fw::CSimulator& sim = run.Simulator();
  std::uint32_t seed = 0x6B43A9B5u + static_cast<std::uint32_t>(GetParam());
  const auto random = [&seed](double limit) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % 10000 / 10000.0 * limit;
  };
  run.RunUntil(60000);
  for (std::size_t n = 0; n < 24; ++n) {
    const fw::stKeyWire& first = made.keys[n % made.keys.size()];
    const fw::stKeyWire& second = made.keys[(n + 3) % made.keys.size()];
    sim.RunUntil([&sim] { return sim.Halted(); }, sim.Microseconds(run.NowUs() + 300000));
    const double down = run.NowUs() + random(2.5 * 16000);
    run.PressAt(down, first);
    run.RunUntil(down);
    ASSERT_TRUE(run.RunUntilLit(down + 100000)) << "touch key " << first.touchKey << " sent nothing";
    const double sent = run.NowUs();
    EXPECT_GE(sent - down, kCountsAfterUs) << "touch key " << first.touchKey;
    EXPECT_LE(sent - down, kPolledFirstFrameUs + fw::ScanOnce(run.Program(), &first).us)
        << "touch key " << first.touchKey;
    run.ReleaseAt(sent + 1000, first);
    const double secondDown = sent + 2000 + random(60000);
    run.PressAt(secondDown, second);
    // The frame's end: its last mark's, dark for longer than any space of the frame after it.
    while (true) {
      sim.RunUntil([&sim] { return !sim.IrLit(); }, sim.Microseconds(sent + 100000));
      if (!sim.RunUntil([&sim] { return sim.IrLit(); }, sim.Microseconds(run.NowUs() + 5000))) break;
    }
    const fw::stIrPulse last = run.Record().pulses.back();
    const double end = last.startUs + last.markUs;
    run.ReleaseAt(end + kPastFrameEndUs, second);
    EXPECT_TRUE(run.RunUntilLit(end + 30000))
        << "touch key " << second.touchKey << " touched " << (end - secondDown) / 1000
        << " ms before a frame's end and held 10 ms past it sent nothing";
    run.RunUntil(end + 200000);
  }
  const fw::stRunRecord record = run.Record();
  EXPECT_TRUE(record.diagnostics.empty()) << record.diagnostics.front().text;
}

INSTANTIATE_TEST_SUITE_P(ScanClocks, TouchTiming, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "TouchFrequency" + std::to_string(info.param); });

}  // namespace
