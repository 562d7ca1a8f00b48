/*
 * Turns the bytes of source files into lines of tokens and caches each file by its normalised
 * path. Tokenize makes an upper-case copy of the bytes, splits them at '\n' and runs a
 * CLineTokenizer over each line's range. A line starting with '#' goes through TokenizeDirective
 * and any other through ReadTokens; lines that are blank or only a comment get no stLine. Token
 * and line texts are string_views into the file's raw or upper string, so a tokenized stSourceFile
 * must not move or change, and CSourceCache keeps each one behind a unique_ptr for that.
 * ReadWholeFile retries a failed open with a case-blind match of the file name in its folder.
 */
#include "AsmSource.h"

#include <cstdio>
#include <filesystem>

#include "AsmInstructions.h"

namespace fw::assembler {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base ParseNumber uses (2, 10, 16), so any character other than 0-9 or
  // upper-case A-F makes it fail.
  return 99;
}

// "12", "0FFH", "0101B" (upper case); false for anything else or above 32 bits.
bool ParseNumber(std::string_view text, std::int32_t& value) {
  int base = 10;
  std::string_view digits = text;
  // The size check leaves at least one digit; "0FFH" gives base 16 and the digits "0FF".
  if (text.size() > 1 && text.back() == 'H') {
    base = 16;
    digits.remove_suffix(1);
  } else if (text.size() > 1 && text.back() == 'B' && text.find_first_not_of("01", 0) == text.size() - 1) {
    // Reached only when every character before the final B is 0 or 1: "0101B" is 5, while "12B"
    // stays base 10 and fails on the B, and "1BH" was already taken as hex above.
    base = 2;
    digits.remove_suffix(1);
  }
  // The 64-bit sum cannot wrap before the check below catches it, since one step multiplies a
  // value under 2^32 by at most 16.
  std::uint64_t result = 0;
  for (char c : digits) {
    const int digit = DigitValue(c);
    if (digit >= base) return false;
    result = result * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (result > 0xFFFFFFFFull) return false;
  }
  // Values from 80000000H up come out negative through the unsigned cast, so "0FFFFFFFFH" yields
  // -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(result));
  return true;
}

// The code of a two-character operator, 0 for none.
char PairCode(char first, char second) {
  static const struct {
    char first, second, code;
  } pairs[] = {{'<', '<', kShiftLeft}, {'>', '>', kShiftRight},  {'=', '=', kEqual},
               {'!', '=', kNotEqual},  {'<', '=', kLessOrEqual}, {'>', '=', kGreaterOrEqual},
               {'&', '&', kLogicAnd},  {'|', '|', kLogicOr}};
  // The first entry whose two characters both match wins: "<=" gives kLessOrEqual, "<<"
  // kShiftLeft, and "<" followed by anything else 0.
  for (const auto& pair : pairs)
    if (pair.first == first && pair.second == second) return pair.code;
  return 0;
}

Keyword FindKeyword(std::string_view name) {
  // The lookup is exact, so only the upper-case text the tokenizer passes matches; the map is
  // built once, on the first call.
  static const std::unordered_map<std::string_view, Keyword> keywords = {
      {"EQU", Keyword::Equ},       {"PROC", Keyword::Proc},       {"ENDP", Keyword::Endp},
      {"PUBLIC", Keyword::Public}, {"EXTERN", Keyword::Extern},   {"DB", Keyword::Db},
      {"DC", Keyword::Dc},         {"END", Keyword::End},         {"IF", Keyword::If},
      {"IFDEF", Keyword::Ifdef},   {"IFNDEF", Keyword::Ifndef},   {"ELSE", Keyword::Else},
      {"ENDIF", Keyword::Endif},   {"LOW", Keyword::Low},         {"HIGH", Keyword::High},
      {"OFFSET", Keyword::Offset}, {"MOD", Keyword::Mod},         {"SHL", Keyword::Shl},
      {"SHR", Keyword::Shr},       {"AND", Keyword::And},         {"OR", Keyword::Or},
      {"XOR", Keyword::Xor},       {"DUP", Keyword::Dup},         {"A", Keyword::A},
      {"WDT", Keyword::Wdt},       {"SECTION", Keyword::Section}, {"AT", Keyword::At},
      {"NEAR", Keyword::Near},     {"BYTE", Keyword::Byte},       {"BIT", Keyword::Bit}};
  const auto found = keywords.find(name);
  return found == keywords.end() ? Keyword::None : found->second;
}

// Reads one line, the range [m_pos, m_end) of a file, and appends its tokens to file.tokens.
// Characters are tested in the upper-case copy; quoted strings and bad numbers are cut from raw at
// the same positions, so they keep their case as written.
class CLineTokenizer {
 public:
  CLineTokenizer(stSourceFile& file, std::size_t begin, std::size_t end)
      : m_file(file), m_pos(begin), m_end(end) {}

  void SkipBlanks() {
    while (m_pos < m_end && IsBlank(m_file.upper[m_pos])) ++m_pos;
  }
  // A ';' outside a string ends the line, so everything after it is a comment.
  bool AtEnd() {
    SkipBlanks();
    return m_pos >= m_end || m_file.upper[m_pos] == ';';
  }
  // Peek and Before do not check bounds: Peek is only used after AtEnd returned false, Before only
  // after a word was read.
  char Peek() const { return m_file.upper[m_pos]; }
  char Before() const { return m_file.upper[m_pos - 1]; }
  void Skip() { ++m_pos; }

  // Returns an empty view when the current character cannot be part of a name, which
  // TokenizeDirective turns into a BadDirective with an empty word.
  std::string_view ReadWord() {
    const std::size_t start = m_pos;
    while (m_pos < m_end && IsNamePart(m_file.upper[m_pos])) ++m_pos;
    return std::string_view(m_file.upper).substr(start, m_pos - start);
  }

  // A quoted string at the position, as written; false when it has no closing quote.
  bool ReadQuoted(std::string_view& text) {
    const char quote = m_file.upper[m_pos];
    // raw and upper have the same length, so a position found in one holds in the other; a closing
    // quote beyond the line end counts as missing, so a string never spans lines.
    const std::size_t close = m_file.raw.find(quote, m_pos + 1);
    if (close == std::string::npos || close >= m_end) return false;
    text = std::string_view(m_file.raw).substr(m_pos + 1, close - m_pos - 1);
    m_pos = close + 1;
    return true;
  }

  // Tokens up to the end of the line or a comment.
  void ReadTokens() {
    while (!AtEnd()) m_file.tokens.push_back(ReadToken());
  }

 private:
  stToken ReadToken() {
    stToken token;
    const std::string_view upper(m_file.upper);
    const char c = upper[m_pos];
    const std::size_t start = m_pos;
    // A name is looked up both as a keyword and as a mnemonic; IsReserved uses either.
    if (IsNameStart(c)) {
      token.kind = TokenKind::Name;
      token.text = ReadWord();
      token.keyword = FindKeyword(token.text);
      token.instruction = static_cast<std::int8_t>(FindInstruction(token.text));
    } else if (IsDigit(c)) {
      // The whole run of letters and digits is read, so "12G" is one token that ParseNumber
      // rejects, and its text is then taken from raw to show it as written.
      token.text = ReadWord();
      token.kind = ParseNumber(token.text, token.number) ? TokenKind::Number : TokenKind::Bad;
      if (token.kind == TokenKind::Bad)
        token.text = std::string_view(m_file.raw).substr(start, m_pos - start);
    } else if (c == '\'' || c == '"') {
      token.kind = TokenKind::String;
      // An unclosed string turns the rest of the line into one Bad token.
      if (!ReadQuoted(token.text)) {
        token.kind = TokenKind::Bad;
        token.text = upper.substr(start, m_end - start);
        m_pos = m_end;
      }
    } else if (const char pair = m_pos + 1 < m_end ? PairCode(c, upper[m_pos + 1]) : 0) {
      token.kind = TokenKind::Punct;
      token.punct = pair;
      m_pos += 2;
      token.text = upper.substr(start, 2);
    } else {
      // Printable ASCII from '!' to '~' is punctuation; control characters, DEL and bytes above
      // 127 become Bad tokens.
      token.kind = (c > ' ' && c < 127) ? TokenKind::Punct : TokenKind::Bad;
      token.punct = c;
      token.text = upper.substr(start, 1);
      ++m_pos;
    }
    return token;
  }

  stSourceFile& m_file;
  std::size_t m_pos;
  std::size_t m_end;
};

// "#include", "#define" or another word after the "#".
void TokenizeDirective(CLineTokenizer& in, stLine& line) {
  // Blanks may stand between '#' and the word.
  in.SkipBlanks();
  const std::string_view word = in.ReadWord();
  if (word == "INCLUDE") {
    line.kind = LineKind::BadInclude;
    // Only a double-quoted name with nothing but blanks or a comment after it makes an Include;
    // the name comes from raw, as written.
    if (!in.AtEnd() && in.Peek() == '"' && in.ReadQuoted(line.argument) && in.AtEnd())
      line.kind = LineKind::Include;
  } else if (word == "DEFINE") {
    line.kind = LineKind::BadDefine;
    if (in.AtEnd() || !IsNameStart(in.Peek())) return;
    line.argument = in.ReadWord();
    // A '(' straight after the name marks a macro with parameters and leaves the line BadDefine;
    // with a blank between, as in "#define X (1)", the parenthesis is part of the text.
    if (!in.AtEnd() && in.Peek() == '(' && !IsBlank(in.Before())) return;  // no macros with parameters
    line.kind = LineKind::Define;
    // The define's text is the tokens after the name, which Tokenize records through first and
    // count.
    in.ReadTokens();
  } else {
    line.kind = LineKind::BadDirective;
    // The word stays in upper case and may be empty.
    line.argument = word;
  }
}

}  // namespace

void Tokenize(stSourceFile& file) {
  // A same-length copy, so the tokenizer can test characters in one string and cut views from the
  // other at the same positions.
  file.upper = file.raw;
  for (char& c : file.upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  file.tokens.clear();
  file.lines.clear();
  // Capacity guesses only; the vectors grow past them as needed.
  file.tokens.reserve(file.raw.size() / 4);
  file.lines.reserve(file.raw.size() / 24);
  const std::size_t size = file.raw.size();
  int number = 0;
  for (std::size_t begin = 0; begin < size;) {
    // A '\r' before the '\n' stays in the range and is skipped as a blank, which is how CRLF files
    // read.
    std::size_t end = file.raw.find('\n', begin);
    if (end == std::string::npos) end = size;
    // Counts every line, kept or not, so messages give the line as it stands in the file.
    ++number;
    CLineTokenizer in(file, begin, end);
    stLine line;
    line.number = number;
    line.first = static_cast<std::uint32_t>(file.tokens.size());
    // Blank and comment-only lines are dropped; a directive line is kept even with no tokens.
    if (!in.AtEnd()) {
      if (in.Peek() == '#') {
        in.Skip();
        TokenizeDirective(in, line);
      } else {
        in.ReadTokens();
      }
      line.count = static_cast<std::uint32_t>(file.tokens.size()) - line.first;
      file.lines.push_back(line);
    }
    // Steps past the '\n'; on the last line end equals size, which ends the loop.
    begin = end + 1;
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

// Reads in binary mode, 64 KiB at a time; false when the file cannot be opened or a read fails,
// true for an empty file.
bool ReadExactFile(const std::string& path, std::string& bytes) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  bytes.clear();
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  const bool ok = std::ferror(in) == 0;
  std::fclose(in);
  return ok;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  // The exact name is tried first, so the case-blind search only runs when that fails.
  if (ReadExactFile(path, bytes)) return true;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path wanted(path);
  const std::string name = wanted.filename().string();
  fs::path folder = wanted.parent_path();
  if (folder.empty()) folder = ".";
  // Errors go to the error_code, so a missing or unreadable folder ends the loop with false rather
  // than throwing; only the file name, not the folder, is matched without case, and the first
  // match met is read.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (SameIgnoringCase(candidate, name)) return ReadExactFile(it->path().string(), bytes);
  }
  return false;
}

// Splits at '/' and '\\' and drops empty and "." parts; ".." removes the part before it when there
// is one, else it is kept: "a/./b/../c\\d" gives "a/c/d", "../x" stays "../x", and a leading '/'
// is lost.
std::string NormalPath(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  // "<=" lets the part after the final separator be read; begin then passes the size.
  while (begin <= path.size()) {
    std::size_t end = path.find_first_of("/\\", begin);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(begin, end - begin);
    if (part == ".." && !parts.empty() && parts.back() != "..")
      parts.pop_back();
    else if (!part.empty() && part != ".")
      parts.push_back(part);
    begin = end + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += (normal.empty() ? "" : "/") + part;
  return normal;
}

const stSourceFile* CSourceCache::Load(const std::string& path) {
  // The key is normalised first, so "src/../regs.inc" and "regs.inc" share one entry and one
  // tokenized file.
  const std::string key = NormalPath(path);
  const auto found = m_files.find(key);
  if (found != m_files.end()) return found->second.get();
  auto file = std::make_unique<stSourceFile>();
  if (!ReadWholeFile(m_folder + "/" + key, file->raw)) {
    // A failed read is cached as nullptr, so the same path is not read again and keeps returning
    // nullptr.
    m_files.emplace(key, nullptr);
    return nullptr;
  }
  file->path = key;
  // Only readable files get an index, numbered in the order they are first loaded; File(index)
  // finds them through m_byIndex.
  file->index = static_cast<int>(m_byIndex.size());
  Tokenize(*file);
  m_byIndex.push_back(file.get());
  // The stSourceFile stays where it is on the heap while its unique_ptr moves into the map, so
  // m_byIndex's pointer and the token views into its strings remain valid.
  return m_files.emplace(key, std::move(file)).first->second.get();
}

}  // namespace fw::assembler
