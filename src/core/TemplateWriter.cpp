// Writing one generated file from a template: every "$...$" token of a line
// is replaced by its value from the expression library.
//
// The template is read whole and expanded on its UTF-8 bytes: lines without a
// token go out as they are (invalid UTF-8 repaired), each distinct token text
// is evaluated once per template (an evaluation only reads the macro table)
// and replaced on the bytes. A line that is not valid UTF-8, or that meets a
// value whose UTF-8 form would not read back as the same text, is expanded on
// wide text, as the bytes would be converted there and back. The lengths that
// limit an expansion are counted in wide characters either way.
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "core/LangText.h"
#include "core/StringHelpers.h"
#include "core/Utf8Text.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <wx/filefn.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// A line whose substitutions never settle is refused rather than rescanned for ever,
// and so is one that grows past any real line (macros whose values name each other).
constexpr int kMaxSubstitutionsPerLine = 10000;
constexpr std::size_t kMaxExpandedLineLength = 1 << 20;
// Characters rescanned for one line over all its rounds: a line that grows slowly
// but for many rounds is refused as well.
constexpr std::size_t kMaxExpansionWork = std::size_t{1} << 26;

// The macro named between the first two double quotes of a "~DESCRIPTION" token.
bool DescriptionValue(const wxString& token, wxString& value) {
  if (!token.Contains("~DESCRIPTION")) return false;
  const std::size_t open = token.find('"');
  if (open == wxString::npos) return false;
  const std::size_t close = token.find('"', open + 1);
  if (close == wxString::npos) return false;
  value = StringMapSubscript(g_MacroMap, token.substr(open + 1, close - open - 1));
  return true;
}

bool DropsLine(const CDocManage& doc, const wxString& value) {
  return doc.Keypad == 0 && (value.Contains("ROW_SCAN_LINE") || value.Contains("ROWVSS"));
}

enum class LineResult { Write, Drop, Fail, TooLong };

// A token the expression library refused, with its reason.
struct stRefusedToken {
  wxString token;
  wxString reason;
};

// Replaces the line's tokens left to right, rescanning after each replacement.
LineResult ExpandWideLine(const CDocManage& doc, wxString& line, stRefusedToken& refused) {
  std::size_t work = 0;
  for (int round = 0; round < kMaxSubstitutionsPerLine; ++round) {
    work += line.length();
    if (work > kMaxExpansionWork) return LineResult::TooLong;
    wxString token;
    const int found = FindMacroToken(line, token);
    if (found == 0) return LineResult::Write;
    if (found < 0) return LineResult::Fail;
    wxString value;
    if (!EvaluateMacroToken(token, value, &refused.reason)) {
      refused.token = token;
      return LineResult::Fail;
    }
    DescriptionValue(token, value);
    if (DropsLine(doc, value)) return LineResult::Drop;
    if (value.Contains(token)) return LineResult::Fail;  // would bring the token back for ever
    if (value.length() > kMaxExpandedLineLength) return LineResult::TooLong;
    // Each occurrence grows the line by the difference.
    const auto count = static_cast<std::size_t>(CountOccurrences(line, token));
    if (value.length() > token.length() &&
        line.length() + count * (value.length() - token.length()) > kMaxExpandedLineLength) {
      return LineResult::TooLong;
    }
    line.Replace(token, value);
  }
  return LineResult::Fail;
}

// Where part occurs in text from `from` on, each found after the one before.
void FindParts(std::string_view text, std::size_t from, std::string_view part,
               std::vector<std::size_t>& found) {
  found.clear();
  for (std::size_t pos = text.find(part, from); pos != std::string_view::npos;
       pos = text.find(part, pos + part.size()))
    found.push_back(pos);
}

// text with the part at each of the places replaced by value, into out.
void ReplaceParts(std::string_view text, const std::vector<std::size_t>& places, std::size_t partSize,
                  const std::string& value, std::string& out) {
  out.clear();
  std::size_t done = 0;
  for (const std::size_t pos : places) {
    out.append(text.data() + done, pos - done);
    out += value;
    done = pos + partSize;
  }
  out.append(text.data() + done, text.size() - done);
}

// One template's expansion: the values of the tokens met so far, by their text.
class CTemplateExpansion {
 public:
  explicit CTemplateExpansion(const CDocManage& doc) : m_doc(doc) {}

  // Expands one line (its line end included) onto out.
  LineResult ExpandLine(const char* bytes, std::size_t size, std::string& out, stRefusedToken& refused);

 private:
  struct stTokenValue {
    std::string bytes;            // the value in UTF-8
    std::size_t length = 0;       // in wide characters
    std::size_t tokenLength = 0;  // the token's, in wide characters
    bool dropsLine = false;
    bool holdsDollar = false;
    bool readsBack = false;  // the bytes convert back to the same wide text
  };

  LineResult ExpandWide(const char* bytes, std::size_t size, std::string& out, stRefusedToken& refused);
  static LineResult WriteWithLastToken(std::string_view line, std::size_t first, std::size_t second,
                                       const stTokenValue& value, std::size_t length, std::size_t work,
                                       int round, std::string& out);
  // Null when the library refused the token (refused tells why).
  const stTokenValue* ValueOf(const std::string& token, stRefusedToken& refused);

  const CDocManage& m_doc;
  std::unordered_map<std::string, stTokenValue> m_values;
  std::string m_line, m_replaced, m_token;
  std::vector<std::size_t> m_places;
};

LineResult CTemplateExpansion::ExpandWide(const char* bytes, std::size_t size, std::string& out,
                                          stRefusedToken& refused) {
  wxString line = Utf8ToWide(std::string(bytes, size));
  const LineResult result = ExpandWideLine(m_doc, line, refused);
  if (result == LineResult::Write) AppendUtf8(out, line);
  return result;
}

const CTemplateExpansion::stTokenValue* CTemplateExpansion::ValueOf(const std::string& token,
                                                                    stRefusedToken& refused) {
  const auto known = m_values.find(token);
  if (known != m_values.end()) return &known->second;
  wxString value;
  if (!EvaluateMacroTokenUtf8(token, value, &refused.reason)) {
    refused.token = Utf8ToWide(token);
    return nullptr;
  }
  if (token.find("~DESCRIPTION") != std::string::npos) DescriptionValue(Utf8ToWide(token), value);
  stTokenValue& entry = m_values[token];
  entry.bytes = WideToUtf8(value);
  entry.length = value.length();
  MeasureUtf8(token.data(), token.size(), entry.tokenLength);
  entry.dropsLine = DropsLine(m_doc, value);
  entry.holdsDollar = entry.bytes.find('$') != std::string::npos;
  entry.readsBack = HasUtf8Form(value);
  return &entry;
}

// A line whose token at [first, second] is its last and whose value holds
// no "$": written with the value in the token's place, after the limits the
// rounds left would check (the one replacement, then a last round that finds
// no token).
LineResult CTemplateExpansion::WriteWithLastToken(std::string_view line, std::size_t first,
                                                  std::size_t second, const stTokenValue& value,
                                                  std::size_t length, std::size_t work, int round,
                                                  std::string& out) {
  if (value.length > value.tokenLength && length + value.length - value.tokenLength > kMaxExpandedLineLength)
    return LineResult::TooLong;
  if (round + 1 >= kMaxSubstitutionsPerLine) return LineResult::Fail;
  if (work + length + value.length - value.tokenLength > kMaxExpansionWork) return LineResult::TooLong;
  out.append(line.data(), first);
  out += value.bytes;
  out.append(line.data() + second + 1, line.size() - second - 1);
  return LineResult::Write;
}

// The same rounds and limits as ExpandWideLine, on the bytes.
LineResult CTemplateExpansion::ExpandLine(const char* bytes, std::size_t size, std::string& out,
                                          stRefusedToken& refused) {
  std::size_t length = 0;
  if (!MeasureUtf8(bytes, size, length)) return ExpandWide(bytes, size, out, refused);
  std::string_view line(bytes, size);
  std::size_t work = 0;
  std::size_t clean = 0;  // no "$" stands before this place
  for (int round = 0; round < kMaxSubstitutionsPerLine; ++round) {
    work += length;
    if (work > kMaxExpansionWork) return LineResult::TooLong;
    const std::size_t first = line.find('$', clean);
    if (first == std::string_view::npos) {
      out.append(line.data(), line.size());
      return LineResult::Write;
    }
    const std::size_t second = line.find('$', first + 1);
    if (second == std::string_view::npos) return LineResult::Fail;
    m_token.assign(line.data() + first, second - first + 1);
    const stTokenValue* value = ValueOf(m_token, refused);
    if (!value) return LineResult::Fail;
    if (!value->readsBack) return ExpandWide(bytes, size, out, refused);
    if (value->dropsLine) return LineResult::Drop;
    if (value->holdsDollar && value->bytes.find(m_token) != std::string::npos) return LineResult::Fail;
    if (value->length > kMaxExpandedLineLength) return LineResult::TooLong;
    if (!value->holdsDollar && line.find('$', second + 1) == std::string_view::npos)
      return WriteWithLastToken(line, first, second, *value, length, work, round, out);
    FindParts(line, first, m_token, m_places);
    const std::size_t count = m_places.size();
    if (value->length > value->tokenLength &&
        length + count * (value->length - value->tokenLength) > kMaxExpandedLineLength) {
      return LineResult::TooLong;
    }
    ReplaceParts(line, m_places, m_token.size(), value->bytes, m_replaced);
    m_line.swap(m_replaced);
    line = m_line;
    length = length + count * value->length - count * value->tokenLength;
    clean = value->holdsDollar ? first : first + value->bytes.size();
  }
  return LineResult::Fail;
}

// The size of the line end at text[pos], a CR or LF: CR LF and LF CR are one end.
std::size_t LineEndSize(const std::string& text, std::size_t pos) {
  const char pair = text[pos] == '\r' ? '\n' : '\r';
  return pos + 1 < text.size() && text[pos + 1] == pair ? 2 : 1;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF at or after pos; the text's size when there is none.
std::size_t FindLineEnd(const std::string& text, std::size_t pos) {
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  return pos;
}

// Where the line holding pos ends, its line end included.
std::size_t LineEndAfter(const std::string& text, std::size_t pos) {
  const std::size_t end = FindLineEnd(text, pos);
  return end == text.size() ? end : end + LineEndSize(text, end);
}

// Where the line holding pos starts; from is the start of a line before it.
std::size_t LineStartBefore(const std::string& text, std::size_t from, std::size_t pos) {
  for (; pos > from; --pos)
    if (IsLineEnd(text[pos - 1])) return pos;
  return from;
}

// The number, from 1, of the line that starts at lineStart.
int LineNumberAt(const std::string& text, std::size_t from, std::size_t lineStart) {
  int number = 1;
  for (std::size_t pos = FindLineEnd(text, from); pos < lineStart; pos = FindLineEnd(text, pos)) {
    pos += LineEndSize(text, pos);
    ++number;
  }
  return number;
}

// The expansion of a whole template; out gets the lines before a failure.
class CTemplateText {
 public:
  CTemplateText(const CDocManage& doc, const wxString& templatePath, const std::string& text)
      : m_expansion(doc), m_templatePath(templatePath), m_text(text) {}

  bool Expand(std::string& out, wxString& failure);

 private:
  bool AppendLinesWithoutToken(std::size_t from, std::size_t to, std::string& out);

  CTemplateExpansion m_expansion;
  const wxString& m_templatePath;
  const std::string& m_text;
  stRefusedToken m_refused;
};

// Lines without a "$" go out as bytes; a line too long for the expansion's
// limit is measured as any other.
bool CTemplateText::AppendLinesWithoutToken(std::size_t from, std::size_t to, std::string& out) {
  if (to - from <= kMaxExpansionWork) {
    AppendRepairedUtf8(out, m_text.data() + from, to - from);
    return true;
  }
  for (std::size_t end; from < to; from = end) {
    end = std::min(LineEndAfter(m_text, from), to);
    if (end - from <= kMaxExpansionWork)
      AppendRepairedUtf8(out, m_text.data() + from, end - from);
    else if (m_expansion.ExpandLine(m_text.data() + from, end - from, out, m_refused) != LineResult::Write)
      return false;
  }
  return true;
}

bool CTemplateText::Expand(std::string& out, wxString& failure) {
  const std::size_t start = m_text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const auto tooLong = [this] {
    return platform::FormatText(GetLangText("ERR_TEMPLATE_EXPANSION"), m_templatePath);
  };
  for (std::size_t pos = start; pos < m_text.size();) {
    const std::size_t dollar = m_text.find('$', pos);
    const std::size_t lineStart =
        dollar == std::string::npos ? m_text.size() : LineStartBefore(m_text, pos, dollar);
    if (!AppendLinesWithoutToken(pos, lineStart, out)) {
      failure = tooLong();
      return false;
    }
    if (dollar == std::string::npos) break;
    pos = LineEndAfter(m_text, dollar);
    switch (m_expansion.ExpandLine(m_text.data() + lineStart, pos - lineStart, out, m_refused)) {
      case LineResult::Write:
      case LineResult::Drop: break;
      case LineResult::TooLong: failure = tooLong(); return false;
      case LineResult::Fail:
        if (!m_refused.token.empty()) {
          failure =
              platform::FormatText(GetLangText("IDS_TEMPLATE_TOKEN_FAILED"), m_templatePath,
                                   LineNumberAt(m_text, start, lineStart), m_refused.token, m_refused.reason);
        }
        return false;
    }
  }
  return true;
}

}  // namespace

bool CDocManage::WriteTemplateFile(const wxString& templatePath, const wxString& outputPath,
                                   std::string* written) {
  m_templateFailure.clear();
  std::string text;
  if (!platform::ReadFileBytes(templatePath, text)) return false;
  std::string expanded;
  expanded.reserve(text.size() + text.size() / 4);  // one block for a usual expansion
  wxString failure;
  const bool whole = CTemplateText(*this, templatePath, text).Expand(expanded, failure);
  // The lines before a failure stay written.
  if (!platform::WriteFileBytes(outputPath, expanded)) return false;
  m_templateFailure = failure;
  if (whole && written) written->swap(expanded);
  return whole;
}

wxString CDocManage::WriteGeneratedFile(const wxString& templatePath, const wxString& outputPath,
                                        const wxString& failureKey, std::string* written) {
  if (WriteTemplateFile(templatePath, outputPath, written)) return wxString();
  // A half-written file must not reach the output folder.
  if (wxFileExists(outputPath) || platform::IsSymbolicLink(outputPath)) wxRemoveFile(outputPath);
  if (!m_templateFailure.empty()) return m_templateFailure;
  return platform::FormatText(GetLangText(failureKey), outputPath, templatePath);
}
