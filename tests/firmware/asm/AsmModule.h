// One assembled source file (a module): its sections, symbols and the words
// it asks for, with every operand kept as an expression the linker evaluates
// once the sections have their addresses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw::assembler {

// The kind of a value: what an operand of an instruction may be.
enum class ValueKind : std::uint8_t { Number, Program, Data, Bit };

struct stValue {
  ValueKind kind = ValueKind::Number;
  std::int32_t value = 0;  // the number, the word address or the data address
  int bit = 0;             // Bit: the bit number
};

enum class ExprOp : std::uint8_t {
  Number,  // value
  Symbol,  // value: the module's symbol index
  Negate,
  Not,
  Low,
  High,
  Offset,
  Multiply,
  Divide,
  Modulo,
  Add,
  Subtract,
  ShiftLeft,
  ShiftRight,
  And,
  Xor,
  Or,
  Memory,  // [a]
  BitOf,   // a.b
  // Conditions (IF): 1 or 0.
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  LogicAnd,
  LogicOr,
};

struct stExprNode {
  ExprOp op = ExprOp::Number;
  std::int32_t a = -1;  // operand nodes
  std::int32_t b = -1;
  std::int32_t value = 0;
};

enum class SymbolKind : std::uint8_t { Undefined, Label, Equ, Extern };

// Where the linker stands with a symbol whose value it computes (EQU, EXTERN).
enum class EvalState : std::uint8_t { NotYet, Busy, Done, Failed };

struct stSymbol {
  std::string_view name;  // upper case
  SymbolKind kind = SymbolKind::Undefined;
  int section = -1;                          // Label
  int offset = 0;                            // Label
  int expr = -1;                             // Equ
  ValueKind externKind = ValueKind::Number;  // Extern: near, byte or bit
  int file = -1;                             // where it is defined (EQU, label, EXTERN)
  int line = 0;
  bool isPublic = false;
  int publicFile = -1;
  int publicLine = 0;
  // Filled by the linker.
  EvalState state = EvalState::NotYet;
  stValue value;
  int targetModule = -1;  // Extern: the module and symbol that make it public
  int targetSymbol = -1;
};

struct stSection {
  std::string_view name;  // upper case
  bool code = true;
  int atExpr = -1;  // the "at" address's expression; -1: placed by the linker
  int size = 0;     // words or bytes
  int file = -1;    // where it begins
  int line = 0;
  int address = -1;  // filled by the linker
};

// The operands an instruction is written with.
enum class Syntax : std::uint8_t {
  None,    // NOP
  Value,   // INC x
  AValue,  // ADD A, x
  ValueA,  // MOV x, A
  Wdt,     // CLR WDT
  Word,    // a DC value
};

// One program word: an instruction or a DC value.
struct stItem {
  std::uint8_t mnemonic = 0;  // Mnemonic
  Syntax syntax = Syntax::None;
  int section = 0;
  int offset = 0;
  int expr = -1;
  int file = 0;
  int line = 0;
};

struct stModule {
  std::string name;    // the source file's name without folder and extension, upper case
  std::string source;  // the source file as the project lists it
  std::vector<stExprNode> nodes;
  std::vector<stSymbol> symbols;
  std::unordered_map<std::string_view, int> symbolIndex;
  std::vector<stSection> sections;
  std::vector<stItem> items;

  // The index of a symbol, added undefined when it is new.
  int SymbolIndex(std::string_view symbolName);
};

inline int stModule::SymbolIndex(std::string_view symbolName) {
  const auto [it, added] = symbolIndex.try_emplace(symbolName, static_cast<int>(symbols.size()));
  if (added) {
    symbols.emplace_back();
    symbols.back().name = symbolName;
  }
  return it->second;
}

}  // namespace fw::assembler
