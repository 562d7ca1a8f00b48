// The circuit diagram's pages drawn through checked libharu calls, with one
// TrueType font for every text (UTF-8).
//
// libharu's errors are sticky: after one failed call every later call fails,
// and a page call on the null page a failed HPDF_AddPage returns crashes. So
// every call is checked: the first failure resets the document's error and
// marks the canvas failed, and from then on every operation does nothing and
// answers false. A text that does not fit its box (libharu then draws nothing
// and raises no error) is no failure.
#pragma once

#include "diagram/DiagramPage.h"

#include <hpdf.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace diagram {

// Text alignment in a box (HPDF_TextAlignment).
enum TextAlign { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

// A text's size as the screen would show it, in pixels: the width the page
// font gives the text at 12 points, rounded up, and the 16 pixels of a line.
// It stands in for the screen font's measure in the placement rules, so the
// PDF is the same on every screen.
constexpr int kScreenLineHeight = 16;
struct stTextExtent {
  int cx = 0;
  int cy = 0;
};

// A text as placed: a box for the text-in-rectangle call (top and bottom as
// given, the first line is written even when bottom lies above top), or the
// start of a text turned a quarter turn.
struct stPlacedText {
  bool turned = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  TextAlign align = kAlignLeft;
  double x = 0, y = 0;
};

class CPdfCanvas {
 public:
  explicit CPdfCanvas(HPDF_Doc doc) : m_doc(doc) {}

  HPDF_Doc Doc() const { return m_doc; }
  HPDF_Page Page() const { return m_page; }
  HPDF_Font Font() const { return m_font; }
  bool Ok() const { return !m_failed; }
  // False (and the canvas failed) unless status is HPDF_OK.
  bool Check(HPDF_STATUS status);
  // Marks the canvas failed (a drawing step outside libharu failed).
  bool Fail();

  // Compression of every stream, the UTF-8 encoder and the embedded font.
  bool Start(const wxString& fontFile);
  // A new page of the size, made current; the font is set on it at size 10.
  bool AddPage(int width, int height);

  bool SetFontSize(float size);
  // The text's width at the current size, exact and rounded up.
  double TextWidth(const wxString& text) const;
  double TextWidthAt(const wxString& text, double size) const;
  // How far the font reaches above and below the baseline (positive), per
  // unit of size.
  double Ascent() const;
  double Descent() const;
  int TextWidthUp(const wxString& text) const;
  stTextExtent ScreenExtent(const wxString& text) const;

  // Inside a text object.
  bool BeginText();
  bool EndText();
  bool TextRect(double left, double top, double right, double bottom, const wxString& text, TextAlign align);
  bool TextOut(double x, double y, const wxString& text);
  // Starts a new text object at (x, y) and shows the text there.
  bool ShowTextAt(double x, double y, const wxString& text);
  // A quarter turn anticlockwise (reading upward) from (x, y); the text
  // object is then ended and begun again, which drops the turn.
  bool RotatedText(double x, double y, const wxString& text);
  bool Write(const stPlacedText& placed, const wxString& text);

  // Outside a text object.
  bool StrokeLines(const std::vector<stPdfLine>& lines, float width);
  bool StrokeRect(double left, double top, double right, double bottom, float width);
  bool StrokeCircle(double x, double y, double radius, float width);
  // An RGB picture (3 bytes a pixel, rows from the top) drawn into the box
  // whose lower left corner is (x, y).
  bool DrawRgbImage(const std::vector<std::uint8_t>& rgb, int pixelWidth, int pixelHeight, double x, double y,
                    double width, double height);

 private:
  HPDF_Doc m_doc;
  HPDF_Page m_page = nullptr;
  HPDF_Font m_font = nullptr;
  float m_size = 10;
  bool m_failed = false;
};

}  // namespace diagram
