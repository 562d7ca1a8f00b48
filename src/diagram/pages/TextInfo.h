// One text of a drawing: its text, font, colour and box, measured and drawn
// on any device context. A font turned by 270 degrees (CFontEx::SetVertical)
// runs the text downward; its box is then the glyphs' box, the text running
// from the box's top down its right edge.
#pragma once

#include "ui/FontEx.h"

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class CTextInfo {
 public:
  // The text's extent in its font (along the text, then across it); false
  // and an empty rectangle for an empty text.
  bool Measure(wxDC& dc, wxRect& out) const;
  // One line in the box, cut with an ellipsis when longer, not clipped;
  // nothing for an empty text.
  void Draw(wxDC& dc) const;
  bool IsVertical() const { return font.GetLogFont().escapement != 0; }

  wxString text;
  CFontEx font;
  wxColour colour = *wxBLACK;
  wxRect box;
};
