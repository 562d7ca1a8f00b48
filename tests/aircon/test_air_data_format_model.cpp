// The air-conditioner data-format page without a window, over a small
// protocol written by the tests: function definitions of the mode file, the
// records the blocks make, the default send orders of a scheme, placement
// and its refusals, byte totals and the weight warning, group 2 on and off,
// send positions, the names of user-defined and pure-data functions, the
// project sections and a reopened project, and what the later pages read.
#include "aircon/AirDataFormatModel.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "DocParamAccess.h"
#include "AirFormatFixture.h"
#include "MessageRecorder.h"
#include "ProgramTestBase.h"

#include <gtest/gtest.h>

namespace {

using namespace aircon;
using Field = olv::protocol::DataFormatField;
using namespace airtest;
using olv::protocol::FrameItem;
using olv::protocol::stListBlock;

// Turns each value into "value:name", so a single vector comparison checks numbers, names and
// order together. For example, Value 3 with Name "Swing" gives "3:Swing", and data with no values
// gives an empty vector.
std::vector<wxString> Names(const std::vector<stFuncData>& data) {
  std::vector<wxString> names;
  for (const stFuncData& item : data) names.push_back(wxString::Format("%d:", item.Value) + item.Name);
  return names;
}

// Each test starts from the installed program. Protocol files go in a fresh temporary folder, the
// record store is empty, and the document is an LCD-standard custom protocol with lead and repeat
// codes on, format type 0 and an empty project file.
class AirDataFormatModelTest : public testsupport::ProgramTestBase {
 protected:
  void SetUp() override {
    // Runs before the assignments below, so the values they set are the ones each test starts
    // with.
    ResetToInstalledProgram();
    // WriteProtocol(root, ...) writes into this folder, so the page reads the definitions each
    // test writes.
    state.App().remoteSettingsFolder = root.Path();
    // Empties the record store so no record survives from an earlier test; checks such as the zero
    // record count for the guide code rely on it.
    state.FuncRecords().Clear();
    CDocManage& doc = state.Doc();
    doc.RemoteType = kRemoteLcdStandard;
    doc.ProtocolType = kProtocolCustom;
    doc.LeadCodeOn = 1;
    // The tests treat RepeatCodeOn as the connect code's switch: the send-order cases turn it on
    // and off to choose whether the connect code belongs.
    doc.RepeatCodeOn = 1;
    // Format type 0 picks scheme 0, whose default order has one group; tests that need group 2 set
    // it to 1 before Load.
    doc.AirFormatType = 0;
    doc.ProjectFilePath = project.File("Air.ovirprj");
    // The file exists from the start, so SaveToProject and LoadFromProject have something to write
    // and read. The save test later moves the path into a folder that does not exist to make a
    // write fail.
    CProjectFile(doc.ProjectFilePath).CreateEmpty();
  }

  // The page as the main window makes it ready: the scheme's definitions,
  // records and default send orders.
  void Load(const IniFile& definitions = Definitions()) {
    // Keeps the path of the written protocol file; the shorter-list test removes that file before
    // writing a new one.
    setting = WriteProtocol(root, definitions);
    // A failed reload fails the test here instead of showing up later as confusing mismatches.
    ASSERT_TRUE(model.ReloadSettings(false));
  }

  // Indexes FunctionList by function number without a bounds check, so the number must be below
  // FunctionListSize.
  FrameItem* Item(int function) { return model.FunctionList()[function]->item.get(); }
  // Blocks of the user-defined list by position; the last one is always the "+" block that adds a
  // function.
  stListBlock& User(int j) { return *model.UserList()[j]; }
  stListBlock& Pure(int k) { return *model.PureDataList()[k]; }
  // Uses at(), so asking for a number that has no record throws and fails the test instead of
  // quietly adding an empty record as operator[] would.
  stFuncRecord& Record(int number) { return state.FuncRecords().records.at(number); }
  // Place index of the item in the diagram; the tests read -1 as "not in this group".
  int PlaceOf(CAirSendFormat& format, const FrameItem* item) { return format.FindWnd(item); }
  // Finds the list block that owns the item. If there is none, it returns false without calling
  // PlaceBlock; otherwise it succeeds only when PlaceBlock reports 1.
  bool Place(FrameItem* item, CAirSendFormat& format) {
    stListBlock* entry = model.BlockOfItem(item);
    return entry && model.PlaceBlock(&entry->block, 0, 1, &format, false) == 1;
  }
  // Names a user-defined (or pure-data) function the way its editor asks the page.
  bool Name(int index, bool pure, const wxString& name) {
    // The record carries only the list index and the pure-data flag; OnAirFuncRecord uses them to
    // pick the entry of the user-defined or pure-data list to name.
    stFuncRecord record;
    record.FuncNo = index;
    record.PureData = pure ? 1 : 0;
    // Returns false when the name is refused; the uniqueness test shows each refusal also puts up
    // one message box.
    return model.OnAirFuncRecord(name, record);
  }
  wxString Param(DocParam param) { return testsupport::ParamText(state.Doc(), param); }

  testsupport::TempDir root;
  testsupport::TempDir project;
  // Captures the message boxes the page shows; tests clear boxes right before the call under test
  // so only its messages count.
  testsupport::CMessageRecorder recorder;
  wxString setting;
  // Built on the base fixture's document; base-class subobjects are constructed before members, so
  // state already exists here.
  CAirDataFormatModel model{state.Doc()};
};

// Group 0 and a missing Group both give no values even when Data0 is present. Group 3 takes the
// Data entries that exist, Data0 and Data2, and an entry whose key is missing from the language
// table keeps the key as its text.
TEST_F(AirDataFormatModelTest, FunctionDefinitionsReadTheModeFileSection) {
  const wxString mode = root.File("mode.ini");
  WriteIni(mode, {{"Func1", {{"Group", "0"}, {"Data0", "1,IDS_SWING"}}},
                  {"Func2", {{"Data0", "1,IDS_SWING"}}},
                  {"Func3",
                   {{"Group", "3"},
                    {"Data0", "3,IDS_SWING"},
                    {"Data2", "7,IDS_NO_SUCH_KEY"},
                    {"Bits", "0x10"},
                    {"DataShow", "2"},
                    {"ZeroShow", "1"},
                    {"CloseEnable", "1"},
                    {"ModeSelect", "0x1F"}}}});
  // Each case lists the expected "value:text" entries, the bits and DataShow; fields every case
  // shares are checked in the loop.
  struct stCase {
    int number;
    std::vector<wxString> data;
    std::uint16_t bits;
    std::int32_t dataShow;
  } cases[] = {
      {1, {}, 0, 0},  // Group 0: no values
      {2, {}, 0, 0},  // no Group
      {3, {"3:" + GetLangText("IDS_SWING"), "7:IDS_NO_SUCH_KEY"}, 16, 2},
      {4, {}, 0, 0},  // no section: the record's defaults
  };
  // Bits "0x10" is read as hexadecimal, giving 16. Every case, including a function with no
  // section, gets Resizable 1, OpenEnable 1, StartPos -1 and a PrevDataShow equal to DataShow.
  for (const stCase& c : cases) {
    stFuncRecord record;
    ReadFuncDefinition(mode, c.number, record);
    EXPECT_EQ(Names(record.Data), c.data) << c.number;
    EXPECT_EQ(record.Bits, c.bits) << c.number;
    EXPECT_EQ(record.DataShow, c.dataShow) << c.number;
    EXPECT_EQ(record.PrevDataShow, c.dataShow) << c.number;
    EXPECT_EQ(record.Resizable, 1) << c.number;
    EXPECT_EQ(record.OpenEnable, 1) << c.number;
    EXPECT_EQ(record.StartPos, -1) << c.number;
  }
  // Read Func3 again for the fields only it sets; ModeSelect "0x1F" is hexadecimal too, and
  // NameKey keeps the unknown key as written.
  stFuncRecord record;
  ReadFuncDefinition(mode, 3, record);
  EXPECT_EQ(record.ZeroShow, 1);
  EXPECT_EQ(record.CloseEnable, 1);
  EXPECT_EQ(record.ModeSelect, 0x1F);
  EXPECT_EQ(record.Data[1].NameKey, "IDS_NO_SUCH_KEY");
}

// ApplyDefinitionFile builds the blocks and their records without loading a send order. The switch
// gets two unnamed values 0 and 1, one bit, positions 0 to 1, MaxValues 2 and weight 2.
TEST_F(AirDataFormatModelTest, EachBlockKindMakesItsRecord) {
  setting = WriteProtocol(root, Definitions());
  model.ApplyDefinitionFile(setting, false);
  CFuncRecords& store = state.FuncRecords();
  // The list must have its full size before records are looked up by the function constants.
  ASSERT_EQ(model.FunctionListSize(), kListSize);

  const stFuncRecord& power = Record(kSwitch);
  EXPECT_EQ(power.Name, "IDS_SWITCH");
  EXPECT_EQ(power.Description, "AC_POWER");
  EXPECT_EQ(Names(power.Data), (std::vector<wxString>{"0:", "1:"}));
  EXPECT_EQ(power.Bits, 1);
  EXPECT_EQ(power.StartPos, 0);
  EXPECT_EQ(power.EndPos, 1);
  EXPECT_EQ(power.MaxValues, 2);
  EXPECT_EQ(power.Weight, 2);
  EXPECT_EQ(Record(kMode).Tip, "IDS_MODE_TIP");
  EXPECT_EQ(Record(kWind).ModeEnable, 1);

  // A simple function has no values and no start position (-1), yet it still carries a weight of
  // 3.
  const stFuncRecord& temp = Record(kTemp);  // simple function
  EXPECT_EQ(temp.Bits, 1);
  EXPECT_EQ(temp.StartPos, -1);
  EXPECT_EQ(temp.MaxValues, 0);
  EXPECT_EQ(temp.Weight, 3);
  EXPECT_TRUE(temp.Data.empty());

  // Guide and connect code carry no record; the constant code its own.
  EXPECT_EQ(store.records.count(kGuide) + store.records.count(kConnect), 0u);
  // The constant code lives in the separate const-record store, found through FindConstRecord
  // rather than records.
  stConstCodeFunc* fix = nullptr;
  ASSERT_TRUE(store.FindConstRecord(kFixCode, &fix));
  EXPECT_EQ(fix->Bits, 4);
  EXPECT_EQ(fix->Weight, 1);
  EXPECT_EQ(fix->Name, "IDS_FIX_CODE1");

  // The first verify block is verify 1, a later one verify 2; each starts
  // empty with nine factors.
  EXPECT_EQ(store.verify1No, kVerify1);
  EXPECT_EQ(store.verify2No, kVerify2);
  // Nine empty factors: verify 1 has no factor names until a mode file or project supplies them.
  EXPECT_EQ(store.verify1.Factors, std::vector<wxString>(9));
  EXPECT_EQ(store.verify1.Bits, 4);
  EXPECT_EQ(store.verify2.Weight, 4);

  // User-defined functions take the defaults of the section after the list;
  // pure-data functions are marked as such.
  const stFuncRecord& user = Record(kListSize);
  EXPECT_EQ(user.Name, "+");
  EXPECT_EQ(user.ModeSelect, 0x7);
  EXPECT_EQ(user.Bits, 4);
  EXPECT_EQ(user.DataShow, 2);
  EXPECT_EQ(user.PrevDataShow, 2);
  EXPECT_EQ(user.ZeroShow, 1);
  EXPECT_EQ(user.MaxValues, 8);
  EXPECT_EQ(user.Weight, 0);  // the template's last field is a colour
  EXPECT_EQ(user.FuncNo, 0);
  const stFuncRecord& pure = Record(kListSize + kUserFunctionCount);
  EXPECT_EQ(pure.PureData, 1);
  EXPECT_EQ(pure.FuncNo, 0);
}

// Definition 8 is turned into a spare block and the default group-2 order is emptied, so only one
// verify block is left. verify2No then holds the kNoVerify marker.
TEST_F(AirDataFormatModelTest, ASingleVerifyBlockLeavesVerifyTwoWithoutANumber) {
  IniFile definitions = Definitions();
  // Iterates by reference so the assignment changes the definitions that Load will write.
  for (auto& [key, value] : definitions["Data"]) {
    if (key == "8") value = "IDS_SPARE,1,0x000000,0xCFE3F7,1,AC_SPARE,1,0,2,,2";
  }
  definitions["Group2"].clear();
  Load(definitions);
  CFuncRecords& store = state.FuncRecords();
  EXPECT_EQ(store.verify1No, kVerify1);
  EXPECT_EQ(store.verify2No, CFuncRecords::kNoVerify);
  // No function or user-defined function passes for a verify code.
  for (int number : {0, static_cast<int>(kListSize), 21})
    EXPECT_EQ(store.GetFuncSize(number, kFuncVerify), 0) << number;
  // A cleared store has no verify number, so a size query gives 0 and writing verify record 0
  // reports failure.
  store.Clear();
  EXPECT_EQ(store.GetFuncSize(0, kFuncVerify), 0);
  EXPECT_FALSE(store.WriteVerifyRecord(0, project.File("x.ini")));
}

// A function record joins both sources: bits and end position from the mode file, value count,
// mode flag, weight and description from the block. The factor list is always padded to nine
// entries.
TEST_F(AirDataFormatModelTest, ReadingRecordsKeepsTheBlockFieldsAndResetsVerifyFactors) {
  Load();
  const stFuncRecord& wind = Record(kWind);
  EXPECT_EQ(wind.Bits, 12);  // from the mode file
  EXPECT_EQ(wind.EndPos, 5);
  EXPECT_EQ(wind.MaxValues, 8);  // from the block
  EXPECT_EQ(wind.ModeEnable, 1);
  EXPECT_EQ(wind.Weight, 4);
  EXPECT_EQ(wind.Description, "AC_FAN");
  EXPECT_EQ(Record(kTemp).Reserve, 2);
  const std::vector<wxString> five = {"IDS_SWITCH", "IDS_MODE", "IDS_TEMP_DATA", "IDS_SWING",
                                      "IDS_WIND_SPEED"};
  std::vector<wxString> nine = five;
  // resize pads the five mode-file names with empty strings up to nine factors.
  nine.resize(9);
  EXPECT_EQ(state.FuncRecords().verify1.Factors, nine);
  EXPECT_EQ(state.FuncRecords().verify1.Expression, "A+B+C+D+E");

  // A project's three names replace the mode file's five.
  const wxString path = state.Doc().ProjectFilePath;
  platform::WriteProfileString(path, "Func7", "AddFunc", "IDS_MODE,IDS_SWITCH,IDS_TEMP_DATA");
  platform::WriteProfileString(path, "Func7", "Expr", "A^B");
  // Reloading from the project shows its [Func7] AddFunc list standing in for verify 1's factors;
  // the test checks only the factors, not the expression.
  model.LoadFuncRecords(path);
  std::vector<wxString> three = {"IDS_MODE", "IDS_SWITCH", "IDS_TEMP_DATA"};
  three.resize(9);
  EXPECT_EQ(state.FuncRecords().verify1.Factors, three);
}

// SetDefinitionFile only points the page at the file. LoadDefaultSendOrder(scheme, clear) then
// writes group 1's order into kSendData and group 2's into kSendDataEx.
TEST_F(AirDataFormatModelTest, DefaultSendOrdersFollowTheConnectCode) {
  setting = WriteProtocol(root, Definitions());
  model.SetDefinitionFile(setting);
  const wxString order0 = "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_CONNECT_CODE,IDS_FIX_CODE1,IDS_VERIFY";
  const wxString order0Off = "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_FIX_CODE1,IDS_VERIFY";
  // param17 and param20 are the expected kSendData and kSendDataEx; "before" means the parameter
  // was left as it was.
  struct stCase {
    const char* what;
    int scheme;
    bool connect;
    bool clear;
    bool loaded;
    wxString param17;
    wxString param20;
  } cases[] = {
      {"connect on", 0, true, false, true, order0, "IDS_GUIDE_CODE,IDS_CONNECT_CODE"},
      {"connect off, cleared", 0, false, true, true, order0Off, "IDS_GUIDE_CODE"},
      {"connect off, the order names it", 0, false, false, false, order0, "before"},
      {"second group", 1, false, false, true, "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY",
       "IDS_GUIDE_CODE,IDS_SWING,IDS_VERIFY2"},
      {"connect on, the order lacks it", 1, true, false, false,
       "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY", "before"},
      {"no such scheme", 5, true, false, false, "before", "before"},
  };
  // Both parameters are reset to "before" for each case, so a parameter the load does not write
  // shows as unchanged.
  for (const stCase& c : cases) {
    state.Doc().RepeatCodeOn = c.connect ? 1 : 0;
    WriteSectionField(state.Doc(), &DataFormatSection::sendData, "before");
    WriteSectionField(state.Doc(), &AirDataFormatSection::sendDataEx, "before");
    EXPECT_EQ(model.LoadDefaultSendOrder(c.scheme, c.clear), c.loaded) << c.what;
    EXPECT_EQ(Param(DocParam::kSendData), c.param17) << c.what;
    EXPECT_EQ(Param(DocParam::kSendDataEx), c.param20) << c.what;
  }

  // Without [Group] "Count" nothing is loaded; without [Group2] group 2
  // takes the guide code alone.
  IniFile noCount = Definitions();
  // Removes the first [Group] entry, which the existing comment and the refusal below show to be
  // Count.
  noCount["Group"].erase(noCount["Group"].begin());
  noCount.erase("Group2");
  // A separate folder, so this protocol file does not disturb the one in root.
  testsupport::TempDir other;
  model.SetDefinitionFile(WriteProtocol(other, noCount));
  WriteSectionField(state.Doc(), &DataFormatSection::sendData, "before");
  EXPECT_FALSE(model.LoadDefaultSendOrder(0, false));
  EXPECT_EQ(Param(DocParam::kSendData), "before");
  // Writes Count straight into the file and turns the connect code off. Scheme 1 then loads, and
  // with no [Group2] section its group 2 holds the guide code alone.
  platform::WriteProfileString(model.DefinitionFile(), "Group", "Count", "2");
  state.Doc().RepeatCodeOn = 0;
  EXPECT_TRUE(model.LoadDefaultSendOrder(1, false));
  EXPECT_EQ(Param(DocParam::kSendDataEx), "IDS_GUIDE_CODE");
  // An order without the guide code is refused.
  platform::WriteProfileString(model.DefinitionFile(), "Group", "Group1", "S1,IDS_SWITCH,IDS_MODE");
  EXPECT_FALSE(model.LoadDefaultSendOrder(1, false));
}

// Scheme 1 with the connect code off puts both groups on screen. Every order shown by
// JoinFrameTexts ends with a comma.
TEST_F(AirDataFormatModelTest, PlacementRefusesWhatAGroupCannotHold) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  ASSERT_TRUE(model.HasGroup2());
  EXPECT_EQ(model.JoinFrameTexts(), "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY,");
  EXPECT_EQ(model.JoinFrameTexts2(), "IDS_GUIDE_CODE,IDS_SWING,IDS_VERIFY2,");
  CAirSendFormat& group1 = model.Group1();
  CAirSendFormat& group2 = model.Group2();

  // Verify 2 never in group 1, verify 1 never in group 2, a block only once.
  FrameItem* verify2 = model.TakeFromDiagram(&group2, PlaceOf(group2, Item(kVerify2)));
  ASSERT_EQ(verify2, Item(kVerify2));
  // Both ways into a diagram refuse it: Place through PlaceBlock, and InsertAt at a position.
  EXPECT_FALSE(Place(verify2, group1));
  EXPECT_FALSE(model.InsertAt(verify2, &group1, 1));
  FrameItem* verify1 = model.TakeFromDiagram(&group1, PlaceOf(group1, Item(kVerify1)));
  EXPECT_FALSE(Place(verify1, group2));
  EXPECT_TRUE(Place(verify1, group1));
  EXPECT_TRUE(Place(verify2, group2));
  // The mode is already in group 1, so group 2 refuses it.
  EXPECT_FALSE(Place(Item(kMode), group2));
  // The guide code stays where the scheme put it.
  EXPECT_EQ(model.TakeFromDiagram(&group1, 0), nullptr);

  // Dropped at place 2 of group 1, the wind speed pushes the later blocks on.
  ASSERT_TRUE(model.InsertAt(Item(kWind), &group1, 2));
  // OnFrameEdited writes the diagrams back into kSendData and kSendDataEx; this keeps the trailing
  // comma that JoinFrameTexts produces.
  model.OnFrameEdited();
  EXPECT_EQ(Param(DocParam::kSendData),
            "IDS_GUIDE_CODE,IDS_SWITCH,IDS_WIND_SPEED,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY,");
  EXPECT_EQ(Param(DocParam::kSendDataEx), "IDS_GUIDE_CODE,IDS_SWING,IDS_VERIFY2,");
  EXPECT_FALSE(model.FunctionList()[kWind]->block.IsVisible());  // placed: out of the grid

  // Group 2 off: group 2 refuses every block.
  ASSERT_TRUE(model.SetGroup2(false));
  EXPECT_FALSE(model.HasGroup2());
  EXPECT_FALSE(Place(Item(kSwing), group2));
}

// The weight limit becomes 17, and group 2 adds 3 while it is on. The starting weight 2+4+1+4 = 11
// is switch, mode, constant code and verify in send order.
TEST_F(AirDataFormatModelTest, BytesWeightAndTheWarningAtTheLimit) {
  IniFile definitions = Definitions();
  definitions["MaxWeight"] = {{"Value", "17"}, {"Group2_Value", "3"}};
  Load(definitions);
  CAirSendFormat& group1 = model.Group1();
  // Guide and connect code carry no byte.
  EXPECT_EQ(model.FindInput(Field::kBytes)->text, "4");
  // Four bytes for group 1: switch, mode, constant code and verify. Group 2 counts 0 bytes here.
  EXPECT_EQ(model.CountFrameBytes(), std::make_pair(4, 0));
  EXPECT_EQ(model.TotalWeight(), 2 + 4 + 1 + 4);

  ASSERT_TRUE(Place(Item(kTemp), group1));
  // Temperature weighs 3 and swing 3, so 11 + 3 + 3 = 17, exactly the limit.
  ASSERT_TRUE(Place(Item(kSwing), group1));
  model.OnFrameEdited();
  EXPECT_EQ(model.TotalWeight(), 17);
  EXPECT_FALSE(model.WarningShown());  // equal to the limit

  // A two-byte macro name counts twice; one weight more shows the warning.
  model.FunctionList()[kWind]->block.SetMacroName("AC_FAN_H,AC_FAN_L");
  model.TakeFromDiagram(&group1, PlaceOf(group1, Item(kTemp)));
  ASSERT_TRUE(Place(Item(kWind), group1));
  model.OnFrameEdited();
  EXPECT_EQ(model.TotalWeight(), 18);
  EXPECT_TRUE(model.WarningShown());
  EXPECT_EQ(model.FindInput(Field::kBytes)->text, "7");

  // Group 2 adds its surcharge; its bytes show only while it is on.
  ASSERT_TRUE(model.SetGroup2(true));
  EXPECT_EQ(model.TotalWeight(), 21);
  EXPECT_TRUE(model.Group2ControlsShown());
  EXPECT_EQ(model.CountFrameBytes(), std::make_pair(7, 0));
  // Turning it off removes the surcharge again (18), hides the second byte field and resets its
  // text to "0".
  ASSERT_TRUE(model.SetGroup2(false));
  EXPECT_EQ(model.TotalWeight(), 18);
  EXPECT_FALSE(model.FindInput(Field::kBytes2)->visible);
  EXPECT_EQ(model.FindInput(Field::kBytes2)->text, "0");
}

// SendPosition(group, index) gives the byte offset of a user-defined function within that group.
// It gives -1 when that function is not in the group, or when no such function exists (index 7).
TEST_F(AirDataFormatModelTest, SendPositionCountsTheBytesBeforeTheFunction) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  ASSERT_TRUE(Name(0, false, "Eco"));
  ASSERT_TRUE(Name(1, false, "Quiet"));
  // Two macro names make the mode take two bytes, which moves every later position on by one.
  model.FunctionList()[kMode]->block.SetMacroName("AC_MODE_H,AC_MODE_L");
  CAirSendFormat& group1 = model.Group1();
  CAirSendFormat& group2 = model.Group2();
  ASSERT_TRUE(Place(User(0).item.get(), group1));
  ASSERT_TRUE(Place(User(1).item.get(), group2));
  // Group 1: switch 0, mode 1-2, temperature 3, verify 4, then Eco.
  EXPECT_EQ(model.SendPosition(group1, 0), 5);
  EXPECT_EQ(model.SendPosition(group2, 0), -1);
  // Group 2: swing 0, verify 2 1, then Quiet.
  EXPECT_EQ(model.SendPosition(group2, 1), 2);
  EXPECT_EQ(model.SendPosition(group1, 1), -1);
  EXPECT_EQ(model.SendPosition(group1, 7), -1);
  // Group 1: switch, mode twice, temperature, verify and Eco = 6 bytes; group 2: swing, verify 2
  // and Quiet = 3 bytes.
  EXPECT_EQ(model.CountFrameBytes(), std::make_pair(6, 3));

  // What the template expansion of a user-defined function reads of the page.
  const stUDFuncTemplateSource source = model.UDFuncTemplateSource(1);
  EXPECT_EQ(source.record, &Record(kListSize + 1));
  EXPECT_TRUE(source.hasGroup2);
  EXPECT_EQ(source.sendPosition(0), std::nullopt);
  EXPECT_EQ(source.sendPosition(1), std::optional<int>(2));
  EXPECT_EQ(source.frameworkKind, kFrameworkLcdStandard);
}

// Group 2 cannot be turned off while it holds the switch. The refusal shows one message naming the
// function and leaves the check, OpenGroup2 and the diagram as they were.
TEST_F(AirDataFormatModelTest, GroupTwoStaysOnWhileItHoldsAFixedFunction) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  CAirSendFormat& group1 = model.Group1();
  CAirSendFormat& group2 = model.Group2();
  FrameItem* power = model.TakeFromDiagram(&group1, PlaceOf(group1, Item(kSwitch)));
  ASSERT_TRUE(model.InsertAt(power, &group2, 1));
  // Only the message from the refused SetGroup2 call should be counted.
  recorder.boxes.clear();
  EXPECT_FALSE(model.SetGroup2(false));
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text,
            platform::FormatText(GetLangText("IDS_PROMPT_FUNC_SELECTED"), GetLangText("IDS_SWITCH")));
  EXPECT_TRUE(model.FindCheck(Field::kGroup2Check)->checked);
  EXPECT_EQ(state.Doc().OpenGroup2, 1);
  EXPECT_TRUE(model.HasGroup2());

  // Back in group 1, group 2 goes off: it keeps the guide code alone.
  model.TakeFromDiagram(&group2, PlaceOf(group2, power));
  ASSERT_TRUE(model.InsertAt(power, &group1, 1));
  EXPECT_TRUE(model.SetGroup2(false));
  EXPECT_EQ(state.Doc().OpenGroup2, 0);
  EXPECT_FALSE(model.HasGroup2());
  EXPECT_FALSE(model.FindCheck(Field::kGroup2Check)->checked);
  // Group 2's order shrinks to the guide code, and its other blocks, such as swing, leave the
  // diagram and show again in the grid.
  EXPECT_EQ(Param(DocParam::kSendDataEx), "IDS_GUIDE_CODE,");
  EXPECT_EQ(PlaceOf(group2, Item(kSwing)), -1);
  EXPECT_TRUE(model.FunctionList()[kSwing]->block.IsVisible());  // back in the grid
}

// RefreshControls reports false in both cases here. The first time the default order still names
// the connect code, which is now off; the second time group 1's order is empty.
TEST_F(AirDataFormatModelTest, RefreshingLeavesGroupTwoOffWhileItsCheckIsClear) {
  Load();  // scheme 0: one group
  ASSERT_FALSE(model.HasGroup2());
  state.Doc().RepeatCodeOn = 0;  // the connect code both orders name is off
  EXPECT_FALSE(model.RefreshControls());
  EXPECT_FALSE(model.HasGroup2());
  // Shown as far as it fits: the order without the connect code.
  EXPECT_EQ(model.JoinFrameTexts(), "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_FIX_CODE1,IDS_VERIFY,");
  // With an empty group-1 order the page still keeps group 2 off and hides the interval input,
  // which the interval test shows to be a group-2 setting.
  WriteSectionField(state.Doc(), &DataFormatSection::sendData, "");
  EXPECT_FALSE(model.RefreshControls());
  EXPECT_FALSE(model.HasGroup2());
  EXPECT_FALSE(model.FindInput(Field::kInterval)->visible);
}

// UpdateFrameBlocks(on, 1) removes the connect code from both orders or adds it to the end of
// each. The byte count stays 4 because the connect code carries no byte.
TEST_F(AirDataFormatModelTest, ConnectCodeJoinsAndLeavesBothDiagrams) {
  Load();
  model.UpdateFrameBlocks(false, 1);
  EXPECT_EQ(Param(DocParam::kSendData), "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_FIX_CODE1,IDS_VERIFY,");
  EXPECT_EQ(Param(DocParam::kSendDataEx), "IDS_GUIDE_CODE");
  model.UpdateFrameBlocks(true, 1);
  EXPECT_EQ(Param(DocParam::kSendData),
            "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_FIX_CODE1,IDS_VERIFY,IDS_CONNECT_CODE,");
  EXPECT_EQ(Param(DocParam::kSendDataEx), "IDS_GUIDE_CODE,IDS_CONNECT_CODE");
  EXPECT_EQ(model.CountFrameBytes().first, 4);
}

// A name must be unique across the function list, the user-defined list and the pure-data list,
// ignoring case. Built-in function keys count as taken names too.
TEST_F(AirDataFormatModelTest, FunctionNamesAreUniqueAcrossTheThreeLists) {
  Load();
  ASSERT_EQ(model.UserList().size(), 1u);
  // Naming the "+" block adds the function; a new "+" block follows.
  ASSERT_TRUE(Name(0, false, "Eco"));
  ASSERT_EQ(model.UserList().size(), 2u);
  EXPECT_TRUE(User(0).block.HasSuccessor());
  EXPECT_FALSE(User(1).block.HasSuccessor());
  EXPECT_EQ(Record(kListSize).Name, "Eco");
  // refusal names the language key of the expected message; nullptr means the name is accepted.
  struct stCase {
    int index;
    bool pure;
    const char* name;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {0, true, "Eco", "IDS_FUNC_NAMEDALREADY"},
      {0, true, "eco", "IDS_FUNC_NAMEDALREADY"},
      {0, true, "IDS_MODE", "IDS_FUNC_NAMEDALREADY"},
      {0, true, "A,B", "IDS_KEY_ACTION_NAME_SEPARATOR"},
      {0, true, "A;B", "IDS_KEY_ACTION_NAME_SEPARATOR"},
      {0, true, "Line\nbreak", "IDS_KEY_ACTION_NAME_SEPARATOR"},
      {0, true, "", "IDS_FUNC_NAME_EMPTY"},
      {0, false, "Eco", nullptr},  // its own name again
      {0, true, "R&D", nullptr},
      {1, false, "r&d", "IDS_FUNC_NAMEDALREADY"},
  };
  // A fresh recorder for each case, so every refusal must show exactly one message box.
  for (const stCase& c : cases) {
    recorder.boxes.clear();
    EXPECT_EQ(Name(c.index, c.pure, c.name), c.refusal == nullptr) << c.name;
    if (c.refusal) {
      ASSERT_EQ(recorder.boxes.size(), 1u) << c.name;
      const wxString text = GetLangText(c.refusal);
      // When the language text has a %s, the refused name is put into it; otherwise the text shows
      // as it is.
      EXPECT_EQ(recorder.boxes[0].text, text.Contains("%s") ? platform::FormatText(text, c.name) : text)
          << c.name;
    }
  }
  EXPECT_EQ(Pure(0).block.GetText(), "R&&D");  // stored with "&" doubled
  EXPECT_EQ(Record(kListSize + kUserFunctionCount).Name, "R&&D");

  // A rename follows the function into its send order; an unnamed one has
  // no name to stand there.
  ASSERT_TRUE(Place(User(0).item.get(), model.Group1()));
  ASSERT_TRUE(Name(0, false, "Eco2"));
  EXPECT_TRUE(Param(DocParam::kSendData).EndsWith(",Eco2,"));
  // After Eco, the second block is the unnamed "+" block, which cannot enter a diagram.
  EXPECT_FALSE(Place(User(1).item.get(), model.Group1()));
}

// The mode function has three values, so only bits 0 to 2 of a mode mask can mean anything. 0b1010
// keeps bit 1 and drops bit 3, giving 0b010. Shifting it instead would have given 0b101.
TEST_F(AirDataFormatModelTest, ModeMasksAreNarrowedNotShifted) {
  Load();
  ASSERT_TRUE(Name(0, false, "Eco"));
  // Three modes (the mode function's values); bits 1 and 3 chosen.
  Record(kListSize).ModeSelect = 0b1010;
  // Record kListSize + 1 belongs to the "+" block, which is not a function yet, so
  // OnFuncConfigChanged leaves its mask alone.
  Record(kListSize + 1).ModeSelect = 0b1111;  // the "+" block is no function yet
  model.OnFuncConfigChanged(0);
  EXPECT_EQ(Record(kListSize).ModeSelect, 0b010);
  EXPECT_EQ(Record(kListSize + 1).ModeSelect, 0b1111);
}

// A user-defined name made of the IDS_UD_DATA text and a number counts as a default name.
// ApplyDefaultNames rewrites it in the current language in the block, the record and the send
// order.
TEST_F(AirDataFormatModelTest, DefaultNamesFollowTheLanguage) {
  Load();
  const wxString english = GetLangText("IDS_UD_DATA") + "1";
  ASSERT_TRUE(Name(0, false, english));
  ASSERT_TRUE(Place(User(0).item.get(), model.Group1()));
  // Switches the page's language section, so the default names take the texts of section 936.
  state.App().currentLangSection = "936";
  model.ApplyDefaultNames();
  const wxString chinese = GetLangTextEx("IDS_UD_DATA", false, "936") + "1";
  EXPECT_EQ(User(0).block.GetText(), chinese);
  EXPECT_EQ(Record(kListSize).Name, chinese);
  EXPECT_TRUE(Param(DocParam::kSendData).EndsWith("," + chinese + ","));
  // A name that only begins like one stays.
  ASSERT_TRUE(Name(1, false, GetLangTextEx("IDS_UD_DATA", false, "1252") + "x2"));
  model.ApplyDefaultNames();
  EXPECT_EQ(User(1).block.GetText(), GetLangTextEx("IDS_UD_DATA", false, "1252") + "x2");
}

// Scheme 1 with Eco in group 2, an interval of 75 and DataShow 3 on the first user-defined record.
// StorePageData runs before the save so the page's values reach the document.
TEST_F(AirDataFormatModelTest, SaveWritesThePageSections) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  ASSERT_TRUE(Name(0, false, "Eco"));
  ASSERT_TRUE(Name(0, true, "Raw"));
  ASSERT_TRUE(Place(User(0).item.get(), model.Group2()));
  Record(kListSize).DataShow = 3;
  model.OnIntervalChanged(true, "75");
  model.OnSendOrderClicked(true);
  model.StorePageData();
  const wxString path = state.Doc().ProjectFilePath;
  ASSERT_TRUE(model.SaveToProject());

  // Reads a section as ordered "key=value" lines, so each expectation also checks key order and
  // that no extra keys are present.
  const auto section = [&](const wxString& name) { return platform::ReadProfileSection(path, name); };
  // The saved orders have no trailing comma. BYTES1 counts switch, mode, temperature and verify
  // (4), and BYTES2 counts swing, verify 2 and Eco (3).
  EXPECT_EQ(section("Custom"), (std::vector<wxString>{
                                   "SendData=IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY",
                                   "SendDataEx=IDS_GUIDE_CODE,IDS_SWING,IDS_VERIFY2,Eco",
                                   "OpenGroup2=1",
                                   "MSB=0",
                                   "GAP=75",
                                   "BYTES1=4",
                                   "BYTES2=3",
                                   "FormatType=0",
                               }));
  // Count includes the trailing "+" block of each list.
  EXPECT_EQ(section("UserDefine_Info"), (std::vector<wxString>{"Count=2", "UDFunc0=Eco", "UDFunc1=+"}));
  EXPECT_EQ(section("PureData_UserDefine_Info"),
            (std::vector<wxString>{"Count=2", "PureData_UDFunc0=Raw", "PureData_UDFunc1=+"}));
  // The mode file gives no positions: the read leaves them unset.
  EXPECT_EQ(section("Func1"),
            (std::vector<wxString>{"OpenEnable=1", "CloseEnable=0", "ModeSelect=0", "StartPos=-1",
                                   "EndPos=-1", "Bits=3", "Reserve=0", "Group=3", "Data0=0,IDS_AUTO",
                                   "Data1=1,IDS_COOL", "Data2=2,IDS_HEAT"}));
  // A verify section holds only bits and the factor and expression lists, which are empty here.
  EXPECT_EQ(section("Func8"), (std::vector<wxString>{"Bits=4", "AddFunc=", "Expr="}));
  EXPECT_EQ(section("Func10"),
            (std::vector<wxString>{"OpenEnable=1", "CloseEnable=0", "ModeSelect=7", "StartPos=0", "EndPos=1",
                                   "Bits=4", "Reserve=0", "Group=2", "Data0=0,IDS_OFF", "Data1=1,IDS_ON",
                                   "DataShow=3", "ProcessMethod=1", "ZeroShow=1"}));
  // The guide code has no record; a pure-data function's is written as a function's.
  EXPECT_TRUE(section("Func5").empty());
  EXPECT_EQ(section("Func26"),
            (std::vector<wxString>{"OpenEnable=1", "CloseEnable=0", "ModeSelect=0", "StartPos=-1",
                                   "EndPos=-1", "Bits=0", "Reserve=0", "Group=0"}));

  // Group 2 off: "SendDataEx" stays as it was, "OpenGroup2" tells.
  model.TakeFromDiagram(&model.Group2(), PlaceOf(model.Group2(), User(0).item.get()));
  ASSERT_TRUE(model.SetGroup2(false));
  ASSERT_TRUE(model.SaveToProject());
  EXPECT_EQ(CProjectFile(path).ReadText("Custom", "SendDataEx"), "IDS_GUIDE_CODE,IDS_SWING,IDS_VERIFY2,Eco");
  EXPECT_EQ(CProjectFile(path).ReadText("Custom", "OpenGroup2"), "0");

  // A write that fails fails the save.
  state.Doc().ProjectFilePath = project.File("missing/Air.ovirprj");
  // The folder does not exist, so writing the project file fails and SaveToProject returns false.
  EXPECT_FALSE(model.SaveToProject());
}

// Everything saved comes back through ReloadSettings followed by LoadFromProject on a new page:
// both diagrams, both lists with their "+" blocks, the records, the verify factor, the interval
// and group 2's state.
TEST_F(AirDataFormatModelTest, AReopenedProjectHasItsDiagramsListsAndRecords) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  ASSERT_TRUE(Name(0, false, "Eco"));
  ASSERT_TRUE(Name(0, true, "Raw"));
  ASSERT_TRUE(Place(User(0).item.get(), model.Group2()));
  ASSERT_TRUE(Place(Pure(0).item.get(), model.Group1()));
  Record(kListSize).ModeSelect = 0x5;
  // The pure-data function's bits and values, as its record holds them.
  const int pureNumber = kListSize + kUserFunctionCount;
  stFuncRecord& pure = Record(pureNumber);
  pure.CloseEnable = 1;
  pure.Bits = 4;
  pure.StartPos = 0;
  pure.EndPos = 1;
  // Each entry is value, name and key, the same layout Names and NameKey read.
  pure.Data = {{0, "Off", ""}, {9, "Nine", ""}};
  // A copy, because the store is cleared below and the reference would no longer reach these
  // values.
  const stFuncRecord pureBefore = pure;
  state.FuncRecords().verify1.Factors[0] = "Eco";
  state.FuncRecords().verify1.Expression = "A";
  model.OnIntervalChanged(true, "75");
  model.StorePageData();
  ASSERT_TRUE(model.SaveToProject());
  const wxString order1 = Param(DocParam::kSendData);
  const wxString order2 = Param(DocParam::kSendDataEx);

  // A fresh page on a fresh store, as after the program's start.
  state.FuncRecords().Clear();
  WriteSectionField(state.Doc(), &DataFormatSection::sendData, "");
  WriteSectionField(state.Doc(), &AirDataFormatSection::interval, "");
  // A second page on the same document, as the program builds it after starting.
  CAirDataFormatModel reopened(state.Doc());
  ASSERT_TRUE(reopened.ReloadSettings(false));
  ASSERT_TRUE(reopened.LoadFromProject());
  EXPECT_EQ(reopened.JoinFrameTexts(), order1);
  EXPECT_EQ(reopened.JoinFrameTexts2(), order2);
  ASSERT_EQ(reopened.UserList().size(), 2u);
  EXPECT_EQ(reopened.UserList()[0]->block.GetText(), "Eco");
  EXPECT_TRUE(reopened.UserList()[0]->block.HasSuccessor());
  EXPECT_EQ(reopened.PureDataList()[0]->block.GetText(), "Raw");
  EXPECT_EQ(Record(kListSize).ModeSelect, 0x5);
  EXPECT_EQ(Record(kListSize).Name, "Eco");
  const stFuncRecord& pureAfter = Record(pureNumber);
  EXPECT_EQ(pureAfter.Name, "Raw");
  EXPECT_EQ(pureAfter.PureData, 1);
  EXPECT_EQ(pureAfter.CloseEnable, pureBefore.CloseEnable);
  EXPECT_EQ(pureAfter.Bits, pureBefore.Bits);
  EXPECT_EQ(pureAfter.EndPos, pureBefore.EndPos);
  EXPECT_EQ(Names(pureAfter.Data), Names(pureBefore.Data));
  EXPECT_EQ(state.FuncRecords().verify1.Factors[0], "Eco");
  EXPECT_EQ(state.FuncRecords().verify1.Factors.size(), 9u);
  EXPECT_EQ(reopened.FindInput(Field::kInterval)->text, "75");
  EXPECT_TRUE(reopened.HasGroup2());
  EXPECT_EQ(reopened.CountFrameBytes(), model.CountFrameBytes());
}

// The page is made once and serves both LCD kinds: a project whose function
// list is shorter than the one before keeps none of the longer list's blocks,
// and its user-defined functions follow its own list.
TEST_F(AirDataFormatModelTest, AShorterFunctionListAfterALongerOneKeepsNothingOfIt) {
  // The longer list sends the constant code under scheme 0; the list also defines the numbers the
  // user-defined records start at.
  Load();
  ASSERT_GE(PlaceOf(model.Group1(), Item(kFixCode)), 0) << "scheme 0 sends the constant code";
  ASSERT_EQ(model.FunctionList().size(), static_cast<std::size_t>(kListSize));

  IniFile shorter = Definitions();
  Section data;
  // Drops definition 9, moves definition 10 to key 9 and sets Count to 9, so the keys still run
  // without a gap.
  for (const auto& [key, value] : shorter["Data"]) {
    if (key == "Count")
      data.push_back({key, "9"});
    else if (key == "10")
      data.push_back({"9", value});
    else if (key != "9")
      data.push_back({key, value});
  }
  shorter["Data"] = data;
  // The one scheme left sends no constant code.
  shorter["Group"] = {{"Count", "1"},
                      {"Group0", "S0,IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_CONNECT_CODE,IDS_VERIFY"}};
  ASSERT_TRUE(wxRemoveFile(setting));
  WriteProtocol(root, shorter);
  state.FuncRecords().Clear();
  // RefreshView(false) runs before the reload, as the page's refresh does when a project changes.
  model.RefreshView(false);
  ASSERT_TRUE(model.ReloadSettings(false));

  EXPECT_EQ(model.FunctionList().size(), 9u);
  EXPECT_EQ(model.JoinFrameTexts(), "IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_CONNECT_CODE,IDS_VERIFY,");
  stConstCodeFunc* fix = nullptr;
  // The store was cleared and the shorter list has no constant code, so a const record found here
  // would have to come from the older list.
  EXPECT_FALSE(state.FuncRecords().FindConstRecord(kFixCode, &fix)) << "the constant code of the longer list";
  // The user-defined functions follow the shorter list.
  ASSERT_EQ(model.UserList().size(), 1u) << "the list's \"+\" block, from the frame template";
  ASSERT_TRUE(Name(0, false, "Eco"));
  // The list is one entry shorter, so the first user-defined record moves from kListSize to
  // kListSize - 1.
  EXPECT_EQ(Record(kListSize - 1).Name, "Eco");
}

// The repro projects' [UserDefine_Info] and [PureData_UserDefine_Info]
// "Count" of 2147483647 made a block per index until memory ran out: a list
// takes at most its sixteen blocks, and the counts are noted with the file.
TEST_F(AirDataFormatModelTest, DamagedListCountsGiveNoMoreBlocksThanAListHolds) {
  // A saved project with one named function whose counts, and the Group of [Func0], are then set
  // to 2147483647, the largest 32-bit int.
  Load();
  ASSERT_TRUE(Name(0, false, "Eco"));
  ASSERT_TRUE(model.SaveToProject());
  const CProjectFile file(state.Doc().ProjectFilePath);
  for (const char* section : {"UserDefine_Info", "PureData_UserDefine_Info"})
    ASSERT_TRUE(file.WriteText(section, "Count", "2147483647"));
  ASSERT_TRUE(file.WriteText("Func0", "Group", "2147483647"));

  CAirDataFormatModel reopened(state.Doc());
  ASSERT_TRUE(reopened.ReloadSettings(false));
  // Empties the notes from earlier reads, so the later call returns only what this load cut.
  readlimits::TakeCutValues();
  // Reads are counted from here, so a loop over the damaged count would show up as a large
  // difference.
  const std::uint64_t reads = platform::ProfileReadCount();
  ASSERT_TRUE(reopened.LoadFromProject());
  EXPECT_LT(platform::ProfileReadCount() - reads, 5000u);
  // Each list stops at its own limit, and the one named function still loads.
  EXPECT_EQ(reopened.UserList().size(), static_cast<std::size_t>(kUserFunctionCount));
  EXPECT_EQ(reopened.PureDataList().size(), static_cast<std::size_t>(kPureDataCount));
  EXPECT_EQ(reopened.UserList()[0]->block.GetText(), "Eco");
  const wxString path = file.Path();
  // Each cut is noted with the file path and "[section] key", in the order the load read them.
  EXPECT_EQ(readlimits::TakeCutValues(),
            (std::vector<readlimits::stCutValue>{{path, "[UserDefine_Info] Count"},
                                                 {path, "[PureData_UserDefine_Info] Count"},
                                                 {path, "[Func0] Group"}}));
}

// After StorePageData and PublishFuncBlocks, the document holds one block per function and one per
// user-defined block. Eco is flagged 1 and the "+" block 0, and there is one data-process function
// starting at kListSize.
TEST_F(AirDataFormatModelTest, LaterPagesReadTheBlocksAndRecords) {
  Load();
  ASSERT_TRUE(Name(0, false, "Eco"));
  ASSERT_TRUE(Place(User(0).item.get(), model.Group1()));
  model.StorePageData();
  model.PublishFuncBlocks();  // Next's hand-over (its generation: test_air_source_generation.cpp)
  const CDocManage& doc = state.Doc();
  ASSERT_EQ(doc.FunctionBlocks.size(), static_cast<std::size_t>(kListSize));
  EXPECT_EQ(doc.FunctionBlocks[kWind].Text, "IDS_WIND_SPEED");
  ASSERT_EQ(doc.UserFunctionBlocks.size(), 2u);
  EXPECT_EQ(doc.UserFunctionBlocks[0].Text, "Eco");
  EXPECT_EQ(doc.UserFunctionBlocks[0].Flag, 1);
  EXPECT_EQ(doc.UserFunctionBlocks[1].Flag, 0);
  EXPECT_EQ(doc.DataProcessFirst, kListSize);
  EXPECT_EQ(doc.DataProcessCount, 1);

  // Position 5 has no user-defined function, so its key is empty. Only Eco counts as active.
  EXPECT_EQ(model.GetItemKeyAt(0), "Eco");
  EXPECT_EQ(model.GetItemKeyAt(5), "");
  EXPECT_EQ(model.CountActiveItems(), 1);
  // true asks about user-defined functions by index, false about functions by number. Swing is not
  // in scheme 0's order, and user 1 is the "+" block.
  EXPECT_TRUE(model.IsItemInParamLists(0, true));
  EXPECT_TRUE(model.IsItemInParamLists(kMode, false));
  EXPECT_FALSE(model.IsItemInParamLists(kSwing, false));
  EXPECT_FALSE(model.IsItemInParamLists(1, true));
  // The temperature's Reserve is 2. Numbers without a record, the guide code or 99, give -1.
  EXPECT_TRUE(model.IsFuncReserve2(kTemp));
  EXPECT_FALSE(model.IsFuncReserve2(kMode));
  EXPECT_EQ(model.GetFuncReserve(kGuide), -1);
  EXPECT_EQ(model.GetFuncReserve(99), -1);
  EXPECT_EQ(model.GetFuncEndPos(kWind), 2);  // EndPos 5, three values
  // The guide code has no record, so its end position is -1.
  EXPECT_EQ(model.GetFuncEndPos(kGuide), -1);
  // Values join as "value:text", separated by commas, with each name turned into language text.
  EXPECT_EQ(model.FormatFuncDataList(kMode),
            wxString::Format("0:%s,1:%s,2:%s", GetLangText("IDS_AUTO"), GetLangText("IDS_COOL"),
                             GetLangText("IDS_HEAT")));
  EXPECT_EQ(model.FormatFuncDataList(kGuide), "");
  // The comparison ignores case, and the swing is not one of these functions.
  EXPECT_TRUE(IsFixConfigFunc(doc, "ids_switch"));
  EXPECT_FALSE(IsFixConfigFunc(doc, "IDS_SWING"));
}

// The interval starts at 60. "900" marks the unit with "*", CheckAndApply refuses and asks for
// focus on the interval, and nothing is handed to the document.
TEST_F(AirDataFormatModelTest, NextRefusesAnIntervalOutOfRange) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  EXPECT_EQ(model.FindInput(Field::kInterval)->text, "60");
  model.OnIntervalChanged(false, "900");
  EXPECT_EQ(model.FindInput(Field::kInterval)->unitText, "*");
  // Emptied so that any hand-over by CheckAndApply would show.
  state.Doc().FunctionBlocks.clear();
  EXPECT_FALSE(model.CheckAndApply());
  EXPECT_EQ(model.focusRequest, Field::kInterval);
  EXPECT_TRUE(state.Doc().FunctionBlocks.empty());
  // With group 2 off the interval is not asked for.
  ASSERT_TRUE(model.SetGroup2(false));
  EXPECT_TRUE(model.CheckParamEdits());
}

TEST_F(AirDataFormatModelTest, TheEditorOfAPickedBlockGetsItsRecord) {
  state.Doc().AirFormatType = 1;
  state.Doc().RepeatCodeOn = 0;
  Load();
  std::vector<stEditorRequest> requests;
  // Records each request instead of opening an editor.
  model.onOpenEditor = [&](const stEditorRequest& request) { requests.push_back(request); };
  // Five blocks of the function list, then the first user-defined and pure-data blocks: seven
  // requests in this order.
  for (int function : {kMode, kFixCode, kVerify1, kVerify2, kTemp})
    model.OpenBlockEditor(&model.FunctionList()[function]->block);
  model.OpenBlockEditor(&User(0).block);
  model.OpenBlockEditor(&Pure(0).block);
  ASSERT_EQ(requests.size(), 7u);
  // Each request names its record by number (1 and 2 for the verify settings).
  const std::pair<int, int> kindAndNumber[] = {{kAirFunction, kMode},
                                               {kAirConstCode, kFixCode},
                                               {kAirVerify, 1},
                                               {kAirVerify, 2},
                                               {kAirSimple, kTemp},
                                               {kAirUserDefined, kListSize},
                                               {kAirPureData, kListSize + kUserFunctionCount}};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].kind, kindAndNumber[i].first) << i;
    EXPECT_EQ(requests[i].number, kindAndNumber[i].second) << i;
  }
  EXPECT_EQ(Record(requests[0].number).Name, "IDS_MODE");
  // Three names, one per value of the mode function. The used names are the diagram texts, so the
  // editor can see what is already sent.
  EXPECT_EQ(requests[0].modeNames.size(), 3u);
  EXPECT_EQ(requests[0].usedNames, model.JoinFrameTexts());
  EXPECT_EQ(requests[0].usedNames2, model.JoinFrameTexts2());
  EXPECT_EQ(state.FuncRecords().constRecords.at(requests[1].number).ConstCode, 0x4D);
  // Verify 1 lists group 1's blocks and verify 2 lists group 2's.
  EXPECT_EQ(requests[2].itemList, model.JoinFrameTexts());
  EXPECT_EQ(requests[3].itemList, model.JoinFrameTexts2());
  // The last block opened stays picked.
  EXPECT_EQ(model.Picked(), Pure(0).item.get());

  // The temperature's record is handed again when the other-settings page
  // clears its display in the off state.
  model.OpenBlockEditor(&model.FunctionList()[kTemp]->block);
  Record(kTemp).CloseEnable = 1;
  int handed = 0;
  model.onSimpleRecordChanged = [&] { ++handed; };
  // OnOtherToAir(true) clears CloseEnable on the temperature's record and calls
  // onSimpleRecordChanged once.
  model.OnOtherToAir(true);
  EXPECT_EQ(Record(kTemp).CloseEnable, 0);
  EXPECT_EQ(handed, 1);
  // Hiding the editors also drops the picked block.
  model.HideEditors();
  EXPECT_EQ(model.Picked(), nullptr);
}

}  // namespace
