/*
 * Lays out an MCU package's pins around a body rectangle and manages the scrolling view of that
 * drawing, in window coordinates with y downward. Create resets the pins, label extents and scroll
 * axes, then Relayout centres the body and places a box per pin along its side, with outer and
 * inner label strips. The widths of these strips come later through SetOuterLabelWidth and
 * SetInnerLabelWidth. The widest outer label per side feeds ContentSize, which PlanScrollBars
 * sizes the axes from. Offset and ToClient then shift layout rectangles by the label imbalance and
 * scroll position, and HitTest uses that shift to find the pin under a client point.
 */
#include "diagram/McuLayout.h"

#include <algorithm>

namespace mculayout {

using diagram::kKindFourSides;
using diagram::kKindTwoRows;
using diagram::kSideBottom;
using diagram::kSideLeft;
using diagram::kSideNone;
using diagram::kSideRight;
using diagram::kSideTop;
using diagram::PackageSide;

namespace {

// kPitch is the distance from one pin's start to the next along a side.
constexpr int kPitch = kPinBoxWidth + kPinGap;

// When low exceeds high, low is returned, so an axis whose Limit() is below min pins positions at
// min.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

bool CMcuLayout::Create(int kind, int pinCount, int width, int height, int bodyWidth) {
  m_kind = kind;
  // A negative count gives no pins.
  m_pins.assign(static_cast<std::size_t>(std::max(pinCount, 0)), stPinGeometry());
  // The extents are zeroed here because SetOuterLabelWidth only ever raises them.
  std::fill(std::begin(m_extents), std::end(m_extents), 0);
  m_horizontal = stScrollAxis();
  m_vertical = stScrollAxis();
  return Relayout(width, height, bodyWidth);
}

bool CMcuLayout::Relayout(int width, int height, int bodyWidth) {
  const int count = GetPinCount();
  // The pin count must divide evenly by m_kind, which LayoutBody and LayoutPins use as the divisor
  // that gives the pins per side.
  m_placed = (m_kind == kKindTwoRows || m_kind == kKindFourSides) && count > 0 && count % m_kind == 0;
  // Geometry is cleared before the check, so a failed relayout leaves empty rectangles rather than
  // stale ones. The label widths are kept and reapplied by LayoutPins.
  m_body = stRect();
  for (stPinGeometry& pin : m_pins) {
    pin.box = stRect();
    pin.outerLabel = stRect();
    pin.innerLabel = stRect();
  }
  if (!m_placed) return false;
  LayoutBody(width, height, bodyWidth);
  LayoutPins();
  return true;
}

void CMcuLayout::LayoutBody(int width, int height, int bodyWidth) {
  const int perSide = GetPinCount() / m_kind;
  // half is half the span a side's pins need: perSide pitches plus one closing gap, so each pin
  // sits kPinGap in from the corner.
  const int half = (perSide * kPitch + kPinGap) / 2;
  const int middleX = width / 2;
  const int middleY = height / 2;
  // The two-row body takes its width from the caller, or the default when that is not positive.
  // The four-side body is a square of side 2*half, and both kinds take their height from the pin
  // span.
  if (m_kind == kKindTwoRows) {
    const int bodyW = bodyWidth > 0 ? bodyWidth : kDefaultBodyWidth;
    m_body.left = middleX - bodyW / 2;
    m_body.right = m_body.left + bodyW;
  } else {
    m_body.left = middleX - half;
    m_body.right = middleX + half;
  }
  // top is the smaller y here, because window y grows downward.
  m_body.top = middleY - half;
  m_body.bottom = middleY + half;
}

void CMcuLayout::LayoutPins() {
  const int count = GetPinCount();
  const int perSide = count / m_kind;
  const diagram::stPackageSides sides{perSide, m_kind == kKindFourSides ? perSide : 0};
  for (int i = 0; i < count; ++i) {
    // p is the pin's position along its side, since each side holds perSide consecutive pins.
    const int p = i % perSide;
    stRect& box = m_pins[static_cast<std::size_t>(i)].box;
    // Within a side, pins run down the left side, rightward along the bottom, up the right side
    // and leftward along the top. Each box's outer length points away from the body, with kPinGap
    // between.
    switch (diagram::SideOfPin(i, sides)) {
      case kSideLeft:
        box.top = m_body.top + kPinGap + p * kPitch;
        box.bottom = box.top + kPinBoxWidth;
        box.right = m_body.left - kPinGap;
        box.left = box.right - kPinBoxLength;
        break;
      case kSideBottom:
        box.left = m_body.left + kPinGap + p * kPitch;
        box.right = box.left + kPinBoxWidth;
        box.top = m_body.bottom + kPinGap;
        box.bottom = box.top + kPinBoxLength;
        break;
      case kSideRight:
        box.bottom = m_body.bottom - kPinGap - p * kPitch;
        box.top = box.bottom - kPinBoxWidth;
        box.left = m_body.right + kPinGap;
        box.right = box.left + kPinBoxLength;
        break;
      default:  // top, right to left
        box.right = m_body.right - kPinGap - p * kPitch;
        box.left = box.right - kPinBoxWidth;
        box.bottom = m_body.top - kPinGap;
        box.top = box.bottom - kPinBoxLength;
        break;
    }
    // The labels are placed after the box, because both placements read it through SideOf.
    PlaceOuterLabel(i);
    PlaceInnerLabel(i);
  }
}

PackageSide CMcuLayout::SideOf(int pin) const {
  // The side is derived from where the box lies against the body, not from the pin index, so it
  // matches whatever LayoutPins produced. A box that overlaps the body gives kSideNone.
  if (!m_placed || !IsPin(pin)) return kSideNone;
  const stRect& box = GetPin(pin).box;
  if (box.right < m_body.left) return kSideLeft;
  if (box.left > m_body.right) return kSideRight;
  if (box.bottom < m_body.top) return kSideTop;
  if (box.top > m_body.bottom) return kSideBottom;
  return kSideNone;
}

void CMcuLayout::PlaceOuterLabel(int pin) {
  stPinGeometry& geometry = m_pins[static_cast<std::size_t>(pin)];
  const stRect& box = geometry.box;
  const int width = geometry.outerWidth;
  stRect& label = geometry.outerLabel;
  switch (SideOf(pin)) {
    // The strip is outerWidth long and sits kPinGap beyond the box's outer end, as wide as the
    // pin. For example, left box.left 100 and width 30 give G+30..G before 100.
    case kSideLeft: label = {box.left - kPinGap - width, box.top, box.left - kPinGap, box.bottom}; break;
    case kSideBottom:
      label = {box.left, box.bottom + kPinGap, box.right, box.bottom + kPinGap + width};
      break;
    case kSideRight: label = {box.right + kPinGap, box.top, box.right + kPinGap + width, box.bottom}; break;
    case kSideTop: label = {box.left, box.top - kPinGap - width, box.right, box.top - kPinGap}; break;
    default: break;
  }
}

void CMcuLayout::PlaceInnerLabel(int pin) {
  stPinGeometry& geometry = m_pins[static_cast<std::size_t>(pin)];
  const int width = geometry.innerWidth;
  // The label keeps the box's cross span, and only its length along the pin is moved inside the
  // body, kInnerLabelInset from the edge. Off every side, innerLabel is left unchanged.
  stRect label = geometry.box;
  switch (SideOf(pin)) {
    case kSideLeft:
      label.left = m_body.left + kInnerLabelInset;
      label.right = label.left + width;
      break;
    case kSideBottom:
      label.bottom = m_body.bottom - kInnerLabelInset;
      label.top = label.bottom - width;
      break;
    case kSideRight:
      label.right = m_body.right - kInnerLabelInset;
      label.left = label.right - width;
      break;
    case kSideTop:
      label.top = m_body.top + kInnerLabelInset;
      label.bottom = label.top + width;
      break;
    default: return;
  }
  geometry.innerLabel = label;
}

bool CMcuLayout::SetOuterLabelWidth(int pin, int width) {
  if (!IsPin(pin)) return false;
  // The stored width is clamped at 0, but the extent test below uses the raw width, so a negative
  // width never raises an extent.
  m_pins[static_cast<std::size_t>(pin)].outerWidth = std::max(width, 0);
  const PackageSide side = SideOf(pin);
  if (side == kSideNone) return false;
  PlaceOuterLabel(pin);
  // Returns true only when this label widens its side's extent, meaning ContentSize grew. Extents
  // never shrink until Create.
  if (width <= m_extents[side]) return false;
  m_extents[side] = width;
  return true;
}

void CMcuLayout::SetInnerLabelWidth(int pin, int width) {
  if (!IsPin(pin)) return;
  // Inner widths have no extent to track, because they lie inside the body.
  m_pins[static_cast<std::size_t>(pin)].innerWidth = std::max(width, 0);
  PlaceInnerLabel(pin);
}

// Other sides index m_extents directly.
int CMcuLayout::GetOuterExtent(PackageSide side) const { return side == kSideNone ? 0 : m_extents[side]; }

void CMcuLayout::SplitNumberCell(int pin, int cellLength, stRect& text, stRect& cell) const {
  // The cell is cut from the box's body end and the rest is left as text. For example, a left box
  // 40..100 with length 20 gives cell 80..100 and text 40..80. Off any side, the cell collapses to
  // zero size at the box's top-left.
  const int length = cellLength > 0 ? cellLength : kDefaultNumberCell;
  text = IsPin(pin) ? GetPin(pin).box : stRect();
  cell = text;
  switch (SideOf(pin)) {
    case kSideLeft:
      cell.left = text.right - length;
      text.right = cell.left;
      break;
    case kSideBottom:
      cell.bottom = text.top + length;
      text.top = cell.bottom;
      break;
    case kSideRight:
      cell.right = text.left + length;
      text.left = cell.right;
      break;
    case kSideTop:
      cell.top = text.bottom - length;
      text.bottom = cell.top;
      break;
    default:
      cell.right = cell.left;
      cell.bottom = cell.top;
      break;
  }
}

stSize CMcuLayout::ContentSize() const {
  if (!m_placed) return stSize();
  if (m_kind == kKindFourSides) {
    // Horizontally, each side adds the pin length, two gaps, 10 more, and the widest outer label
    // on the left and right. Vertically, the same holds without the 10, using the top and bottom
    // labels.
    return {
        m_body.Width() + 2 * (kPinBoxLength + 2 * kPinGap + 10) + m_extents[kSideLeft] +
            m_extents[kSideRight],
        m_body.Height() + 2 * (kPinBoxLength + 2 * kPinGap) + m_extents[kSideTop] + m_extents[kSideBottom]};
  }
  // Two rows: the body, plus a pin length and a gap on each side horizontally, plus 50 vertically;
  // label extents are not counted.
  return {m_body.Width() + 2 * (kPinBoxLength + kPinGap), m_body.Height() + 50};
}

void CMcuLayout::PlanScrollBars(int windowWidth, int windowHeight, int barThickness, int barLeastLength) {
  m_barThickness = std::max(barThickness, 0);
  const stSize content = ContentSize();
  // Until the bars shown give the pages they were planned with: each page is
  // then the view it scrolls (a shown bar can only make the other one needed).
  for (int pass = 0; pass < 3; ++pass) {
    const bool vertical = m_vertical.IsShown();
    const bool horizontal = m_horizontal.IsShown();
    // The view loses a bar's thickness for each bar that the previous pass left shown.
    m_view.width = std::max(windowWidth - (vertical ? m_barThickness : 0), 0);
    m_view.height = std::max(windowHeight - (horizontal ? m_barThickness : 0), 0);
    m_vertical = {0, content.height, m_view.height, 0};
    m_horizontal = {0, content.width + 2 * m_barThickness, m_view.width, 0};
    if (m_view.height < barLeastLength) m_vertical.page = 0;
    if (m_view.width < barLeastLength) m_horizontal.page = 0;
    // Pass 0 always repeats, because its view used the old bars. The loop ends when a pass leaves
    // both shown states as they were, after three passes at most.
    if (pass > 0 && vertical == m_vertical.IsShown() && horizontal == m_horizontal.IsShown()) break;
  }
}

void CMcuLayout::CenterView() {
  for (stScrollAxis* axis : {&m_horizontal, &m_vertical}) {
    // For example, min 0 and Limit() 300 give 150. Hidden axes keep their position.
    if (axis->IsShown()) axis->pos = axis->min + (axis->Limit() - axis->min) / 2;
  }
}

int CMcuLayout::NextScrollPosition(bool vertical, ScrollAction action, int thumb) const {
  const stScrollAxis& axis = vertical ? m_vertical : m_horizontal;
  int pos = axis.pos;
  switch (action) {
    // Line steps are half a page.
    case ScrollAction::kLineUp: pos -= axis.page / 2; break;
    case ScrollAction::kLineDown: pos += axis.page / 2; break;
    case ScrollAction::kPageUp: pos -= axis.page; break;
    case ScrollAction::kPageDown: pos += axis.page; break;
    case ScrollAction::kThumbTrack: pos = thumb; break;
    case ScrollAction::kTop: pos = axis.min; break;
    case ScrollAction::kBottom: pos = axis.max; break;
    case ScrollAction::kOther: break;
  }
  // Only computes: kBottom's max is pulled back to Limit(), and the axis itself is not changed.
  return Clamp(pos, axis.min, axis.Limit());
}

bool CMcuLayout::SetScrollPosition(bool vertical, int position) {
  stScrollAxis& axis = vertical ? m_vertical : m_horizontal;
  const int pos = Clamp(position, axis.min, axis.Limit());
  // Returns false when the clamped value equals the current position.
  if (pos == axis.pos) return false;
  axis.pos = pos;
  return true;
}

WheelAxis CMcuLayout::WheelAxisAt(int x, int y) const {
  const bool horizontal = m_horizontal.IsShown();
  const bool vertical = m_vertical.IsShown();
  if (!horizontal && !vertical) return WheelAxis::kNone;
  if (!horizontal) return WheelAxis::kVertical;
  if (!vertical) return WheelAxis::kHorizontal;
  // Above the diagonal from the top-left to the bottom-right corner.
  const long long above = static_cast<long long>(y) * m_view.width;
  const long long limit = static_cast<long long>(x) * m_view.height;
  return above < limit ? WheelAxis::kVertical : WheelAxis::kHorizontal;
}

int CMcuLayout::WheelPosition(WheelAxis axis, int delta) const {
  if (axis == WheelAxis::kNone) return 0;
  const stScrollAxis& bar = axis == WheelAxis::kVertical ? m_vertical : m_horizontal;
  const int step = bar.page / 2;
  // A negative delta moves forward by half a page, and a positive delta moves back, clamped to the
  // range. At the range's end, the position comes back unchanged.
  if (delta < 0 && bar.pos < bar.Limit()) return std::min(bar.pos + step, bar.Limit());
  if (delta > 0 && bar.pos > bar.min) return std::max(bar.pos - step, bar.min);
  return bar.pos;
}

int CMcuLayout::Offset(bool vertical) const {
  const stScrollAxis& axis = vertical ? m_vertical : m_horizontal;
  // Half the difference of the near and far sides' labels: the content, not
  // only the body, is centred, whether it fits or scrolls.
  int offset = 0;
  if (m_kind == kKindFourSides) {
    // A wider label on the near side shifts the drawing away from it by half the difference, so
    // the whole content is centred.
    offset = (vertical ? m_extents[kSideTop] - m_extents[kSideBottom]
                       : m_extents[kSideLeft] - m_extents[kSideRight]) /
             2;
  }
  // Subtracts pos's distance from the axis's middle (max-page)/2, so the offset is zero at the
  // centre. For example, max 1000, page 400 and pos 100 add 200.
  if (axis.IsShown()) offset -= axis.pos - (axis.max - axis.page) / 2;
  // The layout centres the body in the whole window; the other axis's bar takes half its width off.
  const stScrollAxis& other = vertical ? m_horizontal : m_vertical;
  if (other.IsShown()) offset -= m_barThickness / 2;
  return offset;
}

stRect CMcuLayout::ToClient(const stRect& rect) const {
  // The same dx and dy shift every corner.
  const int dx = Offset(false);
  const int dy = Offset(true);
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

int CMcuLayout::HitTest(int x, int y) const {
  // Returns the first pin whose client box strictly contains the point, or -1 when none does.
  for (int pin = 0; pin < GetPinCount(); ++pin) {
    if (ToClient(GetPin(pin).box).StrictlyContains(x, y)) return pin;
  }
  return -1;
}

}  // namespace mculayout
