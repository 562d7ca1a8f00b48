/*
 * Models the user-defined protocol's carrier and data-format pages without windows.
 * CarrierPageValues first rejects choices the page never shows, then finds the requested duty in
 * definition 1. It fills a fresh stPageValues through the coding, boot and repeat setters, and
 * each setter empties the inputs the page would hide. CarrierPageRefusal runs CheckPage with
 * per-input range checks taken from the definitions and turns the outcome into the page's language
 * text or a named input. WriteDataFormatSection writes the data-format values under names read
 * from the definition file, then the frame and format type. Range bindings and definition names
 * are cached per process, keyed by path.
 */
#include "UserDefPages.h"

#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "protocol/DataFormatDefinitions.h"

#include <algorithm>
#include <map>

namespace fw {

namespace {

using namespace modulation;

// Plain decimal, with a minus sign for a negative value.
wxString Number(long value) { return wxString::Format("%ld", value); }

// A labelled input: its text while the page shows and enables it; the page
// empties an input it hides or disables.
void SetInput(stPageValues& values, Field field, long number, bool active) {
  // An inactive input gets empty text, so its number is dropped rather than kept hidden.
  values.inputs[field] = {active ? Number(number) : wxString(), active};
}

bool IsBinaryDigits(const std::string& text) {
  // "101" passes; an empty string fails, as does "102" or any text longer than kMaxBootDataBits.
  return !text.empty() && text.size() <= static_cast<std::size_t>(kMaxBootDataBits) &&
         text.find_first_not_of("01") == std::string::npos;
}

// What the description asks that the carrier page never shows.
std::string UnofferedCarrierChoice(const stUserDefProtocol& p) {
  // The first unmet rule is reported; an empty result means every choice is one the page offers.
  if (p.boot == BootCode::Data && p.coding != Coding::Manchester)
    return "the carrier page offers boot data only with Manchester coding";
  if (p.boot == BootCode::Data && !IsBinaryDigits(p.bootData))
    return "boot data is one to three binary digits, not '" + p.bootData + "'";
  if (p.repeat == RepeatCode::Burst && p.boot != BootCode::Burst)
    return "the carrier page offers a burst repeat code only behind a burst boot code";
  return std::string();
}

// The duty list's item of 1/duty (definition P1).
bool FindDutyItem(const CParamDefinitions& definitions, int duty, stListItem& item) {
  stParamDefinition definition;
  // An unreadable duty definition reports the same as a duty missing from the list.
  if (!definitions.Read(1, definition)) return false;
  const auto found =
      std::find_if(definition.items.begin(), definition.items.end(),
                   [duty](const stListItem& i) { return i.value == static_cast<std::uint32_t>(duty); });
  if (found == definition.items.end()) return false;
  item = *found;
  return true;
}

void SetCodingValues(const stUserDefProtocol& p, stPageValues& values) {
  const bool manchester = p.coding == Coding::Manchester;
  values.checks[Field::kPdm] = !manchester;
  values.checks[Field::kManchester] = manchester;
  // Pulse coding resets the polarity to "mark first".
  values.markFirst = !manchester || p.bit0MarkFirst;
  values.checks[Field::kMarkFirst] = values.markFirst;
  values.checks[Field::kMarkAfter] = !values.markFirst;
  // Manchester enables only the half-bit input and pulse coding enables only the four bit times,
  // so the other group is emptied.
  SetInput(values, Field::kHalfBit, p.halfBitUs, manchester);
  SetInput(values, Field::kBit0Mark, p.bit0MarkUs, !manchester);
  SetInput(values, Field::kBit0Space, p.bit0SpaceUs, !manchester);
  SetInput(values, Field::kBit1Mark, p.bit1MarkUs, !manchester);
  SetInput(values, Field::kBit1Space, p.bit1SpaceUs, !manchester);
}

void SetBootValues(const stUserDefProtocol& p, stPageValues& values) {
  const bool data = p.boot == BootCode::Data;
  values.checks[Field::kBootOn] = p.boot != BootCode::None;
  // Agc is checked for every boot that is not data, including no boot at all, so exactly one of
  // the two kinds is always checked.
  values.checks[Field::kBootAgc] = !data;
  values.checks[Field::kBootManchester] = data;
  SetInput(values, Field::kBootMark, p.bootMarkUs, p.boot == BootCode::Burst);
  SetInput(values, Field::kBootSpace, p.bootSpaceUs, p.boot == BootCode::Burst);
  // The boot content is the raw digit text, active only for boot data.
  values.inputs[Field::kBootContent] = {data ? wxString(p.bootData) : wxString(), data};
  // The length shown is the character count, so "101" shows 3.
  values.bootLength = data ? Number(static_cast<long>(p.bootData.size())) : wxString();
}

void SetRepeatValues(const stUserDefProtocol& p, stPageValues& values) {
  const bool on = p.repeat != RepeatCode::None;
  values.checks[Field::kRepeatOn] = on;
  // Without a repeat code the list keeps the document's default, the whole frame.
  values.checks[Field::kRepeatAgc] = p.repeat == RepeatCode::Burst;
  values.checks[Field::kRepeatData] = p.repeat == RepeatCode::Data;
  values.checks[Field::kRepeatWhole] = p.repeat == RepeatCode::Whole || !on;
  // The period is active for any repeat code, but mark and space only for a burst repeat.
  SetInput(values, Field::kRepeatPeriod, p.repeatPeriodMs, on);
  SetInput(values, Field::kRepeatMark, p.repeatMarkUs, p.repeat == RepeatCode::Burst);
  SetInput(values, Field::kRepeatSpace, p.repeatSpaceUs, p.repeat == RepeatCode::Burst);
}

// The input's own range check, as the page's definitions set it up (read
// once a process: the install does not change under a run).
bool InputInRange(const CParamDefinitions& definitions, const stPageValues& values, Field field) {
  // Keyed by the definitions' path and the field, so separate definition files keep separate
  // bindings.
  static std::map<std::pair<wxString, Field>, stInputBinding> bindings;
  auto found = bindings.find({definitions.Path(), field});
  if (found == bindings.end()) {
    stInputBinding binding;
    // The first readable definition whose table entry names the field supplies the binding. When
    // none does, a default-constructed binding is cached, and its setRange decides below.
    for (int n = 0; n < kDefinitionCount; ++n) {
      stParamDefinition definition;
      if (kDefinitions[n].field != field || !definitions.Read(n, definition)) continue;
      binding = BindingFor(definition);
      break;
    }
    found = bindings.emplace(std::make_pair(definitions.Path(), field), binding).first;
  }
  // An input whose binding sets no range always passes.
  if (!found->second.setRange) return true;
  const double value = static_cast<double>(ParseNumber(values.Text(field)));
  // Inclusive bounds compared as doubles: with min 10 and max 100, "100" passes and "101" fails.
  return value >= found->second.min && value <= found->second.max;
}

wxString DefinitionNameOf(const CParamDefinitions& definitions, Field field) {
  for (int n = 0; n < kDefinitionCount; ++n) {
    stParamDefinition definition;
    // Empty when no readable definition belongs to the field.
    if (kDefinitions[n].field == field && definitions.Read(n, definition)) return definition.name;
  }
  return wxString();
}

// --- The data-format page.

wxString Flag(bool on) { return on ? "1" : "0"; }
// At least two uppercase hex digits: 5 gives "05" and 0x123 gives "123".
wxString HexValue(std::uint32_t value) { return wxString::Format("%02X", static_cast<unsigned>(value)); }

// The values of the page's definition list, in its order (the page's control list).
std::vector<wxString> DataFormatValues(const stUserDefProtocol& p) {
  // Positions map by index to the names PD0, PD1 and so on in WriteDataFormatSection, so changing
  // this order writes values under the wrong names.
  std::vector<wxString> values = {Flag(p.msbFirst),      Flag(p.startBit),         Flag(p.startBitValue != 0),
                                  Flag(p.toggleBit),     Flag(p.toggleStart != 0), Number(p.addressBits),
                                  Number(p.commandBits), HexValue(p.address)};
  // Each block runs over all constant codes. A code that is off writes empty bits and value but
  // still writes its flags. With four codes the list has 8 + 4 + 1 + 4 + 4 + 1 + 4 = 26 entries.
  for (const stConstCode& code : p.consts) values.push_back(code.on ? Number(code.bits) : wxString());
  // The command's bit count appears a second time, after the constants' bit counts.
  values.push_back(Number(p.commandBits));
  for (const stConstCode& code : p.consts) values.push_back(code.on ? HexValue(code.value) : wxString());
  for (const stConstCode& code : p.consts) values.push_back(Flag(code.on));
  values.push_back(Flag(true));  // the command is sent
  for (const stConstCode& code : p.consts) values.push_back(Number(code.negative ? 1 : 0));
  return values;
}

// The names of the definitions "PD0", "PD1", ... up to the first without one:
// read once a process, as the install does not change under a run.
const std::vector<wxString>& DataFormatNames(const wxString& definitionFile) {
  static std::map<wxString, std::vector<wxString>> names;
  auto found = names.find(definitionFile);
  if (found != names.end()) return found->second;
  // operator[] inserts the empty vector first, so a file with no readable definitions is cached as
  // empty and not read again.
  std::vector<wxString>& read = names[definitionFile];
  olv::protocol::stParamDefinition definition;
  // Reads index 0, 1 and so on, stopping at the first read that fails, so a gap ends the list.
  while (olv::protocol::ReadParamDefinition(definitionFile, static_cast<int>(read.size()), definition))
    read.push_back(definition.name);
  return read;
}

constexpr int kDataPlaces = 5;

bool FrameText(const stUserDefProtocol& p, wxString& text, std::string& problem) {
  // More than five frame fields are refused before any field is examined.
  if (p.frame.size() > static_cast<std::size_t>(kDataPlaces)) {
    problem = "the frame has five data places";
    return false;
  }
  std::vector<wxString> items;
  if (p.boot != BootCode::None) items.push_back("IDS_GUIDE_CODE");
  if (p.startBit) items.push_back("IDS_START_BIT");
  if (p.toggleBit) items.push_back("IDS_TOGGLE_BIT");
  for (const std::string& field : p.frame) {
    // The field must equal "CONST_CODE" followed by the number ConstCodeNumber reads from it, and
    // that number must be at least 1; any other spelling fails the comparison.
    const int constant = olv::protocol::ConstCodeNumber(field);
    if (field != "COMMAND" && (constant < 1 || field != "CONST_CODE" + std::to_string(constant))) {
      problem = "'" + field + "' is no data block of the page";
      return false;
    }
    // Fields are not checked for repeats.
    items.push_back(field);
  }
  if (p.repeat != RepeatCode::None) items.push_back("IDS_CONNECT_CODE");
  text.clear();
  // A burst boot, no start or toggle bit, frame CONST_CODE1 and COMMAND, and a repeat give
  // "IDS_GUIDE_CODE,CONST_CODE1,COMMAND,IDS_CONNECT_CODE".
  for (const wxString& item : items) text += (text.empty() ? "" : ",") + item;
  return true;
}

}  // namespace

bool CarrierPageValues(const stUserDefProtocol& protocol, int frequencyKhz, int duty,
                       const CParamDefinitions& definitions, stPageValues& values, std::string& problem) {
  // Unoffered choices are checked before the duty, so only one problem is reported.
  problem = UnofferedCarrierChoice(protocol);
  if (!problem.empty()) return false;
  stListItem dutyItem;
  if (!FindDutyItem(definitions, duty, dutyItem)) {
    problem = "the carrier page offers no duty 1/" + std::to_string(duty);
    return false;
  }
  // values is reset only after both checks pass, so a refused call leaves it untouched.
  values = stPageValues();
  values.inputs[Field::kFrequency] = {Number(frequencyKhz), true};
  values.dutySelected = true;
  values.duty = dutyItem.label;
  values.dutyValue = dutyItem.value;
  // The setters run after the reset and each writes only its own checks and inputs.
  SetCodingValues(protocol, values);
  SetBootValues(protocol, values);
  SetRepeatValues(protocol, values);
  return true;
}

std::string CarrierPageRefusal(const CParamDefinitions& definitions, const stPageValues& values) {
  // The range callback captures definitions and values by reference; CheckPage decides which
  // inputs it tests.
  const stPageCheck check =
      CheckPage(definitions, values, [&](Field field) { return InputInRange(definitions, values, field); });
  switch (check.problem) {
    case stPageCheck::kNone: return std::string();
    case stPageCheck::kNoDuty: return GetLangText("IDS_DUTY_NO_SEL").utf8_str().data();
    case stPageCheck::kNoDefinition: return GetLangText("IDS_GET_PORTOCOL_INFO_ERROR").utf8_str().data();
    case stPageCheck::kBadBitTimes: return GetLangText("IDS_BIT0_BIT1_INVALID").utf8_str().data();
    // Only a bad input falls through to name the input and its text.
    case stPageCheck::kBadInput: break;
  }
  // The input is named by its definition's name, which is empty if no definition is found.
  const wxString name = DefinitionNameOf(definitions, check.inputField);
  return std::string("the carrier page refuses ") + name.utf8_str().data() + " '" +
         values.Text(check.inputField).utf8_str().data() + "'";
}

bool WriteDataFormatSection(const CProjectFile& file, const wxString& definitionFile,
                            const stUserDefProtocol& protocol, std::string& problem) {
  wxString frame;
  if (!FrameText(protocol, frame, problem)) return false;
  const wxString section = projectfile::section::kCustom;
  const std::vector<wxString> values = DataFormatValues(protocol);
  const std::vector<wxString>& names = DataFormatNames(definitionFile);
  // The names must cover every value; any extra names are left unwritten.
  if (names.size() < values.size()) {
    problem = "the data-format definitions end before PD" + std::to_string(names.size());
    return false;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Writing stops at the first failing key, and the keys already written stay in the file.
    if (!file.WriteText(section, names[i], values[i])) {
      problem = "the project file cannot be written";
      return false;
    }
  }
  // SendData and FormatType follow the values; if either fails, the earlier keys remain written.
  if (!file.WriteText(section, "SendData", frame) ||
      !file.WriteText(section, "FormatType", Number(protocol.sendType))) {
    problem = "the project file cannot be written";
    return false;
  }
  return true;
}

}  // namespace fw
