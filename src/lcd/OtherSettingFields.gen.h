// The other-settings page's fields, its value inputs and its toggles.
// Written by python3 tools/make_all.py from the table of settings in
// tools/other_settings.py: change the table there, not this file.
#pragma once

#include "core/OtherSettingsStorage.gen.h"

#include <array>
#include <cstdint>

namespace othersettings {

// The page's fields: its value inputs, check boxes, radios and the
// sub-oscillator list.
enum class Field {
  kUnit0Low,
  kUnit0High,
  kUnit0Init,
  kUnit1Low,
  kUnit1High,
  kUnit1Init,
  kVolts0,
  kVolts1,
  kVolts2,
  kVolts3,
  kVoltageDetect,
  kLevel0,
  kLevel1,
  kLevel2,
  kLevel3,
  kShareSegment,
  kPowerOn,
  kPowerOff,
  kClockShow,
  k24Hour,
  k12Hour,
  kCType,
  kRType,
  kSubOscillator,
};

// The value inputs.
constexpr std::array<Field, 10> kInputFields = {
    Field::kUnit0Low,   // UNIT0_MIN
    Field::kUnit0High,  // UNIT0_MAX
    Field::kUnit0Init,  // UNIT0_INIT
    Field::kUnit1Low,   // UNIT1_MIN
    Field::kUnit1High,  // UNIT1_MAX
    Field::kUnit1Init,  // UNIT1_INIT
    Field::kVolts0,     // BAT_LEVEL0_VOLT
    Field::kVolts1,     // BAT_LEVEL1_VOLT
    Field::kVolts2,     // BAT_LEVEL2_VOLT
    Field::kVolts3,     // BAT_LEVEL3_VOLT
};
// The check boxes and radios.
constexpr std::array<Field, 13> kToggleFields = {
    Field::kVoltageDetect,  // BAT_DETECT_ON
    Field::kLevel0,         // BAT_LEVEL0_ON
    Field::kLevel1,         // BAT_LEVEL1_ON
    Field::kLevel2,         // BAT_LEVEL2_ON
    Field::kLevel3,         // BAT_LEVEL3_ON
    Field::kShareSegment,   // CLOCK_SHARE_SEGMENT
    Field::kPowerOn,        // CLOCK_SHOW_PWRON
    Field::kPowerOff,       // CLOCK_SHOW_PWROFF
    Field::kClockShow,      // CLOCK_SHOW_ON
    Field::k24Hour,         // CLOCK_12HOUR
    Field::k12Hour,         // CLOCK_12HOUR
    Field::kCType,          // LCD_R_TYPE
    Field::kRType,          // LCD_R_TYPE
};
// The check boxes without rules: their flags are kept as they stand.
constexpr std::array<Field, 0> kPlainChecks = {};
// The fields only an LCD_Standard remote shows.
constexpr std::array<Field, 11> kLcdStandardFields = {
    Field::kUnit1Low,      // UNIT1_MIN
    Field::kUnit1High,     // UNIT1_MAX
    Field::kUnit1Init,     // UNIT1_INIT
    Field::kShareSegment,  // CLOCK_SHARE_SEGMENT
    Field::kPowerOn,       // CLOCK_SHOW_PWRON
    Field::kPowerOff,      // CLOCK_SHOW_PWROFF
    Field::kClockShow,     // CLOCK_SHOW_ON
    Field::k24Hour,        // CLOCK_12HOUR
    Field::k12Hour,        // CLOCK_12HOUR
    Field::kCType,         // LCD_R_TYPE
    Field::kRType,         // LCD_R_TYPE
};

// A check box's flag in the document; null for any other field.
inline std::int32_t* FlagOf(stOtherSettings& settings, Field field) {
  switch (field) {
    case Field::kVoltageDetect: return &settings.VoltageDetect;
    case Field::kLevel0: return &settings.LevelOn[0];
    case Field::kLevel1: return &settings.LevelOn[1];
    case Field::kLevel2: return &settings.LevelOn[2];
    case Field::kLevel3: return &settings.LevelOn[3];
    case Field::kShareSegment: return &settings.ShareSegment;
    case Field::kPowerOn: return &settings.ShowAtPowerOn;
    case Field::kPowerOff: return &settings.ShowAtPowerOff;
    case Field::kClockShow: return &settings.ClockShow;
    default: return nullptr;
  }
}

}  // namespace othersettings
