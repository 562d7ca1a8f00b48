// What the host harness reads of an LCD remote's output folder: the files the
// LCD flow generates into it (the key header LCD_Key.h, the air header
// AirData.h, the display header AirDisplay.h, the display file LcdDisplay.h and
// the digit table LcdDigit.h) and Remote.prj's chip.
//
// Keys are wired as the key page wires them (keys/KeyCells.h), numbered as its
// key header numbers their actions (FUNC_<state>_<how>_ACTION_<n>): a matrix's
// key n = row * columns + column joins KEY_COL<column> and KEY_ROW<row>; a step
// keypad of L lines KEY0.. has C = L columns with VSSLINE (row 0 tied to VSS),
// else L - 1 (row 0 tied to the last line), row r holding C - r keys between
// line k (k < C - r) and the row's line (VSS, else C - r); the touch chip's
// touch key t (TOUCH_KEY<t>_ENABLE 1) is key t - 1.
#pragma once

#include "ChipModel.h"
#include "Simulator.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace fw {

struct stLcdKey {
  int number = 0;
  std::string a, b;  // the pins it joins ("VSS" for the VSS line); empty for a touch key
  int touchKey = 0;  // 1..8 on the touch chip
};

// A digit of the display file: the SEG lines of its two LCD RAM bytes (glyph
// bits 0-3 on the first's COM0-COM3, bits 4-7 on the second's), and its F flag.
struct stLcdDigit {
  int seg0 = -1;
  int seg1 = -1;
  bool f = true;
};

// A data field of the frame, in send order.
struct stFrameField {
  std::string name;
  int bits = 0;
};

using Defines = std::map<std::string, std::string>;

struct stLcdFolder {
  std::string folder;
  CChipModel chip;
  Defines keyHeader, airHeader, displayHeader, displayFile;
  std::vector<stLcdKey> keys;
  std::string backlightPin;                  // P_BACKLIGHT's pin ("PA3"), empty without one
  std::string irPin;                         // P_REM's pin: the IR output as the diagram draws it ("PB3")
  bool remDrv = false;                       // REM_HL 0: the IR LED from VDD to the pin, driven by REMDRV
  std::map<std::string, stSegment> symbols;  // the display file's symbols (DIS_...)
  std::map<std::string, stLcdDigit> digits;  // by name less "_RAM0" (NUMBER_TEMP_TENS)
  std::array<int, 16> glyphs{};              // LcdDigitTable
  std::vector<stFrameField> group1, group2;  // SEND_DATA_LENGTH, SEND_DATA_LENGTH2

  // A define's value as a number (C's 0x, 0b and decimal forms); `fallback` when
  // it is missing or no number.
  static long Number(const Defines& defines, const std::string& name, long fallback);
  // The keys whose action of that slot ("ON_CLICK", "OFF_HOLD", ...) runs `call` ("FUNC_POWER_ON").
  std::vector<int> KeysRunning(const std::string& slot, const std::string& call) const;
  const stLcdKey& Key(int number) const;
};

// Reads the folder; throws std::runtime_error naming a file that is missing or
// a define it cannot read.
stLcdFolder ReadLcdFolder(const std::string& folder);

// The #define lines of a C file: name -> value (comments removed; a function-like
// macro under its name).
Defines ReadDefines(const std::string& path);

}  // namespace fw
