/*
 * Moves the carrier page's values between the page state (stPageValues), the project file's
 * [Custom] section, the document and the macro table, and validates the page. ValueOf maps each
 * field to the value kind AddMacro and SaveCustomSection expect. The load, save, macro and check
 * loops walk kDefinitions in order and read each P<n> definition for its macro name, range or
 * list. StorePageValues writes the page into the document, StoredPageValues rebuilds the page from
 * it, and CheckPage reports the first problem it finds.
 */
#include "protocol/ModulationValues.h"

#include "core/DocSections.h"
#include "core/MaskLogic.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"

namespace modulation {

namespace {

const wxString kCustomSection = projectfile::section::kCustom;

}  // namespace

wxString stPageValues::Text(Field field) const {
  const auto found = inputs.find(field);
  // A field that is not in the map reads as empty text, and Checked reads it as false.
  return found == inputs.end() ? wxString() : found->second.text;
}

bool stPageValues::Checked(Field field) const {
  const auto found = checks.find(field);
  return found != checks.end() && found->second;
}

stParamValue ValueOf(const stPageValues& values, Field field) {
  stParamValue value;
  value.field = field;
  // Boot length is a static text, the twelve inputs are edits, duty is the combo, and every other
  // field (kBootOn, kPdm, …) is a button.
  if (field == Field::kBootLength) {
    value.kind = stParamValue::kStatic;
    value.text = values.bootLength;
  } else if (IsInputField(field)) {
    value.kind = stParamValue::kEdit;
    value.text = values.Text(field);
  } else if (field == Field::kDuty) {
    value.kind = stParamValue::kCombo;
    value.text = values.duty;
    value.itemValue = values.dutyValue;
  } else {
    value.kind = stParamValue::kButton;
    value.checked = values.Checked(field);
  }
  return value;
}

namespace {

// Whether the page can show a value read from [Custom]: a duty of the list,
// a modulation or boot-code kind it has a radio button for, an input's text
// the input could hold as typed. Values out of an input's range are shown,
// marked.
bool CouldShowStoredValue(Field field, const stParamDefinition& definition, const wxString& text) {
  // With no item list any duty is accepted; otherwise the label must match an item, ignoring case.
  if (field == Field::kDuty) return definition.items.empty() || FindItemIndex(definition.items, text) >= 0;
  // Only kinds 0 and 1 have radio buttons, so "2" is rejected. The same low byte is what
  // StoreCustomValue keeps.
  if (field == Field::kManchester || field == Field::kBootManchester) return (ParseNumber(text) & 0xFF) <= 1;
  // Check boxes are always accepted.
  return !IsInputField(field) || MaskedInputCouldHold(text, definition.format, definition.templ);
}

}  // namespace

bool LoadCustomSection(const CProjectFile& file, const CParamDefinitions& definitions, CDocManage& doc) {
  for (int n = 0; n < kDefinitionCount; ++n) {
    stParamDefinition definition;
    // A missing definition stops the load with false, but values already stored stay in the
    // document.
    if (!definitions.Read(n, definition)) return false;
    const wxString text = file.ReadText(kCustomSection, definition.name);
    // An empty stored value leaves the document's value as it was.
    if (text.empty()) continue;
    if (CouldShowStoredValue(kDefinitions[n].field, definition, text))
      StoreCustomValue(doc, kDefinitions[n].field, text);
    else
      readlimits::NoteCutValue(file.Path(), kCustomSection, definition.name);
  }
  return true;
}

bool SaveCustomSection(const CProjectFile& file, const CParamDefinitions& definitions,
                       const stPageValues& values) {
  for (int n = 0; n < kDefinitionCount; ++n) {
    stParamDefinition definition;
    // A missing definition ends the loop, and the save still returns true.
    if (!definitions.Read(n, definition)) break;
    const stParamValue value = ValueOf(values, kDefinitions[n].field);
    const wxString text =
        value.kind == stParamValue::kButton ? wxString(value.checked ? "1" : "0") : value.text;
    // The first failed write returns false, and the keys already written stay written.
    if (!file.WriteText(kCustomSection, definition.name, text)) return false;
  }
  return true;
}

namespace {

void StoreBootCode(const stPageValues& values, CDocManage& doc) {
  doc.LeadCodeOn = values.Checked(Field::kBootOn) ? 1 : 0;
  doc.BootCodeKind = values.Checked(Field::kBootManchester) ? 1 : 0;
  // Only the chosen boot kind's values are written; the other kind's fields keep what the document
  // held.
  if (doc.BootCodeKind == 1) {
    WriteSectionField(doc, &ModulationSection::bootContent, values.Text(Field::kBootContent));
    // The bit count follows the typed content's length.
    doc.BootDataBits = static_cast<std::uint8_t>(values.Text(Field::kBootContent).length());
  } else {
    WriteSectionField(doc, &ModulationSection::bootSpace, values.Text(Field::kBootSpace));
    WriteSectionField(doc, &ModulationSection::bootMark, values.Text(Field::kBootMark));
  }
}

void StoreBitTimes(const stPageValues& values, CDocManage& doc) {
  if (doc.ModulationKind == 1) {
    WriteSectionField(doc, &ModulationSection::halfBitMark, values.Text(Field::kHalfBit));
    WriteSectionField(doc, &ModulationSection::halfBitSpace, values.Text(Field::kHalfBit));
    // MarkAfter is the inverse of markFirst: mark first stores 0.
    doc.MarkAfter = values.markFirst ? 0 : 1;
  } else {
    WriteSectionField(doc, &ModulationSection::bit0Space, values.Text(Field::kBit0Space));
    WriteSectionField(doc, &ModulationSection::bit0Mark, values.Text(Field::kBit0Mark));
    WriteSectionField(doc, &ModulationSection::bit1Space, values.Text(Field::kBit1Space));
    WriteSectionField(doc, &ModulationSection::bit1Mark, values.Text(Field::kBit1Mark));
  }
}

void StoreRepeatCode(const stPageValues& values, CDocManage& doc) {
  doc.RepeatCodeOn = values.Checked(Field::kRepeatOn) ? 1 : 0;
  // With repeat off, the repeat times and RepeatKind keep their old values.
  if (!doc.RepeatCodeOn) return;
  WriteSectionField(doc, &ModulationSection::repeatPeriod, values.Text(Field::kRepeatPeriod));
  if (values.Checked(Field::kRepeatAgc)) {
    doc.RepeatKind = 1;
    WriteSectionField(doc, &ModulationSection::repeatSpace, values.Text(Field::kRepeatSpace));
    WriteSectionField(doc, &ModulationSection::repeatMark, values.Text(Field::kRepeatMark));
  }
  // These checks override one another in order, so Whole (4) beats Data (2) and AGC (1). With none
  // checked, the kind stays as it was.
  if (values.Checked(Field::kRepeatData)) doc.RepeatKind = 2;
  if (values.Checked(Field::kRepeatWhole)) doc.RepeatKind = 4;
}

}  // namespace

void StorePageValues(const stPageValues& values, CDocManage& doc) {
  WriteSectionField(doc, &ModulationSection::frequency, values.Text(Field::kFrequency));
  // Duty is written only when a list item is selected.
  if (values.dutySelected) WriteSectionField(doc, &ModulationSection::duty, values.duty);
  // ModulationKind must be set before StoreBitTimes, which reads it to choose between the half bit
  // and the four bit times.
  doc.ModulationKind = values.Checked(Field::kManchester) ? 1 : 0;
  StoreBootCode(values, doc);
  StoreBitTimes(values, doc);
  StoreRepeatCode(values, doc);
}

void FillMacroTable(const CParamDefinitions& definitions, const stPageValues& values, CStringMap& table) {
  for (int n = 0; n < kDefinitionCount; ++n) {
    stParamDefinition definition;
    if (!definitions.Read(n, definition)) return;
    AddMacro(table, definition, ValueOf(values, kDefinitions[n].field));
  }
}

stPageValues StoredPageValues(const CDocManage& doc, const CParamDefinitions& definitions) {
  stPageValues values;
  const bool pdm = doc.ModulationKind == 0;
  const bool boot = doc.LeadCodeOn != 0;
  const bool bootData = doc.BootCodeKind == 1;
  const bool repeat = doc.RepeatCodeOn != 0;
  // An AGC burst repeat exists only behind an AGC burst boot code.
  const bool repeatAgc = doc.RepeatKind == 1 && boot && !bootData;
  const ModulationSection section = ReadSection<ModulationSection>(doc);
  const auto put = [&](Field field, wxString ModulationSection::*text, bool shown, bool active) {
    // A hidden input gets empty text. Here shown and active are always passed the same value.
    values.inputs[field] = {shown ? section.*text : wxString(), active};
  };
  using S = ModulationSection;
  put(Field::kFrequency, &S::frequency, true, true);
  put(Field::kBootContent, &S::bootContent, boot && bootData, boot && bootData);
  put(Field::kBootMark, &S::bootMark, boot && !bootData, boot && !bootData);
  put(Field::kBootSpace, &S::bootSpace, boot && !bootData, boot && !bootData);
  // The half-bit input shows halfBitMark, which StoreBitTimes writes equal to halfBitSpace.
  put(Field::kHalfBit, &S::halfBitMark, !pdm, !pdm);
  put(Field::kBit0Mark, &S::bit0Mark, pdm, pdm);
  put(Field::kBit0Space, &S::bit0Space, pdm, pdm);
  put(Field::kBit1Mark, &S::bit1Mark, pdm, pdm);
  put(Field::kBit1Space, &S::bit1Space, pdm, pdm);
  put(Field::kRepeatPeriod, &S::repeatPeriod, repeat, repeat);
  put(Field::kRepeatMark, &S::repeatMark, repeat && repeatAgc, repeat && repeatAgc);
  put(Field::kRepeatSpace, &S::repeatSpace, repeat && repeatAgc, repeat && repeatAgc);
  // Kind 1 without an AGC boot code is not an AGC repeat, so the page shows it as Data, the same
  // as kinds 0 and 2.
  values.checks = {{Field::kPdm, pdm},
                   {Field::kManchester, !pdm},
                   {Field::kBootOn, boot},
                   {Field::kBootAgc, !bootData},
                   {Field::kBootManchester, bootData},
                   {Field::kMarkFirst, doc.MarkAfter == 0},
                   {Field::kMarkAfter, doc.MarkAfter != 0},
                   {Field::kRepeatOn, repeat},
                   {Field::kRepeatAgc, repeatAgc},
                   {Field::kRepeatData, !repeatAgc && doc.RepeatKind != 4},
                   {Field::kRepeatWhole, !repeatAgc && doc.RepeatKind == 4}};
  values.bootLength = wxString::Format("%d", doc.BootDataBits);
  values.markFirst = doc.MarkAfter == 0;
  stParamDefinition duty;
  // Without a duty definition the duty stays unselected, and CheckPage then reports kNoDuty.
  if (definitions.Read(FirstDefinitionOf(Field::kDuty), duty)) {
    values.duty = section.duty;
    values.dutySelected = FindItemIndex(duty.items, values.duty) >= 0;
    values.dutyValue = FindItemValue(duty.items, values.duty);
  }
  return values;
}

bool InputInRange(const CParamDefinitions& definitions, Field field, const wxString& text) {
  stParamDefinition definition;
  // Without a definition the input counts as out of range.
  if (!definitions.Read(FirstDefinitionOf(field), definition)) return false;
  const stInputBinding binding = BindingFor(definition);
  // An input without a range (Max not above Min, or HEADER_CODE) accepts any text.
  if (!binding.setRange) return true;
  // ParseNumber accepts hex, so with range 10~100 "0x20" (32) is in range.
  const double value = static_cast<double>(ParseNumber(text));
  return value >= binding.min && value <= binding.max;
}

BitRule PageBitRule(const stPageValues& values) {
  // Outside PDM the result is kIncomplete, which CheckPage does not treat as a problem.
  if (!values.Checked(Field::kPdm)) return BitRule::kIncomplete;
  return CheckBitTimes(values.Text(Field::kBit0Mark), values.Text(Field::kBit1Mark),
                       values.Text(Field::kBit0Space), values.Text(Field::kBit1Space));
}

stPageCheck CheckPage(const CParamDefinitions& definitions, const stPageValues& values,
                      const std::function<bool(Field field)>& inRange) {
  stPageCheck check;
  // The duty is checked before any definition or input.
  if (!values.dutySelected) {
    check.problem = stPageCheck::kNoDuty;
    return check;
  }
  for (int n = 0; n < kDefinitionCount; ++n) {
    const Field field = kDefinitions[n].field;
    stParamDefinition definition;
    if (!definitions.Read(n, definition)) {
      check.problem = stPageCheck::kNoDefinition;
      return check;
    }
    const auto input = values.inputs.find(field);
    // Only active inputs are checked; hidden ones are skipped even when empty.
    if (input == values.inputs.end() || !input->second.active) continue;
    const bool empty = input->second.text.empty();
    // The first input that is empty or out of range is reported, with inputEmpty telling which of
    // the two it was.
    if (!empty && inRange(field)) continue;
    check.problem = stPageCheck::kBadInput;
    check.inputField = field;
    check.inputEmpty = empty;
    return check;
  }
  // The bit rule is checked only after every input passes, and only kInvalid becomes a problem.
  check.bitRule = PageBitRule(values);
  if (check.bitRule == BitRule::kInvalid) check.problem = stPageCheck::kBadBitTimes;
  return check;
}

}  // namespace modulation
