/*
 * Unit tests for the number parsers, string helpers, file helpers, brand checks and receiver
 * firmware lookup, each feeding literal inputs and checking results. Tests that touch program-wide
 * settings use ProgramState, and those that need files use a TempDir. Tests that set install or
 * protocol folders clear them again at their end.
 */
#include "core/AppContext.h"
#include "core/FileHelpers.h"
#include "core/Numbers.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

struct NumberCase {
  const char* text;
  std::uint32_t expected;
};

TEST(Numbers, ParseNumberReadsHexWhenMarkedElseDecimal) {
  // Hex is marked by a 0x prefix or a trailing H in either case, and surrounding blanks are
  // skipped. Reading stops at the first non-digit, so "12abc" gives 12. Text with no digits gives
  // 0, and both a value past 32 bits and "-1" give 0xFFFFFFFF.
  const NumberCase cases[] = {
      {" 10 ", 10},
      {"10h", 16},
      {"0x10", 16},
      {"", 0},
      {"1FH", 31},
      {"0XfF", 255},
      {"12abc", 12},
      {"ab", 0},
      {"  7\t", 7},
      {"0x", 0},
      {"H", 0},
      {"4294967295", 4294967295u},
      {"99999999999", 0xFFFFFFFFu},
      {"-1", 0xFFFFFFFFu},
  };
  // Each failure prints its text, so the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << "text: '" << c.text << "'";
}

// The whole text in one of ParseNumber's forms gives its value; text it reads only in part gives none.
TEST(Numbers, WholeNumberIsReadOnlyWhenEveryCharacterBelongsToIt) {
  // "0X12H" carries both marks and still reads as 0x12, and "007" reads as decimal 7.
  const NumberCase readable[] = {{" 10 ", 10},   {"12H", 0x12},   {"12h", 0x12},
                                 {"0x1f", 0x1F}, {"0X12H", 0x12}, {"4294967295", 0xFFFFFFFFu},
                                 {"007", 7}};
  for (const auto& c : readable) {
    ASSERT_TRUE(ReadWholeNumber(c.text).has_value()) << "text: '" << c.text << "'";
    EXPECT_EQ(*ReadWholeNumber(c.text), c.expected) << "text: '" << c.text << "'";
    // Wherever the whole-text reader succeeds, it must agree with ParseNumber.
    EXPECT_EQ(*ReadWholeNumber(c.text), ParseNumber(c.text)) << "text: '" << c.text << "'";
  }
  // Rejected texts include blank text, trailing junk, signs, inner blanks, a decimal point, and
  // 4294967296, which is one past the 32-bit range.
  for (const char* text : {"", "  ", "0x1G", "1H2", "12abc", "ab", "0x", "H", "H12", "1 2", "-1", "+1",
                           "4294967296", "99999999999", "1.5"})
    EXPECT_FALSE(ReadWholeNumber(text).has_value()) << "text: '" << text << "'";
}

// A key code typed as the key page reads it: hexadecimal, with or without its marks.
TEST(Numbers, WholeHexNumberReadsDigitsAsHexadecimalWithOrWithoutTheirMarks) {
  // Unmarked digits are hexadecimal here, so "15" is 0x15 rather than 15.
  const NumberCase readable[] = {{"15", 0x15},    {" 1a ", 0x1A},           {"0x145", 0x145},
                                 {"145H", 0x145}, {"ABCD", 0xABCD},         {"0X12H", 0x12},
                                 {"007", 7},      {"FFFFFFFF", 0xFFFFFFFFu}};
  for (const auto& c : readable) {
    ASSERT_TRUE(ReadWholeHexNumber(c.text).has_value()) << "text: '" << c.text << "'";
    EXPECT_EQ(*ReadWholeHexNumber(c.text), c.expected) << "text: '" << c.text << "'";
  }
  // "100000000" has nine hex digits, one more than 32 bits hold, and "x12" lacks the leading 0 of
  // the prefix.
  for (const char* text : {"", "  ", "0x", "H", "1G", "1H2", "1 2", "-1", "+1", "100000000", "x12", "1.5"})
    EXPECT_FALSE(ReadWholeHexNumber(text).has_value()) << "text: '" << text << "'";
}

// ParseInt is signed, and its second argument forces hex, so "10" gives 16. A value past the int
// range gives INT32_MAX, and ParseIntA reads " 20h " as 0x20, which is 32.
TEST(Numbers, ParseIntIsSignedAndCanForceHex) {
  EXPECT_EQ(ParseInt("-12"), -12);
  EXPECT_EQ(ParseInt("10", true), 16);
  EXPECT_EQ(ParseInt("0x7FFFFFFF"), 0x7FFFFFFF);
  EXPECT_EQ(ParseInt("99999999999"), INT32_MAX);
  EXPECT_EQ(ParseIntA(" 20h "), 32);
}

// CompareDouble treats 0.1+0.2 and 0.3 as equal. ShiftToMask moves the value to the mask's lowest
// bit: 3 into 0x30 is 0x30, while 5 (binary 101) becomes 0x50 and is cut to 0x10. FormatHexForAsm
// writes lowercase and puts a 0 before a leading letter.
TEST(Numbers, CompareShiftAndAsmHex) {
  EXPECT_EQ(CompareDouble(0.1 + 0.2, 0.3), 0);
  EXPECT_EQ(CompareDouble(2.0, 1.0), 1);
  EXPECT_EQ(CompareDouble(1.0, 2.0), -1);
  EXPECT_EQ(ShiftToMask(3, 0x30), 0x30u);
  EXPECT_EQ(ShiftToMask(5, 0x30), 0x10u);  // cut to the mask
  EXPECT_EQ(ShiftToMask(1, 0x80000000u), 0x80000000u);
  EXPECT_EQ(FormatHexForAsm(0xAB), "0ab");
  EXPECT_EQ(FormatHexForAsm(0x1F), "1f");
  EXPECT_EQ(FormatHexForAsm(0), "0");
}

// Each call returns the trimmed text before the delimiter and removes it, with the delimiter, from
// the list. The last call leaves the list empty, and delimiters may be longer than one character.
TEST(Strings, GetNextTokenSplitsAndTrims) {
  wxString list = "  alpha , beta,gamma  ";
  EXPECT_EQ(GetNextToken(list, ","), "alpha");
  EXPECT_EQ(list, "beta,gamma");
  EXPECT_EQ(GetNextToken(list, ","), "beta");
  EXPECT_EQ(GetNextToken(list, ","), "gamma");
  EXPECT_EQ(list, "");
  wxString multi = "a::b";
  EXPECT_EQ(GetNextToken(multi, "::"), "a");
  EXPECT_EQ(multi, "b");
}

TEST(Strings, OccurrencesAndAmpersands) {
  // Matches do not overlap, so "aaaa" holds "aa" twice, and an empty needle counts 0.
  EXPECT_EQ(CountOccurrences("aaaa", "aa"), 2);
  EXPECT_EQ(CountOccurrences("%s and %s", "%s"), 2);
  EXPECT_EQ(CountOccurrences("abc", ""), 0);
  EXPECT_EQ(EscapeAmpersands("R&D"), "R&&D");
  EXPECT_EQ(UnescapeAmpersands("a&&&b"), "a&&b");  // three keep two
  EXPECT_EQ(UnescapeAmpersands("&&&&"), "&&");
}

TEST(Strings, AlignLastColumnLinesUpTheLastBlanks) {
  wxArrayString lines;
  lines.Add("MOV A, 1");
  lines.Add("NOP");
  lines.Add("CALL LONG_NAME X");
  AlignLastColumn(lines);
  // The longest line's last blank is at index 14, so every line's last blank must end up at 19.
  // "NOP" has no blank and gets blanks put before it.
  const int target = wxString("CALL LONG_NAME X").Find(' ', true) + 5;
  for (const wxString& line : lines) EXPECT_EQ(line.Find(' ', true), target) << line;
  EXPECT_TRUE(lines[2].StartsWith("CALL LONG_NAME"));
  EXPECT_TRUE(lines[1].EndsWith("NOP"));
}

TEST(Strings, ExpandLetterExpression) {
  wxArrayString values;
  values.Add("1");
  values.Add("2");
  values.Add("3");
  values.Add("");

  // Letters index the values, so A, B and C become 1, 2 and 3.
  wxString expr = "A+B*C";
  int error = -1;
  EXPECT_TRUE(ExpandLetterExpression(expr, values, error));
  EXPECT_EQ(expr, "1+2*3");

  // Malformed expressions, including J and lowercase letters, set error to 1 and leave the text as
  // it was.
  for (const char* bad : {"AB", "A+", "+A", "A++B", "", "A+J", "a+b"}) {
    wxString e = bad;
    error = -1;
    EXPECT_FALSE(ExpandLetterExpression(e, values, error)) << bad;
    EXPECT_EQ(error, 1) << bad;
    EXPECT_EQ(e, bad);
  }
  for (const char* missing : {"A+D", "A-E"}) {  // empty value, beyond the values
    wxString e = missing;
    EXPECT_FALSE(ExpandLetterExpression(e, values, error)) << missing;
    EXPECT_EQ(error, 0) << missing;
    EXPECT_EQ(e, missing);
  }
}

TEST(Files, CreateFolderPathCreatesMissingFoldersAndRefusesExisting) {
  testsupport::TempDir dir;
  const wxString deep = dir.File("a/b/c");
  EXPECT_TRUE(CreateFolderPath(deep));
  EXPECT_TRUE(wxFileName::DirExists(deep));
  EXPECT_FALSE(CreateFolderPath(deep));  // existing: false, nothing changes
  EXPECT_TRUE(wxFileName::DirExists(deep));
  // FileExists is true for a folder as well.
  EXPECT_TRUE(FileExists(deep));
  EXPECT_FALSE(FileExists(dir.File("nothing")));
}

TEST(Files, ListFilesRecursiveSkipsHiddenFolders) {
  testsupport::TempDir dir;
  CreateFolderPath(dir.File("sub/deeper"));
  CreateFolderPath(dir.File(".hidden"));
  testsupport::WriteBytes(dir.File("top.txt"), "x");
  testsupport::WriteBytes(dir.File("sub/deeper/inner.ini"), "x");
  testsupport::WriteBytes(dir.File(".hidden/secret.txt"), "x");

  std::vector<wxString> folders;
  // With folders asked for, only "sub" comes back: ".hidden" is skipped and "deeper" is not
  // listed.
  ListFilesRecursive(folders, dir.Path(), true, false);
  EXPECT_EQ(folders, std::vector<wxString>{"sub"});

  std::vector<wxString> titles;
  // Titles are file names without their extension, taken from subfolders too but not from the
  // hidden folder. They are sorted because the listing order is not fixed.
  ListFilesRecursive(titles, dir.Path(), false, true);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<wxString>{"inner", "top"}));

  std::vector<wxString> paths;
  ListFilesRecursive(paths, dir.Path(), false, false);
  ASSERT_EQ(paths.size(), 2u);
  for (const wxString& p : paths) EXPECT_TRUE(wxFileName::FileExists(p)) << p;
}

// The fixture gives each test its own ProgramState, so setting BrandFlag affects that test only.
class BrandTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;
};

// Brand 0 accepts .lmirprj in any case, and brand 1 accepts .ovirprj.
TEST_F(BrandTest, ProjectFileExtensionFollowsBrand) {
  state.BrandFlag() = 0;
  EXPECT_TRUE(IsProjectFileOfBrand("remote.lmirprj"));
  EXPECT_TRUE(IsProjectFileOfBrand("x.y.LMIRPRJ"));
  EXPECT_FALSE(IsProjectFileOfBrand("remote.ovirprj"));
  EXPECT_FALSE(IsProjectFileOfBrand("noext"));
  state.BrandFlag() = 1;
  EXPECT_TRUE(IsProjectFileOfBrand("remote.ovirprj"));
  EXPECT_FALSE(IsProjectFileOfBrand("remote.lmirprj"));
}

TEST_F(BrandTest, ProjectChipPassesWhenTheBrandOffersIt) {
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));  // the chips' rules
  testsupport::TempDir dir;
  struct Case {
    int brand;
    const char* mcu;
    bool expected;
  } cases[] = {
      // The partner brand's only chip is its own, the maker brand's every other
      // one the install has.
      {0, "QK21C0510", true},  {0, "qk21c0510", true}, {0, "QK37A0640", false}, {0, "", false},
      {1, "QK37A0640", true},  {1, "QK52A150", true},  {1, "QK21C0510", false}, {1, "qk21c0510", false},
      {1, "LM21A0510", false}, {1, "", false},
  };
  // One p.ini is rewritten for each case with that case's MCU.
  for (const auto& c : cases) {
    state.BrandFlag() = c.brand;
    const wxString file = dir.File("p.ini");
    platform::WriteProfileString(file, "Project", "MCU", wxString(c.mcu));
    EXPECT_EQ(IsProjectChipOfBrand(file), c.expected) << "brand " << c.brand << " mcu " << c.mcu;
  }
  state.BrandFlag() = 0;
  EXPECT_FALSE(IsProjectChipOfBrand(dir.File("missing.ini")));
}

TEST(Firmware, NewestReceiverFirmwareIsFound) {
  testsupport::ProgramState state;
  testsupport::TempDir dir;
  CreateFolderPath(dir.File("FW"));
  state.App().installFolder = dir.Path();
  // The version starts at 1 to show that a failed search writes 0.
  std::uint16_t version = 1;
  EXPECT_FALSE(FindReceiverFirmware(version));
  EXPECT_EQ(version, 0);

  // Only four hex digits in either case count. ZZZZ, other.bin and the five-digit name are
  // ignored, so 01a3 is the newest.
  for (const char* name : {"IRRC_Receiver_0102.bin", "IRRC_Receiver_01a3.bin", "IRRC_Receiver_00FF.bin",
                           "IRRC_Receiver_ZZZZ.bin", "other.bin", "IRRC_Receiver_FFFFF.bin"}) {
    testsupport::WriteBytes(dir.File(wxString("FW/") + name), "x");
  }
  EXPECT_TRUE(FindReceiverFirmware(version));
  EXPECT_EQ(version, 0x01A3);
  // The path is the file as found, not one rebuilt from the version.
  stReceiverFirmware found;
  EXPECT_TRUE(FindReceiverFirmware(found));
  EXPECT_EQ(found.version, 0x01A3);
  EXPECT_EQ(found.path, dir.File("FW/IRRC_Receiver_01a3.bin"));
  // Non-hex digits give 0, and the prefix matches in any case.
  EXPECT_EQ(ParseReceiverFirmwareTitle("IRRC_Receiver_zz12"), 0);
  EXPECT_EQ(ParseReceiverFirmwareTitle("irrc_receiver_00ab"), 0xAB);
  state.App().installFolder.clear();
}

}  // namespace
