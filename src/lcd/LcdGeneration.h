// The LCD page's code generation: the macro table entries of the display
// ("BAT_SHOW", "LCDConfig", "LCDDigitConfig", "MCU", "Digit_Bitmap1",
// "Digit_Bitmap2", "COM", "SEG", "DIS_MODE_CONFIG", "LCDType_Attribute",
// "LCDType_Attribute1"), the SEG pins the circuit diagram draws (the
// document's SegMap, UsedPins, LcdComCount and LcdSegCount) and three files
// in the work folder: the air display header (Template/air_<sim|sta>_ +
// setting.ini [FileName] "Name" with ".h" as ".temp"), the display file
// (Template/ + AirConfig.ini [FileName] "Name", written under the part after
// its first "_") and the digit table (AirConfig.ini [FileName] "Name1", one
// line of [Format] "Fmt0" over the 16 digit glyphs).
#pragma once

#include "core/DocManage.h"
#include "lcd/LcdConfigModel.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>

namespace lcd {

// What the generation reads beside the model.
struct stLcdGenerationInput {
  wxString pattern;                        // the digit pattern's eight letters
  std::array<unsigned char, 16> glyphs{};  // the digit table's bytes
  int mode = 0;                            // the remote type
  wxString mcu;
  int firstSpecial = 0;  // the air data format's user-defined functions: the first's number
  int specialCount = 0;  // and how many
  wxString templateFolder;
  wxString settingIni;  // Protocols/Custom/setting.ini of the LCD kind
  wxString airConfig;   // Protocols/Custom/AirConfig.ini
};

// "0b" and the eight letters' bits, the eighth first: 1 for an "S" (and,
// with withF, an "F").
wxString DigitBitmap(const wxString& pattern, bool withF);
// 4 on the LCD simple kind or the QK37A0660, else 1.
int RamPrefixNumber(int mode, const wxString& mcu);
// "RAM4_%s" or "RAM1_%s".
wxString RamValueFormat(int mode, const wxString& mcu);

// The define lines of the functions on the grid, in SEG column order, each
// digit once: symbols into symbols, digits into digits.
void CollectFunctionDefines(const CLcdConfigModel& model, wxArrayString& symbols, wxArrayString& digits);

// The "COM" and "SEG" entries and the document's SEG map, used pins and counts.
void BuildComSegMacros(const CLcdConfigModel& model, CDocManage& doc, CStringMap& macros);
// "LCDType_Attribute" and "LCDType_Attribute1" over [Address_Range] of the
// chip ini; false, and nothing set, for a range ReadAddressRange refuses.
bool BuildRamMacros(const wxString& chipIni, int prefixNumber, CStringMap& macros);
// "DIS_MODE_CONFIG" of the user-defined functions' display modes.
void BuildDisplayModeMacro(int firstSpecial, int specialCount, CStringMap& macros);
// Every entry but "BAT_SHOW".
void BuildDisplayMacros(const CLcdConfigModel& model, const stLcdGenerationInput& input, CDocManage& doc,
                        CStringMap& macros);

struct stLcdGenerationResult {
  bool ok = true;
  wxString message;               // what the user is told when not ok
  std::vector<wxString> written;  // the files written, in order
};
// The macros and the three files; the first failure ends it with a message
// naming the file. A chip ini whose [Address_Range] cannot be used ends it
// before anything is set or written.
stLcdGenerationResult GenerateLcdFiles(const CLcdConfigModel& model, const stLcdGenerationInput& input,
                                       CDocManage& doc, CStringMap& macros);

}  // namespace lcd
