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
};

// The chip's rules, its name compared without regard to case; none for a
// chip the file does not name (a name with blanks around it names none), an
// empty name or a missing file.
stChipRules ReadChipRules(const wxString& mcu);
