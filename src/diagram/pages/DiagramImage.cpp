/*
 * Loads a PNG into a premultiplied RGBA image and reads a bitmap back as packed RGB bytes, both
 * through wxImage.
 */
#include "diagram/pages/DiagramImage.h"

#include <wx/image.h>
#include <wx/log.h>

bool CDiagramImage::LoadPremultiplied(const wxString& path) {
  // Reset first, so a failed load leaves an empty image rather than the previous one.
  m_image = diagram::stRgbaImage();
  wxImage image;
  {
    const wxLogNull quiet;  // a missing or broken file is the caller's to report
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk()) return false;
  }
  const int width = image.GetWidth(), height = image.GetHeight();
  m_image.width = width;
  m_image.height = height;
  m_image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
    m_image.pixels[i * 4 + 0] = rgb[i * 3 + 0];
    m_image.pixels[i * 4 + 1] = rgb[i * 3 + 1];
    m_image.pixels[i * 4 + 2] = rgb[i * 3 + 2];
    // A PNG without alpha is taken as fully opaque.
    m_image.pixels[i * 4 + 3] = alpha ? alpha[i] : 255;
  }
  diagram::Premultiply(m_image);
  return true;
}

std::vector<std::uint8_t> BitmapRgb(const wxBitmap& bitmap) {
  // wxImage stores rows of packed RGB bytes, so width × height × 3 bytes are copied.
  const wxImage image = bitmap.ConvertToImage();
  const unsigned char* data = image.GetData();
  return std::vector<std::uint8_t>(data,
                                   data + static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3);
}
