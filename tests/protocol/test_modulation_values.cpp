// The carrier page's values without a window: through a project file's
// [Custom] section and back into the document, where each walk ends, and the
// check that keeps the page.
#include "protocol/ModulationValues.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "DocParamAccess.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace modulation;

// A PDM page with an AGC burst boot code and an AGC burst repeat code.
stPageValues PdmValues() {
  // Every input field starts with empty text and active; the checks below only ever see a field
  // that is active with non-empty text, so empty active inputs would be refused.
  stPageValues values;
  for (Field field : kInputFields) values.inputs[field] = {wxString(), true};
  // The half bit and boot content stay inactive on this page, which keeps them out of CheckPage's
  // range questions; the Manchester test switches both on with text of their own.
  for (Field field : {Field::kHalfBit, Field::kBootContent}) values.inputs[field].active = false;
  const std::pair<Field, const char*> texts[] = {
      {Field::kFrequency, "38"},     {Field::kBootMark, "9000"},    {Field::kBootSpace, "4500"},
      {Field::kBit0Mark, "560"},     {Field::kBit0Space, "560"},    {Field::kBit1Mark, "560"},
      {Field::kBit1Space, "1690"},   {Field::kRepeatPeriod, "108"}, {Field::kRepeatMark, "9000"},
      {Field::kRepeatSpace, "2250"},
  };
  for (const auto& [field, text] : texts) values.inputs[field].text = text;
  for (Field field :
       {Field::kPdm, Field::kBootOn, Field::kBootAgc, Field::kMarkFirst, Field::kRepeatOn, Field::kRepeatAgc})
    values.checks[field] = true;
  // The duty is kept both as its label "1/3" and its number 3; the saved IR_CarrierDuty key is
  // expected to hold the label, not the number.
  values.dutySelected = true;
  values.duty = "1/3";
  values.dutyValue = 3;
  return values;
}

// Each test gets install paths from the source tree, the general remote's definitions and a
// freshly created empty project file in its own temporary folder.
class ModulationValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The install paths are set before the definitions path is looked up on the next line.
    state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install"));
    definitions = CParamDefinitions(CParamDefinitions::PathFor(kRemoteGeneral));
    // A fatal failure here stops the test body from running, so no test works on a project file
    // that was never created.
    ASSERT_TRUE(project.CreateEmpty());
  }

  testsupport::ProgramState state;
  testsupport::TempDir work;
  // Members are initialised in declaration order, so work's folder exists before project asks it
  // for a file name.
  CProjectFile project{work.File("Fan.lmirprj")};
  CParamDefinitions definitions;
};

TEST_F(ModulationValuesTest, SavedSectionLoadsBackAsTheDocumentStoresThePage) {
  const stPageValues values = PdmValues();
  // Saving writes one [Custom] key per definition; the expectations below check the key list, then
  // single keys by name.
  ASSERT_TRUE(SaveCustomSection(project, definitions, values));

  // One key per definition, in definition order (P13 and P14 share a name).
  std::vector<wxString> names;
  // P14 is skipped, so the expected list holds the shared name once, at P13's place.
  for (int n = 0; n < kDefinitionCount; ++n) {
    stParamDefinition definition;
    ASSERT_TRUE(definitions.Read(n, definition));
    if (n != 14) names.push_back(definition.name);
  }
  // The whole ordered key list is compared, so an extra, missing or reordered key fails here.
  EXPECT_EQ(platform::ReadProfileKeys(project.Path(), "Custom"), names);
  EXPECT_EQ(project.ReadText("Custom", "IR_CarrierDuty"), "1/3") << "the duty by its label";
  // Check boxes are saved as "1" or "0": repeat AGC is checked on this page and repeat data is
  // not.
  EXPECT_EQ(project.ReadText("Custom", "IR_RepeatAGC"), "1");
  EXPECT_EQ(project.ReadText("Custom", "IR_RepeatData"), "0");
  EXPECT_EQ(project.ReadText("Custom", "IR_Bit1Space"), "1690");

  // stored is filled straight from the page and loaded is filled from the saved file; equal texts
  // show the file round trip lands where the direct path does.
  CDocManage stored;
  StorePageValues(values, stored);
  CDocManage loaded;
  ASSERT_TRUE(LoadCustomSection(project, definitions, loaded));
  using P = DocParam;
  for (P param : {P::kFrequency, P::kDuty, P::kBootMark, P::kBootSpace, P::kBit0Mark, P::kBit0Space,
                  P::kBit1Mark, P::kBit1Space, P::kRepeatPeriod, P::kRepeatMark, P::kRepeatSpace}) {
    const int slot = DocParamSlot(param);
    EXPECT_EQ(testsupport::ParamText(loaded, param), testsupport::ParamText(stored, param))
        << "parameter " << slot;
    // The non-empty check stops the comparison above from passing with both sides empty.
    EXPECT_FALSE(testsupport::ParamText(stored, param).empty()) << "parameter " << slot;
  }
  // With PDM, boot AGC and repeat AGC checked, the expected kind numbers are 0, 0 and 1;
  // RepeatKind is compared on both documents.
  EXPECT_EQ(loaded.ModulationKind, 0);
  EXPECT_EQ(loaded.LeadCodeOn, 1);
  EXPECT_EQ(loaded.BootCodeKind, 0);
  EXPECT_EQ(loaded.RepeatCodeOn, 1);
  EXPECT_EQ(loaded.RepeatKind, 1);
  EXPECT_EQ(stored.RepeatKind, 1);

  CStringMap macros;
  FillMacroTable(definitions, values, macros);
  // No boot content is active on this page, so the header code comes out as three zeros.
  EXPECT_EQ(macros["HEADER_CODE"], "000") << "no boot data: padded";
  EXPECT_EQ(macros["IR_Bit1Space"], "1690");
}

TEST_F(ModulationValuesTest, ManchesterValuesStoreTheHalfBitAndPolarity) {
  stPageValues values = PdmValues();
  // Assigning the whole map clears every PDM check, so repeat is off and RepeatCodeOn is expected
  // to be 0.
  values.checks = {{Field::kManchester, true}, {Field::kBootOn, true}, {Field::kBootManchester, true}};
  values.inputs[Field::kHalfBit] = {"889", true};
  values.inputs[Field::kBootContent] = {"101", true};
  values.markFirst = false;
  ASSERT_TRUE(SaveCustomSection(project, definitions, values));
  EXPECT_EQ(project.ReadText("Custom", "IR_Manchester"), "1");
  EXPECT_EQ(project.ReadText("Custom", "HEADER_CODE"), "101");

  CDocManage stored;
  StorePageValues(values, stored);
  // The single half-bit input "889" is expected in both the half-bit mark and the half-bit space.
  EXPECT_EQ(ReadSection<ModulationSection>(stored).halfBitMark, "889");
  EXPECT_EQ(ReadSection<ModulationSection>(stored).halfBitSpace, "889");
  EXPECT_EQ(ReadSection<ModulationSection>(stored).bootContent, "101");
  // BootDataBits counts the characters of the boot content: "101" gives 3.
  EXPECT_EQ(stored.BootDataBits, 3);
  // markFirst false is stored as MarkAfter 1.
  EXPECT_EQ(stored.MarkAfter, 1);
  EXPECT_EQ(stored.RepeatCodeOn, 0);
  EXPECT_EQ(PageBitRule(values), BitRule::kIncomplete) << "no bit-0 / bit-1 rule in Manchester";
}

// A definition without "Name" ends every walk; a file that cannot be written fails the save.
TEST_F(ModulationValuesTest, WalksEndAtTheFirstUnnamedDefinition) {
  // No P2 is written, so every walk stops after P1 and P3's "Boot" is never reached.
  const wxString path = work.File("setting.ini");
  ASSERT_TRUE(platform::WriteProfileString(path, "P0", "Name", "Freq"));
  ASSERT_TRUE(platform::WriteProfileString(path, "P1", "Name", "Duty"));
  ASSERT_TRUE(platform::WriteProfileString(path, "P3", "Name", "Boot"));
  const CParamDefinitions partial(path);
  const stPageValues values = PdmValues();

  ASSERT_TRUE(SaveCustomSection(project, partial, values));
  EXPECT_EQ(platform::ReadProfileKeys(project.Path(), "Custom"), (std::vector<wxString>{"Freq", "Duty"}));
  CDocManage doc;
  // Loading reports failure when its walk ends before the expected definition count, yet the
  // frequency read from P0 is kept in the document.
  EXPECT_FALSE(LoadCustomSection(project, partial, doc)) << "the walk ended early";
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38") << "what was read before stays";
  CStringMap macros;
  FillMacroTable(partial, values, macros);
  EXPECT_EQ(macros.size(), 2u);
  // The range callback accepts everything, so the only problem left is the walk running out of
  // definitions.
  EXPECT_EQ(CheckPage(partial, values, [](Field) { return true; }).problem, stPageCheck::kNoDefinition);

  // The parent folder "missing" is never created, so the save cannot write its file and returns
  // false.
  const CProjectFile unwritable(platform::JoinPath(work.File("missing"), "Fan.lmirprj"));
  EXPECT_FALSE(SaveCustomSection(unwritable, definitions, values));
}

TEST_F(ModulationValuesTest, CheckRefusesTheFirstBadValueInDefinitionOrder) {
  // Each case edits the good page, names the fields the range callback should refuse, and gives
  // the expected problem, failing field and empty flag.
  struct stCase {
    const char* what;
    std::function<void(stPageValues&)> change;
    std::vector<Field> outOfRange;
    stPageCheck::Problem problem;
    Field inputField;
    bool empty;
  };
  const stCase cases[] = {
      {"good values pass", [](stPageValues&) {}, {}, stPageCheck::kNone, {}, false},
      {"no duty", [](stPageValues& v) { v.dutySelected = false; }, {}, stPageCheck::kNoDuty, {}, false},
      {"an empty input",
       [](stPageValues& v) { v.inputs[Field::kBit1Space].text.clear(); },
       {},
       stPageCheck::kBadInput,
       Field::kBit1Space,
       true},
      {"an out-of-range input",
       [](stPageValues&) {},
       {Field::kRepeatMark},
       stPageCheck::kBadInput,
       Field::kRepeatMark,
       false},
      {"the first bad one in definition order",
       [](stPageValues& v) { v.inputs[Field::kBit0Space].text.clear(); },
       {Field::kBit1Mark},
       stPageCheck::kBadInput,
       Field::kBit1Mark,
       false},
      {"a hidden or disabled input is not checked",
       [](stPageValues& v) {
         // The repeat period is hidden with empty text and the boot mark is inactive but listed as
         // out of range; the expected kNone shows neither is checked.
         v.inputs[Field::kRepeatPeriod] = {"", false};
         v.inputs[Field::kBootMark].active = false;
       },
       {Field::kBootMark},
       stPageCheck::kNone,
       {},
       false},
      {"bit times against the rule",
       [](stPageValues& v) { v.inputs[Field::kBit1Space].text = "560"; },
       {},
       stPageCheck::kBadBitTimes,
       {},
       false},
  };
  // Each case starts from a fresh copy of the good page, so no edit carries over into the next
  // case.
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.what);
    stPageValues values = PdmValues();
    c.change(values);
    std::vector<Field> asked;
    // The callback records every field it is asked about and refuses those listed in outOfRange.
    const stPageCheck check = CheckPage(definitions, values, [&](Field field) {
      asked.push_back(field);
      return std::find(c.outOfRange.begin(), c.outOfRange.end(), field) == c.outOfRange.end();
    });
    EXPECT_EQ(check.problem, c.problem);
    // The failing field is compared only for kBadInput; for the other problems inputField carries
    // no meaning.
    if (c.problem == stPageCheck::kBadInput) {
      EXPECT_EQ(check.inputField, c.inputField);
    }
    EXPECT_EQ(check.inputEmpty, c.empty);
    // Whatever the outcome, the range callback must only have been asked about active, non-empty
    // inputs.
    for (Field field : asked) {
      EXPECT_TRUE(values.inputs[field].active && !values.inputs[field].text.empty())
          << "asked of field " << static_cast<int>(field);
    }
  }
}

}  // namespace
