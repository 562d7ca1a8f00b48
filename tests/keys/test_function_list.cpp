// The function list file's "Fun%d" sections, the panel's grid and scrolling.
#include "core/FuncRecords.h"
#include "keys/FunctionList.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from an empty profile cache and no stored function records, so what it reads
// comes only from the file and records it sets up itself.
class FunctionListTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    platform::ClearProfileCache();
    state.FuncRecords().Clear();
  }

  // Writes the text to KeyConfig.ini in the test's temporary directory and expects the write to
  // succeed. It then clears the profile cache so the next read sees the new text, and returns the
  // path to pass to ReadFunctionList.
  wxString Write(const std::string& text) {
    const wxString path = dir.File("KeyConfig.ini");
    EXPECT_TRUE(platform::WriteFileAtomically(path, text));
    platform::ClearProfileCache();
    return path;
  }
  // Stores record 6, enabled at switch-on only. Fun0 below names this record with Index=6 and
  // BtnState=0x1000, and the button's expected state of 0x1001 comes from it.
  void StoreRecordOpenOnly() {
    stFuncRecord record;
    record.OpenEnable = 1;
    record.CloseEnable = 0;
    state.FuncRecords().StoreFuncRecord(6, record);
  }
  testsupport::TempDir dir;
};

// Lines shared by several sections: two text colours, three background colours with spaces after
// the commas, and Enable=1, which a section needs in order to be read.
const char kSection[] = "TextColor=0xFF0000,0x00FF00\r\nBkColor=0xF5E229, 0xCCCCCC, 0xE8E8FF\r\nEnable=1\r\n";

TEST_F(FunctionListTest, SectionsInOrderUntilOneLacksARequiredKey) {
  const std::string text =
      std::string("[Fun0]\r\nTitle=IDS_SWITCH\r\nBtnMode=0x11\r\nBtnState=0x1000\r\nIndex=6\r\n") + kSection +
      "Param=GetOpenFlag(6), FUNC_ON_CLICK_ACTION_%d, %s, p1p2\r\n"
      "Param1=ignored, X, %s, p1\r\nParamValue1=A();\r\nParamValue2=B();\r\nParamValue4=D();\r\n"
      "StartPos=S, GetStartPos(6)\r\n"
      "[Fun1]\r\nTitle=IDS_MODE\r\nType=2\r\nDataIndx=3\r\n" +
      kSection +
      "Param1=1, N1_%d, %s, p1\r\nParam2=0, N2_%d, %s, p2\r\nParam4=skipped, X, %s, p1\r\n"
      "[Fun2]\r\nTitle=IDS_FAN\r\nTextColor=0x000000,0x9090A8\r\nBkColor=0xF5E229,0xCCCCCC\r\n"
      "[Fun3]\r\nTitle=IDS_LATER\r\n" +
      kSection;
  StoreRecordOpenOnly();
  const std::vector<stFunctionDef> list = ReadFunctionList(Write(text));
  // Fun0 and Fun1 are complete. Fun2 has a title and colours but no Enable, so reading stops there
  // and the complete Fun3 after it is never reached.
  ASSERT_EQ(list.size(), 2u) << "the section without Enable ends the list; no later one is read";

  const stFunctionDef& power = list[0];
  // Fun0 has both a Param line and a Param1 line; only the record from Param is kept.
  ASSERT_EQ(power.params.size(), 1u) << "Param wins over the numbered records";
  EXPECT_EQ(power.params[0].condition, "GetOpenFlag(6)");
  EXPECT_EQ(power.params[0].defineName, "FUNC_ON_CLICK_ACTION_%d");
  EXPECT_EQ(power.params[0].valueFormat, "%s");
  // The fourth field, "p1p2", gives the value numbers 1 and 2.
  EXPECT_EQ(power.params[0].indexes, (std::vector<int>{1, 2}));
  EXPECT_EQ(power.paramValues, (std::vector<wxString>{"A();", "B();"}))
      << "the first missing number ends the values";
  // Fun0 has no DataIndx line, which reads as -1; modeIndex is -1 as well.
  EXPECT_EQ(power.dataIndex, -1);
  EXPECT_EQ(power.modeIndex, -1);

  CKeyButtonModel button;
  ApplyFunctionDef(button, power);
  EXPECT_EQ(button.BtnMode, 0x11);
  // BtnState 0x1000 is resolved from record 6, which has open on and close off, to 0x1001.
  EXPECT_EQ(button.BtnState, 0x1001) << "the record is enabled at power on only";
  EXPECT_EQ(button.functionNumber, 6);
  // Colours are written as 0xRRGGBB and come back with the bytes reversed, so 0xFF0000 becomes
  // 0x0000FF. The second text colour serves states 1 to 3.
  EXPECT_EQ(button.GetTextColor(0), 0x0000FFu) << "red as a platform colour";
  for (int state = 1; state < 4; ++state) EXPECT_EQ(button.GetTextColor(state), 0x00FF00u);
  // Background colours: the first value (0xF5E229, read as 0x29E2F5) is for state 0. The second
  // (0xCCCCCC) is for state 2, and the third (0xE8E8FF, read as 0xFFE8E8) is for states 1 and 3.
  EXPECT_EQ(button.GetBkColor(0), 0x29E2F5u);
  EXPECT_EQ(button.GetBkColor(2), 0xCCCCCCu);
  EXPECT_EQ(button.GetBkColor(1), 0xFFE8E8u);
  EXPECT_EQ(button.GetBkColor(3), 0xFFE8E8u);

  const stFunctionDef& mode = list[1];
  EXPECT_EQ(mode.type, 2);
  EXPECT_EQ(mode.dataIndex, 3);
  // Fun1 has Param1 and Param2 but no Param3, so its Param4 is never read.
  ASSERT_EQ(mode.params.size(), 2u) << "the first missing number ends the records";
  EXPECT_EQ(mode.params[1].defineName, "N2_%d");
  // Fun1 sets no BtnState or Index, which leaves 0 and -1.
  EXPECT_EQ(mode.btnState, 0);
  EXPECT_EQ(mode.index, -1);
}

// A key button reads its record numbers by its own rule, not by the index
// rule of the LCD buttons ("p1m2p3" there gives 1, 2, 3).
TEST(KeyParamNumbers, EveryPStartsANumber) {
  // Each case pairs a text with the numbers expected from it. A number is read after each p or P.
  // The "m2" and a leading "1" are not read, spaces before a number are skipped, "0x10" reads as
  // hex 16, and a p with no digits adds nothing.
  const struct {
    const char* text;
    std::vector<int> numbers;
  } cases[] = {
      {"p1p2", {1, 2}}, {"P1", {1}},     {"p1m2p3", {1, 3}}, {"1p2", {2}},
      {"p 2 p", {2}},   {"p0x10", {16}}, {"pp", {}},         {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseKeyParamNumbers(c.text), c.numbers) << c.text;
}

// A missing file, a section without Title, and a colour line with one value each give an empty
// list.
TEST_F(FunctionListTest, EmptyOrMissingFiles) {
  EXPECT_TRUE(ReadFunctionList(dir.File("none.ini")).empty());
  EXPECT_TRUE(ReadFunctionList(Write(std::string("[Fun0]\r\nType=1\r\n") + kSection)).empty());
  // A colour list of one value is no colour list.
  EXPECT_TRUE(
      ReadFunctionList(Write("[Fun0]\r\nTitle=IDS_X\r\nTextColor=0xFF0000\r\nBkColor=1,2\r\nEnable=1\r\n"))
          .empty());
}

TEST_F(FunctionListTest, GridPlacesTwoColumns) {
  // Cells fill two columns. The x position is 10 and then 105, and each new row is 40 lower, so
  // the third cell starts a new row at y 48.
  CFunctionGrid grid(8, 10, 80, 30);
  const CFunctionGrid::stRect a = grid.Next(), b = grid.Next(), c = grid.Next();
  EXPECT_EQ(std::make_pair(a.x, a.y), std::make_pair(10, 8));
  EXPECT_EQ(std::make_pair(b.x, b.y), std::make_pair(105, 8));
  EXPECT_EQ(std::make_pair(c.x, c.y), std::make_pair(10, 48));
  // With the last argument 45, every cell moves up by 45. After skipping three cells, the fourth
  // sits in the second column of the second row, at y 48 − 45 = 3.
  CFunctionGrid scrolled(8, 10, 80, 30, 0, 45);
  scrolled.Skip(3);
  const CFunctionGrid::stRect d = scrolled.Next();
  EXPECT_EQ(std::make_pair(d.x, d.y), std::make_pair(105, 3));
  // No functions need no height; three functions take two rows, 80 in all.
  EXPECT_EQ(FunctionContentHeight(0), 0);
  EXPECT_EQ(FunctionContentHeight(3), 80);
}

TEST_F(FunctionListTest, ScrollSteps) {
  // Range 0..300 with a page of 100.
  EXPECT_EQ(NextScrollPosition(ScrollCode::kLineDown, 0, 0, 300, 100, 0), 15);
  // A line step is 15, and positions stop at 200, which is the range's 300 less the page of 100.
  // So 195 + 15 goes to 200.
  EXPECT_EQ(NextScrollPosition(ScrollCode::kLineDown, 195, 0, 300, 100, 0), 200);
  // 10 − 15 stops at 0.
  EXPECT_EQ(NextScrollPosition(ScrollCode::kLineUp, 10, 0, 300, 100, 0), 0);
  // A page step is the page size, 100, so 150 + 100 stops at 200.
  EXPECT_EQ(NextScrollPosition(ScrollCode::kPageDown, 150, 0, 300, 100, 0), 200);
  EXPECT_EQ(NextScrollPosition(ScrollCode::kPageUp, 50, 0, 300, 100, 0), 0);
  // Thumb tracking takes the last argument, the dragged position, as it is.
  EXPECT_EQ(NextScrollPosition(ScrollCode::kThumbTrack, 50, 0, 300, 100, 120), 120);
  EXPECT_EQ(NextScrollPosition(ScrollCode::kTop, 50, 0, 300, 100, 0), 0);
  EXPECT_EQ(NextScrollPosition(ScrollCode::kEnd, 50, 0, 300, 100, 0), 50);
}

}  // namespace
