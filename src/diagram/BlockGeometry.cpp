#include "diagram/BlockGeometry.h"

namespace diagram {

stPlacedPicture PlacePicture(const stPdfRect& region, int w, int h, int num, int den) {
  stPlacedPicture pic;
  pic.width = w * num / den;
  pic.height = h * num / den;
  pic.x = region.left + (region.Width() - pic.width) / 2;
  pic.y = region.bottom + (region.Height() - pic.height) / 2;
  return pic;
}

stPdfPoint BlockTitlePoint(const stPdfRect& region) { return {region.left + 20, region.top - 20}; }

stPixelBox ToWindow(const stPdfRect& region, int pageHeight) {
  return {region.left, pageHeight - region.top, region.right, pageHeight - region.bottom};
}

stPixelBox KeyRenderBox(const stPixelBox& region, const stDiagramKind& kind) {
  int dx = -30, dy = -30;
  if (!kind.IsLcd()) {
    dx = kind.keypadKind == 1 ? 60 : -40;
    dy = kind.keypadKind == 1 ? 60 : -70;
  }
  return {region.left - dx, region.top - dy, region.right + dx, region.bottom + dy};
}

int ChipBodyPixels(const stPackageSides& sides) {
  const int height = sides.left > 0 ? 20 * sides.left - 2 : kChipRulerWidth;
  return height + (sides.top > 0 ? 120 : 0);
}

stPdfRect ChipBodyRect(const stPlacedPicture& pic, int h, const stPackageSides& sides, int ox,
                       const stChipMarks& marks) {
  const int w = ChipBodyPixels(sides);
  const int u = 2 * ox / 3;
  const int s = (2 * (h - w) / 3) / 2;
  stPdfRect r;
  r.left = pic.x + u + 31;
  r.right = pic.x + pic.width - u - 31;
  r.bottom = pic.y + s + 3;
  r.top = r.bottom + 2 * w / 3;
  if (sides.left > 12 && sides.top == 0) r.top -= 3;
  if (marks.AnySlot(kSlotLeft)) r.left += 16;
  if (marks.AnySlot(kSlotRight)) r.right -= 32;
  if (marks.AnySlot(kSlotBottom)) r.top += 13, r.bottom += 13;
  if (marks.AnySlot(kSlotTop)) r.top -= 8, r.bottom -= 8;
  return r;
}

int ChipCaptionY(const stPlacedPicture& pic, int h, const stPackageSides& sides, const stPdfRect& body) {
  const int below = pic.y + (h - ChipBodyPixels(sides)) / 3;
  return sides.top == 0 ? below - 10 : below - (body.bottom - body.top) / 2;
}

int LcdGlassWidth(int comLabels, int segLabels) { return 20 * (comLabels + segLabels + 2); }

stPixelBox LcdGlassBox(int bitmapWidth, int bitmapHeight, int glassWidth) {
  const int x0 = (bitmapWidth - glassWidth) / 2;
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
  layout.pinOne = {region.Width() / 2 - 4 * (glassWidth / 2) / 5 + shift + 5,
                   top - 46 + 4 * (3 * (65 - height) / 4) / 5};
  layout.labelBaseY = 3 * (65 - height) / 5 + top;
  return layout;
}

int LcdLabelX(const stPdfRect& region, int glassWidth, int shift, int lineHeight, int slot) {
  const int q = (4 * glassWidth / 5) / 2;
  return region.Width() / 2 + 3 * lineHeight / 4 - q + 16 * slot + 16 + shift;
}

}  // namespace diagram
