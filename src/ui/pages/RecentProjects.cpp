/*
 * Keeps the lines of the start pages' lists as strings of the form "name, four blanks, path", and
 * builds and splits them. The recent list is kept newest first and capped at kMaxRecentProjects,
 * and it is read from and written to numbered sections of the user settings file. Example lines
 * are made instead from the subfolders of one category folder under the install's Example folder,
 * sorted by name.
 */
#include "ui/pages/RecentProjects.h"

#include "core/AppContext.h"
#include "core/FileHelpers.h"
#include "core/ReadLimits.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/dir.h>

#include <algorithm>

namespace {
const wxString kSeparator = "    ";
constexpr std::size_t kHistoryValueSize = 4096;
}  // namespace

wxString MakeEntryLine(const wxString& name, const wxString& path) { return name + kSeparator + path; }

namespace {

// Where the separator starts. A name never holds a path separator or a colon,
// so the path begins at or before the first of them, and the separator is the
// last run of four blanks in front of it: names keep their own runs of blanks.
std::size_t SeparatorAt(const wxString& line) {
  const std::size_t pathChar = line.find_first_of("/\\:");
  // With no path character, or with one too close to the start for a separator to fit before it,
  // the first run of four blanks is taken. In "My  prj    C:\x" the colon is at 12, so the
  // backward search starts at 8 and finds the separator at 7, which leaves the name "My  prj".
  if (pathChar == wxString::npos || pathChar < kSeparator.length()) return line.find(kSeparator);
  const std::size_t at = line.rfind(kSeparator, pathChar - kSeparator.length());
  return at == wxString::npos ? line.find(kSeparator) : at;
}

}  // namespace

wxString NameOfLine(const wxString& line) {
  const std::size_t at = SeparatorAt(line);
  // A line with no separator is all name, and PathOfLine gives it an empty path.
  return at == wxString::npos ? line : line.Left(at);
}

wxString PathOfLine(const wxString& line) {
  const std::size_t at = SeparatorAt(line);
  return at == wxString::npos ? wxString() : line.Mid(at + kSeparator.length());
}

wxString HistorySection(int slot) {
  // Sections are numbered from 1. The prefix depends on the brand flag, so each brand keeps its
  // own history in the same file.
  return wxString::Format(g_BrandFlag != 0 ? "History%d" : "LMHistory%d", slot);
}

void AddEntryLine(std::vector<wxString>& lines, const wxString& name, const wxString& path) {
  // The new entry goes first, and the oldest falls off past kMaxRecentProjects. A line with the
  // same path is not removed here.
  lines.insert(lines.begin(), MakeEntryLine(name, path));
  if (lines.size() > static_cast<std::size_t>(kMaxRecentProjects)) lines.resize(kMaxRecentProjects);
}

void RemoveEntryLines(std::vector<wxString>& lines, const wxString& path) {
  // Removes every line whose path equals path exactly; wxString's == compares case-sensitively.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&path](const wxString& line) { return PathOfLine(line) == path; }),
              lines.end());
}

std::vector<wxString> LoadHistoryLines(const wxString& settingsFile) {
  // The projects are looked into, not opened: what is damaged in them is
  // told when one is opened.
  const readlimits::CUnnotedReads unnoted;
  std::vector<wxString> lines;
  for (int slot = 1; slot <= kMaxRecentProjects; ++slot) {
    const wxString section = HistorySection(slot);
    const wxString name =
        platform::ReadProfileString(settingsFile, section, "PrjName", "", kHistoryValueSize);
    const wxString path =
        platform::ReadProfileString(settingsFile, section, "PathName", "", kHistoryValueSize);
    // Empty slots and projects that fail either brand check are skipped. The loaded list can
    // therefore be shorter than the slot count, and it keeps the stored order.
    if (name.empty() || path.empty()) continue;
    if (!IsProjectFileOfBrand(path) || !IsProjectChipOfBrand(path)) continue;
    lines.push_back(MakeEntryLine(name, path));
  }
  return lines;
}

bool SaveHistoryLines(const wxString& settingsFile, const std::vector<wxString>& lines) {
  bool ok = true;
  for (int slot = 1; slot <= kMaxRecentProjects; ++slot) {
    const std::size_t index = static_cast<std::size_t>(slot - 1);
    // Every slot is written. Slots past the end of lines get an empty name and path, which
    // LoadHistoryLines skips, so a shortened list leaves no old entries behind.
    const wxString line = index < lines.size() ? lines[index] : wxString();
    const wxString section = HistorySection(slot);
    // ok is put last so that each write still runs after a failure; the result is false if any
    // write failed.
    ok = platform::WriteProfileString(settingsFile, section, "PrjName", NameOfLine(line)) && ok;
    ok = platform::WriteProfileString(settingsFile, section, "PathName", PathOfLine(line)) && ok;
  }
  return ok;
}

std::vector<wxString> LoadExampleLines(const wxString& installFolder, const wxString& category) {
  std::vector<wxString> lines;
  const wxString folder = platform::JoinPath(platform::JoinPath(installFolder, "Example"), category);
  wxDir dir;
  if (!wxDir::Exists(folder) || !dir.Open(folder)) return lines;
  std::vector<wxString> names;
  wxString name;
  // Only subfolders are listed. The sort makes the order independent of the order the file system
  // lists them in.
  for (bool found = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); found; found = dir.GetNext(&name)) {
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const wxString& sub : names) lines.push_back(MakeEntryLine(sub, platform::JoinPath(folder, sub)));
  return lines;
}
