/*
 * Turns key records into table rows and draws them onto PDF pages. BuildKeyTableRows splits each
 * record into a key, its function names and the action fields, and MakeRow marks the action
 * columns of each function. DrawKeyTablePages then adds pages as long as rows remain. Each page
 * gets the two header rows from DrawHeader, up to KeyTableRowsPerPage rows from DrawRow, and the
 * footer. Every drawing helper returns false at its first failing canvas call, and its callers
 * stop there.
 */
#include "diagram/KeyTable.h"

#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/StringHelpers.h"

#include <algorithm>

namespace diagram {

namespace {

const wxString kCheckMark = wxString::FromUTF8("\xE2\x88\x9A");  // √

// The column (in units from the table's left edge) of action field f.
int MarkColumn(int field) { return field % 2 == 0 ? 3 + field / 2 : 6 + field / 2; }

// The border is drawn before the text; the && stops at the first call that fails.
bool DrawCell(CPdfCanvas& canvas, const stPdfRect& cell, const wxString& text) {
  return canvas.StrokeRect(cell.left, cell.top, cell.right, cell.bottom, 1) &&
         DrawTextBox(canvas, cell, text);
}

bool DrawHeader(CPdfCanvas& canvas, int t) {
  const int x = kTableLeft, c = kTableColumn, r = kTableRow;
  struct stHeaderCell {
    int row, from, to;
    const char* key;
  };
  // Each cell spans the columns from..to, in units of kTableColumn from kTableLeft. Row 0 groups
  // columns 3-5 and 6-8 under the two switch states. Row 1 names each single column in the order
  // MarkColumn uses: even fields go to columns 3, 4, 5 and odd fields to 6, 7, 8.
  static const stHeaderCell cells[] = {
      {0, 0, 3, "IDS_STATE"},       {0, 3, 6, "IDS_SWITCH_OPEN"}, {0, 6, 9, "IDS_SWITCH_CLOSE"},
      {1, 0, 3, "IDS_KEY_TYPE"},    {1, 3, 4, "IDS_CLICK"},       {1, 4, 5, "IDS_HOLD"},
      {1, 5, 6, "IDS_DOUBLECLICK"}, {1, 6, 7, "IDS_CLICK"},       {1, 7, 8, "IDS_HOLD"},
      {1, 8, 9, "IDS_DOUBLECLICK"},
  };
  for (const stHeaderCell& cell : cells) {
    // Row r starts r row heights below t. For example, t 752 puts row 1 from 732 down to 712.
    const int top = t - cell.row * r;
    if (!DrawCell(canvas, {x + cell.from * c, top, x + cell.to * c, top - r}, GetLangText(cell.key)))
      return false;
  }
  return true;
}

// The text cell spans three column units. Each of the six fields then gets its own stroked cell,
// even when it is unmarked, so the grid is complete on every row.
bool DrawRow(CPdfCanvas& canvas, const stKeyTableRow& row, int top) {
  const int bottom = top - kTableRow;
  if (!DrawCell(canvas, {kTableLeft, top, kTableLeft + 3 * kTableColumn, bottom}, row.text)) return false;
  for (int field = 0; field < kKeyActions; ++field)
    if (!DrawCell(canvas, KeyTableMarkCell(field, top, bottom), row.marks[field] ? kCheckMark : wxString()))
      return false;
  return true;
}

// The clicks always show their marks, the holds with the hold option, the
// two-key actions with the two-key option.
bool ActionShown(int field, bool hold, bool twoKeys) { return field < 2 || (field < 4 ? hold : twoKeys); }

// The row of one function of a key, marked from the six action fields; false
// when only actions the options leave off name the function: the remote
// never runs it.
bool MakeRow(const wxString& key, const wxString& entry, wxString actions, bool hold, bool twoKeys,
             stKeyTableRow& row) {
  // For example, key "K1" and a function whose language text is "Up" give "K1(Up)".
  row.text = wxString::Format("%s(%s)", key, GetLangText(entry));
  bool marked = false, leftOff = false;
  for (int field = 0; field < kKeyActions; ++field) {
    // actions is a by-value copy, so each function's call consumes its own run of the six fields,
    // in field order.
    const wxString name = GetNextToken(actions, ";");
    const bool named = !name.empty() && name.CmpNoCase(entry) == 0;
    const bool shown = ActionShown(field, hold, twoKeys);
    row.marks[field] = named && shown;
    marked = marked || row.marks[field];
    // leftOff records a field that names this function but that the options hide.
    leftOff = leftOff || (named && !shown);
  }
  // A row is kept when some field is marked, or when no field names the function at all. It is
  // dropped only when every naming field is hidden. For example, fields ";;A;;;" for function A
  // with hold off: field 2 is a hold, so nothing is marked, leftOff is true and there is no row.
  return marked || !leftOff;
}

}  // namespace

std::vector<stKeyTableRow> BuildKeyTableRows(const std::vector<wxString>& records, bool hold, bool twoKeys) {
  std::vector<stKeyTableRow> rows;
  // record is copied per iteration because GetNextToken consumes it.
  for (wxString record : records) {
    const wxString key = GetNextToken(record, ",");
    // The count says how many function names follow. What remains of record after them is the
    // action list, and every function of the record gets that same list.
    const std::uint32_t count = ParseNumber(GetNextToken(record, ","));
    std::vector<wxString> entries;
    for (std::uint32_t i = 0; i < count; ++i) entries.push_back(GetNextToken(record, ","));
    for (const wxString& entry : entries) {
      stKeyTableRow row;
      if (MakeRow(key, entry, record, hold, twoKeys, row)) rows.push_back(row);
    }
  }
  return rows;
}

int KeyTableRowsPerPage(int pageHeight) {
  // The first data row starts 40 below the page's top plus the two header rows. For example,
  // height 842 gives 842-40-40=762, and (762-60)/20 = 35 rows. The minimum of 1 keeps
  // DrawKeyTablePages moving forward on a tiny page.
  const int firstRowTop = pageHeight - 40 - 2 * kTableRow;
  return std::max(1, (firstRowTop - kFooterHeight) / kTableRow);
}

stPdfRect KeyTableMarkCell(int field, int top, int bottom) {
  // For example, field 3 maps to column 7, giving a cell from 40+350=390 to 440.
  const int left = kTableLeft + MarkColumn(field) * kTableColumn;
  return {left, top, left + kTableColumn, bottom};
}

bool DrawTextBox(CPdfCanvas& canvas, const stPdfRect& box, const wxString& text) {
  // Because bottom is below top, (bottom-top)/4 is negative and lowers the text's top edge. For
  // example, top 752 and bottom 732 give 747.
  return canvas.BeginText() && canvas.SetFontSize(10) &&
         canvas.TextRect(box.left, box.top + (box.bottom - box.top) / 4, box.right, box.bottom, text,
                         kAlignCenter) &&
         canvas.EndText();
}

bool DrawFooter(CPdfCanvas& canvas, const wxString& text) {
  // The box is 250 wide at the page origin, with 0 as its top and kFooterHeight as its bottom.
  return DrawTextBox(canvas, {0, 0, 250, kFooterHeight}, text);
}

bool DrawKeyTablePages(CPdfCanvas& canvas, const std::vector<stKeyTableRow>& rows, const stPageSize& size,
                       const wxString& footer) {
  const int perPage = KeyTableRowsPerPage(size.height);
  std::size_t next = 0;
  // The do-while gives an empty row list one page, with its header and footer.
  do {
    if (!canvas.AddPage(size.width, size.height)) return false;
    const int t = size.height - 40;
    if (!DrawHeader(canvas, t)) return false;
    const int firstTop = t - 2 * kTableRow;
    // g counts rows on this page, and next counts rows across pages, so each page continues where
    // the previous one stopped.
    for (int g = 0; g < perPage && next < rows.size(); ++g, ++next)
      if (!DrawRow(canvas, rows[next], firstTop - g * kTableRow)) return false;
    if (!DrawFooter(canvas, footer)) return false;
  } while (next < rows.size());
  return canvas.Ok();
}

}  // namespace diagram
