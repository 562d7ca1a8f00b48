// What the data-format page generates: macro values, the data-field macros,
// the SEND_BITS table, and, for a table of frame set-ups made through the
// page's handlers, the include file and the SEND_BITS file against expected
// files written by hand; then the failures of the commit.
#include "protocol/DataFormatModel.h"
#include "protocol/DataFormatGeneration.h"
#include "protocol/StandardProtocol.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/ExprEngine.h"
#include "platform/Paths.h"
#include "Golden.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <filesystem>

namespace {

using namespace olv::protocol;
using F = DataFormatField;

// Hexadecimal text is masked and written as assembler hexadecimal. For example, A5 under 0xFF
// gives 0a5H, with lower-case digits and a 0 before a leading letter, and empty text gives 0H.
// Decimal text, a bit count, stays as typed unless the mask is 0. The check-box macro gives the
// mask in decimal when there is one, else 1 when checked, and 0 whenever unchecked.
TEST(DataFormatMacros, ValuesFollowTheirMasks) {
  EXPECT_EQ(InputMacroValue("A5", true, 0xFF), "0a5H");
  EXPECT_EQ(InputMacroValue("A5", true, 0xF0), "50H");
  EXPECT_EQ(InputMacroValue("1234", true, 0xFFFF), "1234H");
  EXPECT_EQ(InputMacroValue("", true, 0xFFFF), "0H");
  EXPECT_EQ(InputMacroValue("16", false, 0x1F), "16") << "a bit count is its decimal number";
  EXPECT_EQ(InputMacroValue("16", false, 0), "") << "mask 0: no macro";
  EXPECT_EQ(CheckMacroValue(true, true, 0x04), "4");
  EXPECT_EQ(CheckMacroValue(false, true, 0x04), "0");
  EXPECT_EQ(CheckMacroValue(true, false, 0), "1");
  EXPECT_EQ(CheckMacroValue(false, false, 0), "0");
}

// Fields are numbered from 1 in frame order. DATAn is n, DATAn_TYPE is the constant-code number (0
// for COMMAND) and DATAn_Complement is the field's flag. Three macros per field plus TOTAL_BYTES
// makes 10 for three fields, and an empty frame still defines TOTAL_BYTES as 0.
TEST(DataFormatMacros, DataFieldsAreNumberedInFrameOrder) {
  CStringMap macros;
  AddDataFieldMacros(macros, {{"COMMAND", false}, {"CONST_CODE2", true}, {"CONST_CODE3/", false}});
  EXPECT_EQ(macros["DATA1"], "1");
  EXPECT_EQ(macros["DATA1_TYPE"], "0");
  EXPECT_EQ(macros["DATA1_Complement"], "0");
  EXPECT_EQ(macros["DATA2_TYPE"], "2");
  EXPECT_EQ(macros["DATA2_Complement"], "1");
  EXPECT_EQ(macros["DATA3_TYPE"], "3") << "the code's number, not the text's last character";
  EXPECT_EQ(macros["TOTAL_BYTES"], "3");
  EXPECT_EQ(macros.size(), 10u);

  macros.clear();
  AddDataFieldMacros(macros, {});
  EXPECT_EQ(macros["TOTAL_BYTES"], "0");
}

TEST(DataFormatSendBits, CountsAreNumbersInAssemblerHexadecimal) {
  testsupport::ProgramState state;  // the chips' rules of the source tree's install
  // The install under the source tree supplies the chip rules that pick the section address.
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  CDocManage doc;
  doc.McuName = "QK21B0510";
  WriteSectionField(doc, &DataFormatSection::constBits1, "0x10");  // committed form of 16
  WriteSectionField(doc, &DataFormatSection::constBits2, "8");     // as typed
  WriteSectionField(doc, &DataFormatSection::constBits3, "12");
  WriteSectionField(doc, &DataFormatSection::commandBits, "0x7");
  // Counts are read as numbers whether stored in committed form ("0x10") or as typed ("8"). They
  // are written with a leading 0 and an H suffix: 16 gives 010H, 12 gives 0cH and 7 gives 07H.
  // Five fields are listed and the sixth is dropped. QK21B0510 places the section at 03E8H.
  const std::string table = SendBitsTable(
      doc, {{"CONST_CODE1"}, {"CONST_CODE2"}, {"CONST_CODE3"}, {"COMMAND"}, {"CONST_CODE1"}, {"COMMAND"}});
  EXPECT_EQ(table,
            "PUBLIC SEND_BITS_Bitcount\r\n"
            "SEND_BITS_CODE .section at  03E8H\t'code'\r\n"
            "SEND_BITS_Bitcount:\r\n"
            "DC\t010H\t;Send 1st byte\r\n"
            "DC\t08H\t;Send 2nd byte\r\n"
            "DC\t0cH\t;Send 3rd byte\r\n"
            "DC\t07H\t;Send 4th byte\r\n"
            "DC\t010H\t;Send 5th byte\r\n")
      << "sixth field left out";

  // ADDRESS has no count in the document, so the table stops after COMMAND's line.
  const std::string cut = SendBitsTable(doc, {{"COMMAND"}, {"ADDRESS"}, {"CONST_CODE1"}});
  EXPECT_NE(cut.find("DC\t07H\t;Send 1st byte\r\n"), std::string::npos);
  EXPECT_EQ(cut.find("2nd"), std::string::npos) << "a field without a count ends the table";
  // CONST_CODE4 was never given a count, so no DC line is written at all.
  const std::string empty = SendBitsTable(doc, {{"CONST_CODE4"}});
  EXPECT_EQ(empty.find("DC"), std::string::npos) << "an empty count ends it too";

  // Right after the key-command table, which a step keypad of 16 lines fills (136 words).
  EXPECT_EQ(SendBitsSectionAddress("QK21A0510"), "03F8H");
  // Names compare ignoring case, so qk21b0510 gives 03E8H like QK21B0510. QK21B0510X does not
  // match that chip and gets 03F8H, like QK21A0510.
  EXPECT_EQ(SendBitsSectionAddress("QK37A0640"), "03F8H");
  EXPECT_EQ(SendBitsSectionAddress("QK21C0510"), "03E8H");
  EXPECT_EQ(SendBitsSectionAddress("qk21b0510"), "03E8H");
  EXPECT_EQ(SendBitsSectionAddress("QK21B0510X"), "03F8H");
}

// The include name's extension is replaced and GenUEF_ is put in front, inside the given folder:
// IR_UserDef.inc becomes GenUEF_IR_UserDef.temp.
TEST(DataFormatFiles, TemplatePathReplacesTheIncludeExtension) {
  EXPECT_EQ(IncludeTemplatePath("/nowhere/Template", "IR_UserDef.inc"),
            "/nowhere/Template/GenUEF_IR_UserDef.temp");
}

// --- Frame set-ups through the page's handlers.

const wxString kFixtures = platform::JoinPath(OLV_SOURCE_DIR, "tests/fixtures/dataformat");
// The install's definitions: the Custom protocol's setting.ini.
const wxString kDefinitions =
    platform::JoinPath(OLV_SOURCE_DIR, "install/RemoteControlSetting/General/Protocols/Custom/setting.ini");

// One frame set-up, applied to a page in a fixed order by the golden test. Its name is also the
// parameter's test name and the stem of its expected files.
struct stSetup {
  const char* name;  // expected files <name>.inc and <name>.asm
  const char* mcu;
  // Index into the send-type list loaded from the install's definitions.
  int sendType;
  bool repeatCode;  // the connect code (needed by the toggle send type)
  // Bit counts and values are typed as text, as a user would enter them.
  const char* addressBits;
  const char* address;
  const char* commandBits;
  const char* constBits[4];  // empty: the code stays as the send type leaves it
  const char* constValues[4];
  int polarity[4];  // -1: as the send type leaves it
  int sendOrder;    // -1 as the send type leaves it, 0 MSB, 1 LSB
  int startValue;   // -1 unchanged, else the radio
  // -1 leaves the toggle start as it is; otherwise 1 picks the toggle-start-1 radio.
  int toggleStart;
  // Null entries are skipped; a constant-code block has its code switched on before it is placed.
  const char* extraBlocks[3];  // placed after the send type
};

// gtest finds this PrintTo through the argument's namespace and prints a row by its name in
// failure messages.
void PrintTo(const stSetup& setup, std::ostream* os) { *os << setup.name; }

// Five set-ups. toggle_16_8 uses the send type that needs the connect code, so repeatCode is on.
// start_0_8 gives a lower-case chip name, plus an address count of 0 with no address.
// four_codes_msb adds codes 2 to 4 after its send type, inverts codes 2 and 4 and picks MSB first.
const stSetup kSetups[] = {
    {"two_codes_8_8",
     "QK21A0510",
     0,
     false,
     "8",
     "A5",
     "8",
     {"8", "8", "", ""},
     {"12", "ED", "", ""},
     {-1, 1, -1, -1},
     -1,
     -1,
     -1,
     {}},
    {"toggle_16_8",
     "QK21B0510",
     1,
     true,
     "16",
     "1234",
     "8",
     {"16", "", "", ""},
     {"BEEF", "", "", ""},
     {1, -1, -1, -1},
     -1,
     -1,
     0,
     {}},
    {"start_0_8",
     "qk21a0510",
     2,
     false,
     "0",
     "",
     "8",
     {"8", "", "", ""},
     {"5A", "", "", ""},
     {-1, -1, -1, -1},
     -1,
     0,
     -1,
     {}},
    {"three_codes",
     "QK21C1020",
     3,
     false,
     "8",
     "0",
     "7",
     {"8", "4", "12", ""},
     {"1", "A", "ABC", ""},
     {-1, -1, 1, -1},
     -1,
     -1,
     -1,
     {}},
    {"four_codes_msb",
     "QK21C1020",
     4,
     false,
     "8",
     "FF",
     "8",  // the command carries a key's one-byte code
     {"8", "8", "16", "10"},
     {"C3", "3C", "8001", "3FF"},
     {-1, 1, -1, 1},
     0,
     -1,
     -1,
     {"CONST_CODE2", "CONST_CODE3", "CONST_CODE4"}},
};

// Shared by the golden and commit-failure tests, with the files written into a fresh work folder.
class DataFormatFilesTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  // The expression engine is loaded once for the whole suite rather than before each test.
  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  // Points at the install and picks the 1252 language section. Clears macros left by an earlier
  // test, then makes the work folder where generated files are written; wxMkDir is expected to
  // return 0 here.
  void SetUp() override {
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    state.App().currentLangSection = "1252";
    state.Macros().clear();
    doc.TempFolder = dir.File("work");
    ASSERT_TRUE(wxMkDir(doc.TempFolder, 0755) == 0);
  }

  // Sets the text and reports it as valid, as an edit's change event would.
  void Type(CDataFormatModel& page, DataFormatField field, const char* text) {
    page.FindInput(field)->text = text;
    page.OnEditChanged(true, field);
  }

  testsupport::TempDir dir;
  // Records message boxes instead of showing them, and answers them from its answers list.
  testsupport::CMessageRecorder boxes;
  CDocManage doc;
};

class DataFormatGoldenTest : public DataFormatFilesTest, public ::testing::WithParamInterface<stSetup> {};

// The page is driven in this order: load, send type, extra blocks, codes switched off, typed
// inputs, radios. Then come validation, the commit to the document and the commit that writes the
// files.
TEST_P(DataFormatGoldenTest, IncludeFileAndSendBitsEqualTheExpectedFiles) {
  const stSetup& s = GetParam();
  doc.McuName = s.mcu;
  doc.RepeatCodeOn = s.repeatCode ? 1 : 0;
  doc.NewProject = 1;
  doc.FormatType = -1;
  CDataFormatModel page(doc);
  // The definitions for the document's remote type must be in the install for the load below to
  // succeed.
  ASSERT_TRUE(wxFileExists(CDataFormatModel::DefinitionPathFor(doc.RemoteType)));
  ASSERT_TRUE(page.LoadFromProject()) << "the install's definitions";
  // The send type goes first because it sets codes, polarities, blocks and send order, which the
  // later steps then override.
  page.OnSendTypeChanged(s.sendType);

  for (const char* block : s.extraBlocks) {
    if (!block) continue;
    const int k = ConstCodeNumber(block);
    // Codes the send type left off are switched on before their block is placed.
    if (k != 0 && !page.FindCheck(kConstEnableFields[k - 1])->checked) page.OnConstCodeClicked(k, true);
    page.ApplyBlockToSendFormats(block, false, false);
  }
  // Codes the set-up gives no bit count to are switched off (code 1 has no box to click).
  for (int k = 2; k <= 4; ++k) {
    if (!*s.constBits[k - 1] && page.FindCheck(kConstEnableFields[k - 1])->checked)
      page.OnConstCodeClicked(k, false);
  }
  // The address bits go before the address because, without a count, the address input stays
  // disabled.
  Type(page, F::kAddressBits, s.addressBits);
  Type(page, F::kAddress, s.address);
  // The command's count is typed into both of its inputs, which show one value.
  Type(page, F::kCommandBits2, s.commandBits);
  Type(page, F::kCommandBits, s.commandBits);
  for (int k = 0; k < 4; ++k) {
    if (*s.constBits[k]) {
      // The count goes before the value, because the value input is enabled and ranged by its
      // count.
      Type(page, kConstBitsFields[k], s.constBits[k]);
      Type(page, kConstValueFields[k], s.constValues[k]);
    }
    // Polarity codes are numbered from 1, the array from 0.
    if (s.polarity[k] >= 0) page.OnPolarityChanged(k + 1, s.polarity[k]);
  }
  if (s.sendOrder >= 0) page.OnSendOrderClicked(s.sendOrder == 1);
  if (s.startValue >= 0) page.OnStartValueClicked(s.startValue == 1);
  if (s.toggleStart >= 0) page.OnToggleStartClicked(s.toggleStart == 1);

  // ValidateParams checks the typed inputs and StorePageData commits them to the document.
  // CheckAndApply then writes IR_UserDef.inc and IR_SendBits.asm into the work folder. errorLine
  // explains a refusal.
  ASSERT_TRUE(page.ValidateParams(0)) << page.errorLine;
  ASSERT_TRUE(page.StorePageData());
  ASSERT_TRUE(page.CheckAndApply());
  EXPECT_TRUE(boxes.boxes.empty());
  // A successful commit names the protocol USER_DEF and sets the user-defined code mode.
  EXPECT_EQ(doc.OutputProtocolName, "USER_DEF");
  EXPECT_EQ(doc.CodeMode, kUserDefinedCodeMode);

  // Expected files are golden/<name>.inc and golden/<name>.asm under the fixtures folder. Bytes
  // are compared, so line ends matter.
  const std::filesystem::path golden = std::filesystem::path(std::string(kFixtures.utf8_str())) / "golden";
  EXPECT_TRUE(testsupport::MatchesGoldenFile(
      testsupport::ReadBytes(platform::JoinPath(doc.TempFolder, "IR_UserDef.inc")),
      golden / (std::string(s.name) + ".inc")));
  EXPECT_TRUE(testsupport::MatchesGoldenFile(
      testsupport::ReadBytes(platform::JoinPath(doc.TempFolder, "IR_SendBits.asm")),
      golden / (std::string(s.name) + ".asm")));
}

// Each row's name becomes the test's name suffix, which gtest accepts only when made of letters,
// digits and underscores, as every name in kSetups is.
INSTANTIATE_TEST_SUITE_P(FrameSetups, DataFormatGoldenTest, ::testing::ValuesIn(kSetups),
                         [](const ::testing::TestParamInfo<stSetup>& info) {
                           return std::string(info.param.name);
                         });

// --- Failures of the commit.

class DataFormatCommitFailures : public DataFormatFilesTest {
 protected:
  // A page whose frame passes the checks, on definitions whose [FileName] is given.
  std::unique_ptr<CDataFormatModel> PageWith(const std::string& fileNames) {
    // Copies the install's definitions and replaces everything from the [FileName] header up to
    // the [PD0] header with fileNames. The page is loaded from that copy with send type 4, a frame
    // that passes the checks.
    std::string definitions = testsupport::ReadBytes(kDefinitions);
    const std::size_t at = definitions.find("[FileName]");
    const std::size_t end = definitions.find("[PD0]");
    definitions.replace(at, end - at, fileNames);
    testsupport::WriteBytes(dir.File("setting.ini"), definitions);
    doc.NewProject = 1;
    doc.FormatType = -1;
    auto page = std::make_unique<CDataFormatModel>(doc);
    // Counts each call of the files-generated callback.
    page->onFilesGenerated = [this] { ++generated; };
    EXPECT_TRUE(page->LoadFromProjectWith(dir.File("setting.ini")));
    page->OnSendTypeChanged(4);
    return page;
  }
  wxString Work(const char* name) { return platform::JoinPath(doc.TempFolder, name); }
  // Calls of the page's files-generated callback.
  int generated = 0;
};

// The SEND_BITS name comes from the Name1 key. Without it the commit stops before writing
// anything, shows one box naming the key and does not call the callback.
TEST_F(DataFormatCommitFailures, MissingSendBitsNameIsFoundBeforeAnythingIsWritten) {
  auto page = PageWith("[FileName]\r\nName=IR_UserDef.inc\r\n");
  EXPECT_FALSE(page->CheckAndApply());
  EXPECT_FALSE(wxFileExists(Work("IR_UserDef.inc"))) << "the include file is not written either";
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("Name1"), wxString::npos) << boxes.boxes[0].text;
  EXPECT_EQ(generated, 0);
}

TEST_F(DataFormatCommitFailures, UnreadableTemplateOrUnwritableFilesFailWithAMessage) {
  // GenUEF_IR_Missing.temp, the template for IR_Missing.inc, is not in the install. The commit
  // fails with a box naming it and writes no SEND_BITS file.
  auto missingTemplate = PageWith("[FileName]\r\nName=IR_Missing.inc\r\nName1=IR_SendBits.asm\r\n");
  EXPECT_FALSE(missingTemplate->CheckAndApply());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("GenUEF_IR_Missing.temp"), wxString::npos) << boxes.boxes[0].text;
  EXPECT_FALSE(wxFileExists(Work("IR_SendBits.asm"))) << "nothing after a failed step";
  EXPECT_EQ(generated, 0);

  // A folder where a file should go cannot be written, not even by root.
  boxes.boxes.clear();
  // A fresh page with both names; the folder made in place of IR_SendBits.asm makes that write
  // fail, and the box names the file.
  auto page = PageWith("[FileName]\r\nName=IR_UserDef.inc\r\nName1=IR_SendBits.asm\r\n");
  ASSERT_TRUE(wxMkDir(Work("IR_SendBits.asm"), 0755) == 0);
  EXPECT_FALSE(page->CheckAndApply());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("IR_SendBits.asm"), wxString::npos) << boxes.boxes[0].text;

  boxes.boxes.clear();
  // The include file was written before the SEND_BITS write failed, so it is removed here and a
  // folder takes its place. The include write then fails and the SEND_BITS file is never written,
  // so the include comes first.
  ASSERT_TRUE(wxRmdir(Work("IR_SendBits.asm")));
  ASSERT_TRUE(wxRemoveFile(Work("IR_UserDef.inc")));
  ASSERT_TRUE(wxMkDir(Work("IR_UserDef.inc"), 0755) == 0);
  EXPECT_FALSE(page->CheckAndApply());
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_FALSE(wxFileExists(Work("IR_SendBits.asm")));

  ASSERT_TRUE(wxRmdir(Work("IR_UserDef.inc")));
  boxes.boxes.clear();
  // With both paths free the commit succeeds. The failed attempts never called the callback, so it
  // counts one.
  EXPECT_TRUE(page->CheckAndApply());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(generated, 1) << "told once the files are written";
}

// A command of 6 bits holds key codes up to 0x3F, so 0xFF does not fit. If the user cancels, the
// commit fails after one notice box, leaving the codes and writing nothing. If the user agrees,
// 0xFF becomes 0x3F after one more box.
TEST_F(DataFormatCommitFailures, KeyCodesAreCutOnlyAfterTheUserAgrees) {
  auto page = PageWith("[FileName]\r\nName=IR_UserDef.inc\r\nName1=IR_SendBits.asm\r\n");
  page->FindInput(F::kCommandBits)->text = "6";
  // Commits the 6 to the document, so the commit measures the key codes against it.
  page->StorePageData();
  doc.AddKeyValue(0x3F, "K1");
  doc.AddKeyValue(0xFF, "K2");
  boxes.answers = {platform::kIdCancel};
  EXPECT_FALSE(page->CheckAndApply());
  EXPECT_EQ(doc.KeyValues()[1].code, 0xFF);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, GetLangText("S_NOTICE"));
  EXPECT_FALSE(wxFileExists(Work("IR_UserDef.inc")));

  boxes.answers = {platform::kIdOk};
  EXPECT_TRUE(page->CheckAndApply());
  EXPECT_EQ(boxes.boxes.size(), 2u) << "asked once";
  EXPECT_EQ(doc.KeyValues()[0].code, 0x3F);
  EXPECT_EQ(doc.KeyValues()[1].code, 0x3F);
}

}  // namespace
