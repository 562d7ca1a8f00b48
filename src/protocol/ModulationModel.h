// The carrier and bit-timing page's rules, without a window: its fields and
// definition list, the parameter definitions ("P%d" sections of the
// custom protocol's "setting.ini"), how a definition binds an input, the duty
// list, the bit-0 / bit-1 rule, the preview shapes and texts, the [Custom]
// values as the document takes them and the page's macros.
#pragma once

#include "core/DocManage.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <vector>

namespace modulation {

// The page's fields: what its inputs, list, check boxes and radios hold.
enum class Field {
  kFrequency,
  kDuty,
  kPdm,
  kManchester,
  kBootOn,
  kBootAgc,
  kBootManchester,
  kBootLength,  // the boot data's length, beside its input
  kBootContent,
  kBootMark,
  kBootSpace,
  kHalfBit,
  kBit0Mark,
  kBit0Space,
  kBit1Mark,
  kBit1Space,
  kMarkFirst,
  kMarkAfter,
  kRepeatOn,
  kRepeatAgc,
  kRepeatData,
  kRepeatWhole,
  kRepeatPeriod,
  kRepeatMark,
  kRepeatSpace,
};

// A definition's field and the "Name" its section carries.
struct stDefinitionField {
  Field field;
  const char* name;
};

// Section "P<n>" of the custom protocol's setting.ini defines
// kDefinitions[n]; the half-bit input is P13 and P14.
constexpr int kDefinitionCount = 23;
constexpr std::array<stDefinitionField, kDefinitionCount> kDefinitions = {{
    {Field::kFrequency, "IR_CarrierFreq"},
    {Field::kDuty, "IR_CarrierDuty"},
    {Field::kManchester, "IR_Manchester"},
    {Field::kBootOn, "IR_BootCode"},
    {Field::kBootManchester, "IR_BootManchester"},
    {Field::kBootLength, "IR_BootDataBits"},
    {Field::kBootContent, "HEADER_CODE"},
    {Field::kBootMark, "IR_BootMark"},
    {Field::kBootSpace, "IR_BootSpace"},
    {Field::kBit1Mark, "IR_Bit1Mark"},
    {Field::kBit0Mark, "IR_Bit0Mark"},
    {Field::kBit1Space, "IR_Bit1Space"},
    {Field::kBit0Space, "IR_Bit0Space"},
    {Field::kHalfBit, "IR_ManchesterTime"},
    {Field::kHalfBit, "IR_ManchesterTime"},
    {Field::kMarkAfter, "IR_Bit0MarkAfter"},
    {Field::kRepeatOn, "IR_RepeatCode"},
    {Field::kRepeatAgc, "IR_RepeatAGC"},
    {Field::kRepeatData, "IR_RepeatData"},
    {Field::kRepeatWhole, "IR_RepeatWhole"},
    {Field::kRepeatMark, "IR_RepeatMark"},
    {Field::kRepeatSpace, "IR_RepeatSpace"},
    {Field::kRepeatPeriod, "IR_RepeatPeriod"},
}};
// The first definition of the field (an input takes its range and mask from
// it); -1 for a field no definition binds.
int FirstDefinitionOf(Field field);

// The twelve labelled inputs.
constexpr std::array<Field, 12> kInputFields = {
    Field::kFrequency, Field::kBootContent,  Field::kBootMark,   Field::kBootSpace,
    Field::kHalfBit,   Field::kBit0Mark,     Field::kBit0Space,  Field::kBit1Mark,
    Field::kBit1Space, Field::kRepeatPeriod, Field::kRepeatMark, Field::kRepeatSpace};
bool IsInputField(Field field);

// The longest boot data the project keeps.
constexpr int kMaxBootDataBits = 3;

// One entry of a definition's list: "label,value" ("[1/3],3").
struct stListItem {
  wxString label;
  std::uint32_t value = 0;
};

// Splits an "Item%d" value: the label is the text before the first ",",
// trailing blanks, leading "[" and trailing "]" removed; the value is the rest
// read by ParseNumber. Without a comma the label is the whole text and the
// value that text read as a number.
stListItem ParseListItem(const wxString& text);

// The index of the item whose label is text, compared whole and without
// regard to case; -1 when none is ("1/3" never selects "1/30").
int FindItemIndex(const std::vector<stListItem>& items, const wxString& text);
// The value of that item; 0 when none matches.
std::uint32_t FindItemValue(const std::vector<stListItem>& items, const wxString& text);

struct stParamDefinition {
  wxString name;
  std::uint32_t min = 0;
  std::uint32_t max = 0;
  wxString format;
  wxString templ;
  std::uint32_t mask = 0;
  std::vector<stListItem> items;
};

// The definitions file of the custom protocol.
class CParamDefinitions {
 public:
  CParamDefinitions() = default;
  explicit CParamDefinitions(const wxString& path) : m_path(path) {}
  // "setting.ini" of the "Custom" folder under the protocols folder of the
  // framework kind, names looked up without regard to case.
  static wxString PathFor(int frameworkKind);

  const wxString& Path() const { return m_path; }
  // Section "P<n>"; false when it has no "Name" (then definition is untouched).
  bool Read(int number, stParamDefinition& definition) const;

 private:
  wxString m_path;
};

// What a definition does to its labelled input.
struct stInputBinding {
  bool setMask = false;    // "Format" and "Template" both given
  bool setRange = false;   // Max above Min: range, tip "min~max", value check
  bool binaryTip = false;  // "HEADER_CODE": the binary-input tip, no range
  double min = 0;
  double max = 0;
  wxString tip;  // a language key, or the range text
};
stInputBinding BindingFor(const stParamDefinition& definition);

// The bit-0 / bit-1 rule in PDM: exactly one of the two pairs (marks, spaces)
// is equal. Times are read with ParseNumber ("0x230" equals "560").
enum class BitRule { kValid, kIncomplete, kInvalid };
BitRule CheckBitTimes(const wxString& bit0Mark, const wxString& bit1Mark, const wxString& bit0Space,
                      const wxString& bit1Space);

// --- Preview shapes: levels 1 (mark) and 0 (space), every segment one unit.

// Bit 0 is mark first when markFirst; bit 1 is mark first in PDM and the
// opposite of bit 0 in Manchester.
std::array<int, 2> BitLevels(bool bitOne, bool manchester, bool markFirst);
// Two segments a character: "1" like bit 1 of Manchester, any other like bit 0.
std::vector<int> BootDataLevels(const wxString& content, bool markFirst);
// The span labels over the two segments of a bit: mark label first when
// markFirst, for bit 1 of Manchester the other way round.
std::array<wxString, 2> BitLabels(const wxString& markLabel, const wxString& spaceLabel, bool bitOne,
                                  bool manchester, bool markFirst);
// The carrier's two segments for a duty of one unit in units: mark 1, space
// units - 1; a value below 2 leaves only the mark.
std::vector<int> CarrierDurations(std::uint32_t units);

// The unsigned decimal number of the text's leading digits (after blanks); 0
// when none.
std::uint32_t LeadingDecimal(const wxString& text);
// The text's leading real number; 0 when none.
double LeadingReal(const wxString& text);

// Language texts used as formats go through the checked formatter: a
// translation whose conversions do not fit shows as it stands.
// "IDS_CARRIER_WAVE": the period 1000 / f (us) and f (kHz); (0, 0) for f 0.
wxString CarrierCaption(const wxString& format, const wxString& frequencyText);
// "IDS_MARK" / "IDS_SPACE": the time as typed.
wxString TimeLabel(const wxString& format, const wxString& timeText);
// "IDS_BOOT_TIME", "IDS_BIT0_TIME", "IDS_BIT1_TIME", "IDS_REPEAT_TIME".
wxString TimeCaption(const wxString& format, long microseconds);

// --- The [Custom] section and the macros.

// A value read from the project file for the field into the document
// (nothing for a field without a document value; an empty text is skipped by
// the caller).
void StoreCustomValue(CDocManage& doc, Field field, const wxString& text);

// A field's value as FillMacroTable takes it.
struct stParamValue {
  enum Kind { kStatic, kEdit, kCombo, kButton };
  Kind kind = kEdit;
  Field field = Field::kFrequency;
  wxString text;                // static, edit, combo: the window text or the selected item
  bool checked = false;         // button
  std::uint32_t itemValue = 0;  // combo: the value of the selected item
};

// Adds the definition's macro: with mask 0 the text ("1"/"0" for a button;
// the boot data padded with "0" to three characters), else the number shifted
// into the mask and OR-ed into what the macro already holds (written as an
// unsigned number so that a packed word reads back whole).
void AddMacro(CStringMap& table, const stParamDefinition& definition, const stParamValue& value);

}  // namespace modulation
