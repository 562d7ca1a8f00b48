/*
 * Builds and writes the assembly key-command table. KeyNamesOf and AddKeyName gather one name per
 * code byte from the document. CollectKeyTableEntries turns the cells in use, or the touch keys,
 * into code and name entries, and stops at the first code too wide for the command. FormatTableRow
 * and FormatKeyCommandTable render the entries as name and DC lines inside the section.
 * WriteKeyCommandTableFile runs collect, format, UTF-8 encoding and write in that order;
 * WriteKeyCommandTable adds the message boxes.
 */
#include "keys/KeyCommandTable.h"

#include "core/ChipRules.h"
#include "core/DocManage.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <wx/filefn.h>

#include <algorithm>
#include <utility>

namespace {

// Entries per table row; each row becomes one name line and one DC line.
constexpr std::size_t kRowEntries = 8;

// Trailing blanks, then commas, then bars come off.
wxString TrimRowEnd(wxString text) {
  // Each character is stripped in one pass, in this order. "0abH,      " loses its blanks, then
  // its comma, giving "0abH".
  for (const wxChar c : {wxChar(' '), wxChar(','), wxChar('|')}) {
    std::size_t end = text.length();
    while (end > 0 && text[end - 1] == c) --end;
    text.Truncate(end);
  }
  return text;
}

// A name as its comment line shows it: on that line, and never read as a
// directive by the framework's preprocessor, which finds "IF", "ELSE" and
// "#define" anywhere in an ".asm" line ("WIFI" would open a condition and cut
// the table): their last letter is written in lower case ("WIfI", "ELSe").
wxString CommentName(wxString name) {
  // Replace changes every occurrence, so "WIFI IF" becomes "WIfI If". Line breaks become blanks,
  // which keeps the name on its comment line.
  static const std::pair<const wchar_t*, const wchar_t*> kReplaced[] = {
      {L"\r", L" "}, {L"\n", L" "}, {L"IF", L"If"}, {L"ELSE", L"ELSe"}, {L"#define", L"#definE"}};
  for (const auto& [from, to] : kReplaced)
    if (name.find(from) != wxString::npos) name.Replace(from, to);
  return name;
}

// "%03xH," of a code byte, then the column's blanks.
void AppendCodeEntry(wxString& body, std::uint8_t code) {
  static const wchar_t kHex[] = L"0123456789abcdef";
  // The leading 0 makes every entry start with a digit, even when the high hex digit is a letter:
  // code 0xAB gives "0abH,".
  body += L'0';
  body += kHex[code >> 4];
  body += kHex[code & 0xF];
  body += L"H,      ";
}

}  // namespace

KeyNameMap KeyNamesOf(const CDocManage& doc) {
  KeyNameMap names;
  for (const CDocManage::stKeyValue& record : doc.KeyValues()) {
    wxString text;
    // The text ends at its first zero code unit, or at the end of the record when there is none.
    for (const char16_t c : record.text) {
      if (c == 0) break;
      text += static_cast<wxChar>(c);
    }
    AddKeyName(names, record.code, text);
  }
  return names;
}

void AddKeyName(KeyNameMap& names, std::uint16_t code, const wxString& text) {
  // emplace leaves an existing entry untouched, so a duplicate code keeps the first saved name.
  if (code <= 0xFF) names.emplace(static_cast<std::uint8_t>(code), text);
}

bool CollectKeyTableEntries(const stKeyTableInput& input, const KeyNameMap& names,
                            std::vector<stKeyTableEntry>& entries, stKeyTableFailure& failure) {
  // Both outputs are reset first, so a failure never leaves entries or failure fields from an
  // earlier call.
  entries.clear();
  failure = stKeyTableFailure();
  const CKeySlotTable::Slots* slots = input.slots;
  std::vector<int> cells;
  if (input.touch) {
    // Touch keys are numbered 0..size-1, and their codes come from touchCodes in place of the slot
    // lookup below.
    for (std::size_t key = 0; key < input.touchCodes.size(); ++key) cells.push_back(static_cast<int>(key));
  } else {
    cells = input.shape.ActiveCells();
  }
  int keyNumber = 0;
  for (const int cell : cells) {
    // A missing slot table, or a cell past the slot count, reads as an empty slot.
    std::int32_t value =
        slots && cell < kKeySlotCount ? (*slots)[static_cast<std::size_t>(cell)] : kNoKeyCode;
    if (input.touch) value = input.touchCodes[static_cast<std::size_t>(cell)];
    // keyNumber counts the entries collected so far. It is the key's place among the keys in use,
    // not its cell number.
    if (KeyCodeTooWide(value, input.commandBits)) {
      failure.kind = stKeyTableFailure::kCodeTooWide;
      failure.cell = cell;
      failure.keyNumber = keyNumber;
      failure.code = static_cast<std::uint32_t>(value);
      failure.limit = MaxKeyCode(input.commandBits);
      return false;
    }
    stKeyTableEntry entry;
    // An empty slot leaves code 0 with no name; a name is looked up only for a code in use.
    if (value != kNoKeyCode) {
      entry.code = static_cast<std::uint8_t>(value);
      const auto found = names.find(entry.code);
      if (found != names.end()) entry.name = CommentName(found->second);
    }
    entries.push_back(entry);
    ++keyNumber;
  }
  // Padding goes after the keys in use, so entry i is the i-th key in use. A 4-line step keypad
  // with 3 lines in use gives 6 entries (cells 0, 1, 2, 4, 5, 7), padded to 10. A touch table is
  // never padded.
  const auto length = static_cast<std::size_t>(std::max(0, input.touch ? 0 : input.shape.TableLength()));
  if (entries.size() < length) entries.resize(length);
  return true;
}

// The texts are wide literals: a narrow one is converted again at every call.
wxString FormatTableRow(const std::vector<stKeyTableEntry>& entries, std::size_t first, std::size_t count,
                        int mode) {
  wxString body;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = first + i;
    if (index >= entries.size()) break;
    const stKeyTableEntry& entry = entries[index];
    // Codes are written for every entry, but names only for named ones, numbered by their place in
    // the row (0..7) rather than in the table.
    if (mode == 0) {
      AppendCodeEntry(body, entry.code);
    } else if (!entry.name.empty()) {
      AppendDecimal(body, static_cast<long long>(i));
      body += L':';
      body += entry.name;
      body += L"  |  ";
    }
  }
  return TrimRowEnd(body);
}

wxString FormatKeyCommandTable(const std::vector<stKeyTableEntry>& entries, const wxString& mcu) {
  wxString body;
  // Thirteen entries make one full row (0..7) and a last row of 5 (8..12). No entries at all leave
  // only the header and ENDP lines.
  const std::size_t full = entries.size() / kRowEntries * kRowEntries;
  for (std::size_t first = 0; first < full; first += kRowEntries) {
    body += L"; \t" + FormatTableRow(entries, first, kRowEntries, 1) + L"\n";
    body += L"DC\t" + FormatTableRow(entries, first, kRowEntries, 0) + L"\n";
  }
  if (const std::size_t rest = entries.size() - full) {
    body += L"//\t" + FormatTableRow(entries, full, rest, 1) + L"\n";
    body += L"DC\t" + FormatTableRow(entries, full, rest, 0) + L"\n";
  }
  // The section address comes from the chip's rules as four upper-case hex digits followed by H.
  return wxString(L"PUBLIC KEY_COMMAND_TABLE\nTABLE\t.section\tat  ") +
         wxString::Format(L"%04XH", ReadChipRules(mcu).keyTableAddress) +
         L"\t'code'\nKEY_COMMAND_TABLE\tPROC\n" + body + L"KEY_COMMAND_TABLE\tENDP\n";
}

bool WriteKeyCommandTableFile(const wxString& path, const stKeyTableInput& input, const KeyNameMap& names,
                              stKeyTableFailure& failure, std::string* written) {
  std::vector<stKeyTableEntry> entries;
  // A too-wide code fails before the file is touched, so an existing table is left as it was.
  if (!CollectKeyTableEntries(input, names, entries, failure)) return false;
  std::string bytes =
      platform::EncodeText(FormatKeyCommandTable(entries, input.mcu), platform::TextEncoding::Utf8);
  if (!platform::WriteFileBytes(path, bytes)) {
    // A write cut short (a full disk) leaves no half table.
    if (wxFileExists(path) || platform::IsSymbolicLink(path)) wxRemoveFile(path);
    // The failure's cell and code fields keep the reset values CollectKeyTableEntries gave them.
    failure.kind = stKeyTableFailure::kCannotCreate;
    return false;
  }
  // swap hands the encoded bytes to the caller without copying them.
  if (written) written->swap(bytes);
  return true;
}

bool WriteKeyCommandTable(const wxString& path, const stKeyTableInput& input, const KeyNameMap& names,
                          std::string* written) {
  stKeyTableFailure failure;
  if (WriteKeyCommandTableFile(path, input, names, failure, written)) return true;
  // Only the too-wide case names the key; any other failure shows the two messages in turn.
  if (failure.kind == stKeyTableFailure::kCodeTooWide) {
    // The one message that names the key, its code and the command's width.
    LangMessageBox("", kNoticeOk, "IDS_KEY_CODE_TOO_WIDE", failure.keyNumber, failure.code, input.commandBits,
                   failure.limit);
  } else {
    LangMessageBox("", kNoticeOk, "IDS_CREATE_TABLE_FAILED", path);
    LangMessageBox("", kNoticeOk, "IDS_KEY_ERROR", input.commandBits);
  }
  return false;
}
