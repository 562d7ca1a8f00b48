/*
 * Loads a chip description from an INI-style text file into a CChipModel. ReadSections turns the
 * file into named sections of ordered key/value pairs, and Load pulls required and optional keys
 * from [Chip], [Registers], [Bits], [Ports], [Touch], [LCD] and every [Package.*] section,
 * converting numbers with Number and ranges with Range. A missing required key or a malformed
 * value throws std::runtime_error prefixed with the file path. [Registers] is read before [Bits]
 * because each bit is checked against an already loaded register.
 */
#include "ChipModel.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fw {

namespace {

using Section = std::vector<std::pair<std::string, std::string>>;
using Sections = std::map<std::string, Section>;

// Strips spaces, tabs and carriage returns from both ends; text made only of these gives an empty
// string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Splits on commas and trims each item, so "A, B" gives {"A","B"}; empty text gives an empty
// vector, and a trailing comma adds no empty last item.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(Trim(item));
  return out;
}

// "[Section]" and "key=value" lines; ";" starts a comment.
Sections ReadSections(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  Sections sections;
  // Stays null until the first section header, so a key line before any header throws.
  Section* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    // The comment is cut before trimming, so a ';' inside a value also ends the value.
    const auto comment = line.find(';');
    if (comment != std::string::npos) line.erase(comment);
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      // operator[] reuses an existing section, so a repeated header appends to it; the pointer
      // stays valid because std::map nodes do not move on insert.
      current = &sections[line.substr(1, line.size() - 2)];
      continue;
    }
    const auto equals = line.find('=');
    if (!current || equals == std::string::npos)
      throw std::runtime_error(path + ": a line outside a key: " + line);
    // Duplicate keys are all kept in file order.
    current->emplace_back(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
  return sections;
}

// Linear search that returns the first pair with the key, so with duplicates the earliest value
// wins.
const std::string* Find(const Section& section, const std::string& key) {
  for (const auto& [name, value] : section)
    if (name == key) return &value;
  return nullptr;
}

// "12H", "0x12" or "18".
long Number(const std::string& path, const std::string& text) {
  std::string digits = text;
  int base = 10;
  // The size check keeps a lone "H" from being stripped; "12H" and "0x12" both become "12" in base
  // 16, giving 18.
  if (digits.size() > 1 && (digits.back() == 'H' || digits.back() == 'h')) {
    digits.pop_back();
    base = 16;
  } else if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) {
    digits = digits.substr(2);
    base = 16;
  }
  std::size_t used = 0;
  long value = 0;
  // stol throws on no digits or overflow; used is reset so the check below reports it as not a
  // number.
  try {
    value = std::stol(digits, &used, base);
  } catch (const std::exception&) {
    used = 0;
  }
  // The empty check catches a bare "0x", and the used check rejects trailing characters such as
  // "12Z".
  if (digits.empty() || used != digits.size()) throw std::runtime_error(path + ": not a number: " + text);
  return value;
}

const std::string& Required(const std::string& path, const Section& section, const std::string& key) {
  const std::string* value = Find(section, key);
  if (!value) throw std::runtime_error(path + ": no " + key);
  return *value;
}

// Expects "first,last"; equal ends are accepted, so the range includes both ends.
stRamRange Range(const std::string& path, const std::string& text) {
  const std::vector<std::string> ends = SplitList(text);
  if (ends.size() != 2) throw std::runtime_error(path + ": not a range: " + text);
  stRamRange range;
  range.first = static_cast<std::uint16_t>(Number(path, ends[0]));
  range.last = static_cast<std::uint16_t>(Number(path, ends[1]));
  if (range.first > range.last) throw std::runtime_error(path + ": an empty range: " + text);
  return range;
}

}  // namespace

// OLV_SOURCE_DIR is a macro that must be defined at build time.
std::string CChipModel::DescriptionFolder() { return std::string(OLV_SOURCE_DIR) + "/tests/firmware/chips"; }

// ByName("X") loads "<folder>/X.ini".
CChipModel CChipModel::ByName(const std::string& name) {
  return Load(DescriptionFolder() + "/" + name + ".ini");
}

CChipModel CChipModel::Load(const std::string& path) {
  const Sections sections = ReadSections(path);
  const auto chipSection = sections.find("Chip");
  if (chipSection == sections.end()) throw std::runtime_error(path + ": no [Chip]");
  const Section& chip = chipSection->second;
  CChipModel model;
  model.name = Required(path, chip, "Name");
  model.romWords = static_cast<int>(Number(path, Required(path, chip, "RomWords")));
  model.stackDepth = static_cast<int>(Number(path, Required(path, chip, "StackDepth")));
  model.systemClockHz = Number(path, Required(path, chip, "SystemClockHz"));
  model.subClockHz = Number(path, Required(path, chip, "SubClockHz"));
  // CrystalHz is optional; without it the field keeps its default.
  if (const std::string* crystal = Find(chip, "CrystalHz")) model.crystalHz = Number(path, *crystal);
  model.ramBanks = static_cast<int>(Number(path, Required(path, chip, "RamBanks")));
  // bankRam gets exactly ramBanks entries, nullopt where no BankN key exists, so its index equals
  // the bank number.
  for (int bank = 0; bank < model.ramBanks; ++bank) {
    const std::string* range = Find(chip, "Bank" + std::to_string(bank));
    model.bankRam.push_back(range ? std::optional<stRamRange>(Range(path, *range)) : std::nullopt);
  }
  // RemPin is a list, and each entry must pass ParsePin.
  model.carrierPins = SplitList(Required(path, chip, "RemPin"));
  for (const std::string& pin : model.carrierPins)
    if (!ParsePin(pin)) throw std::runtime_error(path + ": the REM pin " + pin + " is no port pin");
  for (const std::string& name : SplitList(Required(path, chip, "Peripherals")))
    model.peripherals.insert(name);

  if (const auto registers = sections.find("Registers"); registers != sections.end()) {
    for (const auto& [name, value] : registers->second) {
      const std::vector<std::string> fields = SplitList(value);
      if (fields.size() != 2) throw std::runtime_error(path + ": register " + name + " needs address,reset");
      stRegister reg;
      reg.name = name;
      reg.address = static_cast<std::uint8_t>(Number(path, fields[0]));
      if (fields[1] != "-") reg.reset = static_cast<std::uint8_t>(Number(path, fields[1]));
      model.registers.push_back(reg);
    }
  }
  if (const auto bits = sections.find("Bits"); bits != sections.end()) {
    for (const auto& [name, value] : bits->second) {
      const auto dot = value.rfind('.');
      const long bit = dot == std::string::npos ? -1 : Number(path, value.substr(dot + 1));
      // "PCON.3" names register PCON, bit 3; with no dot the bit is -1 and the check throws before
      // the register lookup.
      if (bit < 0 || bit > 7 || !model.FindRegister(value.substr(0, dot)))
        throw std::runtime_error(path + ": bit " + name + " is no bit of a register: " + value);
      model.bits[name] = stBit{value.substr(0, dot), static_cast<int>(bit)};
    }
  }
  if (const auto ports = sections.find("Ports"); ports != sections.end()) {
    for (const auto& [name, value] : ports->second) {
      // WakeUp keeps only the first character of each listed item, so "A, B" stores 'A' and 'B'.
      if (name == "WakeUp") {
        for (const std::string& port : SplitList(value))
          if (!port.empty()) model.wakeUpPorts.insert(port[0]);
      } else if (name.size() == 1) {
        // Only single-letter keys are port entries; other keys in [Ports] are ignored.
        model.portPins[name[0]] = static_cast<int>(Number(path, value));
      }
    }
  }
  if (const auto touch = sections.find("Touch"); touch != sections.end()) {
    // Reads Key1, Key2, … until the first missing number, so a gap stops the list; Touch starts at
    // 1, while Com and Seg start at 0.
    for (int key = 1; const std::string* pin = Find(touch->second, "Key" + std::to_string(key)); ++key)
      model.touchKeyPins.push_back(*pin);
  }
  if (const auto lcd = sections.find("LCD"); lcd != sections.end()) {
    for (int k = 0; const std::string* pin = Find(lcd->second, "Com" + std::to_string(k)); ++k)
      model.comPins.push_back(*pin);
    for (int k = 0; const std::string* pin = Find(lcd->second, "Seg" + std::to_string(k)); ++k)
      model.segPins.push_back(*pin);
    if (const std::string* ram = Find(lcd->second, "Ram")) model.lcdRam = Range(path, *ram);
    // Parses "a,b" into two bytes, throwing unless there are exactly two values.
    const auto pair = [&path](const std::string& text) {
      const std::vector<std::string> values = SplitList(text);
      if (values.size() != 2) throw std::runtime_error(path + ": not two values: " + text);
      return std::array<std::uint8_t, 2>{static_cast<std::uint8_t>(Number(path, values[0])),
                                         static_cast<std::uint8_t>(Number(path, values[1]))};
    };
    if (const std::string* bits = Find(lcd->second, "Control")) model.lcdControlBits = pair(*bits);
    // The RType and CType keys are stored under 'R' and 'C'.
    for (const char type : {'R', 'C'})
      if (const std::string* values = Find(lcd->second, std::string(1, type) + "Type"))
        model.lcdDriveSettings[type] = pair(*values);
  }
  // std::map iterates in key order, so packages end up sorted by section name; substr(8) drops
  // "Package.", turning "Package.QFP44" into "QFP44".
  for (const auto& [name, section] : sections) {
    if (name.rfind("Package.", 0) != 0) continue;
    stPackage package;
    package.name = name.substr(8);
    package.pins = SplitList(Required(path, section, "Pins"));
    model.packages.push_back(package);
  }
  return model;
}

// Linear search; with duplicate names the first register wins.
const stRegister* CChipModel::FindRegister(const std::string& name) const {
  for (const stRegister& reg : registers)
    if (reg.name == name) return &reg;
  return nullptr;
}

const stBit* CChipModel::FindBit(const std::string& name) const {
  const auto found = bits.find(name);
  return found == bits.end() ? nullptr : &found->second;
}

const stPackage* CChipModel::FindPackage(const std::string& name) const {
  for (const stPackage& package : packages)
    if (package.name == name) return &package;
  return nullptr;
}

// Accepts 'P', an uppercase port letter and a digit 0–7: "PA3" gives ('A',3), while "PA8" and
// "Pa3" give nullopt.
std::optional<std::pair<char, int>> CChipModel::ParsePin(const std::string& pin) {
  if (pin.size() != 3 || pin[0] != 'P' || !std::isupper(static_cast<unsigned char>(pin[1])) ||
      !std::isdigit(static_cast<unsigned char>(pin[2])))
    return std::nullopt;
  const int bit = pin[2] - '0';
  if (bit > 7) return std::nullopt;
  return std::make_pair(pin[1], bit);
}

}  // namespace fw
