// The LCD remotes' output folders built for the host and run from power-on on
// the simulator's host mode (HostBuild.h, HostRun.h, LcdRun.h): the two LCD
// examples' golden folders (tests/fixtures/output), and any folder listed in
// OLV_LCD_OUTPUT_FOLDERS (separated by ":"), such as those the LCD flow test
// outputs. Each builds without a warning. From power-on the display shows the
// power-off state and the chip halts; the power key sends a frame at the air
// protocol's carrier and the display shows the power-on state; a key held
// repeats its frame while the key header's press-and-hold is on and sends one
// frame otherwise; idle again, the chip halts. A key whose function does
// nothing while the power is off sends nothing and changes nothing then; a
// key that steps a value list sends each place's code; the backlight lights
// on a key and goes off after its time; the clock shows in the hours the
// other settings chose; LCDC0 holds the LCD type they chose. No run meets a
// simulator diagnostic or a watchdog reset. Times follow the host mode's rule:
// one instruction cycle a data access (the key scan's waits are on timer 0).
#include "HostBuild.h"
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

struct stFolderCase {
  std::string name;
  std::string path;
};

void PrintTo(const stFolderCase& folder, std::ostream* out) { *out << folder.path; }

std::vector<stFolderCase> Folders() {
  std::vector<stFolderCase> folders;
  for (const char* example : {"LCD_Simple_Remote", "LCD_Standard_Remote"})
    folders.push_back({example, std::string(OLV_SOURCE_DIR) + "/tests/fixtures/output/" + example});
  if (const char* listed = std::getenv("OLV_LCD_OUTPUT_FOLDERS")) {
    std::istringstream paths(listed);
    for (std::string path; std::getline(paths, path, ':');)
      if (!path.empty()) folders.push_back({std::filesystem::path(path).filename().string(), path});
  }
  return folders;
}

// A folder built once for the whole program; its runs one after another.
struct stBuilt {
  testsupport::TempDir work;
  fw::stHostBuild build;
  fw::stLcdFolder folder;
  std::unique_ptr<fw::CHostFirmware> firmware;
};

stBuilt& Built(const std::string& path) {
  static std::map<std::string, std::unique_ptr<stBuilt>> built;
  std::unique_ptr<stBuilt>& entry = built[path];
  if (!entry) {
    entry = std::make_unique<stBuilt>();
    entry->build = fw::BuildForHost(path, entry->work.File("build").ToStdString());
    if (entry->build.ok) {
      entry->folder = fw::ReadLcdFolder(path);
      entry->firmware = std::make_unique<fw::CHostFirmware>(entry->build.library, entry->folder.chip);
    }
  }
  return *entry;
}

constexpr double kMs = 1000;
// The most of its time an idle chip is awake: the time base wakes it every second (the touch
// chip's every 0.125 s, and it then scans its keys for 1 ms).
constexpr double kAwake = 0.05;

class LcdHostTest : public ::testing::TestWithParam<stFolderCase> {
 protected:
  void SetUp() override {
    stBuilt& built = Built(GetParam().path);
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

  int PowerKey() const {
    const std::vector<int> keys = folder->KeysRunning("OFF_CLICK", "FUNC_POWER_ON");
    return keys.empty() ? -1 : keys.front();
  }
  // A press shorter than a frame: the key is up again before its frame ends. A touch key is
  // read only when the chip wakes (the time base every 0.125 s): it is touched a little longer.
  void Click(int key) {
    run->Press(key);
    run->RunFor((folder->Key(key).touchKey ? 200 : 30) * kMs);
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
  if (temperature != -2) {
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
    const fw::Defines keyScan = fw::ReadDefines(GetParam().path + "/Key.c");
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
  run = std::make_unique<fw::CLcdRun>(*Built(GetParam().path).firmware, *folder);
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
  for (const std::string& warning : Built(GetParam().path).build.warnings) warnings += warning + "\n";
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

// The backlight (FUNC_BACKLIGHT) on its pin: dark from power-on, lit on a key
// press, dark again BACKLIGHT_SECONDS after it (a time-base tick more at most).
TEST_P(LcdHostTest, TheBacklightLightsOnAKeyAndGoesOffAfterItsTime) {
  if (Define(folder->keyHeader, "FUNC_BACKLIGHT") == 0 || folder->backlightPin.empty())
    GTEST_SKIP() << "no backlight";
  const fw::Defines clock = fw::ReadDefines(GetParam().path + "/Clock.c");
  const double seconds = static_cast<double>(Define(clock, "BACKLIGHT_SECONDS"));
  // The longest tick: 2^(12 + TBS) clocks of the LIRC's 32 kHz.
  const double tick = static_cast<double>(4096L << Define(clock, "TIME_BASE_TBS")) / 32000.0;
  run->RunFor(1000 * kMs);
  ASSERT_FALSE(run->Backlight().empty());
  EXPECT_EQ(run->Backlight().back().level, fw::PinLevel::kLow) << "dark from power-on";
  const int key = folder->keys.front().number;
  const fw::Clock pressed = run->Now();
  Click(key);
  run->RunFor((seconds + tick + 0.5) * 1000 * kMs);
  fw::Clock lit = fw::kNever, dark = fw::kNever;
  for (const fw::stPinChange& change : run->Backlight()) {
    if (change.time < pressed) continue;
    if (change.level == fw::PinLevel::kHigh && lit == fw::kNever) lit = change.time;
    if (change.level == fw::PinLevel::kLow && lit != fw::kNever && dark == fw::kNever) dark = change.time;
  }
  ASSERT_NE(lit, fw::kNever) << "lit on the key";
  EXPECT_LT(MsOf(lit - pressed), 100);
  ASSERT_NE(dark, fw::kNever) << "dark again";
  const double released = folder->Key(key).touchKey ? 200 : 30;
  EXPECT_GE(MsOf(dark - pressed), released + seconds * 1000);
  EXPECT_LE(MsOf(dark - pressed), released + (seconds + tick) * 1000 + 100);
  ExpectCleanRun();
}

// The clock, shown while the power is off, where the other settings put it
// (the temperature's digits when it shares their segments, else the timer's):
// at 0:00 after power-on it reads 12 in 12 hours, 0 in 24.
TEST_P(LcdHostTest, TheClockShowsInTheHoursAsSet) {
  const fw::Defines& settings = folder->displayHeader;
  const bool shared = fw::stLcdFolder::Number(settings, "CLOCK_SHARE_SEGMENT", 0) != 0;
  const std::string digits = shared ? "NUMBER_TEMP" : "NUMBER_TIMER";
  if (fw::stLcdFolder::Number(settings, "CLOCK_SHOW_ON", 0) == 0 ||
      fw::stLcdFolder::Number(settings, "CLOCK_SHOW_PWROFF", 0) == 0 ||
      !folder->digits.count(digits + "_UNITS"))
    GTEST_SKIP() << "no clock on digits while the power is off";
  run->RunFor(1500 * kMs);
  const int tens =
      folder->digits.count(digits + "_TENS") ? run->DigitShown(digits + "_TENS", run->Now()) : -1;
  const int units = run->DigitShown(digits + "_UNITS", run->Now());
  if (Define(settings, "CLOCK_12HOUR")) {
    EXPECT_EQ(tens, 1);
    EXPECT_EQ(units, 2);
  } else {
    EXPECT_EQ(tens, -1);
    EXPECT_EQ(units, 0);
  }
  ExpectCleanRun();
}

// LCDC0 as the reference has it: LCDEN (bit 0), LCDTYPE (bit 2) 0 for the
// R type and 1 for the C type as LCD_R_TYPE says, LCDBIAS (bit 3) 0 for the
// 1/3 bias of the option file; no other bit.
TEST_P(LcdHostTest, TheLcdControllerTakesTheTypeAsSet) {
  run->RunFor(100 * kMs);
  const int lcdEn = 1 << 0, lcdType = 1 << 2;
  const int expected = lcdEn | (Define(folder->displayHeader, "LCD_R_TYPE") ? 0 : lcdType);
  EXPECT_EQ(run->Simulator().Register("LCDC0"), expected);
  ExpectCleanRun();
}

INSTANTIATE_TEST_SUITE_P(Folders, LcdHostTest, ::testing::ValuesIn(Folders()),
                         [](const ::testing::TestParamInfo<stFolderCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
