#include "diagram/PinTexts.h"

#include "core/ChipModel.h"

namespace diagram {

namespace {

stPlacedText Box(double left, double top, double right, double bottom, TextAlign align) {
  stPlacedText placed;
  placed.left = left;
  placed.top = top;
  placed.right = right;
  placed.bottom = bottom;
  placed.align = align;
  return placed;
}

stPlacedText Turned(double x, double y) {
  stPlacedText placed;
  placed.turned = true;
  placed.x = x;
  placed.y = y;
  return placed;
}

}  // namespace

int PinSlotOf(int pin, const stPackageSides& sides) {
  const int l = sides.left, t = sides.top;
  if (pin < l) return kSlotLeft;
  if (t == 0) return kSlotRight;
  if (pin < l + t) return kSlotBottom;
  if (pin < 2 * l + t) return kSlotRight;
  return kSlotTop;
}

int PinOffset(int pin, const stPackageSides& sides) {
  const int l = sides.left, t = sides.top;
  int k = 0;
  switch (PinSlotOf(pin, sides)) {
    case kSlotLeft: k = pin; break;
    case kSlotBottom: k = pin - l; break;
    case kSlotRight: k = 2 * l + t - 1 - pin; break;
    default: k = sides.Count() - 1 - pin; break;
  }
  return 40 * k / 3;
}

stTextMeasure MeasureText(const CPdfCanvas& canvas, const wxString& text) {
  stTextMeasure m;
  m.extent = canvas.ScreenExtent(text);
  m.width = canvas.TextWidthUp(text);
  m.exactWidth = canvas.TextWidth(text);
  return m;
}

stPlacedText PlacePinNumber(int pin, const stPackageSides& sides, const stPdfRect& r,
                            const stTextMeasure& m) {
  const int off = PinOffset(pin, sides);
  const int cx = m.extent.cx, cy = m.extent.cy;
  const int slot = PinSlotOf(pin, sides);
  if (sides.top == 0) {
    const int top = r.top - off + 3;
    return slot == kSlotLeft ? Box(r.left + 5 - cx, top, r.left + 5, top + cy, kAlignRight)
                             : Box(r.right - 8, top, r.right - 8 + cx, top + cy, kAlignLeft);
  }
  const int top = r.top - off - 37;
  switch (slot) {
    case kSlotLeft: return Box(r.left + 5 - cx, top, r.left + 5, top + cy, kAlignRight);
    case kSlotBottom: return Turned(r.left + 55 + off, r.bottom - 5 - m.width);
    case kSlotRight: return Box(r.right - 5, top, r.right - 5 + cx, top + cy, kAlignLeft);
    default: return Turned(r.left + 55 + off, r.top + 5);
  }
}

stPlacedText PlacePinName(int pin, const stPackageSides& sides, const stPdfRect& r, const stTextMeasure& m) {
  const int off = PinOffset(pin, sides);
  const int cx = m.extent.cx, cy = m.extent.cy;
  const int slot = PinSlotOf(pin, sides);
  if (sides.top == 0) {
    const int top = r.top - off - 3;
    return slot == kSlotLeft ? Box(r.left + 13, top, r.left + 13 + cx, top + cy, kAlignLeft)
                             : Box(r.right - 16 - cx, top, r.right - 16, top + cy, kAlignRight);
  }
  const int top = r.top - off - 43;
  switch (slot) {
    case kSlotLeft: return Box(r.left + 13, top, r.left + 13 + cx, top + cy, kAlignLeft);
    case kSlotBottom: return Turned(r.left + 53 + cy / 2 + off, r.bottom + 3);
    case kSlotRight: return Box(r.right - 16 - cx, top, r.right - 16, top - cy, kAlignRight);
    default: return Turned(r.left + 53 + cy / 2 + off, r.top - m.exactWidth - 3);
  }
}

stPlacedText PlacePinLabel(int pin, const stPackageSides& sides, const stPdfRect& r, const stTextMeasure& m,
                           int variant) {
  const int off = PinOffset(pin, sides);
  const int cy = m.extent.cy, tw = m.width;
  const bool shifted = variant != kStandardLabel;
  const int slot = PinSlotOf(pin, sides);
  if (sides.top == 0) {
    const int top = r.top - off + (shifted ? 3 : -3);
    if (slot == kSlotLeft)
      return shifted ? Box(r.left - 53 - tw, top, r.left - 42, top + cy, kAlignRight)
                     : Box(r.left - 26 - tw, top, r.left - 26, top + cy, kAlignRight);
    const int left = r.right + (shifted ? 56 : 26);
    return Box(left, top, left + tw, top + cy, kAlignLeft);
  }
  switch (slot) {
    case kSlotLeft:
      return shifted
                 ? Box(r.left - 42 - tw, r.top - off - 36, r.left - 42, r.top - off - 36 + cy, kAlignRight)
                 : Box(r.left - 26 - tw, r.top - off - 44, r.left - 26, r.top - off - 42 + cy, kAlignRight);
    case kSlotBottom:
      return shifted ? Turned(r.left + off + cy / 2 + 43, r.bottom - tw - 64)
                     : Turned(r.left + off + cy / 2 + 51, r.bottom - tw - 39);
    case kSlotRight:
      return shifted
                 ? Box(r.right + 49, r.top - off - 38, r.right + 49 + tw, r.top - off - 36 + cy, kAlignLeft)
                 : Box(r.right + 26, r.top - off - 44, r.right + 26 + tw, r.top - off - 42 + cy, kAlignLeft);
    default:
      return shifted ? Turned(r.left + off + 53, r.top + 53) : Turned(r.left + off + cy / 2 + 52, r.top + 37);
  }
}

stPlacedText PlaceChipCaption(int left, int right, int y, bool bottomShifted, const stTextMeasure& m) {
  const int top = y + (bottomShifted ? 13 : 0);
  return Box(left, top, right, top + 2 * m.extent.cy, kAlignCenter);
}

bool DrawPinNumbers(CPdfCanvas& canvas, const stPackageSides& sides, const stPdfRect& body) {
  for (int pin = 0; pin < sides.Count(); ++pin) {
    const wxString text = wxString::Format("%d", pin + 1);
    if (!canvas.Write(PlacePinNumber(pin, sides, body, MeasureText(canvas, text)), text)) return false;
  }
  return canvas.Ok();
}

bool DrawPinLabel(CPdfCanvas& canvas, int pin, const stPackageSides& sides, const stPdfRect& body,
                  const wxString& label, int variant) {
  if (pin < 0 || pin >= sides.Count()) return canvas.Ok();
  return canvas.Write(PlacePinLabel(pin, sides, body, MeasureText(canvas, label), variant), label);
}

bool DrawPinNames(CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                  const stPdfRect& body, bool remdrv) {
  for (int pin = 0; pin < sides.Count(); ++pin) {
    wxString onIc, outKey;
    package.GetPinNames(pin, onIc, outKey);
    if (!canvas.Write(PlacePinName(pin, sides, body, MeasureText(canvas, outKey)), outKey)) return false;
  }
  std::vector<int> pins;
  package.FindPinsWithFeatures({kFeatureVDD}, pins);
  for (int pin : pins) {
    const CPin* info = package.GetPin(pin);
    const wxString value = info ? info->GetUsageValue(17) : wxString();
    if (!DrawPinLabel(canvas, pin, sides, body, value, kStandardLabel)) return false;
  }
  package.FindPinsWithFeatures({kFeatureConfig}, pins);
  if (!pins.empty() &&
      !DrawPinLabel(canvas, pins.front(), sides, body, remdrv ? "REMDRV" : "REM", kStandardLabel))
    return false;
  return canvas.Ok();
}

}  // namespace diagram
