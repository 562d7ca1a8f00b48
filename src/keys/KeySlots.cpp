/*
 * Holds one 32-bit key code per key cell in a fixed array, with kNoKeyCode marking an empty slot,
 * and keeps the codes in step with the key area and the command width. Get and Set guard the slot
 * range. The editor text is read and shown in hexadecimal. TrimOutside and ShiftForVssRow follow
 * changes to the area in use. The free functions limit codes to the bits a command carries, never
 * more than one byte.
 */
#include "keys/KeySlots.h"

#include "core/LangText.h"
#include "core/Numbers.h"
#include "platform/Format.h"

#include <algorithm>

std::int32_t CKeySlotTable::Get(int slot) const {
  // A slot outside the table reads as kNoKeyCode, the same as an empty slot.
  return slot >= 0 && slot < kKeySlotCount ? m_slots[static_cast<std::size_t>(slot)] : kNoKeyCode;
}

bool CKeySlotTable::Set(int slot, std::int32_t code) {
  if (slot < 0 || slot >= kKeySlotCount) return false;
  m_slots[static_cast<std::size_t>(slot)] = code;
  return true;
}

void CKeySlotTable::Clear() { m_slots.fill(kNoKeyCode); }

std::int32_t CKeySlotTable::ParseEditorText(const wxString& text) {
  wxString trimmed = text;
  trimmed.Trim(true).Trim(false);
  if (trimmed.empty()) return kNoKeyCode;
  // The "0x" prefix makes ParseNumber read hexadecimal, so "1f" gives 31.
  return static_cast<std::int32_t>(ParseNumber("0x" + trimmed));
}

wxString CKeySlotTable::EditorText(std::int32_t code) {
  // Writes lowercase hex without a prefix (31 gives "1f"), which is the form ParseEditorText reads
  // back.
  return code == kNoKeyCode ? wxString() : wxString::Format("%x", static_cast<unsigned>(code));
}

void CKeySlotTable::TrimOutside(const stKeypadShape& shape) {
  // Cells past the table's size are not visited.
  const int cells = std::min(shape.CellCount(), kKeySlotCount);
  for (int index = 0; index < cells; ++index)
    if (!shape.IsActiveCell(index)) m_slots[static_cast<std::size_t>(index)] = kNoKeyCode;
}

void CKeySlotTable::ShiftForVssRow(bool on, int columns) {
  if (columns <= 0 || columns > kKeySlotCount) return;
  const auto shift = static_cast<std::size_t>(columns);
  if (on) {
    // Switching on with 4 columns moves every code 4 slots towards the end, drops the last 4, and
    // empties the first 4.
    std::copy_backward(m_slots.begin(), m_slots.end() - static_cast<std::ptrdiff_t>(shift), m_slots.end());
    std::fill(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(shift), kNoKeyCode);
  } else {
    // Switching off drops the first row's codes, moves the rest back, and empties the last row.
    std::copy(m_slots.begin() + static_cast<std::ptrdiff_t>(shift), m_slots.end(), m_slots.begin());
    std::fill(m_slots.end() - static_cast<std::ptrdiff_t>(shift), m_slots.end(), kNoKeyCode);
  }
}

bool CKeySlotTable::HasCodeTooWide(int commandBits) const {
  return std::any_of(m_slots.begin(), m_slots.end(),
                     [commandBits](std::int32_t code) { return KeyCodeTooWide(code, commandBits); });
}

int CKeySlotTable::CutToCommandBits(int commandBits) {
  int cut = 0;
  for (std::int32_t& code : m_slots) {
    if (!KeyCodeTooWide(code, commandBits)) continue;
    code = CutKeyCode(code, commandBits);
    ++cut;
  }
  return cut;
}

std::uint32_t MaxKeyCode(int commandBits) {
  if (commandBits <= 0) return 0;
  // For example, 5 bits give 31, and 8 or more give 0xFF. Zero or negative bits give 0, so any set
  // code counts as too wide.
  return commandBits >= 8 ? 0xFFu : (1u << commandBits) - 1u;
}

bool KeyCodeTooWide(std::int32_t code, int commandBits) {
  // The unsigned cast makes a negative code compare as a large value, so it counts as too wide.
  return code != kNoKeyCode && static_cast<std::uint32_t>(code) > MaxKeyCode(commandBits);
}

int KeyCodeBits(int commandBits) { return std::clamp(commandBits, 0, 8); }

std::int32_t CutKeyCode(std::int32_t code, int commandBits) {
  if (!KeyCodeTooWide(code, commandBits)) return code;
  // Only the low bits are kept: 0x1A5 at 8 bits becomes 0xA5, and at 4 bits it becomes 0x5.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(code) & MaxKeyCode(commandBits));
}

wxString TypedKeyCodeCutNotice(std::int32_t typed, int commandBits) {
  const int bits = KeyCodeBits(commandBits);
  const auto hex = [](std::int32_t code) { return wxString::Format("0x%X", static_cast<unsigned>(code)); };
  // The clamped bit count fills two places of the language text.
  return platform::FormatText(GetLangText("IDS_KEY_CODE_TYPED_CUT"), hex(typed), bits, bits,
                              hex(CutKeyCode(typed, commandBits)));
}
