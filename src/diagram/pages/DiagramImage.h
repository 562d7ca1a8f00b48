// Pictures of the circuit diagram through the toolkit's image class: a block
// picture read from its PNG file (alpha kept, premultiplied as the mark scan
// wants it), and a drawn bitmap as the RGB bytes the page takes.
#pragma once

#include "diagram/LabelledPicture.h"

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class CDiagramImage {
 public:
  // Reads the picture and multiplies its colours by its alpha; false when it
  // cannot be read.
  bool LoadPremultiplied(const wxString& path);
  diagram::stRgbaImage& Image() { return m_image; }
  const diagram::stRgbaImage& Image() const { return m_image; }

 private:
  diagram::stRgbaImage m_image;
};

// The bitmap's pixels as red, green, blue bytes, rows from the top.
std::vector<std::uint8_t> BitmapRgb(const wxBitmap& bitmap);
