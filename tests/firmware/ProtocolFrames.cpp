/*
 * Builds frame descriptions of IR protocols and reads recorded frames against them. A standard
 * protocol is converted item by item from the analyser's tables into an stDescription. The
 * user-defined protocol is put together from the #define values and DC table words in its output
 * folder. ReadFrame walks a frame's items with CLevelCursor over the recorded levels and decodes
 * each field's bits with ReadBit, while CNominal builds the ideal level sequence from the bits it
 * reads. It then compares the fields with their expected bits, and each level and the overall
 * length with the nominal sequence. For bi-phase frames it makes a second attempt when the first
 * one fails.
 */
#include "ProtocolFrames.h"

#include "receiver/StandardProtocols.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fwrt {

namespace {

// --- The standard protocols (tools/standard_protocols.py, written into StandardProtocolData.gen.h).

stItem Lead(double mark, double space) { return {ItemKind::Lead, mark, space, "", 0, 0, false, "lead"}; }
// A stop is a mark with no space after it, so it adds nothing to LongestSpace and only a mark to
// the nominal levels.
stItem Stop(double mark) { return {ItemKind::Stop, mark, 0, "", 0, 0, false, "stop"}; }
// The label is the source name, so a failed read of this field names the source it carries.
stItem Field(const std::string& source, int bits) {
  return {ItemKind::Field, 0, 0, source, bits, 0, false, source};
}
// An empty source marks a literal value, so ExpectedBits takes the expected bits from item.value.
stItem Fixed(std::uint32_t value, int bits, const std::string& label) {
  return {ItemKind::Field, 0, 0, "", bits, value, false, label};
}
// This is a lead under another label, so it is read the same way, but a failed read reports
// "separator".
stItem Separator(double mark, double space) {
  return {ItemKind::Lead, mark, space, "", 0, 0, false, "separator"};
}
// This is one TOGGLE bit that ReadFrameFrom reads as a bi-phase bit of double width (two halves of
// 2*half each).
stItem Trailer() { return {ItemKind::Trailer, 0, 0, "TOGGLE", 1, 0, false, "trailer"}; }

// Only the pulse-distance members are set, and the rest stay 0, so LongestSpace's max over every
// member is not changed by them.
stCoding PulseDistance(double mark, double zeroSpace, double oneSpace) {
  stCoding c;
  c.kind = Coding::PulseDistance;
  c.mark = mark;
  c.zeroSpace = zeroSpace;
  c.oneSpace = oneSpace;
  return c;
}

stCoding PulseWidth(double zeroMark, double oneMark, double space) {
  stCoding c;
  c.kind = Coding::PulseWidth;
  c.zeroMark = zeroMark;
  c.oneMark = oneMark;
  c.space = space;
  return c;
}

stCoding Biphase(double half, bool oneMarkFirst) {
  stCoding c;
  c.kind = Coding::Biphase;
  c.half = half;
  c.oneMarkFirst = oneMarkFirst;
  return c;
}

// Gives the names that ExpectedBits and stFieldValues::previewBits use for a source. The final
// return covers a value outside the enum.
std::string SourceName(analyser::Source source) {
  using analyser::Source;
  switch (source) {
    case Source::kValue: return "";
    case Source::kAdd: return "ADD";
    case Source::kNotAdd: return "~ADD";
    case Source::kAddLow: return "ADDL";
    case Source::kAddHigh: return "ADDH";
    case Source::kCmd: return "CMD";
    case Source::kNotCmd: return "~CMD";
    case Source::kSub: return "SUB";
    case Source::kToggle: return "TOGGLE";
  }
  return "";
}

// The longest space a frame of the protocol holds: a lead's, a bit's, two bi-phase halves (three
// beside a double-width trailer bit).
double LongestSpace(const stDescription& desc) {
  const stCoding& c = desc.coding;
  // The unused coding members are 0. For example, a pulse-distance coding with spaces of 560 and
  // 1690 starts at 1690, and a bi-phase half of 889 starts at 1778.
  double longest = std::max({c.zeroSpace, c.oneSpace, c.space, 2 * c.half});
  for (const auto* frames : {&desc.press, &desc.repeat})
    for (const Frame& frame : *frames)
      for (const stItem& item : frame)
        longest = std::max(longest, item.kind == ItemKind::Trailer ? 3 * c.half : item.space);
  return longest;
}

stItem ItemOf(const analyser::stItem& item) {
  using analyser::ItemKind;
  switch (item.kind) {
    case ItemKind::kLead: return Lead(item.markUs, item.spaceUs);
    case ItemKind::kSeparator: return Separator(item.markUs, item.spaceUs);
    case ItemKind::kStop: return Stop(item.markUs);
    case ItemKind::kTrailer: return Trailer();
    case ItemKind::kField: break;
  }
  // A field whose value is fixed keeps its value and label; any other field is named by its
  // source, and that name also becomes its label.
  if (item.source == analyser::Source::kValue) return Fixed(item.value, item.bits, item.label);
  return Field(SourceName(item.source), item.bits);
}

// Each frame has frames[f].count items. A count of 0 gives no frames, which for repeat means
// nothing is sent while the key is held.
std::vector<Frame> FramesOf(const analyser::stFrame* frames, int count) {
  std::vector<Frame> out;
  for (int f = 0; f < count; ++f) {
    Frame frame;
    for (int i = 0; i < frames[f].count; ++i) frame.push_back(ItemOf(frames[f].items[i]));
    out.push_back(frame);
  }
  return out;
}

// The bi-phase case falls through to the return below, as does any value outside the enum.
stCoding CodingOf(const analyser::stCodingTimes& c) {
  switch (c.kind) {
    case analyser::Coding::kPulseDistance: return PulseDistance(c.mark, c.zeroSpace, c.oneSpace);
    case analyser::Coding::kPulseWidth: return PulseWidth(c.zeroMark, c.oneMark, c.space);
    case analyser::Coding::kBiphase: break;
  }
  return Biphase(c.half, c.oneMarkFirst);
}

// The descriptions of tools/standard_protocols.py, as StandardProtocolData.gen.h holds them.
std::vector<stDescription> StandardDescriptions() {
  std::vector<stDescription> descriptions;
  // Each index from 0 to kStandardProtocolCount-1 is cast to a StandardProtocol and looked up in
  // turn.
  for (int n = 0; n < kStandardProtocolCount; ++n) {
    const auto protocol = static_cast<StandardProtocol>(n);
    const analyser::stProtocolDescription& d = analyser::DescriptionOf(protocol);
    stDescription desc;
    desc.name = d.name;
    desc.codeMode = CodeModeOf(protocol);
    desc.carrierKhz = d.carrierKhz;
    desc.coding = CodingOf(d.coding);
    desc.lsbFirst = d.lsbFirst;
    desc.press = FramesOf(d.press, d.pressCount);
    desc.repeat = FramesOf(d.repeat, d.repeatCount);
    desc.periodMs = d.periodMs;
    desc.periodFromEnd = d.periodFromEnd;
    // This comes last because LongestSpace reads the coding and the press and repeat frames set
    // above.
    desc.gapUs = LongestSpace(desc);
    descriptions.push_back(desc);
  }
  return descriptions;
}

// --- The user-defined protocol's include.

std::string Trim(const std::string& text) {
  // An empty line or one of whitespace only returns "" before last - first is worked out.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// "#define NAME value" lines.
std::map<std::string, std::string> Defines(const std::string& path) {
  std::map<std::string, std::string> defines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    // rfind with position 0 is a prefix test. substr(7) then skips the seven characters of
    // "#define".
    if (line.rfind("#define", 0) != 0) continue;
    std::istringstream words(line.substr(7));
    std::string name, value;
    words >> name;
    std::getline(words, value);
    // Everything from ';' on is dropped. For example, "#define IR_CarrierFreq 38 ; kHz" gives
    // IR_CarrierFreq -> "38". A later define of the same name replaces an earlier one, and a name
    // with no value maps to "".
    defines[name] = Trim(value.substr(0, value.find(';')));
  }
  return defines;
}

// A number of the assembly language: hexadecimal with a trailing H, else decimal.
long NumberOf(const std::string& text) {
  // "26H" gives 38 and "0FFH" gives 255. Text that is not a number makes std::stol throw, and
  // UserDefinedDescription's catch turns that into its problem text.
  if (text.empty()) return 0;
  if (text.back() == 'H' || text.back() == 'h')
    return std::stol(text.substr(0, text.size() - 1), nullptr, 16);
  return std::stol(text, nullptr, 10);
}

// The DC words of a table file, in order.
std::vector<int> TableWords(const std::string& path) {
  std::vector<int> words;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.rfind("DC", 0) != 0) continue;
    // The length passed to substr is counted from position 2, so find(';') - 2 keeps exactly the
    // text between "DC" and the comment. For example, "DC 8, 16 ; sizes" yields 8 and 16.
    line = line.substr(2, line.find(';') == std::string::npos ? std::string::npos : line.find(';') - 2);
    std::stringstream items(line);
    for (std::string item; std::getline(items, item, ',');)
      words.push_back(static_cast<int>(NumberOf(Trim(item))));
  }
  return words;
}

}  // namespace

// Builds every standard description on each call and returns the first one whose name matches.
stDescription StandardDescription(const std::string& name) {
  for (const stDescription& desc : StandardDescriptions())
    if (desc.name == name) return desc;
  throw std::invalid_argument("no description of the standard protocol " + name);
}

bool UserDefinedDescription(const std::string& folder, stDescription& desc, std::string& problem) {
  // A file that cannot be opened gives an empty map or vector. The first lookup below then throws,
  // and the function returns false.
  const std::map<std::string, std::string> d = Defines(folder + "/IR_UserDef.inc");
  const std::vector<int> bits = TableWords(folder + "/IR_SendBits.asm");
  // Throws for a missing name. NumberOf throws for text that is not a number. The catch below
  // handles both.
  const auto number = [&](const std::string& name) {
    const auto found = d.find(name);
    if (found == d.end()) throw std::runtime_error("IR_UserDef.inc defines no " + name);
    return NumberOf(found->second);
  };
  try {
    // Clears any earlier contents. On failure, desc keeps whatever was set before the throw.
    desc = stDescription();
    desc.name = "USER_DEF";
    desc.codeMode = kUserDefinedCodeMode;
    desc.carrierKhz = number("IR_CarrierFreq");
    desc.lsbFirst = number("MSB_FIRST") == 0;
    const bool manchester = number("IR_Manchester") == 1;
    if (manchester) {
      // The Manchester time is masked to its low 16 bits. A one is mark-first exactly when
      // IR_Bit0MarkAfter is 1.
      desc.coding = Biphase(number("IR_ManchesterTime") & 0xFFFF, number("IR_Bit0MarkAfter") == 1);
    } else if (number("IR_Bit0Mark") == number("IR_Bit1Mark")) {
      desc.coding = PulseDistance(number("IR_Bit0Mark"), number("IR_Bit0Space"), number("IR_Bit1Space"));
    } else {
      desc.coding = PulseWidth(number("IR_Bit0Mark"), number("IR_Bit1Mark"), number("IR_Bit0Space"));
    }
    Frame boot, body;
    if (number("IR_BootCode") == 1) {
      if (number("IR_BootManchester") == 1) {
        // The boot data as typed: binary digits, first digit first.
        const std::string digits = d.at("HEADER_CODE");
        // d.at and digits.at throw when HEADER_CODE is missing or has fewer digits than the count.
        // With "101" and 3 bits, value becomes 5.
        const int count = static_cast<int>(number("IR_BootDataBits"));
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) value = value << 1 | (digits.at(static_cast<std::size_t>(i)) == '1');
        stItem item = Fixed(value, count, "Boot");
        // With msbFirst set, ExpectedBits writes the value back first digit first whatever
        // desc.lsbFirst says, so 5 of 3 bits gives "101" again.
        item.msbFirst = true;
        boot.push_back(item);
      } else {
        boot.push_back(Lead(number("IR_BootMark"), number("IR_BootSpace")));
      }
    }
    // Any start bit and toggle bit come before the data fields, in this order.
    if (number("START_BIT") == 1) body.push_back(Fixed(number("START_BIT_VALUE"), 1, "Start"));
    if (number("TOGGLE_BIT") == 1) body.push_back(Field("TOGGLE", 1));
    const long fields = number("TOTAL_BYTES");
    // The nth DC word of IR_SendBits.asm gives DATAn's width in bits, so there must be at least
    // TOTAL_BYTES words.
    if (static_cast<long>(bits.size()) < fields) throw std::runtime_error("IR_SendBits.asm lacks a field");
    for (long n = 1; n <= fields; ++n) {
      const std::string data = "DATA" + std::to_string(n);
      const long type = number(data + "_TYPE");
      // A type of 0 is CMD and a type of t is CONST_CODEt, with "~" added when complemented. For
      // example, DATA2_TYPE 3 with a complement gives "~CONST_CODE3", a key of previewBits.
      const std::string name = (number(data + "_Complement") != 0 ? "~" : "") +
                               (type == 0 ? std::string("CMD") : "CONST_CODE" + std::to_string(type));
      body.push_back(Field(name, bits[static_cast<std::size_t>(n - 1)]));
    }
    // Only pulse distance ends in a closing mark, because its last bit is a space that needs a
    // mark after it.
    if (desc.coding.kind == Coding::PulseDistance) body.push_back(Stop(desc.coding.mark));
    Frame whole = boot;
    whole.insert(whole.end(), body.begin(), body.end());
    desc.press = {whole};
    // A repeat frame is one of three kinds: a lead and a stop mark whose width follows the coding
    // (AGC), the body without its boot part, or the whole press frame again.
    if (number("IR_RepeatCode") == 1) {
      desc.periodMs = number("IR_RepeatPeriod");
      if (number("IR_RepeatAGC") == 1)
        desc.repeat = {{Lead(number("IR_RepeatMark"), number("IR_RepeatSpace")),
                        Stop(manchester                                  ? desc.coding.half
                             : desc.coding.kind == Coding::PulseDistance ? desc.coding.mark
                                                                         : desc.coding.zeroMark)}};
      else if (number("IR_RepeatData") == 1)
        desc.repeat = {body};
      else
        desc.repeat = {whole};
    }
    // For example, a longest space of 4500 us gives 10000 and one of 6000 gives 12000.
    desc.gapUs = std::max(10000.0, 2 * LongestSpace(desc));
  } catch (const std::exception& error) {
    problem = error.what();
    return false;
  }
  return true;
}

// For value 1 and 3 bits, LSB first gives "100" and MSB first gives "001".
std::string BitsOf(std::uint32_t value, int count, bool lsbFirst) {
  std::string bits;
  for (int i = 0; i < count; ++i) {
    const int bit = lsbFirst ? i : count - 1 - i;
    bits += ((value >> bit) & 1u) ? '1' : '0';
  }
  return bits;
}

// Both ends are inclusive and the range is clamped to the pulses there are. When first is greater
// than last, the result is empty.
std::vector<stLevel> LevelsOf(const std::vector<fw::stIrPulse>& pulses, std::size_t first, std::size_t last) {
  std::vector<stLevel> levels;
  for (std::size_t i = first; i <= last && i < pulses.size(); ++i) {
    levels.push_back({true, pulses[i].markUs});
    if (i < last) levels.push_back({false, pulses[i].spaceUs});
  }
  return levels;
}

namespace {

// Walks the recorded levels of a frame: each step takes some time of a mark or a space, loosely
// (the timing is checked afterwards against the levels the bits read give).
class CLevelCursor {
 public:
  // Holds a reference to levels, so the vector must outlive the cursor. m_left is the time of the
  // current level not yet taken.
  CLevelCursor(const std::vector<stLevel>& levels, bool leadingSpace)
      : m_levels(levels), m_leadingSpace(leadingSpace) {
    if (!m_levels.empty()) m_left = m_levels.front().us;
  }
  bool AtEnd() const { return m_index >= m_levels.size(); }
  // The kind of level the next step takes from.
  bool OnMark() const { return !m_leadingSpace && !AtEnd() && m_levels[m_index].mark; }
  // Past the last level the line counts as idle space of any length, which fits Take accepting any
  // space there.
  double Left() const { return AtEnd() ? 1e12 : m_left; }
  // Takes us of a mark or a space. The frame starts after a space of any length (the idle line)
  // and ends in one.
  bool Take(bool mark, double us) {
    // The first step, when it is a space, is taken from the idle line before the levels. A first
    // mark is still matched against level 0.
    if (m_leadingSpace) {
      m_leadingSpace = false;
      if (!mark) return true;
    }
    if (AtEnd()) return !mark;
    // A step fits when at least 60% of its time is left in the level. The level ends once less
    // than 40% of the step is left. For example, a recorded mark of 600 taking 560 leaves 40,
    // which is under 224, so the cursor moves on and drops the 40.
    if (m_levels[m_index].mark != mark || m_left < 0.6 * us) return false;
    m_left -= us;
    if (m_left < 0.4 * us) {
      ++m_index;
      if (!AtEnd()) m_left = m_levels[m_index].us;
    }
    return true;
  }

 private:
  const std::vector<stLevel>& m_levels;
  bool m_leadingSpace;
  std::size_t m_index = 0;
  double m_left = 0;
};

// A tie goes to b.
bool Nearer(double value, double a, double b) { return std::fabs(value - a) < std::fabs(value - b); }

// The nominal levels of a frame whose bits are known, as (mark, us), same levels joined.
class CNominal {
 public:
  // Levels of the same kind are joined. For example, a bi-phase bit that ends in a mark followed
  // by one that starts with a mark gives one double-width mark, as a recording shows it.
  void Add(bool mark, double us) {
    if (!m_levels.empty() && m_levels.back().mark == mark)
      m_levels.back().us += us;
    else
      m_levels.push_back({mark, us});
  }
  void Bit(const stCoding& c, bool one) {
    switch (c.kind) {
      case Coding::PulseDistance:
        Add(true, c.mark);
        Add(false, one ? c.oneSpace : c.zeroSpace);
        break;
      case Coding::PulseWidth:
        Add(true, one ? c.oneMark : c.zeroMark);
        Add(false, c.space);
        break;
      // A bit is mark-first when its value matches oneMarkFirst. A zero then gets the opposite
      // order.
      case Coding::Biphase: Half(c, one == c.oneMarkFirst, c.half); break;
    }
  }
  // Half is called with width half for a bit and 2*half for a trailer.
  void Half(const stCoding&, bool markFirst, double half) {
    Add(markFirst, half);
    Add(!markFirst, half);
  }
  // The space that ends the frame after its last mark (a pulse-width bit's, a bi-phase half).
  double TrailingSpace() const { return !m_levels.empty() && !m_levels.back().mark ? m_levels.back().us : 0; }
  // Without the idle spaces before the first mark and after the last.
  std::vector<stLevel> Levels() const {
    std::vector<stLevel> levels = m_levels;
    // The levels from LevelsOf start and end with a mark, so an opening bi-phase space half and
    // the final space are dropped to keep the two pairing index by index.
    if (!levels.empty() && !levels.front().mark) levels.erase(levels.begin());
    if (!levels.empty() && !levels.back().mark) levels.pop_back();
    return levels;
  }

 private:
  std::vector<stLevel> m_levels;
};

// Returns 1 or 0 for a bit, and -1 when the levels do not fit any bit of the coding.
int ReadBit(const stCoding& c, CLevelCursor& cursor) {
  switch (c.kind) {
    case Coding::PulseDistance: {
      // After the mark, the bit is chosen by the space that remains. For example, 1650 left with
      // spaces of 1690 and 560 reads as a one. A mark with nothing recorded after it is not a bit.
      if (!cursor.Take(true, c.mark) || cursor.AtEnd()) return -1;
      const bool one = Nearer(cursor.Left(), c.oneSpace, c.zeroSpace);
      return cursor.Take(false, one ? c.oneSpace : c.zeroSpace) ? one : -1;
    }
    case Coding::PulseWidth: {
      // The bit is decided from the length of the mark before it is taken. The space after it may
      // be the idle line, since Take accepts any space at the end.
      if (!cursor.OnMark()) return -1;
      const bool one = Nearer(cursor.Left(), c.oneMark, c.zeroMark);
      return cursor.Take(true, one ? c.oneMark : c.zeroMark) && cursor.Take(false, c.space) ? one : -1;
    }
    case Coding::Biphase: {
      // The value comes from which level comes first. Past the end, OnMark is false, and taking
      // the second half (a mark) then fails.
      const bool markFirst = cursor.OnMark();
      const bool one = markFirst == c.oneMarkFirst;
      return cursor.Take(markFirst, c.half) && cursor.Take(!markFirst, c.half) ? one : -1;
    }
  }
  return -1;
}

// Preview bits for the source take precedence. Otherwise TOGGLE and SUB come from the key's values
// and an empty source from the literal. Any other name gets a text that a string of 0s and 1s can
// never equal, so the check fails and names it.
std::string ExpectedBits(const stDescription& desc, const stItem& item, const stFieldValues& values) {
  const auto preview = values.previewBits.find(item.source);
  if (preview != values.previewBits.end()) return preview->second;
  const bool lsb = desc.lsbFirst && !item.msbFirst;
  if (item.source == "TOGGLE") return BitsOf(static_cast<std::uint32_t>(values.toggle), item.bits, lsb);
  if (item.source == "SUB") return BitsOf(static_cast<std::uint32_t>(values.subCode), item.bits, lsb);
  if (item.source.empty()) return BitsOf(item.value, item.bits, lsb);
  return "(no preview of " + item.source + ")";
}

// The order of checks is: decode every item, require that no levels remain, compare the fields,
// then compare the level count, each level and the length. The first problem found is kept. The
// loop over levels still fills the statistics after a problem has been found.
stFrameRead ReadFrameFrom(const stDescription& desc, const Frame& frame, const std::vector<stLevel>& levels,
                          const stFieldValues& values, double share, double floorUs, double lengthUs,
                          bool leadingSpace) {
  stFrameRead read;
  CLevelCursor cursor(levels, leadingSpace);
  CNominal nominal;
  const stCoding& c = desc.coding;
  for (const stItem& item : frame) {
    switch (item.kind) {
      case ItemKind::Lead:
        if (!cursor.Take(true, item.mark) || !cursor.Take(false, item.space)) {
          read.problem = "no " + item.label + " where the description has one";
          return read;
        }
        nominal.Add(true, item.mark);
        nominal.Add(false, item.space);
        break;
      case ItemKind::Stop:
        if (!cursor.Take(true, item.mark)) {
          read.problem = "no closing mark";
          return read;
        }
        nominal.Add(true, item.mark);
        break;
      case ItemKind::Trailer: {
        const bool markFirst = cursor.OnMark();
        // A trailer bit is two halves of 2*half. Which level comes first gives its value.
        if (!cursor.Take(markFirst, 2 * c.half) || !cursor.Take(!markFirst, 2 * c.half)) {
          read.problem = "no double-width trailer bit";
          return read;
        }
        nominal.Half(c, markFirst, 2 * c.half);
        read.fields.push_back(
            {item.source, markFirst == c.oneMarkFirst ? "1" : "0", ExpectedBits(desc, item, values)});
        break;
      }
      case ItemKind::Field: {
        // The item's label, such as "Boot", "Start" or a source name, is what stFieldRead reports
        // as the source.
        stFieldRead field{item.label, "", ExpectedBits(desc, item, values)};
        for (int i = 0; i < item.bits; ++i) {
          const int bit = ReadBit(c, cursor);
          if (bit < 0) {
            read.problem = "bit " + std::to_string(i) + " of " + item.label + " is no bit of the coding";
            return read;
          }
          field.bits += bit ? '1' : '0';
          nominal.Bit(c, bit != 0);
        }
        read.fields.push_back(field);
        break;
      }
    }
  }
  // Levels left over mean the recording is longer than the description.
  if (!cursor.AtEnd()) {
    read.problem = "the frame goes on after the description's end";
    return read;
  }
  for (const stFieldRead& field : read.fields) {
    if (field.bits != field.expected) {
      read.problem = field.source + " is " + field.bits + ", not " + field.expected;
      return read;
    }
  }
  const std::vector<stLevel> expected = nominal.Levels();
  read.trailingSpaceUs = nominal.TrailingSpace();
  // The counts must be equal, because the levels are compared with the nominal ones index by
  // index.
  if (expected.size() != levels.size()) {
    read.problem = std::to_string(levels.size()) + " marks and spaces where the bits read give " +
                   std::to_string(expected.size());
    return read;
  }
  double length = 0, expectedLength = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const double deviation = std::fabs(levels[i].us - expected[i].us);
    read.worstShare = std::max(read.worstShare, deviation / expected[i].us);
    read.worstUs = std::max(read.worstUs, deviation);
    read.durationUs += levels[i].us;
    // All levels but the last are summed, which measures from the first mark's start to the last
    // mark's start.
    if (i + 1 < levels.size()) {
      length += levels[i].us;
      expectedLength += expected[i].us;
    }
    // For example, with share 0.1 and floorUs 50, a 560 us level may be off by up to 56 and a 200
    // us level by up to 50.
    if (deviation > std::max(share * expected[i].us, floorUs) && read.problem.empty()) {
      std::ostringstream text;
      text << (levels[i].mark ? "mark " : "space ") << i << " lasts " << levels[i].us << " us, not "
           << expected[i].us;
      read.problem = text.str();
    }
  }
  read.lengthOffUs = std::fabs(length - expectedLength);
  if (read.lengthOffUs > lengthUs && read.problem.empty()) {
    std::ostringstream text;
    text << "the frame's last mark starts " << length << " us after its first, not " << expectedLength;
    read.problem = text.str();
  }
  read.ok = read.problem.empty();
  return read;
}

}  // namespace

stFrameRead ReadFrame(const stDescription& desc, const Frame& frame, const std::vector<stLevel>& levels,
                      const stFieldValues& values, double share, double floorUs, double lengthUs) {
  const stFrameRead read = ReadFrameFrom(desc, frame, levels, values, share, floorUs, lengthUs, false);
  // Only a failed bi-phase read is tried again. When both attempts fail, the first attempt's
  // problem is returned.
  if (read.ok || desc.coding.kind != Coding::Biphase) return read;
  // A bi-phase frame may start with a space half-bit: its first mark is then a second half.
  const stFrameRead shifted = ReadFrameFrom(desc, frame, levels, values, share, floorUs, lengthUs, true);
  return shifted.ok ? shifted : read;
}

}  // namespace fwrt
