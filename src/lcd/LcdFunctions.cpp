#include "lcd/LcdFunctions.h"

#include "core/FuncRecords.h"
#include "core/Numbers.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

namespace lcd {

namespace {

constexpr char kQk37A0660[] = "QK37A0660";

wxString Read(const wxString& file, const wxString& section, const wxString& key) {
  return platform::ReadProfileString(file, section, key, wxString());
}

int NumberOr(const wxString& text, int fallback) {
  return text.empty() ? fallback : static_cast<int>(ParseNumber(text));
}

// Two or four "," colours; empty for another count or an empty field.
std::vector<std::uint32_t> ParseColors(const wxString& text) {
  std::vector<std::uint32_t> colors;
  wxString rest = text;
  while (!rest.empty()) {
    const wxString field = GetNextToken(rest, ",");
    if (field.empty()) return {};
    colors.push_back(ParseNumber(field) & 0xFFFFFF);
  }
  if (colors.size() != 2 && colors.size() != 4) return {};
  return colors;
}

std::vector<int> ParseNumbers(const wxString& text) {
  std::vector<int> numbers;
  wxString rest = text;
  while (!rest.empty()) {
    const wxString field = GetNextToken(rest, ",");
    if (!field.empty()) numbers.push_back(static_cast<int>(ParseNumber(field)));
  }
  return numbers;
}

}  // namespace

wxString AirConfigPath(const wxString& protocolFolder) {
  return platform::JoinPath(platform::JoinPath(protocolFolder, "Custom"), "AirConfig.ini");
}

std::vector<stLcdFuncDef> ReadLcdFunctions(const wxString& airConfig) {
  std::vector<stLcdFuncDef> list;
  // No more functions than the file has sections for.
  const int count = readlimits::BoundedCount(ParseNumber(Read(airConfig, "Function", "Count")),
                                             readlimits::LastNumberedSection(airConfig, "Fun") + 1, airConfig,
                                             "Function", "Count");
  for (int i = 0; i < count; ++i) {
    const wxString section = wxString::Format("Fun%d", i);
    stLcdFuncDef def;
    def.title = Read(airConfig, section, "Title");
    if (def.title.empty()) continue;
    // The title is the button's key in the project: a second one would share it.
    for (const stLcdFuncDef& earlier : list) {
      if (earlier.title.CmpNoCase(def.title) == 0) readlimits::NoteCutValue(airConfig, section, "Title");
    }
    def.textColors = ParseColors(Read(airConfig, section, "TextColor"));
    def.bkColors = ParseColors(Read(airConfig, section, "BkColor"));
    if (def.textColors.empty() || def.bkColors.empty()) break;
    def.type = NumberOr(Read(airConfig, section, "Type"), 0);
    def.dataIndex = NumberOr(Read(airConfig, section, "DataIndx"), -1);
    def.modeIndex = NumberOr(Read(airConfig, section, "ModeIndx"), -1);
    def.ignoreF = ParseNumber(Read(airConfig, section, "IgnoreF")) != 0;
    const wxString single = Read(airConfig, section, "Param");
    if (!single.empty()) {
      def.params.push_back(single);
    } else {
      for (int n = 1;; ++n) {
        const wxString record = Read(airConfig, section, wxString::Format("Param%d", n));
        if (record.empty()) break;
        def.params.push_back(record);
      }
    }
    for (int n = 1;; ++n) {
      const wxString value = Read(airConfig, section, wxString::Format("ParamValue%d", n));
      if (value.empty()) break;
      def.paramValues.push_back(value);
    }
    def.btnState = static_cast<std::uint16_t>(ParseNumber(Read(airConfig, section, "BtnState")));
    def.enable = Read(airConfig, section, "Enable");
    def.index = NumberOr(Read(airConfig, section, "Index"), -1);
    def.ramList = ParseNumbers(Read(airConfig, section, "RAM"));
    list.push_back(def);
  }
  return list;
}

void AddParamRecord(CFuncBtnData& button, const wxString& record) {
  wxString rest = record;
  const wxString condition = GetNextToken(rest, ",");
  const wxString define = GetNextToken(rest, ",");
  const wxString format = GetNextToken(rest, ",");
  button.AddParam(ParamDefineName(define), ParamValueFormat(format),
                  ParamIndexText(rest.Strip(wxString::both)), ParamCondition(condition));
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
  button.DeleteParams();
  const bool ramFour = def.type == 1 && mcu.CmpNoCase(kQk37A0660) == 0;
  for (const wxString& record : def.params) {
    if (!ramFour) {
      AddParamRecord(button, record);
      continue;
    }
    wxString rest = record;
    const wxString condition = GetNextToken(rest, ",");
    const wxString define = GetNextToken(rest, ",");
    wxString format = GetNextToken(rest, ",");
    if (format.Contains("RAM")) format = "RAM4_%s";
    button.AddParam(ParamDefineName(define), ParamValueFormat(format),
                    ParamIndexText(rest.Strip(wxString::both)), ParamCondition(condition));
  }
  button.ClearParamValues();
  for (const wxString& value : def.paramValues) button.AddParamValue(value);
}

std::uint16_t BaseButtonState(const stLcdFuncDef& def, std::uint16_t word, const stOtherSettings& other) {
  const bool clock = def.FollowsClock();
  std::uint16_t states = 0;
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
  if (clock) {
    // A clock shown in neither state yet (no other settings chosen) shows
    // while the power is off when the clock display is on.
    if (states == 0)
      states =
          other.ClockShow != 0 ? CFuncBtnData::kStateOff : CFuncBtnData::kStateOn | CFuncBtnData::kStateOff;
    return static_cast<std::uint16_t>(CFuncBtnData::kStateClock | states);
  }
  if (!follows) return word;
  return static_cast<std::uint16_t>(CFuncBtnData::kStateFollowsFunction | states);
}

int ReadFuncAreaWidth(const wxString& airConfig) {
  const wxString width = Read(airConfig, "LCDFuncWidth", "width");
  return width.empty() ? kDefaultFuncWidth : static_cast<int>(ParseNumber(width));
}

int ReadLastDigitNumber(const wxString& airConfig) {
  // The base digits are among the functions: no more of them than sections.
  return readlimits::BoundedCount(ParseNumber(Read(airConfig, "DataIndx", "Max")),
                                  readlimits::LastNumberedSection(airConfig, "Fun") + 1, airConfig,
                                  "DataIndx", "Max");
}

std::vector<wxString> ReadGuideImages(const wxString& airConfig) {
  std::vector<wxString> images;
  for (int i = 0;; ++i) {
    const wxString name = Read(airConfig, "PreviewImages", wxString::Format("%d", i));
    if (name.empty()) break;
    images.push_back(name);
  }
  return images;
}

wxString ReadFileName(const wxString& ini, const wxString& key) { return Read(ini, "FileName", key); }

wxString ReadDigitFormat(const wxString& airConfig) { return Read(airConfig, "Format", "Fmt0"); }

}  // namespace lcd
