// The protocol folders of the install as the pages read them: the general
// remote's definitions, and each sending scheme of an LCD kind loaded as a
// new project on that scheme loads it, with every page's check run on the
// scheme's defaults.
#include "PageChecks.h"

#include "aircon/AirModulationModel.h"
#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/InstallFault.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "lcd/LcdFunctions.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "protocol/StandardProtocol.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace installcheck {

namespace {

// A new project of the kind, as the program has it before its pages load.
void StartNewProject(int kind) {
  ResetProgramState();
  CDocManage& doc = g_DocManage;
  doc.RemoteType = kind;
  doc.ProtocolType = kProtocolCustom;
  doc.SetNewProject(true);
  g_App.protocolFolder = g_App.GetProtocolFolder(FrameworkKindOf(kind));
  g_App.icFolder = g_App.GetIcFolder(FrameworkKindOf(kind));
}

// The chips of the kind's chip folder ("<MCU>.afg").
std::vector<wxString> InstalledChips(int kind) {
  std::vector<wxString> chips;
  const wxString folder = g_App.GetIcFolder(FrameworkKindOf(kind));
  wxArrayString files;
  if (!folder.empty() && wxDirExists(folder)) wxDir::GetAllFiles(folder, &files, "*.afg", wxDIR_FILES);
  for (const wxString& file : files) chips.push_back(wxFileName(file).GetName());
  std::sort(chips.begin(), chips.end());
  return chips;
}

void CheckStandardDefinitions(CProblemLog& log) {
  const standard::CStandardDefinitions definitions(
      standard::CStandardDefinitions::PathFor(kFrameworkGeneral));
  log.SetFile(definitions.Path());
  // What the page refuses to show, named as the page names it.
  if (const stInstallFault fault = definitions.Check(); fault.IsFault()) {
    log.Add(fault.file, fault.place + ": " + fault.problem);
    return;
  }
  const std::vector<wxString> names = definitions.ReadProtocolNames();
  for (std::size_t n = 0; n < names.size(); ++n) {
    standard::stProtocolDetails details;
    if (!definitions.ReadDetails(StandardProtocolAt(static_cast<int>(n)), details))
      log.Add(GetLangText("IDS_GET_PORTOCOL_INFO_ERROR") + " (" + names[n] + ")");
    else if (details.duties.empty())
      log.Add(GetLangText("IDS_DUTY_NO_SEL") + " (" + names[n] + " lists no duty)");
  }
}

void CheckGeneralFolder(CProblemLog& log) {
  StartNewProject(kRemoteGeneral);
  const modulation::CParamDefinitions definitions(modulation::CParamDefinitions::PathFor(kFrameworkGeneral));
  log.SetFile(definitions.Path());
  for (int n = 0; n < modulation::kDefinitionCount; ++n) {
    modulation::stParamDefinition definition;
    if (!definitions.Read(n, definition)) {
      log.Add(GetLangText("IDS_GET_PORTOCOL_INFO_ERROR") + wxString::Format(" ([P%d] has no Name)", n));
      break;
    }
    if (n == 1 && definition.items.empty()) log.Add(GetLangText("IDS_DUTY_NO_SEL") + " (P1 lists no duty)");
  }
  CheckDataFormatPage(log);
  CheckStandardDefinitions(log);
  log.TakeCutValues();
}

void CheckScheme(CProblemLog& log, int kind, const modulation::CParamDefinitions& definitions, int scheme) {
  StartNewProject(kind);
  CDocManage& doc = g_DocManage;
  const wxString mode = aircon::ModeFilePath(definitions.Path(), scheme);
  log.SetFile(mode);
  if (!wxFileExists(mode)) {
    log.Add(wxString::Format("the mode file of scheme %d is missing", scheme));
    return;
  }
  doc.LeadCodeOn = 1;
  doc.RepeatCodeOn = 0;
  doc.AirFormatType = doc.FormatIndex = scheme;
  aircon::ReadConnectFlag(mode, doc.RepeatCodeOn);
  CheckAirDataFormatPage(log, [&] {
    if (!aircon::LoadSchemeDefaults(definitions, mode, doc))
      log.Add(definitions.Path(), GetLangText("IDS_GET_PORTOCOL_INFO_ERROR"));
    CheckAirCarrierPage(log, definitions);
  });
  // The other settings' rules follow the chip; the template holds the values
  // as the page saves them on a chip that leaves them free.
  bool comparedOnce = false;
  for (const wxString& chip : InstalledChips(kind)) {
    doc.McuName = chip;
    const bool free = othersettings::HasVoltageDetection(chip) && !othersettings::HasFixedCrystal(chip);
    CheckOtherSettingsPage(log, free);
    comparedOnce = comparedOnce || free;
  }
  if (!comparedOnce)
    log.Add(
        "no chip of the kind has voltage detection and a free sub-oscillator to show the other "
        "settings as the template holds them");
}

void CheckAirFolder(CProblemLog& log, int kind) {
  StartNewProject(kind);
  const modulation::CParamDefinitions definitions(
      modulation::CParamDefinitions::PathFor(FrameworkKindOf(kind)));
  const std::vector<wxString> schemes = aircon::ReadSchemeNameKeys(definitions.Path());
  log.SetFile(definitions.Path());
  if (schemes.empty()) log.Add("no sending scheme ([Group] Group0)");
  for (int scheme = 0; scheme < static_cast<int>(schemes.size()); ++scheme)
    CheckScheme(log, kind, definitions, scheme);
  StartNewProject(kind);
  const wxString airConfig = lcd::AirConfigPath(g_App.protocolFolder);
  log.SetFile(airConfig);
  if (lcd::ReadLcdFunctions(airConfig).empty()) log.Add("the LCD page finds no function ([Function] Count)");
  log.TakeCutValues();
}

// Every chip definition of the kind, loaded as a project's chip is: a fault
// shows its box, which the log takes.
void CheckChipDefinitions(CProblemLog& log, int kind) {
  const wxString folder = g_App.GetIcFolder(FrameworkKindOf(kind));
  for (const wxString& chip : InstalledChips(kind)) {
    const wxString file = platform::JoinPath(folder, chip + ".afg");
    log.SetFile(file);
    CChipInfo info;
    info.Load(chip, file);
  }
}

}  // namespace

void CheckProtocolFolders(CProblemLog& log) {
  CheckGeneralFolder(log);
  for (int kind : {kRemoteLcdSimple, kRemoteLcdStandard}) CheckAirFolder(log, kind);
  for (int kind : {kRemoteGeneral, kRemoteLcdSimple, kRemoteLcdStandard}) CheckChipDefinitions(log, kind);
  ResetProgramState();
}

}  // namespace installcheck
