// A general remote's firmware run from reset on the simulated board: its
// output folder built, the IR LED and the key LED wired as the circuit diagram
// draws them for the project's driver (diagram/DriverCircuits.h), keys
// pressed, held and released on the simulated keypad, and what came out: the
// IR signal as marks and spaces with the carrier of each, the key LED's pin,
// the halts and the program's faults.
//
//   const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, folder);
//   fw::CRemoteRun run(remote, made);
//   if (!run.Built()) FAIL() << run.BuildReport();
//   run.Hold(made.keys[0], 100000, 250000);    // down at 100 ms for 250 ms
//   run.RunUntil(600000);
//   const fw::stRunRecord record = run.Record();
//   const fw::stAnalysed decoded = fw::Analyse(record.pulses);   // SignalAnalysis.h
//
// Times are microseconds of chip time since reset.
#pragma once

#include "Assembler.h"
#include "FirmwareRun.h"
#include "GeneralOutput.h"
#include "Simulator.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

// One pulse of the IR output: a mark (the carrier on) and the space after it.
struct stIrPulse {
  double startUs = 0;
  double markUs = 0;
  double spaceUs = 0;     // up to the next mark; 0 for the last one
  int carrierPeriod = 0;  // system clocks; 0: the LED lit without a carrier
  int carrierActive = 0;
};

struct stRunRecord {
  std::vector<stIrPulse> pulses;
  bool lastMarkEnded = true;     // false: the LED was still lit at the end of the run
  std::string ledPin;            // empty without a key LED
  std::vector<stPinChange> led;  // the LED pin's history
  bool ledLitWhenHigh = false;   // the drawn LED circuit lights it while its pin is high, else low
  std::vector<stHaltRecord> halts;
  std::vector<stDiagnostic> diagnostics;
  double systemClockHz = 8e6;
};

class CRemoteRun {
 public:
  // Builds made.folder's project; a project that builds is loaded and held at reset.
  CRemoteRun(const stGeneralRemote& remote, const stMadeOutput& made);

  bool Built() const { return m_build.Ok(); }
  std::string BuildReport() const { return m_build.Report(); }
  const stLinkedProgram& Program() const { return m_build.program; }

  // The key goes down (up) at that time: a switch between its two lines, or its touch key.
  void PressAt(double us, const stKeyWire& key);
  void ReleaseAt(double us, const stKeyWire& key);
  void Hold(const stKeyWire& key, double downUs, double forUs);

  void RunUntil(double us);
  // Runs until the IR LED lights (true: NowUs() is the time it did) or until limitUs.
  bool RunUntilLit(double limitUs);
  double NowUs() const;
  stRunRecord Record() const;

  CSimulator& Simulator() { return m_run->Simulator(); }
  // The program's routines, called by name on the same simulator.
  CFirmwareRun& Firmware() { return *m_run; }

 private:
  stBuildResult m_build;
  std::unique_ptr<CFirmwareRun> m_run;
  std::string m_ledPin;
  bool m_ledLitWhenHigh = false;
};

// One scan of the keypad (KEY_SCAN) on a chip of its own, after KEY_INIT, with the key down (none:
// null): the key it finds (its entry of the key-command table, 0FFH for none) and the time it takes,
// microseconds. A touch key's scan waits for the touch module's.
struct stKeyScan {
  int found = 0xFF;
  double us = 0;
};
stKeyScan ScanOnce(const stLinkedProgram& program, const stKeyWire* key);

// The IR output's pulses from the simulator's bursts (a burst is a mark).
std::vector<stIrPulse> PulsesOf(const CSimulator& sim, const std::vector<stIrBurst>& bursts);

// count pulses from first as "mark/space ..." in microseconds, for a failure's message.
std::string DescribePulses(const std::vector<stIrPulse>& pulses, std::size_t first, std::size_t count);

}  // namespace fw
