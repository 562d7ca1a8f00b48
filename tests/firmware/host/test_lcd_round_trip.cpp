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
// halted; a key with no action while off does nothing; the power key; every
// mode, the temperature up and down, every fan speed, each user-defined function
// and option twice; the temperature key held (it repeats its frame while held
// with press-and-hold, sends one frame without); the power off; the dead key
// again. After each: each transmission equals the model's frame bit for bit and
// time for time at the carrier, the LCD lights exactly the model's segments
// (the signal while sending), the chip halts when idle. The backlight lights at
// each press and goes dark its time after the last one, the same time each
// time; the simulator reports no fault and the watchdog resets nothing.
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/shell/OlvantaDlg.h"
#include "BuildBrand.h"
#include "HostBuild.h"
#include "LcdRemoteModel.h"
#include "LcdRun.h"
#include "MessageRecorder.h"
#include "PageTestBase.h"
#include "RealInput.h"
#include "TempDir.h"
#include "UiEvents.h"
#include "WxStringPrint.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kNextId = 1007;  // the Next button of every page of a flow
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

class CTrip {
 public:
  CTrip(fw::CLcdRun& run, const fw::CLcdRemoteModel& model, double supplyVolts, const fw::Defines& keyScan)
      : m_run(run),
        m_model(model),
        m_state(model.Initial()),
        m_supply(supplyVolts),
        m_holdStart(static_cast<double>(fw::stLcdFolder::Number(keyScan, "HOLD_START", 0))),
        m_holdRepeat(static_cast<double>(fw::stLcdFolder::Number(keyScan, "HOLD_REPEAT", 0))) {
    if (!model.BacklightPin().empty()) m_run.Simulator().WatchPin(model.BacklightPin());
  }

  fw::Clock Ms(double ms) const { return m_run.Simulator().Microseconds(ms * kMs); }
  double MsOf(fw::Clock clock) const { return m_run.Simulator().ToMicroseconds(clock) / kMs; }
  const std::vector<fw::Clock>& Presses() const { return m_presses; }

  // From power-on: no frame, the power-off display, the chip halted.
  void Start() {
    m_run.RunFor(1000 * kMs);
    Check("power-on", {}, m_run.Now() - Ms(1000));
  }

  // A click: the key down until the chip has woken to it and 30 ms more (a key that wakes the chip
  // by its pin is read at once, the others and a touch key at the chip's next wake-up). Then the
  // frames and the display of the model's next state.
  void Click(int key, const std::string& what) {
    const fw::Clock from = m_run.Now();
    Down(key);
    m_run.RunFor(30 * kMs);
    Up(key);
    m_run.RunFor(900 * kMs);
    std::vector<fw::stAirState> expected;
    fw::stAirState next = m_state;
    if (m_model.Press(key, false, next)) expected.push_back(next);
    Check(what, expected, from);
  }

  // A key held for `ms`: its click's frame, then, with press-and-hold, its hold action's after the
  // hold's start and at each repeat while held: the pauses before them in the ratio of the key
  // scan's counts (Key.c's HOLD_START and HOLD_REPEAT).
  void Hold(int key, double ms, const std::string& what) {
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
    fw::stAirState probe = next;
    const bool repeats = m_model.PressAndHold() && m_model.Press(key, true, probe);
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
    Check(what, expected, from);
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
    return level == fw::PinLevel::kHigh;
  }

 private:
  // The key down, and run until the chip has woken since (at most 1.5 s).
  void Down(int key) {
    m_lastTouch = m_run.Folder().Key(key).touchKey != 0;
    const fw::Clock pressed = m_run.Now();
    m_presses.push_back(pressed);
    m_run.Press(key);
    for (int n = 0; n < 1500 && !WokeSince(pressed); ++n) m_run.RunFor(1 * kMs);
  }

  bool WokeSince(fw::Clock time) const {
    for (const fw::stHaltRecord& halt : m_run.Simulator().Halts())
      if (halt.woke != fw::kNever && halt.woke >= time) return true;
    return false;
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

  void Check(const std::string& what, const std::vector<fw::stAirState>& expected, fw::Clock from) {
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
    if (!expected.empty()) m_state = expected.back();
    const std::string lcd = CompareLcd(m_run.LitSegmentsAt(m_run.Now()), m_model.Lit(m_state, m_supply));
    if (!lcd.empty()) ADD_FAILURE() << what << ": the LCD is not the model's\n" << lcd;
    EXPECT_LT(m_run.AwakeShare(m_run.Now() - Ms(400), m_run.Now()), kAwake)
        << what << ": not halted when idle";
    if (!m_model.BacklightPin().empty() && !m_presses.empty() && m_presses.back() >= from) {
      EXPECT_TRUE(BacklightLit(m_presses.back() + Ms(m_lastTouch ? 250 : 100)))
          << what << ": the backlight dark after the press";
    }
  }

  fw::CLcdRun& m_run;
  const fw::CLcdRemoteModel& m_model;
  fw::stAirState m_state;
  double m_supply;
  double m_holdStart, m_holdRepeat;
  std::vector<fw::Clock> m_presses;
  fw::Clock m_lastRelease = 0;
  bool m_lastTouch = false;
};

// ---------------------------------------------------------------------------
// The cases

class CLcdTripTest : public testsupport::PageTestBase {
 protected:
  void SetUp() override {
    if (testsupport::kBrandFlag == 0) GTEST_SKIP() << "the LCD remotes are the maker brand's";
    StartInstalledProgram(testsupport::kBrandFlag,
                          {RegisterAirconPages, RegisterLcdPages, RegisterKeysPages});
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

  void Next(int expectedPage) {
    wxWindow* page = dialog->GetCurrentPage();
    ASSERT_TRUE(testsupport::RealClick(page->FindWindow(kNextId)));
    testsupport::PumpEvents();
    ASSERT_TRUE(recorder.boxes.empty())
        << COlvantaDlg::PageClassName(page) << ": " << recorder.boxes.front().text;
    ASSERT_EQ(dialog->GetCurrentPage(), dialog->FindPage(expectedPage))
        << COlvantaDlg::PageClassName(page) << " did not lead on";
  }

  // Opened, walked to the key page and output: the firmware folder; `saved` the project file.
  wxString Output(const wxString& project, wxString& saved) {
    wxString output;
    RunMainWindow(
        [&] {
          ASSERT_EQ(dialog->OpenProjectFile(project), 2)
              << (recorder.boxes.empty() ? wxString() : recorder.boxes.front().text);
          ASSERT_TRUE(recorder.boxes.empty()) << recorder.boxes.front().text;
          for (int page : {kAirDataFormatId, kOtherPageId, kLcdConfigId, kKeyConfigId})
            ASSERT_NO_FATAL_FAILURE(Next(page));
          recorder.answers.push_back(platform::kIdCancel);
          Press(dialog->FindPage(kKeyConfigId)->FindWindow(CKeyConfigDlg::kOutputId));
          output = g_DocManage.GetOutputFolder();
          saved = g_DocManage.GetProjectFilePath();
          ASSERT_EQ(recorder.boxes.size(), 1u);
          ASSERT_EQ(recorder.boxes[0].text,
                    platform::FormatChecked(GetLangText("IDS_BUILD_OK"), {platform::FormatArg(output)}));
        },
        ExpressionLibrary::kBuilt);
    return output;
  }

  // The folder built for the host and run through the script against the project's model.
  void RunTrip(const wxString& output, const wxString& saved, const std::string& name) {
    const auto started = std::chrono::steady_clock::now();
    const fw::CLcdRemoteModel model =
        fw::CLcdRemoteModel::Load(saved.ToStdString(), std::string(OLV_SOURCE_DIR) + "/install");
    const fw::stHostBuild build =
        fw::BuildForHost(output.ToStdString(), work.File("host_" + name).ToStdString());
    ASSERT_TRUE(build.ok) << build.log;
    const fw::stLcdFolder folder = fw::ReadLcdFolder(output.ToStdString());
    fw::CHostFirmware firmware(build.library, folder.chip);
    // The battery's levels against a supply between them.
    fw::stSimOptions options;
    options.supplyVolts = 2.5;
    fw::CLcdRun run(firmware, folder, options);
    CTrip trip(run, model, options.supplyVolts, fw::ReadDefines(output.ToStdString() + "/Key.c"));

    const int power = model.KeyFor("IDS_SWITCH", false);
    ASSERT_GE(power, 0) << "no key switches the power on";
    int dead = -1;  // a key with an action while on and none while off
    for (const fw::stModelKey& key : model.Keys())
      if (dead < 0 && !key.Action(true, false).empty() && key.Action(false, false).empty()) dead = key.number;

    trip.Start();
    double firstTime = -1;
    if (dead >= 0) {
      trip.Click(dead, "a key with no action while off");
      if (!model.BacklightPin().empty()) firstTime = trip.BacklightTime(60000);
    }
    trip.Click(power, "the power on");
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
    const int up = model.KeyFor("IDS_TEMP_UP", true);
    if (up >= 0) trip.Hold(up, 3000, "IDS_TEMP_UP held");
    trip.Click(model.KeyFor("IDS_SWITCH", true), "the power off");
    if (dead >= 0) trip.Click(dead, "a key with no action while off, again");
    const double lastTime = model.BacklightPin().empty() ? -1 : trip.BacklightTime(60000);

    if (!model.BacklightPin().empty()) {
      EXPECT_EQ(folder.backlightPin, model.BacklightPin()) << "the key header's backlight pin";
      // Its time: the framework's BACKLIGHT_SECONDS, counted in the time base's wake-ups (up to a
      // second more); without it, the same time after the first key and after the last.
      const double seconds = static_cast<double>(fw::stLcdFolder::Number(
          fw::ReadDefines(output.ToStdString() + "/Clock.c"), "BACKLIGHT_SECONDS", -1));
      for (const double time : {firstTime, lastTime}) {
        if (time == firstTime && dead < 0) continue;
        EXPECT_NE(time, -1) << "the backlight still lit a minute after a key";
        if (time >= 0 && seconds > 0) {
          EXPECT_GE(time, seconds * 1000 - 50) << "the backlight's time after a key";
          EXPECT_LE(time, seconds * 1000 + 1050) << "the backlight's time after a key";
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
        if (history[n].level != fw::PinLevel::kHigh) continue;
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

    const auto ran = std::chrono::steady_clock::now();
    std::printf("%s: host build %.1f s, run %.1f s (%.1f s of chip time)\n", name.c_str(), build.seconds,
                std::chrono::duration<double>(ran - started).count() - build.seconds,
                trip.MsOf(run.Now()) / 1000);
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
  const wxString output = Output(project, saved);
  ASSERT_FALSE(HasFatalFailure());
  std::printf("%s: walk and output %.1f s\n", TestName(GetParam()).c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  RunTrip(output, saved, TestName(GetParam()));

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
    {"the backlight pin", "Clock.c", "P_BACKLIGHT = 1;", "", "the backlight dark after the press"},
};

class LcdRoundTripMutationTest : public CLcdTripTest {};

// One walk and output, the three pieces taken out of a copy of its folder (each one shows in a place
// of its own: the frame's mode field, the Cool icon, the backlight), one build and run.
TEST_F(LcdRoundTripMutationTest, EachPieceTakenOutFailsNamingWhatDiffers) {
  // A chip whose project sends value codes out of their places' order and has a backlight.
  const wxString project = Project({"LCD_Simple", "QK37A0660", ""});
  ASSERT_TRUE(wxFileExists(project)) << project;
  wxString saved;
  const wxString output = Output(project, saved);
  ASSERT_FALSE(HasFatalFailure());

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
    RunTrip(copy, saved, "mutated");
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
