/*
 * Finds the package pins of the diagram's key lines and function lines, turns them into an ordered
 * list of marks, and then into label text per pin and connector. Data flows from KeyPinLabels and
 * FindFunctionPins into PlanChipMarks, then into LabelsByConnector. The order PlanChipMarks builds
 * decides which mark owns a pin's first connector. Pin lookup always goes through FindPinWithPart,
 * so a name must match a whole "/"-part of a pin's name.
 */
#include "diagram/ChipPins.h"

#include "core/ChipDefinition.h"
#include "core/ChipRules.h"
#include "core/PinParts.h"

#include <algorithm>

namespace diagram {

namespace {

const char* const kBiasNames[] = {"C1", "C2", "V1", "V2", "VLCD"};

wxString OutKeyOf(const CPackage& package, int pin) {
  wxString onIc, outKey;
  package.GetPinNames(pin, onIc, outKey);
  return outKey;
}

wxString PortAt(const stKeyPorts& keys, int index) {
  // An index out of range gives an empty name, which FindPinWithPart answers with -1, so that line
  // gets no label.
  return index >= 0 && index < static_cast<int>(keys.ports.size()) ? keys.ports[index] : wxString();
}

// The labels "<prefix><n>" of the ports [first, first + count), numbered over
// the pins found; ports named "VSS" are skipped when skipVss is set.
void LabelPorts(const CPackage& package, const stKeyPorts& keys, int first, int count, const char* prefix,
                bool skipVss, std::vector<stPinLabel>& out) {
  int number = 0;
  for (int i = first; i < first + count; ++i) {
    const wxString port = PortAt(keys, i);
    // VSS is skipped before numbering, so the rows after it keep consecutive numbers.
    if (skipVss && port.CmpNoCase("VSS") == 0) continue;
    const int pin = FindPinWithPart(package, port);
    if (pin < 0) continue;
    // The number grows only when a pin is found: ports PA0, PX9 (no pin), PA2 give COL0 and COL1.
    // With no prefix, the port name itself is the label.
    out.push_back({pin, prefix ? wxString::Format("%s%d", prefix, number++) : port});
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
    // An unwired COM line is looked up by its own name "COM<i>". Every COM line goes into lcdLines
    // even without a pin, but comLabels counts only the pins found.
    const int pin = FindPinWithPart(package, wired.empty() ? key : wired);
    if (pin < 0) continue;
    out.marked.push_back({pin, wxString::Format("CM%d", i)});
    ++out.comLabels;
  }
  int wiredSegs = 0;
  for (int j = 0; j < input.segCount; ++j) {
    const wxString wired = LcdPinOf(input, wxString::Format("SEG%d", j));
    if (wired.empty()) continue;
    out.lcdLines.push_back({false, wiredSegs++, wired});
    const int pin = FindPinWithPart(package, wired);
    if (pin < 0) continue;
    out.marked.push_back({pin, wxString::Format("SG%d", out.segLabels++)});
  }
  if (IsLcdStandardRemote(input.lcdMode)) {
    const int rem = FindPinWithPart(package, input.irOutputPin);
    if (rem >= 0) out.marked.push_back({rem, ReadChipRules(input.mcu).remDriver ? "REMDRV" : "REM"});
    for (const char* name : kBiasNames) {
      // When lcdRType is set, no bias name is searched at all. Otherwise each name marks every pin
      // whose name has it as a part, case ignored.
      if (input.lcdRType) break;
      for (int pin = 0; pin < package.GetPinCount(); ++pin) {
        if (HasNamePart(OutKeyOf(package, pin), name, true)) out.marked.push_back({pin, name});
      }
    }
  }
  if (!input.crystal) return;
  // The pointer chooses both the name and the field to fill; a crystal pin that is not found stays
  // -1 and is not marked.
  for (int* found : {&out.xt1Pin, &out.xt2Pin}) {
    const wxString name = found == &out.xt1Pin ? "XT1" : "XT2";
    *found = FindPinWithPart(package, name);
    if (*found >= 0) out.marked.push_back({*found, name});
  }
}

}  // namespace

bool HasNamePart(const wxString& nameOutKey, const wxString& name, bool ignoreCase) {
  return NameOutKeyHasPart(nameOutKey, name, ignoreCase);
}

int FindPinWithPart(const CPackage& package, const wxString& name) {
  return FindPinWithNamePart(package, name);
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
  if (IsLcdRemote(input.lcdMode)) FindLcdPins(package, input, out);
  if (input.ledOn) out.ledPin = FindPinWithPart(package, input.ledPin);
  // ledPin stays -1 unless ledOn is set and the pin is found, so the LED mark, when added, is
  // always the last.
  if (out.ledPin >= 0) out.marked.push_back({out.ledPin, LedPartName(input.lcdMode)});
  return out;
}

std::vector<stPinMark> PlanChipMarks(const CPackage& package, bool remdrv,
                                     const std::vector<stPinLabel>& keyLabels,
                                     const stFunctionPins& functions) {
  std::vector<stPinMark> marks;
  std::vector<int> pins;
  package.FindPinsWithFeatures({kFeatureVDD}, pins);
  for (int pin : pins) {
    const CPin* info = package.GetPin(pin);
    // A pin with no pin object gets an empty supply label.
    marks.push_back({pin, 2, info ? info->GetUsageValue(17) : wxString()});
  }
  package.FindPinsWithFeatures({kFeatureVSS}, pins);
  for (int pin : pins) marks.push_back({pin, 3, wxString()});
  package.FindPinsWithFeatures({kFeatureICP}, pins);
  for (int pin : pins) marks.push_back({pin, 1, wxString()});
  // A connector that a pin already has with the same label is not drawn
  // twice, and a programming pin's connector, which has no label, takes the
  // first label of the pin's use: one connector for each use.
  const auto add = [&marks](const stPinLabel& label) {
    const auto own = std::find_if(marks.begin(), marks.end(), [&label](const stPinMark& mark) {
      // Only an arrow mark (kind 1) on the same pin can absorb the label, and only one with the
      // same label or none; bar and ground marks always stay unlabelled.
      return mark.pin == label.pin && mark.kind == 1 && (mark.label.empty() || mark.label == label.text);
    });
    if (own == marks.end())
      marks.push_back({label.pin, 1, label.text});
    else if (own->label.empty())
      own->label = label.text;
  };
  package.FindPinsWithFeatures({kFeatureConfig}, pins);
  // Only the first config pin gets the driver mark.
  if (!pins.empty()) add({pins.front(), remdrv ? "REMDRV" : "REM"});
  for (const stPinLabel& label : keyLabels) add(label);
  for (const stPinLabel& label : functions.marked) add(label);
  return marks;
}

std::vector<stPinLabels> LabelsByConnector(const std::vector<stPinMark>& marks, int pinCount) {
  // A negative pinCount gives an empty result, so every mark is then skipped.
  std::vector<stPinLabels> labels(static_cast<std::size_t>(std::max(0, pinCount)));
  std::vector<int> seen(labels.size(), 0);
  for (const stPinMark& mark : marks) {
    if (mark.pin < 0 || mark.pin >= pinCount) continue;
    stPinLabels& pin = labels[static_cast<std::size_t>(mark.pin)];
    // seen counts every mark of the pin, unlabelled ones too, so a VDD bar with no label still
    // claims the own connector and the pin's later labels go to the linked one.
    wxString& text = seen[static_cast<std::size_t>(mark.pin)]++ == 0 ? pin.own : pin.linked;
    // Repeats are checked by whole part: with own "KEY1/COL0", a later "COL0" is dropped.
    if (mark.label.empty() || HasNamePart(pin.own, mark.label) || HasNamePart(pin.linked, mark.label))
      continue;
    // Labels on one connector are joined: "COL0" and then "CM1" give "COL0/CM1".
    text = text.empty() ? mark.label : text + "/" + mark.label;
  }
  return labels;
}

}  // namespace diagram
