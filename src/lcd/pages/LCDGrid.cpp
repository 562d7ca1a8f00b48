/*
 * Draws the model's SEG x COM cells and turns mouse actions on them into model changes and page
 * messages. Painting splits the view into four panes so the header rows and header column stay put
 * while the cells scroll. A drag starts from a panel button (BeginDragButton), from a function in
 * a cell, or from a pin on the pin row; the drag fields hold it until EndDrag clears them. Drops
 * go to the shared CLcdConfigModel, pin and F changes to the parent page as shell messages, and
 * changes are reported through onChanged.
 */
#include "lcd/pages/LCDGrid.h"

#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ProjectKinds.h"
#include "ui/Colors.h"
#include "ui/Resources.h"
#include "ui/ToolTip2.h"
#include "ui/shell/PageMessages.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>

using namespace lcd;

namespace {

constexpr int kDragCursorId = 146;
constexpr int kTipPointSize = 9;
constexpr int kTipOffset = 15;
constexpr int kFallbackBarThickness = 16;
const wxColour kLineColour(0x80, 0x80, 0x80);

}  // namespace

CLCDGrid::CLCDGrid(wxWindow* page, CLcdConfigModel& model) : m_model(model) {
  m_headerHeight = 0;
  m_separatorHeight = 0;
  Create(page, kId);
  m_font = page->GetFont();
  m_dragCursor = LoadCursorResource(kDragCursorId);
  if (!m_dragCursor.IsOk()) m_dragCursor = wxCursor(wxCURSOR_HAND);
  Bind(wxEVT_LEFT_DOWN, &CLCDGrid::OnLeftDown, this);
  // A double click gets the same press handling as a single one.
  Bind(wxEVT_LEFT_DCLICK, &CLCDGrid::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CLCDGrid::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CLCDGrid::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &CLCDGrid::OnRightDown, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CLCDGrid::OnCaptureLost, this);
  Bind(wxEVT_LEAVE_WINDOW, &CLCDGrid::OnLeave, this);
}

CLCDGrid::~CLCDGrid() {
  if (HasCapture()) ReleaseMouse();
  if (m_tip) m_tip->Destroy();
}

void CLCDGrid::SetGridFont(const wxFont& font) {
  m_font = font;
  Refresh();
}

void CLCDGrid::ResetScroll() {
  for (wxScrollBar* bar : {GetHorizontalBar(), GetVerticalBar()}) {
    if (!bar) continue;
    // Each bar gets a scroll-to-top event, so both scroll offsets return to zero before the layout
    // is recomputed and repainted at once.
    wxScrollEvent top(wxEVT_SCROLL_TOP, bar->GetId(), 0, bar->GetWindowStyle() & wxSB_VERTICAL);
    top.SetEventObject(bar);
    GetEventHandler()->ProcessEvent(top);
  }
  RecalcLayout();
  Update();
}

void CLCDGrid::ColumnsChanged() { ResetScroll(); }

int CLCDGrid::BarThickness() const {
  const int thickness = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  return thickness > 0 ? thickness : kFallbackBarThickness;
}

// The cells, and room for a bar beside them where the other way scrolls, so
// that the last row and column come out from under the bars.
void CLCDGrid::GetContentRect(wxRect& rect) const {
  const wxSize cells(m_model.grid.GetContentWidth(), m_model.grid.GetContentHeight());
  const wxSize view = GetViewRect().GetSize();
  const int bar = BarThickness();
  bool wide = false;
  bool tall = false;
  // Two passes because each bar can make the other needed: cells 580 x 410 in a 590 x 400 view
  // with 16-pixel bars give tall first, then wide (580 + 16 > 590), so the content is 596 x 426.
  for (int pass = 0; pass < 2; ++pass) {
    wide = cells.x + (tall ? bar : 0) > view.x;
    tall = cells.y + (wide ? bar : 0) > view.y;
  }
  rect = wxRect(0, 0, cells.x + (tall ? bar : 0), cells.y + (wide ? bar : 0));
}

// The header rows (SEG numbers and pins) stay put when the grid scrolls up
// and down, the header column (COM numbers) when it scrolls sideways.
wxPoint CLCDGrid::ScrollOf(int row, int column) const {
  // Row 0, column 5 moves only sideways; a COM row in column 0 only up and down; column 0 of the
  // header rows not at all.
  return wxPoint(column >= 1 ? GetScrollX() : 0, row >= kFirstComRow ? GetScrollY() : 0);
}

wxRect CLCDGrid::GetCellRect(int row, int column) const {
  const stCellRect cell = m_model.grid.GetCellRect(row, column);
  const wxPoint origin = GetViewRect().GetPosition() - ScrollOf(row, column);
  return wxRect(wxPoint(cell.left, cell.top) + origin, wxPoint(cell.right, cell.bottom) + origin);
}

bool CLCDGrid::HitCell(const wxPoint& windowPoint, int& row, int& column) const {
  const wxPoint inView = windowPoint - GetViewRect().GetPosition();
  // Points in the header column or header rows are not shifted by that direction's scroll,
  // mirroring ScrollOf.
  const wxPoint point(inView.x < kCellWidth ? inView.x : inView.x + GetScrollX(),
                      inView.y < kFirstComRow * kCellHeight ? inView.y : inView.y + GetScrollY());
  m_model.grid.HitTest(point.x, point.y, row, column);
  if (column >= m_model.grid.GetColumnCount()) column = -1;
  if (row >= kRowCount) row = -1;
  return row >= 0 && column >= 0;
}

// --- Painting.

// Four panes, each drawn with its own scroll: the cells, the header rows,
// the header column and the corner.
void CLCDGrid::DrawContent(wxDC& dc) {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(m_font);
  const wxPoint origin = dc.GetDeviceOrigin();
  const wxSize view = GetViewRect().GetSize();
  const wxSize header(std::min(kCellWidth, view.x), std::min(kFirstComRow * kCellHeight, view.y));
  const wxSize rest(view.x - header.x, view.y - header.y);
  struct stPane {
    int row, column;  // a cell of the pane: its scroll is the pane's
    wxRect area;      // in the view
  };
  const stPane panes[] = {{kFirstComRow, 1, wxRect(header.x, header.y, rest.x, rest.y)},
                          {0, 1, wxRect(header.x, 0, rest.x, header.y)},
                          {kFirstComRow, 0, wxRect(0, header.y, header.x, rest.y)},
                          {0, 0, wxRect(wxPoint(0, 0), header)}};
  const CLCDGridModel& grid = m_model.grid;
  for (const stPane& pane : panes) {
    if (pane.area.IsEmpty()) continue;
    const wxPoint scroll = ScrollOf(pane.row, pane.column);
    // Shifting the device origin by the pane's scroll lets cells be drawn at model coordinates;
    // the clip is in those coordinates too, hence the area plus the scroll.
    dc.SetDeviceOrigin(-scroll.x, -scroll.y);
    wxDCClipper clip(dc, wxRect(pane.area.GetPosition() + scroll, pane.area.GetSize()));
    DrawGridLines(dc);
    const bool headerRows = pane.row < kFirstComRow;
    for (int column = pane.column == 0 ? 0 : 1; column < grid.GetColumnCount(); ++column) {
      // Columns wholly left of the scrolled view are skipped, and the loop ends at the first one
      // starting past its right edge.
      if ((column + 1) * kCellWidth < scroll.x) continue;
      if (column * kCellWidth > scroll.x + view.x) break;
      for (int row = headerRows ? 0 : kFirstComRow; row < (headerRows ? kFirstComRow : kRowCount); ++row)
        DrawCell(dc, *grid.GetCell(row, column));
      if (pane.column == 0) break;
    }
  }
  dc.SetDeviceOrigin(origin.x, origin.y);
}

void CLCDGrid::DrawGridLines(wxDC& dc) {
  const int columns = m_model.grid.GetColumnCount();
  dc.SetPen(wxPen(kLineColour));
  for (int row = 1; row <= kRowCount; ++row)
    dc.DrawLine(row == 1 ? kCellWidth : 0, row * kCellHeight, columns * kCellWidth, row * kCellHeight);
  for (int column = 1; column <= columns; ++column)
    dc.DrawLine(column * kCellWidth, 0, column * kCellWidth, kRowCount * kCellHeight);
  if (columns > 0) dc.DrawLine(0, 0, kCellWidth, 2 * kCellHeight);
}

wxColour CLCDGrid::CellFill(const CLCDCell& cell) const {
  // A cell that is neither blocked nor normal gets the drop-target colour.
  if (!(cell.state & (kCellBlocked | kCellNormal))) return ColourFromColorRef(kCellTarget);
  const CFuncBtnData* function = cell.GetFunction();
  if (!function) {
    // Empty cells are grey when blocked, or when unusable and not a pin cell; otherwise they show
    // the free colour.
    const bool grey = (!(cell.state & kCellUsable) && !cell.pinCell) || (cell.state & kCellBlocked);
    return ColourFromColorRef(grey ? kCellGrey : kCellFree);
  }
  if (cell.assigned && cell.IsStandard() && cell.GetDisplayText().empty()) return *wxWHITE;
  const auto* button = dynamic_cast<const CFuncBtn*>(function);
  // A placed function takes its button's normal background; a function that is not a CFuncBtn is
  // white.
  return button ? ColourFromColorRef(button->GetBkColor(CScalableButton::kStateNormal)) : *wxWHITE;
}

void CLCDGrid::DrawCell(wxDC& dc, const CLCDCell& cell) {
  const stCellRect r = m_model.grid.GetCellRect(cell.row, cell.column);
  wxRect rect(wxPoint(r.left, r.top), wxPoint(r.right - 1, r.bottom - 1));
  dc.SetTextForeground(*wxBLACK);
  // The two corner cells hold the SEG and COM labels, set 8 pixels in from the opposite corners of
  // the diagonal.
  if (cell.column == 0 && cell.row < kFirstComRow) {
    // "SEG" above the corner's diagonal, "COM" below it.
    const wxString text = GetLangText(cell.text);
    const wxSize extent = dc.GetTextExtent(text);
    const wxRect corner(0, 0, kCellWidth, 2 * kCellHeight);
    if (cell.row == 0)
      dc.DrawText(text, corner.GetRight() - extent.x - 8, corner.y + 8);
    else
      dc.DrawText(text, corner.x + 8, corner.GetBottom() - extent.y - 8);
    return;
  }
  if (cell.column > 0 && cell.row > 0) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(CellFill(cell)));
    dc.DrawRectangle(rect);
  }
  const wxString text = GetLangText(cell.GetDisplayText());
  if (text.empty()) return;
  // Text wider than the cell less 4 pixels is cut with an ellipsis; ShowCellTip shows it whole.
  wxString shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, rect.width - 4);
  dc.DrawLabel(shown, rect, wxALIGN_CENTER);
}

// --- Mouse.

bool CLCDGrid::CanDrag(const CFuncBtnData* button) const {
  if (!button) return false;
  if (!IsLcdStandardRemote(m_model.grid.mode)) return true;
  // Other remotes drag anything; on LCD standard remotes user buttons need Shown and base buttons
  // InThisState.
  return m_model.IsUserButton(button) ? button->Shown : button->InThisState;
}

void CLCDGrid::BeginDragButton(CFuncBtn* button) {
  HideCellTip();
  if (!CanDrag(button)) {
    // A refused drag lets go of any mouse capture held.
    if (HasCapture()) ReleaseMouse();
    return;
  }
  m_dragged = button;
  // m_moving false marks a drag from a panel rather than a cell; the button leaves its panel until
  // the drop.
  m_moving = false;
  m_target = stDropTarget();
  button->ShowInPanel(false);
  SetCursor(m_dragCursor);
}

void CLCDGrid::OnLeftDown(wxMouseEvent& event) {
  HideCellTip();
  int row = -1;
  int column = -1;
  // Presses outside the cells or in the COM header column do nothing.
  if (!HitCell(event.GetPosition(), row, column) || column < 1) return;
  CLCDCell* cell = m_model.grid.GetCell(row, column);
  if (row >= kFirstComRow && cell->GetFunction()) {
    // A function in a COM row comes off the grid at the press, so the change is reported at once;
    // the drop places it or returns it to its panel.
    CFuncBtnData* function = m_model.grid.TakeFunction(row, column);
    if (!HasCapture()) CaptureMouse();
    m_moving = true;
    m_dragged = function;
    m_target = stDropTarget();
    function->ShowInPanel(false);
    SetCursor(m_dragCursor);
    Changed();
    Refresh();
  } else if (row == kPinRow && !cell->IsPinEmpty()) {
    m_pinIndex = cell->pinIndex;
    m_pinName = cell->text;
    // The pin leaves this column at the press: the page clears it and gives it back to the MCU
    // panel.
    SendShellMessage(GetParent(), LcdCellSetMessage({column, kPinRow, true}));
    if (!HasCapture()) CaptureMouse();
    SetCursor(m_dragCursor);
    m_pinDrag = true;
    Changed();
    Refresh();
  }
}

void CLCDGrid::TrackTarget(int row, int column) {
  const stDropTarget target = m_model.grid.FindDropTarget(m_dragged, m_moving, row, column);
  // Nothing is remarked or repainted while the mouse stays over the same target.
  if (target == m_target) return;
  m_model.grid.MarkTarget(m_target, m_dragged, false);
  m_model.grid.MarkTarget(target, m_dragged, true);
  m_target = target;
  Refresh();
}

void CLCDGrid::OnMotion(wxMouseEvent& event) {
  int row = -1;
  int column = -1;
  HitCell(event.GetPosition(), row, column);
  if (m_dragged) {
    TrackTarget(row, column);
    return;
  }
  if (m_pinDrag) return;
  ShowCellTip(event.GetPosition(), row, column);
}

void CLCDGrid::OnLeave(wxMouseEvent& event) {
  event.Skip();
  HideCellTip();
}

void CLCDGrid::DropFunction(CFuncBtnData* function, const stDropTarget& target) {
  m_model.grid.MarkTarget(target, function, false);
  // Only a valid target with SEG pins takes the function; an invalid one returns it to its panel
  // without a message.
  if (target.valid && m_model.grid.TargetHasPins(target)) {
    m_model.grid.Drop(target, function);
    function->ShowInPanel(false);
    Changed();
    return;
  }
  // A digit dragged nowhere (or onto columns without SEG pins) loses the halves it still has.
  if (m_model.grid.TakeRemainingHalves(function)) Changed();
  function->ShowInPanel(true);
  if (target.valid) {
    // The grid is repainted before the message box, so the unmarked target no longer shows while
    // the box waits.
    Refresh();
    Update();
    LangMessageBox("IDS_LACK_SEG");
  }
}

void CLCDGrid::OnLeftUp(wxMouseEvent& event) {
  int row = -1;
  int column = -1;
  HitCell(event.GetPosition(), row, column);
  if (m_dragged) {
    // A last track makes the target match the release point; dragged and target are copied because
    // EndDrag clears them.
    TrackTarget(row, column);
    CFuncBtnData* dragged = m_dragged;
    const stDropTarget target = m_target;
    // The mouse is free before a message box can show.
    EndDrag();
    DropFunction(dragged, target);
  } else if (m_pinDrag) {
    // Cell and pin index are read before EndDrag resets m_pinIndex to -1; only an empty pin-row
    // cell gets the pin offered back.
    const CLCDCell* cell = m_model.grid.GetCell(row, column);
    const int pin = m_pinIndex;
    EndDrag();
    if (row == kPinRow && column >= 1 && cell && cell->IsPinEmpty())
      SendShellMessage(GetParent(), LcdPinPickMessage({column, pin, false}));
  }
  EndDrag();
  Refresh();
}

void CLCDGrid::EndDrag() {
  m_target = stDropTarget();
  m_moving = false;
  m_pinDrag = false;
  m_pinName.clear();
  m_pinIndex = -1;
  m_dragged = nullptr;
  SetCursor(wxNullCursor);
  if (HasCapture()) ReleaseMouse();
}

void CLCDGrid::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // Lost capture ends a drag as a drop nowhere, so the function goes back to its panel.
  CFuncBtnData* dragged = m_dragged;
  const stDropTarget target = m_target;
  EndDrag();
  if (dragged) {
    m_model.grid.MarkTarget(target, dragged, false);
    DropFunction(dragged, stDropTarget());
  }
  Refresh();
}

void CLCDGrid::OnRightDown(wxMouseEvent& event) {
  HideCellTip();
  int row = -1;
  int column = -1;
  if (!HitCell(event.GetPosition(), row, column)) return;
  const CLCDCell* cell = m_model.grid.GetCell(row, column);
  const CFuncBtnData* function = cell ? cell->GetFunction() : nullptr;
  // The menu appears only on COM-row cells whose function has IgnoreF set; its item reads restore
  // or cancel by FCancelled.
  if (!function || !function->IgnoreF || row < kFirstComRow) return;
  m_menuRow = row;
  m_menuColumn = column;
  wxMenu menu;
  menu.Append(kCancelFCommand, GetLangText(function->FCancelled ? "IDS_RESTORE_F" : "IDS_CANCEL_F"));
  menu.Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        // The page flips the F through the model and repaints the grid and panels when it changes.
        SendShellMessage(GetParent(), LcdSwitchFMessage({m_menuColumn, m_menuRow, false}));
        Changed();
        Refresh();
      },
      kCancelFCommand);
  PopupMenu(&menu, event.GetPosition());
}

// --- The tip of texts wider than a cell.

void CLCDGrid::ShowCellTip(const wxPoint& windowPoint, int row, int column) {
  const CLCDCell* cell = m_model.grid.GetCell(row, column);
  wxString text;
  if (cell && row >= kFirstComRow && column >= 1 && cell->GetFunction()) {
    text = GetLangText(cell->GetDisplayText());
    wxClientDC dc(this);
    dc.SetFont(m_font);
    if (dc.GetTextExtent(text).x <= kCellWidth) text.clear();
  }
  if (text.empty()) {
    HideCellTip();
    return;
  }
  if (!m_tip) {
    m_tip = new CToolTip2();
    m_tip->Create(kTipPointSize, 3, 3, this);
  }
  // The same text already shown is left alone, so moving within a cell does not make the tip
  // flicker.
  if (m_tip->IsTipShown() && m_tipText == text) return;
  m_tip->Show(false);
  m_tipText = text;
  m_tip->SetText(text);
  m_tip->Show(windowPoint + wxPoint(kTipOffset, kTipOffset));
}

void CLCDGrid::HideCellTip() {
  if (m_tip) m_tip->Show(false);
  m_tipText.clear();
}

void CLCDGrid::Changed() {
  if (onChanged) onChanged();
}
