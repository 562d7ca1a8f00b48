// The assembler and linker of the firmware frameworks' language
// (docs/chip-reference.md: the instruction set and the assembly language),
// for the tests that judge a generated firmware folder by building and
// running it.
//
//   fw::stBuildResult result = fw::BuildProject(folder);   // folder/Remote.prj
//   if (!result.Ok()) FAIL() << result.Report();
//   simulator.Load(result.program.rom);
//
// A build reads each file once (an include file that several sources take is
// read and split into tokens once), assembles the sources in the project's
// order, places their sections, resolves their symbols and encodes every
// word. It goes on after an error: every error found is reported once, with
// the file and line it comes from where it has one, and the program holds
// whatever could be built. An error in an expression is reported where the
// expression stands (an EQU's line for the EQU's own value); a name used but
// not defined where it is used.
//
// The language as the frameworks write it, beyond the reference's words:
// - a number before "." (an address.i bit) is wrong: a bit needs a data
//   address ("ACC EQU [05H]", then "ACC.7");
// - OFFSET, LOW and HIGH of a data address give its address as a number;
// - JMP and CALL take a number as well as a program address;
// - a file name found in another case of letters is taken (the frameworks
//   come from a file system that ignores case);
// - "DB n DUP (?)" needs n known where it stands: a number, or EQUs above it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ChipModel.h"

namespace fw {

struct stBuildMessage {
  std::string file;  // relative to the project folder; empty when the message has no file
  int line = 0;      // 1-based; 0 when it has none
  std::string text;
};

struct stPlacedSection {
  std::string module;  // the module's name: its source file's name without extension, upper case
  std::string file;    // the file of the section's first ".section" line
  std::string name;    // upper case
  bool code = true;    // program words; false: data bytes of bank 0
  int address = 0;     // first word or byte
  int size = 0;        // words or bytes
};

struct stSourceLine {
  std::string file;  // empty for an unprogrammed word
  int line = 0;
};

struct stBitAddress {
  int address = 0;
  int bit = 0;
};

struct stLinkedProgram {
  std::string chip;
  std::vector<std::uint16_t> rom;          // romWords words; unprogrammed ones FFFFH
  std::vector<stSourceLine> sourceOfWord;  // for each ROM word, the line that made it
  // Labels, upper case, by "MODULE:NAME" (every label of every module) and by "NAME" (the public
  // ones): labels of code sections (and PROC names) give word addresses, labels of data sections
  // data addresses. EQU names are left out.
  std::map<std::string, int> programLabels;
  std::map<std::string, int> dataAddresses;
  int entry = -1;                         // the entry label's word address
  std::vector<stPlacedSection> sections;  // module by module, in the order they begin
};

struct stBuildResult {
  std::vector<stBuildMessage> errors;
  stLinkedProgram program;
  // The IF, IFDEF and IFNDEF lines met, in skipped blocks too (an include file's
  // once for each module that reads it).
  int conditions = 0;

  bool Ok() const { return errors.empty(); }
  // One line per error: "file:line: text" ("file: text" or "text" without a line or file).
  std::string Report() const;
};

// Builds the project of folder/Remote.prj: [Project] Chip= and Entry=, [Sources] n=file (taken in
// the order of n). The chip is read through CChipModel::ByName.
stBuildResult BuildProject(const std::string& folder);

// Where two images first differ, as "word 0123H: 1234H (Main.asm:12), not
// 5678H (Main.asm:15)"; empty when every word is the same.
std::string FirstDifference(const stLinkedProgram& image, const stLinkedProgram& expected);

// Builds the sources (relative to folder) for the chip. An empty entry is not checked; else it must
// be a public program label.
stBuildResult BuildSources(const CChipModel& chip, const std::string& folder,
                           const std::vector<std::string>& sources, const std::string& entry);

}  // namespace fw
