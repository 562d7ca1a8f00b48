// The other-settings page's parameter lists: position n holds the control of
// section "P<n>" of the kind's other.ini. Written with other.ini by
// tools/other_settings.py (run tools/make_air_protocol.py) from its table of
// Names and their controls: change the table there, not this file.
#pragma once

#include "lcd/OtherSettingsModel.h"

namespace othersettings {

// LCD_Standard.
constexpr int kLcdStandardParameters[] = {
    kLowEditId,         // UNIT0_MIN
    kHighEditId,        // UNIT0_MAX
    kInitEditId,        // UNIT0_INIT
    kLow2EditId,        // UNIT1_MIN
    kHigh2EditId,       // UNIT1_MAX
    kInit2EditId,       // UNIT1_INIT
    kVoltage0EditId,    // BAT_LEVEL0_VOLT
    kVoltage1EditId,    // BAT_LEVEL1_VOLT
    kVoltage2EditId,    // BAT_LEVEL2_VOLT
    kVoltage3EditId,    // BAT_LEVEL3_VOLT
    kFsubComboId,       // FSUB_SELECT
    kVoltageDetectId,   // BAT_DETECT_ON
    kLevel0CheckId,     // BAT_LEVEL0_ON
    kLevel1CheckId,     // BAT_LEVEL1_ON
    kLevel2CheckId,     // BAT_LEVEL2_ON
    kLevel3CheckId,     // BAT_LEVEL3_ON
    kShareSegCheckId,   // CLOCK_SHARE_SEGMENT
    kPowerOnCheckId,    // CLOCK_SHOW_PWRON
    kPowerOffCheckId,   // CLOCK_SHOW_PWROFF
    kClockShowCheckId,  // CLOCK_SHOW_ON
    k12HourRadioId,     // CLOCK_12HOUR
    kRTypeRadioId,      // LCD_R_TYPE
};

// LCD_Simple and General.
constexpr int kLcdSimpleParameters[] = {
    kLowEditId,        // UNIT0_MIN
    kHighEditId,       // UNIT0_MAX
    kInitEditId,       // UNIT0_INIT
    kVoltage0EditId,   // BAT_LEVEL0_VOLT
    kVoltage1EditId,   // BAT_LEVEL1_VOLT
    kVoltage2EditId,   // BAT_LEVEL2_VOLT
    kVoltage3EditId,   // BAT_LEVEL3_VOLT
    kFsubComboId,      // FSUB_SELECT
    kVoltageDetectId,  // BAT_DETECT_ON
    kLevel0CheckId,    // BAT_LEVEL0_ON
    kLevel1CheckId,    // BAT_LEVEL1_ON
    kLevel2CheckId,    // BAT_LEVEL2_ON
    kLevel3CheckId,    // BAT_LEVEL3_ON
    kRTypeRadioId,     // LCD_R_TYPE
};

}  // namespace othersettings
