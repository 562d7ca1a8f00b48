// A program word decoded once, so that the run loop dispatches on a small
// record instead of taking the word apart at every fetch.
#pragma once

#include <cstdint>

namespace fw {

// The memory operations keep the order of their 7-bit field, so that a
// field value o decodes to kMovAm + o.
enum class Op : std::uint8_t {
  kInvalid,
  kNop,
  kClrWdt,
  kHalt,
  kRet,
  kReti,
  // A and an immediate, in the order of their 4-bit field.
  kMovAx,
  kAddAx,
  kAdcAx,
  kSubAx,
  kSbcAx,
  kAndAx,
  kOrAx,
  kXorAx,
  kRetAx,
  kJmp,
  kCall,
  // Bit operations, in the order of their 2-bit field.
  kSetBit,
  kClrBit,
  kSzBit,
  kSnzBit,
  // Memory operations.
  kMovAm,
  kMovMa,
  kAddAm,
  kAddmAm,
  kAdcAm,
  kAdcmAm,
  kSubAm,
  kSubmAm,
  kSbcAm,
  kSbcmAm,
  kAndAm,
  kAndmAm,
  kOrAm,
  kOrmAm,
  kXorAm,
  kXormAm,
  kCpl,
  kCpla,
  kInc,
  kInca,
  kDec,
  kDeca,
  kRr,
  kRra,
  kRrc,
  kRrca,
  kRl,
  kRla,
  kRlc,
  kRlca,
  kSwap,
  kSwapa,
  kClr,
  kSet,
  kSz,
  kSza,
  kSiz,
  kSiza,
  kSdz,
  kSdza,
  kTabrdc,
  kTabrdl,
  kDaa,
};

struct stInstruction {
  Op op = Op::kInvalid;
  std::uint8_t operand = 0;   // [m] or the immediate x
  std::uint8_t bit = 0;       // i of [m].i
  std::uint16_t address = 0;  // JMP and CALL
};

stInstruction Decode(std::uint16_t word);

}  // namespace fw
