// A C firmware folder (an LCD remote's output folder: Remote.prj and its
// sources) built for the host: a shared object the runner (HostRun.h) loads
// and runs on the simulator's host mode. The folder is not changed: the build
// copies it into its own work folder and changes only the copy's headers.
//
// - Every fixed-address object a header declares,
//     static volatile T name __attribute__ ((at(ADDR)));  (or name[], name[N])
//   becomes a macro of the same name: the lvalue (or the array) at
//   olv_host_data + ADDR, which the runner keeps as the simulator's data memory
//   (HostRuntime.h). Any other use of "at" in an attribute is refused.
// - The inline instructions __asm__("CLR WDT"), ("HALT") and ("NOP") become
//   calls of the runtime; any other inline assembly is refused.
// - A source holding "#pragma vector name @ VECTOR" is compiled through a
//   wrapper that includes it and registers `name` for VECTOR (evaluated there,
//   after the source) when the object is loaded; any other pragma is refused.
// - The project's entry (Remote.prj "Entry") is renamed olv_firmware_main, which
//   the runner calls.
// - The sources of Remote.prj [Sources] are compiled by the system's gcc as C
//   (-std=gnu99 -O1 -Wall -Wextra; the warnings are given back, the build
//   goes on) with GCC's
//   thread-sanitizer instrumentation, whose load and store hooks the runtime
//   supplies, and -fexceptions, so that the runner can unwind the firmware; the
//   runtime HostRuntime.c, compiled once by the build without instrumentation,
//   is linked beside them. What is compiled and linked is kept in the build
//   folder for every test process of the build (OLV_FW_HOST_CACHE in the
//   environment names another folder; empty keeps it to the process): a folder
//   whose files (and the flags, the compiler and the runtime) equal those of a
//   folder built before takes that firmware, and a source whose preprocessed
//   text (and flags) equal those of a source compiled before takes that object
//   (each with its warnings), so that folders that differ in a define rebuild
//   only the sources that read it.
#pragma once

#include <string>
#include <vector>

namespace fw {

struct stHostBuild {
  bool ok = false;
  std::string library;                // the shared object
  std::string chip;                   // Remote.prj "Chip"
  std::string log;                    // why it failed: the folder's problem or the compiler's messages
  std::vector<std::string> warnings;  // the compiler's warnings ("file:line:column: warning: ...")
  double seconds = 0;                 // the build's time
  bool reused = false;                // the firmware of an equal folder built before, taken as it was
};

// Builds `folder` in `work` (made when missing; what a former build left there
// is replaced).
stHostBuild BuildForHost(const std::string& folder, const std::string& work);

// The system's gcc the build runs (found when the tests were configured).
std::string HostCompiler();

}  // namespace fw
