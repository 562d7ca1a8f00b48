#include "platform/gui/OpaquePicture.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>

#include <cstdint>
#endif

namespace platform {

#ifdef __WXGTK3__

// An RGB24 surface, as GTK makes from a bitmap without alpha when it draws one.
struct COpaquePicture::stPixels {
  explicit stPixels(const wxImage& image)
      : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.GetWidth(), image.GetHeight())) {
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* in = image.GetData();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || !rows) return;
    for (int y = 0; y < height; ++y) {
      auto* out = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < width; ++x, in += 3) {
        out[x] = 0xFF000000u | (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
      }
    }
    cairo_surface_mark_dirty(surface);
    made = true;
  }
  ~stPixels() { cairo_surface_destroy(surface); }
  stPixels(const stPixels&) = delete;
  stPixels& operator=(const stPixels&) = delete;

  cairo_surface_t* surface;
  bool made = false;  // false when the surface could not be made (no memory)
};

#else

// The image, and the bitmap made of it at the first draw.
struct COpaquePicture::stPixels {
  explicit stPixels(const wxImage& image) : image(image.Copy()), made(this->image.IsOk()) {}
  wxImage image;
  wxBitmap bitmap;
  bool made;
};

#endif

COpaquePicture::COpaquePicture(const wxImage& image) {
  if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
  m_pixels = std::make_shared<stPixels>(image);
  if (!m_pixels->made) {
    m_pixels.reset();
    return;
  }
  m_size = image.GetSize();
}

void COpaquePicture::Draw(wxDC& dc, const wxPoint& topLeft, const wxRect& part) const {
  if (!m_pixels) return;
  const wxRect whole(topLeft, m_size);
  const wxRect drawn = whole.Intersect(part);
  if (drawn.IsEmpty()) return;
#ifdef __WXGTK3__
  // As the DC draws a bitmap (cairo_paint from the pixels at the place, nearest
  // neighbour), clipped to the part; a mirrored DC draws as usual below.
  wxGraphicsContext* context = dc.GetGraphicsContext();
  auto* cr = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr;
  if (cr && dc.GetLayoutDirection() != wxLayout_RightToLeft) {
    cairo_save(cr);
    cairo_rectangle(cr, drawn.x, drawn.y, drawn.width, drawn.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, m_pixels->surface, topLeft.x, topLeft.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }
  // Any other DC: the pixels become a bitmap for this draw.
  wxImage image(m_size, false);
  unsigned char* rows = cairo_image_surface_get_data(m_pixels->surface);
  const int stride = cairo_image_surface_get_stride(m_pixels->surface);
  unsigned char* out = image.GetData();
  for (int y = 0; y < m_size.y; ++y) {
    const auto* in = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < m_size.x; ++x, out += 3) {
      out[0] = static_cast<unsigned char>(in[x] >> 16);
      out[1] = static_cast<unsigned char>(in[x] >> 8);
      out[2] = static_cast<unsigned char>(in[x]);
    }
  }
  const wxBitmap bitmap(image, 24);
#else
  if (!m_pixels->bitmap.IsOk()) m_pixels->bitmap = wxBitmap(m_pixels->image, 24);
  const wxBitmap& bitmap = m_pixels->bitmap;
#endif
  if (drawn == whole) {
    dc.DrawBitmap(bitmap, topLeft, false);
    return;
  }
  // Only the asked part goes to the DC: a DC that draws through a graphics
  // context converts the whole bitmap it is given at every paint.
  const wxRect source(drawn.GetPosition() - topLeft, drawn.GetSize());
  dc.DrawBitmap(bitmap.GetSubBitmap(source), drawn.GetPosition(), false);
}

}  // namespace platform
