// A general remote's project as the firmware tests describe it, and its
// output folder made as the Output command makes it, without a window: the
// protocol page's generator (standard protocol or the carrier and data-format
// pages of the user-defined one), the key page's generator and the output
// command's folder steps, each handed the values the pages would hand it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// The key page's keypads: a step keypad (its first row of keys tied to VSS),
// a matrix without and with its VSS row, and the touch chip's touch keys.
enum class Keypad { Step, Matrix, MatrixWithVss, Touch };

// The carrier page's choices of the user-defined protocol.
enum class Coding { Pulse, Manchester };
// Burst: a mark and a space; Data: up to three Manchester bits (Manchester only).
enum class BootCode { None, Burst, Data };
// Burst: a mark and a space (only behind a burst boot code); Data: the data
// again; Whole: the whole frame again.
enum class RepeatCode { None, Burst, Data, Whole };

// A constant code of the data-format page.
struct stConstCode {
  bool on = false;
  int bits = 8;
  std::uint32_t value = 0;
  bool negative = false;  // polarity "negative": the field is sent complemented
};

// The user-defined protocol as the carrier page and the data-format page hold
// it (the carrier frequency and duty are stGeneralRemote's). Times in
// microseconds, the repeat period in milliseconds.
struct stUserDefProtocol {
  Coding coding = Coding::Pulse;
  int bit0MarkUs = 560, bit0SpaceUs = 560;  // pulse coding
  int bit1MarkUs = 560, bit1SpaceUs = 1690;
  int halfBitUs = 889;        // Manchester: each half of a bit
  bool bit0MarkFirst = true;  // Manchester: bit 0 is mark then space
  BootCode boot = BootCode::Burst;
  int bootMarkUs = 9000, bootSpaceUs = 4500;
  std::string bootData;  // BootCode::Data: "0" and "1", up to three
  RepeatCode repeat = RepeatCode::Burst;
  int repeatMarkUs = 9000, repeatSpaceUs = 2250;
  int repeatPeriodMs = 108;

  bool msbFirst = false;
  bool startBit = false;
  int startBitValue = 1;
  bool toggleBit = false;  // the page offers it only with a repeat code
  int toggleStart = 1;
  int addressBits = 8;
  std::uint32_t address = 0;
  int commandBits = 8;
  std::array<stConstCode, 4> consts{{{true, 8, 0x00, false}, {true, 8, 0xFF, false}, {}, {}}};
  // The data fields in send order (at most five): "CONST_CODE1".."CONST_CODE4"
  // and "COMMAND". The boot, start-bit, toggle-bit and repeat blocks take
  // their places around them as the page puts them.
  std::vector<std::string> frame{"CONST_CODE1", "CONST_CODE2", "COMMAND"};
  int sendType = 0;  // the send-type list's selection ([Custom] "FormatType")
};

// A row of the key page's saved-key grid: the names of Table.ASM's comments.
struct stSavedKey {
  int code = 0;
  std::string text;
};

struct stGeneralRemote {
  std::string name = "Remote";  // the project's name: the output folder is "<name>_<date>_<time>"
  std::string chip, package;
  // A standard protocol's name (setting.ini of the Standard folder) or "USER_DEF".
  std::string protocol = "USER_DEF";
  std::uint32_t address = 0;  // standard protocols
  // 0: a standard protocol's own ("Freq"), 38 for the user-defined one; another
  // frequency for a standard protocol is taken as a project file's would be.
  int frequencyKhz = 0;
  int duty = 3;  // 1/duty: one of the protocol's duty choices
  stUserDefProtocol userDef;

  Keypad keypad = Keypad::Step;
  std::vector<std::string> lines;    // step keypad: the key lines' pins, KEY0 first
  std::vector<std::string> columns;  // matrix: the column pins, COL0 first
  std::vector<std::string> rows;     // matrix: the row pins, ROW0 first (the VSS row is not one)
  std::vector<int> touchKeys;        // touch chip: the touch keys in use, 1..8
  std::vector<int> touchThresholds;  // each touch key's threshold as typed (none: 32)
  bool highSensitivity = false;      // touch chip: the key page's high sensitivity
  int touchFrequency = 0;            // touch chip: the scan clock's choice, 0..2
  // The keys' codes in the key page's walk order (-1: none; the table holds 0);
  // the touch chip's in the order of touchKeys.
  std::vector<int> codes;
  std::vector<stSavedKey> savedKeys;
  bool led = false;
  std::string ledPin;
  bool remDrv = true;  // the IR driver REMDRV, else the REM pin (REM_HL 1)
  // The key page's code type: 0 generative code (the output's conditions decided
  // by the program), 1 conditional code (left to the assembler).
  int codeType = 0;
};

// One key as the keypad wires it.
struct stKeyWire {
  int index = 0;      // its entry of KEY_COMMAND_TABLE
  int code = -1;      // its code; -1: none
  std::string lineA;  // its column's pin (a step keypad's column is a key line)
  std::string lineB;  // its row's pin, or "VSS"
  int touchKey = 0;   // the touch chip: the key's number (no lines)
};
inline bool operator==(const stKeyWire& a, const stKeyWire& b) {
  return a.index == b.index && a.code == b.code && a.lineA == b.lineA && a.lineB == b.lineB &&
         a.touchKey == b.touchKey;
}

// The send preview's values of the project, as the key page's preview takes them for a key
// (olv::protocol::PreviewValuesFromDocument) less the key's code: the address, the command's and
// the constant codes' bits and values, the bit order and the send order's fields.
struct stPreviewBase {
  int addressBits = 0;
  int commandBits = 0;
  std::array<int, 4> constBits{};
  std::uint16_t address = 0;
  std::array<std::uint16_t, 4> constValues{};
  bool lsbFirst = false;
  std::string fieldList;  // names separated by ","
};

struct stMadeOutput {
  bool ok = false;
  // Why not: the program's messages of the run, or what the description lacks.
  std::string message;
  std::string folder;  // the output folder
  std::vector<stKeyWire> keys;
  stPreviewBase preview;
};

// Makes the output folder of the remote in projectFolder, which must exist.
// The program's document, macro table and settings are put back when it
// returns; the work folder goes. One call at a time: the program keeps its
// state in process-wide globals. An output of the same project name made in
// the same second replaces the earlier one (as the Output command does): give
// each folder its own name or project folder to keep them all.
stMadeOutput MakeGeneralOutput(const stGeneralRemote& remote, const std::string& projectFolder);

// The keys as the key page wires them: every key in use in table order (none
// for a keypad the key page does not take).
std::vector<stKeyWire> WireKeys(const stGeneralRemote& remote);

// Keys of the keypad in use (the touch chip: its touch keys in use).
int KeyCount(const stGeneralRemote& remote);

}  // namespace fw
