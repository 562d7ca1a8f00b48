// The sides of a chip package, one numbering for the circuit diagram's
// package drawing, its pin texts and the chip picture: numbered as the pins
// run, down the left side, along the bottom to the right, up the right side
// and along the top to the left (two rows: down the left, up the right).
#pragma once

namespace diagram {

enum PackageSide { kSideNone = -1, kSideLeft = 0, kSideBottom = 1, kSideRight = 2, kSideTop = 3 };

// Left and right pins lead across, horizontally; top and bottom ones vertically.
inline bool IsLeftOrRight(int side) { return side == kSideLeft || side == kSideRight; }

// The chip picture's layout kinds: the number of sides that carry pins.
constexpr int kKindTwoRows = 2;
constexpr int kKindFourSides = 4;

// L pins on the left (and right) side, T on the top (and bottom); T = 0 is a
// package with two rows.
struct stPackageSides {
  int left = 0;
  int top = 0;
  int Count() const { return 2 * (left + top); }
  int Kind() const { return top == 0 ? kKindTwoRows : kKindFourSides; }
};

// The side of pin index pin (from 0) in pin order; the top for an index past
// the last pin of a four-sided package, the right one of a two-row package.
PackageSide SideOfPin(int pin, const stPackageSides& sides);

}  // namespace diagram
