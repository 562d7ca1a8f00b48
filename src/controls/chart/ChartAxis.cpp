/*
 * Implements the chart axes. An axis keeps a current value range and an un-zoomed range, and maps
 * values to pixels between a start and an end pixel set by SetAxisSize. Draw walks the tick values
 * through ForEachTick, draws each tick and its label, and hands each tick pixel to the grid, which
 * draws last. Draw therefore needs SetAxisSize and RefreshTicks to have run first. Zoom, pan and
 * scroll all pass through SetZoomMinMax, and most setters end by asking the parent control to
 * redraw. CChartStandardAxis supplies the linear tick steps, positions and labels.
 */
#include "controls/chart/ChartAxis.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>

#include "controls/chart/ChartColor.h"
#include "controls/chart/ChartCtrl.h"
#include "controls/chart/ChartScrollBar.h"
#include "controls/chart/ChartSeries.h"

namespace {

// Safety stop for a manual increment far too small for its range.
constexpr int kMaxTicks = 10000;

}  // namespace

// The grid and the title are owned through raw pointers and freed in the destructor; the header
// deletes copying so they are never freed twice.
CChartAxis::CChartAxis() : m_grid(new CChartGrid), m_label(new CChartAxisLabel) {}

CChartAxis::~CChartAxis() {
  delete m_grid;
  delete m_label;
  if (m_scrollBar) m_scrollBar->Destroy();
  // Each registered series is detached so that none keeps a pointer to this axis once it is gone.
  for (CChartSeries* series : m_series) series->DetachAxis(this);
}

// The parent is passed on because the grid and the title ask it to redraw from their own setters.
void CChartAxis::SetParent(CChartCtrl* parent) {
  m_parent = parent;
  m_grid->SetParent(parent);
  m_label->SetParent(parent);
}

// The title uses this to pick a vertical font, and the grid uses it to choose between vertical
// dashes and dotted rows.
void CChartAxis::SetHorizontal(bool horizontal) {
  m_horizontal = horizontal;
  m_grid->SetHorizontal(horizontal);
  m_label->SetHorizontal(horizontal);
}

void CChartAxis::RedrawParent() {
  if (m_parent) m_parent->RefreshCtrl();
}

void CChartAxis::SetDiscrete(bool discrete) {
  m_discrete = discrete;
  RedrawParent();
}

void CChartAxis::SetInverted(bool inverted) {
  m_inverted = inverted;
  RefreshScrollBar();
  RedrawParent();
}

// Nothing is redrawn here; the size takes effect at the next ClipMargin, which overwrites it when
// automatic is true.
void CChartAxis::SetMarginSize(bool automatic, int size) {
  m_automaticMargin = automatic;
  m_marginSize = size;
}

void CChartAxis::SetTextColor(ChartColor color) {
  m_textColor = color;
  RedrawParent();
}

void CChartAxis::SetAxisColor(ChartColor color) {
  m_axisColor = color;
  RedrawParent();
}

void CChartAxis::SetTickFont(const wxString& face, int size) {
  m_tickFontFace = face;
  m_tickFontSize = size;
  RedrawParent();
}

// Both ranges are set, so after SetMinMax(0, 100) and a zoom to 20..40, UndoZoom returns to
// 0..100.
void CChartAxis::SetMinMax(double minimum, double maximum) {
  m_minimum = m_undoMinimum = minimum;
  m_maximum = m_undoMaximum = maximum;
  RefreshScrollBar();
  RedrawParent();
}

// Only stores the range; nothing is redrawn until UndoZoom uses it.
void CChartAxis::SetUndoZoomMinMax(double minimum, double maximum) {
  m_undoMinimum = minimum;
  m_undoMaximum = maximum;
}

void CChartAxis::UndoZoom() {
  m_minimum = m_undoMinimum;
  m_maximum = m_undoMaximum;
  RefreshScrollBar();
  RedrawParent();
}

chart::AxisMapping CChartAxis::Mapping() const {
  // A snapshot of orientation, pixel span and range, which the chart:: mapping helpers work on.
  return {m_horizontal, m_inverted, m_startPixel, m_endPixel, m_minimum, m_maximum};
}

wxFont CChartAxis::GetTickFont() const { return MakePointFont(m_tickFontFace, m_tickFontSize); }

int CChartAxis::ValueToScreenStandard(double value) const {
  return chart::ValueToScreenLinear(Mapping(), value);
}

int CChartAxis::ValueToScreen(double value) const {
  // A zero-width range maps every value to the middle pixel of the axis.
  if (m_maximum == m_minimum) return chart::MiddlePixel(Mapping());
  return m_discrete ? ValueToScreenDiscrete(value) : ValueToScreenStandard(value);
}

double CChartAxis::ScreenToValue(int pixel) const { return chart::ScreenToValue(Mapping(), pixel); }

void CChartAxis::RegisterSeries(CChartSeries* series) {
  // Duplicates are ignored, so a series registered twice is still counted once.
  if (std::find(m_series.begin(), m_series.end(), series) == m_series.end()) m_series.push_back(series);
}

void CChartAxis::UnregisterSeries(CChartSeries* series) { m_series.remove(series); }

// Merges the X or Y ranges of all registered series, either their whole data or only what lies on
// screen. For example, series over 2..5 and -1..3 give -1..5. It returns false, with both outputs
// 0, when no series is registered.
bool CChartAxis::GatherSeriesRange(bool visibleOnly, double& minimum, double& maximum) const {
  minimum = maximum = 0.0;
  double seriesMinimum = 0.0;
  double seriesMaximum = 0.0;
  bool first = true;
  for (CChartSeries* series : m_series) {
    // A series without a range leaves the values reported last in place.
    if (visibleOnly) {
      m_horizontal ? series->GetSeriesXScreenMinMax(seriesMinimum, seriesMaximum)
                   : series->GetSeriesYScreenMinMax(seriesMinimum, seriesMaximum);
    } else {
      m_horizontal ? series->GetSeriesXMinMax(seriesMinimum, seriesMaximum)
                   : series->GetSeriesYMinMax(seriesMinimum, seriesMaximum);
    }
    // The first series seeds the result; otherwise the starting 0 would widen a range of 2..5 to
    // 0..5.
    if (first) {
      minimum = seriesMinimum;
      maximum = seriesMaximum;
      first = false;
    }
    minimum = std::min(minimum, seriesMinimum);
    maximum = std::max(maximum, seriesMaximum);
  }
  return !first;
}

// Manual mode keeps the set range. Full mode takes the whole data of the series, and screen mode
// takes only the visible data. The undo range is reset too, so UndoZoom returns to the new
// automatic range.
bool CChartAxis::RefreshAutoAxis() {
  RefreshScrollBar();
  if (m_automaticMode == kAutoManual) return false;
  double minimum;
  double maximum;
  GatherSeriesRange(m_automaticMode == kAutoScreen, minimum, maximum);
  // An unchanged range skips the scroll bar refresh and the redraw.
  if (minimum == m_minimum && maximum == m_maximum) return false;
  m_minimum = m_undoMinimum = minimum;
  m_maximum = m_undoMaximum = maximum;
  RefreshScrollBar();
  RedrawParent();
  return false;
}

void CChartAxis::RefreshScreenAutoAxis() {
  // The scroll bar is refreshed in every mode; only screen-mode axes recompute their range.
  RefreshScrollBar();
  if (m_automaticMode == kAutoScreen) RefreshAutoAxis();
}

void CChartAxis::SetZoomMinMax(double minimum, double maximum) {
  // The request is ignored while zoom is off or the range has zero width. The requested bounds go
  // through chart::LimitZoomRange with m_zoomLimit. The undo range is left alone and nothing is
  // redrawn here.
  if (!m_zoomEnabled || m_minimum == m_maximum) return;
  const chart::ValueRange range = chart::LimitZoomRange(minimum, maximum, m_zoomLimit);
  m_minimum = range.minimum;
  m_maximum = range.maximum;
  RefreshScrollBar();
}

void CChartAxis::PanAxis(int oldPixel, int newPixel) {
  // The offset is the value under the old pixel less the value under the new one. With one value
  // per pixel over 0..100, a drag from pixel 50 to 60 gives -10, and the range becomes -10..90, so
  // the content follows the mouse.
  const double offset = ScreenToValue(oldPixel) - ScreenToValue(newPixel);
  SetZoomMinMax(m_minimum + offset, m_maximum + offset);
}

void CChartAxis::Scroll(int oldPosition, int newPosition, bool reversed) {
  // Each scroll position moves the range by a tenth of its width. For 0..50 and a move from
  // position 3 to 5, the step is 5 and the shift 10, giving 10..60, or -10..40 when reversed.
  const double step = (m_maximum - m_minimum) / 10.0;
  const double shift = step * (newPosition - oldPosition);
  if (reversed) {
    SetZoomMinMax(m_minimum - shift, m_maximum - shift);
  } else {
    SetZoomMinMax(m_minimum + shift, m_maximum + shift);
  }
  // After the move the parent refreshes its screen automatic axes, so the other axes can fit what
  // is now visible.
  if (m_parent) m_parent->RefreshScreenAutoAxes();
}

void CChartAxis::GetScrollBarSteps(int& steps, int& position) const {
  double seriesMinimum;
  double seriesMaximum;
  // The scroll extent is the full data range of all series, not only what is visible.
  GatherSeriesRange(false, seriesMinimum, seriesMaximum);
  const chart::ScrollSteps result =
      chart::ComputeScrollSteps(seriesMinimum, seriesMaximum, m_minimum, m_maximum);
  steps = result.steps;
  position = result.position;
}

// The axis rectangle starts as the whole chart and is cut down to the strip outside the plotting
// rectangle. A vertical axis runs from the bottom pixel to the top one, so its values grow upward.
// A secondary axis sits above or to the right of the plot.
void CChartAxis::SetAxisSize(const ChartRect& chartRect, const ChartRect& plottingRect) {
  m_axisRect = chartRect;
  if (m_horizontal) {
    m_startPixel = plottingRect.left;
    m_endPixel = plottingRect.right;
    if (m_secondary) {
      m_axisRect.bottom = plottingRect.top;
    } else {
      m_axisRect.top = plottingRect.bottom;
    }
  } else {
    m_startPixel = plottingRect.bottom;
    m_endPixel = plottingRect.top;
    if (m_secondary) {
      m_axisRect.left = plottingRect.right;
    } else {
      m_axisRect.right = plottingRect.left;
    }
  }
}

void CChartAxis::RefreshTicks() {
  // The increment comes first because the first tick value is derived from it.
  if (m_automaticTicks) RefreshTickIncrement();
  RefreshFirstTick();
}

void CChartAxis::ForEachTick(const std::function<void(double)>& visit) const {
  if (m_maximum == m_minimum) {
    visit(m_minimum);
    return;
  }
  double value = GetFirstTickValue();
  visit(value);
  double next;
  // The walk stops after kMaxTicks values, when no next value exists, or when the next value does
  // not exceed the current one, as when adding the increment to a large value leaves it unchanged.
  for (int count = 1; count < kMaxTicks && GetNextTickValue(value, next) && next > value; ++count) {
    value = next;
    visit(value);
  }
}

// Only labels whose pixel lies within the axis span are measured, in the tick font, so the sizes
// match what Draw writes.
wxSize CChartAxis::GetLargestTickLabelSize(wxDC& dc) const {
  wxDCFontChanger font(dc, GetTickFont());
  if (m_maximum == m_minimum) return dc.GetTextExtent(GetTickLabel(m_minimum));
  const int low = std::min(m_startPixel, m_endPixel);
  const int high = std::max(m_startPixel, m_endPixel);
  wxSize largest(0, 0);
  ForEachTick([&](double value) {
    const int pixel = ValueToScreen(value);
    if (pixel < low || pixel > high) return;
    const wxSize size = dc.GetTextExtent(GetTickLabel(value));
    largest.x = std::max(largest.x, size.x);
    largest.y = std::max(largest.y, size.y);
  });
  return largest;
}

int CChartAxis::ClipMargin(const ChartRect& chartRect, ChartRect& plottingRect, wxDC& dc) {
  // A hidden axis takes no margin.
  if (!m_visible) return 0;
  const wxSize tick = GetLargestTickLabelSize(dc);
  const wxSize label = m_label->GetSize(dc);
  if (m_horizontal) {
    // For a horizontal axis, the automatic margin is the title height plus the tick label height
    // plus 6; a 16-pixel title and 13-pixel labels give 35.
    if (m_automaticMargin) m_marginSize = label.y + tick.y + 6;
    if (m_secondary) {
      plottingRect.top = std::max(plottingRect.top, chartRect.top + m_marginSize);
    } else {
      plottingRect.bottom = std::min(plottingRect.bottom, chartRect.bottom - m_marginSize);
    }
    // The right edge is pulled in by half the widest tick label plus 3, so the last label is not
    // cut off. std::min and std::max keep the deepest margin when several axes trim the same side.
    plottingRect.right = std::min(plottingRect.right, chartRect.right - 3 - tick.x / 2);
  } else {
    if (m_automaticMargin) m_marginSize = label.x + tick.x + 10;
    // The top is pulled in by half a tick label height plus 3, so the topmost label fits.
    plottingRect.top = std::max(plottingRect.top, chartRect.top + tick.y / 2 + 3);
    if (m_secondary) {
      plottingRect.right = std::min(plottingRect.right, chartRect.right - m_marginSize);
    } else {
      plottingRect.left = std::max(plottingRect.left, chartRect.left + m_marginSize);
    }
  }
  return m_marginSize;
}

void CChartAxis::PlaceLabel(wxDC& dc, const wxSize& largestTick) {
  const wxSize size = m_label->GetSize(dc);
  // The title is centred on the midpoint of the start and end pixels.
  const int centre = static_cast<int>(std::abs(m_startPixel + m_endPixel) * 0.5);
  if (m_horizontal) {
    const int x = centre - size.x / 2;
    m_label->SetPosition(x, m_secondary ? m_axisRect.top : m_axisRect.top + largestTick.y + 2, dc);
  } else {
    // Rotated text runs upward from its anchor, so the vertical title is anchored half its height
    // below the centre.
    const int y = centre + size.y / 2;
    m_label->SetPosition(m_secondary ? m_axisRect.right - size.x - 2 : m_axisRect.left, y, dc);
  }
}

// Draws the axis line on the edge of the axis strip next to the plot, inset by one pixel, then the
// title, the ticks and the grid. The background mode is made transparent for the text and restored
// at the end.
void CChartAxis::Draw(wxDC& dc) {
  if (!m_visible || !dc.IsOk()) return;
  wxDCPenChanger pen(dc, wxPen(ToWxColour(m_axisColor), 1));
  wxDCTextColourChanger textColour(dc, ToWxColour(m_textColor));
  const int oldMode = dc.GetBackgroundMode();
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  if (m_horizontal) {
    const int y = m_secondary ? m_axisRect.bottom - 1 : m_axisRect.top + 1;
    dc.DrawLine(m_startPixel, y, m_endPixel, y);
  } else {
    const int x = m_secondary ? m_axisRect.left + 1 : m_axisRect.right - 1;
    dc.DrawLine(x, m_startPixel, x, m_endPixel);
  }

  const wxSize largestTick = GetLargestTickLabelSize(dc);
  PlaceLabel(dc, largestTick);
  m_label->Draw(dc);

  // The grid draws from the tick pixels gathered by DrawTick. It is cleared first so the ticks of
  // the previous draw do not pile up, and it is drawn after the walk.
  m_grid->ClearTicks();
  {
    wxDCFontChanger font(dc, GetTickFont());
    ForEachTick([&](double value) { DrawTick(dc, value); });
  }
  m_grid->Draw(dc);
  dc.SetBackgroundMode(oldMode);
}

void CChartAxis::DrawTick(wxDC& dc, double value) {
  const int tickPixel = GetTickScreenPosition(value);
  // Tick marks use GetTickScreenPosition while labels use ValueToScreen; the two differ when
  // ValueToScreen takes the discrete mapping.
  const int labelPixel = ValueToScreen(value);
  const wxString text = GetTickLabel(value);
  const wxSize extent = dc.GetTextExtent(text);
  const int low = std::min(m_startPixel, m_endPixel);
  const int high = std::max(m_startPixel, m_endPixel);
  // The tick and the label are each drawn only inside the axis span. Every tick pixel still goes
  // to the grid, which clips to the plotting rectangle.
  const bool tickInside = tickPixel >= low && tickPixel <= high;
  const bool labelInside = labelPixel >= low && labelPixel <= high;
  const ChartRect& r = m_axisRect;
  if (m_horizontal && !m_secondary) {
    if (tickInside) dc.DrawLine(tickPixel, r.top + 1, tickPixel, r.top + 4);
    if (labelInside) dc.DrawText(text, labelPixel - extent.x / 2, r.top + 5);
  } else if (m_horizontal) {
    if (tickInside) dc.DrawLine(tickPixel, r.bottom - 1, tickPixel, r.bottom - 4);
    if (labelInside) dc.DrawText(text, labelPixel - extent.x / 2, r.bottom - extent.y - 5);
  } else if (!m_secondary) {
    if (tickInside) dc.DrawLine(r.right - 1, tickPixel, r.right - 4, tickPixel);
    // On the primary vertical axis, labels start 4 pixels to the right of the title's width.
    if (labelInside) dc.DrawText(text, r.left + m_label->GetSize(dc).x + 4, labelPixel - extent.y / 2);
  } else {
    if (tickInside) dc.DrawLine(r.left + 1, tickPixel, r.left + 4, tickPixel);
    if (labelInside) dc.DrawText(text, r.left + 6, labelPixel - extent.y / 2);
  }
  m_grid->AddTick(tickPixel);
}

void CChartAxis::CreateScrollBar(const ChartRect& plottingRect) {
  // The scroll bar is created at most once, and only once the axis has a parent.
  if (m_scrollBar || !m_parent) return;
  m_scrollBar = new CChartScrollBar(this);
  m_scrollBar->CreateScrollBar(plottingRect);
}

void CChartAxis::PlaceScrollBar(const ChartRect& plottingRect) {
  if (m_scrollBar) m_scrollBar->Place(plottingRect);
}

void CChartAxis::EnableScrollBar(bool enable) {
  if (!m_scrollBar) return;
  m_scrollBar->SetScrollEnabled(enable);
  // Enabling also shows the bar, and disabling hides it.
  m_scrollBar->Show(enable);
}

void CChartAxis::SetAutoHideScrollBar(bool autoHide) {
  if (m_scrollBar) m_scrollBar->SetAutoHide(autoHide);
}

void CChartAxis::RefreshScrollBar() {
  if (m_scrollBar) m_scrollBar->RefreshScrollBar();
}

int CChartAxis::KeptScrollBarThickness() const {
  // Returns 0 when no scroll bar exists.
  return m_scrollBar && m_scrollBar->IsKeptShown() ? m_scrollBar->GetThickness() : 0;
}

// Standard axis

double CChartStandardAxis::GetFirstTickValue() const {
  // A discrete axis starts one increment earlier; a first tick of 10 with an increment of 5 starts
  // the walk at 5.
  return IsDiscrete() ? m_firstTickValue - m_tickIncrement : m_firstTickValue;
}

bool CChartStandardAxis::GetNextTickValue(double current, double& next) const {
  // A zero, negative or NaN increment ends the walk after the first tick; NaN also fails the
  // comparison.
  if (!(m_tickIncrement > 0.0)) return false;
  next = current + m_tickIncrement;
  return next <= GetMaximum();
}

int CChartStandardAxis::GetTickScreenPosition(double value) const {
  return chart::ValueToScreenLinear(Mapping(), value);
}

int CChartStandardAxis::ValueToScreenDiscrete(double value) const {
  return chart::ValueToScreenDiscrete(Mapping(), value, m_tickIncrement);
}

wxString CChartStandardAxis::GetTickLabel(double value) const {
  return wxString::FromUTF8(chart::FormatTickLabel(value, m_labelPrecision));
}

// Horizontal axes measure the maximum, printed without decimals, as the label width that the tick
// spacing must allow for; vertical axes use 0. For a vertical axis the pixel span is negative,
// since its start pixel is the bottom. When ComputeTickStep yields nothing, the previous increment
// and precision stay.
void CChartStandardAxis::RefreshTickIncrement() {
  if (!HasAutomaticTicks()) return;
  if (GetMaximum() == GetMinimum()) {
    // An increment of 0 makes GetNextTickValue stop after the first tick.
    m_tickIncrement = 0.0;
    return;
  }
  int labelWidth = 0;
  if (IsHorizontal() && GetParent()) {
    wxDC& dc = GetParent()->GetDC();
    wxDCFontChanger font(dc, GetTickFont());
    labelWidth = dc.GetTextExtent(wxString::Format("%.0f", GetMaximum())).x;
  }
  const int spacing = chart::TickLabelSpacing(IsHorizontal(), labelWidth);
  if (auto step =
          chart::ComputeTickStep(GetMinimum(), GetMaximum(), GetEndPixel() - GetStartPixel(), spacing)) {
    m_tickIncrement = step->increment;
    m_labelPrecision = step->precision;
  }
}

void CChartStandardAxis::RefreshFirstTick() {
  m_firstTickValue = chart::FirstTickValue(GetMinimum(), m_tickIncrement);
}

// A manual increment is stored at once. An automatic one is left for the next RefreshTicks to
// compute.
void CChartStandardAxis::SetTickIncrement(bool automatic, double increment) {
  SetAutomaticTicks(automatic);
  if (!automatic) m_tickIncrement = increment;
  RedrawParent();
}

// Axis title

CChartAxisLabel::CChartAxisLabel() = default;

void CChartAxisLabel::SetHorizontal(bool horizontal) {
  m_horizontal = horizontal;
  m_font.SetVertical(!horizontal);
}

void CChartAxisLabel::SetText(const wxString& text) {
  m_text = text;
  if (m_parent) m_parent->RefreshCtrl();
}

// The extent is padded by 4 each way, and width and height are swapped for a vertical title so the
// result matches the rotated text.
wxSize CChartAxisLabel::GetSize(wxDC& dc) {
  if (!m_visible || !dc.IsOk() || m_text.empty()) return wxSize(0, 0);
  m_font.Select(dc);
  const wxSize extent = dc.GetTextExtent(m_text);
  m_font.Unselect(dc);
  const wxSize size(extent.x + 4, extent.y + 4);
  return m_horizontal ? size : wxSize(size.y, size.x);
}

void CChartAxisLabel::SetPosition(int x, int y, wxDC& dc) {
  const wxSize size = GetSize(dc);
  // The rectangle takes the size of the current text, so SetText must come before positioning.
  m_rect = {x, y, x + size.x, y + size.y};
}

void CChartAxisLabel::Draw(wxDC& dc) {
  if (!m_visible || m_text.empty() || !dc.IsOk()) return;
  wxDCTextColourChanger colour(dc, ToWxColour(m_textColor));
  m_font.Select(dc);
  if (m_horizontal) {
    dc.DrawText(m_text, m_rect.left, m_rect.top + 2);
  } else {
    // The vertical title is drawn rotated by 90 degrees, 2 pixels right of its rectangle's left
    // edge.
    dc.DrawRotatedText(m_text, m_rect.left + 2, m_rect.top, 90);
  }
  m_font.Unselect(dc);
}

// Grid

void CChartGrid::SetVisible(bool visible) {
  m_visible = visible;
  if (m_parent) m_parent->RefreshCtrl();
}

// Draws nothing without a parent or with an empty plotting rectangle, and clips to that rectangle.
void CChartGrid::Draw(wxDC& dc) {
  if (!m_visible || !m_parent || !dc.IsOk()) return;
  const ChartRect& plot = m_parent->GetPlottingRect();
  if (plot.IsEmpty()) return;
  wxDCClipper clip(dc, wxRect(plot.left, plot.top, plot.Width(), plot.Height()));
  wxDCPenChanger pen(dc, wxPen(ToWxColour(m_color), 1));
  for (int tick : m_ticks) {
    if (m_horizontal) {
      // For a horizontal axis, each tick gets a vertical dashed line: 3-pixel dashes every 6
      // pixels from the bottom upward.
      for (int y = plot.bottom; y > plot.top; y -= 6) dc.DrawLine(tick, y, tick, y - 3);
    } else {
      // For a vertical axis, each tick gets a dotted row across the plot: a point every 4 pixels.
      for (int x = plot.left; x < plot.right; x += 4) dc.DrawPoint(x, tick);
    }
  }
}
