/*
 * Tests that a ProgramState captures the program-wide globals when it is made, names in Changes()
 * each one that differs from that capture, and writes them back when it is destroyed, and that
 * ProgramStateCheck's SetUp and TearDown do the same around a test. Most tests follow one order:
 * an outer "before" state, an inner state in which one change is made, before.Changes() read while
 * the inner state is alive, then read again after it is gone. The chip cache is checked on its
 * own, since its chip objects must come back as the same pointers. FieldCoverageGaps is tested on
 * the program's types and on two field lists over Record that leave out one member each.
 */
#include "ProgramFields.h"
#include "ProgramState.h"
#include "ProgramStateCheck.h"

#include "MessageRecorder.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocSections.h"
#include "core/FuncRecords.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "core/UserIni.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "receiver/IrCapture.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <functional>

namespace {
struct Record {
  int first = 0;
  double second = 0;
  double third = 0;
};
// Two empty subtypes give two distinct types to specialize FieldsOf for, so the one layout is
// checked against two different lists.
struct WithoutMiddle : Record {};
struct WithoutLast : Record {};
}  // namespace

template <>
struct testsupport::FieldsOf<WithoutMiddle> {
  // The member pointers name Record's members, which both subtypes inherit.
  static auto List() {
    return std::make_tuple(MakeField("first", &Record::first), MakeField("third", &Record::third));
  }
};
template <>
struct testsupport::FieldsOf<WithoutLast> {
  static auto List() {
    return std::make_tuple(MakeField("first", &Record::first), MakeField("second", &Record::second));
  }
};

namespace {

// The chip's .afg file in the source tree's install, handed to GetChip as the file to load from.
wxString InstalledChipFile(const wxString& mcu) {
  const wxString settings =
      platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "RemoteControlSetting");
  return platform::JoinPath(platform::JoinPath(settings, "General/IC"), mcu + ".afg");
}

// Fetching a chip through g_ChipList caches it, and that cache entry is itself a change a state
// must see, named "g_ChipList[0 QK37A0640]" in kChanges.
CChipInfo* CachedChip(const wxString& mcu) {
  CChipInfo* chip = nullptr;
  EXPECT_TRUE(g_ChipList.GetChip(kFrameworkGeneral, mcu, chip, InstalledChipFile(mcu)));
  return chip;
}

// A message box service other than the installed one, so that installing it changes the hook.
class OtherBoxes : public platform::IMessageBoxService {
 public:
  int Show(const platform::stMessageBoxRequest&) override { return platform::kIdOk; }
} g_otherBoxes;

struct GlobalChange {
  const char* change;  // the name the check gives it
  std::function<void(testsupport::ProgramState&)> make;
};

// Each change string must equal the text ProgramState::Changes reports for that global.
const GlobalChange kChanges[] = {
    {"g_App.installFolder", [](auto& state) { state.App().installFolder = "/elsewhere"; }},
    {"g_App.currentLangSection", [](auto& state) { state.App().currentLangSection = "950"; }},
    {"g_DisplayConfig.iniPath",
     [](auto& state) { state.DisplayConfig().iniPath = "/gone/DisplayConfig.ini"; }},
    {"g_DisplayConfig.scale", [](auto& state) { state.DisplayConfig().scale = 1.5; }},
    {"g_BrandFlag", [](auto& state) { state.BrandFlag() = 7; }},
    {"g_DocManage.LcdComCount", [](auto& state) { state.Doc().LcdComCount = 4; }},
    {"g_DocManage.LcdSegCount", [](auto& state) { state.Doc().LcdSegCount = 12; }},
    {"g_DocManage.DecodedFields", [](auto& state) { state.Doc().DecodedFields[3][19] = 1; }},
    {"g_DocManage.OtherSettings", [](auto& state) { state.Doc().OtherSettings.LevelVolts[2] = 3.3; }},
    {"g_DocManage.FunctionBlocks",
     [](auto& state) {
       state.Doc().FunctionBlocks.push_back({"Mode", 1});
     }},
    {"g_DocManage.SegMap", [](auto& state) { state.Doc().SegMap["SEG1"] = "PA1"; }},
    {"g_DocManage.P5",
     [](auto& state) { WriteSectionField(state.Doc(), &ModulationSection::bootContent, "0x20"); }},
    {"g_DocManage key values", [](auto& state) { state.Doc().AddKeyValue(3, "POWER"); }},
    {"g_DocManage air key values", [](auto& state) { state.Doc().AddAirKeyValue("A", "B"); }},
    {"g_MacroMap", [](auto& state) { state.Macros()["Carrier"] = "38"; }},
    {"g_FuncRecords.records", [](auto& state) { state.FuncRecords().records[5].Name = "Fan"; }},
    {"g_FuncRecords.verify2.Factors",
     [](auto& state) { state.FuncRecords().verify2.Factors.push_back("A"); }},
    {"g_ChipList[0 QK37A0640]", [](auto&) { CachedChip("QK37A0640"); }},
    {"g_CurChipInfo", [](auto& state) { state.CurChip() = CachedChip("QK37A0660"); }},
    {"g_IrCapture", [](auto& state) { state.IrCapture().result.codeMode = 3; }},
    {"cut values", [](auto&) { readlimits::NoteCutValue("Config.ini", "[Func0] Group"); }},
    {"guide prompts", [](auto&) { ArmGuidePrompt(GuidePrompt::kLcdPage); }},
    {"settings key", [](auto&) { platform::SetSettingsKey("Another Company"); }},
    {"message box service", [](auto&) { platform::InstallMessageBoxService(&g_otherBoxes); }},
};

bool Names(const std::vector<std::string>& changes, const std::string& name) {
  return std::find(changes.begin(), changes.end(), name) != changes.end();
}

// Each global changed inside a state: the check outside names it, and it is
// back when the state goes.
TEST(ProgramState, PutsBackEveryGlobalAndNamesEachChange) {
  testsupport::CMessageRecorder boxes;
  for (const GlobalChange& change : kChanges) {
    // before captures the globals as they are before the change; it is declared first, so it is
    // destroyed after the inner state.
    testsupport::ProgramState before;
    {
      testsupport::ProgramState state;
      change.make(state);
      // Read while state is alive, so before compares its capture with the changed global.
      EXPECT_TRUE(Names(before.Changes(), change.change)) << change.change << " is not seen";
    }
    // Once state is destroyed the global must match before's capture again, so no changes are
    // left.
    EXPECT_EQ(before.Changes(), std::vector<std::string>()) << "after " << change.change;
  }
}

TEST(ProgramState, ChipCacheComesBackWithItsChips) {
  testsupport::ProgramState outer;
  CChipInfo* chip = CachedChip("QK37A0640");
  outer.CurChip() = chip;
  {
    testsupport::ProgramState state;
    // A new state starts with an empty chip cache, so fetching the same chip gives a new object.
    EXPECT_TRUE(g_ChipList.GetCachedKeys().empty()) << "a state starts with no chip cached";
    EXPECT_NE(CachedChip("QK37A0640"), chip);
    state.CurChip() = nullptr;
  }
  // The outer cache comes back with its one key and the very same chip object, not one loaded
  // again.
  EXPECT_EQ(g_ChipList.GetCachedKeys(),
            (std::vector<std::pair<int, wxString>>{{kFrameworkGeneral, "QK37A0640"}}));
  EXPECT_EQ(CachedChip("QK37A0640"), chip);
  EXPECT_EQ(g_CurChipInfo, chip);
}

// The expected-failure statement reaches the check through this file-scope pointer; it is set back
// to nullptr so it never points at the destroyed local.
testsupport::ProgramStateCheck* g_check = nullptr;

TEST(ProgramStateCheck, FailsNamingWhatATestLeftChanged) {
  testsupport::ProgramStateCheck check;
  g_check = &check;
  // SetUp captures the state, so the change made after it is what TearDown must report.
  check.SetUp();
  g_DocManage.LcdComCount = 4;
  // TearDown must report a nonfatal failure whose message contains the changed global's name.
  EXPECT_NONFATAL_FAILURE(g_check->TearDown(), "g_DocManage.LcdComCount");
  // The test expects 0 as the value the field had at SetUp.
  EXPECT_EQ(g_DocManage.LcdComCount, 0) << "the check puts it back";
  g_check = nullptr;
}

// A member missing from a list would go unnamed by the check.
TEST(ProgramFields, EachListCoversItsType) {
  using testsupport::FieldCoverageGaps;
  // An empty vector means the list covers every byte of the type.
  EXPECT_EQ(FieldCoverageGaps(stAppData()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(stDisplayConfig()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(stFunctionBlock()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(stFuncData()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(stFuncRecord()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(stConstCodeFunc()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(stVerifyItem()), std::vector<std::string>());
  EXPECT_EQ(FieldCoverageGaps(CFuncRecords()), std::vector<std::string>());
  // The document's private members, which the check reads through its accessors.
  struct DocumentPrivate {
    wxString params[32];
    std::vector<CDocManage::stKeyValue> keyValues;
    std::vector<CDocManage::stAirKeyValue> airKeyValues;
    wxString templateFailure, newOutputFolder, failedPath;
    bool failedOnOutputFolder;
  };
  EXPECT_EQ(FieldCoverageGaps(CDocManage(), sizeof(DocumentPrivate)), std::vector<std::string>());
  // The application object adds only its libraries to its data.
  EXPECT_EQ(sizeof(CAppContext), sizeof(stAppData) + 3 * sizeof(wxDynamicLibrary));
}

TEST(ProgramFields, CoverageShowsAMissingField) {
  // Its list leaves out the member in the middle, then the one at the end.
  EXPECT_EQ(testsupport::FieldCoverageGaps(WithoutMiddle()), std::vector<std::string>{"4+12"});
  // Each gap is offset+length of uncovered bytes. With a 4-byte int and 8-byte doubles, leaving
  // out second leaves bytes 4 to 16 uncovered, "4+12"; leaving out third leaves bytes 16 to 24,
  // "16+8".
  EXPECT_EQ(testsupport::FieldCoverageGaps(WithoutLast()), std::vector<std::string>{"16+8"});
}

}  // namespace
