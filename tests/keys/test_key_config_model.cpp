/*
 * Tests how key settings move between the editing model and the document: key line pins stored
 * with their gaps closed and their counts, the VSS row a remote type and keypad allow, the pins
 * offered for the IR output, saved key rows and whether the key page guide is shown. The REM pin
 * tests share a fixture that writes a Custom/KeyConfig.ini listing candidate pins for one chip and
 * package before each test. PlanRemPinList reads that list from the test folder and filters it by
 * taken and held pins, and StoreRemPin then stores the plan's choice in the document.
 */
#include "keys/KeyConfigModel.h"

#include "core/DocManage.h"
#include "core/DocSections.h"
#include "keys/KeyGuide.h"
#include "platform/TextFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace {

using Pins = std::vector<wxString>;

TEST(KeyConfigModel, StoredKeyLinesCloseTheirGapsAndCountTheVssRow) {
  struct Case {
    int keypad, vssRow;
    const char* pinList;
    int io, columns, rows;
  };
  const Case cases[] = {
      {kKeypadStep, 0, "PA0,PA3", 2, 0, 0},
      {kKeypadMatrix, 0, "PA0,PA2, ,PB1", 0, 2, 1},
      {kKeypadMatrix, 1, "PA0,PA2, ,PB1", 0, 2, 2},
  };
  for (const Case& c : cases) {
    CKeyLineSet lines;
    lines.Setup(c.keypad, 4);
    lines.PutPin(0, "PA0");
    lines.PutPin(2, c.keypad == kKeypadStep ? "PA3" : "PA2");
    if (c.keypad == kKeypadMatrix) lines.PutPin(6, "PB1");
    CDocManage doc;
    doc.VssRow = c.vssRow;
    StoreKeyLines(doc, lines);
    EXPECT_EQ(ReadSection<KeysSection>(doc).keyPins, c.pinList) << c.keypad << "/" << c.vssRow;
    EXPECT_EQ(lines.PinAt(1), c.keypad == kKeypadStep ? "PA3" : "PA2");
    EXPECT_EQ(doc.IoCount, c.io);
    EXPECT_EQ(doc.IoColCount, c.columns);
    EXPECT_EQ(doc.IoRowCount, c.rows);
    // What is stored reads back as the counts the pins are loaded against.
    EXPECT_EQ(DocKeyLineCounts(doc).rows, c.rows);
  }
}

TEST(KeyConfigModel, VssRowOnlyForAnLcdRemotesStepKeypad) {
  struct Case {
    int remoteType, keypad, vssRow;
  };
  for (const Case& c : {Case{kRemoteLcdSimple, kKeypadStep, 1}, Case{kRemoteLcdStandard, kKeypadMatrix, 0},
                        Case{kRemoteGeneral, kKeypadStep, 0}}) {
    CDocManage doc;
    doc.RemoteType = c.remoteType;
    // Starting from the opposite value shows that SetDocKeypad sets VssRow: 1 for the LCD remote's
    // step keypad, and 0 for the matrix and for the general remote.
    doc.VssRow = 1 - c.vssRow;
    SetDocKeypad(doc, c.keypad);
    EXPECT_EQ(doc.VssRow, c.vssRow) << c.remoteType << "/" << c.keypad;
    EXPECT_EQ(doc.Keypad, c.keypad);
  }
}

class RemPinList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("Custom"), wxS_DIR_DEFAULT));
    // The [REM] key joins chip and package with an underscore, matching doc.McuName and
    // doc.PackageName below; PB3, PB7, PE0 and PE1 are the candidates.
    platform::WriteFileAtomically(dir.File("Custom/KeyConfig.ini"),
                                  "[REM]\r\nQK37A170_48 LQFP=PB3,PB7,PE0,PE1\r\n");
    doc.McuName = "QK37A170";
    doc.PackageName = "48 LQFP";
    // PE0 counts as taken until a test clears UsedPins.
    doc.UsedPins = {"PE0"};
  }
  // Plans with keyPin as the only key pin and PE1 as the next pin argument; reset takes the first
  // offered pin rather than the stored one.
  stRemPinList Plan(bool reset, const wxString& keyPin = "PB3") const {
    return PlanRemPinList(doc, dir.Path(), {keyPin}, "PE1", reset,
                          HeldPins(stPinOptions{}, doc.UsedPins, parts));
  }

  testsupport::TempDir dir;
  CDocManage doc;
  std::vector<stPinPart> parts;
};

TEST_F(RemPinList, OffersCandidatesNoKeyLedOrLcdPinTakes) {
  doc.RemPinText = "PB7";
  // PB3 (the key pin), PE1 and PE0 (in UsedPins) are dropped, leaving only PB7.
  EXPECT_EQ(Plan(false).offered, (Pins{"PB7"}));
  doc.UsedPins.clear();
  const stRemPinList list = Plan(false);
  EXPECT_EQ(list.offered, (Pins{"PB7", "PE0"}));
  // The stored PB7 is first of {PB7, PE0}, hence index 0.
  EXPECT_EQ(list.selection, 0);
}

// The IR output's own pins stay candidates; a pin another part holds does not.
TEST_F(RemPinList, OffersNoPinAnotherPartOfTheCircuitHolds) {
  doc.UsedPins.clear();
  parts = {{"PB3", PinPartKind::kIrOutput, "REM"}, {"PB7", PinPartKind::kLcdDriver, "VLCD"}};
  // With PA0 as the key pin, PB3 is offered again, since the part holding it is the IR output
  // itself; PB7 drops out, held by the LCD driver.
  EXPECT_EQ(Plan(false, "PA0").offered, (Pins{"PB3", "PE0"}));
}

TEST_F(RemPinList, StoresTheStoredPinUnlessResetAndNoneFromAnEmptyList) {
  doc.UsedPins.clear();
  doc.RemPinText = "PE0";
  // The stored PE0 is index 1 of {PB7, PE0}; with reset, index 0 and PB7 are stored instead.
  StoreRemPin(doc, Plan(false));
  EXPECT_EQ(doc.RemPinIndex, 1);
  EXPECT_EQ(doc.RemPinText, "PE0");
  StoreRemPin(doc, Plan(true));
  EXPECT_EQ(doc.RemPinIndex, 0);
  EXPECT_EQ(doc.RemPinText, "PB7");
  doc.PackageName = "44 LQFP";
  // The ini has no entry for this package, so the list is empty and is stored as -1 with an empty
  // text.
  StoreRemPin(doc, Plan(false));
  EXPECT_EQ(doc.RemPinIndex, -1);
  EXPECT_EQ(doc.RemPinText, "");
}

TEST(KeyConfigModel, SavedKeyRowsShowCodesInHexadecimal) {
  CDocManage doc;
  doc.AddKeyValue(0x45, "Power");
  doc.AddKeyValue(0x1A0, "");
  const std::vector<stSavedKeyRow> rows = DocSavedKeyRows(doc);
  ASSERT_EQ(rows.size(), 2u);
  // Codes are shown with 0x and lower-case digits; an empty text stays empty.
  EXPECT_EQ(rows[0].codeText, "0x45");
  EXPECT_EQ(rows[0].text, "Power");
  EXPECT_EQ(rows[1].codeText, "0x1a0");
  EXPECT_EQ(rows[1].text, "");
}

TEST(KeyConfigModel, GuideIsWantedUntilItsRemoteKindWasSeen) {
  testsupport::TempDir dir;
  const wxString userIni = dir.File("User.ini");
  // With no user ini path the guide is not wanted. After suppression with 3 for the general
  // remote, asking with 1 gives false and with 15 true; another remote type is not affected.
  EXPECT_FALSE(KeyPageGuideWanted("", kRemoteGeneral, 1));
  EXPECT_TRUE(KeyPageGuideWanted(userIni, kRemoteGeneral, 1));
  SuppressKeyPageGuide(userIni, kRemoteGeneral, 3);
  EXPECT_FALSE(KeyPageGuideWanted(userIni, kRemoteGeneral, 1));
  EXPECT_TRUE(KeyPageGuideWanted(userIni, kRemoteGeneral, 15));
  EXPECT_TRUE(KeyPageGuideWanted(userIni, kRemoteLcdStandard, 1));
}

}  // namespace
