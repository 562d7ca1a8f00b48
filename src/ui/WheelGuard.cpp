#include "ui/WheelGuard.h"

#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

#include <cstdlib>

namespace {

// Whether a turn of the wheel over window changes the value it holds, as the
// toolkit's drop-downs, spin boxes and sliders do.
bool TakesWheelAsValue(const wxWindow* window) {
  return dynamic_cast<const wxChoice*>(window) || dynamic_cast<const wxComboBox*>(window) ||
         dynamic_cast<const wxComboCtrl*>(window) || dynamic_cast<const wxSpinCtrl*>(window) ||
         dynamic_cast<const wxSpinCtrlDouble*>(window) || dynamic_cast<const wxSpinButton*>(window) ||
         dynamic_cast<const wxSlider*>(window);
}

// The value control the wheel turns over window: window itself, or the
// control it is part of (the text field of a combo); null when none.
wxWindow* ValueControlAt(wxWindow* window) {
  if (!window) return nullptr;
  if (TakesWheelAsValue(window)) return window;
  wxWindow* parent = window->GetParent();
  return parent && !window->IsTopLevel() && TakesWheelAsValue(parent) ? parent : nullptr;
}

// Whether the keyboard focus is on control or inside it.
bool HoldsFocus(const wxWindow* control) {
  wxWindow* focus = wxWindow::FindFocus();
  return focus && (focus == control || control->IsDescendant(focus));
}

// Whether window scrolls along orientation: its content is larger than its view.
bool ScrollsAlong(const wxWindow* window, int orientation) {
  return window->CanScroll(orientation) &&
         window->GetScrollRange(orientation) > window->GetScrollThumb(orientation);
}

int OrientationOf(const wxMouseEvent& wheel) {
  return wheel.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? wxHORIZONTAL : wxVERTICAL;
}

}  // namespace

CWheelGuard::CWheelGuard() { wxEvtHandler::AddFilter(this); }

CWheelGuard::~CWheelGuard() { wxEvtHandler::RemoveFilter(this); }

int CWheelGuard::FilterEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_MOUSEWHEEL) return Event_Skip;
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  wxWindow* control = ValueControlAt(window);
  if (!control || HoldsFocus(control)) return Event_Skip;

  // The turn goes to the windows around the control, nearest first: the
  // first that takes the wheel itself, or else the first that scrolls.
  auto& wheel = static_cast<wxMouseEvent&>(event);
  const wxPoint onScreen = window->ClientToScreen(wheel.GetPosition());
  for (wxWindow* parent = control->GetParent(); parent; parent = parent->GetParent()) {
    wxMouseEvent passed(wheel);
    passed.SetEventObject(parent);
    passed.SetId(parent->GetId());
    passed.SetPosition(parent->ScreenToClient(onScreen));
    if (parent->GetEventHandler()->ProcessEvent(passed)) break;
    if (ScrollsAlong(parent, OrientationOf(wheel))) {
      ScrollByWheel(parent, passed);
      break;
    }
    if (parent->IsTopLevel()) break;
  }
  // The control never sees the turn, so the toolkit never changes its value.
  return Event_Processed;
}

void CWheelGuard::ScrollByWheel(wxWindow* window, const wxMouseEvent& wheel) {
  const int orientation = OrientationOf(wheel);
  int& pending = m_pendingRotation[orientation == wxHORIZONTAL ? 1 : 0];
  pending += wheel.GetWheelRotation();
  const int delta = wheel.GetWheelDelta() > 0 ? wheel.GetWheelDelta() : 120;
  const int notches = pending / delta;
  pending -= notches * delta;
  if (notches == 0) return;
  // A turn away from the user scrolls up; sideways, a positive turn scrolls right.
  const bool back = (notches > 0) == (orientation == wxVERTICAL);
  wxEventType type;
  int steps = std::abs(notches);
  if (wheel.IsPageScroll()) {
    type = back ? wxEVT_SCROLLWIN_PAGEUP : wxEVT_SCROLLWIN_PAGEDOWN;
  } else {
    type = back ? wxEVT_SCROLLWIN_LINEUP : wxEVT_SCROLLWIN_LINEDOWN;
    steps *= wheel.GetLinesPerAction();
  }
  for (int step = 0; step < steps; ++step) {
    wxScrollWinEvent scroll(type, 0, orientation);
    scroll.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(scroll);
  }
}
