// HALT and its wake-ups, the watchdog, the time base and the sub clock.
#include "TestChips.h"

#include <gtest/gtest.h>

namespace {

using namespace fwtest;
using fw::Clock;
using fw::CSimulator;
using fw::Fault;
using fw::WakeCause;

// The start-up is 128 cycles of 4 clocks, and it lies between the wake-up and the next
// instruction.
constexpr Clock kStartUp = 128 * 4;
// 2048 of these ticks, 512000 clocks, make 64 ms, so 1 s is 8000000 clocks and 32000 ticks.
constexpr Clock kSubTick = 250;  // clocks of one LIRC cycle

// A key between pins a and b, with the PAPU and PBC values that decide whether pressing it pulls
// the wake input PA0 low.
struct stKeyWakeCase {
  const char* name;
  int pullUps;  // PAPU
  int pbc;      // PB0 is the other end of the PA0-PB0 key
  const char* a;
  const char* b;
  bool wakes;
};

void PrintTo(const stKeyWakeCase& test, std::ostream* out) { *out << test.name; }

class KeyWakeTest : public ::testing::TestWithParam<stKeyWakeCase> {};

// PA0 wakes; a key pressed 1000 clocks into HALT; after the wake-up, 55H into 40H and HALT again.
TEST_P(KeyWakeTest, FallingEdgeOfAWakeInputWakesAfterTheStartUp) {
  const stKeyWakeCase& test = GetParam();
  CRomImage rom(1024);
  rom.At(0) << Load(reg::PAPU, test.pullUps) << Load(reg::PAWU, 0x01) << Load(reg::PB, 0x00)
            << Load(reg::PBC, test.pbc) << enc::Halt() << Load(0x40, 0x55) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  const Clock halted = sim.Halts().front().halted;
  // Four Loads are 8 instructions, so the HALT is the 9th and ends at clock 36.
  EXPECT_EQ(halted, 9 * 4);
  sim.PressAt(halted + 1000, test.a, test.b);
  const bool again = sim.RunUntilHalt(halted + 100000);
  EXPECT_EQ(again, test.wakes);
  if (!test.wakes) {
    EXPECT_TRUE(sim.Halted());
    EXPECT_EQ(sim.Halts().front().woke, fw::kNever);
    return;
  }
  const fw::stHaltRecord& record = sim.Halts().front();
  EXPECT_EQ(record.cause, WakeCause::kPin);
  EXPECT_EQ(record.woke, halted + 1000);
  EXPECT_EQ(record.resumed, halted + 1000 + kStartUp);
  // The Load after HALT is two instructions and the HALT a third.
  EXPECT_EQ(sim.Halts().back().halted, record.resumed + 3 * 4) << "the instruction after HALT goes on";
  EXPECT_EQ(sim.ReadData(0x40), 0x55);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyWakeTest,
    ::testing::Values(stKeyWakeCase{"KeyToVss", 0x01, 0x3F, "PA0", "VSS", true},
                      stKeyWakeCase{"KeyToVssWithoutPullUp", 0x00, 0x3F, "PA0", "VSS", false},
                      stKeyWakeCase{"KeyToAnOutputAtZero", 0x01, 0x3E, "PA0", "PB0", true},
                      stKeyWakeCase{"KeyToAnInput", 0x01, 0x3F, "PA0", "PB0", false},
                      stKeyWakeCase{"KeyOnAPinThatDoesNotWake", 0x03, 0x3F, "PA1", "VSS", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A key that went down while the chip ran ends the HALT at once; one pressed and released while it
// ran leaves nothing behind.
TEST(SimPower, WakeInputLowAtHaltWakesAtOnce) {
  CRomImage rom(1024);
  rom.At(0) << Load(reg::PAPU, 0x01) << Load(reg::PAWU, 0x01) << enc::Halt() << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  sim.Press("PA0", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  ASSERT_EQ(sim.Halts().size(), 1u);
  EXPECT_EQ(sim.Halts()[0].cause, WakeCause::kPin);
  // A pin already low when HALT runs wakes the chip with no edge.
  EXPECT_EQ(sim.Halts()[0].woke, sim.Halts()[0].halted) << "the HALT ends at once";
  // In the start-up: released, pressed and released again.
  sim.ReleaseAt(sim.Now() + 100, "PA0", "VSS");
  sim.PressAt(sim.Now() + 200, "PA0", "VSS");
  sim.ReleaseAt(sim.Now() + 300, "PA0", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(sim.Now() + 10000));
  sim.RunUntil(sim.Now() + 200000);
  EXPECT_TRUE(sim.Halted());
  EXPECT_EQ(sim.Halts().size(), 2u);
}

TEST(SimPower, TimerStopsDuringHalt) {
  CRomImage rom(1024);
  // TMR0C 0x10 sets T0ON with no prescaler, so TMR0 counts one per cycle: it reads 1 at the HALT.
  rom.At(0) << Load(reg::PAPU, 0x01) << Load(reg::PAWU, 0x01) << Load(reg::TMR0C, 0x10) << enc::Halt()
            << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  const std::uint8_t atHalt = sim.Register("TMR0");
  EXPECT_EQ(atHalt, 1);
  sim.PressAt(sim.Now() + 5000, "PA0", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(100000));
  // The 5000 clocks in HALT and the start-up add nothing. Only the cycle after resuming counts,
  // which gives 2.
  EXPECT_EQ(sim.Register("TMR0"), 2) << "one cycle counted after the start-up, none during HALT";
  // TMR0 never reaches an overflow, so T0F stays clear.
  EXPECT_EQ(sim.Register("INTC0") & 0x20, 0);
}

TEST(SimPower, WatchdogWakesFromHaltWithToAndPdf) {
  CRomImage rom(1024);
  rom.At(0) << enc::Halt() << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  // Bit 4 is set by the HALT and bit 5 is still clear.
  EXPECT_EQ(sim.Register("STATUS"), 0x10);
  ASSERT_TRUE(sim.RunUntilHalt(2000000));
  const fw::stHaltRecord& record = sim.Halts().front();
  EXPECT_EQ(record.cause, WakeCause::kWatchdog);
  EXPECT_EQ(record.woke, 2048 * kSubTick) << "64 ms: 2^11 LIRC cycles (WS = 3)";
  EXPECT_EQ(sim.Register("STATUS") & 0x30, 0x10) << "the second HALT cleared TO";
  EXPECT_EQ(sim.Halts().back().halted, record.resumed + 4);
  // A time-out during HALT wakes the chip and logs no reset.
  EXPECT_TRUE(sim.Diagnostics().empty());
}

// A key wakes the chip 100 clocks before the watchdog times out: the time-out falls in the start-up,
// before any instruction runs, and resets nothing.
TEST(SimPower, WatchdogTimeOutInTheStartUpDoesNotReset) {
  CRomImage rom(1024);
  rom.At(0) << Load(reg::PAPU, 0x01) << Load(reg::PAWU, 0x01) << enc::Halt() << Load(0x41, 0x99)
            << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  const Clock timeOut = 2048 * kSubTick;
  // The 512-clock start-up from timeOut - 100 covers the time-out at timeOut.
  sim.PressAt(timeOut - 100, "PA0", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(timeOut + 10000));
  EXPECT_TRUE(sim.Diagnostics().empty());
  EXPECT_EQ(sim.Halts().front().cause, WakeCause::kPin);
  EXPECT_EQ(sim.ReadData(0x41), 0x99) << "the instruction after HALT ran";
  EXPECT_EQ(sim.Halts().size(), 2u);
}

// A WDTC value and the clock of the reset it gives. The low three bits n select 2^(8+n) ticks:
// 0x80 gives 256, 0x83 gives 2048 and 0x87 gives 32768.
struct stWatchdogCase {
  int wdtc;
  Clock resetAt;
};

void PrintTo(const stWatchdogCase& test, std::ostream* out) { *out << "WDTC " << test.wdtc; }

class WatchdogResetTest : public ::testing::TestWithParam<stWatchdogCase> {};

// A loop without CLR WDT; after the reset, TO = 1 leads past the loop.
TEST_P(WatchdogResetTest, TimeOutWhileRunningResets) {
  const stWatchdogCase& test = GetParam();
  CRomImage rom(1024);
  // The words are SNZ at 0, JMP 3 at 1, JMP 6 at 2, the WDTC Load at 3..4, JMP 5 at 5, the 41H
  // Load at 6..7 and HALT at 8. With TO clear the program loops at 5, and after the reset it skips
  // to 6.
  rom.At(0) << enc::SnzBit(reg::STATUS, 5) << enc::Jmp(3) << enc::Jmp(6) << Load(reg::WDTC, test.wdtc)
            << enc::Jmp(5) << Load(0x41, 0x99) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  sim.WriteData(0x40, 7);
  ASSERT_TRUE(sim.RunUntilHalt(test.resetAt + 10000));
  ASSERT_EQ(sim.Diagnostics().size(), 1u);
  const fw::stDiagnostic& reset = sim.Diagnostics().front();
  EXPECT_EQ(reset.fault, Fault::kWatchdogReset);
  EXPECT_EQ(reset.clock, test.resetAt);
  EXPECT_EQ(sim.ReadData(0x41), 0x99);
  EXPECT_EQ(sim.ReadData(0x40), 7) << "the RAM keeps its content";
  EXPECT_EQ(sim.Register("WDTC"), 0x83) << "registers back to their reset values";
  // The route from the reset vector to HALT takes fewer than 10 cycles.
  EXPECT_GE(sim.Halts().front().halted, test.resetAt);
  EXPECT_LT(sim.Halts().front().halted, test.resetAt + 40);
}

INSTANTIATE_TEST_SUITE_P(Table, WatchdogResetTest,
                         ::testing::Values(stWatchdogCase{0x83, 2048 * kSubTick},
                                           stWatchdogCase{0x80, 256 * kSubTick},
                                           stWatchdogCase{0x87, 32768 * kSubTick}));

TEST(SimPower, ClrWdtKeepsTheWatchdogFromResetting) {
  CRomImage rom(1024);
  rom.At(0) << enc::ClrWdt() << enc::Jmp(0);
  CSimulator sim(PlainChip(), rom.Words());
  sim.RunFor(300000);
  EXPECT_TRUE(sim.Diagnostics().empty());
  CRomImage off(1024);
  // Words 0..1 are the Load, so Jmp(2) spins in place.
  off.At(0) << Load(reg::WDTC, 0x03) << enc::Jmp(2);
  CSimulator disabled(PlainChip(), off.Words());
  disabled.RunFor(300000);
  EXPECT_TRUE(disabled.Diagnostics().empty()) << "WDTEN = 0 stops the watchdog";
}

// HALT, clear TBF, HALT again: the wake-ups are the time base's periods.
std::vector<Clock> TimeBaseWakes(int smod, int tbc, Clock until) {
  CRomImage rom(2048);
  // WDTC 0 keeps watchdog wake-ups out of the record, and INTC0 0x08 enables the time base.
  rom.At(0) << Load(reg::WDTC, 0x00) << Load(reg::SMOD, smod) << Load(reg::INTC0, 0x08)
            << Load(reg::TBC, tbc);
  const int loop = rom.Here();
  // Clearing bit 6 (TBF) is needed: a HALT with TBF and TBE still set wakes at once (see
  // HaltWithTbfAndTbeAlreadySetWakesAtOnce).
  rom << enc::Halt() << enc::ClrBit(reg::INTC0, 6) << enc::Jmp(loop);
  CSimulator sim(FullChip(), rom.Words());
  sim.RunUntil(until);
  std::vector<Clock> wakes;
  for (const auto& record : sim.Halts()) {
    // The last HALT is still waiting when the run stops.
    if (record.woke == fw::kNever) break;
    EXPECT_EQ(record.cause, WakeCause::kTimeBase);
    wakes.push_back(record.woke);
  }
  return wakes;
}

TEST(SimPower, TimeBaseWakesEveryPeriod) {
  // TBC 0x81 gives 8192 ticks, 2048000 clocks, so 5000000 clocks hold two wake-ups.
  const auto wakes = TimeBaseWakes(0x00, 0x81, 5000000);
  ASSERT_EQ(wakes.size(), 2u);
  EXPECT_EQ(wakes[0], 8192 * kSubTick) << "2^13 LIRC cycles with TBS = 1";
  EXPECT_EQ(wakes[1], 2 * 8192 * kSubTick);
}

TEST(SimPower, CrystalTakesOverOnceSettled) {
  // TBC 0x80 gives 4096 ticks, 1024000 clocks, while the LIRC drives the time base.
  const auto wakes = TimeBaseWakes(0x03, 0x80, 10000000);
  ASSERT_GE(wakes.size(), 9u);
  EXPECT_EQ(wakes[0], 4096 * kSubTick) << "LIRC until the crystal has run 1 s";
  EXPECT_EQ(wakes[6], 7 * 4096 * kSubTick);
  // After 1 s the sub clock has counted 32000 LIRC cycles; the next period ends at 32768, 768
  // crystal cycles later, and then every 4096 of them: 0.125 s.
  // LXTEN was set at the end of the 4th instruction (16).
  EXPECT_EQ(wakes[7], 16 + 8000000 + Clock{768} * 8000000 / 32768);
  // 4096 crystal cycles × 8000000 / 32768 clocks = 1000000 clocks.
  EXPECT_EQ(wakes[8] - wakes[7], 1000000);
}

TEST(SimPower, HaltWithTbfAndTbeAlreadySetWakesAtOnce) {
  CRomImage rom(2048);
  // INTC0 0x48 sets TBE and TBF together. The HALT at clock 12 then wakes at once.
  rom.At(0) << Load(reg::INTC0, 0x48) << enc::Halt() << enc::Halt();
  CSimulator sim(FullChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  ASSERT_TRUE(sim.RunUntilHalt(2000));
  EXPECT_EQ(sim.Halts().front().woke, 3 * 4);
  EXPECT_EQ(sim.Halts().front().cause, WakeCause::kTimeBase);
}

TEST(SimPower, TimeBaseInterruptAfterTheWakeUp) {
  CRomImage rom(2048);
  rom.At(0) << enc::Jmp(0x10);
  rom.At(0x0C) << Load(0x40, 0x0C) << enc::Halt();
  // INTC0 0x09 is TBE and bit 0. The wake-up from the second HALT leads to the code at 0CH, which
  // marks 40H and halts.
  rom.At(0x10) << Load(reg::WDTC, 0x00) << Load(reg::INTC0, 0x09) << Load(reg::TBC, 0x80) << enc::Halt()
               << enc::Halt();
  CSimulator sim(FullChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  ASSERT_TRUE(sim.RunUntilHalt(2000000));
  EXPECT_EQ(sim.ReadData(0x40), 0x0C);
  // Of the 5 cycles, the Load at 0CH and its HALT take 3, and 2 go to reaching 0CH.
  EXPECT_EQ(sim.Halts().back().halted, sim.Halts().front().resumed + (2 + 2 + 1) * 4);
}

}  // namespace
