// A general remote's firmware, made as the Output command makes it and run
// from reset on the simulated board, sends what its project defines: every
// standard protocol and the user-defined one in several layouts (pulse and
// Manchester coding, each repeat form), on a chip of each family, with a step
// keypad and a matrix with its VSS row.
//
// Each case holds its first key for the press's frames and two repeats, then
// gives a press too short to count, then holds a key in between and the last
// key. Every frame is read by the protocol's description (FrameSpec.h): its
// bits against the send preview's for the key, every mark and space within
// 3 % (or 10 us) of its value, the carrier and its duty; the frames follow at
// the protocol's period in the protocol's repeat form while the key is held
// and stop when it is released; the program's analyser reads the press's
// frames as the project's protocol, address and key code. Nothing goes out
// without a key, a key counts after 10 to 30 ms down, the chip sleeps within
// 50 ms once the key is up and a key wakes it again, the key LED is lit while
// a frame goes out, and the simulator meets no fault of the program.
#include "Combinations.h"
#include "FrameSpec.h"
#include "GeneralOutput.h"
#include "RemoteRun.h"
#include "SignalAnalysis.h"
#include "TempDir.h"

#include "protocol/SendPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using fwrt::stFrameRead;
using fwrt::stProtocolSpec;

constexpr double kTimingShare = 0.03;     // a mark or space within 3 % of its value,
constexpr double kTimingFloorUs = 10;     // or 10 us
constexpr double kCarrierShare = 0.01;    // the carrier within 1 % of the page's frequency
constexpr double kPeriodShare = 0.01;     // frames a period apart within 1 %, or
constexpr double kPeriodFloorUs = 500;    // half a millisecond
constexpr double kConfirmMinUs = 10000;   // a key counts after 10 ms down,
constexpr double kConfirmMaxUs = 30000;   // at most 30 ms after the chip can see it
constexpr double kSleepWithinUs = 50000;  // power-down within 50 ms of the key's release
constexpr double kShortPressUs = 8000;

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
      {"QK52",
       "QK52A140",
       "48 LQFP",
       {"PD2", "PA0", "PE3", "PB1"},
       {"PA4", "PF1", "PB6"},
       {"PD6", "PA1"},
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

std::vector<stProtocolCase> ProtocolCases() {
  std::vector<stProtocolCase> cases = {
      Standard("NEC", 0xA6, 3),    Standard("NEC_EXT", 0x12C5, 4), Standard("RC5", 0x15, 4),
      Standard("RC6", 0xC3, 3),    Standard("JVC", 0x3B, 3),       Standard("SHARP", 0x13, 3),
      Standard("SIRC12", 0x1A, 2), Standard("NRC17", 0x9, 3),      Standard("M50560", 0x6D, 4),
      Standard("RECS80", 0x5, 3),  Standard("RCA", 0xA, 3),
  };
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
  data.bootData = "101";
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
  return c.protocol.name + (c.keypad == fw::Keypad::Step ? "_Step_" : "_MatrixVss_") + c.chip.family;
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
  remote.codes = CodesFor(fw::KeyCount(remote), CommandBitsOf(c));
  return remote;
}

stProtocolSpec SpecOf(const stCase& c, const std::string& folder) {
  if (c.protocol.protocol != "USER_DEF") return fwrt::StandardSpec(c.protocol.protocol);
  stProtocolSpec spec;
  std::string problem;
  if (!fwrt::UserDefinedSpec(folder, spec, problem)) ADD_FAILURE() << problem;
  return spec;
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
std::vector<stSentFrame> FramesOf(const std::vector<fw::stIrPulse>& pulses, const stProtocolSpec& spec) {
  double longest = 0;
  for (const auto* frames : {&spec.press, &spec.repeat})
    for (const fwrt::Frame& frame : *frames)
      for (const fwrt::stItem& item : frame) longest = std::max(longest, item.space);
  const fwrt::stCoding& c = spec.coding;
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
    spec = SpecOf(c, made.folder);
    run = std::make_unique<fw::CRemoteRun>(remote, made);
    ASSERT_TRUE(run->Built()) << made.folder << ":\n" << run->BuildReport();
  }
  void TearDown() override {
    if (made.ok && !HasFailure()) fs::remove_all(made.folder);
  }

  bool Repeats() const { return !spec.repeat.empty(); }
  // The press's frame that carries the key's command.
  std::size_t KeyFrame() const {
    std::size_t found = 0;
    for (std::size_t n = 0; n < spec.press.size(); ++n)
      for (const fwrt::stItem& item : spec.press[n])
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
      double slot = spec.periodMs * 1000;
      if (spec.periodFromEnd) {  // the first frame's end: the period runs from there
        run->RunUntil(start + spec.periodMs * 1000);
        slot += FramesOf(run->Record().pulses, spec).back().endUs - start;
      }
      const double slots =
          static_cast<double>(spec.press.size() + (Repeats() ? repeats * spec.repeat.size() : 0)) - 0.5;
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
  void CheckAnalysed(const fw::stRunRecord& record, const std::vector<stSentFrame>& sent, int code,
                     int toggle);

  testsupport::TempDir dir;
  fw::stGeneralRemote remote;
  fw::stMadeOutput made;
  stProtocolSpec spec;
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

  // The key counts after 10 ms down, and at most 30 ms after the chip can see it.
  const double hz = record.systemClockHz;
  const fw::stHaltRecord* asleep = HaltAt(record, press.downUs, hz);
  double seen = press.downUs;
  if (asleep) {
    seen = asleep->woke * 1e6 / hz;
    if (WakesByPin(press.key, remote.keypad))
      EXPECT_EQ(asleep->cause, fw::WakeCause::kPin) << where << ": the key does not wake the chip";
  }
  const double firstMark = mine.front().startUs;
  EXPECT_GE(firstMark - press.downUs, kConfirmMinUs) << where << ": sent before the key was down 10 ms";
  EXPECT_LE(firstMark - seen, kConfirmMaxUs) << where << ": sent more than 30 ms after the chip saw the key";

  // Each frame in turn: the press's, then the repeat's, a period apart while the key is held.
  const fwrt::stFieldValues values = [&] {
    fwrt::stFieldValues v;
    v.address = remote.address;
    v.command = static_cast<std::uint32_t>(press.key.code);
    v.toggle = toggle;
    v.previewBits = PreviewBits(made.preview, press.key.code);
    return v;
  }();
  double nextDue = 0;
  // A frame that starts a group: the press's frames, then each time the repeat's.
  const auto startsGroup = [&](std::size_t n) {
    if (n == 0) return true;
    return Repeats() && n >= spec.press.size() && (n - spec.press.size()) % spec.repeat.size() == 0;
  };
  for (std::size_t n = 0; n < mine.size(); ++n) {
    const stSentFrame& frame = mine[n];
    const std::string which = where + ", frame " + std::to_string(n);
    if (n >= spec.press.size() && !Repeats()) {
      ADD_FAILURE() << which << ": sent while held, the protocol has no repeat";
      break;
    }
    const fwrt::Frame& expected =
        n < spec.press.size() ? spec.press[n] : spec.repeat[(n - spec.press.size()) % spec.repeat.size()];
    const stFrameRead read =
        fwrt::ReadFrame(spec, expected, fwrt::LevelsOf(record.pulses, frame.first, frame.last), values,
                        kTimingShare, kTimingFloorUs);
    worst.Take(read);
    if (n == KeyFrame()) {
      std::string data;
      for (const fwrt::stFieldRead& field : read.fields)
        if (values.previewBits.count(field.source)) data += field.bits;
      EXPECT_EQ(data, PreviewFrame(made.preview, press.key.code))
          << which << ": not the send preview's frame";
    }
    EXPECT_TRUE(read.ok) << which << ": " << read.problem << "\n  sent: "
                         << fw::DescribePulses(record.pulses, frame.first, frame.last - frame.first + 1);
    if (n > 0)
      EXPECT_NEAR(frame.startUs, nextDue, std::max(kPeriodShare * spec.periodMs * 1000, kPeriodFloorUs))
          << which << ": not a period after the frame before";
    nextDue = (spec.periodFromEnd ? frame.endUs : frame.startUs) + spec.periodMs * 1000;
    if (startsGroup(n))
      EXPECT_LT(frame.startUs, press.upUs + 12000) << which << ": sent after the key was released (frames at "
                                                   <<
          [&] {
            std::ostringstream text;
            for (const stSentFrame& f : mine) text << f.startUs << "-" << f.endUs << " ";
            return text.str();
          }() << ")";
    if (record.led.empty()) continue;
    EXPECT_TRUE(LedLitThrough(record, frame.startUs, frame.endUs)) << which << ": the key LED is not lit";
  }
  if (getenv("OLV_RT_DUMP")) {
    std::cout << where << ":";
    for (const stSentFrame& f : mine) std::cout << " " << f.startUs / 1000 << "-" << f.endUs / 1000;
    std::cout << " up " << press.upUs / 1000 << "\n";
  }
  // The last group is whole, and every period the key was held through has its frame.
  EXPECT_TRUE(startsGroup(mine.size()) || (!Repeats() && mine.size() == spec.press.size()))
      << where << ": " << mine.size() << " frames, the last group not whole";
  if (Repeats() && mine.size() >= spec.press.size())
    EXPECT_GT(nextDue, press.upUs) << where << ": the key was still down when its next frame was due";

  // Power-down within 50 ms of the release (or of the last frame's end).
  const double quiet = std::max(press.upUs, mine.back().endUs);
  const auto halt = std::find_if(record.halts.begin(), record.halts.end(),
                                 [&](const fw::stHaltRecord& h) { return h.halted * 1e6 / hz >= quiet; });
  ASSERT_NE(halt, record.halts.end()) << where << ": no power-down after the release";
  EXPECT_LE(halt->halted * 1e6 / hz - quiet, kSleepWithinUs) << where << ": power-down too late";
  if (!record.led.empty())
    EXPECT_FALSE(LedLitThrough(record, halt->halted * 1e6 / hz, halt->halted * 1e6 / hz + 1))
        << where << ": the key LED is lit in power-down";
}

void GeneralRoundTrip::CheckAnalysed(const fw::stRunRecord& record, const std::vector<stSentFrame>& sent,
                                     int code, int toggle) {
  const std::size_t first = sent.front().first;
  const std::size_t pressEnd = sent[spec.press.size() - 1].last;
  const fw::stAnalysed decoded = fw::Analyse(record.pulses, first, pressEnd - first + 1);
  EXPECT_EQ(decoded.frameKind, spec.frameKind) << "the analyser's frame kind";
  if (spec.frameKind != 15) {
    EXPECT_EQ(decoded.address, static_cast<int>(remote.address)) << "the analyser's address";
    EXPECT_EQ(decoded.command, code) << "the analyser's command";
    if (spec.frameKind == 3 || spec.frameKind == 4)
      EXPECT_EQ(decoded.toggle, toggle) << "the analyser's toggle";
    if (spec.frameKind == 8) EXPECT_EQ(decoded.extraField, 3) << "the analyser's sub code";
    return;
  }
  // A user-defined frame: the analyser's bits are those the description reads (it takes a mark
  // then a space for a 1 in bi-phase).
  fwrt::stFieldValues values;
  values.toggle = toggle;
  values.previewBits = PreviewBits(made.preview, code);
  const stFrameRead read = fwrt::ReadFrame(spec, spec.press.front(),
                                           fwrt::LevelsOf(record.pulses, first, pressEnd), values, 1, 1e9);
  std::string bits, analysed;
  const bool inverted = spec.coding.kind == fwrt::Coding::Biphase && !spec.coding.oneMarkFirst;
  for (const fwrt::stFieldRead& field : read.fields)
    for (char bit : field.bits) bits += inverted ? static_cast<char>('0' + '1' - bit) : bit;
  for (bool bit : decoded.bits) analysed += bit ? '1' : '0';
  EXPECT_EQ(analysed, bits) << "the analyser's bits";
  EXPECT_EQ(decoded.style, spec.coding.kind == fwrt::Coding::Biphase ? 2 : 1) << "the analyser's coding";
  EXPECT_EQ(decoded.stopBit, spec.coding.kind == fwrt::Coding::PulseDistance) << "the analyser's stop bit";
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

  run->RunUntil(60000);
  EXPECT_TRUE(run->Simulator().Halted()) << "no power-down after reset without a key";
  HoldFor(firstKey, 2);
  ShortPress(middleKey);
  HoldFor(middleKey, 0);
  HoldFor(lastKey, 1);

  const fw::stRunRecord record = run->Record();
  EXPECT_TRUE(record.lastMarkEnded) << "the IR LED is still lit";
  for (const fw::stDiagnostic& diagnostic : record.diagnostics)
    ADD_FAILURE() << "fault at " << std::hex << diagnostic.romAddress << std::dec << " (" << diagnostic.count
                  << "x): " << diagnostic.text;
  for (const fw::stIrPulse& pulse : record.pulses) {
    ASSERT_GT(pulse.carrierPeriod, 0) << "the LED lit without a carrier at " << pulse.startUs << " us";
    const double khz = 8000.0 / pulse.carrierPeriod;
    const double pageKhz = remote.frequencyKhz > 0 ? remote.frequencyKhz : spec.carrierKhz;
    ASSERT_NEAR(khz, pageKhz, kCarrierShare * pageKhz) << "the carrier at " << pulse.startUs << " us";
    ASSERT_EQ(pulse.carrierActive, std::lround(pulse.carrierPeriod / double(remote.duty)))
        << "the carrier's duty at " << pulse.startUs << " us is not 1/" << remote.duty;
  }
  const std::vector<stSentFrame> frames = FramesOf(record.pulses, spec);
  if (!frames.empty()) EXPECT_GE(frames.front().startUs, presses.front().downUs) << "sent without a key";

  stWorst worst;
  int toggle = -1;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    // The toggle bit flips with every press that counts (the user-defined one starts as set).
    if (presses[i].counts)
      toggle = toggle < 0 ? (spec.frameKind == 15 ? remote.userDef.toggleStart : 0) : 1 - toggle;
    CheckPress(record, frames, i, toggle, worst);
  }
  std::vector<stSentFrame> firstPress;
  for (const stSentFrame& frame : frames)
    if (frame.startUs < presses[1].downUs) firstPress.push_back(frame);
  if (firstPress.size() >= spec.press.size())
    CheckAnalysed(record, firstPress, firstKey.code, spec.frameKind == 15 ? remote.userDef.toggleStart : 0);

  std::cout << "[ timing ] " << CaseName(GetParam()) << ": largest deviation " << worst.share * 100 << " % ("
            << worst.us << " us)" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Install, GeneralRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<stCase>& info) { return CaseName(info.param); });

}  // namespace
