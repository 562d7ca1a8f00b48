#pragma once

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>

#include "ProgramTestBase.h"

class CLUEdit;
class COlvantaDlg;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxWindow;

namespace testsupport {

// Runs the main window as the program does (set-up, then its modal loop) and
// calls body inside that loop once the X server shows the window. The window
// closes when body returns, unless body closed it; a set-up that fails fails
// the test.
void RunProgramMainWindow(const std::function<void(COlvantaDlg&)>& body);

// Base of the page tests that run the main window (ProgramTestBase: user
// folders for the suite, the program state put back after each test).
class PageTestBase : public ProgramTestBase {
 protected:
  // Where the expression library comes from: the source install, or the
  // program's folder, into which the build puts it.
  enum class ExpressionLibrary { kInstalled, kBuilt };

  // Copies the installed general-remote example `name` (its whole folder) to `folder`.
  static void CopyGeneralRemoteExample(const wxString& name, const wxString& folder);

  // The installed program (ResetToInstalledProgram) of brand with nothing to
  // save, the pages each of registerPages registers (as the program does),
  // and every page's one-time guide kept away: turned off in the user's
  // settings, the key page's disarmed.
  void StartInstalledProgram(int brand, std::initializer_list<void (*)()> registerPages);
  // The same on the build's program folder (ResetToBuiltProgram).
  void StartBuiltProgram(int brand, std::initializer_list<void (*)()> registerPages);

  // RunProgramMainWindow with the window as `dialog` while body runs.
  void RunMainWindow(const std::function<void()>& body,
                     ExpressionLibrary library = ExpressionLibrary::kInstalled);

  // From the start page of the open main window: Next, the example page's
  // new-project button, and in the modal dialog the name typed, the location
  // typed over the suggested one, mode `modeIndex` and the MCU (unless none)
  // picked, and Finish.
  void CreateProjectWithNewProjectDialog(const wxString& name, const wxString& folder, int modeIndex,
                                         const char* mcu = nullptr);

  // What a user enters in the new-project dialog: a mode of -1 and no MCU
  // keep what the dialog offers.
  struct stNewProjectEntry {
    wxString name, folder;
    int mode = -1;
    const char* mcu = nullptr;
  };
  // In the new-project dialog that is up, entry typed and picked as a user
  // does (the location typed over the suggested one), then Finish. False, with
  // a test failure and the dialog cancelled, when there is no dialog or no
  // such MCU.
  static bool FillNewProjectDialog(const stNewProjectEntry& entry);

  // Runs action, which shows one message box, with the program's own box: once
  // it is up over the main window, a screenshot of the window is saved as
  // build/artifacts/name and the box is answered with Cancel. The message-box
  // service installed before is put back. The path saved; empty (after a test
  // failure) when no box was up.
  // With buttons, also the box's button labels left to right; with window,
  // the screenshot is of that window (one the box stands over).
  wxString ScreenshotWithMessageBox(const wxString& name, const std::function<void()>& action,
                                    std::vector<wxString>* buttons = nullptr, wxWindow* window = nullptr);

  // User actions as the toolkit reports them, each followed by the events they cause.
  // A command of the main window's menus, as the menu sends it.
  void MenuCommand(int id);
  static void Press(wxWindow* button);
  static void Pick(wxChoice* choice, int index);
  static void Choose(wxRadioButton* radio);
  static void Tick(wxCheckBox* box, bool on);
  // Types text into input as the user does: the keyboard focus moved into it
  // (and waited for, as the X server reports it), backspace over the old
  // text, the text typed, the focus moved on to away.
  static void TypeInto(CLUEdit* input, wxWindow* away, const wxString& text);

  // The one-time guides that came up, each closed as the user does with
  // "do not show again": how many, and the last one's pictures.
  struct stClosedGuides {
    int shown = 0;
    wxArrayString steps;
  };
  // Runs the events queued now and closes each guide they bring up.
  static stClosedGuides CloseGuidesAsTheyComeUp();

  COlvantaDlg* dialog = nullptr;

 private:
  void StartWithPages(int brand, std::initializer_list<void (*)()> registerPages);
};

}  // namespace testsupport
