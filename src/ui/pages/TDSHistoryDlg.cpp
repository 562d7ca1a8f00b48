/*
 * Implements the owner-drawn list of the start pages. FillList takes the lines from the example
 * folders or from the user settings history. They are drawn one row of kRowHeight each, starting
 * at m_firstVisible, and are scrolled by the scroll bar and the wheel. Mouse motion sets the hot
 * row and restarts the hover timer; when the timer fires over a line, the tooltip shows that line
 * and it becomes the selection. A click selects a line and opens it after the event; a line whose
 * path has vanished is reported and dropped, and for the recent list the history is saved again.
 */
#include "ui/pages/TDSHistoryDlg.h"

#include "core/AppContext.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/UserIni.h"
#include "ui/Colors.h"
#include "ui/ToolTip2.h"
#include "ui/pages/RecentProjects.h"
#include "ui/shell/ShellHooks.h"
#include "ui/shell/ShellDocuments.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>

#include <algorithm>

namespace {

constexpr ColorRef kHotTextColor = 0xE2914C;
constexpr ColorRef kRuleColor = 0xC3C3C3;
constexpr int kTextLeft = 25;
constexpr int kRuleLeft = 20;
constexpr int kRightMargin = 30;
constexpr int kTipOffsetY = 20;
constexpr int kListPointSize = 10;

// A function-local static shared by every list, so a replacement set through SetFolderOpener
// applies to all lists, whether made before or after it.
CTDS_History_Dlg::FolderOpener& FolderOpenerSlot() {
  static CTDS_History_Dlg::FolderOpener opener;
  return opener;
}

}  // namespace

void CTDS_History_Dlg::SetFolderOpener(FolderOpener opener) { FolderOpenerSlot() = std::move(opener); }

CTDS_History_Dlg::FolderOpener CTDS_History_Dlg::GetFolderOpener() { return FolderOpenerSlot(); }

// The initial height fits seven rows, matching m_visibleCount's starting value. OnSize recomputes
// the count from the real height.
CTDS_History_Dlg::CTDS_History_Dlg(wxWindow* parent, int templateId, Kind kind, const wxString& category)
    : wxWindow(parent, templateId, wxDefaultPosition, wxSize(200, 7 * kRowHeight), wxVSCROLL | wxBORDER_NONE),
      m_kind(kind),
      m_category(category),
      m_timer(this, kHoverTimerId) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  // The lines are loaded before ResetScroll sizes the scroll bar to them.
  FillList();
  m_listFont.SetFromFont(GetFont());
  m_listFont.SetPointSize(kListPointSize);
  m_normalFont = m_listFont;
  m_hotFont = m_listFont;
  // The hot font is the list font underlined. Both copies are taken after the point size is set,
  // so they share it.
  stLogFont hot = m_hotFont.GetLogFont();
  hot.underline = true;
  m_hotFont.SetLogFont(hot);
  m_tip = new CToolTip2();
  m_tip->Create(8, 2, 4, this);
  ResetScroll();
  Bind(wxEVT_PAINT, &CTDS_History_Dlg::OnPaint, this);
  // Erasing is swallowed because OnPaint fills the whole client area itself through a buffered DC.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  Bind(wxEVT_SCROLLWIN_TOP, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CTDS_History_Dlg::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &CTDS_History_Dlg::OnWheel, this);
  Bind(wxEVT_MOTION, &CTDS_History_Dlg::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CTDS_History_Dlg::OnLeave, this);
  Bind(wxEVT_TIMER, &CTDS_History_Dlg::OnTimer, this, kHoverTimerId);
  Bind(wxEVT_LEFT_DOWN, &CTDS_History_Dlg::OnLeftDown, this);
  Bind(wxEVT_SIZE, &CTDS_History_Dlg::OnSize, this);
}

CTDS_History_Dlg::~CTDS_History_Dlg() {
  // The timer stops first, so no later tick tries to show the tip.
  m_timer.Stop();
  if (m_tip) m_tip->Destroy();
}

// --- Lines and storage.

void CTDS_History_Dlg::FillList() {
  if (m_kind == kRecentList) {
    m_settingsPath = GetUserIniPath();
    // A missing settings file leaves the list empty. m_settingsPath is kept anyway, so SaveHistory
    // can still write to it.
    if (!m_settingsPath.empty() && FileExists(m_settingsPath)) LoadHistory();
    return;
  }
  m_lines = LoadExampleLines(g_App.installFolder, m_category);
}

void CTDS_History_Dlg::LoadHistory() { m_lines = LoadHistoryLines(m_settingsPath); }

bool CTDS_History_Dlg::SaveHistory() {
  if (m_settingsPath.empty()) return false;
  return SaveHistoryLines(m_settingsPath, m_lines);
}

void CTDS_History_Dlg::AddEntry(const wxString& name, const wxString& path, bool repaint) {
  AddEntryLine(m_lines, name, path);
  if (repaint) Refresh();
  // Adding or removing resets the view to the top and resizes the scroll bar to the new line
  // count.
  ResetScroll();
}

void CTDS_History_Dlg::RemoveEntry(const wxString& path, bool repaint) {
  RemoveEntryLines(m_lines, path);
  // The selection is dropped only when it now points past the end; a selection still in range may
  // now name a different line.
  if (m_selected >= static_cast<int>(m_lines.size())) m_selected = -1;
  if (repaint) Refresh();
  ResetScroll();
}

void CTDS_History_Dlg::OpenSelected() {
  if (m_selected < 0 || m_selected >= static_cast<int>(m_lines.size())) return;
  const wxString path = PathOfLine(m_lines[static_cast<std::size_t>(m_selected)]);
  // For an example line the path is a folder, and it goes to the replacement folder opener when
  // one is set. A recent line is handed to the main window when one is registered.
  if (FileExists(path)) {
    if (m_kind == kExampleList) {
      if (FolderOpenerSlot()) {
        FolderOpenerSlot()(path);
      } else {
        OpenFolder(path);
      }
    } else if (IShellWindow* main = GetShellWindow()) {
      main->OpenProjectFile(path);
    }
    return;
  }
  // A path that no longer exists is reported and removed from the list; for the recent list the
  // history file is rewritten at once.
  LangMessageBox("", kNoticeOk, "IDS_ERR_PRJNOTEXIST", path);
  RemoveEntry(path, true);
  if (m_kind == kRecentList) SaveHistory();
}

// --- Scrolling.

int CTDS_History_Dlg::LastFirstVisible() const {
  // The greatest first row that still fills the view: 10 lines and 7 visible rows give 3, and
  // fewer lines than rows give 0.
  return std::max(0, static_cast<int>(m_lines.size()) - m_visibleCount);
}

void CTDS_History_Dlg::ResetScroll() {
  m_firstVisible = 0;
  // The thumb size is the visible row count and the range is the line count, so scroll positions
  // are indexes of the first visible line.
  SetScrollbar(wxVERTICAL, 0, m_visibleCount, static_cast<int>(m_lines.size()));
}

void CTDS_History_Dlg::ScrollTo(int first) {
  // Out-of-range targets are clamped, so line and page steps past either end stop there. Nothing
  // repaints when the first row stays the same.
  first = std::clamp(first, 0, LastFirstVisible());
  if (first == m_firstVisible) return;
  m_firstVisible = first;
  SetScrollPos(wxVERTICAL, first);
  Refresh();
}

void CTDS_History_Dlg::OnScroll(wxScrollWinEvent& event) {
  const wxEventType type = event.GetEventType();
  int first = m_firstVisible;
  if (type == wxEVT_SCROLLWIN_LINEUP) {
    first -= 1;
  } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
    first += 1;
  } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
    first -= m_visibleCount;
  } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
    first += m_visibleCount;
  } else if (type == wxEVT_SCROLLWIN_TOP) {
    first = 0;
  } else if (type == wxEVT_SCROLLWIN_BOTTOM) {
    first = LastFirstVisible();
  } else {
    // Thumb tracking and release take the thumb's position directly as the first line.
    first = event.GetPosition();
  }
  ScrollTo(first);
}

void CTDS_History_Dlg::OnWheel(wxMouseEvent& event) {
  // Each wheel event moves one line whatever the size of the rotation; a negative rotation scrolls
  // down.
  if (event.GetWheelRotation() < 0 && m_firstVisible < LastFirstVisible()) {
    ScrollTo(m_firstVisible + 1);
  } else if (event.GetWheelRotation() > 0 && m_firstVisible > 0) {
    ScrollTo(m_firstVisible - 1);
  }
  m_tip->Show(false);
}

void CTDS_History_Dlg::OnSize(wxSizeEvent& event) {
  event.Skip();
  // 5 pixels are left out at the bottom, so a 285-pixel client gives (285 - 5) / 40 = 7 rows.
  m_visibleCount = std::max(0, (GetClientSize().y - 5) / kRowHeight);
  ResetScroll();
  Refresh();
}

// --- Mouse.

int CTDS_History_Dlg::HitTest(const wxPoint& point) const {
  const int width = GetClientSize().x;
  // Points left of the rule's start or within the right margin are on no line. So are y 0 and any
  // y below the last full visible row.
  if (point.x <= kRuleLeft || point.x >= width - kRightMargin) return -1;
  if (point.y <= 0 || point.y >= m_visibleCount * kRowHeight) return -1;
  const int row = point.y / kRowHeight;
  const int line = m_firstVisible + row;
  // Rows past the last line of a short list give -1.
  if (row >= static_cast<int>(m_lines.size()) || line >= static_cast<int>(m_lines.size())) return -1;
  return line;
}

wxRect CTDS_History_Dlg::RowRect(int row) const {
  return wxRect(kTextLeft, row * kRowHeight, GetClientSize().x - kRightMargin - kTextLeft, kRowHeight);
}

void CTDS_History_Dlg::OnMotion(wxMouseEvent& event) {
  // Each move restarts the hover delay, so the tip comes only after the pointer rests over a line.
  m_timer.Stop();
  const int line = HitTest(event.GetPosition());
  if (line >= 0) {
    m_hotRow = line - m_firstVisible;
    SetCursor(wxCursor(wxCURSOR_HAND));
    m_timer.Start(kHoverDelayMs);
  } else {
    m_hotRow = -1;
    SetCursor(wxNullCursor);
  }
  Refresh();
  // The first motion after a tip was shown, marked by m_tipPending, keeps the tip up; the motion
  // after that hides it.
  if (m_tipPending) {
    m_tipPending = 0;
  } else {
    m_tip->Show(false);
  }
}

void CTDS_History_Dlg::OnLeave(wxMouseEvent& event) {
  event.Skip();
  m_timer.Stop();
  m_tip->Show(false);
  m_tipPending = 0;
  if (m_hotRow >= 0) {
    m_hotRow = -1;
    Refresh();
  }
}

void CTDS_History_Dlg::OnTimer(wxTimerEvent&) {
  if (!IsShownOnScreen()) {
    m_tip->Show(false);
    m_timer.Stop();
    return;
  }
  // The pointer is read afresh rather than taken from the last motion event, so a list that
  // scrolled under a still pointer hits the line now under it.
  const wxPoint cursor = ScreenToClient(wxGetMousePosition());
  const int line = HitTest(cursor);
  if (line >= 0) {
    const wxString& text = m_lines[static_cast<std::size_t>(line)];
    // A tip already up for this line stays as it is; the timer keeps ticking.
    if (m_tip->IsTipShown() && m_tip->GetText() == wxString(text).Trim(true)) return;
    // Hovering selects, so a later OpenSelected works on the hovered line.
    m_selected = line;
    m_tip->Show(false);
    m_tip->SetText(text);
    m_tip->Show(cursor + wxPoint(0, kTipOffsetY));
    m_tipPending = 1;
    return;
  }
  // When the timer fires with the pointer off every line, the tip, hot row and timer are cleared
  // until the next motion.
  m_tip->Show(false);
  m_hotRow = -1;
  Refresh();
  m_timer.Stop();
}

void CTDS_History_Dlg::OnLeftDown(wxMouseEvent& event) {
  const int line = HitTest(event.GetPosition());
  // While an open is queued, further presses are ignored.
  if (line < 0 || m_openQueued) return;
  m_timer.Stop();
  m_tip->Show(false);
  m_selected = line;
  // The click may open a project that rebuilds the pages; finish this event first.
  m_openQueued = true;
  // OpenSelected runs from the event loop after this handler returns. The flag is cleared before
  // it runs, so a click during a message box it shows can queue again.
  CallAfter([this] {
    m_openQueued = false;
    OpenSelected();
  });
}

// --- Painting.

void CTDS_History_Dlg::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(wxRect(client));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const int count = static_cast<int>(m_lines.size());
  // Only rows that are in view and have a line are drawn, and each gets a rule at its bottom edge.
  for (int row = 0; row < m_visibleCount && m_firstVisible + row < count; ++row) {
    const bool hot = row == m_hotRow;
    dc.SetFont(hot ? m_hotFont.GetFont() : m_normalFont.GetFont());
    dc.SetTextForeground(hot ? ColourFromColorRef(kHotTextColor) : *wxBLACK);
    const wxRect rect = RowRect(row);
    // Lines too wide for the row are cut at the end with an ellipsis; the tooltip shows them
    // whole.
    const wxString text = wxControl::Ellipsize(m_lines[static_cast<std::size_t>(m_firstVisible + row)], dc,
                                               wxELLIPSIZE_END, rect.width);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, rect.x, rect.y + (rect.height - extent.y) / 2);
    dc.SetPen(wxPen(ColourFromColorRef(kRuleColor)));
    // The rule runs from kRuleLeft across the client width less the right margin, so it starts 5
    // pixels left of the text at kTextLeft.
    dc.DrawLine(kRuleLeft, (row + 1) * kRowHeight, kRuleLeft + client.x - kRightMargin,
                (row + 1) * kRowHeight);
    dc.SetPen(*wxTRANSPARENT_PEN);
  }
}
