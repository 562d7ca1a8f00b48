/*
 * Turns an instruction-table row, an operand form and an evaluated operand into one 16-bit program
 * word, and builds the texts used in error messages. FindInstruction maps a mnemonic to a row
 * index through a hash map built on first use. HasSyntax and FormsOf read which of the row's
 * opcode fields are set, where -1 means the instruction lacks that form. Encode dispatches on the
 * form to a helper that checks the operand's kind and range, then ORs the row's opcode field and
 * the operand into a fixed bit pattern. Every failure returns false with the reason in `error`.
 */
#include "AsmInstructions.h"

#include <unordered_map>

namespace fw::assembler {

namespace {

// A table field holding -1 means the instruction lacks that form; every check in this file tests
// the field with ">= 0".
constexpr int kNo = -1;

// name, memory, immediate, bit, fixed, jump, store, withA
const stInstruction kInstructions[] = {
    {"MOV", 0, 0, kNo, kNo, kNo, 1, true},
    {"ADD", 2, 1, kNo, kNo, kNo, kNo, true},
    {"ADDM", 3, kNo, kNo, kNo, kNo, kNo, true},
    {"ADC", 4, 2, kNo, kNo, kNo, kNo, true},
    {"ADCM", 5, kNo, kNo, kNo, kNo, kNo, true},
    {"SUB", 6, 3, kNo, kNo, kNo, kNo, true},
    {"SUBM", 7, kNo, kNo, kNo, kNo, kNo, true},
    {"SBC", 8, 4, kNo, kNo, kNo, kNo, true},
    {"SBCM", 9, kNo, kNo, kNo, kNo, kNo, true},
    {"AND", 10, 5, kNo, kNo, kNo, kNo, true},
    {"ANDM", 11, kNo, kNo, kNo, kNo, kNo, true},
    {"OR", 12, 6, kNo, kNo, kNo, kNo, true},
    {"ORM", 13, kNo, kNo, kNo, kNo, kNo, true},
    {"XOR", 14, 7, kNo, kNo, kNo, kNo, true},
    {"XORM", 15, kNo, kNo, kNo, kNo, kNo, true},
    {"CPL", 16, kNo, kNo, kNo, kNo, kNo, false},
    {"CPLA", 17, kNo, kNo, kNo, kNo, kNo, false},
    {"INC", 18, kNo, kNo, kNo, kNo, kNo, false},
    {"INCA", 19, kNo, kNo, kNo, kNo, kNo, false},
    {"DEC", 20, kNo, kNo, kNo, kNo, kNo, false},
    {"DECA", 21, kNo, kNo, kNo, kNo, kNo, false},
    {"RR", 22, kNo, kNo, kNo, kNo, kNo, false},
    {"RRA", 23, kNo, kNo, kNo, kNo, kNo, false},
    {"RRC", 24, kNo, kNo, kNo, kNo, kNo, false},
    {"RRCA", 25, kNo, kNo, kNo, kNo, kNo, false},
    {"RL", 26, kNo, kNo, kNo, kNo, kNo, false},
    {"RLA", 27, kNo, kNo, kNo, kNo, kNo, false},
    {"RLC", 28, kNo, kNo, kNo, kNo, kNo, false},
    {"RLCA", 29, kNo, kNo, kNo, kNo, kNo, false},
    {"SWAP", 30, kNo, kNo, kNo, kNo, kNo, false},
    {"SWAPA", 31, kNo, kNo, kNo, kNo, kNo, false},
    {"CLR", 32, kNo, 1, kNo, kNo, kNo, false},
    {"SET", 33, kNo, 0, kNo, kNo, kNo, false},
    {"SZ", 34, kNo, 2, kNo, kNo, kNo, false},
    {"SZA", 35, kNo, kNo, kNo, kNo, kNo, false},
    {"SNZ", kNo, kNo, 3, kNo, kNo, kNo, false},
    {"SIZ", 36, kNo, kNo, kNo, kNo, kNo, false},
    {"SIZA", 37, kNo, kNo, kNo, kNo, kNo, false},
    {"SDZ", 38, kNo, kNo, kNo, kNo, kNo, false},
    {"SDZA", 39, kNo, kNo, kNo, kNo, kNo, false},
    {"TABRDC", 40, kNo, kNo, kNo, kNo, kNo, false},
    {"TABRDL", 41, kNo, kNo, kNo, kNo, kNo, false},
    {"DAA", 42, kNo, kNo, kNo, kNo, kNo, false},
    {"JMP", kNo, kNo, kNo, kNo, 0x2000, kNo, false},
    {"CALL", kNo, kNo, kNo, kNo, 0x3000, kNo, false},
    {"RET", kNo, 8, kNo, 0x0003, kNo, kNo, true},
    {"RETI", kNo, kNo, kNo, 0x0004, kNo, kNo, false},
    {"NOP", kNo, kNo, kNo, 0x0000, kNo, kNo, false},
    {"HALT", kNo, kNo, kNo, 0x0002, kNo, kNo, false},
};

// The word for "CLR WDT" (Syntax::Wdt); no table field holds it, so it is kept apart from CLR's
// [m] and [m].i forms.
constexpr std::uint16_t kClearWatchdog = 0x0001;

// Built once, on the first call; a function-local static is initialised thread-safely. The keys
// are string_views into the table's string literals, which live as long as the program, and
// lookups are case-sensitive.
const std::unordered_map<std::string_view, int>& InstructionIndex() {
  static const std::unordered_map<std::string_view, int> index = [] {
    std::unordered_map<std::string_view, int> map;
    for (int i = 0; i < static_cast<int>(std::size(kInstructions)); ++i)
      map.emplace(kInstructions[i].name, i);
    return map;
  }();
  return index;
}

// CLR is the only instruction with a WDT form, and no table field marks it, so it is recognised by
// its name.
bool IsClear(const stInstruction& instruction) { return std::string_view(instruction.name) == "CLR"; }

// "a number or a data address": what a form with these encodings takes.
std::string Wanted(bool number, bool data, bool bit, bool address) {
  // Kinds are listed in a fixed order: program address, number, data address, bit. For example,
  // (true, true, false, false) gives "a number or a data address", and all false gives "".
  std::string text;
  const auto add = [&text](const char* kind) { text += (text.empty() ? "" : " or ") + std::string(kind); };
  if (address) add("a program address");
  if (number) add("a number");
  if (data) add("a data address");
  if (bit) add("a bit");
  return text;
}

// "wrong kind of operand: SNZ takes a bit, not a data address".
bool WrongKind(const std::string& name, const std::string& wanted, ValueKind got, std::string& error) {
  // Always returns false, so callers can write "return WrongKind(...)".
  error = "wrong kind of operand: " + name + " takes " + wanted + ", not " + KindName(got);
  return false;
}

// Both the [m] and [m].i forms carry an 8-bit address in the low byte, so only 0..0FFH is
// accepted. Only the value is checked here; each caller checks the kind. For example, 100H gives
// "data address 100H is not 00H..0FFH".
bool DataAddress(const stValue& value, std::int32_t& address, std::string& error) {
  if (value.value < 0 || value.value > 0xFF) {
    error = "value out of range: data address " + HexText(value.value) + " is not 00H..0FFH";
    return false;
  }
  address = value.value;
  return true;
}

// A program address counts as a number, so a code label can serve as an immediate or a DC value;
// data addresses and bits do not.
bool IsNumber(ValueKind kind) { return kind == ValueKind::Number || kind == ValueKind::Program; }

// Handles the operand form without "A,". Jumps are tried first and accept any numeric operand.
// Otherwise the operand's kind picks the memory form (Data) or the bit form (Bit); any other kind,
// or a form the row lacks, falls through to the error.
bool EncodeOperand(const stInstruction& instruction, const stValue& operand, std::uint16_t& word,
                   std::string& error) {
  std::int32_t address = 0;
  if (instruction.jump >= 0) {
    if (!IsNumber(operand.kind)) return WrongKind(instruction.name, "a program address", operand.kind, error);
    if (operand.value < 0 || operand.value > 0xFFF) {
      error = "value out of range: program address " + HexText(operand.value) + " is not 000H..0FFFH";
      return false;
    }
    // A 12-bit target is ORed into the prefix: JMP 123H gives 2000H | 123H = 2123H.
    word = static_cast<std::uint16_t>(instruction.jump | operand.value);
    return true;
  }
  if (operand.kind == ValueKind::Data && instruction.memory >= 0) {
    if (!DataAddress(operand, address, error)) return false;
    // INC [40H]: memory 18 (12H) gives 8000H | 1200H | 40H = 9240H.
    word = static_cast<std::uint16_t>(0x8000 | instruction.memory << 8 | address);
    return true;
  }
  if (operand.kind == ValueKind::Bit && instruction.bit >= 0) {
    if (!DataAddress(operand, address, error)) return false;
    // SET [20H].3: bit 0 gives 4000H | 0 | 300H | 20H = 4320H; operand.bit goes to bits 8..10 as
    // the evaluator produced it.
    word = static_cast<std::uint16_t>(0x4000 | instruction.bit << 11 | operand.bit << 8 | address);
    return true;
  }
  // Number and program address are left out of the wanted kinds: any row with a jump form has
  // returned above.
  return WrongKind(instruction.name, Wanted(false, instruction.memory >= 0, instruction.bit >= 0, false),
                   operand.kind, error);
}

// Handles the forms "A,[m]" and "A,x"; a data operand picks the memory form, and any numeric
// operand picks the immediate form. For ADDM with a number, the message reads "ADDM takes a data
// address after A, not a number".
bool EncodeWithA(const stInstruction& instruction, const stValue& operand, std::uint16_t& word,
                 std::string& error) {
  std::int32_t address = 0;
  if (operand.kind == ValueKind::Data && instruction.memory >= 0) {
    if (!DataAddress(operand, address, error)) return false;
    word = static_cast<std::uint16_t>(0x8000 | instruction.memory << 8 | address);
    return true;
  }
  if (IsNumber(operand.kind) && instruction.immediate >= 0) {
    // Both signed and unsigned bytes are accepted; the mask then turns -1 into FFH. So ADD A,-1
    // (immediate 1) gives 1000H | 100H | FFH = 11FFH.
    if (operand.value < -128 || operand.value > 255) {
      error = "value out of range: " + std::to_string(operand.value) + " is not an 8-bit operand (-128..255)";
      return false;
    }
    word = static_cast<std::uint16_t>(0x1000 | instruction.immediate << 8 | (operand.value & 0xFF));
    return true;
  }
  return WrongKind(instruction.name,
                   Wanted(instruction.immediate >= 0, instruction.memory >= 0, false, false) + " after A",
                   operand.kind, error);
}

}  // namespace

// Returns -1, the same marker the table uses, for an unknown mnemonic.
int FindInstruction(std::string_view name) {
  const auto& index = InstructionIndex();
  const auto found = index.find(name);
  return found == index.end() ? -1 : found->second;
}

// `index` must be one that FindInstruction returned, not -1; it is used without a bounds check.
const stInstruction& Instruction(int index) { return kInstructions[index]; }

// A row with withA never has the bare Value form, so "MOV [m]" is refused even though MOV has a
// memory opcode. Word belongs to DC, not to any instruction, and EncodeWord handles it.
bool HasSyntax(const stInstruction& instruction, Syntax syntax) {
  switch (syntax) {
    case Syntax::None: return instruction.fixed >= 0;
    case Syntax::Value:
      return !instruction.withA && (instruction.memory >= 0 || instruction.bit >= 0 || instruction.jump >= 0);
    case Syntax::AValue: return instruction.withA;
    case Syntax::ValueA: return instruction.store >= 0;
    case Syntax::Wdt: return IsClear(instruction);
    case Syntax::Word: return false;
  }
  return false;
}

std::string FormsOf(const stInstruction& instruction) {
  const std::string name = instruction.name;
  std::string forms;
  const auto add = [&forms, &name](const std::string& operands) {
    forms += (forms.empty() ? "" : " | ") + name + operands;
  };
  if (instruction.fixed >= 0) add("");
  if (instruction.withA && instruction.immediate >= 0) add(" A,x");
  if (instruction.withA && instruction.memory >= 0) add(" A,[m]");
  if (instruction.store >= 0) add(" [m],A");
  if (!instruction.withA && instruction.memory >= 0) add(" [m]");
  if (instruction.bit >= 0) add(" [m].i");
  if (instruction.jump >= 0) add(" addr");
  if (IsClear(instruction)) add(" WDT");
  return forms;
}

// Encode does not check HasSyntax itself; it assumes `syntax` is a form the row has. For None and
// Wdt, `operand` is not read.
bool Encode(const stInstruction& instruction, Syntax syntax, const stValue& operand, std::uint16_t& word,
            std::string& error) {
  switch (syntax) {
    case Syntax::None: word = static_cast<std::uint16_t>(instruction.fixed); return true;
    case Syntax::Wdt: word = kClearWatchdog; return true;
    case Syntax::Value: return EncodeOperand(instruction, operand, word, error);
    case Syntax::AValue: return EncodeWithA(instruction, operand, word, error);
    case Syntax::ValueA: {
      std::int32_t address = 0;
      if (operand.kind != ValueKind::Data)
        return WrongKind(instruction.name, "a data address before A", operand.kind, error);
      if (!DataAddress(operand, address, error)) return false;
      // MOV [40H],A: store 1 gives 8000H | 100H | 40H = 8140H.
      word = static_cast<std::uint16_t>(0x8000 | instruction.store << 8 | address);
      return true;
    }
    case Syntax::Word: return EncodeWord(operand, word, error);
  }
  return false;
}

// Unlike the A,x immediate, a DC value may not be negative; it must fit 0..0FFFFH as an unsigned
// word.
bool EncodeWord(const stValue& operand, std::uint16_t& word, std::string& error) {
  if (!IsNumber(operand.kind)) return WrongKind("DC", "a number", operand.kind, error);
  if (operand.value < 0 || operand.value > 0xFFFF) {
    error = "value out of range: DC value " + HexText(operand.value) + " is not 0..0FFFFH";
    return false;
  }
  word = static_cast<std::uint16_t>(operand.value);
  return true;
}

// Returns "" for a value outside the four named kinds.
const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Number: return "a number";
    case ValueKind::Program: return "a program address";
    case ValueKind::Data: return "a data address";
    case ValueKind::Bit: return "a bit";
  }
  return "";
}

// Digits are built from the lowest nibble up. A leading 0 is added when there is one digit or the
// first digit is a letter: 255 gives "0FFH", 5 gives "05H" and 300H gives "300H". Negative values
// come back in decimal, without "H".
std::string HexText(std::int64_t value) {
  if (value < 0) return std::to_string(value);
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (text.size() < 2 || text.front() > '9') text.insert(text.begin(), '0');
  return text + "H";
}

}  // namespace fw::assembler
