// The key set-up's line cells without their window: how pins sit on the
// lines (always packed to the front of their zone, so a saved list never has
// a gap that would read back as the switch to the rows), the pin list the
// project keeps, the checks before the circuit diagram, the key list and the
// snapshot the diagram is drawn from.
#pragma once

#include "keys/KeyLineSet.h"
#include "keys/KeySetupPdf.h"
#include "keys/KeySlots.h"

#include <wx/string.h>

#include <vector>

// Closes the gaps: the pins of a step keypad, and a matrix's columns and rows
// each among themselves, keep their order at the front of their lines.
void CompactKeyLines(CKeyLineSet& lines);

// The first free line of a zone (a matrix's columns, or its rows when rows is
// set; a step keypad's lines); -1 when the zone is full.
int FirstFreeKeyLine(const CKeyLineSet& lines, bool rows);

// Puts pin on line and pushes the following pins one line on, up to the first
// free line of the zone; false (nothing changed) when the zone is full.
bool InsertKeyPin(CKeyLineSet& lines, int line, const wxString& pin);

// "IOConfigItem" and the key-pin parameter: a step keypad's pins joined by
// ","; a matrix's column pins, then " ," and the row pins when there are any
// ("PA0,PA1, ,PB0,PB1"; a matrix without row pins ends after its columns).
wxString FormatSetupPinList(const CKeyLineSet& lines);

// The caption of a line cell: "KEY%d" (step), "COL%d" / "ROW%d" (matrix).
wxString KeyLineLabel(const CKeyLineSet& lines, int line);

// What the set-up checks read beside the key lines.
struct stKeySetupChoices {
  bool generalRemote = false;
  bool vssLine = false;  // the document's VSS line: a matrix's VSS row, an LCD step keypad's row 0
  bool ledTicked = false;
  wxString ledPin;
  bool backlight = false;  // the LED box is the backlight's: its message names it
};
// The checks before the circuit diagram and the generation: the language key
// of the first refusal, empty when the set-up can be used (a step keypad
// needs a column, a matrix a column and a row, the VSS row counting).
wxString KeySetupProblem(const CKeyLineSet& lines, const stKeySetupChoices& choices);

// The path the diagram is written to: ".pdf" is appended unless the chosen
// name ends in ".pdf" (any case), so "keys.txt" becomes "keys.txt.pdf".
wxString DiagramPdfPath(const wxString& chosen);
// The name the diagram's save dialog offers: the project's name in the
// language's diagram file name ("IDS_DIAGRAM_PDF_NAME").
wxString DiagramPdfDefaultName(const wxString& projectName);

// One key of the key list: the functions on it and its own name.
struct stKeyListEntry {
  std::vector<wxString> functions;
  wxString name;
};
// A key's entry from its six action names "on0;off0;on1;off1;on2;off2": the
// functions on it (each once, in that order) and the names as its own name,
// which the key table reads its marks from.
stKeyListEntry KeyListEntryOf(const wxString& actionSummary);
// The key list of the circuit diagram: "K%d,%d,%s%s" per touch key in use
// (numbered from 1 by the key's own index), else "S%d,%d,%s%s" per key in use
// in cell order (numbered from 0). keys holds one entry per cell (per touch
// key); touchInUse the touch keys in use.
std::vector<wxString> BuildKeyList(const stKeypadShape& shape, const std::vector<stKeyListEntry>& keys,
                                   bool touch, const std::vector<bool>& touchInUse);

// The snapshot the diagram's key part is drawn from.
stKeySetupSnapshot MakeKeySetupSnapshot(const stKeypadShape& shape, const CKeySlotTable& slots, bool general,
                                        int cellWidth, int cellHeight, int x0);
