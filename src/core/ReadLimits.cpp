/*
 * Keeps one list of cut values for the whole run, held in a function-local static, each entry kept
 * once. Readers add to it through NoteCutValue, BoundedCount and IsChoice. TakeCutValues folds in
 * the profile layer's own notes and empties the list, and ReportCutValues turns what it took into
 * notice boxes. The numbered-name helpers scan only the keys or section names a file really holds,
 * so a reader's loop is bounded by what is there.
 */
#include "core/ReadLimits.h"

#include "core/AppContext.h"
#include "core/MessageBoxes.h"
#include "platform/Profile.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace readlimits {

namespace {

std::vector<stCutValue>& Noted() {
  static std::vector<stCutValue> values;
  return values;
}

// The n of "<prefix><n>" written "%d" (no sign, no leading zero, within
// int), the prefix compared as the profile functions compare names.
std::optional<int> NumberAfter(const wxString& name, const wxString& prefix) {
  const wxString trimmed = wxString(name).Strip(wxString::both);
  // "<=" turns away a name that is the prefix alone, such as "Func" with no number.
  if (trimmed.length() <= prefix.length() || trimmed.Left(prefix.length()).CmpNoCase(prefix) != 0)
    return std::nullopt;
  const wxString digits = trimmed.Mid(prefix.length());
  // More than ten digits is refused, so the long long sum cannot overflow. A leading zero
  // ("Data01") is refused because "%d" never writes one, while "0" alone passes; "Func12" gives 12
  // and "Func-1" gives none.
  if (digits.length() > 10 || (digits.length() > 1 && digits[0] == '0')) return std::nullopt;
  long long number = 0;
  for (const wxUniChar c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

// An empty file name is never taken for the language file.
bool IsLanguageFile(const wxString& file) { return !file.empty() && file == g_App.langFile; }

}  // namespace

wxString Place(const wxString& section, const wxString& key) { return "[" + section + "] " + key; }

wxString UnreadFileKey(platform::ProfileFileFault fault) {
  switch (fault) {
    case platform::ProfileFileFault::kTooLarge: return "IDS_FILE_TOO_LARGE";
    case platform::ProfileFileFault::kUnreadable: return "IDS_FILE_UNREADABLE";
    case platform::ProfileFileFault::kNone: break;
  }
  return wxString();
}

void NoteCutValue(const wxString& file, const wxString& place) { NoteCutValue(stCutValue{file, place}); }

void NoteCutValue(const stCutValue& value) {
  std::vector<stCutValue>& noted = Noted();
  if (std::find(noted.begin(), noted.end(), value) == noted.end()) noted.push_back(value);
}

std::vector<stCutValue> TakeCutValues() {
  for (const platform::stProfileNote& note : platform::TakeProfileNotes())
    NoteCutValue({note.file, note.section.empty() ? wxString() : Place(note.section, note.key).Strip(),
                  note.unreadable});
  std::vector<stCutValue> values;
  // The swap leaves the shared list empty for the next round of notes.
  values.swap(Noted());
  return values;
}

void RestoreCutValues(const std::vector<stCutValue>& values) { Noted() = values; }

void ReportCutValues(bool valuesToo) {
  std::vector<stCutValue> values = TakeCutValues();
  // Files not read for their size or text first, each once; the language file was
  // told of at start-up, in a text of its own (its texts are those it lacks).
  for (auto it = values.begin(); it != values.end();) {
    if (!it->place.empty()) {
      ++it;
      continue;
    }
    if (!IsLanguageFile(it->file)) {
      const auto fault =
          it->unreadable ? platform::ProfileFileFault::kUnreadable : platform::ProfileFileFault::kTooLarge;
      LangMessageBox("", kNoticeOk, UnreadFileKey(fault), it->file);
    }
    it = values.erase(it);
  }
  // The value entries left here are dropped unsaid, since TakeCutValues has already emptied the
  // shared list.
  if (!valuesToo) return;
  // Each pass takes the first file left, joins all its places in noted order and erases them:
  // entries (a,"[X] k"), (b,"[Y] m"), (a,"[Z] n") give one box for a naming "[X] k, [Z] n", then
  // one for b.
  while (!values.empty()) {
    const wxString file = values.front().file;
    wxString places;
    for (auto it = values.begin(); it != values.end();) {
      if (it->file != file) {
        ++it;
        continue;
      }
      places += (places.empty() ? "" : ", ") + it->place;
      it = values.erase(it);
    }
    LangMessageBox("", kNoticeOk, "IDS_VALUES_CUT", file, places);
  }
}

std::vector<int> NumberedKeys(const wxString& file, const wxString& section, const wxString& prefix,
                              int below) {
  std::vector<int> numbers;
  for (const wxString& key : platform::ReadProfileKeys(file, section)) {
    const std::optional<int> number = NumberAfter(key, prefix);
    if (number && *number < below) numbers.push_back(*number);
  }
  std::sort(numbers.begin(), numbers.end());
  // Names that differ only in case or blanks ("Data1", " data1") give the same number once.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

int LastNumberedSection(const wxString& file, const wxString& prefix) {
  int last = -1;
  for (const wxString& section : platform::ReadProfileSectionNames(file)) {
    if (const std::optional<int> number = NumberAfter(section, prefix)) last = std::max(last, *number);
  }
  return last;
}

std::vector<int> NumberedSections(const wxString& file, const wxString& prefix, int below) {
  std::vector<int> numbers;
  for (const wxString& section : platform::ReadProfileSectionNames(file)) {
    const std::optional<int> number = NumberAfter(section, prefix);
    if (number && *number < below) numbers.push_back(*number);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

int BoundedCount(long long count, int allowed, const wxString& file, const wxString& section,
                 const wxString& key) {
  // A negative count reads as no entries and is not noted; with 256 allowed, a count of 300 gives
  // 256 and is noted as cut.
  if (count < 0) return 0;
  if (count <= allowed) return static_cast<int>(count);
  NoteCutValue(file, section, key);
  return allowed;
}

bool IsChoice(long long value, int choices, const wxString& file, const wxString& section,
              const wxString& key) {
  // With three choices, 0 to 2 pass; 3 or -1 is noted and gives false.
  if (value >= 0 && value < choices) return true;
  NoteCutValue(file, section, key);
  return false;
}

}  // namespace readlimits
