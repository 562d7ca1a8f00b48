// The host mode: a program on the host reaching the data memory one
// instruction cycle per access, its interrupt routines, HALT, the pause and
// the watchdog reset.
#include "TestChips.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace fwtest;
using fw::Clock;
using fw::CSimulator;
using fw::Fault;

// Clocks per instruction cycle; the start-up after a wake-up is 128 cycles, or 512 clocks.
constexpr Clock kCycle = 4;
constexpr Clock kStartUp = 128 * kCycle;

// A host program's write: the instruction, then its write at the end of its cycle.
void Write(CSimulator& sim, int address, std::uint8_t value) {
  sim.HostModify(address);
  sim.HostWrite(address, value);
}

struct stPause {};  // thrown by the pause hook: the program ends there

// An unexpected pause throws stPause and an unexpected reset throws std::runtime_error, so the
// test ends with an exception.
CSimulator HostSim(const fw::CChipModel& chip) {
  CSimulator sim(fw::stHostCore{}, chip);
  sim.SetHostHooks({[] { throw stPause{}; }, [] { throw std::runtime_error("reset"); }});
  return sim;
}

TEST(SimHost, EveryAccessIsOneInstructionCycle) {
  CSimulator sim = HostSim(PlainChip());
  Write(sim, reg::TMR0C, 0x10);  // T0ON, a count per cycle, from the end of the write's cycle
  EXPECT_EQ(sim.Now(), kCycle);
  std::vector<int> counts;
  // Read in the cycles after the write, the timer gives 0, 1, 2, 3; after the NOP and CLR WDT it
  // reads 6 in the eighth cycle.
  for (int read = 0; read < 4; ++read) counts.push_back(sim.HostRead(reg::TMR0));
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3}));
  sim.HostNop();
  sim.HostClearWdt();
  EXPECT_EQ(sim.HostRead(reg::TMR0), 6);
  EXPECT_EQ(sim.Now(), 8 * kCycle);
  EXPECT_EQ(sim.InstructionsExecuted(), 8u);
}

TEST(SimHost, ReadsGiveThePinsAndModifyTheLatch) {
  CSimulator sim = HostSim(PlainChip());
  Write(sim, reg::PAPU, 0x03);
  Write(sim, reg::PA, 0x00);  // latch 0; PA0, PA1 inputs pulled up
  sim.Press("PA1", "VSS");
  EXPECT_EQ(sim.HostRead(reg::PA) & 0x03, 0x01) << "the pins: PA0 high, PA1 held low";
  EXPECT_EQ(sim.HostModify(reg::PA) & 0x03, 0x00) << "a read-modify-write takes the latch";
  sim.HostWrite(reg::PA, 0x02);
  // Driving 1 against a key to VSS is not reported, as the empty diagnostics below show.
  Write(sim, reg::PAC, 0xFD);  // PA1 an output: its latch, 1, against the key to VSS
  EXPECT_EQ(sim.Register("PA") & 0x02, 0x02);
  EXPECT_TRUE(sim.Diagnostics().empty());
}

TEST(SimHost, ADueInterruptRunsItsRoutineBeforeTheAccess) {
  CSimulator sim = HostSim(PlainChip());
  std::vector<std::uint8_t> intcInRoutine;
  Clock entered = 0;
  sim.SetHostIsr(0x08, [&] {
    entered = sim.Now();
    intcInRoutine.push_back(sim.HostRead(reg::INTC0));
  });
  Write(sim, reg::TMR0, 0xFE);
  Write(sim, reg::INTC0, 0x04);  // T0E, EMI still 0
  Write(sim, reg::TMR0C, 0x10);  // overflow two cycles after this write
  sim.HostNop();
  sim.HostNop();
  sim.HostNop();
  // With EMI 0 the overflow only sets T0F.
  EXPECT_TRUE(intcInRoutine.empty()) << "EMI 0: no interrupt";
  EXPECT_EQ(sim.HostRead(reg::INTC0), 0x24) << "T0F stays set";
  Write(sim, reg::TMR0C, 0x00);
  // With the timer stopped, INTC0 25H sets EMI beside T0E and the pending T0F, so the routine runs
  // before the next access.
  Write(sim, reg::INTC0, 0x25);
  const Clock before = sim.Now();
  sim.HostNop();
  ASSERT_EQ(intcInRoutine.size(), 1u);
  EXPECT_EQ(intcInRoutine[0], 0x04) << "EMI and T0F cleared in the routine";
  EXPECT_EQ(entered, before + 2 * kCycle);
  EXPECT_EQ(sim.Register("INTC0"), 0x05) << "the return sets EMI";
  EXPECT_EQ(sim.Now(), before + (2 + 1 + 2 + 1) * kCycle) << "entry, the routine's read, return, the NOP";
  EXPECT_EQ(sim.StackUsed(), 0);
}

TEST(SimHost, AnInterruptWithoutRoutineIsReported) {
  CSimulator sim = HostSim(PlainChip());
  // A T0F written by the program is a request like any other; with no routine at 008H it is
  // reported.
  Write(sim, reg::INTC0, 0x25);  // T0F set by the program, T0E, EMI
  sim.HostNop();
  sim.HostNop();
  ASSERT_EQ(sim.Diagnostics().size(), 1u);
  EXPECT_EQ(sim.Diagnostics()[0].romAddress, -1);
  EXPECT_EQ(sim.Diagnostics()[0].text, "host: no routine at the interrupt vector 008H");
}

TEST(SimHost, HaltReturnsAfterTheWakeUpAndItsStartUp) {
  CSimulator sim = HostSim(PlainChip());
  Write(sim, reg::WDTC, 0x00);
  Write(sim, reg::PAPU, 0x01);
  Write(sim, reg::PAWU, 0x01);
  // PAWU 01H lets the key on the pulled-up PA0 at clock 10000 wake the chip.
  sim.PressAt(10000, "PA0", "VSS");
  sim.HostHalt();
  ASSERT_EQ(sim.Halts().size(), 1u);
  // The three writes take cycles 1..3, so the HALT's own cycle ends at 16.
  EXPECT_EQ(sim.Halts()[0].halted, 4 * kCycle);
  EXPECT_EQ(sim.Halts()[0].cause, fw::WakeCause::kPin);
  EXPECT_EQ(sim.Now(), 10000 + kStartUp);
  EXPECT_EQ(sim.Register("STATUS") & 0x10, 0x10) << "PDF";
}

TEST(SimHost, ThePauseComesAtItsTimeAlsoWhileTheChipSleeps) {
  CSimulator sim(fw::stHostCore{}, FullChip());
  std::vector<Clock> pauses;
  sim.SetHostHooks({[&] {
                      pauses.push_back(sim.Now());
                      sim.SetHostPause(sim.Now() + 400000);
                    },
                    nullptr});
  // The first pause falls at clock 6, between boundaries, and the hook puts each next pause 400000
  // clocks later.
  sim.SetHostPause(6);
  Write(sim, reg::WDTC, 0x00);
  sim.HostNop();
  EXPECT_TRUE(pauses.empty());
  Write(sim, reg::TBC, 0x80);  // the time base every 4096 sub clock cycles (128 ms)
  // The pause due at 6 is taken at boundary 8, before the access that starts there.
  EXPECT_EQ(pauses, (std::vector<Clock>{8})) << "the first boundary at or after the pause";
  // Sets EMI and the time base's enable; the time base's routine is at 00CH.
  Write(sim, reg::INTC0, 0x09);
  int ticks = 0;
  sim.SetHostIsr(0x0C, [&] { ++ticks; });
  sim.HostHalt();
  // While asleep, the pauses come at exactly 400008 and 800008, and the time base wakes the chip
  // after 1024000 clocks.
  EXPECT_EQ(pauses, (std::vector<Clock>{8, 400008, 800008})) << "asleep at the pause times themselves";
  EXPECT_EQ(sim.Halts()[0].cause, fw::WakeCause::kTimeBase);
  EXPECT_GT(sim.Now(), 1024000);
  EXPECT_EQ(ticks, 0) << "the interrupt waits for the next instruction";
  sim.HostNop();
  EXPECT_EQ(ticks, 1);
}

TEST(SimHost, AWatchdogResetCallsTheResetHook) {
  CSimulator sim(fw::stHostCore{}, PlainChip());
  int resets = 0;
  struct stRestart {};
  sim.SetHostHooks({nullptr, [&] {
                      // The pause hook is null; the reset hook throws to leave the endless NOP
                      // loop.
                      ++resets;
                      throw stRestart{};
                    }});
  Clock restarted = 0;
  try {
    for (;;) sim.HostNop();
  } catch (const stRestart&) {
    restarted = sim.Now();
  }
  EXPECT_EQ(resets, 1);
  // 512000 clocks, within 300.
  EXPECT_NEAR(static_cast<double>(restarted), 8000000.0 * 2048 / 32000, 300);
  ASSERT_FALSE(sim.Diagnostics().empty());
  EXPECT_EQ(sim.Diagnostics()[0].fault, Fault::kWatchdogReset);
  EXPECT_EQ(sim.Register("STATUS") & 0x20, 0x20) << "TO";
  sim.HostNop();
  // After the reset, a NOP starts afresh and does not reset again at once.
  EXPECT_EQ(resets, 1);
}

TEST(SimHost, TheInstructionCoreDoesNotRunInHostMode) {
  CSimulator sim = HostSim(PlainChip());
  // RunFor and Call belong to the instruction core and throw std::logic_error on a host-core
  // simulator.
  EXPECT_THROW(sim.RunFor(10), std::logic_error);
  EXPECT_THROW(sim.Call(0, 0, 100), std::logic_error);
}

}  // namespace
