// The instruction set: each mnemonic's operand forms and their encoding
// (docs/chip-reference.md, the instruction set).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "AsmModule.h"

namespace fw::assembler {

struct stInstruction {
  const char* name;
  int memory;     // o of "1ooo oooo mmmmmmmm" for the [m] or A,[m] form; -1: none
  int immediate;  // o of "0001 oooo xxxxxxxx" for the A,x form; -1: none
  int bit;        // oo of "010o oiii mmmmmmmm" for the [m].i form; -1: none
  int fixed;      // the word of the form without operands; -1: none
  int jump;       // 2000H or 3000H for "addr"; -1: none
  int store;      // o of "1ooo oooo mmmmmmmm" for the [m],A form; -1: none
  bool withA;     // its operands start with "A,"
};

// The instruction of an upper-case mnemonic; -1 when it is none.
int FindInstruction(std::string_view name);
const stInstruction& Instruction(int index);

// Whether the instruction has the form the operands are written in.
bool HasSyntax(const stInstruction& instruction, Syntax syntax);
// "MOV A,x | MOV A,[m] | MOV [m],A": the forms, for a message.
std::string FormsOf(const stInstruction& instruction);

// The word of an instruction written with `syntax` whose operand has the value given (ignored for
// the forms without one), or of a DC value; false with the reason.
bool Encode(const stInstruction& instruction, Syntax syntax, const stValue& operand, std::uint16_t& word,
            std::string& error);
bool EncodeWord(const stValue& operand, std::uint16_t& word, std::string& error);

// "a number", "a program address", "a data address", "a bit".
const char* KindName(ValueKind kind);
// 0FFH, 300H; negative values in decimal.
std::string HexText(std::int64_t value);

}  // namespace fw::assembler
