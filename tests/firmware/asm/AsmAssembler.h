// Assembling one source file into a module: the preprocessor (#include,
// #define), conditional assembly (IF, IFDEF, IFNDEF, ELSE, ENDIF), the lines'
// labels, directives and instructions, with every operand parsed into an
// expression.
#pragma once

#include <string>
#include <vector>

#include "AsmModule.h"
#include "AsmSource.h"
#include "Assembler.h"

namespace fw::assembler {

// What a build shares between its modules: the files and the errors.
struct stBuildContext {
  explicit stBuildContext(const std::string& folder) : sources(folder) {}

  CSourceCache sources;
  std::vector<stBuildMessage> errors;
  int conditions = 0;  // IF, IFDEF and IFNDEF lines met

  // file: a source file's index, or -1 for none.
  void Error(int file, int line, std::string text);
};

// Assembles `source` (relative to the project folder) into `module`; false when the file cannot
// be read (the caller reports it). Errors in the file go to the build.
bool AssembleModule(stBuildContext& build, const std::string& source, stModule& module);

}  // namespace fw::assembler
