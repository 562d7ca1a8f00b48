/*
 * Reads a package's development-board key wiring from the chip ini and decides which LED pin is
 * offered, kept or dropped as the key set-up changes. ReadChipKeyDefaults fills stChipKeyDefaults
 * from profile strings. LedPinChoices builds the pin list, and ReselectLedPin and
 * RefusedLedPinNotice test a previous or project pin against it: the first decides the new
 * selection, the second only the notice. The two development-board checks are separate predicates.
 */
#include "keys/KeyChipDefaults.h"

#include "core/ChipRules.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "keys/KeyPins.h"
#include "platform/Profile.h"

#include <algorithm>

namespace {

constexpr int kMaxDefaultColumns = 8;
const wxString kDevBoardPackage = "20SSOP";

int ReadNumber(const wxString& ini, const wxString& section, const wxString& key) {
  const wxString text = platform::ReadProfileString(ini, section, key, "");
  // A missing key reads as empty, and so as 0; any non-empty text goes through ParseNumber.
  return text.empty() ? 0 : static_cast<int>(ParseNumber(text));
}

bool Contains(const std::vector<wxString>& pins, const wxString& pin) {
  return std::any_of(pins.begin(), pins.end(), [&](const wxString& p) { return p == pin; });
}

}  // namespace

stChipKeyDefaults ReadChipKeyDefaults(const wxString& chipIni, const wxString& package, bool matrix,
                                      int columnOrStepCells, int rowCells) {
  stChipKeyDefaults d;
  const auto pinOf = [&](int i) {
    return platform::ReadProfileString(chipIni, package, wxString::Format("%d", i), "");
  };
  // A negative Count is clamped to 0, so the pin loops below take no pins.
  d.count = std::max(0, ReadNumber(chipIni, package, "Count"));
  const wxString kind = matrix ? "Matrix" : "Step";
  d.ledEnabled = ReadNumber(chipIni, package, kind + "_LEDCHK") != 0;
  d.ledPin = platform::ReadProfileString(chipIni, package, kind + "_LED_IO", "");
  d.rowVss = ReadNumber(chipIni, package, "ROW_VSS") != 0;
  if (!matrix) {
    // Step cells at or past Count stay empty, but every cell gets an entry, so cellPins always
    // holds columnOrStepCells items.
    for (int i = 0; i < columnOrStepCells; ++i) d.cellPins.push_back(i < d.count ? pinOf(i) : wxString());
    return d;
  }
  d.columnPins = std::min(d.count, kMaxDefaultColumns);
  // Up to Count 8 there is a single row pin; above that, each extra line adds a row. Count 10
  // gives 8 column pins and 3 row pins.
  d.rowPins = d.count <= kMaxDefaultColumns ? 1 : d.count - (kMaxDefaultColumns - 1);
  const int cells = columnOrStepCells + rowCells;
  for (int j = 0; j < columnOrStepCells; ++j) d.cellPins.push_back(j < d.columnPins ? pinOf(j) : wxString());
  // Row pins are read from the last line cell backwards. With 8 column cells and 9 row cells, row
  // cell 0 reads key "16" and row cell 1 reads "15". The loop stops at rowCells even when rowPins
  // is larger.
  for (int k = 0; k < rowCells; ++k) d.cellPins.push_back(k < d.rowPins ? pinOf(cells - 1 - k) : wxString());
  return d;
}

std::vector<wxString> LedPinChoices(const std::vector<wxString>& packagePins,
                                    const std::vector<wxString>& usedKeyPins, bool generalStep,
                                    const std::vector<stPinPart>& held) {
  std::vector<wxString> choices;
  for (const wxString& pin : packagePins) {
    const auto used = std::find(usedKeyPins.begin(), usedKeyPins.end(), pin);
    // On a general step keypad only usedKeyPins' first pin is spared the key-pin filter. A held
    // pin is still dropped on the next line.
    const bool keptFirst = generalStep && used == usedKeyPins.begin();
    if (used != usedKeyPins.end() && !keptFirst) continue;
    if (FindPinPart(held, pin)) continue;
    choices.push_back(pin);
  }
  // The pins are sorted as strings, so "10" comes before "2".
  std::sort(choices.begin(), choices.end());
  return choices;
}

stLedReselect ReselectLedPin(const std::vector<wxString>& choices, const wxString& previous, bool ledTicked,
                             bool packageChanged, bool backlight, const stPinPart* holder) {
  stLedReselect r;
  // A previous pin that is still offered is kept as it is, with no notice and nothing cleared.
  if (!previous.empty() && Contains(choices, previous)) {
    r.selected = previous;
    return r;
  }
  // A ticked LED that never had a pin is left alone: nothing is selected, cleared or switched off.
  if (ledTicked && previous.empty()) return r;
  // A holder takes precedence over the generic reset notice. With no holder and no choices at all,
  // the pin is dropped without a notice.
  if (ledTicked && holder) {
    r.messageKey = backlight ? "IDS_RESET_BACKLIGHT_TAKEN" : "IDS_RESET_LED_TAKEN";
    r.messageArgs = {previous, DescribePinPart(*holder)};
  } else if (ledTicked && !choices.empty()) {
    r.messageKey = packageChanged ? (backlight ? "IDS_PACK_RESET_BACKLIGHT" : "IDS_PACK_RESET_LED")
                                  : (backlight ? "IDS_RESET_BACKLIGHT" : "IDS_RESET_LED");
    r.messageArgs = {previous};
  }
  // Every path that reaches here clears the pin. Only a ticked LED is also switched off; an
  // unticked one just loses its stale pin.
  r.clearLedPin = true;
  r.switchOff = ledTicked;
  return r;
}

stLedNotice RefusedLedPinNotice(const wxString& pin, const std::vector<wxString>& choices,
                                const std::vector<stPinPart>& held, const std::vector<wxString>& keyPins,
                                const wxString& package, bool backlight) {
  stLedNotice notice;
  // The checks run in order: another part holding the pin, then a key line, then absence from the
  // package. A pin that is both held and on a key line is reported as held.
  if (pin.empty() || ContainsPin(choices, pin)) return notice;
  const wxString taken = backlight ? "IDS_RESET_BACKLIGHT_TAKEN" : "IDS_RESET_LED_TAKEN";
  if (const stPinPart* holder = FindPinPart(held, pin)) {
    notice = {taken, {pin, DescribePinPart(*holder)}};
  } else if (ContainsPin(keyPins, pin)) {
    notice = {taken, {pin, GetLangText("IDS_PIN_PART_KEY_LINE")}};
  } else {
    notice = {backlight ? "IDS_BACKLIGHT_NOT_IN_PACKAGE" : "IDS_LED_NOT_IN_PACKAGE", {pin, package}};
  }
  return notice;
}

bool DevBoardModeOffered(bool general, const wxString& package, const wxString& mcu) {
  const wxString board = ReadChipRules(mcu).devBoardPackage;
  // A chip whose rules name no board package never offers the mode, even when package is empty
  // too.
  return general && !board.empty() && package == board;
}

bool DevBoardGuardApplies(int keyMode, const wxString& package, bool general) {
  // Unlike DevBoardModeOffered, the package here is the fixed "20SSOP", not one read from the
  // chip's rules.
  return keyMode == 1 && package == kDevBoardPackage && general;
}
