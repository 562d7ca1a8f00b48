// LCD remotes round trip (maker brand): a project opened in the main window,
// walked forward with Next through every page of its flow and output; the
// firmware folder built for the host and run from power-on (LcdRun.h); keys
// pressed as a user does; after each, what it sent and what the LCD shows
// against the project's own model (LcdRemoteModel.h), computed from the saved
// project file and the install's protocol data, not from the generated files.
//
// The cases: the two LCD examples, and on each LCD chip of each LCD kind a
// project of tests/firmware/host/lcd_round_trip_projects.py (value codes in
// another order than their values, the LCD on SEG pins in any order, a second
// group, connect codes, matrices, step keypads and the touch chip's touch keys,
// a backlight, the clock and the battery).
//
// The script: from power-on, the display of the power-off state and the chip
// halted; a key with no action while off does nothing; the power key; where the
// clock shows, the clock set with the Time set key as placed (held with
// press-and-hold, clicked without) and the temperature keys; every mode, the
// temperature up and down, every fan speed, each user-defined function and
// option twice; on a matrix or touch keys, the mode and the fan pressed together
// (without two-key actions: the lower-numbered one's frame alone); the fan pressed while
// the temperature's frame goes out; the temperature key held (it repeats its
// frame while held with press-and-hold, sends one frame without); the power off;
// the dead key again; the supply stepped across the battery's levels. Each press
// lasts 60 ms and comes at a moment the script does not choose (after an idle
// time of 0 to 80 ms: the chip's halts, polls and ticks fall anywhere in it), so
// that keys between two lines of a step keypad and touch keys are found by the
// keypad's poll, the others by their pin's edge. After each: the first frame
// within 40 ms of the press (of the end of the gap a receiver sees after the
// frame going out: twice its longest space, 10 ms at least), each transmission
// equals the model's frame bit for bit and time for time at the carrier, the LCD
// lights exactly the model's segments (the signal while sending), the chip
// halts when idle. The backlight lights at each press and
// goes dark its time after the last one, the same time each time; the simulator
// reports no fault and the watchdog resets nothing. The firmware drives the
// circuit the diagram draws (the IR output's pin and driver, the LCD's drive
// type: the touch chip's R type), and every setting the pages write twice is
// written equal. On one chip of each family (QK37A170, QK52A150) each REM pin
// the key page offers is chosen in turn and its folder sends the power key's
// frame on it.
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/PinParts.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "FlowWalker.h"
#include "HostBuild.h"
#include "LcdDefines.h"
#include "LcdRemoteModel.h"
#include "LcdRun.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr double kMs = 1000;
// The most of its time an idle chip is awake (the watchdog's wake-ups, the touch scan).
constexpr double kAwake = 0.05;

struct stTripCase {
  std::string kind;     // "LCD_Simple" or "LCD_Standard"
  std::string mcu;      // empty for an example
  std::string example;  // the example's name, or empty
};

void PrintTo(const stTripCase& trip, std::ostream* out) {
  *out << (trip.example.empty() ? trip.kind + " " + trip.mcu : trip.example);
}

std::string TestName(const stTripCase& trip) {
  std::string name =
      trip.example.empty() ? (trip.kind == "LCD_Simple" ? "Simple_" : "Standard_") + trip.mcu : trip.example;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The examples, then each chip of both kinds (the kinds' chip files).
std::vector<stTripCase> TripCases() {
  std::vector<stTripCase> cases = {{"LCD_Simple", "", "LCD_Simple_Remote"},
                                   {"LCD_Standard", "", "LCD_Standard_Remote"}};
  for (const char* kind : {"LCD_Simple", "LCD_Standard"}) {
    wxArrayString inis;
    wxDir::GetAllFiles(
        platform::JoinPath(OLV_SOURCE_DIR, wxString("install/RemoteControlSetting/") + kind + "/IC"), &inis,
        "*.ini", wxDIR_FILES);
    inis.Sort();
    for (const wxString& ini : inis) cases.push_back({kind, wxFileName(ini).GetName().ToStdString(), ""});
  }
  return cases;
}

std::string Quoted(const wxString& text) { return "'" + text.ToStdString() + "'"; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  return pclose(pipe);
}

std::string Bits(long value, int bits) {
  std::string text;
  for (int bit = bits - 1; bit >= 0; --bit) text += (value >> bit & 1) ? '1' : '0';
  return text.empty() ? "-" : text;
}

// ---------------------------------------------------------------------------
// A transmission against the model's

bool Near(double seen, double expected) {
  return std::fabs(seen - expected) <= std::max(0.04 * expected, 40.0);
}

// A field of a transmission read at the model's place: each bit by its space.
struct stSentField {
  std::string name;  // "group <n> <block>"
  int bits = 0;
  long value = 0;
  long model = 0;
  bool whole = true;
};

std::vector<stSentField> SentFields(const fw::stIrFrame& seen, const fw::CLcdRemoteModel& model,
                                    const fw::stAirState& state) {
  const fw::stAirTiming& timing = model.Timing();
  const std::vector<fw::stModelGroup> groups = model.Frame(state);
  std::vector<stSentField> fields;
  std::size_t at = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    at += g > 0 ? 3 : 2;  // the pause and the lead code
    for (std::size_t f = 0; f <= groups[g].fields.size(); ++f) {
      if (timing.connect && groups[g].connectBefore == static_cast<int>(f)) at += 2;
      if (f == groups[g].fields.size()) break;
      const fw::stModelField& field = groups[g].fields[f];
      stSentField sent{"group " + std::to_string(g + 1) + " " + field.name, field.bits, 0,
                       field.value & ((1L << field.bits) - 1), true};
      for (int n = 0; n < field.bits; ++n, at += 2) {
        if (at + 1 >= seen.times.size()) {
          sent.whole = false;
          continue;
        }
        const double space = seen.times[at + 1];
        const bool one = std::fabs(space - timing.bit1Space) < std::fabs(space - timing.bit0Space);
        if (one) sent.value |= 1L << (timing.msbFirst ? field.bits - 1 - n : n);
      }
      fields.push_back(sent);
    }
    at += 1;  // the stop mark
  }
  return fields;
}

// "" when the transmission is the model's frame of `state`; else what differs: each field whose bits
// differ, and the first mark or space off its time.
std::string CompareFrame(const fw::stIrFrame& seen, const fw::CLcdRemoteModel& model,
                         const fw::stAirState& state) {
  std::ostringstream out;
  const fw::stAirTiming& timing = model.Timing();
  if (seen.steady) out << "  a mark without carrier\n";
  if (std::fabs(seen.carrierKhz - timing.carrierKhz) > 0.01 * timing.carrierKhz)
    out << "  carrier " << seen.carrierKhz << " kHz, the model's " << timing.carrierKhz << "\n";
  if (std::fabs(seen.duty - timing.duty) > 0.02)
    out << "  duty " << seen.duty << ", the model's " << timing.duty << "\n";
  for (const stSentField& field : SentFields(seen, model, state))
    if (!field.whole || field.value != field.model)
      out << "  " << field.name << ": sent " << (field.whole ? Bits(field.value, field.bits) : "(cut)")
          << ", the model's " << Bits(field.model, field.bits) << "\n";
  const std::vector<fw::stModelTime> times = model.Times(state);
  if (seen.times.size() != times.size())
    out << "  " << seen.Marks() << " marks, the model's " << (times.size() + 1) / 2 << "\n";
  for (std::size_t n = 0; n < std::min(seen.times.size(), times.size()); ++n)
    if (!Near(seen.times[n], times[n].us)) {
      out << "  " << times[n].what << ": " << seen.times[n] << " us, the model's " << times[n].us << " us\n";
      break;
    }
  return out.str();
}

// A transmission's fields as sent, by the model's layout.
std::string DescribeFrame(const fw::stIrFrame& seen, const fw::CLcdRemoteModel& model,
                          const fw::stAirState& state) {
  std::ostringstream out;
  for (const stSentField& field : SentFields(seen, model, state))
    out << " " << field.name.substr(field.name.find(' ', 6) + 1) << "="
        << (field.whole ? Bits(field.value, field.bits) : "(cut)");
  return out.str();
}

std::string SegmentText(const fw::stSegment& segment) {
  return "SEG" + std::to_string(segment.seg) + "/COM" + std::to_string(segment.com);
}

// "" when exactly the model's segments are lit; else those lit or dark against it.
std::string CompareLcd(const std::vector<fw::stSegment>& lit, const std::vector<fw::stLitCell>& model) {
  std::ostringstream out;
  auto contains = [](const std::vector<fw::stSegment>& list, const fw::stSegment& segment) {
    return std::find(list.begin(), list.end(), segment) != list.end();
  };
  std::vector<fw::stSegment> expected;
  for (const fw::stLitCell& cell : model) {
    expected.push_back(cell.segment);
    if (!contains(lit, cell.segment))
      out << "  " << SegmentText(cell.segment) << " dark, " << cell.function << " lights it\n";
  }
  for (const fw::stSegment& segment : lit)
    if (!contains(expected, segment)) out << "  " << SegmentText(segment) << " lit, the model has it dark\n";
  return out.str();
}

// ---------------------------------------------------------------------------
// The script on a running firmware

// A key's first frame starts within this of its press (or of the end of the gap after the frame that
// was going out when it was pressed).
constexpr double kFirstFrameMs = 40;
// A press lasts this long.
constexpr double kPressMs = 60;

class CTrip {
 public:
  CTrip(fw::CLcdRun& run, const fw::CLcdRemoteModel& model, double supplyVolts, const fw::Defines& keyScan,
        std::uint32_t seed)
      : m_run(run),
        m_model(model),
        m_state(model.Initial()),
        m_supply(supplyVolts),
        m_holdStart(static_cast<double>(fw::stLcdFolder::Number(keyScan, "HOLD_START", 0))),
        m_holdRepeat(static_cast<double>(fw::stLcdFolder::Number(keyScan, "HOLD_REPEAT", 0))),
        m_random(seed) {
    if (!model.BacklightPin().empty()) m_run.Simulator().WatchPin(model.BacklightPin());
  }

  fw::Clock Ms(double ms) const { return m_run.Simulator().Microseconds(ms * kMs); }
  double MsOf(fw::Clock clock) const { return m_run.Simulator().ToMicroseconds(clock) / kMs; }
  const std::vector<fw::Clock>& Presses() const { return m_presses; }
  const std::vector<int>& KeysPressed() const { return m_keysPressed; }
  // The latest a click's first frame started after its press, and a key's pressed while a frame went
  // out after that frame's end.
  double LatestFirstFrame() const { return m_latestFirstFrame; }
  double LatestAfterFrame() const { return m_latestAfterFrame; }

  // From power-on: no frame, the power-off display, the chip halted.
  void Start() {
    m_run.RunFor(1000 * kMs);
    Check("power-on", {}, m_run.Now() - Ms(1000), m_state);
  }

  // A click at a moment the script does not choose (after an idle time of 0 to 80 ms, in which the
  // chip's polls, ticks and halts fall anywhere): the key down for 60 ms. Then the frames and the
  // display of the model's next state; the first frame within 40 ms of the press.
  void Click(int key, const std::string& what) {
    m_run.RunFor(Idle());
    const fw::Clock from = m_run.Now();
    Down(key);
    m_run.RunFor(kPressMs * kMs);
    Up(key);
    m_run.RunFor(900 * kMs);
    std::vector<fw::stAirState> expected;
    fw::stAirState next = m_state;
    if (m_model.Press(key, false, next)) expected.push_back(next);
    ExpectFirstFrameInTime(what, expected, from);
    Check(what, expected, from, next);
  }

  // Two keys pressed at once for 150 ms and released at once. Without two-key actions: the
  // lower-numbered one's click alone (docs/chip-reference.md, section 13).
  void ClickTogether(int first, int second, const std::string& what) {
    m_run.RunFor(Idle());
    const fw::Clock from = m_run.Now();
    Down(first);
    Down(second);
    m_run.RunFor(150 * kMs);
    Up(first);
    Up(second);
    m_run.RunFor(900 * kMs);
    std::vector<fw::stAirState> expected;
    fw::stAirState next = m_state;
    if (m_model.Press(std::min(first, second), false, next)) expected.push_back(next);
    ExpectFirstFrameInTime(what, expected, from);
    Check(what, expected, from, next);
  }

  // The supply at `volts`: the display of the state with the battery at that supply, after the time
  // base's next tick has refreshed it.
  void Supply(double volts, const std::string& what) {
    m_supply = volts;
    m_run.Simulator().SetSupply(volts);
    m_run.RunFor(1100 * kMs);
    Check(what, {}, m_run.Now() - Ms(1100), m_state);
  }

  // A key pressed for 60 ms while the frame of a key pressed before it goes out, after that key's
  // release as its frame starts (two keys down at once are a two-key press; on a step keypad with
  // its VSS line they cannot be told from other keys): the frames of both, the second's within
  // 40 ms of the first's end and a pause a receiver sees after it.
  void ClickWhileSending(int first, int second, const std::string& what) {
    m_run.RunFor(Idle());
    const fw::Clock from = m_run.Now();
    Down(first);
    const std::size_t before = m_run.Simulator().IrBursts().size();
    for (int n = 0; n < 200 && m_run.Simulator().IrBursts().size() == before; ++n) m_run.RunFor(0.25 * kMs);
    const fw::Clock started = m_run.Now();
    m_run.RunFor(1 * kMs);
    Up(first);
    // Pressed at a moment of the rest of the frame, at least 5 ms before its end.
    const double left = std::max(0.0, MsOf(started + Ms(FrameMs()) - m_run.Now()) - 7);
    m_run.RunFor((1 + static_cast<double>(m_random() % 1000) / 1000 * left) * kMs);
    const fw::Clock secondPressed = m_run.Now();
    Down(second);
    m_run.RunFor(kPressMs * kMs);
    Up(second);
    m_run.RunFor(1500 * kMs);
    std::vector<fw::stAirState> expected;
    fw::stAirState next = m_state;
    if (m_model.Press(first, false, next)) expected.push_back(next);
    if (m_model.Press(second, false, next)) expected.push_back(next);
    const std::vector<fw::stIrFrame> frames = NewFrames(from);
    EXPECT_LE(MsOf(started - from), kFirstFrameMs) << what << ": the first key's frame late";
    if (!frames.empty()) {
      EXPECT_LT(secondPressed, frames[0].end) << what << ": pressed after the frame";
    }
    if (frames.size() == 2) {
      const double pause = MsOf(frames[1].start - frames[0].end), gap = m_model.FrameGapUs() / kMs;
      m_latestAfterFrame = std::max(m_latestAfterFrame, pause);
      EXPECT_LE(pause, gap + kFirstFrameMs) << what << ": the second key's frame late after the first's";
      EXPECT_GE(pause, gap - 0.01) << what << ": the second key's frame " << pause
                                   << " ms after the first's, "
                                   << "within the gap a receiver sees between two frames (" << gap << " ms)";
    }
    Check(what, expected, from, next);
  }

  // A key held for `ms`: its click's frame, then, with press-and-hold, its hold action's after the
  // hold's start and at each repeat while held: the pauses before them in the ratio of the key
  // scan's counts (Key.c's HOLD_START and HOLD_REPEAT).
  void Hold(int key, double ms, const std::string& what) {
    m_run.RunFor(Idle());
    const fw::Clock from = m_run.Now();
    Down(key);
    m_run.RunFor(ms * kMs);
    const fw::Clock released = m_run.Now();
    Up(key);
    m_run.RunFor(900 * kMs);
    const std::vector<fw::stIrFrame> frames = NewFrames(from);
    std::vector<fw::stAirState> expected;
    fw::stAirState next = m_state;
    if (m_model.Press(key, false, next)) expected.push_back(next);
    // The hold's state: with press-and-hold, the hold action's (which sends nothing for the clock's
    // set-up), else the click's.
    fw::stAirState probe = next;
    const bool repeats = m_model.PressAndHold() && m_model.Press(key, true, probe);
    const fw::stAirState afterHold = m_model.PressAndHold() ? probe : next;
    while (repeats && expected.size() < frames.size()) {
      fw::stAirState held = expected.empty() ? m_state : expected.back();
      m_model.Press(key, true, held);
      expected.push_back(held);
    }
    if (repeats) {
      EXPECT_GE(frames.size(), 4u) << what << ": the click's frame, the hold's and its repeats while held";
      auto pause = [&](std::size_t n) { return MsOf(frames[n].start - frames[n - 1].end); };
      for (std::size_t n = 3; n < frames.size(); ++n) {
        EXPECT_NEAR(pause(n), pause(2), 0.02 * pause(2)) << what << ": the pause before repeat " << n;
      }
      if (frames.size() >= 3 && m_holdRepeat > 0) {
        const double start = pause(2) * m_holdStart / m_holdRepeat;
        EXPECT_NEAR(pause(1), start, 0.05 * start) << what << ": the pause before the first hold action";
      }
      if (!frames.empty()) {
        EXPECT_LT(frames.back().start, released + Ms(200)) << what << ": a repeat after the release";
      }
    }
    Check(what, expected, from, repeats && !expected.empty() ? expected.back() : afterHold);
  }

  // Runs until the backlight is dark (at most `ms`): the time it went dark after the last release;
  // -1 when it is still lit, -2 when it was not lit after the last press.
  double BacklightTime(double ms) {
    const fw::Clock limit = m_run.Now() + Ms(ms);
    while (m_run.Now() < limit && BacklightLit(m_run.Now())) m_run.RunFor(100 * kMs);
    if (BacklightLit(m_run.Now())) return -1;
    const std::vector<fw::stPinChange>& history = m_run.Simulator().PinHistory(m_model.BacklightPin());
    if (history.empty() || m_presses.empty() || history.back().time < m_presses.back()) return -2;
    return MsOf(history.back().time - m_lastRelease);
  }

  bool BacklightLit(fw::Clock time) const {
    fw::PinLevel level = fw::PinLevel::kFloating;
    for (const fw::stPinChange& change : m_run.Simulator().PinHistory(m_model.BacklightPin()))
      if (change.time <= time) level = change.level;
    return level == fw::kBacklightLit;
  }

 private:
  // An idle time of 0 to 80 ms before a press.
  double Idle() { return static_cast<double>(m_random() % 80000); }
  // The model's frame, from its first mark to its last, in milliseconds.
  double FrameMs() const {
    double us = 0;
    for (const fw::stModelTime& time : m_model.Times(m_state)) us += time.us;
    return us / kMs;
  }

  void Down(int key) {
    m_presses.push_back(m_run.Now());
    m_keysPressed.push_back(key);
    m_run.Press(key);
  }
  void Up(int key) {
    m_run.Release(key);
    m_lastRelease = m_run.Now();
  }

  // The transmissions since `from`: a pause of 100 ms ends one, and so does the model's number of marks
  // (a held key's repeats follow each other closer than the pauses inside a frame).
  std::vector<fw::stIrFrame> NewFrames(fw::Clock from) const {
    const std::size_t frameTimes = m_model.Times(m_state).size();
    std::vector<fw::stIrFrame> frames;
    for (const fw::stIrFrame& sent : m_run.IrFrames()) {
      if (sent.start < from) continue;
      double offset = 0;
      for (std::size_t at = 0; at < sent.times.size();) {
        fw::stIrFrame frame = sent;
        frame.times.clear();
        frame.start = sent.start + m_run.Simulator().Microseconds(offset);
        const std::size_t end = std::min(sent.times.size(), at + frameTimes);
        double length = 0;
        for (std::size_t n = at; n < end; ++n) {
          frame.times.push_back(sent.times[n]);
          length += sent.times[n];
        }
        frame.end = frame.start + m_run.Simulator().Microseconds(length);
        frames.push_back(frame);
        if (end >= sent.times.size()) break;
        offset += length + sent.times[end];  // the pause before the next
        at = end + 1;
      }
    }
    return frames;
  }

  // The first of the frames expected starts within kFirstFrameMs of the press.
  void ExpectFirstFrameInTime(const std::string& what, const std::vector<fw::stAirState>& expected,
                              fw::Clock from) {
    const std::vector<fw::stIrFrame> frames = NewFrames(from);
    if (!expected.empty() && !frames.empty()) {
      m_latestFirstFrame = std::max(m_latestFirstFrame, MsOf(frames.front().start - from));
      EXPECT_LE(MsOf(frames.front().start - from), kFirstFrameMs) << what << ": the first frame late";
    }
  }

  // The frames since `from` are the expected states' frames; the display shows `after`, the state the
  // presses leave, which the script goes on from.
  void Check(const std::string& what, const std::vector<fw::stAirState>& expected, fw::Clock from,
             const fw::stAirState& after) {
    const std::vector<fw::stIrFrame> frames = NewFrames(from);
    if (frames.size() != expected.size()) {
      std::ostringstream sent;
      for (const fw::stIrFrame& frame : frames)
        sent << "\n  at " << MsOf(frame.start) << " ms:" << DescribeFrame(frame, m_model, m_state);
      ADD_FAILURE() << what << ": " << frames.size() << " transmissions, the model's " << expected.size()
                    << sent.str();
    }
    for (std::size_t n = 0; n < std::min(frames.size(), expected.size()); ++n) {
      const std::string differs = CompareFrame(frames[n], m_model, expected[n]);
      if (!differs.empty())
        ADD_FAILURE() << what << ": frame " << n + 1 << " is not the model's\n" << differs;
      // The signal shows while the frame is sent.
      const fw::Clock middle = frames[n].start + (frames[n].end - frames[n].start) / 2;
      const std::vector<fw::stSegment> lit = m_run.LitSegmentsAt(middle);
      for (const fw::stSegment& signal : m_model.SignalSegments())
        EXPECT_NE(std::find(lit.begin(), lit.end(), signal), lit.end())
            << what << ": no signal while sending";
    }
    m_state = after;
    const std::string lcd = CompareLcd(m_run.LitSegmentsAt(m_run.Now()), m_model.Lit(m_state, m_supply));
    if (!lcd.empty()) ADD_FAILURE() << what << ": the LCD is not the model's\n" << lcd;
    EXPECT_LT(m_run.AwakeShare(m_run.Now() - Ms(400), m_run.Now()), kAwake)
        << what << ": not halted when idle";
    if (!m_model.BacklightPin().empty() && !m_presses.empty() && m_presses.back() >= from) {
      EXPECT_TRUE(BacklightLit(m_presses.back() + Ms(kFirstFrameMs)))
          << what << ": the backlight dark after the press";
    }
  }

  fw::CLcdRun& m_run;
  const fw::CLcdRemoteModel& m_model;
  fw::stAirState m_state;
  double m_supply;
  double m_holdStart, m_holdRepeat;
  std::vector<fw::Clock> m_presses;
  std::vector<int> m_keysPressed;
  fw::Clock m_lastRelease = 0;
  std::minstd_rand m_random;
  double m_latestFirstFrame = 0, m_latestAfterFrame = 0;
};

// ---------------------------------------------------------------------------
// The cases

class CLcdTripTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    if (testsupport::kBrandFlag == 0) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    StartInstalledProgram(testsupport::kBrandFlag,
                          {[] { RegisterAirconPages(g_DocManage); }, RegisterLcdPages, RegisterKeysPages});
  }

  // The case's project in the work folder.
  wxString Project(const stTripCase& trip) {
    if (!trip.example.empty()) {
      const wxString source = platform::JoinPath(
          platform::JoinPath(OLV_SOURCE_DIR, "install/Example/LCD type remote controller"), trip.example);
      const wxString folder = work.File(trip.example);
      fs::copy(platform::ToFsPath(source), platform::ToFsPath(folder), fs::copy_options::recursive);
      return platform::JoinPath(folder, wxString(trip.example) + ".ovirprj");
    }
    std::string output;
    const int status = RunCommand(
        std::string(OLV_TOOLS_PYTHON) + " " +
            Quoted(platform::JoinPath(OLV_SOURCE_DIR, "tests/firmware/host/lcd_round_trip_projects.py")) +
            " " + trip.kind + " " + trip.mcu + " " + Quoted(work.File("project")),
        output);
    EXPECT_EQ(status, 0) << output;
    return wxString::FromUTF8(output).Trim();
  }

  // An output folder and what the diagram draws of the project it was made from.
  struct stOutput {
    wxString folder;
    wxString remPin;               // the REM pin chosen on the key page, empty without one
    bool remdrv = false;           // the IR driver block drawn as REMDRV
    std::vector<stPinPart> parts;  // the parts the diagram draws on the pins
  };

  stOutput Outputted() {
    stOutput out;
    out.folder = g_DocManage.GetOutputFolder();
    out.remPin = g_DocManage.RemPinText;
    out.remdrv = g_DocManage.RemDrv == 1;
    out.parts = ProjectPinParts(g_DocManage);
    return out;
  }

  void PressOutput() {
    recorder.boxes.clear();
    recorder.answers.push_back(platform::kIdCancel);
    Press(dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kOutputId));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    ASSERT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_BUILD_OK"),
                                      {platform::FormatArg(g_DocManage.GetOutputFolder())}));
  }

  // Opened, walked to the key page and output: the firmware folder; `saved` the project file. With
  // everyRemPin, also a folder for each other REM pin the key page offers, chosen as a user does.
  std::vector<stOutput> Output(const wxString& project, wxString& saved, bool everyRemPin = false) {
    std::vector<stOutput> outputs;
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2)
              << (recorder.boxes.empty() ? wxString() : recorder.boxes.front().text);
          ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          ASSERT_NO_FATAL_FAILURE(testsupport::CFlowWalker(*dialog, recorder).WalkTo(kKeyConfigId));
          ASSERT_NO_FATAL_FAILURE(PressOutput());
          outputs.push_back(Outputted());
          saved = g_DocManage.GetProjectFilePath();
          auto* rem =
              dynamic_cast<wxChoice*>(dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kRemComboId));
          ASSERT_TRUE(rem);
          for (int n = 0; everyRemPin && n < static_cast<int>(rem->GetCount()); ++n) {
            if (rem->GetString(static_cast<unsigned>(n)) == outputs.front().remPin) continue;
            // The folder before moves aside: an output of the same second would take its name.
            const wxString aside = work.File(wxString::Format("output_%d", n));
            fs::rename(platform::ToFsPath(outputs.back().folder), platform::ToFsPath(aside));
            outputs.back().folder = aside;
            Pick(rem, n);
            ASSERT_NO_FATAL_FAILURE(PressOutput());
            outputs.push_back(Outputted());
          }
        },
        ExpressionLibrary::kBuilt);
    return outputs;
  }

  // What the folder's firmware drives against what the diagram draws: the IR output's pin and
  // driver, and (on the running chip) the LCD's drive type; and every define the frameworks read
  // that a page writes beside another of the same setting, equal to it.
  void ExpectTheDrawnCircuit(const fw::stLcdFolder& folder, const stOutput& output, fw::CLcdRun& run) {
    const stPinPart* ir = nullptr;
    for (const stPinPart& part : output.parts)
      if (part.kind == PinPartKind::kIrOutput && (!ir || part.pin == output.remPin)) ir = &part;
    ASSERT_TRUE(ir) << "the diagram draws no IR output";
    EXPECT_EQ(folder.irPin, ir->pin.ToStdString()) << "the IR output's pin";
    EXPECT_EQ(folder.remDrv, output.remdrv) << "the IR output's driver";
    const bool chargePump = std::any_of(output.parts.begin(), output.parts.end(), [](const stPinPart& part) {
      return part.kind == PinPartKind::kLcdDriver;
    });
    EXPECT_EQ(run.Simulator().LcdDrive(), chargePump ? 'C' : 'R') << "the LCD's drive type";
    testsupport::DefineMap defines = folder.keyHeader;
    for (const fw::Defines* header : {&folder.airHeader, &folder.displayHeader})
      defines.insert(header->begin(), header->end());
    for (const char* read : {"ADC_BM_ON", "LXT_RTC", "TIMER_MODE", "MODE_SWITCH_MAX", "P_REM", "REM_HL"})
      EXPECT_EQ(defines.count(read), 1u) << read << " not written";
    for (const std::string& problem : testsupport::SecondChannelProblems(defines)) ADD_FAILURE() << problem;
  }

  // The folder built for the host and run through the script against the project's model.
  void RunTrip(const stOutput& output, const wxString& saved, const std::string& name) {
    const auto started = std::chrono::steady_clock::now();
    const fw::CLcdRemoteModel model =
        fw::CLcdRemoteModel::Load(saved.ToStdString(), std::string(OLV_SOURCE_DIR) + "/install");
    const fw::stHostBuild build =
        fw::BuildForHost(output.folder.ToStdString(), work.File("host_" + name).ToStdString());
    ASSERT_TRUE(build.ok) << build.log;
    const fw::stLcdFolder folder = fw::ReadLcdFolder(output.folder.ToStdString());
    fw::CHostFirmware firmware(build.library, folder.chip);
    // The battery's levels against a supply between them.
    fw::stSimOptions options;
    options.supplyVolts = 2.5;
    fw::CLcdRun run(firmware, folder, options);
    CTrip trip(run, model, options.supplyVolts, fw::ReadDefines(output.folder.ToStdString() + "/Key.c"),
               static_cast<std::uint32_t>(std::hash<std::string>()(name)));

    const int power = model.KeyFor("IDS_SWITCH", false);
    ASSERT_GE(power, 0) << "no key switches the power on";
    int dead = -1;  // a key with an action while on and none while off
    for (const fw::stModelKey& key : model.Keys())
      if (dead < 0 && !key.Action(true, false).empty() && key.Action(false, false).empty()) dead = key.number;

    trip.Start();
    ExpectTheDrawnCircuit(folder, output, run);
    double firstTime = -1;
    if (dead >= 0) {
      trip.Click(dead, "a key with no action while off");
      if (!model.BacklightPin().empty()) firstTime = trip.BacklightTime(60000);
    }
    trip.Click(power, "the power on");
    // The clock set with the Time set key as placed (its hold enters the set-up where press-and-hold
    // gives it one, else its click): three hours and a minute on, within the clock's first minute.
    const int timeSet = model.KeyFor("IDS_SWITCHTIMESET", true), up = model.KeyFor("IDS_TEMP_UP", true);
    if (timeSet >= 0 && up >= 0) {
      if (model.PressAndHold() && model.KeyFor("IDS_ENTERTIMESET", true, true) == timeSet)
        trip.Hold(timeSet, 1500, "Time set held");
      else
        trip.Click(timeSet, "Time set");
      for (int n = 0; n < 3; ++n)
        trip.Click(up, "IDS_TEMP_UP in the clock's set-up " + std::to_string(n + 1));
      trip.Click(timeSet, "Time set: the minutes");
      trip.Click(up, "IDS_TEMP_UP on the minutes");
      trip.Click(timeSet, "Time set: out");
    }
    const auto clickAll = [&](const std::string& action, int times) {
      const int key = model.KeyFor(action, true);
      for (int n = 0; key >= 0 && n < times; ++n) trip.Click(key, action + " " + std::to_string(n + 1));
    };
    clickAll("IDS_MODE", std::max(1, model.ValueCount("IDS_MODE")));
    clickAll("IDS_TEMP_UP", 1);
    clickAll("IDS_TEMP_DOWN", 2);
    clickAll("IDS_WIND_SPEED", std::max(1, model.ValueCount("IDS_WIND_SPEED")));
    for (const fw::stModelKey& key : model.Keys()) {
      const std::string action = key.Action(true, false);
      const bool option =
          action == "IDS_SWING" || action == "IDS_SLEEP" || action == "IDS_TURBO" || action == "IDS_LIGHT";
      const bool user = !action.empty() && action.rfind("IDS_", 0) != 0;
      if (option || user) {
        trip.Click(key.number, action + " 1");
        trip.Click(key.number, action + " 2");
      }
    }
    const int down = model.KeyFor("IDS_TEMP_DOWN", true), fan = model.KeyFor("IDS_WIND_SPEED", true);
    const int mode = model.KeyFor("IDS_MODE", true);
    // Two keys down at once read as themselves on a matrix and on touch keys (a step keypad's lines
    // may join through them).
    const bool readTogether = fw::stLcdFolder::Number(folder.keyHeader, "key_matrix", 0) != 0 ||
                              (!folder.keys.empty() && folder.keys.front().touchKey != 0);
    if (mode >= 0 && fan >= 0 && readTogether &&
        fw::stLcdFolder::Number(folder.keyHeader, "FUNC_2KEYS_SIMO", 0) == 0)
      trip.ClickTogether(mode, fan, "IDS_MODE and IDS_WIND_SPEED pressed together");
    if (down >= 0 && fan >= 0)
      trip.ClickWhileSending(down, fan, "IDS_WIND_SPEED pressed while the frame of IDS_TEMP_DOWN goes out");
    if (up >= 0) trip.Hold(up, 3000, "IDS_TEMP_UP held");
    trip.Click(model.KeyFor("IDS_SWITCH", true), "the power off");
    if (dead >= 0) trip.Click(dead, "a key with no action while off, again");
    const double lastTime = model.BacklightPin().empty() ? -1 : trip.BacklightTime(60000);
    // The battery's signs across its levels (the projects' 2.2, 2.4, 2.6 and 2.8 V): each threshold
    // lights a sign of its own.
    for (const char* volts : {"2.1", "2.3", "2.5", "2.7", "2.9"})
      trip.Supply(std::stod(volts), std::string("the supply at ") + volts + " V");

    if (!model.BacklightPin().empty()) {
      EXPECT_EQ(folder.backlightPin, model.BacklightPin()) << "the key header's backlight pin";
      // Its time: the framework's BACKLIGHT_SECONDS, counted in the time base's wake-ups (up to a
      // second more); without it, the same time after the first key and after the last.
      const double seconds = static_cast<double>(fw::stLcdFolder::Number(
          fw::ReadDefines(output.folder.ToStdString() + "/Clock.c"), "BACKLIGHT_SECONDS", -1));
      for (const double time : {firstTime, lastTime}) {
        if (time == firstTime && dead < 0) continue;
        EXPECT_NE(time, -1) << "the backlight still lit a minute after a key";
        if (time >= 0 && seconds > 0) {
          // A tick of the LIRC's time base lasts 1.024 s.
          EXPECT_GE(time, seconds * 1000 - 50) << "the backlight's time after a key";
          EXPECT_LE(time, (seconds + 1) * 1024 + 50) << "the backlight's time after a key";
        }
      }
      if (seconds <= 0 && firstTime > 0 && lastTime > 0) {
        EXPECT_NEAR(firstTime, lastTime, 1100) << "the backlight's time after a key";
      }
      // Lit only at a key: each time it is lit for a millisecond or more (what a user could see; at
      // power-on the pin may be high for a few instructions before the firmware makes it an output),
      // within a quarter second of a press.
      const std::vector<fw::stPinChange>& history = run.Simulator().PinHistory(model.BacklightPin());
      for (std::size_t n = 0; n < history.size(); ++n) {
        if (history[n].level != fw::kBacklightLit) continue;
        const fw::Clock until = n + 1 < history.size() ? history[n + 1].time : run.Now();
        if (until - history[n].time < trip.Ms(1)) continue;
        bool atPress = false;
        for (const fw::Clock press : trip.Presses())
          atPress = atPress || (history[n].time >= press && history[n].time <= press + trip.Ms(250));
        EXPECT_TRUE(atPress) << "the backlight lit at " << trip.MsOf(history[n].time) << " ms until "
                             << trip.MsOf(until) << " ms, at no key";
      }
    }
    EXPECT_EQ(run.Host().Ended(), "");
    EXPECT_EQ(run.Host().Starts(), 1) << "a watchdog reset";
    for (const fw::stDiagnostic& diagnostic : run.Simulator().Diagnostics())
      ADD_FAILURE() << "the simulator: " << diagnostic.text << " (" << diagnostic.count << " times)";

    // The keys pressed between two lines of a step keypad none of which is low asleep (row 0's line:
    // VSS, or the last line without VSSLINE): no edge wakes the chip for them, the poll finds them.
    int polled = 0;
    const bool step = fw::stLcdFolder::Number(folder.keyHeader, "key_matrix", 0) == 0;
    const std::string lastLine = [&] {
      std::string last;
      for (int n = 0; folder.keyHeader.count("KEY" + std::to_string(n)); ++n)
        last = folder.keyHeader.at("KEY" + std::to_string(n));
      return last;
    }();
    for (const int key : trip.KeysPressed()) {
      const fw::stLcdKey& pressed = folder.Key(key);
      const bool vss = fw::stLcdFolder::Number(folder.keyHeader, "VSSLINE", 0) != 0;
      const auto low = [&](const std::string& pin) {
        return pin == "VSS" || (!vss && !lastLine.empty() && "_" + Lower(pin) == lastLine);
      };
      polled += step && !pressed.touchKey && !low(pressed.a) && !low(pressed.b);
    }
    const auto ran = std::chrono::steady_clock::now();
    std::printf(
        "%s: host build %.1f s, run %.1f s (%.1f s of chip time), %zu presses, %d of keys a step keypad "
        "polls; first frames at most %.1f ms after the press, %.1f ms after a frame going out\n",
        name.c_str(), build.seconds, std::chrono::duration<double>(ran - started).count() - build.seconds,
        trip.MsOf(run.Now()) / 1000, trip.KeysPressed().size(), polled, trip.LatestFirstFrame(),
        trip.LatestAfterFrame());
  }

  // Another REM pin's folder: the power key's frame at the model's carrier on the LED where the
  // diagram draws the IR output.
  void RunRemPin(const stOutput& output, const wxString& saved, const std::string& name) {
    const fw::CLcdRemoteModel model =
        fw::CLcdRemoteModel::Load(saved.ToStdString(), std::string(OLV_SOURCE_DIR) + "/install");
    const fw::stHostBuild build =
        fw::BuildForHost(output.folder.ToStdString(), work.File("host_" + name).ToStdString());
    ASSERT_TRUE(build.ok) << build.log;
    const fw::stLcdFolder folder = fw::ReadLcdFolder(output.folder.ToStdString());
    fw::CHostFirmware firmware(build.library, folder.chip);
    fw::CLcdRun run(firmware, folder);
    CTrip trip(run, model, 3.0, fw::ReadDefines(output.folder.ToStdString() + "/Key.c"),
               static_cast<std::uint32_t>(std::hash<std::string>()(name)));
    trip.Start();
    ExpectTheDrawnCircuit(folder, output, run);
    EXPECT_EQ(folder.irPin, output.remPin.ToStdString()) << "the REM pin chosen";
    trip.Click(model.KeyFor("IDS_SWITCH", false), "the power on, REM pin " + output.remPin.ToStdString());
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

class LcdRoundTripTest : public CLcdTripTest, public ::testing::WithParamInterface<stTripCase> {};

TEST_P(LcdRoundTripTest, TheFirmwareDoesWhatTheProjectDefines) {
  const auto started = std::chrono::steady_clock::now();
  const wxString project = Project(GetParam());
  ASSERT_TRUE(wxFileExists(project)) << project;
  wxString saved;
  // One chip of each family runs every REM pin its key page offers.
  const bool everyRemPin =
      GetParam().kind == "LCD_Standard" && (GetParam().mcu == "QK37A170" || GetParam().mcu == "QK52A150");
  const std::vector<stOutput> outputs = Output(project, saved, everyRemPin);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(outputs.empty());
  std::printf("%s: walk and output %.1f s, %zu folders\n", TestName(GetParam()).c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
              outputs.size());
  RunTrip(outputs.front(), saved, TestName(GetParam()));
  for (std::size_t n = 1; n < outputs.size(); ++n)
    RunRemPin(outputs[n], saved, TestName(GetParam()) + "_rem" + std::to_string(n));
  const wxString output = outputs.front().folder;

  // The project and the firmware folder of a failed case stay for a look:
  // build/artifacts/lcd_round_trip/<case>.
  const fs::path kept = fs::path(OLV_BINARY_DIR) / "artifacts" / "lcd_round_trip" / TestName(GetParam());
  fs::remove_all(kept);
  if (HasFailure()) {
    fs::create_directories(kept);
    fs::copy(platform::ToFsPath(output), kept / "output", fs::copy_options::recursive);
    fs::copy_file(platform::ToFsPath(saved), kept / platform::ToFsPath(saved).filename());
  }
}

INSTANTIATE_TEST_SUITE_P(Lcd, LcdRoundTripTest, ::testing::ValuesIn(TripCases()),
                         [](const ::testing::TestParamInfo<stTripCase>& info) {
                           return TestName(info.param);
                         });

// ---------------------------------------------------------------------------
// The round trip against a framework with a piece taken out: it fails, naming what differs.

struct stMutation {
  const char* name;
  const char* file;     // in the output folder
  const char* line;     // the framework's text taken out
  const char* instead;  // what stands in its place
  const char* failure;  // a failure's text that names what differs
};

const stMutation kMutations[] = {
    {"a value code", "AirFunc.c", "value_code(MODE_VALUES, air.mode)", "air.mode", "group 1 IDS_MODE: sent"},
    {"a segment mapping", "Lcd.c", "DIS_MODE_COOL = air.power && air.mode == 1;", "", "dark, "},
    {"the backlight pin", "Clock.c", "P_BACKLIGHT = BACKLIGHT_LIT;", "",
     "the backlight dark after the press"},
};

class LcdRoundTripMutationTest : public CLcdTripTest {};

// One walk and output, the three pieces taken out of a copy of its folder (each one shows in a place
// of its own: the frame's mode field, the Cool icon, the backlight), one build and run.
TEST_F(LcdRoundTripMutationTest, EachPieceTakenOutFailsNamingWhatDiffers) {
  // A chip whose project sends value codes out of their places' order and has a backlight.
  const wxString project = Project({"LCD_Simple", "QK37A0660", ""});
  ASSERT_TRUE(wxFileExists(project)) << project;
  wxString saved;
  const std::vector<stOutput> outputs = Output(project, saved);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(outputs.empty());
  const wxString output = outputs.front().folder;

  const wxString copy = work.File("mutated");
  fs::copy(platform::ToFsPath(output), platform::ToFsPath(copy), fs::copy_options::recursive);
  for (const stMutation& mutation : kMutations) {
    const wxString file = platform::JoinPath(copy, mutation.file);
    std::string text;
    ASSERT_TRUE(platform::ReadFileBytes(file, text)) << file;
    const std::size_t at = text.find(mutation.line);
    ASSERT_NE(at, std::string::npos) << mutation.file << " has no \"" << mutation.line << "\"";
    text.replace(at, std::strlen(mutation.line), mutation.instead);
    ASSERT_TRUE(platform::WriteFileBytes(file, text));
  }

  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    stOutput mutated = outputs.front();
    mutated.folder = copy;
    RunTrip(mutated, saved, "mutated");
  }
  for (const stMutation& mutation : kMutations) {
    bool named = false;
    for (int n = 0; n < failures.size() && !named; ++n) {
      const std::string message = failures.GetTestPartResult(n).message();
      named = message.find(mutation.failure) != std::string::npos;
      if (named) std::printf("%s: %s\n", mutation.name, message.c_str());
    }
    EXPECT_TRUE(named) << mutation.name << " taken out: no failure names \"" << mutation.failure << "\"";
  }
}

}  // namespace
