/*
 * A four-column grid of codes, with a row-number column, a code column, a text column and a button
 * column, plus three cell kinds: a push button, a numeric-edit cell and a hex-edit cell. An Init
 * function sets the shared options and appends the first rows; row 0 is always read-only. When an
 * edit ends with text in the last row's code column, that row gets a button and a new editable row
 * is appended, up to m_maxRows. Pressing a row button sends WM_KEY_CELL_EDIT to the parent, and a
 * nonzero result deletes and renumbers the row. RefitColumns runs on each resize and row change,
 * and stretches one chosen column to fill the client width.
 */
#include "controls/grid/IRGridCtrl.h"

#include "controls/grid/DCStateGuard.h"
#include "controls/grid/GridPaint.h"
#include "controls/grid/InPlaceEdit.h"
#include "core/LangText.h"

#include <wx/renderer.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CIRGridCtrl, CGridCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CIRCellButton, CGridCell);
wxIMPLEMENT_DYNAMIC_CLASS(CGridCellNumeric, CGridCell);
wxIMPLEMENT_DYNAMIC_CLASS(CIRGridCellHex, CGridCell);
wxDEFINE_EVENT(WM_KEY_CELL_EDIT, CKeyCellEditEvent);

namespace {

// Centred single line with an end ellipsis (the value the row numbers have always used).
constexpr unsigned kNumberFormat =
    gridformat::kCenter | gridformat::kVCenter | gridformat::kSingleLine | gridformat::kEndEllipsis;

// A row button's caption hangs from the top of the button, this far inside
// its frame (less in a row too low for it, never above the top).
constexpr int kCaptionTopInset = 3;

}  // namespace

CIRGridCtrl::CIRGridCtrl() : CGridCtrl(0, 0, 0, 0) {
  // Skip keeps the default size handling, and the refit runs after it.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    RefitColumns();
  });
}

void CIRGridCtrl::ApplyCommonSettings() {
  SetGridBkColor(0xFFFFFF);
  SetColumnCount(4);
  SetRowResize(false);
  SetColumnResize(true);
  SetHeaderSort(false);
  SetHandleTabKey(false);
  EnableDragAndDrop(false);
  EnableColumnHide(false);
  SetFrameFocusCell(false);
  ResetSelectedRange();
  EnableSelection(false);
  SetSingleRowSelection(true);
}

void CIRGridCtrl::InitCodeGrid(int mode) {
  // m_hexCodes is set before AppendRow, so the editable row gets a hex code cell. The caption is a
  // key that GetLangText looks up each time a button is drawn.
  m_maxRows = 50;
  m_mode = mode;
  m_hexCodes = true;
  ApplyCommonSettings();
  AppendRow(true);
  if (mode == kDisplayMode) {
    m_buttonCaption = "IDS_INPUT";
  } else {
    AppendRow(false);
    m_buttonCaption = "IDS_DELETE";
  }
}

void CIRGridCtrl::InitWideCodeGrid() {
  m_maxRows = 500;
  m_mode = kDisplayMode;
  ApplyCommonSettings();
  SetColumnWidth(kNumberColumn, 50);
  // The code column takes the client width minus the two 50-pixel columns and one more pixel, and
  // never less than 0.
  SetColumnWidth(kCodeColumn, std::max(0, GetClientSize().x - 101));
  SetColumnWidth(kButtonColumn, 50);
  AppendRow(true);
  m_buttonCaption = "IDS_DELETE";
}

void CIRGridCtrl::SetColumnWidths(int width) {
  SetColumnWidth(kNumberColumn, width);
  // The code column is always 20 pixels wider than the others.
  SetColumnWidth(kCodeColumn, width + 20);
  SetColumnWidth(kTextColumn, width);
  SetColumnWidth(kButtonColumn, width);
}

void CIRGridCtrl::FitColumns(int column) {
  m_fitColumn = column;
  RefitColumns();
}

int CIRGridCtrl::HeaderWidth(int col) const {
  CGridCellBase* header = GetRowCount() > 0 ? GetCell(0, col) : nullptr;
  // The header cell's own extent, at least 1, sets the floor for the fitted column and for how far
  // the others may shrink.
  return header ? std::max(header->GetCellExtent().x, 1) : 1;
}

int CIRGridCtrl::ColumnRoom() const {
  const wxSize client = GetClientSize();
  const wxSize bars = BarSizes();
  const int state = GetScrollBarState();
  // The width of a shown bar (state bit 2) and the height of the other (bit 1) are added back to
  // give the full window area. bars.x is then taken off only when the contents are taller than
  // that area.
  const int width = client.x + ((state & 2) ? bars.x : 0);
  const int height = client.y + ((state & 1) ? bars.y : 0);
  return GetVirtualHeight() > height ? width - bars.x : width;
}

void CIRGridCtrl::RefitColumns() {
  const int count = GetColumnCount();
  // m_refitting blocks re-entry while widths are being set. Nothing is done without a valid fit
  // column or a window, or when there is no room.
  if (m_fitColumn < 0 || m_fitColumn >= count || m_refitting || !GetHandle()) return;
  const int room = ColumnRoom();
  if (room <= 0) return;
  m_refitting = true;
  std::vector<int> widths(static_cast<std::size_t>(count));
  std::vector<int> spare(static_cast<std::size_t>(count), 0);
  int others = 0;
  int totalSpare = 0;
  for (int col = 0; col < count; ++col) {
    const auto c = static_cast<std::size_t>(col);
    widths[c] = GetColumnWidth(col);
    if (col == m_fitColumn) continue;
    others += widths[c];
    spare[c] = std::max(0, widths[c] - HeaderWidth(col));
    totalSpare += spare[c];
  }
  const auto fit = static_cast<std::size_t>(m_fitColumn);
  // The fitted column takes whatever the others leave, but never less than its header width.
  widths[fit] = std::max(HeaderWidth(m_fitColumn), room - others);
  // What the fitted column needs beyond the room comes from the others' spare
  // width, each giving its share.
  int excess = std::min(others + widths[fit] - room, totalSpare);
  for (int col = 0; col < count && excess > 0 && totalSpare > 0; ++col) {
    const auto c = static_cast<std::size_t>(col);
    if (spare[c] == 0) continue;
    const int take = std::min(excess, (spare[c] * excess + totalSpare - 1) / totalSpare);
    totalSpare -= spare[c];
    widths[c] -= take;
    excess -= take;
  }
  for (int col = 0; col < count; ++col) {
    const int width = widths[static_cast<std::size_t>(col)];
    // Only changed widths are set, which avoids needless relayout.
    if (width != GetColumnWidth(col)) SetColumnWidth(col, width);
  }
  m_refitting = false;
}

void CIRGridCtrl::SetCellText(int row, int col, const wxString& text) {
  GridItem item;
  item.row = row;
  item.col = col;
  item.mask = GVIF_TEXT;
  item.strText = text;
  // SetItem marks the cell modified and does nothing in virtual mode.
  SetItem(item);
}

void CIRGridCtrl::SetReadOnly(int row, int col) {
  SetItemState(row, col, GetItemState(row, col) | GVIS_READONLY);
}

int CIRGridCtrl::AppendRow(bool readOnly) {
  const int row = GetRowCount();
  // Returns 0 once m_maxRows rows exist, else 1. The number column shows the row index.
  if (row >= m_maxRows) return 0;
  SetRowCount(row + 1);
  SetItemText(row, kNumberColumn, wxString::Format("%d", row));
  SetItemFormat(row, kNumberColumn, kNumberFormat);
  SetReadOnly(row, kNumberColumn);
  if (readOnly) {
    SetReadOnly(row, kCodeColumn);
  } else {
    // The code cell is hex or numeric by m_hexCodes; in display mode even this cell is read-only,
    // and the button column becomes a button.
    SetCellType(row, kCodeColumn, m_hexCodes ? wxCLASSINFO(CIRGridCellHex) : wxCLASSINFO(CGridCellNumeric));
    if (m_mode == kDisplayMode) SetReadOnly(row, kCodeColumn);
  }
  if (readOnly) SetReadOnly(row, kTextColumn);
  // The button column is always read-only, so a click presses the button and never opens an
  // editor.
  SetReadOnly(row, kButtonColumn);
  if (!readOnly && m_mode == kDisplayMode) SetCellType(row, kButtonColumn, wxCLASSINFO(CIRCellButton));
  RefitColumns();
  Refresh(false);
  return 1;
}

void CIRGridCtrl::ResetRows() {
  // Row 0 is kept; the others are deleted from the bottom up, so each index stays valid.
  for (int row = GetRowCount() - 1; row >= 1; --row) CGridCtrl::DeleteRow(row);
  if (m_mode == kInputMode && GetRowCount() < m_maxRows) AppendRow(false);
  RefitColumns();
}

bool CIRGridCtrl::GetFirstRow(int* row) const {
  if (!row || GetRowCount() <= 0) return false;
  *row = 1;
  return true;
}

bool CIRGridCtrl::GetNextRow(int* row, wxString* code, wxString* text) const {
  if (!row) return false;
  if (code) *code = GetItemText(*row, kCodeColumn);
  if (text && GetColumnCount() > 2) *text = GetItemText(*row, kTextColumn);
  // The row is read and then advanced. The call that reads the last row returns false, so the
  // caller must still use the values from that call.
  ++*row;
  return *row < GetRowCount();
}

bool CIRGridCtrl::ValidateEdit(int row, int col, const wxString& text) {
  // An empty code is written back as "0" and validated as "0".
  if (text.empty() && col == kCodeColumn) {
    SetItemText(row, col, "0");
    return CGridCtrl::ValidateEdit(row, col, "0");
  }
  return CGridCtrl::ValidateEdit(row, col, text);
}

void CIRGridCtrl::OnEndEditCell(int row, int col, const wxString& text) {
  CGridCtrl::OnEndEditCell(row, col, text);
  // A text the owner refused has left the cell as it was.
  if (row != GetRowCount() - 1 || col != kCodeColumn || GetItemText(row, col).empty()) return;
  SetCellType(row, kButtonColumn, wxCLASSINFO(CIRCellButton));
  SetReadOnly(row, kButtonColumn);
  if (GetRowCount() < m_maxRows) AppendRow(false);
}

bool CIRGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return false;
  // Each label below the deleted row takes the label from the row above. Deleting row 2 of rows 0
  // to 4 leaves the old rows 3 and 4 showing "2" and "3".
  for (int below = GetRowCount() - 1; below > row; --below)
    SetItemText(below, kNumberColumn, GetItemText(below - 1, kNumberColumn));
  CGridCtrl::DeleteRow(row);
  const int last = GetRowCount() - 1;
  // When a full grid loses a row and its last row has a button, an empty editable row is added
  // back.
  if (GetRowCount() == m_maxRows - 1 && last >= 0 &&
      dynamic_cast<CIRCellButton*>(GetCell(last, kButtonColumn)) != nullptr)
    AppendRow(false);
  // The stored click cell is reset, since the rows below it have moved.
  m_leftClickDownCell = CCellID();
  RefitColumns();
  Refresh();
  return true;
}

bool CIRGridCtrl::AskParentToDelete(int row) {
  wxWindow* parent = GetParent();
  if (!parent) return false;
  // The row goes in Int and its code text in String. StopPropagation keeps the event from going
  // past the parent. ProcessEvent runs at once, so the result can be read right after.
  CKeyCellEditEvent event(WM_KEY_CELL_EDIT, GetId());
  event.SetEventObject(this);
  event.SetInt(row);
  event.SetString(GetItemText(row, kCodeColumn));
  event.StopPropagation();
  parent->GetEventHandler()->ProcessEvent(event);
  return event.GetResult() != 0;
}

// ---- Cells ----

bool CIRCellButton::Draw(wxDC& dc, int row, int col, GridRect rect, bool eraseBkgnd) {
  // The push button covers an area one pixel wider and taller than the cell. The rectangle is kept
  // for repaints and for mapping clicks, and the guard restores the DC state.
  const bool drawn = CGridCell::Draw(dc, row, col, rect, eraseBkgnd);
  auto* grid = dynamic_cast<CIRGridCtrl*>(GetGrid());
  if (!grid || rect.IsEmpty()) return drawn;
  m_buttonRect = rect;
  const wxRect area(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1);
  wxRendererNative::Get().DrawPushButton(grid, dc, area, m_pressed ? int{wxCONTROL_PRESSED} : 0);
  gridpaint::CDCStateGuard guard(dc);
  dc.SetBackgroundMode(wxTRANSPARENT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  if (const wxFont* font = GetFontObject(); font && font->IsOk()) dc.SetFont(*font);
  const wxString caption = GetLangText(grid->GetButtonCaption());
  const wxSize extent = dc.GetTextExtent(caption);
  // The caption hangs 3 pixels below the top, or less in a low row. With text 16 high, a 24-pixel
  // row gives min(3, 4) = 3; an 18-pixel row gives (19-16)/2 = 1.
  const int inset = std::min(kCaptionTopInset, std::max(0, (area.height - extent.y) / 2));
  dc.DrawText(caption, area.x + (area.width - extent.x) / 2, area.y + inset);
  return drawn;
}

void CIRCellButton::RepaintButton() {
  CGridCtrl* grid = GetGrid();
  if (!grid || m_buttonRect.IsEmpty() || !grid->GetHandle()) return;
  // One extra pixel around the kept rectangle covers the enlarged button area, and the background
  // is not erased.
  grid->RefreshRect(m_buttonRect.ToWx().Inflate(1), false);
}

void CIRCellButton::OnClickDown(const wxPoint& pointCellRelative) {
  m_pressed = true;
  RepaintButton();
  auto* grid = dynamic_cast<CIRGridCtrl*>(GetGrid());
  if (!grid) return;
  // Adding the kept top-left turns the cell-relative point back into grid coordinates to find the
  // row.
  const int row = grid->GetCellFromPt(pointCellRelative + m_buttonRect.TopLeft()).row;
  if (row < 0) return;
  // A nonzero answer deletes the row, and this cell with it.
  if (grid->AskParentToDelete(row)) grid->DeleteRow(row);
}

void CIRCellButton::OnClick(const wxPoint& pointCellRelative) {
  wxUnusedVar(pointCellRelative);
  m_pressed = false;
  RepaintButton();
}

bool CGridCellNumeric::Edit(int row, int col, const GridRect& rect, const wxPoint& point, int id, int ch) {
  wxUnusedVar(point);
  // While an editor is open, the character goes to it and no second editor is made.
  if (ForwardToOpenEditor(ch)) return true;
  if (!m_grid) return false;
  m_editing = true;
  m_editWnd = new CInPlaceEdit(m_grid, rect, wxTE_LEFT, id, row, col, GetText(), ch, kInPlaceEditNumbers);
  return true;
}

bool CIRGridCellHex::Edit(int row, int col, const GridRect& rect, const wxPoint& point, int id, int ch) {
  wxUnusedVar(point);
  if (ForwardToOpenEditor(ch)) return true;
  if (!m_grid) return false;
  m_editing = true;
  // This works like the numeric cell but opens a hex editor.
  m_editWnd = new CInPlaceHexEdit(m_grid, rect, wxTE_LEFT, id, row, col, GetText(), ch);
  return true;
}
