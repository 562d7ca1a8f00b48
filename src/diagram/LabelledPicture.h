// The labelled block pictures of the circuit diagram (power supply, crystal,
// LCD bias). A picture carries anchor marks: single opaque pixels of pure
// green, one green level per mark. Config.ini lists, per picture, the label
// that goes at each mark colour and how it sits against the mark. The marks
// are found and cleared (each leaves a black dot, so the pictures put them
// on their own black lines), the picture goes on the page at two thirds of
// its pixel size and the labels are written over it.
#pragma once

#include "core/InstallFault.h"
#include "diagram/DiagramPage.h"
#include "diagram/PdfCanvas.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

namespace diagram {

// One label of a picture: the mark colour as a colour value of the platform
// (0x00BBGGRR), the anchor (only 2 and 5 are written on the page) and the text.
struct stFillPoint {
  std::uint32_t colour = 0;
  int anchor = 0;
  wxString text;
};
// "0xRRGGBB,anchor,text".
stFillPoint ParseFillPoint(const wxString& entry);
// Section's "Count" entries "0", "1", ...; reading stops at the first entry
// that is missing or empty.
std::vector<stFillPoint> ReadFillPoints(const wxString& configFile, const wxString& section);

// A picture of 32 bits a pixel, rows from the top, bytes red, green, blue, alpha.
struct stRgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};
// Every colour byte multiplied by the pixel's alpha / 255 (truncated).
void Premultiply(stRgbaImage& image);

struct stMark {
  std::uint32_t colour = 0;  // 0x00BBGGRR
  int x = 0;
  int y = 0;
};
// The marks row by row: pixels with alpha, no red, no blue and some green;
// each is cleared to all four bytes 0.
std::vector<stMark> CollectMarks(stRgbaImage& image);
// The first mark of exactly the colour.
const stMark* FindMark(const std::vector<stMark>& marks, std::uint32_t colour);

// The first fault of the section's labels for the picture (file name
// pictureName, as it is): a "Count" that is no whole number from 0 to 255, an
// entry of the count that is missing, whose colour is no mark of the picture,
// whose anchor is not 0 to 7 or whose text is empty, or a mark of the picture
// that no label names. The diagram draws from no labels with such a fault.
stInstallFault CheckLabels(const wxString& configFile, const wxString& section, const wxString& pictureName,
                           const stRgbaImage& picture);

// A label box of w x h against the mark at (x, y): 0 above right, 1 above
// left, 2 left and centred, 3 right and centred, 4 below and centred, 5
// above and centred, 6 below right, 7 below left; any other at (0, 0).
stPixelBox AnchorBox(int x, int y, int anchor, int w, int h);

// A picture made ready for the page: its marks cleared and the label boxes
// measured, by label text (a later label of the same text replaces the box;
// a label whose mark is missing keeps the empty box).
struct stLabelledPicture {
  stRgbaImage image;
  std::map<wxString, stPixelBox> boxes;
};
// The label's size as an 11-point text on the screen would take it.
stTextExtent LabelExtent(const CPdfCanvas& canvas, const wxString& text);
void MeasureLabels(stLabelledPicture& picture, const std::vector<stFillPoint>& labels,
                   const CPdfCanvas& canvas);

// Where a label goes on the page for a picture drawn at (x0, y0) of height
// ih: anchor 2 ends 2 units left of the mark, anchor 5 is centred over it.
// False for the other anchors (not written).
bool LabelTextBox(const stPixelBox& box, int anchor, int x0, int y0, int ih, int textWidth,
                  stPlacedText& out);

// The picture at two thirds of its size, centred in the area, with its labels
// in the page's current font and size.
bool DrawLabelledPicture(CPdfCanvas& canvas, const stLabelledPicture& picture,
                         const std::vector<stFillPoint>& labels, const stPdfRect& area);

// The colour bytes of the picture as red, green, blue (alpha left out, as a
// copy onto a white bitmap of the same size keeps only these).
std::vector<std::uint8_t> RgbBytes(const stRgbaImage& image);

}  // namespace diagram
