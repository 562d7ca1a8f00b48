// The LCD page's install data: Protocols/Custom/AirConfig.ini of the LCD
// kinds. [Function] "Count" and the "Fun%d" sections are the base display
// functions (the last four the battery-level group); [LCDFuncWidth] "width",
// [DataIndx] "Max" (the last digit number of the base functions),
// [PreviewImages] (the guide), [FileName] "Name" (the second generated file)
// and "Name1" (the digit table) and [Format] "Fmt0" (the digit table's line).
#pragma once

#include "core/DocManage.h"
#include "core/FuncBtnData.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace lcd {

// One "Fun%d" section.
struct stLcdFuncDef {
  wxString title;                         // "Title": the caption key
  int type = 0;                           // "Type": 1 a digit
  int dataIndex = -1;                     // "DataIndx"
  int modeIndex = -1;                     // "ModeIndx": the display mode it belongs to
  bool ignoreF = false;                   // "IgnoreF": the digit may give up its F segment
  std::vector<std::uint32_t> textColors;  // "TextColor": two or four 0xRRGGBB
  std::vector<std::uint32_t> bkColors;    // "BkColor"
  // "Param", else "Param1", "Param2", ...: "condition, define name, value format, indexes".
  std::vector<wxString> params;
  std::vector<wxString> paramValues;  // "ParamValue1", ...
  std::uint16_t btnState = 0;         // "BtnState"
  wxString enable;                    // "Enable"
  int index = -1;                     // "Index": the function record it follows, -1 none
  std::vector<int> ramList;           // "RAM": the LCD RAM numbers it shows
  bool FollowsClock() const { return enable.CmpNoCase("GetTimeEnable") == 0; }
};

constexpr int kDefaultFuncWidth = 645;

// "%s/%s/AirConfig.ini" of a protocols folder and "Custom".
wxString AirConfigPath(const wxString& protocolFolder);

// The sections in order: a section without "Title" is skipped, and one
// without "TextColor" or "BkColor" ends the list. A [Function] "Count" beyond
// the last "Fun%d" section, and a title that an earlier function has (the
// project keys a button's place by its title), are noted (core/ReadLimits.h).
std::vector<stLcdFuncDef> ReadLcdFunctions(const wxString& airConfig);

// Gives the button the section's values but the title and colours (the
// window's). On the QK37A0660 a digit's records with "RAM" in their value
// format use "RAM4_%s".
void ApplyLcdFuncDef(CFuncBtnData& button, const stLcdFuncDef& def, const wxString& mcu);

// A record text "condition, define name, value format, indexes" added to the button.
void AddParamRecord(CFuncBtnData& button, const wxString& record);

// The switch-state word of a base button: from its function record
// ("Index": OpenEnable 0x1001, CloseEnable | 0x1010), or for a clock button
// ("GetTimeEnable") from the other settings; 0x1000 when neither state, the
// word as it was for a button that follows neither.
std::uint16_t BaseButtonState(const stLcdFuncDef& def, std::uint16_t word, const stOtherSettings& other);

int ReadFuncAreaWidth(const wxString& airConfig);
// [DataIndx] "Max", at most the count of "Fun%d" sections (a greater one is noted as cut).
int ReadLastDigitNumber(const wxString& airConfig);
// [PreviewImages] "0", "1", ... up to the first missing or empty one.
std::vector<wxString> ReadGuideImages(const wxString& airConfig);
wxString ReadFileName(const wxString& ini, const wxString& key);
wxString ReadDigitFormat(const wxString& airConfig);

}  // namespace lcd
