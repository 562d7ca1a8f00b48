/*
 * Turns a document and a key code into the preview's frame. PreviewValuesFromDocument copies the
 * bit widths, values and send order. The field list is then split at commas, FieldIndex maps each
 * name to a field number, and FieldValue gives that field's value, width and localized caption.
 * PreviewFrameBits joins every field's bits, and BuildPreviewBoxes lays the same fields out in
 * rows sized to the client.
 */
#include "protocol/SendPreview.h"

#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "core/StringHelpers.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>

namespace olv::protocol {

namespace {

// Widths are clamped to this, so the 64-bit shifts below stay in range.
constexpr int kMaxFieldBits = 32;

// Indexed by field number, so the order must match PreviewField: kFieldNames[i] names field i.
const std::array<const char*, kFieldLast + 1> kFieldNames = {
    "ADD",         "~ADD",         "CMD",          "~CMD",        "ADDL",
    "ADDH",        "CONST_CODE1",  "~CONST_CODE1", "CONST_CODE2", "~CONST_CODE2",
    "CONST_CODE3", "~CONST_CODE3", "CONST_CODE4",  "~CONST_CODE4"};

wxString MacroText(const CStringMap& macros, const wxString& name) {
  const auto it = macros.find(name);
  return it == macros.end() ? wxString() : it->second;
}

struct stFieldValue {
  std::uint32_t value;
  int bits;
  wxString caption;
};

// The caption in the user's language: the format of key (the English one
// reads "Address:0x%02x") filled with the value, after the constant code's
// number where it has one.
wxString Caption(const char* key, std::uint32_t value) {
  return platform::FormatText(GetLangText(key), static_cast<unsigned>(value));
}
wxString ConstCaption(const char* key, int number, std::uint32_t value) {
  return platform::FormatText(GetLangText(key), number, static_cast<unsigned>(value));
}

// Address bytes are always 8 bits wide: address 0x1234 gives low 0x34 and high 0x12. Constant
// fields come in pairs from kFieldConstCode1. Field 9 gives index (9 - 6) / 2 = 1 and an odd
// offset, so it is the inversion of CONST_CODE2. kFieldAddress breaks out to the plain address at
// the end.
stFieldValue FieldValue(const stPreviewValues& v, int field) {
  switch (field) {
    case kFieldAddressInverted: {
      const std::uint32_t value = FieldComplement(v.address, v.addressBits);
      return {value, v.addressBits, Caption("IDS_PREVIEW_ADDRESS_INV", value)};
    }
    case kFieldCommand: return {v.keyCode, v.commandBits, Caption("IDS_PREVIEW_COMMAND", v.keyCode)};
    case kFieldCommandInverted: {
      const std::uint32_t value = FieldComplement(v.keyCode, v.commandBits);
      return {value, v.commandBits, Caption("IDS_PREVIEW_COMMAND_INV", value)};
    }
    case kFieldAddressLow: {
      const std::uint32_t value = v.address & 0xFFu;
      return {value, 8, Caption("IDS_PREVIEW_ADDRESS_LOW", value)};
    }
    case kFieldAddressHigh: {
      const std::uint32_t value = (v.address >> 8) & 0xFFu;
      return {value, 8, Caption("IDS_PREVIEW_ADDRESS_HIGH", value)};
    }
    case kFieldAddress: break;
    default: {
      const int index = (field - kFieldConstCode1) / 2;
      const int number = index + 1;
      const int bits = v.constBits[index];
      if ((field - kFieldConstCode1) % 2 == 0)
        return {v.constValues[index], bits, ConstCaption("IDS_PREVIEW_CONST", number, v.constValues[index])};
      const std::uint32_t value = FieldComplement(v.constValues[index], bits);
      return {value, bits, ConstCaption("IDS_PREVIEW_CONST_INV", number, value)};
    }
  }
  return {v.address, v.addressBits, Caption("IDS_PREVIEW_ADDRESS", v.address)};
}

}  // namespace

// A name not among the 14 becomes field 0 without any notice.
int FieldIndex(const wxString& name) {
  for (int i = 0; i <= kFieldLast; ++i)
    if (name == kFieldNames[i]) return i;
  return kFieldAddress;
}

// The adjustment keeps a negative position in the palette: -1 % 5 = -1 becomes 4.
BlockColour PreviewFillColour(int fieldPosition) {
  constexpr int count = static_cast<int>(std::size(kPreviewFillColours));
  const int i = fieldPosition % count;
  return kPreviewFillColours[i < 0 ? i + count : i];
}

// Only DATAn macros that are exactly "1" count. Example: DATA1 on with type "0" and complement
// "0", and DATA2 on with type "2" and no complement macro, give "CMD,~CONST_CODE2", because a
// missing complement reads as empty, not "0". The trailing comma is then dropped.
wxString UserDefinedFieldList(const CStringMap& macros) {
  wxString list;
  for (int n = 1; n <= 5; ++n) {
    if (MacroText(macros, wxString::Format("DATA%d", n)) != "1") continue;
    const wxString type = MacroText(macros, wxString::Format("DATA%d_TYPE", n));
    const bool complement = MacroText(macros, wxString::Format("DATA%d_Complement", n)) != "0";
    if (complement) list += "~";
    list += type == "0" ? wxString("CMD,") : wxString::Format("CONST_CODE%s,", type);
  }
  while (list.EndsWith(",")) list.RemoveLast();
  return list;
}

stPreviewValues PreviewValuesFromDocument(const CDocManage& doc, const CStringMap& macros,
                                          std::uint16_t keyCode) {
  stPreviewValues v;
  v.addressBits = doc.AddressBits;
  v.commandBits = doc.CommandBits;
  for (int i = 0; i < 4; ++i) {
    v.constBits[i] = doc.ConstBits[i];
    v.constValues[i] = doc.ConstValue[i];
  }
  v.address = doc.Address;
  v.keyCode = keyCode;
  // Here the send mode is matched case-sensitively against "LSB".
  v.lsbFirst = doc.LsbFirst == 1 || ReadSection<StandardSection>(doc).sendMode == "LSB";
  v.fieldList = IsUserDefinedCodeMode(doc.CodeMode) ? UserDefinedFieldList(macros)
                                                    : ReadSection<StandardSection>(doc).sendOrder;
  return v;
}

wxString PreviewTipKey(const CDocManage& doc) {
  bool lsb;
  if (IsUserDefinedCodeMode(doc.CodeMode))
    lsb = doc.LsbFirst != 0;
  else
    lsb = ReadSection<StandardSection>(doc).sendMode.CmpNoCase("MSB") != 0;
  return lsb ? "IDS_USER_TIPS47" : "IDS_USER_TIPS46";
}

// The 64-bit mask lets a 32-bit field get 0xFFFFFFFF without an oversized shift. Example: 0x12
// over 8 bits gives 0xED, and a width of 0 gives 0.
std::uint32_t FieldComplement(std::uint32_t value, int bits) {
  bits = std::clamp(bits, 0, kMaxFieldBits);
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  return static_cast<std::uint32_t>(mask & ~static_cast<std::uint64_t>(value));
}

// Example: 5 over 4 bits gives "0101", or "1010" when LSB first. A width of 0 gives an empty
// string.
wxString FormatFieldBits(std::uint32_t value, int bits, bool lsbFirst) {
  const int width = std::clamp(bits, 0, kMaxFieldBits);
  wxString digits;
  for (int i = width - 1; i >= 0; --i) digits += ((value >> i) & 1u) ? '1' : '0';
  if (lsbFirst) std::reverse(digits.begin(), digits.end());
  return digits;
}

// For 4 boxes in 600 pixels, the first ends at 300 - 64*2 = 172, so the row spans 44..556 and is
// centred on 300.
int FirstBoxX(int clientWidth, int fieldCount) {
  return std::max(clientWidth / 2 - (kPreviewPitch / 2) * (fieldCount - 2), kPreviewPitch);
}

wxString PreviewFrameBits(const stPreviewValues& values) {
  wxString bits;
  wxString list = values.fieldList;
  while (!list.empty()) {
    // GetNextToken consumes the copy of the list, so the loop ends once every name is used.
    const stFieldValue field = FieldValue(values, FieldIndex(GetNextToken(list, ",")));
    bits += FormatFieldBits(field.value, field.bits, values.lsbFirst);
  }
  return bits;
}

std::vector<stPreviewBox> BuildPreviewBoxes(const stPreviewValues& values, int clientWidth,
                                            int clientHeight) {
  std::vector<wxString> names;
  wxString list = values.fieldList;
  while (!list.empty()) names.push_back(GetNextToken(list, ","));
  const int count = static_cast<int>(names.size());
  if (count == 0) return {};

  // Example: width 600 with 7 fields gives 4 per row, 2 rows, and bands of 150 at height 300. The
  // clamp keeps rows at least 1, so the division below is safe.
  const int perRow = std::clamp(clientWidth / kPreviewPitch, 1, count);
  const int rows = (count + perRow - 1) / perRow;
  const int band = clientHeight / rows;

  std::vector<stPreviewBox> boxes;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow;
    const int column = i % perRow;
    // A last row may be short. Field 5 of 7 is in row 1 with 3 boxes: x = FirstBoxX(600, 3) + 128
    // = 364, y = 150 + 100 = 250, bitsTop 152, and bitsHeight = clamp(80, 0, 50) = 50.
    const int inRow = std::min(perRow, count - row * perRow);
    stPreviewBox box;
    box.field = FieldIndex(names[i]);
    const stFieldValue field = FieldValue(values, box.field);
    box.x = FirstBoxX(clientWidth, inRow) + column * kPreviewPitch;
    box.y = row * band + band * 2 / 3;
    box.bitsTop = row * band + kPreviewBitsTop;
    // In a low band the bits take what is left above the box, never its caption's room.
    box.bitsHeight =
        std::clamp(box.y - kPreviewHalfBoxHeight - kPreviewBitsGap - box.bitsTop, 0, kPreviewBitsHeight);
    box.caption = field.caption;
    box.bits = FormatFieldBits(field.value, field.bits, values.lsbFirst);
    // Colours follow the box's position in the frame, not its field number.
    box.fill = PreviewFillColour(i);
    boxes.push_back(box);
  }
  return boxes;
}

}  // namespace olv::protocol
