// The editing rules of the air data-format page's block editors without a
// window: value codes and the commit of a working copy, the user-defined
// function types and their limits, the constant-code bit count and value,
// and the factor choices of a verify code.
#include "aircon/AirFuncEditing.h"

#include "core/LangText.h"
#include "protocol/DataFormatDefinitions.h"
#include "ProgramTestBase.h"

#include <gtest/gtest.h>

namespace {

using namespace aircon;

// Builds a record of count values whose codes run 0, 1, … count−1 and whose names are "v0", "v1",
// …, so later checks can tell by code and name which values survived.
stFuncRecord WithValues(int count) {
  stFuncRecord record;
  for (int i = 0; i < count; ++i) {
    stFuncData value;
    value.Value = static_cast<std::uint8_t>(i);
    value.Name = wxString::Format("v%d", i);
    record.Data.push_back(value);
  }
  return record;
}

// Flattens the codes into ints so that whole lists compare in one EXPECT_EQ.
std::vector<int> Values(const stFuncRecord& record) {
  std::vector<int> values;
  for (const stFuncData& value : record.Data) values.push_back(value.Value);
  return values;
}

TEST(AirFuncEditing, CodesShowAtLeastFourBinaryDigits) {
  // Codes under 16 are padded with leading zeros to four digits, while 16 and 17 need five digits
  // and keep all of them.
  const std::pair<unsigned, const char*> cases[] = {
      {0, "0000"}, {2, "0010"}, {5, "0101"}, {16, "10000"}, {17, "10001"}};
  for (const auto& [value, code] : cases) EXPECT_EQ(FormatValueCode(value), code) << value;
}

TEST(AirFuncEditing, CommitTakesTheCopyWithTheBitsAndPositionsButKeepsDefaultValues) {
  // Each pair is a value count and the width the commit must store. For example, 5 codes need 3
  // bits because 2 bits hold only 4, 9 codes need 4, and a single code still takes 1 bit.
  const std::pair<int, int> cases[] = {{3, 2}, {5, 3}, {1, 1}, {8, 3}, {9, 4}};
  for (const auto& [count, bits] : cases) {
    stFuncRecord copy = WithValues(count);
    copy.Name = "IDS_MODE";
    copy.ModeSelect = 0x5;
    // The copy's 7 differs from the record's 3 so that the last check can show the record keeps
    // its own default count.
    copy.DefaultValues = 7;
    stFuncRecord record;
    record.DefaultValues = 3;
    CommitWorkingCopy(copy, static_cast<std::uint16_t>(olv::protocol::BitsForCount(count)), record);
    EXPECT_EQ(record.Bits, bits) << count;
    EXPECT_EQ(record.StartPos, 0);
    // The end position follows the value count, not the width: 5 values with 3 bits end at
    // position 4.
    EXPECT_EQ(record.EndPos, count - 1);
    EXPECT_EQ(record.Data.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(record.ModeSelect, 0x5);
    EXPECT_EQ(record.Name, "IDS_MODE");
    EXPECT_EQ(record.DefaultValues, 3);
  }
}

TEST(AirFuncEditing, ACountTypedOutOfRangeIsClampedIntoIt) {
  struct Case {
    const char* text;
    double minimum, maximum;
    const char* shown;
  };
  // A count below the range shows the minimum ("3" in 6..8 becomes "6"), and one above shows the
  // maximum ("17" in 10..16 becomes "16").
  const Case cases[] = {{"3", 6, 8, "6"},     {"9", 6, 8, "8"}, {"9", 10, 16, "10"},
                        {"17", 10, 16, "16"}, {"0", 3, 8, "3"}, {"9", 1, 8, "8"}};
  for (const Case& c : cases) EXPECT_EQ(ClampedCountText(c.text, c.minimum, c.maximum), c.shown) << c.text;
}

class UDFuncTypeTest : public testsupport::ProgramTestBase {
 protected:
  // Resets to the installed program so that GetLangText returns the installed texts the switch's
  // value names are compared with.
  void SetUp() override { ResetToInstalledProgram(); }

  // A user-defined function's working copy after the user changed its type.
  stFuncRecord ChangedTo(stFuncRecord record, int type) {
    // The limits go in first and must succeed, so the record already carries the new type's
    // MaxValues and DefaultValues when ApplyTypeChange runs.
    EXPECT_TRUE(ApplyTypeLimits(record, type));
    ApplyTypeChange(record, type);
    return record;
  }
};

TEST_F(UDFuncTypeTest, ChangingTheTypeLeavesItsDefaultValues) {
  // A switch keeps two values, described as on and off.
  const stFuncRecord toSwitch = ChangedTo(WithValues(5), kSwitchType);
  EXPECT_EQ(Values(toSwitch), (std::vector<int>{0, 1}));
  EXPECT_EQ(toSwitch.Data[0].Name, GetLangText("IDS_OPEN_DES"));
  EXPECT_EQ(toSwitch.Data[1].Name, GetLangText("IDS_CLOSE_DES"));
  EXPECT_EQ(toSwitch.Data[0].NameKey, "IDS_OPEN_DES");
  EXPECT_EQ(toSwitch.MaxValues, 2);
  // Up-shift from eight values drops the last five; from one it adds 1 and 2.
  const stFuncRecord fromEight = ChangedTo(WithValues(8), kUpShiftType);
  EXPECT_EQ(Values(fromEight), (std::vector<int>{0, 1, 2}));
  // Up-shift keeps no names, not even the "v0".."v2" of the values it kept.
  for (const stFuncData& value : fromEight.Data) EXPECT_TRUE(value.Name.empty());
  const stFuncRecord fromOne = ChangedTo(WithValues(1), kUpShiftType);
  EXPECT_EQ(Values(fromOne), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(fromOne.MaxValues, 8);
  // The values kept keep their codes.
  stFuncRecord odd = WithValues(3);
  // A code of 9 in the middle shows that kept values are not renumbered: the digital type keeps 0
  // and 9.
  odd.Data[1].Value = 9;
  EXPECT_EQ(Values(ChangedTo(odd, kDigitalType)), (std::vector<int>{0, 9}));
  // The limits of each type.
  const std::pair<int, int> limits[] = {{2, 2}, {8, 2}, {16, 2}, {8, 3}, {10, 2}};
  for (int type = 0; type < kUDFuncTypeCount; ++type) {
    stFuncRecord record;
    ASSERT_TRUE(ApplyTypeLimits(record, type));
    EXPECT_EQ(std::make_pair(record.MaxValues, record.DefaultValues), limits[type]) << type;
  }
  stFuncRecord untouched;
  EXPECT_FALSE(ApplyTypeLimits(untouched, 5));
  EXPECT_FALSE(ApplyTypeLimits(untouched, -1));
  EXPECT_EQ(untouched.MaxValues, 0);
}

TEST(AirFuncEditing, TheNoClearProcessingNeedsTwoOfAtLeastTwoModes) {
  // The first argument is a mode count and the second a mask of chosen modes. Two set bits among
  // two or three modes pass; a single set bit, a single mode or an empty mask do not.
  EXPECT_TRUE(OffersNoClearProcessing(3, 0b011));
  EXPECT_TRUE(OffersNoClearProcessing(2, 0b011));
  EXPECT_FALSE(OffersNoClearProcessing(3, 0b100));
  EXPECT_FALSE(OffersNoClearProcessing(1, 0b011));
  EXPECT_FALSE(OffersNoClearProcessing(5, 0));
}

TEST(AirFuncEditing, AUserWidthSurvivesACommitUnlessTheValuesNeedMore) {
  // The result is whichever is larger, the user's width or the width the value count needs. 3
  // values need 2 bits, so 5 stays and 1 becomes 2; 16 values need 4, and no values need none.
  EXPECT_EQ(CommittedUserBits(5, 3), 5);
  EXPECT_EQ(CommittedUserBits(1, 3), 2);
  EXPECT_EQ(CommittedUserBits(0, 16), 4);
  EXPECT_EQ(CommittedUserBits(0, 0), 0);
}

TEST(AirFuncEditing, ConstantCodeBitsCutTheValueAndAWideValueRaisesThem) {
  stConstCodeFunc record;
  record.Bits = 8;
  record.ConstCode = 0x35;
  // Narrowing to 4 bits keeps only the low four bits of 0x35, leaving 0x5.
  SetConstBits(record, 4);
  EXPECT_EQ(record.ConstCode, 0x5);
  EXPECT_EQ(FormatConstValue(record.ConstCode), "0x5");
  // 0xF3 needs eight bits, so the width rises from 4 to 8.
  SetConstValue(record, 0xF3);
  EXPECT_EQ(record.Bits, 8);
  SetConstValue(record, 0x3);
  EXPECT_EQ(record.Bits, 8);  // a narrower value leaves them
  SetConstBits(record, 0);
  EXPECT_EQ(record.ConstCode, 0);
  // A typed width above 8, an empty box, or text that is no number all read as 8.
  const std::pair<const char*, int> typed[] = {{"9", 8}, {"4", 4}, {"0", 0}, {"", 8}, {"x", 8}};
  for (const auto& [text, bits] : typed) EXPECT_EQ(ReadConstBits(text), bits) << text;
}

TEST(AirFuncEditing, VerifyFactorsLeaveOutCodesThatCarryNoDataAndReduceAmpersands) {
  // Guide, connect, verify and time codes are left out whatever their case, and the trailing comma
  // adds no empty key.
  EXPECT_EQ(VerifyFactorKeys("IDS_GUIDE_CODE,IDS_MODE,ids_connect_code,A&&B,IDS_VERIFY,IDS_VERIFY2,"
                             "IDS_TIME_OPEN_D,IDS_TIME_CLOSE_D,IDS_SWITCH,"),
            (std::vector<wxString>{"IDS_MODE", "A&B", "IDS_SWITCH"}));
  EXPECT_TRUE(VerifyFactorKeys("IDS_GUIDE_CODE,IDS_CONNECT_CODE,IDS_VERIFY,").empty());
  // Widths are read as decimal, with a 0x prefix, or with an H suffix in either case; a number
  // beyond 16 bits keeps its low 16 bits, so 70000 gives 4464.
  const std::pair<const char*, int> bits[] = {{"8", 8},    {"0x10", 16}, {"10H", 16},
                                              {"10h", 16}, {"0X1F", 31}, {"70000", 70000 & 0xFFFF}};
  for (const auto& [text, value] : bits) EXPECT_EQ(ReadVerifyBits(text), value) << text;
}

TEST(AirFuncEditing, AFactorChoiceTakesTheItemFromAnotherLetter) {
  // There is one selection per factor letter, with -1 meaning none; letters A and C both hold item
  // 3 here.
  std::array<int, kVerifyFactors> selections = {3, 1, 3, -1, 2, -1, -1, -1, 0};
  // Choosing for C keeps its item 3 and clears it from A, the other letter that held it.
  ChooseFactor(selections, 2);
  EXPECT_EQ(selections, (std::array<int, kVerifyFactors>{-1, 1, 3, -1, 2, -1, -1, -1, 0}));
  ChooseFactor(selections, 3);  // no choice in D: nothing is taken
  EXPECT_EQ(selections[2], 3);
}

}  // namespace
