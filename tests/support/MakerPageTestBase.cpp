/*
 * Prepares the maker brand's page tests. The installed program is reset, the brand flag is set,
 * the project path is cleared, the pages are registered, and three guide prompts are written to
 * the user ini as already shown. A test then creates a project through the new-project dialog and
 * expects to land on the carrier page.
 */
#include "MakerPageTestBase.h"

#include "aircon/pages/AirFuncEditors.h"
#include "aircon/pages/AirModulation.h"
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"
#include "core/UserIni.h"
#include "keys/pages/KeysPages.h"
#include "lcd/pages/LcdPages.h"
#include "platform/Profile.h"
#include "ui/shell/OlvantaDlg.h"
#include "ui/shell/ShellHooks.h"

namespace testsupport {

void MakerPageTestBase::StartWithoutProject() {
  ResetToInstalledProgram();
  state.BrandFlag() = 1;
  state.Doc().ProjectFilePath.clear();
  state.Doc().Modified = 0;
  RegisterPages();
  const wxString userIni = GetUserIniPath();
  for (const char* prompt : {"Prompt_AirDataFormat", "Prompt_UserDef_Air", "Prompt_LCDConfig"})
    platform::WriteProfileString(userIni, "Olvanta", prompt, "1");
}

void MakerPageTestBase::TearDown() {
  // Every air editor registration is cleared, so no editor of this test's pages stays registered
  // into the next test.
  for (int id : kAirEditorIds) RegisterAirFuncEditor(id, nullptr);
}

void MakerPageTestBase::RegisterPages() {
  RegisterAirconPages(g_DocManage);
  RegisterKeysPages();
  RegisterLcdPages();
}

void MakerPageTestBase::CreateProjectOnCarrierPage(const wxString& name, int mode, const char* mcu) {
  ASSERT_NO_FATAL_FAILURE(CreateProjectWithNewProjectDialog(name, work.File("projects"), mode, mcu));
  // The path is read from the document only after the dialog has created the project.
  project = g_DocManage.GetProjectFilePath();
  ASSERT_TRUE(Carrier());
  ASSERT_EQ(dialog->GetCurrentPage(), Carrier());
}

CAirModulation* MakerPageTestBase::Carrier() const {
  // Null when the page is missing or is not a CAirModulation; CreateProjectOnCarrierPage asserts
  // it.
  return dynamic_cast<CAirModulation*>(dialog->FindPage(kAirModulationId));
}

}  // namespace testsupport
