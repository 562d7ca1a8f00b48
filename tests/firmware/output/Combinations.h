// What a sweep of general remotes takes, from the program's own rules and the
// install's chip data: every general chip and package with the pins the key
// page offers, the standard protocols, and remotes of one key line or of the
// most key lines a keypad takes on a package.
#pragma once

#include "GeneralOutput.h"

#include <string>
#include <vector>

namespace fw {

// One package of a general chip as the key page offers it.
struct stPackageOffer {
  std::string chip, package;
  bool touch = false;  // the touch chip: touch keys in place of key lines
  // The pin picker's free pins: every pin the package brings out but the
  // IR driver's, in the chip ini's order.
  std::vector<std::string> keyLinePins;
  // The LED pin list with no key line set: the package's pins less the IR
  // driver's and the chip rules' reserved pins, sorted.
  std::vector<std::string> ledPins;
  // The package's REM pin (the chip definition's driver pin): the IR output's
  // with either driver, which the page keeps off the key lines and the LED.
  std::string remPin;
  bool remDrvDefault = true;  // the package's "IR_Driver", which the page selects
  bool remOffered = true;     // the key page offers the REM output besides REMDRV
};

// Every chip of the general remote's chip folder and each of its packages.
std::vector<stPackageOffer> GeneralPackageOffers();

struct stStandardProtocol {
  std::string name;
  int frequencyKhz = 0;
  int addressBits = 0;
  int commandBits = 0;
  std::vector<int> duties;  // 1/n, the page's first choice first
};
// The standard protocols in the page's order.
std::vector<stStandardProtocol> StandardProtocols();

// The LED pins the key page offers with these key lines (a step keypad's
// first key line among them).
std::vector<std::string> LedPinsFor(const stPackageOffer& offer, Keypad keypad,
                                    const std::vector<std::string>& keyPins);

enum class Extent { One, Most };

// A remote on the package (the user-defined protocol; the IR driver the
// package's default). Its lines are the offered pins less, with led, the LED
// pin (the last LED choice left): Extent::One a
// step keypad's one line, a matrix's column and row, the VSS-row matrix's
// column alone, the first touch key; Extent::Most up to 16 step lines, up to 8
// columns and then up to 8 rows (a matrix without the VSS row keeps one pin
// for a row), all 8 touch keys. Codes: DistinctCodes for an 8-bit command.
stGeneralRemote RemoteOn(const stPackageOffer& offer, Keypad keypad, Extent extent, bool led = false);

// Codes for n keys that the command's bits hold: 1, 2, ... up to 2^bits - 1,
// then from 1 again (0 is what the table holds for no key).
std::vector<int> DistinctCodes(int keys, int commandBits);

}  // namespace fw
