// Ports and the board: pin levels from the net of closed switches, the latch
// of read-modify-write instructions, pin histories.
#include "TestChips.h"

#include <gtest/gtest.h>

namespace {

using namespace fwtest;
using fw::CSimulator;
using fw::PinLevel;

class SimBoard : public ::testing::Test {
 protected:
  // A one-word ROM that jumps to itself keeps the core running at 000H while the tests drive the
  // pins.
  CSimulator sim{PlainChip(), {enc::Jmp(0)}};
  // PB0 an output at `high`, PA0 an input (pulled up when asked), PA1 an input without pull-up.
  void SetUpPins(bool high, bool pullUp) {
    // The latch is written before PBC so that PB0 drives `high` from the moment it becomes an
    // output. PBC 3EH clears only bit 0, and port A keeps its reset PAC, all inputs.
    sim.WriteData(reg::PB, high ? 0x01 : 0x00);
    sim.WriteData(reg::PBC, 0x3E);
    sim.WriteData(reg::PAPU, pullUp ? 0x01 : 0x00);
  }
};

TEST_F(SimBoard, InputLevelFollowsTheNetOfClosedSwitches) {
  struct stCase {
    const char* name;
    bool pbHigh;
    bool pullUp;
    std::vector<std::pair<const char*, const char*>> keys;
    PinLevel pa0;
  };
  const stCase cases[] = {
      {"nothing, pulled up", false, true, {}, PinLevel::kHigh},
      {"nothing, floating", false, false, {}, PinLevel::kFloating},
      {"key to VSS", false, true, {{"PA0", "VSS"}}, PinLevel::kLow},
      {"key to VSS, no pull-up", false, false, {{"PA0", "VSS"}}, PinLevel::kLow},
      {"key to an output at 0", false, true, {{"PA0", "PB0"}}, PinLevel::kLow},
      {"key to an output at 1", true, false, {{"PA0", "PB0"}}, PinLevel::kHigh},
      {"output at 1 and VSS on the net", true, false, {{"PA0", "PB0"}, {"PA0", "VSS"}}, PinLevel::kLow},
      {"through another input to VSS", false, true, {{"PA0", "PA1"}, {"PA1", "VSS"}}, PinLevel::kLow},
      {"joined to an input without pull-up", false, true, {{"PA0", "PA1"}}, PinLevel::kHigh},
  };
  // Each case sets up the pins, closes its keys and lets one clock pass so the level settles. It
  // then opens the keys and lets another clock pass, so none carry into the next case.
  for (const stCase& test : cases) {
    SetUpPins(test.pbHigh, test.pullUp);
    for (const auto& [a, b] : test.keys) sim.Press(a, b);
    sim.RunUntil(sim.Now() + 1);
    EXPECT_EQ(sim.Level("PA0"), test.pa0) << test.name;
    // A floating pin reads 0 in PA; only kHigh expects bit 0 set.
    EXPECT_EQ(sim.Register("PA") & 0x01, test.pa0 == PinLevel::kHigh ? 1 : 0) << test.name;
    for (const auto& [a, b] : test.keys) sim.Release(a, b);
    sim.RunUntil(sim.Now() + 1);
  }
  // PA0 has no pull-up of its own here. PAPU 02H pulls up PA1, and the key joins the two into one
  // net, so PA0 reads high.
  SetUpPins(false, false);
  sim.Press("PA0", "PA1");
  sim.WriteData(reg::PAPU, 0x02);
  sim.RunUntil(sim.Now() + 1);
  EXPECT_EQ(sim.Level("PA0"), PinLevel::kHigh) << "the pull-up of the other input of the net";
}

TEST_F(SimBoard, UnknownPinsAreRefused) {
  EXPECT_THROW(sim.Press("PB7", "VSS"), std::invalid_argument) << "port B has 6 pins";
  EXPECT_THROW(sim.Press("PC0", "VSS"), std::invalid_argument);
  EXPECT_THROW(sim.Press("PA0", "VDD"), std::invalid_argument);
  EXPECT_THROW(sim.Touch(1, true), std::invalid_argument);
}

// PA1 held low by a key reads 0, yet SET PA.7 keeps its latch at 1: once the key is let go
// and PA1 made an output, it drives 1.
TEST(SimPorts, ReadModifyWriteTakesTheLatch) {
  CRomImage rom(1024);
  // PAC FEH makes PA0 the only output, so MOV A,[PA] reads 01H from the pins while the key holds
  // PA1 low. SET PA.7 then writes back latch 03H | 80H rather than pins 01H | 80H, keeping PA1's
  // latch at 1.
  rom.At(0) << Load(reg::PA, 0x03) << Load(reg::PAC, 0xFE) << enc::MovAm(reg::PA) << enc::MovMa(0x40)
            << enc::SetBit(reg::PA, 7) << enc::Halt() << enc::ClrBit(reg::PAC, 1) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  sim.WriteData(reg::PAPU, 0x02);
  sim.Press("PA1", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(0x40), 0x01) << "PA0 an output at 1, PA1 low on the pin";
  sim.Release("PA1", "VSS");
  // PAPU 06H pulls up PA1 and PA2, and PAWU 04H lets PA2 wake the halted chip, so pressing PA2
  // runs on into CLR PAC.1.
  sim.WriteData(reg::PAPU, 0x06);
  sim.WriteData(reg::PAWU, 0x04);
  sim.Press("PA2", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(100000));
  EXPECT_EQ(sim.Level("PA1"), PinLevel::kHigh);
  EXPECT_EQ(sim.Level("PA7"), PinLevel::kFloating) << "PA7's latch is 1, but it is still an input";
}

TEST(SimPorts, WatchedPinRecordsItsLevels) {
  CRomImage rom(1024);
  // Each change lands at the end of its 4-clock cycle. PA3 becomes an output driving latch 0 when
  // the Load ends at 8, goes high at 12 and low at 20 after the NOP, then returns to its pull-up
  // at 24.
  rom.At(0) << Load(reg::PAC, 0xF7) << enc::SetBit(reg::PA, 3) << enc::Nop() << enc::ClrBit(reg::PA, 3)
            << enc::SetBit(reg::PAC, 3) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  sim.WatchPin("PA3");
  sim.WriteData(0x12, 0x08);  // PAPU3
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  const auto& history = sim.PinHistory("PA3");
  const std::vector<std::pair<fw::Clock, PinLevel>> want = {{0, PinLevel::kFloating}, {0, PinLevel::kHigh},
                                                            {8, PinLevel::kLow},      {12, PinLevel::kHigh},
                                                            {20, PinLevel::kLow},     {24, PinLevel::kHigh}};
  ASSERT_EQ(history.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(history[k].time, want[k].first) << k;
    EXPECT_EQ(history[k].level, want[k].second) << k;
  }
}

}  // namespace
