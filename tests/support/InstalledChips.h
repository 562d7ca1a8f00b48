// The chips the install offers: every chip definition of a kind's IC folder
// under install/RemoteControlSetting.
#pragma once

#include "platform/Paths.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <vector>

namespace testsupport {

inline const char* const kInstalledKinds[] = {"General", "LCD_Simple", "LCD_Standard"};

inline wxString InstalledSettingsFolder() {
  return platform::JoinPath(platform::JoinPath(OLV_SOURCE_DIR, "install"), "RemoteControlSetting");
}

// The chip definitions (.afg) of one kind, sorted.
inline std::vector<wxString> InstalledChipFiles(const wxString& kind) {
  wxArrayString files;
  const wxString folder = platform::JoinPath(platform::JoinPath(InstalledSettingsFolder(), kind), "IC");
  if (wxDir::Exists(folder)) wxDir::GetAllFiles(folder, &files, "*.afg", wxDIR_FILES);
  std::vector<wxString> out(files.begin(), files.end());
  std::sort(out.begin(), out.end());
  return out;
}

// The names of the chips of every kind, once each, sorted.
inline std::vector<wxString> InstalledChipNames() {
  std::vector<wxString> names;
  for (const char* kind : kInstalledKinds) {
    for (const wxString& file : InstalledChipFiles(kind)) names.push_back(wxFileName(file).GetName());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace testsupport
