/*
 * Loads each installed chip definition and checks its packages, and checks that the chip list
 * printed by a Python model script matches the installed chips and the sections of ChipRules.ini.
 * Small definitions are written to a temporary file to test how the loader reports each malformed
 * input, how pins are looked up, and how CChipList caches loads per kind. The chip-rules reader is
 * fed handwritten and installed ini files to check case-insensitive names and defaults. The
 * ChipRules tests that use ReadModelChips get an empty map, and fail, when the build defines no
 * OLV_TOOLS_PYTHON.
 */
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/ChipRules.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "ProgramState.h"
#include "InstalledChips.h"

#include <gtest/gtest.h>

#include <cstdio>
#ifdef _WIN32
// The Microsoft C runtime names its pipe functions with a leading underscore, so these macros let
// the same popen/pclose calls build on Windows.
#define popen _popen
#define pclose _pclose
#endif
#include <map>
#include <set>
#include <string>
#include <wx/filename.h>

namespace {

// Every chip definition of the install loads; the general ones have one supply
// pin and one IR driver pin in each package.
TEST(ChipDefinition, EveryInstalledChipLoads) {
  testsupport::CMessageRecorder boxes;
  int general = 0;
  for (const char* kind : testsupport::kInstalledKinds) {
    for (const wxString& file : testsupport::InstalledChipFiles(kind)) {
      const wxString mcu = wxFileName(file).GetName();
      CChipInfo chip;
      // The file's base name is passed as the MCU name, so the check below expects the loaded name
      // to be that base name.
      ASSERT_TRUE(chip.Load(mcu, file)) << file;
      EXPECT_EQ(chip.name, mcu);
      ASSERT_FALSE(chip.packages.empty()) << file;
      // The default package must index an existing package; any value at or past the package count
      // fails here.
      EXPECT_LT(chip.GetDefaultPackageIndex(), static_cast<int>(chip.packages.size()));
      // Only chips of the General kind must have exactly one VDD pin and one Config pin in every
      // package.
      if (wxString(kind) != "General") continue;
      ++general;
      for (const auto& package : chip.packages) {
        std::vector<int> supply;
        package->FindPinsWithFeatures({kFeatureVDD}, supply);
        EXPECT_EQ(supply.size(), 1u) << mcu << " " << package->name;
        std::vector<int> driver;
        package->FindPinsWithFeatures({kFeatureConfig}, driver);
        EXPECT_EQ(driver.size(), 1u) << mcu << " " << package->name << " has one IR driver pin";
      }
    }
  }
  // Guards against a vacuous pass: without any General chip the per-package checks above would
  // never run.
  EXPECT_GT(general, 0);
  // Loading valid files must raise no message box.
  EXPECT_TRUE(boxes.boxes.empty());
}

// The chips of the chip model (tools/chip_model.py), each with the rules the pages read for it, as
// tests/core/model_chip_traits.py prints them: name -> rule -> value (a list's items joined by ",").
using ModelChips = std::map<wxString, std::map<wxString, wxString>>;

// Runs the model script through a pipe and parses each output line "NAME key=value key=value ..."
// into chips[NAME][key] = value. For example, "QK1 partner=1 lcd_rule=PB4,PB5" gives
// chips["QK1"]["partner"] = "1" and chips["QK1"]["lcd_rule"] = "PB4,PB5". An empty map means the
// script could not run.
ModelChips ReadModelChips() {
  ModelChips chips;
#ifdef OLV_TOOLS_PYTHON
  const std::string command =
      std::string(OLV_TOOLS_PYTHON) + " " + OLV_SOURCE_DIR + "/tests/core/model_chip_traits.py";
  FILE* pipe = popen(command.c_str(), "r");
  // If the pipe cannot be opened, an empty map is returned, which the callers' ASSERT_FALSE turns
  // into a failure.
  if (!pipe) return chips;
  std::string out;
  char buffer[4096];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, read);
  // A nonzero exit status discards everything read, so partial output from a failed script is
  // never compared.
  if (pclose(pipe) != 0) return {};
  for (const wxString& line : wxSplit(wxString::FromUTF8(out.c_str()), '\n', '\0')) {
    // The '\0' escape argument turns off wxSplit's escaping, so a backslash in the output is kept
    // as it stands.
    const wxArrayString words = wxSplit(wxString(line).Strip(wxString::both), ' ', '\0');
    // Blank lines, and lines that start with a space, which give an empty first word, are skipped.
    if (words.empty() || words[0].empty()) continue;
    for (std::size_t n = 1; n < words.size(); ++n)
      chips[words[0]][words[n].BeforeFirst('=')] = words[n].AfterFirst('=');
  }
#endif
  return chips;
}

// Every chip of the model is installed, and ChipRules.ini names it with every key the reader takes,
// and no other chip: a new chip takes no traits by default.
TEST(ChipRules, EveryChipOfTheModelIsInstalledWithItsTraits) {
  const ModelChips model = ReadModelChips();
  ASSERT_FALSE(model.empty()) << "tests/core/model_chip_traits.py gives no chip";
  std::vector<wxString> names;
  // std::map iterates in key order, so names is sorted, and InstalledChipNames must list the same
  // chips in the same order for the equality to hold.
  for (const auto& [name, rules] : model) names.push_back(name);
  EXPECT_EQ(testsupport::InstalledChipNames(), names);
  const wxString file = platform::JoinPath(testsupport::InstalledSettingsFolder(), "ChipRules.ini");
  const std::vector<wxString> keys = ChipRuleKeys();
  // A duplicate in ChipRuleKeys would hide a key that is checked twice, so uniqueness is asserted
  // before the per-key checks.
  ASSERT_EQ(std::set<wxString>(keys.begin(), keys.end()).size(), keys.size()) << "a key read twice";
  for (const wxString& mcu : names) {
    for (const wxString& key : keys)
      EXPECT_TRUE(platform::ProfileKeyExists(file, mcu, key)) << mcu << " " << key;
  }
  // The reverse direction: a section for a chip the model does not know fails, so removed chips
  // cannot leave stale rules behind.
  for (const wxString& section : platform::ReadProfileSectionNames(file))
    EXPECT_TRUE(model.count(section) == 1) << section << " is no chip of the model";
}

// A small definition with one 16-pin package, its pins given as XML.
std::string Definition(const std::string& pins,
                       const std::string& packageAttrs = "TopSidePins=\"4\" LeftSidePins=\"4\"",
                       const std::string& packagesAttrs = "") {
  // packagesAttrs is pasted directly after "<Packages", so any non-empty value must begin with a
  // space, as " Default=\"P99\"" does.
  return "<?xml version=\"1.0\"?><IR_MCU version=\"1.2\"><Packages" + packagesAttrs +
         "><Package Name=\"P16\" " + packageAttrs + "><Pins>" + pins +
         "</Pins></Package></Packages></IR_MCU>";
}

// Returns part concatenated times times; zero or a negative count gives an empty string.
std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// One malformed-file case: the XML written to disk, the message key expected, and the expected
// message text.
struct FormatCase {
  const char* name;
  std::string xml;
  // A non-null empty key would mean a failed load with no box, which the loop below also accepts.
  const char* key;  // the error box's key text; null: the load succeeds
  // Empty text with a non-null key means the generic "could not be read or is damaged" box is
  // expected instead of a structured error.
  wxString text;    // the expected box text
};

class ChipFormatTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override {
    // The message keys are resolved through the source tree's Lang.ini, section "1252", so the
    // texts compared below come from that section.
    state.App().langFile = platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "Lang.ini");
    state.App().currentLangSection = "1252";
  }

  testsupport::TempDir dir;
  testsupport::CMessageRecorder boxes;
};

TEST_F(ChipFormatTest, MalformedFilesReportTheirError) {
  // A complete io feature with every attribute the loader asks of it; the case that uses it twice
  // depends on its being otherwise valid.
  const std::string io = "<Feature Func=\"IO\" Reg=\"PA\" CReg=\"PAC\" PUReg=\"PAPU\" Name=\"PA0\"/>";
  // The default package (TopSidePins 4, LeftSidePins 4) has 16 pins, as the range messages show.
  // Pin indexes are 1-based in the XML and 0-based in the messages: Index 3 repeated is reported
  // as "pin index 2". The range message reports out-of-range indexes, even INT_MIN and INT_MAX,
  // unchanged. Side-pin counts must be 0 to 64, "0x4" and "4H" are both accepted, and input that
  // cannot be parsed, including very deep nesting and oversized files, gives only the read error.
  const FormatCase cases[] = {
      {"pin 16 of 16", Definition("<Pin Index=\"16\"/>"), nullptr, ""},
      {"pin 17 of 16", Definition("<Pin Index=\"17\"/>"), "ERR_XMLFORMAT_PINIDX",
       "Chip definition error: pin number 17 lies outside the package of 16 pins."},
      {"pin 0", Definition("<Pin Index=\"0\"/>"), "ERR_XMLFORMAT_PINIDX",
       "Chip definition error: pin number 0 lies outside the package of 16 pins."},
      {"pin -3", Definition("<Pin Index=\"-3\"/>"), "ERR_XMLFORMAT_PINIDX",
       "Chip definition error: pin number -3 lies outside the package of 16 pins."},
      {"repeated pin", Definition("<Pin Index=\"3\"/><Pin Index=\"3\"/>"), "ERR_XMLFORMAT_PINREPEAT",
       "Chip definition error: pin index 2 is defined twice."},
      {"repeated function", Definition("<Pin Index=\"1\">" + io + io + "</Pin>"), "ERR_XMLFORMAT_FUNCREPEAT",
       "Chip definition error: pin index 0 has the same function twice."},
      {"unknown function", Definition("<Pin Index=\"1\"><Feature Func=\"PWM\"/></Pin>"),
       "ERR_XMLFORMAT_PINFUNCNAME", "Chip definition error: unknown pin function PWM."},
      {"empty function", Definition("<Pin Index=\"1\"><Feature Func=\"\"/></Pin>"), "ERR_XMLFORMAT_LACKATTRI",
       "Chip definition error: element Feature lacks the attribute Func."},
      {"io lacks Reg",
       Definition("<Pin Index=\"1\"><Feature Func=\"io\" CReg=\"x\" PUReg=\"y\" Name=\"z\"/></Pin>"),
       "ERR_XMLFORMAT_LACKATTRI", "Chip definition error: element Feature lacks the attribute Reg."},
      {"VDD lacks value", Definition("<Pin Index=\"1\"><Feature Func=\"VDD\"/></Pin>"),
       "ERR_XMLFORMAT_LACKATTRI", "Chip definition error: element VDD lacks the attribute VDDValue."},
      {"pin lacks index", Definition("<Pin/>"), "ERR_XMLFORMAT_LACKATTRI",
       "Chip definition error: element Pin lacks the attribute Index."},
      {"side pins no number", Definition("", "TopSidePins=\"4\" LeftSidePins=\"many\""),
       "IDS_INSTALL_NUMBER_RANGE", "LeftSidePins must be a whole number from 0 to 64."},
      {"side pins past any package", Definition("", "TopSidePins=\"99999\" LeftSidePins=\"4\""),
       "IDS_INSTALL_NUMBER_RANGE", "TopSidePins must be a whole number from 0 to 64."},
      {"side pins in hexadecimal", Definition("", "TopSidePins=\"0x4\" LeftSidePins=\"4H\""), nullptr, ""},
      {"package lacks sides", Definition("", "TopSidePins=\"4\""), "ERR_XMLFORMAT_LACKATTRI",
       "Chip definition error: element Package lacks the attribute LeftSidePins."},
      {"wrong root", "<MCU version=\"1.0\"/>", "ERR_XMLFORMAT_ROOT",
       "Chip definition error: the root element must be IR_MCU."},
      {"no version", "<IR_MCU><Packages/></IR_MCU>", "ERR_XMLFORMAT_LACKATTRI",
       "Chip definition error: element IR_MCU lacks the attribute version."},
      {"no packages", "<IR_MCU version=\"1.0\"/>", "ERR_XMLFORMAT_LACKNODE",
       "Chip definition error: the element Packages is missing."},
      {"no pins",
       "<IR_MCU version=\"1.0\"><Packages><P Name=\"A\" TopSidePins=\"0\" "
       "LeftSidePins=\"4\"/></Packages></IR_MCU>",
       "ERR_XMLFORMAT_LACKNODE", "Chip definition error: the element Pins is missing."},
      {"unknown default", Definition("", "TopSidePins=\"4\" LeftSidePins=\"4\"", " Default=\"P99\""),
       "ERR_XMLFORMAT_DEFPACKAGE", "Chip definition error: the default package P99 is not defined."},
      {"pin INT_MIN", Definition("<Pin Index=\"-2147483648\"/>"), "ERR_XMLFORMAT_PINIDX",
       "Chip definition error: pin number -2147483648 lies outside the package of 16 pins."},
      {"pin INT_MAX", Definition("<Pin Index=\"2147483647\"/>"), "ERR_XMLFORMAT_PINIDX",
       "Chip definition error: pin number 2147483647 lies outside the package of 16 pins."},
      // Unreadable files name themselves; the parser never sees one nested past any chip file.
      {"not xml", "<IR_MCU version=", "ERR_XMLFORMAT_READ", ""},
      {"cut short", Definition("<Pin Index=\"1\"/>").substr(0, 90), "ERR_XMLFORMAT_READ", ""},
      {"nested 60000 deep", "<IR_MCU version=\"1.0\">" + Repeat("<a>", 60000), "ERR_XMLFORMAT_READ", ""},
      {"nested 60000 deep, closed", Repeat("<a>", 60000) + Repeat("</a>", 60000), "ERR_XMLFORMAT_READ", ""},
      // Closes that are none: in a comment, in an attribute value, in a character reference.
      {"nested deep past comments", "<IR_MCU version=\"1.0\">" + Repeat("<a><!--</a>-->", 40000),
       "ERR_XMLFORMAT_READ", ""},
      {"nested deep past attribute values", "<IR_MCU version=\"1.0\">" + Repeat("<a x=\"/>\">", 40000),
       "ERR_XMLFORMAT_READ", ""},
      {"nested deep past references", "<IR_MCU version=\"1.0\">" + Repeat("<a>&#x</a>x0;", 40000),
       "ERR_XMLFORMAT_READ", ""},
      // Opens that the parser sees after the first ">" of a declaration.
      {"nested deep after a processing instruction",
       "<IR_MCU version=\"1.0\"><?pi >" + Repeat("<a>", 40000) + "?>", "ERR_XMLFORMAT_READ", ""},
      {"nested deep after a document type",
       "<!DOCTYPE IR_MCU [<!ENTITY e \">" + Repeat("<a>", 40000) + "\">]><IR_MCU version=\"1.0\"/>",
       "ERR_XMLFORMAT_READ", ""},
      {"larger than any chip file", Definition("<Pin Index=\"1\"/>" + Repeat("<!-- padding -->", 300000)),
       "ERR_XMLFORMAT_READ", ""},
  };
  // The same path is rewritten for each case, and the recorder is cleared first so each case
  // counts only its own boxes.
  for (const auto& c : cases) {
    boxes.boxes.clear();
    const wxString file = dir.File("chip.afg");
    testsupport::WriteBytes(file, c.xml);
    CChipInfo chip;
    const bool loaded = chip.Load("X", file);
    // The load must succeed exactly when no error key is expected.
    EXPECT_EQ(loaded, c.key == nullptr) << c.name;
    if (c.key == nullptr || *c.key == '\0') {
      EXPECT_TRUE(boxes.boxes.empty()) << c.name;
      continue;
    }
    // A failure must raise exactly one box; ASSERT stops this test at the first case that raises
    // none or several.
    ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes.boxes[0].caption, "Error") << c.name;
    // For unreadable input the box names only the file, since no element could be blamed.
    if (c.text.empty()) {
      EXPECT_EQ(boxes.boxes[0].text, "The chip definition file " + file + " could not be read or is damaged.")
          << c.name;
      continue;
    }
    // The fault names the file and the element's start tag.
    EXPECT_TRUE(boxes.boxes[0].text.StartsWith("The install file " + file + " cannot be used:\n"))
        << c.name << ": " << boxes.boxes[0].text;
    EXPECT_TRUE(boxes.boxes[0].text.Contains("\n" + c.text + "\n")) << c.name << ": " << boxes.boxes[0].text;
  }
}

TEST_F(ChipFormatTest, QueriesAnswerByUsageAndFeature) {
  // Three pins, Index 1, 2 and 4; Index 3 is left out to check that undefined pins inside the
  // package are absent rather than an error.
  const std::string pins =
      "<Pin Index=\"1\" NameOnIC=\"PA0\" NameOutKey=\"K0\">"
      "<Feature Func=\"io\" Reg=\"PA\" CReg=\"PAC\" PUReg=\"PAPU\" Name=\"PA0\"/>"
      "<Feature Func=\"COM\" ComIdx=\"3\"/><Feature Func=\"TX0\" Tx0PlexBit=\"10\"/></Pin>"
      "<Pin Index=\"2\"><Feature Func=\"VDD\" VDDValue=\"5V\"/><Feature Func=\"Config\"/></Pin>"
      "<Pin Index=\"4\"><Feature Func=\"icp\" ICPName=\"ICPCK\"/><Feature Func=\"SEG\" SEGEnReg=\"SE\" "
      "SegIdx=\"0x1F\"/>"
      "<Feature Func=\"INT\" INTIndex=\"2\"/><Feature Func=\"TX1\" Tx1PlexBit=\"-1\"/></Pin>";
  const wxString file = dir.File("chip.afg");
  testsupport::WriteBytes(file, Definition(pins));
  CChipInfo chip;
  ASSERT_TRUE(chip.Load("QKTEST", file));
  // Version "1.2" is stored with the major number in the high byte and the minor number in the low
  // byte: 1 << 8 | 2 = 0x0102.
  EXPECT_EQ(chip.version, 0x0102);
  EXPECT_EQ(chip.defaultPackageName, "P16");  // no Default: the first package
  EXPECT_EQ(chip.GetDefaultPackageIndex(), 0);
  // Package lookup compares names case-sensitively, so "p16" does not find "P16".
  EXPECT_EQ(chip.FindPackage("p16"), nullptr);  // case counts

  CPackage* package = chip.FindPackage("P16");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->GetPinCount(), 16);
  // GetPin takes the 0-based index, so 0 is the pin written as Index="1".
  CPin* pin = package->GetPin(0);
  ASSERT_NE(pin, nullptr);
  // Expected GetUsageValue results for pin 0: Tx0PlexBit 10 comes back as "0xA" under both 8 and
  // 20, ComIdx 3 as "3", and an empty string for usages the pin lacks and for -1.
  struct {
    int usage;
    const char* value;
  } usages[] = {{0, "PA"},  {1, "PAC"},  {2, "PAPU"}, {14, "3"}, {3, ""},
                {8, "0xA"}, {20, "0xA"}, {7, ""},     {23, ""},  {-1, ""}};
  for (const auto& u : usages) EXPECT_EQ(pin->GetUsageValue(u.usage), u.value) << "usage " << u.usage;

  // Index 3 here is the pin written as Index="4"; its SegIdx "0x1F" is expected back in decimal as
  // "31".
  CPin* other = package->GetPin(3);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetUsageValue(16), "ICPCK");
  EXPECT_EQ(other->GetUsageValue(15), "31");
  EXPECT_EQ(other->GetUsageValue(5), "SE");
  EXPECT_EQ(other->GetUsageValue(22), "2");
  // Tx1PlexBit -1 gives an empty value rather than "-1".
  EXPECT_EQ(other->GetUsageValue(10), "");  // negative bit
  EXPECT_EQ(package->GetPin(1)->GetUsageValue(17), "5V");

  // Index 2 (the undefined XML pin 3) has no CPin, and 16 is one past the last 0-based index.
  EXPECT_EQ(package->GetPin(2), nullptr);
  EXPECT_EQ(package->GetPin(16), nullptr);
  wxString onIC = "x", outKey = "y";
  // An undefined pin inside the package still succeeds and clears the out-parameter ("x" becomes
  // empty); only an index outside 0..15 returns false.
  EXPECT_TRUE(package->GetPinNames(2, onIC, outKey));
  EXPECT_EQ(onIC, "");
  EXPECT_TRUE(package->GetPinNames(0, onIC, outKey));
  EXPECT_EQ(outKey, "K0");
  EXPECT_FALSE(package->GetPinNames(16, onIC, outKey));

  // Pre-filled with 99 to show that FindPinsWithFeatures clears its output first, and that an
  // empty feature set finds nothing.
  std::vector<int> found = {99};
  package->FindPinsWithFeatures({}, found);
  EXPECT_TRUE(found.empty());
  package->FindPinsWithFeatures({kFeatureVDD, kFeatureConfig}, found);
  // The pin written as Index="2" is the only one with VDD or Config, and it comes back as 0-based
  // index 1.
  EXPECT_EQ(found, std::vector<int>{1});
  package->FindPinsWithFeatures({kFeatureIO}, found);
  EXPECT_EQ(found, std::vector<int>{0});
}

TEST_F(ChipFormatTest, ChipListCachesLoadsByKindButNotFailures) {
  const wxString file = dir.File("chip.afg");
  CChipList list;
  // A non-null value that is never dereferenced; the test only checks that a failed GetChip resets
  // the pointer to nullptr.
  CChipInfo* chip = reinterpret_cast<CChipInfo*>(1);
  // The file does not exist yet; because failures are not cached, the same call succeeds once the
  // file is written.
  EXPECT_FALSE(list.GetChip(kFrameworkGeneral, "QKTEST", chip, file));  // missing file
  EXPECT_EQ(chip, nullptr);

  testsupport::WriteBytes(file, Definition("<Pin Index=\"1\"/>"));
  ASSERT_TRUE(list.GetChip(kFrameworkGeneral, "QKTEST", chip, file));
  CChipInfo* general = chip;

  // The same MCU in another kind is that kind's own file, whatever was loaded before.
  const wxString lcdFile = dir.File("lcd.afg");
  testsupport::WriteBytes(lcdFile, Definition("<Pin Index=\"1\"/>", "TopSidePins=\"8\" LeftSidePins=\"8\""));
  // Caching is per kind and MCU name, so the LCD kind loads its own file, with eight pins on each
  // side, instead of reusing the General entry.
  ASSERT_TRUE(list.GetChip(kFrameworkLcdSimple, "QKTEST", chip, lcdFile));
  CChipInfo* lcd = chip;
  EXPECT_NE(lcd, general);
  ASSERT_EQ(lcd->packages.size(), 1u);
  EXPECT_EQ(lcd->packages[0]->leftSidePins, 8);

  // Cached: the files are not read again.
  testsupport::WriteBytes(file, "broken");
  testsupport::WriteBytes(lcdFile, "broken");
  ASSERT_TRUE(list.GetChip(kFrameworkGeneral, "QKTEST", chip, file));
  EXPECT_EQ(chip, general);
  ASSERT_TRUE(list.GetChip(kFrameworkLcdSimple, "QKTEST", chip, lcdFile));
  EXPECT_EQ(chip, lcd);
}

// The chips' rules by name from the install's ChipRules.ini, written here in
// the format tools/make_chips.py gives it.
TEST(ChipRules, ReadByNameWithoutCaseAndNoneWithoutTheirSection) {
  testsupport::ProgramState state;
  testsupport::TempDir install;
  // BuildInstallPaths is given the temporary root, so ReadChipRules looks for
  // RemoteControlSetting/ChipRules.ini inside it.
  ASSERT_TRUE(wxFileName::Mkdir(install.File("RemoteControlSetting")));
  state.App().BuildInstallPaths(install.Path());
  // With no rules file, reading gives the default value, false, instead of failing.
  EXPECT_FALSE(ReadChipRules("QK37A0660").voltageDetection) << "no file, no rules";
  // CRLF lines, a comment line and blank lines between sections, as the generator writes the file;
  // LcdRule " PB4 ,, PB5,PB6 " checks trimming and the dropping of empty items.
  testsupport::WriteBytes(install.File("RemoteControlSetting/ChipRules.ini"),
                          "; comment\r\n"
                          "[QK37A0660]\r\nVoltageDetection=1\r\nFixedCrystal=0\r\nOwnLcdConfig=1\r\n"
                          "CrystalRule=PB0,PB1\r\nCrystalRuleMarks=1\r\nLcdRule= PB4 ,, PB5,PB6 \r\n"
                          "LcdRuleMarks=0\r\n\r\n"
                          "[QK52A150]\r\nFixedCrystal=1\r\nLcdRule=\r\n\r\n"
                          "[QK21C0510]\r\nPartnerChip=1\r\n");
  platform::ClearProfileCache();
  // A lower-case name still finds the [QK37A0660] section.
  const stChipRules rules = ReadChipRules("qk37a0660");
  EXPECT_TRUE(rules.voltageDetection);
  EXPECT_FALSE(rules.fixedCrystal);
  EXPECT_TRUE(rules.ownLcdConfig);
  EXPECT_EQ(rules.crystalPins, (std::vector<wxString>{"PB0", "PB1"}));
  EXPECT_TRUE(rules.crystalMarks);
  EXPECT_EQ(rules.lcdPins, (std::vector<wxString>{"PB4", "PB5", "PB6"})) << "trimmed, empty entries left out";
  EXPECT_FALSE(rules.lcdMarks);
  const stChipRules fixed = ReadChipRules("QK52A150");
  EXPECT_TRUE(fixed.fixedCrystal);
  EXPECT_FALSE(fixed.voltageDetection) << "a missing key is 0";
  EXPECT_TRUE(fixed.lcdPins.empty());
  EXPECT_FALSE(fixed.partnerChip);
  EXPECT_TRUE(ReadChipRules("qk21c0510").partnerChip);
  // Names are matched without trimming: a leading or trailing space, or a near miss, finds no
  // section and gives all defaults.
  for (const char* unknown : {"QK21A0510", "", " QK37A0660", "QK21C0510 "}) {
    const stChipRules none = ReadChipRules(unknown);
    EXPECT_FALSE(none.partnerChip || none.voltageDetection || none.fixedCrystal || none.ownLcdConfig)
        << unknown;
    EXPECT_TRUE(none.crystalPins.empty() && none.lcdPins.empty()) << unknown;
  }
}

// The traits as written, and those of a chip the file leaves them out for.
TEST(ChipRules, TraitsReadAsWrittenAndDefaultWhenLeftOut) {
  testsupport::ProgramState state;
  testsupport::TempDir install;
  ASSERT_TRUE(wxFileName::Mkdir(install.File("RemoteControlSetting")));
  state.App().BuildInstallPaths(install.Path());
  // "remdrv" turns remDriver on and "REM" does not; "0360h" is read as the hexadecimal 0x360,
  // while "0360" without the suffix is malformed and falls back to the default.
  testsupport::WriteBytes(
      install.File("RemoteControlSetting/ChipRules.ini"),
      "[QKLOW]\r\nDriver=remdrv\r\nKeyTableAddress=0360h\r\nDevBoardPackage=\r\n"
      "Touch=1\r\nKeyPinTips=1\r\nOneGuidePicture=1\r\nSmallFamily=1\r\nLcdRamPrefix=4\r\n\r\n"
      "[QKBAD]\r\nDriver=REM\r\nKeyTableAddress=0360\r\n\r\n"
      "[QKBOARD]\r\nDevBoardPackage=16NSOP\r\n");
  platform::ClearProfileCache();
  const stChipRules low = ReadChipRules("qklow");
  EXPECT_TRUE(low.remDriver);
  EXPECT_EQ(low.keyTableAddress, 0x360);
  // An empty DevBoardPackage value stays empty, while a missing key gives "20SSOP", as the loop
  // below checks.
  EXPECT_TRUE(low.devBoardPackage.empty()) << "an empty package: no board mode";
  EXPECT_TRUE(low.touch && low.keyPinTips && low.oneGuidePicture && low.smallFamily);
  EXPECT_EQ(low.lcdRamPrefix, 4);
  for (const char* other : {"QKBAD", "QKNONE"}) {
    const stChipRules rules = ReadChipRules(other);
    EXPECT_FALSE(rules.remDriver) << other;
    EXPECT_EQ(rules.keyTableAddress, 0x370) << other << ": a missing or malformed address";
    EXPECT_EQ(rules.devBoardPackage, "20SSOP") << other;
    EXPECT_FALSE(rules.touch || rules.keyPinTips || rules.oneGuidePicture || rules.smallFamily) << other;
    // A missing or malformed LcdRamPrefix reads as 1.
    EXPECT_EQ(rules.lcdRamPrefix, 1) << other;
  }
  EXPECT_EQ(ReadChipRules("QKBOARD").devBoardPackage, "16NSOP");
}

// The installed rules of every chip of the model, read by its name in another case, are the model's.
TEST(ChipRules, TheModelsTraitsReadWhateverTheNamesCase) {
  testsupport::ProgramState state;
  // Reads the real ChipRules.ini from the source tree's install folder, not a copy.
  state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
  platform::ClearProfileCache();
  const ModelChips model = ReadModelChips();
  ASSERT_FALSE(model.empty()) << "tests/core/model_chip_traits.py gives no chip";
  // Only the text "1" counts as true, so any other value the script prints is expected to read as
  // false.
  const auto flag = [](const wxString& value) { return value == "1"; };
  // Splits on commas and drops empty items, matching what the reader does with values such as
  // "PB4,,PB5".
  const auto list = [](const wxString& value) {
    std::vector<wxString> items;
    for (const wxString& item : wxSplit(value, ',', '\0'))
      if (!item.empty()) items.push_back(item);
    return items;
  };
  bool lower = true;
  for (const auto& [name, expected] : model) {
    // Alternates two spellings to check that names match in any case: for example "QK37A0660" is
    // asked for as "qk37a0660", and the next chip as its first two characters plus the rest in
    // lower case.
    const wxString mcu = lower ? name.Lower() : name.Left(2) + name.Mid(2).Lower();
    lower = !lower;
    const stChipRules rules = ReadChipRules(mcu);
    const std::map<wxString, wxString>& rule = expected;
    // map::at throws if the script leaves out a key, which gtest reports as an error for this
    // test.
    EXPECT_EQ(rules.partnerChip, flag(rule.at("partner"))) << mcu;
    EXPECT_EQ(rules.voltageDetection, flag(rule.at("detection"))) << mcu;
    EXPECT_EQ(rules.fixedCrystal, flag(rule.at("fixed_crystal"))) << mcu;
    EXPECT_EQ(rules.ownLcdConfig, flag(rule.at("own_lcd_config"))) << mcu;
    EXPECT_EQ(rules.crystalPins, list(rule.at("crystal_rule"))) << mcu;
    EXPECT_EQ(rules.crystalMarks, flag(rule.at("crystal_marks"))) << mcu;
    EXPECT_EQ(rules.lcdPins, list(rule.at("lcd_rule"))) << mcu;
    EXPECT_EQ(rules.lcdMarks, flag(rule.at("lcd_marks"))) << mcu;
    EXPECT_EQ(rules.remDriver, flag(rule.at("rem_driver"))) << mcu;
    // The model prints addresses in decimal, so wxAtoi gives the integer the reader must have
    // parsed from the ini's own notation.
    EXPECT_EQ(rules.keyTableAddress, wxAtoi(rule.at("key_table"))) << mcu;
    EXPECT_EQ(rules.devBoardPackage, rule.at("dev_board")) << mcu;
    EXPECT_EQ(rules.touch, flag(rule.at("touch"))) << mcu;
    EXPECT_EQ(rules.keyPinTips, flag(rule.at("key_pin_tips"))) << mcu;
    EXPECT_EQ(rules.oneGuidePicture, flag(rule.at("one_guide_picture"))) << mcu;
    EXPECT_EQ(rules.smallFamily, flag(rule.at("small_family"))) << mcu;
    EXPECT_EQ(rules.lcdRamPrefix, wxAtoi(rule.at("lcd_ram_prefix"))) << mcu;
  }
}

}  // namespace
