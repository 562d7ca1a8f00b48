// The LCD page's project sections written and read back: the digit
// pattern, the base functions' places and F flags, the SEG pin order in
// chunks of twenty columns, and what loading makes of bad places.
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "lcd/LcdChipConfig.h"
#include "lcd/LcdFunctions.h"
#include "lcd/LcdSections.h"
#include "platform/Profile.h"
#include "LcdFixture.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace lcd;
using lcdtest::CTestFunc;
using lcdtest::SetUpColumns;
using lcdtest::stButtons;
namespace section = projectfile::section;

class LcdSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(file.CreateEmpty()); }
  wxString Read(const wxString& name, const wxString& key) { return file.ReadText(name, key); }

  testsupport::TempDir work;
  CProjectFile file{work.File("Remote.ovirprj")};
};

TEST_F(LcdSectionsTest, SegOrderChunksOfTwentyColumns) {
  struct stCase {
    int columns;
    std::vector<int> counts;  // entries per chunk
  };
  for (const stCase& c : {stCase{0, {0}}, stCase{19, {19}}, stCase{20, {20, 0}}, stCase{41, {20, 20, 1}}}) {
    SCOPED_TRACE(c.columns);
    ASSERT_TRUE(file.CreateEmpty());
    CLcdConfigModel model;
    SetUpColumns(model, c.columns, c.columns, 1);
    ASSERT_TRUE(WriteGridConfig(file, model));
    EXPECT_EQ(Read(section::kGridConfig, "Count"), wxString::Format("%d", static_cast<int>(c.counts.size())));
    for (std::size_t k = 0; k < c.counts.size(); ++k) {
      const wxString value = Read(section::kGridConfig, wxString::Format("SegOrder%d", static_cast<int>(k)));
      EXPECT_TRUE(value.StartsWith(wxString::Format("%d,", c.counts[k]))) << value;
    }
    // The pins come back on their columns.
    const std::vector<stSegOrderEntry> entries = ReadGridConfig(file, c.columns + 1);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(c.columns));
    if (c.columns == 41) {
      EXPECT_EQ(entries[40].column, 41);
      EXPECT_EQ(entries[40].name, "PA40");
      EXPECT_EQ(entries[40].pinIndex, 51);
    }
  }
  CLcdConfigModel model;
  SetUpColumns(model, 3, 0, 1);
  model.AssignPin(2, false, "PC4", 17);
  ASSERT_TRUE(file.CreateEmpty());
  WriteGridConfig(file, model);
  EXPECT_EQ(Read(section::kGridConfig, "SegOrder0"), "3,,-1,PC4,17,,-1,");
}

TEST_F(LcdSectionsTest, GridConfigOfTwoChunksFillsTwentyOneColumns) {
  wxString first = "20,";
  for (int i = 0; i < 20; ++i) first += wxString::Format("PD%d,%d,", i, i);
  file.WriteText(section::kGridConfig, "SegOrder0", first);
  file.WriteText(section::kGridConfig, "SegOrder1", "1,PE0,33,");
  file.WriteText(section::kGridConfig, "Count", "2");
  const std::vector<stSegOrderEntry> entries = ReadGridConfig(file, 30);
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries.front().column, 1);
  EXPECT_EQ(entries.back().column, 21);
  EXPECT_EQ(entries.back().name, "PE0");
  EXPECT_EQ(entries.back().pinIndex, 33);
  // Columns the grid does not have are left out.
  EXPECT_EQ(ReadGridConfig(file, 11).size(), 10u);
}

// The repro projects' [GridConfig] "Count" of 2147483647 read one chunk per
// index, and a chunk count of 2147483647 looped to it: now only the chunks
// the section holds are read, each of at most twenty entries, and both
// damaged counts are noted with the file.
TEST_F(LcdSectionsTest, DamagedCountsReadNoMoreThanTheSectionHolds) {
  testsupport::ProgramState state;
  file.WriteText(section::kGridConfig, "SegOrder0", "2147483647,PA0,1,PA1,2,");
  file.WriteText(section::kGridConfig, "SegOrder1", "1,PB0,5,");
  file.WriteText(section::kGridConfig, "SegOrder20", "1,PB1,6,");  // past the chunks a grid has
  file.WriteText(section::kGridConfig, "Count", "2147483647");
  const std::uint64_t reads = platform::ProfileReadCount();
  const std::vector<stSegOrderEntry> entries = ReadGridConfig(file, kMaxSegLines + 1);
  EXPECT_LT(platform::ProfileReadCount() - reads, 20u);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].column, 2);
  EXPECT_EQ(entries[2].column, 21);  // chunk 0 counts as its twenty columns
  EXPECT_EQ(entries[2].name, "PB0");
  EXPECT_EQ(readlimits::TakeCutValues(),
            (std::vector<readlimits::stCutValue>{{file.Path(), "[GridConfig] Count"},
                                                 {file.Path(), "[GridConfig] SegOrder0"}}));
}

TEST_F(LcdSectionsTest, PlacesAndFFlagsWrittenAndRead) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 6, 6, 1);
  CTestFunc* never = buttons.Add(model, "IDS_NEVER");
  CTestFunc* symbol = buttons.Add(model, "IDS_SYMBOL");
  CTestFunc* digit = buttons.Digit(model, "IDS_DIGIT", 1);
  CTestFunc* half = buttons.Digit(model, "IDS_HALF", 2);
  model.grid.PlaceDigit(3, 4, digit);
  model.grid.PlaceSymbol(5, 3, symbol);  // the digit's free cell
  digit->FCancelled = 1;
  model.grid.PlaceDigit(5, 6, half);
  model.grid.TakeFunction(2, 6);
  ASSERT_TRUE(WritePlacements(file, model, "ABCDEFGS"));
  EXPECT_EQ(Read(section::kLcdConfig, "LCD"), "A,B,C,D,E,F,G,S");
  EXPECT_EQ(Read(section::kLcdConfig, "IDS_NEVER"), "65535");
  EXPECT_FALSE(never->IsPlaced());
  EXPECT_EQ(Read(section::kLcdConfig, "IDS_SYMBOL"), "773");
  EXPECT_EQ(Read(section::kLcdConfig, "IDS_DIGIT"), "1027");
  EXPECT_EQ(Read(section::kLcdConfig, "IDS_HALF"), "-251");  // 0xFF05
  EXPECT_EQ(Read(section::kDataConfig, "IDS_DIGIT"), "1");
  EXPECT_EQ(Read(section::kDataConfig, "IDS_HALF"), "0");
  EXPECT_FALSE(file.Has(section::kDataConfig, "IDS_SYMBOL"));
  EXPECT_FALSE(file.Has(section::kDataConfig, "IDS_NEVER"));

  // Read back into a fresh page: the digit with a half stored as 0xFF
  // stays off the grid, and the others load.
  CLcdConfigModel loaded;
  stButtons again;
  SetUpColumns(loaded, 6, 6, 1);
  CTestFunc* never2 = again.Add(loaded, "IDS_NEVER");
  CTestFunc* half2 = again.Digit(loaded, "IDS_HALF", 2);
  CTestFunc* symbol2 = again.Add(loaded, "IDS_SYMBOL");
  CTestFunc* digit2 = again.Digit(loaded, "IDS_DIGIT", 1);
  EXPECT_EQ(ParsePatternValue(Read(section::kLcdConfig, "LCD")), "ABCDEFGS");
  LoadPlacements(file, loaded);
  EXPECT_FALSE(never2->IsPlaced());
  EXPECT_FALSE(half2->IsPlaced());
  EXPECT_TRUE(half2->IsShownInPanel());
  EXPECT_EQ(symbol2->LcdPosition, 0x0305);
  EXPECT_FALSE(symbol2->IsShownInPanel());
  EXPECT_EQ(loaded.grid.GetCell(5, 3)->GetFunction(), symbol2);
  EXPECT_EQ(digit2->LcdPosition, 0x0403);
  EXPECT_EQ(digit2->FCancelled, 1);
  EXPECT_EQ(loaded.grid.GetCell(2, 4)->text, "1A");
  EXPECT_EQ(loaded.grid.GetCell(5, 3)->text, "IDS_SYMBOL");
  EXPECT_EQ(loaded.grid.GetCell(3, 3)->text, "");  // F cancelled
  EXPECT_EQ(loaded.grid.GetCell(4, 3)->text, "1G");
}

TEST_F(LcdSectionsTest, PlacesTheGridCannotTakeStayOff) {
  CLcdConfigModel model;
  stButtons buttons;
  SetUpColumns(model, 4, 4, 1);
  CTestFunc* outside = buttons.Add(model, "IDS_OUTSIDE");
  CTestFunc* pinRow = buttons.Add(model, "IDS_PIN_ROW");
  CTestFunc* first = buttons.Add(model, "IDS_FIRST");
  CTestFunc* sameCell = buttons.Add(model, "IDS_SAME_CELL");
  CTestFunc* hex = buttons.Add(model, "IDS_HEX");
  file.WriteText(section::kLcdConfig, "IDS_OUTSIDE", "2306");  // column 9
  file.WriteText(section::kLcdConfig, "IDS_PIN_ROW", "513");   // row 1
  file.WriteText(section::kLcdConfig, "IDS_FIRST", "258");
  file.WriteText(section::kLcdConfig, "IDS_SAME_CELL", "258");
  file.WriteText(section::kLcdConfig, "IDS_HEX", "0x0403");
  LoadPlacements(file, model);
  EXPECT_FALSE(outside->IsPlaced());
  EXPECT_FALSE(pinRow->IsPlaced());
  EXPECT_EQ(first->LcdPosition, 0x0102);
  EXPECT_FALSE(sameCell->IsPlaced());
  EXPECT_EQ(hex->LcdPosition, 0x0403);
}

TEST(LcdPatternValue, FieldsAndLetters) {
  EXPECT_EQ(FormatPatternValue("FBCDAGES"), "F,B,C,D,A,G,E,S");
  EXPECT_EQ(ParsePatternValue("A,B,C,D,E,F,G,S"), "ABCDEFGS");
  EXPECT_EQ(ParsePatternValue("Ab,B,C,D,E,F,G,S,X,Y"), "ABCDEFGS");
  EXPECT_EQ(ParsePatternValue(""), "");
  EXPECT_EQ(FormatPosition(0xFFFF), "65535");
  EXPECT_EQ(FormatPosition(0x0302), "770");
  EXPECT_EQ(FormatPosition(0xFF03), "-253");
}

TEST(LcdChipIni, WhatThePageReadsOfAChip) {
  testsupport::TempDir work;
  const wxString ini = work.File("QKTEST.ini");
  const auto write = [&](const wxString& section, const wxString& key, const wxString& value) {
    ASSERT_TRUE(platform::WriteProfileString(ini, section, key, value));
  };
  write("LCD", "COM", "4,PC0,PC1,PC2,PC3");
  write("LCD", "32 QFN_SEG", "5,PC4,PC5,PC6,,PD0");
  write("LCD", "ReadOnly", "pc5");
  write("IO_Config", "Count", "5");
  write("IO_Config", "0", "PC4,LCD_SEG0");
  write("IO_Config", "1", "PC5,LCD_SEG1");
  write("IO_Config", "3", "PC7,LCD_SEG3");

  CLcdConfigModel model;
  model.chipIni = ini;
  model.grid.mode = 1;
  bool resized = false;
  const stLcdPins pins = model.LoadLcdPins("32 QFN", true, &resized);
  EXPECT_TRUE(pins.Usable());
  EXPECT_TRUE(resized);
  EXPECT_EQ(model.segCount, 5);
  EXPECT_EQ(model.grid.GetColumnCount(), 6);
  EXPECT_EQ(pins.segPins, (std::vector<wxString>{"PC4", "PC5", "PC6"}));  // an empty field ends the list
  // A read-only pin blocks its column.
  EXPECT_NE(model.grid.GetCell(2, 2)->state & kCellBlocked, 0u);
  EXPECT_EQ(model.grid.GetCell(2, 1)->state & kCellBlocked, 0u);
  CTestFunc symbol("IDS_SYMBOL");
  EXPECT_FALSE(model.grid.CanPlaceSymbol(3, 2, &symbol));

  // A package without SEG data leaves everything as it was.
  EXPECT_EQ(model.LoadLcdPins("44 LQFP", false).result, stLcdPins::Result::kNoPackage);
  EXPECT_EQ(model.segCount, 5);
  // A COM count other than 4 cannot be used; the SEG count stays.
  write("LCD", "COM", "3,PC0,PC1,PC2");
  EXPECT_FALSE(model.LoadLcdPins("32 QFN", false).Usable());
  EXPECT_EQ(model.segCount, 5);
  EXPECT_EQ(ReadLcdPins(work.File("none.ini"), "32 QFN").result, stLcdPins::Result::kNoCom);
  write("LCD", "COM", "4,PC0,PC1,PC2,PC3");
  write("LCD", "32 QFN_SEG", "0");
  EXPECT_EQ(ReadLcdPins(ini, "32 QFN").result, stLcdPins::Result::kNoSegments);

  // A SEG count a position word cannot address (the greatest overflowed the
  // grid's column count, 200000000 took all memory) cannot be used either.
  for (const char* count : {"255", "200000000", "2147483647", "0xFFFFFFFF"}) {
    write("LCD", "32 QFN_SEG", wxString(count) + ",PC4,PC5");
    EXPECT_EQ(ReadLcdPins(ini, "32 QFN").result, stLcdPins::Result::kSegCount) << count;
    EXPECT_FALSE(model.LoadLcdPins("32 QFN", false).Usable());
    EXPECT_EQ(model.grid.GetColumnCount(), 6);
  }
  write("LCD", "32 QFN_SEG", "254,PC4,PC5");
  EXPECT_TRUE(model.LoadLcdPins("32 QFN", false).Usable());
  EXPECT_EQ(model.grid.GetColumnCount(), 255);

  // The LCD RAM: 16-bit addresses, Min not above Max, at most 254 of them.
  struct stRange {
    const char* min;
    const char* max;
    bool usable;
  };
  for (const stRange& r : {stRange{"0x1EC", "0x1FF", true}, stRange{"", "", true}, stRange{"0", "0xFD", true},
                           stRange{"0", "0xFE", false}, stRange{"0x1EC", "2147483647", false},
                           stRange{"-2147483648", "0x1FF", false}, stRange{"0x20", "0x1F", false},
                           stRange{"0xFFF0", "0x10000", false}}) {
    write("Address_Range", "Min", r.min);
    write("Address_Range", "Max", r.max);
    int min = -1, max = -1;
    EXPECT_EQ(ReadAddressRange(ini, min, max), r.usable) << r.min << ".." << r.max;
    if (r.usable) {
      EXPECT_EQ(max - min, static_cast<int>(ParseNumber(r.max) - ParseNumber(r.min)));
    }
  }

  // [IO_Config] ends at the first missing entry.
  const PinMap map = ReadIoConfig(ini);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("PC5").index, 1);
  EXPECT_EQ(map.at("PC5").defineName, "LCD_SEG1");
  EXPECT_EQ(PinNameOf("PC4/SEG0"), "PC4");
}

// Every installed LCD chip is one the page reads: each package's COM and SEG
// lines and its LCD RAM.
TEST(LcdChipIni, EveryInstalledChipIsReadWhole) {
  int chips = 0;
  for (const char* kind : {"LCD_Simple", "LCD_Standard"}) {
    const std::filesystem::path folder =
        std::filesystem::path(OLV_SOURCE_DIR) / "install" / "RemoteControlSetting" / kind / "IC";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".ini") continue;
      ++chips;
      const wxString ini = wxString(entry.path().string());
      int min = -1, max = -1;
      EXPECT_TRUE(ReadAddressRange(ini, min, max)) << ini;
      int packages = 0;
      for (const wxString& key : platform::ReadProfileKeys(ini, "LCD")) {
        if (!key.EndsWith("_SEG")) continue;
        ++packages;
        EXPECT_TRUE(ReadLcdPins(ini, key.Left(key.length() - 4)).Usable()) << ini << " " << key;
      }
      EXPECT_GT(packages, 0) << ini;
    }
  }
  EXPECT_GT(chips, 0);
}

// AirConfig.ini's [Function] "Count" of 2147483647 hung the page's load: the
// functions are those of the "Fun%d" sections there are. A title given twice
// (one key in [LCDConfig] for two buttons) is noted like the count.
TEST(LcdAirConfig, FunctionsNoMoreThanTheSectionsAndEachTitleOnce) {
  testsupport::ProgramState state;
  testsupport::TempDir work;
  const wxString ini = work.File("AirConfig.ini");
  const auto function = [&](int n, const wxString& title) {
    const wxString section = wxString::Format("Fun%d", n);
    ASSERT_TRUE(platform::WriteProfileString(ini, section, "Title", title));
    ASSERT_TRUE(platform::WriteProfileString(ini, section, "TextColor", "0x000000,0x9090A8"));
    ASSERT_TRUE(platform::WriteProfileString(ini, section, "BkColor", "0xDCEBFA,0xE4E4E4"));
  };
  function(0, "IDS_A");
  function(1, "IDS_B");
  function(2, "ids_a");
  // The functions of a count of 2147483647, read in fewer than 100 reads.
  const auto readAll = [&] {
    EXPECT_TRUE(platform::WriteProfileString(ini, "Function", "Count", "2147483647"));
    const std::uint64_t reads = platform::ProfileReadCount();
    const std::vector<stLcdFuncDef> defs = ReadLcdFunctions(ini);
    EXPECT_LT(platform::ProfileReadCount() - reads, 100u);
    return defs;
  };
  const std::vector<stLcdFuncDef> defs = readAll();
  ASSERT_EQ(defs.size(), 3u);
  EXPECT_EQ(defs[2].title, "ids_a");
  EXPECT_EQ(readlimits::TakeCutValues(),
            (std::vector<readlimits::stCutValue>{{ini, "[Function] Count"}, {ini, "[Fun2] Title"}}));

  ASSERT_TRUE(platform::WriteProfileString(ini, "Function", "Count", "2"));
  EXPECT_EQ(ReadLcdFunctions(ini).size(), 2u);
  EXPECT_TRUE(readlimits::TakeCutValues().empty());

  // A section far above the others: the count reads the sections there are,
  // not every number below the highest (3 million reads, 4.4 s).
  function(3000000, "IDS_FAR");
  const std::vector<stLcdFuncDef> far = readAll();
  ASSERT_EQ(far.size(), 4u);
  EXPECT_EQ(far[3].title, "IDS_FAR");
  readlimits::TakeCutValues();

  // The last base digit's number (the user digits are numbered after it,
  // "+ 1" overflowed) is one of the functions'.
  ASSERT_TRUE(platform::DeleteProfileSection(ini, "Fun3000000"));
  ASSERT_TRUE(platform::WriteProfileString(ini, "DataIndx", "Max", "2147483647"));
  EXPECT_EQ(ReadLastDigitNumber(ini), 3);
  EXPECT_EQ(readlimits::TakeCutValues(), (std::vector<readlimits::stCutValue>{{ini, "[DataIndx] Max"}}));
  ASSERT_TRUE(platform::WriteProfileString(ini, "DataIndx", "Max", "2"));
  EXPECT_EQ(ReadLastDigitNumber(ini), 2);
}

}  // namespace
