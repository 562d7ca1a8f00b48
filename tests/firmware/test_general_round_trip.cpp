// A general remote's firmware, made as the Output command makes it and run
// from reset on the simulated board, sends what its project defines: every
// standard protocol and the user-defined one in several layouts (pulse and
// Manchester coding, each repeat form), on every chip the chip model describes,
// with a step keypad and a matrix with its VSS row, or the touch chip's touch
// keys.
//
// Conditional code: a case of each protocol is made once more as conditional
// code (the output keeps its conditions for the assembler), run as above, and
// builds the image of the generated code word for word.
//
// Each case holds its first key for the press's frames and two repeats, then
// gives a press too short to count, then holds a key in between and the last
// key. Every frame is read by the protocol's description (ProtocolFrames.h): its
// bits against the send preview's for the key, every mark and space within
// 3 % (or 10 us) of its value and the frame's length to its last mark within
// 2 us, the carrier and its duty; the frames follow at the protocol's period
// (a frame longer than its period: a gap after its end) in the protocol's
// repeat form while the key is held and stop when it is released; the
// program's analyser reads the press's frames as the project's protocol,
// address and key code. Nothing goes out without a key, a key counts after 10
// to 30 ms down and sends its first frame within 40 ms of its press, the chip
// sleeps within 50 ms once the key is up, a key wakes it by its pin or is
// polled every 16 ms, the key LED (on the first step line too) is lit while a
// frame goes out, the board is wired as the circuit diagram draws it, and the
// simulator meets no fault of the program.
//
// A key pressed while another's frame goes out and held 10 ms past its end is
// read (GeneralFrameEnd). Every key of each kind of keypad, the largest among
// them, pressed for 60 ms at each kind of moment (asleep, at a poll, as a frame
// ends, while a frame goes out) sends its frame within the bounds of its keypad
// and its moment (GeneralKeyPresses).
#include "ChipModel.h"
#include "Combinations.h"
#include "ProtocolFrames.h"
#include "GeneralOutput.h"
#include "RemoteRun.h"
#include "SignalAnalysis.h"
#include "TempDir.h"

#include "protocol/SendPreview.h"
#include "receiver/StandardProtocols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using fwrt::stDescription;
using fwrt::stFrameRead;

constexpr double kTimingShare = 0.03;     // a mark or space within 3 % of its value,
constexpr double kTimingFloorUs = 10;     // or 10 us
constexpr double kCarrierShare = 0.01;    // the carrier within 1 % of the page's frequency
constexpr double kPeriodShare = 0.01;     // frames a period apart within 1 %, or
constexpr double kPeriodFloorUs = 500;    // half a millisecond
constexpr double kConfirmMinUs = 10000;   // a key counts after 10 ms down,
constexpr double kConfirmMaxUs = 30000;   // at most 30 ms after the chip can see it
constexpr double kSleepWithinUs = 50000;  // power-down within 50 ms of the key's release
constexpr double kShortPressUs = 8000;
constexpr double kReleaseSeenUs = 12000;  // a held key is read at most 10 ms before its next frame
constexpr double kFirstFrameUs = 40000;   // the first frame within 40 ms of a press
constexpr double kLengthUs = 2;           // a frame's length to its last mark within 2 us
constexpr double kPollUs = 16000;         // a keypad that needs it is polled every 16 ms

// --- The cases.

// A chip of the model on its general package with the most key pins: its key lines taken across
// its ports in turn (lines of ports beyond A and B have no wake-up), off the REM pin; ten step lines
// (the scan's second byte of lines), four columns and three rows where the package has the pins. The
// step keypad's LED on its first line (which the key page keeps for the LED) on every other chip,
// else on the last pin the key page offers for it. The touch chip has its touch keys.
struct stChipChoice {
  fw::stPackageOffer offer;
  std::vector<std::string> stepLines;
  std::vector<std::string> columns;
  std::vector<std::string> rows;
  std::string ledPin;
};

// The pins in turn from each port: PA0, PB0, PC0, PA1, ...
std::vector<std::string> AcrossPorts(const std::vector<std::string>& pins) {
  std::map<char, std::vector<std::string>> byPort;
  for (const std::string& pin : pins) byPort[pin.at(1)].push_back(pin);
  std::vector<std::string> out;
  for (std::size_t n = 0; out.size() < pins.size(); ++n)
    for (const auto& [port, list] : byPort)
      if (n < list.size()) out.push_back(list[n]);
  return out;
}

std::vector<std::string> Slice(const std::vector<std::string>& pins, std::size_t first, std::size_t count) {
  first = std::min(first, pins.size());
  return {pins.begin() + static_cast<long>(first),
          pins.begin() + static_cast<long>(std::min(pins.size(), first + count))};
}

// Every chip the chip model describes (its simulator descriptions, tests/firmware/chips), by name.
std::vector<std::string> ModelChips() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fw::CChipModel::DescriptionFolder()))
    if (entry.path().extension() == ".ini") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<stChipChoice>& Chips() {
  static const std::vector<stChipChoice> chips = [] {
    const std::vector<fw::stPackageOffer> offers = fw::GeneralPackageOffers();
    std::vector<stChipChoice> out;
    for (const std::string& name : ModelChips()) {
      const fw::stPackageOffer* best = nullptr;
      for (const fw::stPackageOffer& offer : offers)
        if (offer.chip == name && (!best || offer.keyLinePins.size() > best->keyLinePins.size()))
          best = &offer;
      if (!best) continue;  // no general package: EveryChipOfTheModel names it
      stChipChoice choice;
      choice.offer = *best;
      const std::vector<std::string> pins = AcrossPorts(best->keyLinePins);
      choice.stepLines = Slice(pins, 0, 10);
      choice.columns = Slice(pins, 0, 4);
      choice.rows = Slice(pins, 4, 3);
      if (out.size() % 2 == 1 && !choice.stepLines.empty()) {
        const std::vector<std::string> led = fw::LedPinsFor(*best, fw::Keypad::Step, choice.stepLines);
        const auto off = std::find_if(led.rbegin(), led.rend(), [&](const std::string& pin) {
          return std::find(choice.stepLines.begin(), choice.stepLines.end(), pin) == choice.stepLines.end();
        });
        if (off != led.rend()) choice.ledPin = *off;
      }
      out.push_back(choice);
    }
    return out;
  }();
  return chips;
}

struct stProtocolCase {
  std::string name;
  std::string protocol;  // a standard protocol's name, or "USER_DEF"
  std::uint32_t address = 0;
  int duty = 3;
  int frequencyKhz = 0;
  fw::stUserDefProtocol userDef;
  bool everyChip = true;  // else on one chip, with each keypad
};

stProtocolCase Standard(const std::string& name, std::uint32_t address, int duty) {
  stProtocolCase c;
  c.name = name;
  c.protocol = name;
  c.address = address;
  c.duty = duty;
  return c;
}

stProtocolCase UserDefined(const std::string& name, int khz, int duty,
                           const fw::stUserDefProtocol& protocol) {
  stProtocolCase c;
  c.name = name;
  c.protocol = "USER_DEF";
  c.frequencyKhz = khz;
  c.duty = duty;
  c.userDef = protocol;
  return c;
}

fw::stConstCode Const(int bits, std::uint32_t value, bool negative = false) {
  return {true, bits, value, negative};
}

// Every protocol of the standard page (setting.ini, written from the descriptions), at an
// address with both bit values and one of its duties: those chosen below, else a pattern cut to
// its address bits and the page's first duty.
std::vector<stProtocolCase> StandardCases() {
  const std::map<std::string, std::pair<std::uint32_t, int>> chosen = {
      {"NEC", {0xA6, 3}},    {"NEC_EXT", {0x12C5, 4}}, {"RC5", {0x15, 4}},    {"RC6", {0xC3, 3}},
      {"JVC", {0x3B, 3}},    {"SHARP", {0x13, 3}},     {"SIRC12", {0x1A, 2}}, {"NRC17", {0x9, 3}},
      {"M50560", {0x6D, 4}}, {"RECS80", {0x5, 3}},     {"RCA", {0xA, 3}},
  };
  std::vector<stProtocolCase> cases;
  for (const fw::stStandardProtocol& p : fw::StandardProtocols()) {
    const auto found = chosen.find(p.name);
    if (found != chosen.end()) {
      cases.push_back(Standard(p.name, found->second.first, found->second.second));
    } else {
      const std::uint32_t mask = (1u << std::min(p.addressBits, 16)) - 1u;
      cases.push_back(Standard(p.name, 0xA5C3u & mask, p.duties.empty() ? 3 : p.duties.front()));
    }
  }
  return cases;
}

std::vector<stProtocolCase> ProtocolCases() {
  std::vector<stProtocolCase> cases = StandardCases();
  // Pulse distance, a burst boot code and a burst repeat code, least significant bit first.
  fw::stUserDefProtocol burst;
  burst.consts = {Const(8, 0x2C), Const(8, 0xD3), {}, {}};
  cases.push_back(UserDefined("UserPulseDistanceBurst", 38, 3, burst));
  // Pulse width, a start bit, most significant bit first; the data again while held.
  fw::stUserDefProtocol width;
  width.bit0MarkUs = 600, width.bit0SpaceUs = 600, width.bit1MarkUs = 1200, width.bit1SpaceUs = 600;
  width.bootMarkUs = 3600, width.bootSpaceUs = 900;
  width.repeat = fw::RepeatCode::Data;
  width.repeatPeriodMs = 50;
  width.msbFirst = true;
  width.startBit = true;
  width.startBitValue = 1;
  width.commandBits = 7;
  width.consts = {Const(5, 0x15), {}, {}, {}};
  width.frame = {"CONST_CODE1", "COMMAND"};
  cases.push_back(UserDefined("UserPulseWidthData", 40, 4, width));
  // Manchester without a boot code, a start bit and a toggle bit; the whole frame again.
  fw::stUserDefProtocol whole;
  whole.coding = fw::Coding::Manchester;
  whole.halfBitUs = 600;
  whole.boot = fw::BootCode::None;
  whole.repeat = fw::RepeatCode::Whole;
  whole.repeatPeriodMs = 110;
  whole.msbFirst = true;
  whole.startBit = true;
  whole.toggleBit = true;
  whole.toggleStart = 0;
  whole.commandBits = 6;
  whole.consts = {Const(5, 0x0B), {}, {}, {}};
  whole.frame = {"CONST_CODE1", "COMMAND"};
  cases.push_back(UserDefined("UserManchesterWhole", 36, 4, whole));
  // Manchester with boot data, bit 0 a space then a mark, the command (a key's whole byte)
  // between a 16-bit constant code and a negative one; the data again while held.
  fw::stUserDefProtocol data;
  data.coding = fw::Coding::Manchester;
  data.halfBitUs = 450;
  data.bit0MarkFirst = false;
  data.boot = fw::BootCode::Data;
  data.bootData = "011";
  data.repeat = fw::RepeatCode::Data;
  data.repeatPeriodMs = 100;
  data.commandBits = 8;
  data.consts = {Const(16, 0xB26D), Const(8, 0x3C, true), {}, {}};
  data.frame = {"CONST_CODE1", "COMMAND", "CONST_CODE2"};
  cases.push_back(UserDefined("UserManchesterBootData", 38, 3, data));
  // Manchester behind a burst boot code, a toggle bit that starts at 1, a burst repeat code.
  fw::stUserDefProtocol manchesterBurst;
  manchesterBurst.coding = fw::Coding::Manchester;
  manchesterBurst.halfBitUs = 500;
  manchesterBurst.bootMarkUs = 3000, manchesterBurst.bootSpaceUs = 1000;
  manchesterBurst.repeatMarkUs = 3000, manchesterBurst.repeatSpaceUs = 2000;
  manchesterBurst.repeatPeriodMs = 90;
  manchesterBurst.msbFirst = true;
  manchesterBurst.toggleBit = true;
  manchesterBurst.toggleStart = 1;
  manchesterBurst.consts = {Const(8, 0x96), {}, {}, {}};
  manchesterBurst.frame = {"CONST_CODE1", "COMMAND"};
  cases.push_back(UserDefined("UserManchesterBurst", 38, 3, manchesterBurst));
  // Pulse distance without a repeat code: one frame a press.
  fw::stUserDefProtocol none;
  none.bit0MarkUs = 400, none.bit0SpaceUs = 400, none.bit1MarkUs = 400, none.bit1SpaceUs = 1200;
  none.bootMarkUs = 4500, none.bootSpaceUs = 4500;
  none.repeat = fw::RepeatCode::None;
  none.msbFirst = true;
  none.consts = {Const(12, 0xA5C), Const(3, 0x5), {}, {}};
  none.frame = {"CONST_CODE1", "COMMAND", "CONST_CODE2"};
  cases.push_back(UserDefined("UserPulseDistanceNone", 33, 2, none));
  // Frames longer than their period. A pulse-width project: leader 2400/600, bits 600/600 and
  // 1200/600, 32 data bits, the whole frame again every 45 ms; its frames take 48.6 to 53.4 ms.
  fw::stUserDefProtocol width45;
  width45.bit0MarkUs = 600, width45.bit0SpaceUs = 600, width45.bit1MarkUs = 1200, width45.bit1SpaceUs = 600;
  width45.bootMarkUs = 2400, width45.bootSpaceUs = 600;
  width45.repeat = fw::RepeatCode::Whole;
  width45.repeatPeriodMs = 45;
  width45.consts = {Const(8, 0x5A), Const(8, 0xC3), Const(8, 0x0F), {}};
  width45.frame = {"CONST_CODE1", "CONST_CODE2", "CONST_CODE3", "COMMAND"};
  cases.push_back(UserDefined("UserLongerThan45ms", 38, 3, width45));
  // The same at 52 ms: a key of few 1-bits fits its period, one of more is just longer.
  fw::stUserDefProtocol width52 = width45;
  width52.repeatPeriodMs = 52;
  cases.push_back(UserDefined("UserAbout52ms", 38, 3, width52));
  // The user-defined example's protocol with its period at 10 ms: the repeat burst takes 11.8 ms.
  fw::stUserDefProtocol burst10;
  burst10.repeatPeriodMs = 10;
  cases.push_back(UserDefined("UserBurstEvery10ms", 38, 3, burst10));
  // Three 16-bit constant codes and the command at 108 ms: a frame of up to 141 ms.
  fw::stUserDefProtocol consts108;
  consts108.consts = {Const(16, 0xA55A), Const(16, 0x00FF), Const(16, 0xF00F), {}};
  consts108.frame = {"CONST_CODE1", "CONST_CODE2", "CONST_CODE3", "COMMAND"};
  cases.push_back(UserDefined("UserThreeConstsAt108ms", 38, 3, consts108));
  for (std::size_t n = cases.size() - 4; n < cases.size(); ++n) cases[n].everyChip = false;
  return cases;
}

struct stCase {
  stProtocolCase protocol;
  fw::Keypad keypad;
  stChipChoice chip;
  bool remDrv;
  bool led;
  int codeType = 0;  // the key page's code type: 1 conditional code
};

// The program's analyser reads a user-defined frame of up to 48 bits.
bool AnalyserReads(const stDescription& desc) {
  int bits = 0;
  for (const fwrt::stItem& item : desc.press.front()) bits += item.bits;
  return !IsUserDefinedCodeMode(desc.codeMode) || bits <= 48;
}

// Every chip with each of its keypads (the step keypad and the matrix with its VSS row; the touch
// chip's touch keys), the IR driver turning where the chip offers both; the key LED with the step
// keypad and the touch keys. The protocols that are not run on every chip run on the first two.
std::vector<fw::Keypad> KeypadsOf(const stChipChoice& chip) {
  if (chip.offer.touch) return {fw::Keypad::Touch};
  return {fw::Keypad::Step, fw::Keypad::MatrixWithVss};
}

std::vector<stCase> Cases() {
  std::vector<stCase> cases;
  for (const stProtocolCase& protocol : ProtocolCases())
    for (std::size_t chip = 0; chip < Chips().size(); ++chip)
      for (fw::Keypad keypad : KeypadsOf(Chips()[chip])) {
        const bool matrix = keypad == fw::Keypad::MatrixWithVss;
        if (!protocol.everyChip && chip != (matrix ? 1u : 0u)) continue;
        const fw::stPackageOffer& offer = Chips()[chip].offer;
        const bool remDrv = !offer.remOffered || (chip + (matrix ? 1 : 0)) % 2 == 0;
        cases.push_back({protocol, keypad, Chips()[chip], remDrv, !matrix});
      }
  return cases;
}

std::string KeypadName(fw::Keypad keypad) {
  switch (keypad) {
    case fw::Keypad::Step: return "Step";
    case fw::Keypad::Matrix: return "Matrix";
    case fw::Keypad::MatrixWithVss: return "MatrixVss";
    case fw::Keypad::Touch: return "Touch";
  }
  return "";
}

std::string CaseName(const stCase& c) {
  return c.protocol.name + "_" + KeypadName(c.keypad) + "_" + c.chip.offer.chip +
         (c.codeType == 1 ? "_Conditional" : "");
}

void PrintTo(const stCase& c, std::ostream* out) { *out << CaseName(c); }

// --- The remote.

int CommandBitsOf(const stCase& c) {
  if (c.protocol.protocol == "USER_DEF") return c.protocol.userDef.commandBits;
  for (const fw::stStandardProtocol& p : fw::StandardProtocols())
    if (p.name == c.protocol.protocol) return p.commandBits;
  return 8;
}

// Codes with both bit values in every place, none 0 (the table's "no key"); the key page takes
// codes of at most 8 bits.
std::vector<int> CodesFor(int keys, int commandBits) {
  const std::uint32_t mask = (1u << std::min(commandBits, 8)) - 1u;
  std::vector<int> codes;
  for (std::uint32_t n = 0; static_cast<int>(codes.size()) < keys; ++n) {
    const int code = static_cast<int>((0x5B3u + n * 0x2C7u) & mask);
    if (code != 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

fw::stGeneralRemote RemoteOf(const stCase& c) {
  fw::stGeneralRemote remote;
  if (c.keypad == fw::Keypad::Touch) {
    remote = fw::RemoteOn(c.chip.offer, fw::Keypad::Touch, fw::Extent::Most, c.led);
  } else {
    remote.chip = c.chip.offer.chip;
    remote.package = c.chip.offer.package;
    remote.keypad = c.keypad;
    if (c.keypad == fw::Keypad::Step) {
      remote.lines = c.chip.stepLines;
    } else {
      remote.columns = c.chip.columns;
      remote.rows = c.chip.rows;
    }
    remote.led = c.led;
    if (c.led) remote.ledPin = c.chip.ledPin.empty() ? c.chip.stepLines.front() : c.chip.ledPin;
  }
  remote.name = "R";
  remote.protocol = c.protocol.protocol;
  remote.address = c.protocol.address;
  remote.frequencyKhz = c.protocol.frequencyKhz;
  remote.duty = c.protocol.duty;
  remote.userDef = c.protocol.userDef;
  remote.remDrv = c.remDrv;
  remote.codeType = c.codeType;
  remote.codes = CodesFor(fw::KeyCount(remote), CommandBitsOf(c));
  return remote;
}

stDescription DescriptionOf(const stCase& c, const std::string& folder) {
  if (c.protocol.protocol != "USER_DEF") return fwrt::StandardDescription(c.protocol.protocol);
  stDescription desc;
  std::string problem;
  if (!fwrt::UserDefinedDescription(folder, desc, problem)) ADD_FAILURE() << problem;
  return desc;
}

// The send preview's bits of each named field for a key's code.
std::map<std::string, std::string> PreviewBits(const fw::stPreviewBase& base, int code) {
  olv::protocol::stPreviewValues values;
  values.addressBits = base.addressBits;
  values.commandBits = base.commandBits;
  for (int i = 0; i < 4; ++i) {
    values.constBits[i] = base.constBits[static_cast<std::size_t>(i)];
    values.constValues[i] = base.constValues[static_cast<std::size_t>(i)];
  }
  values.address = base.address;
  values.keyCode = static_cast<std::uint16_t>(code);
  values.lsbFirst = base.lsbFirst;
  std::map<std::string, std::string> bits;
  for (const char* name :
       {"ADD", "~ADD", "CMD", "~CMD", "ADDL", "ADDH", "CONST_CODE1", "~CONST_CODE1", "CONST_CODE2",
        "~CONST_CODE2", "CONST_CODE3", "~CONST_CODE3", "CONST_CODE4", "~CONST_CODE4"}) {
    values.fieldList = name;
    bits[name] = olv::protocol::BuildPreviewBoxes(values, 1000, 100).front().bits.ToStdString();
  }
  return bits;
}

// The preview's whole frame: its boxes' bits in the send order.
std::string PreviewFrame(const fw::stPreviewBase& base, int code) {
  const std::map<std::string, std::string> bits = PreviewBits(base, code);
  std::string frame;
  std::stringstream names(base.fieldList);
  for (std::string name; std::getline(names, name, ',');) frame += bits.at(name);
  return frame;
}

// --- What a run sent.

struct stSentFrame {
  std::size_t first = 0, last = 0;  // its pulses
  double startUs = 0, endUs = 0;    // its first mark's start, its last mark's end
};

// A dark time that parts two frames: longer than any space a frame of the protocol holds.
double QuietUs(const stDescription& desc) {
  double longest = 0;
  for (const auto* frames : {&desc.press, &desc.repeat})
    for (const fwrt::Frame& frame : *frames)
      for (const fwrt::stItem& item : frame) longest = std::max(longest, item.space);
  const fwrt::stCoding& c = desc.coding;
  longest = std::max({longest, c.oneSpace, c.zeroSpace, c.space, 4 * c.half});
  return 1.5 * longest + 1000;
}

// Frames: pulses apart by more than the longest space a frame of the protocol holds.
std::vector<stSentFrame> FramesOf(const std::vector<fw::stIrPulse>& pulses, const stDescription& desc) {
  const double quiet = QuietUs(desc);
  std::vector<stSentFrame> frames;
  for (std::size_t i = 0; i < pulses.size(); ++i) {
    if (frames.empty() || pulses[i - 1].spaceUs > quiet) frames.push_back({i, i, pulses[i].startUs, 0});
    frames.back().last = i;
    frames.back().endUs = pulses[i].startUs + pulses[i].markUs;
  }
  return frames;
}

struct stPress {
  fw::stKeyWire key;
  double downUs = 0;
  double upUs = 0;
  bool counts = true;  // long enough to count
};

// The largest deviations seen, for the closing line of each case.
struct stWorst {
  double share = 0;
  double us = 0;
  double periodUs = 0;  // a frame's start off the period after the one before
  double lengthUs = 0;  // a frame's length to its last mark off the description's
  void Take(const stFrameRead& read) {
    share = std::max(share, read.worstShare);
    us = std::max(us, read.worstUs);
    lengthUs = std::max(lengthUs, read.lengthOffUs);
  }
};

bool OnWakePort(const std::string& pin) { return pin.size() == 3 && (pin[1] == 'A' || pin[1] == 'B'); }

// A key that wakes the chip by its pin (docs/chip-reference.md, the keypads in power-down): a step
// keypad's key to VSS, any key of a matrix (its rows driven low), on a line of port A or B.
bool WakesByPin(const fw::stKeyWire& key, fw::Keypad keypad) {
  if (keypad == fw::Keypad::Touch) return false;
  if (keypad == fw::Keypad::Step && key.lineB != "VSS") return false;
  return OnWakePort(key.lineA);
}

// A keypad with a key no pin wakes for is polled.
bool NeedsPolling(const std::vector<fw::stKeyWire>& keys, fw::Keypad keypad) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](const fw::stKeyWire& key) { return !WakesByPin(key, keypad); });
}

const fw::stHaltRecord* HaltAt(const fw::stRunRecord& record, double us, double hz) {
  for (const fw::stHaltRecord& halt : record.halts) {
    const double halted = halt.halted * 1e6 / hz;
    const double woke = halt.woke == fw::kNever ? 1e18 : halt.woke * 1e6 / hz;
    if (halted <= us && us <= woke) return &halt;
  }
  return nullptr;
}

// The key LED lit all through [fromUs, toUs): its pin at the level the drawn circuit lights it.
bool LedLitThrough(const fw::stRunRecord& record, double fromUs, double toUs) {
  const fw::PinLevel lit = record.ledLitWhenHigh ? fw::PinLevel::kHigh : fw::PinLevel::kLow;
  fw::PinLevel level = record.led.front().level;
  for (const fw::stPinChange& change : record.led) {
    const double at = change.time * 1e6 / record.systemClockHz;
    if (at <= fromUs) {
      level = change.level;
      continue;
    }
    if (at >= toUs) break;
    if (change.level != lit) return false;
  }
  return level == lit;
}

// The key LED dark at the time.
bool LedDarkAt(const fw::stRunRecord& record, double us) {
  const fw::PinLevel lit = record.ledLitWhenHigh ? fw::PinLevel::kHigh : fw::PinLevel::kLow;
  fw::PinLevel level = record.led.front().level;
  for (const fw::stPinChange& change : record.led)
    if (change.time * 1e6 / record.systemClockHz <= us) level = change.level;
  return level != lit;
}

// The key counts after 10 ms down, and at most 30 ms after the chip can see it (at once, or when
// the watchdog wakes it); a key pressed while the chip is idle sends its first frame within 40 ms.
void CheckCounting(const fw::stRunRecord& record, fw::Keypad keypad, const stPress& press, double firstMarkUs,
                   const std::string& where) {
  const double hz = record.systemClockHz;
  const fw::stHaltRecord* asleep = HaltAt(record, press.downUs, hz);
  double seen = press.downUs;
  if (asleep) {
    seen = asleep->woke * 1e6 / hz;
    if (WakesByPin(press.key, keypad)) {
      EXPECT_TRUE(asleep->cause == fw::WakeCause::kPin) << where << ": the key does not wake the chip";
    }
  }
  EXPECT_GE(firstMarkUs - press.downUs, kConfirmMinUs) << where << ": sent before the key was down 10 ms";
  EXPECT_LE(firstMarkUs - seen, kConfirmMaxUs)
      << where << ": sent more than 30 ms after the chip saw the key";
  EXPECT_LE(firstMarkUs - press.downUs, kFirstFrameUs)
      << where << ": the first frame more than 40 ms after the press";
}

class GeneralRoundTrip : public ::testing::TestWithParam<stCase> {
 protected:
  void SetUp() override {
    const stCase& c = GetParam();
    remote = RemoteOf(c);
    made = fw::MakeGeneralOutput(remote, dir.Path().ToStdString());
    ASSERT_TRUE(made.ok) << made.message;
    desc = DescriptionOf(c, made.folder);
    run = std::make_unique<fw::CRemoteRun>(remote, made);
    ASSERT_TRUE(run->Built()) << made.folder << ":\n" << run->BuildReport();
  }
  void TearDown() override {
    if (made.ok && !HasFailure()) fs::remove_all(made.folder);
  }

  bool Repeats() const { return !desc.repeat.empty(); }
  // The press's frame that carries the key's command.
  std::size_t KeyFrame() const {
    std::size_t found = 0;
    for (std::size_t n = 0; n < desc.press.size(); ++n)
      for (const fwrt::stItem& item : desc.press[n])
        if (item.source == "CMD") found = n;
    return found;
  }

  // The time from a frame's start to the next one's, at most (its bits at their longest).
  double SlotUs(const fwrt::Frame& frame) const {
    const fwrt::stCoding& c = desc.coding;
    const double bit = std::max(
        {c.mark + std::max(c.zeroSpace, c.oneSpace), std::max(c.zeroMark, c.oneMark) + c.space, 2 * c.half});
    double length = 0;
    for (const fwrt::stItem& item : frame)
      length += item.kind == fwrt::ItemKind::Field     ? item.bits * bit
                : item.kind == fwrt::ItemKind::Trailer ? 4 * c.half
                                                       : item.mark + item.space;
    return desc.periodFromEnd ? length + desc.periodMs * 1000
                              : std::max(desc.periodMs * 1000, length + desc.gapUs);
  }

  // Presses the key, holds it for its press's frames and `repeats` groups of the repeat's, and
  // releases it.
  void HoldFor(const fw::stKeyWire& key, int repeats) {
    const double down = run->NowUs() + 20000;
    run->PressAt(down, key);
    double up = down + 100000;
    if (run->RunUntilLit(down + 80000)) {
      std::vector<const fwrt::Frame*> frames;
      for (const fwrt::Frame& frame : desc.press) frames.push_back(&frame);
      for (int n = 0; Repeats() && n < repeats; ++n)
        for (const fwrt::Frame& frame : desc.repeat) frames.push_back(&frame);
      up = run->NowUs() + (Repeats() ? -SlotUs(*frames.back()) / 2 : 150000);
      for (const fwrt::Frame* frame : frames) up += Repeats() ? SlotUs(*frame) : 0;
    }
    run->ReleaseAt(up, key);
    run->RunUntil(up + 150000);
    presses.push_back({key, down, up, true});
  }

  void ShortPress(const fw::stKeyWire& key) {
    const double down = run->NowUs() + 20000;
    run->Hold(key, down, kShortPressUs);
    run->RunUntil(down + 150000);
    presses.push_back({key, down, down + kShortPressUs, false});
  }

  void CheckPress(const fw::stRunRecord& record, const std::vector<stSentFrame>& frames, std::size_t index,
                  int toggle, stWorst& worst);
  void CheckFrames(const fw::stRunRecord& record, const stPress& press, const std::vector<stSentFrame>& mine,
                   const fwrt::stFieldValues& values, stWorst& worst, const std::string& where);
  void CheckPowerDown(const fw::stRunRecord& record, const stPress& press, double lastEndUs,
                      const std::string& where);
  void CheckAnalysed(const fw::stRunRecord& record, const std::vector<stSentFrame>& sent, int code,
                     int toggle);

  testsupport::TempDir dir;
  fw::stGeneralRemote remote;
  fw::stMadeOutput made;
  stDescription desc;
  std::unique_ptr<fw::CRemoteRun> run;
  std::vector<stPress> presses;
};

void GeneralRoundTrip::CheckPress(const fw::stRunRecord& record, const std::vector<stSentFrame>& frames,
                                  std::size_t index, int toggle, stWorst& worst) {
  const stPress& press = presses[index];
  const double next = index + 1 < presses.size() ? presses[index + 1].downUs : 1e18;
  std::vector<stSentFrame> mine;
  for (const stSentFrame& frame : frames)
    if (frame.startUs >= press.downUs && frame.startUs < next) mine.push_back(frame);
  const std::string where = "press " + std::to_string(index) + " of key " + std::to_string(press.key.index) +
                            " (" + press.key.lineA + "-" + press.key.lineB + ")";
  if (!press.counts) {
    EXPECT_TRUE(mine.empty()) << where << ": a press of " << kShortPressUs / 1000 << " ms sends a frame";
    return;
  }
  ASSERT_FALSE(mine.empty()) << where << ": nothing sent";
  CheckCounting(record, remote.keypad, press, mine.front().startUs, where);
  fwrt::stFieldValues values;
  values.address = remote.address;
  values.command = static_cast<std::uint32_t>(press.key.code);
  values.toggle = toggle;
  values.previewBits = PreviewBits(made.preview, press.key.code);
  CheckFrames(record, press, mine, values, worst, where);
  CheckPowerDown(record, press, mine.back().endUs, where);
  if (mine.size() >= desc.press.size() && AnalyserReads(desc)) {
    SCOPED_TRACE(where);
    CheckAnalysed(record, mine, press.key.code, toggle);
  }
}

// Each frame in turn, the press's, then the repeat's, read by the description, a period after
// the one before; a group of frames starts only while the key is down and is sent whole.
void GeneralRoundTrip::CheckFrames(const fw::stRunRecord& record, const stPress& press,
                                   const std::vector<stSentFrame>& mine, const fwrt::stFieldValues& values,
                                   stWorst& worst, const std::string& where) {
  const auto startsGroup = [&](std::size_t n) {
    if (n == 0) return true;
    return Repeats() && n >= desc.press.size() && (n - desc.press.size()) % desc.repeat.size() == 0;
  };
  double due = 0;
  for (std::size_t n = 0; n < mine.size(); ++n) {
    const stSentFrame& frame = mine[n];
    const std::string which = where + ", frame " + std::to_string(n);
    if (n >= desc.press.size() && !Repeats()) {
      ADD_FAILURE() << which << ": sent while held, the protocol has no repeat";
      break;
    }
    const fwrt::Frame& expected =
        n < desc.press.size() ? desc.press[n] : desc.repeat[(n - desc.press.size()) % desc.repeat.size()];
    const stFrameRead read =
        fwrt::ReadFrame(desc, expected, fwrt::LevelsOf(record.pulses, frame.first, frame.last), values,
                        kTimingShare, kTimingFloorUs, kLengthUs);
    worst.Take(read);
    EXPECT_TRUE(read.ok) << which << ": " << read.problem << "\n  sent: "
                         << fw::DescribePulses(record.pulses, frame.first, frame.last - frame.first + 1);
    if (n == KeyFrame()) {
      std::string data;
      for (const fwrt::stFieldRead& field : read.fields)
        if (values.previewBits.count(field.source)) data += field.bits;
      EXPECT_EQ(data, PreviewFrame(made.preview, press.key.code))
          << which << ": not the send preview's frame";
    }
    if (n > 0) {
      worst.periodUs = std::max(worst.periodUs, std::fabs(frame.startUs - due));
      EXPECT_NEAR(frame.startUs, due, std::max(kPeriodShare * desc.periodMs * 1000, kPeriodFloorUs))
          << which << ": not a period after the frame before";
    }
    due = std::max((desc.periodFromEnd ? frame.endUs : frame.startUs) + desc.periodMs * 1000,
                   frame.endUs + read.trailingSpaceUs + desc.gapUs);
    if (startsGroup(n)) {
      EXPECT_LT(frame.startUs, press.upUs + kReleaseSeenUs) << which << ": sent after the key was released";
    }
    if (!record.led.empty()) {
      EXPECT_TRUE(LedLitThrough(record, frame.startUs, frame.endUs)) << which << ": the key LED is not lit";
    }
  }
  EXPECT_TRUE(startsGroup(mine.size()) || (!Repeats() && mine.size() == desc.press.size()))
      << where << ": " << mine.size() << " frames, the last group not whole";
  if (Repeats() && mine.size() >= desc.press.size()) {
    EXPECT_GT(due, press.upUs) << where << ": the key was still down when its next frame was due";
  }
}

// Power-down within 50 ms of the release (or of the last frame's end), the key LED dark.
void GeneralRoundTrip::CheckPowerDown(const fw::stRunRecord& record, const stPress& press, double lastEndUs,
                                      const std::string& where) {
  const double hz = record.systemClockHz;
  const double quiet = std::max(press.upUs, lastEndUs);
  const auto halt = std::find_if(record.halts.begin(), record.halts.end(),
                                 [&](const fw::stHaltRecord& h) { return h.halted * 1e6 / hz >= quiet; });
  ASSERT_NE(halt, record.halts.end()) << where << ": no power-down after the release";
  const double halted = halt->halted * 1e6 / hz;
  EXPECT_LE(halted - quiet, kSleepWithinUs) << where << ": power-down too late";
  if (!record.led.empty()) {
    EXPECT_TRUE(LedDarkAt(record, halted)) << where << ": the key LED is lit in power-down";
  }
}

// The program's analyser reads a press's frames as the project's protocol, address and key code.
void GeneralRoundTrip::CheckAnalysed(const fw::stRunRecord& record, const std::vector<stSentFrame>& sent,
                                     int code, int toggle) {
  const std::size_t first = sent.front().first;
  const std::size_t pressEnd = sent[desc.press.size() - 1].last;
  const fw::stAnalysed decoded = fw::Analyse(record.pulses, first, pressEnd - first + 1);
  EXPECT_EQ(decoded.codeMode, desc.codeMode) << "the analyser's code mode";
  if (!IsUserDefinedCodeMode(desc.codeMode)) {
    EXPECT_EQ(decoded.address, static_cast<int>(remote.address)) << "the analyser's address";
    EXPECT_EQ(decoded.command, code) << "the analyser's command";
    if (desc.codeMode == CodeModeOf(kStdRc5) || desc.codeMode == CodeModeOf(kStdRc6)) {
      EXPECT_EQ(decoded.toggle, toggle) << "the analyser's toggle";
    }
    if (desc.codeMode == CodeModeOf(kStdNrc17)) {
      EXPECT_EQ(decoded.extraField, 3) << "the analyser's sub code";
    }
    return;
  }
  // A user-defined frame: the analyser's bits are those the description reads (it takes a mark
  // then a space for a 1 in bi-phase).
  fwrt::stFieldValues values;
  values.toggle = toggle;
  values.previewBits = PreviewBits(made.preview, code);
  const stFrameRead read = fwrt::ReadFrame(
      desc, desc.press.front(), fwrt::LevelsOf(record.pulses, first, pressEnd), values, 1, 1e9, 1e9);
  std::string bits, analysed;
  const bool inverted = desc.coding.kind == fwrt::Coding::Biphase && !desc.coding.oneMarkFirst;
  for (const fwrt::stFieldRead& field : read.fields)
    for (char bit : field.bits) bits += inverted ? static_cast<char>('0' + '1' - bit) : bit;
  for (bool bit : decoded.bits) analysed += bit ? '1' : '0';
  EXPECT_EQ(analysed, bits) << "the analyser's bits";
  EXPECT_EQ(decoded.style, desc.coding.kind == fwrt::Coding::Biphase ? 2 : 1) << "the analyser's coding";
  EXPECT_EQ(decoded.stopBit, desc.coding.kind == fwrt::Coding::PulseDistance) << "the analyser's stop bit";
  // With the next frame the analyser sees the repeat form.
  if (sent.size() < 2 || !Repeats()) return;
  const fw::stUserDefProtocol& p = remote.userDef;
  if (p.boot == fw::BootCode::Data && p.repeat == fw::RepeatCode::Data)
    return;  // boot data: no frame of its own
  const fw::stAnalysed twice = fw::Analyse(record.pulses, first, sent[1].last - first + 1);
  EXPECT_TRUE(twice.repeat) << "the analyser sees no repeat";
  const int form = p.repeat == fw::RepeatCode::Burst                                   ? 1
                   : p.repeat == fw::RepeatCode::Whole && p.boot != fw::BootCode::None ? 2
                                                                                       : 3;
  EXPECT_EQ(twice.nextFrameCode, form) << "the analyser's repeat form";
}

TEST_P(GeneralRoundTrip, SendsWhatItsProjectDefines) {
  const std::vector<fw::stKeyWire>& keys = made.keys;
  ASSERT_GE(keys.size(), 3u);
  const fw::stKeyWire& firstKey = keys.front();
  const fw::stKeyWire& middleKey = keys[keys.size() / 2];
  const fw::stKeyWire& lastKey = keys.back();
  // The short press on a key whose edge wakes the chip: it is read at once.
  const auto waking = std::find_if(keys.begin(), keys.end(),
                                   [&](const fw::stKeyWire& key) { return WakesByPin(key, remote.keypad); });

  run->RunUntil(60000);
  EXPECT_TRUE(run->Simulator().Halted()) << "no power-down after reset without a key";
  HoldFor(firstKey, 2);
  ShortPress(waking != keys.end() ? *waking : middleKey);
  HoldFor(middleKey, 0);
  HoldFor(lastKey, 1);

  const fw::stRunRecord record = run->Record();
  EXPECT_TRUE(record.lastMarkEnded) << "the IR LED is still lit";
  for (const fw::stDiagnostic& diagnostic : record.diagnostics) {
    const fw::stSourceLine& line =
        run->Program().sourceOfWord.at(static_cast<std::size_t>(diagnostic.romAddress));
    ADD_FAILURE() << line.file << ":" << line.line << " at " << diagnostic.clock / 8000.0 << " ms ("
                  << diagnostic.count << "x): " << diagnostic.text;
  }
  for (const fw::stIrPulse& pulse : record.pulses) {
    ASSERT_GT(pulse.carrierPeriod, 0) << "the LED lit without a carrier at " << pulse.startUs << " us";
    const double khz = 8000.0 / pulse.carrierPeriod;
    const double pageKhz = remote.frequencyKhz > 0 ? remote.frequencyKhz : desc.carrierKhz;
    ASSERT_NEAR(khz, pageKhz, kCarrierShare * pageKhz) << "the carrier at " << pulse.startUs << " us";
    ASSERT_EQ(pulse.carrierActive, std::lround(pulse.carrierPeriod / double(remote.duty)))
        << "the carrier's duty at " << pulse.startUs << " us is not 1/" << remote.duty;
  }
  // Asleep, the watchdog wakes the chip every 16 ms when a key wakes it by no pin, else never.
  const bool polled = NeedsPolling(keys, remote.keypad);
  for (const fw::stHaltRecord& halt : record.halts) {
    if (halt.cause != fw::WakeCause::kWatchdog) continue;
    const double at = halt.woke * 1e6 / record.systemClockHz;
    EXPECT_TRUE(polled) << "the watchdog wakes the chip at " << at << " us: every key wakes it by its pin";
    EXPECT_NEAR((halt.woke - halt.halted) * 1e6 / record.systemClockHz, kPollUs, 200)
        << "the watchdog's wake-up at " << at << " us";
  }
  const std::vector<stSentFrame> frames = FramesOf(record.pulses, desc);
  if (!frames.empty()) {
    EXPECT_GE(frames.front().startUs, presses.front().downUs) << "sent without a key";
  }

  stWorst worst;
  int toggle = -1;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    // The toggle bit flips with every press that counts (the user-defined one starts as set).
    if (presses[i].counts)
      toggle =
          toggle < 0 ? (IsUserDefinedCodeMode(desc.codeMode) ? remote.userDef.toggleStart : 0) : 1 - toggle;
    CheckPress(record, frames, i, toggle, worst);
  }
  std::cout << "[ timing ] " << CaseName(GetParam()) << ": largest deviation " << worst.share * 100 << " % ("
            << worst.us << " us), length off by up to " << worst.lengthUs << " us, period off by up to "
            << worst.periodUs << " us" << std::endl;
}

// A key pressed while another key's press goes out, at a random moment 2 to 7 ms into its last
// frame, and held 10 ms past that frame's end (its last mark and the space that ends it) and the
// time the keypad's scan takes to find it, sends its frames: it is read as the frame ends and counts
// by the readings 5 and 10 ms on (docs/chip-reference.md, the keys).
class GeneralFrameEnd : public GeneralRoundTrip {
 protected:
  fwrt::stFieldValues ValuesOf(const fw::stKeyWire& key, int toggle) const {
    fwrt::stFieldValues values;
    values.address = remote.address;
    values.command = static_cast<std::uint32_t>(key.code);
    values.toggle = toggle;
    values.previewBits = PreviewBits(made.preview, key.code);
    return values;
  }
  // The time the keypad's scan takes to find the key; none for a touch key, whose latest scan is
  // read at once.
  double ScanUs(const fw::stKeyWire& key) {
    if (key.touchKey > 0) return 0;
    const fw::stKeyScan scan = fw::ScanOnce(run->Program(), &key);
    EXPECT_EQ(scan.found, key.index);
    return scan.us;
  }
  // Runs until the frame whose first pulse is `first` has gone out whole, read as `frame` with the
  // values: its end (its last mark's and the space that ends it), -1 when no such frame goes out.
  double RunToTheEndOf(const fwrt::Frame& frame, const fwrt::stFieldValues& values, std::size_t first) {
    fw::CSimulator& sim = run->Simulator();
    const double limit = run->NowUs() + SlotUs(frame) + 20000;
    while (run->NowUs() < limit) {
      sim.RunUntil([&sim] { return !sim.IrLit(); }, sim.Microseconds(limit));
      // A carrier's dark part, or the mark's end: dark for longer than a carrier period.
      if (sim.RunUntil([&sim] { return sim.IrLit(); }, sim.Microseconds(run->NowUs() + 60))) continue;
      const std::vector<fw::stIrPulse> pulses = run->Record().pulses;
      if (pulses.size() > first) {
        const stFrameRead read =
            fwrt::ReadFrame(desc, frame, fwrt::LevelsOf(pulses, first, pulses.size() - 1), values,
                            kTimingShare, kTimingFloorUs, kLengthUs);
        if (read.ok) return pulses.back().startUs + pulses.back().markUs + read.trailingSpaceUs;
      }
      sim.RunUntil([&sim] { return sim.IrLit(); }, sim.Microseconds(limit));
    }
    return -1;
  }
};

TEST_P(GeneralFrameEnd, AKeyPressedWhileAFrameGoesOutAndHeld10msPastItsEndIsRead) {
  const fw::stKeyWire& first = made.keys.front();
  const fw::stKeyWire& second = made.keys.back();
  std::uint32_t seed = static_cast<std::uint32_t>(std::hash<std::string>()(CaseName(GetParam())));
  const int toggle = IsUserDefinedCodeMode(desc.codeMode) ? remote.userDef.toggleStart : 0;
  run->RunUntil(60000);
  const double down = run->NowUs() + 20000;
  run->PressAt(down, first);
  double end = down, secondDown = 0;
  for (std::size_t n = 0; n < desc.press.size(); ++n) {
    const std::size_t pulse = run->Record().pulses.size();
    ASSERT_TRUE(run->RunUntilLit(end + 80000 + (n > 0 ? SlotUs(desc.press[n - 1]) : 0)))
        << "press frame " << n << " of the first key does not go out";
    if (n + 1 == desc.press.size()) {
      seed = seed * 1664525u + 1013904223u;
      secondDown = run->NowUs() + 2000 + (seed >> 8) % 5000;
      run->ReleaseAt(run->NowUs() + 1000, first);
      run->PressAt(secondDown, second);
    }
    end = RunToTheEndOf(desc.press[n], ValuesOf(first, toggle), pulse);
    ASSERT_GT(end, 0) << "press frame " << n << " of the first key does not go out whole";
  }
  const double held = 10000 + ScanUs(second);
  run->ReleaseAt(end + held, second);
  const std::size_t mine = run->Record().pulses.size();
  ASSERT_TRUE(run->RunUntilLit(end + kConfirmMaxUs))
      << "key " << second.index << " down at " << (secondDown - end) / 1000 << " ms from the frame's end and "
      << held / 1000 << " ms past it is not read";
  EXPECT_GE(run->NowUs() - secondDown, kConfirmMinUs) << "sent before the key was down 10 ms";
  EXPECT_GT(RunToTheEndOf(desc.press.front(), ValuesOf(second, 1 - toggle), mine), 0)
      << "the second key's first frame is not its own";
}

// Every key of the keypads reads as its entry of the key-command table, none as 0FFH (one protocol
// reads the keys for all).
class GeneralKeyScan : public GeneralRoundTrip {};

TEST_P(GeneralKeyScan, ScansEveryKeyOfItsKeypad) {
  ASSERT_TRUE(run->Simulator().RunUntilHalt(run->Simulator().Microseconds(100000)));
  fw::CFirmwareRun& firmware = run->Firmware();
  // Woken as the firmware wakes: the watchdog as while running (WDTC 85H), the key lines released.
  run->Simulator().WriteData(0x0D, 0x85);
  firmware.Call("KEY_WAKE", 0);
  EXPECT_EQ(firmware.Call("KEY_SCAN", 0), 0xFF) << "no key down";
  fw::CSimulator& sim = run->Simulator();
  for (const fw::stKeyWire& key : made.keys) {
    if (key.touchKey > 0)
      sim.TouchAt(sim.Now(), key.touchKey, true);
    else
      sim.Press(key.lineA, key.lineB);
    EXPECT_EQ(firmware.Call("KEY_SCAN", 0), key.index)
        << key.lineA << "-" << key.lineB << ", touch key " << key.touchKey;
    if (key.touchKey > 0)
      sim.TouchAt(sim.Now(), key.touchKey, false);
    else
      sim.Release(key.lineA, key.lineB);
  }
  EXPECT_EQ(firmware.Call("KEY_SCAN", 0), 0xFF) << "every key up";
  EXPECT_TRUE(run->Record().diagnostics.empty());
}

// A frame's reading holds its length: 1 us more in every space of a NEC frame passes each space's
// own tolerance, not the frame's length.
TEST(FrameReading, TakesAMicrosecondInEverySpace) {
  const stDescription desc = fwrt::StandardDescription("NEC");
  fwrt::stFieldValues values;
  std::string bits;
  for (const auto& [source, value] :
       {std::pair<const char*, std::uint32_t>{"ADD", 0xA6}, {"~ADD", 0x59}, {"CMD", 0x3C}, {"~CMD", 0xC3}}) {
    values.previewBits[source] = fwrt::BitsOf(value, 8, true);
    bits += values.previewBits[source];
  }
  std::vector<fwrt::stLevel> levels = {{true, 9000}, {false, 4500}};
  for (char bit : bits) {
    levels.push_back({true, 560});
    levels.push_back({false, bit == '1' ? 1690.0 : 560.0});
  }
  levels.push_back({true, 560});
  const fwrt::Frame& frame = desc.press.front();
  EXPECT_TRUE(fwrt::ReadFrame(desc, frame, levels, values, kTimingShare, kTimingFloorUs, kLengthUs).ok);
  for (fwrt::stLevel& level : levels)
    if (!level.mark) level.us += 1;
  const stFrameRead late =
      fwrt::ReadFrame(desc, frame, levels, values, kTimingShare, kTimingFloorUs, kLengthUs);
  EXPECT_FALSE(late.ok);
  EXPECT_DOUBLE_EQ(late.lengthOffUs, 33);
  EXPECT_LE(late.worstUs, kTimingFloorUs);
}

// --- Every key of a keypad pressed for 60 ms at each kind of moment.

struct stPressCase {
  const char* name;
  fw::Keypad keypad;
  const char* chip;  // the touch chip for touch keys
  const char* package;
  std::vector<std::string> lines;  // a step keypad's lines, a matrix's columns
  std::vector<std::string> rows;
  bool ledOnFirstLine;
};

void PrintTo(const stPressCase& c, std::ostream* out) { *out << c.name; }

std::vector<stPressCase> PressCases() {
  return {
      // Polled for the keys between two lines; the LED on the first line.
      {"Step", fw::Keypad::Step, "QK21C0510", "16NSOP", {"PA0", "PB0", "PA5", "PB4"}, {}, true},
      // The most lines, across the ports: keys to VSS on lines that wake the chip and on lines of
      // port C, which are polled; the longest scan.
      {"Step16",
       fw::Keypad::Step,
       "QK37A0640",
       "24SSOP",
       {"PA0", "PB0", "PC0", "PA1", "PB1", "PC1", "PA2", "PB3", "PC2", "PA3", "PB4", "PC3", "PA4", "PB5",
        "PC4", "PA5"},
       {},
       false},
      // Every key wakes the chip by its pin: the watchdog sleeps.
      {"MatrixVss",
       fw::Keypad::MatrixWithVss,
       "QK21C0510",
       "16NSOP",
       {"PA1", "PB1", "PA6"},
       {"PB5", "PA3"},
       false},
      // The most columns, each waking the chip, and the most rows behind the VSS row.
      {"MatrixVss8x8",
       fw::Keypad::MatrixWithVss,
       "QK37A0640",
       "24SSOP",
       {"PA0", "PA1", "PA2", "PA3", "PA4", "PA5", "PA6", "PA7"},
       {"PB0", "PB1", "PB3", "PB4", "PB5", "PB6", "PB7", "PC0"},
       false},
      // A column of port C: its keys are polled.
      {"MatrixPortC",
       fw::Keypad::Matrix,
       "QK37A0640",
       "24SSOP",
       {"PC3", "PA0", "PB6"},
       {"PB0", "PC5"},
       false},
      // The most columns, those of port C among them.
      {"Matrix8x8PortC",
       fw::Keypad::Matrix,
       "QK37A0640",
       "24SSOP",
       {"PA0", "PC0", "PB0", "PC1", "PA1", "PC2", "PB1", "PC3"},
       {"PA2", "PA3", "PA4", "PA5", "PA6", "PA7", "PB3", "PB4"},
       false},
      {"Touch", fw::Keypad::Touch, nullptr, nullptr, {}, {}, false},
  };
}

fw::stGeneralRemote PressRemote(const stPressCase& c) {
  fw::stGeneralRemote remote;
  if (c.keypad == fw::Keypad::Touch) {
    for (const fw::stPackageOffer& offer : fw::GeneralPackageOffers())
      if (offer.touch) remote = fw::RemoteOn(offer, fw::Keypad::Touch, fw::Extent::Most);
  } else {
    remote.chip = c.chip;
    remote.package = c.package;
    remote.keypad = c.keypad;
    (c.keypad == fw::Keypad::Step ? remote.lines : remote.columns) = c.lines;
    remote.rows = c.rows;
    remote.led = c.ledOnFirstLine;
    if (c.ledOnFirstLine) remote.ledPin = c.lines.front();
  }
  remote.name = "P";
  remote.protocol = "NEC";
  remote.address = 0x5A;
  remote.codes = CodesFor(fw::KeyCount(remote), 8);
  return remote;
}

// The moments a press comes at: any moment of the sleep cycle; while the chip scans the keys and finds
// none, as a frame ends or at a watchdog's poll; while a frame goes out; just after the chip has gone
// to sleep.
enum class Moment { kAny, kAtAFramesEnd, kAtAPoll, kWhileSending, kJustAsleep };
constexpr int kMoments = 5;

// A key's first frame after its press (docs/chip-reference.md, section 12, the keypads in
// power-down), beside the time the keypad's scan takes to find the key: pressed while the chip
// sleeps, 10.2 ms when it wakes the chip by its pin, up to 26.2 ms when it is polled; pressed while
// the chip scans without it, up to a whole scan more, a step keypad's key to VSS up to a reading
// (5 ms) more; pressed while a frame goes out, 9.9 ms after the frame's end. At least 10 ms after the
// press, 9.8 ms when the key comes down as a frame ends (the reading at its end sees it).
constexpr double kWokenFirstFrameUs = 10200;
constexpr double kPolledFirstFrameUs = 26200;
constexpr double kReadingUs = 5000;
constexpr double kAfterFrameEndUs = 9900;
constexpr double kConfirmAtAnEndUs = 9800;

struct stBounds {
  double least = 0, most = 0;
};

class GeneralKeyPresses : public ::testing::TestWithParam<stPressCase> {
 protected:
  // Runs until a frame starts after `after`, at most until `limit`: its start (its first mark lit
  // after a dark time longer than any space of a frame), -1 when none did.
  static double RunUntilFrameAfter(fw::CRemoteRun& run, const stDescription& desc, double after,
                                   double limit) {
    fw::CSimulator& sim = run.Simulator();
    const double quiet = QuietUs(desc);
    // Dark since the last change in the quiet time before now, or longer.
    const std::vector<fw::stIrEdge> edges =
        sim.IrEdges(sim.Microseconds(std::max(0.0, run.NowUs() - quiet)), sim.Now());
    double dark = sim.IrLit() ? run.NowUs() : edges.empty() ? -1e18 : sim.ToMicroseconds(edges.back().time);
    while (run.RunUntilLit(limit)) {
      const double lit = run.NowUs();
      if (lit >= after && lit - dark > quiet) return lit;
      // Through the mark: dark for longer than a carrier period.
      do {
        sim.RunUntil([&sim] { return !sim.IrLit(); }, sim.Microseconds(limit));
      } while (sim.RunUntil([&sim] { return sim.IrLit(); }, sim.Microseconds(run.NowUs() + 60)));
      dark = run.NowUs();
    }
    return -1;
  }
  testsupport::TempDir dir;
};

// Every key pressed for 60 ms at each kind of moment: it sends its frame once, within the bounds of
// its keypad and of the moment, measured beside the time the scan takes to find it.
TEST_P(GeneralKeyPresses, EveryKeySendsItsFrameWithinItsBoundsAtEveryMoment) {
  const stPressCase& c = GetParam();
  const fw::stGeneralRemote remote = PressRemote(c);
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, dir.Path().ToStdString());
  ASSERT_TRUE(made.ok) << made.message;
  fw::CRemoteRun run(remote, made);
  ASSERT_TRUE(run.Built()) << run.BuildReport();
  const stDescription desc = fwrt::StandardDescription("NEC");
  const bool polled = NeedsPolling(made.keys, remote.keypad);
  const fw::stKeyScan none = fw::ScanOnce(run.Program(), nullptr);
  ASSERT_EQ(none.found, 0xFF);
  std::map<int, double> scanOf;  // the time the scan takes to find each key
  for (const fw::stKeyWire& key : made.keys) {
    const fw::stKeyScan scan = fw::ScanOnce(run.Program(), &key);
    ASSERT_EQ(scan.found, key.index) << key.lineA << "-" << key.lineB << ", touch key " << key.touchKey;
    scanOf[key.index] = scan.us;
  }
  std::uint32_t seed = 0x2545F491u;
  const auto random = [&seed](double limit) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % 10000 / 10000.0 * limit;
  };
  constexpr double kPressUs = 60000;
  fw::CSimulator& sim = run.Simulator();
  const int scan = run.Firmware().Label("KEY_SCAN");
  const auto runUntil = [&](const std::function<bool()>& done, double forUs) {
    return sim.RunUntil(done, sim.Microseconds(run.NowUs() + forUs));
  };
  const auto scanning = [&] { return sim.Pc() == scan; };
  run.RunUntil(60000);
  std::vector<stPress> presses;
  double frameStart = -1;  // the first frame of the press before
  for (int pass = 0; pass < kMoments; ++pass)
    for (std::size_t i = 0; i < made.keys.size(); ++i) {
      const Moment moment = static_cast<Moment>((i + static_cast<std::size_t>(pass)) % kMoments);
      double down = 0;
      if (moment == Moment::kWhileSending && frameStart >= 0) {
        down = frameStart + 40000 + random(20000);  // a NEC frame takes 67.5 ms
      } else if (moment == Moment::kAtAFramesEnd && frameStart >= 0 && runUntil(scanning, 100000)) {
        down = run.NowUs() + random(none.us);  // the reading as the frame before ends
      } else {
        runUntil([&sim] { return sim.Halted(); }, 300000);
        if (moment == Moment::kAtAPoll && polled && runUntil(scanning, 2 * kPollUs))
          down = run.NowUs() + random(none.us);
        else
          down = run.NowUs() + (moment == Moment::kAny ? random(polled ? 2.5 * kPollUs : 5000) : random(500));
      }
      run.Hold(made.keys[i], down, kPressUs);
      run.RunUntil(down);
      frameStart = RunUntilFrameAfter(run, desc, down, down + 100000);
      presses.push_back({made.keys[i], down, down + kPressUs, true});
    }
  run.RunUntil(presses.back().downUs + 300000);
  const fw::stRunRecord record = run.Record();
  EXPECT_TRUE(record.diagnostics.empty()) << record.diagnostics.front().text;
  if (!polled) {
    EXPECT_EQ(
        std::count_if(record.halts.begin(), record.halts.end(),
                      [](const fw::stHaltRecord& halt) { return halt.cause == fw::WakeCause::kWatchdog; }),
        0)
        << "the watchdog wakes a chip whose keys all wake it";
  }
  const std::vector<stSentFrame> frames = FramesOf(record.pulses, desc);
  double closest = 1e18;  // the least room any press left below its bound
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const stPress& press = presses[i];
    const double next = i + 1 < presses.size() ? presses[i + 1].downUs : 1e18;
    std::vector<stSentFrame> mine;
    for (const stSentFrame& frame : frames)
      if (frame.startUs >= press.downUs && frame.startUs < next) mine.push_back(frame);
    const fw::stKeyWire& key = press.key;
    const std::string where = "key " + std::to_string(key.index) + " (" + key.lineA + "-" + key.lineB +
                              ", touch " + std::to_string(key.touchKey) + ") down at " +
                              std::to_string(press.downUs / 1000) + " ms";
    ASSERT_EQ(mine.size(), 1u) << where << ": frames sent";
    const stSentFrame& sent = mine.front();
    fwrt::stFieldValues values;
    values.previewBits = PreviewBits(made.preview, key.code);
    const stFrameRead read =
        fwrt::ReadFrame(desc, desc.press.front(), fwrt::LevelsOf(record.pulses, sent.first, sent.last),
                        values, kTimingShare, kTimingFloorUs, kLengthUs);
    EXPECT_TRUE(read.ok) << where << ": " << read.problem;
    if (!record.led.empty()) {
      EXPECT_TRUE(LedLitThrough(record, sent.startUs, sent.endUs)) << where << ": the key LED is not lit";
    }
    // The bounds of its moment.
    const auto before = std::find_if(frames.rbegin(), frames.rend(),
                                     [&](const stSentFrame& f) { return f.startUs < press.downUs; });
    const double sinceEnd = before == frames.rend() ? 1e18 : press.downUs - before->endUs;
    const double findIt = scanOf[key.index];
    const double latency = sent.startUs - press.downUs;
    std::string moment;
    stBounds bounds{sinceEnd > -200 && sinceEnd < none.us + 200 ? kConfirmAtAnEndUs : kConfirmMinUs, 0};
    if (sinceEnd < 0) {
      moment = "while a frame went out";
      bounds.most = -sinceEnd + kAfterFrameEndUs + findIt;
    } else {
      const bool asleep = HaltAt(record, press.downUs, record.systemClockHz) != nullptr;
      const bool misread = !asleep && remote.keypad == fw::Keypad::Step && key.lineB == "VSS";
      moment = asleep ? "asleep" : "while the chip scanned without it";
      bounds.most = (WakesByPin(key, remote.keypad) ? kWokenFirstFrameUs : kPolledFirstFrameUs) + findIt +
                    (asleep    ? 0
                     : misread ? std::max(none.us, kReadingUs)
                               : none.us);
    }
    EXPECT_GE(latency, bounds.least) << where << " " << moment << ": sent too soon";
    EXPECT_LE(latency, bounds.most) << where << " " << moment << ": sent late (the scan finds it in "
                                    << findIt << " us)";
    closest = std::min(closest, bounds.most - latency);
  }
  std::cout << "[ timing ] " << c.name << ": a scan takes " << none.us
            << " us; the first frames came at least " << closest << " us before their bounds" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Keypads, GeneralKeyPresses, ::testing::ValuesIn(PressCases()),
                         [](const ::testing::TestParamInfo<stPressCase>& info) {
                           return std::string(info.param.name);
                         });

std::string NameOf(const ::testing::TestParamInfo<stCase>& info) { return CaseName(info.param); }

std::vector<stCase> KeyScanCases() {
  std::vector<stCase> cases = Cases();
  cases.erase(
      std::remove_if(cases.begin(), cases.end(), [](const stCase& c) { return c.protocol.name != "NEC"; }),
      cases.end());
  return cases;
}

// One case of each protocol as conditional code, its keypad and chip turning with the protocol.
std::vector<stCase> ConditionalCases() {
  const std::vector<stCase> all = Cases();
  std::vector<stCase> cases;
  std::size_t turn = 0;
  for (const stProtocolCase& protocol : ProtocolCases()) {
    std::vector<stCase> mine;
    std::copy_if(all.begin(), all.end(), std::back_inserter(mine),
                 [&](const stCase& c) { return c.protocol.name == protocol.name; });
    if (mine.empty()) continue;
    stCase c = mine[turn++ % mine.size()];
    c.codeType = 1;
    cases.push_back(c);
  }
  return cases;
}

// The round trip runs every chip the chip model describes, and one case of each protocol as
// conditional code.
TEST(RoundTripCases, EveryChipOfTheModelAndEachProtocolOnceAsConditionalCode) {
  std::set<std::string> chips;
  for (const stCase& c : Cases()) chips.insert(c.chip.offer.chip);
  const std::vector<std::string> model = ModelChips();
  EXPECT_EQ(std::vector<std::string>(chips.begin(), chips.end()), model);
  std::map<std::string, int> conditional;
  for (const stCase& c : ConditionalCases()) ++conditional[c.protocol.name];
  for (const stProtocolCase& protocol : ProtocolCases())
    EXPECT_EQ(conditional[protocol.name], 1) << protocol.name << " as conditional code";
  EXPECT_EQ(conditional.size(), ProtocolCases().size());
}

// The conditional folder holds conditions and builds the generated folder's image.
class ConditionalCode : public GeneralRoundTrip {};

TEST_P(ConditionalCode, BuildsTheImageOfGeneratedCode) {
  EXPECT_GT(fw::BuildProject(made.folder).conditions, 0)
      << made.folder << ": conditional code without conditions";
  fw::stGeneralRemote generated = remote;
  generated.codeType = 0;
  generated.name = "Generated";
  const fw::stMadeOutput twin = fw::MakeGeneralOutput(generated, dir.Path().ToStdString());
  ASSERT_TRUE(twin.ok) << twin.message;
  const fw::stBuildResult built = fw::BuildProject(twin.folder);
  ASSERT_TRUE(built.Ok()) << twin.folder << ":\n" << built.Report();
  EXPECT_EQ(fw::FirstDifference(run->Program(), built.program), "")
      << made.folder << " against the generated code in " << twin.folder;
  if (!HasFailure()) fs::remove_all(twin.folder);
}

INSTANTIATE_TEST_SUITE_P(Install, GeneralRoundTrip, ::testing::ValuesIn(Cases()), NameOf);
INSTANTIATE_TEST_SUITE_P(Install, GeneralKeyScan, ::testing::ValuesIn(KeyScanCases()), NameOf);
INSTANTIATE_TEST_SUITE_P(Install, GeneralFrameEnd, ::testing::ValuesIn(Cases()), NameOf);
INSTANTIATE_TEST_SUITE_P(Conditional, GeneralRoundTrip, ::testing::ValuesIn(ConditionalCases()), NameOf);
INSTANTIATE_TEST_SUITE_P(Install, ConditionalCode, ::testing::ValuesIn(ConditionalCases()), NameOf);

}  // namespace
