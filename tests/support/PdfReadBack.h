// A PDF read back as a viewer shows it, with poppler: a page (or a part of
// it) rendered to grey pixels at a fixed resolution, every word with its box,
// and what poppler warns about while reading. Each call runs its own poppler
// process, so reads of several files may run side by side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Page units (points) with the origin at the page's top left, y downward, as
// pdftotext reports them.
struct stPageBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  double MiddleX() const { return (left + right) / 2; }
  double MiddleY() const { return (top + bottom) / 2; }
  bool Contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct stPdfWord {
  std::string text;  // UTF-8
  stPageBox box;
};

struct stPdfPageWords {
  double width = 0, height = 0;
  std::vector<stPdfWord> words;
};

// pdftotext -bbox: the words of every page.
std::vector<stPdfPageWords> PdfWords(const std::string& pdf);

// A page rendered in 256 greys (0 black); pixel (x, y) shows the page point
// (origin.left + x / scale, origin.top + y / scale).
struct stGreyImage {
  int width = 0, height = 0;
  double scale = 1;  // pixels a page unit
  stPageBox origin;  // the part of the page rendered
  std::vector<std::uint8_t> pixels;

  bool Empty() const { return pixels.empty(); }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Ink: a pixel darker than mid grey (thin lines are drawn antialiased).
  bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && At(x, y) < 160; }
  double PageX(double x) const { return origin.left + x / scale; }
  double PageY(double y) const { return origin.top + y / scale; }
  double PixelX(double pageX) const { return (pageX - origin.left) * scale; }
  double PixelY(double pageY) const { return (pageY - origin.top) * scale; }
};

// pdftoppm -gray: page (from 1) at scale pixels a unit, the whole page or
// the part of it given (page units); empty when poppler fails.
stGreyImage RenderPageGrey(const std::string& pdf, int page, double scale, const stPageBox* part = nullptr);

// What pdftotext and pdffonts print on their error stream for the file:
// empty when they read it without a warning.
std::string PopplerWarnings(const std::string& pdf);

}  // namespace testsupport
