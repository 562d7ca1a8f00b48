#include "diagram/ChipPins.h"

#include "core/ChipModel.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace diagram {

namespace {

const char* const kLedLabel = "LED output";
const char* const kBiasNames[] = {"C1", "C2", "V1", "V2", "VLCD"};

wxString OutKeyOf(const CPackage& package, int pin) {
  wxString onIc, outKey;
  package.GetPinNames(pin, onIc, outKey);
  return outKey;
}

wxString PortAt(const stKeyPorts& keys, int index) {
  return index >= 0 && index < static_cast<int>(keys.ports.size()) ? keys.ports[index] : wxString();
}

// The labels "<prefix><n>" of the ports [first, first + count), numbered over
// the pins found; ports named "VSS" are skipped when skipVss is set.
void LabelPorts(const CPackage& package, const stKeyPorts& keys, int first, int count, const char* prefix,
                bool skipVss, std::vector<stPinLabel>& out) {
  int number = 0;
  for (int i = first; i < first + count; ++i) {
    const wxString port = PortAt(keys, i);
    if (skipVss && port.CmpNoCase("VSS") == 0) continue;
    const int pin = FindPinWithPart(package, port);
    if (pin < 0) continue;
    out.push_back({pin, prefix ? wxString::Format("%s%d", prefix, number++) : port, kStandardLabel});
  }
}

wxString LcdPinOf(const stFunctionPinInput& input, const wxString& key) {
  const auto found = input.lcdPins.find(key);
  return found == input.lcdPins.end() ? wxString() : found->second;
}

void FindLcdPins(const CPackage& package, const stFunctionPinInput& input, stFunctionPins& out) {
  for (int i = 0; i < input.comCount; ++i) {
    const wxString key = wxString::Format("COM%d", i);
    const wxString wired = LcdPinOf(input, key);
    out.lcdLines.push_back({true, i, wired});
    const int pin = FindPinWithPart(package, wired.empty() ? key : wired);
    if (pin < 0) continue;
    out.labels.push_back({pin, wxString::Format("CM%d", i), kStandardLabel});
    out.marked.push_back(pin);
    ++out.comLabels;
  }
  int wiredSegs = 0;
  for (int j = 0; j < input.segCount; ++j) {
    const wxString wired = LcdPinOf(input, wxString::Format("SEG%d", j));
    if (wired.empty()) continue;
    out.lcdLines.push_back({false, wiredSegs++, wired});
    const int pin = FindPinWithPart(package, wired);
    if (pin < 0) continue;
    out.labels.push_back({pin, wxString::Format("SG%d", out.segLabels++), kStandardLabel});
    out.marked.push_back(pin);
  }
  if (input.lcdMode == 2) {
    const int rem = FindPinWithPart(package, input.irOutputPin);
    if (rem >= 0) {
      out.labels.push_back({rem, input.mcu == "QK37A0660" ? "REMDRV" : "REM", kStandardLabel});
      out.marked.push_back(rem);
    }
    for (const char* name : kBiasNames) {
      if (input.lcdRType) break;
      for (int pin = 0; pin < package.GetPinCount(); ++pin) {
        if (!HasNamePart(OutKeyOf(package, pin), name, true)) continue;
        out.labels.push_back({pin, name, kStandardLabel});
        out.marked.push_back(pin);
      }
    }
  }
  if (!input.crystal) return;
  for (int* found : {&out.xt1Pin, &out.xt2Pin}) {
    const wxString name = found == &out.xt1Pin ? "XT1" : "XT2";
    *found = FindPinWithPart(package, name);
    if (*found < 0) continue;
    out.labels.push_back({*found, name, kStandardLabel});
    out.marked.push_back(*found);
  }
}

}  // namespace

bool HasNamePart(const wxString& nameOutKey, const wxString& name, bool ignoreCase) {
  if (name.empty()) return false;
  wxStringTokenizer parts(nameOutKey, "/", wxTOKEN_RET_EMPTY_ALL);
  while (parts.HasMoreTokens()) {
    const wxString part = parts.GetNextToken();
    if (ignoreCase ? part.CmpNoCase(name) == 0 : part == name) return true;
  }
  return false;
}

int FindPinWithPart(const CPackage& package, const wxString& name) {
  if (name.empty()) return -1;
  for (int pin = 0; pin < package.GetPinCount(); ++pin)
    if (HasNamePart(OutKeyOf(package, pin), name)) return pin;
  return -1;
}

std::vector<stPinLabel> KeyPinLabels(const CPackage& package, const stKeyPorts& keys) {
  std::vector<stPinLabel> labels;
  if (keys.touch) {
    LabelPorts(package, keys, 0, keys.touchKeys, nullptr, false, labels);
  } else if (keys.matrix) {
    LabelPorts(package, keys, 0, keys.columns, "COL", false, labels);
    LabelPorts(package, keys, keys.columns, keys.rows, "ROW", true, labels);
  } else {
    LabelPorts(package, keys, 0, keys.directLines, "KEY", false, labels);
  }
  return labels;
}

stFunctionPins FindFunctionPins(const CPackage& package, const stFunctionPinInput& input) {
  stFunctionPins out;
  if (input.ledOn) out.ledPin = FindPinWithPart(package, input.ledPin);
  if (out.ledPin >= 0) out.labels.push_back({out.ledPin, kLedLabel, kStandardLabel});
  if (input.lcdMode == 1 || input.lcdMode == 2) FindLcdPins(package, input, out);
  if (out.ledPin >= 0) out.marked.push_back(out.ledPin);
  return out;
}

stChipMarks PlanChipMarks(const CPackage& package, const stPackageSides& sides,
                          const std::vector<stPinLabel>& keyLabels, const stFunctionPins& functions) {
  stChipMarks plan;
  std::vector<int> pins;
  const std::pair<int, int> features[] = {{kFeatureVDD, 2}, {kFeatureVSS, 3}, {kFeatureICP, 1}};
  for (const auto& [feature, kind] : features) {
    package.FindPinsWithFeatures({feature}, pins);
    for (int pin : pins) plan.marks.push_back({pin, kind});
  }
  package.FindPinsWithFeatures({kFeatureConfig}, pins);
  if (!pins.empty()) plan.marks.push_back({pins.front(), 1});
  for (const stPinLabel& label : keyLabels) plan.marks.push_back({label.pin, 1});
  const std::vector<int>& marked = functions.marked;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    const int pin = marked[i];
    const bool linked = std::any_of(plan.marks.begin(), plan.marks.end(),
                                    [pin](const stPinMark& mark) { return mark.pin == pin; });
    plan.marks.push_back({pin, 1});
    if (!linked) continue;
    const int slot = PinSlotOf(pin, sides);
    if (i + 1 == marked.size() && pin == functions.ledPin)
      plan.ledSlot = slot;  // the LED is marked last
    else if (pin == functions.xt1Pin)
      plan.xt1Slot = slot;
    else if (pin == functions.xt2Pin)
      plan.xt2Slot = slot;
  }
  return plan;
}

std::vector<stPinLabel> PlacedFunctionLabels(const stFunctionPins& functions, const stChipMarks& marks) {
  std::vector<stPinLabel> labels = functions.labels;
  for (stPinLabel& label : labels) {
    if (label.text == kLedLabel)
      label.variant = marks.ledSlot;
    else if (label.text == "XT1")
      label.variant = marks.xt1Slot;
    else if (label.text == "XT2")
      label.variant = marks.xt2Slot;
  }
  return labels;
}

}  // namespace diagram
