/*
 * Keeps the program's function records by function number in the global g_FuncRecords and moves
 * them between memory and the project's INI sections. Plain, simple, user-defined and pure-data
 * functions share stFuncRecord in records, const-code functions live in constRecords, and two
 * verify slots are held in verify1 and verify2 under verify1No and verify2No. ReadFuncRecord
 * rebuilds an entry from its section but carries over the fields the section does not store.
 * WriteRecord writes a data name as its language key while the name still equals that key's text.
 * Clear resets all stores, and ApplyLanguage and ResetModeMasks adjust loaded records in place.
 */
#include "core/FuncRecords.h"

#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Profile.h"

#include <utility>

CFuncRecords g_FuncRecords;

using platform::ReadProfileValue;

namespace {

wxString Section(int funcNo) { return projectfile::section::Func(funcNo); }

// Stores ParseNumber of a non-empty value into the field, cut to its width.
template <class Field>
void ReadNumber(const wxString& ini, const wxString& section, const char* key, Field& field) {
  const wxString text = ReadProfileValue(ini, section, key);
  // An empty or missing value leaves the field as it was. The cast fits the number to the field's
  // type, so a field narrower than the parsed number keeps only what that type can hold.
  if (!text.empty()) field = static_cast<Field>(ParseNumber(text));
}

// The language key while the name is still its text, so that a later read
// translates it again; else the name as edited.
wxString StoredName(const stFuncData& item) {
  // Writing the key keeps the name translatable on a later read. A name the user changed no longer
  // equals the key's text and is stored as typed.
  if (!item.NameKey.empty() && GetLangText(item.NameKey) == item.Name) return item.NameKey;
  return item.Name;
}

// What a stored record keeps when its section is read again: the fields
// that the section has no keys for.
void KeepUnstoredFields(const stFuncRecord& stored, stFuncRecord& loaded) {
  // These fields have no keys in the section, so a re-read would otherwise reset them to their
  // defaults.
  loaded.ModeEnable = stored.ModeEnable;
  loaded.MaxValues = stored.MaxValues;
  loaded.DefaultValues = stored.DefaultValues;
  loaded.Weight = stored.Weight;
  loaded.FuncNo = stored.FuncNo;
  loaded.Tip = stored.Tip;
  loaded.Description = stored.Description;
  // Name comes from the stored record only when the read left it empty.
  if (loaded.Name.empty()) loaded.Name = stored.Name;
}

// A carriage return or line feed would end the INI value early and start a stray line.
bool BreaksIniLine(const wxString& text) { return text.find_first_of("\r\n") != wxString::npos; }

bool Write(const wxString& ini, const wxString& section, const wxString& key, const wxString& value) {
  return platform::WriteProfileString(ini, section, key, value);
}

wxString Decimal(long long value) { return wxString::Format("%lld", value); }

// The "Data%d" keys of a section from count on, left by a record that had
// more values: none outlives the record it described.
bool DeleteDataKeysFrom(const wxString& ini, const wxString& section, std::size_t count) {
  bool ok = true;
  for (const wxString& key : platform::ReadProfileKeys(ini, section)) {
    const std::optional<unsigned long> index = projectfile::key::FuncDataIndex(key);
    if (index && *index >= count) ok = ok && platform::DeleteProfileKey(ini, section, key);
  }
  return ok;
}

bool RefuseText(const wxString& text) {
  // Shows the refusal and returns false, so callers can return its result directly.
  LangMessageBox("", kNoticeOk, "IDS_FUNC_NAME_INVALID", text);
  return false;
}

}  // namespace

void ReadFuncDataItems(const wxString& ini, const wxString& section, stFuncRecord& record) {
  const wxString group = ReadProfileValue(ini, section, "Group");
  // Without a "Group" key the record gets no data values.
  if (group.empty()) return;
  // The count is bounded by kMaxFuncDataValues before any key is read.
  const int count = readlimits::BoundedCount(ParseNumber(group), kMaxFuncDataValues, ini, section, "Group");
  // Only the "Data%d" keys that are there: a missing one is skipped.
  for (const int i : readlimits::NumberedKeys(ini, section, "Data", count)) {
    wxString entry = ReadProfileValue(ini, section, wxString::Format("Data%d", i));
    if (entry.empty()) continue;
    stFuncData item;
    // An entry "3,IDS_COOL" gives Value 3 and key "IDS_COOL"; Name is the key's text in the
    // current language.
    item.Value = static_cast<std::uint8_t>(ParseNumber(GetNextToken(entry, ",")));
    item.NameKey = entry;
    item.Name = GetLangText(entry);
    record.Data.push_back(item);
  }
}

void ReadFuncRecordKeys(const wxString& ini, const wxString& section, int kind, stFuncRecord& record) {
  ReadNumber(ini, section, "OpenEnable", record.OpenEnable);
  ReadNumber(ini, section, "CloseEnable", record.CloseEnable);
  // Simple functions have no position, mode-select or data keys.
  if (kind != kFuncSimple) {
    ReadNumber(ini, section, "StartPos", record.StartPos);
    ReadNumber(ini, section, "EndPos", record.EndPos);
    ReadNumber(ini, section, "ModeSelect", record.ModeSelect);
  }
  ReadNumber(ini, section, "Reserve", record.Reserve);
  ReadNumber(ini, section, "Bits", record.Bits);
  if (kind != kFuncSimple) ReadFuncDataItems(ini, section, record);
  if (kind != kFuncUserDefined) return;
  const wxString dataShow = ReadProfileValue(ini, section, "DataShow");
  if (!dataShow.empty())
    record.DataShow = record.PrevDataShow = static_cast<std::int32_t>(ParseNumber(dataShow));
  ReadNumber(ini, section, "ProcessMethod", record.ProcessMethod);
  ReadNumber(ini, section, "ZeroShow", record.ZeroShow);
  // Every user-defined record read here is marked resizable.
  record.Resizable = 1;
}

void CFuncRecords::ReadFuncRecord(int funcNo, int kind, const wxString& iniPath) {
  const wxString section = Section(funcNo);
  switch (kind) {
    case kFuncConstCode: {
      // Const-code functions skip the shared record path; operator[] creates the entry on first
      // read.
      stConstCodeFunc& entry = constRecords[funcNo];
      ReadNumber(iniPath, section, "ConstCode", entry.ConstCode);
      ReadNumber(iniPath, section, "Bits", entry.Bits);
      return;
    }
    case kFuncVerify: {
      // Both slots are checked, so a number held by both verify slots fills each. item points into
      // this object, so writes through it change the slots.
      for (auto [number, item] : {std::pair{verify1No, &verify1}, std::pair{verify2No, &verify2}}) {
        if (number != funcNo) continue;
        ReadNumber(iniPath, section, "Bits", item->Bits);
        wxString names = ReadProfileValue(iniPath, section, "AddFunc");
        for (std::size_t i = 0; !names.empty(); ++i) {
          wxString name = GetNextToken(names, ",");
          // Factors only grows; entries beyond the names read keep their earlier text.
          if (i >= item->Factors.size()) item->Factors.resize(i + 1);
          item->Factors[i] = name;
        }
        // Without an "Expr" key the earlier expression is kept.
        if (platform::ProfileKeyExists(iniPath, section, "Expr"))
          item->Expression = ReadProfileValue(iniPath, section, "Expr");
      }
      return;
    }
    case kFuncPlain:
    case kFuncSimple:
    case kFuncUserDefined:
    case kFuncPureData: break;
    // Unknown kinds read nothing.
    default: return;
  }

  // A pure-data function is kept as a function is.
  stFuncRecord record;
  record.PureData = kind == kFuncPureData ? 1 : 0;
  ReadFuncRecordKeys(iniPath, section, kind, record);
  // The entry is rebuilt from its section, then fields the section cannot hold are copied from any
  // entry already stored before replacing it.
  if (const stFuncRecord* stored = Find(funcNo)) KeepUnstoredFields(*stored, record);
  records[funcNo] = std::move(record);
}

bool CFuncRecords::FindFuncRecord(int funcNo, stFuncRecord** out) {
  auto found = records.find(funcNo);
  if (found == records.end()) return false;
  // out may be null when only presence matters.
  if (out) *out = &found->second;
  return true;
}

bool CFuncRecords::FindConstRecord(int funcNo, stConstCodeFunc** out) {
  auto found = constRecords.find(funcNo);
  if (found == constRecords.end()) return false;
  if (out) *out = &found->second;
  return true;
}

void CFuncRecords::StoreFuncRecord(int funcNo, const stFuncRecord& record) {
  auto found = records.find(funcNo);
  if (found == records.end()) {
    records.emplace(funcNo, record);
    return;
  }
  const std::int32_t defaultValues = found->second.DefaultValues;
  found->second = record;
  // An existing entry keeps its DefaultValues; only a new entry takes the caller's.
  found->second.DefaultValues = defaultValues;
}

void CFuncRecords::ApplyLanguage() {
  for (auto& [number, record] : records) {
    for (stFuncData& value : record.Data) {
      if (value.NameKey.empty()) continue;
      for (const char* section : {"1252", "936", "950"}) {
        // A name equal to its key's text in one of the listed language sections is retranslated to
        // the current language; any other name is an edit and stays.
        if (value.Name != GetLangTextEx(value.NameKey, false, section)) continue;
        value.Name = GetLangText(value.NameKey);
        break;
      }
    }
  }
}

void CFuncRecords::StoreConstRecord(int funcNo, const stConstCodeFunc& record) {
  constRecords[funcNo] = record;
}

const stFuncRecord* CFuncRecords::Find(int funcNo) const {
  auto found = records.find(funcNo);
  return found == records.end() ? nullptr : &found->second;
}

const stVerifyItem* CFuncRecords::FindVerify(int funcNo) const {
  // kNoVerify never matches, so a request for it finds nothing even when a slot holds that number.
  if (funcNo == kNoVerify) return nullptr;
  if (verify1No == funcNo) return &verify1;
  if (verify2No == funcNo) return &verify2;
  return nullptr;
}

int CFuncRecords::GetFuncDataNames(std::vector<wxString>& names) const {
  for (const auto& [number, record] : records) {
    // Only the first record, in map order, whose Name equals "IDS_MODE" ignoring case is used. Its
    // data names are appended and counted; without such a record the result is 0.
    if (record.Name.CmpNoCase("IDS_MODE") != 0) continue;
    for (const stFuncData& item : record.Data) names.push_back(item.Name);
    return static_cast<int>(record.Data.size());
  }
  return 0;
}

int CFuncRecords::GetFuncWeight(int funcNo, int kind) {
  switch (kind) {
    case kFuncPlain:
    case kFuncSimple:
    case kFuncUserDefined: {
      const stFuncRecord* record = Find(funcNo);
      return record ? record->Weight : 0;
    }
    case kFuncConstCode: {
      auto found = constRecords.find(funcNo);
      return found == constRecords.end() ? 0 : found->second.Weight;
    }
    case kFuncVerify: {
      const stVerifyItem* item = FindVerify(funcNo);
      return item ? item->Weight : 0;
    }
    // Any other kind, kFuncPureData among them, gives 0.
    default: return 0;
  }
}

std::uint16_t CFuncRecords::GetFuncSize(int funcNo, int kind) {
  switch (kind) {
    case kFuncPlain:
    case kFuncSimple:
    case kFuncUserDefined: {
      const stFuncRecord* record = Find(funcNo);
      return record ? record->Bits : 0;
    }
    case kFuncConstCode: {
      auto found = constRecords.find(funcNo);
      return found == constRecords.end() ? 0 : found->second.Bits;
    }
    case kFuncVerify: {
      const stVerifyItem* item = FindVerify(funcNo);
      return item ? item->Bits : 0;
    }
    default: return 0;
  }
}

bool CFuncRecords::WriteRecord(int funcNo, const wxString& iniPath, bool userDefined) {
  const stFuncRecord* record = Find(funcNo);
  if (!record) return false;
  for (const stFuncData& item : record->Data)
    if (BreaksIniLine(StoredName(item))) return RefuseText(StoredName(item));
  const wxString section = Section(funcNo);
  // ok && stops the writes at the first failure, leaving the keys after it as they were.
  bool ok = Write(iniPath, section, "OpenEnable", record->OpenEnable ? "1" : "0");
  ok = ok && Write(iniPath, section, "CloseEnable", record->CloseEnable ? "1" : "0");
  ok = ok && Write(iniPath, section, "ModeSelect", Decimal(record->ModeSelect));
  ok = ok && Write(iniPath, section, "StartPos", Decimal(record->StartPos));
  ok = ok && Write(iniPath, section, "EndPos", Decimal(record->EndPos));
  ok = ok && Write(iniPath, section, "Bits", Decimal(record->Bits));
  ok = ok && Write(iniPath, section, "Reserve", Decimal(record->Reserve));
  ok = ok && Write(iniPath, section, "Group", Decimal(static_cast<long long>(record->Data.size())));
  for (std::size_t i = 0; ok && i < record->Data.size(); ++i) {
    const stFuncData& item = record->Data[i];
    // "value,name" is the form ReadFuncDataItems splits: Value 3 with key IDS_COOL gives
    // "3,IDS_COOL".
    ok = Write(iniPath, section, wxString::Format("Data%zu", i),
               wxString::Format("%d,", item.Value) + StoredName(item));
  }
  // Runs after the new Data keys are written, so stale higher indexes do not outlive the record.
  ok = ok && DeleteDataKeysFrom(iniPath, section, record->Data.size());
  if (ok && userDefined) {
    ok = Write(iniPath, section, "DataShow", Decimal(record->DataShow)) &&
         Write(iniPath, section, "ProcessMethod", Decimal(record->ProcessMethod)) &&
         Write(iniPath, section, "ZeroShow", Decimal(record->ZeroShow));
  }
  return ok;
}

bool CFuncRecords::WriteConstRecord(int funcNo, const wxString& iniPath) {
  auto found = constRecords.find(funcNo);
  if (found == constRecords.end()) return false;
  const wxString section = Section(funcNo);
  // Both values are written as hexadecimal with "0x".
  return Write(iniPath, section, "ConstCode", wxString::Format("0x%x", found->second.ConstCode)) &&
         Write(iniPath, section, "Bits", wxString::Format("0x%x", found->second.Bits));
}

bool CFuncRecords::WriteVerifyRecord(int funcNo, const wxString& iniPath) {
  const stVerifyItem* found = FindVerify(funcNo);
  if (!found) return false;
  const stVerifyItem& item = *found;
  wxString names;
  for (const wxString& name : item.Factors) {
    // AddFunc is read back by splitting at ",", so a comma inside a name would split it.
    if (BreaksIniLine(name) || name.Contains(",")) return RefuseText(name);
    names += name + ",";
  }
  while (names.EndsWith(",")) names.RemoveLast();
  if (BreaksIniLine(item.Expression)) return RefuseText(item.Expression);
  const wxString section = Section(funcNo);
  // Factors {"A", "B"} are written as "A,B" once the trailing commas are stripped; empty factors
  // at the end leave nothing behind.
  return Write(iniPath, section, "Bits", Decimal(item.Bits)) && Write(iniPath, section, "AddFunc", names) &&
         Write(iniPath, section, "Expr", item.Expression);
}

void CFuncRecords::ResetModeMasks() {
  std::vector<wxString> names;
  const int count = GetFuncDataNames(names);
  // The mask keeps one bit per mode name: with 3 names it is 0x7, so a ModeSelect of 0x1D becomes
  // 0x5. Sixteen or more names keep all 16 bits, and no names clear every bit.
  const std::uint32_t mask = count >= 16 ? 0xFFFFu : ((1u << count) - 1u);
  for (auto& [number, record] : records)
    record.ModeSelect = static_cast<std::uint16_t>(record.ModeSelect & mask);
}

void CFuncRecords::Clear() {
  records.clear();
  constRecords.clear();
  // Both slots go back to kNoVerify, so FindVerify finds no verify record until new numbers are
  // set.
  verify1No = verify2No = kNoVerify;
  verify1 = stVerifyItem();
  verify2 = stVerifyItem();
}
