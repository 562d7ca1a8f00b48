/*
 * Builds the immediate, bit and memory instruction words from an opcode field and its operands,
 * throwing std::out_of_range that names the first operand outside its range.
 */
#include "WordEncoder.h"

#include <stdexcept>
#include <string>

namespace fwtest::enc {

namespace {

void Require(bool ok, const char* what, int value) {
  if (!ok) throw std::out_of_range(std::string(what) + " out of range: " + std::to_string(value));
}

}  // namespace

std::uint16_t Immediate(int field, int x) {
  Require(x >= -128 && x <= 255, "immediate", x);
  // x & 0xFF makes -1 and 255 the same byte, so MovAx(-1) = 10FFH.
  return static_cast<std::uint16_t>(0x1000 | (field << 8) | (x & 0xFF));
}

std::uint16_t BitOp(int field, int m, int bit) {
  Require(m >= 0 && m <= 0xFF, "data address", m);
  Require(bit >= 0 && bit <= 7, "bit", bit);
  return static_cast<std::uint16_t>(0x4000 | (field << 11) | (bit << 8) | m);
}

std::uint16_t Memory(int field, int m) {
  Require(m >= 0 && m <= 0xFF, "data address", m);
  return static_cast<std::uint16_t>(0x8000 | (field << 8) | m);
}

}  // namespace fwtest::enc
