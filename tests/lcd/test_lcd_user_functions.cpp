// The LCD page's user-defined display functions without their panel: the
// buttons each function type gets, their names and "#define" records, what a
// rebuild after a change keeps, the switch states, the slots, and the
// section they are saved in.
#include "core/AppContext.h"
#include "core/ProjectFile.h"
#include "lcd/LcdUserFunctions.h"
#include "platform/Paths.h"
#include "LcdFixture.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace lcd;
using lcdtest::CTestFunc;
using lcdtest::SetUpColumns;

// Only the size of Data is set, so a test picks how many values a function has and leaves their
// contents empty; for example Record(2, 5, 0) gives type 2 with five empty values in display mode
// 0, opened and not closed.
stFuncRecord Record(int type, int values, int mode, int open = 1, int close = 0) {
  stFuncRecord record;
  record.DataShow = type;
  record.ZeroShow = mode;
  record.OpenEnable = open;
  record.CloseEnable = close;
  record.Data.resize(static_cast<std::size_t>(values));
  return record;
}

class LcdUserFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installed files of the source tree and code page section 1252 give the names the
    // expectations below spell out (for example "Temp_Digit" and "Level_Non-zero"); the second
    // test switches to section 936 to show that names change and keys do not.
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
    SetUpColumns(model, 8, 8, 2);
  }

  // count is copied when Source is called, but the three lambdas read keys, sent and records
  // through this at each call. A test that resizes those containers must therefore take a new
  // Source, which every Rebuild and UpdateSwitchFlags call below does.
  stUserFuncSource Source() {
    stUserFuncSource source;
    source.count = static_cast<int>(records.size());
    source.keyAt = [this](int i) { return keys[static_cast<std::size_t>(i)]; };
    source.isSent = [this](int i) { return sent.count(i) != 0; };
    source.record = [this](int i) { return &records[static_cast<std::size_t>(i)]; };
    return source;
  }

  // Passes 5 and "RAM1_%s", which come back as the units button's DigitNo and as the format of its
  // NUMBER_FUNC defines. Each new button is owned by made for the rest of the test and is hidden
  // from the panel. UpdateSwitchFlags runs after the rebuild so that BtnState reflects the
  // records.
  void Rebuild() {
    functions.Rebuild(Source(), 5, "RAM1_%s", [this] {
      made.push_back(std::make_unique<CTestFunc>(wxString()));
      CTestFunc* button = made.back().get();
      button->ShowInPanel(false);
      return button;
    });
    functions.UpdateSwitchFlags(Source());
  }

  // Buttons taken off the slots keep their Name but have Slot -1, so they are skipped here;
  // nullptr means that no slotted button has the name.
  CFuncBtnData* Named(const wxString& name) {
    for (CFuncBtnData* button : model.userButtons)
      if (button->Name == name && button->Slot >= 0) return button;
    return nullptr;
  }

  std::vector<wxString> SlotNames() {
    std::vector<wxString> names;
    for (const auto& [slot, button] : functions.Slots()) names.push_back(button->Name);
    return names;
  }

  // Joins each parameter's define name, value format and indexes, with indexes 1 and 2 written as
  // "p1p2", so that a whole define can be compared as one string.
  static std::vector<wxString> Defines(const CFuncBtnData* button) {
    std::vector<wxString> names;
    for (const auto& param : button->GetParams()) {
      wxString indexes;
      for (int index : param->indexes) indexes += wxString::Format("p%d", index);
      names.push_back(param->defineName + " " + param->valueFormat + " " + indexes);
    }
    return names;
  }

  testsupport::ProgramState state;
  CLcdConfigModel model;
  CLcdUserFunctions functions{model};
  std::vector<std::unique_ptr<CTestFunc>> made;
  std::vector<wxString> keys;
  std::vector<stFuncRecord> records;
  std::set<int> sent;
};

TEST_F(LcdUserFunctionsTest, ButtonsByFunctionType) {
  keys = {"Fan", "Swing", "Temp", "Level", "Plain"};
  // A type 2 function with five values gets three numbered buttons. Type 0 gets one, and type 4
  // gets one units button. Type 1 in mode 1 gets two numbered buttons and a "_0" button, and type
  // 2 in mode 2 gets a plain button and a "_Non-zero" button, which makes ten buttons in all.
  records = {Record(2, 5, 0), Record(0, 2, 0), Record(4, 10, 0), Record(1, 3, 1), Record(2, 2, 2)};
  sent = {0, 2};
  Rebuild();
  EXPECT_EQ(SlotNames(), (std::vector<wxString>{"Fan1", "Fan2", "Fan3", "Swing", "Temp_Digit", "Level1",
                                                "Level2", "Level_0", "Plain", "Plain_Non-zero"}));
  EXPECT_EQ(functions.SlotCount(), 10);
  EXPECT_EQ(Defines(Named("Fan2")), (std::vector<wxString>{"DIS_FUNC_0_2 __lcd_%s.bits.__lcd_bit%s p1p2"}));
  EXPECT_EQ(Named("Fan2")->GetParamValues(), (std::vector<wxString>{"SEG_1", "COM_1"}));
  EXPECT_EQ(Defines(Named("Swing")), (std::vector<wxString>{"DIS_FUNC_1_1 __lcd_%s.bits.__lcd_bit%s p1p2"}));
  CFuncBtnData* units = Named("Temp_Digit");
  ASSERT_TRUE(units);
  EXPECT_TRUE(units->Units);
  EXPECT_TRUE(units->IsDigit());
  EXPECT_EQ(units->DigitNo, 5);
  EXPECT_EQ(Defines(units),
            (std::vector<wxString>{"NUMBER_FUNC_2_RAM0 RAM1_%s p1", "NUMBER_FUNC_2_RAM1 RAM1_%s p2"}));
  EXPECT_EQ(units->GetParamValues(), (std::vector<wxString>{"SEG_2", "SEG_1"}));
  EXPECT_EQ(Defines(Named("Level_0")),
            (std::vector<wxString>{"DIS_FUNC_3_z __lcd_%s.bits.__lcd_bit%s p1p2"}));
  EXPECT_EQ(Defines(Named("Plain_Non-zero")),
            (std::vector<wxString>{"DIS_FUNC_4_nz __lcd_%s.bits.__lcd_bit%s p1p2"}));
  // Sent functions' buttons are enabled, the others not.
  EXPECT_EQ(Named("Fan1")->GetEnableExpr(), "1");
  // Swing's index 1 is not in sent, so its enable expression is "0"; Fan's index 0 is sent and
  // gives "1".
  EXPECT_EQ(Named("Swing")->GetEnableExpr(), "0");
  // The switch states come from the records.
  EXPECT_EQ(Named("Fan1")->BtnState, 0x1001);
  // Changing the record and calling only UpdateSwitchFlags moves BtnState from 0x1001 to 0x1011,
  // with no rebuild.
  records[0].CloseEnable = 1;
  functions.UpdateSwitchFlags(Source());
  EXPECT_EQ(Named("Fan1")->BtnState, 0x1011);
  // After ShowSwitchState(0), Fan1 is shown and Swing is not.
  functions.ShowSwitchState(0);
  EXPECT_TRUE(Named("Fan1")->Shown);
  EXPECT_FALSE(Named("Swing")->Shown);
}

TEST_F(LcdUserFunctionsTest, ARebuildKeepsWhatStillFitsAndTakesTheRestOff) {
  keys = {"Fan", "Temp"};
  records = {Record(2, 5, 0), Record(4, 10, 1)};
  sent = {0, 1};
  Rebuild();
  CFuncBtnData* fan3 = Named("Fan3");
  CFuncBtnData* units = Named("Temp_Digit");
  // Both buttons go onto the grid, and Fan3 is also hidden from the panel, so the rebuild must
  // undo both.
  model.grid.PlaceSymbol(2, 1, fan3);
  model.grid.PlaceDigit(2, 3, units);
  fan3->ShowInPanel(false);
  // Fewer values: the third button leaves the grid and the panel.
  records[0] = Record(2, 2, 0);
  // The number becomes a plain function: its units button turns into a value button off the grid.
  records[1] = Record(0, 2, 0);
  // Fan now has two values and Temp is type 0, and each gets a single unnumbered button. Fan3
  // loses its slot (-1), and the units button stays as an object but is no longer placed and no
  // longer Units.
  Rebuild();
  EXPECT_EQ(SlotNames(), (std::vector<wxString>{"Fan", "Temp"}));
  EXPECT_FALSE(fan3->IsPlaced());
  EXPECT_FALSE(fan3->IsShownInPanel());
  EXPECT_EQ(fan3->Slot, -1);
  EXPECT_FALSE(units->IsPlaced());
  EXPECT_FALSE(units->Units);
  EXPECT_EQ(model.grid.GetCell(2, 2)->GetFunction(), nullptr);
  EXPECT_EQ(model.grid.GetCell(2, 1)->GetFunction(), nullptr);
  // A function that is no longer sent loses its places.
  CFuncBtnData* fan = Named("Fan");
  model.grid.PlaceSymbol(3, 1, fan);
  sent = {1};
  // ReloadSettings is enough to take Fan off the grid once index 0 is no longer sent; no rebuild
  // is needed.
  functions.ReloadSettings(Source());
  EXPECT_FALSE(fan->IsPlaced());
  // Functions that are gone take their buttons along.
  model.grid.PlaceSymbol(3, 1, Named("Temp"));
  // Both containers shrink together, so the next Source reports a count of 1 and Temp's button,
  // with its grid cell, goes away.
  keys.pop_back();
  records.pop_back();
  Rebuild();
  EXPECT_EQ(SlotNames(), (std::vector<wxString>{"Fan"}));
  EXPECT_EQ(model.grid.GetCell(3, 1)->GetFunction(), nullptr);
}

TEST_F(LcdUserFunctionsTest, SavedUnderKeysThatOutliveALanguage) {
  keys = {"Temp", "Level"};
  records = {Record(4, 10, 0), Record(1, 2, 2)};
  sent = {0, 1};
  Rebuild();
  CFuncBtnData* units = Named("Temp_Digit");
  CFuncBtnData* zero = Named("Level_Non-zero");
  CFuncBtnData* level = Named("Level");
  ASSERT_TRUE(units && zero && level);
  model.grid.PlaceDigit(2, 3, units);
  units->FCancelled = 1;
  model.grid.PlaceSymbol(4, 1, zero);
  // The units button saves under its key plus "IDS_FUNC_UNITS" and the non-zero button under its
  // key plus "IDS_NO_0", while the plain Level button saves under the bare key.
  EXPECT_EQ(functions.SaveKey(units), "TempIDS_FUNC_UNITS");
  EXPECT_EQ(functions.SaveKey(zero), "LevelIDS_NO_0");
  EXPECT_EQ(functions.SaveKey(level), "Level");

  testsupport::TempDir work;
  CProjectFile file(work.File("Remote.ovirprj"));
  ASSERT_TRUE(file.CreateEmpty());
  ASSERT_TRUE(functions.SaveToProject(file));
  EXPECT_EQ(file.ReadText(projectfile::section::kLcdUserFunctions, "TempIDS_FUNC_UNITS"), "770");
  // FCancelled is written to kDataConfig under the same key that holds the button's entry in
  // kLcdUserFunctions.
  EXPECT_EQ(file.ReadText(projectfile::section::kDataConfig, "TempIDS_FUNC_UNITS"), "1");
  EXPECT_EQ(file.ReadText(projectfile::section::kLcdUserFunctions, "LevelIDS_NO_0"), "260");
  EXPECT_EQ(file.ReadText(projectfile::section::kLcdUserFunctions, "Level"), "65535");

  // Another language: the names change, the keys do not.
  state.App().currentLangSection = "936";
  // After RenewNames the units button has a new name in section 936, but its save key and the grid
  // cells' texts stay in step: the symbol cell shows the button's current name, and the digit cell
  // still shows "5A".
  functions.RenewNames();
  EXPECT_NE(units->Name, "Temp_Digit");
  EXPECT_EQ(functions.SaveKey(units), "TempIDS_FUNC_UNITS");
  EXPECT_EQ(model.grid.GetCell(4, 1)->GetDisplayText(), zero->Name);
  EXPECT_EQ(model.grid.GetCell(2, 3)->GetDisplayText(), "5A");

  // A fresh page reads them back; a units button with a half stored as 0xFF stays off.
  CLcdConfigModel loadedModel;
  // This factory does not hide its buttons, so the IsShownInPanel false checked below must come
  // from LoadFromProject. With the keys Temp then Level, userButtons holds the units button at 0,
  // Level at 1 and the non-zero button at 2.
  SetUpColumns(loadedModel, 8, 8, 2);
  CLcdUserFunctions loaded(loadedModel);
  std::vector<std::unique_ptr<CTestFunc>> loadedButtons;
  loaded.Rebuild(Source(), 5, "RAM1_%s", [&] {
    loadedButtons.push_back(std::make_unique<CTestFunc>(wxString()));
    return loadedButtons.back().get();
  });
  loaded.UpdateSwitchFlags(Source());
  loaded.LoadFromProject(file);
  CFuncBtnData* units2 = loadedModel.userButtons[0];
  // Placed with PlaceDigit(2, 3) before saving, the units button reads back with LcdPosition
  // 0x0302.
  EXPECT_EQ(units2->LcdPosition, 0x0302);
  EXPECT_EQ(units2->FCancelled, 1);
  EXPECT_FALSE(units2->IsShownInPanel());
  EXPECT_EQ(loadedModel.grid.GetCell(4, 1)->GetFunction(), loadedModel.userButtons[2]);

  // Only the units entry is overwritten, so on a third page that loads this text the units button
  // stays unplaced while the non-zero button is still placed. The third page's buttons go into
  // loadedButtons, which keeps the second page's buttons alive as well.
  file.WriteText(projectfile::section::kLcdUserFunctions, "TempIDS_FUNC_UNITS", "-253");
  CLcdConfigModel thirdModel;
  SetUpColumns(thirdModel, 8, 8, 2);
  CLcdUserFunctions third(thirdModel);
  third.Rebuild(Source(), 5, "RAM1_%s", [&] {
    loadedButtons.push_back(std::make_unique<CTestFunc>(wxString()));
    return loadedButtons.back().get();
  });
  third.UpdateSwitchFlags(Source());
  third.LoadFromProject(file);
  EXPECT_FALSE(thirdModel.userButtons[0]->IsPlaced());
  EXPECT_TRUE(thirdModel.userButtons[2]->IsPlaced());
}

TEST_F(LcdUserFunctionsTest, ButtonsBeyondTheSlotsStayOut) {
  // Each Record(0, 2, 0) gives one button, like Swing in the first test, so 150 functions ask for
  // 150 buttons.
  for (int i = 0; i < 150; ++i) {
    keys.push_back(wxString::Format("F%d", i));
    records.push_back(Record(0, 2, 0));
  }
  Rebuild();
  EXPECT_EQ(functions.SlotCount(), CLcdUserFunctions::kSlotCount);
  EXPECT_EQ(functions.Overflow(), 6);
  // Named finds no slotted F149, so the buttons left without a slot are the last ones in key
  // order.
  EXPECT_EQ(Named("F149"), nullptr);
  // With ten functions left, all of them fit; Overflow falls back to 0 and ten slots are used.
  keys.resize(10);
  records.resize(10);
  Rebuild();
  EXPECT_EQ(functions.Overflow(), 0);
  EXPECT_EQ(functions.SlotCount(), 10);
}

}  // namespace
