// The LCD page's segment grid window: the grid of lcd/LcdGridModel.h drawn on a
// scrollable view without a header strip, the drop target of the function
// buttons. Functions are dragged in from the button panels and within the
// grid, SEG pins along the pin row; a right click on a digit that may give
// up its F segment offers "Cancel F" (command 32799). The page hears of what
// the mouse did through its messages (WM_LCD_CELL_SET, WM_LCD_PIN_PICK,
// WM_LCD_SWITCH_F) and of every change through the changed callback.
#pragma once

#include "lcd/LcdConfigModel.h"
#include "ui/FuncBtn.h"
#include "ui/SBWnd.h"
#include "ui/shell/ShellCommands.h"

#include <wx/cursor.h>
#include <wx/font.h>

#include <functional>

class CToolTip2;

class CLCDGrid : public CSBWnd, public CFuncBtnDropTarget {
 public:
  static constexpr int kId = 5555;
  // Command 32799, less the offset that keeps menu ids within the toolkit's range.
  static constexpr int kCancelFCommand = 32799 - kMenuIdOffset;
  static constexpr int kHeightInCells = 7;

  CLCDGrid(wxWindow* page, lcd::CLcdConfigModel& model);
  ~CLCDGrid() override;

  // A button of a panel is dragged in (the grid holds the mouse).
  void BeginDragButton(CFuncBtn* button) override;

  void SetGridFont(const wxFont& font);
  // Both scroll positions back to 0 and the grid drawn again.
  void ResetScroll();
  // The grid's size changed: the scroll bars follow.
  void ColumnsChanged();

  // The mouse made a change the project keeps.
  std::function<void()> onChanged;

  // What a drag is doing (tests look).
  CFuncBtnData* GetDraggedFunction() const { return m_dragged; }
  const lcd::stDropTarget& GetTarget() const { return m_target; }
  // A cell's rectangle in window coordinates (a scrolled cell may lie under
  // the header rows or column, which stay put).
  wxRect GetCellRect(int row, int column) const;
  // The thickness of the scroll bars.
  int BarThickness() const;
  CToolTip2* GetCellTip() const { return m_tip; }

 protected:
  void GetContentRect(wxRect& rect) const override;
  void DrawContent(wxDC& dc) override;

 private:
  void DrawGridLines(wxDC& dc);
  void DrawCell(wxDC& dc, const lcd::CLCDCell& cell);
  wxColour CellFill(const lcd::CLCDCell& cell) const;
  bool HitCell(const wxPoint& windowPoint, int& row, int& column) const;
  // The scroll offsets that move a cell: none for the header rows and column.
  wxPoint ScrollOf(int row, int column) const;

  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnLeave(wxMouseEvent& event);

  void TrackTarget(int row, int column);
  // The drag of a function ends: on the target, or back to its panel.
  void DropFunction(CFuncBtnData* function, const lcd::stDropTarget& target);
  void EndDrag();
  void ShowCellTip(const wxPoint& windowPoint, int row, int column);
  void HideCellTip();
  void Changed();
  // Buttons not shown in the switch state on view cannot be dragged.
  bool CanDrag(const CFuncBtnData* button) const;

  lcd::CLcdConfigModel& m_model;
  wxFont m_font;
  wxCursor m_dragCursor;
  CFuncBtnData* m_dragged = nullptr;
  bool m_moving = false;
  bool m_pinDrag = false;
  int m_pinIndex = -1;
  wxString m_pinName;
  lcd::stDropTarget m_target;
  int m_menuRow = -1;
  int m_menuColumn = -1;
  CToolTip2* m_tip = nullptr;
  wxString m_tipText;
};
