/*
 * Tests how pins are held back from the key lines. Chip rules come from the source install's
 * ChipRules.ini and pick pins by crystal option and LCD charge pump. CKeyPinRules joins a
 * CKeyLineSet with a CPinPickerModel: HeldPins gathers the pins to hold, HoldPins passes them in,
 * and RefreshPinAvailability applies them for one package. That refresh takes held pins off the
 * lines, marks pins taken or free and rebuilds the reserved list. Free helpers give line limits,
 * refresh progress and IR driver (REM) pin candidates. Tests that read the install build a
 * ProgramState with install paths first.
 */
#include "keys/PinRules.h"

#include "core/AppContext.h"

#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "TempDir.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "ProgramState.h"

#include <wx/dir.h>

#include <gtest/gtest.h>

namespace {

// Only the General kind's IC folder is used, so every chip named through this helper must have its
// ini there.
wxString InstalledChipIni(const wxString& mcu) {
  wxString path = platform::JoinPath(OLV_SOURCE_DIR, "install");
  for (const char* part : {"RemoteControlSetting", "General", "IC"}) path = platform::JoinPath(path, part);
  return platform::JoinPath(path, mcu + ".ini");
}

using Pins = std::vector<wxString>;

// The program's install paths at the source tree's install, whose ChipRules.ini holds the chips' rules.
void UseSourceInstall(testsupport::ProgramState& state) {
  // Both sections are set to 1252, so texts such as the taken-pins notice come out in the English
  // wording the tests expect.
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  state.App().currentLangSection = state.App().defaultLangSection = "1252";
}

// The pins every chip's rules take from the keys, for each option pair: the
// crystal's with the crystal option 1, the LCD rule's with the C-type LCD
// driver (charge pump) of an LCD standard remote.
TEST(PinRules, ChipRulesAcrossTheTenChips) {
  testsupport::ProgramState state;
  UseSourceInstall(state);
  struct Case {
    const char* mcu;
    int crystal;
    bool chargePump;
    Pins all;      // every rule, crystal first
    Pins marking;  // the rules applied when marking key pins
  };
  const Pins pc = {"PC0", "PC1", "PC2"};
  // Lower-case names give the same pins as upper-case, so chip names match without case. Crystal 0
  // or 2 on QK37A0640 takes nothing. On QK37A0660 the crystal adds PB0 and PB1 and the charge pump
  // adds PB4 to PB6. The PC pins follow the charge pump alone and never appear in the Marking
  // scope.
  const Case cases[] = {
      {"QK21A0510", 1, true, {}, {}},
      {"QK21B0510", 1, true, {}, {}},
      {"QK21C0510", 1, true, {}, {}},
      {"QK37B0640", 1, true, {}, {}},
      {"QK37A0640", 1, true, {"PA0", "PA2"}, {"PA0", "PA2"}},
      {"qk37a0640", 0, true, {}, {}},
      {"QK37A0640", 2, true, {}, {}},
      {"QK37A0660", 1, true, {"PB0", "PB1", "PB4", "PB5", "PB6"}, {"PB0", "PB1", "PB4", "PB5", "PB6"}},
      {"QK37A0660", 1, false, {"PB0", "PB1"}, {"PB0", "PB1"}},
      {"QK37A0660", 0, true, {"PB4", "PB5", "PB6"}, {"PB4", "PB5", "PB6"}},
      {"QK37A170", 1, true, pc, {}},
      {"QK37A170", 0, false, {}, {}},
      {"QK52A140", 0, true, pc, {}},
      {"QK52A150", 1, true, pc, {}},
      {"Qk52a160", 0, true, pc, {}},
      {"QK52A160", 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    const stPinOptions options{c.mcu, c.crystal, c.chargePump};
    EXPECT_EQ(ChipRulePins(options, ChipRuleScope::All), c.all) << c.mcu << " " << c.crystal << c.chargePump;
    EXPECT_EQ(ChipRulePins(options, ChipRuleScope::Marking), c.marking)
        << c.mcu << " " << c.crystal << c.chargePump;
  }
}

// The rules applied to the installed chips: the held pins (the ruled ones,
// the LCD's, the circuit's parts) leave the key lines, each named with what
// took it, and are taken; the rest of the package is free.
TEST(PinRules, RefreshOnTheInstalledChips) {
  testsupport::ProgramState state;
  UseSourceInstall(state);
  struct Case {
    const char* mcu;
    const char* package;
    int crystal;
    bool chargePump;
    Pins ruled;
  };
  const Case cases[] = {
      {"QK21A0510", "16NSOP", 1, true, {}},
      {"QK21B0510", "8SOP", 1, true, {}},
      {"QK21C0510", "16NSOP", 1, true, {}},
      {"QK37A0640", "20SSOP", 1, false, {"PA0", "PA2"}},
      {"QK37B0640", "24SSOP", 1, true, {}},
      {"QK37A0660", "44 LQFP", 1, true, {"PB0", "PB1", "PB4", "PB5", "PB6"}},
      {"QK37A170", "48 LQFP", 0, true, {"PC0", "PC1", "PC2"}},
      {"QK52A140", "48 LQFP", 0, true, {"PC0", "PC1", "PC2"}},
      {"QK52A150", "52 LQFP", 0, false, {}},
      {"QK52A160", "52 LQFP", 0, true, {"PC0", "PC1", "PC2"}},
  };
  // The same driver part is on PB2 for every chip, but PB2 need not be in every package; hence the
  // check further down.
  const stPinPart driver{"PB2", PinPartKind::kIrOutput, "REMDRV"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mcu);
    CPinPickerModel picker;
    ASSERT_TRUE(picker.LoadPins(InstalledChipIni(c.mcu)));
    ASSERT_TRUE(picker.LoadPackages(InstalledChipIni(c.mcu)));
    ASSERT_TRUE(picker.HasPackage(c.package));
    picker.ApplyPackage(c.package);
    CKeyLineSet lines;
    // Sixteen step lines take at most the package's first sixteen pins, so on larger packages some
    // ruled pins may sit on no line.
    lines.Setup(kKeypadStep, 16);
    CKeyPinRules rules(lines, picker);
    // Every pin of the package on a key line, as far as the lines reach.
    const Pins packagePins = picker.GetPackagePins(c.package);
    for (std::size_t i = 0; i < packagePins.size() && i < 16; ++i)
      lines.PutPin(static_cast<int>(i), packagePins[i]);
    const Pins lcdPins = {"PA7"};
    // The chip's rule pins, the LCD line PA7 and the driver part are held together, so one refresh
    // has to clear all three kinds.
    rules.HoldPins(HeldPins(stPinOptions{c.mcu, c.crystal, c.chargePump}, lcdPins, {driver}));
    std::vector<int> progress;
    // The callback fires once per chip pin, starting at 10.
    const std::vector<stTakenKeyPin> taken =
        rules.RefreshPinAvailability(c.package, [&](int percent) { progress.push_back(percent); });
    ASSERT_EQ(static_cast<int>(progress.size()), picker.PinCount());
    EXPECT_EQ(progress.front(), 10);
    EXPECT_FALSE(lines.UsesPin("PA7"));
    EXPECT_FALSE(lines.UsesPin("PB2"));
    Pins held = {"PA7", "PB2"};
    held.insert(held.end(), c.ruled.begin(), c.ruled.end());
    // For each chip pin, a held pin must be taken and reserved. Any other pin not on a line is
    // taken exactly when its package does not bring it out.
    for (const stPickerPin& pin : picker.Pins()) {
      if (ContainsPin(held, pin.name)) {
        EXPECT_TRUE(pin.taken) << pin.name;
        EXPECT_TRUE(ContainsPin(rules.Reserved(), pin.name)) << pin.name;
      } else if (!lines.UsesPin(pin.name)) {
        EXPECT_EQ(pin.taken, !ContainsPin(packagePins, pin.name)) << pin.name;
      }
    }
    for (const wxString& pin : c.ruled) EXPECT_FALSE(lines.UsesPin(pin)) << pin;
    // Each pin taken off a line is named with its holder; ruled pins beyond the lines' reach were on none.
    for (const stTakenKeyPin& pin : taken) EXPECT_TRUE(ContainsPin(held, pin.pin)) << pin.pin;
    const auto takenPin = [&](const wxString& name) {
      return std::find_if(taken.begin(), taken.end(), [&](const stTakenKeyPin& t) { return t.pin == name; });
    };
    // The LCD pin must be reported as taken by the LCD line kind, not by a named part.
    ASSERT_NE(takenPin("PA7"), taken.end());
    EXPECT_EQ(takenPin("PA7")->by.kind, PinPartKind::kLcdLine);
    if (ContainsPin(packagePins, "PB2")) {
      ASSERT_NE(takenPin("PB2"), taken.end());
      EXPECT_EQ(takenPin("PB2")->by, driver);
    }
  }
}

// No rule pins apply here: QK52A160 with crystal 0 and no charge pump has none. The reserved list
// therefore holds only the LCD pins and shows whether each refresh replaces it.
TEST(PinRules, ReservedListFollowsTheCurrentLcdChoice) {
  CPinPickerModel picker;
  ASSERT_TRUE(picker.LoadPins(InstalledChipIni("QK52A160")));
  picker.LoadPackages(InstalledChipIni("QK52A160"));
  CKeyLineSet lines;
  lines.Setup(kKeypadStep, 6);
  CKeyPinRules rules(lines, picker);
  const stPinOptions options{"QK52A160", 0, false};
  rules.HoldPins(HeldPins(options, {"PD0", "PD1"}, {}));
  rules.RefreshPinAvailability("52 LQFP");
  EXPECT_EQ(rules.Reserved(), (Pins{"PD0", "PD1"}));
  rules.HoldPins(HeldPins(options, {"PD1"}, {}));
  rules.RefreshPinAvailability("52 LQFP");
  EXPECT_EQ(rules.Reserved(), (Pins{"PD1"})) << "rebuilt, not grown";
  EXPECT_TRUE(picker.IsFree("PD0")) << "a pin the LCD gave back is free again";
  lines.PutPin(0, "PA3");
  EXPECT_EQ(rules.PinsToAvoid(false), (Pins{"PA3", "PD1"}));
  lines.PutPin(1, "PA4");
  EXPECT_EQ(rules.PinsToAvoid(true), (Pins{"PA4", "PD1"})) << "the first key pin may carry the LED";
}

// The circuit's parts come first, each pin held once; the notice lists the
// pins taken off the key lines with their holders.
TEST(PinRules, HeldPinsAndTheirNotice) {
  testsupport::ProgramState state;
  UseSourceInstall(state);
  const std::vector<stPinPart> parts = {{"PB3", PinPartKind::kIrOutput, "REM"},
                                        {"PC0", PinPartKind::kLcdDriver, "C1"}};
  // Parts come first (PB3, PC0), then the LCD list (PD0, with PC0 skipped as already held), then
  // the charge-pump rule (PC1, PC2, with PC0 skipped again). That gives five entries.
  const std::vector<stPinPart> held = HeldPins(stPinOptions{"QK52A160", 0, true}, {"PD0", "PC0"}, parts);
  ASSERT_EQ(held.size(), 5u);
  EXPECT_EQ(held[1], parts[1]) << "the part, not the LCD's list or the rule";
  EXPECT_EQ(held[2], (stPinPart{"PD0", PinPartKind::kLcdLine, ""}));
  EXPECT_EQ(held[3], (stPinPart{"PC1", PinPartKind::kLcdDriver, ""}));
  // Each entry reads as the pin, then its holder's kind and name in brackets. A holder with an
  // empty name shows only its kind, and entries are joined by a comma and space.
  EXPECT_EQ(TakenKeyPinsText({{"PB3", parts[0]}, {"PD0", held[2]}}),
            "PB3 (the IR output REM), PD0 (the LCD line)");
}

// Every chip of every framework kind lists its pins, its packages and each
// package's default IR driver; every package pin is a pin of the chip.
TEST(PinRules, InstalledChipsAreWhole) {
  wxString settings =
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "RemoteControlSetting");
  int chips = 0;
  for (const char* kind : {"General", "LCD_Simple", "LCD_Standard"}) {
    wxArrayString inis;
    wxDir::GetAllFiles(platform::JoinPath(platform::JoinPath(settings, kind), "IC"), &inis, "*.ini",
                       wxDIR_FILES);
    for (const wxString& ini : inis) {
      SCOPED_TRACE(ini.ToStdString());
      ++chips;
      CPinPickerModel picker;
      ASSERT_TRUE(picker.LoadPins(ini));
      ASSERT_TRUE(picker.LoadPackages(ini));
      ASSERT_GT(picker.PinCount(), 0);
      ASSERT_FALSE(picker.PackageNames().empty());
      for (const wxString& package : picker.PackageNames()) {
        const wxString driver = platform::ReadProfileString(ini, package, "IR_Driver", "");
        EXPECT_TRUE(driver == "REM" || driver == "REMDRV") << package;
        for (const wxString& pin : picker.GetPackagePins(package)) EXPECT_GE(picker.FindPin(pin), 0) << pin;
      }
    }
  }
  // Ten General chips plus five each in LCD_Simple and LCD_Standard, plus the touch chip, give 21.
  EXPECT_EQ(chips, 10 + 2 * 5 + 1);  // the touch chip in LCD_Simple only
  EXPECT_FALSE(ChipDriverIsRemdrv(InstalledChipIni("QK21A0510"), "8SOP"));
  EXPECT_TRUE(ChipDriverIsRemdrv(InstalledChipIni("QK21A0510"), "16NSOP"));
  // A package the ini does not name counts as not REMDRV.
  EXPECT_FALSE(ChipDriverIsRemdrv(InstalledChipIni("QK21A0510"), "NONE"));
}

TEST(PinRules, SevenPinsReportProgressInWholeSteps) {
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(PinRefreshProgress(i, 7));
  // Seven pins step by 12, from 10 up to 82.
  EXPECT_EQ(seen, (std::vector<int>{10, 22, 34, 46, 58, 70, 82}));
}

TEST(PinRules, LoadingKeyPinsChecksTheCounts) {
  testsupport::ProgramState state;
  UseSourceInstall(state);
  CPinPickerModel picker;
  picker.LoadPins(InstalledChipIni("QK37A0640"));
  picker.LoadPackages(InstalledChipIni("QK37A0640"));
  CKeyLineSet lines;
  lines.Setup(kKeypadMatrix, 8);
  CKeyPinRules rules(lines, picker);
  stKeyLineCounts counts;
  counts.columns = 2;
  counts.rows = 2;
  // Column pins come before the empty entry and row pins after it. Two columns and two rows match
  // the four pins given.
  EXPECT_TRUE(rules.LoadKeyPins("PA0,PA1,,PB0,PB1", counts, false, "16NSOP", false));
  EXPECT_FALSE(picker.IsFree("PB0")) << "a pin on a key line cannot be dragged again";
  EXPECT_TRUE(picker.IsFree("PB2"));
  EXPECT_FALSE(picker.IsFree("PC5")) << "16NSOP does not bring PC5 out";
  // One row pin against a count of two fails unless the last argument is true. Even on failure the
  // lines keep the pins given.
  EXPECT_FALSE(rules.LoadKeyPins("PA0,PA1,,PB0", counts, false, "16NSOP", false));
  EXPECT_EQ(lines.PinAt(lines.FirstRowLine()), "PB0") << "the lines keep the list";
  EXPECT_TRUE(rules.LoadKeyPins("PA0,PA1,,PB0", counts, false, "16NSOP", true));

  // Marking gives the key pins back except those the crystal takes.
  rules.LoadKeyPins("PA0,PA1,,PB0,PB1", counts, false, "16NSOP", true);
  // With crystal option 1 on QK37A0640 the crystal's PA0 stays taken, while the other key pins
  // become free again.
  rules.MarkKeyPins(stPinOptions{"QK37A0640", 1, false});
  EXPECT_FALSE(picker.IsFree("PA0"));
  EXPECT_TRUE(picker.IsFree("PA1"));
  rules.ReleasePin("PA1");
  EXPECT_FALSE(lines.UsesPin("PA1"));
  EXPECT_FALSE(picker.IsFree("PA1"));
}

TEST(PinRules, LimitsAndTheTouchChip) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  // General remotes allow 8 matrix or 16 step lines whatever the first flag says. The LCD kinds
  // allow fewer: 6 for standard matrix and simple step, 3 for simple matrix.
  EXPECT_EQ(KeyLineLimit(true, kRemoteGeneral, kKeypadMatrix), 8);
  EXPECT_EQ(KeyLineLimit(false, kRemoteGeneral, kKeypadStep), 16);
  EXPECT_EQ(KeyLineLimit(false, kRemoteGeneral, kKeypadMatrix), 8);
  EXPECT_EQ(KeyLineLimit(false, kRemoteLcdStandard, kKeypadMatrix), 6);
  EXPECT_EQ(KeyLineLimit(false, kRemoteLcdSimple, kKeypadStep), 6);
  EXPECT_EQ(KeyLineLimit(false, kRemoteLcdSimple, kKeypadMatrix), 3);
  EXPECT_TRUE(IsTouchChip("qk37b0640"));
  EXPECT_FALSE(IsTouchChip("QK37A0640"));
}

TEST(PinRules, RemCandidatesLeaveOutKeyLedAndLcdPins) {
  const Pins candidates = {"PB3", "PA1", "PA10", "PC7", "PD0"};
  // Key pins, the LED pin and LCD pins are removed by whole name without case, so "pa1" removes
  // PA1 but not PA10.
  const Pins offered = OfferedRemPins(candidates, {"pa1"}, "PC7", {"PD0"});
  EXPECT_EQ(offered, (Pins{"PB3", "PA10"})) << "PA1 as a key pin never removes PA10";
  // ChooseRemPin returns the index of the whole-name match, else 0, and -1 for an empty list. With
  // true it gives 0 even when a match exists.
  EXPECT_EQ(ChooseRemPin(offered, "PA10", false), 1);
  EXPECT_EQ(ChooseRemPin(offered, "PA1", false), 0) << "no whole match: the first";
  EXPECT_EQ(ChooseRemPin(offered, "PA10", true), 0);
  EXPECT_EQ(ChooseRemPin({}, "PA10", false), -1);

  testsupport::TempDir dir;
  const wxString ini = dir.File("KeyConfig.ini");
  // Candidates sit in the REM section under the key "<mcu>_<package>" as a comma list whose spaces
  // are trimmed. A package with no key gives no candidates.
  platform::WriteFileAtomically(ini, "[REM]\r\nQK37A170_48 LQFP=PB3, PB7 ,PE0\r\n");
  EXPECT_EQ(ReadRemCandidates(ini, "QK37A170", "48 LQFP"), (Pins{"PB3", "PB7", "PE0"}));
  EXPECT_TRUE(ReadRemCandidates(ini, "QK37A170", "44 LQFP").empty());
}

}  // namespace
