/*
 * Draws a line series of XY points into the chart. DrawAll takes the visible index range, widens
 * it by one point on each side and clips to the series' plotting rectangle. It then draws either
 * the screen points reduced to pixel columns or a Bezier curve through every point, each with an
 * optional shadow drawn first. DrawNewPoints adds single segments from m_lastDrawnPoint, which
 * only plain drawing sets. Marked-time labels for the periods between level changes are drawn
 * where their text fits. Block summaries and text groups are cached and rebuilt when the points
 * generation changes.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <wx/dcclient.h>

#include "controls/chart/BezierSmoothing.h"
#include "controls/chart/ChartAxis.h"
#include "controls/chart/ChartColor.h"
#include "controls/chart/ChartCtrl.h"
#include "controls/chart/ChartSeries.h"
#include "controls/chart/MarkedTimes.h"
#include "controls/chart/PixelColumns.h"
#include "core/LangText.h"

namespace {

wxPenStyle ToWxPenStyle(int style) {
  switch (style) {
    // Styles 3 and 4 both map to dash-dot. Values outside 1–5 are solid.
    case 1: return wxPENSTYLE_SHORT_DASH;
    case 2: return wxPENSTYLE_DOT;
    case 3:
    case 4: return wxPENSTYLE_DOT_DASH;
    case 5: return wxPENSTYLE_TRANSPARENT;
    default: return wxPENSTYLE_SOLID;
  }
}

wxRect ToWxRect(const ChartRect& rect) { return wxRect(rect.left, rect.top, rect.Width(), rect.Height()); }

// The function projects p onto ab, clamps the parameter to the segment and measures to that point;
// a zero-length segment measures to a. For example, with a(0,0), b(10,0) and p(15,4), t is 1.5,
// clamped to 1, giving hypot(5,4) ≈ 6.4.
double DistanceToSegment(const ChartPoint& p, const ChartPoint& a, const ChartPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A cubic Bezier segment flattened into short lines.
void AppendBezier(std::vector<wxPoint>& out, const wxRealPoint& p0, const wxRealPoint& p1,
                  const wxRealPoint& p2, const wxRealPoint& p3) {
  // It appends 16 rounded points, for t = 1/16 to 1. The start point p0 is not appended; the
  // caller supplies it.
  constexpr int kSteps = 16;
  for (int i = 1; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double u = 1 - t;
    const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
    const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
    out.emplace_back(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
}

void DrawPolyline(wxDC& dc, const std::vector<wxPoint>& points) {
  // Fewer than two points draws nothing.
  if (points.size() >= 2) dc.DrawLines(static_cast<int>(points.size()), points.data());
}

}  // namespace

wxPen CChartLineSeries::MakePen(ChartColor color) const {
  // A width of 0 or less is drawn as 1.
  wxPen pen(ToWxColour(color), std::max(m_lineWidth, 1), ToWxPenStyle(m_penStyle));
  return pen;
}

void CChartLineSeries::SetWidth(int width) {
  m_lineWidth = width;
  // Both setters redraw through the parent when there is one.
  if (m_parent) m_parent->RefreshCtrl();
}

void CChartLineSeries::SetPenStyle(int style) {
  m_penStyle = style;
  if (m_parent) m_parent->RefreshCtrl();
}

bool CChartLineSeries::IsPointOnSeries(const ChartPoint& point, unsigned& index) const {
  unsigned first;
  unsigned last;
  if (!GetVisiblePoints(first, last)) return false;
  // Widening by one point on each side lets segments crossing the view's edge be hit.
  if (first > 0) --first;
  if (last + 1 < GetPointsCount()) ++last;
  // A lone point is hit within 6 pixels and a segment within 3. The first segment in range wins,
  // not the nearest, and index is its start point.
  if (first == last) {
    const ChartPoint lone = GetPointScreenCoord(first);
    if (std::hypot(point.x - lone.x, point.y - lone.y) > 6) return false;
    index = first;
    return true;
  }
  for (unsigned i = first; i < last; ++i) {
    if (DistanceToSegment(point, GetPointScreenCoord(i), GetPointScreenCoord(i + 1)) <= 3) {
      index = i;
      return true;
    }
  }
  return false;
}

void CChartLineSeries::DrawLegend(wxDC& dc, const ChartRect& rect) const {
  if (m_name.empty()) return;
  wxDCPenChanger pen(dc, MakePen(m_color));
  const int y = (rect.top + rect.bottom) / 2;
  dc.DrawLine(rect.left, y, rect.right, y);
}

void CChartLineSeries::DrawAll(wxDC& dc) {
  if (!m_visible || !dc.IsOk() || !m_horizontalAxis || !m_verticalAxis) return;
  unsigned first;
  unsigned last;
  if (!GetVisiblePoints(first, last)) return;
  if (first > 0) --first;
  if (last + 1 < GetPointsCount()) ++last;
  // A single point draws nothing here, though the hit test accepts it.
  if (first == last) return;

  const wxPen line = MakePen(m_color);
  const wxPen shadow = MakePen(m_shadowColor);
  wxDCClipper clip(dc, ToWxRect(m_plottingRect));
  wxDCPenChanger pen(dc, line);
  // Smoothing ignores first and last and uses every point.
  if (m_smooth) {
    DrawSmoothed(dc, line, shadow);
  } else {
    DrawPlain(dc, first, last, line, shadow);
  }
}

void CChartLineSeries::DrawPlain(wxDC& dc, unsigned first, unsigned last, const wxPen& line,
                                 const wxPen& shadow) {
  // A zoomed-out wave has many points per pixel column: draw each column once.
  std::vector<ChartPoint> reduced;
  // Points sorted by X are reduced with the cached block summaries. Others go through the column
  // reducer in index order.
  if (GetOrdering() == kOrderByX) {
    ReduceSortedPoints(m_store.Data(), first, last, HorizontalPixel(), VerticalPixel(), reduced, &Blocks());
  } else {
    CPixelColumnReducer columns(reduced);
    for (unsigned i = first; i <= last; ++i) columns.Add(GetPointScreenCoord(i));
  }
  std::vector<wxPoint> pixels;
  pixels.reserve(reduced.size());
  for (const ChartPoint& p : reduced) pixels.emplace_back(p.x, p.y);
  // DrawNewPoints continues from here.
  m_lastDrawnPoint = last;
  // Labels are drawn before the lines, so lines pass over text.
  if (m_showMarkedTimes) DrawMarkedTimes(dc, first, last);
  if (m_shadow) {
    std::vector<wxPoint> shadowPixels(pixels);
    // The shadow is offset down and right by the depth and drawn first, so the line covers it.
    for (wxPoint& p : shadowPixels) p += wxPoint(m_shadowDepth, m_shadowDepth);
    dc.SetPen(shadow);
    DrawPolyline(dc, shadowPixels);
  }
  dc.SetPen(line);
  DrawPolyline(dc, pixels);
}

void CChartLineSeries::DrawSmoothed(wxDC& dc, const wxPen& line, const wxPen& shadow) const {
  const unsigned count = GetPointsCount();
  std::vector<double> xs(count);
  std::vector<double> ys(count);
  for (unsigned i = 0; i < count; ++i) {
    xs[i] = m_store.At(i).X;
    ys[i] = m_store.At(i).Y;
  }
  // Each coordinate is smoothed separately. Control points form groups: index 0 starts the curve
  // and each segment adds three more.
  const std::vector<double> pathX = BuildBezierPath(xs);
  const std::vector<double> pathY = BuildBezierPath(ys);
  if (pathX.empty()) return;
  std::vector<wxRealPoint> controls(pathX.size());
  for (size_t i = 0; i < pathX.size(); ++i) {
    controls[i] =
        wxRealPoint(m_horizontalAxis->ValueToScreen(pathX[i]), m_verticalAxis->ValueToScreen(pathY[i]));
  }
  // The start point is truncated, while the Bezier points are rounded.
  std::vector<wxPoint> flattened{wxPoint(static_cast<int>(controls[0].x), static_cast<int>(controls[0].y))};
  // A trailing group of fewer than three points is not drawn.
  for (size_t i = 0; i + 3 < controls.size(); i += 3) {
    AppendBezier(flattened, controls[i], controls[i + 1], controls[i + 2], controls[i + 3]);
  }
  if (m_shadow) {
    std::vector<wxPoint> shadowPoints(flattened);
    for (wxPoint& p : shadowPoints) p += wxPoint(m_shadowDepth, m_shadowDepth);
    dc.SetPen(shadow);
    DrawPolyline(dc, shadowPoints);
  }
  dc.SetPen(line);
  DrawPolyline(dc, flattened);
}

void CChartLineSeries::DrawNewPoints(wxDC& dc) {
  if (!m_visible || !dc.IsOk() || !m_parent || !m_horizontalAxis || !m_verticalAxis) return;
  // Shadow and smoothed curves cannot be extended one segment at a time, so the whole series is
  // drawn again.
  if (m_shadow || m_smooth) {
    DrawAll(dc);
    return;
  }
  const unsigned count = GetPointsCount();
  const ChartRect& plot = m_parent->GetPlottingRect();
  if (count == 0 || plot.IsEmpty()) return;
  wxDCClipper clip(dc, ToWxRect(plot));
  wxDCPenChanger pen(dc, MakePen(m_color));
  // For example, with m_lastDrawnPoint 5 and 8 points, this draws segments 5–6 and 6–7 and stops
  // at 7. The clip is the parent's plotting rectangle, not the series' widened one.
  for (; m_lastDrawnPoint + 1 < count; ++m_lastDrawnPoint) {
    const ChartPoint a = GetPointScreenCoord(m_lastDrawnPoint);
    const ChartPoint b = GetPointScreenCoord(m_lastDrawnPoint + 1);
    dc.DrawLine(a.x, a.y, b.x, b.y);
  }
}

PixelMapping CChartLineSeries::HorizontalPixel() const {
  // The lambda holds the axis pointer, so the mapping is usable only while that axis exists.
  return [axis = m_horizontalAxis](double value) { return axis->ValueToScreen(value); };
}

PixelMapping CChartLineSeries::VerticalPixel() const {
  return [axis = m_verticalAxis](double value) { return axis->ValueToScreen(value); };
}

const CPointBlocks& CChartLineSeries::Blocks() const {
  // The ~0u start value differs from the generation until it reaches ~0u, so the first call
  // builds.
  if (m_blocksGeneration != PointsGeneration()) {
    m_blocks.Build(m_store.Data(), GetPointsCount());
    m_blocksGeneration = PointsGeneration();
  }
  return m_blocks;
}

void CChartLineSeries::DrawMarkedTimes(wxDC& dc, unsigned first, unsigned last) const {
  const stMarkedPrefixes prefixes = MarkedPrefixes();
  const int narrowest = NarrowestMarkedTimeWidth(dc, prefixes);
  const unsigned count = GetPointsCount();
  // Sorted points use the narrowest label width to list only periods wide enough for a label.
  // Otherwise every level change in the range is listed.
  const std::vector<stMarkedPeriod> periods =
      GetOrdering() == kOrderByX
          ? ListWideMarkedPeriods(m_store.Data(), count, first, last, narrowest, HorizontalPixel(), &Blocks())
          : ListMarkedPeriods(CollectLevelChanges(m_store.Data(), count, first, last));
  for (const stMarkedPeriod& period : periods) {
    const int start = m_horizontalAxis->ValueToScreen(period.startTime);
    const int end = m_horizontalAxis->ValueToScreen(period.endTime);
    int x = 0;
    // A period running out of the plot (zoomed in) has its label on the part in view.
    if (!PlaceMarkedTime(start, end, m_plottingRect.left, m_plottingRect.right, narrowest, x))
      continue;  // no label fits: skip measuring it
    const wxString text = wxString::FromUTF8(MarkedTimeText(period, prefixes));
    if (!PlaceMarkedTime(start, end, m_plottingRect.left, m_plottingRect.right, dc.GetTextExtent(text).x, x))
      continue;
    // The label is placed at the period's labelLevel on the vertical axis.
    dc.DrawText(text, x, m_verticalAxis->ValueToScreen(period.labelLevel));
  }
}

stMarkedPrefixes CChartLineSeries::MarkedPrefixes() {
  return {GetLangTextOr("IDS_CHART_HIGH_TIME", "TH").utf8_string(),
          GetLangTextOr("IDS_CHART_LOW_TIME", "TL").utf8_string()};
}

int CChartLineSeries::NarrowestMarkedTimeWidth(wxDC& dc, const stMarkedPrefixes& prefixes) {
  // Every label has a prefix, one or more digits, a point, three decimals and
  // a unit; digits are the same width in the chart's fonts, so the shortest
  // texts bound every label's width from below (less a pixel of kerning).
  int narrowest = INT_MAX;
  for (const std::string& prefix : {prefixes.high, prefixes.low}) {
    for (const char* time : {"(0.000us)", "(1.111us)"})
      narrowest = std::min(narrowest, dc.GetTextExtent(wxString::FromUTF8(prefix + time)).x);
  }
  // For example, if the narrowest of the four texts measures 60, the bound is 59.
  return narrowest - 1;
}

const std::vector<stMarkedTextGroup>& CChartLineSeries::MarkedTextGroups() const {
  const stMarkedPrefixes prefixes = MarkedPrefixes();
  // The cache is rebuilt when the points change or the language's prefixes differ from those it
  // was built with.
  if (m_markedGroupsGeneration != PointsGeneration() || !(m_markedGroupsPrefixes == prefixes)) {
    const unsigned count = GetPointsCount();
    m_markedGroups =
        count == 0
            ? std::vector<stMarkedTextGroup>{}
            : GroupPeriodsByText(ListMarkedPeriods(CollectLevelChanges(m_store.Data(), count, 0, count - 1)),
                                 prefixes);
    m_markedGroupsGeneration = PointsGeneration();
    m_markedGroupsPrefixes = prefixes;
  }
  return m_markedGroups;
}

bool CChartLineSeries::HasHiddenMarkedTime(wxDC& dc) const {
  if (GetPointsCount() == 0 || !m_horizontalAxis || !dc.IsOk()) return false;
  const double span = m_horizontalAxis->GetMaximum() - m_horizontalAxis->GetMinimum();
  const int pixels = std::abs(m_horizontalAxis->ValueToScreen(m_horizontalAxis->GetMaximum()) -
                              m_horizontalAxis->ValueToScreen(m_horizontalAxis->GetMinimum()));
  // For example, a span of 10 over 500 pixels gives 50 pixels per unit. A zero span disables the
  // early stop.
  const double pixelsPerUnit = span > 0 ? pixels / span : 0.0;
  for (const stMarkedTextGroup& group : MarkedTextGroups()) {
    const int width = dc.GetTextExtent(wxString::FromUTF8(group.text)).x;
    // Shortest first: stop at the first period that is surely wide enough
    // (rounding of the two ends moves a distance by at most two pixels).
    for (const stMarkedPeriod& period : group.periods) {
      // The loop stops once a period's width in pixels exceeds the text width plus two.
      if (pixelsPerUnit > 0 && std::fabs(period.endTime - period.startTime) * pixelsPerUnit > width + 2)
        break;
      const int distance = std::abs(m_horizontalAxis->ValueToScreen(period.endTime) -
                                    m_horizontalAxis->ValueToScreen(period.startTime));
      // A label as wide as or wider than its on-screen period counts as hidden.
      if (width >= distance) return true;
    }
  }
  return false;
}
