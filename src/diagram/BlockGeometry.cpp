/*
 * Computes the placements of the diagram's page-1 blocks, in page units with y upward and in
 * bitmap pixels with y downward. Every function is a stand-alone calculation, with integer
 * truncation everywhere except FitChip. The LCD functions all take the glassWidth from
 * LcdGlassWidth, so the glass bitmap, the panel placement and the label x values are derived from
 * one number.
 */
#include "diagram/BlockGeometry.h"

#include <algorithm>

namespace diagram {

stPlacedPicture PlacePicture(const stPdfRect& region, int w, int h, int num, int den) {
  stPlacedPicture pic;
  // Multiplying before dividing keeps precision: w = 300 at 2/3 gives 200, and in a 500-wide
  // region x = left + 150.
  pic.width = w * num / den;
  pic.height = h * num / den;
  pic.x = region.left + (region.Width() - pic.width) / 2;
  pic.y = region.bottom + (region.Height() - pic.height) / 2;
  return pic;
}

stPdfPoint BlockTitlePoint(const stPdfRect& region) { return {region.left + 20, region.top - 20}; }

stPixelBox ToWindow(const stPdfRect& region, int pageHeight) {
  // This flips y: a region top of 700 on a page 800 high lands on pixel row 100.
  return {region.left, pageHeight - region.top, region.right, pageHeight - region.bottom};
}

stPixelBox KeyRenderBox(const stPixelBox& region, const stDiagramKind& kind) {
  int dx = -30, dy = -30;
  if (!kind.IsLcd()) {
    dx = kind.keypadKind == 1 ? 60 : -40;
    dy = kind.keypadKind == 1 ? 60 : -70;
  }
  // A positive dx grows the box (left - 60, right + 60), and a negative one shrinks it (left + 40,
  // right - 40).
  return {region.left - dx, region.top - dy, region.right + dx, region.bottom + dy};
}

stChipPlacement FitChip(const stPdfRect& region, const stPdfBox& extent, double reserveLeft, double margin) {
  stChipPlacement place;
  const double left = region.left + reserveLeft + margin, right = region.right - margin;
  // min and max let a region given with top below bottom still give the right vertical room.
  const double bottom = std::min(region.top, region.bottom) + margin;
  const double top = std::max(region.top, region.bottom) - margin;
  if (extent.Width() > 0) place.scale = std::min(place.scale, (right - left) / extent.Width());
  if (extent.Height() > 0) place.scale = std::min(place.scale, (top - bottom) / extent.Height());
  // When the margins leave no room, the scale becomes 0 rather than negative.
  place.scale = std::max(place.scale, 0.0);
  // Centred in the region, then moved inside the room it may take.
  const double f = place.scale;
  place.centreX = (region.left + region.right) / 2.0;
  place.centreY = (region.top + region.bottom) / 2.0;
  // For example, with centreX 100, f * extent.left = -80 and a left bound of 30, the left edge
  // sits at 20, so the centre moves right by 10 to 110.
  place.centreX += std::max(0.0, left - (place.centreX + f * extent.left));
  place.centreX -= std::max(0.0, place.centreX + f * extent.right - right);
  place.centreY += std::max(0.0, bottom - (place.centreY + f * extent.bottom));
  place.centreY -= std::max(0.0, place.centreY + f * extent.top - top);
  return place;
}

int LcdGlassWidth(int comLabels, int segLabels) { return 20 * (comLabels + segLabels + 2); }

stPixelBox LcdGlassBox(int bitmapWidth, int bitmapHeight, int glassWidth) {
  const int x0 = (bitmapWidth - glassWidth) / 2;
  // A bitmap 300 high gives y0 = (900 - 195) / 4 = 176, truncated from 176.25.
  const int y0 = (3 * bitmapHeight - 195) / 4;
  return {x0, y0, x0 + glassWidth, y0 + 65};
}

int LcdGlassLineX(const stPixelBox& glass, int line) { return glass.left + 30 + 20 * line; }

stLcdPanelLayout LayoutLcdPanel(const stPdfRect& region, int bitmapWidth, int bitmapHeight, int glassWidth,
                                int shift) {
  const int height = region.Height();
  stLcdPanelLayout layout;
  layout.glass.width = 4 * bitmapWidth / 5;
  layout.glass.height = 4 * bitmapHeight / 5;
  layout.glass.x = (region.Width() - layout.glass.width) / 2 + shift;
  layout.glass.y = region.bottom + (height - layout.glass.height) / 2;
  const int top = layout.glass.y + layout.glass.height;
  // Uses the same 4/5 scaling that shrinks the glass bitmap onto the page, so the mark follows the
  // drawn glass and the shift.
  layout.pinOne = {region.Width() / 2 - 4 * (glassWidth / 2) / 5 + shift + 5,
                   top - 46 + 4 * (3 * (65 - height) / 4) / 5};
  layout.labelBaseY = 3 * (65 - height) / 5 + top;
  return layout;
}

int LcdLabelX(const stPdfRect& region, int glassWidth, int shift, int lineHeight, int slot) {
  // q is half the glass width after the 4/5 scaling; glassWidth 320 gives 256 / 2 = 128, and each
  // slot moves the label 16 right.
  const int q = (4 * glassWidth / 5) / 2;
  return region.Width() / 2 + 3 * lineHeight / 4 - q + 16 * slot + 16 + shift;
}

}  // namespace diagram
