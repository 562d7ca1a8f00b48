// The time an LCD output folder takes on the host: its build (the copy, the
// sources compiled by gcc, the link) and a run from power-on (1 s idle, the
// power key, 1.5 s, a key held 3 s, 1 s idle: 6.5 s of chip time), for the
// two LCD examples.
#include "HostBuild.h"
#include "LcdRun.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const char* const kExamples[] = {"LCD_Simple_Remote", "LCD_Standard_Remote"};

// The builds timed are the compiler's: none is taken from the build folder's earlier runs.
const int kBuildsOfThisProcess = setenv("OLV_FW_HOST_CACHE", "", 1);

std::string Example(const benchmark::State& state) {
  return std::string(OLV_SOURCE_DIR) + "/tests/fixtures/output/" + kExamples[state.range(0)];
}

void BM_LcdFolderBuild(benchmark::State& state) {
  testsupport::TempDir work;
  for (auto _ : state) {
    const fw::stHostBuild build = fw::BuildForHost(Example(state), work.File("build").ToStdString());
    if (!build.ok) {
      state.SkipWithError(build.log.c_str());
      break;
    }
  }
}
BENCHMARK(BM_LcdFolderBuild)->ArgName("example")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_LcdFolderRun(benchmark::State& state) {
  testsupport::TempDir work;
  const fw::stHostBuild build = fw::BuildForHost(Example(state), work.File("build").ToStdString());
  if (!build.ok) {
    state.SkipWithError(build.log.c_str());
    return;
  }
  const fw::stLcdFolder folder = fw::ReadLcdFolder(Example(state));
  fw::CHostFirmware firmware(build.library, folder.chip);
  const int power = folder.KeysRunning("OFF_CLICK", "FUNC_POWER_ON").at(0);
  const int held = folder.KeysRunning("ON_HOLD", "FUNC_TEMP_UP").at(0);
  std::uint64_t instructions = 0;
  for (auto _ : state) {
    fw::CLcdRun run(firmware, folder);
    run.RunFor(1e6);
    run.Press(power);
    run.RunFor(3e4);
    run.Release(power);
    run.RunFor(1.5e6);
    run.Press(held);
    run.RunFor(3e6);
    run.Release(held);
    run.RunFor(1e6);
    instructions += run.Simulator().InstructionsExecuted();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(instructions));
}
BENCHMARK(BM_LcdFolderRun)->ArgName("example")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
