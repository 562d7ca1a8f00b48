/*
 * Works out which chip pins a remote project's circuit parts occupy, and words those parts for
 * display. ProjectPinParts loads the chip definition for the document's MCU and finds its package.
 * It then hands FindPinParts a stPinPartInput built from the document. FindPinParts collects parts
 * in a fixed order: IR output, then LCD parts for LCD remotes, then touch keys. Pins are matched
 * on whole "/"-parts of a pin's NameOutKey, and a lookup that finds no pin adds no part.
 */
#include "core/PinParts.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/ChipRules.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"

#include <wx/filename.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <string>

namespace {

// Each of these names is searched over every pin without regard to case, and every matching pin is
// added, not just the first.
const char* const kBiasNames[] = {"C1", "C2", "V1", "V2", "VLCD"};
constexpr int kTouchKeys = 8;

wxString OutKeyOf(const CPackage& package, int pin) {
  wxString onIc, outKey;
  package.GetPinNames(pin, onIc, outKey);
  return outKey;
}

// The NameOnIC half of GetPinNames, stored as stPinPart::pin.
wxString NameOf(const CPackage& package, int pin) {
  wxString onIc, outKey;
  package.GetPinNames(pin, onIc, outKey);
  return onIc;
}

void AddPart(const CPackage& package, int pin, PinPartKind kind, const wxString& label,
             std::vector<stPinPart>& out) {
  // A pin of -1 (the not-found result of FindPinWithNamePart) adds nothing.
  if (pin >= 0) out.push_back({NameOf(package, pin), kind, label});
}

void AddIrOutput(const CPackage& package, const stPinPartInput& input, std::vector<stPinPart>& out) {
  std::vector<int> drivers;
  package.FindPinsWithFeatures({kFeatureConfig}, drivers);
  // Only the first pin with the config feature is taken as the driver.
  if (!drivers.empty())
    AddPart(package, drivers.front(), PinPartKind::kIrOutput, input.remdrv ? "REMDRV" : "REM", out);
  // The document's REM pin is added as well, so a pin may appear twice when it is also the driver.
  if (IsLcdStandardRemote(input.remoteType))
    AddPart(package, FindPinWithNamePart(package, input.irOutputPin), PinPartKind::kIrOutput,
            ReadChipRules(input.mcu).remDriver ? "REMDRV" : "REM", out);
}

void AddLcdParts(const CPackage& package, const stPinPartInput& input, std::vector<stPinPart>& out) {
  if (input.crystal) {
    for (const char* name : {"XT1", "XT2"})
      AddPart(package, FindPinWithNamePart(package, name), PinPartKind::kCrystal, name, out);
  }
  std::vector<int> coms;
  package.FindPinsWithFeatures({kFeatureCOM}, coms);
  for (int pin : coms) {
    // A COM pin whose feature is not a CComSegFeature is labelled COM0.
    const auto* com = dynamic_cast<const CComSegFeature*>(package.GetPin(pin)->FindFeature(kFeatureCOM));
    AddPart(package, pin, PinPartKind::kLcdLine, wxString::Format("COM%d", com ? com->index : 0), out);
  }
  for (const auto& [line, pin] : input.segLines)
    AddPart(package, FindPinWithNamePart(package, pin), PinPartKind::kLcdLine, line, out);
  // Bias pins belong only to LCD standard remotes of the C type.
  if (!IsLcdStandardRemote(input.remoteType) || input.lcdRType) return;
  for (const char* name : kBiasNames) {
    for (int pin = 0; pin < package.GetPinCount(); ++pin)
      if (NameOutKeyHasPart(OutKeyOf(package, pin), name, true))
        AddPart(package, pin, PinPartKind::kLcdDriver, name, out);
  }
}

// The part of key at start equals wanted (as long as it).
bool SamePart(const std::wstring& key, size_t start, const std::wstring& wanted, bool ignoreCase) {
  // The caller has already checked that the part is wanted.size() long, so key[start + i] stays in
  // range.
  for (size_t i = 0; i < wanted.size(); ++i) {
    const wchar_t a = key[start + i], b = wanted[i];
    if (a != b && (!ignoreCase || wxTolower(a) != wxTolower(b))) return false;
  }
  return true;
}

}  // namespace

bool NameOutKeyHasPart(const wxString& nameOutKey, const wxString& name, bool ignoreCase) {
  if (name.empty()) return false;
  const std::wstring& key = nameOutKey.ToStdWstring();
  const std::wstring& wanted = name.ToStdWstring();
  for (size_t start = 0;;) {
    // When find returns npos, min clamps it to the key's end. For "PA10/SEG3", the first part ends
    // at 4, so "PA1" (length 3) fails and the next start is 5.
    const size_t end = std::min(key.find(L'/', start), key.size());
    if (end - start == wanted.size() && SamePart(key, start, wanted, ignoreCase)) return true;
    // The last part has been checked.
    if (end == key.size()) return false;
    start = end + 1;
  }
}

int FindPinWithNamePart(const CPackage& package, const wxString& name) {
  if (name.empty()) return -1;
  for (int pin = 0; pin < package.GetPinCount(); ++pin) {
    const CPin* info = package.GetPin(pin);
    // Compared with case, unlike the bias-pin search.
    if (info && NameOutKeyHasPart(info->nameOutKey, name)) return pin;
  }
  return -1;
}

std::vector<stPinPart> FindPinParts(const CPackage& package, const stPinPartInput& input) {
  std::vector<stPinPart> parts;
  AddIrOutput(package, input, parts);
  if (IsLcdRemote(input.remoteType)) AddLcdParts(package, input, parts);
  for (int key : input.touchKeys) {
    const wxString name = wxString::Format("KEY%d", key);
    AddPart(package, FindPinWithNamePart(package, name), PinPartKind::kTouchKey, name, parts);
  }
  return parts;
}

stPinPartInput PinPartInputOf(const CDocManage& doc) {
  stPinPartInput input;
  input.remoteType = doc.RemoteType;
  input.mcu = doc.GetMcuName();
  // Only the value 1 counts as driving through REMDRV.
  input.remdrv = doc.RemDrv == 1;
  input.irOutputPin = doc.RemPinText;
  input.crystal = doc.OtherSettings.SubOscillator == 1;
  input.lcdRType = doc.OtherSettings.LcdRType != 0;
  input.segLines = doc.SegMap;
  for (int key = 0; key < kTouchKeys; ++key)
    if (doc.TouchKey[key] != 0) input.touchKeys.push_back(key + 1);
  return input;
}

std::vector<stPinPart> ProjectPinParts(const CDocManage& doc) {
  const wxString mcu = doc.GetMcuName();
  if (mcu.empty()) return {};
  const wxString file =
      platform::FindPathNoCase(platform::JoinPath(g_App.GetIcFolder(doc.RemoteType), mcu + ".afg"));
  if (!wxFileName::FileExists(file)) return {};
  CChipInfo* chip = nullptr;
  // A failed load, or a null chip, gives no parts.
  if (!g_ChipList.GetChip(FrameworkKindOf(doc.RemoteType), mcu, chip, file) || !chip) return {};
  const CPackage* package = chip->FindPackage(doc.GetPackageName());
  return package ? FindPinParts(*package, PinPartInputOf(doc)) : std::vector<stPinPart>();
}

const stPinPart* FindPinPart(const std::vector<stPinPart>& parts, const wxString& pin) {
  for (const stPinPart& part : parts)
    if (!pin.empty() && part.pin.CmpNoCase(pin) == 0) return &part;
  return nullptr;
}

wxString DescribePinPart(const stPinPart& part) {
  // Defaults to the IR output text, which kIrOutput keeps.
  const char* key = "IDS_PIN_PART_IR_OUTPUT";
  switch (part.kind) {
    case PinPartKind::kIrOutput: break;
    case PinPartKind::kCrystal: key = "IDS_PIN_PART_CRYSTAL"; break;
    case PinPartKind::kLcdDriver: key = "IDS_PIN_PART_LCD_DRIVER"; break;
    case PinPartKind::kLcdLine: key = "IDS_PIN_PART_LCD_LINE"; break;
    case PinPartKind::kTouchKey: key = "IDS_PIN_PART_TOUCH_KEY"; break;
  }
  const wxString text = GetLangText(key);
  // The label follows after a space; with no label, only the text is returned.
  return part.label.empty() ? text : text + " " + part.label;
}

wxString LedPartName(int remoteType) {
  // An LCD remote names it the backlight.
  return GetLangText(IsLcdRemote(remoteType) ? "IDS_BACK_LIGHT" : "LED");
}
