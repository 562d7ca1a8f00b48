/*
 * Reads an LCD remote's generated output folder into an stLcdFolder. Remote.prj gives the chip,
 * the four headers become name-to-value define maps, and from these come the keys, the backlight
 * and IR pins, the display's symbols and digits, the glyph table and the frame's field lists.
 * ReadLcdFolder runs the steps in an order that matters: the chip comes first because it picks the
 * key wiring and gives the LCD RAM base, and ReadDisplay runs only after displayFile is filled,
 * since it resolves names through those defines. A helper that cannot use a file or define throws
 * std::runtime_error naming it.
 */
#include "LcdFolder.h"

#include "keys/KeyCells.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fw {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps a CRLF file's '\r', which ReadDefines and Trim remove later. A file that
// cannot be opened is reported as missing from the folder.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("the folder lacks " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string WithoutComments(const std::string& text) {
  // The non-greedy match ends each block comment at its first closing mark, and [\s\S] lets it
  // span lines. This is why comments are removed before the text is split into lines.
  static const std::regex comments(R"(/\*[\s\S]*?\*/|//[^\n]*)");
  return std::regex_replace(text, comments, "");
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "_pa3" -> "PA3"; empty for anything else.
std::string PinOfBit(const std::string& value) {
  // regex_match needs the whole value to be the bit name, so "_pa3" gives "PA3", while "_pA3" or
  // "_pg0" give an empty string.
  static const std::regex bit(R"(_p([a-f])([0-7]))");
  std::smatch match;
  if (!std::regex_match(value, match, bit)) return "";
  return std::string("P") + static_cast<char>(std::toupper(match[1].str()[0])) + match[2].str();
}

std::string Chip(const std::string& folder) {
  // Matches a "Chip = NAME" line at the text's start or after a newline; only the first such line
  // counts.
  static const std::regex chip(R"((?:^|\n)\s*Chip\s*=\s*(\w+))");
  std::smatch match;
  const std::string project = ReadText(folder + "/Remote.prj");
  if (!std::regex_search(project, match, chip))
    throw std::runtime_error(folder + "/Remote.prj names no chip");
  return match[1];
}

// The pins of the defines prefix0, prefix1, ... in order, up to the first missing one.
std::vector<std::string> LinePins(const Defines& defines, const std::string& prefix) {
  std::vector<std::string> pins;
  // Stops at the first gap: with KEY0 and KEY2 but no KEY1, only KEY0's pin is returned. A define
  // that is present but not of the "_p<port><bit>" form throws.
  for (int n = 0;; ++n) {
    const auto found = defines.find(prefix + std::to_string(n));
    if (found == defines.end()) return pins;
    const std::string pin = PinOfBit(found->second);
    if (pin.empty()) throw std::runtime_error(prefix + std::to_string(n) + " names no pin: " + found->second);
    pins.push_back(pin);
  }
}

std::vector<stLcdKey> MatrixKeys(const Defines& header) {
  const std::vector<std::string> columns = LinePins(header, "KEY_COL");
  const std::vector<std::string> rows = LinePins(header, "KEY_ROW");
  stKeypadShape shape;
  shape.matrix = true;
  // The matrix has one line per KEY_COL define, all of them active; the active rows come from the
  // KEY_ROW defines.
  shape.lines = shape.active = static_cast<int>(columns.size());
  shape.activeRows = static_cast<int>(rows.size());
  const stKeyLineMaps lines = MatrixLineMaps(shape.lines, false);
  std::vector<stLcdKey> keys;
  for (const int cell : shape.ActiveCells()) {
    int row = 0, column = 0;
    shape.CellAt(cell, row, column);
    // The row map's line numbers are taken to count past the column lines, so subtracting the
    // column count indexes the KEY_ROW pins. With 3 columns, a row line of 4 is KEY_ROW1.
    const int rowLine = lines.rows[static_cast<std::size_t>(row)] - shape.lines;
    // Keys are numbered from 0 in the order ActiveCells yields the cells.
    keys.push_back({static_cast<int>(keys.size()), columns[static_cast<std::size_t>(column)],
                    rows[static_cast<std::size_t>(rowLine)], 0});
  }
  return keys;
}

std::vector<stLcdKey> StepKeys(const Defines& header, bool vssLine) {
  const std::vector<std::string> pins = LinePins(header, "KEY");
  stKeypadShape shape;
  shape.lines = shape.active = StepColumns(static_cast<int>(pins.size()), false, vssLine);
  shape.vssLine = vssLine;
  const stKeyLineMaps lines = StepLineMaps(shape.lines, false, vssLine);
  std::vector<stLcdKey> keys;
  for (const int cell : shape.ActiveCells()) {
    int row = 0, column = 0;
    shape.CellAt(cell, row, column);
    // lines.columns and lines.rows map a cell to KEY indices, except for a row marked kVssLine,
    // which joins the VSS line instead of a pin.
    const int rowLine = lines.rows[static_cast<std::size_t>(row)];
    keys.push_back({static_cast<int>(keys.size()), pins[static_cast<std::size_t>(lines.columns[column])],
                    rowLine == kVssLine ? "VSS" : pins[static_cast<std::size_t>(rowLine)], 0});
  }
  return keys;
}

std::vector<stLcdKey> TouchKeys(const Defines& header) {
  std::vector<stLcdKey> keys;
  // Only a value that Number reads as exactly 1 enables a touch key. Key t - 1 keeps its number
  // even when lower touch keys are off, so the numbers can have gaps.
  for (int touch = 1; touch <= 8; ++touch)
    if (stLcdFolder::Number(header, "TOUCH_KEY" + std::to_string(touch) + "_ENABLE", 0) == 1)
      keys.push_back({touch - 1, "", "", touch});
  return keys;
}

// SEND_DATA_LENGTH's entries: "\t<bits>,\t//<field>".
std::vector<stFrameField> FrameFields(const std::string& airHeader, const std::string& table) {
  // The search includes "[] = {", so SEND_DATA_LENGTH does not stop at SEND_DATA_LENGTH2's table.
  // The raw header is searched because each field's name lives in the comment that ReadDefines
  // would remove.
  const auto start = airHeader.find(table + "[] = {");
  if (start == std::string::npos) throw std::runtime_error("the air header lacks " + table);
  // When no "};" follows, substr takes the rest of the header as the body.
  const auto end = airHeader.find("};", start);
  // Each entry gives {name, bits}: "\t8,\t//MODE" becomes the field MODE of 8 bits.
  static const std::regex entry(R"((\d+),\s*//\s*(\w+))");
  std::vector<stFrameField> fields;
  const std::string body = airHeader.substr(start, end - start);
  for (auto it = std::sregex_iterator(body.begin(), body.end(), entry); it != std::sregex_iterator(); ++it)
    fields.push_back({(*it)[2], std::stoi((*it)[1])});
  return fields;
}

std::array<int, 16> Glyphs(const std::string& path) {
  const std::string text = ReadText(path);
  static const std::regex number(R"(0[xX][0-9A-Fa-f]+)");
  std::array<int, 16> glyphs{};
  // Numbers are taken from the first '{' on, so hex values before the table do not count. Only 0x
  // forms are read; the first 16 become glyphs 0..15, more are ignored and fewer throw.
  const auto open = text.find('{');
  int count = 0;
  for (auto it = std::sregex_iterator(text.begin() + static_cast<long>(open == std::string::npos ? 0 : open),
                                      text.end(), number);
       it != std::sregex_iterator() && count < 16; ++it)
    glyphs[static_cast<std::size_t>(count++)] = static_cast<int>(std::stol(it->str(), nullptr, 16));
  if (count != 16) throw std::runtime_error(path + " holds no table of 16 digits");
  return glyphs;
}

// The display file's LCD RAM objects: name -> SEG line (its address less the LCD RAM's first).
std::map<std::string, int> LcdObjects(const std::string& text, const CChipModel& chip) {
  static const std::regex object(
      R"(static\s+volatile\s+__lcd_type\s+(\w+)\s+__attribute__\s*\(\(\s*at\s*\((\w+)\))");
  std::map<std::string, int> objects;
  // A chip without LCD RAM yields no objects, so no symbol or digit can resolve.
  if (!chip.lcdRam) return objects;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), object); it != std::sregex_iterator(); ++it)
    objects[(*it)[1]] = static_cast<int>(std::stol((*it)[2], nullptr, 0)) - chip.lcdRam->first;
  return objects;
}

void ReadDisplay(stLcdFolder& folder, const std::string& text) {
  const std::map<std::string, int> objects = LcdObjects(text, folder.chip);
  static const std::regex bit(R"((\w+)\.bits\.__lcd_bit([0-7]))");
  static const std::regex byte(R"((\w+)\.byte)");
  auto segOf = [&](const std::string& name) {
    std::string value = name;
    // Follows the define chain at most four steps, which stops a self-referring define from
    // looping. The final value must be "<object>.byte" of a known LCD object, else the SEG is -1.
    for (int depth = 0; depth < 4 && folder.displayFile.count(value); ++depth)
      value = folder.displayFile.at(value);
    std::smatch match;
    if (!std::regex_match(value, match, byte) || !objects.count(match[1])) return -1;
    return objects.at(match[1]);
  };
  for (const auto& [name, value] : folder.displayFile) {
    std::smatch match;
    // A DIS_ define of the form "<object>.bits.__lcd_bitN" becomes a symbol at that object's SEG,
    // with N as its COM.
    if (name.rfind("DIS_", 0) == 0 && std::regex_match(value, match, bit) && objects.count(match[1]))
      folder.symbols[name] = {objects.at(match[1]), std::stoi(match[2])};
    const std::string suffix = "_RAM0";
    // Each name ending in _RAM0 names a digit. Its second byte comes from the matching _RAM1
    // define, and its F flag from <digit>_F, which is true when that define is missing.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      const std::string digit = name.substr(0, name.size() - suffix.size());
      folder.digits[digit] = {segOf(name), segOf(digit + "_RAM1"),
                              stLcdFolder::Number(folder.displayFile, digit + "_F", 1) != 0};
    }
  }
}

}  // namespace

Defines ReadDefines(const std::string& path) {
  // Group 2 swallows a function-like macro's parameter list, so only the name is the key; group 3,
  // trimmed, is the value. A name defined twice keeps its last value.
  static const std::regex define(R"(^\s*#\s*define\s+(\w+)(\([^)]*\))?(.*)$)");
  Defines defines;
  std::istringstream lines(WithoutComments(ReadText(path)));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (std::regex_match(line, match, define)) defines[match[1]] = Trim(match[3]);
  }
  return defines;
}

long stLcdFolder::Number(const Defines& defines, const std::string& name, long fallback) {
  const auto found = defines.find(name);
  if (found == defines.end()) return fallback;
  std::string text = found->second;
  // Parentheses are dropped first, so "(0x1F)" reads as 31.
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '(' || c == ')'; }),
             text.end());
  try {
    std::size_t used = 0;
    long value = 0;
    // stol has no binary prefix, so the 0b digits are parsed in base 2 and the two prefix
    // characters are added back to `used`: "0b101" gives 5 with used equal to 5.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B'))
      value = std::stol(text.substr(2), &used, 2), used += 2;
    else
      value = std::stol(text, &used, 0);
    // Only a full parse counts. "10U" leaves a suffix and gives the fallback, as does an
    // out-of-range or non-numeric value through the catch.
    return used == text.size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

std::vector<int> stLcdFolder::KeysRunning(const std::string& slot, const std::string& call) const {
  std::vector<int> numbers;
  for (const stLcdKey& key : keys) {
    // The action define is FUNC_<slot>_ACTION_<n>, such as FUNC_ON_CLICK_ACTION_3. Its value only
    // has to contain "call()" somewhere.
    const auto found = keyHeader.find("FUNC_" + slot + "_ACTION_" + std::to_string(key.number));
    if (found != keyHeader.end() && found->second.find(call + "()") != std::string::npos)
      numbers.push_back(key.number);
  }
  return numbers;
}

const stLcdKey& stLcdFolder::Key(int number) const {
  for (const stLcdKey& key : keys)
    if (key.number == number) return key;
  // Keys are looked up by number, not by position, since touch key numbers can skip.
  throw std::out_of_range("no key " + std::to_string(number));
}

stLcdFolder ReadLcdFolder(const std::string& path) {
  stLcdFolder folder;
  folder.folder = path;
  folder.chip = CChipModel::ByName(Chip(path));
  folder.keyHeader = ReadDefines(path + "/LCD_Key.h");
  folder.airHeader = ReadDefines(path + "/AirData.h");
  folder.displayHeader = ReadDefines(path + "/AirDisplay.h");
  folder.displayFile = ReadDefines(path + "/LcdDisplay.h");
  const bool touch = !folder.chip.touchKeyPins.empty();
  // Any touch pin on the chip makes every key a touch key. Otherwise key_matrix 1 picks a matrix,
  // and anything else a step keypad, whose row 0 is tied to VSS when VSSLINE is 1.
  if (touch)
    folder.keys = TouchKeys(folder.keyHeader);
  else if (stLcdFolder::Number(folder.keyHeader, "key_matrix", 0) == 1)
    folder.keys = MatrixKeys(folder.keyHeader);
  else
    folder.keys = StepKeys(folder.keyHeader, stLcdFolder::Number(folder.keyHeader, "VSSLINE", 0) == 1);
  const auto backlight = folder.keyHeader.find("P_BACKLIGHT");
  // A define not of the "_p<port><bit>" form leaves the pin empty, the same as no define.
  if (backlight != folder.keyHeader.end()) folder.backlightPin = PinOfBit(backlight->second);
  const auto rem = folder.keyHeader.find("P_REM");
  if (rem != folder.keyHeader.end()) folder.irPin = PinOfBit(rem->second);
  // REM_HL defaults to 1, so only an explicit 0 sets remDrv.
  folder.remDrv = stLcdFolder::Number(folder.keyHeader, "REM_HL", 1) == 0;
  // The display file is read again as raw text because the LCD object declarations are not
  // defines.
  ReadDisplay(folder, ReadText(path + "/LcdDisplay.h"));
  folder.glyphs = Glyphs(path + "/LcdDigit.h");
  const std::string airHeader = ReadText(path + "/AirData.h");
  folder.group1 = FrameFields(airHeader, "SEND_DATA_LENGTH");
  folder.group2 = FrameFields(airHeader, "SEND_DATA_LENGTH2");
  return folder;
}

}  // namespace fw
