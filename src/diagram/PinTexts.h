// The texts around the chip on page 1 of the circuit diagram: pin numbers,
// pin names inside the body, labels outside it and the chip caption. Every
// text is placed from its pin's index alone: pins sit 40/3 page units apart
// along each side of the chip body rectangle R.
//
// The pin slots of the diagram (0 left, 1 bottom, 2 right, 3 top) follow the
// pins' order: down the left side, along the bottom to the right, up the
// right side and along the top to the left (two rows: down the left, up the
// right). The package drawing numbers its sides differently (McuDraw.h).
#pragma once

#include "diagram/DiagramPage.h"
#include "diagram/PdfCanvas.h"

#include <wx/string.h>

class CPackage;

namespace diagram {

enum PinSlot { kSlotNone = -1, kSlotLeft = 0, kSlotBottom = 1, kSlotRight = 2, kSlotTop = 3 };

// L pins on the left (and right) side, T on the top (and bottom); T = 0 is a
// package with two rows.
struct stPackageSides {
  int left = 0;
  int top = 0;
  int Count() const { return 2 * (left + top); }
};

int PinSlotOf(int pin, const stPackageSides& sides);
// 40 k / 3, k the pin's place counted from its side's start (left and right
// sides from the top, bottom and top from the left).
int PinOffset(int pin, const stPackageSides& sides);

// What the placement of one text needs to know of it.
struct stTextMeasure {
  stTextExtent extent;      // (cx, cy)
  int width = 0;            // in the page font, rounded up
  double exactWidth = 0.0;  // in the page font
};
stTextMeasure MeasureText(const CPdfCanvas& canvas, const wxString& text);

// The labels beside a pin: -1 the usual place, another value (the pin slot a
// linked end took) the place shifted past the linked end.
constexpr int kStandardLabel = -1;

stPlacedText PlacePinNumber(int pin, const stPackageSides& sides, const stPdfRect& body,
                            const stTextMeasure& m);
stPlacedText PlacePinName(int pin, const stPackageSides& sides, const stPdfRect& body,
                          const stTextMeasure& m);
stPlacedText PlacePinLabel(int pin, const stPackageSides& sides, const stPdfRect& body,
                           const stTextMeasure& m, int variant);
// Centred under the chip from left to right at y; 13 higher when a label
// was moved below the bottom side (bottomShifted).
stPlacedText PlaceChipCaption(int left, int right, int y, bool bottomShifted, const stTextMeasure& m);

// The texts of a package, each inside the text object the caller opened.
bool DrawPinNumbers(CPdfCanvas& canvas, const stPackageSides& sides, const stPdfRect& body);
// NameOutKey of every pin inside the body, then the supply value beside every
// VDD pin and "REMDRV" or "REM" beside the first driver pin.
bool DrawPinNames(CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                  const stPdfRect& body, bool remdrv);
bool DrawPinLabel(CPdfCanvas& canvas, int pin, const stPackageSides& sides, const stPdfRect& body,
                  const wxString& label, int variant);

}  // namespace diagram
