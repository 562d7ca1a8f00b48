// The chip's key and LED rules of the key set-up: the development-board
// wiring of a package (chip ini), the LED pin choices and the
// development-board mode of package "20SSOP".
#pragma once

#include "keys/PinRules.h"

#include <wx/string.h>

#include <vector>

// The development-board wiring of the chip ini's package section: "Count",
// "%d" per line cell, "Step_LEDCHK"/"Matrix_LEDCHK",
// "Step_LED_IO"/"Matrix_LED_IO" and "ROW_VSS". A missing file, section or
// key reads as empty or 0.
struct stChipKeyDefaults {
  int count = 0;
  std::vector<wxString> cellPins;  // one per line cell, "" = empty cell
  bool ledEnabled = false;
  wxString ledPin;
  bool rowVss = false;
  // Matrix: pins in use (the row count includes the VSS row).
  int columnPins = 0;
  int rowPins = 0;
};

// Step keypad: cells below Count take their pins. Matrix of columnCells and
// rowCells (line cells = columnCells + rowCells): min(Count, 8) columns take
// "%d" j; the k-th row cell takes "%d" (cells - 1 - k) while k is below the
// row pin count (1 up to Count 8, else Count - 7).
stChipKeyDefaults ReadChipKeyDefaults(const wxString& chipIni, const wxString& package, bool matrix,
                                      int columnOrStepCells, int rowCells);

// The LED choices: the package's pins without the used key pins (on a step
// keypad of a general remote the first used pin stays) and without the pins
// other parts hold (HeldPins: the circuit's parts, the LCD's pins, the
// chip's rules), sorted.
std::vector<wxString> LedPinChoices(const std::vector<wxString>& packagePins,
                                    const std::vector<wxString>& usedKeyPins, bool generalStep,
                                    const std::vector<stPinPart>& held);

// What becomes of the selected LED pin when the choices are rebuilt. A pin
// another part now holds (holder) is named with it: "IDS_RESET_LED_TAKEN" or
// "IDS_RESET_BACKLIGHT_TAKEN" with the pin and the part (messageArgs); a pin
// a key line took or the new package lacks is named alone. A ticked LED that
// loses its pin is switched off: no box stays ticked without its pin.
struct stLedReselect {
  wxString selected;    // the pin to select, "" for none
  wxString messageKey;  // the notice to show, "" for none
  std::vector<wxString> messageArgs;
  bool clearLedPin = false;
  bool switchOff = false;
};
stLedReselect ReselectLedPin(const std::vector<wxString>& choices, const wxString& previous, bool ledTicked,
                             bool packageChanged, bool backlight, const stPinPart* holder = nullptr);

// Why a project's LED (backlight) pin is not among the choices: another part
// holds it ("IDS_RESET_LED_TAKEN"/"IDS_RESET_BACKLIGHT_TAKEN" with the pin
// and the part), a key line holds it (the same, "a key line"), or the package
// has no such pin ("IDS_LED_NOT_IN_PACKAGE"/"IDS_BACKLIGHT_NOT_IN_PACKAGE"
// with the pin and the package). Nothing for an empty pin or one of the
// choices.
struct stLedNotice {
  wxString key;
  std::vector<wxString> args;
};
stLedNotice RefusedLedPinNotice(const wxString& pin, const std::vector<wxString>& choices,
                                const std::vector<stPinPart>& held, const std::vector<wxString>& keyPins,
                                const wxString& package, bool backlight);

// The mode controls show on a general remote in the package its chip's rules
// name as the development board's (none for a chip without one).
bool DevBoardModeOffered(bool general, const wxString& package, const wxString& mcu);
// The development-board guard applies in development-board mode (1) on
// "20SSOP" in a general remote.
bool DevBoardGuardApplies(int keyMode, const wxString& package, bool general);
