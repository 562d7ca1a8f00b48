/*
 * Reads and writes the key page's entries in the project file's [KeyConfig] section. Each writer
 * ANDs every write result into one flag, so later keys are still written after a failure, and the
 * caller learns only that some write failed. Reading sets the count, pin, LED and REM fields only
 * for keys present, then replaces the document's saved key values. Records come from the "Item%d"
 * keys in order and are split at the first "-": a general remote takes the halves as code and
 * text, an LCD remote as two texts. Records the document cannot hold unchanged are still added but
 * noted through readlimits.
 */
#include "keys/KeyConfigSection.h"

#include "core/ChipRules.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"

#include <algorithm>
#include <optional>

namespace {

namespace key = projectfile::key;
const wxString kSection = projectfile::section::kKeyConfig;

constexpr std::size_t kRecordsPerItem = key::kRecordsPerKeyItem;
// Item lines are read whole: eight records of up to 1000 characters each and
// far more than that for lines written by hand.
constexpr std::size_t kItemBuffer = 1 << 20;
// KeyTextProblem accepts a text of 999 characters and refuses one of 1000.
constexpr std::size_t kMaxKeyText = 999;

// The split is at the first '-' only, so "0x45-Vol-" gives "0x45" and "Vol-". A part with no '-'
// is all head with an empty tail.
void SplitRecord(const wxString& part, wxString& head, wxString& tail) {
  const int dash = part.Find('-');
  head = dash == wxNOT_FOUND ? part : part.Left(dash);
  tail = dash == wxNOT_FOUND ? wxString() : part.Mid(dash + 1);
}

// Calls take(part, item) for each record of the Item keys, in order, with
// the key's number, until count records were read or an Item key is missing
// or empty.
template <typename Take>
void ReadItems(const CProjectFile& file, std::size_t count, Take take) {
  // The count runs across all Item keys, so a line holding more or fewer than eight records still
  // lines up with the next.
  std::size_t read = 0;
  for (int item = 0; read < count; ++item) {
    const wxString line = file.ReadText(kSection, key::KeyItem(item), kItemBuffer);
    // A missing or empty Item key ends reading early, and fewer than count records are then added.
    if (line.empty()) break;
    for (const wxString& part : projectfile::SplitItemLine(line)) {
      if (read == count) break;
      take(part, item);
      ++read;
    }
  }
}

// A record the document cannot hold as it stands (a code that is no 16-bit
// number, a text longer than a record's) is noted with its key.
void NoteCutRecord(const CProjectFile& file, int item) {
  readlimits::NoteCutValue(file.Path(), kSection, key::KeyItem(item));
}

std::optional<std::uint16_t> ReadKeyCode(const wxString& text) {
  // A text that is not a whole number, or a value such as 0x10000, gives nullopt.
  const std::optional<std::uint32_t> code = ReadWholeNumber(text);
  if (!code || *code > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(*code);
}

bool Write(const CProjectFile& file, const wxString& name, const wxString& value) {
  return file.WriteText(kSection, name, value);
}

}  // namespace

wxString KeyTextProblem(const wxString& text) {
  // The separator check comes before the length check, so a long text holding a comma reports the
  // separator.
  if (text.find_first_of(wxS(",\r\n")) != wxString::npos) return "IDS_KEY_TEXT_SEPARATOR";
  if (text.length() > kMaxKeyText) return "IDS_KEY_TEXT_TOO_LONG";
  return wxString();
}

wxString FormatKeyItem(const CDocManage& doc, std::size_t first, std::size_t count) {
  wxString line;
  int position = static_cast<int>(first);
  std::uint16_t code = 0;
  wxString text;
  // The loop stops after count records or when the document has no next value, so the last Item
  // may hold fewer.
  for (std::size_t i = 0; i < count && doc.GetNextKeyValue(position, code, text); ++i) {
    if (i) line += ",";
    // For example, code 0x45 with text "Power" becomes "0x45-Power".
    line += wxString::Format("0x%x-", static_cast<unsigned>(code)) + projectfile::EscapeItemText(text);
  }
  return line;
}

bool WriteKeyLineKeys(const CProjectFile& file, int keypad, const stKeyLineCounts& counts,
                      const wxString& pinList, const wxString& ledSetting) {
  bool ok = true;
  // Only the counts of the given keypad are written; the other count keys are left as the file has
  // them.
  if (keypad == kKeypadMatrix) {
    ok &= file.WriteNumber(kSection, key::kIoColCount, counts.columns);
    ok &= file.WriteNumber(kSection, key::kIoRowCount, counts.rows);
  } else {
    ok &= file.WriteNumber(kSection, key::kIoCount, counts.io);
  }
  ok &= Write(file, key::kIoConfigItem, pinList);
  ok &= WriteLedSettingKey(file, ledSetting);
  return ok;
}

bool WriteLedSettingKey(const CProjectFile& file, const wxString& ledSetting) {
  return Write(file, key::kLedSetting, ledSetting);
}

bool WriteKeyConfigKeys(const CProjectFile& file, const CDocManage& doc) {
  bool ok = true;
  // Each flag comes from an == 1 test, so any other stored value is written as false.
  ok &= file.WriteFlag(kSection, key::kKeypad, doc.Keypad == 1);
  ok &= file.WriteFlag(kSection, key::kCodeType, doc.CodeType == 1);
  ok &= file.WriteFlag(kSection, key::kVss, doc.VssRow == 1);
  ok &= file.WriteFlag(kSection, key::kRemDrv, doc.RemDrv == 1);
  ok &= Write(file, key::kRemPin, doc.RemPinText);
  ok &= file.WriteFlag(kSection, key::kPressAndHold, doc.PressAndHold == 1);
  ok &= file.WriteFlag(kSection, key::kDoubleButton, doc.DoubleButton == 1);
  ok &= file.WriteNumber(kSection, key::kKeyMode, doc.KeyMode);
  ok &= file.WriteNumber(kSection, key::kTouchFrequency, doc.TouchFrequency);
  ok &= file.WriteNumber(kSection, key::kButtonMode, doc.ButtonMode);
  ok &= file.WriteNumber(kSection, key::kButtonState, doc.ButtonState);
  ok &= file.WriteNumber(kSection, key::kLcdButtonState, doc.LcdButtonState);
  // LCD remotes return here, so this function writes no key values for them.
  if (!IsGeneralRemote(doc.RemoteType)) return ok;
  const std::size_t count = doc.GetKeyValueCount();
  ok &= file.WriteNumber(kSection, key::kKeyValueCount, static_cast<long long>(count));
  // With 10 values, the loop runs at first 0 and first 8, giving Item0 with eight records and
  // Item1 with two.
  for (std::size_t first = 0; first < count; first += kRecordsPerItem)
    ok &= Write(file, key::KeyItem(static_cast<int>(first / kRecordsPerItem)),
                FormatKeyItem(doc, first, kRecordsPerItem));
  return ok;
}

wxString StoredKeyLineCounts(const CProjectFile& file, int keypad) {
  wxString counts;
  const auto add = [&](const char* name) {
    if (!counts.empty()) counts += ", ";
    // Each entry is the place, "=", and the raw text, so a missing key shows nothing after "=".
    counts += readlimits::Place(kSection, name) + "=" + file.ReadText(kSection, name);
  };
  if (keypad == kKeypadMatrix) {
    add(key::kIoColCount);
    add(key::kIoRowCount);
  } else {
    add(key::kIoCount);
  }
  return counts;
}

void ReadKeyConfigKeys(const CProjectFile& file, CDocManage& doc) {
  auto readCount = [&](const char* name, std::uint8_t& field) {
    // The cast keeps the low byte, so a stored 260 becomes 4; a missing key leaves the field as it
    // was.
    if (file.Has(kSection, name)) field = static_cast<std::uint8_t>(file.ReadNumber(kSection, name));
  };
  if (doc.Keypad == kKeypadMatrix) {
    readCount(key::kIoColCount, doc.IoColCount);
    readCount(key::kIoRowCount, doc.IoRowCount);
  } else {
    readCount(key::kIoCount, doc.IoCount);
  }
  if (file.Has(kSection, key::kIoConfigItem))
    WriteSectionField(doc, &KeysSection::keyPins, file.ReadText(kSection, key::kIoConfigItem, kItemBuffer));
  if (file.Has(kSection, key::kLedSetting)) {
    doc.LedSetting = file.ReadText(kSection, key::kLedSetting, kItemBuffer);
    // The LED setting is kept both in LedSetting and in the keys section's ledPin.
    WriteSectionField(doc, &KeysSection::ledPin, doc.LedSetting);
  }
  // Any nonzero value becomes 1.
  if (file.Has(kSection, key::kRemDrv)) doc.RemDrv = file.ReadNumber(kSection, key::kRemDrv) != 0 ? 1 : 0;
  if (file.Has(kSection, key::kRemPin)) doc.RemPinText = file.ReadText(kSection, key::kRemPin);
  // This runs after the file's REMDRV is read, so the chip rule overrides it.
  if (ReadChipRules(doc.GetMcuName()).remDriver) doc.RemDrv = 1;

  const std::size_t count = file.ReadNumber(kSection, key::kKeyValueCount);
  if (IsGeneralRemote(doc.RemoteType)) {
    // The document's values are removed first, so the file's records replace them instead of
    // adding to them.
    doc.RemoveKeyValue(-1);
    ReadItems(file, count, [&](const wxString& part, int item) {
      wxString codeText, text;
      SplitRecord(part, codeText, text);
      const std::optional<std::uint16_t> code = ReadKeyCode(codeText);
      // The record is still added: a code out of range falls back to ParseNumber cut to 16 bits,
      // and an overlong text is passed as it is.
      if (!code || !CDocManage::FitsRecordText(text)) NoteCutRecord(file, item);
      doc.AddKeyValue(code.value_or(static_cast<std::uint16_t>(ParseNumber(codeText))), text);
    });
  } else {
    doc.RemoveAirKeyValue(-1);
    ReadItems(file, count, [&](const wxString& part, int item) {
      wxString first, second;
      SplitRecord(part, first, second);
      // Either half being too long notes the key; the pair is added regardless.
      if (!CDocManage::FitsRecordText(first) || !CDocManage::FitsRecordText(second))
        NoteCutRecord(file, item);
      doc.AddAirKeyValue(first, second);
    });
  }
}
