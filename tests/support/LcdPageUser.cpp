/*
 * Drives the LCD page with real pointer input, as a user does. Grid cells are found by their
 * rectangles. A pin is found by name in the current chip's package, scrolled into view with the
 * chip picture's bars, and then clicked near its outer end. Every drag and click goes through
 * RealDrag or RealClick and is followed by PumpEvents, so the page has handled the input before
 * the test goes on.
 */
#include "LcdPageUser.h"

#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "diagram/McuLayout.h"
#include "diagram/pages/McuWnd.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDConfigDlg.h"
#include "lcd/pages/LCDGrid.h"
#include "lcd/LcdChipConfig.h"
#include "lcd/pages/MCUElementDlg.h"
#include "RealInput.h"
#include "UiEvents.h"

#include <gtest/gtest.h>
#include <wx/scrolbar.h>

#include <algorithm>

namespace testsupport {

CLCDGrid* CLcdPageUser::Grid() const { return m_page->GetGrid(); }

CMCUWnd* CLcdPageUser::Picture() const { return m_page->GetElements()->GetMcuPanel()->GetPicture(); }

wxPoint CLcdPageUser::CellCentre(int row, int column) const {
  const wxRect rect = Grid()->GetCellRect(row, column);
  return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

void CLcdPageUser::DragOnto(wxWindow* button, int row, int column) const {
  // Both windows must be placed on screen before their coordinates mean anything.
  ASSERT_TRUE(WaitUntilPlaced(button) && WaitUntilPlaced(Grid()));
  // The drag starts 8 pixels in from the button's left edge, halfway down. Both ends pass through
  // screen coordinates into the page's client coordinates, where RealDrag takes them.
  const wxPoint from = m_page->ScreenToClient(button->ClientToScreen(wxPoint(8, button->GetSize().y / 2)));
  const wxPoint to = m_page->ScreenToClient(Grid()->ClientToScreen(CellCentre(row, column)));
  ASSERT_TRUE(RealDrag(m_page, from, to));
  PumpEvents();
}

void CLcdPageUser::PickPin(const wxString& name) const {
  ASSERT_TRUE(Picture());
  // PinIndex answers -1 for an unknown name, which the next assertion reports with the name.
  const int pin = PinIndex(name);
  ASSERT_GE(pin, 0) << name;
  ASSERT_NO_FATAL_FAILURE(BringIntoView(pin));
  ASSERT_TRUE(RealClick(Picture(), InBox(pin)));
  PumpEvents();
}

int CLcdPageUser::PinIndex(const wxString& name) const {
  // With no current chip, or no package of the document's package name, no pin matches.
  const CPackage* package = g_CurChipInfo ? g_CurChipInfo->FindPackage(g_DocManage.PackageName) : nullptr;
  if (!package) return -1;
  for (int i = 0; i < package->GetPinCount(); ++i) {
    wxString onChip, outKey;
    // The pin's output key is compared in the form lcd::PinNameOf gives it, and the first pin that
    // matches is taken.
    if (package->GetPinNames(i, onChip, outKey) && lcd::PinNameOf(outKey) == name) return i;
  }
  return -1;
}

wxPoint CLcdPageUser::InBox(int pin) const {
  const wxRect box = Picture()->GetPinRect(pin);
  switch (Picture()->GetLayout().SideOf(pin)) {
    // The point is 3 pixels in from the outer edge, and the pin's side decides which edge that is;
    // the default case takes the bottom edge.
    case diagram::kSideLeft: return wxPoint(box.x + 3, box.y + box.height / 2);
    case diagram::kSideRight: return wxPoint(box.GetRight() - 3, box.y + box.height / 2);
    case diagram::kSideTop: return wxPoint(box.x + box.width / 2, box.y + 3);
    default: return wxPoint(box.x + box.width / 2, box.GetBottom() - 3);
  }
}

void CLcdPageUser::BringIntoView(int pin) const {
  // Each later click moves on from this trough position, so a click that scrolled too little is
  // followed by one further along.
  int at = -1;  // where the trough was last clicked
  // The pin's place is read afresh on each round, since every click scrolls the picture; after 20
  // tries the loop gives up.
  for (int tries = 0; tries < 20; ++tries) {
    const wxPoint point = InBox(pin);
    const wxSize view = Picture()->GetViewSize();
    // The loop is done once the point lies at least 3 pixels inside the view on every side.
    if (wxRect(view).Deflate(3).Contains(point)) return;
    // The horizontal bar is used when the point is beyond the left or right margin; otherwise the
    // vertical bar.
    const bool horizontal = point.x < 3 || point.x >= view.x - 3;
    wxScrollBar* bar = horizontal ? Picture()->GetHorizontalBar() : Picture()->GetVerticalBar();
    ASSERT_TRUE(bar && bar->IsShown()) << "the pin is out of view without a bar";
    // The trough clicked where the thumb stands with the pin in the middle of
    // the view (the toolkit moves the thumb there, or a page towards it), and
    // again further along by what is still missing.
    const int along = horizontal ? point.x : point.y;
    const int viewLength = horizontal ? view.x : view.y;
    const int range = std::max(1, bar->GetRange());
    const int position = bar->GetThumbPosition();
    // For example, position 10, along 500 and viewLength 200 give a target of 410, clamped so the
    // thumb stays within the range.
    const int target =
        std::clamp(position + along - viewLength / 2, 0, std::max(0, range - bar->GetThumbSize()));
    const wxSize size = bar->GetClientSize();
    const int length = horizontal ? size.x : size.y;
    // The first click lands at the target thumb's middle, scaled to trough pixels. With range 400,
    // thumb 100, trough 200 and target 150, that is (150+50)*200/400 = 100. Later clicks move on
    // by the remaining distance, or by 2 pixels when that scales to zero.
    const int step = (target - position) * length / range;
    at = at < 0 ? (target + bar->GetThumbSize() / 2) * length / range
                : at + (step != 0 ? step : (target > position ? 2 : -2));
    // The click stays at least one pixel inside each end of the trough.
    at = std::clamp(at, 1, length - 2);
    ASSERT_TRUE(RealClick(bar, horizontal ? wxPoint(at, size.y / 2) : wxPoint(size.x / 2, at)));
    PumpEvents();
  }
  // Reached only when 20 clicks never brought the pin inside the view.
  FAIL() << "pin " << pin << " never came into view";
}

}  // namespace testsupport
