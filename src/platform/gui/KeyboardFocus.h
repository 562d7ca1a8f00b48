// Where the keyboard's focus stands, as the toolkit has it.
#pragma once

class wxWindow;

namespace platform {

// Whether the keyboard focus of window's top-level window lies inside
// window, on a widget that is shown: also on a part the toolkit builds a
// control of (a choice's button), which wxWindow::FindFocus does not name.
bool HasKeyboardFocusWithin(wxWindow* window);

}  // namespace platform
