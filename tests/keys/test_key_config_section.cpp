/*
 * Tests the [KeyConfig] section of the project file: keypad, driver and pin settings, plus key
 * values packed eight to an ItemN entry as comma-separated "0xcode-text" items under a
 * KeyValueCount. The fixture gives each test a new empty project file in its own folder and a
 * general remote. An LCD remote writes no key values and reads its items as air key values
 * instead. Reading replaces the document's keys and follows the count until it is met or an item
 * is missing. Backslashes in texts are doubled on write, and on read an escaped comma or backslash
 * belongs to the text.
 */
#include "keys/KeyConfigSection.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

class KeyConfigSection : public ::testing::Test {
 protected:
  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));  // the chips' rules
    file = std::make_unique<CProjectFile>(dir.File("p.lmirprj"));
    ASSERT_TRUE(file->CreateEmpty());
    doc.RemoteType = kRemoteGeneral;
  }
  // Reads one packed item, passing 1 << 20 as the read's size bound.
  wxString Item(int index) const {
    return file->ReadText("KeyConfig", wxString::Format("Item%d", index), 1 << 20);
  }

  testsupport::ProgramState state;
  testsupport::TempDir dir;
  std::unique_ptr<CProjectFile> file;
  CDocManage doc;
};

TEST_F(KeyConfigSection, WritesTheSettingsAndPacksEightKeysToAnItem) {
  doc.AddKeyValue(0x45, "Power");
  doc.AddKeyValue(0x1A, "Vol+");
  doc.AddKeyValue(0, "");
  // Codes 3 to 8 bring the keys to nine, one more than an item holds.
  for (int i = 3; i < 9; ++i) doc.AddKeyValue(static_cast<std::uint16_t>(i), wxString::Format("K%d", i));
  doc.Keypad = 1;
  doc.RemDrv = 0;
  doc.RemPinText = "PB3";
  doc.ButtonState = 1;
  ASSERT_TRUE(WriteKeyConfigKeys(*file, doc));
  EXPECT_EQ(file->ReadText("KeyConfig", "Keypad"), "1");
  EXPECT_EQ(file->ReadText("KeyConfig", "REMDRV"), "0");
  EXPECT_EQ(file->ReadText("KeyConfig", "REMPin"), "PB3");
  EXPECT_EQ(file->ReadText("KeyConfig", "KeyValueCount"), "9");
  // Code 0 with an empty text is written as "0x0-", and the ninth key goes alone into Item1.
  EXPECT_EQ(Item(0), "0x45-Power,0x1a-Vol+,0x0-,0x3-K3,0x4-K4,0x5-K5,0x6-K6,0x7-K7");
  EXPECT_EQ(Item(1), "0x8-K8");
  EXPECT_FALSE(file->Has("KeyConfig", "Item2"));

  // An LCD remote writes no key values.
  CProjectFile lcd(dir.File("lcd.lmirprj"));
  lcd.CreateEmpty();
  doc.RemoteType = kRemoteLcdStandard;
  ASSERT_TRUE(WriteKeyConfigKeys(lcd, doc));
  EXPECT_FALSE(lcd.Has("KeyConfig", "KeyValueCount"));
  EXPECT_FALSE(lcd.Has("KeyConfig", "Item0"));
}

TEST_F(KeyConfigSection, EveryKeyRoundTripsWhateverItsLength) {
  const wxString longText(wxUniChar('x'), 999);
  doc.AddKeyValue(0xFFFF, longText);
  // Twenty-one keys fill three items, with texts of 999 and of over 300 characters.
  for (int i = 0; i < 20; ++i)
    doc.AddKeyValue(static_cast<std::uint16_t>(i), wxString::Format("Key-%d %s", i, longText.Left(300)));
  ASSERT_TRUE(WriteKeyConfigKeys(*file, doc));

  CDocManage reread;
  reread.RemoteType = kRemoteGeneral;
  // A key present before reading must be replaced, not kept: the count check below fails if
  // reading appends.
  reread.AddKeyValue(1, "stale");
  for (int pass = 0; pass < 2; ++pass) {  // a second read neither doubles nor garbles
    ReadKeyConfigKeys(*file, reread);
    ASSERT_EQ(reread.GetKeyValueCount(), doc.GetKeyValueCount());
    int a = 0, b = 0;
    std::uint16_t codeA, codeB;
    wxString textA, textB;
    // Walks both lists in step; the count check above makes them the same length.
    while (doc.GetNextKeyValue(a, codeA, textA) && reread.GetNextKeyValue(b, codeB, textB)) {
      EXPECT_EQ(codeA, codeB);
      EXPECT_EQ(textA, textB);
    }
  }
}

TEST_F(KeyConfigSection, ReadsOtherPackingsAndStopsAtTheCount) {
  file->WriteText("KeyConfig", "KeyValueCount", "4");
  file->WriteText("KeyConfig", "Item0", "0x45-Power , 0x1a-Vol+");
  file->WriteText("KeyConfig", "Item1", "0x0-,0x10-Mute-All,0x11-Extra");
  // Spaces around the comma are dropped, and only the first '-' splits code from text (Mute-All).
  // The fifth item, 0x11, lies past the count of 4 and is not read.
  ReadKeyConfigKeys(*file, doc);
  ASSERT_EQ(doc.GetKeyValueCount(), 4u);
  int position = 0;
  std::uint16_t code;
  wxString text;
  std::vector<std::pair<int, wxString>> got;
  while (doc.GetNextKeyValue(position, code, text)) got.emplace_back(code, text);
  EXPECT_EQ(got, (std::vector<std::pair<int, wxString>>{
                     {0x45, "Power"}, {0x1A, "Vol+"}, {0, ""}, {0x10, "Mute-All"}}));

  // A missing item ends the reading short.
  file->WriteText("KeyConfig", "KeyValueCount", "12");
  ReadKeyConfigKeys(*file, doc);
  // With a count of 12, reading takes the five items of Item0 and Item1, stops at the missing
  // Item2 and replaces the four keys read before.
  EXPECT_EQ(doc.GetKeyValueCount(), 5u);
}

TEST_F(KeyConfigSection, EscapedSeparatorsReadBackIntoTheTexts) {
  // A backslash in a key text is escaped, so that a text ending in one keeps the separator after it.
  doc.AddKeyValue(0x45, "C:\\dir\\");
  doc.AddKeyValue(0x46, "Next");
  ASSERT_TRUE(WriteKeyConfigKeys(*file, doc));
  // Each backslash of the text is doubled in the item.
  EXPECT_EQ(Item(0), "0x45-C:\\\\dir\\\\,0x46-Next");
  CDocManage reread;
  reread.RemoteType = kRemoteGeneral;
  ReadKeyConfigKeys(*file, reread);
  int position = 0;
  std::uint16_t code;
  wxString text;
  std::vector<wxString> texts;
  while (reread.GetNextKeyValue(position, code, text)) texts.push_back(text);
  EXPECT_EQ(texts, (std::vector<wxString>{"C:\\dir\\", "Next"}));

  // Air key values: an escaped "," belongs to the text; a lone "\" stays as it is.
  file->WriteText("KeyConfig", "KeyValueCount", "3");
  // As stored: 0101-Vol\, up then 1100-a\b then 11-\\.
  file->WriteText("KeyConfig", "Item0", "0101-Vol\\, up,1100-a\\b,11-\\\\");
  CDocManage air;
  // An LCD remote reads its items as pairs, returned through GetNextAirKeyValue.
  air.RemoteType = kRemoteLcdSimple;
  ReadKeyConfigKeys(*file, air);
  position = 0;
  wxString first, second;
  std::vector<std::pair<wxString, wxString>> got;
  while (air.GetNextAirKeyValue(position, first, second)) got.emplace_back(first, second);
  EXPECT_EQ(
      got, (std::vector<std::pair<wxString, wxString>>{{"0101", "Vol, up"}, {"1100", "a\\b"}, {"11", "\\"}}));
}

TEST_F(KeyConfigSection, KeyLinesAndDriverReadBack) {
  stKeyLineCounts counts;
  counts.columns = 4;
  counts.rows = 4;
  // Four columns and four rows, the pin list with an empty item between columns and rows, and the
  // LED setting, with 1 as the second argument.
  ASSERT_TRUE(WriteKeyLineKeys(*file, 1, counts, "PA0,PA1,PA2,PA3,,PB0,PB1,PB2,PB3", "1,PB5"));
  file->WriteText("KeyConfig", "REMDRV", "0");
  doc.Keypad = 1;
  doc.McuName = "QK37A0640";
  ReadKeyConfigKeys(*file, doc);
  EXPECT_EQ(doc.IoColCount, 4);
  EXPECT_EQ(doc.IoRowCount, 4);
  EXPECT_EQ(ReadSection<KeysSection>(doc).keyPins, "PA0,PA1,PA2,PA3,,PB0,PB1,PB2,PB3");
  EXPECT_EQ(doc.LedSetting, "1,PB5");
  EXPECT_EQ(doc.RemDrv, 0);
  doc.McuName = "qk37a0660";
  ReadKeyConfigKeys(*file, doc);
  // The second chip, named in lower case, gets RemDrv 1 although the file's REMDRV is 0.
  EXPECT_EQ(doc.RemDrv, 1) << "this chip always drives with REMDRV";
}

TEST(KeyText, TextsTheFormatCannotHoldAreRefused) {
  // A '-' passes because only the first one splits code from text; a comma or a line break would
  // split the item, and 1000 characters are refused as too long.
  EXPECT_EQ(KeyTextProblem("Vol+"), "");
  EXPECT_EQ(KeyTextProblem("Mute-All"), "");
  EXPECT_EQ(KeyTextProblem("Power,On"), "IDS_KEY_TEXT_SEPARATOR");
  EXPECT_EQ(KeyTextProblem("Two\nlines"), "IDS_KEY_TEXT_SEPARATOR");
  EXPECT_EQ(KeyTextProblem(wxString(wxUniChar('x'), 1000)), "IDS_KEY_TEXT_TOO_LONG");
}

}  // namespace
