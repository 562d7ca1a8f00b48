// The program faults the simulator reports, each with the instruction's
// address, and that it goes on after each but an invalid instruction.
#include "TestChips.h"

#include <gtest/gtest.h>

namespace {

using namespace fwtest;
using fw::CSimulator;
using fw::Fault;

// One program fault; dataAddress is -1 for faults that have no data address.
struct stFaultCase {
  const char* name;
  std::vector<std::uint16_t> code;  // from 000H; HALT after it unless it loops
  Fault fault;
  int romAddress;
  int dataAddress;
  double runMicroseconds;
};

void PrintTo(const stFaultCase& test, std::ostream* out) { *out << test.name; }

class DiagnosticTest : public ::testing::TestWithParam<stFaultCase> {};

TEST_P(DiagnosticTest, ReportedWithItsAddress) {
  const stFaultCase& test = GetParam();
  CRomImage rom(1024);
  // HALT follows the code so that falling through stops the core instead of running into FFFFH
  // words, which would add an invalid-instruction fault.
  rom.At(0) << test.code << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  sim.RunFor(test.runMicroseconds);
  ASSERT_EQ(sim.Diagnostics().size(), 1u);
  const fw::stDiagnostic& diagnostic = sim.Diagnostics().front();
  EXPECT_EQ(diagnostic.fault, test.fault) << diagnostic.text;
  EXPECT_EQ(diagnostic.romAddress, test.romAddress) << diagnostic.text;
  EXPECT_EQ(diagnostic.dataAddress, test.dataAddress) << diagnostic.text;
  EXPECT_FALSE(diagnostic.text.empty());
  // Only an invalid instruction stops the core, and the PC stays on it.
  if (test.fault == Fault::kInvalidInstruction) {
    EXPECT_TRUE(sim.Stopped());
    EXPECT_EQ(sim.Pc(), test.romAddress);
  } else {
    EXPECT_FALSE(sim.Stopped());
  }
}

// Load(...)[0] and [1] splice a Load's two words into the list, putting the faulting INC at 003H.
// Seven nested CALLs fault on the seventh, at 006H. Clearing TO faults even though it is already 0
// at reset. The watchdog case runs its JMP loop for 64100 µs, long enough for the watchdog to
// fire.
const stFaultCase kFaults[] = {
    {"RamNeverWritten", {enc::MovAm(0x45)}, Fault::kUndefinedRead, 0x000, 0x45, 100},
    {"RamNeverWrittenThroughMp0",
     {enc::Nop(), Load(reg::MP0, 0x50)[0], Load(reg::MP0, 0x50)[1], enc::Inc(reg::IAR0)},
     Fault::kUndefinedRead,
     0x003,
     0x50,
     100},
    {"PointerNeverWritten", {enc::MovAm(reg::IAR0)}, Fault::kUndefinedRead, 0x000, reg::MP0, 100},
    {"TableAddressNeverWritten",
     {Load(reg::TBHP, 0)[0], Load(reg::TBHP, 0)[1], enc::Tabrdc(0x40)},
     Fault::kUndefinedRead,
     0x002,
     reg::TBLP,
     100},
    {"StackOverflow",
     {enc::Call(1), enc::Call(2), enc::Call(3), enc::Call(4), enc::Call(5), enc::Call(6), enc::Call(7)},
     Fault::kStackOverflow,
     0x006,
     -1,
     100},
    {"ReturnWithEmptyStack", {enc::Nop(), enc::Ret()}, Fault::kStackUnderflow, 0x001, -1, 100},
    {"RetiWithEmptyStack", {enc::Reti()}, Fault::kStackUnderflow, 0x000, -1, 100},
    {"BitTestOfAFloatingInput",
     {enc::Nop(), enc::SnzBit(reg::PA, 3)},
     Fault::kFloatingPinTest,
     0x001,
     reg::PA,
     100},
    {"InvalidInstruction", {enc::Nop(), 0x6000}, Fault::kInvalidInstruction, 0x001, -1, 100},
    {"SetPdf", {enc::SetBit(reg::STATUS, 4)}, Fault::kReadOnlyWrite, 0x000, reg::STATUS, 100},
    {"ClearToEvenIfZero", {enc::ClrBit(reg::STATUS, 5)}, Fault::kReadOnlyWrite, 0x000, reg::STATUS, 100},
    {"ByteWriteSettingTo",
     {enc::MovAx(0x20), enc::MovMa(reg::STATUS)},
     Fault::kReadOnlyWrite,
     0x001,
     reg::STATUS,
     100},
    {"WriteToTblh", {enc::MovAx(0), enc::MovMa(reg::TBLH)}, Fault::kReadOnlyWrite, 0x001, reg::TBLH, 100},
    {"WatchdogReset", {enc::Nop(), enc::Jmp(1)}, Fault::kWatchdogReset, 0x001, -1, 64100},
};

INSTANTIATE_TEST_SUITE_P(Table, DiagnosticTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimDiagnostics, CleanProgramReportsNothing) {
  // A byte write of STATUS leaving TO and PDF as they are, a bit test of a pulled-up input.
  CRomImage rom(1024);
  // STATUS 01H and CLR STATUS.0 leave TO and PDF at their reset 0, and PAPU 08H pulls up PA3, so
  // the bit test does not see a floating input.
  rom.At(0) << Load(reg::STATUS, 0x01) << enc::ClrBit(reg::STATUS, 0) << Load(reg::PAPU, 0x08)
            << enc::SzBit(reg::PA, 3) << Load(0x40, 1) << enc::MovAm(0x40) << enc::Halt();
  CSimulator sim(PlainChip(), rom.Words());
  ASSERT_TRUE(sim.RunUntilHalt(1000));
  EXPECT_TRUE(sim.Diagnostics().empty()) << sim.Diagnostics().front().text;
}

TEST(SimDiagnostics, RepeatsAreCountedInTheFirstRecord) {
  CRomImage rom(1024);
  // Each pass is a MOV (4 clocks) and a JMP (8), so 120 clocks run 10 passes, all folded into the
  // record of the first read at clock 0.
  rom.At(0) << enc::MovAm(0x45) << enc::Jmp(0);
  CSimulator sim(PlainChip(), rom.Words());
  sim.RunUntil(120);
  ASSERT_EQ(sim.Diagnostics().size(), 1u);
  EXPECT_EQ(sim.Diagnostics().front().count, 10);
  EXPECT_EQ(sim.Diagnostics().front().clock, 0);
}

}  // namespace
