// The objects with state that the program's libraries define, and what
// ProgramState does with each.
#pragma once

#include <vector>

namespace testsupport {

// An object with state that the program's libraries define, and what
// ProgramState does with it: "restored: <part>", or why it is left alone.
struct stProgramGlobal {
  const char* file;  // the source file's name ("DocManage.cpp")
  const char* name;  // as nm names it ("g_DocManage", "(anonymous namespace)::Slot()::factory")
  const char* how;
};

// Every such object (test_program_globals finds them in the built libraries
// and fails on one this list misses, or on an entry that names none).
const std::vector<stProgramGlobal>& ProgramGlobals();

}  // namespace testsupport
