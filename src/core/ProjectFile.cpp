#include "core/ProjectFile.h"

#include "core/DocManage.h"
#include "core/Numbers.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <iterator>
#include <optional>
#include <string>

namespace projectfile {

wxString FileExtension(bool makerBrand) { return makerBrand ? "ovirprj" : "lmirprj"; }

wxString section::Func(int funcNo) { return wxString::Format("Func%d", funcNo); }

namespace {

// The number after a name's prefix (compared without regard to case); none
// when the rest is not a number.
std::optional<unsigned long> NumberAfter(const wxString& name, const wxString& prefix) {
  unsigned long number = 0;
  if (!name.Lower().StartsWith(prefix.Lower()) || !name.Mid(prefix.length()).ToULong(&number))
    return std::nullopt;
  return number;
}

// The key panel's items: "ItemKey%d" and "IndexItemKey%d".
constexpr char kKeyPanelItem[] = "ItemKey";
constexpr char kKeyPanelIndexItem[] = "IndexItemKey";

// The key page's key lines' counts and the key panel's items: written whole
// by every save of the key page, which writes "Keypad" with them.
bool IsKeyPanelValue(const wxString& sectionName, const wxString& name) {
  if (!sectionName.IsSameAs(section::kKeyConfig, false)) return false;
  for (const char* count : {key::kIoCount, key::kIoColCount, key::kIoRowCount})
    if (name.IsSameAs(count, false)) return true;
  return NumberAfter(name, kKeyPanelItem).has_value() || NumberAfter(name, kKeyPanelIndexItem).has_value();
}

}  // namespace

bool section::IsFunc(const wxString& name) { return NumberAfter(name, "Func").has_value(); }

std::optional<unsigned long> key::FuncDataIndex(const wxString& key) { return NumberAfter(key, "Data"); }

wxString key::KeyItem(int index) { return wxString::Format("Item%d", index); }
wxString key::KeyPanelItem(int group) { return wxString::Format("%s%d", kKeyPanelItem, group); }
wxString key::KeyPanelIndexItem(int group) { return wxString::Format("%s%d", kKeyPanelIndexItem, group); }

std::vector<wxString> SectionsEverySaveWrites(std::int32_t remoteType, std::int32_t protocolType) {
  std::vector<wxString> sections{section::kProject};
  if (IsGeneralRemote(remoteType) && IsStandardProtocolType(protocolType)) {
    sections.emplace_back(section::kStandard);
  } else if (IsKnownRemote(remoteType) && IsCustomProtocolType(protocolType)) {
    sections.emplace_back(section::kCustom);
  }
  return sections;
}

wxString FunctionNameProblem(const wxString& name) {
  if (name.find_first_of(",;\r\n") != wxString::npos) return "IDS_KEY_ACTION_NAME_SEPARATOR";
  return wxString();
}

wxString EscapeItemText(const wxString& text) {
  wxString escaped;
  escaped.reserve(text.length());
  for (const wxUniChar c : text) {
    if (c == '\\' || c == ',') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::vector<wxString> SplitItemLine(const wxString& line) {
  std::vector<wxString> parts;
  wxString part;
  auto finish = [&] {
    parts.push_back(part.Trim(true).Trim(false));
    part.clear();
  };
  for (auto it = line.begin(); it != line.end(); ++it) {
    const wxUniChar c = *it;
    const auto next = std::next(it);
    if (c == '\\' && next != line.end() && (*next == '\\' || *next == ',')) {
      part += *next;
      it = next;
    } else if (c == ',') {
      finish();
    } else {
      part += c;
    }
  }
  finish();
  return parts;
}

}  // namespace projectfile

namespace {

namespace key = projectfile::key;
namespace section = projectfile::section;

// The [KeyConfig] numbers the document keeps, by key, with how many values
// each offers: each picks a control's state, a list entry or a mode.
struct stKeyNumber {
  const char* key;
  std::int32_t CDocManage::*field;
  int choices;
};
const stKeyNumber kKeyNumbers[] = {
    {key::kKeypad, &CDocManage::Keypad, 2},                  // step, matrix
    {key::kCodeType, &CDocManage::CodeType, 2},              // the code-type list
    {key::kVss, &CDocManage::VssRow, 2},                     // a check box
    {key::kKeyMode, &CDocManage::KeyMode, 2},                // the key-mode list
    {key::kTouchFrequency, &CDocManage::TouchFrequency, 3},  // the frequency list
    {key::kPressAndHold, &CDocManage::PressAndHold, 2},      // a check box
    {key::kDoubleButton, &CDocManage::DoubleButton, 2},      // a check box
    {key::kButtonMode, &CDocManage::ButtonMode, 3},          // click, hold, double
    {key::kButtonState, &CDocManage::ButtonState, 2},        // the power switch
    {key::kLcdButtonState, &CDocManage::LcdButtonState, 2},  // the LCD page's switch
    {key::kHighSensitivity, &CDocManage::HighSensitivity, 2},
};

}  // namespace

bool CProjectFile::CreateEmpty() const {
  return platform::WriteFileAtomically(m_path, std::string("\xFF\xFE", 2));
}

wxString CProjectFile::UnreadableReason() const {
  return readlimits::UnreadFileKey(platform::CheckProfileFile(m_path));
}

bool CProjectFile::Has(const wxString& section, const wxString& key) const {
  return platform::ProfileKeyExists(m_path, section, key);
}

bool CProjectFile::HasSection(const wxString& section) const {
  for (const wxString& name : platform::ReadProfileSectionNames(m_path))
    if (name.IsSameAs(section, false)) return true;
  return false;
}

wxString CProjectFile::ReadText(const wxString& section, const wxString& key, std::size_t bufferSize) const {
  return platform::ReadProfileString(m_path, section, key, "", bufferSize);
}

std::uint32_t CProjectFile::ReadNumber(const wxString& section, const wxString& key) const {
  return ParseNumber(ReadText(section, key));
}

bool CProjectFile::ReadNumberIfPresent(const wxString& section, const wxString& key,
                                       std::int32_t& field) const {
  if (!Has(section, key)) return false;
  field = static_cast<std::int32_t>(ReadNumber(section, key));
  return true;
}

bool CProjectFile::WriteText(const wxString& section, const wxString& key, const wxString& value) const {
  return platform::WriteProfileString(m_path, section, key, value);
}

// A function's value beyond the count this file holds is of an older
// definition of the function.
bool CProjectFile::IsStaleFuncValue(const wxString& section, const wxString& key) const {
  if (!section::IsFunc(section) || !Has(section, key::kFuncDataCount)) return false;
  const std::optional<unsigned long> index = key::FuncDataIndex(key);
  return index && *index >= static_cast<unsigned long>(ReadNumber(section, key::kFuncDataCount));
}

bool CProjectFile::CarryOverMissingFrom(const CProjectFile& older, const WrittenWhole& writtenWhole) const {
  if (!platform::PathExists(older.m_path)) return true;
  // Values are carried whole, however long.
  constexpr std::size_t kWholeValue = 1 << 20;
  // Once the key page saved, what it did not write of its key lines and keys
  // was of another keypad or of keys no longer in use.
  const bool keyPageSaved = Has(section::kKeyConfig, key::kKeypad);
  bool ok = true;
  for (const wxString& section : platform::ReadProfileSectionNames(older.m_path)) {
    for (const wxString& key : platform::ReadProfileKeys(older.m_path, section)) {
      if (Has(section, key) || IsStaleFuncValue(section, key) ||
          (keyPageSaved && projectfile::IsKeyPanelValue(section, key)) ||
          (writtenWhole && writtenWhole(section, key)))
        continue;
      ok = WriteText(section, key, older.ReadText(section, key, kWholeValue)) && ok;
    }
  }
  return ok;
}

bool CProjectFile::WriteNumber(const wxString& section, const wxString& key, long long value) const {
  return WriteText(section, key, wxString::Format("%lld", value));
}

bool CProjectFile::WriteFlag(const wxString& section, const wxString& key, bool on) const {
  return WriteText(section, key, on ? "1" : "0");
}

bool CProjectFile::WriteProject(const projectfile::stProjectSection& project) const {
  return WriteText(section::kProject, key::kName, project.name) &&
         WriteText(section::kProject, key::kFolder, project.folder) &&
         WriteText(section::kProject, key::kMcu, project.mcu) &&
         WriteText(section::kProject, key::kPackage, project.package) &&
         WriteNumber(section::kProject, key::kRemoteType, project.remoteType) &&
         WriteNumber(section::kProject, key::kProtocolType, project.protocolType) &&
         WriteText(section::kProject, key::kVolt, "0");
}

projectfile::stProjectSection CProjectFile::ReadProject() const {
  projectfile::stProjectSection project;
  project.name = ReadText(section::kProject, key::kName);
  project.folder = ReadText(section::kProject, key::kFolder);
  project.mcu = ReadText(section::kProject, key::kMcu);
  project.package = ReadText(section::kProject, key::kPackage);
  project.remoteType = static_cast<std::int32_t>(ReadNumber(section::kProject, key::kRemoteType));
  project.protocolType = static_cast<std::int32_t>(ReadNumber(section::kProject, key::kProtocolType));
  return project;
}

bool CProjectFile::WriteProjectFolder(const wxString& folder) const {
  return WriteText(section::kProject, key::kFolder, folder);
}

void CProjectFile::ReadKeySettings(CDocManage& doc) const {
  const wxString package = ReadText(section::kKeyConfig, key::kPackage);
  if (!package.empty()) doc.PackageName = package;
  // A value the page does not offer is noted and the document keeps its own;
  // but for the keypad, which the stored key lines tell: a matrix's column
  // and row counts, else a step keypad's line count.
  for (const stKeyNumber& number : kKeyNumbers) {
    if (!Has(section::kKeyConfig, number.key)) continue;
    // A text that is no number offers nothing either.
    const wxString text = ReadText(section::kKeyConfig, number.key);
    const std::optional<std::uint32_t> read =
        text.empty() ? std::optional<std::uint32_t>(0) : ReadWholeNumber(text);
    const long long value = read ? static_cast<std::int32_t>(*read) : -1;
    if (readlimits::IsChoice(value, number.choices, m_path, section::kKeyConfig, number.key))
      doc.*number.field = static_cast<std::int32_t>(value);
    else if (number.field == &CDocManage::Keypad)
      doc.Keypad =
          Has(section::kKeyConfig, key::kIoColCount) && Has(section::kKeyConfig, key::kIoRowCount) ? 1 : 0;
  }
  if (Has(section::kKeyConfig, key::kTouchKey)) {
    wxString list = ReadText(section::kKeyConfig, key::kTouchKey);
    for (std::int32_t& value : doc.TouchKey) {
      const auto flag = static_cast<std::int32_t>(ParseNumber(GetNextToken(list, ",")));
      value = readlimits::IsChoice(flag, 2, m_path, section::kKeyConfig, key::kTouchKey) ? flag : 0;
    }
  }
}

int CProjectFile::ReadAirFormatType() const {
  return static_cast<int>(ReadNumber(section::kCustom, key::kAirFormatType));
}

bool CProjectFile::WriteAirFormatType(int formatType) const {
  return WriteNumber(section::kCustom, key::kAirFormatType, formatType);
}
