// The other-settings page's macro entries: the battery levels, the masked
// pairs, the entries each set-up publishes before Next (its Names and the
// generated entries, each of those that carries a Name's setting equal to
// it), the LCD driver's block against the chips' headers, the installed
// parameter files with every format template, and the LCD page's clock button
// that follows the power boxes.
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "lcd/LcdFunctions.h"
#include "lcd/OtherParameterList.gen.h"
#include "lcd/OtherSettingsGeneration.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "InstalledChips.h"
#include "LcdDefines.h"
#include "OtherSettingsFixture.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace othersettings;
using namespace othersettingstest;

// Converts each published entry to std::string so the test-support define reader can parse the
// page's macro texts, then returns its DefineMap, which the tests query by macro name with count
// or at.
testsupport::DefineMap DefinesOf(const CStringMap& macros) {
  std::map<std::string, std::string> entries;
  for (const auto& [name, text] : macros) entries[name.ToStdString()] = text.ToStdString();
  return testsupport::DefinesOfEntries(entries);
}

TEST(OtherSettingsGeneration, BatteryLevels) {
  CStringMap macros;
  // An empty list still publishes BAT_V, as the not-defined placeholder, rather than leaving the
  // entry out.
  GenerateBatteryLevels({}, macros);
  EXPECT_EQ(macros["BAT_V"], "//////BAT_V data is not defined//////");
  // Each pair is {on, volts}: only pairs flagged on are written, volts become millivolts (2.2
  // gives 2200), and the off 2.6 is dropped even though it has text. The same map is reused, so
  // this call replaces the placeholder; lines are joined by CRLF with none after the last.
  GenerateBatteryLevels({{{true, "2.2"}, {true, "3.3"}, {false, "2.6"}, {false, ""}}}, macros);
  EXPECT_EQ(macros["BAT_V"],
            "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n"
            "#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t3300\t  //mV");
  // The suffix is the slot's position, not a running count: slot 2 is off, so 5.0 in slot 3
  // appears as BAT_V3 (5000 mV) and there is no BAT_V2.
  GenerateBatteryLevels({{{true, "1.8"}, {true, "4.1"}, {false, ""}, {true, "5.0"}}}, macros);
  EXPECT_EQ(macros["BAT_V"],
            "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t1800\t  //mV\r\n"
            "#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t4100\t  //mV\r\n"
            "#define\t\t\tBAT_V3\t\t\t\t\t\t\t\t5000\t  //mV");
}

TEST(OtherSettingsGeneration, MaskedEntriesAreRebuiltNotAccumulated) {
  CStringMap macros;
  // The value is placed inside its mask's bits: 3 fills the low nibble and 2 the high, giving
  // 0x23, which is published in decimal as 35.
  PublishMaskedValue(macros, "PACK", 3, 0x0F);
  PublishMaskedValue(macros, "PACK", 2, 0xF0);
  EXPECT_EQ(macros["PACK"], "35");
  // Published again with a lowered value: the old bits go.
  PublishMaskedValue(macros, "PACK", 1, 0x0F);
  PublishMaskedValue(macros, "PACK", 2, 0xF0);
  // 1 in the low nibble with 2 in the high gives 0x21, 33; the earlier 3 is cleared rather than
  // OR-ed in, which would have kept 0x23.
  EXPECT_EQ(macros["PACK"], "33");
  PublishMaskedValue(macros, "PACK", 0x1F, 0x0F);  // cut to the field
  // 0x1F cut to the 0x0F field is 0xF; with the high nibble's 2 still published, 0x2F is 47.
  EXPECT_EQ(macros["PACK"], "47");
}

// A set-up of the page before Next and the entries it publishes.
struct stSetup {
  // Label given to SCOPED_TRACE so a failure names its set-up.
  const char* name;
  int remoteType;
  const char* mcu;
  // Changes the stored settings before the page loads them.
  std::function<void(stOtherSettings&)> stored;
  // Acts on the loaded page, as a user's clicks or edits would.
  std::function<void(COtherSettingsModel&)> input;
  // Passed to CheckAndApply. In the set-ups below TIMER_MODE comes out one above it: -1 gives 0, 0
  // gives 1, 2 gives 3 and 4 gives 5.
  int timeReserve;
  // Only these names are checked; any other published entry may hold anything.
  std::map<wxString, wxString> expected;
  // Names that must not be in the published map at all.
  std::vector<wxString> absent;
};

// The unit-1 block a project publishes with no unit-1 settings stored: minimum and initial value
// 16, maximum 30.
const char kUnit1Lines[] =
    "#define         UNIVERSAL_DATA_UNIT1_INIT           16      //  The minimum Universal Data set\r\n"
    "#define         UNIVERSAL_DATA_UNIT1_MIN            16      //  The minimum Universal Data set\r\n"
    "#define         UNIVERSAL_DATA_UNIT1_MAX            30      //  The maximum Universal Data set";
// The LCD block expected for QK37A0660: LCDC0 is chosen by LCD_TYPE under #if and LCDC1 is fixed.
const char kOwnLcdConfig[] =
    "#if                     LCD_TYPE\r\n"
    "#define                 LCDC0_CFG\t\t\t\t\t0b11000001\r\n"
    "#else\r\n"
    "#define                 LCDC0_CFG\t\t\t\t\t0b10000111\r\n"
    "#endif\r\n"
    "#define                 LCDC1_CFG\t\t\t\t\t0b00010000\r\n";
// The LCD block expected for QK37A0640 and QK52A150, the reverse of the other: LCDC0 is fixed and
// LCDC1 depends on LCD_TYPE.
const char kCommonLcdConfig[] =
    "#define                 LCDC0_CFG\t\t\t\t\t0b10101001\r\n"
    "#if                     LCD_TYPE\r\n"
    "#define                 LCDC1_CFG\t\t\t\t\t0b00000100\r\n"
    "#else\r\n"
    "#define                 LCDC1_CFG\t\t\t\t\t0b00000000\r\n"
    "#endif\r\n";
const char kNoTimeShow[] = "//////TIME_SHOW data is not defined//////";

// Turns on the sub oscillator only and leaves the clock settings as stored.
void Lxt(stOtherSettings& s) { s.SubOscillator = 1; }
// The usual clock set-up: sub oscillator on, clock shown, segments not shared.
void LxtClock(stOtherSettings& s) {
  s.SubOscillator = 1;
  s.ClockShow = 1;
  s.ShareSegment = 0;
}

void NoInput(COtherSettingsModel&) {}

// Each set-up and the entries it must publish.
const stSetup kSetups[] = {
    {"standard, LIRC, no level, C-type on QK37A0660",
     kRemoteLcdStandard,
     "QK37A0660",
     [](stOtherSettings&) {},
     NoInput,
     -1,
     {{"U0_MIN", "16"},
      {"U1_MAX", "30"},
      {"VOLT0", ""},
      {"FSUB", "0"},
      {"DETECT", "0"},
      {"LEVEL0", "0"},
      {"CLOCK_ON", "0"},
      {"PWR_ON", "0"},
      {"PWR_OFF", "0"},
      {"SHARE", "0"},
      {"H12", "0"},
      {"RTYPE", "0"},
      {"BAT_V", "//////BAT_V data is not defined//////"},
      {"TIMER_MODE", "0"},
      {"ADC_BM_ON", "0"},
      {"LXT_RTC", "0"},
      {"UNIVERSAL_DATA_UNIT1", kUnit1Lines},
      {"TIME_SHOW", kNoTimeShow},
      {"TIME_SHOWINPWROFF", "0"},
      {"TIME_SHOWINPWRON", "0"},
      {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "0"},
      {"LCD_TYPE", "0"},
      {"LCD_CFG", kOwnLcdConfig}},
     {}},
    {"standard, LXT, clock on both, 12 hours, R-type on QK37A0660, levels 2.2 and 3.3",
     kRemoteLcdStandard,
     "QK37A0660",
     [](stOtherSettings& s) {
       // Gives FSUB 1 and CLOCK_ON 1; with segments not shared, the clock is published for both
       // power states.
       LxtClock(s);
       // With detection on, levels 0 and 1 are expected to come out on, with the stored 2.2 and
       // 3.3 in BAT_V; level 2 stays off.
       s.VoltageDetect = 1;
       s.LevelVolts[0] = 2.2;
       s.LevelVolts[1] = 3.3;
     },
     [](COtherSettingsModel& m) {
       // The 12-hour click shows in two entries: H12 and the TIME_SHOW_AMPM line of TIME_SHOW.
       m.ClickClockFormat(Field::k12Hour);
       // The R-type click sets RTYPE and LCD_TYPE to 1. LCD_CFG stays kOwnLcdConfig, because that
       // block carries both types under #if.
       m.ClickLcdType(Field::kRType);
     },
     4,
     {{"VOLT0", "2.2"},
      {"VOLT1", "3.3"},
      {"DETECT", "1"},
      {"LEVEL0", "1"},
      {"LEVEL1", "1"},
      {"LEVEL2", "0"},
      {"FSUB", "1"},
      {"CLOCK_ON", "1"},
      {"PWR_ON", "1"},
      {"PWR_OFF", "1"},
      {"SHARE", "0"},
      {"H12", "1"},
      {"RTYPE", "1"},
      {"BAT_V",
       "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t3300\t  "
       "//mV"},
      {"TIMER_MODE", "5"},
      {"ADC_BM_ON", "1"},
      {"LXT_RTC", "1"},
      {"TIME_SHOW",
       "#define         TIME_SHOW                           1\r\n#define         TIME_SHOW_AMPM            "
       "          1"},
      {"TIME_SHOWINPWROFF", "1"},
      {"TIME_SHOWINPWRON", "1"},
      {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "0"},
      {"LCD_TYPE", "1"},
      {"LCD_CFG", kOwnLcdConfig}},
     {}},
    {"standard, LXT, shared segments, R-type on another chip",
     kRemoteLcdStandard,
     "QK37A0640",
     [](stOtherSettings& s) {
       LxtClock(s);
       // Shared segments are expected to drop the clock from the power-on state only (PWR_ON 0,
       // PWR_OFF 1) and to publish TIME_UNIVERSAL_DATA_SHARE_SEGMENT as 1.
       s.ShareSegment = 1;
       // The R type comes from the stored setting here, with no click.
       s.LcdRType = 1;
     },
     NoInput,
     0,
     {{"SHARE", "1"},
      {"CLOCK_ON", "1"},
      {"PWR_ON", "0"},
      {"PWR_OFF", "1"},
      {"H12", "0"},
      {"RTYPE", "1"},
      {"TIMER_MODE", "1"},
      {"TIME_SHOW",
       "#define         TIME_SHOW                           1\r\n#define         TIME_SHOW_AMPM            "
       "          0"},
      {"TIME_SHOWINPWROFF", "1"},
      {"TIME_SHOWINPWRON", "0"},
      {"TIME_UNIVERSAL_DATA_SHARE_SEGMENT", "1"},
      {"LCD_TYPE", "1"},
      {"LCD_CFG", kCommonLcdConfig}},
     {}},
    {"standard, LXT, clock off, C-type on a chip without detection",
     kRemoteLcdStandard,
     "QK52A150",
     [](stOtherSettings& s) {
       // QK52A150 has no voltage detection, so the stored VoltageDetect 1 is expected to publish
       // DETECT 0, an empty VOLT0 and the BAT_V placeholder.
       Lxt(s);
       // With the clock off, the sub oscillator still publishes FSUB 1, TIMER_MODE still follows
       // the reserve, and both TIME_SHOW values are 0.
       s.ClockShow = 0;
       s.VoltageDetect = 1;
     },
     NoInput,
     2,
     {{"FSUB", "1"},
      {"DETECT", "0"},
      {"LEVEL0", "0"},
      {"VOLT0", ""},
      {"CLOCK_ON", "0"},
      {"PWR_ON", "0"},
      {"PWR_OFF", "0"},
      {"RTYPE", "0"},
      {"ADC_BM_ON", "0"},
      {"TIMER_MODE", "3"},
      {"TIME_SHOW",
       "#define         TIME_SHOW                           0\r\n#define         TIME_SHOW_AMPM            "
       "          0"},
      {"TIME_SHOWINPWROFF", "0"},
      {"TIME_SHOWINPWRON", "0"},
      {"LCD_TYPE", "0"},
      {"LCD_CFG", kCommonLcdConfig},
      {"BAT_V", "//////BAT_V data is not defined//////"}},
     {}},
    {"simple, LXT, R-type hidden, level 3 at 2.8",
     kRemoteLcdSimple,
     "QK37B0640",
     [](stOtherSettings& s) {
       // The simple kind hides the R-type choice, yet the stored LcdRType still gives RTYPE 1. Its
       // LCD_TYPE, LCD_CFG and unit-1 entries are published as a bare CRLF, and the clock and
       // share entries are not published at all.
       Lxt(s);
       s.LcdRType = 1;
       s.VoltageDetect = 1;
       // Level 3 on, with 2.8 typed into its box after load, gives BAT_V3 at 2800 mV. Levels 0 and
       // 1 appear with 2.2 and 2.4 although only level 3 is switched on here.
       s.LevelOn[3] = 1;
     },
     [](COtherSettingsModel& m) { m.OnEditChanged(Field::kVolts3, "2.8", true); },
     -1,
     {{"U0_MAX", "30"},
      {"VOLT0", "2.2"},
      {"VOLT3", "2.8"},
      {"LEVEL2", "0"},
      {"LEVEL3", "1"},
      {"FSUB", "1"},
      {"RTYPE", "1"},
      {"BAT_V",
       "#define\t\t\tBAT_V0\t\t\t\t\t\t\t\t2200\t  //mV\r\n#define\t\t\tBAT_V1\t\t\t\t\t\t\t\t2400\t  "
       "//mV\r\n"
       "#define\t\t\tBAT_V3\t\t\t\t\t\t\t\t2800\t  //mV"},
      {"LXT_RTC", "1"},
      {"LCD_TYPE", "\r\n"},
      {"LCD_CFG", "\r\n"},
      {"UNIVERSAL_DATA_UNIT1", "\r\n"}},
     {"TIME_SHOW", "TIME_SHOWINPWRON", "U1_MIN", "SHARE"}},
};

TEST_F(OtherSettingsTest, PublishedEntriesOfEachSetUp) {
  for (const stSetup& setup : kSetups) {
    SCOPED_TRACE(setup.name);
    // Reset between set-ups so that one set-up's stored settings do not carry into the next.
    doc.Reset(true, false);
    // Stored changes go in before Load so that the page reads them as the project's values; input
    // runs after Load so it acts on the loaded fields.
    setup.stored(Settings());
    Load(setup.remoteType, setup.mcu);
    setup.input(model);
    CStringMap macros;
    // An ASSERT inside the loop ends the whole test, so later set-ups are not run after a failed
    // check.
    ASSERT_TRUE(model.CheckAndApply(macros, setup.timeReserve).ok);
    for (const auto& [name, text] : setup.expected) EXPECT_EQ(macros[name], text) << name;
    // count rather than operator[], which would add the name and hide its absence.
    for (const wxString& name : setup.absent) EXPECT_EQ(macros.count(name), 0u) << name;
  }
}

// The entries the LCD frameworks read and the Names that carry the same
// settings, as the installed other.ini names them: equal, whatever the page
// chose.
TEST_F(OtherSettingsTest, EachEntryEqualsTheNameOfItsSetting) {
  struct stChoice {
    const char* mcu;
    int remoteType;
    std::function<void(stOtherSettings&)> stored;
  };
  const stChoice choices[] = {
      {"QK37A0660", kRemoteLcdStandard, [](stOtherSettings&) {}},
      {"QK37A0660", kRemoteLcdStandard,
       [](stOtherSettings& s) {
         LxtClock(s);
         s.Clock12Hour = 1;
         s.VoltageDetect = 1;
         s.LevelOn[2] = 1;
         s.LevelVolts[2] = 2.7;
         s.LcdRType = 1;
         // Unit-1 values away from the 16 and 30 of the defaults, so the UNIVERSAL_DATA_UNIT1
         // defines are checked with stored values.
         s.Unit1Low = 50;
         s.Unit1High = 90;
         s.Unit1Init = 77;
       }},
      {"QK37A170", kRemoteLcdStandard,
       [](stOtherSettings& s) {
         LxtClock(s);
         s.ShareSegment = 1;
       }},
      {"QK52A160", kRemoteLcdStandard, [](stOtherSettings& s) { s.VoltageDetect = 1; }},
      {"QK37B0640", kRemoteLcdSimple,
       [](stOtherSettings& s) {
         Lxt(s);
         s.VoltageDetect = 1;
         s.LevelOn[3] = 1;
       }},
  };
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting");
  for (const stChoice& choice : choices) {
    SCOPED_TRACE(wxString(choice.mcu) + (choice.remoteType == kRemoteLcdStandard ? " standard" : " simple"));
    doc.Reset(true, false);
    choice.stored(Settings());
    // The document is set directly, not through Load, so that LoadFromProject reads the installed
    // other.ini of the chosen kind.
    doc.RemoteType = choice.remoteType;
    doc.McuName = choice.mcu;
    model.LoadFromProject(platform::JoinPath(
        install, wxString(choice.remoteType == kRemoteLcdStandard ? "LCD_Standard" : "LCD_Simple") +
                     "/Protocols/Custom/other.ini"));
    CStringMap macros;
    ASSERT_TRUE(model.CheckAndApply(macros, 1).ok);
    const testsupport::DefineMap defines = DefinesOf(macros);
    // Both kinds must yield exactly one define for each of these names after parsing.
    for (const char* read : {"ADC_BM_ON", "LXT_RTC"}) EXPECT_EQ(defines.count(read), 1u) << read;
    // Only the standard kind is checked for these names, since the simple kind publishes its LCD
    // entries as a bare CRLF.
    if (choice.remoteType == kRemoteLcdStandard) {
      for (const char* read : {"LCD_TYPE", "UNIVERSAL_DATA_UNIT1_MIN", "TIME_SHOWINPWRON"})
        EXPECT_EQ(defines.count(read), 1u) << read;
    }
    // Each problem text the helper returns becomes its own failure, and checking goes on.
    for (const std::string& problem : testsupport::SecondChannelProblems(defines)) ADD_FAILURE() << problem;
  }
}

// What the page publishes is what the tools' table of settings declares (the
// Names of the kind's list and its generated entries, OtherParameterList.gen.h):
// the display header's template names exactly these, so an entry the
// generators write beyond the table, or one they leave out, would reach no
// firmware or leave a template's token unfilled.
TEST_F(OtherSettingsTest, PublishesExactlyTheDeclaredEntries) {
  struct stCase {
    const char* mcu;
    int remoteType;
    bool lxt;
  };
  const stCase cases[] = {{"QK37A0660", kRemoteLcdStandard, true},
                          {"QK37A0660", kRemoteLcdStandard, false},
                          {"QK52A160", kRemoteLcdStandard, true},
                          {"QK37B0640", kRemoteLcdSimple, false}};
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting");
  for (const stCase& c : cases) {
    const bool standard = c.remoteType == kRemoteLcdStandard;
    SCOPED_TRACE(wxString(c.mcu) + (standard ? " standard" : " simple") + (c.lxt ? " LXT" : " LIRC"));
    doc.Reset(true, false);
    // Without LXT the stored settings stay as Reset left them.
    if (c.lxt) LxtClock(Settings());
    doc.RemoteType = c.remoteType;
    doc.McuName = c.mcu;
    model.LoadFromProject(platform::JoinPath(
        install, wxString(standard ? "LCD_Standard" : "LCD_Simple") + "/Protocols/Custom/other.ini"));
    CStringMap macros;
    ASSERT_TRUE(model.CheckAndApply(macros, 1).ok);
    std::set<std::string> declared;
    // The kind's Names first, then the generated entries of its kind.
    for (const stParameter& param : ParametersOf(c.remoteType)) declared.insert(param.name);
    if (standard) {
      declared.insert(std::begin(kLcdStandardEntries), std::end(kLcdStandardEntries));
    } else {
      declared.insert(std::begin(kLcdSimpleEntries), std::end(kLcdSimpleEntries));
      // The simple kind also publishes the cleared entries, the ones it writes as a bare CRLF.
      declared.insert(std::begin(kClearedEntries), std::end(kClearedEntries));
    }
    std::set<std::string> published;
    for (const auto& entry : macros) published.insert(entry.first.ToStdString());
    // Set equality: an extra entry and a missing one both fail.
    EXPECT_EQ(published, declared);
  }
}

// The LCD driver's block gives, for either type, the chip header's own
// setting of that type (the chip model's, docs/chip-reference.md section 10).
TEST(OtherSettingsGeneration, TheLcdBlockIsTheChipsSettingOfTheType) {
  testsupport::ProgramState state;
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  const std::vector<wxString> chips = testsupport::InstalledChipFiles("LCD_Standard");
  // Asserted so that an empty install cannot pass the loop vacuously.
  ASSERT_FALSE(chips.empty());
  for (const wxString& file : chips) {
    // The chip name is the file name without its extension; it names both the header's folder and
    // the header itself.
    const wxString mcu = wxFileName(file).GetName();
    std::string text;
    ASSERT_TRUE(platform::ReadFileBytes(
        platform::JoinPath(OLV_SOURCE_DIR,
                           wxString::Format("install/RemoteControlSetting/LCD_Standard/Protocols/"
                                            "Custom/IR_FrameWork_LCD_STD_V1.0/%s/USER_DEF/%s.h",
                                            mcu, mcu)),
        text));
    const testsupport::DefineMap header = testsupport::DefinesOfText(text);
    for (const int rType : {0, 1}) {
      SCOPED_TRACE(wxString::Format("%s LCD_TYPE %d", mcu, rType));
      CStringMap macros;
      GenerateLcdConfig(mcu, rType, macros);
      // The published LCD_TYPE is given as a define so that the #if in the block picks the branch
      // of this type.
      const testsupport::DefineMap block = testsupport::DefinesOfText(
          macros["LCD_CFG"].ToStdString(), {{"LCD_TYPE", macros["LCD_TYPE"].ToStdString()}});
      const char* type = rType ? "R" : "C";
      for (const char* reg : {"LCDC0", "LCDC1"}) {
        // For example LCDC0_R_TYPE for the R type, or LCDC1_C_TYPE for the C type.
        const std::string name = std::string(reg) + "_" + type + "_TYPE";
        ASSERT_TRUE(header.count(name)) << name;
        ASSERT_TRUE(block.count(std::string(reg) + "_CFG")) << reg;
        // Compared as numbers, so that the block's 0b literals match however the header writes the
        // same value.
        EXPECT_EQ(testsupport::DefineNumber(block.at(std::string(reg) + "_CFG")),
                  testsupport::DefineNumber(header.at(name)))
            << reg;
      }
    }
  }
}

TEST_F(OtherSettingsTest, AMaskedPairPublishedTwiceWithALoweredValue) {
  const wxString path = WriteParamFile(dir, kRemoteLcdSimple);
  // Two sections share the Name PACK with complementary masks, so both publish into one entry.
  for (const auto& [section, mask] : {std::pair{"P0", "0x0F"}, std::pair{"P1", "0xF0"}}) {
    platform::WriteProfileString(path, section, "Name", "PACK");
    platform::WriteProfileString(path, section, "Mask", mask);
  }
  doc.RemoteType = kRemoteLcdSimple;
  doc.McuName = "QK52A140";
  // Expected to come out as 0x23, 35, with 3 in the low nibble and 2 in the high.
  Settings().Unit0Low = 3;
  Settings().Unit0High = 2;
  model.LoadFromProject(path);
  CStringMap macros;
  ASSERT_TRUE(model.PublishParameters(macros, -1));
  EXPECT_EQ(macros["PACK"], "35");
  // Lowered to 1 and published into the same map: 0x21, 33, with the old low bits cleared.
  model.Input(Field::kUnit0Low).text = "1";
  ASSERT_TRUE(model.PublishParameters(macros, -1));
  EXPECT_EQ(macros["PACK"], "33");
}

}  // namespace

// The installed parameter files of both LCD kinds with every sending scheme's
// format template: a new project passes the page as it comes.
TEST(OtherSettingsInstall, EveryFormatTemplatePassesThePage) {
  testsupport::ProgramState state;
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  for (const auto& [kind, remoteType] :
       {std::pair{"LCD_Simple", kRemoteLcdSimple}, std::pair{"LCD_Standard", kRemoteLcdStandard}}) {
    const wxString path = platform::JoinPath(
        OLV_SOURCE_DIR, wxString::Format("install/RemoteControlSetting/%s/Protocols/Custom/other.ini", kind));
    const COtherParamFile file(path);
    int schemes = 0;
    // Counts format templates from index 0 until the file for the next index is missing; each
    // existing index is tested as a new project.
    for (; wxFileExists(file.FormatTemplatePath(schemes)); ++schemes) {
      SCOPED_TRACE(wxString::Format("%s scheme %d", kind, schemes));
      CDocManage doc;
      doc.RemoteType = remoteType;
      doc.McuName = "QK37A0660";
      // A new project takes its values from the parameter file's defaults, which the expectations
      // below check.
      doc.SetNewProject(true);
      doc.FormatIndex = schemes;
      COtherSettingsModel model(doc);
      model.LoadFromProject(path);
      EXPECT_EQ(model.ParameterList(), BuildParameterList(remoteType));
      EXPECT_EQ(model.Input(Field::kUnit0Init).text, "24");
      EXPECT_EQ(model.Input(Field::kVolts0).maskFormat, "DCD");
      EXPECT_EQ(model.SubOscillator().selection, 1);
      EXPECT_TRUE(model.Toggle(Field::kVoltageDetect).checked);
      CStringMap macros;
      ASSERT_TRUE(model.CheckAndApply(macros, 0).ok);
      EXPECT_EQ(macros["UNIT0_INIT"], "24");
      EXPECT_EQ(macros["FSUB_SELECT"], "1");
      EXPECT_EQ(macros["BAT_DETECT_ON"], "1");
      EXPECT_EQ(macros["BAT_LEVEL0_ON"], "1");
      EXPECT_EQ(macros["BAT_LEVEL0_VOLT"], "2.2");
    }
    // Guards against the loop passing with few or no templates found.
    EXPECT_GE(schemes, 3) << kind;
  }
}

// The LCD page's clock button shows in the power states the page chose.
TEST_F(OtherSettingsTest, TheLcdPagesClockButtonFollowsThePowerBoxes) {
  const wxString protocols =
      platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting/LCD_Standard/Protocols");
  const std::vector<lcd::stLcdFuncDef> functions = lcd::ReadLcdFunctions(lcd::AirConfigPath(protocols));
  // The clock button is the function that follows the clock and has a negative index.
  const auto clock = std::find_if(functions.begin(), functions.end(), [](const lcd::stLcdFuncDef& def) {
    return def.FollowsClock() && def.index < 0;
  });
  ASSERT_NE(clock, functions.end());
  // The clock bit is masked out, so only the on and off state bits are compared.
  const auto states = [&] {
    return lcd::BaseButtonState(*clock, 0, Settings()) & ~CFuncBtnData::kStateClock;
  };
  // Set before Load so that the page starts with the clock shown in both power states.
  Settings().SubOscillator = 1;
  Settings().ShareSegment = 0;
  Load(kRemoteLcdStandard, "QK37A0660");
  EXPECT_EQ(states(), CFuncBtnData::kStateOn | CFuncBtnData::kStateOff);
  // Clearing the power-off box must be accepted, and it leaves the button shown only in the
  // power-on state.
  ASSERT_TRUE(model.ClickPowerBox(Field::kPowerOff, false));
  EXPECT_EQ(states(), CFuncBtnData::kStateOn);
  // Sharing segments moves the clock to the power-off state only, matching PWR_ON 0 and PWR_OFF 1
  // in the shared set-up.
  model.ClickShareSegment(true);
  EXPECT_EQ(states(), CFuncBtnData::kStateOff);
}
