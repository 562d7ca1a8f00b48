// The rules the pages follow for a chip besides its pins, by its name and
// whatever the remote's kind: "ChipRules.ini" of the install's remote
// settings folder (tools/make_chips.py writes it), one section a chip.
#pragma once

#include <wx/string.h>

#include <vector>

struct stChipRules {
  // The chip choice: the partner brand offers this chip and no other, the
  // maker brand every other chip.
  bool partnerChip = false;
  // The other settings: battery-voltage detection is offered; the
  // sub-oscillator is "LXT" and cannot be changed; "LCD_CFG" takes the
  // chip's own block.
  bool voltageDetection = false;
  bool fixedCrystal = false;
  bool ownLcdConfig = false;
  // The key page: the pins the crystal option 1 takes from the keys, and
  // whether it takes them also when the key pins are marked afresh.
  std::vector<wxString> crystalPins;
  bool crystalMarks = false;
  // The same for the C-type LCD driver of an LCD standard remote.
  std::vector<wxString> lcdPins;
  bool lcdMarks = false;
  // The IR output is named "REMDRV" (the chip offers no REM pin), else "REM".
  bool remDriver = false;
  // The word address of the key-command table.
  int keyTableAddress = 0x370;
  // The package of the development board; empty: the chip has no board mode.
  wxString devBoardPackage = "20SSOP";
  // The chip has touch keys.
  bool touch = false;
  // The key page shows the key pins' tips.
  bool keyPinTips = false;
  // The key guide shows its first picture only.
  bool oneGuidePicture = false;
  // A reset keeping the settings in an 8SOP or 16NSOP package clears the board pins.
  bool smallFamily = false;
  // The RAM prefix number of the LCD functions.
  int lcdRamPrefix = 1;
};

// The chip's rules, its name compared without regard to case; none for a
// chip the file does not name (a name with blanks around it names none), an
// empty name or a missing file.
stChipRules ReadChipRules(const wxString& mcu);

// The keys ReadChipRules takes from a chip's section, in the order it reads them.
std::vector<wxString> ChipRuleKeys();
