// What a frame block looks like on a window: the palette and pens of the
// drawing, resolved from the block's state. The model keeps only the colours
// its records carry.
#pragma once

#include "protocol/FrameBlock.h"

#include <wx/string.h>

namespace olv::protocol {

namespace block_colours {
constexpr BlockColour kLabelFill = RgbColour(0, 175, 239);
constexpr BlockColour kLabelFillFixed = RgbColour(192, 192, 192);
constexpr BlockColour kLabelText = RgbColour(0, 0, 0);
constexpr BlockColour kLabelTextFixed = RgbColour(192, 192, 192);
constexpr BlockColour kFillFixed = RgbColour(224, 224, 224);
constexpr BlockColour kTextFixed = RgbColour(127, 127, 127);
constexpr BlockColour kPen = RgbColour(192, 192, 192);
constexpr BlockColour kPenFixed = RgbColour(192, 192, 192);
constexpr BlockColour kSelectionPen = RgbColour(255, 0, 0);
}  // namespace block_colours

enum class BlockPen { Solid, Fixed, SelectionDotted, Dotted };

// What the body of a block looks like; the drawing code paints this.
struct BlockBodyStyle {
  BlockPen pen = BlockPen::Solid;
  BlockColour fill = 0;
  BlockColour text_colour = 0;
  wxString text;  // the language key, caption or "+", leading '/' removed
  bool overline = false;
  bool rounded = false;
};

// What the label of a block looks like; empty rectangle: no label is drawn.
struct BlockLabelStyle {
  bool filled = true;
  BlockColour fill = 0;
  BlockColour text_colour = 0;
  wxString text;  // a language key or plain text
};

// selected: the page shows the block as its current one (a block marked as a drop place is too).
BlockBodyStyle BodyStyleOf(const CFrameBlock& block, bool selected = false);
BlockLabelStyle LabelStyleOf(const CFrameBlock& block);

}  // namespace olv::protocol
