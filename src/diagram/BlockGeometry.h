// The arithmetic of the blocks on page 1 of the circuit diagram: where a
// picture goes in its region, where the chip goes in its own, the bitmaps
// the keys and LCD glass are drawn into, and the LCD glass with its COM and SEG labels. All
// divisions truncate toward zero.
#pragma once

#include "diagram/ChipPins.h"
#include "diagram/DiagramPage.h"
#include "diagram/PinTexts.h"

namespace diagram {

// A picture on the page: lower left corner and size.
struct stPlacedPicture {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const stPlacedPicture& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};
// A picture of w x h pixels at num/den of its size, centred in the region.
stPlacedPicture PlacePicture(const stPdfRect& region, int w, int h, int num, int den);

// Where a block's title starts: 20 units in from the region's upper left.
stPdfPoint BlockTitlePoint(const stPdfRect& region);

// A region as a rectangle of a bitmap as high as the page (y downward).
stPixelBox ToWindow(const stPdfRect& region, int pageHeight);
// The key picture's rectangle: the region grown by 60 (General, key
// matrix) or shrunk by 40 across and 70 down (General, other keypads), or
// by 30 each way (LCD).
stPixelBox KeyRenderBox(const stPixelBox& region, const stDiagramKind& kind);

// Where the chip goes in its region: the scale of its picture and texts (1
// as they are, less when they do not fit) and the page point the middle of
// its body lands on.
struct stChipPlacement {
  double scale = 1;
  double centreX = 0, centreY = 0;
};
// extent: the chip's picture and texts at scale 1 around the middle of its
// body (0, 0). The chip is centred in the region and kept margin inside it
// and clear of reserveLeft at the region's left (the supply picture), shrunk
// when it would not fit otherwise.
stChipPlacement FitChip(const stPdfRect& region, const stPdfBox& extent, double reserveLeft, double margin);

// The LCD glass: 20 pixels a line plus two, for the COM and SEG labels written.
int LcdGlassWidth(int comLabels, int segLabels);
// The glass in a bitmap of the LCD region's size, 65 pixels high, its lines
// rising 30 pixels from its top edge at 30 + 20 t pixels from its left.
stPixelBox LcdGlassBox(int bitmapWidth, int bitmapHeight, int glassWidth);
int LcdGlassLineX(const stPixelBox& glass, int line);

// The LCD panel on the page: the glass picture's placement (shifted right by
// shift = half the LCD-type picture's width + 80 when that picture is shown),
// the pin-1 mark and the labels of the glass's lines.
struct stLcdPanelLayout {
  stPlacedPicture glass;
  stPdfPoint pinOne;
  int labelBaseY = 0;
};
stLcdPanelLayout LayoutLcdPanel(const stPdfRect& region, int bitmapWidth, int bitmapHeight, int glassWidth,
                                int shift);
// The x of the upward labels of glass line slot (COM i: i; SEG k: COM count + k).
int LcdLabelX(const stPdfRect& region, int glassWidth, int shift, int lineHeight, int slot);

}  // namespace diagram
