// The touch keys, the LCD, the voltage detector and the A/D converter, on the
// test description with every peripheral.
#include "TestChips.h"

#include <gtest/gtest.h>

namespace {

using namespace fwtest;
using fw::Clock;
using fw::CSimulator;

// One row of the touch scan table: the TKC bits the row adds, the scan's expected length in clocks
// and the count the touched key 1 must reach.
struct stTouchCase {
  const char* name;
  int tkc;  // written with TKST | TKON
  Clock scan;
  int touchedCount;
};

void PrintTo(const stTouchCase& test, std::ostream* out) { *out << test.name; }

class TouchScanTest : public ::testing::TestWithParam<stTouchCase> {};

// Keys 1 and 2 scanned, key 1 touched; the program waits for TKRCOV and halts.
TEST_P(TouchScanTest, CountsAtTheEndOfTheScan) {
  const stTouchCase& test = GetParam();
  CRomImage rom(2048);
  // Each Load is two one-cycle instructions of 4 clocks, so the scan starts when TKC is written at
  // clock 16, the value that `end` adds the scan length to.
  rom.At(0) << Load(reg::TKEN, 0x03) << Load(reg::TKC, test.tkc | 0x41);
  const int wait = rom.Here();
  rom << enc::SnzBit(reg::TKC, 7) << enc::Jmp(wait) << enc::MovAm(reg::TKC) << enc::MovMa(0x40)
      << Load(reg::TKC, 0x01) << enc::Halt();
  CSimulator sim(FullChip(), rom.Words());
  sim.Touch(1, true);
  ASSERT_TRUE(sim.RunUntilHalt(100000));
  // For the FourMegahertz row, end = 16 + 8000 = 8016.
  const Clock end = 16 + test.scan;
  const Clock halted = sim.Halts().front().halted;
  // SNZ taken (2 cycles), 4 MOVs and HALT after the poll that sees TKRCOV.
  EXPECT_GE(halted, end + 7 * 4);
  // With less than 12 clocks of slack, the poll that sees the flag must come within one pass of
  // the SNZ/JMP loop after the scan ends.
  EXPECT_LT(halted, end + 7 * 4 + 12) << "TKRCOV seen at the first poll after the scan";
  // Bit 6 is gone and bit 7 is set, while the low nibble and bit 0 stay. For HighSensitivity
  // (0x02) the byte is 0x80 | 0x02 | 0x01 = 0x83.
  EXPECT_EQ(sim.ReadData(0x40), 0x80 | (test.tkc & 0x0F) | 0x01) << "TKST cleared, TKRCOV set";
  EXPECT_EQ(sim.Register("TKC"), 0x01) << "writing TKC clears TKRCOV";
  // Only bit 1 of tkc changes the count: 0x02 doubles it to 128, while 0x08 halves the scan to
  // 8000 clocks and keeps 64.
  EXPECT_EQ(sim.Register("TKCNT1"), test.touchedCount);
  // Key 2 is scanned but never touched, so its count stays near zero.
  EXPECT_LE(sim.Register("TKCNT2"), 7);
  // TKEN 0x03 enables keys 1 and 2 only, so key 3 is left out of the scan.
  EXPECT_EQ(sim.Register("TKCNT3"), 0) << "a key not taken keeps its count";
}

// The row's name becomes the test's name through the last argument.
INSTANTIATE_TEST_SUITE_P(Table, TouchScanTest,
                         ::testing::Values(stTouchCase{"OneMegahertz", 0x00, 16000, 64},
                                           stTouchCase{"HighSensitivity", 0x02, 16000, 128},
                                           stTouchCase{"FourMegahertz", 0x08, 8000, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimTouch, ReleasedKeyCountsLow) {
  CRomImage rom(2048);
  // Two Loads fill words 0..3, so Jmp(4) jumps to itself and the program spins while the scan
  // runs.
  rom.At(0) << Load(reg::TKEN, 0x01) << Load(reg::TKC, 0x41) << enc::Jmp(4);
  CSimulator sim(FullChip(), rom.Words());
  sim.Touch(1, true);
  // The key is released at clock 10000, before the scan ends at 16 + 16000.
  sim.TouchAt(10000, 1, false);
  sim.RunUntil(20000);
  EXPECT_LE(sim.Register("TKCNT1"), 7) << "the count is taken at the end of the scan";
}

// SEG0 lights COM0 and COM2 (its COM3 bit has no COM pin on), SEG1 COM1; SEG2 has bits but its pin
// is not on.
TEST(SimLcd, SegmentLitWhileEnabledWithBothPinsAndItsBit) {
  CRomImage rom(2048);
  // BP 1 selects bank 1, and the writes go through MP1/IAR1 to LCD RAM at 1ECH..1EEH: SEG0 gets
  // 0x0D (COM0, COM2, COM3), SEG1 gets 0x02 (COM1) and SEG2 gets 0x0F. The driver registers are
  // written only after the first HALT.
  rom.At(0) << Load(reg::BP, 1) << Load(reg::MP1, 0xEC) << Load(reg::IAR1, 0x0D) << Load(reg::MP1, 0xED)
            << Load(reg::IAR1, 0x02) << Load(reg::MP1, 0xEE) << Load(reg::IAR1, 0x0F)
            << Load(reg::LCDCOMEN, 0x07) << Load(reg::LCDSEGEN0, 0x03) << enc::Halt()
            << Load(reg::LCDC1, 0x04) << Load(reg::LCDC0, 0xA9) << enc::Halt();
  CSimulator sim(FullChip(), rom.Words());
  // This first HALT comes before LCDC0/LCDC1 are written.
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_TRUE(sim.LitSegments().empty()) << "the driver off";
  sim.WriteData(0x1A, 0xFF);  // PCPU
  // Bits 0..2 and 4..5 read 0 because those pins serve COM0..2, SEG0 and SEG1. The pull-ups raise
  // bits 3, 6 and 7, which gives 0xC8.
  EXPECT_EQ(sim.Register("PC"), 0xC8) << "COM0..2, SEG0 and SEG1 are no port pins";
  EXPECT_EQ(sim.Level("PC4"), fw::PinLevel::kLcd);
  EXPECT_EQ(sim.Level("PC3"), fw::PinLevel::kHigh);
  // The PA0 wake-up and pull-up, with a key to VSS, end the first HALT so that the driver set-up
  // runs.
  sim.WriteData(reg::PAWU, 0x01);
  sim.WriteData(reg::PAPU, 0x01);
  sim.Press("PA0", "VSS");
  ASSERT_TRUE(sim.RunUntilHalt(100000));
  // Each pair is segment and COM: SEG0 on COM0 and COM2, and SEG1 on COM1.
  const std::vector<fw::stSegment> want = {{0, 0}, {0, 2}, {1, 1}};
  EXPECT_EQ(sim.LitSegments(), want);
  EXPECT_EQ(sim.ReadData(0x1EC), 0x0D) << "the LCD RAM is RAM";
}

// The display runs while LCDC0 and LCDC1 hold a setting of a drive type the chip has (the frame
// rate aside); the C type's on a chip with the charge pump's pins only.
TEST(SimLcd, TheDisplayRunsWithASettingOfTheChip) {
  // A program that jumps to itself never halts, so the registers are written directly between
  // checks.
  CSimulator sim(FullChip(), {enc::Jmp(0)});
  sim.WriteData(reg::LCDCOMEN, 0x01);
  sim.WriteData(reg::LCDSEGEN0, 0x01);
  // SEG0 on COM0 is the one bit set, so a running display lights exactly one segment.
  sim.WriteData(0x1EC, 0x01);
  struct stCase {
    std::uint8_t lcdc0, lcdc1;
    char drive;
  } const cases[] = {{0xA9, 0x04, 'R'}, {0xA9, 0x07, 'R'}, {0xA9, 0x00, 'C'},
                     {0xA8, 0x04, 0},   {0x01, 0x00, 0},   {0x29, 0x04, 0}};
  for (const stCase& c : cases) {
    sim.WriteData(reg::LCDC1, c.lcdc1);
    sim.WriteData(reg::LCDC0, c.lcdc0);
    EXPECT_EQ(sim.LcdDrive(), c.drive) << int(c.lcdc0) << "," << int(c.lcdc1);
    EXPECT_EQ(sim.LitSegments().size(), c.drive ? 1u : 0u) << int(c.lcdc0) << "," << int(c.lcdc1);
  }
  sim.WriteData(reg::LCDC0, 0xFF);
  // 0xFF reads back as 0xA9, so only bits 0, 3, 5 and 7 of LCDC0 can be written.
  EXPECT_EQ(sim.Register("LCDC0"), 0xA9) << "the bits LCDC0 lacks take no write";
  // The touch chip has no charge pump: its C-type value runs no display.
  CSimulator touch(fw::CChipModel::ByName("QK37B0640"), {enc::Jmp(0)});
  touch.WriteData(reg::LCDC1, 0x00);
  touch.WriteData(reg::LCDC0, 0xA9);
  EXPECT_EQ(touch.LcdDrive(), 0);
  touch.WriteData(reg::LCDC1, 0x04);
  EXPECT_EQ(touch.LcdDrive(), 'R');
}

TEST(SimLvd, LvdoWhileTheSupplyIsBelowTheLevel) {
  CSimulator sim(FullChip(), {enc::Jmp(0)});
  sim.WriteData(reg::LVDC, 0x07);  // 3.0 V
  sim.SetSupply(2.8);
  // Bit 7 is set while the 2.8 V supply is below the 3.0 V level and clears again at 3.1 V.
  EXPECT_EQ(sim.Register("LVDC"), 0x87);
  sim.SetSupply(3.1);
  EXPECT_EQ(sim.Register("LVDC"), 0x07);
  sim.SetSupply(2.1);
  // The flag also follows a change of level: at 2.1 V it is set for 2.2 V.
  sim.WriteData(reg::LVDC, 0x01);  // 2.2 V
  EXPECT_EQ(sim.Register("LVDC"), 0x81);
  sim.WriteData(reg::LVDC, 0x00);
  EXPECT_EQ(sim.Register("LVDC"), 0x00) << "LVDEN off";
}

TEST(SimAdc, ConvertsTheSupplyAgainstTheBandGap) {
  CRomImage rom(2048);
  rom.At(0) << Load(reg::ADCR, 0x80);
  const int wait = rom.Here();
  // SZ skips the jump once bit 6 of ADCR clears. The result's low byte goes to 40H and its high
  // byte to 41H.
  rom << enc::SzBit(reg::ADCR, 6) << enc::Jmp(wait) << enc::MovAm(reg::ADRL) << enc::MovMa(0x40)
      << enc::MovAm(reg::ADRH) << enc::MovMa(0x41) << enc::Halt();
  // The result varies inversely with the supply, about 4915 divided by the volts: 4915 / 3.0 gives
  // 1638 and 4915 / 1.8 gives 2730.
  for (const auto& [volts, result] : {std::pair<double, int>{3.0, 1638}, {2.4, 2048}, {1.8, 2730}}) {
    CSimulator sim(FullChip(), rom.Words());
    sim.SetSupply(volts);
    // Clock 12 is one cycle after the start bit is written at clock 8.
    ASSERT_TRUE(sim.RunUntil([&] { return sim.Now() >= 8 + 4; }, 100));
    EXPECT_EQ(sim.Register("ADCR"), 0xC0) << "busy for 32 cycles";
    ASSERT_TRUE(sim.RunUntilHalt(1000));
    EXPECT_EQ(sim.ReadData(0x40) | sim.ReadData(0x41) << 8, result) << volts;
    // The conversion takes 32 cycles of 4 clocks from clock 8, then the skipping SZ, the four MOVs
    // and HALT add 7 cycles.
    EXPECT_GE(sim.Halts().front().halted, 8 + 32 * 4 + 7 * 4);
    EXPECT_TRUE(sim.Diagnostics().empty());
  }
}

TEST(SimPeripherals, AChipWithoutThemHasNone) {
  CRomImage rom(1024);
  // These writes would enable the time base and its interrupt, the detector at 3.0 V and a
  // conversion. A chip without these peripherals keeps none of them.
  rom.At(0) << Load(reg::TBC, 0x80) << Load(reg::INTC0, 0x08) << Load(reg::LVDC, 0x07)
            << Load(reg::ADCR, 0x80) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  sim.SetSupply(2.0);
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(reg::LVDC), 0);
  EXPECT_EQ(sim.ReadData(reg::ADCR), 0);
  // Only the watchdog, after 512000 clocks, can end the HALT within 3000000 clocks, because no
  // time base runs.
  sim.RunUntil(3000000);
  EXPECT_EQ(sim.Halts().front().cause, fw::WakeCause::kWatchdog) << "no time base";
  EXPECT_TRUE(sim.LitSegments().empty());
}

}  // namespace
