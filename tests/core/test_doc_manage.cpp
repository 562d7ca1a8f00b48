/*
 * Tests of CDocManage, the project document. They create a project file and open it back, and they
 * check the name, folder, chip and package validators together with the message boxes those
 * validators raise. They check that only bare names from the install's chip list are read, and
 * that section writes fill the numeric fields. They also cover the rules Reset follows when it
 * clears or keeps values, and the byte layout of key records. The DocTest fixture points the
 * install paths at the source tree's install folder and selects a language section before each
 * test. Its recorder captures each box's text and answers boxes with the replies a test queues in
 * boxes.answers.
 */
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/FileHelpers.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "DocParamAccess.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <memory>

namespace {

// Members are built in declaration order, so state comes before the temporary folder and the
// recorder, and they are destroyed in reverse.
class DocTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    // Chip definitions such as QK37A0640 and QK21A0510 are looked up under this install folder, so
    // every chip name used below must exist there.
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = "1252";
  }

  testsupport::TempDir dir;
  testsupport::CMessageRecorder boxes;
};

TEST_F(DocTest, CreatedProjectOpensWithTheSameFields) {
  CDocManage doc;
  ASSERT_TRUE(doc.CheckProjectName("Remote1"));
  ASSERT_TRUE(doc.CheckProjectPath(dir.Path(), false));
  ASSERT_TRUE(doc.CheckMcu("QK37A0640"));
  ASSERT_TRUE(doc.CheckPackage("20SSOP"));
  doc.RemoteType = 2;
  doc.ProtocolType = 0;
  // The name, folder, MCU and package must already have passed their checks. The file is named
  // after the project and placed in the chosen folder, as the next line expects.
  ASSERT_TRUE(doc.CreateProjectFile(true, true));
  EXPECT_EQ(doc.GetProjectFilePath(), dir.File("Remote1.lmirprj"));

  const std::string bytes = testsupport::ReadBytes(doc.GetProjectFilePath());
  ASSERT_GE(bytes.size(), 2u);
  // The file starts with the UTF-16 little-endian byte-order mark.
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  // The expected list fixes both which keys exist and their order, so adding or moving a key in
  // [Project] breaks this test.
  EXPECT_EQ(
      platform::ReadProfileKeys(doc.GetProjectFilePath(), "Project"),
      (std::vector<wxString>{"Name", "Folder", "MCU", "Package", "RemoteType", "ProtocolType", "Volt"}));

  // Key settings that the key page would have written, in the forms it may use.
  const wxString file = doc.GetProjectFilePath();
  // Each value uses a different text form on purpose. "0x2" is read as 2, and "1, 0,1h", with its
  // blank and trailing h, still yields 1, 0, 1.
  platform::WriteProfileString(file, "KeyConfig", "Package", "24SSOP");
  platform::WriteProfileString(file, "KeyConfig", "Keypad", "1");
  platform::WriteProfileString(file, "KeyConfig", "Touch Frequency", "0x2");
  platform::WriteProfileString(file, "KeyConfig", "Button State", "0");
  platform::WriteProfileString(file, "KeyConfig", "TouchKey", "1, 0,1h");

  CDocManage opened;
  ASSERT_TRUE(opened.OpenProject(file));
  // A complete project opens without any box.
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(opened.ProjectName, "Remote1");
  EXPECT_EQ(opened.GetProjectFolder(), dir.Path());
  EXPECT_EQ(opened.GetMcuName(), "QK37A0640");
  EXPECT_EQ(opened.GetPackageName(), "24SSOP");  // [KeyConfig] Package wins
  EXPECT_EQ(opened.RemoteType, 2);
  EXPECT_EQ(opened.ProtocolType, 0);
  // LeadCodeOn was never written to the file, so 1 is the value the opening itself leaves there.
  EXPECT_EQ(opened.LeadCodeOn, 1);
  EXPECT_EQ(opened.Keypad, 1);
  EXPECT_EQ(opened.TouchFrequency, 2);
  EXPECT_EQ(opened.ButtonState, 0);
  EXPECT_EQ(opened.LcdButtonState, 1);  // absent: untouched
  // TouchKey gave only three entries, so the remaining five are expected to be zero.
  const std::int32_t touch[8] = {1, 0, 1, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(opened.TouchKey[i], touch[i]) << i;
  EXPECT_EQ(opened.GetProjectFilePath(), file);
}

TEST_F(DocTest, OpeningChecksPathAndFields) {
  CDocManage doc;
  // A path without a folder separator, or without the project extension, is refused before any box
  // is shown.
  EXPECT_FALSE(doc.OpenProject("noseparator.lmirprj"));
  EXPECT_FALSE(doc.OpenProject(dir.File("noextension")));
  EXPECT_TRUE(boxes.boxes.empty());

  const wxString file = dir.File("p.lmirprj");
  // Only the MCU key is written here; the project name is taken from the file name "p".
  platform::WriteProfileString(file, "Project", "MCU", "QK21A0510");
  EXPECT_FALSE(doc.OpenProject(file));  // no package
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Please choose a package.");
  EXPECT_EQ(doc.ProjectName, "p");  // stored before the failing step
  // An empty [KeyConfig] Package is written to show that an empty override leaves the [Project]
  // package in place.
  platform::WriteProfileString(file, "KeyConfig", "Package", "");
  platform::WriteProfileString(file, "Project", "Package", "8SOP");
  ASSERT_TRUE(doc.OpenProject(file));
  EXPECT_EQ(doc.GetPackageName(), "8SOP");  // an empty [KeyConfig] Package does not replace it
}

TEST_F(DocTest, ValidatorsAskAndReport) {
  CDocManage doc;
  // The empty name raises box 0, and the loop below compares the blank names against that same
  // text.
  EXPECT_FALSE(doc.CheckProjectName(""));
  EXPECT_FALSE(doc.CheckProjectName("a:b"));
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "A project name cannot contain any of these characters:\n\\/:*?\"<>|");
  EXPECT_TRUE(doc.CheckProjectName("ok"));
  // Blanks alone are no name, as an empty one is.
  for (const char* blanks : {" ", "   ", " \t "}) {
    EXPECT_FALSE(doc.CheckProjectName(blanks)) << "'" << blanks << "'";
    EXPECT_EQ(boxes.boxes.back().text, boxes.boxes[0].text);
  }
  // Names of dots alone would name the folder itself, its parent or a hidden
  // file: the message says so, as they hold no invalid character.
  for (const char* dots : {".", "..", "..."}) {
    EXPECT_FALSE(doc.CheckProjectName(dots)) << dots;
    EXPECT_EQ(boxes.boxes.back().text,
              "A project name cannot consist of dots alone: \".\" and \"..\" stand for folders.");
  }
  // Failed checks leave the stored name alone: it is still "ok" from the last successful call.
  EXPECT_EQ(doc.ProjectName, "ok");
  EXPECT_TRUE(doc.CheckProjectName(" a b "));  // blanks beside other characters are the user's choice
  EXPECT_TRUE(doc.CheckProjectName("v1.2"));   // dots beside other characters are fine
  ASSERT_TRUE(doc.CheckProjectName("ok"));

  // Cancel at the prompt for a missing folder refuses the path and creates nothing, even though
  // the path is two levels deep.
  boxes.answers = {platform::kIdCancel};
  EXPECT_FALSE(doc.CheckProjectPath(dir.File("new/deeper"), false));
  EXPECT_FALSE(wxFileName::DirExists(dir.File("new")));
  boxes.answers = {platform::kIdOk};
  // With true, the stored project name "ok" is added to the path, so "new/" becomes "new/ok", and
  // that folder is created.
  EXPECT_TRUE(doc.CheckProjectPath(dir.File("new/"), true));  // the name is appended
  EXPECT_EQ(doc.GetProjectFolder(), dir.File("new/ok"));
  EXPECT_TRUE(wxFileName::DirExists(dir.File("new/ok")));
  // An empty folder and an empty MCU are both refused.
  EXPECT_FALSE(doc.CheckProjectPath("", false));
  EXPECT_FALSE(doc.CheckMcu(""));
}

TEST_F(DocTest, ExistingProjectIsReplacedOnlyOnOk) {
  CDocManage doc;
  doc.CheckProjectName("Same");
  doc.CheckProjectPath(dir.Path(), false);
  doc.CheckMcu("QK21A0510");
  doc.CheckPackage("8SOP");
  ASSERT_TRUE(doc.CreateProjectFile(true, true));
  // A key that CreateProjectFile never writes marks the old file, so the test can see whether it
  // was replaced.
  platform::WriteProfileString(doc.GetProjectFilePath(), "Custom", "Keep", "1");
  boxes.answers = {platform::kIdCancel};
  // With Cancel queued, the existing file is left as it was and the call returns false.
  EXPECT_FALSE(doc.CreateProjectFile(true, true));
  EXPECT_EQ(platform::ReadProfileString(doc.GetProjectFilePath(), "Custom", "Keep", ""), "1");
  // No answer is queued this time, so the recorder replies OK and the file is created again
  // without the Custom key.
  ASSERT_TRUE(doc.CreateProjectFile(true, true));  // OK by default
  EXPECT_EQ(platform::ReadProfileString(doc.GetProjectFilePath(), "Custom", "Keep", ""), "");

  CDocManage empty;
  // With nothing set and false as the first argument, the call succeeds and no file path is
  // recorded.
  EXPECT_TRUE(empty.CreateProjectFile(false, true));
  EXPECT_EQ(empty.GetProjectFilePath(), "");
}

TEST_F(DocTest, LoadChipFindsTheChipAndPackage) {
  CDocManage doc;
  doc.CheckMcu("QK21B0510");
  doc.CheckPackage("16NSOP");
  // A successful load sets the global g_CurChipInfo to the chip that was named.
  ASSERT_TRUE(doc.LoadChip());
  ASSERT_NE(g_CurChipInfo, nullptr);
  EXPECT_EQ(g_CurChipInfo->name, "QK21B0510");
  // The package's return value is not checked. LoadChip is where a package missing from the chip's
  // definition is reported, with exactly one box.
  doc.CheckPackage("99PIN");
  EXPECT_FALSE(doc.LoadChip());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The package 99PIN is not defined for this chip.");
  doc.CheckMcu("QK99");
  EXPECT_FALSE(doc.LoadChip());
  EXPECT_EQ(boxes.boxes.back().text, "The chip definition of QK99 could not be loaded.");
}

// A project's MCU text became a path: "../../../elsewhere/QK52A150" read that
// folder's .afg (and the LCD page its .ini). Only a bare name of a chip of
// the install's own list for the project's kind is taken now.
TEST_F(DocTest, OnlyAChipOfTheInstallsListForTheKindIsRead) {
  // Each entry pairs an MCU text with whether it counts as a bare name. Separators of either kind,
  // a drive prefix, "..", an empty text and a leading blank are all refused.
  struct stName {
    const char* mcu;
    bool bare;
  };
  for (const stName& n :
       {stName{"QK52A150", true}, stName{"", false}, stName{"../QK52A150", false},
        stName{"IC/QK52A150", false}, stName{"IC\\QK52A150", false}, stName{"C:QK52A150", false},
        stName{"..", false}, stName{"QK..52", false}, stName{" QK52A150", false}})
    EXPECT_EQ(IsBareChipName(n.mcu), n.bare) << n.mcu;
  // The lookup is per remote type. QK21C0510 exists only for another kind, and a type of 7 finds
  // nothing at all.
  EXPECT_TRUE(IsInstalledChip(kRemoteLcdStandard, "QK52A150"));
  EXPECT_TRUE(IsInstalledChip(kRemoteLcdStandard, "qk52a150"));    // found in any case, as the chip file is
  EXPECT_FALSE(IsInstalledChip(kRemoteLcdStandard, "QK21C0510"));  // a chip of the General kind only
  EXPECT_FALSE(IsInstalledChip(7, "QK52A150"));

  // A chip folder beside the install, and projects that point into it.
  const wxString elsewhere = dir.File("elsewhere");
  // Real chip files are copied outside the install, so a path that reached them would load if it
  // were followed.
  ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
  for (const char* extension : {".afg", ".ini"})
    ASSERT_TRUE(wxCopyFile(
        platform::JoinPath(g_App.GetIcFolder(kRemoteLcdStandard), wxString("QK52A150") + extension),
        platform::JoinPath(elsewhere, wxString("QK52A150") + extension)));
  // One text climbs through many parents before the absolute temporary path; the other is that
  // absolute path itself. Both must be refused.
  const wxString relative = "../../../../../../../../../../.." + elsewhere + "/QK52A150";
  for (const wxString& mcu : {relative, elsewhere + "/QK52A150"}) {
    SCOPED_TRACE(mcu.ToStdString());
    const wxString file = dir.File("Remote.ovirprj");
    // The project is written through CProjectFile directly, so the MCU text skips every check that
    // CDocManage makes.
    ASSERT_TRUE(CProjectFile(file).CreateEmpty());
    projectfile::stProjectSection project;
    project.name = "Remote";
    project.folder = dir.Path();
    project.mcu = mcu;
    project.package = "52 LQFP";
    project.remoteType = kRemoteLcdStandard;
    ASSERT_TRUE(CProjectFile(file).WriteProject(project));
    EXPECT_FALSE(IsProjectChipInstalled(file));

    CDocManage doc;
    boxes.boxes.clear();
    EXPECT_FALSE(doc.OpenProject(file));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The single box names both the file and the MCU text, and McuName stays empty after the
    // refusal.
    EXPECT_EQ(boxes.boxes[0].text,
              file + "\nwas not opened: its MCU " + mcu + " is not supported by this program.");
    EXPECT_EQ(doc.McuName, "");

    // A name set past the check is not read either.
    doc.RemoteType = kRemoteLcdStandard;
    // Setting the fields directly gets past OpenProject's check, yet LoadChip refuses again and
    // leaves the global chip null.
    doc.McuName = mcu;
    doc.PackageName = "52 LQFP";
    state.CurChip() = nullptr;
    EXPECT_FALSE(doc.LoadChip());
    EXPECT_EQ(g_CurChipInfo, nullptr);
    EXPECT_EQ(boxes.boxes.back().text, "The chip definition of " + mcu + " could not be loaded.");
  }
  const wxString file = dir.File("Remote.ovirprj");
  // IsProjectChipInstalled rejects only a named chip outside the list. An empty MCU and an unknown
  // remote type pass here and are left to the opening to report.
  platform::WriteProfileString(file, "Project", "MCU", "QK52A150");
  EXPECT_TRUE(IsProjectChipInstalled(file));
  platform::WriteProfileString(file, "Project", "MCU", "");
  EXPECT_TRUE(IsProjectChipInstalled(file));  // the opening says what is missing
  platform::WriteProfileString(file, "Project", "MCU", "QK52A150");
  platform::WriteProfileString(file, "Project", "RemoteType", "7");
  EXPECT_TRUE(IsProjectChipInstalled(file));  // the opening refuses the remote type
}

TEST(DocParams, SetParamFillsTheNumericFields) {
  CDocManage doc;
  // Each field write also stores its numeric form; the expectations below trace each text to its
  // number.
  WriteSectionField(doc, &ModulationSection::frequency, "38");
  WriteSectionField(doc, &DataFormatSection::address, "0x1FE");
  WriteSectionField(doc, &ModulationSection::bootMark, "9000");
  WriteSectionField(doc, &ModulationSection::bootSpace, "4500");
  WriteSectionField(doc, &ModulationSection::bit0Mark, "560");
  WriteSectionField(doc, &ModulationSection::bit0Space, "565");
  WriteSectionField(doc, &ModulationSection::repeatPeriod, "108000");
  WriteSectionField(doc, &DataFormatSection::addressBits, "1F");
  WriteSectionField(doc, &DataFormatSection::commandBits, "8");
  WriteSectionField(doc, &DataFormatSection::constBits1, "0x10");
  WriteSectionField(doc, &DataFormatSection::constValue4, "0xBEEF");
  EXPECT_EQ(doc.Carrier, 38);
  EXPECT_EQ(doc.Address, 0x1FE);
  // The boot time packs two halves into one number: the space goes in the high 16 bits and the
  // mark in the low 16, so 4500 and 9000 give (4500 << 16) | 9000.
  EXPECT_EQ(doc.BootTime, (4500u << 16) | 9000u);
  EXPECT_EQ(doc.Bit0Time, (565u << 16) | 560u);
  EXPECT_EQ(doc.Bit0Mark(), 560);
  EXPECT_EQ(doc.Bit0Space(), 565);
  EXPECT_EQ(doc.RepeatPeriod, 108000u);
  // "1F" without a prefix reads as 31, and "0x1F" gives the same, so the bit count is read as
  // hexadecimal either way.
  EXPECT_EQ(doc.AddressBits, 31);
  WriteSectionField(doc, &DataFormatSection::addressBits, "0x1F");
  EXPECT_EQ(doc.AddressBits, 31);
  EXPECT_EQ(doc.CommandBits, 8);
  // The section's constBits1 and constValue4 land at indexes 0 and 3, so each index is one less
  // than the field's number.
  EXPECT_EQ(doc.ConstBits[0], 16);
  EXPECT_EQ(doc.ConstValue[3], 0xBEEF);
  WriteSectionField(doc, &ModulationSection::bootMark, "1");  // replaces only its own half
  EXPECT_EQ(doc.BootTime, (4500u << 16) | 1u);
  // kNone takes no text and reads back as empty.
  WriteSectionParam<ModulationSection>(doc, DocParam::kNone, "x");
  EXPECT_EQ(ReadSectionParam<ModulationSection>(doc, DocParam::kNone), "");
  // The text is kept exactly as written; only the numeric field holds the parsed value.
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).address, "0x1FE");
}

// Fills every field that a reset may touch with a marker value.
void Dirty(CDocManage& doc) {
  // Every parameter in the table gets the text "7", so a parameter that Reset empties reads back
  // as "".
  for (const stDocParamInfo& info : DocParamTable()) testsupport::SetParamText(doc, info.param, "7");
  doc.ProtocolMode = 7;
  doc.CodeMode = 7;
  // This is 0 rather than 7 because the reset value it is checked against is -1.
  doc.TimingComplete = 0;
  doc.LsbFirst = 7;
  doc.StartBitValue = 7;
  doc.Keypad = 7;
  doc.ButtonState = 7;
  doc.ProtocolImported = 7;
  doc.Loading = 7;
  doc.DecodePageOpen = 7;
  doc.ProjectName = "n";
  doc.ProjectFolder = "f";
  // A real chip and package, so the per-chip keep rule for the key pins (P18) can take effect.
  doc.McuName = "QK21A0510";
  doc.PackageName = "8SOP";
  doc.OtherSettings.Unit0High = 7;
  doc.ConstCodeOn[2] = 7;
  doc.AddKeyValue(1, "k");
  doc.AddAirKeyValue("a", "b");
  doc.WaveRecord = {1, 2};
  doc.LedSetting = "PA7";
  doc.HighSensitivity = 1;
  doc.UsedPins = {"PC0"};
  doc.SegMap["SEG0"] = "PC1";
  // The chained assignment sets both options to 1; with LcdOption the sum expected when kept is 3.
  doc.TimerOption = doc.CrystalOption = 1;
  doc.LcdOption = 1;
  doc.FunctionBlocks = {{"IDS_MODE", 1}};
  doc.FixedFunctions = doc.UserFunctions = {"f"};
  // Both fields are 7, so their sum is 14 when kept.
  doc.AirFormatType = doc.FormatIndex = 7;
}

TEST(DocReset, FollowsTheClearAndKeepRules) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  // clear and keep are Reset's two arguments, and the other fields are the expectations for that
  // row. For example, keep with remote type 0 keeps the parameters, P17 and the keys and leaves
  // ProtocolMode at 7, while keep with type 1 keeps only the parameters and sets ProtocolMode to
  // 2.
  struct Case {
    bool clear, keep;
    int remoteType;
    bool paramsKept;  // P0 survives
    bool p17Kept;
    bool p18Kept;   // with QK21A0510 in 8SOP
    bool keysKept;  // key records, keypad type, data-format bytes
    int protocolMode;
  } cases[] = {
      {true, false, 0, false, false, false, false, -1},
      {false, true, 0, true, true, false, true, 7},
      {false, true, 1, true, false, false, false, 2},
      {false, false, 2, false, false, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "clear " << c.clear << " keep " << c.keep << " remote "
                                    << c.remoteType);
    CDocManage doc;
    Dirty(doc);
    doc.RemoteType = c.remoteType;
    doc.Reset(c.clear, c.keep);

    // The address fields are emptied in every row, whatever the flags say.
    EXPECT_EQ(ReadSection<DataFormatSection>(doc).address, "");  // always emptied
    EXPECT_EQ(ReadSection<DataFormatSection>(doc).addressBits, "");
    EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, c.paramsKept ? "7" : "");
    EXPECT_EQ(ReadSection<DataFormatSection>(doc).sendData, c.p17Kept ? "7" : "");
    EXPECT_EQ(ReadSection<KeysSection>(doc).keyPins, c.p18Kept ? "7" : "");
    // The numeric twins of P15, P16 and P24..P27 stay only with their project.
    EXPECT_EQ(doc.AddressBits, c.keep ? 7 : 0);
    EXPECT_EQ(doc.CommandBits, c.keep ? 7 : 0);
    EXPECT_EQ(doc.ConstBits[3], c.keep ? 7 : 0);
    // So do the values that only the project file gives; the LED setting goes with P19.
    EXPECT_EQ(doc.LedSetting, c.p18Kept ? "PA7" : "");  // P19 follows the rule of P18
    EXPECT_EQ(doc.HighSensitivity, c.keep ? 1 : 0);
    EXPECT_EQ(doc.UsedPins.size(), c.keep ? 1u : 0u);
    EXPECT_EQ(doc.SegMap.size(), c.keep ? 1u : 0u);
    EXPECT_EQ(doc.TimerOption + doc.CrystalOption + doc.LcdOption, c.keep ? 3 : 0);
    EXPECT_EQ(doc.FunctionBlocks.size() + doc.FixedFunctions.size() + doc.UserFunctions.size(),
              c.keep ? 3u : 0u);
    // The two marker values of 7 add up to 14.
    EXPECT_EQ(doc.AirFormatType + doc.FormatIndex, c.keep ? 14 : 0);
    EXPECT_EQ(doc.ProtocolMode, c.protocolMode);
    EXPECT_EQ(doc.CodeMode, 0);
    EXPECT_EQ(doc.RepeatKind, 4);
    EXPECT_EQ(doc.TimingComplete, -1);
    EXPECT_EQ(doc.GetKeyValueCount(), c.keysKept ? 1u : 0u);
    EXPECT_EQ(doc.Keypad, c.keysKept ? 7 : 0);
    EXPECT_EQ(doc.LsbFirst, c.keysKept ? 7 : 0);
    EXPECT_EQ(doc.StartBitValue, c.keysKept ? 7 : 1);
    EXPECT_EQ(doc.ConstCodeOn[2], c.keep ? 7 : 0);
    // Air key records are gone in every row.
    EXPECT_EQ(doc.GetAirKeyValueCount(), 0u);
    // These fixed defaults come back whatever the flags are.
    EXPECT_EQ(doc.ButtonState, 1);
    EXPECT_EQ(doc.LcdButtonState, 1);
    EXPECT_EQ(doc.ProtocolImported, 0);
    EXPECT_EQ(doc.OtherSettings.Unit0High, 30u);
    EXPECT_EQ(doc.OtherSettings.LevelVolts[3], -1.0);
    EXPECT_TRUE(doc.WaveRecord.empty());
    // Loading and DecodePageOpen keep their marker value, so Reset leaves them alone.
    EXPECT_EQ(doc.Loading, 7);
    EXPECT_EQ(doc.DecodePageOpen, 7);
    EXPECT_EQ(doc.ProjectName, c.clear ? "" : "n");
    EXPECT_EQ(doc.McuName, c.clear ? "" : "QK21A0510");
    EXPECT_EQ(doc.PackageName, "8SOP");  // never cleared
    // Every reset clears the modified mark.
    EXPECT_EQ(doc.Modified, 0);
  }
}

TEST(DocReset, KeyPageFlagFollowsRemoteTypeAndChip) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  CDocManage doc;
  doc.RemoteType = 1;
  doc.McuName = "qk37a0660";
  // With remote type 1, RemDrv depends on the chip: the lower-case qk37a0660 gives 1 and QK37A0640
  // gives 0.
  doc.Reset(false, false);
  EXPECT_EQ(doc.RemDrv, 1);
  doc.McuName = "QK37A0640";
  doc.Reset(false, false);
  EXPECT_EQ(doc.RemDrv, 0);
  doc.RemoteType = 0;
  // With remote type 0, RemDrv is 1 even with QK37A0640, and RepeatCodeOn is 1.
  doc.Reset(false, false);
  EXPECT_EQ(doc.RemDrv, 1);
  EXPECT_EQ(doc.RepeatCodeOn, 1);
}

// The reset before an opening knows only the project before; the values that
// follow the remote type come from the project opened.
TEST_F(DocTest, OpenedProjectTakesTheDefaultsOfItsOwnRemoteType) {
  // The reset uses the type named in before; the expectations follow opened. For example, before 1
  // and opened 0 with QK21A0510 expect a RemDrv of 1 and a repeat code of 1.
  struct Case {
    int before, opened;
    const char* mcu;
    int remDrv, repeatCode;
  } cases[] = {
      {1, 0, "QK21A0510", 1, 1},
      {0, 1, "QK52A140", 0, 0},
      {0, 2, "QK37A0660", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mcu);
    const wxString file = dir.File(wxString::Format("p%d.lmirprj", c.opened));
    platform::WriteProfileString(file, "Project", "MCU", c.mcu);
    platform::WriteProfileString(file, "Project", "Package", "8SOP");
    platform::WriteProfileString(file, "Project", "RemoteType", wxString::Format("%d", c.opened));
    CDocManage doc;
    doc.RemoteType = c.before;
    doc.McuName = "QK37A0640";
    doc.Reset(true, false);
    ASSERT_TRUE(doc.OpenProject(file));
    EXPECT_EQ(doc.RemDrv, c.remDrv);
    EXPECT_EQ(doc.RepeatCodeOn, c.repeatCode);
  }
}

TEST(DocRecords, KeyRecordsKeepTheirLayoutAndRefuseBadIndexes) {
  CDocManage doc;
  // The last character lies beyond 16 bits, so the stored text is counted in 16-bit units and its
  // first unit is the first Chinese character.
  doc.AddKeyValue(0x12, wxString::FromUTF8("电源 \xF0\x9F\x94\x8C"));  // with a character beyond 16 bits
  // 1500 characters are cut to 999 units, and unit 999 holds the terminator.
  doc.AddKeyValue(0x34, wxString(wxUniChar('x'), 1500));               // cut to 999 units
  EXPECT_EQ(doc.KeyValues()[0].text[0], u'电');
  EXPECT_EQ(doc.KeyValues()[1].text[998], u'x');
  EXPECT_EQ(doc.KeyValues()[1].text[999], u'\0');

  // Iteration starts at -1. GetFirstKeyValue sets the position, each GetNextKeyValue advances it
  // and tells whether another record follows, and the call after the last record fails.
  int position = -1;
  ASSERT_TRUE(doc.GetFirstKeyValue(position));
  std::uint16_t code = 0;
  wxString text;
  bool more = false;
  ASSERT_TRUE(doc.GetNextKeyValue(position, code, text, &more));
  EXPECT_EQ(code, 0x12);
  EXPECT_EQ(text, wxString::FromUTF8("电源 \xF0\x9F\x94\x8C"));
  EXPECT_TRUE(more);
  ASSERT_TRUE(doc.GetNextKeyValue(position, code, text, &more));
  EXPECT_EQ(text.length(), 999u);
  EXPECT_FALSE(more);
  EXPECT_FALSE(doc.GetNextKeyValue(position, code, text));

  // Indexes 5 and 2 lie past the two records and -2 is refused; index 1 is valid.
  EXPECT_FALSE(doc.SetKeyCode(5, 1));
  EXPECT_FALSE(doc.RemoveKeyValue(2));
  EXPECT_FALSE(doc.RemoveKeyValue(-2));
  EXPECT_TRUE(doc.SetKeyCode(1, 0x99));

  const std::string bytes = doc.SerializeKeyValues();
  // The first two bytes hold the count, little-endian, as "\x02\x00" shows. Each record then takes
  // 2002 bytes, giving 2 + 2 × 2002 = 4006.
  ASSERT_EQ(bytes.size(), 2u + 2 * 2002u);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
  CDocManage copy;
  ASSERT_TRUE(copy.DeserializeKeyValues(bytes));
  ASSERT_EQ(copy.GetKeyValueCount(), 2u);
  EXPECT_EQ(copy.KeyValues()[1].code, 0x99);
  EXPECT_FALSE(copy.DeserializeKeyValues(bytes.substr(0, 100)));  // truncated: refused, records kept
  EXPECT_EQ(copy.GetKeyValueCount(), 2u);

  // -1 removes every record, so there is no first record afterwards.
  EXPECT_TRUE(doc.RemoveKeyValue(-1));
  EXPECT_FALSE(doc.GetFirstKeyValue(position));

  doc.AddAirKeyValue("on", "off");
  wxString a, b;
  ASSERT_TRUE(doc.GetFirstAirKeyValue(position));
  ASSERT_TRUE(doc.GetNextAirKeyValue(position, a, b));
  EXPECT_EQ(a + b, "onoff");
  // One air record serializes to 4000 bytes after the two-byte count.
  EXPECT_EQ(doc.SerializeAirKeyValues().size(), 2u + 4000u);
}

TEST(DocCapture, RecordTable) {
  // Only '1' and '2' are capture record ids, with capacities of 16 and 600; any other id has a
  // capacity of 0.
  EXPECT_TRUE(IsCaptureRecordId('1'));
  EXPECT_TRUE(IsCaptureRecordId('2'));
  EXPECT_FALSE(IsCaptureRecordId('3'));
  EXPECT_EQ(GetCaptureRecordCapacity('1'), 16);
  EXPECT_EQ(GetCaptureRecordCapacity('2'), 600);
  EXPECT_EQ(GetCaptureRecordCapacity(0), 0);
}

}  // namespace
