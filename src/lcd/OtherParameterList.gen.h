// The other-settings page's parameter lists: position n holds the field and
// the Name of section "P<n>" of the kind's other.ini. Written with other.ini
// by python3 tools/make_all.py from the table of Names and their fields in
// tools/other_settings.py: change the table there, not this file.
#pragma once

#include "lcd/OtherSettingsModel.h"

namespace othersettings {

// LCD_Standard.
constexpr stParameter kLcdStandardParameters[] = {
    {Field::kUnit0Low, "UNIT0_MIN"},                // P0
    {Field::kUnit0High, "UNIT0_MAX"},               // P1
    {Field::kUnit0Init, "UNIT0_INIT"},              // P2
    {Field::kUnit1Low, "UNIT1_MIN"},                // P3
    {Field::kUnit1High, "UNIT1_MAX"},               // P4
    {Field::kUnit1Init, "UNIT1_INIT"},              // P5
    {Field::kVolts0, "BAT_LEVEL0_VOLT"},            // P6
    {Field::kVolts1, "BAT_LEVEL1_VOLT"},            // P7
    {Field::kVolts2, "BAT_LEVEL2_VOLT"},            // P8
    {Field::kVolts3, "BAT_LEVEL3_VOLT"},            // P9
    {Field::kSubOscillator, "FSUB_SELECT"},         // P10
    {Field::kVoltageDetect, "BAT_DETECT_ON"},       // P11
    {Field::kLevel0, "BAT_LEVEL0_ON"},              // P12
    {Field::kLevel1, "BAT_LEVEL1_ON"},              // P13
    {Field::kLevel2, "BAT_LEVEL2_ON"},              // P14
    {Field::kLevel3, "BAT_LEVEL3_ON"},              // P15
    {Field::kShareSegment, "CLOCK_SHARE_SEGMENT"},  // P16
    {Field::kPowerOn, "CLOCK_SHOW_PWRON"},          // P17
    {Field::kPowerOff, "CLOCK_SHOW_PWROFF"},        // P18
    {Field::kClockShow, "CLOCK_SHOW_ON"},           // P19
    {Field::k12Hour, "CLOCK_12HOUR"},               // P20
    {Field::kRType, "LCD_R_TYPE"},                  // P21
};

// LCD_Simple and General.
constexpr stParameter kLcdSimpleParameters[] = {
    {Field::kUnit0Low, "UNIT0_MIN"},           // P0
    {Field::kUnit0High, "UNIT0_MAX"},          // P1
    {Field::kUnit0Init, "UNIT0_INIT"},         // P2
    {Field::kVolts0, "BAT_LEVEL0_VOLT"},       // P3
    {Field::kVolts1, "BAT_LEVEL1_VOLT"},       // P4
    {Field::kVolts2, "BAT_LEVEL2_VOLT"},       // P5
    {Field::kVolts3, "BAT_LEVEL3_VOLT"},       // P6
    {Field::kSubOscillator, "FSUB_SELECT"},    // P7
    {Field::kVoltageDetect, "BAT_DETECT_ON"},  // P8
    {Field::kLevel0, "BAT_LEVEL0_ON"},         // P9
    {Field::kLevel1, "BAT_LEVEL1_ON"},         // P10
    {Field::kLevel2, "BAT_LEVEL2_ON"},         // P11
    {Field::kLevel3, "BAT_LEVEL3_ON"},         // P12
    {Field::kRType, "LCD_R_TYPE"},             // P13
};

// The entries the generation writes besides the Names: on LCD_Standard,
// on the other kinds, and those the other kinds get as "\r\n".
constexpr const char* kLcdStandardEntries[] = {
    "BAT_V",
    "TIMER_MODE",
    "ADC_BM_ON",
    "LXT_RTC",
    "UNIVERSAL_DATA_UNIT1",
    "TIME_SHOW",
    "TIME_SHOWINPWROFF",
    "TIME_SHOWINPWRON",
    "TIME_UNIVERSAL_DATA_SHARE_SEGMENT",
    "LCD_TYPE",
    "LCD_CFG",
};
constexpr const char* kLcdSimpleEntries[] = {
    "BAT_V",
    "TIMER_MODE",
    "ADC_BM_ON",
    "LXT_RTC",
};
constexpr const char* kClearedEntries[] = {
    "UNIVERSAL_DATA_UNIT1",
    "LCD_TYPE",
    "LCD_CFG",
};

}  // namespace othersettings
