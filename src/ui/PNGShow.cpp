/*
 * A picture control that keeps a list of loaded images and the index of the one shown. Painting
 * fills the client area with the background colour and stretches the current image over it, or
 * paints the parent's background when the index is out of range. A left click flips the index
 * between 0 and 1 and tells the parent through WM_PICTURE_SELECT.
 */
#include "ui/PNGShow.h"

#include "ui/BackgroundSource.h"
#include "ui/ImageHelpers.h"
#include "ui/UiMessages.h"

#include <wx/dcbuffer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPNGShow, wxControl);

CPNGShow::CPNGShow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size);
}

bool CPNGShow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE)) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CPNGShow::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CPNGShow::OnLeftDown, this);
  // A second click soon after the first is a click as well.
  Bind(wxEVT_LEFT_DCLICK, &CPNGShow::OnLeftDown, this);
  return true;
}

bool CPNGShow::AddImage(const wxString& path) {
  // The index is set to the old count before loading. On success it points at the image appended
  // below; on failure it points one past the end, so the parent's background shows.
  m_current = GetImageCount();
  wxImage image;
  if (!LoadImageFromFile(image, path)) {
    Refresh();
    return false;
  }
  m_images.push_back(image);
  // Refreshing waits until the native window exists.
  if (GetHandle()) Refresh();
  return true;
}

bool CPNGShow::ShowImage(int index) {
  if (index < 0 || index >= GetImageCount()) return false;
  m_current = index;
  Refresh();
  return true;
}

void CPNGShow::DrawPicture(wxDC& dc) {
  if (m_current < 0 || m_current >= GetImageCount()) return;
  const wxRect client(GetClientSize());
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColourFromColorRef(m_background)));
  dc.DrawRectangle(client);
  DrawImageStretched(dc, m_images[m_current], client);
}

void CPNGShow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // With no picture to show, the parent's background shows through.
  if (m_current < 0 || m_current >= GetImageCount()) {
    PaintParentBackground(this, dc);
    return;
  }
  DrawPicture(dc);
}

void CPNGShow::OnLeftDown(wxMouseEvent& event) {
  // The index flips between 0 and 1: 0 becomes 1, and 1 becomes 0. With only one image, 1 is out
  // of range and the parent's background shows.
  m_current = 1 - m_current;
  SendUiMessage(GetParent(), WM_PICTURE_SELECT, this, m_current, nullptr);
  Refresh();
  Update();
  // Skipping lets the click go on to default handling.
  event.Skip();
}
