/*
 * Works out which pins the key page may use and keeps the key lines (m_lines) and the pin picker
 * (m_picker) in step. Chip-rule pins (crystal, LCD charge pump) come from the MCU's rules. REM pin
 * candidates are read from KeyConfig.ini and filtered against the key, LED and LCD pins. Loading,
 * marking or releasing a key pin updates both the lines and the picker. RefreshPinAvailability
 * rebuilds m_reserved, which PinsToAvoid then joins with the lines' pins and m_held.
 */
#include "keys/PinRules.h"

#include "core/ChipRules.h"
#include "core/ProjectKinds.h"
#include "platform/Profile.h"

// With scope All, a rule's pins are listed whenever its option is on (crystal option 1, or the
// charge pump). With Marking, they are listed only when the chip's rules also mark them.
std::vector<stPinPart> ChipRuleParts(const stPinOptions& options, ChipRuleScope scope) {
  const stChipRules rules = ReadChipRules(options.mcu);
  const bool all = scope == ChipRuleScope::All;
  std::vector<stPinPart> parts;
  if (options.crystalOption == 1 && (all || rules.crystalMarks))
    for (const wxString& pin : rules.crystalPins) parts.push_back({pin, PinPartKind::kCrystal, wxString()});
  if (options.lcdChargePump && (all || rules.lcdMarks))
    for (const wxString& pin : rules.lcdPins) parts.push_back({pin, PinPartKind::kLcdDriver, wxString()});
  return parts;
}

std::vector<wxString> ChipRulePins(const stPinOptions& options, ChipRuleScope scope) {
  std::vector<wxString> pins;
  for (const stPinPart& part : ChipRuleParts(options, scope)) pins.push_back(part.pin);
  return pins;
}

// The touch chip is checked first and always gets 8. A general remote gets 8 for a matrix and 16
// for a step keypad. An LCD standard remote gets 6, and any other LCD remote gets 6 for a step
// keypad and 3 for a matrix.
int KeyLineLimit(bool touchChip, int remoteType, int keypad) {
  if (touchChip) return 8;
  if (IsGeneralRemote(remoteType)) return keypad == kKeypadMatrix ? 8 : 16;
  if (IsLcdStandardRemote(remoteType) || keypad != kKeypadMatrix) return 6;
  return 3;
}

bool IsTouchChip(const wxString& mcu) { return ReadChipRules(mcu).touch; }

// The step is rounded down, so the loop never reaches 100: with 7 pins the step is 90/7 = 12 and
// the last index, 6, gives 82. A count of zero or less gives 100.
int PinRefreshProgress(int index, int count) {
  if (count <= 0) return 100;
  return 10 + index * (90 / count);
}

// A missing IR_Driver entry reads as empty, so it counts as not REMDRV; the match ignores case.
bool ChipDriverIsRemdrv(const wxString& chipIni, const wxString& package) {
  return platform::ReadProfileString(chipIni, package, "IR_Driver", "").CmpNoCase("REMDRV") == 0;
}

std::vector<wxString> ReadRemCandidates(const wxString& keyConfigIni, const wxString& mcu,
                                        const wxString& package) {
  // The list sits in section REM under the key "<mcu>_<package>" and is read up to 4096
  // characters; empty entries are dropped.
  const wxString list = platform::ReadProfileString(keyConfigIni, "REM", mcu + "_" + package, "", 4096);
  std::vector<wxString> out;
  for (const wxString& entry : SplitPinList(list))
    if (!entry.empty()) out.push_back(entry);
  return out;
}

// Candidates keep their order. The LED pin excludes an entry only when one is chosen.
std::vector<wxString> OfferedRemPins(const std::vector<wxString>& candidates,
                                     const std::vector<wxString>& keyPins, const wxString& ledPin,
                                     const std::vector<wxString>& lcdPins) {
  std::vector<wxString> offered;
  for (const wxString& entry : candidates) {
    const wxString pin = PinOfEntry(entry);
    if (ContainsPin(keyPins, pin) || (!ledPin.empty() && SamePin(pin, ledPin)) || ContainsPin(lcdPins, pin))
      continue;
    offered.push_back(entry);
  }
  return offered;
}

// Without reset, the offered entry whose pin matches the stored one is chosen. An empty stored
// pin, no match, or reset gives 0, and an empty list gives -1.
int ChooseRemPin(const std::vector<wxString>& offered, const wxString& stored, bool reset) {
  if (offered.empty()) return -1;
  if (!reset) {
    const wxString pin = PinOfEntry(stored);
    for (std::size_t i = 0; i < offered.size(); ++i)
      if (!pin.empty() && SamePin(PinOfEntry(offered[i]), pin)) return static_cast<int>(i);
  }
  return 0;
}

// The first holder of a pin wins, in this order: the given parts, then the LCD lines, then every
// chip-rule part.
std::vector<stPinPart> HeldPins(const stPinOptions& options, const std::vector<wxString>& lcdPins,
                                const std::vector<stPinPart>& parts) {
  std::vector<stPinPart> held;
  const auto hold = [&held](const stPinPart& part) {
    if (!FindPinPart(held, part.pin)) held.push_back(part);
  };
  for (const stPinPart& part : parts) hold(part);
  for (const wxString& pin : lcdPins) hold({pin, PinPartKind::kLcdLine, wxString()});
  for (const stPinPart& part : ChipRuleParts(options, ChipRuleScope::All)) hold(part);
  return held;
}

wxString TakenKeyPinsText(const std::vector<stTakenKeyPin>& taken) {
  wxString text;
  for (const stTakenKeyPin& pin : taken) {
    if (!text.empty()) text += ", ";
    text += pin.pin + " (" + DescribePinPart(pin.by) + ")";
  }
  return text;
}

// The lines are loaded and their pins set unavailable even when the list does not match the
// counts; noCheck skips that comparison.
bool CKeyPinRules::LoadKeyPins(const wxString& list, const stKeyLineCounts& counts, bool vssLine,
                               const wxString& package, bool noCheck) {
  const stKeyPinList pins = ParseKeyPinList(list, m_lines.Keypad());
  m_lines.LoadPinList(pins);
  for (const wxString& pin : m_lines.PinsInUse()) m_picker.SetPinState(pin, false);
  m_picker.ApplyPackage(package);
  return noCheck || KeyPinListMatches(pins, m_lines.Keypad(), counts, vssLine);
}

void CKeyPinRules::MarkKeyPins(const stPinOptions& options) {
  const std::vector<wxString> ruled = ChipRulePins(options, ChipRuleScope::Marking);
  for (const wxString& pin : m_lines.PinsInUse()) m_picker.SetPinState(pin, !ContainsPin(ruled, pin));
}

void CKeyPinRules::ReleasePin(const wxString& pin) {
  m_lines.RemovePin(pin);
  m_picker.SetPinState(pin, false);
}

// A held pin is reserved and set with the third flag. If a key line had it, it is taken off and
// reported with its holder. A free pin of the package is set available, and any other pin keeps
// its state.
std::vector<stTakenKeyPin> CKeyPinRules::RefreshPinAvailability(const wxString& package,
                                                                const std::function<void(int)>& progress) {
  m_reserved.clear();
  std::vector<stTakenKeyPin> taken;
  const std::vector<stPickerPin> pins = m_picker.Pins();
  const int count = static_cast<int>(pins.size());
  for (int i = 0; i < count; ++i) {
    const wxString& name = pins[i].name;
    if (const stPinPart* holder = HolderOf(name)) {
      m_reserved.push_back(name);
      if (m_lines.RemovePin(name)) taken.push_back({name, *holder});
      m_picker.SetPinState(name, false, true);
    } else if (!m_lines.UsesPin(name) && m_picker.PackageHasPin(package, name)) {
      m_picker.SetPinState(name, true);
    }
    if (progress) progress(PinRefreshProgress(i, count));
  }
  return taken;
}

// Reserved pins are appended without a duplicate check; held pins are added only when absent.
std::vector<wxString> CKeyPinRules::PinsToAvoid(bool firstKeyPinFree) const {
  std::vector<wxString> pins = m_lines.PinsInUse();
  if (firstKeyPinFree && !pins.empty()) pins.erase(pins.begin());
  pins.insert(pins.end(), m_reserved.begin(), m_reserved.end());
  for (const stPinPart& part : m_held)
    if (!ContainsPin(pins, part.pin)) pins.push_back(part.pin);
  return pins;
}
