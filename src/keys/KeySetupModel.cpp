/*
 * Keeps the pins of a key line set packed inside their zones and turns the set-up into the strings
 * and records other code needs: the saved pin list, line captions, the refusal key of the set-up
 * checks, the diagram's file name, the key list and the snapshot the PDF part draws. ZoneOf is the
 * one place that splits lines into zones. A matrix's columns are the lines below LineLimit and its
 * rows the lines from LineLimit on; any other keypad is a single zone of all its lines.
 * Compacting, finding a free line and formatting all go through it, and InsertKeyPin goes through
 * FirstFreeKeyLine, so a change to the split reaches each of them.
 */
#include "keys/KeySetupModel.h"

#include "core/LangText.h"
#include "platform/Format.h"

#include <wx/arrstr.h>

#include <algorithm>

namespace {

// The lines [first, end) of the zone a line belongs to.
void ZoneOf(const CKeyLineSet& lines, bool rows, int& first, int& end) {
  // Without a matrix the rows flag is ignored and the whole set is one zone.
  if (lines.Keypad() != kKeypadMatrix) {
    first = 0;
    end = lines.LineCount();
    return;
  }
  first = rows ? lines.LineLimit() : 0;
  end = rows ? lines.LineCount() : lines.LineLimit();
}

void CompactZone(CKeyLineSet& lines, int first, int end) {
  int to = first;
  for (int line = first; line < end; ++line) {
    const wxString pin = lines.PinAt(line);
    if (pin.empty()) continue;
    if (line != to) {
      lines.PutPin(to, pin);
      lines.PutPin(line, wxString());
    }
    ++to;
  }
}

// Empty lines are skipped, so the list has no gaps even when the zone was never compacted.
std::vector<wxString> ZonePins(const CKeyLineSet& lines, int first, int end) {
  std::vector<wxString> pins;
  for (int line = first; line < end; ++line)
    if (!lines.PinAt(line).empty()) pins.push_back(lines.PinAt(line));
  return pins;
}

wxString Joined(const std::vector<wxString>& pins) {
  wxString out;
  // Commas go only between items: {"PA0", "PA1"} gives "PA0,PA1", and an empty list gives an empty
  // string.
  for (std::size_t i = 0; i < pins.size(); ++i) out += (i ? "," : "") + pins[i];
  return out;
}

}  // namespace

// The column zone (or a step keypad's single zone) is packed first. A matrix's rows are packed on
// their own, so no pin crosses LineLimit.
void CompactKeyLines(CKeyLineSet& lines) {
  int first = 0, end = 0;
  ZoneOf(lines, false, first, end);
  CompactZone(lines, first, end);
  if (lines.Keypad() != kKeypadMatrix) return;
  ZoneOf(lines, true, first, end);
  CompactZone(lines, first, end);
}

int FirstFreeKeyLine(const CKeyLineSet& lines, bool rows) {
  int first = 0, end = 0;
  ZoneOf(lines, rows, first, end);
  for (int line = first; line < end; ++line)
    if (lines.PinAt(line).empty()) return line;
  return -1;
}

bool InsertKeyPin(CKeyLineSet& lines, int line, const wxString& pin) {
  // A line outside the set is refused before any zone is looked at.
  if (line < 0 || line >= lines.LineCount()) return false;
  const bool rows = lines.IsRowLine(line);
  const int free = FirstFreeKeyLine(lines, rows);
  if (free < 0) return false;
  if (free < line) return lines.PutPin(free, pin);
  for (int at = free; at > line; --at) lines.PutPin(at, lines.PinAt(at - 1));
  return lines.PutPin(line, pin);
}

wxString FormatSetupPinList(const CKeyLineSet& lines) {
  int first = 0, end = 0;
  ZoneOf(lines, false, first, end);
  const wxString columns = Joined(ZonePins(lines, first, end));
  if (lines.Keypad() != kKeypadMatrix) return columns;
  ZoneOf(lines, true, first, end);
  const std::vector<wxString> rows = ZonePins(lines, first, end);
  if (rows.empty()) return columns;
  // Columns "PA0,PA1" with rows "PB0" give "PA0,PA1, ,PB0". With no column pins the result starts
  // with " ,", as in " ,PB0".
  return columns + (columns.empty() ? " ," : ", ,") + Joined(rows);
}

wxString KeyLineLabel(const CKeyLineSet& lines, int line) {
  if (lines.Keypad() != kKeypadMatrix) return wxString::Format("KEY%d", line);
  if (lines.IsRowLine(line)) return wxString::Format("ROW%d", line - lines.FirstRowLine());
  return wxString::Format("COL%d", line);
}

wxString KeySetupProblem(const CKeyLineSet& lines, const stKeySetupChoices& choices) {
  const stKeyLineCounts counts = lines.CountsInUse();
  if (lines.Keypad() != kKeypadMatrix) {
    // A step keypad is refused when StepColumns, given the io count, the remote kind and the VSS
    // line, leaves no column.
    if (StepColumns(counts.io, choices.generalRemote, choices.vssLine) < 1) return "IDS_NO_CONFIG_IO_PORT";
  } else if (counts.columns < 1 || (!choices.vssLine && counts.rows < 1)) {
    return "IDS_NO_CONFIG_ROWCOL_PORT";
  }
  // The LED check comes after the line checks, so a line refusal is reported first.
  if (choices.ledTicked && choices.ledPin.empty())
    return choices.backlight ? "IDS_NO_SEL_BACKLIGHT" : "IDS_NO_SEL_LED";
  return wxString();
}

wxString DiagramPdfPath(const wxString& chosen) {
  // The comparison uses the lower-cased name, so "Keys.PDF" is kept as it is.
  if (chosen.Lower().EndsWith(".pdf")) return chosen;
  return chosen + ".pdf";
}

wxString DiagramPdfDefaultName(const wxString& projectName) {
  return platform::FormatChecked(GetLangText("IDS_DIAGRAM_PDF_NAME"), {platform::FormatArg(projectName)});
}

stKeyListEntry KeyListEntryOf(const wxString& actionSummary) {
  stKeyListEntry entry;
  if (actionSummary.empty()) return entry;
  entry.name = actionSummary;
  // With '\0' as the escape character nothing is escaped. Empty names are dropped and repeats are
  // kept once in first-seen order: "A;;A;B;;" gives functions {A, B}, while name keeps the whole
  // summary.
  for (const wxString& name : wxSplit(actionSummary, ';', '\0')) {
    if (!name.empty() &&
        std::find(entry.functions.begin(), entry.functions.end(), name) == entry.functions.end())
      entry.functions.push_back(name);
  }
  return entry;
}

std::vector<wxString> BuildKeyList(const stKeypadShape& shape, const std::vector<stKeyListEntry>& keys,
                                   bool touch, const std::vector<bool>& touchInUse) {
  std::vector<wxString> list;
  auto line = [](const char* prefix, int number, const stKeyListEntry& key) {
    wxString names;
    for (const wxString& name : key.functions) names += name + ",";
    // Each function name is followed by a comma, then the key's own name follows. For example, the
    // fourth in-use key with functions {A, B} and name "A;B" gives "S3,2,A,B,A;B".
    return wxString::Format("%s%d,%d,%s%s", prefix, number, static_cast<int>(key.functions.size()), names,
                            key.name);
  };
  // The static empty entry gives the lambda a reference that stays valid for an index outside
  // keys.
  static const stKeyListEntry kEmpty;
  auto entry = [&](int index) -> const stKeyListEntry& {
    return index >= 0 && index < static_cast<int>(keys.size()) ? keys[index] : kEmpty;
  };
  if (touch) {
    for (int i = 0; i < static_cast<int>(touchInUse.size()); ++i)
      if (touchInUse[i]) list.push_back(line("K", i + 1, entry(i)));
    return list;
  }
  int number = 0;
  // The numbers count only the active cells, while the entry is looked up by the cell's own index.
  for (int cell : shape.ActiveCells()) list.push_back(line("S", number++, entry(cell)));
  return list;
}

stKeySetupSnapshot MakeKeySetupSnapshot(const stKeypadShape& shape, const CKeySlotTable& slots, bool general,
                                        int cellWidth, int cellHeight, int x0) {
  stKeySetupSnapshot snap;
  snap.matrix = shape.matrix;
  snap.rowVss = shape.vssLine;
  snap.general = general;
  snap.cellWidth = cellWidth;
  snap.cellHeight = cellHeight;
  snap.x0 = x0;
  if (shape.matrix) {
    snap.columnCells = shape.lines;
    snap.rowCells = shape.RowCount();
    snap.columnPins = shape.active;
    snap.rowPins = shape.activeRows;
  } else {
    snap.stepCells = shape.lines;
    snap.stepPins = shape.active;
  }
  // Only cells that the slot table holds get a code. An empty slot (kNoKeyCode) becomes
  // kNoDiagramCode, which the PDF part skips.
  const int cells = std::min(shape.CellCount(), kKeySlotCount);
  for (int cell = 0; cell < cells; ++cell) {
    const std::int32_t code = slots.Get(cell);
    snap.codes.push_back(code == kNoKeyCode ? kNoDiagramCode : static_cast<std::uint32_t>(code));
  }
  return snap;
}
