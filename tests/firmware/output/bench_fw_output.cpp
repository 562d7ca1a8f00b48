// The time one general remote's output folder takes, made and removed as a
// sweep does: the standard and the user-defined protocol, a small and a full
// keypad.
#include "Combinations.h"
#include "GeneralOutput.h"
#include "TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

fw::stGeneralRemote Remote(bool standard, bool full) {
  static const std::vector<fw::stPackageOffer> offers = fw::GeneralPackageOffers();
  const auto offer = std::find_if(offers.begin(), offers.end(), [](const fw::stPackageOffer& o) {
    return o.chip == "QK37A0640" && o.package == "24SSOP";
  });
  fw::stGeneralRemote remote = fw::RemoteOn(*offer, full ? fw::Keypad::MatrixWithVss : fw::Keypad::Step,
                                            full ? fw::Extent::Most : fw::Extent::One, full);
  if (standard) remote.protocol = "NEC";
  return remote;
}

void BM_GeneralOutputFolder(benchmark::State& state) {
  const fw::stGeneralRemote remote = Remote(state.range(0) != 0, state.range(1) != 0);
  testsupport::TempDir project;
  for (auto _ : state) {
    const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, project.Path().ToStdString());
    if (!made.ok) {
      state.SkipWithError(made.message.c_str());
      break;
    }
    std::filesystem::remove_all(made.folder);
  }
}
BENCHMARK(BM_GeneralOutputFolder)
    ->ArgNames({"standard", "full"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
