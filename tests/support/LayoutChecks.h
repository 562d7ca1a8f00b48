// Checks of what a user sees of a window's layout: texts wider than their
// controls, controls that overlap, controls out of sight. Each answers an
// empty text when all is well, else one line per fault, so that a failure
// names the controls.
#pragma once

#include <string>

class wxWindow;

namespace testsupport {

// Which texts of a drop-down list must fit its closed box: every item, or the
// one it shows (a list whose longer items are read in the open list).
enum class ListItems { kEvery, kShown };

// Every shown control under window (recursively) whose text, or a drop-down
// list's item, is wider than the control.
std::string ClippedTexts(wxWindow* window, ListItems items = ListItems::kEvery);

// The shown children of window whose rectangles overlap another one's. A
// control inside a group box is in the group, not over it, unless it covers
// the box's caption row; one across the box's frame is over it. Empty texts
// (nothing shows of them) and a window's own scroll bars, under which its
// content scrolls, do not count.
std::string OverlappingControls(wxWindow* window);

// What keeps a control of view (a page, or an editor on it) from the user,
// in view and in every window under it: two shown controls of one window
// that overlap (as OverlappingControls has it), and a shown control that
// does not lie whole in what the user sees of view: the client areas of the
// windows it lies in, of which one that scrolls shows its whole area.
std::string HiddenControls(wxWindow* view);

// The scrolled panels under view (view too) that do not show their top left
// corner, as a panel opened afresh shows it, or whose content lies above the
// place they are scrolled to. (A window that scrolls its
// content itself, as the chip picture centres the chip, is left alone.)
std::string ScrolledFromTheStart(wxWindow* view);

}  // namespace testsupport
