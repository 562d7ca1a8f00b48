// A general remote on a standard protocol of an install folder, made as the
// Output command makes it, run from reset on the simulated board with its key
// held, and its signal read back by the program's analyser. The install
// folder may be another tree's: tests/tools/test_make_all.py runs the
// firmware of a protocol that the tools wrote into a copy of the tree from
// its description alone.
//
//   olv_fw_standard_frame INSTALL PROTOCOL ADDRESS CODE PULSES
//
// One key of code CODE on a step keypad of the first general chip and
// package; the key is held for 250 ms. Prints, one a line:
//   code_mode=N address=N command=N bits=0101... (the analyser's decode of the
//   first PULSES pulses), carrier_hz=N, pulses=MARK/SPACE ... (microseconds,
//   every pulse of the run). Exit 1 with the reason when the folder is not
//   made or does not build.
#include "Combinations.h"
#include "GeneralOutput.h"
#include "ProgramSetup.h"
#include "RemoteRun.h"
#include "SignalAnalysis.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kPressAtUs = 100000;
constexpr double kHoldUs = 250000;
constexpr double kRunUs = 600000;

// A step keypad of one key line on the first general chip and package that is no touch chip.
bool OneKeyRemote(fw::stGeneralRemote& remote) {
  for (const fw::stPackageOffer& offer : fw::GeneralPackageOffers()) {
    if (offer.touch || offer.keyLinePins.empty()) continue;
    remote = fw::RemoteOn(offer, fw::Keypad::Step, fw::Extent::One);
    return true;
  }
  return false;
}

int Fail(const std::string& why) {
  std::cerr << "olv_fw_standard_frame: " << why << "\n";
  return 1;
}

void PrintRecord(const fw::stRunRecord& record, std::size_t pressPulses) {
  const fw::stAnalysed decoded = fw::Analyse(record.pulses, 0, pressPulses);
  std::string bits;
  for (bool bit : decoded.bits) bits += bit ? '1' : '0';
  std::cout << "code_mode=" << decoded.codeMode << "\naddress=" << decoded.address
            << "\ncommand=" << decoded.command << "\nbits=" << bits << "\ncarrier_hz=" << decoded.carrierHz
            << "\npulses=";
  char pulse[64];
  for (const fw::stIrPulse& p : record.pulses) {
    std::snprintf(pulse, sizeof pulse, "%.1f/%.1f ", p.markUs, p.spaceUs);
    std::cout << pulse;
  }
  std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) return Fail("usage: olv_fw_standard_frame INSTALL PROTOCOL ADDRESS CODE PULSES");
  fw::UseInstallFolder(argv[1]);
  fw::stGeneralRemote remote;
  if (!OneKeyRemote(remote)) return Fail("the install offers no general chip with a key line");
  remote.name = "R";
  remote.protocol = argv[2];
  remote.address = static_cast<std::uint32_t>(std::stoul(argv[3], nullptr, 0));
  remote.codes = {std::stoi(argv[4], nullptr, 0)};
  const std::size_t pressPulses = std::stoul(argv[5]);

  const fs::path folder =
      fs::temp_directory_path() / ("olv_fw_standard_frame_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, folder.string());
  if (!made.ok) {
    fs::remove_all(folder);
    return Fail("no output folder: " + made.message);
  }
  fw::CRemoteRun run(remote, made);
  if (!run.Built()) {
    fs::remove_all(folder);
    return Fail(made.folder + " does not build:\n" + run.BuildReport());
  }
  run.Hold(made.keys.front(), kPressAtUs, kHoldUs);
  run.RunUntil(kRunUs);
  PrintRecord(run.Record(), pressPulses);
  fs::remove_all(folder);
  return 0;
}
