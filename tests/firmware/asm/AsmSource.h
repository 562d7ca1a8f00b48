// The source files of a build as lines of tokens: each file is read and split
// once per build, whatever number of modules include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw::assembler {

enum class TokenKind : std::uint8_t { Name, Number, String, Punct, Bad };

// The words of the language other than the mnemonics, known by the tokenizer.
enum class Keyword : std::uint8_t {
  None,
  // Directives.
  Equ,
  Proc,
  Endp,
  Public,
  Extern,
  Db,
  Dc,
  End,
  // Conditional assembly.
  If,
  Ifdef,
  Ifndef,
  Else,
  Endif,
  // Operator words.
  Low,
  High,
  Offset,
  Mod,
  Shl,
  Shr,
  And,
  Or,
  Xor,
  Dup,
  // Operands.
  A,
  Wdt,
  // Words with a meaning in one place only, free to be names elsewhere.
  Section,
  At,
  Near,
  Byte,
  Bit,
};

// The two-character operators as one punctuation code.
constexpr char kShiftLeft = 'L';
constexpr char kShiftRight = 'R';
constexpr char kEqual = 'E';
constexpr char kNotEqual = 'N';
constexpr char kLessOrEqual = 'l';
constexpr char kGreaterOrEqual = 'g';
constexpr char kLogicAnd = 'A';
constexpr char kLogicOr = 'O';

struct stToken {
  TokenKind kind = TokenKind::Bad;
  char punct = 0;                   // Punct: the character, or a two-character operator's code
  Keyword keyword = Keyword::None;  // Name: the word of the language it is
  std::int8_t instruction = -1;     // Name: the mnemonic it is (FindInstruction)
  std::int32_t number = 0;          // Number: the value
  std::string_view text;  // Name: upper case; String: between the quotes, as written; others: as written
                          // (Bad: as in the file)
};

enum class LineKind : std::uint8_t { Statement, Include, Define, BadInclude, BadDefine, BadDirective };

struct stLine {
  LineKind kind = LineKind::Statement;
  int number = 0;           // 1-based line number in the file
  std::uint32_t first = 0;  // the statement's tokens, or a define's text
  std::uint32_t count = 0;
  std::string_view argument;  // Include: the file name; Define: the name; BadDirective: "#word"
};

struct stSourceFile {
  int index = -1;     // the build's number of the file
  std::string path;   // as messages name it: relative to the project folder, '/' separated
  std::string raw;    // the bytes as read
  std::string upper;  // the same with ASCII letters in upper case
  std::vector<stToken> tokens;
  std::vector<stLine> lines;  // lines without tokens are left out
};

// Whether a name is reserved: a mnemonic, a directive, an operator word, A or WDT.
inline bool IsReserved(const stToken& token) {
  return token.instruction >= 0 || (token.keyword != Keyword::None && token.keyword < Keyword::Section);
}
inline bool IsDirective(Keyword keyword) { return keyword >= Keyword::Equ && keyword <= Keyword::End; }
inline bool IsConditionDirective(Keyword keyword) {
  return keyword >= Keyword::If && keyword <= Keyword::Endif;
}

// Splits file.raw into lines of tokens (fills upper, tokens and lines).
void Tokenize(stSourceFile& file);

// "a/./b/../c\\d" as "a/c/d".
std::string NormalPath(const std::string& path);

// Path of the folder of a '/'-separated relative path, with its trailing '/' ("" for none).
std::string FolderOf(const std::string& path);

// The files a build reads, each read and tokenized once.
class CSourceCache {
 public:
  explicit CSourceCache(std::string folder) : m_folder(std::move(folder)) {}

  // path relative to the project folder, made normal by NormalPath; nullptr when it cannot be read.
  const stSourceFile* Load(const std::string& path);
  const stSourceFile& File(int index) const { return *m_byIndex[static_cast<std::size_t>(index)]; }
  const std::string& Folder() const { return m_folder; }

 private:
  std::string m_folder;
  std::unordered_map<std::string, std::unique_ptr<stSourceFile>> m_files;  // nullptr: unreadable
  std::vector<const stSourceFile*> m_byIndex;
};

// The whole file; false when it cannot be read. A name that differs from the file's only in the
// case of its letters finds it too (the frameworks come from a file system that ignores case).
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace fw::assembler
