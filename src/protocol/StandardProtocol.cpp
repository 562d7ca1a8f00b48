/*
 * Reads and checks the standard protocol definitions (setting.ini in the Standard folder of the
 * framework's protocol folder) and turns a chosen protocol into project values, macros and an
 * include file. Check has to pass before the other readers are relied on, so
 * RefusalOfStandardSection runs it before it matches the project's stored protocol and duty
 * against ReadProtocolNames and ReadDetails. CheckPage turns the page's inputs into
 * stCheckedValues, which BuildMacros writes as template macros. KeyCodesToCut, KeyCutQuestion and
 * ApplyKeyCuts find, ask about and apply the key codes that no longer fit the command bits.
 */
#include "protocol/StandardProtocol.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/InstallFault.h"
#include "core/LangText.h"
#include "core/KeyCodeCut.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "platform/Format.h"
#include "platform/Profile.h"

namespace standard {

namespace {

constexpr char kStandardFolder[] = "Standard";
constexpr char kSettingFile[] = "setting.ini";
constexpr char kFileNameSection[] = "FileName";
constexpr char kNameKey[] = "Name";

// A value that is present and not empty.
bool ReadRequired(const wxString& path, const wxString& section, const wxString& key, wxString& value) {
  // With an empty default, a missing key and an empty value fail alike.
  value = platform::ReadProfileString(path, section, key, "");
  return !value.empty();
}

int ReadNumber(const wxString& path, const wxString& section, const wxString& key) {
  // Used only for the optional ExtAddr and SubCode keys, so their absence never fails ReadDetails.
  return static_cast<int>(ParseNumber(platform::ReadProfileString(path, section, key, "")));
}

// What the firmware takes of a protocol: the carrier byte in kHz, bit counts
// of the 16-bit address and command, and the carrier period over its active
// time (at least 2, and no more than the periods of the fastest carrier hold
// system clocks).
constexpr long kMaxFreq = 255;
constexpr long kMaxBits = 16;
constexpr long kMinDuty = 2;
constexpr long kMaxDuty = 31;

// The fault at a key of a section: "[p0] Freq=abc" (the value as it stands, when there is one).
stInstallFault FaultAt(const wxString& path, const wxString& section, const wxString& key,
                       const wxString& value, const wxString& problem) {
  wxString place = readlimits::Place(section, key);
  // With no value, the place is just the section and key.
  if (!value.empty()) place += "=" + value;
  return {path, place, problem};
}

// The fault of one protocol's key that must hold a whole number from lowest to highest.
stInstallFault CheckNumber(const wxString& path, const wxString& section, const char* key, long lowest,
                           long highest) {
  // An empty value reads as missing. A value that is not a whole number within [lowest, highest]
  // is reported with that range.
  const wxString value = platform::ReadProfileValue(path, section, key);
  if (value.empty()) return FaultAt(path, section, key, value, MissingValueProblem(key));
  long number = 0;
  if (!ReadWholeNumber(value, lowest, highest, number))
    return FaultAt(path, section, key, value, NumberRangeProblem(key, lowest, highest));
  return {};
}

// A "Duty%d" value: "[label],number".
bool IsDutyValue(const wxString& value) {
  // Only the first comma splits. "[50%],3" passes, with 3 in 2..31. "[],3" fails because the label
  // needs a character between its brackets. "[a,b],3" fails because "[a" has no closing bracket.
  const int comma = value.Find(',');
  if (comma == wxNOT_FOUND) return false;
  wxString label = value.Left(comma);
  label.Trim(true).Trim(false);
  long number = 0;
  return label.length() > 2 && label.StartsWith("[") && label.EndsWith("]") &&
         ReadWholeNumber(value.Mid(comma + 1), kMinDuty, kMaxDuty, number);
}

stInstallFault CheckProtocol(const wxString& path, const wxString& section) {
  // Returns at the first fault, in this order: Freq 1..255, Address and Command 1..16, SendOrder,
  // SendMode, then the duties.
  for (const auto& [key, highest] :
       {std::pair<const char*, long>{"Freq", kMaxFreq}, {"Address", kMaxBits}, {"Command", kMaxBits}}) {
    if (stInstallFault fault = CheckNumber(path, section, key, 1, highest); fault.IsFault()) return fault;
  }
  if (platform::ReadProfileValue(path, section, "SendOrder").empty())
    return FaultAt(path, section, "SendOrder", "", MissingValueProblem("SendOrder"));
  const wxString mode = platform::ReadProfileValue(path, section, "SendMode");
  if (mode.CmpNoCase("MSB") != 0 && mode.CmpNoCase("LSB") != 0)
    return FaultAt(path, section, "SendMode", mode,
                   platform::FormatChecked(GetLangText("IDS_INSTALL_SEND_MODE"), {wxString("SendMode")}));
  if (!platform::ProfileKeyExists(path, section, "Duty0"))
    return FaultAt(path, section, "Duty0", "", MissingValueProblem("Duty0"));
  // Duties are walked from Duty0 to the first gap. A Duty3 after a missing Duty2 is never read,
  // and ReadDetails stops at the same gap.
  for (int k = 0;; ++k) {
    const wxString key = wxString::Format("Duty%d", k);
    if (!platform::ProfileKeyExists(path, section, key)) break;
    const wxString value = platform::ReadProfileValue(path, section, key);
    if (!IsDutyValue(value))
      return FaultAt(path, section, key, value,
                     platform::FormatChecked(
                         GetLangText("IDS_INSTALL_DUTY_FORM"),
                         {key, wxString::Format("%ld", kMinDuty), wxString::Format("%ld", kMaxDuty)}));
  }
  return {};
}

// "#define" with the name from column 25 and the value from column 57.
wxString DefineLine(const wxString& name, const wxString& value) {
  // Pad appends spaces. "#define" (7 characters) gets 17, so the name starts at column 25.
  // "SUB_CODE" then ends at 32, and 24 more put the value at column 57.
  wxString line = "#define";
  line.Pad(24 - line.length());
  line += name;
  line.Pad(56 - line.length());
  return line + value;
}

}  // namespace

// "[50%],3" gives label "50%" and number 3. Each bracket is removed only where it is present.
stDuty ParseDuty(const wxString& value) {
  wxString rest = value;
  wxString label = GetNextToken(rest, ",");
  if (label.StartsWith("[")) label.Remove(0, 1);
  if (label.EndsWith("]")) label.RemoveLast();
  stDuty duty;
  duty.label = label;
  duty.number = static_cast<int>(ParseNumber(rest));
  return duty;
}

// A framework without a protocol folder gets an empty path. The file name is matched without
// regard to case.
wxString CStandardDefinitions::PathFor(int frameworkKind) {
  const wxString folder = g_App.GetProtocolFolder(frameworkKind);
  if (folder.empty()) return wxString();
  return platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(folder, kStandardFolder), kSettingFile));
}

// Index n is the name of StandardProtocolAt(n). The walk ends at the first section whose Name is
// missing or empty.
std::vector<wxString> CStandardDefinitions::ReadProtocolNames() const {
  std::vector<wxString> names;
  for (int n = 0;; ++n) {
    wxString name;
    if (!ReadRequired(m_path, SettingSectionOf(StandardProtocolAt(n)), kNameKey, name)) break;
    names.push_back(name);
  }
  return names;
}

stInstallFault CStandardDefinitions::Check() const {
  if (const wxString key = readlimits::UnreadFileKey(platform::CheckProfileFile(m_path)); !key.empty())
    return {m_path, wxString(), platform::FormatChecked(GetLangText(key), {m_path})};
  const std::vector<wxString> names = ReadProtocolNames();
  const wxString first = SettingSectionOf(StandardProtocolAt(0));
  // No names means the first section's Name is missing or empty.
  if (names.empty())
    return FaultAt(m_path, first, kNameKey, platform::ReadProfileValue(m_path, first, kNameKey),
                   MissingValueProblem(kNameKey));
  // Only the protocols before the first nameless section are checked. The [FileName] Name for the
  // include file comes last.
  for (std::size_t n = 0; n < names.size(); ++n) {
    const stInstallFault fault =
        CheckProtocol(m_path, SettingSectionOf(StandardProtocolAt(static_cast<int>(n))));
    if (fault.IsFault()) return fault;
  }
  if (ReadIncludeName().empty())
    return FaultAt(m_path, kFileNameSection, kNameKey, "", MissingValueProblem(kNameKey));
  return {};
}

// Returns false at the first required key that is missing or empty, leaving details partly filled;
// it also returns false when there is no Duty0. The frequency is kept as text, and duty values are
// parsed without checking their form.
bool CStandardDefinitions::ReadDetails(StandardProtocol protocol, stProtocolDetails& details) const {
  const wxString section = SettingSectionOf(protocol);
  wxString text;
  if (!ReadRequired(m_path, section, "Freq", details.freqText)) return false;
  if (!ReadRequired(m_path, section, "Address", text)) return false;
  details.addressBits = static_cast<int>(ParseNumber(text));
  if (!ReadRequired(m_path, section, "Command", text)) return false;
  details.commandBits = static_cast<int>(ParseNumber(text));
  details.extAddr = ReadNumber(m_path, section, "ExtAddr");
  details.subCode = ReadNumber(m_path, section, "SubCode");
  if (!ReadRequired(m_path, section, "SendOrder", details.sendOrder)) return false;
  if (!ReadRequired(m_path, section, "SendMode", details.sendMode)) return false;
  details.duties.clear();
  for (int k = 0;; ++k) {
    const wxString key = wxString::Format("Duty%d", k);
    if (!platform::ProfileKeyExists(m_path, section, key)) break;
    details.duties.push_back(ParseDuty(platform::ReadProfileString(m_path, section, key, "")));
  }
  return !details.duties.empty();
}

wxString CStandardDefinitions::ReadIncludeName() const {
  return platform::ReadProfileString(m_path, kFileNameSection, kNameKey, "");
}

stOpenRefusal RefusalOfStandardSection(const CStandardDefinitions& definitions, const CProjectFile& file) {
  if (const stInstallFault fault = definitions.Check(); fault.IsFault()) {
    ReportInstallFault(fault);
    return {wxString(), {}, true};
  }
  const stStandardSection stored = ReadStandardSection(file);
  const std::vector<wxString> names = definitions.ReadProtocolNames();
  const int number = StoredProtocolNumber(file, names);
  // A stored name that matches none of the definitions refuses the project.
  if (number < 0) return {"IDS_PROJECT_UNKNOWN_PROTOCOL", {file.Path(), stored.protocol}};
  stProtocolDetails details;
  // The result is not tested: Check has passed every listed protocol, so the keys ReadDetails
  // requires are present.
  definitions.ReadDetails(StandardProtocolAt(number), details);
  // A project with no stored duty, or with one found among the protocol's duties, opens.
  if (!file.Has(projectfile::section::kStandard, projectfile::key::kStandardDuty) ||
      FindDuty(details.duties, stored.duty) >= 0)
    return {};
  wxString offered;
  for (const stDuty& duty : details.duties) offered += (offered.empty() ? "" : ", ") + duty.label;
  return {"IDS_PROJECT_UNKNOWN_DUTY",
          {file.Path(), stored.duty, names[static_cast<std::size_t>(number)], offered}};
}

int StoredProtocolNumber(const CProjectFile& file, const std::vector<wxString>& names) {
  // A project without a protocol key takes protocol 0. A stored name not in the list gives -1.
  if (!file.Has(projectfile::section::kStandard, projectfile::key::kStandardProtocol)) return 0;
  return FindExactName(names, ReadStandardSection(file).protocol);
}

// Same range as Check's Freq: whole numbers from 1 to 255.
bool IsUsableFrequency(const wxString& text) {
  long frequency = 0;
  return ReadWholeNumber(text, 1, kMaxFreq, frequency);
}

// Compares without regard to case and returns the first match, or -1.
int FindExactName(const std::vector<wxString>& names, const wxString& name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].CmpNoCase(name) == 0) return static_cast<int>(i);
  }
  return -1;
}

int FindDuty(const std::vector<stDuty>& duties, const wxString& label) {
  for (std::size_t i = 0; i < duties.size(); ++i) {
    if (duties[i].label.CmpNoCase(label) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Example: 10 bits give maximum 0x3FF, tip "0x0~0x3FF", 3 hex digits, mask "HHH" and template
// "___". 32 bits give 0xFFFFFFFF and 8 digits, and the 64-bit power does not overflow at 16^8. 0
// bits give maximum 0, for which the loop counts no digits, so 1 is used.
stAddressRule AddressRuleFor(int bits) {
  stAddressRule rule;
  const int clamped = bits < 0 ? 0 : (bits > 32 ? 32 : bits);
  rule.maximum = clamped >= 32 ? 0xFFFFFFFFu : static_cast<std::uint32_t>((std::uint64_t{1} << clamped) - 1);
  rule.tip = wxString::Format("0x%X~0x%X", 0u, rule.maximum);
  int digits = 0;
  for (std::uint64_t power = 1; power <= rule.maximum; power *= 16) ++digits;
  if (digits == 0) digits = 1;
  rule.maskFormat = wxString('H', digits);
  rule.maskTemplate = wxString('_', digits);
  return rule;
}

// Fills values step by step and stops at the first problem, in this order: address, its range,
// duty, frequency, protocol. extAddr and subCode are filled only when every step passes.
stPageCheck CheckPage(const stProtocolDetails& details, const stPageInputs& inputs,
                      const std::function<bool()>& addressInRange) {
  stPageCheck check;
  if (inputs.address.empty()) {
    check.problem = "IDS_NO_ADDRESS";
    return check;
  }
  // The input is hex without a prefix: "1A" parses as 26.
  check.values.address = ParseNumber("0x" + inputs.address);
  if (!addressInRange()) {
    check.problem = "IDS_ADDR_ERROR";
    return check;
  }
  const int duty = FindDuty(details.duties, inputs.duty);
  if (!inputs.dutyChosen || duty < 0) {
    check.problem = "IDS_NO_DUTY";
    return check;
  }
  check.values.duty = details.duties[static_cast<std::size_t>(duty)].number;
  // The firmware divides by the carrier: a value it cannot use is none.
  if (!IsUsableFrequency(inputs.frequency)) {
    check.problem = "IDS_NO_FREQ";
    return check;
  }
  check.values.frequency = static_cast<int>(ParseNumber(inputs.frequency));
  if (!inputs.protocolChosen) {
    check.problem = "IDS_NO_SELECT_PROTOCOL";
    return check;
  }
  check.values.extAddr = details.extAddr;
  check.values.subCode = details.subCode;
  return check;
}

// With 10 bits, "3FF" (1023) fits and "400" (1024) does not. Empty text never fits.
bool AddressFits(const stAddressRule& rule, const wxString& text) {
  return !text.empty() && ParseNumber("0x" + text) <= rule.maximum;
}

bool WriteStandardSection(const CProjectFile& file, const stStandardSection& section) {
  using namespace projectfile;
  // Each write runs only while all earlier ones succeeded. An empty duty writes nothing, leaving
  // the file's duty key as it was.
  bool ok = file.WriteText(section::kStandard, key::kStandardProtocol, section.protocol);
  ok = ok && file.WriteText(section::kStandard, key::kStandardAddress, section.address);
  ok = ok && file.WriteText(section::kStandard, key::kStandardFreq, section.freq);
  if (ok && !section.duty.empty()) ok = file.WriteText(section::kStandard, key::kStandardDuty, section.duty);
  return ok;
}

stStandardSection ReadStandardSection(const CProjectFile& file) {
  using namespace projectfile;
  stStandardSection out;
  out.protocol = file.ReadText(section::kStandard, key::kStandardProtocol);
  out.address = file.ReadText(section::kStandard, key::kStandardAddress);
  out.duty = file.ReadText(section::kStandard, key::kStandardDuty);
  out.freq = file.ReadText(section::kStandard, key::kStandardFreq);
  return out;
}

void BuildMacros(CStringMap& macros, const stCheckedValues& values) {
  StringMapSubscript(macros, "IR_Duty") = wxString::Format("%d", values.duty);
  StringMapSubscript(macros, "IR_FQC") = wxString::Format("%d", values.frequency);
  // Only the low byte is written here, in assembler hex with "H": address 0x1234 puts 0x34 here
  // and 0x12 in ADDRESS_EXT.
  StringMapSubscript(macros, "Address") = FormatHexForAsm(values.address & 0xFF) + "H";
  StringMapSubscript(macros, "ADDRESS_EXT_FLAG") = values.extAddr != 0 ? "1" : "0";
  StringMapSubscript(macros, "ADDRESS_EXT") =
      values.extAddr != 0 ? DefineLine("ADDRESS_EXT", FormatHexForAsm((values.address >> 8) & 0xFF) + "H")
                          : wxString(";//////ADDRESS_EXT data is not defined//////");
  StringMapSubscript(macros, "SUB_CODE_FLAG") = values.subCode != 0 ? "1" : "0";
  // A non-zero sub code is defined with the value 3. Otherwise the macro holds a comment line.
  StringMapSubscript(macros, "SUB_CODE") = values.subCode != 0
                                               ? DefineLine("SUB_CODE", wxString::Format("%d", 3))
                                               : wxString(";//////SUB_CODE data is not defined//////");
}

void ApplyProtocolToDocument(CDocManage& doc, const stProtocolDetails& details) {
  // Check limits both widths to 1..16, so they fit in a byte. The send order and mode go to the
  // section the send preview reads.
  doc.CommandBits = static_cast<std::uint8_t>(details.commandBits);
  doc.AddressBits = static_cast<std::uint8_t>(details.addressBits);
  WriteSection(doc, StandardSection{details.sendOrder, details.sendMode});
}

std::vector<stKeyCut> KeyCodesToCut(const CDocManage& doc) {
  std::vector<stKeyCut> cuts;
  const auto& records = doc.KeyValues();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Only this copy is fitted. The document changes when ApplyKeyCuts writes the codes by record
    // index.
    std::uint16_t code = records[i].code;
    // A code the user kept as entered at this width is not asked about again.
    if (doc.FitToCommandBits(code) && !doc.IsCodeKeptWide(records[i].code))
      cuts.push_back({static_cast<int>(i), code});
  }
  return cuts;
}

void ApplyKeyCuts(CDocManage& doc, const std::vector<stKeyCut>& cuts) {
  for (const stKeyCut& cut : cuts) doc.SetKeyCode(cut.index, cut.code);
}

wxString KeyCutQuestion(const CDocManage& doc, const std::vector<stKeyCut>& cuts) {
  std::vector<stKeyCodeCut> keys;
  int position = 0;
  std::uint16_t code = 0;
  wxString text;
  while (doc.GetNextKeyValue(position, code, text)) keys.push_back({code, code, text});
  // Each key starts with its cut equal to its own code, and then the cuts overwrite it by record
  // index. This relies on GetNextKeyValue walking the keys in KeyValues order.
  for (const stKeyCut& cut : cuts) keys.at(static_cast<std::size_t>(cut.index)).cut = cut.code;
  return KeyCodeCutQuestion("IDS_MODIFY_COMMAND_BIT_WARNING", doc.CommandBits, FindCodesSharedAfterCut(keys));
}

wxString TemplatePathFor(const wxString& templateFolder, const wxString& includeName) {
  wxString name = includeName;
  // Every ".inc" in the name becomes ".temp", so "ir.inc" is looked up as "standard_ir.temp".
  name.Replace(".inc", ".temp");
  return platform::FindPathNoCase(platform::JoinPath(templateFolder, "standard_" + name));
}

GenerateResult WriteIncludeFile(CDocManage& doc, const wxString& templateFolder, const wxString& includeName,
                                wxString& outputPath) {
  // The temp folder is made on first use, and a failure here gives the same result as a failed
  // template.
  if (doc.TempFolder.empty() && !doc.MakeTempFolder()) return GenerateResult::TemplateFailed;
  // outputPath is set before the write, so the caller has it even when the template fails.
  outputPath = platform::JoinPath(doc.TempFolder, includeName);
  const wxString templatePath = TemplatePathFor(templateFolder, includeName);
  return doc.WriteTemplateFile(templatePath, outputPath) ? GenerateResult::Written
                                                         : GenerateResult::TemplateFailed;
}

}  // namespace standard
