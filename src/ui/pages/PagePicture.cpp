/*
 * Implements the start pages' picture control. The constructor reads the picture's size from the
 * resource's header, so the window can be sized at once, and starts decoding the pixels on another
 * thread. GetImage waits for that decode on first use and keeps the result. OnPaint draws the
 * picture shrunk to fit, never enlarged, and centred over white, and reuses the scaled bitmap
 * until the size it needs changes.
 */
#include "ui/pages/PagePicture.h"

#include "ui/ImageHelpers.h"
#include "ui/Resources.h"

#include <wx/dcbuffer.h>

#include <algorithm>

namespace {

// The width and height in a PNG's header; an empty size for anything else.
wxSize PngHeaderSize(const stResource* resource) {
  static const unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // At least 24 bytes are needed so that both numbers, at offsets 16 and 20, can be read. A
  // resource that is missing, short or starts otherwise gives an empty size, and the window keeps
  // its default size.
  if (!resource || resource->size < 24 || !std::equal(kStart, kStart + 16, resource->data)) return wxSize();
  auto number = [resource](std::size_t at) {
    const unsigned char* p = resource->data + at;
    // Reads four bytes as one big-endian number, with the first byte highest.
    return static_cast<int>((static_cast<unsigned>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
  };
  return wxSize(number(16), number(20));
}

}  // namespace

CPagePicture::CPagePicture(wxWindow* parent, wxWindowID id, int resourceId)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The header gives the size at once; the pixels are decoded beside the UI thread.
  const wxSize size = PngHeaderSize(FindProgramResource(resourceId, ResourceKind::kPng));
  m_decoding = std::async(std::launch::async, [resourceId] {
    wxImage image;
    LoadImageFromResource(image, resourceId, "png");
    return image;
  });
  if (size.x > 0 && size.y > 0) SetSize(size);
  Bind(wxEVT_PAINT, &CPagePicture::OnPaint, this);
}

const wxImage& CPagePicture::GetImage() const {
  // The first call blocks until the decode ends. get() leaves the future invalid, so later calls
  // return the kept image.
  if (m_decoding.valid()) m_image = m_decoding.get();
  return m_image;
}

void CPagePicture::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize client = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(wxRect(client));
  const wxImage& image = GetImage();
  if (!image.IsOk() || client.x <= 0 || client.y <= 0) return;
  // The scale is capped at 1, so a picture is only ever shrunk. A 400x300 picture in a 200x300
  // client gets min(0.5, 1.0) = 0.5, is drawn 200x150, and sits 75 pixels from the top.
  const double scale = std::min(1.0, std::min(static_cast<double>(client.x) / m_image.GetWidth(),
                                              static_cast<double>(client.y) / m_image.GetHeight()));
  const wxSize size(std::max(1, static_cast<int>(m_image.GetWidth() * scale)),
                    std::max(1, static_cast<int>(m_image.GetHeight() * scale)));
  const wxRect target(wxPoint((client.x - size.x) / 2, (client.y - size.y) / 2), size);
  // The scaled bitmap is remade only when the target size changes. At scale 1 the image is used
  // without scaling.
  if (!m_scaled.IsOk() || m_scaled.GetSize() != size) {
    const bool natural = size == m_image.GetSize();
    m_scaled = wxBitmap(natural ? m_image : m_image.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
  }
  dc.DrawBitmap(m_scaled, target.GetTopLeft(), true);
}

void PlaceOnRect(wxWindow* control, const wxRect& rect) {
  control->SetSize(rect.x, rect.y, std::max(0, rect.width), std::max(0, rect.height));
}
