/*
 * Builds test combinations for general-remote firmware. It scans the general chip definitions,
 * turns each chip package into an offer of key-line, LED and IR-driver pins, and lays those pins
 * out as remotes of each keypad kind at a least or most extent. Each entry point that reads
 * definitions first creates a testsupport::ProgramState and calls UseSourceInstall. DriverPinOf
 * writes into the global g_DocManage, so offers are built one after another, never together.
 * Standard protocols are read by position, and any whose details can't be read is skipped.
 */
#include "Combinations.h"

#include "ProgramSetup.h"
#include "ProgramState.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "keys/KeyChipDefaults.h"
#include "keys/KeyConfigModel.h"
#include "keys/KeyPins.h"
#include "keys/PinPickerModel.h"
#include "keys/PinRules.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "protocol/StandardProtocol.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <filesystem>

namespace fw {

namespace {

namespace fs = std::filesystem;

// Number of touch keys a Most remote uses; a least remote uses key 1 only.
constexpr int kTouchKeys = 8;
// Cap on columns and on rows of a matrix keypad at Most extent.
constexpr int kMatrixLimit = 8;
// Cap on step-keypad lines at Most extent.
constexpr int kStepLimit = 16;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }
wxString Wide(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

std::vector<std::string> Utf8List(const std::vector<wxString>& texts) {
  std::vector<std::string> out;
  for (const wxString& text : texts) out.push_back(Utf8(text));
  return out;
}

std::vector<wxString> WideList(const std::vector<std::string>& texts) {
  std::vector<wxString> out;
  for (const std::string& text : texts) out.push_back(Wide(text));
  return out;
}

// Chip names are the stems of the .ini files in the general IC folder, sorted so offers come out
// in a stable order; other files and subfolders are ignored.
std::vector<std::string> GeneralChips() {
  std::vector<std::string> chips;
  for (const auto& entry : fs::directory_iterator(platform::ToFsPath(g_App.GetIcFolder(kRemoteGeneral)))) {
    if (entry.is_regular_file() && entry.path().extension() == ".ini")
      chips.push_back(entry.path().stem().string());
  }
  std::sort(chips.begin(), chips.end());
  return chips;
}

// What the key page holds back on a general remote of the chip and package
// with no touch key in use: the IR driver's pin (either driver), the chip's rules.
std::vector<stPinPart> GeneralHeldPins(const std::string& chip, const std::string& package) {
  // A local document is used here so the held-pin query leaves g_DocManage untouched.
  CDocManage doc;
  doc.RemoteType = kRemoteGeneral;
  doc.McuName = Wide(chip);
  doc.PackageName = Wide(package);
  return DocHeldPins(doc);
}

// The package's pin that the chip definition marks as the IR output's (the REM pin).
std::string DriverPinOf(const CPinPickerModel& picker, const std::string& chip, const std::string& package) {
  // Unlike GeneralHeldPins, this loads the chip through the shared g_DocManage, whose fields stay
  // set after the call.
  CDocManage& doc = g_DocManage;
  doc.RemoteType = kRemoteGeneral;
  doc.McuName = Wide(chip);
  doc.PackageName = Wide(package);
  if (!doc.LoadChip()) return std::string();
  const CPackage* found = g_CurChipInfo->FindPackage(doc.PackageName);
  std::vector<int> pins;
  found->FindPinsWithFeatures({kFeatureConfig}, pins);
  if (pins.empty()) return std::string();
  // The REM pin's output name may list several names split by '/'; the first that the picker knows
  // is returned, else an empty string.
  for (const wxString& part : wxSplit(found->GetPin(pins.front())->nameOutKey, '/', '\0'))
    if (picker.FindPin(part) >= 0) return Utf8(part);
  return std::string();
}

stPackageOffer OfferOf(const CPinPickerModel& picker, const wxString& chipIni, const std::string& chip,
                       const std::string& package) {
  stPackageOffer offer;
  offer.chip = chip;
  offer.package = package;
  offer.touch = IsTouchChip(Wide(chip));
  const wxString name = Wide(package);
  const std::vector<stPinPart> held = GeneralHeldPins(chip, package);
  // Touch chips get no key-line pins; other chips offer each package pin that the key page doesn't
  // hold back.
  if (!offer.touch) {
    for (const stPickerPin& pin : picker.Pins())
      if (picker.PackageHasPin(name, pin.name) && !FindPinPart(held, pin.name))
        offer.keyLinePins.push_back(Utf8(pin.name));
  }
  // LED choices here assume no key pins are taken yet and a non-step keypad.
  offer.ledPins = Utf8List(LedPinChoices(picker.GetPackagePins(name), {}, false, held));
  offer.remPin = DriverPinOf(picker, chip, package);
  offer.remDrvDefault = ChipDriverIsRemdrv(chipIni, name);
  offer.remOffered = ChipOffersRemPin(Wide(chip));
  return offer;
}

std::vector<std::string> Without(std::vector<std::string> pins, const std::string& pin) {
  // Removes every copy of the pin, not just the first.
  pins.erase(std::remove(pins.begin(), pins.end(), pin), pins.end());
  return pins;
}

std::vector<std::string> Take(std::vector<std::string>& pins, std::size_t count) {
  // Clamping lets callers ask for more pins than remain; e.g. Take on 3 pins with count 16 returns
  // all 3 and leaves the list empty.
  count = std::min(count, pins.size());
  std::vector<std::string> taken(pins.begin(), pins.begin() + static_cast<long>(count));
  pins.erase(pins.begin(), pins.begin() + static_cast<long>(count));
  return taken;
}

void PlaceLines(stGeneralRemote& remote, std::vector<std::string> pins, Extent extent) {
  const bool most = extent == Extent::Most;
  switch (remote.keypad) {
    case Keypad::Step: remote.lines = Take(pins, most ? kStepLimit : 1); break;
    case Keypad::Matrix: {
      // At Most, one pin is kept back for a row; e.g. 5 pins give 4 columns and 1 row, and no pins
      // give none of either.
      const std::size_t columns =
          most ? std::min<std::size_t>(kMatrixLimit, pins.empty() ? 0 : pins.size() - 1) : 1;
      remote.columns = Take(pins, columns);
      remote.rows = Take(pins, most ? kMatrixLimit : 1);
      break;
    }
    case Keypad::MatrixWithVss:
      // At least extent this keypad gets one column and no rows; at Most it takes up to 8 columns,
      // then up to 8 rows from what is left.
      remote.columns = Take(pins, most ? kMatrixLimit : 1);
      if (most) remote.rows = Take(pins, kMatrixLimit);
      break;
    case Keypad::Touch:
      // Touch keys are numbered from 1 and need no pins.
      for (int key = 1; key <= (most ? kTouchKeys : 1); ++key) remote.touchKeys.push_back(key);
      break;
  }
}

}  // namespace

std::vector<stPackageOffer> GeneralPackageOffers() {
  testsupport::ProgramState state;
  CBoxLog boxes;
  UseSourceInstall();
  std::vector<stPackageOffer> offers;
  for (const std::string& chip : GeneralChips()) {
    const wxString chipIni = KeyChipIniPath(g_App.GetIcFolder(kRemoteGeneral), Wide(chip));
    CPinPickerModel picker;
    picker.LoadPins(chipIni);
    picker.LoadPackages(chipIni);
    // Offers follow sorted chip order, then the picker's package order within each chip.
    for (const wxString& package : picker.PackageNames())
      offers.push_back(OfferOf(picker, chipIni, chip, Utf8(package)));
  }
  return offers;
}

std::vector<stStandardProtocol> StandardProtocols() {
  testsupport::ProgramState state;
  UseSourceInstall();
  const standard::CStandardDefinitions definitions(standard::CStandardDefinitions::PathFor(kRemoteGeneral));
  std::vector<stStandardProtocol> protocols;
  const std::vector<wxString> names = definitions.ReadProtocolNames();
  for (std::size_t number = 0; number < names.size(); ++number) {
    standard::stProtocolDetails details;
    // Protocols are looked up by index, so names and details must stay in the same order.
    if (!definitions.ReadDetails(StandardProtocolAt(static_cast<int>(number)), details)) continue;
    stStandardProtocol protocol{Utf8(names[number]),
                                static_cast<int>(ParseNumber(details.freqText)),
                                details.addressBits,
                                details.commandBits,
                                {}};
    for (const standard::stDuty& duty : details.duties) protocol.duties.push_back(duty.number);
    protocols.push_back(protocol);
  }
  return protocols;
}

std::vector<std::string> LedPinsFor(const stPackageOffer& offer, Keypad keypad,
                                    const std::vector<std::string>& keyPins) {
  testsupport::ProgramState state;
  UseSourceInstall();
  const wxString chipIni = KeyChipIniPath(g_App.GetIcFolder(kRemoteGeneral), Wide(offer.chip));
  CPinPickerModel picker;
  picker.LoadPins(chipIni);
  picker.LoadPackages(chipIni);
  // Unlike OfferOf, the chosen key pins are passed in, and the step flag is set only for a step
  // keypad.
  return Utf8List(LedPinChoices(picker.GetPackagePins(Wide(offer.package)), WideList(keyPins),
                                keypad == Keypad::Step, GeneralHeldPins(offer.chip, offer.package)));
}

stGeneralRemote RemoteOn(const stPackageOffer& offer, Keypad keypad, Extent extent, bool led) {
  stGeneralRemote remote;
  remote.chip = offer.chip;
  remote.package = offer.package;
  remote.keypad = keypad;
  remote.remDrv = offer.remDrvDefault;
  std::vector<std::string> pins = offer.keyLinePins;
  if (led) {
    const std::vector<std::string>& choices = offer.ledPins;
    if (!choices.empty()) {
      remote.led = true;
      // The last LED choice is taken and removed from the key-line pins so it is never also a key
      // line; with no choices, remote.led is left as it was.
      remote.ledPin = choices.back();
      pins = Without(pins, remote.ledPin);
    }
  }
  PlaceLines(remote, pins, extent);
  // Codes are made for 8 command bits whatever the protocol.
  remote.codes = DistinctCodes(KeyCount(remote), 8);
  return remote;
}

std::vector<int> DistinctCodes(int keys, int commandBits) {
  // Bits above 8 are capped; span is the count of nonzero codes, e.g. 8 bits give 255.
  const int span = (1 << std::min(commandBits, 8)) - 1;
  std::vector<int> codes;
  // Codes cycle 1..span and never use 0; with span 255, key 254 gets 255 and key 255 wraps to 1.
  for (int key = 0; key < keys; ++key) codes.push_back(1 + key % span);
  return codes;
}

}  // namespace fw
