// The LCD page used as a person does: SEG pins clicked on the chip picture
// (scrolled into view with its bars first) and functions dragged with the
// pointer onto the grid.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class CLCDConfigDlg;
class CLCDGrid;
class CMCUWnd;
class wxWindow;

namespace testsupport {

class CLcdPageUser {
 public:
  explicit CLcdPageUser(CLCDConfigDlg* page) : m_page(page) {}

  CLCDGrid* Grid() const;
  CMCUWnd* Picture() const;
  // The centre of a grid cell, in the grid's coordinates.
  wxPoint CellCentre(int row, int column) const;
  // A drag from a button onto a grid cell.
  void DragOnto(wxWindow* button, int row, int column) const;
  // Clicks the chip picture's pin of that name.
  void PickPin(const wxString& name) const;
  // The picture's pin of the project's package with that name; -1 for none.
  int PinIndex(const wxString& name) const;
  // A point inside the pin's box at its far end from the body (the number
  // cell is at the near end).
  wxPoint InBox(int pin) const;
  // The picture scrolled by its bars until the pin shows, as a user does in
  // the small panel: the trough clicked where the pin comes to the middle.
  void BringIntoView(int pin) const;

 private:
  CLCDConfigDlg* m_page;
};

}  // namespace testsupport
