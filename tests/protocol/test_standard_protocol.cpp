// The standard protocol rules without a window: definitions, exact name
// matching, address limits, macros, the [Standard] section, key codes, the
// include file's failures and the install's definitions.
#include "protocol/StandardProtocol.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/ExprEngine.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "receiver/StandardProtocols.h"
#include "TempDir.h"
#include "ProgramState.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <set>

namespace {

using namespace standard;

// A small definitions file: p0 is complete, p1 has a hex frequency and no Duty0, p2 is absent, and
// p3 has no Address.
const char kSmallDefinitions[] =
    "[p0]\r\nName=ALPHA\r\nFreq=38\r\nAddress=8\r\nCommand=8\r\nSendOrder=ADD,CMD\r\nSendMode=LSB\r\n"
    "Duty0=[1/4],4\r\nDuty1=[1/3],3\r\n"
    "[p1]\r\nName=BETA\r\nFreq=0x28\r\nAddress=16\r\nCommand=7\r\nExtAddr=1\r\nSubCode=5\r\n"
    "SendOrder=ADDL,ADDH,CMD\r\nSendMode=MSB\r\n"
    "[p3]\r\nName=GAMMA\r\nFreq=36\r\n"
    "[FileName]\r\nName=IR_Standard.inc\r\n";

// The definitions object gets only the path when the fixture is built, before SetUp writes the
// file; the tests still see its contents, so it reads when its methods are called.
class StandardDefinitionsTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  void SetUp() override { testsupport::WriteBytes(dir.File("setting.ini"), kSmallDefinitions); }
  testsupport::TempDir dir;
  CStandardDefinitions definitions{dir.File("setting.ini")};
};

TEST_F(StandardDefinitionsTest, ListEndsAtTheFirstSectionWithoutName) {
  // The list stops at the absent p2, so GAMMA in p3 is not listed.
  EXPECT_EQ(definitions.ReadProtocolNames(), (std::vector<wxString>{"ALPHA", "BETA"}));
  EXPECT_EQ(definitions.ReadIncludeName(), "IR_Standard.inc");
}

TEST_F(StandardDefinitionsTest, DetailsReadEveryKeyAndRefuseAMissingOne) {
  stProtocolDetails alpha;
  ASSERT_TRUE(definitions.ReadDetails(StandardProtocolAt(0), alpha));
  EXPECT_EQ(alpha.freqText, "38");
  EXPECT_EQ(alpha.addressBits, 8);
  // ALPHA has no ExtAddr or SubCode keys, so both read as 0.
  EXPECT_EQ(alpha.extAddr, 0);
  EXPECT_EQ(alpha.subCode, 0);
  EXPECT_EQ(alpha.sendOrder, "ADD,CMD");
  ASSERT_EQ(alpha.duties.size(), 2u);
  // Duty keys are read in order from Duty0; the brackets around the label are stripped.
  EXPECT_EQ(alpha.duties[1].label, "1/3");
  EXPECT_EQ(alpha.duties[1].number, 3);

  stProtocolDetails beta;
  // ReadDetails fails on BETA's missing Duty0 but keeps the values read before it, including the
  // hex frequency text as written.
  EXPECT_FALSE(definitions.ReadDetails(StandardProtocolAt(1), beta)) << "no Duty0";
  EXPECT_EQ(beta.freqText, "0x28");
  EXPECT_EQ(beta.extAddr, 1);
  EXPECT_EQ(beta.subCode, 5);

  stProtocolDetails gamma;
  EXPECT_FALSE(definitions.ReadDetails(StandardProtocolAt(3), gamma)) << "no Address";
  EXPECT_EQ(gamma.freqText, "36");
}

TEST(StandardRules, DutyValuesSplitAtTheFirstComma) {
  const struct {
    const char* value;
    const char* label;
    int number;
  } cases[] = {{"[1/3],3", "1/3", 3}, {"[1/4], 0x4", "1/4", 4}, {"1/2,2", "1/2", 2}, {"[50%]", "50%", 0}};
  for (const auto& c : cases) {
    const stDuty duty = ParseDuty(c.value);
    EXPECT_EQ(duty.label, c.label) << c.value;
    EXPECT_EQ(duty.number, c.number) << c.value;
  }
}

TEST(StandardRules, NamesAndDutiesMatchOnlyTheWholeNameIgnoringCase) {
  const std::vector<wxString> names = {"NEC_EXT", "X2", "NEC", "X"};
  // "nec" finds NEC at 2, not NEC_EXT at 0; a prefix such as "NE", or an empty name, finds
  // nothing.
  EXPECT_EQ(FindExactName(names, "nec"), 2);
  EXPECT_EQ(FindExactName(names, "X"), 3);
  EXPECT_EQ(FindExactName(names, "x2"), 1);
  EXPECT_EQ(FindExactName(names, "NE"), -1);
  EXPECT_EQ(FindExactName(names, ""), -1);
  const std::vector<stDuty> duties = {{"1/30", 30}, {"1/3", 3}};
  // "1/3" matches only the whole label, so "1/30" at index 0 is passed over.
  EXPECT_EQ(FindDuty(duties, "1/3"), 1);
  EXPECT_EQ(FindDuty(duties, "1/"), -1);
}

TEST(StandardRules, AddressInputFollowsTheBitCount) {
  const struct {
    int bits;
    const char* tip;
    const char* mask;
  } cases[] = {{8, "0x0~0xFF", "HH"},   {16, "0x0~0xFFFF", "HHHH"}, {12, "0x0~0xFFF", "HHH"},
               {9, "0x0~0x1FF", "HHH"}, {5, "0x0~0x1F", "HH"},      {3, "0x0~0x7", "H"}};
  for (const auto& c : cases) {
    const stAddressRule rule = AddressRuleFor(c.bits);
    EXPECT_EQ(rule.maximum, (1u << c.bits) - 1) << c.bits;
    EXPECT_EQ(rule.tip, c.tip) << c.bits;
    EXPECT_EQ(rule.maskFormat, c.mask) << c.bits;
    EXPECT_EQ(rule.maskTemplate, wxString('_', rule.maskFormat.length())) << c.bits;
  }
}

TEST(StandardRules, MacrosOfTheIncludeFile) {
  CStringMap macros;
  BuildMacros(macros, {0x1234, 38, 3, 1, 5});
  EXPECT_EQ(macros["IR_Duty"], "3");
  EXPECT_EQ(macros["IR_FQC"], "38");
  // Only the low byte goes into Address and the high byte into ADDRESS_EXT; "0a5H" gets a leading
  // 0 because its first digit is a letter, while "34H" does not.
  EXPECT_EQ(macros["Address"], "34H");
  EXPECT_EQ(macros["ADDRESS_EXT_FLAG"], "1");
  EXPECT_EQ(macros["ADDRESS_EXT"], "#define                 ADDRESS_EXT                     12H");
  EXPECT_EQ(macros["SUB_CODE_FLAG"], "1");
  EXPECT_EQ(macros["SUB_CODE"], "#define                 SUB_CODE                        3");
  EXPECT_EQ(macros.size(), 7u);

  macros.clear();
  BuildMacros(macros, {0xA5, 56, 4, 0, 0});
  EXPECT_EQ(macros["Address"], "0a5H");
  EXPECT_EQ(macros["ADDRESS_EXT_FLAG"], "0");
  // A switched-off extended address or sub code still gets a macro, holding a ";" comment line in
  // place of the define.
  EXPECT_EQ(macros["ADDRESS_EXT"], ";//////ADDRESS_EXT data is not defined//////");
  EXPECT_EQ(macros["SUB_CODE_FLAG"], "0");
  EXPECT_EQ(macros["SUB_CODE"], ";//////SUB_CODE data is not defined//////");
}

TEST(StandardRules, SectionRoundTripsAndLeavesOutAnUnselectedDuty) {
  testsupport::TempDir dir;
  CProjectFile file(dir.File("Remote.ovirprj"));
  ASSERT_TRUE(file.CreateEmpty());
  ASSERT_TRUE(WriteStandardSection(file, {"RC5", "1f", "36", "1/3"}));
  const stStandardSection back = ReadStandardSection(file);
  EXPECT_EQ(back.protocol, "RC5");
  EXPECT_EQ(back.address, "1f");
  EXPECT_EQ(back.freq, "36");
  EXPECT_EQ(back.duty, "1/3");

  CProjectFile other(dir.File("Other.ovirprj"));
  ASSERT_TRUE(other.CreateEmpty());
  ASSERT_TRUE(WriteStandardSection(other, {"NEC", "a5", "38", ""}));
  // An empty duty leaves the sDuty key out altogether while the other keys are written.
  EXPECT_FALSE(other.Has("Standard", "sDuty"));
  EXPECT_TRUE(other.Has("Standard", "Protocol"));
}

TEST(StandardRules, KeyCodesAboveTheCommandBitsAreCutOnlyWhenApplied) {
  CDocManage doc;
  doc.AddKeyValue(0x3F, "K1");
  doc.AddKeyValue(0x40, "K2");
  doc.AddKeyValue(0xFF, "K3");
  doc.CommandBits = 6;
  // Six command bits allow codes up to 0x3F: 0x3F stays, 0x40 is cut to 0x00 and 0xFF to 0x3F,
  // each listed with its key's index.
  const std::vector<stKeyCut> cuts = KeyCodesToCut(doc);
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0].index, 1);
  EXPECT_EQ(cuts[0].code, 0x00);
  EXPECT_EQ(cuts[1].index, 2);
  EXPECT_EQ(cuts[1].code, 0x3F);
  // KeyCodesToCut only reports; the document changes when ApplyKeyCuts runs.
  EXPECT_EQ(doc.KeyValues()[2].code, 0xFF) << "asking changes nothing";
  ApplyKeyCuts(doc, cuts);
  EXPECT_EQ(doc.KeyValues()[0].code, 0x3F);
  EXPECT_EQ(doc.KeyValues()[1].code, 0x00);
  EXPECT_EQ(doc.KeyValues()[2].code, 0x3F);

  // A code the user kept as entered is asked about again only at another width.
  doc.AddKeyValue(0x1234, "K4");
  doc.CommandBits = 8;
  // The kept code is remembered together with the width it was kept at: at 8 bits nothing is
  // asked, and at 6 bits 0x1234 is asked about again.
  doc.KeepCodeWide(0x1234);
  EXPECT_TRUE(KeyCodesToCut(doc).empty());
  doc.CommandBits = 6;
  EXPECT_EQ(KeyCodesToCut(doc).size(), 1u);
}

TEST(StandardRules, ProtocolNumbersGoToTheDocument) {
  CDocManage doc;
  stProtocolDetails details;
  details.addressBits = 16;
  details.commandBits = 7;
  details.sendOrder = "ADDL,ADDH,CMD,~CMD";
  details.sendMode = "LSB";
  // Bit counts go into the document's fields, and send order and send mode into its Standard
  // section.
  ApplyProtocolToDocument(doc, details);
  EXPECT_EQ(doc.AddressBits, 16);
  EXPECT_EQ(doc.CommandBits, 7);
  EXPECT_EQ(ReadSection<StandardSection>(doc).sendOrder, "ADDL,ADDH,CMD,~CMD");
  EXPECT_EQ(ReadSection<StandardSection>(doc).sendMode, "LSB");
}

// The firmware divides by the carrier: Next takes only a carrier from 1 to
// 255 kHz, whatever the box holds.
TEST(StandardRules, TheCheckTakesOnlyACarrierTheFirmwareCanUse) {
  stProtocolDetails details;
  details.duties = {{"1/3", 3}};
  stPageInputs inputs{true, "12", "", true, "1/3"};
  // Empty, zero, negative, above 255, overflowing, non-numeric and number-with-suffix texts are
  // all refused.
  for (const char* frequency : {"", "0", "-1", "256", "99999999999999", "abc", "38k"}) {
    inputs.frequency = frequency;
    EXPECT_EQ(CheckPage(details, inputs, [] { return true; }).problem, "IDS_NO_FREQ") << frequency;
  }
  for (const char* frequency : {"1", "38", "255"}) {
    inputs.frequency = frequency;
    const stPageCheck check = CheckPage(details, inputs, [] { return true; });
    EXPECT_EQ(check.problem, "") << frequency;
    // An accepted carrier is handed back as its number in the checked values.
    EXPECT_EQ(check.values.frequency, std::stoi(frequency));
  }
}

TEST(StandardRules, TemplatePathReplacesTheIncludeExtension) {
  // The extension ".inc" becomes ".temp", and "standard_" goes before the name inside the template
  // folder.
  EXPECT_EQ(TemplatePathFor("/nowhere/Template", "IR_Standard.inc"),
            "/nowhere/Template/standard_IR_Standard.temp");
}

class StandardIncludeFileTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  // The expression engine is loaded once for the whole suite, before any test's SetUp.
  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  void SetUp() override {
    state.Macros().clear();
    // The macros are rebuilt for each test, so no test sees another's values.
    BuildMacros(state.Macros(), {0x12, 38, 3, 0, 0});
    doc.TempFolder = dir.File("work");
    ASSERT_TRUE(wxMkDir(doc.TempFolder, 0755) == 0);
  }
  testsupport::TempDir dir;
  CDocManage doc;
};

TEST_F(StandardIncludeFileTest, MissingTemplateOrUnwritableFolderFail) {
  wxString output;
  // A template folder that does not exist gives TemplateFailed.
  EXPECT_EQ(WriteIncludeFile(doc, dir.File("no-templates"), "IR_Standard.inc", output),
            GenerateResult::TemplateFailed);

  const wxString templates = platform::JoinPath(OLV_SOURCE_DIR, "install/Template");
  ASSERT_EQ(WriteIncludeFile(doc, templates, "IR_Standard.inc", output), GenerateResult::Written);
  // The written file is placed in the document's temp folder under the include name.
  EXPECT_EQ(output, platform::JoinPath(doc.TempFolder, "IR_Standard.inc"));

  // A folder where the file should go: it cannot be written, not even by root.
  ASSERT_TRUE(wxRemoveFile(output));
  ASSERT_TRUE(wxMkDir(output, 0755) == 0);
  // Writing over a folder fails with the same TemplateFailed result as a missing template.
  EXPECT_EQ(WriteIncludeFile(doc, templates, "IR_Standard.inc", output), GenerateResult::TemplateFailed);
}

// The install's definitions: one section per StandardProtocol, each
// whole for this page and the decode page, with its picture, and the template
// expanding for each.
class InstalledStandardProtocols : public ::testing::Test {
 protected:
  testsupport::ProgramState state;

  static void SetUpTestSuite() { ASSERT_TRUE(g_ExprEngine.Load(OLV_DIST_DIR)); }
  void SetUp() override { state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install")); }
};

// The middle of the carrier band the analyser takes for a protocol.
int CarrierOfProtocol(StandardProtocol protocol) {
  // The midpoint of the leader's carrier band in Hz, used to check each protocol's Freq text.
  const analyser::stRange& band = analyser::WindowsOf(protocol).leader.carrierHz;
  return (band.low + band.high) / 2;
}

// "first,last" -> last - first + 1, or -1.
int RangeCount(const wxString& text, int dataLen) {
  long first = -1;
  long last = -1;
  // Both numbers must parse: "0,7" with dataLen 32 gives 8, while "5,3", a negative first number,
  // or a last number of 32 or more gives -1.
  if (!text.BeforeFirst(',').ToLong(&first) || !text.AfterFirst(',').ToLong(&last)) return -1;
  if (first < 0 || last < first || last >= dataLen) return -1;
  return static_cast<int>(last - first + 1);
}

TEST_F(InstalledStandardProtocols, EveryStandardProtocolHasAWholeSection) {
  const wxString path = CStandardDefinitions::PathFor(kRemoteGeneral);
  ASSERT_TRUE(wxFileExists(path)) << path;
  CStandardDefinitions definitions(path);
  const std::vector<wxString> names = definitions.ReadProtocolNames();
  // One section per protocol with unique names; a shorter list fails here, before the per-protocol
  // loop.
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kStandardProtocolCount));
  EXPECT_EQ(std::set<wxString>(names.begin(), names.end()).size(), names.size());
  const wxString includeName = definitions.ReadIncludeName();
  ASSERT_FALSE(includeName.empty());
  EXPECT_TRUE(wxFileExists(TemplatePathFor(g_App.templateFolder, includeName)));

  for (int n = 0; n < static_cast<int>(names.size()); ++n) {
    SCOPED_TRACE(names[n]);
    const StandardProtocol protocol = StandardProtocolAt(n);
    stProtocolDetails details;
    ASSERT_TRUE(definitions.ReadDetails(protocol, details));
    // Freq is in kHz: "38" gives 38000, which must lie within 1000 Hz of the analyser's band
    // midpoint.
    EXPECT_NEAR(static_cast<int>(ParseNumber(details.freqText)) * 1000, CarrierOfProtocol(protocol), 1000);
    EXPECT_TRUE(details.sendMode == "MSB" || details.sendMode == "LSB");
    const wxString section = SettingSectionOf(protocol);
    const int dataLen = platform::ReadProfileInt(path, section, "DataLen", 0);
    // With an extended address the AddRange is expected to span 16 bits, whatever addressBits
    // holds.
    const int addressBitsOfFields = details.extAddr ? 16 : details.addressBits;
    EXPECT_EQ(RangeCount(platform::ReadProfileString(path, section, "AddRange", ""), dataLen),
              addressBitsOfFields);
    EXPECT_EQ(RangeCount(platform::ReadProfileString(path, section, "CmdRange", ""), dataLen),
              details.commandBits);
    const wxString picture = platform::FindPathNoCase(platform::JoinPath(
        platform::JoinPath(g_App.installFolder, "Standard_Protocol_Images"), names[n] + ".png"));
    EXPECT_TRUE(wxFileExists(picture)) << picture;

    testsupport::TempDir dir;
    CDocManage doc;
    doc.TempFolder = dir.Path();
    state.Macros().clear();
    // Each protocol's template is expanded with its largest address, a 38 kHz carrier and its
    // first duty's number.
    BuildMacros(state.Macros(), {AddressRuleFor(details.addressBits).maximum, 38, details.duties[0].number,
                                 details.extAddr, details.subCode});
    wxString output;
    ASSERT_EQ(WriteIncludeFile(doc, g_App.templateFolder, includeName, output), GenerateResult::Written);
    // The expanded file must contain no '$' character.
    EXPECT_EQ(testsupport::ReadBytes(output).find('$'), std::string::npos);
  }
  // Preview images are keyed 0, 1, 2 and so on; the walk stops at the first missing key, and each
  // named image must exist, matched without regard to case.
  for (int k = 0; platform::ProfileKeyExists(path, "PreviewImages", wxString::Format("%d", k)); ++k) {
    const wxString image = platform::ReadProfileString(path, "PreviewImages", wxString::Format("%d", k), "");
    EXPECT_TRUE(wxFileExists(platform::FindPathNoCase(platform::JoinPath(g_App.imageFolder, image))))
        << image;
  }
}

}  // namespace
