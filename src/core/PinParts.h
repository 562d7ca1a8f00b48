// The parts of a remote's circuit that hold a chip pin of their own, apart
// from the key lines and the LED (backlight): the IR output, the crystal
// while it runs, the LCD driver's bias pins of the C type, the LCD's COM
// lines and the SEG lines in use, and the touch keys in use. The circuit
// diagram draws each of them on its pin, found the same way (a whole
// "/"-part of the pin's NameOutKey); a pin one of them holds carries no key
// line and no LED.
#pragma once

#include <wx/string.h>

#include <map>
#include <vector>

class CDocManage;
class CPackage;

// The name equals one "/"-part of a pin's NameOutKey ("PA1" never finds
// "PA10/SEG3", "KEY1" never "PA3/KEY12"); an empty name is none.
bool NameOutKeyHasPart(const wxString& nameOutKey, const wxString& name, bool ignoreCase = false);
// The first pin (in pin order) whose NameOutKey has the name as a part; -1
// when none does or the name is empty.
int FindPinWithNamePart(const CPackage& package, const wxString& name);

enum class PinPartKind { kIrOutput, kCrystal, kLcdDriver, kLcdLine, kTouchKey };

struct stPinPart {
  wxString pin;  // the pin's name (NameOnIC)
  PinPartKind kind = PinPartKind::kIrOutput;
  wxString label;  // as the diagram writes it: "REMDRV", "XT1", "C1", "COM0", "SEG6", "KEY3"
  bool operator==(const stPinPart& other) const {
    return pin == other.pin && kind == other.kind && label == other.label;
  }
};

struct stPinPartInput {
  int remoteType = 0;
  wxString mcu;
  bool remdrv = true;     // the IR driver through REMDRV
  wxString irOutputPin;   // an LCD standard remote's REM pin
  bool crystal = false;   // the crystal runs
  bool lcdRType = false;  // the R type needs no bias pins
  // "SEG%d" to the pin wired to that LCD line (the SEG lines in use).
  std::map<wxString, wxString> segLines;
  std::vector<int> touchKeys;  // the touch keys in use, numbered from 1
};

// The parts on a package's pins, in pin order within each part: the IR
// driver's pin ("REMDRV" or "REM") and an LCD standard remote's REM pin; in
// the LCD remotes the crystal's XT1 and XT2 while it runs, the COM lines
// (the LCD drives all of them), the SEG lines in use and, in an LCD standard
// remote with the C type, every pin that is C1, C2, V1, V2 or VLCD; the
// touch keys in use. A pin may hold two parts (the REM pin is the driver's).
std::vector<stPinPart> FindPinParts(const CPackage& package, const stPinPartInput& input);

// What the document's project asks of its pins.
stPinPartInput PinPartInputOf(const CDocManage& doc);
// The parts of the document's project on its chip's package; none without
// the chip definition or the package.
std::vector<stPinPart> ProjectPinParts(const CDocManage& doc);

// The first part that holds the pin (names compared without regard to
// case); null for none.
const stPinPart* FindPinPart(const std::vector<stPinPart>& parts, const wxString& pin);
// The part in the user's language, with its label: "the crystal XT1".
wxString DescribePinPart(const stPinPart& part);

// The LED on its pin as the key page names it, in the user's language: the
// backlight of an LCD remote, else the LED. The circuit diagram draws it by
// that name.
wxString LedPartName(int remoteType);
