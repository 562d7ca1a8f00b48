/*
 * Lays out and draws the chip symbol that CMCUDraw describes. Init makes one stPin per package
 * position and takes each pin's side from its index. Layout runs PlaceAll twice: the first pass,
 * centred in a 1000-unit square, only measures the bounds, and the second shifts everything so
 * those bounds start at the origin. PlaceAll fills m_body first, then its texts, the titles, the
 * pin rectangles and the pin texts, and the linked ends last, because those read the outer-text
 * boxes already placed. Render lays out on a reference DC and paints the body and every pin into a
 * memory bitmap.
 */
#include "diagram/pages/McuDraw.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <climits>

using diagram::IsLeftOrRight;
using diagram::kSideBottom;
using diagram::kSideLeft;
using diagram::kSideRight;
using diagram::kSideTop;

namespace {

// The square of the measuring pass; its middle is the centre the first PlaceAll gets.
constexpr int kLayoutSize = 1000;

int Right(const wxRect& r) { return r.x + r.width; }
int Bottom(const wxRect& r) { return r.y + r.height; }
int MiddleY(const wxRect& r) { return r.y + r.height / 2; }
int MiddleX(const wxRect& r) { return r.x + r.width / 2; }

// The text's size along and across it.
wxSize Measured(wxDC& dc, const CTextInfo& text) {
  wxRect extent;
  text.Measure(dc, extent);
  return extent.GetSize();
}

}  // namespace

// Negative counts are clamped to zero before the pins are built, so a bad count gives an empty
// side rather than a negative loop bound.
void CMCUDraw::Init(int sideCount, int topCount, const wxFont& font, bool noNumbers) {
  m_sideCount = std::max(0, sideCount);
  m_topCount = std::max(0, topCount);
  m_noNumbers = noNumbers;
  m_pins.clear();
  const diagram::stPackageSides sides{m_sideCount, m_topCount};
  for (int index = 0; index < sides.Count(); ++index) {
    auto pin = std::make_unique<stPin>();
    pin->side = diagram::SideOfPin(index, sides);
    pin->noNumber = noNumbers;
    for (CTextInfo& text : pin->texts) {
      text.font.SetFromFont(font);
      // Top and bottom pins run vertically, so all four of their texts are set vertical;
      // PlacePinTexts then swaps the measured along and across sizes for them.
      text.font.SetVertical(!IsLeftOrRight(pin->side));
    }
    // With noNumbers the number text stays empty; DrawBranch treats an empty number like a pin
    // without a number.
    if (!noNumbers) pin->texts[3].text = wxString::Format("%d", index + 1);
    m_pins.push_back(std::move(pin));
  }
  // The titles are always horizontal, whatever the pins' sides are.
  for (CTextInfo* title : {&m_titleA, &m_titleB}) {
    title->font.SetFromFont(font);
    title->font.SetVertical(false);
  }
}

void CMCUDraw::SetPinKind(int pin, int kind, bool* usedLinked, bool useLinked) {
  // This is cleared first, so a caller still reads false after the early return for an
  // out-of-range index.
  if (usedLinked) *usedLinked = false;
  if (pin >= PinCount()) return;
  const int first = pin < 0 ? 0 : pin;
  const int last = pin < 0 ? PinCount() - 1 : pin;
  for (int i = first; i <= last; ++i) {
    stPin& target = *m_pins[i];
    // Pins start as kCross, so a pin that is still crossed takes the kind itself. Only a pin that
    // was already marked passes the kind to its linked end. Marking a pin twice with useLinked
    // therefore gives it two ends.
    if (useLinked && target.kind != kCross) {
      if (!target.linked) {
        target.linked = std::make_unique<stPin>();
        target.linked->side = target.side;
        target.linked->noNumber = target.noNumber;
        // Both texts of the linked end copy the pin's outer-text font, and with it the pin's
        // vertical setting.
        for (int t : {0, 1}) target.linked->texts[t].font = target.texts[1].font;
      }
      target.linked->kind = kind;
      if (usedLinked) *usedLinked = true;
    } else {
      target.kind = kind;
    }
  }
}

void CMCUDraw::SetPinLabelRoom(int pin, int room) {
  if (pin >= 0 && pin < PinCount()) m_pins[pin]->labelRoom = std::max(0, room);
}

wxSize CMCUDraw::BodySize() const {
  // Example: sideCount 4 and topCount 2 give height 3*10+4*10+12+120 = 202 and width 10+20+12+120
  // = 162. The added 120 leaves 60-unit corner spaces at both ends of each side.
  const int height = m_sideCount == 0 ? kDefaultBody
                                      : (m_sideCount - 1) * kPinGap + m_sideCount * kPinWidth +
                                            2 * kEndMargin + (m_topCount ? kDefaultBody : 0);
  const int width = m_topCount == 0
                        ? kDefaultBody
                        : (m_topCount - 1) * kPinGap + m_topCount * kPinWidth + 2 * kEndMargin + kDefaultBody;
  return wxSize(width, height);
}

void CMCUDraw::PlacePins() {
  const int corner = m_topCount ? kDefaultBody / 2 : 0;
  // Side values index this array, so k is the pin's position on its own side. Left pins step down
  // from the top, right pins up from the bottom, top pins leftward and bottom pins rightward,
  // which follows the pin order.
  int counts[4] = {};
  for (auto& pin : m_pins) {
    const int k = counts[pin->side]++;
    switch (pin->side) {
      case kSideLeft:
        // The pin lies kLead beyond the body edge. Example: the left pin k=1 with no top pins has
        // its top at m_body.y+6+20.
        pin->rect = wxRect(m_body.x - kLead - kPinLength, m_body.y + corner + kEndMargin + k * kPitch,
                           kPinLength, kPinWidth);
        break;
      case kSideRight:
        pin->rect =
            wxRect(Right(m_body) + kLead, Bottom(m_body) - corner - kEndMargin - k * kPitch - kPinWidth,
                   kPinLength, kPinWidth);
        break;
      case kSideTop:
        pin->rect = wxRect(Right(m_body) - kEndMargin - kDefaultBody / 2 - k * kPitch - kPinWidth,
                           m_body.y - kLead - kPinLength, kPinWidth, kPinLength);
        break;
      default:
        pin->rect = wxRect(m_body.x + kDefaultBody / 2 + kEndMargin + k * kPitch, Bottom(m_body) + kLead,
                           kPinWidth, kPinLength);
        break;
    }
  }
}

void CMCUDraw::PlacePinTexts(wxDC& dc, stPin& pin) {
  const wxRect& p = pin.rect;
  for (int t = 0; t < 4; ++t) {
    CTextInfo& text = pin.texts[t];
    // The x of the size is along the text and y is across it.
    const wxSize size = Measured(dc, text);  // along, across
    const int tw = size.x, th = size.y;
    if (IsLeftOrRight(pin.side)) {
      const int y = MiddleY(p) - th / 2;
      const bool left = pin.side == kSideLeft;
      int x = p.x;
      switch (t) {
        // Text 0 simply takes the pin rectangle.
        case 0: text.box = p; continue;
        case 1: x = left ? p.x - kTextGap - tw : Right(p) + kTextGap; break;
        case 2: x = left ? m_body.x + kTextGap : Right(m_body) - kTextGap - tw; break;
        default: x = left ? m_body.x - kTextGap - tw : Right(m_body) + kTextGap; break;
      }
      text.box = wxRect(x, y, tw, th);
      continue;
    }
    // For vertical pins the box is th wide and tw tall, because the text runs along the pin.
    const int x = MiddleX(p) - th / 2;
    const bool top = pin.side == kSideTop;
    int y = p.y;
    switch (t) {
      case 0: y = p.y + (p.height - tw) / 2; break;
      case 1: y = top ? p.y - kTextGap - tw : Bottom(p) + kTextGap; break;
      case 2: y = top ? m_body.y + kTextGap : Bottom(m_body) - kTextGap - tw; break;
      default: y = top ? m_body.y - kTextGap - tw : Bottom(m_body) + kTextGap; break;
    }
    text.box = wxRect(x, y, th, tw);
  }
}

void CMCUDraw::PlaceTitles(wxDC& dc) {
  const int cx = MiddleX(m_body);
  if (!m_titleA.text.empty()) {
    const wxSize a = Measured(dc, m_titleA);
    // With top pins, title A sits up and to the left of the body, offset by three times its own
    // size, and title B sits at the body's centre. Without top pins they go above and below the
    // body.
    m_titleA.box = m_topCount ? wxRect(m_body.x - 3 * a.x, m_body.y - 3 * a.y, a.x, a.y)
                              : wxRect(cx - a.x / 2, m_body.y - kTitleGap - a.y, a.x, a.y);
  }
  if (!m_titleB.text.empty()) {
    const wxSize b = Measured(dc, m_titleB);
    m_titleB.box = m_topCount ? wxRect(cx - b.x / 2, MiddleY(m_body) - b.y / 2, b.x, b.y)
                              : wxRect(cx - b.x / 2, Bottom(m_body) + kTitleGap, b.x, b.y);
  }
}

void CMCUDraw::PlaceBodyTexts(wxDC& dc) {
  int total = 0;
  std::vector<wxSize> sizes;
  for (const CTextInfo& text : m_bodyTexts) {
    sizes.push_back(Measured(dc, text));
    total += sizes.back().y;
  }
  if (!m_bodyTexts.empty()) total += kBodyTextSpacing * (static_cast<int>(m_bodyTexts.size()) - 1);
  // The texts are stacked as one block centred on the body. Example: two texts 12 high give a
  // total of 44, so they start at the middle minus 22 and at the middle plus 10.
  int y = MiddleY(m_body) - total / 2;
  for (std::size_t i = 0; i < m_bodyTexts.size(); ++i) {
    m_bodyTexts[i].box = wxRect(MiddleX(m_body) - sizes[i].x / 2, y, sizes[i].x, sizes[i].y);
    y += sizes[i].y + kBodyTextSpacing;
  }
}

int CMCUDraw::OuterReach(const stPin& pin, bool ownPin) const {
  const wxRect& p = pin.rect;
  const CTextInfo& outer = pin.texts[1];
  const bool withText = !outer.text.empty();
  // A pin of the symbol's own with no number clears a full pin length. Otherwise the outer text's
  // far edge sets the reach, and labelRoom acts as a floor.
  const int extra = ownPin && pin.noNumber ? kPinLength : 0;
  // How far out from the pin's end: its own reach, its outer text, the room kept for its label.
  int beyond = 0;
  switch (pin.side) {
    case kSideLeft: beyond = extra ? extra : (withText ? p.x - outer.box.x : 0); break;
    case kSideRight: beyond = extra ? extra : (withText ? Right(outer.box) - Right(p) : 0); break;
    case kSideTop: beyond = extra ? extra : (withText ? p.y - outer.box.y : 0); break;
    default: beyond = extra ? extra : (withText ? Bottom(outer.box) - Bottom(p) : 0); break;
  }
  beyond = std::max(beyond, pin.labelRoom);
  switch (pin.side) {
    // The result is a coordinate on the side's axis, not a distance; for left and top pins a
    // smaller value is further out.
    case kSideLeft: return p.x - beyond;
    case kSideRight: return Right(p) + beyond;
    case kSideTop: return p.y - beyond;
    default: return Bottom(p) + beyond;
  }
}

void CMCUDraw::PlaceLinkedPins(wxDC& dc) {
  const int count = PinCount();
  for (int i = 0; i < count; ++i) {
    stPin& pin = *m_pins[i];
    if (!pin.linked) continue;
    // Left and bottom pins look at the previous pin, right and top pins at the next.
    const bool previous = pin.side == kSideLeft || pin.side == kSideBottom;
    const int n = previous ? i - 1 : i + 1;
    const stPin* neighbour = n >= 0 && n < count ? m_pins[n].get() : nullptr;
    int reach = OuterReach(pin, true);
    if (neighbour) {
      // For the neighbour, ownPin is false, so only its outer text and label room count and not
      // the noNumber extra.
      const int other = OuterReach(*neighbour, false);
      // This takes whichever of the two reaches is further out, so the linked end clears both
      // pins' texts.
      reach = pin.side == kSideLeft || pin.side == kSideTop ? std::min(reach, other) : std::max(reach, other);
    }
    wxRect r = pin.rect;
    switch (pin.side) {
      case kSideLeft:
        r = wxRect(reach - kBranchGap - kPinLength, r.y - kPitch / 2, kPinLength, kPinWidth);
        break;
      case kSideRight: r = wxRect(reach + kBranchGap, r.y - kPitch / 2, kPinLength, kPinWidth); break;
      case kSideTop:
        r = wxRect(r.x - kPitch / 2, reach - kBranchGap - kPinLength, kPinWidth, kPinLength);
        break;
      default: r = wxRect(r.x - kPitch / 2, reach + kBranchGap, kPinWidth, kPinLength); break;
    }
    pin.linked->rect = r;
    PlacePinTexts(dc, *pin.linked);
  }
}

// The order matters: PlaceLinkedPins reads the outer-text boxes that PlacePinTexts fills, and
// those depend on m_body and on the pin rectangles.
void CMCUDraw::PlaceAll(wxDC& dc, const wxPoint& centre) {
  const wxSize size = BodySize();
  m_body = wxRect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
  PlaceBodyTexts(dc);
  PlaceTitles(dc);
  PlacePins();
  for (auto& pin : m_pins) PlacePinTexts(dc, *pin);
  PlaceLinkedPins(dc);
}

wxRect CMCUDraw::Bounds() const {
  // The body is always taken, so the INT limits never survive into the result. Only the pin
  // rectangles, outer texts, linked ends and titles add to the extent; numbers, inner texts and
  // body texts do not.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  auto take = [&](const wxRect& r) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, Right(r));
    bottom = std::max(bottom, Bottom(r));
  };
  take(m_body);
  for (const auto& pin : m_pins) {
    take(pin->rect);
    if (!pin->texts[1].text.empty()) take(pin->texts[1].box);
    if (!pin->linked) continue;
    take(pin->linked->rect);
    if (!pin->linked->texts[1].text.empty()) take(pin->linked->texts[1].box);
  }
  for (const CTextInfo* title : {&m_titleA, &m_titleB})
    if (!title->text.empty()) take(title->box);
  return wxRect(left, top, right - left, bottom - top);
}

wxRect CMCUDraw::Layout(wxDC& dc) {
  const wxPoint middle(kLayoutSize / 2, kLayoutSize / 2);
  PlaceAll(dc, middle);
  const wxRect first = Bounds();
  // Every position is relative to the centre and the sizes are measured the same way, so this
  // shift moves the bounds' corner onto the origin. Example: if the first bounds start at x=380,
  // the centre moves from 500 to 120.
  PlaceAll(dc, wxPoint(middle.x - first.x, middle.y - first.y));
  return wxRect(0, 0, first.width, first.height);
}

wxBitmap CMCUDraw::Render(wxDC& reference, wxRect& extent) {
  extent = Layout(reference);
  wxBitmap bitmap(extent.width + 5, extent.height + 5, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(m_background));
  dc.Clear();
  DrawBody(dc);
  for (const auto& pin : m_pins) DrawPin(dc, *pin);
  // The bitmap is deselected from the memory DC before it is returned.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void CMCUDraw::DrawBody(wxDC& dc) {
  dc.SetPen(wxPen(m_bodyPen, m_bodyPenWidth));
  dc.SetBrush(wxBrush(m_bodyFill));
  dc.DrawRectangle(m_body);
  for (const CTextInfo& text : m_bodyTexts) text.Draw(dc);
  m_titleA.Draw(dc);
  m_titleB.Draw(dc);
}

void CMCUDraw::DrawPin(wxDC& dc, const stPin& pin) {
  const wxRect& p = pin.rect;
  dc.SetPen(*wxBLACK_PEN);
  switch (pin.side) {
    case kSideLeft: dc.DrawLine(Right(p), MiddleY(p), m_body.x, MiddleY(p)); break;
    case kSideRight: dc.DrawLine(p.x, MiddleY(p), Right(m_body), MiddleY(p)); break;
    case kSideTop: dc.DrawLine(MiddleX(p), Bottom(p), MiddleX(p), m_body.y); break;
    default: dc.DrawLine(MiddleX(p), p.y, MiddleX(p), Bottom(m_body)); break;
  }
  // Texts 0 and 2 are drawn before 1 and 3. A linked end draws only its texts 0 and 1.
  for (int t : {0, 2, 1, 3}) pin.texts[t].Draw(dc);
  DrawEndSymbol(dc, pin);
  if (!pin.linked) return;
  DrawBranch(dc, pin);
  pin.linked->texts[0].Draw(dc);
  pin.linked->texts[1].Draw(dc);
  DrawEndSymbol(dc, *pin.linked);
}

void CMCUDraw::DrawBranch(wxDC& dc, const stPin& pin) {
  const wxRect& p = pin.rect;
  const wxRect& l = pin.linked->rect;
  const CTextInfo& number = pin.texts[3];
  // Without a number, the branch joins the lead kBranchGap inside the pin's inner end. With one,
  // it joins kBranchGap beyond the number's outer edge.
  const bool byPin = pin.noNumber || number.text.empty();
  wxPoint points[3];
  switch (pin.side) {
    case kSideLeft: {
      const int x = byPin ? Right(p) + kBranchGap : number.box.x - kBranchGap;
      // The branch is a three-point line: out from the linked end's inner end, across to that x,
      // and then to the pin's lead.
      points[0] = {Right(l), MiddleY(l)}, points[1] = {x, MiddleY(l)}, points[2] = {x, MiddleY(p)};
      break;
    }
    case kSideRight: {
      const int x = byPin ? p.x - kBranchGap : Right(number.box) + kBranchGap;
      points[0] = {l.x, MiddleY(l)}, points[1] = {x, MiddleY(l)}, points[2] = {x, MiddleY(p)};
      break;
    }
    case kSideTop: {
      const int y = byPin ? Bottom(p) + kBranchGap : number.box.y - kBranchGap;
      points[0] = {MiddleX(l), Bottom(l)}, points[1] = {MiddleX(l), y}, points[2] = {MiddleX(p), y};
      break;
    }
    default: {
      const int y = byPin ? p.y - kBranchGap : Bottom(number.box) + kBranchGap;
      points[0] = {MiddleX(l), l.y}, points[1] = {MiddleX(l), y}, points[2] = {MiddleX(p), y};
      break;
    }
  }
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLines(3, points);
}

void CMCUDraw::DrawEndSymbol(wxDC& dc, const stPin& pin) {
  const wxRect& p = pin.rect;
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // In pin coordinates: a runs from the outer end (0) to the inner end (kPinLength), b across (0..kPinWidth).
  auto at = [&](int a, int b) -> wxPoint {
    switch (pin.side) {
      case kSideLeft: return {p.x + a, p.y + b};
      case kSideRight: return {Right(p) - a, p.y + b};
      case kSideTop: return {p.x + b, p.y + a};
      default: return {p.x + b, Bottom(p) - a};
    }
  };
  auto line = [&](int a1, int b1, int a2, int b2) { dc.DrawLine(at(a1, b1), at(a2, b2)); };
  const int l = kPinLength, w = kPinWidth;
  if (pin.kind == kCross) {
    // The cross is two diagonals over the last 8 units at the inner end.
    line(l - 8, 0, l, w);
    line(l - 8, w, l, 0);
  } else if (pin.kind == kArrow) {
    const int body = l * 3 / 4;
    // The arrow is a pentagon whose tip at the inner end points to the body.
    const wxPoint outline[] = {at(0, 0), at(body, 0), at(l, w / 2), at(body, w), at(0, w)};
    dc.DrawPolygon(5, outline);
  } else if (pin.kind == kBar) {
    line(l, 0, l, w);
  } else {
    // Every kind from 3 upward draws the ground sign. Example with width 10: lines of half-width
    // 5, 3 and 1 at a = 20, 16 and 12.
    const double widths[] = {1.0, 0.6, 0.3};
    for (int k = 0; k < 3; ++k) {
      const int half = static_cast<int>(w * widths[k] / 2);
      line(l - 4 * k, w / 2 - half, l - 4 * k, w / 2 + half);
    }
  }
}
