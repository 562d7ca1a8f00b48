// The circuit-diagram export of the largest example (LCD_Standard_Remote) as a
// user meets it: the first export of a process beside the warm ones after it.
// Each iteration starts olv_diagram_export_driver, which opens the example in
// the main window, walks to the key page and exports from the key set-up,
// timing each export inside the process, each a second after the page or the
// export before it. Reports the median first and warm export with the goal
// for the first beside them, the median of the processes' first-to-warm
// ratios with its quartiles, and the UI thread's processor time of both
// (apart from waiting for a processor on a busy machine). Needs a display.
#include "PairedRatio.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kGoalFirstMs = 300;
constexpr int kWarmExports = 5;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// One export's time: on the clock, and the UI thread's processor time.
struct stExportTime {
  double wallMs = 0;
  double cpuMs = 0;
};

// One driver process: its first export and its warm ones; false when it failed.
bool RunDriver(const fs::path& project, const fs::path& output, stExportTime& first,
               std::vector<stExportTime>& warm) {
  fs::remove_all(output);
  fs::create_directories(output);
  const std::string command = Quoted(OLV_EXPORT_DRIVER) + " " + Quoted(OLV_DIST_DIR) + " " +
                              Quoted(project.string()) + " " + Quoted(output.string()) + " " +
                              std::to_string(kWarmExports);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  bool firstSeen = false;
  warm.clear();
  char line[128];
  while (std::fgets(line, sizeof line, pipe)) {
    char word[16];
    stExportTime time;
    if (std::sscanf(line, "%15s %lf %lf", word, &time.wallMs, &time.cpuMs) != 3) continue;
    if (std::string(word) == "first") {
      first = time;
      firstSeen = true;
    } else if (std::string(word) == "warm") {
      warm.push_back(time);
    }
  }
  return pclose(pipe) == 0 && firstSeen && static_cast<int>(warm.size()) == kWarmExports;
}

void BM_FirstExportBesideWarm(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  // The program's settings and the example's copy in a folder of the run's own.
  testsupport::TempDir home;
  testsupport::PointUserFoldersAt(home);
  const fs::path root = home.Path().utf8_string();
  const fs::path project = root / "LCD_Standard_Remote";
  fs::copy(fs::path(OLV_SOURCE_DIR) / "install/Example/LCD type remote controller/LCD_Standard_Remote",
           project, fs::copy_options::recursive);
  const fs::path projectFile = project / "LCD_Standard_Remote.ovirprj";

  std::vector<double> firsts, warms, firstCpu, warmCpu, ratios;
  bool ok = true;
  for (auto _ : state) {
    stExportTime first;
    std::vector<stExportTime> warm;
    if (!RunDriver(projectFile, root / "pdf", first, warm)) {
      ok = false;
      continue;
    }
    std::vector<double> warmWall;
    for (const stExportTime& time : warm) {
      warmWall.push_back(time.wallMs);
      warms.push_back(time.wallMs);
      warmCpu.push_back(time.cpuMs);
    }
    firsts.push_back(first.wallMs);
    firstCpu.push_back(first.cpuMs);
    ratios.push_back(first.wallMs / benchpair::Median(warmWall));
  }
  if (!ok) state.SkipWithError("a driver run failed");
  state.counters["first_ms"] = benchpair::Median(firsts);
  state.counters["warm_ms"] = benchpair::Median(warms);
  state.counters["goal_first_ms"] = kGoalFirstMs;
  state.counters["first_per_warm"] = benchpair::Median(ratios);
  state.counters["first_per_warm_q1"] = benchpair::Quantile(ratios, 0.25);
  state.counters["first_per_warm_q3"] = benchpair::Quantile(ratios, 0.75);
  // The UI thread's own share: what the export costs it apart from waiting for a processor.
  state.counters["first_ui_cpu_ms"] = benchpair::Median(firstCpu);
  state.counters["warm_ui_cpu_ms"] = benchpair::Median(warmCpu);
}
BENCHMARK(BM_FirstExportBesideWarm)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
