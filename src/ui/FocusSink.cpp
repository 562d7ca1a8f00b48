/*
 * Places the sink as one pixel at the parent's top-left corner and grants focus only while it is
 * shown.
 */
#include "ui/FocusSink.h"

CFocusSink::CFocusSink(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(1, 1), wxBORDER_NONE) {
  SetBackgroundColour(parent->GetBackgroundColour());
}

void CFocusSink::SetFocus() {
  if (IsShownOnScreen()) wxWindow::SetFocus();
}
