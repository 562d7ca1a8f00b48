// A general remote's firmware, made as the Output command makes it and run
// from reset on the simulated board, sends what its project defines: every
// standard protocol and the user-defined one in several layouts (pulse and
// Manchester coding, each repeat form), on a chip of each family, with a step
// keypad and a matrix with its VSS row.
//
// Conditional code: a case of each protocol is made once more as conditional
// code (the output keeps its conditions for the assembler), run as above, and
// builds the image of the generated code word for word.
//
// Each case holds its first key for the press's frames and two repeats, then
// gives a press too short to count, then holds a key in between and the last
// key. Every frame is read by the protocol's description (ProtocolFrames.h): its
// bits against the send preview's for the key, every mark and space within
// 3 % (or 10 us) of its value, the carrier and its duty; the frames follow at
// the protocol's period in the protocol's repeat form while the key is held
// and stop when it is released; the program's analyser reads the press's
// frames as the project's protocol, address and key code. Nothing goes out
// without a key, a key counts after 10 to 30 ms down, the chip sleeps within
// 50 ms once the key is up and a key wakes it again, the key LED is lit while
// a frame goes out, and the simulator meets no fault of the program.
#include "Combinations.h"
#include "ProtocolFrames.h"
#include "GeneralOutput.h"
#include "RemoteRun.h"
#include "SignalAnalysis.h"
#include "TempDir.h"

#include "protocol/SendPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <filesystem>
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
constexpr double kReleaseSeenUs = 12000;  // a held key is read every 10 ms

// --- The cases.

// A chip of a family, its key lines picked off the REM pin and across its ports (lines of ports
// beyond A and B have no wake-up), and an LED pin off them.
struct stChipChoice {
  const char* family;
  const char* chip;
  const char* package;
  std::vector<std::string> stepLines;
  std::vector<std::string> columns;
  std::vector<std::string> rows;
  const char* ledPin;
};

const std::vector<stChipChoice>& Chips() {
  static const std::vector<stChipChoice> chips = {
      {"QK21",
       "QK21C0510",
       "16NSOP",
       {"PA0", "PB0", "PA5", "PB4"},
       {"PA1", "PB1", "PA6"},
       {"PB5", "PA3"},
       "PA7"},
      {"QK37",
       "QK37A0640",
       "24SSOP",
       {"PA2", "PC1", "PB5", "PA7"},
       {"PC3", "PA0", "PB6"},
       {"PB0", "PC5"},
       "PC0"},
      // Ten lines and four columns: the scan's second byte of lines.
      {"QK52",
       "QK52A140",
       "48 LQFP",
       {"PD2", "PA0", "PE3", "PB1", "PA6", "PF0", "PB7", "PC6", "PA3", "PE7"},
       {"PA4", "PF1", "PB6", "PE0"},
       {"PD6", "PA1", "PC7"},
       "PC4"},
  };
  return chips;
}

struct stProtocolCase {
  std::string name;
  std::string protocol;  // a standard protocol's name, or "USER_DEF"
  std::uint32_t address = 0;
  int duty = 3;
  int frequencyKhz = 0;
  fw::stUserDefProtocol userDef;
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
  // Manchester with boot data, bit 0 a space then a mark, a 12-bit command between a 16-bit
  // constant code and a negative one; the data again while held.
  fw::stUserDefProtocol data;
  data.coding = fw::Coding::Manchester;
  data.halfBitUs = 450;
  data.bit0MarkFirst = false;
  data.boot = fw::BootCode::Data;
  data.bootData = "011";
  data.repeat = fw::RepeatCode::Data;
  data.repeatPeriodMs = 100;
  data.commandBits = 12;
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

std::vector<stCase> Cases() {
  std::vector<stCase> cases;
  for (const stProtocolCase& protocol : ProtocolCases())
    for (fw::Keypad keypad : {fw::Keypad::Step, fw::Keypad::MatrixWithVss})
      for (std::size_t chip = 0; chip < Chips().size(); ++chip) {
        const bool step = keypad == fw::Keypad::Step;
        cases.push_back({protocol, keypad, Chips()[chip], (chip + (step ? 0 : 1)) % 2 == 0, step});
      }
  return cases;
}

std::string CaseName(const stCase& c) {
  return c.protocol.name + (c.keypad == fw::Keypad::Step ? "_Step_" : "_MatrixVss_") + c.chip.family +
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
  remote.name = "R";
  remote.chip = c.chip.chip;
  remote.package = c.chip.package;
  remote.protocol = c.protocol.protocol;
  remote.address = c.protocol.address;
  remote.frequencyKhz = c.protocol.frequencyKhz;
  remote.duty = c.protocol.duty;
  remote.userDef = c.protocol.userDef;
  remote.keypad = c.keypad;
  if (c.keypad == fw::Keypad::Step) {
    remote.lines = c.chip.stepLines;
  } else {
    remote.columns = c.chip.columns;
    remote.rows = c.chip.rows;
  }
  remote.led = c.led;
  if (c.led) remote.ledPin = c.chip.ledPin;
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

// Frames: pulses apart by more than the longest space a frame of the protocol holds.
std::vector<stSentFrame> FramesOf(const std::vector<fw::stIrPulse>& pulses, const stDescription& desc) {
  double longest = 0;
  for (const auto* frames : {&desc.press, &desc.repeat})
    for (const fwrt::Frame& frame : *frames)
      for (const fwrt::stItem& item : frame) longest = std::max(longest, item.space);
  const fwrt::stCoding& c = desc.coding;
  longest = std::max({longest, c.oneSpace, c.zeroSpace, c.space, 4 * c.half});
  std::vector<stSentFrame> frames;
  for (std::size_t i = 0; i < pulses.size(); ++i) {
    if (frames.empty() || pulses[i - 1].spaceUs > 1.5 * longest + 1000)
      frames.push_back({i, i, pulses[i].startUs, 0});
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
  void Take(const stFrameRead& read) {
    share = std::max(share, read.worstShare);
    us = std::max(us, read.worstUs);
  }
};

bool OnWakePort(const std::string& pin) { return pin.size() == 3 && (pin[1] == 'A' || pin[1] == 'B'); }

// A key the chip sees fall while it sleeps: a step keypad's key to VSS, a matrix key on its row.
bool WakesByPin(const fw::stKeyWire& key, fw::Keypad keypad) {
  if (keypad == fw::Keypad::Step) return key.lineB == "VSS" && OnWakePort(key.lineA);
  return key.lineB != "VSS" && OnWakePort(key.lineB);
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

  // Presses the key, holds it for its press's frames and `repeats` groups of the repeat's, and
  // releases it.
  void HoldFor(const fw::stKeyWire& key, int repeats) {
    const double down = run->NowUs() + 20000;
    run->PressAt(down, key);
    double up = down + 100000;
    if (run->RunUntilLit(down + 80000)) {
      const double start = run->NowUs();
      double slot = desc.periodMs * 1000;
      if (desc.periodFromEnd) {  // the first frame's end: the period runs from there
        run->RunUntil(start + desc.periodMs * 1000);
        slot += FramesOf(run->Record().pulses, desc).back().endUs - start;
      }
      const double slots =
          static_cast<double>(desc.press.size() + (Repeats() ? repeats * desc.repeat.size() : 0)) - 0.5;
      up = start + (Repeats() ? slots * slot : 150000);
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
  void CheckCounting(const fw::stRunRecord& record, const stPress& press, double firstMarkUs,
                     const std::string& where);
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

const fw::stHaltRecord* HaltAt(const fw::stRunRecord& record, double us, double hz) {
  for (const fw::stHaltRecord& halt : record.halts) {
    const double halted = halt.halted * 1e6 / hz;
    const double woke = halt.woke == fw::kNever ? 1e18 : halt.woke * 1e6 / hz;
    if (halted <= us && us <= woke) return &halt;
  }
  return nullptr;
}

bool LedLitThrough(const fw::stRunRecord& record, double fromUs, double toUs) {
  fw::PinLevel level = record.led.front().level;
  for (const fw::stPinChange& change : record.led) {
    const double at = change.time * 1e6 / record.systemClockHz;
    if (at <= fromUs) {
      level = change.level;
      continue;
    }
    if (at >= toUs) break;
    if (change.level != fw::PinLevel::kHigh) return false;
  }
  return level == fw::PinLevel::kHigh;
}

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
  CheckCounting(record, press, mine.front().startUs, where);
  fwrt::stFieldValues values;
  values.address = remote.address;
  values.command = static_cast<std::uint32_t>(press.key.code);
  values.toggle = toggle;
  values.previewBits = PreviewBits(made.preview, press.key.code);
  CheckFrames(record, press, mine, values, worst, where);
  CheckPowerDown(record, press, mine.back().endUs, where);
  if (mine.size() >= desc.press.size()) {
    SCOPED_TRACE(where);
    CheckAnalysed(record, mine, press.key.code, toggle);
  }
}

// The key counts after 10 ms down, and at most 30 ms after the chip can see it (at once, or when
// the watchdog wakes it).
void GeneralRoundTrip::CheckCounting(const fw::stRunRecord& record, const stPress& press, double firstMarkUs,
                                     const std::string& where) {
  const double hz = record.systemClockHz;
  const fw::stHaltRecord* asleep = HaltAt(record, press.downUs, hz);
  double seen = press.downUs;
  if (asleep) {
    seen = asleep->woke * 1e6 / hz;
    if (WakesByPin(press.key, remote.keypad)) {
      EXPECT_TRUE(asleep->cause == fw::WakeCause::kPin) << where << ": the key does not wake the chip";
    }
  }
  EXPECT_GE(firstMarkUs - press.downUs, kConfirmMinUs) << where << ": sent before the key was down 10 ms";
  EXPECT_LE(firstMarkUs - seen, kConfirmMaxUs)
      << where << ": sent more than 30 ms after the chip saw the key";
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
                        kTimingShare, kTimingFloorUs);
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
    due = (desc.periodFromEnd ? frame.endUs : frame.startUs) + desc.periodMs * 1000;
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
    EXPECT_FALSE(LedLitThrough(record, halted, halted + 1)) << where << ": the key LED is lit in power-down";
  }
}

// The program's analyser reads a press's frames as the project's protocol, address and key code.
void GeneralRoundTrip::CheckAnalysed(const fw::stRunRecord& record, const std::vector<stSentFrame>& sent,
                                     int code, int toggle) {
  const std::size_t first = sent.front().first;
  const std::size_t pressEnd = sent[desc.press.size() - 1].last;
  const fw::stAnalysed decoded = fw::Analyse(record.pulses, first, pressEnd - first + 1);
  EXPECT_EQ(decoded.frameKind, desc.frameKind) << "the analyser's frame kind";
  if (desc.frameKind != 15) {
    EXPECT_EQ(decoded.address, static_cast<int>(remote.address)) << "the analyser's address";
    EXPECT_EQ(decoded.command, code) << "the analyser's command";
    if (desc.frameKind == 3 || desc.frameKind == 4) {
      EXPECT_EQ(decoded.toggle, toggle) << "the analyser's toggle";
    }
    if (desc.frameKind == 8) {
      EXPECT_EQ(decoded.extraField, 3) << "the analyser's sub code";
    }
    return;
  }
  // A user-defined frame: the analyser's bits are those the description reads (it takes a mark
  // then a space for a 1 in bi-phase).
  fwrt::stFieldValues values;
  values.toggle = toggle;
  values.previewBits = PreviewBits(made.preview, code);
  const stFrameRead read = fwrt::ReadFrame(desc, desc.press.front(),
                                           fwrt::LevelsOf(record.pulses, first, pressEnd), values, 1, 1e9);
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
  // Asleep, the watchdog wakes the chip every 32 ms for the keys no pin edge tells.
  for (const fw::stHaltRecord& halt : record.halts) {
    if (halt.cause != fw::WakeCause::kWatchdog) continue;
    EXPECT_NEAR((halt.woke - halt.halted) * 1e6 / record.systemClockHz, 32000, 200)
        << "the watchdog's wake-up at " << halt.woke * 1e6 / record.systemClockHz << " us";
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
      toggle = toggle < 0 ? (desc.frameKind == 15 ? remote.userDef.toggleStart : 0) : 1 - toggle;
    CheckPress(record, frames, i, toggle, worst);
  }
  std::cout << "[ timing ] " << CaseName(GetParam()) << ": largest deviation " << worst.share * 100 << " % ("
            << worst.us << " us), period off by up to " << worst.periodUs << " us" << std::endl;
}

// Every key of the keypads reads as its entry of the key-command table, none as 0FFH (one protocol
// reads the keys for all).
class GeneralKeyScan : public GeneralRoundTrip {};

TEST_P(GeneralKeyScan, ScansEveryKeyOfItsKeypad) {
  ASSERT_TRUE(run->Simulator().RunUntilHalt(run->Simulator().Microseconds(100000)));
  fw::CFirmwareRun& firmware = run->Firmware();
  EXPECT_EQ(firmware.Call("KEY_SCAN", 0), 0xFF) << "no key down";
  for (const fw::stKeyWire& key : made.keys) {
    run->Simulator().Press(key.lineA, key.lineB);
    EXPECT_EQ(firmware.Call("KEY_SCAN", 0), key.index) << key.lineA << "-" << key.lineB;
    run->Simulator().Release(key.lineA, key.lineB);
  }
  EXPECT_EQ(firmware.Call("KEY_SCAN", 0), 0xFF) << "every key up";
  EXPECT_TRUE(run->Record().diagnostics.empty());
}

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
  const std::size_t perProtocol = all.size() / ProtocolCases().size();
  std::vector<stCase> cases;
  for (std::size_t first = 0, turn = 0; first < all.size(); first += perProtocol, ++turn) {
    stCase c = all[first + turn % perProtocol];
    c.codeType = 1;
    cases.push_back(c);
  }
  return cases;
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
INSTANTIATE_TEST_SUITE_P(Conditional, GeneralRoundTrip, ::testing::ValuesIn(ConditionalCases()), NameOf);
INSTANTIATE_TEST_SUITE_P(Install, ConditionalCode, ::testing::ValuesIn(ConditionalCases()), NameOf);

}  // namespace
