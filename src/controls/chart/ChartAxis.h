// Axes of the chart: value/pixel mapping, ticks and their labels, the axis
// title, the grid, zoom, pan and scroll of the axis range.
#pragma once

#include <functional>
#include <list>

#include <wx/dc.h>
#include <wx/string.h>

#include "controls/chart/ChartFont.h"
#include "controls/chart/ChartGeometry.h"
#include "controls/chart/ChartScale.h"

class CChartCtrl;
class CChartSeries;
class CChartScrollBar;

// Also the index of the axis in the chart control's array of four axes.
enum ChartAxisPosition { kAxisLeft = 0, kAxisBottom = 1, kAxisRight = 2, kAxisTop = 3 };
// Manual keeps the set range, full follows all series data, and screen follows only the data on
// screen; see RefreshAutoAxis.
enum ChartAutoMode { kAutoManual = 0, kAutoFull = 1, kAutoScreen = 2 };

// The title text of an axis.
class CChartAxisLabel {
 public:
  CChartAxisLabel();
  virtual ~CChartAxisLabel() = default;

  void SetParent(CChartCtrl* parent) { m_parent = parent; }
  void SetHorizontal(bool horizontal);
  void SetText(const wxString& text);
  const wxString& GetText() const { return m_text; }
  void SetVisible(bool visible) { m_visible = visible; }
  bool IsVisible() const { return m_visible; }
  void SetColor(ChartColor color) { m_textColor = color; }
  void SetFont(const wxString& face, int size) { m_font.SetFont(face, size); }

  // Text extent plus 4 each way (swapped for a vertical label); zero when nothing is shown.
  wxSize GetSize(wxDC& dc);
  void SetPosition(int x, int y, wxDC& dc);
  void Draw(wxDC& dc);

 private:
  CChartCtrl* m_parent = nullptr;
  bool m_visible = true;
  ChartRect m_rect;
  ChartColor m_textColor = 0;
  bool m_horizontal = true;
  CChartFont m_font;
  wxString m_text;
};

// Grid lines at the tick positions of an axis.
class CChartGrid {
 public:
  virtual ~CChartGrid() = default;

  void SetParent(CChartCtrl* parent) { m_parent = parent; }
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
  void SetVisible(bool visible);
  bool IsVisible() const { return m_visible; }
  void SetColor(ChartColor color) { m_color = color; }

  void ClearTicks() { m_ticks.clear(); }
  // Filled by CChartAxis::Draw, one pixel per tick, after ClearTicks.
  void AddTick(int pixel) { m_ticks.push_back(pixel); }
  const std::list<int>& GetTicks() const { return m_ticks; }
  void Draw(wxDC& dc);

 private:
  ChartColor m_color = 0x808080;
  CChartCtrl* m_parent = nullptr;
  bool m_visible = true;
  std::list<int> m_ticks;
  bool m_horizontal = true;
};

// The abstract axis. Subclasses supply the tick walk, tick positions, labels and increments, while
// the base keeps the range, the pixel mapping, the layout and the drawing. It owns its grid and
// title but not the parent or the registered series.
class CChartAxis {
 public:
  CChartAxis();
  virtual ~CChartAxis();
  CChartAxis(const CChartAxis&) = delete;
  CChartAxis& operator=(const CChartAxis&) = delete;

  virtual void SetDiscrete(bool discrete);
  virtual double ScreenToValue(int pixel) const;
  // The tick walk starts at GetFirstTickValue and calls GetNextTickValue until it returns false.
  virtual double GetFirstTickValue() const = 0;
  virtual bool GetNextTickValue(double current, double& next) const = 0;
  virtual int GetTickScreenPosition(double value) const = 0;
  virtual int ValueToScreenDiscrete(double value) const = 0;
  // The plain linear mapping, used when the axis is not discrete.
  virtual int ValueToScreenStandard(double value) const;
  virtual wxString GetTickLabel(double value) const = 0;
  virtual void RefreshTickIncrement() = 0;
  virtual void RefreshFirstTick() = 0;
  // The number of scroll steps over the full data range and the thumb position of the current
  // range.
  virtual void GetScrollBarSteps(int& steps, int& position) const;
  virtual void Scroll(int oldPosition, int newPosition, bool reversed);
  virtual void PanAxis(int oldPixel, int newPixel);
  virtual void SetZoomMinMax(double minimum, double maximum);

  void SetParent(CChartCtrl* parent);
  CChartCtrl* GetParent() const { return m_parent; }
  void SetHorizontal(bool horizontal);
  bool IsHorizontal() const { return m_horizontal; }
  // Only picks the side of the plot at the next layout; nothing is redrawn.
  void SetSecondary(bool secondary) { m_secondary = secondary; }
  bool IsSecondary() const { return m_secondary; }
  void SetInverted(bool inverted);
  bool IsInverted() const { return m_inverted; }
  bool IsDiscrete() const { return m_discrete; }
  // One of the ChartAutoMode values.
  void SetAutomaticMode(int mode) { m_automaticMode = mode; }
  int GetAutomaticMode() const { return m_automaticMode; }
  void SetVisible(bool visible) { m_visible = visible; }
  bool IsVisible() const { return m_visible; }
  void SetAutomaticTicks(bool automatic) { m_automaticTicks = automatic; }
  bool HasAutomaticTicks() const { return m_automaticTicks; }
  void SetMarginSize(bool automatic, int size);
  int GetMarginSize() const { return m_marginSize; }
  void EnableZoom(bool enable) { m_zoomEnabled = enable; }
  // The zoom limit is passed to chart::LimitZoomRange on every zoom, pan and scroll.
  void SetZoomLimit(double limit) { m_zoomLimit = limit; }
  void SetTextColor(ChartColor color);
  void SetAxisColor(ChartColor color);
  void SetTickFont(const wxString& face, int size);

  // Sets the current and the un-zoomed range.
  void SetMinMax(double minimum, double maximum);
  double GetMinimum() const { return m_minimum; }
  double GetMaximum() const { return m_maximum; }
  // The range UndoZoom returns to.
  void SetUndoZoomMinMax(double minimum, double maximum);
  double GetUndoZoomMinimum() const { return m_undoMinimum; }
  double GetUndoZoomMaximum() const { return m_undoMaximum; }
  void UndoZoom();

  // Picks the discrete or the standard mapping; a zero-width range maps to the middle pixel.
  int ValueToScreen(double value) const;
  int GetStartPixel() const { return m_startPixel; }
  int GetEndPixel() const { return m_endPixel; }
  const ChartRect& GetAxisRect() const { return m_axisRect; }

  // The axis does not own the series; its destructor detaches every series still registered.
  void RegisterSeries(CChartSeries* series);
  void UnregisterSeries(CChartSeries* series);
  const std::list<CChartSeries*>& GetRegisteredSeries() const { return m_series; }
  bool RefreshAutoAxis();
  void RefreshScreenAutoAxis();

  void SetAxisSize(const ChartRect& chartRect, const ChartRect& plottingRect);
  // Tick increment (when automatic) and first tick for the current size.
  void RefreshTicks();
  // Shrinks the plotting rectangle for this axis's ticks and title and returns the margin; 0 when
  // hidden.
  int ClipMargin(const ChartRect& chartRect, ChartRect& plottingRect, wxDC& dc);
  void Draw(wxDC& dc);

  CChartGrid* GetGrid() const { return m_grid; }
  CChartAxisLabel* GetLabel() const { return m_label; }

  void CreateScrollBar(const ChartRect& plottingRect);
  CChartScrollBar* GetScrollBar() const { return m_scrollBar; }
  void PlaceScrollBar(const ChartRect& plottingRect);
  void EnableScrollBar(bool enable);
  void SetAutoHideScrollBar(bool autoHide);
  void RefreshScrollBar();
  // The thickness of the scroll bar when it stays on screen (the chart draws
  // no value under it), else 0.
  int KeptScrollBarThickness() const;

 protected:
  // The range and pixel span handed to the chart:: mapping helpers.
  chart::AxisMapping Mapping() const;
  wxFont GetTickFont() const;
  // Calls visit for every tick value to draw: the minimum alone for an empty range.
  void ForEachTick(const std::function<void(double)>& visit) const;
  void RedrawParent();

 private:
  bool GatherSeriesRange(bool visibleOnly, double& minimum, double& maximum) const;
  wxSize GetLargestTickLabelSize(wxDC& dc) const;
  void DrawTick(wxDC& dc, double value);
  void PlaceLabel(wxDC& dc, const wxSize& largestTick);

  // Not owned; used only to request redraws and to reach the off-screen DC.
  CChartCtrl* m_parent = nullptr;
  bool m_horizontal = true;
  bool m_inverted = false;
  int m_automaticMode = kAutoManual;
  bool m_visible = true;
  bool m_secondary = false;
  // The current, possibly zoomed, range; zoom, pan and scroll change only these two.
  double m_maximum = 0.0;
  double m_minimum = 0.0;
  // The range that UndoZoom restores; set by SetMinMax, SetUndoZoomMinMax and automatic refreshes.
  double m_undoMinimum = 0.0;
  double m_undoMaximum = 0.0;
  bool m_automaticTicks = true;
  bool m_discrete = false;
  // Pixel ends of the axis from SetAxisSize: left and right when horizontal, bottom and top when
  // vertical.
  int m_startPixel = 0;
  int m_endPixel = 0;
  // The strip outside the plotting rectangle where the line, ticks and title are drawn.
  ChartRect m_axisRect;
  int m_tickFontSize = 80;
  wxString m_tickFontFace = "Microsoft Sans Serif";
  ChartColor m_textColor = 0;
  ChartColor m_axisColor = 0;
  // Owned, allocated in the constructor and freed in the destructor.
  CChartGrid* m_grid;
  CChartAxisLabel* m_label;
  std::list<CChartSeries*> m_series;
  bool m_automaticMargin = true;
  // With m_automaticMargin, ClipMargin recomputes this from the text sizes.
  int m_marginSize = 0;
  bool m_zoomEnabled = true;
  double m_zoomLimit = 0.001;
  // Created lazily by CreateScrollBar and released in the destructor.
  CChartScrollBar* m_scrollBar = nullptr;
};

// The linear axis with 1-2-5 tick steps.
class CChartStandardAxis : public CChartAxis {
 public:
  double GetFirstTickValue() const override;
  bool GetNextTickValue(double current, double& next) const override;
  int GetTickScreenPosition(double value) const override;
  int ValueToScreenDiscrete(double value) const override;
  wxString GetTickLabel(double value) const override;
  void RefreshTickIncrement() override;
  void RefreshFirstTick() override;

  // A fixed increment turns the automatic ticks off.
  void SetTickIncrement(bool automatic, double increment);
  double GetTickIncrement() const { return m_tickIncrement; }
  int GetLabelPrecision() const { return m_labelPrecision; }

 private:
  // Derived from the minimum and the increment by RefreshFirstTick.
  double m_firstTickValue = 0.0;
  double m_tickIncrement = 1.0;
  // The number of decimals in the tick labels, set along with an automatic increment.
  int m_labelPrecision = 0;
};
