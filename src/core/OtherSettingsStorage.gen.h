// The document's values of the other-settings page, one for each setting
// (a level's in an array).
// Written by python3 tools/make_all.py from the table of settings in
// tools/other_settings.py: change the table there, not this file.
#pragma once

#include <cstdint>

struct stOtherSettings {
  std::uint32_t Unit0Low = 16;
  std::uint32_t Unit0High = 30;
  std::uint32_t Unit0Init = 16;
  std::uint32_t Unit1Low = 16;
  std::uint32_t Unit1High = 30;
  std::uint32_t Unit1Init = 16;
  double LevelVolts[4] = {-1.0, -1.0, -1.0, -1.0};
  std::int32_t SubOscillator = 0;
  std::int32_t VoltageDetect = 0;
  std::int32_t LevelOn[4] = {0, 0, 0, 0};
  std::int32_t ShareSegment = 1;
  std::int32_t ShowAtPowerOn = 0;
  std::int32_t ShowAtPowerOff = 0;
  std::int32_t ClockShow = 1;
  std::uint16_t Clock12Hour = 0;
  std::uint8_t LcdRType = 0;
};
