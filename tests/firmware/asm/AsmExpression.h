// The value of an expression, with its kind (number, program address, data
// address, bit), as the assembly language computes it.
#pragma once

#include <string>
#include <vector>

#include "AsmModule.h"

namespace fw::assembler {

// Gives the value of a module's symbol; false with the reason, or with an empty
// reason when the failure was reported already.
class ISymbolResolver {
 public:
  virtual ~ISymbolResolver() = default;
  virtual bool Resolve(int symbol, stValue& value, std::string& error) = 0;
};

// Evaluates node `index` of `nodes`; false with the reason (empty: reported already).
bool Evaluate(const std::vector<stExprNode>& nodes, int index, ISymbolResolver& symbols, stValue& value,
              std::string& error);

}  // namespace fw::assembler
