// The action defines of a generated LCD key header ("LCD_Key.h") and the
// values the function list gives them, for tests that check what a key page
// put on its keys against what the output holds.
#pragma once

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/string.h>

#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The open project's function list: KeyConfig.ini of its kind's "Custom" protocol folder.
inline wxString ProjectFunctionList() {
  return platform::FindPathNoCase(platform::JoinPath(
      platform::JoinPath(g_App.GetProtocolFolder(g_DocManage.RemoteType), "Custom"), "KeyConfig.ini"));
}

// The value a function's action define takes in the generated key header:
// its ParamValue of the function list (Param1 for the switched-on state,
// Param2 for off, each naming its value as "p<n>"); the time-set function's
// own per action; a user function's switch.
class CActionValues {
 public:
  explicit CActionValues(const wxString& functionList) {
    for (int i = 0;; ++i) {
      const wxString section = wxString::Format("Fun%d", i);
      const wxString title = platform::ReadProfileString(functionList, section, "Title", "");
      if (title.empty()) break;
      for (int state = 0; state < 2; ++state) {
        const wxString param =
            platform::ReadProfileString(functionList, section, wxString::Format("Param%d", state + 1), "");
        const wxString value = param.AfterLast(',').Strip(wxString::both);  // "p1"
        m_values[title][state] =
            platform::ReadProfileString(functionList, section, "ParamValue" + value.Mid(1), "");
      }
    }
  }
  wxString Expected(const wxString& name, int slot, int userNumber) const {
    static const char* const kTimeSet[3] = {"FUNC_TIME_SET_SWITCH();", "FUNC_ENTER_TIME_SET();",
                                            "FUNC_TIME_SET();"};
    if (name.empty()) return wxString();
    if (userNumber >= 0) return wxString::Format("FUNC_%d_SWITCH();", userNumber);
    if (name == "IDS_SWITCHTIMESET" || name == "IDS_ENTERTIMESET" || name == "IDS_TIMESET")
      return kTimeSet[slot / 2];
    const auto it = m_values.find(name);
    return it == m_values.end() ? wxString("?" + name) : it->second[slot % 2];
  }

 private:
  std::map<wxString, std::array<wxString, 2>> m_values;
};

// The generated key header's action defines: key number -> six values in
// the slots' order.
inline std::map<int, std::vector<wxString>> HeaderActions(const std::string& header) {
  static const std::regex define(R"(#define FUNC_(ON|OFF)_(CLICK|HOLD|2KEYS_SIMO)_ACTION_([0-9]+) ?(.*))");
  std::map<int, std::vector<wxString>> keys;
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!std::regex_match(line, match, define)) continue;
    const int action = match[2] == "CLICK" ? 0 : match[2] == "HOLD" ? 1 : 2;
    std::vector<wxString>& slots = keys[std::stoi(match[3])];
    slots.resize(6);
    slots[2 * action + (match[1] == "OFF" ? 1 : 0)] = wxString(match[4].str()).Strip(wxString::both);
  }
  return keys;
}
