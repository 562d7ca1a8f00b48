// A firmware built for the host (HostBuild.h), loaded, and run from power-on
// on the simulator's host mode (Simulator.h): the firmware's C code takes the
// instruction core's place; the peripherals, the board, the recordings and the
// diagnostics are the simulator's.
//
// The program runs on a stack of its own (a ucontext), in steps with the test:
// RunUntil resumes it until the simulator's pause at that time, where it waits
// for the next RunUntil. No thread is involved: a run gives the same result
// every time. Destroying the run ends the program by resuming it with an
// exception that unwinds it (the firmware is built with -fexceptions).
//
// What the firmware does, as the simulator sees it:
// - Each load and store the firmware makes of a fixed-address object, by its
//   name or through a pointer, is one instruction (one cycle). A load reads the
//   byte (HostRead: an input port pin gives its level). A store first takes the
//   byte it modifies (HostModify: a port gives its output latch, which a bit
//   assignment's read-modify-write then changes, as SET/CLR [m].i do); its value
//   is written (HostWrite) at the firmware's next access or instruction, which
//   is the end of its cycle in chip time, since what the firmware computes in
//   between takes none. A compound assignment (|=, ...) is its load and its
//   store: two instructions, the store's value made from what the load read.
// - CLR WDT, HALT and NOP are instructions of their own; HALT returns once the
//   chip has woken and started up.
// - An interrupt due at an access runs the routine its "#pragma vector"
//   registered, before the access; the routine's last write is written before
//   its return.
// - A watchdog reset starts the program again: the shared object's data as it
//   was loaded (the C start-up) and its entry called anew.
// - The firmware's C variables are host memory, not the simulated RAM: their
//   reads before a write are not reported, and the call depth is not the chip's
//   stack (which counts the interrupts only). A loop that makes no access takes
//   no chip time: it never reaches a pause.
#pragma once

#include "ChipModel.h"
#include "HostRuntime.h"
#include "Simulator.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class CHostFirmware {
 public:
  // Loads the shared object; throws std::runtime_error when it cannot (or when
  // it is loaded already).
  CHostFirmware(const std::string& library, CChipModel chip);
  ~CHostFirmware();
  CHostFirmware(const CHostFirmware&) = delete;
  CHostFirmware& operator=(const CHostFirmware&) = delete;

  const CChipModel& Chip() const { return m_chip; }
  // The interrupt routines the firmware registered.
  const std::vector<olv_host_vector>& Vectors() const { return m_vectors; }

 private:
  friend class CHostRun;
  struct stSegmentCopy {
    unsigned char* address = nullptr;
    std::vector<unsigned char> bytes;
  };
  void Symbol(const char* name, void*& address);
  void KeepLoadedData();
  void RestoreData() const;

  CChipModel m_chip;
  void* m_handle = nullptr;
  unsigned char* m_data = nullptr;
  void (*m_main)() = nullptr;
  void (*m_bind)(const olv_host_runner*) = nullptr;
  std::vector<olv_host_vector> m_vectors;
  std::vector<stSegmentCopy> m_loaded;
  bool m_running = false;
};

struct stLcdState {
  Clock time = 0;
  std::vector<stSegment> lit;
};

class CHostRun {
 public:
  // Power-on; the program starts at the first RunUntil. One run of a firmware
  // at a time: throws std::logic_error otherwise.
  explicit CHostRun(CHostFirmware& firmware, const stSimOptions& options = {});
  ~CHostRun();
  CHostRun(const CHostRun&) = delete;
  CHostRun& operator=(const CHostRun&) = delete;

  CSimulator& Simulator() { return m_sim; }
  const CSimulator& Simulator() const { return m_sim; }
  Clock Now() const { return m_sim.Now(); }
  // Runs the program until `time` (an instruction boundary at or after it, or
  // the time itself while the chip sleeps).
  void RunUntil(Clock time);
  void RunFor(double microseconds) { RunUntil(m_sim.Now() + m_sim.Microseconds(microseconds)); }

  // The lit LCD segments after each change, from power-on.
  const std::vector<stLcdState>& LcdHistory() const { return m_lcd; }
  std::vector<stSegment> LitSegmentsAt(Clock time) const;
  // Why the program ended before its run ("" while it runs): its entry
  // returned (it then runs NOPs), or an error of the runner.
  const std::string& Ended() const { return m_ended; }
  // Starts of the program: 1, and one more after each watchdog reset.
  int Starts() const { return m_starts; }

 private:
  struct stFiber;
  static void ProgramEntry(unsigned high, unsigned low);
  static void LoadHook(void* run, unsigned address);
  static void StoreHook(void* run, unsigned address);
  static void InstructionHook(void* run, int instruction);
  void ProgramMain();
  void StartProgram();
  void ToProgram();
  void ToHarness();
  void Pause();
  void Load(unsigned address);
  void Store(unsigned address);
  void Instruction(int instruction);
  void Commit();
  bool IsLcdAddress(int address) const;
  void RecordLcd();

  CHostFirmware& m_firmware;
  CSimulator m_sim;
  olv_host_runner m_runner{};
  std::unique_ptr<stFiber> m_fiber;
  bool m_started = false;
  bool m_finished = false;
  bool m_stopping = false;
  int m_pending = -1;  // the address of the store whose value is not yet written
  int m_starts = 0;
  std::string m_ended;
  std::vector<stLcdState> m_lcd;
};

}  // namespace fw
