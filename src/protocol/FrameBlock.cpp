/*
 * Keeps one frame-diagram box: its rectangle and label rectangle, its display flags and the item
 * bound to it. Each setter that takes a redraw flag asks the owner to repaint the body, the label
 * or both, and with no owner it repaints nothing. Create must come first, because it sets the
 * rectangle and the owner that the other calls use.
 */
#include "protocol/FrameBlock.h"

#include <algorithm>

namespace olv::protocol {

void CFrameBlock::Create(int x, int y, int height, int width, FrameBlockHost* owner) {
  // Right and bottom are x + width and y + height, and the label rectangle starts empty.
  rect_ = {x, y, x + width, y + height};
  label_rect_ = {};
  owner_ = owner;
}

void CFrameBlock::Invalidate(const BlockRect& r) {
  if (owner_) owner_->InvalidateRect(r);
}

void CFrameBlock::SetText(const wxString& text, bool redraw) {
  text_ = text;
  // A leading "/" turns the complement on, but a text without it never turns it off.
  if (!complement_ && text.StartsWith("/")) complement_ = true;
  if (redraw) Invalidate(label_rect_);
}

void CFrameBlock::SetMovable(bool movable, bool redraw) {
  fixed_ = !movable;
  if (redraw) {
    Invalidate(rect_);
    Invalidate(label_rect_);
  }
}

void CFrameBlock::SetVisible(bool visible, bool redraw) {
  visible_ = visible;
  if (redraw) {
    Invalidate(rect_);
    Invalidate(label_rect_);
  }
}

void CFrameBlock::SetRounded(bool rounded, bool redraw) {
  rounded_ = rounded;
  if (redraw) Invalidate(rect_);
}

void CFrameBlock::SetSelected(bool selected, bool redraw) {
  selected_ = selected;
  if (redraw) Invalidate(rect_);
}

void CFrameBlock::SetListFlags(bool in_first, bool has_successor, bool in_second) {
  in_first_list_ = in_first;
  has_successor_ = has_successor;
  in_second_list_ = in_second;
}

void CFrameBlock::SetLabelRect(const BlockRect& r, bool at_side) {
  label_rect_ = r;
  label_at_side_ = at_side;
}

void CFrameBlock::BindWnd(FrameItem* item, int accepted_kinds) {
  // Only the first bind takes effect until UnbindWnd. The item's caption is captured at binding,
  // and the item is moved onto the block.
  if (bound_) return;
  bound_ = true;
  accepted_kinds_ = accepted_kinds;
  window_text_ = item ? item->GetCaption() : wxString();
  if (item) item->MoveTo(rect_);
  bound_item_ = item;
  Invalidate(rect_);
}

FrameItem* CFrameBlock::UnbindWnd() {
  // Returns the item while keeping the pointer, but GetWnd gives null once the block is unbound.
  if (!bound_) return nullptr;
  bound_ = false;
  accepted_kinds_ = 0;
  Invalidate(rect_);
  return bound_item_;
}

BlockRect CFrameBlock::GetBoundingRect() const {
  // A side label widens the box to the left, and a label above widens it upward.
  if (label_rect_.IsEmpty()) return rect_;
  if (label_at_side_)
    return {label_rect_.left, std::min(label_rect_.top, rect_.top), rect_.right,
            std::max(label_rect_.bottom, rect_.bottom)};
  return {std::min(label_rect_.left, rect_.left), label_rect_.top, std::max(label_rect_.right, rect_.right),
          rect_.bottom};
}

void CFrameBlock::Redraw(bool label, bool body) {
  if (body) Invalidate(rect_);
  if (label) Invalidate(label_rect_);
}

}  // namespace olv::protocol
