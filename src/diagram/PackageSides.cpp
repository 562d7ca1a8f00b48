/*
 * Finds a pin's side by comparing its index with the running totals of left, bottom and right
 * pins.
 */
#include "diagram/PackageSides.h"

namespace diagram {

PackageSide SideOfPin(int pin, const stPackageSides& sides) {
  const int l = sides.left, t = sides.top;
  if (pin < l) return kSideLeft;
  if (t == 0) return kSideRight;
  if (pin < l + t) return kSideBottom;
  if (pin < 2 * l + t) return kSideRight;
  return kSideTop;
}

}  // namespace diagram
