// General remotes' output folders made without a window: the examples'
// folders byte for byte, the keypads' generated files and wiring against
// their description, a user-defined protocol off the defaults, a project
// document's protocol as its pages take it, what the pages refuse, and the
// combinations a sweep takes.
#include "DocParamAccess.h"
#include "Combinations.h"
#include "GeneralOutput.h"
#include "ProjectProtocol.h"

#include "Golden.h"
#include "ProgramState.h"
#include "TempDir.h"

#include "core/DocManage.h"
#include "core/DocSections.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fw {
// Keys in failures.
std::ostream& operator<<(std::ostream& out, const stKeyWire& w) {
  // Prints a wire as index:code lineA-lineB Kn, so a failing EXPECT_EQ over vectors of wires shows
  // each key readably.
  return out << w.index << ":" << w.code << " " << w.lineA << "-" << w.lineB << " K" << w.touchKey;
}
}  // namespace fw

namespace {

namespace fs = std::filesystem;
using namespace fw;

std::string Read(const fs::path& path) {
  // Opened in binary so CRLF line ends survive; the IR_SendBits check depends on them.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// "#define NAME value" lines: value by name.
std::map<std::string, std::string> Defines(const std::string& text) {
  std::map<std::string, std::string> defines;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string directive, name, value;
    // Lines with fewer than two words, or another first word, are skipped. A define without a
    // value maps to an empty string, and a repeated name keeps its last value.
    if (!(words >> directive >> name) || directive != "#define") continue;
    words >> value;
    defines[name] = value;
  }
  return defines;
}

// The bytes of KEY_COMMAND_TABLE's "DC" lines, in order.
std::vector<int> TableEntries(const std::string& text) {
  std::vector<int> entries;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Only lines starting with "DC" and a tab count. The rest is split on commas and each item
    // parsed as hexadecimal up to its first non-hex character, so "DC\t0A,1F" gives 10 and 31.
    if (line.rfind("DC\t", 0) != 0) continue;
    std::istringstream items(line.substr(3));
    for (std::string item; std::getline(items, item, ',');) entries.push_back(std::stoi(item, nullptr, 16));
  }
  return entries;
}

stPackageOffer OfferFor(const std::string& chip, const std::string& package) {
  for (const stPackageOffer& offer : GeneralPackageOffers())
    if (offer.chip == chip && offer.package == package) return offer;
  // An unknown pair records a failure but returns an empty offer, so the test carries on and fails
  // later.
  ADD_FAILURE() << "no offer " << chip << " " << package;
  return {};
}

class GeneralOutputTest : public ::testing::Test {
 protected:
  // The folder made; a failure names the program's messages.
  fs::path Make(const stGeneralRemote& remote) {
    // The result is kept in made so the test body can check ok, keys and message after Make.
    made = MakeGeneralOutput(remote, project.Path().ToStdString());
    EXPECT_TRUE(made.ok) << made.message;
    return made.folder;
  }

  // Each test gets its own ProgramState and a fresh TempDir as the project folder.
  testsupport::ProgramState state;
  testsupport::TempDir project;
  stMadeOutput made;
};

// --- The examples: their described settings give the folders the GUI makes.

struct stExample {
  const char* name;
  stGeneralRemote remote;
};

stGeneralRemote NecTvRemote() {
  stGeneralRemote remote;
  remote.name = "NEC_TV_Remote";
  remote.chip = "QK21C0510";
  remote.package = "16NSOP";
  remote.protocol = "NEC";
  remote.address = 0;
  remote.duty = 3;
  remote.keypad = Keypad::Matrix;
  remote.columns = {"PA0", "PA1", "PA2", "PA3"};
  remote.rows = {"PB0", "PB1", "PB4", "PB3"};  // PB2 is the IR driver's
  remote.codes = {0x45, 0x46, 0x47, 0x44, 0x40, 0x43, 0x7, 0x15, 0x9, 0x16};
  remote.savedKeys = {{0x45, "Power"}, {0x46, "Mute"}, {0x47, "Menu"}, {0x44, "Ch+"}, {0x40, "Ch-"},
                      {0x43, "Vol+"},  {0x7, "Vol-"},  {0x15, "OK"},   {0x9, "Back"}, {0x16, "Input"}};
  remote.remDrv = true;
  return remote;
}

stGeneralRemote CustomProtocolRemote() {
  stGeneralRemote remote;
  remote.name = "Custom_Protocol_Remote";
  remote.chip = "QK21C0510";
  remote.package = "8SOP";
  remote.protocol = "USER_DEF";
  remote.frequencyKhz = 38;
  remote.duty = 3;
  stUserDefProtocol& p = remote.userDef;
  p.coding = Coding::Pulse;
  // The comma operator lets one statement set all four bit times.
  p.bit0MarkUs = 560, p.bit0SpaceUs = 560, p.bit1MarkUs = 560, p.bit1SpaceUs = 1690;
  p.boot = BootCode::Burst;
  p.bootMarkUs = 9000, p.bootSpaceUs = 4500;
  p.repeat = RepeatCode::Burst;
  p.repeatMarkUs = 9000, p.repeatSpaceUs = 2250, p.repeatPeriodMs = 108;
  p.msbFirst = false;
  p.startBitValue = 0;
  p.toggleStart = 0;
  p.addressBits = 8;
  p.address = 0;
  p.commandBits = 8;
  // Four constant-code slots; the last two are value-initialised.
  p.consts = {{{true, 8, 0x00, false}, {true, 8, 0xFF, false}, {}, {}}};
  p.frame = {"CONST_CODE1", "CONST_CODE2", "COMMAND"};
  p.sendType = 0;
  remote.keypad = Keypad::Step;
  remote.lines = {"PA0", "PA1", "PA6", "PA7"};
  remote.codes = {0x10, 0x11, 0x12, 0x13};
  remote.savedKeys = {{0x10, "Power"}, {0x11, "Mode"}, {0x12, "Up"}, {0x13, "Down"}};
  remote.remDrv = false;
  return remote;
}

// Lets gtest print a parameter by its name in failures.
void PrintTo(const stExample& example, std::ostream* out) { *out << example.name; }

class ExampleOutput : public GeneralOutputTest, public ::testing::WithParamInterface<stExample> {};

// The expected folders are tests/fixtures/output's, which the GUI test
// compares the Output command's folders with; both take the frameworks of this
// tree's install.
TEST_P(ExampleOutput, EqualsTheOutputCommandsFolderByteForByte) {
  const stExample& example = GetParam();
  const fs::path folder = Make(example.remote);
  ASSERT_TRUE(made.ok);
  EXPECT_EQ(folder.parent_path(), fs::path(project.Path().ToStdString()));
  // Only the prefix is checked: the remote's name followed by an underscore; the rest of the
  // folder name is not.
  EXPECT_EQ(folder.filename().string().rfind(std::string(example.name) + "_", 0), 0u) << folder;
  EXPECT_TRUE(testsupport::MatchesGoldenTree(folder, testsupport::GoldenPath("output") / example.name));
  // Only the output folder is left in the project folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(project.Path().ToStdString()), fs::directory_iterator()), 1);
}

// The name lambda gives each case its test name, such as
// Examples/ExampleOutput.EqualsTheOutputCommandsFolderByteForByte/NEC_TV_Remote.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleOutput,
                         ::testing::Values(stExample{"NEC_TV_Remote", NecTvRemote()},
                                           stExample{"Custom_Protocol_Remote", CustomProtocolRemote()}),
                         [](const ::testing::TestParamInfo<stExample>& info) {
                           return std::string(info.param.name);
                         });

// --- Keypads: the generated files and the wiring follow the description.

struct stKeypadCase {
  const char* name;
  const char* chip;
  const char* package;
  Keypad keypad;
  Extent extent;
  bool led;
  int keys;
};
// keys is the wire count expected. A step keypad of 16 lines has 16 + 15 + ... + 1 = 136 keys, and
// an eight-by-eight matrix with the VSS row has 9 x 8 = 72.
const stKeypadCase kKeypadCases[] = {
    {"StepOneLine", "QK21C0510", "16NSOP", Keypad::Step, Extent::One, false, 1},
    {"StepSixteenLines", "QK37A0660", "32 QFN", Keypad::Step, Extent::Most, true, 136},
    {"MatrixOnREMPackage", "QK21C0510", "8SOP", Keypad::Matrix, Extent::Most, false, 4},
    {"MatrixOneKey", "QK21A0510", "16NSOP", Keypad::Matrix, Extent::One, true, 1},
    {"MatrixWithVssRowAlone", "QK21C0510", "16NSOP", Keypad::MatrixWithVss, Extent::One, false, 1},
    {"MatrixWithVssEightByEight", "QK37A0640", "24SSOP", Keypad::MatrixWithVss, Extent::Most, true, 72},
    {"TouchOneKey", "QK37B0640", "20SSOP", Keypad::Touch, Extent::One, false, 1},
    {"TouchAllKeys", "QK37B0640", "24SSOP", Keypad::Touch, Extent::Most, true, 8},
};

// The wiring by the rule of the key panel, written out: a step keypad of n
// lines has row 0 between each line k and VSS and row r between line k and
// line n - r (k < n - r); a matrix has its rows (the VSS row first) under
// every column; keys go row by row.
std::vector<stKeyWire> WiringByRule(const stGeneralRemote& remote) {
  std::vector<stKeyWire> wires;
  // A key beyond the given codes expects code -1.
  const auto code = [&](std::size_t i) { return i < remote.codes.size() ? remote.codes[i] : -1; };
  if (remote.keypad == Keypad::Touch) {
    // Touch key k is wired at index k - 1 with no lines.
    for (std::size_t i = 0; i < remote.touchKeys.size(); ++i)
      wires.push_back({remote.touchKeys[i] - 1, code(i), "", "", remote.touchKeys[i]});
    return wires;
  }
  if (remote.keypad == Keypad::Step) {
    const int n = static_cast<int>(remote.lines.size());
    // With lines A, B, C: row 0 gives A-VSS, B-VSS, C-VSS; row 1 gives A-C, B-C; row 2 gives A-B.
    // That is six keys in index order.
    for (int row = 0; row < n; ++row)
      for (int k = 0; k < n - row; ++k)
        wires.push_back({static_cast<int>(wires.size()), code(wires.size()), remote.lines[k],
                         row == 0 ? "VSS" : remote.lines[n - row], 0});
    return wires;
  }
  std::vector<std::string> rows = remote.rows;
  // The VSS row goes first, so it takes the lowest indexes.
  if (remote.keypad == Keypad::MatrixWithVss) rows.insert(rows.begin(), "VSS");
  for (const std::string& row : rows)
    for (const std::string& column : remote.columns)
      wires.push_back({static_cast<int>(wires.size()), code(wires.size()), column, row, 0});
  return wires;
}

void PrintTo(const stKeypadCase& c, std::ostream* out) { *out << c.name; }

class KeypadOutput : public GeneralOutputTest, public ::testing::WithParamInterface<stKeypadCase> {};

TEST_P(KeypadOutput, FilesAndWiringFollowTheDescription) {
  const stKeypadCase& c = GetParam();
  const stGeneralRemote remote = RemoteOn(OfferFor(c.chip, c.package), c.keypad, c.extent, c.led);
  ASSERT_EQ(remote.led, c.led);
  const fs::path folder = Make(remote);
  ASSERT_TRUE(made.ok);
  // The count is checked first so the wiring comparison below compares vectors of equal size.
  ASSERT_EQ(static_cast<int>(made.keys.size()), c.keys);
  EXPECT_EQ(made.keys, WiringByRule(remote));

  const std::map<std::string, std::string> mapping = Defines(Read(folder / "Key_Mapping.inc"));
  const bool matrix = c.keypad == Keypad::Matrix || c.keypad == Keypad::MatrixWithVss;
  const bool vss = c.keypad == Keypad::MatrixWithVss;
  EXPECT_EQ(mapping.at("KEYPAD_TYPE"), matrix ? "1" : "0");
  std::map<std::string, std::string> pins;
  for (const auto& [name, value] : mapping)
    if (name.find_first_of("0123456789") != std::string::npos && name.back() != 'C') pins[name] = value;
  // The touch chip's rows: each touch key in use and its threshold.
  const bool touch = c.keypad == Keypad::Touch;
  EXPECT_EQ(mapping.count("TOUCHFREQ"), touch ? 1u : 0u);
  EXPECT_EQ(mapping.count("HIGH_SENSITIVE"), touch ? 1u : 0u);
  std::map<std::string, std::string> described;
  // For the touch chip, all eight keys are described: an enable flag per key and a threshold of
  // 32.
  for (int key = 1; touch && key <= 8; ++key) {
    const bool inUse = std::count(remote.touchKeys.begin(), remote.touchKeys.end(), key) != 0;
    described["TOUCH_KEY" + std::to_string(key) + "_ENABLE"] = inUse ? "1" : "0";
    described["KEY" + std::to_string(key) + "_THRESHOLD"] = "32";
  }
  for (std::size_t i = 0; i < remote.lines.size(); ++i)
    described["KEY" + std::to_string(i)] = remote.lines[i];
  for (std::size_t i = 0; i < remote.columns.size(); ++i)
    described["COL" + std::to_string(i)] = remote.columns[i];
  for (std::size_t i = 0; i < remote.rows.size(); ++i) described["ROW" + std::to_string(i)] = remote.rows[i];
  // An exact match, so an extra or missing KEY, COL, ROW or touch define fails.
  EXPECT_EQ(pins, described);
  if (matrix) {
    // The VSS row counts as one more scan line.
    EXPECT_EQ(mapping.at("ROW_SCAN_LINE"), std::to_string(remote.rows.size() + (vss ? 1 : 0)));
    EXPECT_EQ(mapping.at("ROWVSS"), vss ? "1" : "0");
  }

  // Every key's code at its index, 0 everywhere else, the whole table's length.
  const std::vector<int> table = TableEntries(Read(folder / "Table.ASM"));
  // The table length depends only on the keypad: 8 for touch, 136 for step, 72 for a matrix with
  // VSS and 64 for a plain matrix, however many keys are in use.
  const std::size_t length = c.keypad == Keypad::Touch ? 8 : c.keypad == Keypad::Step ? 136 : vss ? 72 : 64;
  ASSERT_EQ(table.size(), length);
  std::vector<int> expected(length, 0);
  // Each made key's code goes at its index; every other entry stays 0.
  for (const stKeyWire& key : made.keys) expected[static_cast<std::size_t>(key.index)] = key.code;
  EXPECT_EQ(table, expected);

  const std::map<std::string, std::string> driving = Defines(Read(folder / "Driving.inc"));
  // REM_HL is the inverse of remDrv.
  EXPECT_EQ(driving.at("REM_HL"), remote.remDrv ? "0" : "1");
  EXPECT_EQ(driving.at("LED_DRV"), c.led ? "1" : "0");
  // LED_IO is the LED pin when an LED is on, otherwise "0".
  EXPECT_EQ(driving.at("LED_IO"), c.led ? remote.ledPin : "0");
}

INSTANTIATE_TEST_SUITE_P(Keypads, KeypadOutput, ::testing::ValuesIn(kKeypadCases),
                         [](const ::testing::TestParamInfo<stKeypadCase>& info) {
                           return std::string(info.param.name);
                         });

// The REM pin's package drives with REM: a REM-mode remote keeps its REM pin off
// the keys; the REM_HL output says so.
TEST_F(GeneralOutputTest, RemModeKeepsTheRemPinOffTheKeyLines) {
  const stPackageOffer offer = OfferFor("QK21C0510", "8SOP");
  const stGeneralRemote remote = RemoteOn(offer, Keypad::Step, Extent::Most);
  EXPECT_FALSE(remote.remDrv);
  // The most lines on this package are its five key-line pins, and PB2 is not among them.
  EXPECT_EQ(remote.lines, (std::vector<std::string>{"PA0", "PA1", "PA6", "PA7", "PB0"}));
  // With remDrv false, REM_HL is "1".
  EXPECT_EQ(Defines(Read(Make(remote) / "Driving.inc")).at("REM_HL"), "1");
}

// --- A project document's protocol, as a decode's import leaves it.

// A standard protocol: its code mode and address, the page's first duty (its
// refresh selects the protocol again) and the protocol's own frequency.
TEST_F(GeneralOutputTest, AStandardProjectTakesItsProtocolAndAddress) {
  CDocManage project;
  project.ProtocolType = kProtocolStandard;
  project.CodeMode = static_cast<std::uint8_t>(CodeModeOf(kStdJvc));
  project.Address = 0x5A;
  // The document's frequency and duty are set to values the protocol does not use. The results
  // show neither is taken: the duty comes out 3 and the include's frequency 38.
  WriteSectionField(project, &ModulationSection::frequency, "37");
  WriteSectionField(project, &ModulationSection::duty, "[1/4]");
  stGeneralRemote remote = RemoteOn(OfferFor("QK21A0510", "16NSOP"), Keypad::Step, Extent::One);
  std::string problem;
  ASSERT_TRUE(TakeProjectProtocol(project, remote, problem)) << problem;
  EXPECT_EQ(remote.protocol, "JVC");
  EXPECT_EQ(remote.address, 0x5Au);
  EXPECT_EQ(remote.duty, 3);
  EXPECT_EQ(remote.frequencyKhz, 0);
  const fs::path folder = Make(remote);
  ASSERT_TRUE(made.ok);
  const std::map<std::string, std::string> defines = Defines(Read(folder / "IR_Standard.inc"));
  // The address is written as lowercase hex with an H suffix.
  EXPECT_EQ(defines.at("ADDRESS"), "5aH");
  EXPECT_EQ(defines.at("IR_FQC"), "38");
}

// The user-defined protocol: the carrier page's values as it shows the
// document's (a burst repeat without a burst boot code becomes the data
// repeat the page turns it into), the data-format page's bit counts; a duty
// the carrier page does not list is refused.
TEST_F(GeneralOutputTest, AUserDefinedProjectTakesItsCarrierPage) {
  CDocManage project;
  project.ProtocolType = kProtocolCustom;
  project.CodeMode = kUserDefinedCodeMode;
  // The commands-bits text "0x7" is expected to come out as 7.
  for (const auto& [param, text] : std::map<DocParam, const char*>{{DocParam::kFrequency, "40"},
                                                                   {DocParam::kDuty, "1/4"},
                                                                   {DocParam::kBit0Mark, "600"},
                                                                   {DocParam::kBit0Space, "600"},
                                                                   {DocParam::kBit1Mark, "1200"},
                                                                   {DocParam::kBit1Space, "600"},
                                                                   {DocParam::kRepeatPeriod, "45"},
                                                                   {DocParam::kCommandBits, "0x7"}})
    testsupport::SetParamText(project, param, text);
  // A burst repeat with no boot code on, which TakeCarrierPage turns into a data repeat.
  project.RepeatCodeOn = 1;
  project.RepeatKind = 1;
  stGeneralRemote remote = RemoteOn(OfferFor("QK21A0510", "16NSOP"), Keypad::Step, Extent::One);
  std::string problem;
  ASSERT_TRUE(TakeProjectProtocol(project, remote, problem)) << problem;
  EXPECT_EQ(remote.protocol, "USER_DEF");
  EXPECT_EQ(remote.userDef.repeat, RepeatCode::Data);
  EXPECT_EQ(remote.userDef.commandBits, 7);
  // A single code, so the step keypad's one key has one code.
  remote.codes = {0x15};
  const fs::path folder = Make(remote);
  ASSERT_TRUE(made.ok);
  const std::map<std::string, std::string> defines = Defines(Read(folder / "IR_UserDef.inc"));
  const std::map<std::string, std::string> wanted = {
      {"IR_CarrierFreq", "40"}, {"IR_CarrierDuty", "4"}, {"IR_BootCode", "0"},      {"IR_Bit1Mark", "1200"},
      {"IR_Bit0Space", "600"},  {"IR_RepeatData", "1"},  {"IR_RepeatPeriod", "45"}, {"COMMAND_BITS", "7"}};
  // at throws when a define is missing, which also fails the test.
  for (const auto& [name, value] : wanted) EXPECT_EQ(defines.at(name), value) << name;

  // Only the duty label changes, to one the page lacks, so the second call fails and its message
  // quotes the label.
  WriteSectionField(project, &ModulationSection::duty, "1/5");
  EXPECT_FALSE(TakeProjectProtocol(project, remote, problem));
  EXPECT_NE(problem.find("1/5"), std::string::npos) << problem;
}

// --- A user-defined protocol off the defaults: Manchester with boot data,
// start and toggle bits, three constant codes in another order.

TEST_F(GeneralOutputTest, UserDefinedLayoutReachesTheIncludeAndTheSendTable) {
  stGeneralRemote remote = RemoteOn(OfferFor("QK21C0510", "16NSOP"), Keypad::Step, Extent::One);
  remote.frequencyKhz = 36;
  remote.duty = 4;
  stUserDefProtocol& p = remote.userDef;
  p.coding = Coding::Manchester;
  p.halfBitUs = 444;
  p.bit0MarkFirst = false;
  p.boot = BootCode::Data;
  p.bootData = "101";
  p.repeat = RepeatCode::Whole;
  p.repeatPeriodMs = 114;
  p.msbFirst = true;
  p.startBit = true;
  p.toggleBit = true;
  p.toggleStart = 0;
  p.commandBits = 6;
  p.consts = {{{true, 4, 0x5, false}, {true, 8, 0xA5, true}, {true, 12, 0x123, false}, {}}};
  // The expected DATAn_TYPE values follow this order: the constant's number for a constant code, 0
  // for COMMAND.
  p.frame = {"CONST_CODE3", "COMMAND", "CONST_CODE1", "CONST_CODE2"};
  remote.codes = {0x3F};
  const fs::path folder = Make(remote);
  ASSERT_TRUE(made.ok);
  EXPECT_TRUE(fs::exists(folder / "IR_UserDef.inc"));
  EXPECT_FALSE(fs::exists(folder / "IR_Standard.inc"));

  const std::map<std::string, std::string> defines = Defines(Read(folder / "IR_UserDef.inc"));
  const std::map<std::string, std::string> wanted = {{"IR_CarrierFreq", "36"},
                                                     {"IR_CarrierDuty", "4"},
                                                     {"IR_Manchester", "1"},
                                                     {"IR_Bit0MarkAfter", "1"},
                                                     {"IR_ManchesterTime", std::to_string(444 | (444 << 16))},
                                                     {"IR_BootCode", "1"},
                                                     {"IR_BootManchester", "1"},
                                                     {"IR_BootDataBits", "3"},
                                                     {"HEADER_CODE", "101"},
                                                     {"IR_RepeatCode", "1"},
                                                     {"IR_RepeatAGC", "0"},
                                                     {"IR_RepeatData", "0"},
                                                     {"IR_RepeatWhole", "1"},
                                                     {"IR_RepeatPeriod", "114"},
                                                     {"MSB_FIRST", "1"},
                                                     {"START_BIT", "1"},
                                                     {"START_BIT_VALUE", "1"},
                                                     {"TOGGLE_BIT", "1"},
                                                     {"TOGGLE_START", "0"},
                                                     {"COMMAND_BITS", "6"},
                                                     {"CONST1_ON", "1"},
                                                     {"CONST1_BITS", "4"},
                                                     {"CONST1_VALUE", "5H"},
                                                     {"CONST2_VALUE", "0a5H"},
                                                     {"CONST3_BITS", "12"},
                                                     {"CONST3_VALUE", "123H"},
                                                     {"CONST4_ON", "0"},
                                                     {"TOTAL_BYTES", "4"},
                                                     {"DATA1_TYPE", "3"},
                                                     {"DATA2_TYPE", "0"},
                                                     {"DATA3_TYPE", "1"},
                                                     {"DATA4_TYPE", "2"},
                                                     {"DATA4_Complement", "1"},
                                                     {"DATA3_Complement", "0"},
                                                     {"DATA5", "0"}};
  for (const auto& [name, value] : wanted) EXPECT_EQ(defines.at(name), value) << name;
  // One line a field, its bit count in assembler hexadecimal.
  const std::string sendBits = Read(folder / "IR_SendBits.asm");
  // The bit counts follow the frame order: 12 for CONST_CODE3, 6 for COMMAND, 4 for CONST_CODE1
  // and 8 for CONST_CODE2. Each is two hex digits with H, and lines end in CRLF.
  EXPECT_NE(sendBits.find("DC\t0cH\t;Send 1st byte\r\nDC\t06H\t;Send 2nd byte\r\nDC\t04H\t;Send 3rd byte\r\n"
                          "DC\t08H\t;Send 4th byte"),
            std::string::npos)
      << sendBits;
}

// --- What the pages refuse never makes a folder.

struct stRefusal {
  const char* name;
  // Applied to an otherwise valid remote to break one page rule.
  std::function<void(stGeneralRemote&)> change;
  const char* says;  // a part of the message
};

void PrintTo(const stRefusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedOutput : public GeneralOutputTest, public ::testing::WithParamInterface<stRefusal> {};

TEST_P(RefusedOutput, LeavesNothingAndSaysWhy) {
  stGeneralRemote remote = RemoteOn(OfferFor("QK21C0510", "16NSOP"), Keypad::Step, Extent::One);
  GetParam().change(remote);
  // Calls MakeGeneralOutput directly because Make would expect success.
  made = MakeGeneralOutput(remote, project.Path().ToStdString());
  EXPECT_FALSE(made.ok);
  EXPECT_NE(made.message.find(GetParam().says), std::string::npos) << made.message;
  EXPECT_TRUE(made.folder.empty());
  // Nothing at all may be left in the project folder after a refusal.
  EXPECT_TRUE(fs::is_empty(project.Path().ToStdString()));
}

// Each case's says must occur somewhere in the refusal message.
const stRefusal kRefusals[] = {
    {"PinOffThePackage", [](stGeneralRemote& r) { r.package = "8SOP", r.lines = {"PA2"}; }, "no pin 'PA2'"},
    {"PinOnTwoLines",
     [](stGeneralRemote& r) {
       r.lines = {"PA0", "PA0"};
     },
     "second key line"},
    {"LedOnASecondKeyLine",
     [](stGeneralRemote& r) {
       r.lines = {"PA0", "PA1"}, r.led = true, r.ledPin = "PA1";
     },
     "no LED pin 'PA1'"},
    {"TouchKeysOffTheTouchChip",
     [](stGeneralRemote& r) { r.keypad = Keypad::Touch, r.lines.clear(), r.touchKeys = {1}; },
     "only the touch chip"},
    {"CodeWiderThanTheCommand", [](stGeneralRemote& r) { r.protocol = "RC5", r.codes = {0x40}; },
     "Key S0 holds the code 40H"},
    {"DutyTheProtocolLacks", [](stGeneralRemote& r) { r.protocol = "NEC", r.duty = 2; },
     "choose a duty cycle"},
    {"BurstRepeatWithoutBurstBoot", [](stGeneralRemote& r) { r.userDef.boot = BootCode::None; },
     "burst repeat"},
    {"ToggleBitWithoutRepeat",
     [](stGeneralRemote& r) { r.userDef.repeat = RepeatCode::None, r.userDef.toggleBit = true; },
     "do not agree"},
    {"BitTimesAgainstTheRule", [](stGeneralRemote& r) { r.userDef.bit1MarkUs = 1120; },
     "share either their MARK"},
};

INSTANTIATE_TEST_SUITE_P(Pages, RefusedOutput, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<stRefusal>& info) {
                           return std::string(info.param.name);
                         });

// --- Runs in a loop: each starts from the program as it was.

TEST_F(GeneralOutputTest, RunsLeaveNoStateBehind) {
  // The first run has an LED and a matrix keypad; the second has neither, so anything carried over
  // would show.
  stGeneralRemote standard = RemoteOn(OfferFor("QK21C0510", "16NSOP"), Keypad::Matrix, Extent::Most, true);
  standard.name = "First";
  standard.protocol = "NEC";
  stGeneralRemote userDefined = RemoteOn(OfferFor("QK21C0510", "16NSOP"), Keypad::Step, Extent::One);
  userDefined.name = "Second";
  // Taken after the fixture's own state; Changes being empty after both runs means the runs left
  // the held state as they found it.
  testsupport::ProgramState before;
  const fs::path first = Make(standard);
  const fs::path second = Make(userDefined);
  EXPECT_TRUE(before.Changes().empty());
  EXPECT_TRUE(fs::exists(first / "IR_Standard.inc"));
  EXPECT_FALSE(fs::exists(second / "IR_Standard.inc"));
  EXPECT_EQ(Defines(Read(second / "Driving.inc")).at("LED_DRV"), "0") << "no LED of the earlier run";
  // A step keypad writes no ROW defines, so a ROW0 here would come from the earlier matrix run.
  EXPECT_EQ(Defines(Read(second / "Key_Mapping.inc")).count("ROW0"), 0u);
}

// --- The combinations.

TEST(Combinations, EveryGeneralChipAndPackageWithWhatTheKeyPageOffers) {
  const std::vector<stPackageOffer> offers = GeneralPackageOffers();
  std::set<std::string> chips;
  for (const stPackageOffer& offer : offers) chips.insert(offer.chip);
  std::set<std::string> installed;
  // The offered chips must equal the .ini file stems in the install's General IC folder, in both
  // directions.
  for (const auto& entry :
       fs::directory_iterator(fs::path(OLV_SOURCE_DIR) / "install/RemoteControlSetting/General/IC"))
    if (entry.path().extension() == ".ini") installed.insert(entry.path().stem().string());
  EXPECT_EQ(chips, installed);

  // The IR driver's pin is the IR output's with either driver: no key line and no LED takes it.
  const stPackageOffer sop8 = OfferFor("QK21C0510", "8SOP");
  EXPECT_EQ(sop8.keyLinePins, (std::vector<std::string>{"PA0", "PA1", "PA6", "PA7", "PB0"}));
  EXPECT_EQ(sop8.ledPins, sop8.keyLinePins);
  EXPECT_EQ(sop8.remPin, "PB2");
  EXPECT_FALSE(sop8.remDrvDefault);
  EXPECT_TRUE(OfferFor("QK21C0510", "16NSOP").remDrvDefault);
  // A general remote drives no LCD: the LCD rule's bias pins are the keys' and the LED's.
  const stPackageOffer qfn = OfferFor("QK37A0660", "32 QFN");
  EXPECT_EQ(qfn.remPin, "PB3");
  for (const char* pin : {"PB4", "PB5", "PB6"}) {
    EXPECT_NE(std::find(qfn.keyLinePins.begin(), qfn.keyLinePins.end(), pin), qfn.keyLinePins.end()) << pin;
    EXPECT_NE(std::find(qfn.ledPins.begin(), qfn.ledPins.end(), pin), qfn.ledPins.end()) << pin;
  }
  EXPECT_EQ(std::find(qfn.keyLinePins.begin(), qfn.keyLinePins.end(), "PB3"), qfn.keyLinePins.end());
  const stPackageOffer touch = OfferFor("QK37B0640", "20SSOP");
  EXPECT_TRUE(touch.touch);
  EXPECT_TRUE(touch.keyLinePins.empty());
  // A general step keypad's first key line may carry the LED, no other.
  EXPECT_EQ(LedPinsFor(sop8, Keypad::Step, {"PA0", "PA1"}),
            (std::vector<std::string>{"PA0", "PA6", "PA7", "PB0"}));
  EXPECT_EQ(LedPinsFor(sop8, Keypad::Matrix, {"PA0", "PA1"}),
            (std::vector<std::string>{"PA6", "PA7", "PB0"}));

  const std::vector<stStandardProtocol> protocols = StandardProtocols();
  ASSERT_FALSE(protocols.empty());
  EXPECT_EQ(protocols.front().name, "NEC");
  EXPECT_EQ(protocols.front().duties, (std::vector<int>{3, 4}));
  EXPECT_EQ(DistinctCodes(4, 2), (std::vector<int>{1, 2, 3, 1}));
}

// Every package's keypads of one and of the most key lines make a folder.
TEST_F(GeneralOutputTest, EveryOfferedKeypadMakesAFolder) {
  for (const stPackageOffer& offer : GeneralPackageOffers()) {
    const std::vector<Keypad> keypads =
        offer.touch ? std::vector<Keypad>{Keypad::Touch}
                    : std::vector<Keypad>{Keypad::Step, Keypad::Matrix, Keypad::MatrixWithVss};
    for (const Keypad keypad : keypads) {
      for (const Extent extent : {Extent::One, Extent::Most}) {
        // An LED is requested only with the most key lines.
        const stGeneralRemote remote = RemoteOn(offer, keypad, extent, extent == Extent::Most);
        const stMadeOutput output = MakeGeneralOutput(remote, project.Path().ToStdString());
        EXPECT_TRUE(output.ok) << offer.chip << " " << offer.package << " " << static_cast<int>(keypad) << " "
                               << static_cast<int>(extent) << ": " << output.message;
        EXPECT_EQ(static_cast<int>(output.keys.size()), KeyCount(remote));
        // The folder is removed inside the loop so each combination starts with a project folder
        // holding no earlier output.
        if (output.ok) fs::remove_all(output.folder);
      }
    }
  }
}

}  // namespace
