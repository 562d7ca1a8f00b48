// Timer 0 and the carrier generator with the IR LED on either output.
#include "TestChips.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace fwtest;
using fw::Clock;
using fw::CSimulator;
using fw::IrWiring;
using fw::stIrEdge;

bool T0f(CSimulator& sim) { return sim.Register("INTC0") & 0x20; }

std::vector<std::uint16_t> Nops(int count) { return std::vector<std::uint16_t>(count, enc::Nop()); }

TEST(SimTimer, OverflowsAfterTheCountTimesThePrescaler) {
  CRomImage rom(1024);
  rom.Fill(0, 1023, enc::Nop());
  rom.At(0) << Load(reg::TMR0, 256 - 10) << Load(reg::TMR0C, 0x12);  // T0ON, prescaler 4
  CSimulator sim(PlainChip(), rom.Words());
  // Started at the end of the 4th instruction (16); 10 counts of 4 cycles of 4 clocks.
  const Clock overflow = 16 + 10 * 16;
  sim.RunUntil(overflow - 4);
  EXPECT_FALSE(T0f(sim));
  EXPECT_EQ(sim.Register("TMR0"), 255);
  sim.RunUntil(overflow);
  EXPECT_TRUE(T0f(sim));
  EXPECT_EQ(sim.Register("TMR0"), 256 - 10) << "reloaded from the preload";
  sim.WriteData(reg::INTC0, 0x00);
  sim.RunUntil(2 * overflow - 16 - 4);
  EXPECT_FALSE(T0f(sim));
  sim.RunUntil(2 * overflow - 16);
  EXPECT_TRUE(T0f(sim)) << "the next overflow after another 10 counts";
}

// The timer's registers and bits are the description's: elsewhere, with its prescaler in other bits,
// it counts as the family's timer does; a description without a bit the timer needs, or with it in
// another register, is refused.
TEST(SimTimer, RegistersAndBitsAreTheDescriptions) {
  const std::vector<std::pair<std::string, std::string>> moved = {
      {"TMR0=24H,00H", "TMR0=39H,00H"},     {"TMR0C=25H,00H", "TMR0C=3AH,00H"},
      {"T0ON=TMR0C.4", "T0ON=TMR0C.0"},     {"T0PSC2=TMR0C.2", "T0PSC2=TMR0C.7"},
      {"T0PSC1=TMR0C.1", "T0PSC1=TMR0C.6"}, {"T0PSC0=TMR0C.0", "T0PSC0=TMR0C.5"}};
  CRomImage rom(2048);
  rom.Fill(0, 2047, enc::Nop());
  rom.At(0) << Load(0x39, 256 - 10) << Load(0x3A, 0x41);  // T0ON, prescaler 4
  CSimulator sim(ChipFrom(Replaced(FullChipDescription(), moved)), rom.Words());
  const Clock overflow = 16 + 10 * 16;
  sim.RunUntil(overflow - 4);
  EXPECT_FALSE(T0f(sim));
  EXPECT_EQ(sim.Register("TMR0"), 255);
  sim.RunUntil(overflow);
  EXPECT_TRUE(T0f(sim));
  EXPECT_EQ(sim.ReadData(0x24), 0) << "nothing at the family's address";

  const struct {
    std::vector<std::pair<std::string, std::string>> changes;
    const char* message;
  } refused[] = {
      {{{"T0ON=TMR0C.4", "T0ON=REMC.3"}}, "bit T0ON in REMC, the family has it in TMR0C"},
      {{{"T0PSC1=TMR0C.1\n", ""}}, "register TMR0C without its bit T0PSC1"},
      {{{"T0PSC1=TMR0C.1", "T0PSC1=TMR0C.3"}}, "field at T0PSC1 are not in a row"},
      {{{"TMR0C=25H,00H", "TMR0C=26H,00H"}}, "register REMC at 26H is given twice or shares its address"},
  };
  for (const auto& c : refused) {
    try {
      CSimulator other(ChipFrom(Replaced(FullChipDescription(), c.changes)), rom.Words());
      ADD_FAILURE() << c.message << ": not refused";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(SimTimer, PreloadWhileRunningWaitsForTheOverflowAndStopHoldsTheCount) {
  CRomImage rom(1024);
  rom.Fill(0, 1023, enc::Nop());
  rom.At(0) << Load(reg::TMR0, 0xF0) << Load(reg::TMR0C, 0x10);
  CSimulator sim(PlainChip(), rom.Words());
  const Clock overflow = 16 + 16 * 4;
  sim.RunUntil(40);
  sim.WriteData(reg::TMR0, 0x80);
  EXPECT_EQ(sim.Register("TMR0"), 0xF6) << "the count goes on";
  sim.RunUntil(overflow);
  EXPECT_TRUE(T0f(sim));
  EXPECT_EQ(sim.Register("TMR0"), 0x80);
  sim.RunUntil(overflow + 20);
  sim.WriteData(reg::TMR0C, 0x00);
  sim.WriteData(reg::INTC0, 0x00);
  sim.RunUntil(overflow + 4000);
  EXPECT_EQ(sim.Register("TMR0"), 0x85);
  EXPECT_FALSE(T0f(sim));
}

// The program of the carrier cases: PB2 (REM) an output at 0, P = 211, D = 70, REMC written,
// `gap` NOPs, REMC cleared, HALT.
struct stBurstProgram {
  static constexpr int kSetUp = 12;  // instructions before REMC is written
  int remc = 0x01;
  int gap = 110;
  Clock Start() const { return (kSetUp + 2) * 4; }
  Clock End() const { return Start() + (gap + 1) * 4; }
  std::vector<std::uint16_t> Rom() const {
    CRomImage rom(1024);
    // The REM pin (PB2) an input between bursts, as a program leaves it for either wiring.
    rom.At(0) << Load(reg::PBC, 0x3F) << Load(reg::PB, 0x00) << Load(reg::REMPL, 211) << Load(reg::REMPH, 0)
              << Load(reg::REMDL, 70) << Load(reg::REMDH, 0) << Load(reg::REMC, remc) << Nops(gap)
              << enc::Clr(reg::REMC) << enc::Halt();
    return rom.Words();
  }
};

TEST(SimCarrier, BurstStartsAtTheRemenWriteAndIsCutAtOnce) {
  const stBurstProgram program;
  CSimulator sim(PlainChip(), program.Rom());
  sim.WireIrLed(IrWiring::kRem);
  ASSERT_TRUE(sim.RunUntilHalt(10000));
  const Clock t = program.Start();
  ASSERT_EQ(program.End() - t, 444) << "the cut falls 22 clocks into the third period's active time";
  const std::vector<stIrEdge> want = {{t, true},        {t + 70, false}, {t + 211, true},
                                      {t + 281, false}, {t + 422, true}, {t + 444, false}};
  const std::vector<stIrEdge> edges = sim.IrEdges();
  ASSERT_EQ(edges.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(edges[k].time, want[k].time) << k;
    EXPECT_EQ(edges[k].lit, want[k].lit) << k;
  }
  const auto bursts = sim.IrBursts();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(bursts[0].carrier);
  EXPECT_EQ(bursts[0].start, t);
  EXPECT_EQ(bursts[0].end, t + 444);
  EXPECT_EQ(bursts[0].period, 211);
  EXPECT_EQ(bursts[0].active, 70);
  EXPECT_TRUE(bursts[0].ended);
}

struct stWiringCase {
  const char* name;
  int remc;
  IrWiring wiring;
  bool lights;
  Clock firstEdge;  // after the burst's start
};

void PrintTo(const stWiringCase& test, std::ostream* out) { *out << test.name; }

class CarrierWiringTest : public ::testing::TestWithParam<stWiringCase> {};

TEST_P(CarrierWiringTest, OnlyTheChosenOutputLightsTheLed) {
  const stWiringCase& test = GetParam();
  stBurstProgram program;
  program.remc = test.remc;
  CSimulator sim(PlainChip(), program.Rom());
  sim.WireIrLed(test.wiring);
  ASSERT_TRUE(sim.RunUntilHalt(10000));
  const auto edges = sim.IrEdges();
  if (!test.lights) {
    EXPECT_TRUE(edges.empty());
    EXPECT_TRUE(sim.IrBursts().empty());
    return;
  }
  ASSERT_FALSE(edges.empty());
  EXPECT_EQ(edges.front().time, program.Start() + test.firstEdge);
  EXPECT_FALSE(edges.back().lit);
  EXPECT_EQ(sim.IrBursts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarrierWiringTest,
    ::testing::Values(stWiringCase{"RemPinOnRemLed", 0x01, IrWiring::kRem, true, 0},
                      // The push-pull output is low between the active parts: an LED from VDD lights then.
                      stWiringCase{"RemPinOnDriverLed", 0x01, IrWiring::kRemDrv, true, 70},
                      stWiringCase{"DriverOnDriverLed", 0x03, IrWiring::kRemDrv, true, 0},
                      // The sink never drives the pin high: an LED to VSS stays dark.
                      stWiringCase{"DriverOnRemLed", 0x03, IrWiring::kRem, false, 0},
                      stWiringCase{"InvertedRemPin", 0x05, IrWiring::kRem, true, 70}),
    [](const auto& info) { return std::string(info.param.name); });

// The carrier reaches the REM pin alone: an LED on another pin sees that pin's port output only.
TEST(SimCarrier, AnLedOnAnotherPinSeesItsPortNotTheCarrier) {
  stBurstProgram program;
  program.remc = 0x01;
  CSimulator sim(PlainChip(), program.Rom());
  sim.WireIrLed(IrWiring::kRem, "PB1");
  ASSERT_TRUE(sim.RunUntilHalt(10000));
  EXPECT_TRUE(sim.IrBursts().empty()) << "the burst went out on the REM pin";
  sim.WriteData(reg::PBC, 0x3D);  // PB1 an output
  sim.WriteData(reg::PB, 0x02);   // at 1
  EXPECT_TRUE(sim.IrLit()) << "a port output at 1 lights an LED from the pin to VSS";
}

// A chip whose description names a second carrier pin: the generator drives both, so the burst
// reaches an LED on either and neither reads as an input meanwhile; a name that is no port pin is refused.
TEST(SimCarrier, EveryCarrierPinOfTheDescriptionCarriesTheBurst) {
  std::ifstream in(fw::CChipModel::DescriptionFolder() + "/QK21A0510.ini");
  const std::string plain((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const fw::CChipModel chip = ChipFrom(Replaced(plain, {{"RemPin=PB2", "RemPin=PB2,PB1"}}));
  const stBurstProgram program;
  for (const char* pin : {"PB2", "PB1"}) {
    CSimulator sim(chip, program.Rom());
    sim.WireIrLed(IrWiring::kRem, pin);
    sim.RunUntil(program.Start() + 10);
    EXPECT_EQ(sim.Level(pin), fw::PinLevel::kCarrier) << pin;
    EXPECT_EQ(sim.Level("PB0"), fw::PinLevel::kFloating) << "no carrier pin";
    ASSERT_TRUE(sim.RunUntilHalt(10000));
    const auto bursts = sim.IrBursts();
    ASSERT_EQ(bursts.size(), 1u) << pin;
    EXPECT_TRUE(bursts[0].carrier);
    EXPECT_EQ(bursts[0].start, program.Start());
  }
  try {
    ChipFrom(Replaced(plain, {{"RemPin=PB2", "RemPin=PB2,VDD"}}));
    ADD_FAILURE() << "not refused";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("the REM pin VDD is no port pin"), std::string::npos)
        << error.what();
  }
}

// REMPL written 48 clocks into the first period; REMC rewritten with REMEN on before the change,
// a port write after it: the new period goes on.
TEST(SimCarrier, NewPeriodTakesEffectAtTheNextPeriod) {
  CRomImage rom(1024);
  rom.At(0) << Load(reg::PBC, 0x3B) << Load(reg::PB, 0x00) << Load(reg::REMPL, 211) << Load(reg::REMDL, 70)
            << enc::SetBit(reg::REMC, 0) << Nops(10) << Load(reg::REMPL, 100) << enc::SetBit(reg::REMC, 0)
            << Nops(60) << enc::SetBit(reg::PB, 0) << Nops(140) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(10000));
  const Clock t = 8 * 4 + 4;
  const auto edges = sim.IrEdges(t, t + 750);
  std::vector<Clock> want = {t, t + 70};
  for (Clock start = t + 211; start < t + 750; start += 100) {
    want.push_back(start);
    if (start + 70 < t + 750) want.push_back(start + 70);
  }
  ASSERT_EQ(edges.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(edges[k].time, want[k]) << k;
  const auto bursts = sim.IrBursts();
  ASSERT_EQ(bursts.size(), 1u) << "one burst across the change";
}

TEST(SimCarrier, SteadyLitLedIsReportedAsSuch) {
  CRomImage rom(1024);
  rom.At(0) << Load(reg::PBC, 0x3B) << enc::SetBit(reg::PB, 2) << Nops(9) << enc::ClrBit(reg::PB, 2)
            << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  const auto bursts = sim.IrBursts();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_FALSE(bursts[0].carrier);
  EXPECT_EQ(bursts[0].start, 12);
  EXPECT_EQ(bursts[0].end, 12 + 40);
}

}  // namespace
