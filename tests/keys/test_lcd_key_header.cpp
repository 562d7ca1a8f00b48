// An LCD remote's key header (the key page's CheckAndApply): the macros of
// the options, the key pins in register-bit form, the REM pin and the
// backlight, the data processing, the header against a file written by
// hand, and each refusal with its message and no header.
#include "keys/KeySourceGeneration.h"

#include "core/AppContext.h"
#include "core/ExprEngine.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "MessageRecorder.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

// Folder of the hand-written headers; the first test compares the generated header with one of
// them byte for byte.
const wxString kExpected = wxString(OLV_SOURCE_DIR) + "/tests/fixtures/keys/sources/";

// Every line ends in CRLF and each $NAME$ is filled from the macro of that name. The three
// backlight macros share the BL line so the touch-chip check can find them together in the written
// header.
const char kHeaderTemplate[] =
    "$PressAndHold$\r\n"
    "$FUNC_2KEYS_SIMO$\r\n"
    "$KeyMatrix$\r\n"
    "$VSSLINE$\r\n"
    "$IOReg$\r\n"
    "$IORegC$\r\n"
    "#define REM_PIN $REM_PIN$\r\n"
    "#define BL $FUNC_BACKLIGHT$ $P_BACKLIGHT$ $P_BACKLIGHT_C$\r\n"
    "$OpenFunc$\r\n"
    "$Mode_Count$\r\n"
    "$FS_DATA$\r\n";

// Reads raw bytes, so CRLF endings and every character take part in the comparison.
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

class LcdKeyHeader : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  // Loaded once for the whole suite, since every test here runs the generation.
  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = state.App().defaultLangSection = "1252";
    // Macros and function records are cleared so no earlier test's values reach this one's header.
    state.Macros().clear();
    state.FuncRecords().Clear();
    doc.TempFolder = work.Path();
    doc.RemoteType = kRemoteLcdStandard;
    doc.McuName = "QK52A150";
    // Index 2 chooses a REM pin; with -1 a standard remote on this chip is refused with
    // IDS_NO_SEL_REM.
    doc.RemPinIndex = 2;
    // KeyConfig.ini lives in Custom under the protocol folder, so the folder must exist before the
    // profile is written.
    ASSERT_TRUE(wxMkdir(protocols.File("Custom")));
    // Clearing the profile cache makes the next read see the KeyConfig.ini written below, not a
    // copy left by an earlier test.
    platform::ClearProfileCache();
    platform::WriteProfileString(KeyConfig(), "FileName", "Name", "STD_LCD_Key.h");
    // Both template names are written because the configured name differs between tests.
    for (const char* name : {"STD_LCD_Key.temp", "LCD_Key.temp"})
      ASSERT_TRUE(platform::WriteFileBytes(templates.File(name), kHeaderTemplate));
    input.lines = &lines;
    // Counts its runs and sets OpenFunc the way the key-action step would. It returns
    // actionsWritten so one refusal case can make this step fail.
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
    // Removing the last case's header means the final check in the loop only sees what this case
    // wrote.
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
  // Only the "key actions refused" case sets this to false.
  bool actionsWritten = true;
};

TEST_F(LcdKeyHeader, AStandardRemotesMatrixGivesTheHeaderWrittenByHand) {
  doc.Keypad = kKeypadMatrix;
  doc.PressAndHold = 1;
  doc.DataProcessFirst = 17;
  doc.DataProcessCount = 2;
  stFuncRecord mode;
  mode.Name = "IDS_MODE";
  mode.Data.resize(5);
  // Record 1 is the mode record with five data entries. DataProcessFirst 17 with count 2 covers
  // records 17 and 18.
  state.FuncRecords().StoreFuncRecord(1, mode);
  stFuncRecord user;
  user.ProcessMethod = 3;
  state.FuncRecords().StoreFuncRecord(17, user);  // 18 has no record: a new record's method
  // Backlight state 1 on pin PC3.
  input.led = {1, "PC3"};
  const stKeyGenerationResult result = Generate();
  ASSERT_TRUE(result) << result.message;
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(actionRuns, 1);
  // The part of the name after its first "_".
  EXPECT_FALSE(wxFileExists(work.File("STD_LCD_Key.h")));
  // The name configured is STD_LCD_Key.h, but the header is written as LCD_Key.h.
  EXPECT_EQ(ReadText(work.File("LCD_Key.h")), ReadText(kExpected + "lcd_standard_LCD_Key.h"));
}

TEST_F(LcdKeyHeader, ASimpleRemotesStepKeypadAndTheTouchChip) {
  doc.RemoteType = kRemoteLcdSimple;
  doc.RemPinIndex = -1;  // an LCD simple remote chooses no REM pin
  doc.VssRow = 1;
  platform::WriteProfileString(KeyConfig(), "FileName", "Name", "LCD_Key.h");
  lines = Lines(kKeypadStep, 4, {"PA0", "pa1"});
  input.led = {2, "PB1"};  // the third state drives nothing but keeps its pin
  ASSERT_TRUE(Generate());
  EXPECT_TRUE(wxFileExists(work.File("LCD_Key.h")));
  // Each pin is lowercased and prefixed with "_", and the C form inserts "c" after the port
  // letter: "PA0" gives _pa0 and _pac0, and "pa1" gives _pa1 and _pac1.
  EXPECT_EQ(g_MacroMap["IOReg"], "#define KEY0 _pa0\r\n#define KEY1 _pa1\r\n");
  EXPECT_EQ(g_MacroMap["IORegC"], "#define KEY0C _pac0\r\n#define KEY1C _pac1\r\n");
  EXPECT_EQ(g_MacroMap["VSSLINE"], "#define VSSLINE\t\t\t\t\t1");
  EXPECT_EQ(g_MacroMap["REM_PIN"], "-1");
  EXPECT_EQ(g_MacroMap["FUNC_BACKLIGHT"], "0");
  EXPECT_EQ(g_MacroMap["P_BACKLIGHT_C"], "_pbc1");
  // With no mode record stored, the count macro is -1.
  EXPECT_EQ(g_MacroMap["Mode_Count"], "#define\tMODE_SWITCH_MAX\t\t-1");
  EXPECT_EQ(g_MacroMap["FS_DATA"], "//////Data Process is not defined//////");

  // The touch chip: its keys are checked in place of the lines, and it has no VSS line.
  input.touch = true;
  // The touch-key check passes, so the empty line set below is not refused.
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

// Each case starts from SetUpCase's good set-up, changes one thing, and expects its result kind,
// its one message box (or none) and no LCD_Key.h.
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
    // An empty message marks the refusal that shows no box, the one made by the failing key-action
    // step.
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.boxes.empty());
    } else {
      // A wrong box count ends the test here, so later cases do not run on a confused recorder.
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.message);
    }
    EXPECT_FALSE(wxFileExists(work.File("LCD_Key.h")));
  }
}

// A lowercase MCU name is accepted. This chip drives through REMDRV, so no REM index is needed and
// no box is shown.
TEST_F(LcdKeyHeader, AChipThatDrivesWithRemdrvIsNotAskedForARemPin) {
  doc.McuName = "qk37a0660";
  doc.RemPinIndex = -1;
  EXPECT_TRUE(Generate());
  EXPECT_TRUE(boxes.boxes.empty());
  // A standard remote's header name keeps what follows its first "_". "KEY.h" has none and stays
  // as it is, while a simple remote keeps "STD_LCD_Key.h" unchanged.
  EXPECT_EQ(LcdKeyHeaderName(kRemoteLcdStandard, "KEY.h"), "KEY.h");
  EXPECT_EQ(LcdKeyHeaderName(kRemoteLcdSimple, "STD_LCD_Key.h"), "STD_LCD_Key.h");
}

}  // namespace
