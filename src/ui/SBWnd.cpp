/*
 * Lays out the window as a header strip, a separator below it and a view filling the rest, keeps
 * two child scroll bars over the view's right and bottom edges, and paints header and content
 * through off-screen bitmaps. RecalcLayout runs at creation and on each size event: it computes
 * the rectangles, clamps the scroll offsets to the content size the subclass reports, and places
 * or hides the bars. Scroll events from the bars move m_scrollX or m_scrollY through
 * NextScrollPosition and pass the change to the subclass. Painting and WindowToContent both read
 * the view rectangle and those offsets, so the content moves under a fixed view.
 */
#include "ui/SBWnd.h"

#include "ui/ImageHelpers.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

constexpr int kFallbackBarThickness = 16;

// Uses the system's bar thickness, or kFallbackBarThickness when the metric is zero or negative.
int BarThickness(wxSystemMetric metric, wxWindow* window) {
  const int thickness = wxSystemSettings::GetMetric(metric, window);
  return thickness > 0 ? thickness : kFallbackBarThickness;
}

}  // namespace

// Line and page events both move one unit, and any other event type keeps the position. The clamp
// applies to a kept position too: position 7 with limit 5 gives 5, and a negative limit gives 0.
int NextScrollPosition(wxEventType type, int position, int thumb, int limit) {
  int next = position;
  if (type == wxEVT_SCROLL_LINEUP || type == wxEVT_SCROLL_PAGEUP) next = position - 1;
  if (type == wxEVT_SCROLL_LINEDOWN || type == wxEVT_SCROLL_PAGEDOWN) next = position + 1;
  if (type == wxEVT_SCROLL_THUMBTRACK) next = thumb;
  if (type == wxEVT_SCROLL_TOP) next = 0;
  if (type == wxEVT_SCROLL_BOTTOM) next = limit;
  return std::max(0, std::min(next, limit));
}

CSBWnd::CSBWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size);
}

bool CSBWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  // Erasing the background does nothing: painting covers every pixel.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSBWnd::OnPaint, this);
  Bind(wxEVT_SIZE, &CSBWnd::OnSize, this);
  for (const auto& type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                           wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK}) {
    // Only scroll events from children whose ids run from kVerticalBarId through kHorizontalBarId
    // reach OnScroll; the bars are made with exactly those ids.
    Bind(type, &CSBWnd::OnScroll, this, kVerticalBarId, kHorizontalBarId);
  }
  // Runs once at creation, so the rectangles exist before the first size or paint event.
  RecalcLayout();
  return true;
}

void CSBWnd::RecalcLayout() {
  LayOutFrame();
  LayOutScrollBars();
  Refresh();
}

void CSBWnd::LayOutFrame() {
  const wxSize size = GetClientSize();
  m_windowRect = wxRect(size);
  if (m_headerHeight > 0) {
    // With a 300x200 client, header 46 and separator 2: strip 44, header (0,0,300,44), separator
    // (0,44,300,2), view (0,46,300,154). A client 30 high gives a 30-high header and an empty
    // separator and view.
    const int strip = std::max(0, std::min(m_headerHeight - m_separatorHeight, size.y));
    const int viewTop = std::min(m_headerHeight, size.y);
    m_headerRect = wxRect(0, 0, size.x, strip);
    m_separatorRect = wxRect(0, strip, size.x, viewTop - strip);
    m_viewRect = wxRect(0, viewTop, size.x, size.y - viewTop);
  } else {
    m_headerRect = m_separatorRect = wxRect();
    m_viewRect = m_windowRect;
  }
  // The scroll flag stays set until LayOutScrollBars runs, which OnPaint checks. The header flag
  // is cleared only when a header exists and its hook has run.
  m_headerLayoutPending = m_scrollSetupPending = true;
  if (m_headerHeight > 0) {
    OnHeaderLayout();
    m_headerLayoutPending = false;
  }
}

// A new bar is hidden until sized. Thumb and page are both set to the view extent, so the thumb's
// share of the track is view over content.
wxScrollBar* CSBWnd::PlaceBar(wxScrollBar* bar, int id, long style, const wxRect& rect, int position,
                              int range, int page) {
  if (!bar) {
    bar = new wxScrollBar(this, id, rect.GetPosition(), rect.GetSize(), style);
    bar->Hide();
  }
  bar->SetSize(rect);
  bar->SetScrollbar(position, page, range, page);
  bar->Show();
  return bar;
}

void CSBWnd::LayOutScrollBars() {
  wxRect content;
  GetContentRect(content);
  // Each need compares the content with the whole view, without taking off the other bar's
  // thickness; the bars lie over the view rather than shrinking it.
  m_needVertical = m_viewRect.height < content.height;
  m_needHorizontal = m_viewRect.width < content.width;
  // Example: content 500 high in a view 154 high gives limitY 346, and an offset of 400 is clamped
  // to 346.
  const int limitY = m_needVertical ? content.height - m_viewRect.height : 0;
  const int limitX = m_needHorizontal ? content.width - m_viewRect.width : 0;
  // Offsets and thumbs stay together when the view or the content changes size.
  m_scrollY = std::max(0, std::min(m_scrollY, limitY));
  m_scrollX = std::max(0, std::min(m_scrollX, limitX));

  const int vertical = BarThickness(wxSYS_VSCROLL_X, this);
  const int horizontal = BarThickness(wxSYS_HSCROLL_Y, this);
  if (m_needVertical) {
    // When both bars show, the vertical one stops short by the horizontal bar's thickness, leaving
    // the corner uncovered. With view (0,46,300,154) and 16-pixel bars: x 284, height 138.
    const wxRect rect(m_viewRect.GetRight() + 1 - vertical, m_viewRect.y, vertical,
                      m_viewRect.height - (m_needHorizontal ? horizontal : 0));
    // Range equal to the content height and thumb equal to the view height make the largest thumb
    // position content minus view, the limit OnScroll computes.
    m_verticalBar = PlaceBar(m_verticalBar, kVerticalBarId, wxSB_VERTICAL, rect, m_scrollY, content.height,
                             m_viewRect.height);
  } else if (m_verticalBar) {
    m_verticalBar->Hide();
  }
  if (m_needHorizontal) {
    const wxRect rect(m_viewRect.x, m_viewRect.GetBottom() + 1 - horizontal,
                      m_viewRect.width - (m_needVertical ? vertical : 0), horizontal);
    m_horizontalBar = PlaceBar(m_horizontalBar, kHorizontalBarId, wxSB_HORIZONTAL, rect, m_scrollX,
                               content.width, m_viewRect.width);
  } else if (m_horizontalBar) {
    m_horizontalBar->Hide();
  }
  m_scrollSetupPending = false;
  OnScrollLayout(content);
}

// Example: view top 46 and m_scrollY 100 map window point (10,50) to (10,104).
wxPoint CSBWnd::WindowToContent(const wxPoint& point) const {
  return wxPoint(point.x - m_viewRect.x + m_scrollX, point.y - m_viewRect.y + m_scrollY);
}

void CSBWnd::OnScroll(wxScrollEvent& event) {
  // The null checks stop a null event object from matching an absent bar. Events from any other
  // window are skipped on to other handlers.
  const bool vertical = event.GetEventObject() == m_verticalBar && m_verticalBar;
  const bool horizontal = event.GetEventObject() == m_horizontalBar && m_horizontalBar;
  if (!vertical && !horizontal) {
    event.Skip();
    return;
  }
  wxScrollBar* bar = vertical ? m_verticalBar : m_horizontalBar;
  int& offset = vertical ? m_scrollY : m_scrollX;
  const int limit = std::max(0, bar->GetRange() - bar->GetThumbSize());
  const int next = NextScrollPosition(event.GetEventType(), offset, event.GetPosition(), limit);
  // The thumb is set even when the offset is unchanged, so a value past the limit snaps back to
  // the clamped one.
  bar->SetThumbPosition(next);
  if (next == offset) return;
  const int delta = next - offset;
  offset = next;
  if (vertical) {
    OnScrollY(delta);
  } else {
    OnScrollX(delta);
  }
  // Update paints at once, so the content follows a dragged thumb.
  Refresh();
  Update();
}

void CSBWnd::OnSize(wxSizeEvent& event) {
  // Skipped so the default size handling still runs.
  event.Skip();
  RecalcLayout();
}

void CSBWnd::DrawWindow(wxDC& dc) {
  // One bitmap covers header and separator, at least 1 pixel high. Because the header starts at
  // (0,0), bitmap and window coordinates agree, so DrawHeader can draw in window coordinates.
  const wxRect strip = m_headerRect.Union(m_separatorRect);
  const wxSize stripSize(strip.width, std::max(1, strip.height));
  if (m_headerHeight > 0 && !m_headerRect.IsEmpty() && IsDrawableSize(stripSize)) {
    wxBitmap bitmap(stripSize);
    wxMemoryDC memory(bitmap);
    memory.SetPen(*wxTRANSPARENT_PEN);
    memory.SetBrush(wxBrush(ColourFromColorRef(m_headerColor)));
    memory.DrawRectangle(m_headerRect);
    if (m_separatorHeight > 0 && !m_separatorRect.IsEmpty()) {
      memory.SetBrush(wxBrush(ColourFromColorRef(m_separatorColor)));
      memory.DrawRectangle(m_separatorRect);
    }
    memory.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    DrawHeader(memory);
    memory.SelectObject(wxNullBitmap);
    dc.DrawBitmap(bitmap, strip.GetPosition());
  }
  if (!IsDrawableSize(m_viewRect.GetSize())) return;
  wxBitmap bitmap(m_viewRect.width, m_viewRect.height);
  wxMemoryDC memory(bitmap);
  // With the origin at minus the offsets, content point (m_scrollX, m_scrollY) lands on bitmap
  // (0,0). The background drawn there fills the bitmap exactly, and DrawContent draws in content
  // coordinates.
  memory.SetDeviceOrigin(-m_scrollX, -m_scrollY);
  memory.SetPen(*wxTRANSPARENT_PEN);
  memory.SetBrush(wxBrush(ColourFromColorRef(m_backgroundColor)));
  memory.DrawRectangle(m_scrollX, m_scrollY, m_viewRect.width, m_viewRect.height);
  memory.SetBrush(wxNullBrush);
  DrawContent(memory);
  memory.SelectObject(wxNullBitmap);
  dc.DrawBitmap(bitmap, m_viewRect.GetPosition());
}

void CSBWnd::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Places the bars first when a frame layout flagged them and they have not been placed yet.
  if (m_scrollSetupPending) LayOutScrollBars();
  DrawWindow(dc);
}
