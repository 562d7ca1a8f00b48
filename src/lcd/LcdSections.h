// The LCD page's sections of the project file: [LCDConfig] ("LCD": the
// digit pattern's letters; one key per base function: its position word as
// a signed 16-bit "%d", "65535" unplaced), [DataConfig] (the F-cancelled
// flag of every digit), [LCDUDConfig] (the user-defined buttons, written by
// CLcdUserFunctions) and [GridConfig] ("SegOrder%d": chunks of up to 20 SEG
// columns "<n>,<pin>,<index>,...", "Count").
#pragma once

#include "core/ProjectFile.h"
#include "lcd/LcdConfigModel.h"

#include <vector>

namespace lcd {

constexpr int kSegOrderChunk = 20;
// The chunks the most SEG columns a grid has fill (the last one may be empty).
constexpr int kMaxSegOrderChunks = kMaxSegLines / kSegOrderChunk + 1;

// "A,B,C,D,E,F,G,S".
wxString FormatPatternValue(const wxString& pattern);
// The first character of each "," field, at most eight; empty for an empty value.
wxString ParsePatternValue(const wxString& value);
// A position word as written: "65535" unplaced, else signed 16 bits.
wxString FormatPosition(std::uint16_t position);

// [LCDConfig] and [DataConfig] of the base buttons.
bool WritePlacements(const CProjectFile& file, const CLcdConfigModel& model, const wxString& pattern);
// [GridConfig] of the SEG columns.
bool WriteGridConfig(const CProjectFile& file, const CLcdConfigModel& model);

// The digit pattern [LCDConfig] "LCD" holds; empty when none.
wxString ReadPattern(const CProjectFile& file);
// The base buttons placed as [LCDConfig] says (F flags from [DataConfig]);
// a placement the grid cannot take, or a digit with a half stored as 0xFF,
// leaves the button unplaced and the others still load.
void LoadPlacements(const CProjectFile& file, CLcdConfigModel& model);

// One SEG column's pin of [GridConfig].
struct stSegOrderEntry {
  int column = 0;
  wxString name;
  int pinIndex = -1;
};
// The pins [GridConfig] gives the grid's columns (empty names left out). A
// "Count" above kMaxSegOrderChunks or a chunk of more than kSegOrderChunk
// entries is cut to that and noted (core/ReadLimits.h).
std::vector<stSegOrderEntry> ReadGridConfig(const CProjectFile& file, int columnCount);

}  // namespace lcd
