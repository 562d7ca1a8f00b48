#include "core/ChipRules.h"

#include "core/AppContext.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/tokenzr.h>

namespace {

constexpr char kRulesFileName[] = "ChipRules.ini";

// The pins of a comma-separated list, trimmed; empty entries left out.
std::vector<wxString> PinList(const wxString& text) {
  std::vector<wxString> pins;
  wxStringTokenizer entries(text, ",");
  while (entries.HasMoreTokens()) {
    wxString pin = entries.GetNextToken();
    pin.Trim(true).Trim(false);
    if (!pin.empty()) pins.push_back(pin);
  }
  return pins;
}

}  // namespace

stChipRules ReadChipRules(const wxString& mcu) {
  stChipRules rules;
  if (mcu.empty() || wxString(mcu).Trim(true).Trim(false) != mcu || g_App.remoteSettingsFolder.empty())
    return rules;
  const wxString file =
      platform::FindPathNoCase(platform::JoinPath(g_App.remoteSettingsFolder, kRulesFileName));
  const auto flag = [&](const char* key) { return platform::ReadProfileInt(file, mcu, key, 0) != 0; };
  rules.partnerChip = flag("PartnerChip");
  rules.voltageDetection = flag("VoltageDetection");
  rules.fixedCrystal = flag("FixedCrystal");
  rules.ownLcdConfig = flag("OwnLcdConfig");
  rules.crystalPins = PinList(platform::ReadProfileValue(file, mcu, "CrystalRule"));
  rules.crystalMarks = flag("CrystalRuleMarks");
  rules.lcdPins = PinList(platform::ReadProfileValue(file, mcu, "LcdRule"));
  rules.lcdMarks = flag("LcdRuleMarks");
  return rules;
}
