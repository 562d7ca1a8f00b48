/*
 * Tests of CFuncRecords, which reads function records from "Func<n>" sections of an ini file
 * according to the function's kind, keeps records stored from a block, writes records back, and
 * gives their sizes, weights, data names and mode masks. The fixture makes a temporary ini path
 * and a language file with IDS_LOW and IDS_HIGH in the "1252" section, so data names resolve; Put
 * writes one key of that ini. The cut-value tests note an out-of-range Group through readlimits
 * and report it once per file, with ReportCutValues emptying the list.
 */
#include "core/AppContext.h"
#include "core/FuncRecords.h"
#include "core/ReadLimits.h"
#include "platform/Profile.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>

namespace {

class FuncRecordsTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    // Both files live in the temporary folder, so every test starts with an empty ini and a fresh
    // language file.
    ini = dir.File("funcs.ini");
    state.App().langFile = dir.File("Lang.ini");
    state.App().currentLangSection = "1252";
    platform::WriteProfileString(g_App.langFile, "1252", "IDS_LOW", "Low");
    platform::WriteProfileString(g_App.langFile, "1252", "IDS_HIGH", "High");
  }

  void Put(const char* section, const char* key, const char* value) {
    platform::WriteProfileString(ini, section, key, value);
  }

  testsupport::TempDir dir;
  testsupport::CMessageRecorder boxes;
  wxString ini;
  CFuncRecords store;
};

TEST_F(FuncRecordsTest, ReadsPlainRecordsWithTheirDataValues) {
  Put("Func3", "OpenEnable", "0");
  Put("Func3", "Bits", "0x10");
  Put("Func3", "StartPos", "2");
  Put("Func3", "ModeSelect", "0xFF");
  Put("Func3", "Group", "3");
  Put("Func3", "Data0", "1,IDS_LOW");
  Put("Func3", "Data2", "0x20,IDS_HIGH");
  // Expectations for keys that are absent: CloseEnable 0, EndPos -1 and ProcessMethod 1. "0x10"
  // gives 16 bits, and each "IDS_" name in a Data key is shown as its language text.
  store.ReadFuncRecord(3, kFuncPlain, ini);

  stFuncRecord* record = nullptr;
  ASSERT_TRUE(store.FindFuncRecord(3, &record));
  EXPECT_EQ(record->OpenEnable, 0);
  EXPECT_EQ(record->CloseEnable, 0);
  EXPECT_EQ(record->Bits, 16);
  EXPECT_EQ(record->StartPos, 2);
  EXPECT_EQ(record->EndPos, -1);
  EXPECT_EQ(record->ProcessMethod, 1);
  ASSERT_EQ(record->Data.size(), 2u);  // Data1 is missing
  EXPECT_EQ(record->Data[0].Name, "Low");
  EXPECT_EQ(record->Data[1].Value, 0x20);

  // A second read replaces the first.
  Put("Func3", "Group", "1");
  // Reading the same number again replaces the record in place rather than adding one. With Group
  // 1 only Data0 is read.
  store.ReadFuncRecord(3, kFuncPlain, ini);
  EXPECT_EQ(store.records.size(), 1u);
  ASSERT_TRUE(store.FindFuncRecord(3, &record));
  EXPECT_EQ(record->Data.size(), 1u);
  EXPECT_FALSE(store.FindFuncRecord(4, &record));
}

// A damaged "Group" (the repro project's 2147483647) reads only the "Data%d"
// keys the section holds, up to the 256 an 8-bit code can tell apart, and is
// noted so that the opening window names the file and section once.
TEST_F(FuncRecordsTest, AGroupReadsOnlyTheDataKeysThereAndAGroupTooGreatIsNoted) {
  Put("Func0", "Group", "2147483647");
  Put("Func0", "Data0", "0,IDS_LOW");
  Put("Func0", "data1", "1,IDS_HIGH");   // names compare without regard to case
  Put("Func0", "Data01", "7,IDS_HIGH");  // not a number "%d" writes
  Put("Func0", "Data255", "0xFF,IDS_HIGH");
  Put("Func0", "Data256", "9,IDS_HIGH");  // past the values a function can have
  Put("Func1", "Group", "4");
  Put("Func1", "Data3", "3,IDS_LOW");
  Put("Func1", "Data4", "4,IDS_LOW");  // beyond Group
  // The count of profile reads shows the loop does not run up to Group: fewer than 100 reads for
  // both sections.
  const std::uint64_t reads = platform::ProfileReadCount();
  store.ReadFuncRecord(0, kFuncPlain, ini);
  store.ReadFuncRecord(1, kFuncUserDefined, ini);
  EXPECT_LT(platform::ProfileReadCount() - reads, 100u);

  std::vector<int> values;
  for (const stFuncData& item : store.records.at(0).Data) values.push_back(item.Value);
  // Data01 and Data256 are skipped, so of the Func0 keys only 0, 1 and 0xFF are read.
  EXPECT_EQ(values, (std::vector<int>{0, 1, 0xFF}));
  ASSERT_EQ(store.records.at(1).Data.size(), 1u);
  // Group 4 reads Data0 to Data3; only Data3 exists there, and Data4 lies past the group.
  EXPECT_EQ(store.records.at(1).Data[0].Value, 3);

  const std::vector<readlimits::stCutValue> cut = readlimits::TakeCutValues();
  // Only Func0's Group is noted, because Func1's Group lies within range.
  EXPECT_EQ(cut, (std::vector<readlimits::stCutValue>{{ini, "[Func0] Group"}}));

  // The window tells the user once a file, naming each place.
  readlimits::NoteCutValue(ini, "Func0", "Group");
  // The repeated note of the same place is reported once; places in the same file share a box,
  // joined by ", ".
  readlimits::NoteCutValue(ini, "Func0", "Group");
  readlimits::NoteCutValue(ini, "GridConfig", "Count");
  readlimits::NoteCutValue(dir.File("AirConfig.ini"), "Function", "Count");
  // The format's first %s takes the file and the second the list of places, as the checks below
  // expect.
  platform::WriteProfileString(g_App.langFile, "1252", "IDS_VALUES_CUT", "%s holds %s.");
  boxes.boxes.clear();
  readlimits::ReportCutValues();
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_TRUE(boxes.boxes[0].text.Contains(ini + " ")) << boxes.boxes[0].text;
  EXPECT_TRUE(boxes.boxes[0].text.Contains("[Func0] Group, [GridConfig] Count")) << boxes.boxes[0].text;
  EXPECT_TRUE(boxes.boxes[1].text.Contains("[Function] Count")) << boxes.boxes[1].text;
  // Reporting empties the noted list.
  EXPECT_TRUE(readlimits::TakeCutValues().empty());
}

TEST_F(FuncRecordsTest, DataNamesOfKeysFollowTheLanguage) {
  // The "936" section defines only IDS_LOW, the one name checked after the switch.
  platform::WriteProfileString(g_App.langFile, "936", "IDS_LOW", "低");
  Put("Func7", "Group", "2");
  Put("Func7", "Data0", "1,IDS_LOW");
  Put("Func7", "Data1", "2,IDS_HIGH");
  store.ReadFuncRecord(7, kFuncPlain, ini);
  stFuncRecord& record = store.records.at(7);
  // A name the user typed is no longer a key, so ApplyLanguage keeps it as typed.
  record.Data[1].Name = "Very high";  // typed by the user
  state.App().currentLangSection = "936";
  store.ApplyLanguage();
  EXPECT_EQ(record.Data[0].Name, "低");
  EXPECT_EQ(record.Data[1].Name, "Very high");
  const wxString copy = dir.File("copy.ini");
  ASSERT_TRUE(store.WriteFuncRecord(7, copy));
  // The Data key is written as the IDS_ key, never as the translated text.
  EXPECT_EQ(platform::ReadProfileString(copy, "Func7", "Data0", ""), "1,IDS_LOW");
  state.App().currentLangSection = "1252";
  store.ApplyLanguage();
  EXPECT_EQ(record.Data[0].Name, "Low");
}

// The page fills a record from its block; reading the project's section
// back must keep what the section has no keys for.
TEST_F(FuncRecordsTest, ReadingASectionAgainKeepsTheFieldsTheBlockGave) {
  // These fields have no key in a section, so they must survive any later read of the section.
  stFuncRecord fromBlock;
  fromBlock.Name = "IDS_TEMP";
  fromBlock.ModeEnable = 1;
  fromBlock.MaxValues = 16;
  fromBlock.DefaultValues = 4;
  fromBlock.Weight = 30;
  fromBlock.FuncNo = 2;
  fromBlock.Tip = "IDS_TIP_TEMP";
  fromBlock.Description = "TEMP_MACRO";
  fromBlock.Bits = 1;
  fromBlock.Data.push_back({7, "old", ""});
  Put("Func9", "Bits", "5");
  Put("Func9", "Group", "1");
  Put("Func9", "Data0", "3,IDS_LOW");
  Put("Func9", "DataShow", "2");

  for (int kind : {kFuncPlain, kFuncSimple, kFuncUserDefined, kFuncPureData}) {
    SCOPED_TRACE(kind);
    store.Clear();
    store.StoreFuncRecord(9, fromBlock);
    store.ReadFuncRecord(9, kind, ini);
    stFuncRecord* record = nullptr;
    ASSERT_TRUE(store.FindFuncRecord(9, &record));
    EXPECT_EQ(record->Name, "IDS_TEMP");
    EXPECT_EQ(record->ModeEnable, 1);
    EXPECT_EQ(record->MaxValues, 16);
    EXPECT_EQ(record->DefaultValues, 4);
    EXPECT_EQ(record->Weight, 30);
    EXPECT_EQ(record->FuncNo, 2);
    EXPECT_EQ(record->Tip, "IDS_TIP_TEMP");
    EXPECT_EQ(record->Description, "TEMP_MACRO");
    // Everything with a key comes from the section (or its default); a
    // pure-data function reads the keys of a function.
    EXPECT_EQ(record->Bits, 5);
    // A simple function reads no data values; every other kind reads the one Data0 entry.
    const bool withData = kind != kFuncSimple;
    ASSERT_EQ(record->Data.size(), withData ? 1u : 0u);
    if (withData) {
      EXPECT_EQ(record->Data[0].Name, "Low");
    }
    // Only a user-defined function takes DataShow from the section; the other kinds leave it at 0.
    // PrevDataShow mirrors DataShow in every kind.
    EXPECT_EQ(record->DataShow, kind == kFuncUserDefined ? 2 : 0);
    EXPECT_EQ(record->PrevDataShow, record->DataShow);
    EXPECT_EQ(record->Resizable, kind == kFuncUserDefined ? 1 : 0);
    EXPECT_EQ(record->PureData, kind == kFuncPureData ? 1 : 0);
  }

  // Without a stored record the section gives a record with defaults.
  store.Clear();
  // With no stored record the read builds one from defaults: an empty name and a weight of 0.
  store.ReadFuncRecord(9, kFuncPlain, ini);
  EXPECT_EQ(store.records[9].Name, "");
  EXPECT_EQ(store.records[9].Weight, 0);
}

TEST_F(FuncRecordsTest, StoringReplacesARecordButKeepsItsDefaultValues) {
  stFuncRecord record;
  record.Name = "IDS_A";
  record.DefaultValues = 3;
  store.StoreFuncRecord(4, record);
  EXPECT_EQ(store.records[4].DefaultValues, 3);

  record.Name = "IDS_B";
  // The second store replaces the name and the data, but DefaultValues keeps 3 from the first
  // store.
  record.DefaultValues = 9;
  record.Data.push_back({1, "x", ""});
  store.StoreFuncRecord(4, record);
  // The stored record is a copy, so changing the caller's record afterwards does not reach it.
  record.Data[0].Name = "changed after storing";
  EXPECT_EQ(store.records.size(), 1u);
  EXPECT_EQ(store.records[4].Name, "IDS_B");
  EXPECT_EQ(store.records[4].DefaultValues, 3);
  EXPECT_EQ(store.records[4].Data.at(0).Name, "x");
}

TEST_F(FuncRecordsTest, WrittenRecordReadsBackTheSame) {
  Put("Func7", "Group", "2");
  Put("Func7", "Data0", "1,IDS_LOW");
  Put("Func7", "Data1", "2,IDS_HIGH");
  Put("Func7", "ProcessMethod", "3");
  store.ReadFuncRecord(7, kFuncUserDefined, ini);
  const wxString copy = dir.File("copy.ini");
  // Saved before with an older definition of more values: none of them outlives it.
  platform::WriteProfileString(copy, "Func7", "Data2", "3,IDS_OLD");
  platform::WriteProfileString(copy, "Func7", "Data10", "4,IDS_OLD");
  ASSERT_TRUE(store.WriteUDFuncRecord(7, copy));
  EXPECT_EQ(
      platform::ReadProfileKeys(copy, "Func7"),
      (std::vector<wxString>{"OpenEnable", "CloseEnable", "ModeSelect", "StartPos", "EndPos", "Bits",
                             "Reserve", "Group", "Data0", "Data1", "DataShow", "ProcessMethod", "ZeroShow"}));
  EXPECT_EQ(platform::ReadProfileString(copy, "Func7", "Data1", ""), "2,IDS_HIGH");  // the key, not the text

  CFuncRecords other;
  other.ReadFuncRecord(7, kFuncUserDefined, copy);
  stFuncRecord* record = nullptr;
  ASSERT_TRUE(other.FindFuncRecord(7, &record));
  EXPECT_EQ(record->Data[1].Name, "High");
  EXPECT_EQ(record->ProcessMethod, 3);

  // A description the user edited is written as typed.
  store.records[7].Data[1].Name = "Very high";
  ASSERT_TRUE(store.WriteFuncRecord(7, copy));
  EXPECT_EQ(platform::ReadProfileString(copy, "Func7", "Data1", ""), "2,Very high");

  // A missing record and a name containing a line break are both refused; only one box is recorded
  // across the two refusals.
  EXPECT_FALSE(store.WriteFuncRecord(99, copy));  // no record
  store.records[7].Data[0].Name = "BAD\nNAME";
  EXPECT_FALSE(store.WriteFuncRecord(7, copy));
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(FuncRecordsTest, ConstantCodesAndVerifySettings) {
  Put("Func5", "ConstCode", "255");
  Put("Func5", "Bits", "8");
  stConstCodeFunc fixed;
  fixed.Weight = 40;
  fixed.Name = "IDS_FIX_CODE5";
  // The stored constant record gives the name and the weight of 40; the section read adds
  // ConstCode 255, and its Bits give a size of 8.
  store.StoreConstRecord(5, fixed);
  store.ReadFuncRecord(5, kFuncConstCode, ini);
  stConstCodeFunc* found = nullptr;
  ASSERT_TRUE(store.FindConstRecord(5, &found));
  EXPECT_EQ(found->Name, "IDS_FIX_CODE5");
  EXPECT_EQ(found->ConstCode, 255);
  EXPECT_FALSE(store.FindConstRecord(6, &found));
  EXPECT_EQ(store.GetFuncWeight(5, kFuncConstCode), 40);
  EXPECT_EQ(store.GetFuncSize(5, kFuncConstCode), 8);
  ASSERT_TRUE(store.WriteConstRecord(5, dir.File("c.ini")));
  // The constant is written as lower-case hexadecimal with a 0x prefix.
  EXPECT_EQ(platform::ReadProfileString(dir.File("c.ini"), "Func5", "ConstCode", ""), "0xff");
  EXPECT_EQ(store.GetFuncSize(6, kFuncPlain), 0);
  // An unknown function number or kind gives a size of 0.
  EXPECT_EQ(store.GetFuncSize(5, 7), 0);

  store.verify1No = 12;
  store.verify2No = 21;  // only one verify block exists
  store.verify2.Weight = 6;
  Put("Func21", "Bits", "4");
  Put("Func21", "AddFunc", "Temp,Mode,Fan");
  Put("Func21", "Expr", "A+B");
  // Number 21 equals verify2No, so the read fills verify2, whose stored weight of 6 is kept;
  // verify1 keeps 0 bits.
  store.ReadFuncRecord(21, kFuncVerify, ini);
  EXPECT_EQ(store.GetFuncSize(21, kFuncVerify), 4);
  EXPECT_EQ(store.GetFuncWeight(21, kFuncVerify), 6);
  // AddFunc is split at commas into factors, in order.
  EXPECT_EQ(store.verify2.Factors, (std::vector<wxString>{"Temp", "Mode", "Fan"}));
  EXPECT_EQ(store.verify2.Expression, "A+B");
  EXPECT_EQ(store.verify1.Bits, 0);

  // Nine factors, the unused ones empty: no trailing commas are written.
  store.verify2.Factors.resize(9);
  ASSERT_TRUE(store.WriteVerifyRecord(21, dir.File("e.ini")));
  EXPECT_EQ(platform::ReadProfileString(dir.File("e.ini"), "Func21", "AddFunc", ""), "Temp,Mode,Fan");
}

TEST_F(FuncRecordsTest, ModeMasksFollowTheModeRecord) {
  Put("Func1", "ModeSelect", "0xFF");
  store.ReadFuncRecord(1, kFuncPlain, ini);
  store.ResetModeMasks();
  // Without a record named as the mode record, ResetModeMasks clears ModeSelect from 0xFF to 0.
  EXPECT_EQ(store.records[1].ModeSelect, 0);  // no mode record

  Put("Func2", "Group", "3");
  for (const char* key : {"Data0", "Data1", "Data2"}) Put("Func2", key, "1,IDS_LOW");
  Put("Func1", "ModeSelect", "0xFF");
  store.ReadFuncRecord(1, kFuncPlain, ini);
  store.ReadFuncRecord(2, kFuncPlain, ini);
  store.records[2].Name = "ids_mode";
  std::vector<wxString> names;
  EXPECT_EQ(store.GetFuncDataNames(names), 3);
  // The mode record has three data values, and the mask becomes 0x7, the low three bits.
  store.ResetModeMasks();
  EXPECT_EQ(store.records[1].ModeSelect, 0x7);
}

}  // namespace
