/*
 * Maps a remote type and a protocol type to the pages of the flow. GetFlowSteps lists the
 * navigation steps with their caption keys; a known pair starts at the example page and ends at
 * key configuration. GetSavePages lists the pages whose data a save takes, which always end with
 * the key configuration page.
 */
#include "ui/shell/FlowTable.h"

#include "core/ProjectKinds.h"
#include "ui/shell/ShellHooks.h"

bool GetFlowSteps(int remoteType, int protocolType, std::vector<stFlowStep>& steps) {
  steps.assign(1, stFlowStep{kExamplePageId, "IDS_NAVIGATION_MAIN"});
  if (IsGeneralRemote(remoteType) && IsStandardProtocolType(protocolType)) {
    steps.push_back({kStandardModePageId, "IDS_TI_PROTOCOL_TYPE"});
  } else if (IsGeneralRemote(remoteType) && IsCustomProtocolType(protocolType)) {
    steps.push_back({kModulationParamId, "IDS_UD_PARAM_MODULE"});
    steps.push_back({kDataFormatId, "IDS_UD_PARAM_DATA"});
  } else if (IsAirConditionerFlow(remoteType) && IsCustomProtocolType(protocolType)) {
    steps.push_back({kAirModulationId, "IDS_UD_PARAM_MODULE"});
    steps.push_back({kAirDataFormatId, "IDS_UD_PARAM_DATA"});
    steps.push_back({kOtherPageId, "IDS_FUNC_CONFIG"});
    steps.push_back({kLcdConfigId, "IDS_SHOW_CONFIG"});
  } else {
    // An unknown pair leaves steps holding only the example page and returns false.
    return false;
  }
  steps.push_back({kKeyConfigId, "IDS_KEY_CONFIG"});
  return true;
}

std::vector<int> GetSavePages(int remoteType, int protocolType) {
  std::vector<int> pages;
  if (IsGeneralRemote(remoteType) && IsStandardProtocolType(protocolType)) {
    pages = {kStandardModePageId};
  } else if (IsGeneralRemote(remoteType)) {
    pages = {kModulationParamId, kDataFormatId};
  } else if (IsAirConditionerFlow(remoteType)) {
    pages = {kAirModulationId, kAirDataFormatId, kOtherPageId};
  }
  // Every remote type other than the general one also saves the LCD page, so an unknown remote
  // type saves only the LCD and key pages.
  if (!IsGeneralRemote(remoteType)) pages.push_back(kLcdConfigId);
  pages.push_back(kKeyConfigId);
  return pages;
}
