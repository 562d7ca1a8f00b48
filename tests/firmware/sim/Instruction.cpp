/*
 * Decode sorts a 16-bit word by its top four bits into control, immediate, jump, bit and memory
 * forms. A word that fits none of them, or whose op field runs past the known ops, keeps
 * Op::kInvalid.
 */
#include "Instruction.h"

namespace fw {

namespace {

constexpr int kImmediateOps = 9;  // MOV .. RET A,x
constexpr int kMemoryOps = 43;    // MOV A,[m] .. DAA [m]

}  // namespace

stInstruction Decode(std::uint16_t word) {
  stInstruction in;
  in.operand = static_cast<std::uint8_t>(word & 0xFF);
  if (word <= 0x0004) {
    static constexpr Op kControl[] = {Op::kNop, Op::kClrWdt, Op::kHalt, Op::kRet, Op::kReti};
    in.op = kControl[word];
    in.operand = 0;
    return in;
  }
  switch (word >> 12) {
    case 0x1: {
      const int field = (word >> 8) & 0xF;
      if (field < kImmediateOps) in.op = static_cast<Op>(static_cast<int>(Op::kMovAx) + field);
      return in;
    }
    case 0x2:
    case 0x3:
      in.op = (word >> 12) == 0x2 ? Op::kJmp : Op::kCall;
      in.address = word & 0x0FFF;
      in.operand = 0;
      return in;
    case 0x4:
    case 0x5:
      // Example: 4A12H gives field 1, so kClrBit, with bit 2 and operand 12H.
      in.op = static_cast<Op>(static_cast<int>(Op::kSetBit) + ((word >> 11) & 0x3));
      in.bit = static_cast<std::uint8_t>((word >> 8) & 0x7);
      return in;
    default: break;
  }
  // Words 0005H..0FFFH and 6000H..7FFFH reach here without the top bit set and stay kInvalid.
  if (word & 0x8000) {
    const int field = (word >> 8) & 0x7F;
    if (field < kMemoryOps) in.op = static_cast<Op>(static_cast<int>(Op::kMovAm) + field);
  }
  return in;
}

}  // namespace fw
