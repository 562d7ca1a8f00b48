#include "core/ProjectOpening.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/FileHelpers.h"
#include "core/InstallFault.h"
#include "core/MessageBoxes.h"
#include "core/ProjectCut.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "platform/Paths.h"

namespace {

namespace section = projectfile::section;
namespace key = projectfile::key;

stOpenRefusal& NotedLoadRefusal() {
  static stOpenRefusal refusal;
  return refusal;
}

// The installed chip of the MCU for the remote kind, read once a run; null
// when it cannot be read (a fault of its file told).
CChipInfo* InstalledChip(int remoteType, const wxString& mcu) {
  const int frameworkKind = FrameworkKindOf(remoteType);
  if (!IsInstalledChip(frameworkKind, mcu)) return nullptr;
  const wxString file =
      platform::FindPathNoCase(platform::JoinPath(g_App.GetIcFolder(frameworkKind), mcu + ".afg"));
  CChipInfo* chip = nullptr;
  return g_ChipList.GetChip(frameworkKind, mcu, chip, file) ? chip : nullptr;
}

// A package the project stores: where, and its name.
struct stStoredPackage {
  wxString place;  // "[KeyConfig] Package"
  wxString name;
};
// The package the project opens with: the first stored one the chip comes
// in, [KeyConfig]'s (which overrides) before [Project]'s; empty when none.
// notChip: each stored package the chip lacks.
struct stPackageChoice {
  wxString package;
  std::vector<stStoredPackage> notChip;
};

stPackageChoice ChoosePackage(const CProjectFile& file, const CChipInfo& chip) {
  stPackageChoice choice;
  for (const char* storedIn : {section::kKeyConfig, section::kProject}) {
    const wxString name = file.ReadText(storedIn, key::kPackage);
    if (name.empty()) continue;
    if (!chip.FindPackage(name))
      choice.notChip.push_back({readlimits::Place(storedIn, key::kPackage), name});
    else if (choice.package.empty())
      choice.package = name;
  }
  return choice;
}

wxString PackagesOf(const CChipInfo& chip) {
  wxString names;
  for (const auto& package : chip.packages) names += (names.empty() ? "" : ", ") + package->name;
  return names;
}

}  // namespace

stOpenRefusal RefusalBeforeOpening(const wxString& path) {
  using namespace projectfile;
  const CProjectFile file(path);
  if (!platform::PathExists(path)) return {};
  if (const wxString reason = file.UnreadableReason(); !reason.empty()) return {reason, {path}};
  if (!IsProjectFileOfBrand(path)) return {"IDS_NOT_PROJECT_FILE", {path, FileExtension(g_BrandFlag != 0)}};
  if (!file.HasSection(section::kProject)) return {"IDS_PROJECT_NO_SECTION", {path}};
  if (const projectcut::stCutProject cut = projectcut::FindCut(path); cut.lacksProjectValues)
    return {"IDS_PROJECT_CUT_REFUSED", {path, projectcut::DescribeCut(cut)}};
  const wxString mcu = file.ReadText(section::kProject, key::kMcu);
  if (mcu.empty()) return {"IDS_PROJECT_NO_MCU", {path}};
  if (!IsProjectChipOfBrand(path) || !IsProjectChipInstalled(path)) return {"IDS_NOSUPPORT_MCU", {path, mcu}};
  return {};
}

void ShowRefusal(const stOpenRefusal& refusal) {
  if (refusal.key.empty()) return;
  std::vector<platform::FormatArg> args;
  for (const wxString& arg : refusal.args) args.emplace_back(arg);
  LangMessageBoxArgs("", kNoticeOk, refusal.key, args);
}

stOpenRefusal RefusalOfChip(const wxString& path) {
  const CProjectFile file(path);
  if (file.ReadText(section::kProject, key::kPackage).empty()) return {"IDS_PROJECT_NO_PACKAGE", {path}};
  const projectfile::stProjectSection project = file.ReadProject();
  ForgetInstallFaultTold();
  const CChipInfo* chip = InstalledChip(project.remoteType, project.mcu);
  if (!chip) {
    if (InstallFaultTold()) return {wxString(), {}, true};
    return {"IDS_NOSUPPORT_MCU", {path, project.mcu}};
  }
  const stPackageChoice choice = ChoosePackage(file, *chip);
  if (!choice.package.empty()) return {};
  wxString stored;
  for (const stStoredPackage& package : choice.notChip)
    stored += (stored.empty() ? "" : ", ") + package.place + "=" + package.name;
  return {"IDS_PROJECT_UNKNOWN_PACKAGE", {path, stored, project.mcu, PackagesOf(*chip)}};
}

void NoteLoadRefusal(const stOpenRefusal& refusal) { NotedLoadRefusal() = refusal; }

stOpenRefusal TakeLoadRefusal() {
  stOpenRefusal refusal;
  std::swap(refusal, NotedLoadRefusal());
  return refusal;
}

bool LoadProjectDocument(CDocManage& doc, const wxString& path) {
  if (!doc.OpenProject(path)) return false;
  // The chip and protocol folders are those of the project's own remote type;
  // a remote type the program does not know has neither.
  const int frameworkKind = FrameworkKindOf(doc.RemoteType);
  g_App.protocolFolder = g_App.GetProtocolFolder(frameworkKind);
  g_App.icFolder = g_App.GetIcFolder(frameworkKind);
  if (!IsKnownRemote(doc.RemoteType)) return false;
  // The package is one the chip comes in; a stored one it lacks is named,
  // and the next save writes the one taken in its place.
  if (const CChipInfo* chip = InstalledChip(doc.RemoteType, doc.McuName)) {
    const stPackageChoice choice = ChoosePackage(CProjectFile(path), *chip);
    if (!choice.package.empty()) {
      doc.PackageName = choice.package;
      for (const stStoredPackage& package : choice.notChip) readlimits::NoteCutValue(path, package.place);
    }
  }
  return doc.LoadChip();
}
