// The texts around the chip on page 1 of the circuit diagram: pin numbers,
// pin names inside the body, labels outside it and the chip caption. Every
// text is placed against the chip as its picture shows it on the page (the
// chip frame): a pin's name and label are centred on the line its lead runs
// along, its number sits beside the lead just outside the body, and a label
// starts beyond the end of the connector it belongs to.
//
// A pin's side follows the pins' order (PackageSides.h).
#pragma once

#include "diagram/DiagramPage.h"
#include "diagram/PackageSides.h"
#include "diagram/PdfCanvas.h"

#include <wx/string.h>

#include <vector>

class CPackage;

namespace diagram {

// A rectangle of the page in exact units: top is the larger y.
struct stPdfBox {
  double left = 0, top = 0, right = 0, bottom = 0;

  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  bool Empty() const { return right <= left || top <= bottom; }
  // The smallest box holding both (an empty box holds nothing).
  stPdfBox United(const stPdfBox& other) const;
  stPdfBox Moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

// One pin of the chip frame. Across its side: the line its lead runs along
// (a y on the left and right sides, an x on the top and bottom). Outward
// from the body edge: where its connector ends. A pin marked twice has a
// second (linked) connector beside it, with its own line and end.
struct stPinFrame {
  double line = 0;
  double outerEnd = 0;
  bool linked = false;
  double linkedLine = 0;
  double linkedOuterEnd = 0;
};

// The chip on the page: its body, each pin (in pin order) and the scale of
// the texts (1: 7-point pin texts beside a picture at two thirds of its
// pixels; a chip drawn smaller to fit its region has its texts shrunk alike).
struct stChipFrame {
  stPdfBox body;
  std::vector<stPinFrame> pins;
  double scale = 1;
};

// The pin texts' size at scale 1, and the gap between a connector and its
// label.
constexpr float kPinTextSize = 7;
constexpr double kPinLabelGap = 3;

// What the placement of one text needs to know of it, at the size it is
// written in: its width and how far the font reaches above and below the
// baseline.
struct stTextMeasure {
  double width = 0;
  double ascent = 0;
  double descent = 0;  // positive
};
stTextMeasure MeasureText(const CPdfCanvas& canvas, const wxString& text, double size);

// A text written from a point: horizontal, or turned a quarter turn to read
// upward; and the box its glyphs take on the page.
struct stPointText {
  bool turned = false;
  double x = 0, y = 0;
  stPdfBox Extent(const stTextMeasure& m) const;
};

stPointText PlacePinNumber(int pin, const stPackageSides& sides, const stChipFrame& frame,
                           const stTextMeasure& m);
stPointText PlacePinName(int pin, const stPackageSides& sides, const stChipFrame& frame,
                         const stTextMeasure& m);
// Beside the pin's own connector, or beside its linked connector.
stPointText PlacePinLabel(int pin, const stPackageSides& sides, const stChipFrame& frame,
                          const stTextMeasure& m, bool linked);
// Centred under a package with two rows, in the middle of a four-sided one.
stPointText PlaceChipCaption(const stPackageSides& sides, const stChipFrame& frame, const stTextMeasure& m);

// The labels of one pin: at its own connector and at its linked one.
struct stPinLabels {
  wxString own;
  wxString linked;
};

// Every text of the chip (caption, names, labels, numbers), written at the
// frame's scale inside the text object the caller opened.
bool DrawChipTexts(CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                   const stChipFrame& frame, const std::vector<stPinLabels>& labels, const wxString& caption);
// The box those texts would take, without writing them.
stPdfBox ChipTextsExtent(const CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                         const stChipFrame& frame, const std::vector<stPinLabels>& labels,
                         const wxString& caption);

}  // namespace diagram
