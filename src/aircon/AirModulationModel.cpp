/*
 * Moves the air carrier page's values between four places: the document, the stAirValues the page
 * shows, the project's [Custom] section, and each scheme's mode file. Definition n of setting.ini
 * always pairs with kParams[n], and every walk over the definitions stops at the first one it
 * cannot read. Loading fills the document through LoadCustomValues, whether from a scheme's mode
 * file or from the project. StoredValues then builds the page's values from the document. Before
 * the page is left, CheckPage validates those values, StorePageValues writes them back to the
 * document, and SaveCustomValues and WriteParamMacros write them out.
 */
#include "aircon/AirModulationModel.h"

#include "core/DocSections.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/filename.h>

#include <algorithm>

using modulation::CParamDefinitions;
using modulation::stInputBinding;
using modulation::stListItem;
using modulation::stParamDefinition;
using modulation::stParamValue;

namespace aircon {

namespace {

// The section of the project file and of the mode files that holds the values.
const wxString kCustomSection = projectfile::section::kCustom;
// The section listing the schemes, one "Group<n>" key per scheme.
constexpr char kGroupSection[] = "Group";
constexpr char kConnectFlagKey[] = "ConnectFlag";

}  // namespace

// A linear search over the eight labelled inputs.
bool IsInputField(modulation::Field field) {
  return std::find(kInputFields.begin(), kInputFields.end(), field) != kInputFields.end();
}

// The connect switch (kRepeatOn) reaches the default case and gives kNone; its state lives in
// RepeatCodeOn instead.
DocParam DocParamOf(modulation::Field field) {
  switch (field) {
    case modulation::Field::kFrequency: return DocParam::kFrequency;
    case modulation::Field::kDuty: return DocParam::kDuty;
    case modulation::Field::kBootMark: return DocParam::kBootMark;
    case modulation::Field::kBootSpace: return DocParam::kBootSpace;
    case modulation::Field::kBit0Mark: return DocParam::kBit0Mark;
    case modulation::Field::kBit0Space: return DocParam::kBit0Space;
    case modulation::Field::kBit1Mark: return DocParam::kBit1Mark;
    case modulation::Field::kBit1Space: return DocParam::kBit1Space;
    case kConnectTime: return DocParam::kRepeatPeriod;
    default: return DocParam::kNone;
  }
}

// The full definition, name included, is returned to the caller; only the copy used to build the
// binding has its name cleared. When the read fails, neither output is touched.
bool ApplyParamDefinition(const CParamDefinitions& definitions, int number, stParamDefinition& definition,
                          stInputBinding& binding) {
  stParamDefinition read;
  if (!definitions.Read(number, read)) return false;
  definition = read;
  // The air page has no binary input: a definition binds by its mask and range only.
  read.name.clear();
  binding = modulation::BindingFor(read);
  return true;
}

// Returns an empty vector for a definition with no items, which is different from nullopt for a
// definition that is missing.
std::optional<std::vector<stListItem>> FillComboFromParam(const CParamDefinitions& definitions, int number) {
  stParamDefinition definition;
  if (!definitions.Read(number, definition)) return std::nullopt;
  return definition.items;
}

// A missing definition also gives 0, so callers cannot tell it apart from text that matches
// nothing.
std::uint32_t FindItemValue(const CParamDefinitions& definitions, int number, const wxString& text) {
  stParamDefinition definition;
  if (!definitions.Read(number, definition)) return 0;
  return modulation::FindItemValue(definition.items, text);
}

// Stops at the first missing key, so a gap such as Group0, Group2 yields only one scheme. For
// example, a value "Key, rest" gives "Key" once trimmed on both sides.
std::vector<wxString> ReadSchemeNameKeys(const wxString& definitionFile) {
  std::vector<wxString> keys;
  for (int n = 0;; ++n) {
    const wxString key = wxString::Format("Group%d", n);
    if (!platform::ProfileKeyExists(definitionFile, kGroupSection, key)) break;
    wxString name = platform::ReadProfileString(definitionFile, kGroupSection, key, "").BeforeFirst(',');
    keys.push_back(name.Trim(true).Trim(false));
  }
  return keys;
}

// Scheme 0 maps to ParameterSetting_1.ini. Adding 1 as a long long keeps scheme+1 from overflowing
// an int.
wxString ModeFilePath(const wxString& definitionFile, int scheme) {
  if (scheme < 0 || definitionFile.empty()) return wxString();
  const wxString folder = platform::JoinPath(wxFileName(definitionFile).GetPath(), "Mode");
  return platform::FindPathNoCase(
      platform::JoinPath(folder, wxString::Format("ParameterSetting_%lld.ini", scheme + 1LL)));
}

// When it returns false, flag is left unchanged. Any nonzero number is normalised to 1.
bool ReadConnectFlag(const wxString& modeFile, std::int32_t& flag) {
  if (modeFile.empty() || !platform::ProfileKeyExists(modeFile, kCustomSection, kConnectFlagKey))
    return false;
  flag = ParseNumber(platform::ReadProfileString(modeFile, kCustomSection, kConnectFlagKey, "")) != 0 ? 1 : 0;
  return true;
}

// With 4 schemes, -1 gives 3, 2 gives 2 and 7 gives 0. With no schemes, -1 gives -1.
int ResolveScheme(int stored, int schemeCount) {
  if (stored == -1) return schemeCount - 1;
  return stored >= 0 && stored < schemeCount ? stored : 0;
}

// A stored -1 short-circuits, so ReadLimits is consulted only for other numbers.
bool IsStoredScheme(int stored, int schemeCount, const wxString& projectFile) {
  return stored == -1 || readlimits::IsChoice(stored, schemeCount, projectFile, projectfile::section::kCustom,
                                              projectfile::key::kAirFormatType);
}

wxString stAirValues::Text(modulation::Field field) const {
  const auto found = inputs.find(field);
  return found == inputs.end() ? wxString() : found->second.text;
}

// The duty is a combo whose text and value are cleared unless an entry is selected. The connect
// switch is a button. Every other field is an edit carrying its input text, which is empty if the
// page has no such input.
stParamValue ValueOf(const stAirValues& values, modulation::Field field) {
  stParamValue value;
  value.field = field;
  if (field == modulation::Field::kDuty) {
    value.kind = stParamValue::kCombo;
    value.text = values.dutySelected ? values.duty : wxString();
    value.itemValue = values.dutySelected ? values.dutyValue : 0;
  } else if (field == kConnectSwitch) {
    value.kind = stParamValue::kButton;
    value.checked = values.connectOn;
  } else {
    value.kind = stParamValue::kEdit;
    value.text = values.Text(field);
  }
  return value;
}

// Definition n supplies the key, and kParams[n] decides where the text goes. An empty text leaves
// the document's current value in place.
bool LoadCustomValues(const CParamDefinitions& definitions, const CustomReader& read, CDocManage& doc) {
  for (int n = 0; n < kParamCount; ++n) {
    stParamDefinition definition;
    if (!definitions.Read(n, definition)) return false;
    const wxString text = read(definition.name);
    if (text.empty()) continue;
    const modulation::Field field = kParams[n].field;
    if (field == kConnectSwitch) {
      doc.RepeatCodeOn = ParseNumber(text) != 0 ? 1 : 0;
    } else {
      WriteSectionParam<ModulationSection>(doc, DocParamOf(field), text);
    }
  }
  return true;
}

// With no mode file every read is empty, so nothing is written. The result is still false if a
// definition is missing.
bool LoadSchemeDefaults(const CParamDefinitions& definitions, const wxString& modeFile, CDocManage& doc) {
  return LoadCustomValues(
      definitions,
      [&modeFile](const wxString& name) {
        return modeFile.empty() ? wxString()
                                : platform::ReadProfileString(modeFile, kCustomSection, name, "");
      },
      doc);
}

// Reads the same keys as the scheme defaults, but from the project file's [Custom] section.
bool LoadProjectValues(const CParamDefinitions& definitions, const CProjectFile& project, CDocManage& doc) {
  return LoadCustomValues(
      definitions, [&project](const wxString& name) { return project.ReadText(kCustomSection, name); }, doc);
}

// The button is stored as "1" or "0". AirFormatType is written only after every parameter has been
// written successfully.
bool SaveCustomValues(const CProjectFile& project, const CParamDefinitions& definitions,
                      const stAirValues& values) {
  for (int n = 0; n < kParamCount; ++n) {
    stParamDefinition definition;
    if (!definitions.Read(n, definition)) return false;
    const stParamValue value = ValueOf(values, kParams[n].field);
    const wxString text =
        value.kind == stParamValue::kButton ? wxString(value.checked ? "1" : "0") : value.text;
    if (!project.WriteText(kCustomSection, definition.name, text)) return false;
  }
  return project.WriteAirFormatType(values.scheme);
}

// The repeat period is written only while the connect code is on, so the document keeps its
// earlier period while it is off.
void StorePageValues(const stAirValues& values, CDocManage& doc) {
  WriteSectionField(doc, &ModulationSection::frequency, values.Text(modulation::Field::kFrequency));
  WriteSectionField(doc, &ModulationSection::duty, values.dutySelected ? values.duty : wxString());
  WriteSectionField(doc, &ModulationSection::bootSpace, values.Text(modulation::Field::kBootSpace));
  WriteSectionField(doc, &ModulationSection::bootMark, values.Text(modulation::Field::kBootMark));
  WriteSectionField(doc, &ModulationSection::bit0Space, values.Text(modulation::Field::kBit0Space));
  WriteSectionField(doc, &ModulationSection::bit0Mark, values.Text(modulation::Field::kBit0Mark));
  WriteSectionField(doc, &ModulationSection::bit1Space, values.Text(modulation::Field::kBit1Space));
  WriteSectionField(doc, &ModulationSection::bit1Mark, values.Text(modulation::Field::kBit1Mark));
  doc.RepeatCodeOn = values.connectOn ? 1 : 0;
  if (values.connectOn) WriteSectionField(doc, &ModulationSection::repeatPeriod, values.Text(kConnectTime));
}

// Stops silently at the first missing definition; macros added before it stay in the table.
void WriteParamMacros(const CParamDefinitions& definitions, const stAirValues& values, CStringMap& table) {
  for (int n = 0; n < kParamCount; ++n) {
    stParamDefinition definition;
    if (!definitions.Read(n, definition)) return;
    modulation::AddMacro(table, definition, ValueOf(values, kParams[n].field));
  }
}

// For example, marks 500/500 with spaces 500/1500 are valid, while marks 500/600 are invalid. Any
// empty time gives kIncomplete.
BitMarks CheckBitMarks(const wxString& bit0Mark, const wxString& bit1Mark, const wxString& bit0Space,
                       const wxString& bit1Space) {
  if (bit0Mark.empty() || bit1Mark.empty() || bit0Space.empty() || bit1Space.empty())
    return BitMarks::kIncomplete;
  const bool marksEqual = ParseNumber(bit0Mark) == ParseNumber(bit1Mark);
  const bool spacesDiffer = ParseNumber(bit0Space) != ParseNumber(bit1Space);
  return marksEqual && spacesDiffer ? BitMarks::kValid : BitMarks::kInvalid;
}

// Only the eight labelled inputs go into inputs. The connect time is inactive and empty while
// RepeatCodeOn is 0. If definition 1 cannot be read, the duty stays unselected and empty.
stAirValues StoredValues(const CDocManage& doc, const CParamDefinitions& definitions) {
  stAirValues values;
  const bool connect = doc.RepeatCodeOn != 0;
  for (modulation::Field field : kInputFields) {
    const bool active = field != kConnectTime || connect;
    values.inputs[field] = {active ? ReadSectionParam<ModulationSection>(doc, DocParamOf(field)) : wxString(),
                            active};
  }
  values.connectOn = connect;
  values.scheme = doc.AirFormatType;
  stParamDefinition duty;
  if (definitions.Read(1, duty)) {  // P1 lists the duties
    values.duty = ReadSection<ModulationSection>(doc).duty;
    values.dutySelected = !values.duty.empty() && modulation::FindItemIndex(duty.items, values.duty) >= 0;
    values.dutyValue = modulation::FindItemValue(duty.items, values.duty);
  }
  return values;
}

// Uses the first kParams entry for the field. A field not in kParams passes, and a definition that
// cannot be read fails.
bool InputInRange(const CParamDefinitions& definitions, modulation::Field field, const wxString& text) {
  for (int n = 0; n < kParamCount; ++n) {
    if (kParams[n].field != field) continue;
    stParamDefinition definition;
    modulation::stInputBinding binding;
    if (!ApplyParamDefinition(definitions, n, definition, binding)) return false;
    if (!binding.setRange) return true;
    // The text is parsed with ParseNumber and compared with the binding's inclusive min and max.
    const double value = static_cast<double>(ParseNumber(text));
    return value >= binding.min && value <= binding.max;
  }
  return true;
}

BitMarks PageBitMarks(const stAirValues& values) {
  return CheckBitMarks(values.Text(modulation::Field::kBit0Mark), values.Text(modulation::Field::kBit1Mark),
                       values.Text(modulation::Field::kBit0Space),
                       values.Text(modulation::Field::kBit1Space));
}

// The checks run in this order: duty, definitions, inputs, then the bit rule. Fields absent from
// inputs or inactive are skipped; with StoredValues that covers the duty and the switch. A
// kIncomplete bit rule does not block leaving the page.
stAirCheck CheckPage(const CParamDefinitions& definitions, const stAirValues& values,
                     const std::function<bool(modulation::Field field)>& inRange) {
  stAirCheck check;
  if (!values.dutySelected) {
    check.problem = stAirCheck::kNoDuty;
    return check;
  }
  for (int n = 0; n < kParamCount; ++n) {
    stParamDefinition definition;
    if (!definitions.Read(n, definition)) {
      check.problem = stAirCheck::kNoDefinition;
      check.definition = n;
      return check;
    }
    const modulation::Field field = kParams[n].field;
    const auto input = values.inputs.find(field);
    if (input == values.inputs.end() || !input->second.active) continue;
    const bool empty = input->second.text.empty();
    if (!empty && inRange(field)) continue;
    check.problem = stAirCheck::kBadInput;
    check.inputField = field;
    check.inputEmpty = empty;
    return check;
  }
  if (PageBitMarks(values) == BitMarks::kInvalid) check.problem = stAirCheck::kBadBitMarks;
  return check;
}

}  // namespace aircon
