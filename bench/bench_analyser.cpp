// Decoding full-size capture records (150 pulses, 600 bytes) with each path
// of the analyser, records stored into its buffers the way the document does.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "CaptureSynth.h"
#include "receiver/AnalyserResults.h"
#include "receiver/IrAnalyser.h"

namespace {

using namespace capturesynth;

// Repeats the frame's last pulses (from repeatFrom on) after a 40 ms gap
// until the record is full.
stSignal FillRecord(stSignal signal, std::size_t repeatFrom) {
  // The repeated tail is copied before the loop, so the pulses appended inside it never change
  // what gets repeated.
  const std::vector<stPulse> repeat(signal.pulses.begin() + static_cast<long>(repeatFrom),
                                    signal.pulses.end());
  // A copy is added only when all of it still fits, so the record never grows past
  // kMaxRecordPulses.
  while (signal.pulses.size() + repeat.size() <= kMaxRecordPulses) {
    // The 40 ms gap goes on the pulse just before each new copy, so the final copy keeps the space
    // its frame ended with.
    signal.pulses.back().spaceUs = 40000;
    signal.pulses.insert(signal.pulses.end(), repeat.begin(), repeat.end());
  }
  return signal;
}

// Bit i is set when (7i + i/3) % 3 == 0. For example, i = 0 and i = 5 give 1, while i = 1 to 4
// give 0, so the pattern is fixed but irregular.
std::vector<bool> PatternBits(int count) {
  std::vector<bool> bits;
  for (int i = 0; i < count; ++i) bits.push_back((i * 7 + i / 3) % 3 == 0);
  return bits;
}

stCapture FixedFrameRecord() {
  stSignal signal = NecFrame(0x5A, 0xA5, 0x3C);
  signal.pulses.back().spaceUs = 40000;
  // A 9000/2250 µs pair followed by a 560 µs mark forms the repeat part that FillRecord copies
  // from size() - 2 on.
  signal.pulses.push_back({9000, 2250});
  signal.pulses.push_back({560, 0});
  return Synthesize(FillRecord(signal, signal.pulses.size() - 2), {1, 0.10, 100});
}

stCapture PulseDistanceRecord() {
  return Synthesize(PulseDistanceFrame(PatternBits(148), false), {2, 0.07, 100});
}

stCapture BiphaseRecord() {
  const std::vector<bool> bits = PatternBits(40);
  // A leading true bit goes in front of the 40 pattern bits, so the biphase frame carries 41 bits
  // and FillRecord repeats the whole frame.
  std::vector<bool> withStart{true};
  withStart.insert(withStart.end(), bits.begin(), bits.end());
  const stSignal frame = BiphaseFrame(withStart);
  return Synthesize(FillRecord(frame, 0), {3, 0.10, 40});
}

stCapture AirConditionerRecord() {
  const std::vector<bool> first = PatternBits(35);
  const std::vector<bool> second = PatternBits(37);
  // The same pair of 35-bit and 37-bit parts is given twice.
  return Synthesize(AirConditionerSignal({{first, second}, {first, second}}, false), {4, 0.10, 100});
}

void RunCarrierBand(benchmark::State& state, const stCapture& capture) {
  for (auto _ : state) {
    // The record is loaded again on each pass, so every decode starts from freshly stored buffers
    // and not from an earlier decode's state.
    LoadIntoAnalyser(capture);
    DecodeByCarrierBand();
    benchmark::DoNotOptimize(AnalyserCodeMode());
  }
}

void BM_FixedFrameWithRepeats(benchmark::State& state) { RunCarrierBand(state, FixedFrameRecord()); }
void BM_FallbackPulseDistance148Bits(benchmark::State& state) {
  RunCarrierBand(state, PulseDistanceRecord());
}
void BM_FallbackBiphaseWithRepeats(benchmark::State& state) { RunCarrierBand(state, BiphaseRecord()); }

void BM_AirConditionerTwoFramesWithGaps(benchmark::State& state) {
  const stCapture capture = AirConditionerRecord();
  for (auto _ : state) {
    LoadIntoAnalyser(capture);
    DecodeSignalGeneric();
    benchmark::DoNotOptimize(AnalyserFrameFieldWord(3, 0));
  }
}

// Random 600-byte records through both analysers.
void BM_RandomRecords(benchmark::State& state) {
  // The fixed seed means every run decodes the same 64 random records.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::vector<std::uint8_t>> records(64, std::vector<std::uint8_t>(600));
  for (auto& record : records) {
    for (auto& b : record) b = static_cast<std::uint8_t>(byte(random));
  }
  // The carrier record is built once, outside the timed loop, but it is loaded again on each pass
  // ahead of the wave record.
  const std::vector<std::uint8_t> header = BuildCarrierRecord(38000, 1.0 / 3, 0);
  std::size_t next = 0;
  for (auto _ : state) {
    // The index wraps modulo 64, so the records are used in turn.
    const std::vector<std::uint8_t>& record = records[next++ % records.size()];
    LoadCarrierRecord(header.data(), header.size());
    LoadWaveRecord(record.data(), record.size());
    DecodeByCarrierBand();
    // Both decoders run over the same loaded record.
    DecodeSignalGeneric();
    benchmark::DoNotOptimize(AnalyserDataBitCount());
  }
}

}  // namespace

BENCHMARK(BM_FixedFrameWithRepeats);
BENCHMARK(BM_FallbackPulseDistance148Bits);
BENCHMARK(BM_FallbackBiphaseWithRepeats);
BENCHMARK(BM_AirConditionerTwoFramesWithGaps);
BENCHMARK(BM_RandomRecords);
