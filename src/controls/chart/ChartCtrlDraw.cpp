// Drawing of the chart into its off-screen bitmap and painting of the window.
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "controls/chart/ChartColor.h"
#include "controls/chart/ChartCtrl.h"
#include "controls/chart/ChartLegend.h"
#include "controls/chart/ChartSeries.h"
#include "controls/chart/ChartTitle.h"

namespace {

// The outer flags draw on the rectangle itself and the inner flags one pixel inside it. Raised and
// sunken differ only in which system colour takes the top-left and which takes the bottom-right.
enum EdgeBorders { kRaisedOuter = 0x1, kSunkenOuter = 0x2, kRaisedInner = 0x4, kSunkenInner = 0x8 };

wxRect ToWxRect(const ChartRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }

void DrawBorder(wxDC& dc, const ChartRect& r, wxSystemColour topLeft, wxSystemColour bottomRight) {
  dc.SetPen(wxPen(wxSystemSettings::GetColour(topLeft), 1));
  dc.DrawLine(r.left, r.bottom - 1, r.left, r.top);
  dc.DrawLine(r.left, r.top, r.right - 1, r.top);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(bottomRight), 1));
  dc.DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
  dc.DrawLine(r.right - 1, r.bottom - 1, r.right - 1, r.top - 1);
}

// The platform's two-line 3D edge of the given border flags (0 draws nothing).
void DrawEdge(wxDC& dc, const ChartRect& rect, int edgeType) {
  if (edgeType == 0 || rect.IsEmpty()) return;
  // DrawBorder switches pens, so the changer puts the caller's pen back when DrawEdge returns.
  wxDCPenChanger pen(dc, *wxBLACK_PEN);
  if (edgeType & kRaisedOuter) DrawBorder(dc, rect, wxSYS_COLOUR_3DLIGHT, wxSYS_COLOUR_3DDKSHADOW);
  if (edgeType & kSunkenOuter) DrawBorder(dc, rect, wxSYS_COLOUR_3DSHADOW, wxSYS_COLOUR_3DHIGHLIGHT);
  // The inner pair sits one pixel in on every side, so it never overlaps the outer pair.
  const ChartRect inner = rect.Deflated(1);
  if (edgeType & kRaisedInner) DrawBorder(dc, inner, wxSYS_COLOUR_3DHIGHLIGHT, wxSYS_COLOUR_3DSHADOW);
  if (edgeType & kSunkenInner) DrawBorder(dc, inner, wxSYS_COLOUR_3DDKSHADOW, wxSYS_COLOUR_3DLIGHT);
}

// Type 0 fades color1 to color2 from left to right and type 1 from top to bottom. Type 2 fades
// across and back again in two halves, and any other value does the same vertically.
void FillGradient(wxDC& dc, const ChartRect& rect, ChartColor color1, ChartColor color2, int type) {
  const wxColour first = ToWxColour(color1);
  const wxColour second = ToWxColour(color2);
  const wxRect all = ToWxRect(rect);
  switch (type) {
    case 0: dc.GradientFillLinear(all, first, second, wxEAST); break;
    case 1: dc.GradientFillLinear(all, first, second, wxSOUTH); break;
    case 2: {
      // For an odd width the right half takes the extra column: a width of 101 gives halves of 50
      // and 51.
      const int half = rect.Width() / 2;
      dc.GradientFillLinear(wxRect(rect.left, rect.top, half, rect.Height()), first, second, wxEAST);
      dc.GradientFillLinear(wxRect(rect.left + half, rect.top, rect.Width() - half, rect.Height()), second,
                            first, wxEAST);
      break;
    }
    default: {
      const int half = rect.Height() / 2;
      dc.GradientFillLinear(wxRect(rect.left, rect.top, rect.Width(), half), first, second, wxSOUTH);
      dc.GradientFillLinear(wxRect(rect.left, rect.top + half, rect.Width(), rect.Height() - half), second,
                            first, wxSOUTH);
      break;
    }
  }
}

// Unlike DrawBorder, the outline runs through the right and bottom coordinates themselves, and the
// fifth point closes the loop.
void DrawOutline(wxDC& dc, const ChartRect& r) {
  const wxPoint outline[] = {
      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
  dc.DrawLines(5, outline);
}

// Where an axis maps its values: along the value area, its line on the
// plotting rectangle's side.
ChartRect AxisSpan(const CChartAxis& axis, const ChartRect& plot, const ChartRect& values) {
  // A horizontal axis takes its extent from the value area and its position from the plot. A
  // vertical axis does the reverse.
  ChartRect span = plot;
  if (axis.IsHorizontal()) {
    span.left = values.left;
    span.right = values.right;
  } else {
    span.top = values.top;
    span.bottom = values.bottom;
  }
  return span;
}

}  // namespace

// Each axis with a kept scroll bar pulls one side of the value area in by the bar's thickness plus
// one: the top or bottom for horizontal axes, the right or left for vertical ones. For example, a
// thickness of 16 with plot.bottom at 400 gives values.bottom 383. Each side is measured from the
// plot, not from earlier results, so the last axis on a side wins.
ChartRect CChartCtrl::ValueArea(const ChartRect& plot) const {
  ChartRect values = plot;
  for (const auto& axis : m_axes) {
    // A null axis, or any axis while printing, counts as thickness 0, so the printed value area
    // equals the plot.
    const int thickness = axis && !m_printing ? axis->KeptScrollBarThickness() : 0;
    if (thickness == 0) continue;
    // The bar covers the rows (columns) from the outline's inner edge on: the values start past it.
    const int room = thickness + 1;
    if (axis->IsHorizontal()) {
      if (axis->IsSecondary())
        values.top = plot.top + room;
      else
        values.bottom = plot.bottom - room;
    } else {
      if (axis->IsSecondary())
        values.right = plot.right - room;
      else
        values.left = plot.left + room;
    }
  }
  return values;
}

// The flat fill uses a transparent pen so no outline is drawn. The edge is drawn after either
// fill, so it lies on top.
void CChartCtrl::DrawBackground(wxDC& dc, const ChartRect& rect) {
  if (m_backGradient) {
    FillGradient(dc, rect, m_gradientColor1, m_gradientColor2, m_gradientType);
  } else {
    wxDCBrushChanger brush(dc, wxBrush(ToWxColour(m_backColor)));
    wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
    dc.DrawRectangle(ToWxRect(rect));
  }
  DrawEdge(dc, rect, m_edgeType);
}

// The order matters: the title takes its height off the top and the legend clips its space before
// the axes are laid out.
void CChartCtrl::DrawChart(wxDC& dc, ChartRect chartRect) {
  m_title->SetPlace(chartRect.left, chartRect.top, chartRect.right);
  chartRect.top += m_title->GetSize(dc).y;
  m_legend->ClipArea(chartRect, dc);
  // The plotting rectangle starts below the title and beside the legend even when an axis is missing.
  m_plottingRect = chartRect;

  // In the first pass every axis is sized against the whole plotting rectangle and its ticks
  // refreshed before ClipMargin, so the margins are measured with real ticks.
  for (auto& axis : m_axes) {
    if (!axis) continue;
    axis->SetAxisSize(chartRect, m_plottingRect);
    axis->RefreshTicks();
    axis->ClipMargin(chartRect, m_plottingRect, dc);
  }
  // The value area can only be taken after every axis has had its margin pass.
  const ChartRect values = ValueArea(m_plottingRect);
  for (auto& axis : m_axes) {
    if (!axis) continue;
    // The second pass gives each axis its span inside the scroll-bar room. Ticks are refreshed
    // again because that span changed.
    axis->SetAxisSize(chartRect, AxisSpan(*axis, m_plottingRect, values));
    axis->RefreshTicks();
    axis->Draw(dc);
  }

  {
    wxDCPenChanger pen(dc, wxPen(ToWxColour(m_borderColor), 1));
    // The outline goes around the plotting rectangle, not the value area, so the scroll bars lie
    // inside it.
    DrawOutline(dc, m_plottingRect);
  }

  const ChartRect& plot = values;
  if (!plot.IsEmpty()) {
    for (auto& entry : m_series) {
      // Series get the area one pixel wider and taller. For example, an area from 10 to 200
      // becomes 10 to 201, so DrawAll's clip keeps lines on the right and bottom edges.
      entry.second->SetPlottingRect({plot.left, plot.top, plot.right + 1, plot.bottom + 1});
      entry.second->DrawAll(dc);
    }
    // The clipper holds only until the end of this block, so the legend is not clipped.
    wxDCClipper clip(dc, ToWxRect(plot));
    for (auto& entry : m_series) entry.second->DrawLabels(dc);
  }
  m_legend->Draw(dc);
}

void CChartCtrl::OnPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  // The first paint triggers a full redraw.
  if (!m_paintedOnce) {
    m_paintedOnce = true;
    RefreshCtrl();
  }
  EnsureBackgroundDC();
  const wxSize size = GetClientSize();
  // The zoom rectangle is drawn on the window, not on the back bitmap, so moving it needs only
  // another blit.
  dc.Blit(0, 0, size.x, size.y, &m_backgroundDC, 0, 0);
  if (m_zoomEnabled && m_leftButtonDown) {
    wxDCPenChanger pen(dc, wxPen(ToWxColour(m_zoomRectColor), 1));
    DrawOutline(dc, m_zoomRect);
  }
}

// Leaving erase empty stops the background from being cleared before the blit.
void CChartCtrl::OnEraseBackground(wxEraseEvent&) {}

void CChartCtrl::OnSize(wxSizeEvent& event) {
  // Skip lets default size handling continue. The back bitmap is released because its size no
  // longer matches.
  event.Skip();
  ReleaseBackgroundDC();
  RefreshCtrl();
}
