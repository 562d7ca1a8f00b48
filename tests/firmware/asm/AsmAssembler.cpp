/*
 * Assembles one source module into an stModule, which holds its symbols, sections, items
 * (instructions and DC words) and the expression nodes they refer to. CModuleAssembler walks each
 * file's lines. It keeps IF/IFDEF/IFNDEF blocks, recurses into includes, substitutes #define
 * texts, and splits statements into labels, directives and instructions. CExpressionParser turns
 * operands into nodes appended to module.nodes, and items keep only their root node. Values are
 * evaluated at this point only for IF conditions and DUP counts, through CEarlyResolver, which
 * accepts only EQU numbers defined above. Errors are collected in stBuildContext and assembly
 * carries on after them.
 */
#include "AsmAssembler.h"

#include <unordered_map>
#include <utility>

#include "AsmExpression.h"
#include "AsmInstructions.h"

namespace fw::assembler {

namespace {

// How deep a #define's text is read again for defines.
constexpr int kDefineLevels = 16;
// How deep includes nest.
constexpr int kIncludeLevels = 32;

bool IsPunct(const stToken& token, char punct) {
  return token.kind == TokenKind::Punct && token.punct == punct;
}
bool IsWord(const stToken& token, Keyword keyword) {
  return token.kind == TokenKind::Name && token.keyword == keyword;
}
// A mnemonic or a directive.
bool IsStatementWord(const stToken& token) {
  // A token is a mnemonic when it has an instruction index of 0 or more.
  return token.kind == TokenKind::Name && (token.instruction >= 0 || IsDirective(token.keyword));
}

// A string is quoted so that an error tells a string operand apart from a name.
std::string Describe(const stToken& token) {
  if (token.kind == TokenKind::String) return "'" + std::string(token.text) + "'";
  return std::string(token.text);
}

// tokens points into the defining file's own token array. file and line give the place of the
// first definition for redefinition errors.
struct stDefine {
  const stToken* tokens = nullptr;
  std::uint32_t count = 0;
  int file = 0;
  int line = 0;
};

// Two definitions count as the same when their token kinds and texts match one for one.
bool SameTokens(const stToken* a, std::uint32_t aCount, const stToken* b, std::uint32_t bCount) {
  if (aCount != bCount) return false;
  for (std::uint32_t i = 0; i < aCount; ++i)
    if (a[i].kind != b[i].kind || a[i].text != b[i].text) return false;
  return true;
}

// Parses one expression of a statement's tokens into the module's nodes; a
// condition (IF) takes comparisons and && and || too.
class CExpressionParser {
 public:
  // pos is held by reference, so the caller's position moves past the expression and it can go on
  // with the tokens after it.
  CExpressionParser(stModule& module, const stToken* tokens, int count, int& pos, bool condition = false)
      : m_module(module), m_tokens(tokens), m_count(count), m_pos(pos), m_condition(condition) {}

  // The root node; -1 with the reason in error.
  int Parse(std::string& error) {
    // Nodes added before an error stay in module.nodes, but the root is not returned.
    m_error.clear();
    const int root = m_condition ? ParseLogic() : ParseOr();
    error = m_error;
    return m_error.empty() ? root : -1;
  }

 private:
  const stToken* Peek() const { return m_pos < m_count ? &m_tokens[m_pos] : nullptr; }

  bool TakePunct(char punct) {
    const stToken* token = Peek();
    if (token && IsPunct(*token, punct)) {
      ++m_pos;
      return true;
    }
    return false;
  }

  bool TakeWord(Keyword word) {
    const stToken* token = Peek();
    if (token && IsWord(*token, word)) {
      ++m_pos;
      return true;
    }
    return false;
  }

  // Once an error is recorded, no node is appended and -1 is passed upward.
  int Node(ExprOp op, int a, int b = -1, std::int32_t value = 0) {
    if (!m_error.empty()) return -1;
    stExprNode node;
    node.op = op;
    node.a = a;
    node.b = b;
    node.value = value;
    m_module.nodes.push_back(node);
    return static_cast<int>(m_module.nodes.size()) - 1;
  }

  // Only the first error is kept.
  int Fail(std::string text) {
    if (m_error.empty()) m_error = std::move(text);
    return -1;
  }

  // A binary level: operands of `next`, joined by the operators `match` finds.
  template <typename Next, typename Match>
  int Level(Next next, Match match) {
    int left = (this->*next)();
    while (m_error.empty()) {
      const ExprOp op = match();
      if (op == ExprOp::Number) break;
      const int right = (this->*next)();
      left = Node(op, left, right);
    }
    return left;
  }

  // && and || bind alike, from the left.
  int ParseLogic() {
    return Level(&CExpressionParser::ParseComparison, [this] {
      if (TakePunct(kLogicAnd)) return ExprOp::LogicAnd;
      if (TakePunct(kLogicOr)) return ExprOp::LogicOr;
      return ExprOp::Number;
    });
  }
  int ParseComparison() {
    return Level(&CExpressionParser::ParseOr, [this] {
      if (TakePunct(kEqual)) return ExprOp::Equal;
      if (TakePunct(kNotEqual)) return ExprOp::NotEqual;
      if (TakePunct(kLessOrEqual)) return ExprOp::LessOrEqual;
      if (TakePunct(kGreaterOrEqual)) return ExprOp::GreaterOrEqual;
      if (TakePunct('<')) return ExprOp::Less;
      if (TakePunct('>')) return ExprOp::Greater;
      return ExprOp::Number;
    });
  }
  int ParseOr() {
    return Level(&CExpressionParser::ParseXor,
                 [this] { return TakePunct('|') || TakeWord(Keyword::Or) ? ExprOp::Or : ExprOp::Number; });
  }
  int ParseXor() {
    return Level(&CExpressionParser::ParseAnd,
                 [this] { return TakePunct('^') || TakeWord(Keyword::Xor) ? ExprOp::Xor : ExprOp::Number; });
  }
  int ParseAnd() {
    return Level(&CExpressionParser::ParseShift,
                 [this] { return TakePunct('&') || TakeWord(Keyword::And) ? ExprOp::And : ExprOp::Number; });
  }
  int ParseShift() {
    return Level(&CExpressionParser::ParseSum, [this] {
      if (TakePunct(kShiftLeft) || TakeWord(Keyword::Shl)) return ExprOp::ShiftLeft;
      if (TakePunct(kShiftRight) || TakeWord(Keyword::Shr)) return ExprOp::ShiftRight;
      return ExprOp::Number;
    });
  }
  int ParseSum() {
    return Level(&CExpressionParser::ParseProduct, [this] {
      if (TakePunct('+')) return ExprOp::Add;
      if (TakePunct('-')) return ExprOp::Subtract;
      return ExprOp::Number;
    });
  }
  int ParseProduct() {
    return Level(&CExpressionParser::ParseUnary, [this] {
      if (TakePunct('*')) return ExprOp::Multiply;
      if (TakePunct('/')) return ExprOp::Divide;
      if (TakePunct('%') || TakeWord(Keyword::Mod)) return ExprOp::Modulo;
      return ExprOp::Number;
    });
  }

  // Prefix operators nest from the right, so - ~x is Negate(Not(x)). They bind tighter than any
  // binary operator, so LOW x + 1 is (LOW x) + 1.
  int ParseUnary() {
    ExprOp op = ExprOp::Number;
    if (TakePunct('-'))
      op = ExprOp::Negate;
    else if (TakePunct('~'))
      op = ExprOp::Not;
    else if (TakeWord(Keyword::Low))
      op = ExprOp::Low;
    else if (TakeWord(Keyword::High))
      op = ExprOp::High;
    else if (TakeWord(Keyword::Offset))
      op = ExprOp::Offset;
    if (op == ExprOp::Number) return ParsePostfix();
    const int operand = ParseUnary();
    return Node(op, operand);
  }

  // Only one '.' is taken, and the bit number is a primary, so x.3 and x.(n+1) are accepted.
  int ParsePostfix() {
    const int primary = ParsePrimary();
    if (!TakePunct('.')) return primary;
    const int bit = ParsePrimary();
    return Node(ExprOp::BitOf, primary, bit);
  }

  int ParsePrimary() {
    const stToken* token = Peek();
    if (!token) return Fail("syntax error: an operand is missing");
    ++m_pos;
    switch (token->kind) {
      case TokenKind::Number: return Node(ExprOp::Number, -1, -1, token->number);
      case TokenKind::Name:
        if (IsReserved(*token)) return Fail("syntax error: unexpected " + Describe(*token));
        // A name becomes a Symbol node that holds its index as SymbolIndex gives it, whether it
        // has been defined yet or not.
        return Node(ExprOp::Symbol, -1, -1, m_module.SymbolIndex(token->text));
      case TokenKind::Punct:
        if (token->punct == '(' || token->punct == '[') {
          const char close = token->punct == '(' ? ')' : ']';
          // Inside parentheses a condition may use && and || again, but brackets never allow them.
          // Brackets add a Memory node, while parentheses add no node.
          const int inner = m_condition && token->punct == '(' ? ParseLogic() : ParseOr();
          if (!m_error.empty()) return -1;
          if (!TakePunct(close)) return Fail(std::string("syntax error: ") + close + " is missing");
          return token->punct == '(' ? inner : Node(ExprOp::Memory, inner);
        }
        return Fail("syntax error: unexpected " + Describe(*token));
      case TokenKind::Bad:
        // A bad token that starts with a digit is reported as a malformed number rather than a
        // syntax error.
        if (token->text[0] >= '0' && token->text[0] <= '9') return Fail("not a number: " + Describe(*token));
        return Fail("syntax error: unexpected " + Describe(*token));
      case TokenKind::String: return Fail("syntax error: unexpected " + Describe(*token));
    }
    return -1;
  }

  stModule& m_module;
  const stToken* m_tokens;
  int m_count;
  int& m_pos;
  bool m_condition;
  std::string m_error;
};

// The values of symbols a module knows while it is assembled: the numbers of EQUs defined above.
class CEarlyResolver : public ISymbolResolver {
 public:
  // Resolves a name only when it is an EQU defined above whose value is a number. Labels, externs
  // and undefined names fail.
  explicit CEarlyResolver(const stModule& module) : m_module(module) {}

  bool Resolve(int index, stValue& value, std::string& error) override {
    const stSymbol& symbol = m_module.symbols[static_cast<std::size_t>(index)];
    // The depth cap of 64 ends a chain of EQUs that refer to each other. For example, A EQU B,
    // then B EQU A, then IF A fails instead of recursing forever.
    if (symbol.kind != SymbolKind::Equ || m_depth > kDefineLevels * 4) {
      error = "a number defined above is needed here, not " + std::string(symbol.name);
      return false;
    }
    ++m_depth;
    const bool ok = Evaluate(m_module.nodes, symbol.expr, *this, value, error);
    --m_depth;
    if (ok && value.kind != ValueKind::Number) {
      error = "a number defined above is needed here, not " + std::string(symbol.name);
      return false;
    }
    return ok;
  }

 private:
  const stModule& m_module;
  int m_depth = 0;
};

class CModuleAssembler {
 public:
  CModuleAssembler(stBuildContext& build, stModule& module) : m_build(build), m_module(module) {}

  // When the whole file has been read, every PROC still open is reported. Every PUBLIC name that
  // ends up undefined or only EXTERN is reported at its PUBLIC line.
  void Assemble(const stSourceFile& file) {
    AssembleFile(file);
    for (const auto& open : m_procs)
      Error(open.file, open.line, "PROC " + std::string(open.name) + " has no ENDP");
    for (const stSymbol& symbol : m_module.symbols) {
      if (!symbol.isPublic) continue;
      if (symbol.kind == SymbolKind::Undefined)
        Error(symbol.publicFile, symbol.publicLine, std::string(symbol.name) + " is not defined");
      else if (symbol.kind == SymbolKind::Extern)
        Error(symbol.publicFile, symbol.publicLine,
              std::string(symbol.name) + " is EXTERN here: PUBLIC needs its definition");
    }
  }

 private:
  struct stOpenProc {
    std::string_view name;
    int file = 0;
    int line = 0;
  };

  // An IF, IFDEF or IFNDEF block not closed yet.
  struct stOpenBlock {
    std::string directive;
    int file = 0;
    int line = 0;
    bool outerActive = true;  // the lines around the block are assembled
    bool holds = false;       // its condition holds
    bool inElse = false;
    // The IF branch is on when the condition holds and ELSE has not been reached. The ELSE branch
    // is on when it does not hold. An inactive outer block turns both off.
    bool Active() const { return outerActive && holds != inElse; }
  };

  void Error(int file, int line, std::string text) { m_build.Error(file, line, std::move(text)); }
  void Error(std::string text) { Error(m_file, m_line, std::move(text)); }

  void AssembleFile(const stSourceFile& file) {
    m_includeStack.push_back(&file);
    // The depth on entry bounds this file's blocks. ELSE and ENDIF cannot close a block opened in
    // the including file, and blocks left open are reported at the end.
    const std::size_t outerBlocks = m_blocks.size();
    for (const stLine& line : file.lines) {
      m_file = file.index;
      m_line = line.number;
      const stToken* tokens = file.tokens.data() + line.first;
      // Condition lines are handled even inside inactive blocks, so that nesting stays counted
      // while nothing is assembled.
      if (line.kind == LineKind::Statement && tokens[0].kind == TokenKind::Name &&
          IsConditionDirective(tokens[0].keyword)) {
        ConditionLine(tokens, line.count, outerBlocks);
        continue;
      }
      if (!Assembling()) continue;
      switch (line.kind) {
        case LineKind::Statement: Statement(tokens, line.count); break;
        case LineKind::Include: Include(file, line.argument); break;
        case LineKind::Define: Define(line.argument, tokens, line.count); break;
        case LineKind::BadInclude: Error("#include needs a file name in double quotes"); break;
        case LineKind::BadDefine: Error("#define needs a name (without parameters)"); break;
        case LineKind::BadDirective: Error("unknown preprocessor line #" + std::string(line.argument)); break;
      }
      // After END no more lines are read. m_ended stays set, so every including file stops after
      // its include line too.
      if (m_ended) break;
    }
    for (; m_blocks.size() > outerBlocks; m_blocks.pop_back())
      Error(m_blocks.back().file, m_blocks.back().line, m_blocks.back().directive + " without ENDIF");
    m_includeStack.pop_back();
  }

  // --- Conditional assembly: blocks open and close in one file.

  bool Assembling() const { return m_blocks.empty() || m_blocks.back().Active(); }

  void ConditionLine(const stToken* tokens, std::uint32_t count, std::size_t outerBlocks) {
    const Keyword word = tokens[0].keyword;
    const std::string directive(tokens[0].text);
    if (word == Keyword::Else || word == Keyword::Endif) {
      if (m_blocks.size() <= outerBlocks) return Error(directive + " without IF");
      // Extra tokens are reported, but the ELSE or ENDIF still takes effect.
      if (count > 1) Error("syntax error: unexpected " + Describe(tokens[1]));
      stOpenBlock& block = m_blocks.back();
      if (word == Keyword::Endif) return m_blocks.pop_back();
      if (block.inElse)
        return Error("a second ELSE for the " + block.directive + " at " + Where(block.file, block.line));
      block.inElse = true;
      return;
    }
    ++m_build.conditions;
    // A block nested in an inactive one never evaluates its condition, so errors in that condition
    // go unreported.
    stOpenBlock block{directive, m_file, m_line, Assembling()};
    if (block.outerActive) {
      const int holds = ConditionHolds(word, tokens + 1, count - 1);
      // Setting outerActive to false here turns both branches off after an error.
      block.outerActive = holds >= 0;  // a condition in error assembles neither branch
      block.holds = holds > 0;
    }
    m_blocks.push_back(block);
  }

  // 1 or 0; -1 after an error. IFDEF and IFNDEF ask for a #define above; IF's
  // condition is a number (not 0: true) from #defines and EQUs above.
  int ConditionHolds(Keyword word, const stToken* tokens, std::uint32_t count) {
    if (word != Keyword::If) {
      if (count != 1 || tokens[0].kind != TokenKind::Name) {
        Error(std::string(word == Keyword::Ifdef ? "IFDEF" : "IFNDEF") + " needs one name");
        return -1;
      }
      // IFDEF holds when the name has a #define and IFNDEF when it has none. EQU names do not
      // count.
      return (m_defines.count(tokens[0].text) != 0) == (word == Keyword::Ifdef) ? 1 : 0;
    }
    if (count == 0) {
      Error("IF needs a condition");
      return -1;
    }
    if (NeedsExpansion(tokens, count)) {
      m_expanded.clear();
      if (!Expand(tokens, count, 0)) return -1;
      // The expanded tokens live in m_expanded, so m_tokens stays valid only until the next
      // expansion.
      tokens = m_expanded.data();
      count = static_cast<std::uint32_t>(m_expanded.size());
    }
    // m_tokens and m_count are set so that ExpectEnd can describe any tokens left after the
    // condition.
    m_tokens = tokens;
    m_count = static_cast<int>(count);
    int pos = 0;
    std::string error;
    const int root = CExpressionParser(m_module, tokens, m_count, pos, true).Parse(error);
    if (root < 0) {
      Error(error);
      return -1;
    }
    if (!ExpectEnd(pos)) return -1;
    CEarlyResolver symbols(m_module);
    stValue value;
    if (!Evaluate(m_module.nodes, root, symbols, value, error)) {
      Error("IF condition: " + error);
      return -1;
    }
    if (value.kind != ValueKind::Number) {
      Error(std::string("IF condition: a number is needed, not ") + KindName(value.kind));
      return -1;
    }
    return value.value != 0 ? 1 : 0;
  }

  void Include(const stSourceFile& from, std::string_view name) {
    const std::string wanted(name);
    // Looks first in the including file's folder, then at the name as given.
    const stSourceFile* file = m_build.sources.Load(FolderOf(from.path) + wanted);
    if (!file) file = m_build.sources.Load(wanted);
    if (!file) return Error("cannot read include file \"" + std::string(name) + "\"");
    // The file is compared with each file now being assembled, so a file that includes itself,
    // directly or through others, is refused.
    for (const stSourceFile* open : m_includeStack)
      if (open == file) return Error("\"" + std::string(name) + "\" includes itself");
    if (m_includeStack.size() >= kIncludeLevels) return Error("includes nest too deep");
    // AssembleFile overwrites m_file and m_line, so the caller's position is restored on return.
    const int file0 = m_file, line0 = m_line;
    AssembleFile(*file);
    m_file = file0;
    m_line = line0;
  }

  // The first definition is kept. A definition repeated with the same text is accepted without a
  // message; one with different text is reported, and the first text stays.
  void Define(std::string_view name, const stToken* tokens, std::uint32_t count) {
    stDefine define{tokens, count, m_file, m_line};
    const auto [it, added] = m_defines.try_emplace(name, define);
    if (added) return;
    const stDefine& first = it->second;
    if (!SameTokens(first.tokens, first.count, tokens, count))
      Error("#define " + std::string(name) + " is defined again with another text (first at " + Where(first) +
            ")");
  }

  std::string Where(const stDefine& define) const { return Where(define.file, define.line); }
  std::string Where(int file, int line) const {
    return m_build.sources.File(file).path + ":" + std::to_string(line);
  }

  // The tokens with every defined name replaced by its text; false after an error.
  bool Expand(const stToken* tokens, std::uint32_t count, int level) {
    for (std::uint32_t i = 0; i < count; ++i) {
      const stToken& token = tokens[i];
      if (token.kind == TokenKind::Name) {
        const auto found = m_defines.find(token.text);
        if (found != m_defines.end()) {
          if (level >= kDefineLevels) {
            Error("#define " + std::string(token.text) + " nests more than 16 levels");
            return false;
          }
          if (!Expand(found->second.tokens, found->second.count, level + 1)) return false;
          continue;
        }
      }
      m_expanded.push_back(token);
    }
    return true;
  }

  // Without a defined name in the line, the source tokens are used as they are and nothing is
  // copied.
  bool NeedsExpansion(const stToken* tokens, std::uint32_t count) const {
    if (m_defines.empty()) return false;
    for (std::uint32_t i = 0; i < count; ++i)
      if (tokens[i].kind == TokenKind::Name && m_defines.count(tokens[i].text)) return true;
    return false;
  }

  void Statement(const stToken* tokens, std::uint32_t count) {
    if (NeedsExpansion(tokens, count)) {
      m_expanded.clear();
      if (!Expand(tokens, count, 0)) return;
      tokens = m_expanded.data();
      count = static_cast<std::uint32_t>(m_expanded.size());
      // A line made only of names defined with empty text is left with nothing to assemble.
      if (count == 0) return;
    }
    m_tokens = tokens;
    m_count = static_cast<int>(count);
    ParseStatement();
  }

  // A directive that may follow a name without a colon.
  bool IsNamingDirective(int pos) const {
    if (pos >= m_count) return false;
    const stToken& token = m_tokens[pos];
    if (IsPunct(token, '.')) return pos + 1 < m_count && IsWord(m_tokens[pos + 1], Keyword::Section);
    if (token.kind != TokenKind::Name) return false;
    const Keyword word = token.keyword;
    return word == Keyword::Equ || word == Keyword::Proc || word == Keyword::Endp || word == Keyword::Db ||
           word == Keyword::Dc;
  }

  void ParseStatement() {
    std::string_view label;
    int pos = 0;
    // Either "name:" (the statement starts at token 2) or a name that is not a mnemonic or
    // directive, followed by a naming directive (the statement starts at token 1).
    if (m_count >= 2 && m_tokens[0].kind == TokenKind::Name && IsPunct(m_tokens[1], ':')) {
      pos = 2;
    } else if (m_tokens[0].kind == TokenKind::Name && !IsStatementWord(m_tokens[0]) && IsNamingDirective(1)) {
      pos = 1;
    }
    if (pos > 0) {
      label = m_tokens[0].text;
      if (IsReserved(m_tokens[0])) return Error(std::string(label) + " is a reserved word");
    }
    // A label alone on a line marks the current place.
    if (pos == m_count) return DefineLabel(label);
    const stToken& word = m_tokens[pos];
    if (IsPunct(word, '.') && pos + 1 < m_count && IsWord(m_tokens[pos + 1], Keyword::Section))
      return Section(label, pos + 2);
    if (word.kind != TokenKind::Name) return Error("syntax error: unexpected " + Describe(word));
    // Directives define their name themselves, for example as an EQU or PROC, or as a label for
    // PUBLIC, EXTERN and END.
    if (IsDirective(word.keyword)) return DirectiveLine(word.keyword, label, pos + 1);
    if (word.instruction >= 0) {
      // The label is defined before the item is added, so it gets the offset of this instruction.
      DefineLabel(label);
      return InstructionLine(word.instruction, pos + 1);
    }
    std::string text = "unknown mnemonic or directive: " + std::string(word.text);
    // For example, "loop NOP" gets the hint, because NOP follows the unknown word.
    if (pos + 1 < m_count && IsStatementWord(m_tokens[pos + 1]))
      text += " (a label needs a colon before an instruction)";
    Error(text);
  }

  void DirectiveLine(Keyword directive, std::string_view name, int pos) {
    switch (directive) {
      case Keyword::Equ: return Equ(name, pos);
      case Keyword::Proc: return Proc(name, pos);
      case Keyword::Endp: return Endp(name, pos);
      case Keyword::Public: DefineLabel(name); return Public(pos);
      case Keyword::Extern: DefineLabel(name); return Extern(pos);
      case Keyword::Db: return Db(name, pos);
      case Keyword::Dc: return Dc(name, pos);
      case Keyword::End:
        DefineLabel(name);
        m_ended = true;
        ExpectEnd(pos);
        return;
      // Any other keyword does nothing on this path.
      default: return;
    }
  }

  bool ExpectEnd(int pos) {
    if (pos >= m_count) return true;
    Error("syntax error: unexpected " + Describe(m_tokens[pos]));
    return false;
  }

  bool TakeComma(int& pos) const {
    if (pos >= m_count || !IsPunct(m_tokens[pos], ',')) return false;
    ++pos;
    return true;
  }

  int ParseExpression(int& pos) {
    std::string error;
    CExpressionParser parser(m_module, m_tokens, m_count, pos);
    const int root = parser.Parse(error);
    if (root < 0) Error(error);
    return root;
  }

  // Defines a symbol here; -1 (reported) when the name is defined already.
  int DefineSymbol(std::string_view name, SymbolKind kind) {
    const int index = m_module.SymbolIndex(name);
    stSymbol& symbol = m_module.symbols[static_cast<std::size_t>(index)];
    if (symbol.kind != SymbolKind::Undefined) {
      Error(std::string(name) + " is defined twice (first at " + Where(symbol.file, symbol.line) + ")");
      return -1;
    }
    symbol.kind = kind;
    symbol.file = m_file;
    symbol.line = m_line;
    return index;
  }

  stSection* Current() {
    return m_section < 0 ? nullptr : &m_module.sections[static_cast<std::size_t>(m_section)];
  }

  // A label at the current place of the current section.
  void DefineLabel(std::string_view name) {
    if (name.empty()) return;
    if (!Current()) return Error("label " + std::string(name) + " outside a section");
    const int index = DefineSymbol(name, SymbolKind::Label);
    if (index < 0) return;
    stSymbol& symbol = m_module.symbols[static_cast<std::size_t>(index)];
    symbol.section = m_section;
    // A label's offset is the section's size so far. Size counts one per item in code and one per
    // reserved byte in data.
    symbol.offset = Current()->size;
  }

  void Equ(std::string_view name, int pos) {
    if (name.empty()) return Error("EQU needs a name");
    // The expression is stored unevaluated as a node root. CEarlyResolver evaluates it only when
    // an IF or DUP needs it.
    const int expr = ParseExpression(pos);
    if (expr < 0 || !ExpectEnd(pos)) return;
    const int index = DefineSymbol(name, SymbolKind::Equ);
    if (index >= 0) m_module.symbols[static_cast<std::size_t>(index)].expr = expr;
  }

  void Section(std::string_view name, int pos) {
    if (name.empty()) return Error(".section needs a name");
    int at = -1;
    if (pos < m_count && IsWord(m_tokens[pos], Keyword::At)) {
      ++pos;
      at = ParseExpression(pos);
      if (at < 0) return;
    }
    if (pos >= m_count || m_tokens[pos].kind != TokenKind::String)
      return Error(".section needs its type, 'code' or 'data'");
    const std::string_view type = m_tokens[pos].text;
    // The type is compared without regard to case by setting the ASCII lower-case bit, so 'CODE'
    // and 'Code' both match.
    const bool code = type.size() == 4 && (type[0] | 0x20) == 'c' && (type[1] | 0x20) == 'o' &&
                      (type[2] | 0x20) == 'd' && (type[3] | 0x20) == 'e';
    const bool data = type.size() == 4 && (type[0] | 0x20) == 'd' && (type[1] | 0x20) == 'a' &&
                      (type[2] | 0x20) == 't' && (type[3] | 0x20) == 'a';
    if (!code && !data) return Error(".section type '" + std::string(type) + "' is not 'code' or 'data'");
    if (!ExpectEnd(pos + 1)) return;
    // Naming a section again continues it. The kind must stay the same, and AT is allowed only
    // where the section begins. atExpr -1 means there is no AT.
    for (std::size_t i = 0; i < m_module.sections.size(); ++i) {
      const stSection& section = m_module.sections[i];
      if (section.name != name) continue;
      if (section.code != code)
        return Error("section " + std::string(name) + " was '" + (section.code ? "code" : "data") + "' at " +
                     Where(section.file, section.line));
      if (at >= 0)
        return Error("section " + std::string(name) + " continues: its address belongs where it begins (" +
                     Where(section.file, section.line) + ")");
      m_section = static_cast<int>(i);
      return;
    }
    stSection section;
    section.name = name;
    section.code = code;
    section.atExpr = at;
    section.file = m_file;
    section.line = m_line;
    m_module.sections.push_back(section);
    m_section = static_cast<int>(m_module.sections.size()) - 1;
  }

  void Proc(std::string_view name, int pos) {
    if (name.empty()) return Error("PROC needs a name");
    if (!ExpectEnd(pos)) return;
    if (!Current() || !Current()->code) return Error("PROC " + std::string(name) + " outside a code section");
    DefineLabel(name);
    // PROCs nest as a stack, and ENDP must name the innermost open one.
    m_procs.push_back({name, m_file, m_line});
  }

  void Endp(std::string_view name, int pos) {
    if (name.empty()) return Error("ENDP needs the name of its PROC");
    if (!ExpectEnd(pos)) return;
    if (m_procs.empty()) return Error("ENDP " + std::string(name) + " without PROC");
    if (m_procs.back().name != name)
      return Error("ENDP " + std::string(name) + " does not close PROC " + std::string(m_procs.back().name));
    m_procs.pop_back();
  }

  // PUBLIC may come before or after the definition. Only the first PUBLIC's place is kept, for the
  // checks in Assemble.
  void Public(int pos) {
    do {
      if (pos >= m_count || m_tokens[pos].kind != TokenKind::Name) return Error("PUBLIC needs names");
      if (IsReserved(m_tokens[pos])) return Error(std::string(m_tokens[pos].text) + " is a reserved word");
      const std::string_view name = m_tokens[pos++].text;
      stSymbol& symbol = m_module.symbols[static_cast<std::size_t>(m_module.SymbolIndex(name))];
      if (!symbol.isPublic) {
        symbol.isPublic = true;
        symbol.publicFile = m_file;
        symbol.publicLine = m_line;
      }
    } while (TakeComma(pos));
    ExpectEnd(pos);
  }

  void Extern(int pos) {
    do {
      // Each entry has the form NAME : near|byte|bit. near maps to Program, byte to Data and bit
      // to Bit.
      if (pos + 2 >= m_count || m_tokens[pos].kind != TokenKind::Name || !IsPunct(m_tokens[pos + 1], ':') ||
          m_tokens[pos + 2].kind != TokenKind::Name)
        return Error("EXTERN needs NAME : near|byte|bit");
      const std::string_view name = m_tokens[pos].text;
      if (IsReserved(m_tokens[pos])) return Error(std::string(name) + " is a reserved word");
      const Keyword type = m_tokens[pos + 2].keyword;
      const std::string_view typeName = m_tokens[pos + 2].text;
      pos += 3;
      ValueKind kind = ValueKind::Program;
      if (type == Keyword::Byte)
        kind = ValueKind::Data;
      else if (type == Keyword::Bit)
        kind = ValueKind::Bit;
      else if (type != Keyword::Near)
        return Error("EXTERN " + std::string(name) + ": type " + std::string(typeName) +
                     " is not near, byte or bit");
      const int index = DefineSymbol(name, SymbolKind::Extern);
      if (index >= 0) m_module.symbols[static_cast<std::size_t>(index)].externKind = kind;
    } while (TakeComma(pos));
    ExpectEnd(pos);
  }

  void Db(std::string_view name, int pos) {
    if (!Current() || Current()->code) return Error("DB outside a data section");
    int bytes = 1;
    // "DB ?" reserves one byte. "DB n DUP (?)" reserves n bytes, where n must evaluate now, from
    // numbers and EQUs above, to 0..0FFFFH. Only space is reserved and no item is added.
    if (pos < m_count && IsPunct(m_tokens[pos], '?')) {
      ++pos;
    } else {
      const int count = ParseExpression(pos);
      if (count < 0) return;
      if (!(pos + 3 < m_count && IsWord(m_tokens[pos], Keyword::Dup) && IsPunct(m_tokens[pos + 1], '(') &&
            IsPunct(m_tokens[pos + 2], '?') && IsPunct(m_tokens[pos + 3], ')')))
        return Error("DB reserves bytes: DB ? or DB n DUP (?)");
      pos += 4;
      CEarlyResolver symbols(m_module);
      stValue value;
      std::string error;
      if (!Evaluate(m_module.nodes, count, symbols, value, error)) return Error("DUP count: " + error);
      if (value.kind != ValueKind::Number || value.value < 0 || value.value > 0xFFFF)
        return Error("value out of range: DUP count " + std::to_string(value.value) + " is not 0..0FFFFH");
      bytes = value.value;
    }
    if (!ExpectEnd(pos)) return;
    // The label is defined before the size grows, so it names the first reserved byte.
    DefineLabel(name);
    Current()->size += bytes;
  }

  // Each expression becomes one Word item with mnemonic 0. The label names the first of these
  // words.
  void Dc(std::string_view name, int pos) {
    if (!Current() || !Current()->code) return Error("DC outside a code section");
    DefineLabel(name);
    do {
      const int expr = ParseExpression(pos);
      if (expr < 0) return;
      AddItem(0, Syntax::Word, expr);
    } while (TakeComma(pos));
    ExpectEnd(pos);
  }

  void AddItem(int instruction, Syntax syntax, int expr) {
    stItem item;
    item.mnemonic = static_cast<std::uint8_t>(instruction);
    item.syntax = syntax;
    item.section = m_section;
    // The item's offset is the section size before the increment, and each item takes one unit.
    item.offset = Current()->size++;
    item.expr = expr;
    item.file = m_file;
    item.line = m_line;
    m_module.items.push_back(item);
  }

  void InstructionLine(int index, int pos) {
    const stInstruction& instruction = Instruction(index);
    if (!Current() || !Current()->code)
      return Error(std::string(instruction.name) + " outside a code section");
    Syntax syntax = Syntax::Value;
    int expr = -1;
    // The forms tried are: no operand, "A, value", "WDT" alone, "value" and "value, A". The form
    // found must be one the instruction has, and no tokens may be left over.
    if (pos == m_count) {
      syntax = Syntax::None;
    } else if (IsWord(m_tokens[pos], Keyword::A) && pos + 1 < m_count && IsPunct(m_tokens[pos + 1], ',')) {
      syntax = Syntax::AValue;
      pos += 2;
      if ((expr = ParseExpression(pos)) < 0) return;
    } else if (IsWord(m_tokens[pos], Keyword::Wdt) && pos + 1 == m_count) {
      syntax = Syntax::Wdt;
      ++pos;
    } else if (!IsWord(m_tokens[pos], Keyword::A)) {
      if ((expr = ParseExpression(pos)) < 0) return;
      if (pos + 2 == m_count && IsPunct(m_tokens[pos], ',') && IsWord(m_tokens[pos + 1], Keyword::A)) {
        syntax = Syntax::ValueA;
        pos += 2;
      }
    }
    if (pos != m_count || !HasSyntax(instruction, syntax))
      return Error("operands do not fit " + std::string(instruction.name) + " (" + FormsOf(instruction) +
                   ")");
    AddItem(index, syntax, expr);
  }

  stBuildContext& m_build;
  stModule& m_module;
  std::unordered_map<std::string_view, stDefine> m_defines;
  std::vector<stToken> m_expanded;
  std::vector<const stSourceFile*> m_includeStack;
  std::vector<stOpenProc> m_procs;
  std::vector<stOpenBlock> m_blocks;
  const stToken* m_tokens = nullptr;
  int m_count = 0;
  int m_file = 0;
  int m_line = 0;
  int m_section = -1;
  bool m_ended = false;
};

// For example, "src/main.asm" gives "MAIN". A dot in the first place is kept, so ".inc" gives
// ".INC". Only ASCII letters are raised to upper case.
std::string ModuleName(const std::string& source) {
  std::string name = source.substr(source.find_last_of("/\\") + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace

void stBuildContext::Error(int file, int line, std::string text) {
  stBuildMessage message;
  // A file index below 0 leaves the message without a file.
  if (file >= 0) message.file = sources.File(file).path;
  message.line = line;
  message.text = std::move(text);
  errors.push_back(std::move(message));
}

// Returns false only when the source cannot be loaded. Assembly errors are added to build.errors,
// and the function still returns true.
bool AssembleModule(stBuildContext& build, const std::string& source, stModule& module) {
  module.name = ModuleName(source);
  module.source = source;
  const stSourceFile* file = build.sources.Load(source);
  if (!file) return false;
  module.symbols.reserve(256);
  module.symbolIndex.reserve(256);
  CModuleAssembler(build, module).Assemble(*file);
  return true;
}

}  // namespace fw::assembler
