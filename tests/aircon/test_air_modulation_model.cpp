// The air carrier page's rules without a window: what a definition does to
// its control, the duty entries, the macros (packed by masks), the bit-mark
// rule, the schemes and their mode files, the [Custom] values of a project
// and of a scheme, and the checks before Next.
#include "aircon/AirModulationModel.h"

#include "core/DocSections.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>

namespace {

using namespace aircon;
using modulation::CParamDefinitions;
using modulation::Field;
using modulation::stInputBinding;
using modulation::stParamDefinition;

// The installed definitions of the LCD remotes' Custom protocol.
wxString InstalledSetting(const char* kind) {
  // Points at the setting file shipped in the source tree for one remote kind, so the checks read
  // the definitions that are installed.
  return platform::JoinPath(
      OLV_SOURCE_DIR, wxString::Format("install/RemoteControlSetting/%s/Protocols/Custom/setting.ini", kind));
}
// The LCD_Simple definitions serve the scheme, round-trip and page-check tests below.
const wxString kSetting = InstalledSetting("LCD_Simple");

// A definition file of the given "P<n>" sections, each a list of key=value lines.
wxString WriteDefinitions(const testsupport::TempDir& dir,
                          const std::vector<std::vector<std::pair<const char*, const char*>>>& sections) {
  // Each inner list becomes section "P0", "P1", … of a fresh file. An empty list writes nothing,
  // so that section is absent and leaves a gap in the numbering.
  const wxString path = dir.File("setting.ini");
  for (std::size_t n = 0; n < sections.size(); ++n) {
    for (const auto& [key, value] : sections[n])
      platform::WriteProfileString(path, wxString::Format("P%zu", n), key, value);
  }
  return path;
}

// The page's values with every input active.
stAirValues Values(const std::map<Field, wxString>& texts, const wxString& duty, std::uint32_t dutyValue,
                   bool connectOn, int scheme) {
  stAirValues values;
  // Every field starts active and empty, so a field not given in texts is still examined by the
  // checks as an empty input.
  for (Field field : kInputFields) values.inputs[field] = {wxString(), true};
  for (const auto& [field, text] : texts) values.inputs[field].text = text;
  // A duty counts as selected only when its text is not empty.
  values.dutySelected = !duty.empty();
  values.duty = duty;
  values.dutyValue = dutyValue;
  values.connectOn = connectOn;
  values.scheme = scheme;
  return values;
}

stAirValues GoodValues() {
  // These values pass every page check against the installed LCD_Simple definitions: equal bit
  // marks of 560 with spaces of 560 and 1690, the duty "1/3" with its value 3, and the connect
  // code on with a time of 20.
  return Values({{Field::kFrequency, "38"},
                 {Field::kBootMark, "9000"},
                 {Field::kBootSpace, "4500"},
                 {Field::kBit0Mark, "560"},
                 {Field::kBit0Space, "560"},
                 {Field::kBit1Mark, "560"},
                 {Field::kBit1Space, "1690"},
                 {kConnectTime, "20"}},
                "1/3", 3, true, 0);
}

TEST(AirModulationModel, DefinitionsBindTheirInputs) {
  testsupport::TempDir dir;
  // P0 has a range plus a Format with a Template, P1 has a Max equal to its Min and a Format
  // alone, P2 has a plain range, and P3 has no Name.
  const CParamDefinitions definitions(WriteDefinitions(
      dir, {
               {{"Name", "F"}, {"Min", "100"}, {"Max", "20000"}, {"Format", "DDDDD"}, {"Template", "_____"}},
               {{"Name", "G"}, {"Min", "0"}, {"Max", "0"}, {"Format", "DD"}},
               {{"Name", "HEADER_CODE"}, {"Min", "1"}, {"Max", "7"}},
               {{"Min", "1"}, {"Max", "9"}},
           }));
  struct stCase {
    int number;
    bool named;
    bool mask;
    bool range;
    const char* tip;
  };
  const stCase cases[] = {
      {0, true, true, true, "100~20000"},
      {1, true, false, false, ""},    // Max not above Min; Format without Template
      {2, true, false, true, "1~7"},  // no binary input on this page: a range like any other
      {3, false, false, false, ""},   // no Name
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.number);
    stParamDefinition definition;
    stInputBinding binding;
    // The return value says whether the parameter has a Name; the binding tells which parts of the
    // input the definition sets.
    EXPECT_EQ(ApplyParamDefinition(definitions, c.number, definition, binding), c.named);
    EXPECT_EQ(binding.setMask, c.mask);
    EXPECT_EQ(binding.setRange, c.range);
    // This page never sets the binary tip, whatever the definition holds.
    EXPECT_FALSE(binding.binaryTip);
    EXPECT_EQ(binding.tip, c.tip);
    if (c.range) {
      // Where a range is set, its minimum lies below its maximum; P1's equal bounds set no range
      // at all.
      EXPECT_LT(binding.min, binding.max);
    }
  }
}

TEST(AirModulationModel, DutyEntriesAndTheirValues) {
  testsupport::TempDir dir;
  // An entry is "[label],value" or a bare number that serves as both label and value, as Item2
  // "38" shows.
  const CParamDefinitions definitions(WriteDefinitions(
      dir, {
               {{"Name", "D"}, {"Item0", "[1/30],30"}, {"Item1", "[1/3],3"}, {"Item2", "38"}},
               {{"Name", "E"}, {"Item0", "[a],1"}, {"Item2", "[c],3"}},  // no Item1: the list ends at it
               {{"Name", "N"}},
               {{"Item0", "[x],1"}},
           }));
  // Gives no list for an unnamed parameter, and otherwise the entries from Item0 up to the first
  // missing ItemN.
  const auto items = FillComboFromParam(definitions, 0);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 3u);
  EXPECT_EQ((*items)[1].label, "1/3");
  EXPECT_EQ((*items)[1].value, 3u);
  EXPECT_EQ((*items)[2].label, "38");
  EXPECT_EQ((*items)[2].value, 38u);
  ASSERT_TRUE(FillComboFromParam(definitions, 1));
  // P1 has Item0 and Item2 but no Item1, so only the first entry is read.
  EXPECT_EQ(FillComboFromParam(definitions, 1)->size(), 1u);
  ASSERT_TRUE(FillComboFromParam(definitions, 2));
  EXPECT_TRUE(FillComboFromParam(definitions, 2)->empty()) << "named, but no entries";
  EXPECT_FALSE(FillComboFromParam(definitions, 3)) << "no Name: the list stays as it was";

  // The text must match a whole label: "1/3" finds 3 even though "1/30" comes first. A partial
  // text, a bracketed label or an unknown text all give 0.
  const std::pair<const char*, std::uint32_t> lookups[] = {
      {"1/3", 3},  // the whole text: never the "1/30" before it
      {"38", 38}, {"1/30", 30}, {"[1/3]", 0}, {"1/", 0}, {"nothing", 0},
  };
  for (const auto& [text, value] : lookups) EXPECT_EQ(FindItemValue(definitions, 0, text), value) << text;
  EXPECT_EQ(FindItemValue(definitions, 1, "A"), 1u) << "without regard to case";
  // P3 has an entry but no Name, so its lookup gives 0, like an unknown text.
  EXPECT_EQ(FindItemValue(definitions, 3, "x"), 0u);
}

TEST(AirModulationModel, MacrosPackByMaskAndStopAtTheFirstUnnamedParameter) {
  testsupport::TempDir dir;
  // P0 and P2 share a Name and pack by their masks; P3 has that Name without
  // a mask and replaces the packed number; P1 (duty) packs its entry's value.
  const CParamDefinitions definitions(
      WriteDefinitions(dir, {
                                {{"Name", "PACKED"}, {"Mask", "0x0F"}},
                                {{"Name", "DUTY"}, {"Mask", "0xFF"}, {"Item0", "[1/3],3"}},
                                {{"Name", "PACKED"}, {"Mask", "0xF0"}},
                                {{"Name", "LEAD_SPACE"}},
                                {},
                                {{"Name", "AFTER_THE_GAP"}},
                            }));
  // Parameter n binds the model's n-th field, so P0 takes the frequency 5, P2 the lead mark 3, and
  // P3 the lead space 4500.
  stAirValues values = Values(
      {{Field::kFrequency, "5"}, {Field::kBootMark, "3"}, {Field::kBootSpace, "4500"}}, "1/3", 3, true, 0);
  CStringMap table;
  WriteParamMacros(definitions, values, table);
  // Each masked value goes into its mask's bits: 5 under 0x0F plus 3 shifted under 0xF0 gives
  // 0x35, written in decimal.
  EXPECT_EQ(table["PACKED"], "53") << "5 in 0x0F and 3 in 0xF0: 0x35";
  EXPECT_EQ(table["DUTY"], "3");
  EXPECT_EQ(table["LEAD_SPACE"], "4500");
  // P4's empty section has no Name, so P5 is never reached even though it is named.
  EXPECT_EQ(table.count("AFTER_THE_GAP"), 0u) << "an empty Name ends the walk";

  // A parameter without a mask replaces a packed value with its text.
  testsupport::TempDir other;
  // Here P3 carries PACKED without a mask, so its text overwrites the 0x35 packed from P0 and P2.
  const CParamDefinitions replacing(WriteDefinitions(other, {
                                                                {{"Name", "PACKED"}, {"Mask", "0x0F"}},
                                                                {{"Name", "DUTY"}},
                                                                {{"Name", "PACKED"}, {"Mask", "0xF0"}},
                                                                {{"Name", "PACKED"}},
                                                            }));
  CStringMap replaced;
  WriteParamMacros(replacing, values, replaced);
  EXPECT_EQ(replaced["PACKED"], "4500");
  // In the first file DUTY's mask packs the entry's value 3; here it has no mask.
  EXPECT_EQ(replaced["DUTY"], "1/3") << "without a mask the entry's text";
}

TEST(AirModulationModel, BitMarksWantEqualMarksAndDifferentSpaces) {
  struct stCase {
    const char* bit0Mark;
    const char* bit1Mark;
    const char* bit0Space;
    const char* bit1Space;
    BitMarks expected;
  };
  const stCase cases[] = {
      {"560", "560", "560", "1690", BitMarks::kValid},
      {"560", "560", "560", "560", BitMarks::kInvalid},   // equal spaces
      {"560", "600", "560", "1690", BitMarks::kInvalid},  // different marks
      {"560", "1120", "560", "560", BitMarks::kInvalid},  // the general page's other pair: not here
      {"0x230", "560", "560", "1690", BitMarks::kValid},  // read as numbers
      {"560", "560", "560", "", BitMarks::kIncomplete},   // an empty box skips the rule
      {"", "600", "560", "560", BitMarks::kIncomplete},
  };
  for (const stCase& c : cases) {
    SCOPED_TRACE(wxString::Format("%s %s %s %s", c.bit0Mark, c.bit1Mark, c.bit0Space, c.bit1Space));
    // There are three outcomes: kValid when both marks are equal and the spaces differ, kInvalid
    // for any other complete set, and kIncomplete when a box is empty.
    EXPECT_EQ(CheckBitMarks(c.bit0Mark, c.bit1Mark, c.bit0Space, c.bit1Space), c.expected);
  }
}

TEST(AirModulationModel, SchemesAndTheirModeFiles) {
  // The installed file lists three schemes by their text keys; a missing file gives no schemes.
  const std::vector<wxString> keys = ReadSchemeNameKeys(kSetting);
  EXPECT_EQ(keys, (std::vector<wxString>{"IDS_AIR_SCHEME_LEAD9000_CONNECT", "IDS_AIR_SCHEME_LEAD4400",
                                         "IDS_AIR_SCHEME_USER"}));
  testsupport::TempDir dir;
  EXPECT_TRUE(ReadSchemeNameKeys(dir.File("missing.ini")).empty());
  // -1 picks the last of the three schemes, index 2.
  EXPECT_EQ(ResolveScheme(-1, 3), 2) << "-1 is the last scheme";
  EXPECT_EQ(ResolveScheme(1, 3), 1);
  // A stored number that is no scheme means the first; a project's is noted.
  for (const int stored : {3, -2, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(ResolveScheme(stored, 3), 0);
    EXPECT_FALSE(IsStoredScheme(stored, 3, "Remote.ovirprj"));
    // Each take returns only this iteration's note, so taking empties the list.
    EXPECT_EQ(readlimits::TakeCutValues(),
              (std::vector<readlimits::stCutValue>{{"Remote.ovirprj", "[Custom] AirFormatType"}}));
  }
  // -1 and the in-range numbers are accepted without any note.
  for (const int stored : {-1, 0, 2}) EXPECT_TRUE(IsStoredScheme(stored, 3, "Remote.ovirprj")) << stored;
  EXPECT_TRUE(readlimits::TakeCutValues().empty());

  // The mode file's number is the scheme's number plus one; -1 names no mode file.
  EXPECT_TRUE(ModeFilePath(kSetting, 0).EndsWith("ParameterSetting_1.ini"));
  EXPECT_TRUE(ModeFilePath(kSetting, -1).empty());
  // The file's number is one past the scheme's, the greatest scheme's too
  // (its "+ 1" overflowed).
  EXPECT_TRUE(ModeFilePath(kSetting, INT_MAX).EndsWith("ParameterSetting_2147483648.ini"));
  // The preset 7 lets the last check show that a failed read leaves the flag alone.
  std::int32_t flag = 7;
  // Scheme 0's mode file has its connect flag set, and scheme 1's does not.
  EXPECT_TRUE(ReadConnectFlag(ModeFilePath(kSetting, 0), flag));
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(ReadConnectFlag(ModeFilePath(kSetting, 1), flag));
  EXPECT_EQ(flag, 0);
  flag = 7;
  EXPECT_FALSE(ReadConnectFlag(ModeFilePath(kSetting, 5), flag)) << "a missing mode file";
  EXPECT_EQ(flag, 7);

  testsupport::ProgramState state;
  CDocManage& doc = state.Doc();
  // These presets differ from scheme 0's defaults, so the checks below show the load overwrote
  // them: the period becomes 20 and the repeat switch 1.
  WriteSectionField(doc, &ModulationSection::repeatPeriod, "77");
  doc.RepeatCodeOn = 0;
  ASSERT_TRUE(LoadSchemeDefaults(CParamDefinitions(kSetting), ModeFilePath(kSetting, 0), doc));
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).duty, "1/3");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootMark, "9000");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootSpace, "4500");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bit1Mark, "560");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bit1Space, "1690");
  // The numeric accessor agrees with the stored text 1690.
  EXPECT_EQ(doc.Bit1Space(), 1690);
  EXPECT_EQ(ReadSection<ModulationSection>(doc).repeatPeriod, "20");
  EXPECT_EQ(doc.RepeatCodeOn, 1);
  // Loading scheme 1 over scheme 0 turns the repeat switch off and sets the lead mark to 4400.
  ASSERT_TRUE(LoadSchemeDefaults(CParamDefinitions(kSetting), ModeFilePath(kSetting, 1), doc));
  EXPECT_EQ(doc.RepeatCodeOn, 0);
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootMark, "4400");
  // A missing mode file: no defaults.
  ASSERT_TRUE(LoadSchemeDefaults(CParamDefinitions(kSetting), ModeFilePath(kSetting, 5), doc));
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootMark, "4400");
}

// The carrier definitions of every installed kind ("P<n>" of Protocols/Custom/
// setting.ini) name the fields in the order the models bind them: the general
// page's on General, the air page's on the LCD kinds. A tool that writes them
// in another order fails here.
TEST(AirModulationModel, InstalledDefinitionsNameTheModelsFields) {
  namespace fs = std::filesystem;
  // Counts the kinds that ship the file, so a kind missing or added fails the last check.
  int kinds = 0;
  for (const fs::directory_entry& kind :
       fs::directory_iterator(OLV_SOURCE_DIR "/install/RemoteControlSetting")) {
    const fs::path file = kind.path() / "Protocols" / "Custom" / "setting.ini";
    if (!fs::exists(file)) continue;
    ++kinds;
    const std::string name = kind.path().filename().string();
    SCOPED_TRACE(name);
    std::vector<const char*> names;
    // The General kind is bound by the general page's modulation::kDefinitions, and every other
    // kind by this page's kParams.
    if (name == "General") {
      for (const modulation::stDefinitionField& entry : modulation::kDefinitions) names.push_back(entry.name);
    } else {
      for (const modulation::stDefinitionField& entry : kParams) names.push_back(entry.name);
    }
    const CParamDefinitions definitions(wxString::FromUTF8(file.string()));
    for (std::size_t n = 0; n < names.size(); ++n) {
      stParamDefinition definition;
      // P<n> must exist and carry the n-th field's name.
      ASSERT_TRUE(definitions.Read(static_cast<int>(n), definition)) << "P" << n;
      EXPECT_EQ(definition.name, names[n]) << "P" << n;
    }
    stParamDefinition beyond;
    // The section one past the last field must hold no definition.
    EXPECT_FALSE(definitions.Read(static_cast<int>(names.size()), beyond)) << "a definition no field takes";
  }
  EXPECT_EQ(kinds, 3) << "General, LCD_Simple and LCD_Standard";
}

// Each shipped scheme of both LCD remotes gives defaults that pass the page's
// checks: a duty entry of the list, every value in its range, the bit marks.
TEST(AirModulationModel, ShippedSchemeDefaultsPassThePage) {
  for (const char* kind : {"LCD_Simple", "LCD_Standard"}) {
    const wxString setting = InstalledSetting(kind);
    const CParamDefinitions definitions(setting);
    const std::size_t schemes = ReadSchemeNameKeys(setting).size();
    // Each kind must offer at least two schemes, and every scheme is loaded into a fresh program
    // state.
    ASSERT_GE(schemes, 2u) << kind;
    for (std::size_t scheme = 0; scheme < schemes; ++scheme) {
      SCOPED_TRACE(wxString::Format("%s scheme %zu", kind, scheme).utf8_string());
      testsupport::ProgramState state;
      CDocManage& doc = state.Doc();
      ASSERT_TRUE(LoadSchemeDefaults(definitions, ModeFilePath(setting, static_cast<int>(scheme)), doc));
      std::int32_t connect = -1;
      ASSERT_TRUE(ReadConnectFlag(ModeFilePath(setting, static_cast<int>(scheme)), connect));
      EXPECT_EQ(doc.RepeatCodeOn, connect) << "the switch's default is the scheme's connect flag";
      stAirValues values;
      // The page's inputs are rebuilt from the document, each field read through its document
      // parameter.
      for (Field field : kInputFields)
        values.inputs[field] = {ReadSectionParam<ModulationSection>(doc, DocParamOf(field)), true};
      // The connect time is examined only while the repeat switch is on.
      values.inputs[kConnectTime].active = doc.RepeatCodeOn != 0;
      values.duty = ReadSection<ModulationSection>(doc).duty;
      // P1 is the duty's definition; a duty text not in its list gives 0 and counts as no duty
      // selected.
      values.dutyValue = FindItemValue(definitions, 1, values.duty);
      values.dutySelected = values.dutyValue != 0;
      values.connectOn = doc.RepeatCodeOn != 0;
      // Judges a field against its definition: the field's index in kParams is its P number, an
      // unnamed definition fails, and a value is compared only where the definition sets a range.
      const auto inRange = [&](Field field) {
        const auto found =
            std::find_if(kParams.begin(), kParams.end(),
                         [field](const modulation::stDefinitionField& p) { return p.field == field; });
        const int n = static_cast<int>(found - kParams.begin());
        stParamDefinition definition;
        stInputBinding binding;
        if (!ApplyParamDefinition(definitions, n, definition, binding)) return false;
        const double value = static_cast<double>(ParseNumber(values.Text(field)));
        return !binding.setRange || (value >= binding.min && value <= binding.max);
      };
      // A problem is reported together with the field that caused it.
      const stAirCheck check = CheckPage(definitions, values, inRange);
      EXPECT_EQ(check.problem, stAirCheck::kNone) << "input " << static_cast<int>(check.inputField);
    }
  }
}

TEST(AirModulationModel, CustomSectionRoundTrip) {
  testsupport::ProgramState state;
  testsupport::TempDir dir;
  const CProjectFile project(dir.File("p.ovirprj"));
  ASSERT_TRUE(project.CreateEmpty());
  const CParamDefinitions definitions(kSetting);

  // Connect code off: "0" under its Name and the connect time empty.
  stAirValues values = GoodValues();
  // The connect code is off, with an empty time, and scheme 2 is chosen.
  values.connectOn = false;
  values.inputs[kConnectTime].text.clear();
  values.scheme = 2;
  ASSERT_TRUE(SaveCustomValues(project, definitions, values));
  // The keys are the installed definitions' Names. The off connect code is saved as "0", the empty
  // time as an empty value, and the scheme under AirFormatType.
  const std::map<wxString, wxString> expected = {
      {"AIR_CARRIER_FREQ", "38"}, {"AIR_CARRIER_DUTY", "1/3"}, {"AIR_LEAD_MARK", "9000"},
      {"AIR_LEAD_SPACE", "4500"}, {"AIR_BIT1_MARK", "560"},    {"AIR_BIT0_MARK", "560"},
      {"AIR_BIT1_SPACE", "1690"}, {"AIR_BIT0_SPACE", "560"},   {"AIR_CONNECT_CODE", "0"},
      {"AIR_CONNECT_TIME", ""},   {"AirFormatType", "2"},
  };
  std::map<wxString, wxString> saved;
  // Each line of the section is split at its first '=' into key and value.
  for (const wxString& line : platform::ReadProfileSection(project.Path(), "Custom"))
    saved[line.BeforeFirst('=')] = line.AfterFirst('=');
  EXPECT_EQ(saved, expected);

  CDocManage& doc = state.Doc();
  // These presets are the opposite of the saved values: the load turns the repeat switch off from
  // "0" but keeps the period 20, because the saved time is empty.
  doc.RepeatCodeOn = 1;
  WriteSectionField(doc, &ModulationSection::repeatPeriod, "20");
  ASSERT_TRUE(LoadProjectValues(definitions, project, doc));
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bit0Mark, "560");
  EXPECT_EQ(doc.RepeatCodeOn, 0);
  EXPECT_EQ(ReadSection<ModulationSection>(doc).repeatPeriod, "20") << "an empty value is skipped";
  EXPECT_EQ(project.ReadAirFormatType(), 2);

  // No scheme selected: -1, which reads back as -1 (the last scheme).
  values.scheme = -1;
  ASSERT_TRUE(SaveCustomValues(project, definitions, values));
  EXPECT_EQ(project.ReadAirFormatType(), -1);
}

TEST(AirModulationModel, AnUnnamedParameterStopsLoadingAndSaving) {
  testsupport::ProgramState state;
  testsupport::TempDir dir;
  // P1 writes no section, so it is a gap between FREQ and LEAD.
  const CParamDefinitions definitions(WriteDefinitions(dir, {{{"Name", "FREQ"}}, {}, {{"Name", "LEAD"}}}));
  const CProjectFile project(dir.File("p.ovirprj"));
  ASSERT_TRUE(project.CreateEmpty());
  // The save reports failure at the gap but keeps what it wrote before it.
  EXPECT_FALSE(SaveCustomValues(project, definitions, GoodValues()));
  EXPECT_EQ(project.ReadText("Custom", "FREQ"), "38") << "written before the gap";
  EXPECT_FALSE(project.Has("Custom", "LEAD"));
  EXPECT_FALSE(project.Has("Custom", "AirFormatType")) << "nothing after the gap";

  // LEAD is written by hand so that only the gap can keep the load from reading it.
  ASSERT_TRUE(project.WriteText("Custom", "LEAD", "9000"));
  CDocManage& doc = state.Doc();
  // The load fails at the gap after filling the frequency from P0.
  EXPECT_FALSE(LoadProjectValues(definitions, project, doc));
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootMark, "") << "not read past the gap";

  // A project file that cannot be written: refused.
  const CProjectFile unwritable(dir.File("missing/folder/p.ovirprj"));
  EXPECT_FALSE(SaveCustomValues(unwritable, CParamDefinitions(kSetting), GoodValues()));
}

TEST(AirModulationModel, StoreKeepsTheConnectTimeWhileTheCodeIsOff) {
  testsupport::ProgramState state;
  CDocManage& doc = state.Doc();
  // Storing writes each input's text and the duty to the document and sets the repeat switch from
  // the connect code.
  StorePageValues(GoodValues(), doc);
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).duty, "1/3");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootMark, "9000");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bit0Space, "560");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).repeatPeriod, "20");
  EXPECT_EQ(doc.RepeatCodeOn, 1);

  stAirValues off = GoodValues();
  off.connectOn = false;
  off.inputs[kConnectTime].text.clear();
  off.dutySelected = false;
  // With the code off and the time and duty cleared, the switch goes to 0, the stored period stays
  // 20, and the duty is stored empty.
  StorePageValues(off, doc);
  EXPECT_EQ(doc.RepeatCodeOn, 0);
  EXPECT_EQ(ReadSection<ModulationSection>(doc).repeatPeriod, "20");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).duty, "") << "no duty selected";
}

TEST(AirModulationModel, CheckFindsTheFirstProblem) {
  const CParamDefinitions definitions(kSetting);
  // inRange fails only the lead space, while always passes every field.
  const auto inRange = [](Field field) { return field != Field::kBootSpace; };
  const auto always = [](Field) { return true; };

  EXPECT_EQ(CheckPage(definitions, GoodValues(), always).problem, stAirCheck::kNone);

  stAirValues values = GoodValues();
  // The values lack a duty and have an empty frequency; only the duty is reported, so it is
  // checked before any input.
  values.dutySelected = false;
  values.inputs[Field::kFrequency].text.clear();
  EXPECT_EQ(CheckPage(definitions, values, always).problem, stAirCheck::kNoDuty) << "the duty first";

  // Parameter order: P2 lead mark (empty) before P3 lead space (out of range).
  values = GoodValues();
  values.inputs[Field::kBootMark].text.clear();
  // The empty lead mark (P2) is reported before the lead space (P3) and is marked empty.
  stAirCheck check = CheckPage(definitions, values, inRange);
  EXPECT_EQ(check.problem, stAirCheck::kBadInput);
  EXPECT_EQ(check.inputField, Field::kBootMark);
  EXPECT_TRUE(check.inputEmpty);
  // With the lead mark filled, the out-of-range lead space comes next and is not empty.
  check = CheckPage(definitions, GoodValues(), inRange);
  EXPECT_EQ(check.inputField, Field::kBootSpace);
  EXPECT_FALSE(check.inputEmpty);

  // A disabled input (the connect time while the code is off) is not examined.
  values = GoodValues();
  values.inputs[kConnectTime] = {wxString(), false};
  EXPECT_EQ(CheckPage(definitions, values, always).problem, stAirCheck::kNone);

  values = GoodValues();
  // Equal bit spaces of 560 break the bit-mark rule while every input is otherwise valid.
  values.inputs[Field::kBit1Space].text = "560";
  EXPECT_EQ(CheckPage(definitions, values, always).problem, stAirCheck::kBadBitMarks);

  testsupport::TempDir dir;
  // No P2 section exists, so the check stops there with kNoDefinition.
  const CParamDefinitions gap(WriteDefinitions(dir, {{{"Name", "FREQ"}}, {{"Name", "DUTY"}}, {}}));
  EXPECT_EQ(CheckPage(gap, GoodValues(), always).problem, stAirCheck::kNoDefinition);
}

}  // namespace
