// Loading the page: function definitions of the mode file, the records of
// the blocks, the scheme's defaults and send orders, the controls and the
// diagrams from the document, and the page's part of an opened project.
#include "aircon/AirDataFormatModel.h"
#include "aircon/AirModulationModel.h"

#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Profile.h"

namespace aircon {

using Field = olv::protocol::DataFormatField;
using olv::protocol::BlockList;
using olv::protocol::FrameItem;
using olv::protocol::stBlockLocation;
using olv::protocol::stListBlock;
using platform::ReadProfileValue;

namespace {

// The buffer size handed to the profile and project readers for the comma lists read here: the
// send orders and the fixed function list.
constexpr std::size_t kOrderBuffer = 1024;
// The section that both the mode file and the project file use for the page's parameters, its send
// orders and the group 2 switch.
constexpr char kCustom[] = "Custom";
// The two block names a send order is checked for: a default order must hold the guide code, and
// it holds the connect code exactly when the repeat code is on.
constexpr char kGuideCode[] = "IDS_GUIDE_CODE";
constexpr char kConnectCode[] = "IDS_CONNECT_CODE";

// The names of a send order, without the empty ones its commas leave.
std::vector<wxString> SplitOrder(const wxString& order) {
  // Each pass takes the next token off rest; a doubled or trailing comma gives an empty name,
  // which is skipped, so "A,,B," yields A and B.
  std::vector<wxString> names;
  wxString rest = order;
  while (!rest.empty()) {
    const wxString name = GetNextToken(rest, ",");
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// Commas go only between names, so {A, B} gives "A,B" and an empty list gives an empty order.
wxString JoinOrder(const std::vector<wxString>& names) {
  wxString order;
  for (const wxString& name : names) order += (order.empty() ? "" : ",") + name;
  return order;
}

// True when any entry matches name ignoring case, so "ids_guide_code" counts as the guide code.
bool Names(const std::vector<wxString>& names, const wxString& name) {
  for (const wxString& entry : names) {
    if (entry.CmpNoCase(name) == 0) return true;
  }
  return false;
}

// A default send order as the scheme list gives it: its first item (the
// scheme's name) dropped, and the connect code left out when asked.
std::vector<wxString> SchemeOrder(const wxString& file, const wxString& section, const wxString& key,
                                  bool dropConnect) {
  // The list's first token is the scheme's name and is discarded: "Cool,IDS_GUIDE_CODE,F1" yields
  // IDS_GUIDE_CODE and F1; the connect code is then filtered out case-insensitively when
  // dropConnect is set.
  wxString list = ReadProfileValue(file, section, key, kOrderBuffer);
  GetNextToken(list, ",");
  std::vector<wxString> names;
  for (const wxString& name : SplitOrder(list)) {
    if (!(dropConnect && name.CmpNoCase(kConnectCode) == 0)) names.push_back(name);
  }
  return names;
}

// The parameter definitions' names of the page's fields, up to the first
// definition without a name.
std::vector<std::pair<Field, wxString>> ParamNames(const wxString& definitionFile) {
  // Pairs the k-th entry of kAirParamFields with the k-th parameter definition's name and stops at
  // the first definition that cannot be read, so there are never more pairs than fields.
  std::vector<std::pair<Field, wxString>> names;
  for (std::size_t k = 0; k < std::size(kAirParamFields); ++k) {
    olv::protocol::stParamDefinition definition;
    if (!olv::protocol::ReadParamDefinition(definitionFile, static_cast<int>(k), definition)) break;
    names.emplace_back(kAirParamFields[k], definition.name);
  }
  return names;
}

}  // namespace

// --- Function definitions.

void ReadFuncDefinition(const wxString& modeFile, int number, stFuncRecord& record) {
  // The record takes the user-defined keys of the mode file's function section with the given
  // number.
  ReadFuncRecordKeys(modeFile, projectfile::section::Func(number), kFuncUserDefined, record);
}

wxString CAirDataFormatModel::ModeFile(int scheme) const { return ModeFilePath(m_definitionFile, scheme); }

void CAirDataFormatModel::LoadFuncDefinition(stFuncRecord& record) const {
  // The number is FunctionListSize(), the section just past the function list, so every
  // user-defined function reads the same section.
  ReadFuncDefinition(ModeFile(m_doc.AirFormatType), FunctionListSize(), record);
}

// Record numbers follow the lists: a data block keeps its index i, user block j becomes size + j,
// and pure data block k becomes size + kUserFunctionCount + k; blocks below first are skipped, and
// a negative first counts as 0.
void CAirDataFormatModel::BuildFuncRecords(bool functions, bool user, bool pureData, int first) {
  const int size = FunctionListSize();
  const auto base = [](const stListBlock& entry) {
    stFuncRecord record;
    record.Name = entry.block.GetText();
    record.Description = entry.block.GetMacroName();
    record.Tip = entry.block.GetAuxText();
    return record;
  };
  // A macro name with a comma makes a 10-bit function; any other name makes a 1-bit one.
  const auto bits = [](const stListBlock& entry) -> std::uint16_t {
    return entry.block.GetMacroName().Contains(",") ? 10 : 1;
  };
  if (functions) {
    // A verify setting belongs to no block until a verify block takes it.
    g_FuncRecords.verify1No = g_FuncRecords.verify2No = CFuncRecords::kNoVerify;
    // The first verify block fills verify1 and each later one overwrites verify2, so with three
    // verify blocks the third ends up in verify2.
    bool verifySeen = false;
    for (std::size_t i = 0; i < m_dataBlocks.size(); ++i) {
      const stListBlock* entry = m_dataBlocks[i].get();
      if (!entry || static_cast<int>(i) < first) continue;
      const olv::protocol::CFrameBlock& block = entry->block;
      const int number = static_cast<int>(i);
      switch (block.value_a) {
        case kAirFunction: {
          stFuncRecord record = base(*entry);
          // A function block gets the two data entries 0 and 1, spanning StartPos 0 to EndPos 1.
          record.Data = {stFuncData{0, wxString(), wxString()}, stFuncData{1, wxString(), wxString()}};
          record.Bits = bits(*entry);
          record.StartPos = 0;
          record.EndPos = 1;
          record.ModeEnable = block.value_b;
          record.MaxValues = block.value_c;
          record.Weight = block.value_d;
          g_FuncRecords.StoreFuncRecord(number, record);
          break;
        }
        case kAirSimple: {
          stFuncRecord record = base(*entry);
          // A simple block sets no Data, positions or MaxValues; those keep the record's defaults.
          record.Bits = bits(*entry);
          record.ModeEnable = block.value_b;
          record.Weight = block.value_d;
          g_FuncRecords.StoreFuncRecord(number, record);
          break;
        }
        case kAirVerify: {
          const stVerifyItem item =
              NewVerifyItem(block.GetText(), block.GetMacroName(), block.GetAuxText(), block.value_d);
          if (!verifySeen) {
            g_FuncRecords.verify1 = item;
            g_FuncRecords.verify1No = number;
          } else {
            g_FuncRecords.verify2 = item;
            g_FuncRecords.verify2No = number;
          }
          verifySeen = true;
          break;
        }
        case kAirConstCode: {
          stConstCodeFunc record;
          record.Weight = block.value_d;
          // A constant code record is always 4 bits with code 0 until a file read changes it.
          record.Bits = 4;
          record.ConstCode = 0;
          record.Name = block.GetText();
          record.Description = block.GetMacroName();
          record.Tip = block.GetAuxText();
          g_FuncRecords.StoreConstRecord(number, record);
          break;
        }
        default: break;
      }
    }
  }
  if (user) {
    for (std::size_t j = static_cast<std::size_t>(std::max(first, 0)); j < m_firstFrameBlocks.size(); ++j) {
      const stListBlock* entry = m_firstFrameBlocks[j].get();
      if (!entry) continue;
      stFuncRecord record = base(*entry);
      record.Bits = bits(*entry);
      record.StartPos = 0;
      record.EndPos = 1;
      record.ModeEnable = entry->block.value_b;
      record.MaxValues = entry->block.value_c;
      // FuncNo keeps the index within the user list, while the store uses the offset number size +
      // j.
      record.FuncNo = static_cast<std::int32_t>(j);
      // The mode file's shared user-function section is read only after the block's own values are
      // set.
      LoadFuncDefinition(record);
      g_FuncRecords.StoreFuncRecord(size + static_cast<int>(j), record);
    }
  }
  if (pureData) {
    for (std::size_t k = static_cast<std::size_t>(std::max(first, 0)); k < m_secondFrameBlocks.size(); ++k) {
      const stListBlock* entry = m_secondFrameBlocks[k].get();
      if (!entry) continue;
      stFuncRecord record = base(*entry);
      record.FuncNo = static_cast<std::int32_t>(k);
      record.PureData = 1;
      g_FuncRecords.StoreFuncRecord(size + kUserFunctionCount + static_cast<int>(k), record);
    }
  }
}

// A verify setting read from a file: the names it gives, then empty factors
// up to nine, never those of an earlier read.
void CAirDataFormatModel::ReadVerifyRecord(int number, const wxString& path) {
  // The item is chosen by matching the number against both verify slots; if both match, verify2
  // wins because it is checked last.
  stVerifyItem* item = nullptr;
  if (number == g_FuncRecords.verify1No) item = &g_FuncRecords.verify1;
  if (number == g_FuncRecords.verify2No) item = &g_FuncRecords.verify2;
  // Unassigned slots hold kNoVerify, so a number that matches no slot, or kNoVerify itself, reads
  // nothing.
  if (!item || number == CFuncRecords::kNoVerify) return;
  // The factors are reset to kVerifyFactors empty strings before the read, so no factor from an
  // earlier file survives; the resize after the read pads a shorter list back to that count.
  item->Factors.assign(kVerifyFactors, wxString());
  g_FuncRecords.ReadFuncRecord(number, kFuncVerify, path);
  if (item->Factors.size() < static_cast<std::size_t>(kVerifyFactors)) item->Factors.resize(kVerifyFactors);
}

void CAirDataFormatModel::ReadRecordOf(const FrameItem* item, const wxString& path) {
  // A negative index means the item belongs to no block, and nothing is read.
  const stBlockLocation where = FindBlockByWnd(item);
  if (where.index < 0) return;
  const int kind = BlockKind(where);
  if (kind == kAirVerify) {
    ReadVerifyRecord(FunctionNumber(where), path);
  } else if (kind >= kAirFunction && kind <= kAirPureData) {
    g_FuncRecords.ReadFuncRecord(FunctionNumber(where), kind, path);
  }
}

// --- The scheme's mode file and definitions.

void CAirDataFormatModel::ApplyIntervalInput() {
  // The input is refilled from the document's interval text and its refused flag cleared, so an
  // earlier rejected entry no longer shows as refused.
  olv::protocol::stInputState& interval = Input(Field::kInterval);
  interval.text = ReadSection<AirDataFormatSection>(m_doc).interval;
  interval.refused = false;
  interval.MarkRange();
}

void CAirDataFormatModel::LoadModeFile(int scheme) {
  const wxString mode = ModeFile(scheme);
  const wxString group2 = ReadProfileValue(mode, kCustom, "OpenGroup2");
  // A missing or empty OpenGroup2 key, or any value that parses to 0, closes group 2.
  m_doc.OpenGroup2 = !group2.empty() && ParseNumber(group2) != 0 ? 1 : 0;
  Check(Field::kGroup2Check).checked = m_doc.OpenGroup2 != 0;
  for (const auto& [field, name] : ParamNames(m_definitionFile)) {
    const wxString value = ReadProfileValue(mode, kCustom, name);
    if (value.empty()) continue;
    // The file gives MSB-first while the document stores LSB-first, hence the inversion: "1" gives
    // LsbFirst 0 and "0" gives LsbFirst 1.
    if (field == Field::kMsbFirst) m_doc.LsbFirst = ParseNumber(value) == 0 ? 1 : 0;
    if (field == Field::kInterval) WriteSectionField(m_doc, &AirDataFormatSection::interval, value);
  }
  Check(Field::kMsbFirst).checked = m_doc.LsbFirst == 0;
  Check(Field::kLsbFirst).checked = m_doc.LsbFirst != 0;
  ApplyIntervalInput();
  // m_keepBlocks is set by ReloadSettings; when blocks are kept, or when there is no mode file,
  // the existing records are left untouched.
  if (!m_keepBlocks && !mode.empty()) {
    const int size = FunctionListSize();
    for (std::size_t i = 0; i < m_dataBlocks.size(); ++i) {
      if (!m_dataBlocks[i]) continue;
      const int kind = m_dataBlocks[i]->block.value_a;
      if (kind == kAirVerify) {
        ReadVerifyRecord(static_cast<int>(i), mode);
      } else if (kind >= kAirFunction && kind <= kAirSimple) {
        g_FuncRecords.ReadFuncRecord(static_cast<int>(i), kind, mode);
      }
    }
    // Every user-defined function takes the defaults of the one section
    // after the function list.
    BuildFuncRecords(false, true, false, 0);
    // Pure data records are read at the same offset numbering that BuildFuncRecords used.
    for (std::size_t k = 0; k < m_secondFrameBlocks.size(); ++k) {
      if (m_secondFrameBlocks[k])
        g_FuncRecords.ReadFuncRecord(size + kUserFunctionCount + static_cast<int>(k), kFuncPureData, mode);
    }
  }
  RecomputeTotals();
}

void CAirDataFormatModel::LoadFixedFunctions() {
  const wxString& file = m_definitionFile;
  // The fixed list is cleared first, so a file without FixConfig/Func leaves it empty.
  m_doc.FixedFunctions.clear();
  for (const wxString& name : SplitOrder(ReadProfileValue(file, "FixConfig", "Func", kOrderBuffer)))
    m_doc.FixedFunctions.push_back(name);
  // Both limits keep their earlier values unless the keys exist, and Group2_Value is read only
  // when Value exists.
  if (platform::ProfileKeyExists(file, "MaxWeight", "Value")) {
    m_groupLimit = static_cast<int>(ParseNumber(ReadProfileValue(file, "MaxWeight", "Value")));
    if (platform::ProfileKeyExists(file, "MaxWeight", "Group2_Value"))
      m_group2Surcharge = static_cast<int>(ParseNumber(ReadProfileValue(file, "MaxWeight", "Group2_Value")));
  }
}

void CAirDataFormatModel::ApplyDefinitionFile(const wxString& path, bool keep) {
  SetDefinitionFile(path);
  LoadParamDefinitions();
  if (!keep) {
    BuildDataBlocks(path);
    // Each list has at least its "+" block, from which the user adds functions.
    const std::optional<olv::protocol::stDataItem> frame =
        olv::protocol::ReadFrameTemplate(path, m_dataBlocks.size());
    if (frame && m_firstFrameBlocks.empty()) BuildFrameBlocks(false, frame->name);
    if (frame && m_secondFrameBlocks.empty()) BuildFrameBlocks2(false, frame->name);
  }
  ShowView(m_view);
  // Records are built for all three lists only when the blocks were rebuilt, so kept blocks keep
  // their records.
  if (!keep) BuildFuncRecords(true, true, true, 0);
  LayoutDiagrams();
}

bool CAirDataFormatModel::LoadDefaultSendOrder(int scheme, bool clear) {
  const wxString& file = m_definitionFile;
  const wxString key = wxString::Format("Group%d", scheme);
  // Scheme n needs both Count and the key "Group<n>" in the Group section; without either, nothing
  // is written and the call fails.
  if (!platform::ProfileKeyExists(file, "Group", "Count") || !platform::ProfileKeyExists(file, "Group", key))
    return false;
  const bool connect = m_doc.RepeatCodeOn != 0;
  const auto fits = [connect](const std::vector<wxString>& names) {
    return Names(names, kGuideCode) && Names(names, kConnectCode) == connect;
  };
  // The connect code is removed from the order only when clearing while the repeat code is off.
  const std::vector<wxString> first = SchemeOrder(file, "Group", key, clear && !connect);
  // sendData is written before the order is checked, so the document keeps the order even when
  // this returns false.
  WriteSectionField(m_doc, &DataFormatSection::sendData, JoinOrder(first));
  if (!fits(first)) return false;
  if (platform::ProfileKeyExists(file, "Group2", key)) {
    const std::vector<wxString> second = SchemeOrder(file, "Group2", key, clear && !connect);
    WriteSectionField(m_doc, &AirDataFormatSection::sendDataEx, JoinOrder(second));
    if (!fits(second)) return false;
    if (clear) HideEditors();
  } else {
    // Without a Group2 entry, group 2 sends the guide code alone, followed by the connect code
    // while the repeat code is on.
    WriteSectionField(m_doc, &AirDataFormatSection::sendDataEx,
                      connect ? wxString::Format("%s,%s", kGuideCode, kConnectCode) : wxString(kGuideCode));
  }
  return true;
}

bool CAirDataFormatModel::ReloadSettings(bool keep) {
  // Blocks and records made anew: no editor keeps the old ones.
  if (!keep) HideEditors();
  m_keepBlocks = keep;
  // The definition file comes from the remote type, and it must be applied before the fixed
  // functions and the mode file are read from it.
  ApplyDefinitionFile(AirDefinitionFile(m_doc.RemoteType), keep);
  LoadFixedFunctions();
  LoadModeFile(m_doc.AirFormatType);
  m_group1.Empty();
  m_group2.Empty();
  m_group1.kind16_shown = m_group2.kind16_shown = m_doc.RepeatCodeOn != 0;
  LayoutDiagrams();
  // A scheme of -1 skips the default order; when the order fails, the controls and the function
  // view are not refreshed.
  if (m_doc.AirFormatType != -1 && !LoadDefaultSendOrder(m_doc.AirFormatType, keep)) return false;
  RefreshControls();
  ShowFunctionView();
  return true;
}

// --- Controls and diagrams from the document.

bool CAirDataFormatModel::RebuildDiagram(CAirSendFormat& format, const wxString& order) {
  format.Empty();
  const std::vector<wxString> names = SplitOrder(order);
  const bool connect = m_doc.RepeatCodeOn != 0;
  // The order fits only if it is non-empty and holds the connect code exactly while the repeat
  // code is on.
  bool fits = !names.empty() && Names(names, kConnectCode) == connect;
  for (const wxString& name : names) {
    stListBlock* entry = FindByName(name);
    // Unknown names and repeated blocks are skipped without affecting fits.
    if (!entry || format.FindWnd(entry->item.get()) >= 0) continue;
    const int display = entry->block.Kind();
    // A guide block while the lead code is off, or a connect block while the repeat code is off,
    // is left out and marks the order as not fitting.
    if ((display == kGuideDisplay && m_doc.LeadCodeOn == 0) || (display == kConnectDisplay && !connect)) {
      fits = false;
      continue;
    }
    // Only blocks that carry data are held to CanPlace; the others are always appended.
    if (!CarriesNoData(display) && !CanPlace(entry->item.get(), &format)) continue;
    AppendToDiagram(*entry, format);
  }
  // The connect code shows exactly while it is on.
  if (connect && !Names(names, kConnectCode)) {
    // An order that lacks the connect code while it is on has already failed the fit check above;
    // the block is still appended at the end.
    if (stListBlock* entry = FindByName(kConnectCode)) AppendToDiagram(*entry, format);
  }
  format.kind16_shown = connect;
  LayoutDiagram(format);
  return fits;
}

bool CAirDataFormatModel::RefreshControls() {
  ApplyIntervalInput();
  Check(Field::kMsbFirst).checked = m_doc.LsbFirst == 0;
  Check(Field::kLsbFirst).checked = m_doc.LsbFirst != 0;
  m_group2CheckShown = m_doc.RemoteType != kRemoteLcdSimple;
  Check(Field::kGroup2Check).visible = m_group2CheckShown;
  m_secondFormat = &m_group2;
  // Both diagrams are rebuilt even when the first one does not fit, and the call returns true only
  // if both fit.
  const bool first = RebuildDiagram(m_group1, ReadSection<DataFormatSection>(m_doc).sendData);
  const bool second = RebuildDiagram(m_group2, ReadSection<AirDataFormatSection>(m_doc).sendDataEx);
  // Group 2 exists exactly while its check is set.
  m_secondFormat = Check(Field::kGroup2Check).checked ? &m_group2 : nullptr;
  ShowGroup2Controls(HasGroup2());
  ShowView(m_view);
  RecomputeTotals();
  return first && second;
}

void CAirDataFormatModel::RefreshView(bool keep) {
  // Selection, pick and both current indexes are reset to "none" (-1 or null), so no view state
  // refers to the emptied diagrams.
  m_selectedIndex = -1;
  m_selectionExtra = 0;
  m_picked = nullptr;
  if (!keep) ClearBlocks();
  m_group1.Empty();
  m_group2.Empty();
  m_current[0] = m_current[1] = -1;
}

bool CAirDataFormatModel::OnSchemeChanged(int scheme) {
  // The scheme is stored before the reload, so it stays changed even when the reload fails and the
  // rest is skipped.
  m_doc.AirFormatType = scheme;
  if (!ReloadSettings(false)) return false;
  RefreshControls();
  LoadModeFile(scheme);
  RecomputeTotals();
  HideEditors();
  return true;
}

// --- The project.

namespace {

// A list of blocks as a project section stores it: "Count", then each
// block's text under the key prefix and its number. A list holds at most
// `allowed` blocks.
std::vector<wxString> ReadListTexts(const CProjectFile& file, const wxString& section, const wxString& prefix,
                                    int allowed) {
  // The count is bounded by allowed through BoundedCount; keys number from 0, so the first user
  // function is read from "UDFunc0".
  std::vector<wxString> texts;
  const int count =
      readlimits::BoundedCount(file.ReadNumber(section, "Count"), allowed, file.Path(), section, "Count");
  for (int i = 0; i < count; ++i)
    texts.push_back(file.ReadText(section, wxString::Format("%s%d", prefix, i)));
  return texts;
}

}  // namespace

std::vector<wxString> ReadUserFunctionTexts(const CProjectFile& file) {
  return ReadListTexts(file, projectfile::section::kUserFunctions, "UDFunc", kUserFunctionCount);
}

std::vector<wxString> ReadPureDataTexts(const CProjectFile& file) {
  return ReadListTexts(file, projectfile::section::kPureDataUserFunctions, "PureData_UDFunc", kPureDataCount);
}

bool CAirDataFormatModel::LoadFuncRecords(const wxString& path) {
  for (CAirSendFormat* format : {&m_group1, &m_group2}) {
    // Group 2's blocks are read only while group 2 is open.
    if (format == &m_group2 && m_doc.OpenGroup2 == 0) continue;
    for (int i = 0; i < format->PlaceCount(); ++i) {
      if (const FrameItem* item = format->GetBlockWnd(i)) ReadRecordOf(item, path);
    }
  }
  // Blocks in the two user lists are read whether or not they are placed in a diagram.
  for (const BlockList* list : {&m_firstFrameBlocks, &m_secondFrameBlocks}) {
    for (const auto& entry : *list) {
      if (entry) ReadRecordOf(entry->item.get(), path);
    }
  }
  RecomputeTotals();
  return true;
}

bool CAirDataFormatModel::LoadFromProject() {
  HideEditors();  // the lists' blocks and records are made anew
  const wxString path = m_doc.GetProjectFilePath();
  const CProjectFile file(path);
  const std::optional<olv::protocol::stDataItem> frame =
      olv::protocol::ReadFrameTemplate(m_definitionFile, m_dataBlocks.size());
  const auto rebuildLists = [&](const std::vector<wxString>& user, const std::vector<wxString>& pure) {
    ClearBlocks();
    if (!frame) return;
    // An empty text list still gets one block, made from the template's name.
    for (const wxString& text : user.empty() ? std::vector<wxString>{frame->name} : user)
      BuildFrameBlocks(false, text);
    for (const wxString& text : pure.empty() ? std::vector<wxString>{frame->name} : pure)
      BuildFrameBlocks2(false, text);
    BuildFuncRecords(false, true, true, 0);
  };
  const auto finish = [&] {
    RefreshControls();
    ShowFunctionView();
    return true;
  };

  // Seeding both lists with the template block first means every early return below leaves usable
  // lists.
  rebuildLists({}, {});
  LoadModeFile(m_doc.AirFormatType);
  ShowView(m_view);
  // For a standard protocol or a format template, the project's custom section is never read.
  if (IsStandardProtocolType(m_doc.ProtocolType) || m_doc.UseFormatTemplate()) return finish();

  for (const auto& [field, name] : ParamNames(m_definitionFile)) {
    const wxString value = file.ReadText(kCustom, name);
    if (value.empty()) continue;
    if (field == Field::kMsbFirst) m_doc.LsbFirst = ParseNumber(value) == 0 ? 1 : 0;
    if (field == Field::kInterval) WriteSectionField(m_doc, &AirDataFormatSection::interval, value);
  }
  // Without a saved send order, the bit order and interval read above stay, while the orders keep
  // their earlier values.
  if (!file.Has(kCustom, projectfile::key::kSendData)) return finish();
  WriteSectionField(m_doc, &DataFormatSection::sendData,
                    file.ReadText(kCustom, projectfile::key::kSendData, kOrderBuffer));
  // OpenGroup2 changes only when the project has the key; otherwise the mode file's value stays.
  if (file.Has(kCustom, "OpenGroup2")) m_doc.OpenGroup2 = file.ReadNumber(kCustom, "OpenGroup2") != 0 ? 1 : 0;
  if (m_doc.OpenGroup2 == 0) {
    WriteSectionField(
        m_doc, &AirDataFormatSection::sendDataEx,
        m_doc.RepeatCodeOn != 0 ? wxString::Format("%s,%s", kGuideCode, kConnectCode) : wxString(kGuideCode));
  } else {
    // An open group 2 with no saved order returns before the user lists are read from the project.
    if (!file.Has(kCustom, projectfile::key::kSendDataEx)) return finish();
    WriteSectionField(m_doc, &AirDataFormatSection::sendDataEx,
                      file.ReadText(kCustom, projectfile::key::kSendDataEx, kOrderBuffer));
  }
  Check(Field::kGroup2Check).checked = m_doc.OpenGroup2 != 0;
  const std::vector<wxString> userTexts = ReadUserFunctionTexts(file);
  // The lists are rebuilt from the project's texts, and only afterwards are the records read from
  // the project path, so every rebuilt block gets its saved record.
  rebuildLists(userTexts, ReadPureDataTexts(file));
  PublishFuncBlocks();
  RefreshControls();
  LoadFuncRecords(path);
  ShowFunctionView();
  return true;
}

}  // namespace aircon
