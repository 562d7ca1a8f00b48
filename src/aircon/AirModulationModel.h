// The air-conditioner carrier and bit-timing page's rules without a window:
// its fields and parameter list (P0..P9), what a parameter definition
// does to its control, the sending schemes with their mode files, the
// [Custom] values of the project and of a scheme, the page's macros and the
// checks before the page is left. The definitions are the custom protocol's
// "setting.ini" in the format the general carrier page reads
// (protocol/ModulationModel.h); only the parameter list and the bit rule are
// the air page's own.
#pragma once

#include "core/DocManage.h"
#include "protocol/ModulationModel.h"
#include "protocol/ModulationValues.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class CProjectFile;

namespace aircon {

// The page's fields are the general carrier page's (modulation::Field); the
// connect code is kept as the document's repeat code.
constexpr modulation::Field kConnectSwitch = modulation::Field::kRepeatOn;
constexpr modulation::Field kConnectTime = modulation::Field::kRepeatPeriod;

// Section "P<n>" of the air protocol's setting.ini defines kParams[n]; P8, the
// connect-code switch, has a Name but no input.
constexpr int kParamCount = 10;
constexpr std::array<modulation::stDefinitionField, kParamCount> kParams = {{
    {modulation::Field::kFrequency, "AIR_CARRIER_FREQ"},
    {modulation::Field::kDuty, "AIR_CARRIER_DUTY"},
    {modulation::Field::kBootMark, "AIR_LEAD_MARK"},
    {modulation::Field::kBootSpace, "AIR_LEAD_SPACE"},
    {modulation::Field::kBit1Mark, "AIR_BIT1_MARK"},
    {modulation::Field::kBit0Mark, "AIR_BIT0_MARK"},
    {modulation::Field::kBit1Space, "AIR_BIT1_SPACE"},
    {modulation::Field::kBit0Space, "AIR_BIT0_SPACE"},
    {kConnectSwitch, "AIR_CONNECT_CODE"},
    {kConnectTime, "AIR_CONNECT_TIME"},
}};

// The eight labelled inputs.
constexpr std::array<modulation::Field, 8> kInputFields = {
    modulation::Field::kFrequency, modulation::Field::kBootMark,
    modulation::Field::kBootSpace, modulation::Field::kBit0Mark,
    modulation::Field::kBit0Space, modulation::Field::kBit1Mark,
    modulation::Field::kBit1Space, kConnectTime};
bool IsInputField(modulation::Field field);

// The document parameter a field's value goes to; -1 for the connect
// switch (the document's RepeatCodeOn) and any other field.
DocParam DocParamOf(modulation::Field field);

// --- Parameter definitions.

// Definition n and how it binds its input: the mask of its Format and
// Template when both are given, a range with the tip "min~max" and value
// checking when Max is above Min. False (nothing set) when "P<n>" has no Name.
bool ApplyParamDefinition(const modulation::CParamDefinitions& definitions, int number,
                          modulation::stParamDefinition& definition, modulation::stInputBinding& binding);
// The entries of definition n's list (the list shows them and selects the
// first when there is one); none when "P<n>" has no Name (the list stays).
std::optional<std::vector<modulation::stListItem>> FillComboFromParam(
    const modulation::CParamDefinitions& definitions, int number);
// The value of definition n's entry whose text is the given one, compared
// whole and without regard to case; 0 when none is.
std::uint32_t FindItemValue(const modulation::CParamDefinitions& definitions, int number,
                            const wxString& text);

// --- Sending schemes.

// The name keys of the schemes: [Group] "Group0", "Group1", ... while
// present, each the first ","-separated item of its value.
std::vector<wxString> ReadSchemeNameKeys(const wxString& definitionFile);
// The mode file of scheme s beside the definitions:
// "Mode/ParameterSetting_<s+1>.ini"; empty for a negative scheme.
wxString ModeFilePath(const wxString& definitionFile, int scheme);
// "ConnectFlag" of the mode file's [Custom] (any nonzero number is on): true
// and flag set when present.
bool ReadConnectFlag(const wxString& modeFile, std::int32_t& flag);
// The scheme a stored number means: -1 is the last scheme (the user's own);
// a number that is none of the schemes means the first.
int ResolveScheme(int stored, int schemeCount);
// Whether a project's stored number names a scheme (-1 or one of them);
// another is noted as cut (core/ReadLimits.h) under the project file's name.
bool IsStoredScheme(int stored, int schemeCount, const wxString& projectFile);

// --- The page's values.

// What the page's controls hold.
struct stAirValues {
  std::map<modulation::Field, modulation::stInputValue> inputs;  // the labelled inputs by field
  bool dutySelected = false;
  wxString duty;                // the selected duty entry's text
  std::uint32_t dutyValue = 0;  // and its value
  bool connectOn = false;       // the connect-code switch
  int scheme = -1;              // the scheme list's selection

  // The input's text; empty for a field the page does not have.
  wxString Text(modulation::Field field) const;
};
// A parameter's field as the macros and [Custom] take it.
modulation::stParamValue ValueOf(const stAirValues& values, modulation::Field field);

// Reads each parameter's Name from a [Custom] section into the document:
// a text goes to its document parameter, P8 to the connect flag (nonzero
// number = on); an empty or missing value is skipped. False when the walk
// ended at a parameter without Name (the values read before stay).
using CustomReader = std::function<wxString(const wxString& name)>;
bool LoadCustomValues(const modulation::CParamDefinitions& definitions, const CustomReader& read,
                      CDocManage& doc);
// The defaults of a scheme (its mode file) and the values of a project.
bool LoadSchemeDefaults(const modulation::CParamDefinitions& definitions, const wxString& modeFile,
                        CDocManage& doc);
bool LoadProjectValues(const modulation::CParamDefinitions& definitions, const CProjectFile& project,
                       CDocManage& doc);

// What the page shows of the document's values once it has loaded them:
// each input the document's parameter for its field, all active but the
// connect time, which is while the connect code is on; the duty selected
// when it is an entry of the list.
stAirValues StoredValues(const CDocManage& doc, const modulation::CParamDefinitions& definitions);

// An input's range check without its window: a text within its parameter's
// range (true for a parameter that sets none).
bool InputInRange(const modulation::CParamDefinitions& definitions, modulation::Field field,
                  const wxString& text);

// Writes [Custom]: each parameter's value under its Name (the input's text,
// the duty entry's text or empty, P8 "1"/"0"), then "AirFormatType" (the
// scheme list's selection). False, with nothing more written, at a parameter
// without Name or a write that fails.
bool SaveCustomValues(const CProjectFile& project, const modulation::CParamDefinitions& definitions,
                      const stAirValues& values);

// The page's values into the document: parameters 0, 1, 4, 3, 7, 6, 9, 8,
// the connect flag, and while it is on parameter 12 (kept while it is off).
void StorePageValues(const stAirValues& values, CDocManage& doc);

// Adds each parameter's macro to the table in parameter order, up to the
// first parameter without Name.
void WriteParamMacros(const modulation::CParamDefinitions& definitions, const stAirValues& values,
                      CStringMap& table);

// --- Checks.

// The air page's bit rule: bit-0 mark equals bit-1 mark and the two spaces
// differ (times read with ParseNumber). Incomplete while a time is empty.
enum class BitMarks { kIncomplete, kValid, kInvalid };
BitMarks CheckBitMarks(const wxString& bit0Mark, const wxString& bit1Mark, const wxString& bit0Space,
                       const wxString& bit1Space);
BitMarks PageBitMarks(const stAirValues& values);

// Why the page may not be left; the first problem found.
struct stAirCheck {
  enum Problem { kNone, kNoDuty, kNoDefinition, kBadInput, kBadBitMarks };
  Problem problem = kNone;
  modulation::Field inputField = modulation::Field::kFrequency;  // kBadInput: the refused input
  bool inputEmpty = false;                                       // kBadInput: refused for being empty
  int definition = -1;                                           // kNoDefinition: the P without a Name
};
// The duty first, then each parameter in list order: one without a Name, or
// an active input that is empty or out of range (inRange, the input's own
// check, is asked only of an active input with text); then the bit rule.
stAirCheck CheckPage(const modulation::CParamDefinitions& definitions, const stAirValues& values,
                     const std::function<bool(modulation::Field field)>& inRange);

}  // namespace aircon
