/*
 * Reads the LCD page's install data from AirConfig.ini through profile lookups and turns each
 * "Fun%d" section into an stLcdFuncDef, whose values ApplyLcdFuncDef then copies onto a function
 * button. ReadLcdFunctions bounds the section count with the readlimits helpers before walking the
 * sections, so definitions are read first and applied to buttons afterwards. Parameter records
 * pass through SplitParamRecord and the Param* wrappers in AddRecordParts, which both
 * AddParamRecord and ApplyLcdFuncDef use. BaseButtonState derives a base button's switch-state
 * word from its function record or, for a clock, from the other settings; the remaining readers
 * return single values or lists from the file.
 */
#include "lcd/LcdFunctions.h"

#include "core/ChipRules.h"
#include "core/FuncBtnLogic.h"
#include "core/FuncRecords.h"
#include "core/Numbers.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

namespace lcd {

using platform::ReadProfileValue;

namespace {

// Two or four "," colours; empty for another count or an empty field.
std::vector<std::uint32_t> ParseColors(const wxString& text) {
  // Any empty field ends the parse with an empty result, and each value keeps only its low 24
  // bits, so 0x1FF0000 becomes 0xFF0000.
  std::vector<std::uint32_t> colors;
  wxString rest = text;
  while (!rest.empty()) {
    const wxString field = GetNextToken(rest, ",");
    if (field.empty()) return {};
    colors.push_back(ParseNumber(field) & 0xFFFFFF);
  }
  // Three colours, for instance, also give an empty result, which ReadLcdFunctions takes as the
  // end of its list.
  if (colors.size() != 2 && colors.size() != 4) return {};
  return colors;
}

// Unlike ParseColors, an empty field is skipped rather than failing, and any count of numbers is
// kept.
std::vector<int> ParseNumbers(const wxString& text) {
  std::vector<int> numbers;
  wxString rest = text;
  while (!rest.empty()) {
    const wxString field = GetNextToken(rest, ",");
    if (!field.empty()) numbers.push_back(static_cast<int>(ParseNumber(field)));
  }
  return numbers;
}

// Each part of a split record goes through its Param* wrapper before the button stores it, so both
// record paths add parameters the same way.
void AddRecordParts(CFuncBtnData& button, const stParamRecordText& parts) {
  button.AddParam(ParamDefineName(parts.defineName), ParamValueFormat(parts.valueFormat),
                  ParamIndexText(parts.numbers), ParamCondition(parts.condition));
}

}  // namespace

wxString AirConfigPath(const wxString& protocolFolder) {
  return platform::JoinPath(platform::JoinPath(protocolFolder, "Custom"), "AirConfig.ini");
}

std::vector<stLcdFuncDef> ReadLcdFunctions(const wxString& airConfig) {
  std::vector<stLcdFuncDef> list;
  // No more functions than the file has sections for.
  const int count = readlimits::BoundedCount(ParseNumber(ReadProfileValue(airConfig, "Function", "Count")),
                                             readlimits::LastNumberedSection(airConfig, "Fun") + 1, airConfig,
                                             "Function", "Count");
  // Only the sections that are there: a count far above them reads no more.
  for (const int i : readlimits::NumberedSections(airConfig, "Fun", count)) {
    const wxString section = wxString::Format("Fun%d", i);
    stLcdFuncDef def;
    def.title = ReadProfileValue(airConfig, section, "Title");
    // A section without a title is skipped, and reading continues with the next section rather
    // than ending the list.
    if (def.title.empty()) continue;
    // The title is the button's key in the project: a second one would share it.
    for (const stLcdFuncDef& earlier : list) {
      // The duplicate title is only noted; the definition is still added below.
      if (earlier.title.CmpNoCase(def.title) == 0) readlimits::NoteCutValue(airConfig, section, "Title");
    }
    def.textColors = ParseColors(ReadProfileValue(airConfig, section, "TextColor"));
    def.bkColors = ParseColors(ReadProfileValue(airConfig, section, "BkColor"));
    // Missing or malformed colours end the whole list, so later sections are not read even when
    // they are valid.
    if (def.textColors.empty() || def.bkColors.empty()) break;
    def.type = ParseNumberOr(ReadProfileValue(airConfig, section, "Type"), 0);
    def.dataIndex = ParseNumberOr(ReadProfileValue(airConfig, section, "DataIndx"), -1);
    def.modeIndex = ParseNumberOr(ReadProfileValue(airConfig, section, "ModeIndx"), -1);
    // IgnoreF has no default: any non-zero number sets it, and a missing key reads as false.
    def.ignoreF = ParseNumber(ReadProfileValue(airConfig, section, "IgnoreF")) != 0;
    // A single "Param" key takes precedence, and the numbered keys are read only when it is empty;
    // they stop at the first missing one, so a gap after Param2 hides Param4.
    const wxString single = ReadProfileValue(airConfig, section, "Param");
    if (!single.empty()) {
      def.params.push_back(single);
    } else {
      for (int n = 1;; ++n) {
        const wxString record = ReadProfileValue(airConfig, section, wxString::Format("Param%d", n));
        if (record.empty()) break;
        def.params.push_back(record);
      }
    }
    for (int n = 1;; ++n) {
      const wxString value = ReadProfileValue(airConfig, section, wxString::Format("ParamValue%d", n));
      if (value.empty()) break;
      def.paramValues.push_back(value);
    }
    // The cast keeps the low 16 bits, so any higher bits of the number are dropped.
    def.btnState = static_cast<std::uint16_t>(ParseNumber(ReadProfileValue(airConfig, section, "BtnState")));
    def.enable = ReadProfileValue(airConfig, section, "Enable");
    def.index = ParseNumberOr(ReadProfileValue(airConfig, section, "Index"), -1);
    def.ramList = ParseNumbers(ReadProfileValue(airConfig, section, "RAM"));
    list.push_back(def);
  }
  return list;
}

void AddParamRecord(CFuncBtnData& button, const wxString& record) {
  AddRecordParts(button, SplitParamRecord(record));
}

void ApplyLcdFuncDef(CFuncBtnData& button, const stLcdFuncDef& def, const wxString& mcu) {
  button.Name = def.title;
  button.Type = def.type;
  button.DataIndx = def.dataIndex;
  button.ModeIndx = def.modeIndex;
  button.IgnoreF = def.ignoreF ? 1 : 0;
  button.BtnState = def.btnState;
  button.RamList = def.ramList;
  button.SetEnableExpr(def.enable);
  // Parameters and parameter values are cleared before they are added, so applying a definition
  // twice leaves one copy of each.
  button.DeleteParams();
  // Only a digit (type 1) on a chip whose rules give RAM prefix 4 has the whole value format of
  // each "RAM" record replaced with "RAM4_%s", whatever else the format held.
  const bool ramFour = def.type == 1 && ReadChipRules(mcu).lcdRamPrefix == 4;
  for (const wxString& record : def.params) {
    stParamRecordText parts = SplitParamRecord(record);
    if (ramFour && parts.valueFormat.Contains("RAM")) parts.valueFormat = "RAM4_%s";
    AddRecordParts(button, parts);
  }
  button.ClearParamValues();
  for (const wxString& value : def.paramValues) button.AddParamValue(value);
}

std::uint16_t BaseButtonState(const stLcdFuncDef& def, std::uint16_t word, const stOtherSettings& other) {
  const bool clock = def.FollowsClock();
  std::uint16_t states = 0;
  // A record index takes precedence even for a clock button, and the other settings apply only
  // when there is no index; a missing record leaves states at 0 but still counts as following.
  bool follows = true;
  if (def.index >= 0) {
    stFuncRecord* record = nullptr;
    if (FindFuncRecord(def.index, &record)) {
      if (record->OpenEnable != 0) states |= CFuncBtnData::kStateOn;
      if (record->CloseEnable != 0) states |= CFuncBtnData::kStateOff;
    }
  } else if (clock) {
    if (other.ShowAtPowerOn != 0) states |= CFuncBtnData::kStateOn;
    if (other.ShowAtPowerOff != 0) states |= CFuncBtnData::kStateOff;
  } else {
    follows = false;
  }
  // Example: a clock without an index, with ShowAtPowerOn and ShowAtPowerOff both 0 and ClockShow
  // 1, gets kStateOff, so the result is kStateClock | kStateOff.
  if (clock) {
    // A clock shown in neither state yet (no other settings chosen) shows
    // while the power is off when the clock display is on.
    if (states == 0)
      states =
          other.ClockShow != 0 ? CFuncBtnData::kStateOff : CFuncBtnData::kStateOn | CFuncBtnData::kStateOff;
    return static_cast<std::uint16_t>(CFuncBtnData::kStateClock | states);
  }
  // A non-clock button without an index keeps the word it came with.
  if (!follows) return word;
  return static_cast<std::uint16_t>(CFuncBtnData::kStateFollowsFunction | states);
}

int ReadFuncAreaWidth(const wxString& airConfig) {
  const wxString width = ReadProfileValue(airConfig, "LCDFuncWidth", "width");
  // Only an empty value falls back to the default width; any other text goes through ParseNumber
  // as it is.
  return width.empty() ? kDefaultFuncWidth : static_cast<int>(ParseNumber(width));
}

int ReadLastDigitNumber(const wxString& airConfig) {
  // The base digits are among the functions: no more of them than sections.
  return readlimits::BoundedCount(ParseNumber(ReadProfileValue(airConfig, "DataIndx", "Max")),
                                  readlimits::LastNumberedSection(airConfig, "Fun") + 1, airConfig,
                                  "DataIndx", "Max");
}

std::vector<wxString> ReadGuideImages(const wxString& airConfig) {
  std::vector<wxString> images;
  // Keys count from 0 and stop at the first empty one, so a gap in the numbering hides all later
  // images.
  for (int i = 0;; ++i) {
    const wxString name = ReadProfileValue(airConfig, "PreviewImages", wxString::Format("%d", i));
    if (name.empty()) break;
    images.push_back(name);
  }
  return images;
}

// The ini is a parameter because generation reads "Name" from the setting ini and "Name1" and
// "Name" from AirConfig.ini.
wxString ReadFileName(const wxString& ini, const wxString& key) {
  return ReadProfileValue(ini, "FileName", key);
}

wxString ReadDigitFormat(const wxString& airConfig) { return ReadProfileValue(airConfig, "Format", "Fmt0"); }

}  // namespace lcd
