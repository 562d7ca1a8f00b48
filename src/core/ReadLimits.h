// Counts read from a project or install file are bounded by what the file
// holds and by what the program can take: a reader never loops further than
// the keys or sections that are there. A value the reader had to cut is
// noted with its file and place; the window that started the reading tells
// the user once (ReportCutValues), so that a damaged file still opens and
// the next save writes the values anew.
#pragma once

#include "platform/Profile.h"

#include <wx/string.h>

#include <vector>

namespace readlimits {

// A file's value that could not be taken as it stands: the file and where
// in it ("[Func0] Group"); no place for a file the profile functions did
// not read at all, as it is larger than any of its kind or (unreadable) its
// text is in no encoding they read.
struct stCutValue {
  wxString file;
  wxString place;
  bool unreadable = false;
  bool operator==(const stCutValue& other) const {
    return file == other.file && place == other.place && unreadable == other.unreadable;
  }
};
// For test reports.
template <class Stream>
Stream& operator<<(Stream& out, const stCutValue& value) {
  out << value.file.utf8_string() << ": " << value.place.utf8_string();
  return out;
}

// "[<section>] <key>".
wxString Place(const wxString& section, const wxString& key);

// The language text naming why the profile functions read nothing of a file:
// "IDS_FILE_TOO_LARGE" or "IDS_FILE_UNREADABLE" (both take the file's path);
// empty for a file they read.
wxString UnreadFileKey(platform::ProfileFileFault fault);

// Notes a cut value (once per file and place) until the next report.
void NoteCutValue(const wxString& file, const wxString& place);
void NoteCutValue(const stCutValue& value);
inline void NoteCutValue(const wxString& file, const wxString& section, const wxString& key) {
  NoteCutValue(file, Place(section, key));
}
// The values noted since the last report, with what the profile functions
// noted (files refused for their size, values whose characters they
// replaced); they are then forgotten.
std::vector<stCutValue> TakeCutValues();
// Puts back what TakeCutValues gave (tests keep the program's state so).
void RestoreCutValues(const std::vector<stCutValue>& values);
// Tells the user about the noted values, one notice a file naming its places
// ("IDS_VALUES_CUT"), after one for each file not read for its size
// ("IDS_FILE_TOO_LARGE") or its text ("IDS_FILE_UNREADABLE"), but the
// language file, which start-up told of in a fixed text; and forgets them. Without values, only the files
// are told of: what was cut of a file that is not open after all is
// forgotten unsaid.
void ReportCutValues(bool values = true);

// Reads of files the user has not opened (a list's look into them): what
// they note is dropped when this goes, what was noted before stays.
class CUnnotedReads {
 public:
  CUnnotedReads() : m_before(TakeCutValues()) {}
  ~CUnnotedReads() {
    TakeCutValues();
    RestoreCutValues(m_before);
  }
  CUnnotedReads(const CUnnotedReads&) = delete;
  CUnnotedReads& operator=(const CUnnotedReads&) = delete;

 private:
  std::vector<stCutValue> m_before;
};

// The numbers n below `below` for which the section holds the key
// "<prefix><n>" (n written "%d"), rising: the entries a count may read.
std::vector<int> NumberedKeys(const wxString& file, const wxString& section, const wxString& prefix,
                              int below);
// The greatest n of a section named "<prefix><n>"; -1 when there is none.
int LastNumberedSection(const wxString& file, const wxString& prefix);
// The numbers n below `below` of the file's sections named "<prefix><n>",
// rising: the sections a count may read.
std::vector<int> NumberedSections(const wxString& file, const wxString& prefix, int below);

// A count as read (ParseNumber, cut to int): its entries are the first `count`
// numbers, never more than `allowed`; a count above that is noted as cut.
int BoundedCount(long long count, int allowed, const wxString& file, const wxString& section,
                 const wxString& key);

// A value that picks one of `choices` (a control, an index, a mode: 0 to
// choices - 1): true when it is one; any other is noted as cut, and the
// reader keeps what it had.
bool IsChoice(long long value, int choices, const wxString& file, const wxString& section,
              const wxString& key);

}  // namespace readlimits
