/*
 * Stores the key panel's per-key data in [KeyConfig]. This covers a general remote's codes, an LCD
 * remote's action lists and function references, and the touch buttons. Writers pack keys eight to
 * a group key. Readers walk groups 0, 1, and so on until they have enough values or reach a
 * missing or empty key. To load codes, the caller first gets the shape the codes were numbered
 * over from StoredKeypadShape. The four-argument ReadKeyCodeItems then moves each code by row and
 * column onto the loaded shape and reports the codes it drops.
 */
#include "keys/KeyItems.h"

#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "keys/KeyPins.h"

#include <algorithm>

namespace {

const wxString kSection = projectfile::section::kKeyConfig;
const wxString kTouchButton = "TouchButton";
// Values are read whole.
constexpr std::size_t kWholeValue = 1 << 20;

wxString ReadWhole(const CProjectFile& file, const wxString& key) {
  return file.ReadText(kSection, key, kWholeValue);
}

}  // namespace

wxString KeyItemName(int group) { return projectfile::key::KeyPanelItem(group); }
wxString KeyIndexItemName(int group) { return projectfile::key::KeyPanelIndexItem(group); }

wxString KeyActionNameProblem(const wxString& name) { return projectfile::FunctionNameProblem(name); }

// Empty fields are kept: "a,,b" gives "a", "", "b", and "a," gives "a", "". Text without sep gives
// one field.
std::vector<wxString> SplitKeyFields(const wxString& text, wxChar sep) {
  std::vector<wxString> fields;
  if (text.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    fields.push_back(text.substr(start, at == wxString::npos ? wxString::npos : at - start));
    if (at == wxString::npos) break;
    start = at + 1;
  }
  return fields;
}

bool WriteKeyCodeItems(const CProjectFile& file, const stKeypadShape& shape, const CKeySlotTable& slots) {
  const std::vector<int> cells = shape.ActiveCells();
  bool ok = true;
  wxString group;
  for (std::size_t number = 0; number < cells.size(); ++number) {
    const std::int32_t code = slots.Get(cells[number]);
    // A comma precedes every key except the first of each group of eight.
    if (number % kKeysPerItem) group += ",";
    group += code == kNoKeyCode ? wxString("-1") : wxString::Format("0x%x", static_cast<unsigned>(code));
    // A group is flushed at its eighth key and at the last key, so 10 keys give ItemKey0 with
    // eight and ItemKey1 with two. With no cells nothing is written and true is returned.
    if (number % kKeysPerItem == kKeysPerItem - 1 || number + 1 == cells.size()) {
      ok &= file.WriteText(kSection, KeyItemName(static_cast<int>(number / kKeysPerItem)), group);
      group.clear();
    }
  }
  return ok;
}

namespace {

// The items of "ItemKey0", "ItemKey1", ... up to `count` of them: "-1" or an
// empty item for no code.
std::vector<std::int32_t> ReadStoredCodes(const CProjectFile& file, std::size_t count) {
  std::vector<std::int32_t> codes;
  for (int group = 0; codes.size() < count; ++group) {
    const wxString line = ReadWhole(file, KeyItemName(group));
    if (line.empty()) break;
    for (wxString item : SplitKeyFields(line, ',')) {
      if (codes.size() == count) break;
      // The item is trimmed on both sides; "-1" or an empty item becomes kNoKeyCode.
      item.Trim(true).Trim(false);
      codes.push_back(item == "-1" || item.empty() ? kNoKeyCode
                                                   : static_cast<std::int32_t>(ParseNumber(item)));
    }
  }
  return codes;
}

}  // namespace

int ReadKeyCodeItems(const CProjectFile& file, const stKeypadShape& shape, CKeySlotTable& slots) {
  // The one shape serves as both stored and loaded shape, and the dropped list is discarded.
  return ReadKeyCodeItems(file, shape, shape, slots).read;
}

stKeypadShape StoredKeypadShape(const CProjectFile& file, const stKeypadShape& loaded) {
  namespace key = projectfile::key;
  stKeyLineCounts counts;
  if (loaded.matrix) {
    // If either matrix count is missing, the loaded shape is returned unchanged.
    if (!file.Has(kSection, key::kIoColCount) || !file.Has(kSection, key::kIoRowCount)) return loaded;
    // "& 0xFF" keeps the low byte, as the document's one-byte counts do.
    counts.columns = static_cast<int>(file.ReadNumber(kSection, key::kIoColCount) & 0xFF);
    counts.rows = static_cast<int>(file.ReadNumber(kSection, key::kIoRowCount) & 0xFF);
  } else {
    if (!file.Has(kSection, key::kIoCount)) return loaded;
    counts.io = static_cast<int>(file.ReadNumber(kSection, key::kIoCount) & 0xFF);
  }
  // A save numbers the codes over the key lines its pin list gives, and
  // states their counts beside it: counts that disagree with the list are
  // the damaged part.
  const int keypad = loaded.matrix ? kKeypadMatrix : kKeypadStep;
  if (file.Has(kSection, key::kIoConfigItem)) {
    const stKeyPinList pins = ParseKeyPinList(ReadWhole(file, key::kIoConfigItem), keypad);
    // When the counts disagree, they are replaced by the list's sizes, with one row added for VSS.
    // For example, 4 column pins and 3 row pins with VSS give 4 and 4.
    if (!KeyPinListMatches(pins, keypad, counts, loaded.vssLine))
      counts = {static_cast<int>(pins.io.size()), static_cast<int>(pins.columns.size()),
                static_cast<int>(pins.rows.size()) + (loaded.vssLine ? 1 : 0)};
  }
  stKeypadShape stored = loaded;
  if (loaded.matrix) {
    stored.active = counts.columns;
    stored.activeRows = counts.rows;
    // A matrix built for c columns has c + 1 rows.
    stored.lines = std::max({loaded.lines, stored.active, stored.activeRows - 1});
  } else {
    stored.active = counts.io;
    stored.lines = std::max(loaded.lines, stored.active);
  }
  return stored;
}

stKeyCodeLoad ReadKeyCodeItems(const CProjectFile& file, const stKeypadShape& stored,
                               const stKeypadShape& loaded, CKeySlotTable& slots) {
  const std::vector<int> cells = stored.ActiveCells();
  // At most one code is read per active cell of the stored shape.
  const std::vector<std::int32_t> codes = ReadStoredCodes(file, cells.size());
  stKeyCodeLoad result;
  result.read = static_cast<int>(codes.size());
  for (std::size_t number = 0; number < codes.size(); ++number) {
    int row = 0, column = 0;
    stored.CellAt(cells[number], row, column);
    // Set is tried only for a cell active in loaded, and its refusal also counts as not kept.
    const bool kept = loaded.IsActive(row, column) && slots.Set(loaded.CellIndex(row, column), codes[number]);
    // Empty codes are never reported as dropped.
    if (!kept && codes[number] != kNoKeyCode)
      result.dropped.push_back({static_cast<int>(number), codes[number]});
  }
  return result;
}

wxString DroppedKeyCodesText(const std::vector<stDroppedKeyCode>& dropped) {
  wxString text;
  for (const stDroppedKeyCode& key : dropped) {
    if (!text.empty()) text += ", ";
    // Key 3 with code 0x1a gives "S3: 1AH": upper-case hex with no "0x".
    text += wxString::Format("S%d: %XH", key.key, static_cast<unsigned>(key.code));
  }
  return text;
}

bool WriteKeyActionItems(const CProjectFile& file, const std::vector<stKeyActionItem>& keys) {
  bool ok = true;
  wxString group;
  wxString indexes;
  for (std::size_t number = 0; number < keys.size(); ++number) {
    const stKeyActionItem& key = keys[number];
    if (number % kKeysPerItem) group += ",";
    group += key.actions;
    // The index list, unlike the group, is never cleared, so each IndexItemKey g holds every key
    // from the first to the end of group g.
    if (number) indexes += ",";
    // When both are set, functionIndex wins and "1,<functionIndex>" is written.
    indexes += key.functionIndex != -1 ? wxString::Format("1,%d", key.functionIndex)
                                       : wxString::Format("0,%d", key.userFunctionNumber);
    if (number % kKeysPerItem == kKeysPerItem - 1 || number + 1 == keys.size()) {
      const int g = static_cast<int>(number / kKeysPerItem);
      ok &= file.WriteText(kSection, KeyItemName(g), group);
      ok &= file.WriteText(kSection, KeyIndexItemName(g), indexes);
      group.clear();
    }
  }
  return ok;
}

std::vector<wxString> ReadKeyActionItems(const CProjectFile& file, int count) {
  std::vector<wxString> lists;
  for (int group = 0; static_cast<int>(lists.size()) < count; ++group) {
    // Reading stops at the first missing group. An existing empty group yields one empty action
    // list.
    if (!file.Has(kSection, KeyItemName(group))) break;
    const wxString line = ReadWhole(file, KeyItemName(group));
    std::vector<wxString> items = SplitKeyFields(line, ',');
    // A group of one key with no actions is stored as the empty text.
    if (items.empty()) items.push_back(wxString());
    for (const wxString& item : items) {
      if (static_cast<int>(lists.size()) == count) break;
      lists.push_back(item);
    }
  }
  // Keys the file lacks are padded with empty text, and a negative count gives an empty result.
  lists.resize(static_cast<std::size_t>(std::max(count, 0)));
  return lists;
}

std::vector<stKeyActionItem> ReadKeyActionIndexes(const CProjectFile& file, int count) {
  std::vector<stKeyActionItem> keys(static_cast<std::size_t>(std::max(count, 0)));
  if (keys.empty()) return keys;
  // The longest stored group value: a file cut short still gives its keys.
  std::vector<wxString> fields;
  // With count 10 it starts at group 1 and steps back to the nearest group that yields fields.
  for (int group = (count - 1) / kKeysPerItem; group >= 0 && fields.empty(); --group)
    fields = SplitKeyFields(ReadWhole(file, KeyIndexItemName(group)), ',');
  // Pairs are read only while both fields exist; keys past them keep -1 in both references.
  for (std::size_t key = 0; key < keys.size() && 2 * key + 1 < fields.size(); ++key) {
    const wxString kind = fields[2 * key].Strip(wxString::both);
    const wxString index = fields[2 * key + 1].Strip(wxString::both);
    // An empty index leaves the defaults. Any kind other than "1" fills userFunctionNumber.
    if (index.empty()) continue;
    const int number = index == "-1" ? -1 : static_cast<int>(ParseNumber(index));
    if (kind == "1")
      keys[key].functionIndex = number;
    else
      keys[key].userFunctionNumber = number;
  }
  return keys;
}

bool WriteTouchButtons(const CProjectFile& file, const std::vector<stTouchButtonItem>& keys,
                       bool highSensitivity) {
  wxString text;
  for (const stTouchButtonItem& key : keys) {
    // Every key adds exactly two fields, each ending in a comma, so eight keys always give 16
    // commas.
    if (key.inUse)
      text += key.value + "," + key.actions + ",";
    else
      text += ",,";
  }
  bool ok = file.WriteText(kSection, kTouchButton, text);
  // High Sensitivity is written even when TouchButton failed, and both results are combined.
  ok &= file.WriteText(kSection, projectfile::key::kHighSensitivity, highSensitivity ? "1" : "0");
  return ok;
}

std::vector<stTouchButtonItem> ReadTouchButtons(const CProjectFile& file) {
  std::vector<stTouchButtonItem> keys(kTouchKeyCount);
  // The trailing comma yields a final empty field. Keys beyond the fields keep empty text, and
  // inUse stays false.
  const std::vector<wxString> fields = SplitKeyFields(ReadWhole(file, kTouchButton), ',');
  for (std::size_t key = 0; key < keys.size(); ++key) {
    if (2 * key < fields.size()) keys[key].value = fields[2 * key];
    if (2 * key + 1 < fields.size()) keys[key].actions = fields[2 * key + 1];
  }
  return keys;
}
