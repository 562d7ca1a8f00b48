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
#include <map>
#include <string>
#include <vector>

namespace othersettingstest {

using namespace othersettings;

// The short Names the test files give the fields; a field declared besides
// these keeps its own Name.
inline const std::map<Field, const char*> kShortNames = {
    {Field::kUnit0Low, "U0_MIN"},  {Field::kUnit0High, "U0_MAX"},   {Field::kUnit0Init, "U0_INIT"},
    {Field::kUnit1Low, "U1_MIN"},  {Field::kUnit1High, "U1_MAX"},   {Field::kUnit1Init, "U1_INIT"},
    {Field::kVolts0, "VOLT0"},     {Field::kVolts1, "VOLT1"},       {Field::kVolts2, "VOLT2"},
    {Field::kVolts3, "VOLT3"},     {Field::kSubOscillator, "FSUB"}, {Field::kVoltageDetect, "DETECT"},
    {Field::kLevel0, "LEVEL0"},    {Field::kLevel1, "LEVEL1"},      {Field::kLevel2, "LEVEL2"},
    {Field::kLevel3, "LEVEL3"},    {Field::kShareSegment, "SHARE"}, {Field::kPowerOn, "PWR_ON"},
    {Field::kPowerOff, "PWR_OFF"}, {Field::kClockShow, "CLOCK_ON"}, {Field::k12Hour, "H12"},
    {Field::kRType, "RTYPE"}};

// The Name the tests give parameter n.
inline const char* TestName(int remoteType, std::size_t n) {
  const stParameter parameter = ParametersOf(remoteType)[n];
  const auto name = kShortNames.find(parameter.field);
  return name == kShortNames.end() ? parameter.name : name->second;
}

// The position of field in the remote type's list.
inline std::size_t PositionOf(int remoteType, Field field) {
  const std::vector<Field> list = BuildParameterList(remoteType);
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), field) - list.begin());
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
