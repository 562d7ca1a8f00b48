// The standard protocol page's rules, without a window: the protocol
// definitions ("setting.ini" of the "Standard" protocol folder), the address
// input's limits, the duty choices, the [Standard] project section, the
// document values, the macros and the generated include file.
#pragma once

#include "core/DocManage.h"
#include "core/InstallFault.h"
#include "core/ProjectOpening.h"
#include "receiver/StandardProtocols.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class CProjectFile;

namespace standard {

// One "Duty%d" choice: "[label],number".
struct stDuty {
  wxString label;
  int number = 0;
};

// Splits a "Duty%d" value at its first ",": the label without its brackets
// and the number after it.
stDuty ParseDuty(const wxString& value);

// The details of one protocol's section ("p<n>", SettingSectionOf).
struct stProtocolDetails {
  wxString freqText;  // "Freq" as written
  int addressBits = 0;
  int commandBits = 0;
  int extAddr = 0;
  int subCode = 0;
  wxString sendOrder;
  wxString sendMode;
  std::vector<stDuty> duties;  // in key order (Duty0, Duty1, ...)
};

// The definitions file of the standard protocols.
class CStandardDefinitions {
 public:
  CStandardDefinitions() = default;
  explicit CStandardDefinitions(const wxString& path) : m_path(path) {}
  // "setting.ini" of the "Standard" folder under the protocols folder of the
  // framework kind, names looked up without regard to case.
  static wxString PathFor(int frameworkKind);

  const wxString& Path() const { return m_path; }
  // The first thing of the file the page cannot use: a file that cannot be
  // read, no protocol p0, a protocol's Freq (1 to 255), Address or Command
  // (1 to 16) that is no whole number in range, a missing SendOrder, a
  // SendMode other than MSB or LSB, no Duty0, a duty that is not
  // "[label],number" (2 to 31), no include name; none when it is whole.
  stInstallFault Check() const;
  // The protocol names of p0, p1, ... up to the first section without one:
  // entry n names StandardProtocolAt(n).
  std::vector<wxString> ReadProtocolNames() const;
  // False when a required key ("Freq", "Address", "Command", "SendOrder",
  // "SendMode", "Duty0") is missing; the values read so far stay in details.
  bool ReadDetails(StandardProtocol protocol, stProtocolDetails& details) const;
  // [FileName] "Name"; empty when missing.
  wxString ReadIncludeName() const;

 private:
  wxString m_path;
};

// The position of the entry that equals name without regard to case; -1
// when none does ("X" never selects "X2").
int FindExactName(const std::vector<wxString>& names, const wxString& name);
int FindDuty(const std::vector<stDuty>& duties, const wxString& label);

// The address input of a protocol with bits address bits.
struct stAddressRule {
  std::uint32_t maximum = 0;
  wxString tip;           // "0x0~0xFF"
  wxString maskFormat;    // one "H" per hexadecimal digit
  wxString maskTemplate;  // one "_" per digit
};
stAddressRule AddressRuleFor(int bits);

// The [Standard] section of the project file.
struct stStandardSection {
  wxString protocol;
  wxString address;
  wxString freq;
  wxString duty;  // empty: no duty selected, the key is not written
};
bool WriteStandardSection(const CProjectFile& file, const stStandardSection& section);
stStandardSection ReadStandardSection(const CProjectFile& file);

// The list index (the definitions' names) of the project's stored protocol;
// the first, for which the page starts, when the section stores none; -1
// when it stores one the list lacks.
int StoredProtocolNumber(const CProjectFile& file, const std::vector<wxString>& names);
// Why the page cannot show the project's [Standard] section, naming the
// file and the value: a protocol none of the definitions'
// ("IDS_PROJECT_UNKNOWN_PROTOCOL"), a duty none of the protocol's
// ("IDS_PROJECT_UNKNOWN_DUTY"); definitions the page cannot use are told as
// the install's fault. No refusal when the page can show it; what the section
// does not store takes what the page starts with.
stOpenRefusal RefusalOfStandardSection(const CStandardDefinitions& definitions, const CProjectFile& file);

// Whether a stored carrier frequency is one a protocol may have and the
// firmware divides by: a whole number of kHz within a protocol's "Freq" range.
bool IsUsableFrequency(const wxString& text);

// The values the page's check collects.
struct stCheckedValues {
  std::uint32_t address = 0;
  int frequency = 0;
  int duty = 0;
  int extAddr = 0;
  int subCode = 0;
};

// The page's inputs as its check before Next takes them.
struct stPageInputs {
  bool protocolChosen = false;
  wxString address;  // hexadecimal digits
  wxString frequency;
  bool dutyChosen = false;
  wxString duty;  // the chosen duty's label
};
// The first problem of the page's inputs, as the language text key the page
// shows (empty when none), and the values the check collects.
struct stPageCheck {
  wxString problem;
  stCheckedValues values;
};
// The address first (empty, then addressInRange: the input's own check),
// the duty among the protocol's, the frequency, the protocol chosen.
stPageCheck CheckPage(const stProtocolDetails& details, const stPageInputs& inputs,
                      const std::function<bool()>& addressInRange);
// The address input's range check without its window: a number within the
// protocol's address bits.
bool AddressFits(const stAddressRule& rule, const wxString& text);

// Fills the macros of the standard include file into macros (which the
// caller empties first).
void BuildMacros(CStringMap& macros, const stCheckedValues& values);

// The protocol's numbers for the document: bit counts and the send order and mode.
void ApplyProtocolToDocument(CDocManage& doc, const stProtocolDetails& details);

// The key records whose codes do not fit the document's command bit count,
// with the codes cut to it; a code the user kept as entered at this width
// (CDocManage::IsCodeKeptWide) is left out.
struct stKeyCut {
  int index = 0;
  std::uint16_t code = 0;
};
std::vector<stKeyCut> KeyCodesToCut(const CDocManage& doc);
void ApplyKeyCuts(CDocManage& doc, const std::vector<stKeyCut>& cuts);
// The question before the cuts ("IDS_MODIFY_COMMAND_BIT_WARNING"), naming the
// keys whose codes the cuts would make equal.
wxString KeyCutQuestion(const CDocManage& doc, const std::vector<stKeyCut>& cuts);

// "standard_" + the include name with ".inc" replaced by ".temp", in the template folder.
wxString TemplatePathFor(const wxString& templateFolder, const wxString& includeName);

enum class GenerateResult { Written, TemplateFailed };
// Expands the template into the document's work folder (made when it has
// none yet) under includeName.
GenerateResult WriteIncludeFile(CDocManage& doc, const wxString& templateFolder, const wxString& includeName,
                                wxString& outputPath);

}  // namespace standard
