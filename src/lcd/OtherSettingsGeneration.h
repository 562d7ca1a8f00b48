// The macro-table entries of the other settings: each parameter under its
// Name, and the battery levels, the timer, clock and unit defines and the LCD
// driver configuration, as the LCD frameworks take them (where an entry and
// a Name carry one setting, the frameworks read the entry: tools/README.md);
// and the publishing of a parameter into its bit field.
#pragma once

#include "core/DocManage.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

namespace othersettings {

// One detection level as the page shows it.
struct stBatteryLevel {
  bool on = false;
  wxString volts;  // the voltage input's text
};

// "BAT_V": a "#define BAT_V<i>" line of millivolts for each level that is
// on, joined by "\r\n"; the "not defined" comment when none is.
void GenerateBatteryLevels(const std::array<stBatteryLevel, 4>& levels, CStringMap& macros);
// "TIMER_MODE" (the time data function's Reserve + 1), "ADC_BM_ON", "LXT_RTC".
void GenerateTimerDefines(const stOtherSettings& settings, int timeDataReserve, CStringMap& macros);
// "UNIVERSAL_DATA_UNIT1", "TIME_SHOW", "TIME_SHOWINPWROFF", "TIME_SHOWINPWRON",
// "TIME_UNIVERSAL_DATA_SHARE_SEGMENT" (LCD_Standard remotes).
void GenerateClockAndUnitDefines(const stOtherSettings& settings, CStringMap& macros);
// "LCD_TYPE" and "LCD_CFG" (LCD_Standard remotes).
void GenerateLcdConfig(const wxString& mcu, int lcdRType, CStringMap& macros);
// The entries an LCD_Standard remote's generators write, for the other
// remote types: those of kClearedEntries (OtherParameterList.gen.h, written from
// tools/other_settings.py's table of entries) each "\r\n".
void ClearLcdStandardDefines(CStringMap& macros);

// Puts value into the mask's bit field of entry name: the field takes the
// value shifted to the mask's lowest set bit, the entry's other bits stay.
// The mask is nonzero.
void PublishMaskedValue(CStringMap& macros, const wxString& name, std::uint32_t value, std::uint32_t mask);

}  // namespace othersettings
