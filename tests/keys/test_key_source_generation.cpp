// The key sources of a general remote: the files generated into the work
// folder from the install's templates against golden files (Golden.h),
// the set-up checks, the saved keys taken from the grid, and what a failure
// leaves behind; an LCD remote's key header.
#include "keys/KeySourceGeneration.h"

#include "core/AppContext.h"
#include "core/ExprEngine.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "Golden.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <filesystem>
#include <string>

namespace {

// The golden file of a generated file.
std::filesystem::path Golden(const std::string& name) {
  return testsupport::GoldenPath("keys/sources/" + name);
}

const wxString kTemplates = wxString(OLV_SOURCE_DIR) + "/install/Template";

std::string ReadBytes(const wxString& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

std::string ReadText(const wxString& path) {
  std::string bytes;
  platform::ReadFileBytes(path, bytes);
  return bytes;
}

CKeyLineSet Lines(int keypad, int limit, const std::vector<const char*>& pins) {
  CKeyLineSet lines;
  lines.Setup(keypad, limit);
  for (std::size_t i = 0; i < pins.size(); ++i) lines.PutPin(static_cast<int>(i), pins[i]);
  return lines;
}

class KeySources : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
    state.Macros().clear();
    doc.TempFolder = work.Path();
    doc.CommandBits = 8;
  }
  void TearDown() override { doc.TempFolder.clear(); }

  wxString WorkFile(const char* name) const { return platform::JoinPath(work.Path(), name); }

  testsupport::TempDir work;
  CDocManage doc;
  CKeySlotTable slots;
};

TEST_F(KeySources, StepAndMatrixKeypadsGiveTheExpectedIncludeFiles) {
  struct Case {
    const char* name;
    int keypad;
    int limit;
    std::vector<const char*> pins;
    int vss;
    int remDrv;
    stKeyLedChoice led;
  } const cases[] = {
      // A free line between two pins keeps its number, the lines after the last
      // pin are not defined; the matrix lines drop out.
      {"step", kKeypadStep, 6, {"PA0", "pa1", "", "PB3"}, 0, 1, {0, "PA5"}},
      // Columns numbered without the free slot; rows after the column limit.
      {"matrix", kKeypadMatrix, 3, {"PA0", "", "PA2", "PB0", "PB1"}, 1, 0, {1, "pc3"}},
  };
  for (const Case& c : cases) {
    const CKeyLineSet lines = Lines(c.keypad, c.limit, c.pins);
    doc.Keypad = c.keypad;
    doc.VssRow = c.vss;
    doc.RemDrv = c.remDrv;
    stGeneralKeySources input;
    input.lines = &lines;
    input.led = c.led;
    input.shape.matrix = c.keypad == kKeypadMatrix;
    input.shape.lines = c.limit;
    input.shape.active = 2;
    input.shape.activeRows = 2;
    input.slots = &slots.All();
    testsupport::CMessageRecorder boxes;
    const stKeyGenerationResult result = GenerateGeneralKeySources(doc, input, kTemplates);
    ASSERT_TRUE(result) << c.name;
    EXPECT_TRUE(boxes.boxes.empty()) << c.name;
    for (const char* file : {kKeyMappingFile, kDrivingFile}) {
      EXPECT_TRUE(testsupport::FileMatchesGolden(WorkFile(file), Golden(std::string(c.name) + "_" + file)))
          << c.name << " " << file;
    }
    EXPECT_TRUE(wxFileExists(WorkFile(kKeyTableFile))) << c.name;
    // What the output command hands on is what the work folder holds.
    ASSERT_EQ(result.written.size(), 3u) << c.name;
    for (const stWrittenFile& file : result.written) EXPECT_EQ(file.bytes, ReadBytes(file.path)) << file.path;
    EXPECT_EQ(result.written[0].path, WorkFile(kKeyTableFile));
  }
}

TEST_F(KeySources, AnUncheckedLedLeavesNoPinOfAnEarlierRun) {
  const CKeyLineSet lines = Lines(kKeypadStep, 2, {"PA0", "PA1"});
  stGeneralKeySources input;
  input.lines = &lines;
  input.led = {1, "PB1"};
  WriteKeyMappingDefines(state.Macros(), doc, input);
  EXPECT_EQ(g_MacroMap["LED_DRV"], "1");
  EXPECT_EQ(g_MacroMap["LED_IO_C"], "PBC1");
  input.led = {0, "PB1"};
  WriteKeyMappingDefines(state.Macros(), doc, input);
  EXPECT_EQ(g_MacroMap["LED_DRV"], "0");
  EXPECT_EQ(g_MacroMap.count("LED_IO"), 0u);
  EXPECT_EQ(g_MacroMap.count("LED_IO_C"), 0u);
  // The third state drives no LED but keeps its pin.
  input.led = {2, "PB1"};
  WriteKeyMappingDefines(state.Macros(), doc, input);
  EXPECT_EQ(g_MacroMap["LED_DRV"], "0");
  EXPECT_EQ(g_MacroMap["LED_IO"], "PB1");
}

TEST_F(KeySources, LinesWithoutPinsWriteTheCommentLines) {
  // A matrix without pins, and the touch chip's step lines, which hold none.
  for (const int keypad : {kKeypadMatrix, kKeypadStep}) {
    const CKeyLineSet lines = Lines(keypad, keypad == kKeypadStep ? 8 : 2, {});
    stGeneralKeySources input;
    input.lines = &lines;
    WriteKeyMappingDefines(state.Macros(), doc, input);
    EXPECT_EQ(g_MacroMap["IOReg"], ";//////IOReg data is not defined//////") << keypad;
    EXPECT_EQ(g_MacroMap["IORegC"], ";//////IORegC data is not defined//////") << keypad;
    EXPECT_EQ(g_MacroMap["ROW_SCAN_LINE"], "#define ROW_SCAN_LINE 0") << keypad;
  }
}

TEST_F(KeySources, TheVssRowIsARowInUse) {
  // Columns alone are a keypad when their keys are tied to VSS.
  const CKeyLineSet lines = Lines(kKeypadMatrix, 2, {"PA0", "PA1"});
  doc.Keypad = kKeypadMatrix;
  doc.VssRow = 1;
  stGeneralKeySources input;
  input.lines = &lines;
  input.slots = &slots.All();
  testsupport::CMessageRecorder boxes;
  ASSERT_TRUE(GenerateGeneralKeySources(doc, input, kTemplates));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(g_MacroMap["ROW_SCAN_LINE"], "#define ROW_SCAN_LINE 1");
  EXPECT_EQ(g_MacroMap["ROWVSS"], "#define ROWVSS 1");
}

TEST_F(KeySources, TheTouchChipsKeysAreCheckedFirst) {
  // The touch check shows its own message; nothing is written after it.
  stGeneralKeySources input;
  input.touch = true;
  input.slots = &slots.All();
  int checks = 0;
  input.checkTouchKeys = [&checks] { return ++checks > 1; };
  testsupport::CMessageRecorder boxes;
  EXPECT_EQ(GenerateGeneralKeySources(doc, input, kTemplates).kind, stKeyGenerationResult::kRefused);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(wxFileExists(WorkFile(kKeyTableFile)));
  EXPECT_TRUE(GenerateGeneralKeySources(doc, input, kTemplates));
  EXPECT_EQ(checks, 2);
}

TEST_F(KeySources, SavedKeysComeFromTheGridRows) {
  doc.AddKeyValue(0x99, "Stale");
  const std::vector<stSavedKeyRow> rows = {
      {"0x45", "Power"}, {"46H", "Mute"}, {"", "No code"}, {"16", "Ten"}, {"0x145", "Power 2"},
  };
  const KeyNameMap names = CollectKeyCodes(doc, rows);
  ASSERT_EQ(doc.GetKeyValueCount(), 4u);
  EXPECT_EQ(doc.KeyValues()[1].code, 0x46);
  EXPECT_EQ(doc.KeyValues()[2].code, 16);
  EXPECT_EQ(doc.KeyValues()[3].code, 0x145);
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(names.at(0x45), "Power");  // 0x145 names no entry
  EXPECT_EQ(names.at(0x46), "Mute");
  EXPECT_EQ(names.at(0x10), "Ten");
}

TEST_F(KeySources, ACodeTooWideStopsWithOneMessageNamingTheKeyAndNoFiles) {
  const CKeyLineSet lines = Lines(kKeypadStep, 2, {"PA0", "PA1"});
  slots.Set(0, 0x100);
  stGeneralKeySources input;
  input.lines = &lines;
  input.shape.lines = 2;
  input.shape.active = 2;
  input.slots = &slots.All();
  ASSERT_TRUE(platform::WriteFileAtomically(WorkFile(kKeyTableFile), "old table"));
  testsupport::CMessageRecorder boxes;
  const stKeyGenerationResult result = GenerateGeneralKeySources(doc, input, kTemplates);
  EXPECT_EQ(result.kind, stKeyGenerationResult::kTableFailed);
  EXPECT_EQ(result.file, WorkFile(kKeyTableFile));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(
      boxes.boxes[0].text,
      "Key S0 holds the code 100H, wider than the command's 8 bits: key codes must lie between 0 and FFH.");
  EXPECT_FALSE(wxFileExists(WorkFile(kKeyTableFile)));
  EXPECT_FALSE(wxFileExists(WorkFile(kKeyMappingFile)));
}

TEST_F(KeySources, AMissingTemplateStopsNamingItsFileAndKeepsWhatEarlierPagesWrote) {
  testsupport::TempDir templates;
  ASSERT_TRUE(
      wxCopyFile(platform::JoinPath(kTemplates, "Key_Mapping.temp"), templates.File("Key_Mapping.temp")));
  ASSERT_TRUE(platform::WriteFileAtomically(WorkFile("IR_Standard.inc"), "#define ADDRESS 45H\r\n"));
  const CKeyLineSet lines = Lines(kKeypadStep, 2, {"PA0"});
  stGeneralKeySources input;
  input.lines = &lines;
  input.slots = &slots.All();
  testsupport::CMessageRecorder boxes;
  const stKeyGenerationResult result = GenerateGeneralKeySources(doc, input, templates.Path());
  EXPECT_EQ(result.kind, stKeyGenerationResult::kTemplateFailed);
  EXPECT_EQ(result.file, WorkFile(kDrivingFile));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.Find(WorkFile(kDrivingFile)), wxNOT_FOUND) << boxes.boxes[0].text;
  EXPECT_NE(boxes.boxes[0].text.Find("Driving.temp"), wxNOT_FOUND) << boxes.boxes[0].text;
  EXPECT_FALSE(wxFileExists(WorkFile(kDrivingFile)));
  EXPECT_TRUE(wxFileExists(WorkFile(kKeyMappingFile)));
  EXPECT_EQ(ReadText(WorkFile("IR_Standard.inc")), "#define ADDRESS 45H\r\n");
}

TEST_F(KeySources, KeyNamesInTheTableSurviveTheFrameworkPreprocessor) {
  // Names holding the directive words would open, close or switch a
  // condition in an ".asm" file, or add a define.
  const std::vector<stSavedKeyRow> rows = {
      {"1", "WIFI"},  {"2", "SHIFT"}, {"3", "ELSE_KEY"},
      {"4", "ENDIF"}, {"5", "IFDEF"}, {"6", "#define ROWVSS 1"},
      {"7", "Power"},
  };
  const CKeyLineSet lines = Lines(kKeypadStep, 4, {"PA0", "PA1", "PA2", "PA3"});
  for (int cell = 0; cell < 7; ++cell) slots.Set(cell, cell + 1);
  slots.Set(9, 7);  // the last row: after the entries that hold the names
  stGeneralKeySources input;
  input.lines = &lines;
  input.shape.lines = 4;
  input.shape.active = 4;
  input.slots = &slots.All();
  input.savedKeyRows = &rows;
  ASSERT_TRUE(GenerateGeneralKeySources(doc, input, kTemplates));
  const std::string table = ReadText(WorkFile(kKeyTableFile));
  EXPECT_NE(table.find("0:WIfI  |  1:SHIfT  |  2:ELSe_KEY  |  3:ENDIf  |  4:IfDEF  |  5:#definE ROWVSS 1"),
            std::string::npos)
      << table;
  ASSERT_TRUE(doc.PreprocessFramework(work.Path()));
  // Every line stays; only the blanks at the very end of the file may go.
  const auto trimmed = [](const std::string& text) {
    return text.substr(0, text.find_last_not_of(" \r\n") + 1);
  };
  const std::string after = ReadText(WorkFile(kKeyTableFile));
  EXPECT_EQ(trimmed(after), trimmed(table));
  EXPECT_NE(after.find("//\t1:Power"), std::string::npos);
  EXPECT_NE(after.find("KEY_COMMAND_TABLE\tENDP"), std::string::npos);
}

TEST(KeySourceNames, ControlPinsAndTemplateNames) {
  EXPECT_EQ(ControlPinName("PA0", "C"), "PAC0");
  EXPECT_EQ(ControlPinName("PB12", "C"), "PBC12");
  EXPECT_EQ(ControlPinName("", "C"), "");
  EXPECT_EQ(KeyTemplateName("Key_Mapping.inc"), "Key_Mapping.temp");
  EXPECT_EQ(KeyTemplateName("Driving.inc"), "Driving.temp");
}

// --- An LCD remote's key header (the key page's CheckAndApply): the macros of
// the options, the key pins in register-bit form, the REM pin, the IR output
// as the diagram draws it and the backlight, the mode's last place and the
// data processing, the header against a file written by hand, and each
// refusal with its message and no header.

const char kHeaderTemplate[] =
    "$PressAndHold$\r\n"
    "$FUNC_2KEYS_SIMO$\r\n"
    "$KeyMatrix$\r\n"
    "$VSSLINE$\r\n"
    "$IOReg$\r\n"
    "$IORegC$\r\n"
    "#define REM_PIN $REM_PIN$\r\n"
    "#define REM $P_REM$ $P_REM_C$ $REM_HL$\r\n"
    "#define BL $FUNC_BACKLIGHT$ $P_BACKLIGHT$ $P_BACKLIGHT_C$\r\n"
    "$OpenFunc$\r\n"
    "$Mode_Count$\r\n"
    "$FS_DATA$\r\n";

class LcdKeyHeader : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
    state.Macros().clear();
    state.FuncRecords().Clear();
    doc.TempFolder = work.Path();
    doc.RemoteType = kRemoteLcdStandard;
    doc.McuName = "QK52A150";
    doc.RemPinIndex = 2;
    ASSERT_TRUE(wxMkdir(protocols.File("Custom")));
    platform::ClearProfileCache();
    platform::WriteProfileString(KeyConfig(), "FileName", "Name", "STD_LCD_Key.h");
    for (const char* name : {"STD_LCD_Key.temp", "LCD_Key.temp"})
      ASSERT_TRUE(platform::WriteFileBytes(templates.File(name), kHeaderTemplate));
    input.lines = &lines;
    input.writeKeyActions = [this] {
      ++actionRuns;
      g_MacroMap["OpenFunc"] = "#define FUNC_ON_CLICK_ACTION_0 FUNC_POWER_OFF();\r\n";
      return actionsWritten;
    };
  }
  void TearDown() override { doc.TempFolder.clear(); }

  // What each refusal case starts from: a header that can be made.
  void SetUpCase() {
    doc.RemPinIndex = 2;
    input.led = {};
    lines = Lines(kKeypadMatrix, 3, {"PA0", "", "PA2", "PB0", "Pb1"});
    actionsWritten = true;
    boxes.boxes.clear();
    platform::WriteProfileString(KeyConfig(), "FileName", "Name", "STD_LCD_Key.h");
    ASSERT_TRUE(platform::WriteFileBytes(templates.File("STD_LCD_Key.temp"), kHeaderTemplate));
    if (wxFileExists(work.File("LCD_Key.h"))) wxRemoveFile(work.File("LCD_Key.h"));
  }

  wxString KeyConfig() const { return protocols.File("Custom/KeyConfig.ini"); }
  stKeyGenerationResult Generate() {
    return GenerateLcdKeySources(doc, input, templates.Path(), protocols.Path());
  }

  testsupport::TempDir work;
  testsupport::TempDir templates;
  testsupport::TempDir protocols;
  testsupport::CMessageRecorder boxes;
  CDocManage doc;
  CKeyLineSet lines = Lines(kKeypadMatrix, 3, {"PA0", "", "PA2", "PB0", "Pb1"});
  stLcdKeySources input;
  int actionRuns = 0;
  bool actionsWritten = true;
};

TEST_F(LcdKeyHeader, AStandardRemotesMatrixGivesTheHeaderWrittenByHand) {
  doc.Keypad = kKeypadMatrix;
  doc.PressAndHold = 1;
  doc.DataProcessFirst = 17;
  doc.DataProcessCount = 2;
  doc.RemPinText = "PB3";
  doc.RemDrv = 0;
  stFuncRecord mode;
  mode.Name = "IDS_MODE";
  mode.Data.resize(5);
  state.FuncRecords().StoreFuncRecord(1, mode);
  stFuncRecord user;
  user.ProcessMethod = 3;
  state.FuncRecords().StoreFuncRecord(17, user);  // 18 has no record: a new record's method
  input.led = {1, "PC3"};
  const stKeyGenerationResult result = Generate();
  ASSERT_TRUE(result) << result.message;
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(actionRuns, 1);
  // The part of the name after its first "_".
  EXPECT_FALSE(wxFileExists(work.File("STD_LCD_Key.h")));
  EXPECT_TRUE(testsupport::FileMatchesGolden(work.File("LCD_Key.h"), Golden("lcd_standard_LCD_Key.h")));
}

// The mode key's last place is the mode function's values less one, however many it has (every
// example has five): the first record named "IDS_MODE" in the store, in any case, gives it.
TEST_F(LcdKeyHeader, TheModeKeysLastPlaceFollowsTheModeFunctionsValues) {
  for (const std::size_t values : {1u, 3u, 8u}) {
    state.FuncRecords().Clear();
    stFuncRecord mode;
    mode.Name = "Ids_Mode";
    mode.Data.resize(values);
    state.FuncRecords().StoreFuncRecord(4, mode);
    stFuncRecord later = mode;
    later.Name = "IDS_MODE";
    later.Data.resize(values + 2);
    state.FuncRecords().StoreFuncRecord(9, later);
    ASSERT_TRUE(Generate());
    EXPECT_EQ(g_MacroMap["Mode_Count"].utf8_string(),
              "#define\tMODE_SWITCH_MAX\t\t" + std::to_string(values - 1))
        << values << " values";
  }
}

TEST_F(LcdKeyHeader, ASimpleRemotesStepKeypadAndTheTouchChip) {
  doc.RemoteType = kRemoteLcdSimple;
  doc.RemPinIndex = -1;  // an LCD simple remote chooses no REM pin
  doc.RemPinText.clear();
  doc.RemDrv = 1;
  doc.McuName = "QK52A140";
  doc.PackageName = "48 LQFP";
  doc.VssRow = 1;
  platform::WriteProfileString(KeyConfig(), "FileName", "Name", "LCD_Key.h");
  lines = Lines(kKeypadStep, 4, {"PA0", "pa1"});
  input.led = {2, "PB1"};  // the third state drives nothing but keeps its pin
  ASSERT_TRUE(Generate());
  EXPECT_TRUE(wxFileExists(work.File("LCD_Key.h")));
  EXPECT_EQ(g_MacroMap["IOReg"], "#define KEY0 _pa0\r\n#define KEY1 _pa1\r\n");
  EXPECT_EQ(g_MacroMap["IORegC"], "#define KEY0C _pac0\r\n#define KEY1C _pac1\r\n");
  EXPECT_EQ(g_MacroMap["VSSLINE"], "#define VSSLINE\t\t\t\t\t1");
  EXPECT_EQ(g_MacroMap["REM_PIN"], "-1");
  EXPECT_EQ(g_MacroMap["FUNC_BACKLIGHT"], "0");
  EXPECT_EQ(g_MacroMap["P_BACKLIGHT_C"], "_pbc1");
  // The IR output: the IR driver's pin of the package, drawn with REMDRV.
  EXPECT_EQ(g_MacroMap["P_REM"], "_pb3");
  EXPECT_EQ(g_MacroMap["P_REM_C"], "_pbc3");
  EXPECT_EQ(g_MacroMap["REM_HL"], "0");
  EXPECT_EQ(g_MacroMap["Mode_Count"], "#define\tMODE_SWITCH_MAX\t\t-1");
  EXPECT_EQ(g_MacroMap["FS_DATA"], "//////Data Process is not defined//////");

  // The touch chip: its keys are checked in place of the lines, and it has no VSS line.
  input.touch = true;
  input.checkTouchKeys = [] { return true; };
  input.led = {0, ""};
  lines = Lines(kKeypadStep, 8, {});
  ASSERT_TRUE(Generate());
  EXPECT_EQ(g_MacroMap["VSSLINE"], ";/////VSSLINE data is not defined///////");
  EXPECT_EQ(g_MacroMap["IOReg"], ";/////IOReg data is not defined///////");
  // No earlier run's pin lingers: the header read them as nothing.
  EXPECT_EQ(g_MacroMap["P_BACKLIGHT"], "");
  EXPECT_EQ(g_MacroMap["P_BACKLIGHT_C"], "");
  EXPECT_NE(ReadText(work.File("LCD_Key.h")).find("#define BL 0 0 0\r\n"), std::string::npos);
}

TEST_F(LcdKeyHeader, RefusalsShowTheirMessageAndWriteNoHeader) {
  struct stCase {
    const char* what;
    std::function<void()> change;
    wxString message;
    stKeyGenerationResult::Kind kind;
  } const cases[] = {
      {"no REM pin", [this] { doc.RemPinIndex = -1; }, GetLangText("IDS_NO_SEL_REM"),
       stKeyGenerationResult::kRefused},
      {"a backlight without its pin",
       [this] {
         input.led = {1, ""};
       },
       GetLangText("IDS_NO_SEL_BACKLIGHT"), stKeyGenerationResult::kRefused},
      {"no key lines", [this] { lines = Lines(kKeypadMatrix, 3, {"PA0"}); },
       GetLangText("IDS_NO_CONFIG_ROWCOL_PORT"), stKeyGenerationResult::kRefused},
      {"no header named", [this] { platform::WriteProfileString(KeyConfig(), "FileName", "Name", ""); },
       platform::FormatText(GetLangText("IDS_FILE_NAME_MISSING"), KeyConfig(), "Name"),
       stKeyGenerationResult::kNoFileName},
      {"no template", [this] { wxRemoveFile(templates.File("STD_LCD_Key.temp")); },
       platform::FormatText(GetLangText("IDS_KEY_TEMPLATE_FAILED"), work.File("LCD_Key.h"),
                            templates.File("STD_LCD_Key.temp")),
       stKeyGenerationResult::kTemplateFailed},
      {"key actions refused", [this] { actionsWritten = false; }, wxString(),
       stKeyGenerationResult::kRefused},
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpCase();
    c.change();
    const stKeyGenerationResult result = Generate();
    EXPECT_EQ(result.kind, c.kind);
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.message);
    }
    EXPECT_FALSE(wxFileExists(work.File("LCD_Key.h")));
  }
}

TEST_F(LcdKeyHeader, AChipThatDrivesWithRemdrvIsNotAskedForARemPin) {
  doc.McuName = "qk37a0660";
  doc.RemPinIndex = -1;
  EXPECT_TRUE(Generate());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(LcdKeyHeaderName(kRemoteLcdStandard, "KEY.h"), "KEY.h");
  EXPECT_EQ(LcdKeyHeaderName(kRemoteLcdSimple, "STD_LCD_Key.h"), "STD_LCD_Key.h");
}

// The touch chip's key header from the install's template: the sensitivity,
// the frequency, a line for every touch key's use and threshold (32 for a key
// not in use, the text as typed for one in use) and the actions of the touch
// keys in use only, each under its key's number less one.
class TouchKeyHeader : public LcdKeyHeader {
 protected:
  void SetUp() override {
    LcdKeyHeader::SetUp();
    doc.RemoteType = kRemoteLcdSimple;
    doc.McuName = "QK37B0640";
    doc.PackageName = "32 QFN";
    doc.RemPinIndex = -1;
    doc.RemDrv = 1;
    doc.TouchFrequency = 1;
    platform::WriteProfileString(KeyConfig(), "FileName", "Name", "LCD_Key.h");
    lines = Lines(kKeypadStep, 8, {});
    input.touch = true;
    input.checkTouchKeys = [] { return true; };
    input.led = {1, "PB2"};
    actions.touch = true;
    actions.highSensitivity = true;
    actions.touchFrequency = doc.TouchFrequency;
    actions.touchKeys.resize(8);
    actions.touchKeys[0] = {true, "40"};
    actions.touchKeys[2] = {true, "7"};
    actions.touchKeys[6] = {false, "55"};  // a key not in use keeps 32 whatever its box holds
    actions.appendKeyActions = [this](int reference, int number, KeyActionLists& lists) {
      appended.push_back(reference);
      static const char* const kNames[] = {"ON_CLICK", "OFF_CLICK",     "ON_HOLD",
                                           "OFF_HOLD", "ON_2KEYS_SIMO", "OFF_2KEYS_SIMO"};
      for (int i = 0; i < kKeyActionLists; ++i)
        lists[static_cast<std::size_t>(i)].push_back(
            wxString::Format("#define FUNC_%s_ACTION_%d ", kNames[i], number));
      if (reference == 0) lists[0].back() += "FUNC_POWER_OFF();";
      return refuseKey != reference;
    };
    actions.addRangeMacros = [](CStringMap& macros) {
      for (const char* prefix : {"POWER", "MODE", "TEMP", "FAN"}) {
        macros[wxString(prefix) + "_START_POS"] = "0";
        macros[wxString(prefix) + "_END_POS"] = "1";
        macros[wxString(prefix) + "_END_POS_~DESCRIPTION"] = "0:Off,1:On";
        macros[wxString(prefix) + "_MODE_MASK"] = "0b00000000";
      }
    };
    input.writeKeyActions = [this] { return WriteKeyActionDefines(g_MacroMap, actions); };
  }

  stKeyActionInput actions;
  std::vector<int> appended;
  int refuseKey = -1;
};

TEST_F(TouchKeyHeader, HoldsTheTouchDefinesOfTheHeaderWrittenByHand) {
  const stKeyGenerationResult result = GenerateLcdKeySources(doc, input, kTemplates, protocols.Path());
  ASSERT_TRUE(result) << result.message;
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(appended, (std::vector<int>{0, 2}));
  EXPECT_TRUE(testsupport::FileMatchesGolden(work.File("LCD_Key.h"), Golden("touch_LCD_Key.h")));
}

TEST_F(TouchKeyHeader, OffTheTouchChipTheTouchMacrosAreEmptyLinesAndTheKeysInUseTakeTheActions) {
  actions.touch = false;
  actions.keys = {{0x0100, 0}, {0x0200, 1}};
  ASSERT_TRUE(WriteKeyActionDefines(g_MacroMap, actions));
  EXPECT_EQ(appended, (std::vector<int>{0x0100, 0x0200}));
  for (const char* name : {"HIGH_SENSITIVE", "TouchFrequency", "TouchKeyEnable", "KeyThreshold"})
    EXPECT_EQ(g_MacroMap[name], "\r\n") << name;
  EXPECT_EQ(g_MacroMap["CloseFunc"],
            "#define FUNC_OFF_CLICK_ACTION_0 \r\n#define FUNC_OFF_CLICK_ACTION_1 \r\n");
  EXPECT_EQ(g_MacroMap["MODE_END_POS"], "1");

  // No key in use: each action macro is its comment line.
  actions.keys.clear();
  ASSERT_TRUE(WriteKeyActionDefines(g_MacroMap, actions));
  EXPECT_EQ(g_MacroMap["HOLD_CloseFunc"], ";/////HOLD_CloseFunc data is not defined///////");
}

TEST_F(TouchKeyHeader, ARefusedKeyLeavesTheTableAsItWas) {
  g_MacroMap["OpenFunc"] = "earlier";
  refuseKey = 2;
  EXPECT_FALSE(WriteKeyActionDefines(g_MacroMap, actions));
  EXPECT_EQ(g_MacroMap["OpenFunc"], "earlier");
  EXPECT_EQ(g_MacroMap.count("HIGH_SENSITIVE"), 0u);
  EXPECT_EQ(g_MacroMap.count("MODE_START_POS"), 0u);
}

}  // namespace
