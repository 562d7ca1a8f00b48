// A window a panel keeps to take the keyboard focus from its fields, as a
// click on the panel's background does: on GTK a container with focusable
// children cannot hold the focus itself (the toolkit passes it on to the
// next child, or leaves it where it is after the last), so the field being
// edited would not learn that the user left it. One pixel in the corner,
// drawn as the parent's background, and never reached with Tab.
#pragma once

#include <wx/window.h>

class CFocusSink : public wxWindow {
 public:
  explicit CFocusSink(wxWindow* parent);

  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
  // Taken only while shown on screen: a hidden panel's sink would hold the
  // window's keyboard in a widget the toolkit has not made ready, where
  // every key typed is lost.
  void SetFocus() override;
};
