// The air data-format page's generation on Next, over the small protocol of
// AirFormatFixture.h and templates the test writes: the macro table of a
// table of frames, the air header and the function data file against golden
// files (Golden.h), the refusals with their messages, and runs repeated
// after a refused one.
#include "aircon/AirDataFormatModel.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/ExprEngine.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "AirFormatFixture.h"
#include "Golden.h"
#include "MessageRecorder.h"
#include "ProgramTestBase.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace aircon;
using namespace airtest;

// The golden file of a generated file.
std::filesystem::path Golden(const std::string& name) {
  // Golden files of this suite sit in the aircon/generation folder under the golden root of the
  // test support.
  return testsupport::GoldenPath("aircon/generation/" + name);
}

// The templates the generation reads; the headers tell which was taken.
const char kHeaderBody[] =
    "#define FREQ $AIR_CARRIER_FREQ$\r\n"
    "$SendData$\r\n"
    "$SendDataEx$\r\n"
    "#define FIRST $FIRST_FRAME_BYTES$\r\n"
    "#define SHOW $DATA_SHOWINPWRON$ $DATA_SHOWINPWROFF$\r\n"
    "#define GROUPS $IR_DOUBLE_GROUP_MODE$\r\n"
    "$ConstValue$\r\n"
    "#define SUM_BITS $Verify_bit$\r\n"
    "#define SUM() ($Verify_Factor$)\r\n"
    "$SendDataLength$\r\n"
    "$SendDataLength2$\r\n"
    "#define PARAMS $MSB$ $GAP$ $BYTES1$ $BYTES2$\r\n";
// Four tokens are filled per user-defined function. The main test's UDFunc_Config0 shows the
// result: the name still as the "*0*" placeholder, group 0, array position 4 (AC_USER0 is
// DATA_Remote[4]) and the modes in binary.
const char kUserFunction[] = "\t// $Name$\r\n\t$GroupIndex$,\r\n\t$ArrayIndex$,\r\n\t$Mode$,\r\n";

// The frame of the main case: TEMP, the two bytes MODE,SPEED and the connect
// code, then a constant code, a user-defined function and the checksum.
const wxString kFrame =
    "IDS_GUIDE_CODE,IDS_TEMP_DATA,IDS_WIND_SPEED,IDS_CONNECT_CODE,IDS_FIX_CODE1,Eco && Quiet,IDS_VERIFY";

// Its define lines: the last column at one place.
const std::string kMainDefines =
    "#define TEMP          DATA_Remote[0]\r\n"
    "#define MODE          DATA_Remote[1]\r\n"
    "#define SPEED         DATA_Remote[2]\r\n"
    "#define AC_FIX1       DATA_Remote[3]\r\n"
    "#define AC_USER0      DATA_Remote[4]\r\n"
    "#define AC_SUM        DATA_Remote[5]\r\n";

// Starts from the fixture's definitions and changes two things. Temperature becomes a one-byte
// function with the macro name TEMP, and wind speed becomes a two-byte block named {MODE, SPEED}.
// The three generated files are also named.
IniFile GenerationDefinitions() {
  IniFile definitions = Definitions();
  // Only the existing entries 2 and 3 of the Data section are rewritten. Every other entry keeps
  // the fixture's value, and no key is added.
  for (auto& [key, value] : definitions["Data"]) {
    if (key == "2") value = "IDS_TEMP_DATA,1,0x000000,0xD6EFC7,1,TEMP,4,0,0,,3";
    if (key == "3") value = "IDS_WIND_SPEED,1,0x000000,0xCFE3F7,1,{MODE, SPEED},1,1,8,,4";
  }
  // The whole FileName section is replaced. Name1 is the air header, Name2 the function data file
  // and Name3 the user-function template's base name, which SetUp writes with the Sta_ and Sim_
  // prefixes.
  definitions["FileName"] = {
      {"Name1", "AirData.h"}, {"Name2", "AirFuncData.c"}, {"Name3", "AirUserFunc.temp"}};
  return definitions;
}

// Reads raw bytes, so the CRLF line ends of the generated files are compared exactly as written.
std::string ReadText(const wxString& path) {
  std::string bytes;
  platform::ReadFileBytes(path, bytes);
  return bytes;
}

// Each test starts from the installed program state. Settings, templates, output and project each
// get their own temporary folder, and every message box is captured so refusals can be checked by
// their text.
class AirSourceGenerationTest : public testsupport::ProgramTestBase {
 protected:
  static void SetUpTestSuite() {
    ProgramTestBase::SetUpTestSuite();
    // The expression engine is loaded once for the whole suite from the distribution folder. A
    // failed load stops the suite's setup.
    ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR));
  }

  void SetUp() override {
    // SetUp wipes state left by the previous test before pointing the app and document at this
    // fixture's folders. This includes the function records cleared on the next lines.
    ResetToInstalledProgram();
    state.App().remoteSettingsFolder = root.Path();
    state.App().templateFolder = templates.Path();
    state.FuncRecords().Clear();
    CDocManage& doc = state.Doc();
    doc.RemoteType = kRemoteLcdStandard;
    doc.ProtocolType = kProtocolCustom;
    doc.LeadCodeOn = 1;
    // The work folder is where every generated file lands; WorkFiles lists exactly this folder.
    doc.TempFolder = work.Path();
    doc.ProjectFilePath = project.File("Air.ovirprj");
    // The project file is created empty so the run has a project to refer to without any saved
    // settings in it.
    CProjectFile(doc.ProjectFilePath).CreateEmpty();
    state.Macros()["AIR_CARRIER_FREQ"] = "38";  // as the carrier page leaves it
    // The standard and simple header templates differ only in their first line.
    WriteTemplate("sta_AirData.temp", std::string("// standard\r\n") + kHeaderBody);
    WriteTemplate("sim_AirData.temp", std::string("// simple\r\n") + kHeaderBody);
    // The function data template is a single comment line. The generated function data therefore
    // carries only what the run adds to it.
    WriteTemplate("AirFuncData.temp", "/* functions */\r\n");
    WriteTemplate("Sta_AirUserFunc.temp", kUserFunction);
    WriteTemplate("Sim_AirUserFunc.temp", kUserFunction);
  }

  void WriteTemplate(const char* name, const std::string& text) {
    // An ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(platform::WriteFileBytes(templates.File(name), text));
  }

  // Scheme 0 sends one group with the connect code, scheme 1 two groups without.
  void Load(int scheme, const IniFile& definitions = GenerationDefinitions()) {
    CDocManage& doc = state.Doc();
    doc.AirFormatType = scheme;
    // The repeat-code switch is on only for scheme 0.
    doc.RepeatCodeOn = scheme == 0 ? 1 : 0;
    // Both kinds' protocol folders are removed and the profile cache is cleared before writing.
    // Without this, a test that writes other definitions could read those of an earlier Load.
    for (const char* kind : {"LCD_Standard", "LCD_Simple"}) platform::RemoveWholeFolder(root.File(kind));
    platform::ClearProfileCache();
    WriteProtocol(root, definitions);
    // The simple remote reads the same definitions from a copy of the standard folder.
    if (doc.RemoteType == kRemoteLcdSimple) {
      ASSERT_TRUE(platform::CopyWholeFolder(root.File("LCD_Standard"), root.File("LCD_Simple")));
    }
    // The model reads the freshly written protocol settings. Its result must hold before any frame
    // is set.
    ASSERT_TRUE(model.ReloadSettings(false));
  }

  // Names the "+" user-defined function.
  void NameUserFunction(int index, const wxString& name) {
    // Only the function number is set. The name passed alongside is what the frame strings and
    // PutFunctionNames later refer to.
    stFuncRecord record;
    record.FuncNo = index;
    ASSERT_TRUE(model.OnAirFuncRecord(name, record));
  }

  void Frame(const wxString& group1, const wxString& group2 = "IDS_GUIDE_CODE") {
    // Group 1 and group 2 are written into the document's sections. RefreshControls then makes the
    // model take them up before the next CheckAndApply.
    WriteSectionField(state.Doc(), &DataFormatSection::sendData, group1);
    WriteSectionField(state.Doc(), &AirDataFormatSection::sendDataEx, group2);
    model.RefreshControls();
  }

  // The main case: two user-defined functions named, the first one sent.
  void LoadMainFrame() {
    // Only the first named function appears in kFrame; the second one is named but never sent.
    Load(0);
    NameUserFunction(0, "Eco & Quiet");
    NameUserFunction(1, "Night *1*");
    Frame(kFrame);
  }

  wxString Macro(const char* name) const {
    const auto found = g_MacroMap.find(name);
    // "<unset>" tells a macro missing from the table apart from one set to an empty text.
    // FIRST_FRAME_BYTES and FIRST_FRAME_BYTES_GROUP2 in the two-group test rely on this.
    return found == g_MacroMap.end() ? wxString("<unset>") : found->second;
  }
  // Gives an empty text when no box was shown. This keeps the failure messages printed after
  // ASSERTs readable.
  wxString LastMessage() const { return recorder.boxes.empty() ? wxString() : recorder.boxes.back().text; }
  std::string Work(const wxString& name) const { return ReadText(work.File(name)); }

  // Every file and folder of the work folder, relative, "/"-separated.
  std::set<std::string> WorkFiles() const {
    // Folders are listed as well as files, so a stray folder left by a run also makes the
    // comparison fail.
    std::set<std::string> files;
    const std::filesystem::path base = platform::ToFsPath(work.Path());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
      files.insert(entry.path().lexically_relative(base).generic_string());
    return files;
  }

  // Holds the LCD_Standard and LCD_Simple protocol folders that Load writes.
  testsupport::TempDir root;
  testsupport::TempDir templates;
  testsupport::TempDir work;
  testsupport::TempDir project;
  // Collects every message box shown during a test; refusal tests check both their count and their
  // text.
  testsupport::CMessageRecorder recorder;
  // Bound to the document of the base's state, which SetUp reconfigures before every test.
  CAirDataFormatModel model{state.Doc()};
};

TEST_F(AirSourceGenerationTest, FrameGivesTheMacrosAndFilesWrittenByHandRunAfterRun) {
  LoadMainFrame();
  // The message printed on failure is the last box the run showed.
  ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
  EXPECT_TRUE(recorder.boxes.empty());

  // TEMP and the two bytes of MODE,SPEED stand before the connect code.
  EXPECT_EQ(Macro("SendData"), kMainDefines);
  // One byte of TEMP plus two of MODE,SPEED gives 3.
  EXPECT_EQ(Macro("FIRST_FRAME_BYTES"), "3");
  // Scheme 0 sends one group, so the second group's macro gets the not-defined text.
  EXPECT_EQ(Macro("SendDataEx"), "//////SendDataEx data is not defined//////");
  EXPECT_EQ(Macro("IR_DOUBLE_GROUP_MODE"), "0");
  // The constant block IDS_FIX_CODE1 yields a single CONST_DATA1 define.
  EXPECT_EQ(Macro("ConstValue"), "#define CONST_DATA1      0x4d\r\n");
  // The checksum's factors by their blocks' macro names; a two-byte block sums both bytes.
  EXPECT_EQ(Macro("Verify_Factor"), "AC_POWER+AC_MODE+TEMP+AC_SWING+(MODE+SPEED)");
  EXPECT_EQ(Macro("Verify_bit"), "8");
  EXPECT_EQ(Macro("Verify_Factor_GP2"), "<unset>");
  EXPECT_EQ(Macro("DATA_SHOWINPWRON"), "1");
  EXPECT_EQ(Macro("DATA_SHOWINPWROFF"), "0");
  EXPECT_EQ(Macro("TIMER_DISPLAYMODE"), "<unset>");  // no time function in the frame
  // One width line per define, in the same order as SendData's six lines.
  EXPECT_EQ(Macro("SendDataLength"),
            "\t8,\t//TEMP\r\n\t8,\t//MODE\r\n\t4,\t//SPEED\r\n\t8,\t//AC_FIX1\r\n\t4,\t//AC_USER0\r\n\t8,\t//"
            "AC_SUM\r\n");
  EXPECT_EQ(Macro("SendDataLength2"), "//////SendDataLength2 data is not defined//////");
  EXPECT_EQ(Macro("MSB"), "1");
  EXPECT_EQ(Macro("GAP"), "40");
  // BYTES1 counts the six defines of group 1; BYTES2 is 0 because there is no second group.
  EXPECT_EQ(Macro("BYTES1"), "6");
  EXPECT_EQ(Macro("BYTES2"), "0");
  // The macro keeps the "*0*" placeholder rather than the function's name; the name replaces it in
  // the files written later. Position 4 matches AC_USER0's DATA_Remote[4].
  EXPECT_EQ(Macro("UDFunc_Config0"), "\t// *0*\r\n\t0,\r\n\t4,\r\n\t0b00000111,\r\n");
  EXPECT_EQ(Macro("UDFunc_Config2"), "<unset>");  // the "+" block is no function

  const std::string header = Work("AirData.h");
  const std::string functions = Work("FUNCTIONDATA/AirFuncData.c");
  EXPECT_TRUE(testsupport::MatchesGoldenFile(header, Golden("AirData.h")));
  EXPECT_TRUE(testsupport::MatchesGoldenFile(functions, Golden("AirFuncData.c")));
  // Nothing the run built on the way reaches the work folder.
  const std::set<std::string> files = {"AirData.h", "FUNCTIONDATA", "FUNCTIONDATA/AirFuncData.c"};
  EXPECT_EQ(WorkFiles(), files);

  // A second run gives the same table and files.
  const CStringMap table = g_MacroMap;
  ASSERT_TRUE(model.CheckAndApply());
  EXPECT_EQ(g_MacroMap, table);
  EXPECT_EQ(Work("AirData.h"), header);
  EXPECT_EQ(Work("FUNCTIONDATA/AirFuncData.c"), functions);
  EXPECT_EQ(WorkFiles(), files);
}

TEST_F(AirSourceGenerationTest, RefusedRunsLeaveTheNextRunAsACleanOneLeavesIt) {
  // Starts from the same state as the first test, so a clean run here must match the same golden
  // files.
  LoadMainFrame();
  // The air header's template cannot be read: the run stops naming it.
  const wxString headerTemplate = templates.File("sta_AirData.temp");
  // Removing the standard header template is enough, because this fixture's remote type is the
  // standard one.
  ASSERT_TRUE(wxRemoveFile(headerTemplate));
  EXPECT_FALSE(model.CheckAndApply());
  // The message names both the output file that could not be made and the template that could not
  // be read.
  EXPECT_EQ(LastMessage(), platform::FormatText(GetLangText("IDS_AIR_TEMPLATE_FAILED"),
                                                work.File("AirData.h"), headerTemplate));
  // No partial header is left behind by the refused run.
  EXPECT_FALSE(wxFileExists(work.File("AirData.h")));

  // A refused checksum changes nothing.
  WriteTemplate("sta_AirData.temp", std::string("// standard\r\n") + kHeaderBody);
  const CStringMap table = g_MacroMap;
  const wxString expression = state.FuncRecords().verify1.Expression;
  // "A++B" is malformed, so the check refuses before anything is applied.
  state.FuncRecords().verify1.Expression = "A++B";
  EXPECT_FALSE(model.CheckAndApply());
  EXPECT_EQ(g_MacroMap, table);
  // The original expression is put back; the loop below must then run as if no refusal had
  // happened.
  state.FuncRecords().verify1.Expression = expression;

  // Two runs in a row are checked, so the second cannot depend on leftovers from the first.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
    EXPECT_TRUE(testsupport::MatchesGoldenFile(Work("AirData.h"), Golden("AirData.h"))) << run;
    EXPECT_TRUE(testsupport::MatchesGoldenFile(Work("FUNCTIONDATA/AirFuncData.c"), Golden("AirFuncData.c")))
        << run;
    EXPECT_EQ(WorkFiles(),
              (std::set<std::string>{"AirData.h", "FUNCTIONDATA", "FUNCTIONDATA/AirFuncData.c"}));
  }
}

TEST_F(AirSourceGenerationTest, TwoGroupsGiveTheSecondGroupsMacros) {
  Load(1);
  // Group 2's checksum sums the swing block alone, in 8 bits.
  state.FuncRecords().verify2.Factors[0] = "IDS_SWING";
  state.FuncRecords().verify2.Expression = "A";
  state.FuncRecords().verify2.Bits = 8;
  // Swing is narrowed to 2 bits, which shows up as the first width line of SendDataLength2.
  state.FuncRecords().records.at(kSwing).Bits = 2;
  // Group 2 is switched on before the frame is written, so the second group string is taken up.
  ASSERT_TRUE(model.SetGroup2(true));
  Frame("IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_TEMP_DATA,IDS_VERIFY",
        "IDS_GUIDE_CODE,IDS_SWING,IDS_VERIFY2");
  ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
  EXPECT_EQ(Macro("SendData"),
            "#define AC_POWER      DATA_Remote[0]\r\n"
            "#define AC_MODE       DATA_Remote[1]\r\n"
            "#define TEMP          DATA_Remote[2]\r\n"
            "#define AC_SUM        DATA_Remote[3]\r\n");
  // Group 2's defines index their own array and get their own checksum name, AC_SUM2.
  EXPECT_EQ(Macro("SendDataEx"),
            "#define AC_SWING      DATA_Remote_GROUP2[0]\r\n"
            "#define AC_SUM2       DATA_Remote_GROUP2[1]\r\n");
  EXPECT_EQ(Macro("IR_DOUBLE_GROUP_MODE"), "1");
  EXPECT_EQ(Macro("Verify_Factor_GP2"), "AC_SWING");
  EXPECT_EQ(Macro("Verify_bit2"), "8");
  EXPECT_EQ(Macro("SendDataLength2"), "\t2,\t//AC_SWING\r\n\t8,\t//AC_SUM2\r\n");
  // Four defines in group 1 and two in group 2.
  EXPECT_EQ(Macro("BYTES1"), "4");
  EXPECT_EQ(Macro("BYTES2"), "2");
  EXPECT_EQ(Macro("FIRST_FRAME_BYTES"), "");  // no connect code: the header's reading left it empty
  EXPECT_EQ(Macro("FIRST_FRAME_BYTES_GROUP2"), "<unset>");
  // Neither group sends a constant block.
  EXPECT_EQ(Macro("ConstValue"), "//////ConstValue data is not defined//////");
}

TEST_F(AirSourceGenerationTest, EdgesOfTheFrame) {
  struct stCase {
    const char* what;
    int scheme;
    wxString frame;
    std::vector<std::pair<const char*, wxString>> macros;
  } const cases[] = {
      {"no temperature function",
       0,
       "IDS_GUIDE_CODE,IDS_SWITCH,IDS_CONNECT_CODE",
       {{"DATA_SHOWINPWRON", "0"}, {"DATA_SHOWINPWROFF", "0"}, {"Verify_Factor", ""}, {"Verify_bit", ""}}},
      {"a group of one block",
       1,
       "IDS_GUIDE_CODE",
       {{"SendData", "/////SendData data is not defined///////"},
        {"SendDataLength", "/////SendDataLength data is not defined///////"},
        {"BYTES1", "0"}}},
  };
  // Each case reloads and turns group 2 off, so no state from the previous case carries over.
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.scheme);
    ASSERT_TRUE(model.SetGroup2(false));
    Frame(c.frame);
    ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
    // The second case's not-defined texts have five slashes before and seven after, unlike the six
    // and six of SendDataEx.
    for (const auto& [name, value] : c.macros) EXPECT_EQ(Macro(name), value) << name;
  }
}

TEST_F(AirSourceGenerationTest, ParametersPackIntoTheirNamesAnewOnEveryRun) {
  IniFile definitions = GenerationDefinitions();
  // Two parameters, PD1 and PD2, share the name PACK. Their masks do not overlap, so both values
  // pack into one number.
  definitions["PD0"] = {{"Name", "FLAGS"}, {"Mask", "0x30"}};
  for (auto& [key, value] : definitions["PD1"]) {
    if (key == "Name") value = "PACK";
    if (key == "Mask") value = "0xFF00";
  }
  definitions["PD2"] = {{"Name", "PACK"}, {"Mask", "0xFF"}};
  // The rewritten definitions replace the ones GenerationDefinitions would give.
  Load(0, definitions);
  Frame("IDS_GUIDE_CODE,IDS_SWITCH,IDS_MODE,IDS_CONNECT_CODE");
  // The interval's input is set directly on the model's control before the run.
  model.FindInput(olv::protocol::DataFormatField::kInterval)->text = "40";
  ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
  EXPECT_EQ(Macro("FLAGS"), "16");  // the ticked box shifted into its mask
  // 40 shifted by 8 is 10240; PD2's 2 in the low byte gives 10242.
  EXPECT_EQ(Macro("PACK"), wxString::Format("%d", (40 << 8) | 2));

  // The interval's field set anew: bits it had before do not stay.
  model.FindInput(olv::protocol::DataFormatField::kInterval)->text = "1";
  // The MSB-first box is unticked, and FLAGS should then drop to 0.
  model.FindCheck(olv::protocol::DataFormatField::kMsbFirst)->checked = false;
  ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
  // 1 shifted by 8 is 256, plus the low byte's 2, gives 258. No bit of the earlier 40 remains.
  EXPECT_EQ(Macro("PACK"), wxString::Format("%d", (1 << 8) | 2));
  EXPECT_EQ(Macro("FLAGS"), "0");
}

TEST_F(AirSourceGenerationTest, RefusalsNameWhatIsWrongAndWriteNothing) {
  struct stCase {
    const char* what;
    std::function<void(IniFile&)> definitions;
    std::function<void()> change;
    std::function<wxString()> message;
  } const cases[] = {
      {"an empty verify factor", nullptr, [this] { state.FuncRecords().verify1.Factors[1].clear(); },
       [] { return platform::FormatText(GetLangText("IDS_ERR_EXPR_FACTOR"), GetLangText("IDS_VERIFY")); }},
      {"a factor of no block", nullptr,
       [this] { state.FuncRecords().verify1.Factors[0] = "IDS_NO_SUCH_BLOCK"; },
       [] { return platform::FormatText(GetLangText("IDS_ERR_EXPR_FACTOR"), GetLangText("IDS_VERIFY")); }},
      {"a malformed expression", nullptr, [this] { state.FuncRecords().verify1.Expression = "A+"; },
       [] { return platform::FormatText(GetLangText("IDS_ERR_EXPR"), GetLangText("IDS_VERIFY")); }},
      {"a two-byte function of eight bits", nullptr,
       [this] { state.FuncRecords().records.at(kWind).Bits = 8; },
       [] {
         // The message names the two-byte block, whose 8 bits are refused.
         return platform::FormatText(GetLangText("IDS_AIR_TWO_BYTE_BITS"), GetLangText("IDS_WIND_SPEED"));
       }},
      {"no air header named",
       [](IniFile& d) {
         // Name1 is left out, so the refusal names the setting file and the missing key.
         d["FileName"] = {{"Name2", "AirFuncData.c"}};
       },
       nullptr,
       [this] {
         // The path is the standard kind's setting file, because the fixture's remote type is the
         // standard one.
         return platform::FormatText(GetLangText("IDS_FILE_NAME_MISSING"),
                                     root.File("LCD_Standard/Protocols/Custom/setting.ini"), "Name1");
       }},
      {"no function data named",
       [](IniFile& d) {
         d["FileName"] = {{"Name1", "AirData.h"}};
       },
       nullptr,
       [this] {
         return platform::FormatText(GetLangText("IDS_FILE_NAME_MISSING"),
                                     root.File("LCD_Standard/Protocols/Custom/setting.ini"), "Name2");
       }},
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.what);
    IniFile definitions = GenerationDefinitions();
    if (c.definitions) c.definitions(definitions);
    Load(0, definitions);
    // A frame with a two-byte block, the connect code and a checksum, so every change below meets
    // something that is checked.
    Frame("IDS_GUIDE_CODE,IDS_WIND_SPEED,IDS_CONNECT_CODE,IDS_VERIFY");
    if (c.change) c.change();
    // The snapshot is taken after Load and Frame, so only the refused run is compared against it.
    const CStringMap table = g_MacroMap;
    // Boxes from earlier cases are cleared so each case must show exactly one.
    recorder.boxes.clear();
    EXPECT_FALSE(model.CheckAndApply());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(LastMessage(), c.message());
    EXPECT_EQ(g_MacroMap, table);
    // An empty work folder shows that a refusal writes neither file, nor even the function data
    // folder.
    EXPECT_TRUE(WorkFiles().empty());
  }
}

TEST_F(AirSourceGenerationTest, UserDefinedAndPureDataFunctionsHaveMacrosOfTheirOwn) {
  Load(0);
  NameUserFunction(0, "Eco");
  stFuncRecord pure;
  // The pure-data function keeps a default function number; only its flag is set.
  pure.PureData = 1;
  ASSERT_TRUE(model.OnAirFuncRecord("Raw", pure));
  Frame("IDS_GUIDE_CODE,Eco,Raw,IDS_CONNECT_CODE");
  ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
  // The pure-data functions' macros are numbered after the user-defined slots, as their function numbers are.
  EXPECT_EQ(Macro("SendData"),
            "#define AC_USER0       DATA_Remote[0]\r\n"
            "#define AC_USER16      DATA_Remote[1]\r\n");
}

TEST_F(AirSourceGenerationTest, OnlyAVerifyBlockCountsAsItsVerifyCode) {
  Load(0);
  Frame("IDS_GUIDE_CODE,IDS_TEMP_DATA,IDS_CONNECT_CODE");
  // A verify number that another block of the frame has does not make it a checksum.
  state.FuncRecords().verify1No = kTemp;
  // The malformed expression is not refused, because the frame has no verify block and the
  // checksum is never checked.
  state.FuncRecords().verify1.Expression = "A++";
  ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
  EXPECT_EQ(Macro("Verify_Factor"), "");
  EXPECT_EQ(Macro("SendDataLength"), "\t8,\t//TEMP\r\n");
}

TEST_F(AirSourceGenerationTest, TheSimpleRemoteTakesTheSimHeaderTheOthersTheSta) {
  // The simple remote goes first, so the standard one's run must overwrite its header.
  for (int remoteType : {kRemoteLcdSimple, kRemoteLcdStandard}) {
    SCOPED_TRACE(remoteType);
    state.Doc().RemoteType = remoteType;
    Load(0);
    ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
    const std::string first = remoteType == kRemoteLcdSimple ? "// simple\r\n" : "// standard\r\n";
    // rfind from position 0 matches only at the start, so this checks the header's first line.
    EXPECT_EQ(Work("AirData.h").rfind(first, 0), 0u);
  }
  // The general framework also takes the standard header template.
  EXPECT_EQ(AirHeaderTemplatePath(templates.Path(), "AirData.h", kFrameworkGeneral),
            templates.File("sta_AirData.temp"));
}

TEST_F(AirSourceGenerationTest, DataDefinesAppendGroupOnesLines) {
  LoadMainFrame();
  const wxString file = work.File("defines.h");
  ASSERT_TRUE(platform::WriteFileBytes(file, "// before\r\n"));
  // The defines are appended after the file's existing text rather than replacing it.
  ASSERT_TRUE(model.WriteDataDefines(file));
  EXPECT_EQ(ReadText(file), "// before\r\n" + kMainDefines);
  // A path in a folder that does not exist makes the write fail.
  EXPECT_FALSE(model.WriteDataDefines(work.File("no/such/folder/defines.h")));
}

// The install's protocols and templates: both kinds' default frames give
// their header and function data, every token expanded.
TEST_F(AirSourceGenerationTest, TheInstalledTemplatesExpandForBothRemotes) {
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install");
  // Here the app reads the install's own settings and templates, not the fixture's.
  state.App().BuildInstallPaths(install);
  for (int remoteType : {kRemoteLcdSimple, kRemoteLcdStandard}) {
    SCOPED_TRACE(remoteType);
    state.FuncRecords().Clear();
    // The function data folder is removed between kinds, so each kind's file is freshly written.
    platform::RemoveWholeFolder(work.File(kFunctionDataFolder));
    CDocManage& doc = state.Doc();
    doc.RemoteType = remoteType;
    doc.AirFormatType = 0;
    doc.RepeatCodeOn = 1;
    // The install's settings for the current kind are read with no frame set, so the default frame
    // is used.
    ASSERT_TRUE(model.ReloadSettings(false));
    NameUserFunction(0, "Eco");
    ASSERT_TRUE(model.CheckAndApply()) << LastMessage();
    const std::string header = Work("AirData.h");
    // The 38 is the carrier macro that SetUp sets.
    EXPECT_NE(header.find("#define IR_CARRIER_KHZ          38"), std::string::npos);
    EXPECT_NE(header.find("DATA_Remote[0]"), std::string::npos);
    // A '$' left anywhere would be a token the templates name but the run did not fill.
    EXPECT_EQ(header.find('$'), std::string::npos);
    const std::string functions = Work("FUNCTIONDATA/AirFuncData.c");
    // The placeholder is replaced by the function's name in the written file.
    EXPECT_NE(functions.find("\t\t// Eco (its name)"), std::string::npos) << functions;
    EXPECT_EQ(functions.find('$'), std::string::npos);
  }
}

TEST(AirFunctionNames, EachPlaceholderLineTakesTheNextName) {
  const std::vector<wxString> names = {"Eco", "*2*", "Fan & Light"};
  // Only the first placeholder of a line is replaced. The second "*1*" stays, and so do "*9*" and
  // "*3*", which have no name in the list. The inserted "*2*" is not expanded again.
  EXPECT_EQ(PutFunctionNames("// *0*\r\nx *1* *1*\n*9*\n// *2*\r\n// *3*\r\nend", names),
            "// Eco\r\nx *2* *1*\n*9*\n// Fan & Light\r\n// *3*\r\nend");
  // Items are trimmed of spaces, and only the first two items are taken.
  EXPECT_EQ(TwoByteNames(" HIGH ,LOW, REST"), std::make_pair(wxString("HIGH"), wxString("LOW")));
}

}  // namespace
