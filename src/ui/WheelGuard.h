// The mouse wheel never changes a value the user has not chosen: over a
// drop-down, spin box or slider that does not hold the keyboard focus, a
// turn of the wheel is taken from the control and handed to the nearest
// window around it that takes the wheel itself or scrolls, as if the control
// were not there. A control with the focus keeps the wheel as the toolkit
// gives it.
//
// The guard filters the events of every window of the program while it
// lives, so panels and dialogs made later are covered as well; the main
// window holds the one guard.
#pragma once

#include <wx/eventfilter.h>

class wxMouseEvent;
class wxWindow;

class CWheelGuard : public wxEventFilter {
 public:
  CWheelGuard();
  ~CWheelGuard() override;
  CWheelGuard(const CWheelGuard&) = delete;
  CWheelGuard& operator=(const CWheelGuard&) = delete;

  int FilterEvent(wxEvent& event) override;

 private:
  // Scrolls window by the turns of wheel, counted in the notches the wheel
  // reports; a part of a notch (a touchpad's) waits for the rest.
  void ScrollByWheel(wxWindow* window, const wxMouseEvent& wheel);

  // The part of a notch not yet scrolled, per axis (vertical, horizontal).
  int m_pendingRotation[2] = {0, 0};
};
