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

// An address written "0360H"; the fallback for none or a malformed one.
int HexAddress(wxString text, int fallback) {
  text.Trim(true).Trim(false);
  if (!text.Upper().EndsWith("H")) return fallback;
  unsigned long value = 0;
  return text.Left(text.length() - 1).ToULong(&value, 16) ? static_cast<int>(value) : fallback;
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
  rules.remDriver = platform::ReadProfileValue(file, mcu, "Driver").CmpNoCase("REMDRV") == 0;
  rules.keyTableAddress =
      HexAddress(platform::ReadProfileValue(file, mcu, "KeyTableAddress"), rules.keyTableAddress);
  if (platform::ProfileKeyExists(file, mcu, "DevBoardPackage"))
    rules.devBoardPackage = platform::ReadProfileValue(file, mcu, "DevBoardPackage");
  rules.touch = flag("Touch");
  rules.keyPinTips = flag("KeyPinTips");
  rules.oneGuidePicture = flag("OneGuidePicture");
  rules.smallFamily = flag("SmallFamily");
  rules.lcdRamPrefix = platform::ReadProfileInt(file, mcu, "LcdRamPrefix", rules.lcdRamPrefix);
  return rules;
}
