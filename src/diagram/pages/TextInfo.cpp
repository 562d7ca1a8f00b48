/*
 * Measures and draws one CTextInfo on a device context, setting its font only for the call and
 * restoring the dc's previous font afterwards. Draw shortens the text with a trailing ellipsis to
 * the box's length along the text, at least 1 pixel, and draws upright text from just past the
 * box's right edge.
 */
#include "diagram/pages/TextInfo.h"

#include <wx/control.h>

bool CTextInfo::Measure(wxDC& dc, wxRect& out) const {
  out = wxRect();
  if (text.empty()) return false;
  const wxFont previous = dc.GetFont();
  if (font.IsOk()) dc.SetFont(font);
  const wxSize extent = dc.GetTextExtent(text);
  dc.SetFont(previous);
  out = wxRect(0, 0, extent.x, extent.y);
  return true;
}

void CTextInfo::Draw(wxDC& dc) const {
  if (text.empty()) return;
  const wxFont previous = dc.GetFont();
  if (font.IsOk()) dc.SetFont(font);
  dc.SetTextForeground(colour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const bool vertical = IsVertical();
  const int room = vertical ? box.height : box.width;
  const wxString shown = wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, std::max(room, 1));
  if (vertical)
    dc.DrawRotatedText(shown, box.GetRight() + 1, box.y, font.GetAngle());
  else
    dc.DrawText(shown, box.x, box.y);
  dc.SetFont(previous);
}
