// The key table of the LCD remotes' circuit diagram: one row per function of
// a key, the key's name and the function's text in the first column and a
// check mark in the six columns of the actions that trigger it (click, hold
// and two keys, with the power on and off). A table longer than a page goes
// on over further pages, each with both header rows and the footer.
#pragma once

#include "diagram/DiagramPage.h"
#include "diagram/PdfCanvas.h"

#include <wx/string.h>

#include <vector>

namespace diagram {

// The six action fields of a key record, in their order: click, close-click,
// hold, close-hold, two keys, close-two-keys ("on0;off0;on1;off1;on2;off2").
constexpr int kKeyActions = 6;

struct stKeyTableRow {
  wxString text;  // "<key>(<function's text>)"
  bool marks[kKeyActions] = {};
};

// The rows of the key records ("<key>,<n>,<function>,... ,<six fields by ;>"):
// a row for each of a record's n functions; a hold mark only with the hold
// option, a two-key mark only with the two-key option, and no row for a
// function that only actions those options leave off run (a time-set key's
// hold and two-key names with the options off); fields compared with the
// functions' names without regard to case. Function names are language keys.
std::vector<stKeyTableRow> BuildKeyTableRows(const std::vector<wxString>& records, bool hold, bool twoKeys);

// Table geometry: left edge 40, column unit 50, row height 20; header rows
// from 40 below the page's top; rows under them down to the footer band.
constexpr int kTableLeft = 40;
constexpr int kTableColumn = 50;
constexpr int kTableRow = 20;
constexpr int kFooterHeight = 60;
int KeyTableRowsPerPage(int pageHeight);
// The check cell of action field f (0..5) in a row from top to bottom.
stPdfRect KeyTableMarkCell(int field, int top, int bottom);

// One centred text of size 10 in the box (as the footer and the table write).
bool DrawTextBox(CPdfCanvas& canvas, const stPdfRect& box, const wxString& text);
// The footer at the page's lower left.
bool DrawFooter(CPdfCanvas& canvas, const wxString& text);
// Pages of the table (at least one), each with its header rows and footer.
bool DrawKeyTablePages(CPdfCanvas& canvas, const std::vector<stKeyTableRow>& rows, const stPageSize& size,
                       const wxString& footer);

}  // namespace diagram
