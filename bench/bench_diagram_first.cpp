// The circuit-diagram export of the largest example (LCD_Standard_Remote) as a
// user meets it: the first export of a process beside the warm ones after it.
// Each iteration starts olv_diagram_export_driver, which opens the example in
// the main window, walks to the key page and exports from the key set-up,
// timing each export inside the process. Reports the median first and warm
// export, the median of the processes' first-to-warm ratios with its
// quartiles, and the goal for the first export beside them. Needs a display.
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

// One driver process: its first export and its warm ones (ms); false when it failed.
bool RunDriver(const fs::path& project, const fs::path& output, double& first, std::vector<double>& warm) {
  fs::remove_all(output);
  fs::create_directories(output);
  const std::string command = Quoted(OLV_EXPORT_DRIVER) + " " + Quoted(OLV_DIST_DIR) + " " +
                              Quoted(project.string()) + " " + Quoted(output.string()) + " " +
                              std::to_string(kWarmExports);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  first = -1;
  warm.clear();
  char word[16];
  double ms = 0;
  while (std::fscanf(pipe, "%15s %lf", word, &ms) == 2) {
    if (std::string(word) == "first") first = ms;
    if (std::string(word) == "warm") warm.push_back(ms);
  }
  return pclose(pipe) == 0 && first >= 0 && static_cast<int>(warm.size()) == kWarmExports;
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
  fs::copy(fs::path(OLV_SOURCE_DIR) / "install/Example/LCD type remote controller/LCD_Standard_Remote", project,
           fs::copy_options::recursive);
  const fs::path projectFile = project / "LCD_Standard_Remote.ovirprj";

  std::vector<double> firsts, warms, ratios;
  bool ok = true;
  for (auto _ : state) {
    double first = 0;
    std::vector<double> warm;
    ok = RunDriver(projectFile, root / "pdf", first, warm) && ok;
    if (warm.empty()) continue;
    const double warmMedian = benchpair::Median(warm);
    firsts.push_back(first);
    warms.insert(warms.end(), warm.begin(), warm.end());
    if (warmMedian > 0) ratios.push_back(first / warmMedian);
  }
  if (!ok) state.SkipWithError("a driver run failed");
  state.counters["first_ms"] = benchpair::Median(firsts);
  state.counters["warm_ms"] = benchpair::Median(warms);
  state.counters["first_per_warm"] = benchpair::Median(ratios);
  state.counters["first_per_warm_q1"] = benchpair::Quantile(ratios, 0.25);
  state.counters["first_per_warm_q3"] = benchpair::Quantile(ratios, 0.75);
  state.counters["goal_first_ms"] = kGoalFirstMs;
}
BENCHMARK(BM_FirstExportBesideWarm)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace
