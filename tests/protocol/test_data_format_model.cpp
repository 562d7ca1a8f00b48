// The data-format page's model: load and save of [Custom], the commit of
// the page's values, input changes, constant codes, send types, the palette
// and frame lists, and the frame checks.
#include "protocol/DataFormatModel.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace {

using namespace olv::protocol;
using F = DataFormatField;

// The install's definitions: the Custom protocol's setting.ini.
const wxString kDefinitions =
    platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting/General/Protocols/Custom/setting.ini");

// Each test gets a new empty project file in a temporary folder, the install's paths and the 1252
// language section. Repeat and lead codes start off, so frames gain no connect or guide code
// unless a test switches them on.
class DataFormatModelTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = "1252";
    doc.ProjectFilePath = dir.File("Remote.lmirprj");
    doc.RepeatCodeOn = 0;
    doc.LeadCodeOn = 0;
    // The project file must exist for loads and saves to read and write its [Custom] keys.
    ASSERT_TRUE(CProjectFile(doc.ProjectFilePath).CreateEmpty());
  }
  // A page shown for a new project (nothing read from the project file).
  std::unique_ptr<CDataFormatModel> NewPage() {
    // NewProject set and FormatType -1 make the load read nothing from the project file.
    doc.NewProject = 1;
    doc.FormatType = -1;
    auto page = std::make_unique<CDataFormatModel>(doc);
    EXPECT_TRUE(page->LoadFromProjectWith(kDefinitions));
    return page;
  }
  static void Type(CDataFormatModel& page, DataFormatField field, const wxString& text) {
    page.FindInput(field)->text = text;
    page.OnEditChanged(true, field);
  }
  // Walks every place of the send format in order and skips places holding no block, so the list
  // reads as the frame is sent.
  static std::vector<wxString> FrameTexts(CDataFormatModel& page) {
    std::vector<wxString> texts;
    for (int i = 0; i < page.SendFormat().PlaceCount(); ++i) {
      if (const FrameItem* item = page.SendFormat().GetBlockWnd(i)) texts.push_back(item->GetCaption());
    }
    return texts;
  }
  // Reads one [Custom] key back from the project file as saved.
  wxString Custom(const wxString& key) const {
    return CProjectFile(doc.ProjectFilePath).ReadText("Custom", key);
  }

  testsupport::TempDir dir;
  testsupport::CMessageRecorder boxes;
  CDocManage doc;
};

// The toggle send type needs the connect code, hence RepeatCodeOn. Code 3 is switched on and its
// block added after the send type, so the frame ends CONST_CODE3, IDS_CONNECT_CODE.
TEST_F(DataFormatModelTest, EveryValueRoundTripsThroughTheProjectFile) {
  doc.RepeatCodeOn = 1;
  auto page = NewPage();
  page->OnSendTypeChanged(1);  // toggle bit, CONST_CODE1, COMMAND
  page->OnConstCodeClicked(3, true);
  page->ApplyBlockToSendFormats("CONST_CODE3", false, false);
  Type(*page, F::kAddressBits, "12");
  Type(*page, F::kAddress, "ABC");
  Type(*page, F::kCommandBits2, "10");
  Type(*page, F::kCommandBits, "10");
  Type(*page, kConstBitsFields[0], "16");
  Type(*page, kConstValueFields[0], "BEEF");
  Type(*page, kConstBitsFields[1], "4");
  Type(*page, kConstValueFields[1], "9");
  Type(*page, kConstBitsFields[2], "5");
  Type(*page, kConstValueFields[2], "1F");
  page->OnPolarityChanged(3, 1);
  // LSB first, start value 0 and toggle start 0 are chosen, saved below as MSB_FIRST 0,
  // START_BIT_VALUE 0 and TOGGLE_START 0.
  page->OnSendOrderClicked(true);
  page->OnStartValueClicked(false);
  page->OnToggleStartClicked(false);
  ASSERT_TRUE(page->StorePageData());
  // FormatType is taken after the commit, as the hand-made frame changes left it; the test needs
  // only that the saved and reloaded values agree.
  const int formatType = doc.FormatType;
  ASSERT_TRUE(page->SaveToProject());

  // Expected [Custom] keys after the save: counts as typed in decimal, values as typed in
  // hexadecimal, flags as 0 or 1, and SendData as the frame's block names in order.
  const struct {
    const char* key;
    const char* value;
  } saved[] = {{"MSB_FIRST", "0"},
               {"START_BIT", "0"},
               {"START_BIT_VALUE", "0"},
               {"TOGGLE_BIT", "1"},
               {"TOGGLE_START", "0"},
               {"ADDRESS_BITS", "12"},
               {"COMMAND_BITS_EDIT", "10"},
               {"ADDRESS", "ABC"},
               {"CONST1_BITS", "16"},
               {"CONST2_BITS", "4"},
               {"CONST3_BITS", "5"},
               {"COMMAND_BITS", "10"},
               {"CONST1_VALUE", "BEEF"},
               {"CONST3_VALUE", "1F"},
               {"CONST1_ON", "1"},
               {"CONST2_ON", "1"},
               {"CONST3_ON", "1"},
               {"CONST4_ON", "0"},
               {"COMMAND_ON", "1"},
               {"CONST1_POLARITY", "0"},
               {"CONST3_POLARITY", "1"},
               {"SendData", "IDS_TOGGLE_BIT,CONST_CODE1,COMMAND,CONST_CODE3,IDS_CONNECT_CODE"}};
  for (const auto& s : saved) EXPECT_EQ(Custom(s.key), s.value) << s.key;
  EXPECT_EQ(Custom("FormatType"), wxString::Format("%d", formatType));

  // Another run opens the project.
  CDocManage other;
  other.ProjectFilePath = doc.ProjectFilePath;
  other.RepeatCodeOn = 1;
  CDataFormatModel reopened(other);
  ASSERT_TRUE(reopened.LoadFromProjectWith(kDefinitions));
  EXPECT_EQ(other.LsbFirst, 1);
  EXPECT_EQ(other.StartBitOn, 0);
  EXPECT_EQ(other.StartBitValue, 0);
  EXPECT_EQ(other.ToggleBitOn, 1);
  EXPECT_EQ(other.ToggleStart, 0);
  // The count text "12" is decimal, while the address text "ABC" is hexadecimal, 0xABC.
  EXPECT_EQ(other.AddressBits, 12) << "a bit count is a number, never hexadecimal digits";
  EXPECT_EQ(other.CommandBits, 10);
  EXPECT_EQ(other.Address, 0xABC);
  EXPECT_EQ(other.ConstBits[0], 16);
  EXPECT_EQ(other.ConstBits[2], 5);
  EXPECT_EQ(other.ConstValue[0], 0xBEEF);
  EXPECT_EQ(other.ConstValue[2], 0x1F);
  // Codes 1 to 3 are on and code 4 off; only code 3 has polarity 1.
  EXPECT_EQ((std::vector<int>(other.ConstCodeOn, other.ConstCodeOn + 4)), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ((std::vector<int>(other.ConstPolarity, other.ConstPolarity + 4)), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(other.CommandOn, 1);
  EXPECT_EQ(other.FormatType, formatType);

  // The page shows what was saved.
  const struct {
    DataFormatField field;
    const char* text;
  } shown[] = {{F::kAddressBits, "12"},    {F::kAddress, "ABC"},        {F::kCommandBits2, "10"},
               {F::kCommandBits, "10"},    {kConstBitsFields[0], "16"}, {kConstValueFields[0], "BEEF"},
               {kConstBitsFields[1], "4"}, {kConstBitsFields[2], "5"},  {kConstValueFields[2], "1F"}};
  // Each input shows its saved text again, the hexadecimal values included.
  for (const auto& s : shown)
    EXPECT_EQ(reopened.FindInput(s.field)->text, s.text) << static_cast<int>(s.field);
  EXPECT_TRUE(reopened.FindCheck(F::kLsbFirst)->checked);
  EXPECT_FALSE(reopened.FindCheck(F::kMsbFirst)->checked);
  EXPECT_TRUE(reopened.FindCheck(F::kToggleEnable)->checked);
  EXPECT_TRUE(reopened.FindCheck(F::kToggleStart0)->checked);
  EXPECT_TRUE(reopened.FindCheck(F::kStartValue0)->checked);
  EXPECT_TRUE(reopened.FindCheck(kConstEnableFields[2])->checked);
  EXPECT_FALSE(reopened.FindCheck(kConstEnableFields[3])->checked);
  EXPECT_EQ(reopened.FindChoice(kConstPolarityFields[2])->selection, 1);
  EXPECT_EQ(reopened.FindChoice(F::kSendType)->selection, formatType);
  EXPECT_EQ(FrameTexts(reopened), FrameTexts(*page));
  // Code 3's polarity of 1 makes its data field a complement.
  EXPECT_EQ(reopened.FirstFrameDataFields()[2].complement, true) << "CONST_CODE3 is sent inverted";

  // Saved again unchanged, the file holds the same values.
  const std::string before = testsupport::ReadBytes(doc.ProjectFilePath);
  ASSERT_TRUE(reopened.SaveToProject());
  EXPECT_EQ(testsupport::ReadBytes(doc.ProjectFilePath), before);
}

// Writes a few [Custom] keys straight into the project file and presets document fields, to see
// which ones the load replaces.
TEST_F(DataFormatModelTest, LoadReadsFlagsAsNumbersAndFallsBackToTheLastSendType) {
  CProjectFile file(doc.ProjectFilePath);
  // MSB_FIRST 1 gives LsbFirst 0 and CONST3_ON 2 counts as on. CONST4_ON "0x0" is read as the
  // number 0 and overrides the preset 1. COMMAND_BITS 12 is decimal.
  ASSERT_TRUE(file.WriteText("Custom", "MSB_FIRST", "1"));
  ASSERT_TRUE(file.WriteText("Custom", "CONST3_ON", "2"));
  ASSERT_TRUE(file.WriteText("Custom", "CONST4_ON", "0x0"));
  ASSERT_TRUE(file.WriteText("Custom", "COMMAND_BITS", "12"));
  doc.ConstCodeOn[3] = 1;
  WriteSectionField(doc, &DataFormatSection::constBits2, "0x8");
  CDataFormatModel page(doc);
  ASSERT_TRUE(page.LoadFromProjectWith(kDefinitions));
  EXPECT_EQ(doc.LsbFirst, 0);
  EXPECT_EQ(doc.ConstCodeOn[2], 1) << "any non-zero number is on";
  EXPECT_EQ(doc.ConstCodeOn[3], 0);
  EXPECT_EQ(doc.CommandBits, 12);
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).constBits2, "0x8")
      << "a missing key leaves the document's value";
  // Without a FormatType key, the choice and the document take the last of the five send types,
  // index 4.
  const int last = static_cast<int>(page.FindChoice(F::kSendType)->entries.size()) - 1;
  EXPECT_EQ(last, 4);
  EXPECT_EQ(page.FindChoice(F::kSendType)->selection, last);
  EXPECT_EQ(doc.FormatType, last);

  ASSERT_TRUE(file.WriteText("Custom", "FormatType", "9"));
  ASSERT_TRUE(page.LoadFromProjectWith(kDefinitions));
  EXPECT_EQ(doc.FormatType, last) << "an index beyond the list takes the last entry too";

  // A new project reads nothing from the file.
  ASSERT_TRUE(file.WriteText("Custom", "MSB_FIRST", "0"));
  doc.NewProject = 1;
  ASSERT_TRUE(page.LoadFromProjectWith(kDefinitions));
  EXPECT_EQ(doc.LsbFirst, 0);
}

// Renames the first Name key of the ADDRESS_BITS definition to Nome, so that definition has no
// name.
TEST_F(DataFormatModelTest, DefinitionWithoutNameStopsLoadSaveAndValidation) {
  std::string definitions = testsupport::ReadBytes(kDefinitions);
  const std::size_t at = definitions.find("Name=ADDRESS_BITS");
  ASSERT_NE(at, std::string::npos);
  definitions.replace(at, 4, "Nome");
  testsupport::WriteBytes(dir.File("setting.ini"), definitions);
  CDataFormatModel page(doc);
  EXPECT_FALSE(page.LoadFromProjectWith(dir.File("setting.ini")));
  // The save writes keys in order and stops at the nameless definition. TOGGLE_START, written
  // before it, is in the file; CONST1_BITS and SendData, after it, are not.
  EXPECT_FALSE(page.SaveToProject());
  const CProjectFile file(doc.ProjectFilePath);
  EXPECT_TRUE(file.Has("Custom", "TOGGLE_START")) << "keys before the bad definition stay written";
  EXPECT_FALSE(file.Has("Custom", "CONST1_BITS"));
  EXPECT_FALSE(file.Has("Custom", "SendData"));
  EXPECT_FALSE(page.ValidateParams(0));
}

// The texts are set without change events, so StorePageData reads them directly. A bit count goes
// into the section as 0x text (16 as 0x10) and into the document as a number. The constant value
// and the address are read as hexadecimal.
TEST_F(DataFormatModelTest, CommitStoresBitCountsAsNumbers) {
  auto page = NewPage();
  page->FindInput(F::kAddressBits)->text = "16";
  page->FindInput(F::kCommandBits)->text = "16";
  page->FindInput(kConstBitsFields[0])->text = "16";
  page->FindInput(kConstValueFields[0])->text = "ABCD";
  page->FindInput(F::kAddress)->text = "A5";
  ASSERT_TRUE(page->StorePageData());
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).addressBits, "0x10");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).commandBits, "0x10");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).constBits1, "0x10");
  EXPECT_EQ(doc.AddressBits, 16);
  EXPECT_EQ(doc.CommandBits, 16);
  EXPECT_EQ(doc.ConstBits[0], 16);
  EXPECT_EQ(doc.ConstValue[0], 0xABCD);
  EXPECT_EQ(doc.Address, 0xA5);
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).constBits2, "") << "an empty bit count stays empty";

  page->FindInput(F::kAddress)->text.clear();
  // An empty address is stored as 0 rather than refused.
  EXPECT_TRUE(page->StorePageData()) << "an empty address still commits";
  EXPECT_EQ(doc.Address, 0);

  // Shown again, the committed counts read as the numbers typed.
  page->ShowStoredValues();
  EXPECT_EQ(page->FindInput(F::kAddressBits)->text, "16");
  EXPECT_EQ(page->FindInput(F::kCommandBits)->text, "16");
}

// Typing a count stores it as typed; the conversion to 0x text waits for the commit.
TEST_F(DataFormatModelTest, BitCountsLimitTheirValueInputs) {
  auto page = NewPage();
  Type(*page, kConstBitsFields[0], "8");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).constBits1, "8") << "stored as typed";
  // Focusing the value input sets its tip from its count: 8 bits give 0~FFH.
  ASSERT_TRUE(page->OnEditFocus(kConstValueFields[0]));
  stInputState& value = *page->FindInput(kConstValueFields[0]);
  EXPECT_TRUE(value.tipEnabled);
  EXPECT_EQ(value.tipText, "0~FFH");
  // 100 hexadecimal is 256, beyond FF, so CheckRange reports false and the input is marked. The
  // value still reaches the section and the document.
  value.text = "100";
  page->OnEditChanged(value.CheckRange(), kConstValueFields[0]);
  EXPECT_EQ(value.unitText, "*");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).constValue1, "0x100");
  EXPECT_EQ(doc.ConstValue[0], 0x100) << "the value is hexadecimal";

  // Clearing code 2's count empties and disables its value input and clears its stored value.
  Type(*page, kConstBitsFields[1], "4");
  Type(*page, kConstValueFields[1], "F");
  Type(*page, kConstBitsFields[1], "");
  const stInputState& second = *page->FindInput(kConstValueFields[1]);
  EXPECT_TRUE(second.text.empty());
  EXPECT_FALSE(second.enabled);
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).constValue2, "");

  Type(*page, F::kAddressBits, "4");
  EXPECT_TRUE(page->FindInput(F::kAddress)->enabled);
  // 1F is 31, beyond F, the largest 4-bit value.
  Type(*page, F::kAddress, "1F");
  EXPECT_EQ(page->FindInput(F::kAddress)->CheckRange(), false);
  // A count of 0 disables and empties the address input.
  Type(*page, F::kAddressBits, "0");
  EXPECT_FALSE(page->FindInput(F::kAddress)->enabled);
  EXPECT_TRUE(page->FindInput(F::kAddress)->text.empty());
  EXPECT_EQ(page->FindInput(F::kAddressBits)->unitText, "") << "valid as reported";
  // The mark follows the validity the change reports, not a new check of the text: the same "0" is
  // marked once reported invalid.
  page->OnEditChanged(false, F::kAddressBits);
  EXPECT_EQ(page->FindInput(F::kAddressBits)->unitText, "*");
}

// Switching a code on also switches on every code from 2 up to it. Switching one off switches it
// and every later code off, with their inputs and polarity choices. Code 1 is left as set, here 0.
TEST_F(DataFormatModelTest, ConstantCodesEnableInAChainThatLeavesCodeOneAlone) {
  auto page = NewPage();
  page->OnConstCodeClicked(2, false);
  doc.ConstCodeOn[0] = 0;
  page->OnConstCodeClicked(4, true);
  EXPECT_EQ((std::vector<int>(doc.ConstCodeOn, doc.ConstCodeOn + 4)), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_TRUE(page->FindCheck(kConstEnableFields[1])->checked);
  EXPECT_TRUE(page->FindInput(kConstBitsFields[2])->enabled);
  page->OnConstCodeClicked(2, false);
  EXPECT_EQ((std::vector<int>(doc.ConstCodeOn, doc.ConstCodeOn + 4)), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(page->FindInput(kConstBitsFields[3])->enabled);
  EXPECT_FALSE(page->FindChoice(kConstPolarityFields[3])->enabled);
}

// Replaces the install's groups with three send types. NEGATED has a negated code 2 and an LSB=0
// section, PLAIN has a start bit and no LSB section, and LAST is the last entry.
TEST_F(DataFormatModelTest, SendTypeAppliesCodesPolaritiesBlocksAndSendOrder) {
  std::string definitions = testsupport::ReadBytes(kDefinitions);
  const std::size_t first = definitions.find("[Group]");
  // Erases from the [Group] header up to the [IDS_SEND_TYPE_TWO_CODES] header, then appends the
  // new groups at the end of the file.
  definitions.erase(first, definitions.find("[IDS_SEND_TYPE_TWO_CODES]") - first);
  definitions +=
      "[Group]\r\nGroup0=NEGATED,CONST_CODE1,CONST_CODE2/,COMMAND\r\n"
      "Group1=PLAIN,IDS_START_BIT,CONST_CODE3,COMMAND\r\nGroup2=LAST,CONST_CODE1,COMMAND\r\n"
      "[NEGATED]\r\nLSB=0\r\n";
  testsupport::WriteBytes(dir.File("setting.ini"), definitions);

  doc.NewProject = 1;
  doc.FormatType = -1;
  // LsbFirst and code 2 start against what NEGATED asks, so the send type has them to change.
  doc.LsbFirst = 1;
  doc.ConstCodeOn[1] = 0;
  CDataFormatModel page(doc);
  ASSERT_TRUE(page.LoadFromProjectWith(dir.File("setting.ini")));
  EXPECT_EQ(page.FindChoice(F::kSendType)->entries, (std::vector<wxString>{"NEGATED", "PLAIN", "LAST"}));
  // CONST_CODE2/ switches code 2 on with polarity 1 and a complemented field, and LSB=0 selects
  // MSB first. SendData keeps a comma after the last name.
  page.OnSendTypeChanged(0);
  EXPECT_EQ(doc.ConstCodeOn[1], 1) << "code 2 enabled by the send type";
  EXPECT_EQ((std::vector<int>(doc.ConstPolarity, doc.ConstPolarity + 4)), (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(page.FindChoice(kConstPolarityFields[1])->selection, 1);
  EXPECT_EQ(FrameTexts(page), (std::vector<wxString>{"CONST_CODE1", "CONST_CODE2", "COMMAND"}));
  const std::vector<stDataField> fields = page.FirstFrameDataFields();
  EXPECT_FALSE(fields[0].complement);
  EXPECT_TRUE(fields[1].complement);
  EXPECT_EQ(doc.LsbFirst, 0);
  EXPECT_TRUE(page.FindCheck(F::kMsbFirst)->checked);
  EXPECT_EQ(doc.FormatType, 0);
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).sendData, "CONST_CODE1,CONST_CODE2,COMMAND,");

  // With the connect code off, this send type is refused with a box and the page shows the last
  // send type, index 2.
  page.OnSendTypeChanged(1);
  EXPECT_EQ(boxes.boxes.size(), 1u) << "the second send type needs the connect code";
  EXPECT_EQ(doc.FormatType, 2) << "shown as the last send type";
  doc.RepeatCodeOn = 1;
  page.EnableToggleBit(true);
  doc.FormatType = 0;
  // Once the connect code and toggle bit are on, the same send type applies. The start bit and
  // code 3 go on, and the connect code closes the frame.
  page.OnSendTypeChanged(1);
  EXPECT_EQ(FrameTexts(page),
            (std::vector<wxString>{"IDS_START_BIT", "CONST_CODE3", "COMMAND", "IDS_CONNECT_CODE"}));
  EXPECT_EQ(doc.StartBitOn, 1);
  EXPECT_EQ(doc.LsbFirst, 0) << "no LSB key: the send order stays";
  EXPECT_EQ(doc.ConstCodeOn[2], 1);

  EXPECT_EQ(doc.FormatType, 1);
  // A frame changed by hand afterwards shows the last send type.
  page.OnPolarityChanged(3, 1);
  EXPECT_EQ(doc.FormatType, 2);
}

TEST_F(DataFormatModelTest, PaletteRebuildsKeepTheirBlocks) {
  auto page = NewPage();
  const BlockList& blocks = page->DataBlocks();
  ASSERT_EQ(blocks.size(), 9u);
  // Items 0..2 are options: hidden, no place; where places stand is the page's.
  EXPECT_FALSE(blocks[0]->block.IsVisible());
  EXPECT_TRUE(blocks[3]->block.IsVisible());
  EXPECT_TRUE(blocks[3]->block.Rect().IsEmpty());
  EXPECT_EQ(blocks[3]->item->GetCaption(), "CONST_CODE1");
  // FindBlockByWnd maps a block's item back to its palette index.
  EXPECT_EQ(page->FindBlockByWnd(blocks[3]->item.get()).index, 3);
  EXPECT_TRUE(page->FindBlockByWnd(blocks[3]->item.get()).inDataList);

  // Rebuilt: the same blocks; one standing in the frame stays out of the palette.
  const CFrameBlock* before = &blocks[7]->block;
  const FrameItem* item = blocks[7]->item.get();
  // Placing COMMAND hides palette block 7. The rebuild keeps the same block and item objects and
  // leaves block 7 hidden while it stands in the frame.
  page->ApplyBlockToSendFormats("COMMAND", false, false);
  page->BuildDataBlocks(kDefinitions);
  EXPECT_EQ(&blocks[7]->block, before);
  EXPECT_EQ(blocks[7]->item.get(), item);
  EXPECT_FALSE(blocks[7]->block.IsVisible());
  EXPECT_TRUE(blocks[6]->block.IsVisible());

  // An empty palette number keeps its entry empty, and walks pass over it.
  std::string definitions = testsupport::ReadBytes(kDefinitions);
  // Turning key 4 into 4x leaves palette entry 4 as a null slot.
  definitions.replace(definitions.find("4=CONST_CODE2"), 2, "4x=");
  testsupport::WriteBytes(dir.File("setting.ini"), definitions);
  CDataFormatModel gapped(doc);
  ASSERT_TRUE(gapped.LoadFromProjectWith(dir.File("setting.ini")));
  ASSERT_EQ(gapped.DataBlocks().size(), 9u);
  EXPECT_EQ(gapped.DataBlocks()[4], nullptr);
  // Switching code 3 on also switches code 2 on. CONST_CODE2 has no block to place, so the check
  // finds enabled codes missing from the frame.
  gapped.OnConstCodeClicked(3, true);
  gapped.ApplyBlockToSendFormats("CONST_CODE2", false, false);
  EXPECT_TRUE(gapped.CheckConstCodesPlaced() == false);

  // Frame blocks from the template: each new one marks the one before as followed.
  page->BuildFrameBlocks(true, "");
  page->BuildFrameBlocks(false, "Mine");
  const BlockList& frame = page->FirstFrameBlocks();
  ASSERT_EQ(frame.size(), 2u);
  // The first frame block takes the template's name numbered from 0, DATA0, and its fill colour
  // from the template's last field, 0xC0C0C0.
  EXPECT_EQ(frame[0]->block.GetText(), "DATA0");
  EXPECT_EQ(frame[0]->block.GetMacroName(), "DATA0");
  EXPECT_TRUE(frame[0]->block.HasSuccessor());
  EXPECT_EQ(frame[0]->block.FillColour(), RgbColour(0xC0, 0xC0, 0xC0));
  // A given name replaces the text, but the macro keeps the running number, DATA1.
  EXPECT_EQ(frame[1]->block.GetText(), "Mine");
  EXPECT_EQ(frame[1]->block.GetMacroName(), "DATA1");
  EXPECT_FALSE(frame[1]->block.HasSuccessor());
  // With the limit at two blocks, a third build adds nothing.
  page->maxFrameBlocks = 2;
  page->BuildFrameBlocks(true, "");
  EXPECT_EQ(frame.size(), 2u);

  // Deleted blocks leave the frame first: no place keeps an item that is gone.
  page->ApplyBlockToSendFormats("COMMAND", false, false);
  page->ApplyBlockToSendFormats("Mine", true, false);
  EXPECT_EQ(FrameTexts(*page), (std::vector<wxString>{"COMMAND", "Mine"}));
  // ClearBlocks removes the frame blocks, so Mine leaves its place. ClearDataBlocks removes the
  // palette blocks, so COMMAND goes too.
  page->ClearBlocks();
  EXPECT_EQ(FrameTexts(*page), (std::vector<wxString>{"COMMAND"}));
  page->ClearDataBlocks();
  EXPECT_TRUE(FrameTexts(*page).empty());
  EXPECT_TRUE(page->FirstFrameDataFields().empty());
}

TEST_F(DataFormatModelTest, FrameChecksNameWhatIsMissing) {
  auto page = NewPage();
  page->ApplyBlockToSendFormats("CONST_CODE2", false, false);
  // A new page has code 1 on, so a frame of CONST_CODE2 alone fails the first check, and once
  // COMMAND is added, leaves code 1 unplaced.
  EXPECT_FALSE(page->CheckFrameHasCommandAndConst());
  EXPECT_EQ(page->errorLine, "The frame must hold the command and a constant code.");
  page->ApplyBlockToSendFormats("COMMAND", false, false);
  EXPECT_TRUE(page->CheckFrameHasCommandAndConst());
  EXPECT_TRUE(page->errorLine.empty());

  EXPECT_FALSE(page->CheckConstCodesPlaced());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "These constant codes are enabled but not placed in the frame: 1");
  // Bit n of the first argument marks code n + 1 as placed. 0b0010 places code 2, leaving 1, 3 and
  // 4.
  EXPECT_EQ(ListUnplacedConstCodes(0b0010, 4), "1,3,4");
  EXPECT_EQ(ListUnplacedConstCodes(0b1111, 4), "");

  // A translation whose conversions do not fit is shown as it stands.
  const wxString lang = dir.File("Lang.ini");
  testsupport::WriteBytes(lang, "[1252]\r\nIDS_CONSTCODE_UNCONSIG=Codes %d and %s\r\n");
  state.App().langFile = lang;
  // IDS_CONSTCODE_UNCONSIG is the language key for the unplaced-codes message, so this text
  // replaces the built-in one.
  EXPECT_FALSE(page->CheckConstCodesPlaced());
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "Codes %d and %s");

  // The connect code as the last block is refused only while its option is on.
  doc.ConstCodeOn[1] = 0;
  // With RepeatCodeOn still 0 the check passes.
  EXPECT_TRUE(page->CheckConnectCodeNotLast());
  doc.RepeatCodeOn = 1;
  // Turning the toggle bit on with the connect code enabled puts IDS_CONNECT_CODE at the frame's
  // end, which the check refuses with a third box.
  page->EnableToggleBit(true);
  EXPECT_EQ(FrameTexts(*page).back(), "IDS_CONNECT_CODE");
  EXPECT_FALSE(page->CheckConnectCodeNotLast());
  EXPECT_EQ(boxes.boxes.size(), 3u);
}

TEST_F(DataFormatModelTest, ValidationRefusesTheFirstEmptyOrOutOfRangeInput) {
  auto page = NewPage();
  page->OnSendTypeChanged(0);
  // Send type 0's frame does not send the address, so its empty count is skipped and the first
  // empty input is kCommandBits2.
  EXPECT_FALSE(page->ValidateParams(0));
  EXPECT_EQ(page->focusRequest, F::kCommandBits2) << "the empty address bit count is not asked for";
  Type(*page, F::kCommandBits2, "8");
  Type(*page, kConstBitsFields[0], "8");
  Type(*page, kConstValueFields[0], "1");
  Type(*page, kConstBitsFields[1], "8");
  Type(*page, kConstValueFields[1], "2");
  // A key code holds 8 bits, so a command count of 9 is refused.
  Type(*page, F::kCommandBits, "9");
  EXPECT_FALSE(page->ValidateParams(0));
  EXPECT_EQ(page->focusRequest, F::kCommandBits) << "9 is beyond a key code's 8 bits";
  Type(*page, F::kCommandBits, "8");
  EXPECT_TRUE(page->ValidateParams(0)) << "the address, which the frame does not send, is not checked";
  // 100 hexadecimal is beyond FF, the range of code 2's 8 bits.
  Type(*page, kConstValueFields[1], "100");
  EXPECT_FALSE(page->ValidateParams(0));
  EXPECT_EQ(page->focusRequest, kConstValueFields[1]);
}

// The command's bit count has two inputs that show one value: a refusal
// marks both and puts the focus where the count was typed; typed in either,
// the other shows it and the document takes it; a project saved with two
// counts opens with the row's, the one its firmware was made with.
TEST_F(DataFormatModelTest, TheCommandBitCountsTwoInputsShowOneValue) {
  auto page = NewPage();
  page->OnSendTypeChanged(0);
  const stInputState& beside = *page->FindInput(F::kCommandBits2);
  const stInputState& row = *page->FindInput(F::kCommandBits);
  // Nothing is typed yet, so both command inputs are refused and the focus goes to kCommandBits2.
  EXPECT_FALSE(page->ValidateParams(0));
  EXPECT_EQ(page->focusRequest, F::kCommandBits2);
  EXPECT_TRUE(beside.refused);
  EXPECT_TRUE(row.refused);

  // Typed in the row, the count appears beside it and clears that input's mark. The next refusal
  // focuses the row.
  Type(*page, F::kCommandBits, "9");
  EXPECT_EQ(beside.text, "9");
  EXPECT_FALSE(beside.refused);
  EXPECT_FALSE(page->ValidateParams(0));
  EXPECT_EQ(page->focusRequest, F::kCommandBits) << "where the count was typed";
  EXPECT_TRUE(beside.refused);
  EXPECT_TRUE(row.refused);

  // Typed beside, the count shows in the row with its marks cleared, and the document takes 6 at
  // once, before the commit.
  Type(*page, F::kCommandBits2, "6");
  EXPECT_EQ(row.text, "6");
  EXPECT_FALSE(row.refused);
  EXPECT_EQ(row.unitText, "");
  EXPECT_EQ(doc.CommandBits, 6);
  ASSERT_TRUE(page->StorePageData());
  EXPECT_EQ(doc.CommandBits, 6);

  CProjectFile file(doc.ProjectFilePath);
  // With two differing counts in the project, COMMAND_BITS wins and both inputs show 8.
  ASSERT_TRUE(file.WriteText("Custom", "COMMAND_BITS_EDIT", "4"));
  ASSERT_TRUE(file.WriteText("Custom", "COMMAND_BITS", "8"));
  CDocManage other;
  other.ProjectFilePath = doc.ProjectFilePath;
  CDataFormatModel reopened(other);
  ASSERT_TRUE(reopened.LoadFromProjectWith(kDefinitions));
  EXPECT_EQ(other.CommandBits, 8);
  EXPECT_EQ(reopened.FindInput(F::kCommandBits2)->text, "8");
  EXPECT_EQ(reopened.FindInput(F::kCommandBits)->text, "8");
}

// The refused input is marked ("*" and the red frame) and keeps its marks
// when the bit count that limits it changes; its own report of a value lets
// them go, and so does a bit count that disables it.
TEST_F(DataFormatModelTest, RefusedInputStaysMarkedUntilItReportsItsValue) {
  auto page = NewPage();
  page->OnSendTypeChanged(0);
  Type(*page, F::kCommandBits2, "8");
  Type(*page, F::kCommandBits, "8");
  Type(*page, kConstBitsFields[1], "8");
  Type(*page, kConstValueFields[1], "2");
  Type(*page, kConstBitsFields[0], "8");
  const stInputState& value = *page->FindInput(kConstValueFields[0]);
  ASSERT_TRUE(value.enabled);
  // Everything but code 1's value is filled, so validation stops there and marks it.
  EXPECT_FALSE(page->ValidateParams(0));
  ASSERT_EQ(page->focusRequest, kConstValueFields[0]);
  EXPECT_EQ(value.unitText, "*");
  EXPECT_TRUE(value.refused);
  // Changing the limiting count keeps the mark.
  Type(*page, kConstBitsFields[0], "4");
  EXPECT_EQ(value.unitText, "*");
  EXPECT_TRUE(value.refused);
  // The input's own report clears the mark.
  Type(*page, kConstValueFields[0], "A");
  EXPECT_EQ(value.unitText, "");
  EXPECT_FALSE(value.refused);

  Type(*page, kConstValueFields[0], "");
  EXPECT_FALSE(page->ValidateParams(0));
  ASSERT_TRUE(value.refused);
  // A count of 0 disables the input and drops its marks, and no step here shows a box.
  Type(*page, kConstBitsFields[0], "0");
  EXPECT_FALSE(value.enabled);
  EXPECT_EQ(value.unitText, "");
  EXPECT_FALSE(value.refused);
  EXPECT_TRUE(boxes.boxes.empty());
}

// The address is asked for exactly while the frame sends it: with a palette
// that has an address block, a send type that sends it asks for its bit count
// and then its value; one without it asks for neither and drops their marks.
TEST_F(DataFormatModelTest, TheAddressIsAskedForWhileTheFrameSendsIt) {
  // Adds an ADDRESS entry as key 9 and moves the frame template to key 10 with Count=10, since the
  // template is the key equal to the count. The groups become WITHOUT, TOGGLE and WITH.
  std::string definitions = testsupport::ReadBytes(kDefinitions);
  const std::size_t count = definitions.find("Count=9");
  const std::size_t frameTemplate = definitions.find("9=DATA,");
  ASSERT_NE(count, std::string::npos);
  ASSERT_NE(frameTemplate, std::string::npos);
  definitions.replace(frameTemplate, 2, "9=ADDRESS,1,0x000000,0x8FD3F5,1,ADDRESS,0,0,0,,0\r\n10=");
  definitions.replace(count, 7, "Count=10");
  const std::size_t groups = definitions.find("[Group]");
  definitions.erase(groups, definitions.find("[IDS_SEND_TYPE_TWO_CODES]") - groups);
  definitions +=
      "[Group]\r\nGroup0=WITHOUT,CONST_CODE1,COMMAND\r\nGroup1=TOGGLE,IDS_TOGGLE_BIT,CONST_CODE1,COMMAND\r\n"
      "Group2=WITH,ADDRESS,CONST_CODE1,COMMAND\r\n";
  testsupport::WriteBytes(dir.File("setting.ini"), definitions);
  doc.NewProject = 1;
  doc.FormatType = -1;
  CDataFormatModel page(doc);
  ASSERT_TRUE(page.LoadFromProjectWith(dir.File("setting.ini")));
  const stInputState& bits = *page.FindInput(F::kAddressBits);
  const stInputState& address = *page.FindInput(F::kAddress);

  // WITH sends the address, so its count input is enabled while the address stays disabled until a
  // count is typed.
  page.OnSendTypeChanged(2);
  EXPECT_EQ(FrameTexts(page), (std::vector<wxString>{"ADDRESS", "CONST_CODE1", "COMMAND"}));
  EXPECT_TRUE(bits.enabled);
  EXPECT_FALSE(address.enabled) << "no count, no value";
  // Validation asks for the address count, then the command count, then the address value, which
  // it marks refused.
  EXPECT_FALSE(page.ValidateParams(0));
  EXPECT_EQ(page.focusRequest, F::kAddressBits);
  Type(page, F::kAddressBits, "8");
  EXPECT_TRUE(address.enabled);
  EXPECT_FALSE(page.ValidateParams(0));
  EXPECT_EQ(page.focusRequest, F::kCommandBits2) << "the next empty input";
  Type(page, F::kCommandBits2, "8");
  EXPECT_FALSE(page.ValidateParams(0));
  EXPECT_EQ(page.focusRequest, F::kAddress);
  EXPECT_TRUE(address.refused);

  // WITHOUT does not send the address. Both inputs are disabled, the address loses its marks, and
  // validation stops elsewhere.
  page.OnSendTypeChanged(0);
  EXPECT_FALSE(bits.enabled);
  EXPECT_FALSE(address.enabled);
  EXPECT_FALSE(address.refused);
  EXPECT_EQ(address.unitText, "");
  EXPECT_FALSE(page.ValidateParams(0));
  EXPECT_NE(page.focusRequest, F::kAddress);
  EXPECT_NE(page.focusRequest, F::kAddressBits);
}

// A definition without a name cannot check its value: the page is refused
// with a message instead of silently.
TEST_F(DataFormatModelTest, DefinitionWithoutANameRefusesWithAMessage) {
  std::string text = testsupport::ReadBytes(kDefinitions);
  // Empties the MSB_FIRST definition's name. The load still succeeds, but validation cannot check
  // that input and shows the protocol-info error box.
  const std::size_t name = text.find("Name=MSB_FIRST");
  ASSERT_NE(name, std::string::npos);
  text.replace(name, 14, "Name=");
  const wxString definitions = dir.File("setting.ini");
  testsupport::WriteBytes(definitions, text);
  doc.NewProject = 1;
  CDataFormatModel page(doc);
  ASSERT_TRUE(page.LoadFromProjectWith(definitions));
  EXPECT_FALSE(page.ValidateParams(0));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetLangText("IDS_GET_PORTOCOL_INFO_ERROR"));
}

TEST_F(DataFormatModelTest, FunctionRecordCheckEndsForAModeMaskOfZero) {
  // Two frame blocks are built. A record at index 100 named IDS_MODE holds two data entries, and
  // the record stored at the palette size has ModeSelect 0.
  auto page = NewPage();
  page->BuildFrameBlocks(true, "");
  page->BuildFrameBlocks(true, "");
  const int palette = static_cast<int>(page->DataBlocks().size());
  stFuncRecord modes;
  modes.Name = "IDS_MODE";
  modes.Data.resize(2);
  state.FuncRecords().StoreFuncRecord(100, modes);
  stFuncRecord first;
  first.ModeSelect = 0;
  state.FuncRecords().StoreFuncRecord(palette, first);
  const stListBlock& block = *page->FirstFrameBlocks()[0];
  // The frame block is inserted at place 3 as a data kind, so the check meets a function in the
  // frame.
  ASSERT_TRUE(page->SendFormat().InsertAt(kKindData, 3, block.item.get(), 0, false, true, true, false));

  EXPECT_FALSE(page->CheckFunctionRecords());
  ASSERT_FALSE(boxes.boxes.empty());
  EXPECT_EQ(boxes.boxes.back().text, "A function in the frame has no mode selected.");

  stFuncRecord* record = nullptr;
  ASSERT_TRUE(FindFuncRecord(palette, &record));
  // A mask of 0xFF passes, and the check writes the reduced mask back into the record.
  record->ModeSelect = 0xFF;
  EXPECT_TRUE(page->CheckFunctionRecords());
  EXPECT_EQ(record->ModeSelect, 0x03) << "halved until mask - 1 needs no more than two bits";
  state.FuncRecords().Clear();
}

// After a time-data drop the time blocks leave the frame for the palette;
// the fields after them close the gap.
TEST_F(DataFormatModelTest, TimeBlocksLeaveTheFrameAfterATimeDataDrop) {
  std::string definitions = testsupport::ReadBytes(kDefinitions);
  // Renames palette entry 6 from CONST_CODE4 to IDS_TIME_OPEN, making it a time block.
  definitions.replace(definitions.find("6=CONST_CODE4"), 13, "6=IDS_TIME_OPEN");
  testsupport::WriteBytes(dir.File("setting.ini"), definitions);
  doc.NewProject = 1;
  doc.FormatType = -1;
  CDataFormatModel page(doc);
  ASSERT_TRUE(page.LoadFromProjectWith(dir.File("setting.ini")));
  for (const char* name : {"CONST_CODE1", "IDS_TIME_OPEN", "COMMAND"})
    page.ApplyBlockToSendFormats(name, false, false);
  ASSERT_EQ(FrameTexts(page), (std::vector<wxString>{"CONST_CODE1", "IDS_TIME_OPEN", "COMMAND"}));
  // One time block leaves and COMMAND moves up beside CONST_CODE1. The block shows in the palette
  // again, and a second call finds none.
  EXPECT_EQ(page.RemoveTimeBlocks(), 1);
  EXPECT_EQ(FrameTexts(page), (std::vector<wxString>{"CONST_CODE1", "COMMAND"}));
  EXPECT_TRUE(page.DataBlocks()[6]->block.IsVisible());
  EXPECT_EQ(page.RemoveTimeBlocks(), 0);
}

// Braces keep commas inside one text; a text without them is cut at its first
// comma; an unclosed brace is a broken definition, said in a plain box.
TEST(BlockTextTest, BracesKeepCommasAndAnUnclosedBraceIsReported) {
  testsupport::CMessageRecorder boxes;
  struct Case {
    const char* text;
    const char* result;
    const char* rest;
  };
  // ParseBlockText returns the first field and leaves the rest in text. "{a,b},,c,d" drops both
  // commas after the closing brace, and "{}" gives an empty field.
  const Case cases[] = {
      {"{a,b},,c,d", "a,b", "c,d"},
      {"name,rest", "name", "rest"},
      {"alone", "alone", ""},
      {"{}", "", ""},
  };
  for (const Case& c : cases) {
    wxString text = c.text;
    EXPECT_EQ(CBaseDataFormat::ParseBlockText(text), c.result) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
  EXPECT_TRUE(boxes.boxes.empty());
  wxString broken = "{a,b";
  // An unclosed brace returns an empty field and shows one box.
  EXPECT_EQ(CBaseDataFormat::ParseBlockText(broken), "");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The format error in setting.ini");
}

}  // namespace

// A constant code dragged into the frame without its box ticked is saved with
// its flag 0; the reopened page keeps it in the frame and passes validation.
TEST_F(DataFormatModelTest, ConstantCodeInTheSavedFrameStaysWhenItsFlagWasSavedOff) {
  // Lead and repeat codes on put the guide code first and the connect code last.
  doc.RepeatCodeOn = 1;
  doc.LeadCodeOn = 1;
  auto page = NewPage();
  // Code 3 is placed in the frame without its box being ticked, so it is saved as CONST3_ON 0.
  for (const char* name : {"CONST_CODE1", "CONST_CODE2", "CONST_CODE3", "COMMAND"})
    page->ApplyBlockToSendFormats(name, false, false);
  for (DataFormatField field : {F::kAddressBits, F::kCommandBits2, F::kCommandBits, kConstBitsFields[0],
                                kConstBitsFields[1], kConstBitsFields[2]})
    Type(*page, field, "8");
  for (DataFormatField field :
       {F::kAddress, kConstValueFields[0], kConstValueFields[1], kConstValueFields[2]})
    Type(*page, field, "1");
  ASSERT_TRUE(page->StorePageData());
  ASSERT_TRUE(page->SaveToProject());
  ASSERT_EQ(Custom("CONST3_ON"), "0");
  ASSERT_EQ(Custom("SendData"),
            "IDS_GUIDE_CODE,CONST_CODE1,CONST_CODE2,CONST_CODE3,COMMAND,IDS_CONNECT_CODE");

  // Reopened, code 3 is switched on because its block stands in the saved frame. Its box is ticked
  // and its value shows, so validation passes and the next save writes CONST3_ON 1.
  CDocManage other;
  other.ProjectFilePath = doc.ProjectFilePath;
  other.RepeatCodeOn = 1;
  other.LeadCodeOn = 1;
  CDataFormatModel reopened(other);
  ASSERT_TRUE(reopened.LoadFromProjectWith(kDefinitions));
  EXPECT_EQ(FrameTexts(reopened), FrameTexts(*page));
  EXPECT_EQ((std::vector<int>(other.ConstCodeOn, other.ConstCodeOn + 4)), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_TRUE(reopened.FindCheck(kConstEnableFields[2])->checked);
  EXPECT_EQ(reopened.FindInput(kConstValueFields[2])->text, "1");
  EXPECT_TRUE(reopened.ValidateParams(0));
  ASSERT_TRUE(reopened.SaveToProject());
  EXPECT_EQ(Custom("CONST3_ON"), "1");
  EXPECT_EQ(Custom("SendData"),
            "IDS_GUIDE_CODE,CONST_CODE1,CONST_CODE2,CONST_CODE3,COMMAND,IDS_CONNECT_CODE");
}
