// The parsed INI file of the profile functions (Profile.h): its lines as read,
// each with its line end, the index of its sections and keys by case-folded
// name, and the edits a write makes. Internal to the platform library.
#pragma once

#include "platform/TextFile.h"

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::profile {

// Blanks (spaces and tabs) cut from both ends, or from the right only.
wxString Trim(const wxString& s);
wxString TrimRight(const wxString& s);
// Case-folded form used as the index key of section and key names.
std::wstring Fold(const wxString& s);
// Cuts s to bufferSize - 1 characters, never inside a surrogate pair.
wxString Truncate(const wxString& s, std::size_t bufferSize);
bool HasLineBreak(const wxString& s);
// A name that would read back as something else once written.
bool IsWritableSection(const wxString& section);
bool IsWritableKey(const wxString& key);

enum class Eol : unsigned char { None, CrLf, Lf, Cr };

struct Line {
  wxString text;  // without its line end
  Eol eol = Eol::None;
};

enum class LineKind { Blank, Comment, Section, Key, Other };

// Kind of a line; name receives the trimmed section or key name.
LineKind Classify(const wxString& text, wxString* name);
// Trimmed and unquoted value of a key line.
wxString ValueOf(const wxString& keyLine);

struct Section {
  wxString name;
  std::wstring folded;
  std::size_t header = 0;                              // line of "[name]"
  std::size_t end = 0;                                 // one past its last line
  std::vector<std::size_t> keyLines;                   // every key line, in file order
  std::unordered_map<std::wstring, std::size_t> keys;  // folded name -> first key line
};

struct Document {
  std::vector<Line> lines;
  std::vector<std::size_t> replacedLines;  // lines whose unusable characters the read replaced
  TextEncoding encoding = TextEncoding::Utf16LE;
  int codePage = 0;     // of 8-bit text, as it was read (or tried)
  Eol eol = Eol::CrLf;  // line end of lines this layer adds
  std::vector<Section> sections;
  std::unordered_map<std::wstring, std::size_t> sectionIndex;  // folded name -> first section
};

// Rebuilds the section and key indexes from the lines.
void Reindex(Document& doc);
// The file's bytes parsed; 8-bit text is read in eightBitCodePage.
Document Parse(const std::string& bytes, int eightBitCodePage);

enum class SerializeResult { kDone, kNotEncodable, kTooLarge };

// The file's bytes; kNotEncodable when its encoding cannot hold the text (an
// 8-bit file given characters beyond its code page), kTooLarge when the file
// would be larger than the profile functions read: what this layer writes,
// it reads again.
SerializeResult Serialize(const Document& doc, std::string& bytes);

const Section* FindSection(const Document& doc, const wxString& section);
const Line* FindKey(const Document& doc, const wxString& section, const wxString& key);

// The edits below return whether the document changed. Names are trimmed.
// SetValue keeps the indexes in step; the deletions leave a Reindex to the caller.
bool SetValue(Document& doc, const wxString& section, const wxString& key, const wxString& value);
// Deletes the key from every section of that name, so that reads then miss it.
bool DeleteKey(Document& doc, const wxString& section, const wxString& key);
// Deletes every section of that name: its header and all lines up to the next header.
bool DeleteSection(Document& doc, const wxString& section);

}  // namespace platform::profile
