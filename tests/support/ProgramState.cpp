/*
 * Takes a snapshot of every piece of program-wide state when a ProgramState is built, lists what
 * differs through Changes, and puts each piece back when it is destroyed. Each piece is a
 * SavedPart made by a PartTaker: most copy a global or a getter's value and restore it through a
 * setter, the document adds a finer comparison, and the chip cache is moved aside rather than
 * copied. Parts registered through AddProgramStatePart are taken after the built-in ones by every
 * ProgramState made later.
 */
#include "ProgramState.h"

#include "DocParamAccess.h"
#include "ProgramFields.h"
#include "StateParts.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/FuncRecords.h"
#include "core/ProjectOpening.h"
#include "core/ReadLimits.h"
#include "core/UserIni.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Settings.h"
#include "platform/TextFile.h"
#include "receiver/IrCapture.h"

#include <array>

namespace testsupport {

namespace {

// A function-local static is built on first use, so registering a part works whatever order the
// program's globals are initialized in.
std::vector<PartTaker>& AddedParts() {
  static std::vector<PartTaker> parts;
  return parts;
}

// The document's public fields by its list, the rest through its accessors.
void AddDocumentChanges(const std::string& path, const CDocManage& before, const CDocManage& now,
                        std::vector<std::string>& changes) {
  // Public fields go through the shared field list; each parameter is then compared as text and
  // named by its slot, so slot 3 of "g_DocManage" is reported as "g_DocManage.P3".
  AddChanges(path, before, now, changes);
  for (const stDocParamInfo& info : DocParamTable()) {
    if (ParamText(before, info.param) != ParamText(now, info.param))
      changes.push_back(path + ".P" + std::to_string(DocParamSlot(info.param)));
  }
  // Key values are compared in serialized form rather than field by field.
  if (before.SerializeKeyValues() != now.SerializeKeyValues()) changes.push_back(path + " key values");
  if (before.SerializeAirKeyValues() != now.SerializeAirKeyValues())
    changes.push_back(path + " air key values");
  if (before.GetTemplateFailure() != now.GetTemplateFailure()) changes.push_back(path + " template failure");
  if (before.GetFailedPath() != now.GetFailedPath()) changes.push_back(path + " failed path");
}

// Chips cannot be copied: the cache is set aside, so that the holder starts
// with an empty one and loads what it asks for, and comes back whole (chip
// pointers taken before stay good). Changed: a chip was loaded meanwhile.
class SavedChipCache : public SavedPart {
 public:
  // The body assigns a fresh list so the holder starts from an explicitly empty cache rather than
  // a moved-from one.
  SavedChipCache() : m_chips(std::move(g_ChipList)) { g_ChipList = CChipList(); }

  void AddChanges(std::vector<std::string>& changes) const override {
    // The cache was emptied when taken, so every key cached now was loaded after the snapshot.
    for (const auto& [kind, mcu] : g_ChipList.GetCachedKeys()) {
      changes.push_back("g_ChipList[" + std::to_string(kind) + " " + mcu.ToStdString() + "]");
    }
  }
  // Moving the saved list back discards any chip loaded meanwhile.
  void PutBack() override { g_ChipList = std::move(m_chips); }

 private:
  CChipList m_chips;
};

// Read through Take and restored at once, so noting the values leaves them where they were.
std::vector<readlimits::stCutValue> NotedCutValues() {
  std::vector<readlimits::stCutValue> values = readlimits::TakeCutValues();
  readlimits::RestoreCutValues(values);
  return values;
}

stOpenRefusal NotedLoadRefusal() {
  stOpenRefusal refusal = TakeLoadRefusal();
  NoteLoadRefusal(refusal);
  return refusal;
}

// The order of the three flags must match the prompt order in ArmGuidePrompts.
std::array<bool, 3> ArmedGuidePrompts() {
  return {IsGuidePromptArmed(GuidePrompt::kAirDataFormat), IsGuidePromptArmed(GuidePrompt::kKeyPage),
          IsGuidePromptArmed(GuidePrompt::kLcdPage)};
}

void ArmGuidePrompts(const std::array<bool, 3>& armed) {
  const GuidePrompt prompts[] = {GuidePrompt::kAirDataFormat, GuidePrompt::kKeyPage, GuidePrompt::kLcdPage};
  for (std::size_t i = 0; i < armed.size(); ++i) {
    armed[i] ? ArmGuidePrompt(prompts[i]) : DisarmGuidePrompt(prompts[i]);
  }
}

// A global variable copied whole.
template <typename T>
PartTaker GlobalPart(std::string name, T& global) {
  // The global is captured by reference; the getter returns by value, so the snapshot is a copy.
  return CopyPart(
      std::move(name), [&global] { return global; }, [&global](const T& value) { global = value; });
}

// A fresh list is built for each ProgramState; its order decides the reverse order in which the
// destructor puts parts back.
std::vector<PartTaker> HeadlessParts() {
  return {
      CopyPart(
          "g_App", [] { return static_cast<const stAppData&>(g_App); },
          [](const stAppData& data) { static_cast<stAppData&>(g_App) = data; }),
      GlobalPart("g_DisplayConfig", g_DisplayConfig),
      GlobalPart("g_BrandFlag", g_BrandFlag),
      CopyPart(
          "g_DocManage", [] { return g_DocManage; }, [](const CDocManage& doc) { g_DocManage = doc; },
          AddDocumentChanges),
      GlobalPart("g_MacroMap", g_MacroMap),
      GlobalPart("g_FuncRecords", g_FuncRecords),
      [] { return std::make_unique<SavedChipCache>(); },
      GlobalPart("g_CurChipInfo", g_CurChipInfo),
      GlobalPart("g_IrCapture", g_IrCapture),
      CopyPart("cut values", NotedCutValues, readlimits::RestoreCutValues),
      CopyPart("load refusal", NotedLoadRefusal, NoteLoadRefusal),
      CopyPart("guide prompts", ArmedGuidePrompts, ArmGuidePrompts),
      CopyPart("settings key", platform::GetSettingsKey, platform::SetSettingsKey),
      CopyPart("message box service", platform::GetMessageBoxService, platform::InstallMessageBoxService),
      CopyPart("eight-bit code page", platform::EightBitCodePage, platform::SetEightBitCodePage),
      CopyPart("files' code pages", platform::ProfileCodePages, platform::SetProfileCodePages),
  };
}

}  // namespace

// Only ProgramStates constructed after this call take the new part.
void AddProgramStatePart(PartTaker take) { AddedParts().push_back(std::move(take)); }

// Built-in parts are taken first, then added ones, each taker called once.
ProgramState::ProgramState() {
  for (const PartTaker& take : HeadlessParts()) m_parts.push_back(take());
  for (const PartTaker& take : AddedParts()) m_parts.push_back(take());
}

ProgramState::~ProgramState() {
  // Reverse order, so the last part taken is the first put back.
  for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) (*part)->PutBack();
}

std::vector<std::string> ProgramState::Changes() const {
  std::vector<std::string> changes;
  // Changes come in taking order; an empty result means nothing differs.
  for (const auto& part : m_parts) part->AddChanges(changes);
  return changes;
}

// These return the live globals, not the saved copies.
CAppContext& ProgramState::App() { return g_App; }
CDocManage& ProgramState::Doc() { return g_DocManage; }
CStringMap& ProgramState::Macros() { return g_MacroMap; }
int& ProgramState::BrandFlag() { return g_BrandFlag; }
stIrCapture& ProgramState::IrCapture() { return g_IrCapture; }
CFuncRecords& ProgramState::FuncRecords() { return g_FuncRecords; }
CChipInfo*& ProgramState::CurChip() { return g_CurChipInfo; }
stDisplayConfig& ProgramState::DisplayConfig() { return g_DisplayConfig; }

}  // namespace testsupport
