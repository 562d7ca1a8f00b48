// Which chip pins the circuit diagram marks and labels: the key lines, the
// LCD's COM and SEG lines, the IR output, the LCD bias pins, the crystal and
// the LED (named as the key page names it). A name is found as a whole "/"-part of a pin's NameOutKey, so
// "PA1" never finds "PA10/SEG3" and "KEY1" never "PA3/KEY12".
//
// The package drawing marks pins in a fixed order (supply and programming
// pins, the IR driver, key pins, then the function pins); a pin marked a
// second time gets a linked connector, and the labels of its later marks go
// beside that one.
#pragma once

#include "core/ProjectKinds.h"
#include "diagram/PinTexts.h"

#include <wx/string.h>

#include <map>
#include <vector>

class CPackage;

namespace diagram {

// The name equals one "/"-part of NameOutKey.
bool HasNamePart(const wxString& nameOutKey, const wxString& name, bool ignoreCase = false);
// The first pin (in pin order) whose NameOutKey has the name as a part; -1
// when none does or the name is empty.
int FindPinWithPart(const CPackage& package, const wxString& name);

// A pin and the label written beside it.
struct stPinLabel {
  int pin = -1;
  wxString text;
  bool operator==(const stPinLabel& other) const { return pin == other.pin && text == other.text; }
};

// The key lines of the key set-up: one port name per line in line order
// (touch keypads: "KEY<n>" per touch key in use).
struct stKeyPorts {
  bool touch = false;
  bool matrix = false;
  std::vector<wxString> ports;
  int touchKeys = 0;
  int directLines = 0;  // a step keypad's lines, the extra LCD line counted
  int columns = 0;
  int rows = 0;  // a matrix's rows, its VSS row counted
};
// Touch: the port name itself; matrix: "COL%d" then "ROW%d", each numbered
// over the pins found ("VSS" rows take no pin and no number); step:
// "KEY%d". A port that names no pin gets no label and no number.
std::vector<stPinLabel> KeyPinLabels(const CPackage& package, const stKeyPorts& keys);

// What the function pins follow.
struct stFunctionPinInput {
  int lcdMode = kRemoteGeneral;  // the remote kind
  wxString mcu;
  // "COM%d" and "SEG%d" to the pin wired to that LCD line (absent or empty:
  // not wired); a COM line not in it is found by its own name.
  std::map<wxString, wxString> lcdPins;
  int comCount = 0;
  int segCount = 0;
  wxString irOutputPin;   // LCD_Standard
  bool lcdRType = false;  // no bias capacitors, so no C1, C2, V1, V2, VLCD
  bool crystal = false;
  bool ledOn = false;
  wxString ledPin;
};

// One line of the LCD glass: its number, and the pin wired to it.
struct stLcdLine {
  bool com = true;
  int number = 0;  // COM i, or the k-th wired SEG line
  wxString pin;
};

// The function pins: the pins the package drawing marks with their labels,
// in its order (the LCD's COM and SEG lines, the IR output, the bias pins,
// the crystal, the LED last), the COM and SEG labels written and the
// glass's lines (every COM line, then the wired SEG lines).
struct stFunctionPins {
  std::vector<stPinLabel> marked;
  int ledPin = -1, xt1Pin = -1, xt2Pin = -1;
  int comLabels = 0;
  int segLabels = 0;
  std::vector<stLcdLine> lcdLines;
};
stFunctionPins FindFunctionPins(const CPackage& package, const stFunctionPinInput& input);

// One mark of the package drawing: pin, end-symbol kind (1 arrow, 2 bar,
// 3 ground) and the label written beside the connector (may be empty).
struct stPinMark {
  int pin = -1;
  int kind = 0;
  wxString label;
};
// In the order the package drawing takes them: every VDD pin kind 2 with its
// supply value, every VSS pin 3, every ICP pin 1, the first driver pin 1
// with "REMDRV" or "REM"; then the key pins and the function pins, kind 1
// with their labels (a pin's connector with the same label once; an ICP
// pin's unlabelled connector takes the first label on the pin).
std::vector<stPinMark> PlanChipMarks(const CPackage& package, bool remdrv,
                                     const std::vector<stPinLabel>& keyLabels,
                                     const stFunctionPins& functions);
// The labels of each pin by connector: a pin's first mark makes its own
// connector, a later one its linked connector, and each label goes beside
// the connector of its mark (several at one connector joined by "/", the
// same text once).
std::vector<stPinLabels> LabelsByConnector(const std::vector<stPinMark>& marks, int pinCount);

}  // namespace diagram
