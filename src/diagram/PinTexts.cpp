/*
 * Works out where each chip text starts, from the chip frame, the pin's side as SideOfPin gives
 * it, and the text's measure; page y grows upward. ForEachChipText is the one walk over caption,
 * names, numbers and labels. DrawChipTexts writes what it visits, and ChipTextsExtent unites the
 * glyph boxes, so both see the same texts in the same places. Every fixed distance is multiplied
 * by the frame's scale.
 */
#include "diagram/PinTexts.h"

#include "core/ChipDefinition.h"

#include <algorithm>

namespace diagram {

namespace {

// At scale 1: a name or number this far from the body edge, a number this
// far beside its lead.
constexpr double kBodyGap = 4;
constexpr double kNumberLift = 1.5;

// Horizontal, its glyphs centred on the line y.
stPointText Across(double x, double line, const stTextMeasure& m) {
  // The baseline is set so the glyph box is centred on the line: with ascent 5 and descent 1.5 the
  // baseline lies 1.75 below it, and the glyphs span line - 3.25 to line + 3.25.
  return {false, x, line - (m.ascent - m.descent) / 2};
}

// Turned, its glyphs centred on the line x, starting at y.
stPointText Along(double line, double y, const stTextMeasure& m) {
  // Turned upward, the ascent reaches toward smaller x, so the baseline sits right of the line by
  // (ascent - descent) / 2.
  return {true, line + (m.ascent - m.descent) / 2, y};
}

}  // namespace

// Empty boxes are ignored; top takes the maximum because top is the larger y.
stPdfBox stPdfBox::United(const stPdfBox& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  return {std::min(left, other.left), std::max(top, other.top), std::max(right, other.right),
          std::min(bottom, other.bottom)};
}

stPdfBox stPointText::Extent(const stTextMeasure& m) const {
  // A turned text runs up from y by its width, and across from x - ascent to x + descent.
  if (turned) return {x - m.ascent, y + m.width, x + m.descent, y};
  return {x, y + m.ascent, x + m.width, y - m.descent};
}

stTextMeasure MeasureText(const CPdfCanvas& canvas, const wxString& text, double size) {
  stTextMeasure m;
  m.width = canvas.TextWidthAt(text, size);
  m.ascent = canvas.Ascent() * size;
  // abs keeps the descent positive whatever sign Descent returns.
  m.descent = std::abs(canvas.Descent()) * size;
  return m;
}

// A number sits just outside the body, beside its lead. On the left and right its baseline is lift
// plus descent above the line, so the glyphs clear the lead. A turned number's baseline lies left
// of the line by lift plus descent. The default case serves the top side.
stPointText PlacePinNumber(int pin, const stPackageSides& sides, const stChipFrame& frame,
                           const stTextMeasure& m) {
  const stPdfBox& b = frame.body;
  const double gap = kBodyGap * frame.scale;
  const double lift = kNumberLift * frame.scale;
  const double line = frame.pins[pin].line;
  switch (SideOfPin(pin, sides)) {
    case kSideLeft: return {false, b.left - gap - m.width, line + lift + m.descent};
    case kSideRight: return {false, b.right + gap, line + lift + m.descent};
    case kSideBottom: return {true, line - lift - m.descent, b.bottom - gap - m.width};
    default: return {true, line - lift - m.descent, b.top + gap};
  }
}

// Names lie inside the body: on the left, bottom and top sides they start gap from the edge, and
// on the right they end gap from it.
stPointText PlacePinName(int pin, const stPackageSides& sides, const stChipFrame& frame,
                         const stTextMeasure& m) {
  const stPdfBox& b = frame.body;
  const double gap = kBodyGap * frame.scale;
  const double line = frame.pins[pin].line;
  switch (SideOfPin(pin, sides)) {
    case kSideLeft: return Across(b.left + gap, line, m);
    case kSideRight: return Across(b.right - gap - m.width, line, m);
    case kSideBottom: return Along(line, b.bottom + gap, m);
    default: return Along(line, b.top - gap - m.width, m);
  }
}

stPointText PlacePinLabel(int pin, const stPackageSides& sides, const stChipFrame& frame,
                          const stTextMeasure& m, bool linked) {
  const stPdfBox& b = frame.body;
  const stPinFrame& p = frame.pins[pin];
  const double line = linked ? p.linkedLine : p.line;
  // With outerEnd 20 at scale 1, reach is 23, so a left label ends 23 units left of the body.
  const double reach = (linked ? p.linkedOuterEnd : p.outerEnd) + kPinLabelGap * frame.scale;
  switch (SideOfPin(pin, sides)) {
    case kSideLeft: return Across(b.left - reach - m.width, line, m);
    case kSideRight: return Across(b.right + reach, line, m);
    case kSideBottom: return Along(line, b.bottom - reach - m.width, m);
    default: return Along(line, b.top + reach, m);
  }
}

stPointText PlaceChipCaption(const stPackageSides& sides, const stChipFrame& frame, const stTextMeasure& m) {
  const stPdfBox& b = frame.body;
  const double x = (b.left + b.right) / 2 - m.width / 2;
  if (sides.top > 0) return Across(x, (b.top + b.bottom) / 2, m);
  // Under a two-row body, the tops of the glyphs sit one gap below its bottom edge.
  return {false, x, b.bottom - kBodyGap * frame.scale - m.ascent};
}

namespace {

// Visits every text of the chip with its place and measure.
template <class Visit>
bool ForEachChipText(const CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                     const stChipFrame& frame, const std::vector<stPinLabels>& labels,
                     const wxString& caption, Visit visit) {
  const double size = kPinTextSize * frame.scale;
  auto measure = [&](const wxString& text) { return MeasureText(canvas, text, size); };
  // A visit answering false stops the whole walk at once.
  if (!visit(PlaceChipCaption(sides, frame, measure(caption)), caption, measure(caption))) return false;
  // The count is bounded by both the package sides and the frame's pins, so frame.pins[pin] stays
  // in range.
  const int count = std::min(sides.Count(), static_cast<int>(frame.pins.size()));
  for (int pin = 0; pin < count; ++pin) {
    wxString onIc, outKey;
    package.GetPinNames(pin, onIc, outKey);
    // Pin numbers are written from 1, while indexes run from 0.
    const wxString number = wxString::Format("%d", pin + 1);
    if (!visit(PlacePinName(pin, sides, frame, measure(outKey)), outKey, measure(outKey)) ||
        !visit(PlacePinNumber(pin, sides, frame, measure(number)), number, measure(number)))
      return false;
    // Pins beyond the labels list get a name and a number but no labels.
    if (pin >= static_cast<int>(labels.size())) continue;
    for (bool linked : {false, true}) {
      const wxString& label = linked ? labels[pin].linked : labels[pin].own;
      // A linked label is only placed when the frame gives the pin a second connector.
      if (linked && !frame.pins[pin].linked) continue;
      if (!visit(PlacePinLabel(pin, sides, frame, measure(label), linked), label, measure(label)))
        return false;
    }
  }
  return true;
}

}  // namespace

bool DrawChipTexts(CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                   const stChipFrame& frame, const std::vector<stPinLabels>& labels,
                   const wxString& caption) {
  // The size is set once for every text; the measure each visit passes in is not needed for
  // writing.
  if (!canvas.SetFontSize(static_cast<float>(kPinTextSize * frame.scale))) return false;
  return ForEachChipText(canvas, package, sides, frame, labels, caption,
                         [&canvas](const stPointText& at, const wxString& text, const stTextMeasure&) {
                           if (text.empty()) return canvas.Ok();
                           return at.turned ? canvas.RotatedText(at.x, at.y, text)
                                            : canvas.TextOut(at.x, at.y, text);
                         }) &&
         canvas.Ok();
}

stPdfBox ChipTextsExtent(const CPdfCanvas& canvas, const CPackage& package, const stPackageSides& sides,
                         const stChipFrame& frame, const std::vector<stPinLabels>& labels,
                         const wxString& caption) {
  stPdfBox extent;
  // The visit always answers true, so every text is reached. Empty texts add nothing, and with no
  // text the default box is returned.
  ForEachChipText(canvas, package, sides, frame, labels, caption,
                  [&extent](const stPointText& at, const wxString& text, const stTextMeasure& m) {
                    if (!text.empty()) extent = extent.United(at.Extent(m));
                    return true;
                  });
  return extent;
}

}  // namespace diagram
