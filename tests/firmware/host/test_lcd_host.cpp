// The LCD remotes' output folders built for the host and run from power-on on
// the simulator's host mode (HostBuild.h, HostRun.h, LcdRun.h): the two LCD
// examples' output as the frameworks make it now (the generated files of their
// golden folders, tests/fixtures/output, with their chip's framework files of
// install/), folders made from the standard one with other clock, LCD and key
// settings, and any folder listed in OLV_LCD_OUTPUT_FOLDERS (separated by
// ":"), such as those the LCD flow test outputs. Each builds without a
// warning. From power-on the display shows the power-off state and the chip
// halts; the power key sends a frame at the air protocol's carrier and the
// display shows the power-on state; a key held repeats its frame while the key
// header's press-and-hold is on and sends one frame otherwise; idle again, the
// chip halts. A key whose function does nothing while the power is off sends
// nothing and changes nothing then; a key that steps a value list sends each
// place's code; a key pressed while a frame goes out sends its frame a gap a
// receiver sees after it, one pressed just after a frame no sooner than that
// gap, one pressed after the gap held back by none; of two keys pressed
// together without two-key actions the lower-numbered sends its frame alone,
// unless the other was taken first; the Time set key sets the clock with or
// without press-and-hold; the backlight lights on a key and goes off after its
// time; the clock shows in the hours the other settings chose; LCDC0 holds the
// LCD type they chose; each battery threshold lights a sign of its own. No run
// meets a simulator diagnostic or a watchdog reset. Times follow the host
// mode's rule: one instruction cycle a data access (the key scan's waits are on
// timer 0).
#include "HostBuild.h"
#include "LcdDefines.h"
#include "LcdRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace {

// A define of a generated file set to another value.
struct stDefineChange {
  std::string file;
  std::string name;
  std::string value;
};

struct stFolderCase {
  std::string name;
  std::string path;
  // Folders made from a golden one: defines of its generated files set as the pages write them for
  // other choices, and lines added to them (before their last "#endif").
  std::vector<stDefineChange> settings;
  std::map<std::string, std::string> appended;
  // A framework folder of install/ whose files take the place of the folder's own (the output of the
  // frameworks as they stand); empty: the folder as it is.
  std::string framework;
};

void PrintTo(const stFolderCase& folder, std::ostream* out) { *out << folder.name; }

std::string Golden(const char* example) {
  return std::string(OLV_SOURCE_DIR) + "/tests/fixtures/output/" + example;
}

// An LCD example's output as the frameworks make it now: its golden folder's generated files, its
// chip's framework files as install/ holds them.
stFolderCase Example(const char* example, std::vector<stDefineChange> settings = {},
                     std::map<std::string, std::string> appended = {}) {
  static const std::map<std::string, std::string> kFrameworks = {
      {"LCD_Simple_Remote", "LCD_Simple/Protocols/Custom/IR_FrameWork_LCD_LITE_V1.0/QK52A140/USER_DEF"},
      {"LCD_Standard_Remote", "LCD_Standard/Protocols/Custom/IR_FrameWork_LCD_STD_V1.0/QK52A150/USER_DEF"}};
  return {example, Golden(example), std::move(settings), std::move(appended),
          std::string(OLV_SOURCE_DIR) + "/install/RemoteControlSetting/" + kFrameworks.at(example)};
}

// The display header's defines of a setting: the Name and the entry the frameworks read (the pages
// write both, equal).
std::vector<stDefineChange> Setting(const char* name, const char* entry, const char* value) {
  return {{"AirDisplay.h", name, value}, {"AirDisplay.h", entry, value}};
}

std::vector<stDefineChange> Settings(std::initializer_list<std::vector<stDefineChange>> settings) {
  std::vector<stDefineChange> out;
  for (const std::vector<stDefineChange>& setting : settings)
    out.insert(out.end(), setting.begin(), setting.end());
  return out;
}

std::vector<stFolderCase> Folders() {
  std::vector<stFolderCase> folders;
  for (const char* example : {"LCD_Simple_Remote", "LCD_Standard_Remote"})
    folders.push_back(Example(example));
  // The standard example with its clock on the temperature's digits (which takes it off at power
  // on), in 24 hours and in 12 with the R-type driver, and without press-and-hold (its Time set
  // key's click enters the clock set-up).
  const auto shared = Settings({Setting("CLOCK_SHARE_SEGMENT", "TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "1"),
                                Setting("CLOCK_SHOW_PWRON", "TIME_SHOWINPWRON", "0")});
  folders.push_back(Example("LCD_Standard_Remote", shared));
  folders.back().name = "LCD_Standard_Shared_Clock";
  folders.push_back(
      Example("LCD_Standard_Remote", Settings({shared, Setting("CLOCK_12HOUR", "TIME_SHOW_AMPM", "1"),
                                               Setting("LCD_R_TYPE", "LCD_TYPE", "1")})));
  folders.back().name = "LCD_Standard_Shared_Clock_12Hour_RType";
  folders.push_back(
      Example("LCD_Standard_Remote", Settings({shared, {{"LCD_Key.h", "FUNC_PRESSANDHOLD", "0"}}})));
  folders.back().name = "LCD_Standard_Without_Press_And_Hold";
  if (const char* listed = std::getenv("OLV_LCD_OUTPUT_FOLDERS")) {
    std::istringstream paths(listed);
    for (std::string path; std::getline(paths, path, ':');)
      if (!path.empty())
        folders.push_back({std::filesystem::path(path).filename().string(), path, {}, {}, ""});
  }
  return folders;
}

// A copy of the folder in `copy` with its changes.
void MakeFolder(const stFolderCase& folder, const std::string& copy) {
  std::filesystem::copy(folder.path, copy, std::filesystem::copy_options::recursive);
  if (!folder.framework.empty())
    for (const auto& file : std::filesystem::directory_iterator(folder.framework)) {
      const std::filesystem::path into = std::filesystem::path(copy) / file.path().filename();
      if (std::filesystem::exists(into))
        std::filesystem::copy_file(file.path(), into, std::filesystem::copy_options::overwrite_existing);
    }
  std::map<std::string, std::string> texts;
  const auto text = [&](const std::string& file) -> std::string& {
    if (!texts.count(file)) texts[file] = testsupport::ReadBytes(copy + "/" + file);
    return texts[file];
  };
  for (const auto& [name, lines] : folder.appended) {
    std::string& file = text(name);
    const std::size_t end = file.rfind("#endif");
    ASSERT_NE(end, std::string::npos) << name;
    file.insert(end, lines);
  }
  for (const stDefineChange& change : folder.settings) {
    std::string& file = text(change.file);
    const std::regex define("(#define[ \\t]+" + change.name + "[ \\t]+)[^ \\t\\r\\n]+");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(file, found, define)) << change.name;
    file = found.prefix().str() + found[1].str() + change.value + found.suffix().str();
  }
  for (const auto& [name, body] : texts) testsupport::WriteBytes(copy + "/" + name, body);
}

// A folder built once for the whole program; its runs one after another.
struct stBuilt {
  testsupport::TempDir work;
  std::string path;  // the folder run: the case's, or the copy made of it
  fw::stHostBuild build;
  fw::stLcdFolder folder;
  std::unique_ptr<fw::CHostFirmware> firmware;
};

stBuilt& Built(const stFolderCase& folder) {
  static std::map<std::string, std::unique_ptr<stBuilt>> built;
  std::unique_ptr<stBuilt>& entry = built[folder.name];
  if (!entry) {
    entry = std::make_unique<stBuilt>();
    entry->path = folder.path;
    if (!folder.settings.empty() || !folder.appended.empty() || !folder.framework.empty()) {
      entry->path = entry->work.File("folder").ToStdString();
      MakeFolder(folder, entry->path);
    }
    entry->build = fw::BuildForHost(entry->path, entry->work.File("build").ToStdString());
    if (entry->build.ok) {
      entry->folder = fw::ReadLcdFolder(entry->path);
      entry->firmware = std::make_unique<fw::CHostFirmware>(entry->build.library, entry->folder.chip);
    }
  }
  return *entry;
}

constexpr double kMs = 1000;
constexpr double kPressMs = 60;
// A key is read SCAN_MS after it is seen down, at a poll every POLL_MS at the latest (Key.c).
constexpr double kScanMs = 16;
constexpr double kPollMs = 16;
// The most of its time an idle chip is awake: the time base wakes it every second, a polled keypad's
// watchdog every 16 ms (the touch chip's every 8 ms) for a scan.
constexpr double kAwake = 0.05;

class LcdHostTest : public ::testing::TestWithParam<stFolderCase> {
 protected:
  void SetUp() override {
    stBuilt& built = Built(GetParam());
    ASSERT_TRUE(built.build.ok) << built.build.log;
    folder = &built.folder;
    run = std::make_unique<fw::CLcdRun>(*built.firmware, *folder);
  }

  long Define(const fw::Defines& defines, const char* name) const {
    const long value = fw::stLcdFolder::Number(defines, name, -1000);
    EXPECT_NE(value, -1000) << name << " is not defined";
    return value;
  }
  fw::Clock Ms(double ms) const { return run->Simulator().Microseconds(ms * kMs); }
  double MsOf(fw::Clock clock) const { return run->Simulator().ToMicroseconds(clock) / kMs; }

  // The first key whose click runs the call, -1 for none.
  int ClickKey(const char* call) const {
    const std::vector<int> keys = folder->KeysRunning("ON_CLICK", call);
    return keys.empty() ? -1 : keys.front();
  }
  int PowerKey() const {
    const std::vector<int> keys = folder->KeysRunning("OFF_CLICK", "FUNC_POWER_ON");
    return keys.empty() ? -1 : keys.front();
  }
  // A press of 60 ms, shorter than a frame: the key is up again before its frame ends.
  void Click(int key) {
    run->Press(key);
    run->RunFor(kPressMs * kMs);
    run->Release(key);
  }
  void PowerOn() {
    run->RunFor(1000 * kMs);
    Click(PowerKey());
    run->RunFor(1000 * kMs);
  }

  std::vector<std::string> LitSymbols(const std::string& prefix, fw::Clock time) const {
    std::vector<std::string> lit;
    for (const auto& [name, segment] : folder->symbols)
      if (name.rfind(prefix, 0) == 0 && run->SymbolLit(name, time)) lit.push_back(name);
    return lit;
  }
  // The temperature digits' value (-1: blank); -2 without them.
  int Temperature(fw::Clock time) const {
    if (!folder->digits.count("NUMBER_TEMP_TENS") || !folder->digits.count("NUMBER_TEMP_UNITS")) return -2;
    const int tens = run->DigitShown("NUMBER_TEMP_TENS", time);
    const int units = run->DigitShown("NUMBER_TEMP_UNITS", time);
    if (units == -1 && tens == -1) return -1;
    return (tens < 0 ? 0 : tens) * 10 + units;
  }
  // Every lead code's mark sent in [from, to), and the end of the mark before it.
  struct stLead {
    fw::Clock start = 0;
    fw::Clock previousEnd = 0;
  };
  std::vector<stLead> LeadCodes(fw::Clock from, fw::Clock to) const {
    const double lead = static_cast<double>(Define(folder->airHeader, "IR_LEAD_MARK_US"));
    std::vector<stLead> leads;
    fw::Clock previousEnd = 0;
    for (const fw::stIrBurst& burst : run->Simulator().IrBursts()) {
      const double mark = run->Simulator().ToMicroseconds(burst.end - burst.start);
      if (std::fabs(mark - lead) < 0.1 * lead && burst.start >= from && burst.start < to)
        leads.push_back({burst.start, previousEnd});
      previousEnd = burst.end;
    }
    return leads;
  }
  int Groups() const { return fw::stLcdFolder::Number(folder->airHeader, "IR_DOUBLE_GROUP_MODE", 0) ? 2 : 1; }
  // A run that met no simulator diagnostic (a read of RAM never written, a floating pin, ...)
  // and no watchdog reset.
  void ExpectCleanRun() const {
    for (const fw::stDiagnostic& diagnostic : run->Simulator().Diagnostics())
      ADD_FAILURE() << diagnostic.text << " (" << diagnostic.count << " times)";
    EXPECT_EQ(run->Host().Starts(), 1) << "no watchdog reset";
  }
  // The clock shown while off on the temperature's digits (TheClockShowsInTheHoursAsSet).
  bool ClockOnTheTemperatureWhileOff() const {
    for (const char* name : {"TIME_SHOW", "TIME_SHOWINPWROFF", "TIME_UNIVERSAL_DATA_SHARE_SEGMENT"})
      if (fw::stLcdFolder::Number(folder->displayHeader, name, 0) == 0) return false;
    return true;
  }
  // The gap a receiver sees between two frames, in milliseconds: twice the longest space a frame
  // holds (the lead code's, a bit's, the connect pause, the interval before the second group), 10 ms
  // at least.
  double GapMs() const {
    const auto number = [&](const char* name) {
      return static_cast<double>(Define(folder->airHeader, name));
    };
    double longest =
        std::max({number("IR_LEAD_SPACE_US"), number("IR_BIT1_SPACE_US"), number("IR_BIT0_SPACE_US")});
    if (number("IR_CONNECT_CODE") != 0) longest = std::max(longest, 1000 * number("IR_CONNECT_PAUSE_MS"));
    if (number("IR_DOUBLE_GROUP_MODE") != 0)
      longest = std::max(longest, 1000 * number("IR_GROUP_INTERVAL_MS"));
    return std::max(2 * longest, 10000.0) / kMs;
  }
  // The two digits' value (-1: blank; -2: no such digits).
  int Number(const std::string& digits, fw::Clock time) const {
    if (!folder->digits.count(digits + "_UNITS")) return -2;
    const int tens = folder->digits.count(digits + "_TENS") ? run->DigitShown(digits + "_TENS", time) : -1;
    const int units = run->DigitShown(digits + "_UNITS", time);
    return units < 0 && tens < 0 ? -1 : (tens < 0 ? 0 : tens) * 10 + units;
  }
  // The keys whose action of that slot ("ON_CLICK", ...) is empty.
  bool ActionEmpty(const std::string& slot, int key) const {
    const auto found = folder->keyHeader.find("FUNC_" + slot + "_ACTION_" + std::to_string(key));
    return found == folder->keyHeader.end() || found->second.empty();
  }
  // The fields of that name in every frame sent, in order.
  std::vector<long> FieldValues(const std::string& name) const {
    std::vector<long> values;
    for (const fw::stIrFrame& frame : run->IrFrames())
      for (const fw::stDecodedFrame& decoded : fw::DecodeFrames(frame, *folder)) {
        EXPECT_EQ(decoded.problem, "");
        for (const fw::stDecodedField& field : decoded.fields)
          if (field.name == name) values.push_back(field.value);
      }
    return values;
  }

  // The frames sent so far, each read by the air header.
  std::vector<fw::stDecodedFrame> Frames() const {
    std::vector<fw::stDecodedFrame> frames;
    for (const fw::stIrFrame& transmission : run->IrFrames())
      for (const fw::stDecodedFrame& decoded : fw::DecodeFrames(transmission, *folder)) {
        EXPECT_EQ(decoded.problem, "");
        frames.push_back(decoded);
      }
    return frames;
  }
  std::size_t FramesSent() const { return Frames().size(); }
  // The keys whose clicks the frames from the frame numbered `from` on ran, in order, of the Mode key
  // and the Fan key: the one whose field each frame changes from the frame before.
  std::vector<int> ClicksSince(std::size_t from, int modeKey, int fanKey) const {
    const auto field = [](const fw::stDecodedFrame& frame, const char* name) {
      for (const fw::stDecodedField& f : frame.fields)
        if (f.name == name) return f.value;
      return -1L;
    };
    const std::vector<fw::stDecodedFrame> frames = Frames();
    std::vector<int> keys;
    for (std::size_t n = std::max<std::size_t>(from, 1); n < frames.size(); ++n) {
      if (field(frames[n], "AC_MODE") != field(frames[n - 1], "AC_MODE")) keys.push_back(modeKey);
      if (field(frames[n], "AC_FAN") != field(frames[n - 1], "AC_FAN")) keys.push_back(fanKey);
    }
    return keys;
  }
  // Runs until the frame going out, or the next one, has gone out whole: the end of its stop mark.
  // With a key, the key is pressed first and released as its frame starts.
  fw::Clock RunToTheEndOfAFrame(int key) {
    const std::size_t before = run->Simulator().IrBursts().size();
    if (key >= 0) run->Press(key);
    for (const fw::Clock limit = run->Now() + Ms(1000);
         run->Simulator().IrBursts().size() == before && run->Now() < limit;)
      run->RunFor(0.25 * kMs);
    run->RunFor(1 * kMs);
    if (key >= 0) run->Release(key);
    for (const fw::Clock limit = run->Now() + Ms(1000); run->Now() < limit; run->RunFor(0.25 * kMs)) {
      const std::vector<fw::stIrFrame> transmissions = run->IrFrames();
      const std::vector<fw::stDecodedFrame> read = fw::DecodeFrames(transmissions.back(), *folder);
      if (!read.empty() && read.back().problem.empty() && !run->Simulator().IrLit())
        return transmissions.back().end;
    }
    ADD_FAILURE() << "no frame goes out whole";
    return run->Now();
  }

  const fw::stLcdFolder* folder = nullptr;
  std::unique_ptr<fw::CLcdRun> run;
};

TEST_P(LcdHostTest, FromPowerOnTheDisplayShowsThePowerOffStateAndTheChipHalts) {
  run->RunFor(1000 * kMs);
  EXPECT_EQ(run->Host().Ended(), "");
  ExpectCleanRun();
  EXPECT_FALSE(run->Simulator().Halts().empty());
  EXPECT_LT(run->AwakeShare(Ms(200), run->Now()), kAwake);
  EXPECT_TRUE(run->IrFrames().empty());
  EXPECT_EQ(LitSymbols("DIS_MODE_", run->Now()), std::vector<std::string>{}) << "no mode while off";
  EXPECT_FALSE(run->SymbolLit("DIS_SIGNAL", run->Now()));
  const int temperature = Temperature(run->Now());
  if (temperature != -2 && !ClockOnTheTemperatureWhileOff()) {
    const long shown =
        Define(folder->airHeader, "DATA_SHOWINPWROFF") ? Define(folder->displayHeader, "UNIT0_INIT") : -1;
    EXPECT_EQ(temperature, shown) << "the temperature while off (DATA_SHOWINPWROFF)";
  }
}

TEST_P(LcdHostTest, ThePowerKeySendsAFrameAtTheCarrierAndShowsThePowerOnState) {
  const int power = PowerKey();
  if (power < 0) GTEST_SKIP() << "no key switches the power on";
  run->RunFor(1000 * kMs);
  const std::vector<fw::stSegment> off = run->LitSegmentsAt(run->Now());
  const fw::Clock pressed = run->Now();
  Click(power);
  run->RunFor(1500 * kMs);

  const std::vector<fw::stIrFrame> frames = run->IrFrames();
  ASSERT_EQ(frames.size(), 1u) << "one transmission";
  const fw::stIrFrame& frame = frames[0];
  EXPECT_GE(frame.start, pressed);
  EXPECT_GT(frame.Marks(), 1);
  EXPECT_FALSE(frame.steady) << "every mark is carrier";
  const double khz = static_cast<double>(Define(folder->airHeader, "IR_CARRIER_KHZ"));
  EXPECT_NEAR(frame.carrierKhz, khz, 0.01 * khz);
  EXPECT_NEAR(frame.duty, 1.0 / static_cast<double>(Define(folder->airHeader, "IR_CARRIER_DUTY")), 0.02);
  EXPECT_EQ(LeadCodes(pressed, run->Now()).size(), static_cast<std::size_t>(Groups())) << "one frame";

  EXPECT_NE(run->LitSegmentsAt(run->Now()), off);
  if (folder->symbols.count("DIS_MODE_AUTO")) {
    EXPECT_EQ(LitSymbols("DIS_MODE_", run->Now()).size(), 1u) << "the mode shows";
  }
  if (Temperature(run->Now()) != -2) {
    EXPECT_EQ(Temperature(run->Now()), Define(folder->displayHeader, "UNIT0_INIT"));
  }
  EXPECT_LT(run->AwakeShare(run->Now() - Ms(500), run->Now()), kAwake) << "halted again";
  ExpectCleanRun();
}

TEST_P(LcdHostTest, AHeldKeyRepeatsWithPressAndHoldAndIdleTheChipHalts) {
  if (PowerKey() < 0) GTEST_SKIP() << "no key switches the power on";
  std::vector<int> held = folder->KeysRunning("ON_HOLD", "FUNC_TEMP_UP");
  for (const fw::stLcdKey& key : folder->keys) {
    const auto action = folder->keyHeader.find("FUNC_ON_HOLD_ACTION_" + std::to_string(key.number));
    if (held.empty() && action != folder->keyHeader.end() && !action->second.empty())
      held.push_back(key.number);
  }
  if (held.empty()) GTEST_SKIP() << "no key has a hold action";
  PowerOn();
  const fw::Clock pressed = run->Now();
  run->Press(held.front());
  run->RunFor(3000 * kMs);
  const fw::Clock released = run->Now();
  run->Release(held.front());
  run->RunFor(1000 * kMs);

  // Each frame's first lead code: the click's frame, the hold's, its repeats.
  std::vector<stLead> frames;
  const std::vector<stLead> leads = LeadCodes(pressed, run->Now());
  for (std::size_t n = 0; n < leads.size(); n += static_cast<std::size_t>(Groups()))
    frames.push_back(leads[n]);
  if (Define(folder->keyHeader, "FUNC_PRESSANDHOLD") == 0) {
    EXPECT_EQ(frames.size(), 1u) << "the click's frame alone";
  } else {
    // The scans between the frames: HOLD_START before the first hold action, HOLD_REPEAT before each repeat.
    const fw::Defines keyScan = fw::ReadDefines(Built(GetParam()).path + "/Key.c");
    const double start = static_cast<double>(Define(keyScan, "HOLD_START"));
    const double repeat = static_cast<double>(Define(keyScan, "HOLD_REPEAT"));
    ASSERT_GE(frames.size(), 4u) << "the click's frame, the hold's and its repeats";
    const double repeatPause = MsOf(frames[2].start - frames[2].previousEnd);
    for (std::size_t n = 3; n < frames.size(); ++n)
      EXPECT_NEAR(MsOf(frames[n].start - frames[n].previousEnd), repeatPause, 0.02 * repeatPause) << n;
    EXPECT_NEAR(MsOf(frames[1].start - frames[1].previousEnd), repeatPause * start / repeat,
                0.05 * repeatPause * start / repeat);
  }
  EXPECT_TRUE(LeadCodes(released + Ms(500), run->Now()).empty()) << "nothing sent once the key is up";
  EXPECT_LT(run->AwakeShare(run->Now() - Ms(500), run->Now()), kAwake) << "halted again";
  ExpectCleanRun();
}

// The same script from power-on twice on the firmware: the same signal and display.
TEST_P(LcdHostTest, ARunFromPowerOnIsTheSameEveryTime) {
  if (PowerKey() < 0) GTEST_SKIP() << "no key switches the power on";
  PowerOn();
  const std::vector<fw::stIrEdge> edges = run->Simulator().IrEdges();
  const std::vector<fw::stLcdState> lcd = run->Host().LcdHistory();
  ASSERT_FALSE(edges.empty());
  run.reset();
  run = std::make_unique<fw::CLcdRun>(*Built(GetParam()).firmware, *folder);
  PowerOn();
  const std::vector<fw::stIrEdge> again = run->Simulator().IrEdges();
  ASSERT_EQ(again.size(), edges.size());
  for (std::size_t n = 0; n < edges.size(); ++n) {
    EXPECT_EQ(again[n].time, edges[n].time) << n;
    EXPECT_EQ(again[n].lit, edges[n].lit) << n;
  }
  ASSERT_EQ(run->Host().LcdHistory().size(), lcd.size());
  for (std::size_t n = 0; n < lcd.size(); ++n) {
    EXPECT_EQ(run->Host().LcdHistory()[n].time, lcd[n].time) << n;
    EXPECT_EQ(run->Host().LcdHistory()[n].lit, lcd[n].lit) << n;
  }
}

TEST_P(LcdHostTest, TheFolderBuildsWithoutAWarning) {
  std::string warnings;
  for (const std::string& warning : Built(GetParam()).build.warnings) warnings += warning + "\n";
  EXPECT_EQ(warnings, "");
}

// A key whose function does nothing while the power is off (the key header
// leaves its power-off click empty, as the function's definition says) sends
// nothing and changes nothing; held with press-and-hold on, a key without a
// hold action sends its click's frame alone.
TEST_P(LcdHostTest, AKeyThatDoesNothingSendsNothing) {
  int idle = -1;
  for (const fw::stLcdKey& key : folder->keys)
    if (idle < 0 && !ActionEmpty("ON_CLICK", key.number) && ActionEmpty("OFF_CLICK", key.number) &&
        ActionEmpty("OFF_HOLD", key.number))
      idle = key.number;
  if (idle < 0) GTEST_SKIP() << "every key works while the power is off";
  run->RunFor(1000 * kMs);
  const std::vector<fw::stSegment> off = run->LitSegmentsAt(run->Now());
  Click(idle);
  run->RunFor(1000 * kMs);
  EXPECT_TRUE(run->IrFrames().empty()) << "key " << idle << " sent a frame while the power is off";
  EXPECT_EQ(run->LitSegmentsAt(run->Now()), off);

  int noHold = -1;
  for (const fw::stLcdKey& key : folder->keys)
    if (noHold < 0 && !ActionEmpty("ON_CLICK", key.number) && ActionEmpty("ON_HOLD", key.number) &&
        folder->KeysRunning("ON_CLICK", "FUNC_POWER_OFF") != std::vector<int>{key.number})
      noHold = key.number;
  if (noHold >= 0 && PowerKey() >= 0 && Define(folder->keyHeader, "FUNC_PRESSANDHOLD")) {
    PowerOn();
    const fw::Clock pressed = run->Now();
    run->Press(noHold);
    run->RunFor(3000 * kMs);
    run->Release(noHold);
    run->RunFor(1000 * kMs);
    EXPECT_EQ(LeadCodes(pressed, run->Now()).size(), static_cast<std::size_t>(Groups()))
        << "key " << noHold << " held: the click's frame alone";
  }
  ExpectCleanRun();
}

// Each place of a value list a key steps through sends the code the data
// format page gives it (the key header's "<code>:<name>" list), read back from
// the frame: the Mode key from power-on through all its places.
TEST_P(LcdHostTest, TheModeKeySendsTheCodeOfEachPlace) {
  const std::vector<int> modeKeys = folder->KeysRunning("ON_CLICK", "FUNC_MODE_NEXT");
  const bool sent = std::any_of(folder->group1.begin(), folder->group1.end(),
                                [](const fw::stFrameField& field) { return field.name == "AC_MODE"; });
  if (PowerKey() < 0 || modeKeys.empty() || !sent) GTEST_SKIP() << "no Mode key, or the frame sends no mode";
  // The codes by place, as the key header lists them.
  std::vector<long> codes;
  const std::string list = folder->keyHeader.at("MODE_VALUES");
  static const std::regex item(R"((?:^"|,)(\d+):)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
    codes.push_back(std::stol((*it)[1]));
  const long first = Define(folder->keyHeader, "MODE_START_POS");
  const long last = Define(folder->keyHeader, "MODE_END_POS");
  ASSERT_GT(static_cast<long>(codes.size()), last);
  PowerOn();
  std::vector<long> expected = {codes[static_cast<std::size_t>(first)]};
  for (long place = first + 1; place <= last + 1; ++place) {
    Click(modeKeys.front());
    run->RunFor(1000 * kMs);
    expected.push_back(codes[static_cast<std::size_t>(place > last ? first : place)]);
  }
  EXPECT_EQ(FieldValues("AC_MODE"), expected);
  ExpectCleanRun();
}

// A key pressed while a frame goes out sends its frame no sooner than the gap a receiver sees after
// that frame's stop mark (twice the longest space the frame holds, 10 ms at least: the standard
// example's 40 ms group interval makes it 80 ms), and within 40 ms more.
TEST_P(LcdHostTest, AKeyPressedWhileAFrameGoesOutSendsItsFrameAGapAfterIt) {
  const int mode = ClickKey("FUNC_MODE_NEXT"), fan = ClickKey("FUNC_FAN_NEXT");
  if (PowerKey() < 0 || mode < 0 || fan < 0) GTEST_SKIP() << "no Mode key or no Fan key";
  PowerOn();
  const fw::Clock from = run->Now();
  run->Press(mode);
  const std::size_t before = run->Simulator().IrBursts().size();
  while (run->Simulator().IrBursts().size() == before && run->Now() < from + Ms(200)) run->RunFor(0.25 * kMs);
  run->RunFor(1 * kMs);
  run->Release(mode);
  run->RunFor(10 * kMs);
  const fw::Clock pressed = run->Now();
  Click(fan);
  run->RunFor(1500 * kMs);
  const std::vector<stLead> leads = LeadCodes(from, run->Now());
  const std::size_t groups = static_cast<std::size_t>(Groups());
  ASSERT_EQ(leads.size(), 2 * groups) << "the Mode key's frame and the Fan key's";
  EXPECT_LT(pressed, leads[groups].previousEnd) << "the Fan key pressed after the Mode key's frame";
  const double pause = MsOf(leads[groups].start - leads[groups].previousEnd);
  EXPECT_GE(pause, GapMs() - 0.01) << "no gap a receiver sees between the two frames";
  EXPECT_LE(pause, GapMs() + 40) << "the Fan key's frame late";
  ExpectCleanRun();
}

// Without two-key actions (FUNC_2KEYS_SIMO 0) one key of two runs its click: of the keys down when
// the keys are read, SCAN_MS after the first is seen, the lowest-numbered, whichever came down first;
// a key that comes down after that while the key taken is held sends nothing while that one is down,
// and held on after its release, is pressed then (docs/chip-reference.md, section 13).
TEST_P(LcdHostTest, OfTwoKeysWithoutTwoKeyActionsTheLowerNumberedRunsUnlessTheOtherWasTakenFirst) {
  const int mode = ClickKey("FUNC_MODE_NEXT"), fan = ClickKey("FUNC_FAN_NEXT");
  if (Define(folder->keyHeader, "FUNC_2KEYS_SIMO") != 0) GTEST_SKIP() << "two-key actions on";
  if (PowerKey() < 0 || mode < 0 || fan < 0) GTEST_SKIP() << "no Mode key or no Fan key";
  PowerOn();
  const int low = std::min(mode, fan), high = std::max(mode, fan);
  // The first key down, the second `apartMs` later; the first up `firstUpMs` after its press, the
  // second `secondUpMs` (not sooner) after the first's press: the keys whose clicks the frames sent
  // ran, in order.
  const auto press = [&](int first, int second, double apartMs, double firstUpMs, double secondUpMs) {
    const std::size_t before = FramesSent();
    run->Press(first);
    run->RunFor(apartMs * kMs);
    run->Press(second);
    run->RunFor((firstUpMs - apartMs) * kMs);
    run->Release(first);
    run->RunFor((secondUpMs - firstUpMs) * kMs);
    run->Release(second);
    run->RunFor(1500 * kMs);
    return ClicksSince(before, mode, fan);
  };
  EXPECT_EQ(press(low, high, 0, 150, 150), std::vector<int>{low}) << "pressed and released together";
  EXPECT_EQ(press(high, low, 5, 150, 150), std::vector<int>{low})
      << "the lower-numbered down 5 ms after the other";
  EXPECT_EQ(press(low, high, 5, 150, 150), std::vector<int>{low})
      << "the higher-numbered down 5 ms after the other";
  EXPECT_EQ(press(high, low, 50, 400, 550), (std::vector<int>{high, low}))
      << "the lower-numbered down once the other was taken, held on after its release";
  EXPECT_EQ(press(low, high, 50, 400, 550), (std::vector<int>{low, high}))
      << "the higher-numbered down once the other was taken, held on after its release";
  ExpectCleanRun();
}

// The gap after a frame passes awake, the keys watched (docs/chip-reference.md, section 13): a key
// pressed a few milliseconds after a frame's end sends its frame no sooner than the gap after that end,
// and SCAN_MS after the gap's end at the latest; one pressed once the gap is over is held back by no
// gap: its frame comes within a poll and SCAN_MS of its press.
TEST_P(LcdHostTest, TheGapAfterAFramePassesAwake) {
  const int mode = ClickKey("FUNC_MODE_NEXT"), fan = ClickKey("FUNC_FAN_NEXT");
  if (PowerKey() < 0 || mode < 0 || fan < 0) GTEST_SKIP() << "no Mode key or no Fan key";
  PowerOn();
  const fw::Clock from = run->Now();
  const double modeEnd = MsOf(RunToTheEndOfAFrame(mode));
  run->RunFor(3 * kMs);
  const double fanDown = MsOf(run->Now());
  Click(fan);
  const double fanEnd = MsOf(RunToTheEndOfAFrame(-1));
  run->RunFor(GapMs() * kMs + 5 * kMs);
  const double modeDown = MsOf(run->Now());
  Click(mode);
  run->RunFor(1500 * kMs);
  const std::vector<stLead> leads = LeadCodes(from, run->Now());
  const std::size_t groups = static_cast<std::size_t>(Groups());
  ASSERT_EQ(leads.size(), 3 * groups) << "the Mode key's frame, the Fan key's and the Mode key's again";
  EXPECT_LT(modeEnd, fanDown);
  const double fanPause = MsOf(leads[groups].start) - modeEnd;
  EXPECT_GE(fanPause, GapMs() - 0.01) << "the Fan key's frame within the gap after the Mode key's";
  EXPECT_LE(fanPause, GapMs() + kScanMs + 1) << "the Fan key's frame late after the gap";
  EXPECT_LT(fanEnd + GapMs(), modeDown);
  EXPECT_LE(MsOf(leads[2 * groups].start) - modeDown, kScanMs + kPollMs + 2)
      << "the Mode key's frame held back after the gap was over";
  ExpectCleanRun();
}

// The Time set key sets the clock, with press-and-hold (its hold enters the clock set-up at the
// hours) and without (its click enters it): the temperature keys set the field, a click goes on to
// the minutes and then leaves the set-up; nothing is sent meanwhile. The clock then shows the hours
// set (here while off).
TEST_P(LcdHostTest, TheTimeSetKeySetsTheClock) {
  const std::vector<int> timeSet = folder->KeysRunning("ON_CLICK", "FUNC_TIME_SET_SWITCH");
  const std::vector<int> up = folder->KeysRunning("ON_CLICK", "FUNC_TEMP_UP");
  const fw::Defines& settings = folder->displayHeader;
  const bool shared = fw::stLcdFolder::Number(settings, "TIME_UNIVERSAL_DATA_SHARE_SEGMENT", 0) != 0;
  const std::string digits = shared ? "NUMBER_TEMP" : "NUMBER_TIMER";
  if (PowerKey() < 0 || timeSet.empty() || up.empty() || Number(digits, 0) == -2)
    GTEST_SKIP() << "no Time set key, no Temp + key or no digits for the clock";
  const int key = timeSet.front();
  const bool twelve = fw::stLcdFolder::Number(settings, "TIME_SHOW_AMPM", 0) != 0;
  PowerOn();
  const fw::Clock from = run->Now();
  const bool byHold = Define(folder->keyHeader, "FUNC_PRESSANDHOLD") != 0 &&
                      !folder->KeysRunning("ON_HOLD", "FUNC_ENTER_TIME_SET").empty();
  run->Press(key);
  run->RunFor((byHold ? 1500 : kPressMs) * kMs);
  run->Release(key);
  run->RunFor(500 * kMs);
  EXPECT_EQ(Number(digits, run->Now()), twelve ? 12 : 0) << "the set-up shows the hours";
  for (int n = 0; n < 3; ++n) {
    Click(up.front());
    run->RunFor(500 * kMs);
  }
  EXPECT_EQ(Number(digits, run->Now()), 3) << "three hours on";
  Click(key);
  run->RunFor(500 * kMs);
  EXPECT_EQ(Number(digits, run->Now()), 0) << "the minutes";
  Click(up.front());
  run->RunFor(500 * kMs);
  EXPECT_EQ(Number(digits, run->Now()), 1) << "a minute on";
  Click(key);
  run->RunFor(500 * kMs);
  EXPECT_TRUE(LeadCodes(from, run->Now()).empty()) << "a frame sent in the clock set-up";
  const std::vector<int> off = folder->KeysRunning("ON_CLICK", "FUNC_POWER_OFF");
  if (!off.empty() && fw::stLcdFolder::Number(settings, "TIME_SHOW", 0) != 0 &&
      fw::stLcdFolder::Number(settings, "TIME_SHOWINPWROFF", 0) != 0) {
    Click(off.front());
    run->RunFor(1000 * kMs);
    EXPECT_EQ(Number(digits, run->Now()), 3) << "the clock set, shown while off";
  }
  ExpectCleanRun();
}

// The backlight (FUNC_BACKLIGHT) on its pin: dark from power-on, lit on a key
// press, dark again BACKLIGHT_SECONDS after the last scan that saw the key down
// (a time-base tick more at most).
TEST_P(LcdHostTest, TheBacklightLightsOnAKeyAndGoesOffAfterItsTime) {
  if (Define(folder->keyHeader, "FUNC_BACKLIGHT") == 0 || folder->backlightPin.empty())
    GTEST_SKIP() << "no backlight";
  const fw::Defines clock = fw::ReadDefines(Built(GetParam()).path + "/Clock.c");
  const double seconds = static_cast<double>(Define(clock, "BACKLIGHT_SECONDS"));
  // A held key lights it again at each scan: the last scan that saw the key down.
  const double scanMs =
      static_cast<double>(Define(fw::ReadDefines(Built(GetParam()).path + "/Key.c"), "SCAN_MS"));
  // The longest tick: 2^(12 + TBS) clocks of the LIRC's 32 kHz.
  const double tick = static_cast<double>(4096L << Define(clock, "TIME_BASE_TBS")) / 32000.0;
  run->RunFor(1000 * kMs);
  ASSERT_FALSE(run->Backlight().empty());
  EXPECT_NE(run->Backlight().back().level, fw::kBacklightLit) << "dark from power-on";
  const int key = folder->keys.front().number;
  const fw::Clock pressed = run->Now();
  Click(key);
  run->RunFor((seconds + tick + 0.5) * 1000 * kMs);
  fw::Clock lit = fw::kNever, dark = fw::kNever;
  for (const fw::stPinChange& change : run->Backlight()) {
    if (change.time < pressed) continue;
    if (change.level == fw::kBacklightLit && lit == fw::kNever) lit = change.time;
    if (change.level != fw::kBacklightLit && lit != fw::kNever && dark == fw::kNever) dark = change.time;
  }
  ASSERT_NE(lit, fw::kNever) << "lit on the key";
  EXPECT_LT(MsOf(lit - pressed), 100);
  ASSERT_NE(dark, fw::kNever) << "dark again";
  const double released = folder->Key(key).touchKey ? 200 : 30;
  EXPECT_GE(MsOf(dark - pressed), released - scanMs + seconds * 1000);
  EXPECT_LE(MsOf(dark - pressed), released + (seconds + tick) * 1000 + 100);
  ExpectCleanRun();
}

// The clock, shown while the power is off, where the other settings put it
// (the temperature's digits when it shares their segments, else the timer's):
// at 0:00 after power-on it reads 12 in 12 hours, 0 in 24.
TEST_P(LcdHostTest, TheClockShowsInTheHoursAsSet) {
  const fw::Defines& settings = folder->displayHeader;
  const bool shared = fw::stLcdFolder::Number(settings, "TIME_UNIVERSAL_DATA_SHARE_SEGMENT", 0) != 0;
  const std::string digits = shared ? "NUMBER_TEMP" : "NUMBER_TIMER";
  if (fw::stLcdFolder::Number(settings, "TIME_SHOW", 0) == 0 ||
      fw::stLcdFolder::Number(settings, "TIME_SHOWINPWROFF", 0) == 0 ||
      !folder->digits.count(digits + "_UNITS"))
    GTEST_SKIP() << "no clock on digits while the power is off";
  run->RunFor(1500 * kMs);
  const int tens =
      folder->digits.count(digits + "_TENS") ? run->DigitShown(digits + "_TENS", run->Now()) : -1;
  const int units = run->DigitShown(digits + "_UNITS", run->Now());
  if (Define(settings, "TIME_SHOW_AMPM")) {
    EXPECT_EQ(tens, 1);
    EXPECT_EQ(units, 2);
  } else {
    EXPECT_EQ(tens, -1);
    EXPECT_EQ(units, 0);
  }
  ExpectCleanRun();
}

// The LCD controller as LCD_CFG sets it for LCD_TYPE on a standard remote, with the R type's
// setting of the chip header on a simple one: the display runs with that type.
TEST_P(LcdHostTest, TheLcdControllerTakesTheTypeAsSet) {
  run->RunFor(100 * kMs);
  // The display header's LCD block decided for its LCD_TYPE.
  const fw::Defines header =
      testsupport::DefinesOfText(testsupport::ReadBytes(Built(GetParam()).path + "/AirDisplay.h"));
  const bool standard = header.count("LCD_TYPE") != 0;
  const char expected = !standard || Define(header, "LCD_TYPE") ? 'R' : 'C';
  EXPECT_EQ(run->Simulator().LcdDrive(), expected);
  if (standard) {
    EXPECT_EQ(run->Simulator().Register("LCDC0"), Define(header, "LCDC0_CFG"));
    EXPECT_EQ(run->Simulator().Register("LCDC1"), Define(header, "LCDC1_CFG"));
  }
  ExpectCleanRun();
}

// A setting the pages write twice: the define the firmware reads and the other, equal.
TEST_P(LcdHostTest, EachSettingWrittenTwiceIsEqual) {
  testsupport::DefineMap defines = folder->keyHeader;
  defines.insert(folder->airHeader.begin(), folder->airHeader.end());
  // The display header's LCD block decided for its LCD_TYPE.
  const std::string path = Built(GetParam()).path + "/AirDisplay.h";
  for (const auto& [name, value] : testsupport::DefinesOfText(testsupport::ReadBytes(path)))
    defines[name] = value;
  for (const std::string& problem : testsupport::SecondChannelProblems(defines)) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Folders, LcdHostTest, ::testing::ValuesIn(Folders()),
                         [](const ::testing::TestParamInfo<stFolderCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// Each entry of the other settings and the key page that the frameworks read, read: the standard
// example's folder with its display extended (the battery's signs, the clock's sign and the timer's
// digits on SEG lines it leaves free) and its battery measured against two levels, and that folder
// with one entry changed (and the Name of the same setting left as it was): the same presses give
// another signal, display or LCD controller.

const char kExtendedDisplay[] =
    "#define LCD_SEG6\r\n#define LCD_SEG7\r\n#define LCD_SEG8\r\n#define LCD_SEG9\r\n#define LCD_SEG10\r\n"
    "#define LCD_SEG11\r\n"
    "#define DIS_BATTERY __lcd_6.bits.__lcd_bit0\r\n#define DIS_BATTERY_1 __lcd_6.bits.__lcd_bit1\r\n"
    "#define DIS_BATTERY_2 __lcd_6.bits.__lcd_bit2\r\n#define DIS_BATTERY_3 __lcd_6.bits.__lcd_bit3\r\n"
    "#define DIS_CLOCK __lcd_11.bits.__lcd_bit0\r\n#define DIS_TIMER __lcd_11.bits.__lcd_bit1\r\n"
    "#define NUMBER_TIMER_TENS_RAM0 RAM1_7\r\n#define NUMBER_TIMER_TENS_RAM1 RAM1_8\r\n"
    "#define NUMBER_TIMER_TENS_F 1\r\n#define NUMBER_TIMER_UNITS_RAM0 RAM1_9\r\n"
    "#define NUMBER_TIMER_UNITS_RAM1 RAM1_10\r\n#define NUMBER_TIMER_UNITS_F 1\r\n";
const char kBatteryLevels[] = "#define BAT_V0 2200\r\n#define BAT_V1 2400\r\n";

stFolderCase EntryFolder(const std::string& name, const std::vector<stDefineChange>& changes,
                         const char* batteryLevels = kBatteryLevels) {
  stFolderCase folder =
      Example("LCD_Standard_Remote", {{"AirDisplay.h", "BAT_SHOW", "1"}, {"AirDisplay.h", "ADC_BM_ON", "1"}},
              {{"LcdDisplay.h", kExtendedDisplay}, {"AirDisplay.h", batteryLevels}});
  folder.name = name;
  folder.settings.insert(folder.settings.end(), changes.begin(), changes.end());
  return folder;
}

// What the script shows of the remote: at power-on, while off (1.5 s), the clock on the timer's digits
// (-1 blank), its sign and the battery's level signs lit, the sub clock and the LCD controller; the
// clock after the power key; the timer's digits after three timer keys; the temperature after the
// two temperature keys switch the unit; the frames' mode and timer fields.
struct stEntryRun {
  int clockOff = -2, clockOn = -2, timerShown = -2, unitTemperature = -2;
  bool clockSign = false;
  int batterySigns = 0;
  int smod = -1, lcdc0 = -1, lcdc1 = -1;
  char drive = 0;
  std::vector<long> modes, timers;
  std::string problems;  // the build's, a frame's, the simulator's
};

stEntryRun EntryRun(const stFolderCase& folderCase) {
  stEntryRun out;
  stBuilt& built = Built(folderCase);
  if (!built.build.ok) {
    out.problems = "no build: " + built.build.log;
    return out;
  }
  const fw::stLcdFolder& folder = built.folder;
  fw::CLcdRun run(*built.firmware, folder);
  const auto number = [&](const char* digits) {
    const int tens = run.DigitShown(std::string(digits) + "_TENS", run.Now());
    const int units = run.DigitShown(std::string(digits) + "_UNITS", run.Now());
    return units < 0 && tens < 0 ? -1 : (tens < 0 ? 0 : tens) * 10 + units;
  };
  const auto click = [&](const std::vector<const char*>& calls, const char* slot) {
    for (const char* call : calls) run.Press(folder.KeysRunning(slot, call).at(0));
    run.RunFor(kPressMs * kMs);
    for (const char* call : calls) run.Release(folder.KeysRunning(slot, call).at(0));
    run.RunFor(700 * kMs);
  };
  run.RunFor(1500 * kMs);
  out.clockOff = number("NUMBER_TIMER");
  out.clockSign = run.SymbolLit("DIS_CLOCK", run.Now());
  for (const char* sign : {"DIS_BATTERY", "DIS_BATTERY_1", "DIS_BATTERY_2", "DIS_BATTERY_3"})
    out.batterySigns += run.SymbolLit(sign, run.Now());
  out.smod = run.Simulator().Register("SMOD");
  out.lcdc0 = run.Simulator().Register("LCDC0");
  out.lcdc1 = run.Simulator().Register("LCDC1");
  out.drive = run.Simulator().LcdDrive();
  click({"FUNC_POWER_ON"}, "OFF_CLICK");
  out.clockOn = number("NUMBER_TIMER");
  for (int n = 0; n < 5; ++n) click({"FUNC_MODE_NEXT"}, "ON_CLICK");
  for (int n = 0; n < 3; ++n) click({"FUNC_TIMER_ON_SET"}, "ON_CLICK");
  out.timerShown = number("NUMBER_TIMER");
  click({"FUNC_TEMP_UP", "FUNC_TEMP_DOWN"}, "ON_CLICK");
  out.unitTemperature = number("NUMBER_TEMP");
  for (const fw::stIrFrame& frame : run.IrFrames())
    for (const fw::stDecodedFrame& decoded : fw::DecodeFrames(frame, folder)) {
      out.problems += decoded.problem;
      for (const fw::stDecodedField& field : decoded.fields) {
        if (field.name == "AC_MODE") out.modes.push_back(field.value);
        if (field.name == "AC_TIMER") out.timers.push_back(field.value);
      }
    }
  for (const fw::stDiagnostic& diagnostic : run.Simulator().Diagnostics())
    out.problems += diagnostic.text + "\n";
  return out;
}

TEST(LcdHostEntries, EachEntryIsRead) {
  const stEntryRun base = EntryRun(EntryFolder("entries", {}));
  ASSERT_EQ(base.problems, "");
  // The folder as the pages wrote it: the clock at 0:00 in 24 hours on the timer's digits while off
  // and on, its sign; the battery above both thresholds (its sign and first bar); the crystal; the C type;
  // the modes to their fifth; the timer in "88:88" (whole hours: 3 after three keys); the second unit at 75.
  EXPECT_EQ(base.clockOff, 0);
  EXPECT_TRUE(base.clockSign);
  EXPECT_EQ(base.clockOn, 0);
  EXPECT_EQ(base.batterySigns, 2);
  EXPECT_EQ(base.smod, 0x03);
  EXPECT_EQ(base.drive, 'C');
  EXPECT_EQ(base.modes, (std::vector<long>{0, 1, 2, 3, 4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(base.timerShown, 3);
  EXPECT_EQ(base.unitTemperature, 75);

  // Each variant changes entries whose effects do not cover one another; each effect is looked for.
  {
    SCOPED_TRACE("Mode_Count, TIMER_MODE, UNIVERSAL_DATA_UNIT1, LCD_TYPE, TIME_SHOW, BAT_V");
    const stEntryRun run =
        EntryRun(EntryFolder("entries_keys", {{"LCD_Key.h", "MODE_SWITCH_MAX", "2"},
                                              {"AirDisplay.h", "TIMER_MODE", "1"},
                                              {"AirDisplay.h", "UNIVERSAL_DATA_UNIT1_INIT", "80"},
                                              {"AirDisplay.h", "LCD_TYPE", "1"},
                                              {"AirDisplay.h", "TIME_SHOW", "0"},
                                              {"AirDisplay.h", "BAT_V1", "3100"}}));
    EXPECT_EQ(run.problems, "");
    EXPECT_EQ(run.modes, (std::vector<long>{0, 1, 2, 0, 1, 2, 2, 2, 2, 2})) << "MODE_SWITCH_MAX";
    EXPECT_EQ(run.timerShown, 15) << "TIMER_MODE 1: a half hour as its hour and a 5";
    EXPECT_EQ(run.unitTemperature, 80) << "UNIVERSAL_DATA_UNIT1_INIT";
    EXPECT_EQ(run.lcdc1, 0x04) << "LCD_TYPE 1: the R type's LCDC1";
    EXPECT_EQ(run.drive, 'R') << "LCD_TYPE";
    EXPECT_FALSE(run.clockSign) << "TIME_SHOW 0: no clock";
    EXPECT_EQ(run.clockOff, -1) << "TIME_SHOW 0";
    EXPECT_EQ(run.batterySigns, 1) << "BAT_V1 above the supply: level 0, the battery's sign alone";
  }
  {
    SCOPED_TRACE("TIME_SHOW_AMPM, ADC_BM_ON, LXT_RTC, TIME_SHOWINPWRON");
    const stEntryRun run =
        EntryRun(EntryFolder("entries_clock", {{"AirDisplay.h", "TIME_SHOW_AMPM", "1"},
                                               {"AirDisplay.h", "ADC_BM_ON", "0"},
                                               {"AirDisplay.h", "LXT_RTC", "0"},
                                               {"AirDisplay.h", "TIME_SHOWINPWRON", "0"}}));
    EXPECT_EQ(run.problems, "");
    EXPECT_EQ(run.clockOff, 12) << "TIME_SHOW_AMPM 1: 12 hours";
    EXPECT_EQ(run.batterySigns, 4) << "ADC_BM_ON 0: the battery reads full";
    EXPECT_EQ(run.smod, 0x00) << "LXT_RTC 0: the LIRC";
    EXPECT_EQ(run.clockOn, -1) << "TIME_SHOWINPWRON 0: no clock while on";
  }
  {
    SCOPED_TRACE("TIME_SHOWINPWROFF");
    const stEntryRun run = EntryRun(EntryFolder("entries_off", {{"AirDisplay.h", "TIME_SHOWINPWROFF", "0"}}));
    EXPECT_EQ(run.problems, "");
    EXPECT_EQ(run.clockOff, -1);
    EXPECT_FALSE(run.clockSign);
    EXPECT_EQ(run.clockOn, 0);
  }
  {
    SCOPED_TRACE("TIME_UNIVERSAL_DATA_SHARE_SEGMENT");
    const stEntryRun run =
        EntryRun(EntryFolder("entries_shared", {{"AirDisplay.h", "TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "1"}}));
    EXPECT_EQ(run.problems, "");
    EXPECT_EQ(run.clockOff, -1) << "the clock on the temperature's digits";
    EXPECT_TRUE(run.clockSign);
  }
  {
    SCOPED_TRACE("LCD_CFG");
    const stEntryRun run =
        EntryRun(EntryFolder("entries_lcd", {{"AirDisplay.h", "LCDC0_CFG", "0b10101000"}}));
    EXPECT_EQ(run.lcdc0, 0xA8) << "LCDC0_CFG";
    EXPECT_EQ(run.drive, 0) << "no setting of the chip: no display";
  }
}

// The battery's four thresholds (levels 0 to 3 at 2.2, 2.4, 2.6 and 2.8 V) each light a sign of its
// own: below them all none, from level 0 the battery's sign, from level n its n-th bar.
TEST(LcdHostEntries, EachBatteryThresholdLightsASignOfItsOwn) {
  stBuilt& built = Built(EntryFolder("battery_levels", {},
                                     "#define BAT_V0 2200\r\n#define BAT_V1 2400\r\n#define BAT_V2 2600\r\n"
                                     "#define BAT_V3 2800\r\n"));
  ASSERT_TRUE(built.build.ok) << built.build.log;
  const std::vector<std::pair<double, std::vector<std::string>>> cases = {
      {2.1, {}},
      {2.3, {"DIS_BATTERY"}},
      {2.5, {"DIS_BATTERY", "DIS_BATTERY_1"}},
      {2.7, {"DIS_BATTERY", "DIS_BATTERY_1", "DIS_BATTERY_2"}},
      {2.9, {"DIS_BATTERY", "DIS_BATTERY_1", "DIS_BATTERY_2", "DIS_BATTERY_3"}}};
  for (const auto& [volts, expected] : cases) {
    fw::stSimOptions options;
    options.supplyVolts = volts;
    fw::CLcdRun run(*built.firmware, built.folder, options);
    run.RunFor(1500 * kMs);
    std::vector<std::string> lit;
    for (const char* sign : {"DIS_BATTERY", "DIS_BATTERY_1", "DIS_BATTERY_2", "DIS_BATTERY_3"})
      if (run.SymbolLit(sign, run.Now())) lit.push_back(sign);
    EXPECT_EQ(lit, expected) << volts << " V";
    for (const fw::stDiagnostic& diagnostic : run.Simulator().Diagnostics())
      ADD_FAILURE() << volts << " V: " << diagnostic.text;
  }
}

}  // namespace
