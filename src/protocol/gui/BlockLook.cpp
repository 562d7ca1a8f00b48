/*
 * Works out how a frame block is drawn from its state: the body's pen, colours, rounding, text and
 * overline, and the label's colours and text. Fixed blocks take the greyed palette instead of
 * their own colours.
 */
#include "protocol/gui/BlockLook.h"

namespace olv::protocol {

namespace {

// Fixed outranks selection, which outranks an add place.
BlockPen PenOf(const CFrameBlock& block, bool selected) {
  if (block.IsFixed()) return BlockPen::Fixed;
  if (selected || block.IsSelected()) return BlockPen::SelectionDotted;
  if (block.IsAddPlace()) return BlockPen::Dotted;
  return BlockPen::Solid;
}

}  // namespace

BlockBodyStyle BodyStyleOf(const CFrameBlock& block, bool selected) {
  BlockBodyStyle s;
  const bool fixed = block.IsFixed();
  s.pen = PenOf(block, selected);
  s.fill = fixed ? block_colours::kFillFixed : block.FillColour();
  s.text_colour = fixed ? block_colours::kTextFixed : block.TextColour();
  s.rounded = block.IsRounded();
  if (block.IsAddPlace()) {
    s.text = "+";
    return s;
  }
  s.text = block.GetCaption(block.IsBound());
  // Leading slashes become an overline, so "//A" shows as A overlined.
  if (block.IsComplement()) {
    s.overline = true;
    while (s.text.StartsWith("/")) s.text.Remove(0, 1);
  }
  return s;
}

BlockLabelStyle LabelStyleOf(const CFrameBlock& block) {
  BlockLabelStyle s;
  const bool fixed = block.IsFixed();
  s.fill = fixed ? block_colours::kLabelFillFixed : block_colours::kLabelFill;
  s.text_colour = fixed ? block_colours::kLabelTextFixed : block_colours::kLabelText;
  s.text = block.GetText();
  return s;
}

}  // namespace olv::protocol
