// The core: every instruction's result, flags and cycles, skips, PCL, the
// table reads, indirect addressing over the banks, the stack and interrupts.
#include "TestChips.h"

#include <gtest/gtest.h>

namespace {

using namespace fwtest;
using fw::CSimulator;

constexpr int kM = 0x40;  // the operand of the table's cases
// STATUS bits 0..3 as the table and the masks below use them: C, AC, Z and OV.
constexpr std::uint8_t kC = 0x01, kAc = 0x02, kZ = 0x04, kOv = 0x08;

// One instruction's case. For example, ADD A,x with A = 7FH and x = 01H gives 80H: it clears the C
// it started with, since nothing carries out of bit 7; it sets AC for the carry out of bit 3, and
// OV because two positives give a negative.
struct stCase {
  const char* name;
  std::uint16_t word;
  std::uint8_t a;
  std::uint8_t flags;  // STATUS bits 0..3 before
  std::uint8_t m;
  std::uint8_t wantA;
  std::uint8_t wantM;
  // Only STATUS bits 0..3 are compared after the run.
  std::uint8_t wantFlags;
  int cycles;
  // 2 for a taken skip, the target for JMP, otherwise 1.
  int nextPc;
};

// gtest prints a failing case through this, by its name instead of its bytes.
void PrintTo(const stCase& test, std::ostream* out) { *out << test.name; }

// One instruction at 000H, run from A, the flags and [40H] set.
const stCase kCases[] = {
    // name, word, A, flags, [m] -> A, [m], flags, cycles, next PC
    {"MOV A,[m]", enc::MovAm(kM), 0x00, kZ, 0x5A, 0x5A, 0x5A, kZ, 1, 1},
    {"MOV [m],A", enc::MovMa(kM), 0x33, 0, 0x00, 0x33, 0x33, 0, 1, 1},
    {"MOV A,x", enc::MovAx(-1), 0x00, 0, 0x00, 0xFF, 0x00, 0, 1, 1},
    {"ADD A,x signed overflow", enc::AddAx(0x01), 0x7F, kC, 0x00, 0x80, 0x00, kAc | kOv, 1, 1},
    {"ADD A,[m] to zero", enc::AddAm(kM), 0xFF, 0, 0x01, 0x00, 0x01, kC | kAc | kZ, 1, 1},
    {"ADDM A,[m]", enc::AddmAm(kM), 0x01, 0, 0xFF, 0x01, 0x00, kC | kAc | kZ, 1, 1},
    {"ADC A,x with C", enc::AdcAx(0x00), 0x0F, kC, 0x00, 0x10, 0x00, kAc, 1, 1},
    {"ADCM A,[m] with C", enc::AdcmAm(kM), 0x80, kC, 0x7F, 0x80, 0x00, kC | kAc | kZ, 1, 1},
    {"SUB A,x equal", enc::SubAx(0x05), 0x05, 0, 0x00, 0x00, 0x00, kC | kAc | kZ, 1, 1},
    {"SUB A,x borrow", enc::SubAx(0x05), 0x03, kC, 0x00, 0xFE, 0x00, 0, 1, 1},
    {"SUB A,[m] signed overflow", enc::SubAm(kM), 0x80, 0, 0x01, 0x7F, 0x01, kC | kOv, 1, 1},
    {"SUBM A,[m]", enc::SubmAm(kM), 0x10, 0, 0x01, 0x10, 0x0F, kC, 1, 1},
    {"SBC A,x without C", enc::SbcAx(0x04), 0x05, 0, 0x00, 0x00, 0x00, kC | kAc | kZ, 1, 1},
    {"SBC A,[m] with C", enc::SbcAm(kM), 0x05, kC, 0x04, 0x01, 0x04, kC | kAc, 1, 1},
    {"SBCM A,[m] borrow", enc::SbcmAm(kM), 0x00, 0, 0x00, 0x00, 0xFF, 0, 1, 1},
    {"DAA low nibble", enc::Daa(kM), 0x3C, 0, 0x00, 0x3C, 0x42, 0, 1, 1},
    {"DAA with AC", enc::Daa(kM), 0x12, kAc, 0x00, 0x12, 0x18, kAc, 1, 1},
    {"DAA with C", enc::Daa(kM), 0x99, kC, 0x00, 0x99, 0xF9, kC, 1, 1},
    {"DAA high nibble sets C", enc::Daa(kM), 0xA0, 0, 0x00, 0xA0, 0x00, kC, 1, 1},
    {"DAA carry of the low into the high", enc::Daa(kM), 0x9A, 0, 0x00, 0x9A, 0x00, kC, 1, 1},
    {"INC [m] wraps", enc::Inc(kM), 0x00, kC, 0xFF, 0x00, 0x00, kC | kZ, 1, 1},
    {"INCA [m]", enc::Inca(kM), 0x00, kZ, 0x41, 0x42, 0x41, 0, 1, 1},
    {"DEC [m]", enc::Dec(kM), 0x00, 0, 0x01, 0x00, 0x00, kZ, 1, 1},
    {"DECA [m] wraps", enc::Deca(kM), 0x00, 0, 0x00, 0xFF, 0x00, 0, 1, 1},
    {"AND A,x", enc::AndAx(0x0F), 0xF0, kC, 0x00, 0x00, 0x00, kC | kZ, 1, 1},
    {"ANDM A,[m]", enc::AndmAm(kM), 0x3C, 0, 0x0F, 0x3C, 0x0C, 0, 1, 1},
    {"OR A,[m]", enc::OrAm(kM), 0x50, kZ, 0x05, 0x55, 0x05, 0, 1, 1},
    {"ORM A,[m]", enc::OrmAm(kM), 0x00, 0, 0x00, 0x00, 0x00, kZ, 1, 1},
    {"XOR A,x", enc::XorAx(0xFF), 0xFF, 0, 0x00, 0x00, 0x00, kZ, 1, 1},
    {"XORM A,[m]", enc::XormAm(kM), 0x0F, 0, 0xFF, 0x0F, 0xF0, 0, 1, 1},
    {"CPL [m]", enc::Cpl(kM), 0x00, 0, 0xFF, 0x00, 0x00, kZ, 1, 1},
    {"CPLA [m]", enc::Cpla(kM), 0x00, 0, 0x0F, 0xF0, 0x0F, 0, 1, 1},
    {"CLR [m]", enc::Clr(kM), 0x00, 0, 0x5A, 0x00, 0x00, 0, 1, 1},
    {"SET [m]", enc::Set(kM), 0x00, 0, 0x00, 0x00, 0xFF, 0, 1, 1},
    {"SET [m].i", enc::SetBit(kM, 3), 0x00, 0, 0x00, 0x00, 0x08, 0, 1, 1},
    {"CLR [m].i", enc::ClrBit(kM, 7), 0x00, 0, 0xFF, 0x00, 0x7F, 0, 1, 1},
    {"RR [m]", enc::Rr(kM), 0x00, 0, 0x01, 0x00, 0x80, 0, 1, 1},
    {"RRA [m]", enc::Rra(kM), 0x00, kC, 0x02, 0x01, 0x02, kC, 1, 1},
    {"RRC [m]", enc::Rrc(kM), 0x00, kC, 0x02, 0x00, 0x81, 0, 1, 1},
    {"RRCA [m]", enc::Rrca(kM), 0x00, 0, 0x01, 0x00, 0x01, kC, 1, 1},
    {"RL [m]", enc::Rl(kM), 0x00, 0, 0x80, 0x00, 0x01, 0, 1, 1},
    {"RLA [m]", enc::Rla(kM), 0x00, 0, 0x41, 0x82, 0x41, 0, 1, 1},
    {"RLC [m] keeps Z", enc::Rlc(kM), 0x00, 0, 0x80, 0x00, 0x00, kC, 1, 1},
    {"RLCA [m]", enc::Rlca(kM), 0x00, kC, 0x00, 0x01, 0x00, 0, 1, 1},
    {"SWAP [m]", enc::Swap(kM), 0x00, 0, 0x12, 0x00, 0x21, 0, 1, 1},
    {"SWAPA [m]", enc::Swapa(kM), 0x00, 0, 0xA5, 0x5A, 0xA5, 0, 1, 1},
    {"SZ [m] skips", enc::Sz(kM), 0x00, 0, 0x00, 0x00, 0x00, 0, 2, 2},
    {"SZ [m] goes on", enc::Sz(kM), 0x00, 0, 0x01, 0x00, 0x01, 0, 1, 1},
    {"SZA [m] skips", enc::Sza(kM), 0x77, 0, 0x00, 0x00, 0x00, 0, 2, 2},
    {"SZA [m] goes on", enc::Sza(kM), 0x00, 0, 0x10, 0x10, 0x10, 0, 1, 1},
    {"SZ [m].i skips", enc::SzBit(kM, 4), 0x00, 0, 0xEF, 0x00, 0xEF, 0, 2, 2},
    {"SZ [m].i goes on", enc::SzBit(kM, 4), 0x00, 0, 0x10, 0x00, 0x10, 0, 1, 1},
    {"SNZ [m].i skips", enc::SnzBit(kM, 0), 0x00, 0, 0x01, 0x00, 0x01, 0, 2, 2},
    {"SNZ [m].i goes on", enc::SnzBit(kM, 0), 0x00, 0, 0xFE, 0x00, 0xFE, 0, 1, 1},
    {"SIZ [m] skips", enc::Siz(kM), 0x00, 0, 0xFF, 0x00, 0x00, 0, 2, 2},
    {"SIZ [m] goes on", enc::Siz(kM), 0x00, kZ, 0x00, 0x00, 0x01, kZ, 1, 1},
    {"SIZA [m]", enc::Siza(kM), 0x00, 0, 0xFE, 0xFF, 0xFE, 0, 1, 1},
    {"SDZ [m] skips", enc::Sdz(kM), 0x00, 0, 0x01, 0x00, 0x00, 0, 2, 2},
    {"SDZA [m] skips", enc::Sdza(kM), 0x00, 0, 0x01, 0x00, 0x01, 0, 2, 2},
    {"SDZA [m] goes on", enc::Sdza(kM), 0x00, 0, 0x00, 0xFF, 0x00, 0, 1, 1},
    {"JMP", enc::Jmp(0x123), 0x00, 0, 0x00, 0x00, 0x00, 0, 2, 0x123},
    {"NOP", enc::Nop(), 0x00, kZ | kC, 0x00, 0x00, 0x00, kZ | kC, 1, 1},
};

// In the DAA cases A is left alone and [m] gets the adjusted value. For example, 9AH has a low
// digit over 9, so 06H makes A0H; then the high digit over 9 adds 60H, and the carry out leaves
// 00H with C set.
class InstructionTest : public ::testing::TestWithParam<stCase> {};

TEST_P(InstructionTest, ResultFlagsAndCycles) {
  const stCase& test = GetParam();
  CRomImage rom(1024);
  rom.At(0) << test.word;
  CSimulator sim(PlainChip(), rom.Words());
  // After SUB, C means no borrow: 05H - 05H sets C, while 03H - 05H = FEH clears it.
  sim.WriteData(reg::ACC, test.a);
  // The flags are written as a byte before the run. Flags an instruction leaves alone must come
  // out as written, as INC leaves C and RLC leaves Z.
  sim.WriteData(reg::STATUS, test.flags);
  sim.WriteData(kM, test.m);
  // Stops at the end of the first instruction; 100 clocks leaves room for the 2-cycle ones.
  ASSERT_TRUE(sim.RunUntil([&] { return sim.InstructionsExecuted() == 1; }, 100));
  EXPECT_EQ(sim.A(), test.wantA);
  EXPECT_EQ(sim.ReadData(kM), test.wantM);
  EXPECT_EQ(sim.ReadData(reg::STATUS) & 0x0F, test.wantFlags);
  // The run starts at clock 0, so Now() is the instruction's cycles times 4.
  EXPECT_EQ(sim.Now(), test.cycles * 4);
  EXPECT_EQ(sim.Pc(), test.nextPc);
  // The message is built only when the check fails, so front() is reached only when there is a
  // diagnostic.
  EXPECT_TRUE(sim.Diagnostics().empty()) << sim.Diagnostics().front().text;
}

// Test names keep letters and digits and turn everything else into '_', so "MOV A,[m]" becomes
// MOV_A__m_. Names must stay distinct after this mapping.
INSTANTIATE_TEST_SUITE_P(Table, InstructionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<stCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

TEST(SimCore, EveryWordOutsideTheTableIsNoInstruction) {
  // Each range lies past the last word of a group: 0004H for the control words, 18FFH for RET A,x,
  // 5FFFH for the bit operations and AAFFH for DAA.
  const std::pair<int, int> kInvalid[] = {
      {0x0005, 0x0FFF}, {0x1900, 0x1FFF}, {0x6000, 0x7FFF}, {0xAB00, 0xFFFF}};
  for (const auto& [first, last] : kInvalid) {
    // The first, middle and last word of each range; for 0005H..0FFFH these are 0005H, 0802H and
    // 0FFFH.
    for (int word : {first, (first + last) / 2, last}) {
      CRomImage rom(1024);
      rom.At(0) << static_cast<std::uint16_t>(word);
      CSimulator sim(PlainChip(), rom.Words());
      sim.RunUntil(100);
      // An invalid word stops the core before it counts as executed.
      EXPECT_TRUE(sim.Stopped()) << std::hex << word;
      EXPECT_EQ(sim.InstructionsExecuted(), 0u);
    }
  }
}

TEST(SimCore, CallAndReturnsUseTheStack) {
  CRomImage rom(1024);
  // CALL 100H returns at once with A = 2AH for the MOV. CALL 110H nests a second CALL, so the
  // stack never holds more than two.
  rom.At(0) << enc::Call(0x100) << enc::MovMa(0x40) << enc::Call(0x110) << enc::Halt();
  rom.At(0x100) << enc::RetAx(0x2A);
  rom.At(0x110) << enc::Call(0x120) << enc::Ret();
  rom.At(0x120) << enc::Ret();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntil([&] { return sim.InstructionsExecuted() == 1; }, 100));
  EXPECT_EQ(sim.Pc(), 0x100);
  EXPECT_EQ(sim.StackUsed(), 1);
  EXPECT_EQ(sim.Now(), 8);
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(0x40), 0x2A);
  EXPECT_EQ(sim.StackUsed(), 0);
  // HALT at 003H leaves the PC on the word after it.
  EXPECT_EQ(sim.Pc(), 4);
  // CALL, RET A,x, MOV, CALL, CALL, RET, RET: 2+2+1+2+2+2+2 cycles, then HALT's 1.
  EXPECT_EQ(sim.Halts().front().halted, (13 + 1) * 4);
  EXPECT_TRUE(sim.Diagnostics().empty());
}

TEST(SimCore, PclReadsTheNextWordAndWritesJumpInItsPage) {
  CRomImage rom(1024);
  rom.At(0) << enc::Jmp(0x123);
  // At 123H, MOV A,PCL reads the low byte of the next word, 124H, giving 24H. ADDM A,PCL at 126H
  // adds 2 to 27H and jumps to 129H, past the two traps that jump to 300H.
  rom.At(0x123) << enc::MovAm(reg::PCL) << enc::MovMa(0x40) << enc::MovAx(2) << enc::AddmAm(reg::PCL)
                << enc::Jmp(0x300) << enc::Jmp(0x300) << enc::MovAx(5) << enc::Jmp(0x1F0);
  // 1FFH writes PCL: the next word is 200H, so the jump lands in page 2.
  rom.At(0x1F0) << enc::Jmp(0x1FF);
  // With A = 5, the write keeps the page of the next word, 200H, and lands at 205H. The HALT at
  // 105H would catch a jump kept in the page of 1FFH itself.
  rom.At(0x1FF) << enc::MovMa(reg::PCL);
  rom.At(0x205) << enc::Halt();
  rom.At(0x105) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntil([&] { return sim.InstructionsExecuted() == 5; }, 1000));
  EXPECT_EQ(sim.ReadData(0x40), 0x24);
  EXPECT_EQ(sim.Pc(), 0x129) << "ADDM A,PCL with A = 2 skips two words";
  // JMP, three MOVs and ADDM come to 2 + 3 + 2 cycles.
  EXPECT_EQ(sim.Now(), 8 + 3 * 4 + 8) << "a PCL write takes 2 cycles";
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.Pc(), 0x206);
}

TEST(SimCore, TableReadsPutTheHighByteInTblh) {
  CRomImage rom(1024);
  // TBHP 07H and TBLP 34H name 734H, which wraps to 334H in a 1K-word ROM, so TABRDC puts CDH in
  // [40H] and ABH in TBLH. TABRDL ignores TBHP and reads 312H in the last page, not the 112H that
  // TBHP 01H would name.
  rom.At(0) << Load(reg::TBHP, 0x07) << Load(reg::TBLP, 0x34) << enc::Tabrdc(0x40) << enc::MovAm(reg::TBLH)
            << enc::MovMa(0x41) << Load(reg::TBHP, 0x01) << Load(reg::TBLP, 0x12) << enc::Tabrdl(0x42)
            << enc::MovAm(reg::TBLH) << enc::MovMa(0x43) << enc::Halt();
  rom.At(0x334) << 0xABCD;  // 734H modulo 1K words
  rom.At(0x312) << 0x1234;  // the last page of 1K words starts at 300H
  rom.At(0x112) << 0x5555;
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(0x40), 0xCD);
  EXPECT_EQ(sim.ReadData(0x41), 0xAB);
  EXPECT_EQ(sim.ReadData(0x42), 0x34);
  EXPECT_EQ(sim.ReadData(0x43), 0x12);
  // 4 MOVs, TABRDC (2), 2 MOVs, 4 MOVs, TABRDL (2), 2 MOVs, HALT.
  EXPECT_EQ(sim.Halts().front().halted, (4 + 2 + 2 + 4 + 2 + 2 + 1) * 4);
  EXPECT_TRUE(sim.Diagnostics().empty());
}

TEST(SimCore, UnprogrammedWordsReadAsFfff) {
  CRomImage rom(1024);
  // Address 200H was never written, so TABRDC reads FFFFH, putting FFH in [40H] and in TBLH.
  rom.At(0) << Load(reg::TBHP, 0x02) << Load(reg::TBLP, 0x00) << enc::Tabrdc(0x40) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(0x40), 0xFF);
  EXPECT_EQ(sim.Register("TBLH"), 0xFF);
}

TEST(SimCore, IndirectAddressingReachesBank0AndTheBankBpNames) {
  CRomImage rom(2048);
  // MP0 45H writes 11H to [45H] through IAR0. MP1 50H reaches 150H with BP 1 and 050H with BP 0.
  // MP1 pointing at IAR0 makes the write of 44H go nowhere and the read give 0. INC through MP1
  // 45H turns 11H into 12H.
  rom.At(0) << Load(reg::MP0, 0x45) << Load(reg::IAR0, 0x11) << Load(reg::BP, 1) << Load(reg::MP1, 0x50)
            << Load(reg::IAR1, 0x22) << Load(reg::BP, 0) << Load(reg::IAR1, 0x33) << Load(reg::MP1, reg::IAR0)
            << Load(reg::IAR1, 0x44) << enc::MovAm(reg::IAR1) << enc::MovMa(0x46) << Load(reg::MP1, 0x45)
            << enc::Inc(reg::IAR1) << enc::Halt();
  CSimulator sim(FullChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(0x45), 0x12);
  EXPECT_EQ(sim.ReadData(0x150), 0x22);
  EXPECT_EQ(sim.ReadData(0x050), 0x33);
  EXPECT_EQ(sim.ReadData(0x46), 0x00) << "an indirect read through a pointer to IAR0 gives 0";
  EXPECT_TRUE(sim.Diagnostics().empty()) << sim.Diagnostics().front().text;
}

TEST(SimCore, UnimplementedAddressesReadZeroAndTakeNoWrite) {
  CRomImage rom(1024);
  // 80H is past the RAM of the 1K chip, 2BH (TBC) a register it lacks, bank 1 a bank it lacks.
  rom.At(0) << Load(0x80, 0x5A) << Load(0x2B, 0x83) << Load(reg::BP, 1) << Load(reg::MP1, 0x40)
            << Load(reg::IAR1, 0x77) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_EQ(sim.ReadData(0x80), 0);
  EXPECT_EQ(sim.ReadData(0x2B), 0);
  EXPECT_EQ(sim.ReadData(0x140), 0);
  EXPECT_EQ(sim.ReadData(0x40), 0) << "the write into bank 1 must not land in bank 0";
  // BP keeps the 1 written, even though the chip has no bank 1.
  EXPECT_EQ(sim.Register("BP"), 0x01);
}

TEST(SimCore, ResetValuesComeFromTheDescription) {
  CSimulator sim(PlainChip(), {});
  EXPECT_EQ(sim.Register("WDTC"), 0x83);
  EXPECT_EQ(sim.Register("PAC"), 0xFF);
  EXPECT_EQ(sim.Register("PBC"), 0x3F) << "port B has 6 pins";
  EXPECT_EQ(sim.Register("STATUS"), 0x00);
  EXPECT_EQ(sim.Pc(), 0);
  fw::stSimOptions options;
  // Registers without a reset value, and the RAM, start at undefinedFill; BP still resets to 00H.
  options.undefinedFill = 0xA5;
  CSimulator filled(PlainChip(), {}, options);
  EXPECT_EQ(filled.Register("MP0"), 0xA5);
  EXPECT_EQ(filled.ReadData(0x7F), 0xA5);
  EXPECT_EQ(filled.Register("BP"), 0x00);
}

// Timer 0's interrupt: a counter in the handler, EMI cleared meanwhile and set by RETI.
TEST(SimCore, InterruptIsTakenAtTheNextBoundaryAndReturns) {
  CRomImage rom(1024);
  rom.At(0) << enc::Jmp(0x10);
  rom.At(0x08) << enc::MovAm(reg::INTC0) << enc::MovMa(0x42) << enc::Inc(0x41) << enc::Reti();
  // TMR0 F6H is 10 counts from passing FFH. INTC0 05H sets EMI and T0E, and TMR0C 10H starts the
  // timer.
  rom.At(0x10) << Load(0x41, 0) << Load(reg::TMR0, 256 - 10) << Load(reg::INTC0, 0x05)
               << Load(reg::TMR0C, 0x10);
  // Here() is 18H, the word after the setup, where the NOP/JMP loop starts.
  const int loop = rom.Here();
  rom << enc::Nop() << enc::Jmp(loop);
  CSimulator sim(PlainChip(), rom.Words());
  // JMP (8) and 8 MOVs: the timer starts at 40 and passes FFH 10 cycles later.
  const fw::Clock overflow = 40 + 10 * 4;
  // The entry itself takes 8 clocks, so entered - 8 is the boundary at which it was taken.
  ASSERT_TRUE(sim.RunUntil([&] { return sim.Pc() == 0x08; }, 1000));
  const fw::Clock entered = sim.Now();
  EXPECT_GE(entered - 8, overflow);
  EXPECT_LT(entered - 8, overflow + 12) << "taken at the first boundary after the overflow";
  EXPECT_EQ(sim.StackUsed(), 1);
  // RETI goes back into the loop, to the NOP or the JMP depending on where the interrupt cut in.
  ASSERT_TRUE(sim.RunUntil([&] { return sim.Pc() == loop || sim.Pc() == loop + 1; }, 2000));
  EXPECT_EQ(sim.ReadData(0x41), 1);
  EXPECT_EQ(sim.ReadData(0x42), 0x04) << "EMI and T0F cleared on entry, T0E still set";
  EXPECT_EQ(sim.Register("INTC0") & 0x01, 0x01) << "RETI sets EMI";
  // The test expects an overflow every 40 clocks after the first, so 200 more clocks bring the
  // count to 5.
  sim.RunUntil(overflow + 5 * 40);
  EXPECT_EQ(sim.ReadData(0x41), 5);
}

TEST(SimCore, PrioritiesPickInt0ThenTimerThenTimeBase) {
  CRomImage rom(1024);
  rom.At(0) << enc::Jmp(0x10);
  rom.At(0x04) << Load(0x40, 0x04) << enc::Halt();
  rom.At(0x08) << Load(0x40, 0x08) << enc::Halt();
  // INTC0 3FH sets every request and enable at once. INT0's vector, 04H, runs first and halts
  // there, so the timer's request is never taken.
  rom.At(0x10) << Load(reg::INTC0, 0x3F) << enc::Halt();  // INT0F, T0F; all enabled
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  // On entry 3FH loses EMI and INT0F, and bit 3, which this chip lacks, reads 0, giving the 26H
  // below.
  EXPECT_EQ(sim.ReadData(0x40), 0x04);
  // The chip has no time base: INTC0 has no TBE to keep.
  EXPECT_EQ(sim.Register("INTC0"), 0x26) << "the INT0 request cleared, the timer's still set";
}

}  // namespace
