/*
 * Keeps the carrier page's rules that need no window. It reads the "P<n>" parameter definitions
 * from the custom protocol's settings file, parses their list items and turns a definition into an
 * input binding. It also checks the bit-0 / bit-1 times, builds the preview levels and captions,
 * and moves values into the document (StoreCustomValue) or the macro table (AddMacro). A
 * definition's section number is its index in kDefinitions, so Read(n) pairs section P<n> with
 * kDefinitions[n].field.
 */
#include "protocol/ModulationModel.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/Numbers.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace modulation {

namespace {

constexpr char kCustomFolder[] = "Custom";
constexpr char kSettingFile[] = "setting.ini";
constexpr char kBinaryName[] = "HEADER_CODE";

wxString SectionName(int number) { return wxString::Format("P%d", number); }

std::uint32_t ReadUnsigned(const wxString& path, const wxString& section, const char* key) {
  const wxString text = platform::ReadProfileString(path, section, key, "");
  // Only decimal text is read here, unlike ParseNumber: "0x230" gives 0, and so do empty and
  // non-numeric text.
  return static_cast<std::uint32_t>(std::strtoul(text.utf8_string().c_str(), nullptr, 10));
}

// The label's text: up to the first comma, trailing blanks and the brackets
// around it removed.
wxString ListLabel(wxString text) {
  // Only trailing blanks go, so leading blanks stay in the label: "[1/3] " becomes "1/3".
  text.Trim(true);
  while (text.StartsWith("[")) text.Remove(0, 1);
  while (text.EndsWith("]")) text.RemoveLast();
  return text;
}

}  // namespace

// A linear scan returns the first match, so kHalfBit, defined by both P13 and P14, yields 13.
int FirstDefinitionOf(Field field) {
  for (int n = 0; n < kDefinitionCount; ++n) {
    if (kDefinitions[n].field == field) return n;
  }
  return -1;
}

bool IsInputField(Field field) {
  return std::find(kInputFields.begin(), kInputFields.end(), field) != kInputFields.end();
}

stListItem ParseListItem(const wxString& text) {
  stListItem item;
  const int comma = text.Find(',');
  // Without a comma the text is both label and number, e.g. "50" gives label "50" and value 50.
  if (comma == wxNOT_FOUND) {
    item.label = ListLabel(text);
    item.value = ParseNumber(item.label);
    return item;
  }
  item.label = ListLabel(text.Left(comma));
  // "[1/3], 3" gives label "1/3" and value 3. Trim(false) drops the blanks after the comma.
  item.value = ParseNumber(text.Mid(comma + 1).Trim(false));
  return item;
}

int FindItemIndex(const std::vector<stListItem>& items, const wxString& text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // When labels repeat, the first match wins.
    if (items[i].label.CmpNoCase(text) == 0) return static_cast<int>(i);
  }
  return -1;
}

std::uint32_t FindItemValue(const std::vector<stListItem>& items, const wxString& text) {
  const int index = FindItemIndex(items, text);
  // A missing label and an item whose value is 0 both give 0.
  return index < 0 ? 0 : items[index].value;
}

wxString CParamDefinitions::PathFor(int frameworkKind) {
  const wxString folder = g_App.GetProtocolFolder(frameworkKind);
  // A framework kind without a protocols folder yields an empty path.
  if (folder.empty()) return wxString();
  return platform::FindPathNoCase(
      platform::JoinPath(platform::JoinPath(folder, kCustomFolder), kSettingFile));
}

bool CParamDefinitions::Read(int number, stParamDefinition& definition) const {
  const wxString section = SectionName(number);
  const wxString name = platform::ReadProfileString(m_path, section, "Name", "");
  // The check comes before the reset, so a section without a Name leaves the caller's definition
  // as it was.
  if (name.empty()) return false;
  // The reset keeps items from a previous Read of the same object from piling up.
  definition = stParamDefinition();
  definition.name = name;
  definition.min = ReadUnsigned(m_path, section, "Min");
  definition.max = ReadUnsigned(m_path, section, "Max");
  definition.format = platform::ReadProfileString(m_path, section, "Format", "");
  definition.templ = platform::ReadProfileString(m_path, section, "Template", "");
  const wxString mask = platform::ReadProfileString(m_path, section, "Mask", "");
  // An empty Mask means 0, which makes AddMacro store the whole text instead of packing bits.
  definition.mask = mask.empty() ? 0 : ParseNumber(mask);
  // Items are read as Item0, Item1 and so on until the first empty one, so a missing number ends
  // the list.
  for (int i = 0;; ++i) {
    const wxString item = platform::ReadProfileString(m_path, section, wxString::Format("Item%d", i), "");
    if (item.empty()) break;
    definition.items.push_back(ParseListItem(item));
  }
  return true;
}

stInputBinding BindingFor(const stParamDefinition& definition) {
  stInputBinding binding;
  // setMask is worked out before the HEADER_CODE return, so the boot data input can still get its
  // mask.
  binding.setMask = !definition.format.empty() && !definition.templ.empty();
  if (definition.name.CmpNoCase(kBinaryName) == 0) {
    binding.binaryTip = true;
    binding.tip = "IDS_INPUT_BIN";
    return binding;
  }
  binding.min = static_cast<double>(definition.min);
  binding.max = static_cast<double>(definition.max);
  // A range is set only when Max is above Min: Min 10 and Max 65535 give the tip "10~65535", while
  // 0/0 sets none.
  if (CompareDouble(binding.max, binding.min) > 0) {
    binding.setRange = true;
    binding.tip = wxString::Format("%lu~%lu", static_cast<unsigned long>(definition.min),
                                   static_cast<unsigned long>(definition.max));
  }
  return binding;
}

BitRule CheckBitTimes(const wxString& bit0Mark, const wxString& bit1Mark, const wxString& bit0Space,
                      const wxString& bit1Space) {
  if (bit0Mark.empty() || bit1Mark.empty() || bit0Space.empty() || bit1Space.empty())
    return BitRule::kIncomplete;
  const bool marksEqual = ParseNumber(bit0Mark) == ParseNumber(bit1Mark);
  const bool spacesEqual = ParseNumber(bit0Space) == ParseNumber(bit1Space);
  // Marks 560/560 with spaces 560/1690 are valid; all four equal, or neither pair equal, is
  // invalid.
  return marksEqual != spacesEqual ? BitRule::kValid : BitRule::kInvalid;
}

std::array<int, 2> BitLevels(bool bitOne, bool manchester, bool markFirst) {
  // Bit 0 starts high exactly when markFirst. Bit 1 always starts high in PDM; in Manchester it
  // starts high only when not markFirst.
  const bool highFirst = bitOne ? (!manchester || !markFirst) : markFirst;
  return highFirst ? std::array<int, 2>{1, 0} : std::array<int, 2>{0, 1};
}

std::vector<int> BootDataLevels(const wxString& content, bool markFirst) {
  std::vector<int> levels;
  levels.reserve(content.length() * 2);
  for (const wxUniChar ch : content) {
    // Boot data is always drawn as Manchester, whatever the main modulation is.
    const std::array<int, 2> pair = BitLevels(ch == '1', true, markFirst);
    levels.insert(levels.end(), pair.begin(), pair.end());
  }
  return levels;
}

std::array<wxString, 2> BitLabels(const wxString& markLabel, const wxString& spaceLabel, bool bitOne,
                                  bool manchester, bool markFirst) {
  // The labels follow the bit order; bit 1 takes the opposite order only in Manchester.
  const bool markFirstHere = (bitOne && manchester) ? !markFirst : markFirst;
  return markFirstHere ? std::array<wxString, 2>{markLabel, spaceLabel}
                       : std::array<wxString, 2>{spaceLabel, markLabel};
}

std::vector<int> CarrierDurations(std::uint32_t units) {
  // With 0 or 1 there is just the mark segment; 3 gives {1, 2}, a mark for one unit out of three.
  if (units < 2) return {1};
  return {1, static_cast<int>(units - 1)};
}

std::uint32_t LeadingDecimal(const wxString& text) {
  const std::string digits = text.utf8_string();
  std::size_t i = digits.find_first_not_of(" \t");
  std::uint64_t value = 0;
  // Leading spaces and tabs are skipped and reading stops at the first non-digit; for blank text
  // find gives npos and the value stays 0.
  for (; i != std::string::npos && i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    // The value is clamped rather than wrapped: "99999999999" gives 4294967295.
    if (value > 0xFFFFFFFFu) value = 0xFFFFFFFFu;
  }
  return static_cast<std::uint32_t>(value);
}

double LeadingReal(const wxString& text) {
  const std::string number = text.utf8_string();
  // strtod skips leading whitespace and returns 0 when no number can be read.
  return std::strtod(number.c_str(), nullptr);
}

wxString CarrierCaption(const wxString& format, const wxString& frequencyText) {
  const double frequency = LeadingReal(frequencyText);
  // A frequency in kHz gives a period in us: 38 gives about 26.3. A frequency of 0 shows 0 and 0
  // instead of dividing by zero.
  const bool zero = CompareDouble(frequency, 0.0) == 0;
  const double period = zero ? 0.0 : 1000.0 / frequency;
  return platform::FormatChecked(format, {period, zero ? 0.0 : frequency});
}

wxString TimeLabel(const wxString& format, const wxString& timeText) {
  return platform::FormatChecked(format, {timeText});
}

wxString TimeCaption(const wxString& format, long microseconds) {
  return platform::FormatChecked(format, {microseconds});
}

void StoreCustomValue(CDocManage& doc, Field field, const wxString& text) {
  // Only the parsed number's low 8 bits are kept.
  const auto lowByte = [&text] { return static_cast<std::uint8_t>(ParseNumber(text) & 0xFF); };
  using S = ModulationSection;
  switch (field) {
    case Field::kFrequency: WriteSectionField(doc, &S::frequency, text); break;
    case Field::kDuty: WriteSectionField(doc, &S::duty, text); break;
    case Field::kBootMark: WriteSectionField(doc, &S::bootMark, text); break;
    case Field::kBootSpace: WriteSectionField(doc, &S::bootSpace, text); break;
    case Field::kBit0Mark: WriteSectionField(doc, &S::bit0Mark, text); break;
    case Field::kBit0Space: WriteSectionField(doc, &S::bit0Space, text); break;
    case Field::kBit1Mark: WriteSectionField(doc, &S::bit1Mark, text); break;
    case Field::kBit1Space: WriteSectionField(doc, &S::bit1Space, text); break;
    case Field::kHalfBit:
      // The single half-bit value fills both halves.
      WriteSectionField(doc, &S::halfBitMark, text);
      WriteSectionField(doc, &S::halfBitSpace, text);
      break;
    case Field::kRepeatPeriod: WriteSectionField(doc, &S::repeatPeriod, text); break;
    case Field::kRepeatMark: WriteSectionField(doc, &S::repeatMark, text); break;
    case Field::kRepeatSpace: WriteSectionField(doc, &S::repeatSpace, text); break;
    case Field::kBootContent: {
      WriteSectionField(doc, &S::bootContent, text);
      const int length = static_cast<int>(text.length());
      // The content is stored whole, but the bit count is capped: "10110" stores a count of 3.
      doc.BootDataBits = static_cast<std::uint8_t>(length < kMaxBootDataBits ? length : kMaxBootDataBits);
      break;
    }
    case Field::kManchester: doc.ModulationKind = lowByte(); break;
    case Field::kBootManchester: doc.BootCodeKind = lowByte(); break;
    // Any nonzero low byte is stored as 1.
    case Field::kBootOn: doc.LeadCodeOn = lowByte() != 0 ? 1 : 0; break;
    case Field::kRepeatOn: doc.RepeatCodeOn = lowByte() != 0 ? 1 : 0; break;
    case Field::kMarkAfter: doc.MarkAfter = lowByte(); break;
    // The AGC flag sets RepeatKind outright, and Data and Whole then OR in bits 1 and 2. This
    // works because kDefinitions lists kRepeatAgc before both.
    case Field::kRepeatAgc: doc.RepeatKind = lowByte(); break;
    case Field::kRepeatData:
      doc.RepeatKind = static_cast<std::uint8_t>(doc.RepeatKind | (lowByte() << 1));
      break;
    case Field::kRepeatWhole:
      doc.RepeatKind = static_cast<std::uint8_t>(doc.RepeatKind | (lowByte() << 2));
      break;
    default: break;
  }
}

void AddMacro(CStringMap& table, const stParamDefinition& definition, const stParamValue& value) {
  wxString text = value.text;
  if (value.kind == stParamValue::kEdit && value.field == Field::kBootContent) {
    while (static_cast<int>(text.length()) < kMaxBootDataBits) text += "0";
  }
  wxString& macro = StringMapSubscript(table, definition.name);
  if (definition.mask == 0) {
    // With mask 0 the macro's text is replaced, not combined.
    macro = value.kind == stParamValue::kButton ? wxString(value.checked ? "1" : "0") : text;
    return;
  }
  std::uint32_t number = 0;
  switch (value.kind) {
    case stParamValue::kCombo: number = value.itemValue; break;
    case stParamValue::kButton: number = value.checked ? 1 : 0; break;
    default: number = ParseNumber(text); break;
  }
  // Several definitions with the same name and masks build one word: each ORs its shifted bits
  // into the number the macro already holds.
  const std::uint32_t packed = ShiftToMask(number, definition.mask) | ParseNumber(macro);
  macro = wxString::Format("%lu", static_cast<unsigned long>(packed));
}

}  // namespace modulation
