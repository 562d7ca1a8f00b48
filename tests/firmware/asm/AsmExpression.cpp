/*
 * Evaluates parsed operand expressions held as a flat array of nodes, starting from a root index
 * and recursing through child indexes. Leaves are literal numbers or symbols, which an
 * ISymbolResolver looks up. Each inner node's operands are combined by Unary or Binary. Every
 * value has a kind (number, program address, data address or bit), and operators check those
 * kinds. On a mismatch they write text to the error string and return false. Arithmetic runs in 64
 * bits, and each result is wrapped back to 32.
 */
#include "AsmExpression.h"

#include <cstdint>

#include "AsmInstructions.h"

namespace fw::assembler {

namespace {

// Gives the operator's text for error messages; ops without a case here, such as leaves, give an
// empty string.
const char* OperatorName(ExprOp op) {
  switch (op) {
    case ExprOp::Negate: return "-";
    case ExprOp::Not: return "~";
    case ExprOp::Low: return "LOW";
    case ExprOp::High: return "HIGH";
    case ExprOp::Offset: return "OFFSET";
    case ExprOp::Multiply: return "*";
    case ExprOp::Divide: return "/";
    case ExprOp::Modulo: return "MOD";
    case ExprOp::Add: return "+";
    case ExprOp::Subtract: return "-";
    case ExprOp::ShiftLeft: return "<<";
    case ExprOp::ShiftRight: return ">>";
    case ExprOp::And: return "&";
    case ExprOp::Xor: return "^";
    case ExprOp::Or: return "|";
    case ExprOp::Memory: return "[]";
    case ExprOp::BitOf: return ".";
    case ExprOp::Equal: return "==";
    case ExprOp::NotEqual: return "!=";
    case ExprOp::Less: return "<";
    case ExprOp::LessOrEqual: return "<=";
    case ExprOp::Greater: return ">";
    case ExprOp::GreaterOrEqual: return ">=";
    case ExprOp::LogicAnd: return "&&";
    case ExprOp::LogicOr: return "||";
    default: return "";
  }
}

// Program addresses count as numbers, so arithmetic, unary minus and NOT accept them.
bool IsNumber(ValueKind kind) { return kind == ValueKind::Number || kind == ValueKind::Program; }

// Fills the error and returns false, so each check can end with return WrongKind(...).
bool WrongKind(ExprOp op, const char* wanted, ValueKind got, std::string& error) {
  error =
      std::string("wrong kind of value: ") + OperatorName(op) + " takes " + wanted + ", not " + KindName(got);
  return false;
}

// Keeps the low 32 bits as two's complement, e.g. 0x100000001 becomes 1 and 0xFFFFFFFF becomes -1.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

stValue Number(std::int64_t value) {
  stValue result;
  result.value = Wrap(value);
  return result;
}

bool Unary(ExprOp op, const stValue& a, stValue& out, std::string& error) {
  switch (op) {
    case ExprOp::Negate:
    case ExprOp::Not:
      if (!IsNumber(a.kind)) return WrongKind(op, "a number", a.kind, error);
      // Negation goes through 64 bits, so negating INT32_MIN does not overflow and wraps back to
      // INT32_MIN.
      out = Number(op == ExprOp::Negate ? -static_cast<std::int64_t>(a.value) : ~a.value);
      return true;
    case ExprOp::Low:
    case ExprOp::High:
    case ExprOp::Offset:
      // A data address gives its address as a number too (a pointer for MP0 and MP1).
      if (a.kind == ValueKind::Bit) return WrongKind(op, "an address or a number", a.kind, error);
      // e.g. 0x1234 gives LOW 0x34 and HIGH 0x12; OFFSET keeps the value but drops the address
      // kind.
      out = Number(op == ExprOp::Low    ? (a.value & 0xFF)
                   : op == ExprOp::High ? ((a.value >> 8) & 0xFF)
                                        : a.value);
      return true;
    case ExprOp::Memory:
      if (a.kind == ValueKind::Bit) return WrongKind(op, "a number", a.kind, error);
      // The value is kept and only relabelled as a data address, so [5] means data address 5.
      out = a;
      out.kind = ValueKind::Data;
      return true;
    default: return false;
  }
}

// +/-: an address plus or minus a number stays an address; the difference of two addresses of one
// kind is a number.
bool AddOrSubtract(ExprOp op, const stValue& a, const stValue& b, stValue& out, std::string& error) {
  const bool add = op == ExprOp::Add;
  const std::int64_t sum =
      add ? static_cast<std::int64_t>(a.value) + b.value : static_cast<std::int64_t>(a.value) - b.value;
  // The cases are tried in order: number with number, then address with number (keeping the
  // address's kind and bit), then number plus address, then two same-kind addresses subtracted.
  if (a.kind == ValueKind::Number && b.kind == ValueKind::Number) {
    out = Number(sum);
    return true;
  }
  if (b.kind == ValueKind::Number) {  // address +/- number
    out = a;
    out.value = Wrap(sum);
    return true;
  }
  if (add && a.kind == ValueKind::Number) {  // number + address
    out = b;
    out.value = Wrap(sum);
    return true;
  }
  // e.g. program label 0x120 minus label 0x100 gives the number 0x20.
  if (!add && a.kind == b.kind && a.kind != ValueKind::Bit) {
    out = Number(sum);
    return true;
  }
  // Remaining mixes of numbers and program addresses, such as adding two program addresses, give a
  // plain number.
  if (IsNumber(a.kind) && IsNumber(b.kind)) {
    out = Number(sum);
    return true;
  }
  // Names the operand that is not number-like in the message.
  const ValueKind wrong = IsNumber(a.kind) ? b.kind : a.kind;
  return WrongKind(op,
                   add ? "an address and a number" : "an address and a number, or two addresses of one kind",
                   wrong, error);
}

bool Binary(ExprOp op, const stValue& a, const stValue& b, stValue& out, std::string& error) {
  if (op == ExprOp::Add || op == ExprOp::Subtract) return AddOrSubtract(op, a, b, out, error);
  if (op == ExprOp::BitOf) {
    // e.g. data address 0x30 followed by .3 gives a Bit value that keeps address 0x30 and bit 3.
    if (a.kind != ValueKind::Data) return WrongKind(op, "a data address before it", a.kind, error);
    if (!IsNumber(b.kind)) return WrongKind(op, "a bit number after it", b.kind, error);
    if (b.value < 0 || b.value > 7) {
      error = "value out of range: bit number " + std::to_string(b.value) + " is not 0..7";
      return false;
    }
    out = a;
    out.kind = ValueKind::Bit;
    out.bit = b.value;
    return true;
  }
  if (!IsNumber(a.kind)) return WrongKind(op, "numbers", a.kind, error);
  if (!IsNumber(b.kind)) return WrongKind(op, "numbers", b.kind, error);
  const std::int64_t x = a.value;
  const std::int64_t y = b.value;
  switch (op) {
    // Both factors fit in 32 bits, so the 64-bit product cannot overflow before Wrap.
    case ExprOp::Multiply: out = Number(x * y); return true;
    case ExprOp::Divide:
    case ExprOp::Modulo:
      if (y == 0) {
        error = "division by zero";
        return false;
      }
      // 64-bit division keeps INT32_MIN / -1 from overflowing; C++ rounds toward zero, so -7 / 2
      // is -3 and -7 MOD 2 is -1.
      out = Number(op == ExprOp::Divide ? x / y : x % y);
      return true;
    case ExprOp::ShiftLeft:
    case ExprOp::ShiftRight:
      if (y < 0 || y > 31) {
        error = "value out of range: shift count " + std::to_string(y) + " is not 0..31";
        return false;
      }
      out =
          Number(op == ExprOp::ShiftLeft ? static_cast<std::int64_t>(static_cast<std::uint32_t>(a.value) << y)
                                         : static_cast<std::int64_t>(a.value >> y));
      return true;
    case ExprOp::And: out = Number(x & y); return true;
    case ExprOp::Xor: out = Number(x ^ y); return true;
    case ExprOp::Or: out = Number(x | y); return true;
    // Comparisons and logic operators give 1 for true and 0 for false.
    case ExprOp::Equal: out = Number(x == y); return true;
    case ExprOp::NotEqual: out = Number(x != y); return true;
    case ExprOp::Less: out = Number(x < y); return true;
    case ExprOp::LessOrEqual: out = Number(x <= y); return true;
    case ExprOp::Greater: out = Number(x > y); return true;
    case ExprOp::GreaterOrEqual: out = Number(x >= y); return true;
    case ExprOp::LogicAnd: out = Number(x != 0 && y != 0); return true;
    case ExprOp::LogicOr: out = Number(x != 0 || y != 0); return true;
    default: return false;
  }
}

}  // namespace

// The nodes form a tree in one array. A node's a and b are child indexes, and a b below zero marks
// a unary node. The left operand is evaluated before the right, and the first failure stops
// evaluation with that failure's error.
bool Evaluate(const std::vector<stExprNode>& nodes, int index, ISymbolResolver& symbols, stValue& value,
              std::string& error) {
  const stExprNode& node = nodes[static_cast<std::size_t>(index)];
  switch (node.op) {
    case ExprOp::Number: value = Number(node.value); return true;
    // The resolver fills the value and the error itself; node.value is passed as the symbol's key.
    case ExprOp::Symbol: return symbols.Resolve(node.value, value, error);
    default: break;
  }
  stValue a;
  if (!Evaluate(nodes, node.a, symbols, a, error)) return false;
  if (node.b < 0) return Unary(node.op, a, value, error);
  stValue b;
  if (!Evaluate(nodes, node.b, symbols, b, error)) return false;
  return Binary(node.op, a, b, value, error);
}

}  // namespace fw::assembler
