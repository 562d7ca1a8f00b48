/*
 * Gives each suite a temporary home folder for the user folders and resets program globals,
 * through the test's ProgramState, to the state a fresh start from a chosen install folder leaves.
 */
#include "ProgramTestBase.h"

#include "BuildFolders.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

namespace testsupport {

TempDir* ProgramTestBase::home = nullptr;
ScopedUserFolders* ProgramTestBase::userFolders = nullptr;

void ProgramTestBase::SetUpTestSuite() {
  // The home folder is created before the user folders that point at it, and deleted after them.
  home = new TempDir();
  userFolders = new ScopedUserFolders(*home);
}

void ProgramTestBase::TearDownTestSuite() {
  delete userFolders;
  userFolders = nullptr;
  delete home;
  home = nullptr;
}

void ProgramTestBase::ResetToInstalledProgram() { ResetTo(platform::JoinPath(OLV_SOURCE_DIR, "install")); }

void ProgramTestBase::ResetToBuiltProgram() { ResetTo(BuiltProgramFolder()); }

void ProgramTestBase::ResetTo(const wxString& installFolder) {
  // Cleared first, so profiles are read again from the new install folder.
  platform::ClearProfileCache();
  CAppContext& app = state.App();
  app.BuildInstallPaths(installFolder);
  InitDisplayScale(app.uiConfigFolder, 96);
  // Language and protocol/IC folders are set after the install paths they are derived from.
  app.currentLangSection = app.defaultLangSection = "1252";
  app.protocolFolder = app.GetProtocolFolder(0);
  app.icFolder = app.GetIcFolder(0);
  state.Doc().Reset(true, false);
  state.Doc().ProjectName.clear();
  state.Macros().clear();
}

}  // namespace testsupport
