// A chip as the simulator's description gives it (tests/firmware/chips/<MCU>.ini,
// written from the chip model, tools/chip_model.py): what differs between the
// chips of the family, their registers' addresses and bits among them. The
// instruction set and the peripherals' behaviour are the same for every chip
// (docs/chip-reference.md).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fw {

struct stRegister {
  std::string name;
  std::uint8_t address = 0;
  std::optional<std::uint8_t> reset;  // none: not defined after reset
};

// A named bit: its register and its number.
struct stBit {
  std::string reg;
  int bit = 0;
};

struct stRamRange {
  std::uint16_t first = 0;  // address within the bank
  std::uint16_t last = 0;
};

struct stPackage {
  std::string name;
  std::vector<std::string> pins;  // in pin order: port pins, "VDD", "VSS", "NC"
};

class CChipModel {
 public:
  // Reads a description; throws std::runtime_error naming the file and what is wrong.
  static CChipModel Load(const std::string& path);
  // tests/firmware/chips/<name>.ini of the source tree.
  static CChipModel ByName(const std::string& name);
  static std::string DescriptionFolder();

  std::string name;
  int romWords = 0;
  int stackDepth = 0;
  long systemClockHz = 0;
  long subClockHz = 0;
  long crystalHz = 0;  // 0: no crystal pins
  int ramBanks = 0;
  std::vector<std::optional<stRamRange>> bankRam;  // general RAM of each bank
  std::vector<std::string> carrierPins;            // the pins the carrier generator drives, the REM pin first
  std::set<std::string> peripherals;  // "ports", "timer0", "carrier", "watchdog", "timebase", ...
  std::vector<stRegister> registers;
  std::map<std::string, stBit> bits;  // every named bit of the registers
  std::map<char, int> portPins;       // port letter -> pins
  std::set<char> wakeUpPorts;
  std::vector<std::string> touchKeyPins;  // touch key n + 1's pin
  std::vector<std::string> comPins;
  std::vector<std::string> segPins;
  std::optional<stRamRange> lcdRam;  // full data-memory addresses
  // The LCD controller: the bits LCDC0 and LCDC1 have, and the values that run
  // the display with each drive type the chip has ('R' the resistor bias, 'C'
  // the charge pump).
  std::array<std::uint8_t, 2> lcdControlBits{};
  std::map<char, std::array<std::uint8_t, 2>> lcdDriveSettings;
  std::vector<stPackage> packages;

  bool Has(const std::string& peripheral) const { return peripherals.count(peripheral) != 0; }
  const stRegister* FindRegister(const std::string& name) const;
  const stBit* FindBit(const std::string& name) const;
  const stPackage* FindPackage(const std::string& name) const;
  // A pin name "PB2" as (port letter, bit); none for another name.
  static std::optional<std::pair<char, int>> ParsePin(const std::string& pin);
};

}  // namespace fw
