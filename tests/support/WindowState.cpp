/*
 * Registers with ProgramState one part per window hook, each built by CopyPart from a getter and a
 * setter, so that every state made afterwards reads the hook's value when it is made and can write
 * that value back. The function button services take their part as an argument, so a local helper
 * binds one FuncBtnServicePart value into a getter with no arguments and a setter with one, the
 * shape CopyPart takes. The names given here are the texts a state's Changes() reports, and the
 * window-state tests look for exactly these strings.
 */
#include "WindowState.h"

#include "StateParts.h"

#include "keys/pages/KeyPanels.h"
#include "platform/SystemViewer.h"
#include "platform/gui/FolderChooser.h"
#include "ui/FuncBtn.h"
#include "ui/pages/TDSHistoryDlg.h"
#include "ui/shell/ShellHooks.h"

namespace testsupport {

namespace {

// The lambdas capture part by value, so each taker keeps reading and writing only the part it was
// made for, kAir or kLcd, after this call has returned.
PartTaker FuncBtnServicePart(std::string name, FuncBtnServicePart part) {
  return CopyPart(
      std::move(name), [part] { return GetFuncBtnServicePart(part); },
      [part](CFuncBtnServices* services) { SetFuncBtnServicePart(part, services); });
}

}  // namespace

void AddWindowStateParts() {
  AddProgramStatePart(
      CopyPart("folder chooser", platform::GetInstalledFolderChooser, platform::InstallFolderChooser));
  AddProgramStatePart(CopyPart("system viewer launcher", platform::GetSystemViewerLauncher,
                               platform::SetSystemViewerLauncher));
  // The air and LCD services are two parts with their own names, so a change to one is reported
  // without the other.
  AddProgramStatePart(FuncBtnServicePart("air function button services", FuncBtnServicePart::kAir));
  AddProgramStatePart(FuncBtnServicePart("LCD function button services", FuncBtnServicePart::kLcd));
  AddProgramStatePart(CopyPart("shell pages", GetShellPages, SetShellPages));
  AddProgramStatePart(CopyPart("shell window", GetShellWindow, SetShellWindow));
  AddProgramStatePart(CopyPart("new-project dialog", GetNewProjectDialog, RegisterNewProjectDialog));
  AddProgramStatePart(CopyPart("decode page", GetDecodePageFactory, RegisterDecodePage));
  AddProgramStatePart(CopyPart("receiver link", GetReceiverLinkFactory, RegisterReceiverLink));
  AddProgramStatePart(CopyPart("history folder opener", CTDS_History_Dlg::GetFolderOpener,
                               CTDS_History_Dlg::SetFolderOpener));
  AddProgramStatePart(CopyPart("key panel", GetKeyPanelFactory, RegisterKeyPanel));
  AddProgramStatePart(CopyPart("send preview panel", GetSendPreviewPanelFactory, RegisterSendPreviewPanel));
}

}  // namespace testsupport
