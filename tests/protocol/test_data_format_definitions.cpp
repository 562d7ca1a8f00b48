// The data-format definition file: parameter definitions applied to an input,
// the bit helpers, constant-code names, the [Data] palette and frame template,
// send types and the generated file names.
#include "protocol/DataFormatDefinitions.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace olv::protocol;

// Setting text written before each fixture test, with CRLF line ends. PD6 lacks Name, PD7 has Max
// not above Min, PD8 has a Format but no Template, and PD9 has a negative Min. [Data] declares
// Count=5 but has no key 2, so the palette keeps an empty slot there. Key 5, the one equal to the
// count, is the frame template. [Group] has no Group2, so Group3 is never reached. [FileName]
// gives only Name, so no SEND_BITS name is read.
const char kDefinitions[] =
    "[PD5]\r\nName=ADDRESS_BITS\r\nMin=0\r\nMax=16\r\nFormat=DD\r\nTemplate=__\r\nMask=0x1F\r\n"
    "[PD6]\r\nMin=1\r\nMax=16\r\n"                                                 // no Name: ignored
    "[PD7]\r\nName=ADDRESS\r\nMin=0\r\nMax=0\r\nFormat=HHHH\r\nTemplate=____\r\n"  // no range
    "[PD8]\r\nName=BITS\r\nMin=1\r\nMax=16\r\nFormat=DD\r\n"                       // no Template: no mask
    "[PD9]\r\nName=WIDE\r\nMin=-1\r\nMax=5\r\n"                                    // -1 reads as 4294967295
    "[Data]\r\nCount=5\r\n"
    "0=LEAD,2,0x102030,0xA0B0C0,0,LEAD_CODE,1,2,3,aux,4\r\n"
    "1=CONST_CODE1,1,0xFF0000,0x00FF00,1,CONST_CODE1\r\n"
    "3=COMMAND,0x1,0,0,2,COMMAND,0,0,0,,0\r\n"
    "4=IDS_CONNECT_CODE,16,0,0,0,CC,0,0,0,,0\r\n"
    "5=DATA,1,0,0xFFFFFF,1,DATA,0,0,0,,0xC0C0C0\r\n"
    "[Group]\r\nGroup0=TYPE_A,CONST_CODE1,/CONST_CODE2,COMMAND\r\nGroup1=TYPE_B\r\nGroup3=TYPE_D,COMMAND\r\n"
    "[TYPE_A]\r\nLSB=1\r\n[TYPE_B]\r\nLSB=0x0\r\n"
    "[FileName]\r\nName=IR_UserDef.inc\r\n";

// Each test gets its own temporary folder and a fresh setting.ini, so a test that rewrites the
// file leaves the others untouched.
class DataFormatDefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::WriteBytes(file, kDefinitions); }
  testsupport::TempDir dir;
  // Members are initialised in declaration order, so dir already exists when its File call builds
  // this path; declaring file above dir would call File on an unconstructed folder.
  wxString file = dir.File("setting.ini");
};

// Each definition in kDefinitions is tried in turn. When all its keys are present they give a
// mask, a range check and a tip of the form min~max. A missing Name or section returns false and
// leaves the state as it was. A missing part switches off only what it feeds.
TEST_F(DataFormatDefinitionsTest, DefinitionsSetMaskRangeAndTipOnlyWhereTheyAreWhole) {
  stInputState bits;
  ASSERT_TRUE(LoadParamDefinition(file, 5, bits));
  EXPECT_EQ(bits.maskFormat, "DD");
  EXPECT_EQ(bits.maskTemplate, "__");
  EXPECT_TRUE(bits.valueCheck);
  EXPECT_TRUE(bits.tipEnabled);
  EXPECT_EQ(bits.tipText, "0~16");
  EXPECT_DOUBLE_EQ(bits.maximum, 16.0);

  stInputState untouched;
  untouched.tipText = "kept";
  EXPECT_FALSE(LoadParamDefinition(file, 6, untouched));
  EXPECT_EQ(untouched.tipText, "kept");
  EXPECT_FALSE(untouched.valueCheck);
  EXPECT_FALSE(LoadParamDefinition(file, 42, untouched)) << "missing section";

  stInputState address;
  ASSERT_TRUE(LoadParamDefinition(file, 7, address));
  EXPECT_EQ(address.maskFormat, "HHHH");
  EXPECT_FALSE(address.valueCheck) << "Max not above Min: no range";
  EXPECT_FALSE(address.tipEnabled);

  stInputState noTemplate;
  ASSERT_TRUE(LoadParamDefinition(file, 8, noTemplate));
  EXPECT_TRUE(noTemplate.maskFormat.empty());
  EXPECT_TRUE(noTemplate.valueCheck);

  stInputState wide;
  // PD9's Min of -1 is read unsigned, so Min exceeds Max=5 and, as with PD7, no range is set.
  ASSERT_TRUE(LoadParamDefinition(file, 9, wide));
  EXPECT_FALSE(wide.valueCheck) << "a negative Min is a large unsigned number";

  stParamDefinition definition;
  // ReadParamDefinition returns the raw keys, and Mask=0x1F is read as hexadecimal, giving 31.
  // Reusing definition for PD7 shows the read clears hasMask instead of keeping PD5's.
  ASSERT_TRUE(ReadParamDefinition(file, 5, definition));
  EXPECT_TRUE(definition.hasMask);
  EXPECT_EQ(definition.mask, 0x1Fu);
  ASSERT_TRUE(ReadParamDefinition(file, 7, definition));
  EXPECT_FALSE(definition.hasMask);
}

// With an HHHH mask the text is read as hexadecimal: "FF" is 255 and passes, "100" is 256 and
// fails, and "10" is 16. An empty text passes and "-1" fails. MarkRange writes "*" into unitText
// exactly when the check fails. Under a DD mask the same "100" is decimal 100.
TEST(DataFormatInput, RangeCheckReadsHexadecimalMasksAsHexadecimal) {
  stInputState value;
  value.maskFormat = "HHHH";
  value.maskTemplate = "____";
  ASSERT_TRUE(value.SetRange(0, 255));
  EXPECT_TRUE(value.CheckRange()) << "checking off";
  value.valueCheck = true;
  const struct {
    const char* text;
    bool inRange;
  } cases[] = {{"", true}, {"FF", true}, {"100", false}, {"10", true}, {"-1", false}};
  for (const auto& c : cases) {
    value.text = c.text;
    EXPECT_EQ(value.CheckRange(), c.inRange) << c.text;
    value.MarkRange();
    EXPECT_EQ(value.unitText, c.inRange ? "" : "*") << c.text;
  }
  value.maskFormat = "DD";
  value.maskTemplate = "__";
  value.text = "100";
  EXPECT_TRUE(value.CheckRange()) << "decimal 100 is below 255";
  // Equal bounds are refused, and the earlier range of 0 to 255 stays.
  EXPECT_FALSE(value.SetRange(5, 5));
  EXPECT_DOUBLE_EQ(value.maximum, 255.0);
}

// BitsForCount gives the bits needed to number n items: 5 items need 3 bits and 257 need 9, with 0
// giving 0 and 1 giving 1. FitModeMask halves a mask until mask - 1 fits in the given bits. For
// example, 0xFF with 3 bits passes through 0x7F, 0x3F, 0x1F and 0x0F, then stops at 0x07 because 6
// fits in 3 bits. 0x08 already fits, since 7 needs 3 bits.
TEST(DataFormatBits, BitsForCountAndTheModeMaskLoopEndsForZero) {
  const struct {
    unsigned n;
    int bits;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {256, 8}, {257, 9}, {0xFFFF, 16}};
  for (const auto& c : cases) EXPECT_EQ(BitsForCount(static_cast<std::uint16_t>(c.n)), c.bits) << c.n;

  EXPECT_EQ(FitModeMask(0, 3), 0) << "a mask of 0 ends the halving at once";
  EXPECT_EQ(FitModeMask(0, 0), 0);
  EXPECT_EQ(FitModeMask(0xFF, 3), 0x07) << "halved until mask - 1 needs no more than 3 bits";
  EXPECT_EQ(FitModeMask(0x08, 3), 0x08);
  EXPECT_EQ(FitModeMask(0xFFFF, 0), 0);
}

// ConstCodeNumber reads the single digit after CONST_CODE and accepts only 1 to 4. A slash at
// either end and text after the digit are allowed. A second digit (CONST_CODE12), a letter or no
// digit at all gives 0. IsNegatedName accepts the slash at either end.
TEST(DataFormatNames, ConstCodeNumberIsTheDigitsRightAfterThePrefix) {
  const struct {
    const char* name;
    int number;
  } cases[] = {{"CONST_CODE1", 1},   {"CONST_CODE4", 4},  {"/CONST_CODE2", 2}, {"CONST_CODE3/", 3},
               {"CONST_CODE2_A", 2}, {"CONST_CODE5", 0},  {"CONST_CODE0", 0},  {"CONST_CODE12", 0},
               {"CONST_CODE", 0},    {"CONST_CODEX1", 0}, {"COMMAND1", 0},     {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(ConstCodeNumber(c.name), c.number) << c.name;
  EXPECT_TRUE(IsNegatedName("CONST_CODE2/"));
  EXPECT_TRUE(IsNegatedName("/CONST_CODE2"));
  EXPECT_FALSE(IsNegatedName("CONST_CODE2"));
}

// Each [Data] value is split at commas into these fields, in order: name, kind, two colours,
// movable flag, macro name, three values, aux text and a last value. A colour is 0xRRGGBB, so
// 0x102030 has red 0x10.
TEST_F(DataFormatDefinitionsTest, PaletteKeepsEmptyEntriesInPlaceAndReadsEveryField) {
  const stDataPalette palette = ReadDataPalette(file);
  EXPECT_TRUE(palette.countRead);
  ASSERT_EQ(palette.items.size(), 5u);
  EXPECT_FALSE(palette.items[2].has_value()) << "key 2 is missing: its entry keeps the place";
  const stDataItem& lead = *palette.items[0];
  EXPECT_EQ(lead.name, "LEAD");
  EXPECT_EQ(lead.kind, 2);
  EXPECT_EQ(lead.colour1, RgbColour(0x10, 0x20, 0x30));
  EXPECT_EQ(lead.colour2, RgbColour(0xA0, 0xB0, 0xC0));
  EXPECT_FALSE(lead.movable);
  EXPECT_EQ(lead.macroName, "LEAD_CODE");
  EXPECT_EQ(lead.valueA, 1);
  EXPECT_EQ(lead.valueB, 2);
  EXPECT_EQ(lead.valueC, 3);
  EXPECT_EQ(lead.auxText, "aux");
  EXPECT_EQ(lead.valueD, 4);
  const stDataItem& shortItem = *palette.items[1];
  EXPECT_TRUE(shortItem.movable);
  EXPECT_EQ(shortItem.valueD, 0) << "missing fields read 0";
  // Entry 3's kind is written "0x1", and its movable field is 2, which is not 1.
  EXPECT_EQ(palette.items[3]->kind, 1) << "numbers read with 0x";
  EXPECT_FALSE(palette.items[3]->movable) << "only 1 makes a block movable";

  // A field in braces keeps its comma (a two-byte macro name); the fields after it stay in place.
  const stDataItem clock = ParseDataItem("IDS_CLOCK,1,0,0,1, {AC_CLOCK_LOW, AC_CLOCK_HIGH} ,4,0,0,tip,3");
  // The braces and the spaces around them are dropped; the comma between the two names stays.
  EXPECT_EQ(clock.macroName, "AC_CLOCK_LOW, AC_CLOCK_HIGH");
  EXPECT_EQ(clock.valueA, 4);
  EXPECT_EQ(clock.auxText, "tip");
  EXPECT_EQ(clock.valueD, 3);
  EXPECT_EQ(ParseDataItem("X,1,0,0,1,{OPEN,1,0").macroName, "{OPEN")
      << "an unclosed brace is an ordinary field";

  // The template is the [Data] key equal to the palette size, here 5; asking with 6 finds no key.
  const std::optional<stDataItem> frameTemplate = ReadFrameTemplate(file, palette.items.size());
  ASSERT_TRUE(frameTemplate.has_value());
  EXPECT_EQ(frameTemplate->name, "DATA");
  EXPECT_EQ(frameTemplate->valueD, 0xC0C0C0);
  EXPECT_FALSE(ReadFrameTemplate(file, 6).has_value());

  // A count past the keys written makes no empty entries beyond the last of them.
  testsupport::WriteBytes(file, "[Data]\r\nCount=100000\r\n0=A,1\r\n03=X,1\r\n2=B,1\r\nCOUNTER=0\r\n");
  // Count=100000 with keys 0 and 2 gives three entries, one past the last key read. "03" does not
  // count as key 3, and COUNTER is not a numbered key. So entry 1 stays empty and no template is
  // found at 3.
  const stDataPalette damaged = ReadDataPalette(file);
  ASSERT_EQ(damaged.items.size(), 3u);
  EXPECT_EQ(damaged.items[2]->name, "B");
  EXPECT_FALSE(ReadFrameTemplate(file, damaged.items.size()).has_value());

  testsupport::WriteBytes(file, "[Data]\r\nCount=-2\r\n");
  // A negative Count marks the count as unread, while a file without [Data] reads as a count of
  // zero.
  EXPECT_FALSE(ReadDataPalette(file).countRead);
  testsupport::WriteBytes(file, "[Other]\r\n");
  const stDataPalette none = ReadDataPalette(file);
  EXPECT_TRUE(none.countRead);
  EXPECT_TRUE(none.items.empty());
}

TEST_F(DataFormatDefinitionsTest, GroupsEndAtTheFirstEmptyKeyAndCarryTheirSendOrder) {
  // Group keys are read from Group0 upward and stop at the first missing number, so Group3 is
  // never listed. Entries keep their slashes, and a group holding only a display name has no
  // items.
  EXPECT_EQ(ReadGroupNames(file), (std::vector<wxString>{"TYPE_A", "TYPE_B"}));
  stGroup group;
  ASSERT_TRUE(ReadGroup(file, 0, group));
  EXPECT_EQ(group.displayName, "TYPE_A");
  EXPECT_EQ(group.items, (std::vector<wxString>{"CONST_CODE1", "/CONST_CODE2", "COMMAND"}));
  ASSERT_TRUE(ReadGroup(file, 1, group));
  EXPECT_TRUE(group.items.empty());
  EXPECT_FALSE(ReadGroup(file, 2, group));

  // The LSB section name matches regardless of case, and "0x0" reads as false. TYPE_D has no
  // section, so it gives no send order.
  EXPECT_EQ(ReadGroupLsb(file, "TYPE_A"), std::optional<bool>(true));
  EXPECT_EQ(ReadGroupLsb(file, "type_b"), std::optional<bool>(false));
  EXPECT_EQ(ReadGroupLsb(file, "TYPE_D"), std::nullopt);

  const stGeneratedNames names = ReadGeneratedNames(file);
  EXPECT_EQ(names.include, "IR_UserDef.inc");
  // [FileName] holds only Name, so the SEND_BITS name is empty.
  EXPECT_TRUE(names.sendBits.empty());
}

}  // namespace
