// What an LCD remote's project defines, computed from its project file and the
// install's protocol data it names, apart from the program's generators and the
// frameworks: the frame the air data format gives an air state, the LCD
// segments the LCD page lights for it, the keys' actions and the backlight.
//
// The project file (UTF-16 INI as the pages save it) gives the carrier page's
// values ([Custom] under the names of setting.ini's P0..P9), the send orders,
// the function records ([Func<n>]: value lists "code,name", bits, enables,
// modes, constant codes, checksums), the other settings (names of other.ini's
// P<n> by their place in the page's list), the LCD grid ([LCDConfig],
// [DataConfig], [GridConfig]) and the keys ([KeyConfig]). setting.ini's [Data]
// gives each block's display type, macro name, kind and mode enable;
// AirConfig.ini each display function's type and mode; the chip's description
// (tests/firmware/chips) the SEG line of each pin.
//
// The frame of a state: each group the lead code, its data fields in send
// order, each the code of the value the state holds (a function without values
// sends its number: the temperature in degrees), at its width, most or least
// significant bit first; a two-byte function its low byte and then the rest; a
// constant its code; a checksum its expression over the bytes of its factors,
// cut to its bits; the connect code (a bit mark and the connect pause) after the
// data bytes before its block; a stop mark; the second group after the interval.
//
// The keys (the state's places in the value lists): the power key switches on
// and off; mode and fan step to the next value, round to the first after the
// last; the temperature keys step one degree within unit 0; an option or a
// user-defined function steps to its next value. A key does nothing (sends
// nothing) when it has no action in the present state, when its function has
// per-mode selection and the present mode is none of its modes, and for a
// user-defined function while off unless it works then; any other sends the
// frame of the state it leaves (also at the end of the temperature's range).
// Time set sends nothing: its hold enters the clock's set-up at the hours, its
// click goes on to the minutes and then out, and enters the set-up on a key
// whose hold does not (press-and-hold off); in the set-up the temperature keys
// step the field instead (and send nothing). The clock starts at 0:00 and runs
// on without the model: a script sets it within its first minute and reads it
// within the hour.
//
// The display: a mode symbol while on in its mode, the fan sign while on, a fan
// speed's symbol while on at that speed, an option's while on and set; the
// temperature's digits and degree sign while it shows (on: the temperature
// record's power-on flag, off: its power-off flag), the tens blank below 10; the
// clock (an LCD standard remote with the LXT and the clock display: while on
// unless it shares the segments, while off; in its set-up always) its sign and
// its hours (the minutes while they are set), 12 for 0 in the 12-hour format, on
// the temperature's digits while they show nothing (or the clock is set) when it
// shares their segments, else on the timer's; the battery sign and its bars:
// without voltage detection all, with it the sign from level 0 and the n-th bar
// from level n, the highest level on whose voltage the supply reaches (none
// below them all); the signal only while sending. A digit lights
// the segments of its glyph's letters on the cells the segment pattern gives them (letters 0-3 on its right
// column's COM0-3, 4-7 on its left's), its F not when it gives it up.
#pragma once

#include "ChipModel.h"
#include "Simulator.h"

#include <map>
#include <string>
#include <vector>

namespace fw {

// The air conditioner as the keys leave it.
struct stAirState {
  bool power = false;
  int temperature = 0;
  std::map<std::string, int> places;  // block name -> place in its value list
  int clockHours = 0, clockMinutes = 0;
  int clockSetting = 0;  // the clock's set-up: 0 out, 1 the hours, 2 the minutes
};

struct stModelField {
  std::string name;  // the block, with " low" or " high" for a two-byte function's bytes
  int bits = 0;
  long value = 0;
};

struct stModelGroup {
  std::vector<stModelField> fields;
  int connectBefore = -1;  // the field the connect code comes before, -1 none
};

struct stAirTiming {
  double carrierKhz = 0;
  double duty = 0;  // active share of a carrier period
  double leadMark = 0, leadSpace = 0;
  double bit0Mark = 0, bit0Space = 0, bit1Mark = 0, bit1Space = 0;
  bool connect = false;
  double connectPause = 0;  // microseconds
  double groupInterval = 0;
  bool msbFirst = false;
};

// One mark or space of a transmission and what it stands for.
struct stModelTime {
  double us = 0;
  std::string what;
};

// A key's six action slots: on and off, each for a click, a hold and two keys.
struct stModelKey {
  int number = 0;
  std::vector<std::string> slots;  // "IDS_SWITCH", a user-defined function's name, or ""
  std::string Action(bool power, bool hold) const;
};

struct stLitCell {
  stSegment segment;
  std::string function;  // the display function that lights it
};

class CLcdRemoteModel {
 public:
  // Throws std::runtime_error naming what is missing.
  static CLcdRemoteModel Load(const std::string& projectFile, const std::string& installFolder);

  const stAirTiming& Timing() const { return m_timing; }
  const std::vector<stModelKey>& Keys() const { return m_keys; }
  bool PressAndHold() const { return m_pressAndHold; }
  const std::string& BacklightPin() const { return m_backlightPin; }

  stAirState Initial() const;
  // The key's action in the state (hold: its press-and-hold action): `state` becomes the state it
  // leaves; true when it sends that state's frame.
  bool Press(int key, bool hold, stAirState& state) const;
  // The first key whose action in that power state is `action` (-1 none).
  int KeyFor(const std::string& action, bool power, bool hold = false) const;

  std::vector<stModelGroup> Frame(const stAirState& state) const;
  // The transmission's marks and spaces, first mark to last.
  std::vector<stModelTime> Times(const stAirState& state) const;
  // The gap a receiver sees between two frames, in microseconds: twice the longest space a frame
  // holds (the lead code's, a bit's, the connect pause, the interval before the second group), at
  // least 10 ms.
  double FrameGapUs() const;
  // The segments lit while idle (the signal dark), each with the function that lights it.
  std::vector<stLitCell> Lit(const stAirState& state, double supplyVolts) const;
  // The signal's segments (lit while a frame is sent).
  std::vector<stSegment> SignalSegments() const;

  // A value's name in a function's list ("" without one).
  std::string ValueName(const std::string& block, int place) const;
  int ValueCount(const std::string& block) const;

 private:
  struct stBlock {
    std::string name, macro;
    int display = 1;
    int kind = 1;
    int modeEnable = 0;
    int number = -1;
  };
  struct stValue {
    long code = 0;
    std::string name;
  };
  struct stRecord {
    int openEnable = 0, closeEnable = 0;
    int modeSelect = 0;
    int startPos = -1, endPos = -1;
    int bits = 0;
    long constCode = 0;
    std::vector<stValue> values;
    std::vector<std::string> factors;  // a checksum's items, A first
    std::string expression;
  };
  struct stPlaced {
    std::string title;
    int type = 0;  // 1 a digit
    int modeIndex = -1;
    int left = -1, right = -1;  // a digit's columns; a symbol's column in left
    int row = -1;
    bool fCancelled = false;
  };

  const stBlock* FindBlock(const std::string& name) const;
  const stRecord& Record(const stBlock& block) const;
  bool Applies(const stBlock& block, const stAirState& state) const;
  long FieldValue(const stBlock& block, const stAirState& state) const;
  std::vector<int> FieldBytes(const stBlock& block, const stAirState& state) const;
  long Checksum(const stBlock& block, const stAirState& state) const;
  bool Step(const std::string& action, stAirState& state) const;
  void TimeSet(const stModelKey& key, const std::string& action, stAirState& state) const;
  int BatteryLevel(double supplyVolts) const;
  int ClockValue(const stAirState& state) const;
  int SegmentOf(int column) const;
  bool SymbolLit(const stPlaced& placed, const stAirState& state, double supplyVolts) const;
  int DigitShown(const stPlaced& placed, const stAirState& state) const;
  bool ClockShown(const stAirState& state) const;
  bool TemperatureShown(const stAirState& state) const;

  CChipModel m_chip;
  bool m_standard = false;
  stAirTiming m_timing;
  std::vector<stBlock> m_blocks;  // the function list, the user-defined and the pure-data functions
  std::map<int, stRecord> m_records;
  std::vector<std::string> m_group1, m_group2;
  std::vector<std::string> m_userFunctions;
  std::map<std::string, std::string> m_other;  // the other settings: Name ("UNIT0_MIN", ...) -> saved text
  std::vector<stPlaced> m_placed;
  std::string m_pattern;
  std::vector<std::string> m_columnPins;  // column 1.. -> pin ("" none)
  std::vector<stModelKey> m_keys;
  bool m_pressAndHold = false;
  std::string m_backlightPin;
};

}  // namespace fw
