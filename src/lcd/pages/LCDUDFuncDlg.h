// The LCD page's user-defined display functions panel (template 187): the
// buttons of lcd/LcdUserFunctions.h in up to 144 slots (ids 1373-1516),
// laid out in columns under a horizontal scroll bar, each dragged onto the
// grid like the base buttons.
#pragma once

#include "lcd/LcdUserFunctions.h"
#include "ui/SubBaseDlg.h"

#include <wx/scrolbar.h>

class CFuncBtn;
class CFuncBtnDropTarget;

class CLCDUDFuncDlg : public CSubBaseDlg {
 public:
  static constexpr int kTemplateId = 187;
  static constexpr int kFirstSlotId = 1373;
  static constexpr int kScrollBarId = 1517;

  CLCDUDFuncDlg(wxWindow* parent, lcd::CLcdConfigModel& model);

  // The buttons brought in line with the air data format's functions (the
  // page's source), their switch states and their windows laid out; the
  // first rebuild with more buttons than slots says so, once per count.
  void Refresh(const lcd::stUserFuncSource& source, int firstDigitNumber, const wxString& ramFormat,
               int pictureIndex);
  void ShowSwitchState(int pictureIndex);
  // The names of the current language, on the buttons and the grid.
  void RenewTexts();
  // Windows follow the buttons' data: captions, enabled state, visibility, places.
  void LayoutButtons(bool resetScroll);
  // Every button deleted.
  void Clear();

  void SetDropTarget(CFuncBtnDropTarget* grid) { m_grid = grid; }
  lcd::CLcdUserFunctions& Functions() { return m_functions; }
  CFuncBtn* ButtonOfSlot(int slot) const;
  int GetContentWidth() const { return m_contentWidth; }
  int GetScrollOffset() const { return m_scroll; }
  wxScrollBar* GetScrollBar() const { return m_bar; }

  void LayoutControls() override;

 private:
  CFuncBtnData* MakeButton();
  void OnScroll(wxScrollEvent& event);

  lcd::CLcdConfigModel& m_model;
  lcd::CLcdUserFunctions m_functions;
  CFuncBtnDropTarget* m_grid = nullptr;
  wxScrollBar* m_bar = nullptr;
  int m_contentWidth = 0;
  int m_scroll = 0;
  int m_warnedOverflow = 0;
};
