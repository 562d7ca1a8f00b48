#include "core/ProjectCut.h"

#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <string>

namespace projectcut {
namespace {

namespace section = projectfile::section;
namespace key = projectfile::key;

// The [Project] values the opening takes, for which nothing stands in.
const char* const kProjectValues[] = {key::kMcu, key::kPackage, key::kRemoteType, key::kProtocolType};

bool IsProjectValue(const wxString& name) {
  for (const char* value : kProjectValues)
    if (name.IsSameAs(value, false)) return true;
  return false;
}

// The file's text, read as the profile functions read it; false for a file
// they do not read. cutInsideCharacter: UTF-16 text of an odd byte count.
bool ReadText(const wxString& path, std::wstring& text, bool& cutInsideCharacter) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes, platform::kMaxProfileFileBytes)) return false;
  platform::TextEncoding encoding = platform::TextEncoding::Unreadable;
  text = platform::DecodeWideTextIn(bytes, platform::ProfileCodePageOf(path), &encoding);
  if (encoding == platform::TextEncoding::Unreadable) return false;
  const bool utf16 =
      encoding == platform::TextEncoding::Utf16LE || encoding == platform::TextEncoding::Utf16BE;
  cutInsideCharacter = utf16 && bytes.size() % 2 != 0;
  return true;
}

// The section a line stands in: the name of the last header before it.
wxString SectionBefore(const std::wstring& text, std::size_t lineStart) {
  std::size_t end = lineStart;
  while (end > 0) {
    const std::size_t start = text.rfind(L'\n', end - 1);
    const std::size_t from = start == std::wstring::npos ? 0 : start + 1;
    const wxString line = wxString(text.substr(from, end - from)).Strip(wxString::both);
    if (line.StartsWith("[") && line.Find(']') != wxNOT_FOUND) return line.Mid(1).BeforeFirst(']');
    if (from == 0) break;
    end = from - 1;
  }
  return wxString();
}

struct stLastRecord {
  wxString section;
  wxString text;  // the record as it stands, blanks trimmed
};

// The record the text ends inside: its last line when no line break ends it
// (or a character is cut); none when the text ends at a line's end.
bool EndsInsideRecord(const std::wstring& text, bool cutInsideCharacter, stLastRecord& record) {
  if (text.empty() || (text.back() == L'\n' && !cutInsideCharacter)) return false;
  const std::size_t lastBreak = text.rfind(L'\n');
  const std::size_t start = lastBreak == std::wstring::npos ? 0 : lastBreak + 1;
  record.text = wxString(text.substr(start)).Strip(wxString::both);
  record.section = SectionBefore(text, start);
  return true;
}

wxString PlaceOf(const stLastRecord& record) {
  if (record.section.empty() || record.text.StartsWith("[")) return record.text;
  return "[" + record.section + "] " + record.text;
}

// The first "Item%d" key a general remote's saved key values need that the
// file lacks; none when it holds them all.
bool LacksKeyItem(const CProjectFile& file, wxString& lacked) {
  if (!file.Has(section::kKeyConfig, key::kKeyValueCount)) return false;
  const std::uint64_t count = file.ReadNumber(section::kKeyConfig, key::kKeyValueCount);
  const std::uint64_t items = (count + key::kRecordsPerKeyItem - 1) / key::kRecordsPerKeyItem;
  // Stops at the first missing key: never more looks than the file has keys.
  for (std::uint64_t item = 0; item < items; ++item) {
    const wxString name = key::KeyItem(static_cast<int>(item));
    if (!file.Has(section::kKeyConfig, name)) {
      lacked = readlimits::Place(section::kKeyConfig, name);
      return true;
    }
  }
  return false;
}

}  // namespace

stCutProject FindCut(const wxString& path) {
  stCutProject cut;
  std::wstring text;
  bool cutInsideCharacter = false;
  if (!ReadText(path, text, cutInsideCharacter)) return cut;
  const CProjectFile file(path);
  // A file without [Project] is none the program opens: it is refused as such.
  if (!file.HasSection(section::kProject)) return cut;

  stLastRecord last;
  const bool endsInside = EndsInsideRecord(text, cutInsideCharacter, last);
  if (endsInside) cut.endsInside = PlaceOf(last);
  const projectfile::stProjectSection project = file.ReadProject();
  for (const wxString& name :
       projectfile::SectionsEverySaveWrites(project.remoteType, project.protocolType)) {
    if (!file.HasSection(name)) cut.lacks.push_back("[" + name + "]");
  }
  wxString item;
  if (IsGeneralRemote(project.remoteType) && file.HasSection(section::kKeyConfig) && LacksKeyItem(file, item))
    cut.lacks.push_back(item);
  if (!cut.IsCut()) return cut;

  // Of a file cut short, a [Project] value that is missing, empty or itself
  // cut leaves nothing to open.
  const wxString endsInsideValue = endsInside && last.section.IsSameAs(section::kProject, false)
                                       ? last.text.BeforeFirst('=').Strip(wxString::both)
                                       : wxString();
  cut.lacksProjectValues = IsProjectValue(endsInsideValue);
  std::vector<wxString> projectValues;
  for (const char* name : kProjectValues) {
    if (!file.ReadText(section::kProject, name).empty()) continue;
    cut.lacksProjectValues = true;
    if (!endsInsideValue.IsSameAs(name, false))
      projectValues.push_back(readlimits::Place(section::kProject, name));
  }
  cut.lacks.insert(cut.lacks.begin(), projectValues.begin(), projectValues.end());
  return cut;
}

wxString DescribeCut(const stCutProject& cut) {
  wxString text;
  if (!cut.endsInside.empty())
    text = platform::FormatChecked(GetLangText("IDS_CUT_ENDS_INSIDE"), {platform::FormatArg(cut.endsInside)});
  if (!cut.lacks.empty()) {
    wxString lacks;
    for (const wxString& record : cut.lacks) lacks += (lacks.empty() ? "" : ", ") + record;
    if (!text.empty()) text += "; ";
    text += platform::FormatChecked(GetLangText("IDS_CUT_LACKS"), {platform::FormatArg(lacks)});
  }
  return text;
}

}  // namespace projectcut
