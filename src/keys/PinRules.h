// The key pin rules: which pins a chip's crystal and LCD options take from
// the keys, the pins the LCD and the circuit's other parts hold, the REM pin
// candidates of an LCD standard remote, the chip's default IR driver and the
// key-line limits.
#pragma once

#include "core/PinParts.h"
#include "keys/KeyLineSet.h"
#include "keys/PinPickerModel.h"

#include <wx/string.h>

#include <functional>
#include <vector>

// The pin options of a project (document fields) the rules follow.
struct stPinOptions {
  wxString mcu;
  int crystalOption = 0;
  // The LCD driver of the C type (charge pump) of an LCD standard remote,
  // whose bias pins the circuit diagram draws.
  bool lcdChargePump = false;
};

enum class ChipRuleScope {
  Marking,  // the rules that take their pins when the key pins are marked afresh
  All,      // every rule
};

// The pins the chip's rules (core/ChipRules.h) take from the keys: the
// crystal rule's with the crystal option 1, then the LCD rule's with the C
// type's LCD driver; as parts (the crystal, the LCD driver) without labels.
std::vector<stPinPart> ChipRuleParts(const stPinOptions& options, ChipRuleScope scope);
std::vector<wxString> ChipRulePins(const stPinOptions& options, ChipRuleScope scope);

// The key-line limit of a keypad: 8 with the touch chip; 16 step or 8 matrix
// in a general remote; 6 in an LCD standard remote or with a step keypad of
// an LCD remote; 3 for a matrix of an LCD simple remote.
int KeyLineLimit(bool touchChip, int remoteType, int keypad);

// The chip has touch keys (its "Touch" rule of core/ChipRules.h).
bool IsTouchChip(const wxString& mcu);

// Progress of the pin refresh at pin index of count: 10 + index * (90 / count).
int PinRefreshProgress(int index, int count);

// The chip ini's "IR_Driver" of the package's section reads "REMDRV" (any case).
bool ChipDriverIsRemdrv(const wxString& chipIni, const wxString& package);

// KeyConfig.ini [REM] "<MCU>_<package>": the candidates of the REM pin.
std::vector<wxString> ReadRemCandidates(const wxString& keyConfigIni, const wxString& mcu,
                                        const wxString& package);
// The candidates that are neither key pins, nor the LED pin, nor pins the
// LCD or another part holds (pin names compared whole, any case), in list
// order.
std::vector<wxString> OfferedRemPins(const std::vector<wxString>& candidates,
                                     const std::vector<wxString>& keyPins, const wxString& ledPin,
                                     const std::vector<wxString>& lcdPins);
// The entry to select: the first when reset or when stored names none of
// them; -1 for an empty list.
int ChooseRemPin(const std::vector<wxString>& offered, const wxString& stored, bool reset);

// What holds pins besides the key lines: the circuit's parts
// (core/PinParts.h), then the LCD's pins the parts do not name (as LCD
// lines) and the pins of the chip's rules; each pin once.
std::vector<stPinPart> HeldPins(const stPinOptions& options, const std::vector<wxString>& lcdPins,
                                const std::vector<stPinPart>& parts);

// A pin taken off the key lines, and what took it.
struct stTakenKeyPin {
  wxString pin;
  stPinPart by;
};

// The pins taken off the key lines with what took each, for the notice
// "IDS_KEY_PINS_TAKEN": "PB2 (the IR output REMDRV), PB4 (the crystal XT1)".
wxString TakenKeyPinsText(const std::vector<stTakenKeyPin>& taken);

// The pin views of the key page: the key lines, the pin picker and the page's
// reserved-pin list, kept consistent by the rules.
class CKeyPinRules {
 public:
  CKeyPinRules(CKeyLineSet& lines, CPinPickerModel& picker) : m_lines(lines), m_picker(picker) {}

  // Puts the project's key-pin list on the key lines and takes its pins in
  // the picker (a pin on a line cannot be dragged again), then re-applies the
  // package. Unless noCheck, the list must
  // match counts; false when it does not (the lines keep the list).
  bool LoadKeyPins(const wxString& list, const stKeyLineCounts& counts, bool vssLine, const wxString& package,
                   bool noCheck);

  // Gives the key-line pins back to the picker (before the lines are set up
  // anew), except those a marking rule of the chip takes.
  void MarkKeyPins(const stPinOptions& options);
  // The pin leaves the key lines and is taken in the picker.
  void ReleasePin(const wxString& pin);

  // What holds pins besides the key lines (HeldPins). Kept until the next call.
  void HoldPins(std::vector<stPinPart> held) { m_held = std::move(held); }
  // What holds the pin, null for nothing.
  const stPinPart* HolderOf(const wxString& pin) const { return FindPinPart(m_held, pin); }
  const std::vector<stPinPart>& Held() const { return m_held; }

  // Rebuilds the reserved-pin list from the held pins and sets every picker
  // pin by them, the key lines and the package: a held pin leaves the key
  // lines and is taken. progress gets the percentage after each pin. Returns
  // the pins taken off the key lines, in the picker's order.
  std::vector<stTakenKeyPin> RefreshPinAvailability(const wxString& package,
                                                    const std::function<void(int)>& progress = {});

  // What the LED pin must avoid: the key-line pins and then the held pins.
  // With firstKeyPinFree (a general remote's step keypad, whose first key
  // line may carry the LED) the first key-line pin is left out.
  std::vector<wxString> PinsToAvoid(bool firstKeyPinFree) const;
  const std::vector<wxString>& Reserved() const { return m_reserved; }

 private:
  CKeyLineSet& m_lines;
  CPinPickerModel& m_picker;
  std::vector<wxString> m_reserved;
  std::vector<stPinPart> m_held;
};
