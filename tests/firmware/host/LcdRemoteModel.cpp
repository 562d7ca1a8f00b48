/*
 * Builds, from a remote project file and the program's protocol files under an install folder, a
 * model of what an LCD remote should do, and answers what a test should expect from it. Load
 * parses the INI files, in UTF-16LE or 8-bit text, into blocks (the frame's data items and their
 * records of values), keys with four action slots, LCD placements and the IR timing. The other
 * members are const queries over that model. Press and Step move an stAirState (power,
 * temperature, clock, each block's value place); Frame and Times turn a state into the IR groups
 * and their mark and space durations; Lit gives the LCD cells the state should light. Load must
 * come first; between calls the model keeps no state of its own.
 */
#include "LcdRemoteModel.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace fw {

namespace {

// ---------------------------------------------------------------------------
// INI files as the program keeps them: UTF-16LE (with or without its BOM) or
// 8-bit text; section and key names without regard to case.

std::string Upper(std::string text) {
  // The cast through unsigned char keeps toupper defined for bytes above 127, such as UTF-8
  // sequences.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Utf8(const std::string& bytes) {
  std::size_t at = 0;
  // FF FE is the UTF-16LE byte order mark. Without it, a NUL second byte is taken as UTF-16LE with
  // an ASCII first character; anything else, or fewer than two bytes, is returned as 8-bit text.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE)
    at = 2;
  else if (bytes.size() < 2 || bytes[1] != '\0')
    return bytes;
  std::string out;
  // Reads 16-bit units little-endian; an odd last byte is dropped.
  for (; at + 1 < bytes.size(); at += 2) {
    unsigned unit = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    // A high surrogate with a unit after it is combined into one code point: D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
      const unsigned low =
          static_cast<unsigned char>(bytes[at + 2]) | static_cast<unsigned char>(bytes[at + 3]) << 8;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    // Encodes the code point in one to four UTF-8 bytes, chosen by its range.
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | unit >> 6);
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
      out += static_cast<char>(0xE0 | unit >> 12);
      out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | unit >> 18);
      out += static_cast<char>(0x80 | (unit >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

class CIni {
 public:
  explicit CIni(const std::string& path) : m_path(path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::istringstream lines(Utf8(bytes.str()));
    std::string section;
    for (std::string line; std::getline(lines, line);) {
      line = Trim(line);
      // Blank lines and lines starting with ';' are skipped.
      if (line.empty() || line[0] == ';') continue;
      if (line.front() == '[' && line.back() == ']') {
        // Section names are upper-cased, and the section is created even when empty, so HasSection
        // finds it. Keys before any section go under the empty name.
        section = Upper(line.substr(1, line.size() - 2));
        m_sections[section];
        continue;
      }
      const auto equals = line.find('=');
      // A line without '=' is ignored. A value is split at the first '=', so it may hold more of
      // them, and a repeated key keeps its last value.
      if (equals == std::string::npos) continue;
      const std::string key = Upper(Trim(line.substr(0, equals)));
      auto& keys = m_sections[section];
      keys[key] = Trim(line.substr(equals + 1));
    }
  }

  bool Has(const std::string& section, const std::string& key) const {
    const auto found = m_sections.find(Upper(section));
    return found != m_sections.end() && found->second.count(Upper(key));
  }
  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback = "") const {
    const auto found = m_sections.find(Upper(section));
    if (found == m_sections.end()) return fallback;
    const auto value = found->second.find(Upper(key));
    return value == found->second.end() ? fallback : value->second;
  }
  // Throws only when the key is absent; a key with an empty value returns an empty string.
  std::string Need(const std::string& section, const std::string& key) const {
    if (!Has(section, key)) throw std::runtime_error(m_path + " lacks [" + section + "] " + key);
    return Get(section, key);
  }
  bool HasSection(const std::string& section) const { return m_sections.count(Upper(section)) != 0; }

 private:
  std::string m_path;
  std::map<std::string, std::map<std::string, std::string>> m_sections;
};

// A number as the program parses one: hexadecimal when it holds "0X" or "H", else decimal.
long Number(const std::string& text, long fallback = 0) {
  // Upper makes "0x" and "h" match too: "0x1F" and "1FH" both give 31, and "25" gives 25. stol
  // stops at the first non-digit, so trailing text is dropped; empty or non-numeric text gives the
  // fallback.
  const std::string upper = Upper(Trim(text));
  if (upper.empty()) return fallback;
  try {
    if (upper.find("0X") != std::string::npos)
      return std::stol(upper.substr(upper.find("0X") + 2), nullptr, 16);
    if (upper.find('H') != std::string::npos) return std::stol(upper.substr(0, upper.find('H')), nullptr, 16);
    return std::stol(upper, nullptr, 10);
  } catch (const std::exception&) {
    return fallback;
  }
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(Trim(part));
  // getline yields no empty last part, so a trailing separator adds one: "A,B," gives
  // {"A","B",""}. An empty text gives no parts.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

// A block definition's fields: commas inside braces belong to the field.
std::vector<std::string> DefinitionFields(const std::string& text) {
  // Starting with one field makes a text without commas a single field. Braces stay in the field's
  // text: "N,{1,2},x" gives {"N","{1,2}","x"}.
  std::vector<std::string> fields(1);
  int depth = 0;
  for (char c : text) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c == ',' && depth == 0)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  for (std::string& field : fields) field = Trim(field);
  return fields;
}

bool SameName(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

// The segments of each digit's glyph.
std::string GlyphLetters(int value) {
  // Segment letters A..G lit for each decimal digit. Any other value, such as -1 for a blank
  // digit, lights none.
  static const char* const kGlyphs[10] = {"ABCDEF", "BC",     "ABDEG", "ABCDG",   "BCFG",
                                          "ACDFG",  "ACDEFG", "ABC",   "ABCDEFG", "ABCDFG"};
  return value >= 0 && value < 10 ? kGlyphs[value] : "";
}

// ---------------------------------------------------------------------------
// A checksum's expression over the letters A to I, evaluated as C evaluates it.

class CExpression {
 public:
  CExpression(const std::string& text, const std::function<long(int)>& letter)
      : m_text(text), m_letter(letter) {}
  // Parses the whole text by recursive descent, one method per C precedence level: | (lowest), ^,
  // &, shifts, + and -, * / %, then unary ~, - and brackets. Leftover text throws. With A = 0x12
  // and B = 0xF0, "(A+B)&0xFF" gives 0x102 & 0xFF = 2.
  long Value() {
    const long value = Or();
    Skip();
    if (m_at != m_text.size()) throw std::runtime_error("a checksum expression it cannot read: " + m_text);
    return value;
  }

 private:
  void Skip() {
    while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
  }
  // Skips spaces, then consumes op only when it comes next; Shift takes "<<" and ">>" as whole
  // two-character tokens.
  bool Take(const std::string& op) {
    Skip();
    if (m_text.compare(m_at, op.size(), op) != 0) return false;
    m_at += op.size();
    return true;
  }
  long Or() {
    long value = Xor();
    while (Take("|")) value |= Xor();
    return value;
  }
  long Xor() {
    long value = And();
    while (Take("^")) value ^= And();
    return value;
  }
  long And() {
    long value = Shift();
    while (Take("&")) value &= Shift();
    return value;
  }
  long Shift() {
    long value = Sum();
    for (;;) {
      if (Take("<<"))
        value <<= Sum();
      else if (Take(">>"))
        value >>= Sum();
      else
        return value;
    }
  }
  long Sum() {
    long value = Product();
    for (;;) {
      if (Take("+"))
        value += Product();
      else if (Take("-"))
        value -= Product();
      else
        return value;
    }
  }
  long Product() {
    long value = Unary();
    for (;;) {
      if (Take("*")) {
        value *= Unary();
      } else if (Take("/")) {
        const long by = Unary();
        // Division or remainder by zero gives 0 instead of trapping.
        value = by ? value / by : 0;
      } else if (Take("%")) {
        const long by = Unary();
        value = by ? value % by : 0;
      } else {
        return value;
      }
    }
  }
  long Unary() {
    if (Take("~")) return ~Unary();
    if (Take("-")) return -Unary();
    if (Take("(")) {
      const long value = Or();
      if (!Take(")")) throw std::runtime_error("an unclosed bracket in " + m_text);
      return value;
    }
    Skip();
    // A capital A..I is a letter: its index 0..8 goes to the callback, which Checksum maps to the
    // matching factor.
    if (m_at < m_text.size() && m_text[m_at] >= 'A' && m_text[m_at] <= 'I')
      return m_letter(m_text[m_at++] - 'A');
    std::size_t used = 0;
    // Any other text must be a number in C's 0x, octal or decimal form; stol throws when none is
    // there.
    const long value = std::stol(m_text.substr(m_at), &used, 0);
    m_at += used;
    return value;
  }

  std::string m_text;
  std::function<long(int)> m_letter;
  std::size_t m_at = 0;
};

constexpr int kUserFunctionSlots = 16;  // the user-defined functions' numbers before the pure-data ones

}  // namespace

std::string stModelKey::Action(bool power, bool hold) const {
  // Slot order is power-on click, power-off click, power-on hold, power-off hold, so a hold while
  // off reads slots[3]. A missing slot gives no action.
  const std::size_t slot = (hold ? 2u : 0u) + (power ? 0u : 1u);
  return slot < slots.size() ? slots[slot] : "";
}

// ---------------------------------------------------------------------------
// Loading

CLcdRemoteModel CLcdRemoteModel::Load(const std::string& projectFile, const std::string& installFolder) {
  CLcdRemoteModel model;
  const CIni project(projectFile);
  // RemoteType 2 is the standard remote and 1 the simple one, and the type picks the protocol
  // folder; any other type throws.
  const long remoteType = Number(project.Need("Project", "RemoteType"));
  if (remoteType != 1 && remoteType != 2) throw std::runtime_error(projectFile + " is no LCD remote");
  model.m_standard = remoteType == 2;
  const std::string protocol = installFolder + "/RemoteControlSetting/" +
                               (model.m_standard ? "LCD_Standard" : "LCD_Simple") + "/Protocols/Custom/";
  const CIni setting(protocol + "setting.ini");
  const CIni airConfig(protocol + "AirConfig.ini");
  const CIni other(protocol + "other.ini");
  model.m_chip = CChipModel::ByName(project.Need("Project", "MCU"));

  // The carrier page's values, under the names of its parameters P0..P9.
  auto carrier = [&](int n) { return project.Get("Custom", setting.Need("P" + std::to_string(n), "Name")); };
  stAirTiming& timing = model.m_timing;
  timing.carrierKhz = static_cast<double>(Number(carrier(0)));
  const std::string duty = carrier(1);
  const auto slash = duty.find('/');
  // A duty of "1/3" gives 1/3.0. A duty without '/' gives 0, and an unreadable denominator counts
  // as 1.
  timing.duty = slash == std::string::npos ? 0 : 1.0 / static_cast<double>(Number(duty.substr(slash + 1), 1));
  timing.leadMark = static_cast<double>(Number(carrier(2)));
  timing.leadSpace = static_cast<double>(Number(carrier(3)));
  timing.bit1Mark = static_cast<double>(Number(carrier(4)));
  timing.bit0Mark = static_cast<double>(Number(carrier(5)));
  timing.bit1Space = static_cast<double>(Number(carrier(6)));
  timing.bit0Space = static_cast<double>(Number(carrier(7)));
  timing.connect = Number(carrier(8)) != 0;
  // The connect pause and the group interval are given in ms and are scaled by 1000 into the
  // microseconds FrameGapUs compares them in.
  timing.connectPause = static_cast<double>(Number(carrier(9))) * 1000.0;
  // The data format page's: the bit order (PD0) and the pause between the groups (PD1, ms).
  timing.msbFirst = Number(project.Get("Custom", setting.Need("PD0", "Name"))) != 0;
  timing.groupInterval =
      static_cast<double>(Number(project.Get("Custom", setting.Need("PD1", "Name")))) * 1000.0;

  // The blocks: the function list, the user-defined functions, the pure-data ones.
  const int functions = static_cast<int>(Number(setting.Need("Data", "Count")));
  // A [Data] definition's fields by position: 0 name, 1 display, 5 macro, 6 kind, 7 mode enable.
  // Fewer than 8 fields throws.
  auto definition = [&](int n) {
    const std::vector<std::string> fields = DefinitionFields(setting.Need("Data", std::to_string(n)));
    if (fields.size() < 8) throw std::runtime_error("setting.ini [Data] " + std::to_string(n) + " is short");
    stBlock block;
    block.name = fields[0];
    block.display = static_cast<int>(Number(fields[1]));
    block.macro = fields[5];
    block.kind = static_cast<int>(Number(fields[6]));
    block.modeEnable = static_cast<int>(Number(fields[7]));
    return block;
  };
  for (int n = 0; n < functions; ++n) {
    model.m_blocks.push_back(definition(n));
    model.m_blocks.back().number = n;
  }
  // The definition after the last function is the template each user-defined function copies
  // before its name, kind 5 and number are set.
  const stBlock userTemplate = definition(functions);
  // The count includes the trailing "+" block, so a Count of 3 gives two user functions, numbered
  // functions and functions + 1.
  const int users = static_cast<int>(Number(project.Get("UserDefine_Info", "Count")));
  for (int j = 0; j + 1 < users; ++j) {  // the last one is the "+" block
    stBlock block = userTemplate;
    block.name = project.Need("UserDefine_Info", "UDFunc" + std::to_string(j));
    block.kind = 5;
    block.number = functions + j;
    model.m_blocks.push_back(block);
    model.m_userFunctions.push_back(block.name);
  }
  const int pures = static_cast<int>(Number(project.Get("PureData_UserDefine_Info", "Count")));
  // Pure-data blocks also skip their last entry. Their numbers start at functions +
  // kUserFunctionSlots, however many user functions there are.
  for (int k = 0; k + 1 < pures; ++k) {
    stBlock block;
    block.name = project.Need("PureData_UserDefine_Info", "PureData_UDFunc" + std::to_string(k));
    block.kind = 6;
    block.macro = "PURE_DATA";
    block.number = functions + kUserFunctionSlots + k;
    model.m_blocks.push_back(block);
  }

  // The records of the project.
  for (const stBlock& block : model.m_blocks) {
    const std::string section = "Func" + std::to_string(block.number);
    // A block without a Func<number> section gets no record, and Record then returns an empty one.
    if (!project.HasSection(section)) continue;
    stRecord& record = model.m_records[block.number];
    record.openEnable = static_cast<int>(Number(project.Get(section, "OpenEnable")));
    record.closeEnable = static_cast<int>(Number(project.Get(section, "CloseEnable")));
    record.modeSelect = static_cast<int>(Number(project.Get(section, "ModeSelect")));
    // StartPos and EndPos default to -1, which Initial and Step read as the first value and the
    // last.
    record.startPos = static_cast<int>(Number(project.Get(section, "StartPos"), -1));
    record.endPos = static_cast<int>(Number(project.Get(section, "EndPos"), -1));
    record.bits = static_cast<int>(Number(project.Get(section, "Bits")));
    record.constCode = Number(project.Get(section, "ConstCode"));
    const int count = static_cast<int>(Number(project.Get(section, "Group")));
    for (int v = 0; v < count; ++v) {
      const std::string data = project.Get(section, "Data" + std::to_string(v));
      if (data.empty()) continue;
      const auto comma = data.find(',');
      // A DataN entry is "code,name". Only the code's low byte is kept, and an entry without a
      // comma has no name. Empty entries are skipped, so a value's place need not equal its N.
      record.values.push_back({Number(data.substr(0, comma)) & 0xFF,
                               comma == std::string::npos ? "" : Trim(data.substr(comma + 1))});
    }
    if (project.Has(section, "AddFunc")) record.factors = Split(project.Get(section, "AddFunc"), ',');
    record.expression = project.Get(section, "Expr");
  }

  // The send orders.
  model.m_group1 = Split(project.Get("Custom", "SendData"), ',');
  // Group 2 is filled only when OpenGroup2 is non-zero. Frame and FrameGapUs treat an empty
  // m_group2 as no second group.
  if (Number(project.Get("Custom", "OpenGroup2")) != 0)
    model.m_group2 = Split(project.Get("Custom", "SendDataEx"), ',');

  // The other settings under the Names of the page's list (other.ini), as the project holds them.
  for (int n = 0; other.Has("P" + std::to_string(n), "Name"); ++n) {
    const std::string name = Upper(other.Get("P" + std::to_string(n), "Name"));
    model.m_other[name] = project.Get("Custom", name);
  }

  // The LCD grid.
  model.m_pattern.clear();
  // Keeps the first letter of each non-empty entry of the segment pattern; the result must hold
  // exactly 8 letters.
  for (const std::string& letter : Split(project.Get("LCDConfig", "LCD", "A,B,C,D,E,F,G,S"), ','))
    if (!letter.empty()) model.m_pattern += letter[0];
  if (model.m_pattern.size() != 8)
    throw std::runtime_error(projectFile + ": a segment pattern of no 8 letters");
  const int chunks = static_cast<int>(Number(project.Get("GridConfig", "Count")));
  for (int k = 0; k < chunks; ++k) {
    const std::vector<std::string> entries =
        Split(project.Get("GridConfig", "SegOrder" + std::to_string(k)), ',');
    // SegOrderK is "count,pin,x,pin,x,...": entry 0 counts the pairs, and each pair's pin sits at
    // odd index 1, 3, 5, ... All chunks' pins are appended, so column 1 is the first chunk's first
    // pin.
    const int count = entries.empty() ? 0 : static_cast<int>(Number(entries[0]));
    for (int e = 0; e < count && 1 + 2 * e < static_cast<int>(entries.size()); ++e)
      model.m_columnPins.push_back(entries[static_cast<std::size_t>(1 + 2 * e)]);
  }
  const int buttons = static_cast<int>(Number(airConfig.Need("Function", "Count")));
  for (int n = 0; n < buttons; ++n) {
    const std::string section = "Fun" + std::to_string(n);
    stPlaced placed;
    placed.title = airConfig.Need(section, "Title");
    placed.type = static_cast<int>(Number(airConfig.Get(section, "Type")));
    placed.modeIndex = static_cast<int>(Number(airConfig.Get(section, "ModeIndx"), -1));
    // A title with no LCDConfig entry reads 0xFFFF and is left unplaced.
    const long position = Number(project.Get("LCDConfig", placed.title), 0xFFFF);
    if (position == 0xFFFF) continue;
    // A digit (type 1) packs its right column in the low byte and its left column in the high
    // byte, with 0xFF meaning none, so 0x0503 gives right 3 and left 5. Other types hold the
    // column in the high byte and the row in the low byte, so 0x0503 gives left 5, row 3.
    if (placed.type == 1) {
      placed.left = (position & 0xFF) == 0xFF ? -1 : static_cast<int>(position & 0xFF);
      placed.right = (position >> 8 & 0xFF) == 0xFF ? -1 : static_cast<int>(position >> 8 & 0xFF);
      placed.fCancelled = Number(project.Get("DataConfig", placed.title)) != 0;
    } else {
      placed.left = static_cast<int>(position >> 8 & 0xFF);
      placed.row = static_cast<int>(position & 0xFF);
    }
    model.m_placed.push_back(placed);
  }

  // The keys and their actions, numbered as the key page numbers them.
  const bool touch = project.Has("KeyConfig", "TouchKey") && !model.m_chip.touchKeyPins.empty();
  if (touch) {
    const std::vector<std::string> inUse = Split(project.Get("KeyConfig", "TouchKey"), ',');
    const std::vector<std::string> buttonsText = Split(project.Get("KeyConfig", "TouchButton"), ',');
    for (std::size_t t = 0; t < inUse.size() && t < 8; ++t) {
      if (Number(inUse[t]) != 1) continue;
      const std::size_t at = 2 * t + 1;
      model.m_keys.push_back({static_cast<int>(t), at < buttonsText.size() ? Split(buttonsText[at], ';')
                                                                           : std::vector<std::string>{}});
    }
  } else {
    // Key k of ItemKey<g> is numbered g * 8 + k, whatever the group's length.
    for (int group = 0; project.Has("KeyConfig", "ItemKey" + std::to_string(group)); ++group) {
      const std::vector<std::string> items =
          Split(project.Get("KeyConfig", "ItemKey" + std::to_string(group)), ',');
      for (std::size_t k = 0; k < items.size(); ++k)
        model.m_keys.push_back({group * 8 + static_cast<int>(k), Split(items[k], ';')});
    }
  }
  model.m_pressAndHold = Number(project.Get("KeyConfig", "PressAndHold")) != 0;
  model.m_backlightPin = project.Get("KeyConfig", "LEDSetting");
  return model;
}

// ---------------------------------------------------------------------------
// The state and the keys

const CLcdRemoteModel::stBlock* CLcdRemoteModel::FindBlock(const std::string& name) const {
  for (const stBlock& block : m_blocks)
    if (SameName(block.name, name)) return &block;
  return nullptr;
}

const CLcdRemoteModel::stRecord& CLcdRemoteModel::Record(const stBlock& block) const {
  // A shared static empty record stands in for a block without one, so the returned reference
  // stays valid.
  static const stRecord none;
  const auto found = m_records.find(block.number);
  return found == m_records.end() ? none : found->second;
}

std::string CLcdRemoteModel::ValueName(const std::string& block, int place) const {
  const stBlock* found = FindBlock(block);
  if (!found) return "";
  const stRecord& record = Record(*found);
  // Returns the name at that place, or an empty string for an unknown block or a place outside its
  // values.
  return place >= 0 && place < static_cast<int>(record.values.size())
             ? record.values[static_cast<std::size_t>(place)].name
             : "";
}

int CLcdRemoteModel::ValueCount(const std::string& block) const {
  const stBlock* found = FindBlock(block);
  return found ? static_cast<int>(Record(*found).values.size()) : 0;
}

stAirState CLcdRemoteModel::Initial() const {
  stAirState state;
  // at() throws when other.ini lists no UNIT0_INIT.
  state.temperature = static_cast<int>(Number(m_other.at("UNIT0_INIT")));
  for (const stBlock& block : m_blocks) {
    const stRecord& record = Record(block);
    // Only blocks with values get a place, starting at StartPos, or at 0 when StartPos is -1.
    if (!record.values.empty()) state.places[block.name] = std::max(record.startPos, 0);
  }
  return state;
}

// A function with per-mode selection works in the modes its record selects.
bool CLcdRemoteModel::Applies(const stBlock& block, const stAirState& state) const {
  if (block.modeEnable == 0) return true;
  const auto mode = state.places.find("IDS_MODE");
  // Bit N of ModeSelect enables the block in mode place N. With IDS_MODE at 2, a ModeSelect of
  // 0b0101 applies and 0b0011 does not; with no mode place, the block never applies.
  return mode != state.places.end() && (Record(block).modeSelect >> mode->second & 1) != 0;
}

// Returns false for an empty action, a clock adjustment, a block outside the current mode, or a
// user function while off without CloseEnable. Every other known action returns true, including a
// temperature held at its limit.
bool CLcdRemoteModel::Step(const std::string& action, stAirState& state) const {
  if (action.empty()) return false;
  if (SameName(action, "IDS_SWITCH")) {
    state.power = !state.power;
    return true;
  }
  const bool up = SameName(action, "IDS_TEMP_UP");
  // While the clock is being set, the temperature keys step the hours (setting 1) or the minutes
  // (setting 2) with wrap-around: hour 0 down gives 23, minute 59 up gives 0.
  if (state.clockSetting != 0 && (up || SameName(action, "IDS_TEMP_DOWN"))) {
    if (state.clockSetting == 1)
      state.clockHours = (state.clockHours + 24 + (up ? 1 : -1)) % 24;
    else
      state.clockMinutes = (state.clockMinutes + 60 + (up ? 1 : -1)) % 60;
    return false;
  }
  static const std::map<std::string, std::string> kBlockOf = {
      {"IDS_MODE", "IDS_MODE"},           {"IDS_TEMP_UP", "IDS_TEMP_DATA"},
      {"IDS_TEMP_DOWN", "IDS_TEMP_DATA"}, {"IDS_WIND_SPEED", "IDS_WIND_SPEED"},
      {"IDS_SWING", "IDS_SWING"},         {"IDS_SLEEP", "IDS_SLEEP"},
      {"IDS_TURBO", "IDS_TURBO"},         {"IDS_LIGHT", "IDS_LIGHT"}};
  const auto known = kBlockOf.find(Upper(action));
  const bool user = std::any_of(m_userFunctions.begin(), m_userFunctions.end(),
                                [&](const std::string& name) { return SameName(name, action); });
  // An action that is neither a listed one nor a user-defined function throws rather than being
  // ignored.
  if (known == kBlockOf.end() && !user) throw std::logic_error("the model has no action " + action);
  const stBlock* block = FindBlock(user ? action : known->second);
  if (!block) return true;  // its function is not in the frame: it runs and changes nothing
  if (!Applies(*block, state)) return false;
  const stRecord& record = Record(*block);
  if (user && !state.power && !record.closeEnable) return false;
  if (block->name == "IDS_TEMP_DATA") {
    // The temperature clamps to UNIT0_MIN..UNIT0_MAX: with a maximum of 30, pressing up at 30
    // stays at 30.
    const int low = static_cast<int>(Number(m_other.at("UNIT0_MIN")));
    const int high = static_cast<int>(Number(m_other.at("UNIT0_MAX")));
    if (SameName(action, "IDS_TEMP_UP"))
      state.temperature = std::min(high, state.temperature + 1);
    else
      state.temperature = std::max(low, state.temperature - 1);
    return true;
  }
  if (record.values.empty()) return true;
  const int first = std::max(record.startPos, 0);
  // The place cycles from StartPos (or 0) to EndPos, or to the last value when EndPos is below the
  // start, and wraps at or past the last. With first 0 and last 2 it goes 0, 1, 2, 0; operator[]
  // creates a missing place at 0 before the step.
  const int last = record.endPos >= first ? record.endPos : static_cast<int>(record.values.size()) - 1;
  int& place = state.places[block->name];
  place = place >= last ? first : place + 1;
  return true;
}

// The clock's set-up: a hold enters it at the hours; a click goes on to the minutes and then out,
// and enters it where the key's hold does not; a two-key press steps as a click.
void CLcdRemoteModel::TimeSet(const stModelKey& key, const std::string& action, stAirState& state) const {
  if (SameName(action, "IDS_ENTERTIMESET")) {
    state.clockSetting = 1;
    return;
  }
  // A click is ignored only when press-and-hold is on and this key's hold, in the current power
  // state, enters the set-up.
  const bool holdEnters = m_pressAndHold && SameName(key.Action(state.power, true), "IDS_ENTERTIMESET");
  if (SameName(action, "IDS_SWITCHTIMESET") && state.clockSetting == 0 && holdEnters) return;
  // Otherwise the set-up advances 0 (off) -> 1 (hours) -> 2 (minutes) -> 0.
  state.clockSetting = (state.clockSetting + 1) % 3;
}

bool CLcdRemoteModel::Press(int key, bool hold, stAirState& state) const {
  // The first key with that number decides. A number with no key does nothing and returns false,
  // as does every time-set action.
  for (const stModelKey& k : m_keys) {
    if (k.number != key) continue;
    const std::string action = k.Action(state.power, hold);
    if (SameName(action, "IDS_SWITCHTIMESET") || SameName(action, "IDS_ENTERTIMESET") ||
        SameName(action, "IDS_TIMESET")) {
      TimeSet(k, action, state);
      return false;
    }
    return Step(action, state);
  }
  return false;
}

// Finds the first key whose action in that power and hold slot matches, case-insensitively; -1
// when none does.
int CLcdRemoteModel::KeyFor(const std::string& action, bool power, bool hold) const {
  for (const stModelKey& key : m_keys)
    if (SameName(key.Action(power, hold), action)) return key.number;
  return -1;
}

// ---------------------------------------------------------------------------
// The frame

long CLcdRemoteModel::FieldValue(const stBlock& block, const stAirState& state) const {
  const stRecord& record = Record(block);
  // Kind 2 is a fixed code, kind 3 a checksum, and kind 6 pure data, which sends 0.
  if (block.kind == 2) return record.constCode;
  if (block.kind == 3) return Checksum(block, state);
  if (block.kind == 6) return 0;
  // The switch sends the code of its IDS_SWITCH_OPEN or IDS_SWITCH_CLOSE value, or 1 when on and 0
  // when off if that value is missing.
  if (block.name == "IDS_SWITCH") {
    for (std::size_t v = 0; v < record.values.size(); ++v)
      if (SameName(record.values[v].name, state.power ? "IDS_SWITCH_OPEN" : "IDS_SWITCH_CLOSE"))
        return record.values[v].code;
    return state.power ? 1 : 0;
  }
  // The temperature is sent as the degree value itself, not as a value's code.
  if (block.name == "IDS_TEMP_DATA") return state.temperature;
  const auto place = state.places.find(block.name);
  if (place == state.places.end() || record.values.empty()) return 0;  // the timer: none set
  // Other blocks send the code at their current place.
  return record.values[static_cast<std::size_t>(place->second)].code;
}

// The bytes a block puts into its group's data.
std::vector<int> CLcdRemoteModel::FieldBytes(const stBlock& block, const stAirState& state) const {
  const long value = FieldValue(block, state);
  // A comma in the macro marks a two-byte field, split low byte first: 0x1234 gives {0x34, 0x12}.
  if (block.macro.find(',') != std::string::npos)
    return {static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF)};
  return {static_cast<int>(value & 0xFF)};
}

long CLcdRemoteModel::Checksum(const stBlock& block, const stAirState& state) const {
  const stRecord& record = Record(block);
  // Letter n stands for the n-th AddFunc item: the sum of that block's bytes in this state. A
  // missing item throws, as does one that is itself a checksum, which would recurse.
  auto letter = [&](int n) -> long {
    if (n >= static_cast<int>(record.factors.size()))
      throw std::runtime_error("a checksum letter without its item");
    const stBlock* factor = FindBlock(record.factors[static_cast<std::size_t>(n)]);
    if (!factor || factor->kind == 3) throw std::runtime_error("a checksum item of no data");
    long sum = 0;
    for (int byte : FieldBytes(*factor, state)) sum += byte;
    return sum;
  };
  const long value = CExpression(record.expression, letter).Value();
  // The result keeps only its low `bits` bits, so 8 bits masks with 0xFF; from 31 bits up the
  // value is kept whole.
  return record.bits >= 31 ? value : value & ((1L << record.bits) - 1);
}

std::vector<stModelGroup> CLcdRemoteModel::Frame(const stAirState& state) const {
  std::vector<stModelGroup> groups;
  // Builds group 1, then group 2, skipping a group whose send order is empty.
  for (const std::vector<std::string>* order : {&m_group1, &m_group2}) {
    if (order->empty()) continue;
    stModelGroup group;
    for (const std::string& name : *order) {
      const stBlock* block = FindBlock(name);
      if (!block) throw std::runtime_error("the send order names " + name + ", which is no block");
      // Display 2 marks the lead code, which Times emits itself; display 16 marks the connect
      // code, recorded as the index of the field that follows it.
      if (block->display == 2) continue;  // the lead code
      if (block->display == 16) {
        group.connectBefore = static_cast<int>(group.fields.size());
        continue;
      }
      const stRecord& record = Record(*block);
      const long value = FieldValue(*block, state);
      // A two-byte field splits into an 8-bit low field and a high field of bits - 8: a 12-bit
      // 0xABC sends 0xBC in 8 bits, then 0xA in 4.
      if (block->macro.find(',') != std::string::npos) {
        group.fields.push_back({name + " low", 8, value & 0xFF});
        group.fields.push_back({name + " high", record.bits - 8, value >> 8 & 0xFF});
      } else {
        group.fields.push_back({name, record.bits, value});
      }
    }
    groups.push_back(group);
  }
  return groups;
}

std::vector<stModelTime> CLcdRemoteModel::Times(const stAirState& state) const {
  const stAirTiming& t = m_timing;
  std::vector<stModelTime> times;
  const std::vector<stModelGroup> groups = Frame(state);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string group = "group " + std::to_string(g + 1);
    if (g > 0) times.push_back({t.groupInterval, "the pause before " + group});
    times.push_back({t.leadMark, group + " lead mark"});
    times.push_back({t.leadSpace, group + " lead space"});
    const stModelGroup& fields = groups[g];
    // f runs one past the last field, so a connect code placed after every field is still emitted.
    for (std::size_t f = 0; f <= fields.fields.size(); ++f) {
      // The connect code is a bit-0 mark followed by its pause, and it is sent only when the
      // timing enables it.
      if (t.connect && fields.connectBefore == static_cast<int>(f)) {
        times.push_back({t.bit0Mark, group + " connect code mark"});
        times.push_back({t.connectPause, group + " connect code pause"});
      }
      if (f == fields.fields.size()) break;
      const stModelField& field = fields.fields[f];
      for (int n = 0; n < field.bits; ++n) {
        // MSB-first sends bit bits - 1 down to bit 0, so a 4-bit 0b0110 goes out as 0, 1, 1, 0.
        const int bit = t.msbFirst ? field.bits - 1 - n : n;
        const bool one = (field.value >> bit & 1) != 0;
        const std::string what = group + " " + field.name + " bit " + std::to_string(bit);
        times.push_back({one ? t.bit1Mark : t.bit0Mark, what});
        times.push_back({one ? t.bit1Space : t.bit0Space, what});
      }
    }
    // Each group ends with a stop mark as long as a bit-0 mark.
    times.push_back({t.bit0Mark, group + " stop mark"});
  }
  return times;
}

double CLcdRemoteModel::FrameGapUs() const {
  const stAirTiming& t = m_timing;
  double longest = std::max({t.leadSpace, t.bit0Space, t.bit1Space});
  if (t.connect) longest = std::max(longest, t.connectPause);
  if (!m_group2.empty()) longest = std::max(longest, t.groupInterval);
  // Twice the longest space within a frame, but at least 10 ms. A lead space of 4500, shorter bit
  // spaces, and no connect code or second group give 9000, raised to 10000.
  return std::max(2 * longest, 10000.0);
}

// ---------------------------------------------------------------------------
// The display

int CLcdRemoteModel::SegmentOf(int column) const {
  // Columns are 1-based indexes into the grid's pins. A column out of range, or a pin not among
  // the chip's SEG pins, gives -1; otherwise the SEG number is the pin's index in that list.
  if (column < 1 || column > static_cast<int>(m_columnPins.size())) return -1;
  const std::string& pin = m_columnPins[static_cast<std::size_t>(column - 1)];
  const auto found = std::find(m_chip.segPins.begin(), m_chip.segPins.end(), pin);
  return found == m_chip.segPins.end() ? -1 : static_cast<int>(found - m_chip.segPins.begin());
}

bool CLcdRemoteModel::TemperatureShown(const stAirState& state) const {
  const stBlock* block = FindBlock("IDS_TEMP_DATA");
  if (!block) return false;
  const stRecord& record = Record(*block);
  // Shown according to the temperature block's OpenEnable (on) or CloseEnable (off); never shown
  // without that block.
  return state.power ? record.openEnable != 0 : record.closeEnable != 0;
}

bool CLcdRemoteModel::ClockShown(const stAirState& state) const {
  // The clock always shows while it is being set. Otherwise it shows only on the standard remote
  // with FSUB_SELECT and CLOCK_SHOW_ON non-zero, and then as CLOCK_SHOW_PWRON or CLOCK_SHOW_PWROFF
  // decides.
  if (state.clockSetting != 0) return true;
  if (!m_standard || Number(m_other.at("FSUB_SELECT")) == 0 || Number(m_other.at("CLOCK_SHOW_ON")) == 0)
    return false;
  return Number(m_other.at(state.power ? "CLOCK_SHOW_PWRON" : "CLOCK_SHOW_PWROFF")) != 0;
}

bool CLcdRemoteModel::SymbolLit(const stPlaced& placed, const stAirState& state, double supplyVolts) const {
  const std::string title = Upper(placed.title);
  // A mode symbol lights only while on, and only when its mode index is the mode's current place.
  if (placed.modeIndex >= 0)
    return state.power && state.places.count("IDS_MODE") && state.places.at("IDS_MODE") == placed.modeIndex;
  if (title == "IDS_LCD_CELSIUS") return TemperatureShown(state);
  if (title == "IDS_WIND_SPEED") return state.power;
  // A fan symbol lights when the wind speed's current value is named with the symbol's own title.
  if (title.rfind("IDS_AIR_FAN_", 0) == 0)
    return state.power && state.places.count("IDS_WIND_SPEED") &&
           SameName(ValueName("IDS_WIND_SPEED", state.places.at("IDS_WIND_SPEED")), placed.title);
  if (title == "IDS_SWING" || title == "IDS_SLEEP" || title == "IDS_TURBO" || title == "IDS_LIGHT")
    return state.power && state.places.count(title) && state.places.at(title) != 0;
  if (title == "IDS_LCD_TIMER" || title == "IDS_LCD_HOUR") return false;  // no timer set
  if (title == "IDS_LCD_CLOCK") return ClockShown(state);
  if (title == "IDS_LCD_SIGNAL") return false;
  if (title == "IDS_LCD_BATTERY") return BatteryLevel(supplyVolts) >= 0;
  // The last character of IDS_LCD_BATTERY_LEVELn is the level the symbol needs.
  if (title.rfind("IDS_LCD_BATTERY_LEVEL", 0) == 0)
    return BatteryLevel(supplyVolts) >= std::stoi(title.substr(title.size() - 1));
  // An unknown title throws, so a display element without a rule is never silently taken as off.
  throw std::logic_error("the model has no rule for the display's " + placed.title);
}

// Without voltage detection (or without a level on) the battery reads full (3); with it, the highest
// level on whose voltage the supply reaches, -1 below them all.
int CLcdRemoteModel::BatteryLevel(double supplyVolts) const {
  if (Number(m_other.at("BAT_DETECT_ON")) == 0) return 3;
  int level = -1;
  bool any = false;
  for (int n = 0; n < 4; ++n) {
    const std::string at = std::to_string(n);
    if (Number(m_other.at("BAT_LEVEL" + at + "_ON")) == 0) continue;
    any = true;
    // The 1e-9 margin lets a supply equal to a level's voltage reach that level despite rounding,
    // and the highest N reached wins. With levels 0-3 at 2.2, 2.4, 2.6 and 2.8 V, a 2.5 V supply
    // gives level 1.
    if (supplyVolts + 1e-9 >= std::stod(m_other.at("BAT_LEVEL" + at + "_VOLT"))) level = n;
  }
  return any ? level : 3;
}

// The clock's two digits: the minutes while they are set, else the hours (1..12 in the 12-hour format).
int CLcdRemoteModel::ClockValue(const stAirState& state) const {
  if (state.clockSetting == 2) return state.clockMinutes;
  if (Number(m_other.at("CLOCK_12HOUR")) == 0) return state.clockHours;
  // The 12-hour format maps hour 0 to 12 and hour 13 to 1.
  return state.clockHours % 12 == 0 ? 12 : state.clockHours % 12;
}

int CLcdRemoteModel::DigitShown(const stPlaced& placed, const stAirState& state) const {
  const std::string title = Upper(placed.title);
  // The clock on the temperature's digits when it shares their segments and the temperature does not
  // show (or the clock is set), else on the timer's.
  const bool shared = m_standard && Number(m_other.at("CLOCK_SHARE_SEGMENT")) != 0;
  const int clock = ClockShown(state) ? ClockValue(state) : -1;
  int value = -1;
  if (title == "IDS_LCD_TEMP_TENS" || title == "IDS_LCD_TEMP_UNITS") {
    // While the clock is being set with shared segments, it takes the temperature digits.
    // Otherwise the temperature shows when enabled, and a shared clock fills the digits when it
    // does not.
    if (shared && state.clockSetting != 0)
      value = clock;
    else
      value = TemperatureShown(state) ? state.temperature : shared ? clock : -1;
  } else if (title == "IDS_LCD_TIMER_TENS" || title == "IDS_LCD_TIMER_UNITS") {
    // With shared segments the timer digits stay blank; otherwise they carry the clock, or -1
    // while it is hidden.
    value = shared ? -1 : clock;  // no timer set
  } else {
    throw std::logic_error("the model has no rule for the display's " + placed.title);
  }
  if (value < 0) return -1;
  // The tens digit is blank below 10, and the units carry the last digit: 26 gives 2 and 6, 7
  // gives blank and 7.
  if (title.find("TENS") != std::string::npos) return value < 10 ? -1 : value / 10 % 10;
  return value % 10;
}

std::vector<stLitCell> CLcdRemoteModel::Lit(const stAirState& state, double supplyVolts) const {
  std::vector<stLitCell> lit;
  for (const stPlaced& placed : m_placed) {
    if (placed.type != 1) {
      // A symbol's row 2..5 is COM0..COM3 on its column's SEG; any other row, or an unmapped
      // column, is never lit.
      if (placed.row >= 2 && placed.row <= 5 && SegmentOf(placed.left) >= 0 &&
          SymbolLit(placed, state, supplyVolts))
        lit.push_back({{SegmentOf(placed.left), placed.row - 2}, placed.title});
      continue;
    }
    const std::string letters = GlyphLetters(DigitShown(placed, state));
    // Pattern positions 0-3 light the right column's SEG at COM0-3, and positions 4-7 the left
    // column's. S and a cancelled F never light, and a blank digit (no letters) lights nothing.
    for (int at = 0; at < 8; ++at) {
      const char letter = m_pattern[static_cast<std::size_t>(at)];
      if (letter == 'S' || (letter == 'F' && placed.fCancelled)) continue;
      const int segment = SegmentOf(at < 4 ? placed.right : placed.left);
      if (segment >= 0 && letters.find(letter) != std::string::npos)
        lit.push_back({{segment, at % 4}, placed.title + " " + letter});
    }
  }
  // Sorted by SEG, then COM, so the result does not depend on the placement order.
  std::sort(lit.begin(), lit.end(), [](const stLitCell& a, const stLitCell& b) {
    return a.segment.seg != b.segment.seg ? a.segment.seg < b.segment.seg : a.segment.com < b.segment.com;
  });
  return lit;
}

// Lists the signal symbol's cells whatever the state; SymbolLit keeps them unlit.
std::vector<stSegment> CLcdRemoteModel::SignalSegments() const {
  std::vector<stSegment> segments;
  for (const stPlaced& placed : m_placed)
    if (SameName(placed.title, "IDS_LCD_SIGNAL") && SegmentOf(placed.left) >= 0)
      segments.push_back({SegmentOf(placed.left), placed.row - 2});
  return segments;
}

}  // namespace fw
