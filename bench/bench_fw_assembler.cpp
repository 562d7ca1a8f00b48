// Builds a generated firmware project as the firmware tests do, thousands of
// times a run: Remote.prj, five modules that each take a register file and a
// configuration file of defines. Reports the source lines read per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <fstream>
#include <string>

#include "Assembler.h"

namespace {

namespace fs = std::filesystem;

// Each module calls the next one, so this count sets the length of the ENTRY call chain.
constexpr int kModules = 5;
constexpr int kCodeLinesPerModule = 200;

std::string RegisterFile() {
  std::string text = ";==== registers\r\n";
  // The 64 register equates REG0 to REG63 come first, so the bit equates below can name them.
  for (int i = 0; i < 64; ++i) text += "REG" + std::to_string(i) + "\t\tEQU\t[" + std::to_string(i) + "]\r\n";
  // Bit i maps to REG(16 + i/8).(i % 8). For example, i = 10 gives REG17.2.
  for (int i = 0; i < 56; ++i)
    text += "BIT" + std::to_string(i) + "\t\tEQU\tREG" + std::to_string(16 + i / 8) + "." +
            std::to_string(i % 8) + "\t; a port pin\r\n";
  return text;
}

std::string ConfigFile() {
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "#define CONFIG_" + std::to_string(i) + "\t" + std::to_string(i * 3) + "\r\n";
  // The chained defines make the preprocessor resolve one name through another: KEY_COUNT becomes
  // CONFIG_7, which is 21.
  text += "#define KEY_PIN BIT3\r\n#define KEY_COUNT CONFIG_7\r\n";
  return text;
}

std::string Module(int index) {
  const std::string id = std::to_string(index);
  std::string text = "#include \"Regs.inc\"\r\n#include \"Config.inc\"\r\n\r\n";
  text += "\t\tPUBLIC\tENTRY" + id + "\r\n";
  // Only module 0 exports START and places the reset jump at address 0.
  if (index == 0) text += "\t\tPUBLIC\tSTART\r\n";
  // The last module has no next module, so it declares no EXTERN.
  if (index + 1 < kModules) text += "\t\tEXTERN\tENTRY" + std::to_string(index + 1) + " : near\r\n";
  text += "VARS" + id + "\t.section 'data'\r\nCOUNT" + id + "\tDB ?\r\nBUFFER" + id + "\tDB 4 DUP (?)\r\n";
  if (index == 0) text += "RESET\t.section at 0 'code'\r\n\t\tJMP\tSTART\r\n";
  text += "CODE" + id + "\t.section 'code'\r\n";
  if (index == 0) text += "START:\r\n";
  text += "ENTRY" + id + "\tPROC\r\n";
  // The loop steps by 10, giving 20 blocks per module. Each block has 10 lines, including a blank
  // one.
  for (int line = 0; line < kCodeLinesPerModule; line += 10) {
    const std::string label = "L" + id + "_" + std::to_string(line);
    text += label + ":\t\tMOV\tA, CONFIG_" + std::to_string(line % 40) + "\t; load\r\n";
    text += "\t\tMOV\tCOUNT" + id + ", A\r\n";
    text += "\t\tSZ\tKEY_PIN\r\n";
    text += "\t\tJMP\t" + label + "\r\n";
    // With KEY_COUNT at 21, this operand folds to LOW (43).
    text += "\t\tADD\tA, LOW (KEY_COUNT * 2 + 1)\r\n";
    text += "\t\tSDZ\tBUFFER" + id + " + 2\r\n";
    text += "\t\tCLR\tBIT" + std::to_string(line % 56) + "\r\n";
    text += "\r\n";
    // A NOP stands in for the call in the last module, so every block keeps the same line count.
    text += index + 1 < kModules ? "\t\tCALL\tENTRY" + std::to_string(index + 1) + "\r\n" : "\t\tNOP\r\n";
    text += "\t\tDC\t1234H, OFFSET " + label + "\r\n";
  }
  text += "\t\tRET\r\nENTRY" + id + "\tENDP\r\n";
  return text;
}

int LineCount(const std::string& text) {
  // Only '\n' is counted, which works because every generated line ends in CRLF.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class CGeneratedProject {
 public:
  CGeneratedProject()
      : m_folder(fs::temp_directory_path() / ("olv-bench-fw-asm-" + std::to_string(std::random_device()()))) {
    fs::create_directories(m_folder);
    const std::string registers = RegisterFile();
    const std::string config = ConfigFile();
    Write("Regs.inc", registers);
    Write("Config.inc", config);
    std::string project = "[Project]\r\nChip=QK21A0510\r\nEntry=START\r\n[Sources]\r\n";
    for (int i = 0; i < kModules; ++i) {
      const std::string name = "Module" + std::to_string(i) + ".asm";
      const std::string text = Module(i);
      Write(name, text);
      project += std::to_string(i) + "=" + name + "\r\n";
      // Each module includes both include files, so their lines are counted once for every module.
      m_lines += LineCount(text) + LineCount(registers) + LineCount(config);
    }
    Write("Remote.prj", project);
  }
  ~CGeneratedProject() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_folder, error);
  }

  std::string Folder() const { return m_folder.string(); }
  int Lines() const { return m_lines; }

 private:
  void Write(const std::string& name, const std::string& text) {
    // Binary mode writes the CRLF endings unchanged.
    std::ofstream(m_folder / name, std::ios::binary) << text;
  }

  fs::path m_folder;
  int m_lines = 0;
};

void BuildGeneratedProject(benchmark::State& state) {
  const CGeneratedProject project;
  // An untimed build checks the project first, and a failure skips the benchmark with its report.
  const fw::stBuildResult check = fw::BuildProject(project.Folder());
  if (!check.Ok()) {
    state.SkipWithError(check.Report().c_str());
    return;
  }
  for (auto _ : state) {
    fw::stBuildResult result = fw::BuildProject(project.Folder());
    benchmark::DoNotOptimize(result);
  }
  state.counters["lines"] = project.Lines();
  // Items are iterations times source lines, so the reported rate is source lines read per second.
  state.SetItemsProcessed(state.iterations() * project.Lines());
}

}  // namespace

BENCHMARK(BuildGeneratedProject)->Unit(benchmark::kMicrosecond);
