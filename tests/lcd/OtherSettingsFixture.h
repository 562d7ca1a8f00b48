// The other-settings model's test fixture: parameter files written by hand
// from the LCD frameworks' formats and a page loaded from one.
#pragma once

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ProgramState.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace othersettingstest {

using namespace othersettings;

// The parameter Names a test file gives the positions of a list.
inline const char* const kStandardNames[] = {"U0_MIN",  "U0_MAX",   "U0_INIT", "U1_MIN", "U1_MAX", "U1_INIT",
                                             "VOLT0",   "VOLT1",    "VOLT2",   "VOLT3",  "FSUB",   "DETECT",
                                             "LEVEL0",  "LEVEL1",   "LEVEL2",  "LEVEL3", "SHARE",  "PWR_ON",
                                             "PWR_OFF", "CLOCK_ON", "H12",     "RTYPE"};
inline const char* const kSimpleNames[] = {"U0_MIN", "U0_MAX", "U0_INIT", "VOLT0",  "VOLT1",
                                           "VOLT2",  "VOLT3",  "FSUB",    "DETECT", "LEVEL0",
                                           "LEVEL1", "LEVEL2", "LEVEL3",  "RTYPE"};

// The short Name the tests give parameter n; a parameter past the short
// names (one declared later) keeps its own.
inline const char* TestName(int remoteType, std::size_t n) {
  const bool standard = IsLcdStandardRemote(remoteType);
  const std::size_t named = standard ? std::size(kStandardNames) : std::size(kSimpleNames);
  if (n >= named) return ParametersOf(remoteType)[n].name;
  return standard ? kStandardNames[n] : kSimpleNames[n];
}

// An other.ini of the remote type's list: masks and a default on the
// voltages, every section named unless skipped, further lines by position.
inline wxString WriteParamFile(const testsupport::TempDir& dir, int remoteType, int unnamed = -1,
                               const std::map<std::size_t, std::string>& extra = {}) {
  const wxString path = platform::JoinPath(dir.Path(), "other.ini");
  const std::vector<Field> list = BuildParameterList(remoteType);
  std::string text;
  for (std::size_t n = 0; n < list.size(); ++n) {
    text += "[P" + std::to_string(n) + "]\r\n";
    if (static_cast<int>(n) != unnamed) text += std::string("Name=") + TestName(remoteType, n) + "\r\n";
    const auto level =
        std::find(kVoltageInputs.begin(), kVoltageInputs.end(), list[n]) - kVoltageInputs.begin();
    if (level < static_cast<long>(kVoltageInputs.size()))
      text += "Format=DCD\r\nTemplate=_._\r\nDefault=2." + std::to_string(2 + 2 * level) + "\r\n";
    if (extra.count(n)) text += extra.at(n);
  }
  testsupport::WriteBytes(path, text);
  platform::ClearProfileCache();
  return path;
}

class OtherSettingsTest : public ::testing::Test {
 protected:
  // The chips' rules come from the source tree's install.
  OtherSettingsTest() { state.App().BuildInstallPaths(platform::JoinPath(OLV_SOURCE_DIR, "install")); }

  // A loaded page of the remote type on mcu, with the document's values.
  void Load(int remoteType, const wxString& mcu, const std::map<std::size_t, std::string>& extra = {}) {
    doc.RemoteType = remoteType;
    doc.McuName = mcu;
    paramFile = WriteParamFile(dir, remoteType, -1, extra);
    model.LoadFromProject(paramFile);
  }
  const stToggle& Box(Field field) const { return model.Toggle(field); }
  stOtherSettings& Settings() { return doc.OtherSettings; }
  // Types text into the input and leaves it, as the input reports it.
  void Type(Field field, const wxString& text) {
    stValueInput probe = model.Input(field);
    probe.text = text;
    model.OnEditChanged(field, text, probe.InRange());
  }

  testsupport::ProgramState state;
  testsupport::TempDir dir;
  CDocManage doc;
  COtherSettingsModel model{doc};
  wxString paramFile;
  std::vector<bool> sentToAir;
};

}  // namespace othersettingstest
