// The fixture of the tests that start the built program: a home folder of
// its own (runtime, configuration and data folders, the temporary folder,
// the message log), the program ending as soon as its main window is shown,
// and what it wrote and showed.
#pragma once

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "BuildBrand.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The main window's name and the project files of the brand this build's program is for.
inline const char* const kMainWindowName = ByBrand("COlvantaDlg", "CLMOlvantaDlg");
inline const char* const kStartupProjectExtension = ByBrand("ovirprj", "lmirprj");

class StartupTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    wxGetEnvMap(&env.env);
    env.env["HOME"] = home.Path();
    env.env["XDG_RUNTIME_DIR"] = home.Path();
    env.env["XDG_CONFIG_HOME"] = home.File("config");
    env.env["XDG_DATA_HOME"] = home.File("data");
    env.env["OLVANTA_MESSAGE_LOG"] = home.File("boxes.log");
    env.env["LC_ALL"] = env.env["LANG"] = "C";
    // Work folders go here, away from other programs' and tests'.
    wxFileName::Mkdir(home.File("tmp"));
    env.env["TMPDIR"] = home.File("tmp");
    // The program closes its main window as soon as it is on the screen.
    env.env["OLVANTA_EXIT_AFTER_START"] = "1";
  }

  // Runs the program of an install folder to its end; its exit code. What it
  // writes to standard output lands in output.
  long Run(const wxString& installFolder, const wxString& argument = wxString()) {
    const wxString program = platform::JoinPath(installFolder, "olvanta");
    output.clear();
    errors.clear();
    wxString command = "\"" + program + "\"";
    if (!argument.empty()) command += " \"" + argument + "\"";
    return wxExecute(command, output, errors, wxEXEC_SYNC | wxEXEC_NODISABLE, &env);
  }

  // The title the program's main window had when it was shown; empty when never shown.
  wxString ShownTitle() const {
    for (const wxString& line : output) {
      wxString title;
      if (line.StartsWith("olvanta: main window shown: ", &title)) return title;
    }
    return wxString();
  }

  // The shipped example of this brand, copied into the home folder; its project file.
  wxString CopyExample() {
    const std::filesystem::path source = std::filesystem::path(OLV_SOURCE_DIR) /
                                         "install/Example/General type remote controller/NEC_TV_Remote";
    const std::filesystem::path target = std::filesystem::path(home.File("NEC_TV_Remote").utf8_string());
    std::filesystem::copy(source, target, std::filesystem::copy_options::recursive);
    return home.File(wxString("NEC_TV_Remote/NEC_TV_Remote.") + kStartupProjectExtension);
  }

  bool MainWindowWasShown() const {
    for (const wxString& line : output) {
      if (line.StartsWith("olvanta: main window shown: ")) return true;
    }
    return false;
  }

  std::string Boxes() {
    std::string bytes;
    platform::ReadFileBytes(home.File("boxes.log"), bytes);
    return bytes;
  }

  // What the program wrote to standard error (a sanitizer's report), for a failure's message.
  std::string Errors() const {
    std::string text;
    for (const wxString& line : errors) text += line.utf8_string() + "\n";
    return text;
  }

  testsupport::TempDir home;
  std::vector<wxString> handed;
  wxExecuteEnv env;
  wxArrayString output;
  wxArrayString errors;
};

}  // namespace testsupport
