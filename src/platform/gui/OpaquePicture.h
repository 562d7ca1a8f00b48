// A picture without transparency that is drawn again and again, kept in the
// form the drawing system paints from. With GTK that is a cairo image
// surface: any thread may make it, and the UI thread paints it without
// converting its pixels. Elsewhere it is a bitmap made at the first draw.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <memory>

class wxDC;

namespace platform {

class COpaquePicture {
 public:
  COpaquePicture() = default;
  // Any thread: the image's red, green and blue; its alpha and mask play no part.
  explicit COpaquePicture(const wxImage& image);

  bool IsOk() const { return m_pixels != nullptr; }
  wxSize GetSize() const { return m_size; }

  // UI thread: the picture with its top left at topLeft, drawn only where it
  // lies in part (both in DC coordinates), with the pixels that drawing a
  // wxBitmap of the image there gives.
  void Draw(wxDC& dc, const wxPoint& topLeft, const wxRect& part) const;

 private:
  struct stPixels;
  std::shared_ptr<stPixels> m_pixels;
  wxSize m_size;
};

}  // namespace platform
