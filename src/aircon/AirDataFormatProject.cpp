// The page's sections of the project file, its commit, and what it hands to
// the pages after it.
#include "aircon/AirDataFormatModel.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/ProjectFile.h"

namespace aircon {

using Field = olv::protocol::DataFormatField;
using olv::protocol::BlockList;
using olv::protocol::CSendFormat;
using olv::protocol::FrameItem;
using olv::protocol::stBlockLocation;
using olv::protocol::stListBlock;

namespace {

// The section of the project file that holds both send orders, the group-2 flag, the parameters
// and the send type.
constexpr char kCustom[] = "Custom";

// Drops every trailing comma, so "A,B,," becomes "A,B" and a text of commas only becomes empty.
wxString WithoutTrailingCommas(wxString text) {
  while (text.EndsWith(",")) text.RemoveLast();
  return text;
}

}  // namespace

// --- Saving.

bool CAirDataFormatModel::WriteRecordOf(const FrameItem* item, const wxString& path) {
  // The block is looked up by the item; an item without a block gives a negative index, which
  // WriteRecordAt counts as written.
  return WriteRecordAt(FindBlockByWnd(item), path);
}

bool CAirDataFormatModel::WriteRecordAt(const stBlockLocation& where, const wxString& path) {
  // Nothing to write for a block that was not found; that counts as success.
  if (where.index < 0) return true;
  const int number = FunctionNumber(where);
  switch (BlockKind(where)) {
    case kAirFunction:
    case kAirSimple:
    // A number without a record counts as written; otherwise the result is the store's write.
    case kAirPureData: return !FindFuncRecord(number, nullptr) || g_FuncRecords.WriteFuncRecord(number, path);
    case kAirUserDefined:
      return !FindFuncRecord(number, nullptr) || g_FuncRecords.WriteUDFuncRecord(number, path);
    case kAirConstCode:
      return !FindConstRecord(number, nullptr) || g_FuncRecords.WriteConstRecord(number, path);
    case kAirVerify:
      // Only the store's two verify settings have a record to write; any other verify number is
      // skipped as done.
      if (number != g_FuncRecords.verify1No && number != g_FuncRecords.verify2No) return true;
      return g_FuncRecords.WriteVerifyRecord(number, path);
    default: return true;
  }
}

bool CAirDataFormatModel::SaveToProject() {
  const wxString path = m_doc.GetProjectFilePath();
  const CProjectFile file(path);
  // Walks the places in order and skips unbound ones, so places bound to "A", empty, "B" give
  // "A,B". Each item's record is written as it is met, and the first failing write ends the save.
  const auto saveOrder = [&](const CSendFormat& format, const char* key) {
    wxString order;
    for (int i = 0; i < format.PlaceCount(); ++i) {
      const FrameItem* item = format.GetBlockWnd(i);
      if (!item) continue;
      order += item->GetCaption() + ",";
      if (!WriteRecordOf(item, path)) return false;
    }
    return file.WriteText(kCustom, key, WithoutTrailingCommas(order));
  };
  if (!saveOrder(m_group1, projectfile::key::kSendData)) return false;
  // The group-2 order is written only while group 2 exists; WritesWhole lets the save drop an
  // older value of that key.
  if (HasGroup2() && !saveOrder(m_group2, projectfile::key::kSendDataEx)) return false;

  // Each list's texts, and the record of each of its functions.
  const auto saveList = [&](const BlockList& list, const char* section, const char* prefix, bool pureData) {
    // Count is the whole list, the trailing "+" block and empty entries included; an empty entry
    // stores an empty text.
    if (!file.WriteNumber(section, "Count", static_cast<long long>(list.size()))) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const wxString text = list[i] ? list[i]->block.GetText() : wxString();
      if (!file.WriteText(section, wxString::Format("%s%zu", prefix, i), text)) return false;
      if (!WriteRecordAt(stBlockLocation{static_cast<int>(i), pureData, false}, path)) return false;
    }
    return true;
  };
  if (!saveList(m_firstFrameBlocks, projectfile::section::kUserFunctions, "UDFunc", false)) return false;
  if (!saveList(m_secondFrameBlocks, projectfile::section::kPureDataUserFunctions, "PureData_UDFunc", true))
    return false;
  if (!file.WriteFlag(kCustom, "OpenGroup2", m_doc.OpenGroup2 != 0)) return false;

  // The parameters under their definitions' names, up to the first
  // definition without one, then the send type.
  for (std::size_t k = 0; k < std::size(kAirParamFields); ++k) {
    const Field field = kAirParamFields[k];
    olv::protocol::stParamDefinition definition;
    // Definition k names the key of field kAirParamFields[k]; the first definition that cannot be
    // read ends the loop, and later fields are not written.
    if (!olv::protocol::ReadParamDefinition(m_definitionFile, static_cast<int>(k), definition)) break;
    wxString value;
    // An input's text comes first, then a check as "1" or "0"; a field with neither is written
    // with an empty value.
    if (const olv::protocol::stInputState* input = FindInput(field)) {
      value = input->text;
    } else if (const olv::protocol::stCheckState* check = FindCheck(field)) {
      value = check->checked ? "1" : "0";
    }
    if (!file.WriteText(kCustom, definition.name, value)) return false;
  }
  if (!file.WriteNumber(kCustom, "FormatType", m_doc.FormatType)) return false;
  // Reached only after every write succeeded; a failed save leaves the editors as they were.
  HideEditors();
  return true;
}

bool CAirDataFormatModel::WritesWhole(const wxString& section, const wxString& key) {
  // Every function-record section is written whole; in [Custom], only the group-2 send order is.
  if (projectfile::section::IsFunc(section)) return true;
  return section.CmpNoCase(kCustom) == 0 && key.CmpNoCase(projectfile::key::kSendDataEx) == 0;
}

bool CAirDataFormatModel::StorePageData() {
  m_doc.LsbFirst = Check(Field::kLsbFirst).checked ? 1 : 0;
  WriteSectionField(m_doc, &AirDataFormatSection::interval, Input(Field::kInterval).text);
  // The verify check's result is not used; storing always succeeds.
  CheckVerifyItems(false);
  return true;
}

// --- For the later pages.

void CAirDataFormatModel::PublishFuncBlocks() {
  // One entry per function-list place, empty ones included, so an entry's index stays its function
  // number.
  m_doc.FunctionBlocks.clear();
  for (const auto& entry : m_dataBlocks) {
    // An empty entry keeps the numbers of the functions after it.
    m_doc.FunctionBlocks.push_back(entry ? stFunctionBlock{entry->block.GetText(), 1} : stFunctionBlock{});
  }
  m_doc.UserFunctionBlocks.clear();
  // Empty entries are skipped; the flag is 1 for an active block and 0 for the trailing "+" block.
  for (const auto& entry : m_firstFrameBlocks) {
    if (!entry) continue;
    m_doc.UserFunctionBlocks.push_back(
        stFunctionBlock{entry->block.GetText(), entry->block.HasSuccessor() ? 1 : 0});
  }
  // User-defined function numbers start after the function list, so its size is where the later
  // pages start counting.
  m_doc.DataProcessFirst = FunctionListSize();
  m_doc.DataProcessCount = CountActiveItems();
}

wxString CAirDataFormatModel::GetItemKeyAt(int i) const {
  // Empty text for an index outside the list or an empty entry.
  if (i < 0 || static_cast<std::size_t>(i) >= m_firstFrameBlocks.size() || !m_firstFrameBlocks[i])
    return wxString();
  return m_firstFrameBlocks[i]->block.GetText();
}

int CAirDataFormatModel::CountActiveItems() const {
  int count = 0;
  // Every non-empty block but the trailing "+" has a successor, so this counts the named
  // user-defined functions.
  for (const auto& entry : m_firstFrameBlocks) count += entry && entry->block.HasSuccessor() ? 1 : 0;
  return count;
}

bool CAirDataFormatModel::IsFuncReserve2(int n) const { return GetFuncReserve(n) == 2; }

int CAirDataFormatModel::GetFuncReserve(int n) const {
  // -1 for an index outside the list, an empty entry or a number without a record.
  if (n < 0 || n >= FunctionListSize() || !m_dataBlocks[n]) return -1;
  stFuncRecord* record = nullptr;
  return FindFuncRecord(n, &record) ? record->Reserve : -1;
}

bool CAirDataFormatModel::IsInGroupOrder(const wxString& caption) const {
  const auto names = [&](const wxString& order) {
    wxString rest = order;
    while (!rest.empty()) {
      const wxString name = rest.BeforeFirst(',').Strip(wxString::both);
      // Splits at each comma and trims spaces, so " A , B" yields "A" and "B"; empty names are
      // passed over.
      rest = rest.Contains(",") ? rest.AfterFirst(',') : wxString();
      if (!name.empty() && name.CmpNoCase(caption) == 0) return true;
    }
    return false;
  };
  // Reads the send orders stored in the document, not the diagrams; group 2's order counts only
  // while group 2 exists.
  return names(ReadSection<DataFormatSection>(m_doc).sendData) ||
         (HasGroup2() && names(ReadSection<AirDataFormatSection>(m_doc).sendDataEx));
}

bool CAirDataFormatModel::IsItemInParamLists(int i, bool fromUserList) const {
  const BlockList& list = fromUserList ? m_firstFrameBlocks : m_dataBlocks;
  if (i < 0 || static_cast<std::size_t>(i) >= list.size() || !list[i]) return false;
  return IsInGroupOrder(list[i]->item->GetCaption());
}

int CAirDataFormatModel::GetFuncEndPos(int n) const {
  stFuncRecord* record = nullptr;
  if (!FindFuncRecord(n, &record)) return -1;
  // EndPos is clipped to the last data index: EndPos 9 with 4 data entries gives 3; with no data
  // the result is -1.
  return std::min(record->EndPos, static_cast<std::int32_t>(record->Data.size()) - 1);
}

wxString CAirDataFormatModel::FormatFuncDataList(int n) const {
  stFuncRecord* record = nullptr;
  if (!FindFuncRecord(n, &record)) return wxString();
  wxString list;
  for (std::size_t i = 0; i < record->Data.size(); ++i)
    list += wxString::Format("%zu:%s,", i, record->Data[i].Name);
  return WithoutTrailingCommas(list);
}

stUDFuncTemplateSource CAirDataFormatModel::UDFuncTemplateSource(int j) const {
  stUDFuncTemplateSource source;
  source.index = j;
  source.frameworkKind = FrameworkKindOf(m_doc.RemoteType);
  source.templateFolder = g_App.templateFolder;
  source.definitionFile = m_definitionFile;
  stFuncRecord* record = nullptr;
  // User-defined function j has record number FunctionListSize()+j: with 20 functions, j=2 reads
  // record 22.
  if (FindFuncRecord(FunctionListSize() + j, &record)) source.record = record;
  source.hasGroup2 = HasGroup2();
  // The lambda holds this and j and looks the diagram up when it is called, so it reports the send
  // order at that moment and must not outlive the model; group 0 is the first format and any other
  // group the second.
  source.sendPosition = [this, j](int group) -> std::optional<int> {
    const CSendFormat* format = group == 0 ? m_firstFormat : m_secondFormat;
    const int position = format ? SendPosition(*format, j) : -1;
    return position < 0 ? std::nullopt : std::optional<int>(position);
  };
  return source;
}

}  // namespace aircon
