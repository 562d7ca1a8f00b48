/*
 * Splits decoded text into lines, each keeping its own line end, and indexes sections and keys by
 * folded name; for each name the first occurrence serves lookups. The indexes hold line positions.
 * SetValue adjusts them for each line it inserts and shifts later sections, while the deletions
 * only erase lines and leave a Reindex to the caller. Serialize joins the lines with their own
 * ends and encodes the text in the encoding and code page the file was read in.
 */
#include "platform/ProfileDocument.h"

#include "platform/Profile.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <utility>

namespace platform::profile {
namespace {

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t'; }

// Removes one pair of matching surrounding quotes.
wxString Unquote(const wxString& s) {
  const std::size_t n = s.length();
  // E.g. 'ab' gives ab, "ab' stays as it is, and "" gives an empty value; a lone quote character
  // is kept.
  if (n >= 2 && (s[0] == '"' || s[0] == '\'') && s[n - 1] == s[0]) return s.substr(1, n - 2);
  return s;
}

// None adds nothing, so a last line read without an end is written back without one.
const wchar_t* EolText(Eol eol) {
  switch (eol) {
    case Eol::CrLf: return L"\r\n";
    case Eol::Lf: return L"\n";
    case Eol::Cr: return L"\r";
    case Eol::None: break;
  }
  return L"";
}

// Inserts a line before line pos; the line before it gets a line end if it had none.
void InsertLine(Document& doc, std::size_t pos, const wxString& text) {
  // Without this, a new line added after a last line that has no end would be joined onto it.
  if (pos > 0 && doc.lines[pos - 1].eol == Eol::None) doc.lines[pos - 1].eol = doc.eol;
  doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(pos), Line{text, doc.eol});
}

// Removes the marked lines; false when none is marked.
bool EraseLines(Document& doc, const std::vector<bool>& marked) {
  // marked holds one flag per line; the compaction below keeps unmarked lines in their order.
  if (std::find(marked.begin(), marked.end(), true) == marked.end()) return false;
  std::size_t out = 0;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    if (!marked[i]) doc.lines[out++] = std::move(doc.lines[i]);
  }
  doc.lines.resize(out);
  return true;
}

// Line numbers from pos on move down by one, in the sections from first on.
void ShiftLines(Document& doc, std::size_t first, std::size_t pos) {
  for (std::size_t i = first; i < doc.sections.size(); ++i) {
    Section& s = doc.sections[i];
    // Positions equal to pos move as well, because the inserted line now occupies pos; sections
    // before first lie before the insertion and are left alone.
    if (s.header >= pos) ++s.header;
    if (s.end >= pos) ++s.end;
    for (std::size_t& line : s.keyLines) line += line >= pos ? 1 : 0;
    for (auto& entry : s.keys) entry.second += entry.second >= pos ? 1 : 0;
  }
}

}  // namespace

wxString Trim(const wxString& s) {
  std::size_t b = 0;
  std::size_t e = s.length();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

wxString TrimRight(const wxString& s) {
  std::size_t e = s.length();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

// ASCII letters are lowered directly; other characters go through towlower, which follows the C
// library's current locale.
std::wstring Fold(const wxString& s) {
  std::wstring out;
  out.reserve(s.length());
  for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
    const wchar_t c = static_cast<wchar_t>(*it);
    if (c < 0x80) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<wchar_t>(c + ('a' - 'A')) : c);
    } else {
      out.push_back(static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c))));
    }
  }
  return out;
}

// E.g. bufferSize 4 cuts "abcdef" to "abc". With 16-bit wchar_t, a high surrogate in the last kept
// place is dropped too, which gives "ab"; with 32-bit wchar_t this check is compiled out.
wxString Truncate(const wxString& s, std::size_t bufferSize) {
  if (bufferSize == 0) return wxString();
  std::size_t n = bufferSize - 1;
  if (s.length() <= n) return s;
  if constexpr (sizeof(wchar_t) == 2) {
    if (n > 0) {
      const wchar_t last = static_cast<wchar_t>(s[n - 1]);
      if (last >= 0xD800 && last <= 0xDBFF) --n;
    }
  }
  return s.substr(0, n);
}

bool HasLineBreak(const wxString& s) { return s.find_first_of(wxS("\r\n")) != wxString::npos; }

bool IsWritableSection(const wxString& section) {
  // Classify ends a section name at its first ']', so a ']' inside the name would cut it short.
  return !HasLineBreak(section) && section.find(']') == wxString::npos;
}

bool IsWritableKey(const wxString& key) {
  // An '=' would end the key early, and a leading ';' or '[' would read back as a comment or a
  // header.
  return !HasLineBreak(key) && key.find('=') == wxString::npos && !key.StartsWith(wxS(";")) &&
         !key.StartsWith(wxS("["));
}

// Leading blanks are skipped before the kind is decided. E.g. "  [ Main ] ; x" is a Section named
// Main, "[Main" with no ']' takes the rest of the line as its name, "a = b=c" is a Key named a,
// and "abc" is Other.
LineKind Classify(const wxString& text, wxString* name) {
  std::size_t i = 0;
  while (i < text.length() && IsBlank(text[i])) ++i;
  if (i == text.length()) return LineKind::Blank;
  if (text[i] == ';') return LineKind::Comment;
  if (text[i] == '[') {
    if (name) {
      const std::size_t close = text.find(']', i + 1);
      const std::size_t end = close == wxString::npos ? text.length() : close;
      *name = Trim(text.substr(i + 1, end - i - 1));
    }
    return LineKind::Section;
  }
  const std::size_t eq = text.find('=', i);
  if (eq == wxString::npos) return LineKind::Other;
  if (name) *name = Trim(text.substr(i, eq - i));
  return LineKind::Key;
}

// Expects a line containing '='; the value starts after the first one, so " k = 'v w' " gives v w.
wxString ValueOf(const wxString& keyLine) { return Unquote(Trim(keyLine.substr(keyLine.find('=') + 1))); }

// Lines before the first header belong to no section and are not indexed. Each section ends at the
// next header or at the end of the file.
void Reindex(Document& doc) {
  doc.sections.clear();
  doc.sectionIndex.clear();
  wxString name;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    switch (Classify(doc.lines[i].text, &name)) {
      case LineKind::Section: {
        if (!doc.sections.empty()) doc.sections.back().end = i;
        Section s;
        s.name = name;
        s.folded = Fold(name);
        s.header = i;
        // emplace keeps an existing entry, so the first section with a name serves lookups, while
        // later ones stay in sections for the deletions.
        doc.sectionIndex.emplace(s.folded, doc.sections.size());
        doc.sections.push_back(std::move(s));
        break;
      }
      case LineKind::Key:
        if (!doc.sections.empty()) {
          Section& s = doc.sections.back();
          s.keyLines.push_back(i);
          s.keys.emplace(Fold(name), i);  // keeps the first occurrence
        }
        break;
      default: break;
    }
  }
  if (!doc.sections.empty()) doc.sections.back().end = doc.lines.size();
}

Document Parse(const std::string& bytes, int eightBitCodePage) {
  Document doc;
  if (bytes.empty()) return doc;  // an empty file is written like a new one
  // Characters no text may hold are replaced as the file is read: they would
  // reach the display as text it cannot take.
  std::wstring text = DecodeWideTextIn(bytes, eightBitCodePage, &doc.encoding);
  doc.codePage = eightBitCodePage;
  // The replaced positions are used up as the lines advance, so a line is recorded once however
  // many it holds; e.g. a position of 7 in a line spanning 5 to 9 records that line.
  const std::vector<std::size_t> replaced = ReplaceUnusableCharacters(text);
  auto nextReplaced = replaced.begin();
  bool eolSeen = false;
  std::size_t start = 0;
  const std::size_t n = text.size();
  // Text that ends in a line end adds no empty last line, so "a\n" gives one line "a" with Lf.
  while (start < n) {
    std::size_t i = start;
    while (i < n && text[i] != L'\r' && text[i] != L'\n') ++i;
    if (nextReplaced != replaced.end() && *nextReplaced < i) {
      doc.replacedLines.push_back(doc.lines.size());
      while (nextReplaced != replaced.end() && *nextReplaced < i) ++nextReplaced;
    }
    Line line;
    line.text = wxString(text.data() + start, i - start);
    std::size_t next = i;
    if (i < n) {
      // CR LF is one line end, and a lone CR or LF ends a line by itself, so "a\r\rb" gives "a",
      // "" and "b".
      if (text[i] == L'\r' && i + 1 < n && text[i + 1] == L'\n') {
        line.eol = Eol::CrLf;
        next = i + 2;
      } else {
        line.eol = text[i] == L'\r' ? Eol::Cr : Eol::Lf;
        next = i + 1;
      }
      // The first line end found becomes the one that added lines get; a file with no line end
      // keeps CrLf.
      if (!eolSeen) doc.eol = line.eol;
      eolSeen = true;
    }
    doc.lines.push_back(std::move(line));
    start = next;
  }
  Reindex(doc);
  return doc;
}

SerializeResult Serialize(const Document& doc, std::string& bytes) {
  std::size_t length = 0;
  for (const Line& line : doc.lines) length += line.text.length() + 2;
  wxString text;
  text.reserve(length);
  for (const Line& line : doc.lines) {
    text += line.text;
    text += EolText(line.eol);
  }
  // The check comes first, so bytes stay untouched when the text cannot be encoded; on kTooLarge
  // they already hold the encoded text.
  if (!CanEncodeText(text, doc.encoding, doc.codePage)) return SerializeResult::kNotEncodable;
  bytes = EncodeText(text, doc.encoding, doc.codePage);
  return bytes.size() > kMaxProfileFileBytes ? SerializeResult::kTooLarge : SerializeResult::kDone;
}

const Section* FindSection(const Document& doc, const wxString& section) {
  const auto it = doc.sectionIndex.find(Fold(Trim(section)));
  return it == doc.sectionIndex.end() ? nullptr : &doc.sections[it->second];
}

const Line* FindKey(const Document& doc, const wxString& section, const wxString& key) {
  const Section* s = FindSection(doc, section);
  if (!s) return nullptr;
  const auto it = s->keys.find(Fold(Trim(key)));
  // Only the first key in the first section with that name is found; a key that appears only in a
  // later section of the same name is missed.
  return it == s->keys.end() ? nullptr : &doc.lines[it->second];
}

// A missing section is appended at the end of the file together with its key, so no later
// positions need shifting.
bool SetValue(Document& doc, const wxString& section, const wxString& key, const wxString& value) {
  const std::wstring foldedSection = Fold(section);
  const auto sIt = doc.sectionIndex.find(foldedSection);
  if (sIt == doc.sectionIndex.end()) {
    const std::size_t header = doc.lines.size();
    InsertLine(doc, header, wxS("[") + section + wxS("]"));
    InsertLine(doc, header + 1, key + wxS("=") + value);
    Section added;
    added.name = section;
    added.folded = foldedSection;
    added.header = header;
    added.end = header + 2;
    added.keyLines.push_back(header + 1);
    added.keys.emplace(Fold(key), header + 1);
    doc.sectionIndex.emplace(foldedSection, doc.sections.size());
    doc.sections.push_back(std::move(added));
    return true;
  }
  const std::size_t index = sIt->second;
  Section& s = doc.sections[index];
  const std::wstring foldedKey = Fold(key);
  const auto kIt = s.keys.find(foldedKey);
  if (kIt == s.keys.end()) {
    // A new key goes after the last key line, or after the header when the section has none, so
    // blank and comment lines after the keys stay after them; e.g. header 3 and keys 4 and 5 put
    // it at 6, and a next header at 7 moves to 8.
    const std::size_t pos = (s.keyLines.empty() ? s.header : s.keyLines.back()) + 1;
    InsertLine(doc, pos, key + wxS("=") + value);
    ++s.end;
    s.keyLines.push_back(pos);
    s.keys.emplace(foldedKey, pos);
    ShiftLines(doc, index + 1, pos);
    return true;
  }
  // Keep the key as spelt, the blanks around '=' and the line end; replace the value.
  Line& line = doc.lines[kIt->second];
  // A non-empty value keeps the blanks after '=' in front of it, so "k = old" set to "new" gives
  // "k = new", while an empty value gives "k =".
  std::size_t start = line.text.find('=') + 1;
  if (!value.empty()) {
    while (start < line.text.length() && IsBlank(line.text[start])) ++start;
  }
  wxString updated = line.text.substr(0, start) + value;
  if (updated == line.text) return false;
  line.text = std::move(updated);
  return true;
}

// The key lines are read again because the keys index holds only the first key of each name; this
// marks every occurrence in every section with that name.
bool DeleteKey(Document& doc, const wxString& section, const wxString& key) {
  const std::wstring foldedSection = Fold(section);
  const std::wstring foldedKey = Fold(key);
  std::vector<bool> marked(doc.lines.size(), false);
  wxString name;
  for (const Section& s : doc.sections) {
    if (s.folded != foldedSection) continue;
    for (std::size_t line : s.keyLines) {
      Classify(doc.lines[line].text, &name);
      if (Fold(name) == foldedKey) marked[line] = true;
    }
  }
  return EraseLines(doc, marked);
}

bool DeleteSection(Document& doc, const wxString& section) {
  const std::wstring folded = Fold(section);
  std::vector<bool> marked(doc.lines.size(), false);
  for (const Section& s : doc.sections) {
    if (s.folded != folded) continue;
    // The range runs from the header to just before the next header, so comments and blank lines
    // inside the section go too; lines before the first header are never touched.
    std::fill(marked.begin() + static_cast<std::ptrdiff_t>(s.header),
              marked.begin() + static_cast<std::ptrdiff_t>(s.end), true);
  }
  return EraseLines(doc, marked);
}

}  // namespace platform::profile
