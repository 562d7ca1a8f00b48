// The firmware simulator running programs the way the firmware tests do, for
// seconds of chip time: instructions per second of host time ("items").
#include <benchmark/benchmark.h>

#include "ChipModel.h"
#include "Simulator.h"
#include "WordEncoder.h"

namespace {

using namespace fwtest;

constexpr int kIntc0 = 0x0B, kPb = 0x14, kPbc = 0x15, kTmr0 = 0x24, kTmr0c = 0x25, kRemc = 0x26,
              kRempl = 0x27, kRemdl = 0x29;

std::vector<std::uint16_t> Load(int r, int value) { return {enc::MovAx(value), enc::MovMa(r)}; }

// Arithmetic, RAM and a counted inner loop, CLR WDT on every pass.
std::vector<std::uint16_t> BusyLoop() {
  CRomImage rom(1024);
  rom.At(0) << Load(0x40, 0) << Load(0x41, 0) << Load(0x42, 0);
  const int outer = rom.Here();
  rom << enc::ClrWdt() << Load(0x43, 50);
  const int inner = rom.Here();
  rom << enc::MovAm(0x40) << enc::AddAx(3) << enc::MovMa(0x40) << enc::AdcmAm(0x41) << enc::XorAm(0x42)
      << enc::Rlc(0x42) << enc::SnzBit(0x42, 0) << enc::Inc(0x41) << enc::Sdz(0x43) << enc::Jmp(inner)
      << enc::Jmp(outer);
  return rom.Words();
}

// Timer 0 at 1 us counts, 100 us waits polled on T0F.
std::vector<std::uint16_t> TimerWait() {
  CRomImage rom(1024);
  rom.At(0) << Load(kTmr0, 256 - 100) << Load(kTmr0c, 0x10);
  const int wait = rom.Here();
  rom << enc::ClrWdt() << enc::SnzBit(kIntc0, 5) << enc::Jmp(wait) << enc::ClrBit(kIntc0, 5)
      << enc::Jmp(wait);
  return rom.Words();
}

// A 38 kHz carrier switched on and off every 560 us by the timer: a remote sending.
std::vector<std::uint16_t> CarrierFrame() {
  CRomImage rom(1024);
  rom.At(0) << Load(kPbc, 0x3B) << Load(kPb, 0) << Load(kRempl, 211) << Load(kRemdl, 70)
            << Load(kTmr0, 256 - 140) << Load(kTmr0c, 0x12);
  const int mark = rom.Here();
  rom << enc::SetBit(kRemc, 0);
  const int markWait = rom.Here();
  rom << enc::ClrWdt() << enc::SnzBit(kIntc0, 5) << enc::Jmp(markWait) << enc::ClrBit(kIntc0, 5)
      << enc::ClrBit(kRemc, 0);
  const int spaceWait = rom.Here();
  rom << enc::ClrWdt() << enc::SnzBit(kIntc0, 5) << enc::Jmp(spaceWait) << enc::ClrBit(kIntc0, 5)
      << enc::Jmp(mark);
  return rom.Words();
}

// Runs one second of chip time per iteration.
void RunProgram(benchmark::State& state, const std::vector<std::uint16_t>& rom) {
  const fw::CChipModel chip = fw::CChipModel::ByName("QK21A0510");
  fw::CSimulator sim(chip, rom);
  std::uint64_t instructions = 0;
  for (auto _ : state) {
    sim.Reset();
    sim.RunFor(1e6);
    instructions += sim.InstructionsExecuted();
    benchmark::DoNotOptimize(sim.A());
  }
  if (!sim.Diagnostics().empty()) state.SkipWithError(sim.Diagnostics().front().text.c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}

void BM_BusyLoop(benchmark::State& state) { RunProgram(state, BusyLoop()); }
void BM_TimerWait(benchmark::State& state) { RunProgram(state, TimerWait()); }
void BM_CarrierFrame(benchmark::State& state) { RunProgram(state, CarrierFrame()); }

BENCHMARK(BM_BusyLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerWait)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarrierFrame)->Unit(benchmark::kMillisecond);

}  // namespace
