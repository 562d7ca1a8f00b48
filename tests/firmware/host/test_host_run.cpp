// A small C firmware of its own built for the host and run: what the runner
// makes of its accesses, its interrupt routine, HALT and a watchdog reset; and
// the folders the build refuses.
#include "HostBuild.h"
#include "HostRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The chip's name picks the framework header to copy, the project's Chip= entry and the chip
// model.
constexpr const char* kChip = "QK52A140";
// This matches the at(0x60) of RESULT in kResultsHeader; RESULT[n] is read at kResults + n.
constexpr int kResults = 0x60;

// Binary mode keeps the project's CRLF line ends as written.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A folder of the chip's header (the LCD framework's) and the given files.
std::string Folder(const testsupport::TempDir& work,
                   const std::vector<std::pair<std::string, std::string>>& files) {
  // Each work folder gets its own "firmware" folder, so folders of different TempDirs never share
  // files.
  const fs::path folder = fs::path(work.File("firmware").ToStdString());
  fs::create_directories(folder);
  fs::copy_file(fs::path(OLV_SOURCE_DIR) / "install/RemoteControlSetting/LCD_Simple/Protocols/Custom" /
                    "IR_FrameWork_LCD_LITE_V1.0" / kChip / "USER_DEF" / (std::string(kChip) + ".h"),
                folder / (std::string(kChip) + ".h"));
  // The given files are written after the header is copied, so a file with the header's name would
  // replace it.
  for (const auto& [name, text] : files) Write(folder / name, text);
  return folder.string();
}

// The project lists main.c and Tick.c as sources, with main as the entry.
const char* const kProject =
    "[Project]\r\nChip=QK52A140\r\nEntry=main\r\n[Sources]\r\n0=main.c\r\n1=Tick.c\r\n";
// RESULT is declared volatile at a fixed address, so the test reads the firmware's results by
// address from the simulator's data memory.
const char* const kResultsHeader =
    "#include \"QK52A140.h\"\n"
    "static volatile unsigned char RESULT[8] __attribute__ ((at(0x60)));\n";
// The time base's routine, static: the build reaches it through its wrapper.
const char* const kTick =
    "#include \"Results.h\"\n"
    "#pragma vector tick @ TIME_BASE_VECTOR\n"
    "static void tick(void)\n{\n\tRESULT[1] = _intc0;\n\t++RESULT[2];\n}\n";
// The first start lets the watchdog reset the chip (the RAM keeps its mark); the second checks.
const char* const kMain =
    "#include \"Results.h\"\n"
    "unsigned char starts = 7;\n"
    "void main(void)\n{\n"
    "\tunsigned char first, second;\n\n"
    "\tRESULT[0] = starts;\n"
    "\tstarts = 0;\n"
    "\tif (RESULT[7] != 0xA5) {\n\t\tRESULT[7] = 0xA5;\n\t\tfor (;;)\n\t\t\tNOP();\n\t}\n"
    "\t_wdtc = 0;\n"
    "\t_papu = 0x02;\n\t_pa = 0x00;\n\t_pac = 0xFE;\n"
    "\t_pa0 = 1;\n"  // PA1 an input pulled up: its latch stays 0
    "\t_pac1 = 0;\n"
    "\t_tmr0c = 0x10;\n\tfirst = _tmr0;\n\tsecond = _tmr0;\n"
    "\t_t0on = 0;\n\tRESULT[3] = first;\n\tRESULT[4] = second;\n"
    "\tRESULT[2] = 0;\n"
    "\t_tbs0 = 0;\n\t_tbs1 = 0;\n\t_tbon = 1;\n\t_tbe = 1;\n\t_emi = 1;\n"
    "\tHALT();\n"
    "\tRESULT[5] = RESULT[2];\n"
    "\tRESULT[6] = _intc0;\n"
    "}\n";

TEST(HostRun, TheRunnerKeepsTheChipsOrderOfAccessesInterruptsAndResets) {
  testsupport::TempDir work;
  const std::string folder = Folder(
      work, {{"Remote.prj", kProject}, {"Results.h", kResultsHeader}, {"Tick.c", kTick}, {"main.c", kMain}});
  const fw::stHostBuild build = fw::BuildForHost(folder, work.File("build").ToStdString());
  ASSERT_TRUE(build.ok) << build.log;
  EXPECT_EQ(build.warnings, std::vector<std::string>{});
  fw::CHostFirmware firmware(build.library, fw::CChipModel::ByName(kChip));
  ASSERT_EQ(firmware.Vectors().size(), 1u);
  EXPECT_EQ(firmware.Vectors()[0].vector, 0x0C);
  fw::CHostRun run(firmware);
  fw::CSimulator& sim = run.Simulator();
  // The run spans the watchdog reset, the second start, the HALT and the time base's wake that the
  // checks below rely on.
  run.RunFor(400000);

  EXPECT_EQ(run.Starts(), 2) << "a watchdog reset starts the program again";
  // main clears starts after recording it, so 7 on the second start shows that the reset reloaded
  // initialised data. RESULT[7], left as 0xA5 by the first start, makes the second start skip the
  // endless loop.
  EXPECT_EQ(sim.ReadData(kResults + 0), 7) << "with its data as loaded";
  EXPECT_EQ(run.Ended(), "the firmware's entry returned");
  EXPECT_EQ(sim.Level("PA0"), fw::PinLevel::kHigh);
  EXPECT_EQ(sim.Level("PA1"), fw::PinLevel::kLow) << "a bit assignment changes the latch, not the pins";
  EXPECT_EQ(sim.ReadData(kResults + 3), 0) << "the timer starts at the end of the store's cycle";
  // Two reads in a row differ by one count: each data access is one instruction cycle.
  EXPECT_EQ(sim.ReadData(kResults + 4), 1) << "one cycle a load";
  ASSERT_EQ(sim.Halts().size(), 1u);
  EXPECT_EQ(sim.Halts()[0].cause, fw::WakeCause::kTimeBase);
  EXPECT_EQ(sim.ReadData(kResults + 1), 0x08) << "in the routine: EMI and TBF cleared, TBE set";
  EXPECT_EQ(sim.ReadData(kResults + 5), 1) << "the routine ran before the access after HALT";
  EXPECT_EQ(sim.ReadData(kResults + 6), 0x09) << "its return set EMI";
  const auto& diagnostics = sim.Diagnostics();
  EXPECT_TRUE(std::any_of(diagnostics.begin(), diagnostics.end(),
                          [](const fw::stDiagnostic& d) { return d.fault == fw::Fault::kWatchdogReset; }));
}

// A folder equal to one built before, wherever it lies, takes that build's firmware and warnings; a
// folder differing from it in any one of its files, each in turn, is built. (The first folder is one
// no run has built: a mark of its own.)
TEST(HostBuild, AnEqualFolderIsBuiltOnceAndOneDifferingInAnyFileAgain) {
  testsupport::TempDir first, second;
  // The process id and the steady clock's count make Results.h unlike any earlier build's, so the
  // first build cannot be reused.
  const std::string mark = "/* " + std::to_string(::getpid()) + " " +
                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                           " */\n";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"Remote.prj", kProject},
      {"Results.h", mark + kResultsHeader},
      {"Tick.c", kTick},
      {"main.c", std::string(kMain) + "static int unused;\n"}};
  const std::string builtFolder = Folder(first, files);
  const fw::stHostBuild built = fw::BuildForHost(builtFolder, first.File("build").ToStdString());
  ASSERT_TRUE(built.ok) << built.log;
  EXPECT_FALSE(built.reused);
  ASSERT_EQ(built.warnings.size(), 1u) << built.log;

  const fw::stHostBuild again = fw::BuildForHost(Folder(second, files), second.File("build").ToStdString());
  ASSERT_TRUE(again.ok) << again.log;
  EXPECT_TRUE(again.reused);
  EXPECT_EQ(again.warnings, built.warnings);
  fw::CHostFirmware firmware(again.library, fw::CChipModel::ByName(kChip));
  EXPECT_EQ(firmware.Vectors().size(), 1u);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(builtFolder))
    names.push_back(entry.path().filename().string());
  // The folder holds four given files plus the copied chip header, five names in all.
  ASSERT_EQ(names.size(), files.size() + 1) << "the folder's files and the chip's header";
  for (const std::string& name : names) {
    testsupport::TempDir changed;
    const fs::path folder = Folder(changed, files);
    std::ofstream(folder / name, std::ios::binary | std::ios::app)
        << (fs::path(name).extension() == ".prj" ? "; changed\r\n" : "/* changed */\n");
    const fw::stHostBuild other = fw::BuildForHost(folder.string(), changed.File("build").ToStdString());
    ASSERT_TRUE(other.ok) << name << ": " << other.log;
    EXPECT_FALSE(other.reused) << "a folder differing in " << name << " took the firmware built before";
  }
}

struct stRefusedCase {
  const char* name;
  const char* header;  // the line added to Results.h
  const char* refusal;
};

// gtest prints the case by its name instead of its bytes.
void PrintTo(const stRefusedCase& test, std::ostream* out) { *out << test.name; }

class HostBuildRefusesTest : public ::testing::TestWithParam<stRefusedCase> {};

TEST_P(HostBuildRefusesTest, WhatItCannotTakeWithItsFileAndLine) {
  testsupport::TempDir work;
  const std::string folder =
      Folder(work, {{"Remote.prj", kProject},
                    {"Results.h", std::string(kResultsHeader) + GetParam().header + "\n"},
                    {"Tick.c", kTick},
                    {"main.c", kMain}});
  const fw::stHostBuild build = fw::BuildForHost(folder, work.File("build").ToStdString());
  EXPECT_FALSE(build.ok);
  // Only the log's first line, the refusal itself, is compared.
  EXPECT_EQ(build.log.substr(0, build.log.find('\n')), GetParam().refusal);
  EXPECT_TRUE(fs::exists(fs::path(folder) / "Results.h")) << "the folder stays as it was";
}

// Each case's name becomes its test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    Table, HostBuildRefusesTest,
    ::testing::Values(
        stRefusedCase{"AtOfAnotherForm", "static volatile unsigned char X __attribute__ ((at(0x61), used));",
                      "Results.h:3: a fixed-address declaration the host build does not read"},
        stRefusedCase{"AnAddressBeyondTheData",
                      "static volatile unsigned char X __attribute__ ((at(0x400)));",
                      "Results.h:3: X at an address beyond the data memory"},
        stRefusedCase{"AnotherInstruction", "#define SWAP() __asm__(\"SWAP A\")",
                      "Results.h:3: the instruction \"SWAP A\""},
        stRefusedCase{"AnotherPragma", "#pragma pack(1)", "Results.h:3: the pragma \"pack(1)\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
