#include "core/ChipRules.h"

#include "core/AppContext.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <wx/tokenzr.h>

#include <map>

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

// A chip's section read once (the pages ask for a chip's rules per pin):
// its keys without regard to case, the first of a repeated key counting.
class ChipSection {
 public:
  // A section that holds no key and notes each key asked.
  explicit ChipSection(std::vector<wxString>* asked) : asked_(asked) {}
  ChipSection(const wxString& file, const wxString& mcu) {
    for (const wxString& line : platform::ReadProfileSection(file, mcu)) {
      const int equals = line.Find('=');
      if (equals == wxNOT_FOUND) continue;
      const wxString key = line.Left(static_cast<size_t>(equals)).Lower();
      entries_.emplace(key, line.Mid(static_cast<size_t>(equals) + 1));
    }
  }

  const wxString* Find(const wxString& key) const {
    if (asked_) asked_->push_back(key);
    const auto found = entries_.find(key.Lower());
    return found == entries_.end() ? nullptr : &found->second;
  }
  wxString Value(const wxString& key) const {
    const wxString* value = Find(key);
    return value ? *value : wxString();
  }
  // The value as the profile layer reads a number.
  int Int(const wxString& key, int fallback) const {
    const wxString* value = Find(key);
    return value ? platform::ProfileIntOf(*value) : fallback;
  }
  bool Flag(const wxString& key) const { return Int(key, 0) != 0; }

 private:
  std::map<wxString, wxString> entries_;
  std::vector<wxString>* asked_ = nullptr;
};

stChipRules RulesOf(const ChipSection& section) {
  stChipRules rules;
  rules.partnerChip = section.Flag("PartnerChip");
  rules.voltageDetection = section.Flag("VoltageDetection");
  rules.fixedCrystal = section.Flag("FixedCrystal");
  rules.ownLcdConfig = section.Flag("OwnLcdConfig");
  rules.crystalPins = PinList(section.Value("CrystalRule"));
  rules.crystalMarks = section.Flag("CrystalRuleMarks");
  rules.lcdPins = PinList(section.Value("LcdRule"));
  rules.lcdMarks = section.Flag("LcdRuleMarks");
  rules.remDriver = section.Value("Driver").CmpNoCase("REMDRV") == 0;
  rules.keyTableAddress = HexAddress(section.Value("KeyTableAddress"), rules.keyTableAddress);
  if (const wxString* board = section.Find("DevBoardPackage")) rules.devBoardPackage = *board;
  rules.touch = section.Flag("Touch");
  rules.keyPinTips = section.Flag("KeyPinTips");
  rules.oneGuidePicture = section.Flag("OneGuidePicture");
  rules.smallFamily = section.Flag("SmallFamily");
  rules.lcdRamPrefix = section.Int("LcdRamPrefix", rules.lcdRamPrefix);
  return rules;
}

}  // namespace

stChipRules ReadChipRules(const wxString& mcu) {
  if (mcu.empty() || wxString(mcu).Trim(true).Trim(false) != mcu || g_App.remoteSettingsFolder.empty())
    return {};
  return RulesOf(ChipSection(
      platform::FindPathNoCase(platform::JoinPath(g_App.remoteSettingsFolder, kRulesFileName)), mcu));
}

std::vector<wxString> ChipRuleKeys() {
  std::vector<wxString> asked;
  RulesOf(ChipSection(&asked));
  return asked;
}
