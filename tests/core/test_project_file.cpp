/*
 * Tests for how CProjectFile writes and reads the project's INI-style profile, which is stored as
 * UTF-16LE text behind a byte order mark. Several tests compare the raw file bytes against text
 * built by Utf16, so they pin down the section and key order and the CRLF line ends.
 * ReadKeySettings copies [KeyConfig] numbers into a CDocManage; out-of-range values leave the
 * document's field alone and are noted, and readlimits::TakeCutValues hands those notes back.
 * CarryOverMissingFrom fills a newly saved file with keys from an older one, except keys the save
 * has made stale.
 */
#include "core/DocManage.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "platform/Profile.h"
#include "TempDir.h"
#include "WxStringPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// UTF-16LE bytes of an ASCII text.
std::string Utf16(const std::string& ascii) {
  // Each ASCII character becomes one code unit with a zero high byte, so "Hi" gives the bytes 'H',
  // 0, 'i', 0.
  std::string bytes;
  for (char c : ascii) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes;
}

// Members are initialised in declaration order, so dir must come before path, and path before
// file; otherwise dir.File and the CProjectFile constructor would see unbuilt members.
class ProjectFileTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  wxString path = dir.File("Remote.ovirprj");
  CProjectFile file{path};
};

// The extension depends only on the flag, and a function section's name is "Func" followed by its
// number in decimal.
TEST(ProjectFileNames, ExtensionFollowsTheBrandAndFunctionSectionsTheirNumber) {
  EXPECT_EQ(projectfile::FileExtension(true), "ovirprj");
  EXPECT_EQ(projectfile::FileExtension(false), "lmirprj");
  EXPECT_EQ(projectfile::section::Func(0), "Func0");
  EXPECT_EQ(projectfile::section::Func(27), "Func27");
  EXPECT_STREQ(projectfile::section::kCustom, "Custom");
  EXPECT_STREQ(projectfile::section::kStandard, "Standard");
}

TEST_F(ProjectFileTest, NewFileHoldsTheProjectSectionInItsOrderAsUtf16) {
  ASSERT_TRUE(file.CreateEmpty());
  // CreateEmpty leaves only the UTF-16LE byte order mark, with no sections.
  EXPECT_EQ(testsupport::ReadBytes(path), "\xFF\xFE");

  projectfile::stProjectSection project;
  project.name = "Remote";
  project.folder = "/home/u/Remote";
  project.mcu = "QK37A0640";
  project.package = "20SSOP";
  project.remoteType = kRemoteLcdStandard;
  project.protocolType = kProtocolCustom;
  ASSERT_TRUE(file.WriteProject(project));
  // Keys come out in a fixed order, each line ends in CRLF, and Volt=0 is written even though the
  // test never sets it; kRemoteLcdStandard and kProtocolCustom are both stored as 2.
  const std::string expected = "\xFF\xFE" + Utf16(
                                                "[Project]\r\n"
                                                "Name=Remote\r\n"
                                                "Folder=/home/u/Remote\r\n"
                                                "MCU=QK37A0640\r\n"
                                                "Package=20SSOP\r\n"
                                                "RemoteType=2\r\n"
                                                "ProtocolType=2\r\n"
                                                "Volt=0\r\n");
  EXPECT_EQ(testsupport::ReadBytes(path), expected);

  // Creating again empties the file.
  ASSERT_TRUE(file.CreateEmpty());
  EXPECT_EQ(testsupport::ReadBytes(path), "\xFF\xFE");
}

TEST_F(ProjectFileTest, ProjectSectionRoundTripsAndTheFolderIsRewrittenInPlace) {
  ASSERT_TRUE(file.CreateEmpty());
  projectfile::stProjectSection project;
  // Non-ASCII names check that UTF-8 text survives the trip through the UTF-16 file.
  project.name = u8"遥控器 1";
  project.folder = u8"/tmp/项目";
  project.mcu = "QK21A0510";
  project.package = "8SOP";
  project.remoteType = kRemoteLcdSimple;
  project.protocolType = kProtocolCodeWave;
  ASSERT_TRUE(file.WriteProject(project));
  ASSERT_TRUE(file.WriteText("KeyConfig", "Keypad", "1"));

  // The key list checked below shows that Folder keeps its second place when it is rewritten,
  // rather than moving to the end.
  ASSERT_TRUE(file.WriteProjectFolder("/elsewhere"));
  const projectfile::stProjectSection read = file.ReadProject();
  EXPECT_EQ(read.name, project.name);
  EXPECT_EQ(read.folder, "/elsewhere");
  EXPECT_EQ(read.mcu, project.mcu);
  EXPECT_EQ(read.package, project.package);
  EXPECT_EQ(read.remoteType, kRemoteLcdSimple);
  EXPECT_EQ(read.protocolType, kProtocolCodeWave);
  EXPECT_EQ(
      platform::ReadProfileKeys(path, "Project"),
      (std::vector<wxString>{"Name", "Folder", "MCU", "Package", "RemoteType", "ProtocolType", "Volt"}));
  // Sections appear in the order they were first written.
  EXPECT_EQ(platform::ReadProfileSectionNames(path), (std::vector<wxString>{"Project", "KeyConfig"}));
}

TEST_F(ProjectFileTest, MissingFileOrKeysReadEmptyAndZero) {
  // CreateEmpty was never called, so the file does not exist and every read falls back to empty
  // text or zero.
  const projectfile::stProjectSection read = file.ReadProject();
  EXPECT_TRUE(read.name.empty());
  EXPECT_TRUE(read.mcu.empty());
  EXPECT_EQ(read.remoteType, 0);
  EXPECT_EQ(read.protocolType, 0);
  EXPECT_EQ(file.ReadAirFormatType(), 0);
  EXPECT_FALSE(file.Has("Project", "Name"));
}

// The [KeyConfig] numbers the document keeps, with how many values the key
// page offers for each.
struct stKeyCase {
  const char* key;
  // A pointer to a member lets one table drive both the key written and the document field that is
  // checked.
  std::int32_t CDocManage::*field;
  // The valid values run from 0 to choices - 1, so "Button Mode" accepts 0, 1 and 2.
  int choices;
};
const stKeyCase kKeyCases[] = {
    {"Keypad", &CDocManage::Keypad, 2},
    {"CodeType", &CDocManage::CodeType, 2},
    {"VSS", &CDocManage::VssRow, 2},
    {"Key Mode", &CDocManage::KeyMode, 2},
    {"Touch Frequency", &CDocManage::TouchFrequency, 3},
    {"PressAndHold", &CDocManage::PressAndHold, 2},
    {"Double Button", &CDocManage::DoubleButton, 2},
    {"Button Mode", &CDocManage::ButtonMode, 3},
    {"Button State", &CDocManage::ButtonState, 2},
    {"LCD Button State", &CDocManage::LcdButtonState, 2},
    {"High Sensitivity", &CDocManage::HighSensitivity, 2},
};

TEST_F(ProjectFileTest, KeySettingsOfAnOpeningProjectComeFromTheirKeys) {
  // Each key alone at its highest value: a key read into another field shows.
  for (const stKeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(file.CreateEmpty());
    ASSERT_TRUE(file.WriteNumber("KeyConfig", c.key, c.choices - 1));
    CDocManage doc;
    // Every field starts at the sentinel 7. Only the key under test is written, at its highest
    // valid value, so a key read into the wrong field changes a field that should have stayed 7.
    for (const stKeyCase& other : kKeyCases) doc.*other.field = 7;
    file.ReadKeySettings(doc);
    for (const stKeyCase& other : kKeyCases)
      EXPECT_EQ(doc.*other.field, &other == &c ? c.choices - 1 : 7) << other.key;
  }
  // The file still holds the last case's "High Sensitivity"=1 from the loop; Package and TouchKey
  // are added to it.
  ASSERT_TRUE(file.WriteText("KeyConfig", "Package", "24SSOP"));
  ASSERT_TRUE(file.WriteText("KeyConfig", "TouchKey", "1,0,1,"));
  CDocManage doc;
  doc.PackageName = "20SSOP";
  std::fill(std::begin(doc.TouchKey), std::end(doc.TouchKey), 7);
  file.ReadKeySettings(doc);
  EXPECT_EQ(doc.PackageName, "24SSOP");
  const std::int32_t touch[8] = {1, 0, 1, 0, 0, 0, 0, 0};  // entries past the list read 0
  for (int i = 0; i < 8; ++i) EXPECT_EQ(doc.TouchKey[i], touch[i]) << i;
  // All values were in range, so nothing is noted.
  EXPECT_TRUE(readlimits::TakeCutValues().empty());
}

// A value that picks a control, a list entry or a mode the page does not
// offer (the repro files' "Button Mode" of 4, 7 or 1000000 crashed the key
// page) leaves the document's own and is noted for the notice.
TEST_F(ProjectFileTest, KeySettingsThePageDoesNotOfferAreNotedAndLeaveTheDocumentAsItWas) {
  for (const stKeyCase& c : kKeyCases) {
    // The values tried are one past the highest choice, a negative number, a large number, a
    // hexadecimal form, and a number too large for 32 bits.
    for (const wxString& value : {wxString::Format("%d", c.choices), wxString("-1"), wxString("1000000"),
                                  wxString("0xFFFFFFFF"), wxString("99999999999")}) {
      SCOPED_TRACE(std::string(c.key) + "=" + value.utf8_string());
      ASSERT_TRUE(file.CreateEmpty());
      ASSERT_TRUE(file.WriteText("KeyConfig", c.key, value));
      CDocManage doc;
      doc.*c.field = 1;
      file.ReadKeySettings(doc);
      EXPECT_EQ(doc.*c.field, c.field == &CDocManage::Keypad ? 0 : 1);  // no key lines: a step keypad
      // Each case notes exactly one entry, made of the file path and "[KeyConfig] " plus the key,
      // so the taken list holds only this case's entry.
      EXPECT_EQ(readlimits::TakeCutValues(),
                (std::vector<readlimits::stCutValue>{{path, wxString("[KeyConfig] ") + c.key}}));
    }
  }
  // A keypad that is none is the one whose key lines are stored.
  for (const bool matrix : {true, false}) {
    ASSERT_TRUE(file.CreateEmpty());
    ASSERT_TRUE(file.WriteText("KeyConfig", "Keypad", "2"));
    ASSERT_TRUE(file.WriteText("KeyConfig", matrix ? "IOColCount" : "IOCount", "3"));
    if (matrix) {
      ASSERT_TRUE(file.WriteText("KeyConfig", "IORowCount", "3"));
    }
    CDocManage doc;
    // Keypad starts at the opposite of the expected result, so the assertion shows the keypad was
    // worked out from the stored key lines: IOColCount with IORowCount gives 1, and IOCount alone
    // gives 0.
    doc.Keypad = matrix ? 0 : 1;
    file.ReadKeySettings(doc);
    EXPECT_EQ(doc.Keypad, matrix ? 1 : 0);
    EXPECT_EQ(readlimits::TakeCutValues(),
              (std::vector<readlimits::stCutValue>{{path, "[KeyConfig] Keypad"}}));
  }
  // A touch key is in use or not.
  ASSERT_TRUE(file.CreateEmpty());
  // Only 0 and 1 are valid for a touch key, so 2 and -1 each read as 0, and a single note covers
  // the whole TouchKey list.
  ASSERT_TRUE(file.WriteText("KeyConfig", "TouchKey", "1,2,-1,1,"));
  CDocManage doc;
  file.ReadKeySettings(doc);
  const std::int32_t touch[8] = {1, 0, 0, 1, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(doc.TouchKey[i], touch[i]) << i;
  EXPECT_EQ(readlimits::TakeCutValues(),
            (std::vector<readlimits::stCutValue>{{path, "[KeyConfig] TouchKey"}}));
}

TEST_F(ProjectFileTest, KeySettingsKeepTheDocumentWhereKeysAreAbsentOrEmpty) {
  // No CreateEmpty here, so the first WriteText has to create the file.
  ASSERT_TRUE(file.WriteText("KeyConfig", "Package", ""));
  ASSERT_TRUE(file.WriteText("KeyConfig", "Keypad", ""));       // present but empty: 0
  ASSERT_TRUE(file.WriteText("KeyConfig", "Key Mode", "0x1"));  // hexadecimal forms parse
  ASSERT_TRUE(file.WriteText("KeyConfig", "Button Mode", "2h"));
  CDocManage doc;
  doc.PackageName = "8SOP";
  doc.Keypad = 1;
  doc.ButtonState = 0;
  doc.TouchKey[3] = 5;
  file.ReadKeySettings(doc);
  // An empty Package keeps the document's text, while an empty Keypad is read as the number 0.
  EXPECT_EQ(doc.PackageName, "8SOP");
  EXPECT_EQ(doc.Keypad, 0);
  EXPECT_EQ(doc.KeyMode, 1);
  EXPECT_EQ(doc.ButtonMode, 2);
  EXPECT_EQ(doc.ButtonState, 0);  // absent: kept
  EXPECT_EQ(doc.TouchKey[3], 5);
}

TEST_F(ProjectFileTest, AirFormatTypeRoundTripsThroughTheCustomSection) {
  // The number is stored as decimal text under [Custom].
  ASSERT_TRUE(file.WriteAirFormatType(3));
  EXPECT_EQ(platform::ReadProfileString(path, "Custom", "AirFormatType", ""), "3");
  EXPECT_EQ(file.ReadAirFormatType(), 3);
  // A page may have written it in another number form.
  platform::WriteProfileString(path, "Custom", "AirFormatType", "0x4");
  EXPECT_EQ(file.ReadAirFormatType(), 4);
}

// A save keeps what it did not write itself, but for the values of a
// function beyond the count it wrote: those were of an older definition.
TEST_F(ProjectFileTest, CarryOverKeepsWhatTheSaveDidNotWriteButAnOlderFunctionsValues) {
  for (const auto& [section, key, value] :
       std::vector<std::tuple<const char*, const char*, const char*>>{{"KeyConfig", "Item1", "kept"},
                                                                      {"Func18", "Group", "3"},
                                                                      {"Func18", "Data0", "0,L1"},
                                                                      {"Func18", "Data2", "2,L3"},
                                                                      {"Func18", "DataShow", "1"},
                                                                      {"Func19", "Data4", "kept"}})
    ASSERT_TRUE(platform::WriteProfileString(path, section, key, value));
  const wxString savedPath = dir.File("Saved.ovirprj");
  const CProjectFile saved(savedPath);
  ASSERT_TRUE(saved.CreateEmpty());
  // The save writes Group=2, so for Func18 only Data0 and Data1 fall within the count it wrote.
  ASSERT_TRUE(saved.WriteText("Func18", "Group", "2"));
  ASSERT_TRUE(saved.WriteText("Func18", "Data0", "0,Off"));
  ASSERT_TRUE(saved.CarryOverMissingFrom(file));
  EXPECT_EQ(saved.ReadText("KeyConfig", "Item1"), "kept");
  // A key the save wrote itself keeps the save's value, not the older one.
  EXPECT_EQ(saved.ReadText("Func18", "Data0"), "0,Off");
  // DataShow has no index, so the count does not make it stale and it is carried over.
  EXPECT_EQ(saved.ReadText("Func18", "DataShow"), "1");
  // Data2 has index 2, which is past Group=2, so it belonged to the older definition and is
  // dropped.
  EXPECT_FALSE(saved.Has("Func18", "Data2"));
  EXPECT_EQ(saved.ReadText("Func19", "Data4"), "kept") << "no count written: nothing known to be stale";

  // Keys of a kind the save writes whole are the project's only as it wrote them.
  const CProjectFile whole(dir.File("Whole.ovirprj"));
  ASSERT_TRUE(whole.CreateEmpty());
  ASSERT_TRUE(whole.WriteText("Func18", "Group", "2"));
  // The predicate marks keys the save writes whole; any of these the save left out are not carried
  // over, even from the older file.
  ASSERT_TRUE(whole.CarryOverMissingFrom(file, [](const wxString& section, const wxString& key) {
    return section == "Func19" || key == "DataShow";
  }));
  EXPECT_EQ(whole.ReadText("KeyConfig", "Item1"), "kept");
  // The save did not write Data0 this time, and index 0 is within Group=2, so the older value
  // comes across.
  EXPECT_EQ(whole.ReadText("Func18", "Data0"), "0,L1");
  EXPECT_FALSE(whole.Has("Func18", "DataShow"));
  EXPECT_FALSE(whole.Has("Func19", "Data4"));
}

// The key page writes its key lines and the key panel its keys in use whole
// with "Keypad": what of them the older file holds and the save did not
// write was of another keypad or of keys no longer in use. A save the key
// page did not write to (no "Keypad") keeps them all.
TEST_F(ProjectFileTest, CarryOverDropsTheKeysOfAnotherKeypadOnceTheKeyPageSaved) {
  // The older file describes a matrix keypad (Keypad=1 with column and row counts) together with
  // its key lines.
  const std::vector<std::pair<const char*, const char*>> older = {
      {"Keypad", "1"},          {"IOColCount", "3"},      {"IORowCount", "3"},
      {"ItemKey0", "IDS_MODE"}, {"IndexItemKey0", "1,1"}, {"ItemKey1", "Hum;;;;;"},
      {"IndexItemKey1", "0,0"}, {"Item1", "0x9-Back"},    {"TouchKey", "1,0,0,0,0,0,0,0,"}};
  for (const auto& [key, value] : older)
    ASSERT_TRUE(platform::WriteProfileString(path, "KeyConfig", key, value));
  const CProjectFile saved(dir.File("Saved.ovirprj"));
  ASSERT_TRUE(saved.CreateEmpty());
  // Writing Keypad marks the save as one the key page made. The older file's matrix counts,
  // IndexItemKey entries and ItemKey1 are therefore dropped, while Item1 and TouchKey are carried
  // over.
  ASSERT_TRUE(saved.WriteText("KeyConfig", "Keypad", "0"));
  ASSERT_TRUE(saved.WriteText("KeyConfig", "IOCount", "2"));
  ASSERT_TRUE(saved.WriteText("KeyConfig", "ItemKey0", ";;;;;,IDS_SLEEP;;;;;"));
  ASSERT_TRUE(saved.CarryOverMissingFrom(file));
  // Carried keys follow the save's own keys, in the order they had in the older file.
  EXPECT_EQ(platform::ReadProfileSection(saved.Path(), "KeyConfig"),
            (std::vector<wxString>{"Keypad=0", "IOCount=2", "ItemKey0=;;;;;,IDS_SLEEP;;;;;", "Item1=0x9-Back",
                                   "TouchKey=1,0,0,0,0,0,0,0,"}));

  const CProjectFile other(dir.File("Other.ovirprj"));
  ASSERT_TRUE(other.CreateEmpty());
  // There is no Keypad in this save, so every key of the older file is carried over.
  ASSERT_TRUE(other.WriteText("KeyConfig", "IOCount", "2"));
  ASSERT_TRUE(other.CarryOverMissingFrom(file));
  for (const auto& [key, value] : older) EXPECT_EQ(other.ReadText("KeyConfig", key), value) << key;
}

TEST_F(ProjectFileTest, TypedValuesAndTheirLimits) {
  ASSERT_TRUE(file.WriteNumber("LCDConfig", "POWER", -1));
  ASSERT_TRUE(file.WriteNumber("LCDConfig", "MODE", 65535));
  ASSERT_TRUE(file.WriteFlag("Custom", "OpenGroup2", true));
  ASSERT_TRUE(file.WriteFlag("Custom", "LsbFirst", false));
  EXPECT_EQ(file.ReadText("LCDConfig", "POWER"), "-1");
  // ReadNumber returns an unsigned value, so the test compares it against 65535u.
  EXPECT_EQ(file.ReadNumber("LCDConfig", "MODE"), 65535u);
  EXPECT_EQ(file.ReadText("Custom", "OpenGroup2"), "1");
  EXPECT_EQ(file.ReadText("Custom", "LsbFirst"), "0");

  std::int32_t field = 9;
  // On a missing key this returns false and leaves the field as it was; on a present key it
  // overwrites the field and returns true.
  EXPECT_FALSE(file.ReadNumberIfPresent("Custom", "Missing", field));
  EXPECT_EQ(field, 9);
  EXPECT_TRUE(file.ReadNumberIfPresent("Custom", "LsbFirst", field));
  EXPECT_EQ(field, 0);

  // Values read back cut to the buffer every reader of the file uses.
  const wxString longValue(wxUniChar('x'), 300);
  ASSERT_TRUE(file.WriteText("Custom", "SendData", longValue));
  // A plain read returns at most kValueBuffer - 1 characters; passing a larger size as the third
  // argument returns all 300.
  EXPECT_EQ(file.ReadText("Custom", "SendData"), longValue.Left(projectfile::kValueBuffer - 1));
  EXPECT_EQ(file.ReadText("Custom", "SendData", 2048), longValue);

  // What would not read back is refused, and so is a file that cannot be written.
  EXPECT_FALSE(file.WriteText("Custom", "SendData", "a\r\nb"));
  EXPECT_EQ(file.ReadText("Custom", "SendData", 2048), longValue);
  // The parent folder does not exist, so both the create and the write must report failure.
  EXPECT_FALSE(CProjectFile(dir.File("missing/p.ovirprj")).CreateEmpty());
  EXPECT_FALSE(CProjectFile(dir.File("missing/p.ovirprj")).WriteAirFormatType(1));
}

TEST(ProjectKinds, PredicatesTakeOnlyTheirOwnNumbers) {
  // Remote type 0 is general, 1 and 2 are LCD, and only 2 is LCD standard; 3 and -1 satisfy no
  // predicate. The air-conditioner flow test matches the LCD one in every case.
  struct Case {
    std::int32_t remoteType;
    bool general, lcd, lcdStandard;
  } const cases[] = {
      {0, true, false, false},  {1, false, true, false},   {2, false, true, true},
      {3, false, false, false}, {-1, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGeneralRemote(c.remoteType), c.general) << c.remoteType;
    EXPECT_EQ(IsLcdRemote(c.remoteType), c.lcd) << c.remoteType;
    EXPECT_EQ(IsAirConditionerFlow(c.remoteType), c.lcd) << c.remoteType;
    EXPECT_EQ(IsLcdStandardRemote(c.remoteType), c.lcdStandard) << c.remoteType;
  }
  EXPECT_STREQ(ProtocolKindName(kProtocolCodeWave), "CodeWave");
  EXPECT_STREQ(ProtocolKindName(kProtocolStandard), "Standard");
  EXPECT_STREQ(ProtocolKindName(kProtocolCustom), "Custom");
  // A protocol number outside the known kinds gives no name.
  EXPECT_EQ(ProtocolKindName(3), nullptr);
  EXPECT_EQ(ProtocolKindName(-1), nullptr);
  // Protocol type 1 counts as standard and 2 as custom.
  EXPECT_TRUE(IsStandardProtocolType(1) && !IsStandardProtocolType(2));
  EXPECT_TRUE(IsCustomProtocolType(2) && !IsCustomProtocolType(0));
}

}  // namespace
