// The source piece of a user-defined function: the template named by the
// definition file, its eight tokens filled from the record and the send
// orders, compared with texts written by hand from the template format.
#include "aircon/UDFuncTemplate.h"

#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using aircon::ExpandUDFuncTemplate;
using aircon::stUDFuncTemplateSource;

// Every token once per line, a "$GroupIndex$" line before "$ArrayIndex$".
const char kEveryToken[] =
    "\xEF\xBB\xBF{ $Index$ $Index$\r\n"
    "// $Name$\r\n"
    "$GroupIndex$,\r\n"
    "$ArrayIndex$,\r\n"
    "$Gear$, $Mode$, $ZeroShow$, $CloseShow$\r\n"
    "$ZeroShow$,$ZeroShow$\n"
    "$CloseShow$ $Other$ }";

// Each test gets its own folder holding a definition file with Name3 and Sta_/Sim_ templates, plus
// a record that fills the remaining tokens.
class UDFuncTemplate : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::WriteProfileString(definition, "FileName", "Name3", "UserFunc.temp");
    Template("Sta_UserFunc.temp", kEveryToken);
    Template("Sim_UserFunc.temp", kEveryToken);
    // 0x15 shows as 0b00010101 for $Mode$.
    record.ModeSelect = 0x15;
    record.ZeroShow = 2;
    record.CloseEnable = 1;
    // Four values make $Gear$ give 3, the number of the last value.
    record.Data.resize(4);
  }

  void Template(const wxString& name, const std::string& text) const {
    // Name3 is written again with every template, so a test that changed it earlier gets it back.
    platform::WriteProfileString(definition, "FileName", "Name3", "UserFunc.temp");
    testsupport::WriteBytes(dir.File(name), text);
  }

  // Function 3 of the user-defined list, standing where `places` says
  // (group -> array position); asks of group 2 are counted.
  wxString Expand(int kind, std::map<int, int> places, bool hasGroup2 = true) {
    stUDFuncTemplateSource source;
    // Index 3 gives both $Index$ as 3 and $Name$ as the "*3*" placeholder.
    source.index = 3;
    source.frameworkKind = kind;
    source.templateFolder = dir.Path();
    source.definitionFile = definition;
    source.record = &record;
    source.hasGroup2 = hasGroup2;
    // Each ask is counted per group before answering, so tests can see which groups were searched.
    // A group missing from places gives no position.
    source.sendPosition = [this, places](int group) -> std::optional<int> {
      ++asked[group];
      const auto found = places.find(group);
      if (found == places.end()) return std::nullopt;
      return found->second;
    };
    return ExpandUDFuncTemplate(source);
  }

  testsupport::TempDir dir;
  // The definition path is a member, so a test can point it elsewhere before calling Expand.
  wxString definition = dir.File("setting.ini");
  stFuncRecord record;
  // Asks per group, 0 for the first group and 1 for the second.
  std::map<int, int> asked;
};

TEST_F(UDFuncTemplate, TheFirstTokenOfEachLineIsFilledInEveryPlace) {
  struct Case {
    const char* what;
    int kind;
    std::map<int, int> places;
    const char* expected;
  };
  // Each line fills one token kind everywhere in that line and leaves other kinds as they are:
  // "$Index$ $Index$" gives "3 3", while "$Gear$, $Mode$" keeps $Mode$. Group 0 is searched first:
  // with both groups present, it gives group 0 and position 5.
  const Case cases[] = {
      {"standard, in group 1",
       kFrameworkLcdStandard,
       {{0, 5}, {1, 2}},
       "{ 3 3\r\n// *3*\r\n0,\r\n5,\r\n3, $Mode$, $ZeroShow$, $CloseShow$\r\n2,2\n1 $Other$ }"},
      {"standard, in group 2",
       kFrameworkLcdStandard,
       {{1, 2}},
       "{ 3 3\r\n// *3*\r\n1,\r\n2,\r\n3, $Mode$, $ZeroShow$, $CloseShow$\r\n2,2\n1 $Other$ }"},
      {"standard, in neither order",
       kFrameworkLcdStandard,
       {},
       "{ 3 3\r\n// *3*\r\n-1,\r\n-1,\r\n3, $Mode$, $ZeroShow$, $CloseShow$\r\n2,2\n1 $Other$ }"},
      {"simple: the group line goes, the position is group 1's",
       kFrameworkLcdSimple,
       {{0, 7}},
       "{ 3 3\r\n// *3*\r\n7,\r\n3, $Mode$, $ZeroShow$, $CloseShow$\r\n2,2\n1 $Other$ }"},
      {"simple: the dropped group line found the function in group 2",
       kFrameworkLcdSimple,
       {{1, 2}},
       "{ 3 3\r\n// *3*\r\n2,\r\n3, $Mode$, $ZeroShow$, $CloseShow$\r\n2,2\n1 $Other$ }"},
      {"general: the group line goes",
       kFrameworkGeneral,
       {{0, 4}},
       "{ 3 3\r\n// *3*\r\n4,\r\n3, $Mode$, $ZeroShow$, $CloseShow$\r\n2,2\n1 $Other$ }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The template's three leading bytes do not appear in any result.
    EXPECT_EQ(Expand(c.kind, c.places), wxString::FromUTF8(c.expected));
  }
}

TEST_F(UDFuncTemplate, OnlyTheFirstTokenOfALineIsFilled) {
  Template("Sta_UserFunc.temp",
           "$Index$ $Name$\r\n$Name$ $Gear$\r\n$Mode$$ZeroShow$\r\n$ArrayIndex$ $Index$\r\n"
           "$ArrayIndex$ $GroupIndex$\r\n$ArrayIndex$\r\n");
  // The kind filled does not depend on position in the line. "$ArrayIndex$ $Index$" fills $Index$,
  // and "$ArrayIndex$ $GroupIndex$" fills the group, which lets the last line's $ArrayIndex$ give
  // 1.
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {{0, 1}}),
            "3 $Name$\r\n*3* $Gear$\r\n0b00010101$ZeroShow$\r\n$ArrayIndex$ 3\r\n$ArrayIndex$ 0\r\n1\r\n");
}

TEST_F(UDFuncTemplate, ThePositionComesOnlyFromAnEarlierGroupLineExceptOnTheSimpleFramework) {
  const char* text = "$ArrayIndex$\r\n$GroupIndex$\r\n$ArrayIndex$\r\n";
  Template("Sta_UserFunc.temp", text);
  Template("Sim_UserFunc.temp", text);
  // Before any group line the position is -1. The group line finds group 0, and the line after it
  // gives 6.
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {{0, 6}}), "-1\r\n0\r\n6\r\n");
  // On the general framework the group line is removed from the text but still sets the group.
  EXPECT_EQ(Expand(kFrameworkGeneral, {{0, 6}}), "-1\r\n6\r\n")
      << "the dropped group line still finds the group for the line after it";
  // On the simple framework both lines find position 6, since without a group line group 1 is
  // searched and the group line itself is dropped.
  EXPECT_EQ(Expand(kFrameworkLcdSimple, {{0, 6}}), "6\r\n6\r\n");
  EXPECT_EQ(Expand(kFrameworkLcdSimple, {{1, 6}}), "-1\r\n6\r\n")
      << "without a group line only group 1 is searched";
}

TEST_F(UDFuncTemplate, GroupTwoIsAskedOnlyWhenItExists) {
  Template("Sta_UserFunc.temp", "$GroupIndex$:x\r\n$ArrayIndex$\r\n");
  // Without group 2 no position is found, and group 2 is never asked, as the next line checks.
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {{1, 3}}, false), "-1:x\r\n-1\r\n");
  EXPECT_EQ(asked[1], 0);
  // With group 2 present, the function is found there at position 3.
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {{1, 3}}, true), "1:x\r\n3\r\n");
}

TEST_F(UDFuncTemplate, ModesAreBinaryDigitsPaddedToEight) {
  // At least eight digits are written; 0x1A5 needs nine and 0xFFFF sixteen, and none are cut.
  const std::pair<std::uint16_t, const char*> cases[] = {{0, "0b00000000"},
                                                         {5, "0b00000101"},
                                                         {0xFF, "0b11111111"},
                                                         {0x1A5, "0b110100101"},
                                                         {0xFFFF, "0b1111111111111111"}};
  Template("Sta_UserFunc.temp", "$Mode$ $Mode$\r\n");
  for (const auto& [mode, digits] : cases) {
    record.ModeSelect = mode;
    // Both tokens on the line are the same kind, so both are filled.
    EXPECT_EQ(Expand(kFrameworkLcdStandard, {}), wxString(digits) + " " + digits + "\r\n") << mode;
  }
}

TEST_F(UDFuncTemplate, WithoutARecordANewRecordsValuesAreUsed) {
  Template("Sta_UserFunc.temp", "$Gear$\r\n$Mode$\r\n$ZeroShow$\r\n$CloseShow$\r\n");
  stUDFuncTemplateSource source;
  source.frameworkKind = kFrameworkLcdStandard;
  source.templateFolder = dir.Path();
  source.definitionFile = definition;
  // No values means $Gear$ gives -1, one less than an empty list's size.
  EXPECT_EQ(ExpandUDFuncTemplate(source), "-1\r\n0b00000000\r\n0\r\n0\r\n");
}

TEST_F(UDFuncTemplate, TheTemplateIsFoundWhateverTheCaseOfItsName) {
  testsupport::TempDir other;
  // A lower-case name with an upper-case extension is still found from the prefix "Sta_" plus
  // "UserFunc.temp".
  testsupport::WriteBytes(other.File("sta_userfunc.TEMP"), "$Index$\r\n");
  stUDFuncTemplateSource source;
  source.index = 12;
  source.frameworkKind = kFrameworkLcdStandard;
  source.templateFolder = other.Path();
  source.definitionFile = definition;
  EXPECT_EQ(ExpandUDFuncTemplate(source), "12\r\n");
}

TEST_F(UDFuncTemplate, NoTemplateGivesAnEmptyText) {
  // A file named just "Sta_" exists, so an empty Name3 cannot find a template by the prefix alone.
  testsupport::WriteBytes(dir.File("Sta_"), "$Index$\r\n");
  platform::WriteProfileString(definition, "FileName", "Name3", "Missing.temp");
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {}), "");
  platform::WriteProfileString(definition, "FileName", "Name3", "");
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {}), "") << "an empty Name3 names no file, not \"Sta_\"";
  // A definition file that does not exist gives an empty text as well.
  definition = dir.File("none.ini");
  EXPECT_EQ(Expand(kFrameworkLcdStandard, {}), "");
}

// The shipped templates of both LCD frameworks, through their definition files.
wxString InstalledSetting(const char* kind) {
  // Points at the shipped setting.ini of the given kind under the source tree's install folder.
  return platform::JoinPath(
      OLV_SOURCE_DIR, wxString::Format("install/RemoteControlSetting/%s/Protocols/Custom/setting.ini", kind));
}

TEST(InstalledUDFuncTemplate, BothFrameworksExpandTheirShippedTemplate) {
  stFuncRecord record;
  record.ModeSelect = 0x13;
  record.ZeroShow = 1;  // not written: the LCD page's zero signs show it
  record.CloseEnable = 0;
  // Three values give 2 as the number of the last value.
  record.Data.resize(3);
  stUDFuncTemplateSource source;
  source.index = 2;
  source.templateFolder = platform::JoinPath(OLV_SOURCE_DIR, "install/Template");
  source.record = &record;
  source.hasGroup2 = true;
  // The function is only in group 2, which the standard template shows as send group 1.
  source.sendPosition = [](int group) -> std::optional<int> {
    if (group == 1) return 4;
    return std::nullopt;
  };

  source.frameworkKind = kFrameworkLcdStandard;
  source.definitionFile = InstalledSetting("LCD_Standard");
  EXPECT_EQ(ExpandUDFuncTemplate(source),
            "\t/* user-defined function 2 */\r\n"
            "\t{\r\n"
            "\t\t// *2* (its name)\r\n"
            "\t\t1,\t/* send group: 0 the first, 1 the second, -1 none */\r\n"
            "\t\t4,\t/* first byte in the group's data array, -1 none */\r\n"
            "\t\t2,\t/* number of the last value */\r\n"
            "\t\t0b00010011,\t/* modes it works in */\r\n"
            "\t\t0,\t/* works while the power is off */\r\n"
            "\t},\r\n");

  source.frameworkKind = kFrameworkLcdSimple;
  source.definitionFile = InstalledSetting("LCD_Simple");
  // For the simple framework only group 1 is searched, so the position is given there. The shipped
  // simple template has no group line.
  source.sendPosition = [](int group) -> std::optional<int> {
    if (group == 0) return 6;
    return std::nullopt;
  };
  EXPECT_EQ(ExpandUDFuncTemplate(source),
            "\t/* user-defined function 2 */\r\n"
            "\t{\r\n"
            "\t\t// *2* (its name)\r\n"
            "\t\t6,\t/* first byte in the data array, -1 none */\r\n"
            "\t\t2,\t/* number of the last value */\r\n"
            "\t\t0b00010011,\t/* modes it works in */\r\n"
            "\t\t0,\t/* works while the power is off */\r\n"
            "\t},\r\n");
}

}  // namespace
