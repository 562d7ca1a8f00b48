/*
 * Writes and reads the LCD page's base-button placements, digit pattern and SEG column pin order
 * in the project file. Each write function combines every write's result with &=, so one failed
 * write does not stop the rest. The read functions turn stored text back into a pattern, into
 * button placements through the grid's PlaceSaved, or into a list of column entries.
 */
#include "lcd/LcdSections.h"

#include "core/Numbers.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"

namespace lcd {

namespace {

namespace section = projectfile::section;

}  // namespace

// Always writes kPatternLength comma-separated fields and pads past the pattern's end with "S", so
// "ABC" begins "A,B,C,S".
wxString FormatPatternValue(const wxString& pattern) {
  wxString value;
  for (int i = 0; i < kPatternLength; ++i) {
    if (i) value += ",";
    value += i < static_cast<int>(pattern.length()) ? wxString(pattern[static_cast<std::size_t>(i)])
                                                    : wxString("S");
  }
  return value;
}

// Takes the first character of each field, an empty field giving "S", until the value runs out or
// kPatternLength letters are read: "A,,C" gives "ASC".
wxString ParsePatternValue(const wxString& value) {
  wxString pattern;
  wxString rest = value;
  while (!rest.empty() && pattern.length() < kPatternLength) {
    const wxString field = GetNextToken(rest, ",");
    pattern += field.empty() ? wxString("S") : field.Left(1);
  }
  return pattern;
}

// Any other word is written as a signed 16-bit number, so 0xFF01 becomes "-255".
wxString FormatPosition(std::uint16_t position) {
  if (position == CFuncBtnData::kNotPlaced) return "65535";
  return wxString::Format("%d", static_cast<int>(static_cast<std::int16_t>(position)));
}

bool WritePlacements(const CProjectFile& file, const CLcdConfigModel& model, const wxString& pattern) {
  bool ok = file.WriteText(section::kLcdConfig, "LCD", FormatPatternValue(pattern));
  for (const CFuncBtnData* button : model.baseButtons) {
    ok &= file.WriteText(section::kLcdConfig, button->GetTitle(), FormatPosition(button->LcdPosition));
    if (button->IsDigit())
      ok &= file.WriteNumber(section::kDataConfig, button->GetTitle(), button->FCancelled);
  }
  return ok;
}

bool WriteGridConfig(const CProjectFile& file, const CLcdConfigModel& model) {
  bool ok = true;
  int chunk = 0;
  int count = 0;
  wxString entries;
  const auto writeChunk = [&] {
    ok &= file.WriteText(section::kGridConfig, wxString::Format("SegOrder%d", chunk),
                         wxString::Format("%d,%s", count, entries));
  };
  for (int column = 1; column <= model.segCount; ++column) {
    const CLCDCell* cell = model.grid.GetCell(kPinRow, column);
    // A column without a cell is written as an empty name and pin -1.
    entries += wxString::Format("%s,%d,", cell ? cell->text : wxString(), cell ? cell->pinIndex : -1);
    ++count;
    // Every kSegOrderChunk columns close one key. The write after the loop always adds a final
    // chunk, which is empty when segCount is a multiple of 20, so Count is chunk + 1. For example,
    // 40 columns give SegOrder0 and SegOrder1 of 20 entries, then SegOrder2 "0,", with Count 3. 25
    // columns give chunks of 20 and 5, with Count 2.
    if (column % kSegOrderChunk == 0) {
      writeChunk();
      entries.clear();
      count = 0;
      ++chunk;
    }
  }
  writeChunk();
  ok &= file.WriteNumber(section::kGridConfig, "Count", chunk + 1);
  return ok;
}

wxString ReadPattern(const CProjectFile& file) {
  return ParsePatternValue(file.ReadText(section::kLcdConfig, "LCD"));
}

void LoadPlacements(const CProjectFile& file, CLcdConfigModel& model) {
  CLCDGridModel& grid = model.grid;
  for (CFuncBtnData* button : model.baseButtons) {
    const wxString key = button->GetTitle();
    if (button->IsDigit())
      button->FCancelled = ParseNumber(file.ReadText(section::kDataConfig, key)) != 0 ? 1 : 0;
    grid.PlaceSaved(file.ReadText(section::kLcdConfig, key), button);
  }
}

std::vector<stSegOrderEntry> ReadGridConfig(const CProjectFile& file, int columnCount) {
  std::vector<stSegOrderEntry> entries;
  const wxString& path = file.Path();
  const int chunks = readlimits::BoundedCount(file.ReadNumber(section::kGridConfig, "Count"),
                                              kMaxSegOrderChunks, path, section::kGridConfig, "Count");
  int column = 1;
  // A missing chunk reads as one of no entries.
  for (const int chunk : readlimits::NumberedKeys(path, section::kGridConfig, "SegOrder", chunks)) {
    const wxString key = wxString::Format("SegOrder%d", chunk);
    wxString rest = file.ReadText(section::kGridConfig, key);
    const int count = readlimits::BoundedCount(ParseNumber(GetNextToken(rest, ",")), kSegOrderChunk, path,
                                               section::kGridConfig, key);
    // column keeps counting across chunks, so each chunk continues the previous chunk's columns.
    // An entry at or past columnCount, or with an empty name, is dropped but still uses up its
    // column.
    for (int i = 0; i < count; ++i, ++column) {
      const wxString name = GetNextToken(rest, ",");
      const int pinIndex = ParseInt(GetNextToken(rest, ","));
      if (column < columnCount && !name.empty()) entries.push_back({column, name, pinIndex});
    }
  }
  return entries;
}

}  // namespace lcd
