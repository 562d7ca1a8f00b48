// The key buttons' action defines, range macros, enable expressions and
// action slots, without windows.
#include "core/FuncRecords.h"
#include "keys/FunctionList.h"
#include "keys/KeyButtonModel.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Each test starts with no function records and with the program's document at button mode 0 and
// state 1.
class KeyActionTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    state.FuncRecords().Clear();
    state.Doc().ButtonMode = 0;
    state.Doc().ButtonState = 1;
  }

  // Stores a record with only its open and close enables set; the GetOpenFlag(number) and
  // GetCloseFlag(number) conditions read these.
  void StoreRecord(int number, int open, int close) {
    stFuncRecord record;
    record.OpenEnable = open;
    record.CloseEnable = close;
    state.FuncRecords().StoreFuncRecord(number, record);
  }

  // A function of function record 3: switch-on record p1, switch-off record p2.
  static CKeyButtonModel Function(std::uint16_t btnMode, std::uint16_t btnState,
                                  const wxString& caption = "IDS_FAN") {
    // Builds a fan function on record 3. The first parameter, with value number 1, serves the on
    // state under GetOpenFlag(3). The second, with value number 2, serves the off state under
    // GetCloseFlag(3).
    CKeyButtonModel button;
    button.SetCaptionKeyText(caption);
    button.BtnMode = btnMode;
    button.BtnState = btnState;
    button.AddParam("GetOpenFlag(3)", "FUNC_ON_CLICK_ACTION_%d", "%s", "p1");
    button.AddParam("GetCloseFlag(3)", "FUNC_OFF_CLICK_ACTION_%d", "%s", "p2");
    button.ParamValues() = {"FUNC_FAN();", "FUNC_FAN_OFF();"};
    return button;
  }
};

TEST_F(KeyActionTest, ActionDefinesOfEachWriter) {
  // Each case stores record 3's enables, builds the fan function with the given mode, state and
  // caption, and asks for one action and state. The expected line has the action number 2 in place
  // of %d.
  struct Case {
    const char* what;
    std::uint16_t btnMode, btnState;
    int open, close;
    const char* caption;
    std::uint16_t action, state;
    const char* line;
  };
  using namespace keymask;
  // What the cases show: a click writes its value even when the condition is false. A hold under a
  // false condition writes the name with a trailing space and no value. An action or state the
  // function lacks writes the bare name with no trailing space. With mode 0x111 and caption
  // IDS_ENTERTIMESET, hold and click write fixed calls, two keys writes the parameter's value, and
  // the caption "ids_timeset" gets the value.
  const Case cases[] = {
      {"click evaluates no condition", kClick, kOn, 0, 0, "IDS_FAN", kClick, kOn,
       "#define FUNC_ON_CLICK_ACTION_2 FUNC_FAN();"},
      {"off click takes the second record", kClick, kOn | kOff, 0, 0, "IDS_FAN", kClick, kOff,
       "#define FUNC_OFF_CLICK_ACTION_2 FUNC_FAN_OFF();"},
      {"hold under a true condition", kClick | kHold, kOn, 1, 0, "IDS_FAN", kHold, kOn,
       "#define FUNC_ON_HOLD_ACTION_2 FUNC_FAN();"},
      {"hold under a false condition", kClick | kHold, kOn, 0, 0, "IDS_FAN", kHold, kOn,
       "#define FUNC_ON_HOLD_ACTION_2 "},
      {"a state the function lacks", kClick | kHold, kOn, 1, 1, "IDS_FAN", kHold, kOff,
       "#define FUNC_OFF_HOLD_ACTION_2"},
      {"an action the function lacks", kClick, kOn, 1, 1, "IDS_FAN", kTwoKeys, kOn,
       "#define FUNC_ON_2KEYS_SIMO_ACTION_2"},
      {"two keys off", kTwoKeys, kOff, 0, 1, "IDS_FAN", kTwoKeys, kOff,
       "#define FUNC_OFF_2KEYS_SIMO_ACTION_2 FUNC_FAN_OFF();"},
      {"time set on hold", 0x111, kOn, 1, 0, "IDS_ENTERTIMESET", kHold, kOn,
       "#define FUNC_ON_HOLD_ACTION_2 FUNC_ENTER_TIME_SET();"},
      {"time set on click", 0x111, kOn, 1, 0, "IDS_ENTERTIMESET", kClick, kOn,
       "#define FUNC_ON_CLICK_ACTION_2 FUNC_TIME_SET_SWITCH();"},
      {"time set on two keys writes its value", 0x111, kOn, 1, 0, "IDS_ENTERTIMESET", kTwoKeys, kOn,
       "#define FUNC_ON_2KEYS_SIMO_ACTION_2 FUNC_FAN();"},
      {"time set names compare exactly", 0x111, kOn, 1, 0, "ids_timeset", kHold, kOn,
       "#define FUNC_ON_HOLD_ACTION_2 FUNC_FAN();"},
  };
  for (const Case& c : cases) {
    StoreRecord(3, c.open, c.close);
    const CKeyButtonModel button = Function(c.btnMode, c.btnState, c.caption);
    std::vector<wxString> lines;
    // Every case succeeds and appends exactly one line.
    EXPECT_TRUE(button.WriteActionDefine(c.action, c.state, lines, 2)) << c.what;
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0], c.line) << c.what;
  }
  // The six named writers are the six pairs.
  StoreRecord(3, 1, 1);
  // With both records enabled, mode 0x111 and state 0x11, the function has all three actions and
  // both states. Each named writer therefore appends its pair's line: click, then hold, then two
  // keys, with on before off.
  const CKeyButtonModel all = Function(0x111, 0x11);
  std::vector<wxString> lines;
  all.WriteOnClickDefine(lines, 0);
  all.WriteOffClickDefine(lines, 0);
  all.WriteOnHoldDefine(lines, 0);
  all.WriteOffHoldDefine(lines, 0);
  all.WriteOnTwoKeysDefine(lines, 0);
  all.WriteOffTwoKeysDefine(lines, 0);
  EXPECT_EQ(lines, (std::vector<wxString>{"#define FUNC_ON_CLICK_ACTION_0 FUNC_FAN();",
                                          "#define FUNC_OFF_CLICK_ACTION_0 FUNC_FAN_OFF();",
                                          "#define FUNC_ON_HOLD_ACTION_0 FUNC_FAN();",
                                          "#define FUNC_OFF_HOLD_ACTION_0 FUNC_FAN_OFF();",
                                          "#define FUNC_ON_2KEYS_SIMO_ACTION_0 FUNC_FAN();",
                                          "#define FUNC_OFF_2KEYS_SIMO_ACTION_0 FUNC_FAN_OFF();"}));
}

// The off-click writer needs a second parameter, a value number from 1 to the count of values, a
// %d name format and a %s value format. Any failure returns false and leaves the line vector as it
// was.
TEST_F(KeyActionTest, BadActionDataFailsTheWriterAndAppendsNothing) {
  StoreRecord(3, 1, 1);
  struct Case {
    const char* what;
    const char* numbers;
    const char* nameFormat;
    const char* valueFormat;
    bool secondRecord;
  };
  const Case cases[] = {
      {"no switch-off record", "p1", "FUNC_ON_CLICK_ACTION_%d", "%s", false},
      {"a value number past the values", "p3", "FUNC_ON_CLICK_ACTION_%d", "%s", true},
      {"value number 0", "p0", "FUNC_ON_CLICK_ACTION_%d", "%s", true},
      {"no value number", "x", "FUNC_ON_CLICK_ACTION_%d", "%s", true},
      {"a name format that is not %d", "p1", "FUNC_ON_CLICK_ACTION_%s", "%s", true},
      {"a value format that is not %s", "p1", "FUNC_ON_CLICK_ACTION_%d", "%d%n", true},
  };
  for (const Case& c : cases) {
    CKeyButtonModel button;
    button.BtnMode = keymask::kClick;
    button.BtnState = keymask::kOn | keymask::kOff;
    // The condition "1" evaluates true, so each case fails only on its own fault.
    button.AddParam("1", c.nameFormat, c.valueFormat, c.numbers);
    // Adding the same parameter twice gives the off state its own record.
    if (c.secondRecord) button.AddParam("1", c.nameFormat, c.valueFormat, c.numbers);
    button.ParamValues() = {"A();", "B();"};
    std::vector<wxString> lines{"kept"};
    EXPECT_FALSE(button.WriteOffClickDefine(lines, 1)) << c.what;
    EXPECT_EQ(lines, std::vector<wxString>{"kept"}) << c.what;
  }
  // "%%" stands for one percent sign.
  CKeyButtonModel percent;
  percent.BtnMode = keymask::kClick;
  percent.BtnState = keymask::kOn;
  // The value format "%s %% 2" with the value "x" writes "x % 2": %s takes the value and %% gives
  // one percent sign. The name takes the action number 4.
  percent.AddParam("1", "KEY_%d", "%s %% 2", "p1");
  percent.ParamValues() = {"x"};
  std::vector<wxString> lines;
  EXPECT_TRUE(percent.WriteOnClickDefine(lines, 4));
  EXPECT_EQ(lines[0], "#define KEY_4 x % 2");
}

TEST_F(KeyActionTest, UserFunctionsSwitchByTheirNumber) {
  StoreRecord(9, 1, 0);  // user function 4 after five fixed functions
  CKeyButtonModel button;
  // MakeUserFunctionDef(4, 9, ...) gives a click-only, on-only function captioned with the given
  // text. Its on click calls FUNC_4_SWITCH(), named after the user number. Its off click, a state
  // it lacks, writes the bare name and still succeeds.
  ApplyFunctionDef(button, MakeUserFunctionDef(4, 9, "My function"));
  EXPECT_EQ(button.BtnMode, keymask::kClick);
  EXPECT_EQ(button.BtnState, keymask::kOn);
  EXPECT_EQ(button.GetCaptionKey(), "My function");
  std::vector<wxString> lines;
  EXPECT_TRUE(button.WriteOnClickDefine(lines, 7));
  EXPECT_TRUE(button.WriteOffClickDefine(lines, 7));
  EXPECT_EQ(lines, (std::vector<wxString>{"#define FUNC_ON_CLICK_ACTION_7 FUNC_4_SWITCH();",
                                          "#define FUNC_OFF_CLICK_ACTION_7"}));
}

TEST_F(KeyActionTest, RangeMacros) {
  // Record 5 holds start 2, end 9, mode 5 and three data entries.
  stFuncRecord fan;
  fan.StartPos = 2;
  fan.EndPos = 9;
  fan.ModeSelect = 5;
  fan.Data = {{0, "Low", ""}, {1, "Mid", ""}, {2, "High", ""}};
  state.FuncRecords().StoreFuncRecord(5, fan);
  struct Case {
    const char* startPos;
    const char* endPos;
    const char* modeMacro;
    std::vector<std::pair<const char*, const char*>> macros;
  };
  // Each text reads as a macro name, a comma and a call, with spaces around the comma trimmed.
  // Record 5 gives a start of 2 and an end of 2, lists its data as index:text under
  // NAME_~DESCRIPTION, and writes mode 5 as eight binary digits. The missing record 77 gives -1,
  // an empty description and 64 ones. An unknown call, or a name with no call, gives an empty
  // value, and an empty end text adds nothing.
  const Case cases[] = {
      {"FAN_START , GetStartPos(5)",
       "FAN_END,GetEndPos(5)",
       "FAN_MODE, GetModeValue(5)",
       {{"FAN_START", "2"},
        {"FAN_END", "2"},
        {"FAN_END_~DESCRIPTION", "0:Low,1:Mid,2:High"},
        {"FAN_MODE", "0b00000101"}}},
      {"NO_START, GetStartPos(77)",
       "NO_END, GetEndPos(77)",
       "NO_MODE, GetModeValue(77)",
       {{"NO_START", "-1"},
        {"NO_END", "-1"},
        {"NO_END_~DESCRIPTION", ""},
        {"NO_MODE", "0b1111111111111111111111111111111111111111111111111111111111111111"}}},
      {"ODD, Bogus(5)", "", "PLAIN", {{"ODD", ""}, {"PLAIN", ""}}},
  };
  for (const Case& c : cases) {
    CKeyButtonModel button;
    button.startPosText = c.startPos;
    button.endPosText = c.endPos;
    button.modeMacroText = c.modeMacro;
    CStringMap table{{"FAN_START", "old"}};
    // AddRangeMacros returns 1 in every case. In the first case, FAN_START's new value replaces
    // the table's "old".
    EXPECT_EQ(button.AddRangeMacros(table), 1);
    for (const auto& [name, value] : c.macros) EXPECT_EQ(table[name], value) << name;
    if (c.endPos[0] == '\0') {
      // The third case adds ODD and PLAIN beside the FAN_START already there, making three
      // entries.
      EXPECT_EQ(table.size(), 3u);
    }
  }
  // A mode value of 0 still fills eight digits.
  fan.ModeSelect = 0;
  state.FuncRecords().StoreFuncRecord(5, fan);
  CKeyButtonModel zero;
  zero.modeMacroText = "Z, GetModeValue(5)";
  CStringMap table;
  zero.AddRangeMacros(table);
  EXPECT_EQ(table["Z"], "0b00000000");
}

TEST_F(KeyActionTest, FlagTermsAndCalls) {
  StoreRecord(3, 1, 0);
  // The call name is matched without regard to case, and the number may be hex and wrapped in
  // extra parentheses. Record 4 is missing, so its flag is 0; the literal 1 gives 1, and an
  // unknown call gives 0.
  EXPECT_EQ(CKeyButtonModel::EvaluateFlagTerm("GetOpenFlag(3)"), 1);
  EXPECT_EQ(CKeyButtonModel::EvaluateFlagTerm("getcloseflag((0x3))"), 0);
  EXPECT_EQ(CKeyButtonModel::EvaluateFlagTerm("GetOpenFlag(4)"), 0);
  EXPECT_EQ(CKeyButtonModel::EvaluateFlagTerm("1"), 1);
  EXPECT_EQ(CKeyButtonModel::EvaluateFlagTerm("Other(3)"), 0);
  int value = 42;
  // An unknown call is refused as a parameter call and leaves the output value as it was.
  EXPECT_FALSE(CKeyButtonModel::EvaluateParamCall("Other(3)", value));
  EXPECT_EQ(value, 42);
}

TEST_F(KeyActionTest, EnableExpressions) {
  // Numbers 1, 3 and 4 count as sent, and the clock starts off.
  std::set<int> sent = {1, 3, 4};
  bool clock = false;
  stKeyEnableQueries queries;
  queries.isTimeShowEnabled = [&] { return clock; };
  queries.isInSendData = [&](int number, int) { return sent.count(number) != 0; };
  struct Case {
    const char* expression;
    int evaluate, apply, disabled, window;
  };
  // The operators apply left to right with no precedence, as the cases' own comments show. A call
  // that fails to parse (T1, or a missing closing parenthesis) gives apply 0 and -1 for disabled
  // and window. A bare 1 or 0 sets disabled to 0 or 1 and leaves window at -1. An empty list reads
  // number 0, which is not sent.
  const Case cases[] = {
      {"GetButtonEnable(P1&P2|P3)", 1, 1, 0, 1},  // ((1 and 2) or 3)
      {"GetButtonEnable(P1&P2)", 0, 1, 1, 0},
      {"GetButtonEnable(P2|P3&P5)", 0, 1, 1, 0},  // ((2 or 3) and 5)
      {"GetButtonEnable(4)", 1, 1, 0, 1},
      {"GetButtonEnable(T1)", 0, 0, -1, -1},
      {"GetButtonEnable()", 0, 1, 1, 0},  // number 0
      {"GetButtonEnable(1", 0, 0, -1, -1},
      {"1", 1, 1, 0, -1},
      {"0", 1, 1, 1, -1},
      {"GetTimeEnable", 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const stKeyEnableOutcome outcome = EvaluateKeyEnable(c.expression, 0, queries);
    EXPECT_EQ(outcome.evaluateResult, c.evaluate) << c.expression;
    EXPECT_EQ(outcome.applyResult, c.apply) << c.expression;
    EXPECT_EQ(outcome.disabled, c.disabled) << c.expression;
    EXPECT_EQ(outcome.windowEnabled, c.window) << c.expression;
  }
  // GetTimeEnable follows isTimeShowEnabled: with the clock off it gave window 0, and with it on
  // it gives 1.
  clock = true;
  EXPECT_EQ(EvaluateKeyEnable("GetTimeEnable", 0, queries).windowEnabled, 1);
}

TEST_F(KeyActionTest, KeySlots) {
  // The key's page works on its own document, not the program's.
  CDocManage doc;
  // The summary holds six slots joined by ';', in the order the named writers use: click on, click
  // off, hold on, hold off, two keys on, two keys off. Naming the time-set function for mode 0x111
  // fills the three on slots with different names.
  CKeyButtonModel key(&doc);
  key.role = CKeyButtonModel::kRoleKey;
  key.multiSlot = 1;
  key.SetActionName(0x111, keymask::kOn, "IDS_TIMESET");
  EXPECT_EQ(key.GetActionSummary(), "IDS_SWITCHTIMESET;;IDS_ENTERTIMESET;;IDS_TIMESET;");
  key.ClearNames();
  key.SetActionName(keymask::kClick, keymask::kOn, "IDS_SWITCH");
  EXPECT_EQ(key.GetActionSummary(), "IDS_SWITCH;;;;;");
  // The click slot in the on state is taken; neither hold slot is.
  EXPECT_TRUE(key.AnySlotTaken(keymask::kClick | keymask::kHold, keymask::kOn));
  EXPECT_FALSE(key.AnySlotTaken(keymask::kHold, keymask::kOn | keymask::kOff));

  // The current slot follows the document's button mode and state.
  key.SetActionSummary(" Mode ; Mode ;Fan;;IDS_TIMESET");
  // Spaces around names are trimmed, and document mode 0 with state 1 picks slot 0.
  EXPECT_EQ(key.GetCaptionKey(), "Mode");
  doc.ButtonMode = 1;
  // Mode 1 with state 1 picks slot 2, "Fan"; with state 0, as below, it picks slot 3, which is
  // empty.
  EXPECT_EQ(key.GetCaptionKey(), "Fan");
  doc.ButtonState = 0;
  EXPECT_TRUE(key.IsCurrentActionEmpty());
  std::map<wxString, int> names;
  key.CollectActionNames(names);
  // Each distinct name is numbered once, in order of first appearance; the repeated "Mode" and the
  // empty slots add nothing.
  EXPECT_EQ(names, (std::map<wxString, int>{{"Mode", 0}, {"Fan", 1}, {"IDS_TIMESET", 2}}));

  // Removing the current action clears the name in its row and, when the
  // other row holds the same name in that column, there too.
  doc.ButtonMode = 0;
  doc.ButtonState = 1;
  key.SetActionSummary("Mode;Mode;MODE;;;");
  key.SetFunctionIndex(keymask::kClick | keymask::kHold, keymask::kOn, 1);
  // Here all three names go, including hold's "MODE", and the function index given together to the
  // click and hold slots of the on state is reset to kNone.
  key.RemoveCurrentAction();
  EXPECT_EQ(key.GetActionSummary(), ";;;;;");
  EXPECT_EQ(key.SlotFunctionIndex(0, 1), CKeyButtonModel::kNone);

  // The time-set function's names of every action leave together: it is
  // one function, on its key for all of them.
  key.SetActionSummary("IDS_SWITCHTIMESET;IDS_SWITCHTIMESET;IDS_ENTERTIMESET;Fan;IDS_TIMESET;");
  // Only "Fan", in the hold-off slot, stays.
  key.RemoveCurrentAction();
  EXPECT_EQ(key.GetActionSummary(), ";;;Fan;;");
}

TEST_F(KeyActionTest, UsableStates) {
  using namespace keymask;
  // FunctionDrawState gives 2 when the document's action or state is not among the function's;
  // otherwise it gives 0, or 1 when the last argument is true. Here ActionMaskOfMode(2) falls
  // outside click and hold, and StateMaskOf(0) falls outside on.
  EXPECT_EQ(FunctionDrawState(kClick | kHold, kOn, ActionMaskOfMode(1), StateMaskOf(1), false), 0);
  EXPECT_EQ(FunctionDrawState(kClick | kHold, kOn, ActionMaskOfMode(1), StateMaskOf(1), true), 1);
  EXPECT_EQ(FunctionDrawState(kClick | kHold, kOn, ActionMaskOfMode(2), StateMaskOf(1), false), 2);
  EXPECT_EQ(FunctionDrawState(kClick, kOn, ActionMaskOfMode(0), StateMaskOf(0), false), 2);
  // The record decides a 0x1000 state; without a record the state stays unusable.
  StoreRecord(6, 1, 0);
  // Only the 0x1000 state is resolved from a record: open only gives 0x1001, both give 0x1011, and
  // neither gives 0. A missing record, such as 60, leaves 0x1000, and any other state, such as
  // 0x11, is returned as given.
  EXPECT_EQ(BtnStateFromRecord(0x1000, 6), 0x1001);
  StoreRecord(6, 1, 1);
  EXPECT_EQ(BtnStateFromRecord(0x1000, 6), 0x1011);
  StoreRecord(6, 0, 0);
  EXPECT_EQ(BtnStateFromRecord(0x1000, 6), 0);
  EXPECT_EQ(BtnStateFromRecord(0x1000, 60), 0x1000);
  EXPECT_EQ(BtnStateFromRecord(0x11, 6), 0x11);
}

}  // namespace
