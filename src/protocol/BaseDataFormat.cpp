/*
 * Keeps the blocks of a data-format page: a palette list of data blocks read from a definition
 * file, two lists of frame blocks made from that file's frame template, and the two send formats
 * (frames) those blocks are placed into. Each list entry pairs a CFrameBlock shown in the palette
 * with the FrameItem that a frame place binds, so finding, placing and releasing a block all go
 * through that item pointer. Parameter fields are walked in m_paramFields order, with their
 * definitions read from the same file, to check them, save them and turn them into macros. Changes
 * go to onProjectChanged when it is set, else they mark the document modified.
 */
#include "protocol/BaseDataFormat.h"

#include <algorithm>

#include "core/FuncRecords.h"
#include "core/MessageBoxes.h"
#include "core/ProjectFile.h"
#include "core/StringHelpers.h"

namespace olv::protocol {

namespace {

// Project key under which SaveToProject writes the document's format type.
constexpr char kFormatTypeKey[] = "FormatType";

// Kinds that stand for an option of the frame: never given a palette place.
bool IsOptionKind(int kind) {
  // BuildDataBlocks keeps these hidden and does not advance the palette cell count for them, and
  // ShowBlocksOf does not show them again.
  return kind == kKindOption2 || kind == kKindStart || kind == kKindToggle || kind == kKindOption16;
}

// Whether format shows the option that kind stands for; any other kind counts as not shown, so
// PlaceOptionBlocks places nothing for it.
bool OptionShown(const CSendFormat& format, int kind) {
  switch (kind) {
    case kKindOption2: return format.kind2_shown;
    case kKindStart: return format.start_shown;
    case kKindToggle: return format.toggle_shown;
    case kKindOption16: return format.kind16_shown;
    default: return false;
  }
}

// Each bound place's caption followed by a comma, in place order; unbound places add nothing, and
// a null format gives an empty string. E.g. captions A and B give "A,B,".
wxString JoinTexts(const CSendFormat* format) {
  wxString text;
  if (!format) return text;
  for (int i = 0; i < format->PlaceCount(); ++i) {
    if (const FrameItem* item = format->GetBlockWnd(i)) text += item->GetCaption() + ",";
  }
  return text;
}

// Index of the first entry holding item, or -1; empty slots are skipped.
int FindIn(const BlockList& list, const FrameItem* item) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] && list[i]->item.get() == item) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

CBaseDataFormat::CBaseDataFormat(CDocManage& doc) : m_doc(doc) {}

CBaseDataFormat::~CBaseDataFormat() = default;

void CBaseDataFormat::ProjectChanged() {
  if (onProjectChanged) {
    onProjectChanged();
  } else {
    m_doc.SetModified(true, "CDataFormat");
  }
}

// --- Page protocol.

bool CBaseDataFormat::SaveToProject() {
  // Each parameter is written as text under the custom section: an input's text, a choice's
  // selection number, else the check state as 1 or 0.
  const CProjectFile file(m_doc.GetProjectFilePath());
  const wxString section = projectfile::section::kCustom;
  const ParamWalk walk = WalkParamFields([&](DataFormatField field, const stParamDefinition& definition) {
    wxString value;
    if (const stInputState* input = FindInput(field)) {
      value = input->text;
    } else if (const stChoiceState* choice = FindChoice(field)) {
      value = wxString::Format("%d", choice->selection);
    } else {
      value = FindCheck(field)->checked ? "1" : "0";
    }
    return file.WriteText(section, definition.name, value);
  });
  // A definition that cannot be read, or a failed write, returns false before the frame text and
  // the format type are written.
  if (walk != ParamWalk::kCompleted) return false;
  wxString sendData = JoinFrameTexts();
  while (sendData.EndsWith(",")) sendData.RemoveLast();
  if (!file.WriteText(section, projectfile::key::kSendData, sendData)) return false;
  return file.WriteNumber(section, kFormatTypeKey, m_doc.FormatType);
}

// --- Operations in slot order.

void CBaseDataFormat::ClearFrameBlocks(bool keepFirst, bool alsoLists, CSendFormat* format) {
  if (format) {
    // Places are unbound from the last down to index 1 (keepFirst) or 0; with keepFirst the first
    // place stays bound and the place list itself is not cleared.
    for (int i = format->PlaceCount() - 1; i >= (keepFirst ? 1 : 0); --i) format->Place(i).UnbindWnd();
    if (!keepFirst) format->Clear();
  }
  if (alsoLists) {
    ClearDataBlocks();
    ClearBlocks();
  }
}

// Unbinds, in both formats, every place bound to an item of list and paints it as an empty place;
// the list itself is left as it is.
void CBaseDataFormat::ReleaseItemsOf(const BlockList& list) {
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format) continue;
    for (int i = 0; i < format->PlaceCount(); ++i) {
      CFrameBlock& place = format->Place(i);
      if (place.IsBound() && FindIn(list, place.GetWnd()) >= 0) {
        place.UnbindWnd();
        place.SetFillColor(block_colours::kEmptyPlace);
      }
    }
  }
}

void CBaseDataFormat::ResetFrameBlocks(bool keepFirst, bool alsoLists) {
  ClearFrameBlocks(keepFirst, false, m_firstFormat);
  if (m_secondFormat) ClearFrameBlocks(keepFirst, false, m_secondFormat);
  // The lists are cleared by a separate call with a null format, so they go once, after both
  // formats have let go of their places.
  if (alsoLists) ClearFrameBlocks(keepFirst, true, nullptr);
}

bool CBaseDataFormat::SetDefinitionFile(const wxString& path) {
  // Only stores the path; WalkParamFields and AddFrameBlock read from it later.
  m_definitionFile = path;
  return true;
}

bool CBaseDataFormat::RefreshParams(int) { return true; }
bool CBaseDataFormat::WriteDataDefines(const wxString&) { return false; }
bool CBaseDataFormat::WriteSendBitsTable(const wxString&) { return false; }
bool CBaseDataFormat::LoadGroups() { return true; }
bool CBaseDataFormat::ApplyGroup(int) { return true; }
bool CBaseDataFormat::LayoutFrameArea(int, int, int, int, int) { return true; }
bool CBaseDataFormat::OnFrameChanged(CSendFormat*, int) { return true; }
int CBaseDataFormat::PlaceBlock(CFrameBlock*, int, int, CSendFormat*, bool) { return 0; }
void CBaseDataFormat::TrimDiagram(CSendFormat*) {}
void CBaseDataFormat::SetDiagramCurrentBlock(CSendFormat*, int) {}
void CBaseDataFormat::OpenBlockEditor(CFrameBlock*) {}
void CBaseDataFormat::ShowUserFunctionView() {}
void CBaseDataFormat::ShowPureDataView() {}

// For each format, every data block whose kind shares a bit with kindMask is hidden, then placed
// when that format shows the option and does not hold its item yet; the format is relaid out
// afterwards.
void CBaseDataFormat::PlaceOptionBlocks(int kindMask, int) {
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format) continue;
    for (auto& entry : m_dataBlocks) {
      if (!entry || (entry->block.Kind() & kindMask) == 0) continue;
      entry->block.SetVisible(false, true);
      if (OptionShown(*format, entry->block.Kind()) && format->FindWnd(entry->item.get()) < 0) {
        PlaceListBlock(*entry, format);
      }
    }
    RelayoutFormat(format);
  }
}

// Uses the first frame list, else the second, else the data list; each block whose text equals
// name, ignoring case, is placed in each format that lacks its item. The result is true even when
// nothing matched or a placement failed.
bool CBaseDataFormat::ApplyBlockToSendFormats(const wxString& name, bool fromFirstList, bool fromSecondList) {
  BlockList& list =
      fromFirstList ? m_firstFrameBlocks : (fromSecondList ? m_secondFrameBlocks : m_dataBlocks);
  for (auto& entry : list) {
    if (!entry || entry->block.GetText().CmpNoCase(name) != 0) continue;
    for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
      if (format && format->FindWnd(entry->item.get()) < 0) PlaceListBlock(*entry, format);
    }
  }
  return true;
}

// Takes the next entry off text: without a brace, the next token as GetNextToken splits it at
// commas; with one, what lies between the first { and the next }, and text becomes what follows
// with leading commas dropped. E.g. "{a,b},,c" gives "a,b" and leaves "c". An unclosed brace shows
// an error and leaves text as it was.
wxString CBaseDataFormat::ParseBlockText(wxString& text) {
  const std::size_t open = text.find('{');
  if (open == wxString::npos) return GetNextToken(text, ",");
  const std::size_t close = text.find('}', open);
  if (close == wxString::npos) {
    PlainMessageBox("The format error in setting.ini");
    return wxString();
  }
  const wxString result = text.Mid(open + 1, close - open - 1);
  wxString rest = text.Mid(close + 1);
  while (rest.StartsWith(",")) rest.Remove(0, 1);
  text = rest;
  return result;
}

bool CBaseDataFormat::ValidateParams(int which) {
  // Parameter edits are checked first; the function records only when which is nonzero.
  if (!CheckParamEdits()) return false;
  return which == 0 || CheckFunctionRecords();
}

// Only formats whose option-2 state differs from mode change; each one is relaid out, then the
// option-2 blocks are placed in both formats and the diagrams rebuilt with rebuildArgument.
void CBaseDataFormat::SetFrameMode(bool mode, bool) {
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format || format->kind2_shown == mode) continue;
    format->SetKind2Shown(mode);
    RelayoutFormat(format);
    PlaceOptionBlocks(kKindOption2, 0);
    RebuildDiagrams(rebuildArgument);
  }
}

// Only a frame whose option changed is rebuilt: a rebuild shows the frame as
// changed by hand (the last send type).
void CBaseDataFormat::UpdateFrameBlocks(bool show, int) {
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format || format->kind16_shown == show) continue;
    // The option-16 state is set on the field directly, where SetFrameMode goes through
    // SetKind2Shown.
    format->kind16_shown = show;
    RelayoutFormat(format);
    PlaceOptionBlocks(kKindOption16, 0);
    RebuildDiagrams(rebuildArgument);
  }
}

bool CBaseDataFormat::CheckFrame() { return true; }
void CBaseDataFormat::SelectView(int) {}
bool CBaseDataFormat::HasVerifyItem(const FrameItem*) { return false; }
bool CBaseDataFormat::HasVerifyItem2(const FrameItem*) { return false; }
bool CBaseDataFormat::CheckVerifyItems(bool) { return true; }
void CBaseDataFormat::RebuildDiagrams(int) {}
void CBaseDataFormat::SpareOperation() {}

// --- Fields.

stInputState* CBaseDataFormat::FindInput(DataFormatField) { return nullptr; }
stCheckState* CBaseDataFormat::FindCheck(DataFormatField) { return nullptr; }
stChoiceState* CBaseDataFormat::FindChoice(DataFormatField) { return nullptr; }
bool CBaseDataFormat::IsHexadecimalInput(DataFormatField) const { return false; }

bool CBaseDataFormat::CheckParamEdits() {
  const ParamWalk walk = WalkParamFields([this](DataFormatField field, const stParamDefinition&) {
    stInputState* input = FindInput(field);
    // Absent, disabled and hidden inputs pass; the first input that is empty or out of range is
    // marked refused, named in focusRequest, and ends the walk.
    if (!input || !input->enabled || !input->visible) return true;
    if (!input->text.empty() && input->CheckRange()) return true;
    input->MarkRefused();
    focusRequest = field;
    return false;
  });
  // Without its definition a value cannot be checked: refused, and said so.
  if (walk == ParamWalk::kNoDefinition) LangMessageBox("IDS_GET_PORTOCOL_INFO_ERROR");
  // Only a walk that visited every field counts as passed.
  return walk == ParamWalk::kCompleted;
}

bool CBaseDataFormat::BuildMacros(CStringMap& macros) {
  // The macros end at a definition that cannot be read.
  WalkParamFields([&](DataFormatField field, const stParamDefinition& definition) {
    // An input gives a macro only when its definition has a nonzero mask, its text read as
    // hexadecimal where the field says so; any other field gives a check macro, unchecked when it
    // has no check.
    if (const stInputState* input = FindInput(field)) {
      if (definition.hasMask && definition.mask != 0)
        StringMapSubscript(macros, definition.name) =
            InputMacroValue(input->text, IsHexadecimalInput(field), definition.mask);
      return true;
    }
    const stCheckState* check = FindCheck(field);
    StringMapSubscript(macros, definition.name) =
        CheckMacroValue(check && check->checked, definition.hasMask, definition.mask);
    return true;
  });
  // The first frame's data fields are added after the parameter macros, even when the walk ended
  // early; the result is always true.
  AddDataFieldMacros(macros, FirstFrameDataFields());
  return true;
}

CBaseDataFormat::ParamWalk CBaseDataFormat::WalkParamFields(
    const std::function<bool(DataFormatField field, const stParamDefinition& definition)>& visit) {
  // A field's definition is read by its position in m_paramFields, not by its count among visited
  // fields, so kNone and absent fields still use up a number. E.g. with fields {kNone, A}, A reads
  // definition 1.
  for (std::size_t i = 0; i < m_paramFields.size(); ++i) {
    const DataFormatField field = m_paramFields[i];
    if (field == DataFormatField::kNone || !HasField(field)) continue;
    stParamDefinition definition;
    if (!ReadParamDefinition(m_definitionFile, static_cast<int>(i), definition))
      return ParamWalk::kNoDefinition;
    if (!visit(field, definition)) return ParamWalk::kStopped;
  }
  return ParamWalk::kCompleted;
}

// --- Block lists.

void CBaseDataFormat::MakeBlock(stListBlock& entry, const stDataItem& item, const wxString& text,
                                const BlockRect& cell) {
  // Sets the block up at cell from item's colours, kind and values, and makes the item once per
  // entry (reporting it through onItemMade); later calls reuse that item and only renew its
  // caption, so places bound to it keep pointing at it.
  CFrameBlock& block = entry.block;
  block.SetVisible(true, false);
  block.Create(cell.left, cell.top, cell.Height(), cell.Width(), this);
  block.SetMovable(item.movable, false);
  block.SetKind(item.kind);
  block.SetTextColor(item.colour1);
  block.SetFillColor(item.colour2);
  block.SetText(text, true);
  block.SetMacroName(item.macroName);
  block.value_a = item.valueA;
  block.value_b = item.valueB;
  block.value_c = item.valueC;
  block.SetAuxText(item.auxText);
  block.value_d = item.valueD;
  if (!entry.item) {
    entry.item = std::make_unique<CBlockItem>(text);
    if (onItemMade) onItemMade(*entry.item);
  }
  entry.item->caption = text;
  // A block bound before (another definition file's list) shows the caption
  // it was bound with: bound again, it shows the new one.
  if (block.IsBound()) block.UnbindWnd();
  block.BindWnd(entry.item.get(), item.kind);
}

bool CBaseDataFormat::IsInSendFormats(const FrameItem* item) const {
  for (const CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (format && format->FindWnd(item) >= 0) return true;
  }
  return false;
}

// The data block at i goes, out of the frames first.
void CBaseDataFormat::DropDataBlock(std::size_t i) {
  // An empty slot is left as it is.
  if (!m_dataBlocks[i]) return;
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    const int place = format ? format->FindWnd(m_dataBlocks[i]->item.get()) : -1;
    // Unbinding comes before the reset, so no place keeps the item that the reset destroys.
    if (place >= 0) format->Place(place).UnbindWnd();
  }
  m_dataBlocks[i].reset();
}

bool CBaseDataFormat::BuildDataBlocks(const wxString& definitionFile) {
  const stDataPalette palette = ReadDataPalette(definitionFile);
  // The blocks are the file's alone: a shorter list than the last one read
  // (another remote's) leaves none of that list's blocks behind, which would
  // shift the numbers of the functions after the list.
  for (std::size_t i = palette.items.size(); i < m_dataBlocks.size(); ++i) DropDataBlock(i);
  if (m_dataBlocks.size() > palette.items.size()) m_dataBlocks.resize(palette.items.size());
  // Counts only blocks that take a palette place. E.g. items data, option, data use cells 0, 1, 1:
  // the option stands hidden at cell 1 and the second data block takes that cell.
  int placed = 0;
  for (std::size_t i = 0; i < palette.items.size(); ++i) {
    // Slot i always matches palette item i: a missing item leaves an empty slot, so the items
    // after it keep their numbers.
    if (!palette.items[i]) {
      if (i < m_dataBlocks.size())
        DropDataBlock(i);
      else
        m_dataBlocks.emplace_back();
      continue;
    }
    const stDataItem& item = *palette.items[i];
    const bool takesPlace = !IsOptionKind(item.kind);
    if (i >= m_dataBlocks.size()) m_dataBlocks.emplace_back();
    if (!m_dataBlocks[i]) m_dataBlocks[i] = std::make_unique<stListBlock>();
    // An option block stands, hidden, where the next place is.
    MakeBlock(*m_dataBlocks[i], item, item.name,
              m_blockPlacement ? m_blockPlacement->PaletteCell(placed) : BlockRect());
    if (!takesPlace) {
      m_dataBlocks[i]->block.SetVisible(false, true);
      continue;
    }
    // A block rebuilt while it stands in a frame keeps its place, out of sight.
    if (IsInSendFormats(m_dataBlocks[i]->item.get())) m_dataBlocks[i]->block.SetVisible(false, true);
    ++placed;
  }
  // The palette's countRead decides the result, not whether any block was made.
  return palette.countRead;
}

void CBaseDataFormat::AddFrameBlock(BlockList& list, int maximum, bool useTemplateName,
                                    const wxString& text) {
  // The template is asked for with the data list's length; without one, nothing changes.
  const std::optional<stDataItem> frameTemplate = ReadFrameTemplate(m_definitionFile, m_dataBlocks.size());
  if (!frameTemplate) return;
  const bool second = &list == &m_secondFrameBlocks;
  // The last entry so far is recoloured from the template's valueD and gets its middle list flag
  // true, where a new entry gets false; this comes before the size check, so it happens even when
  // the list is full.
  if (!list.empty() && list.back()) {
    list.back()->block.SetFillColor(ColourFromRgb(static_cast<std::uint32_t>(frameTemplate->valueD)));
    list.back()->block.SetListFlags(!second, true, second);
  }
  // A maximum of 0 sets no limit.
  if (maximum != 0 && static_cast<int>(list.size()) >= maximum) return;
  const int number = static_cast<int>(list.size());
  auto entry = std::make_unique<stListBlock>();
  stDataItem item = *frameTemplate;
  // The second list's macro names follow the first list's slots, as its
  // function numbers do: no block of one list shares a macro with the other's.
  const int macroNumber = second ? maxFrameBlocks + number : number;
  // E.g. with maxFrameBlocks 10 and template macro name M, the third block of the second list
  // (number 2) gets M12.
  item.macroName = wxString::Format("%s%d", frameTemplate->macroName, macroNumber);
  // With useTemplateName the text is the template name plus the list index (name0 for the first
  // block), otherwise text as given.
  const wxString blockText = useTemplateName ? wxString::Format("%s%d", frameTemplate->name, number) : text;
  MakeBlock(*entry, item, blockText, m_blockPlacement ? m_blockPlacement->FrameListCell() : BlockRect());
  entry->block.SetListFlags(!second, false, second);
  list.push_back(std::move(entry));
}

// Adds to the first list, capped by maxFrameBlocks; BuildFrameBlocks2 does the same for the second
// list with maxFrameBlocks2.
void CBaseDataFormat::BuildFrameBlocks(bool useTemplateName, const wxString& text) {
  AddFrameBlock(m_firstFrameBlocks, maxFrameBlocks, useTemplateName, text);
}

void CBaseDataFormat::BuildFrameBlocks2(bool useTemplateName, const wxString& text) {
  AddFrameBlock(m_secondFrameBlocks, maxFrameBlocks2, useTemplateName, text);
}

void CBaseDataFormat::ClearDataBlocks() {
  // Places are released before the entries go, since the entries own the items those places point
  // to.
  ReleaseItemsOf(m_dataBlocks);
  m_dataBlocks.clear();
}

void CBaseDataFormat::ClearBlocks() {
  ReleaseItemsOf(m_firstFrameBlocks);
  ReleaseItemsOf(m_secondFrameBlocks);
  m_firstFrameBlocks.clear();
  m_secondFrameBlocks.clear();
}

// Searches the second frame list, then the data list, then the first frame list; the flags say
// which list the index belongs to, and a negative index means not found.
stBlockLocation CBaseDataFormat::FindBlockByWnd(const FrameItem* item) const {
  stBlockLocation where;
  if (!item) return where;
  if ((where.index = FindIn(m_secondFrameBlocks, item)) >= 0) {
    where.inSecondList = true;
  } else if ((where.index = FindIn(m_dataBlocks, item)) >= 0) {
    where.inDataList = true;
  } else {
    where.index = FindIn(m_firstFrameBlocks, item);
  }
  return where;
}

stListBlock* CBaseDataFormat::BlockOfItem(const FrameItem* item) const {
  const stBlockLocation where = FindBlockByWnd(item);
  if (where.index < 0) return nullptr;
  const BlockList& list =
      where.inSecondList ? m_secondFrameBlocks : (where.inDataList ? m_dataBlocks : m_firstFrameBlocks);
  return list[static_cast<std::size_t>(where.index)].get();
}

void CBaseDataFormat::RelayoutFormat(CSendFormat* format) {
  if (!format) return;
  const stFrameRow row = m_blockPlacement ? m_blockPlacement->FrameRow() : stFrameRow();
  // A format with no places yet passes 9 and true where one with places passes its own place count
  // and false; without a placement a default stFrameRow is used.
  if (format->PlaceCount() == 0) {
    format->Layout(row.left, row.top, row.height, row.pitch, 9, this, true);
  } else {
    format->Layout(row.left, row.top, row.height, row.pitch, format->PlaceCount(), this, false);
  }
}

// Binds entry's item into the first visible, unbound place that accepts its kind, carrying the
// block's colour and list flags; on success the format is relaid out and the palette block hidden.
// A failed insert at that place returns false without trying later places.
bool CBaseDataFormat::PlaceListBlock(stListBlock& entry, CSendFormat* format) {
  const int kind = entry.block.Kind();
  for (int i = 0; i < format->PlaceCount(); ++i) {
    const CFrameBlock& place = format->Place(i);
    if (!place.IsVisible() || place.IsBound() || !place.AcceptsKind(kind)) continue;
    if (!format->InsertAt(kind, i, entry.item.get(), entry.block.FillColour(), entry.block.IsComplement(),
                          entry.block.InFirstList(), entry.block.HasSuccessor(),
                          entry.block.InSecondList())) {
      return false;
    }
    RelayoutFormat(format);
    entry.block.SetVisible(false, true);
    return true;
  }
  return false;
}

// Empties every bound place (with keepKind16, option-16 blocks stay), paints it empty and shows
// its palette block again unless it is an option; the option flags are then reset from the
// document's LeadCodeOn and RepeatCodeOn.
void CBaseDataFormat::ShowBlocksOf(bool keepKind16, CSendFormat* format) {
  if (!format) return;
  for (int i = 0; i < format->PlaceCount(); ++i) {
    CFrameBlock& place = format->Place(i);
    if (!place.IsBound()) continue;
    stListBlock* entry = BlockOfItem(place.GetWnd());
    if (keepKind16 && entry && entry->block.Kind() == kKindOption16) continue;
    place.UnbindWnd();
    place.SetFillColor(block_colours::kEmptyPlace);
    if (entry && !IsOptionKind(entry->block.Kind())) entry->block.SetVisible(true, true);
  }
  format->SetKind2Shown(m_doc.LeadCodeOn != 0);
  format->kind16_shown = m_doc.RepeatCodeOn != 0;
}

void CBaseDataFormat::ShowAllBlocks(bool keepKind16) {
  ShowBlocksOf(keepKind16, m_firstFormat);
  if (m_secondFormat) ShowBlocksOf(keepKind16, m_secondFormat);
}

wxString CBaseDataFormat::JoinFrameTexts() const { return JoinTexts(m_firstFormat); }

wxString CBaseDataFormat::JoinFrameTexts2() const { return JoinTexts(m_secondFormat); }

// Only the data-kind places of the first frame, in place order, each as its caption and complement
// flag; BuildMacros turns them into macros.
std::vector<stDataField> CBaseDataFormat::FirstFrameDataFields() const {
  std::vector<stDataField> fields;
  if (!m_firstFormat) return fields;
  for (int i = 0; i < m_firstFormat->PlaceCount(); ++i) {
    const CFrameBlock& place = m_firstFormat->Place(i);
    if (place.Kind() != kKindData || !place.IsBound() || !place.GetWnd()) continue;
    fields.push_back({place.GetWnd()->GetCaption(), place.IsComplement()});
  }
  return fields;
}

// Looks only at data blocks whose text is one of the four time IDs; each frame holding one loses
// that place, so a block in both frames counts twice. The palette block is shown again and
// OnFrameChanged told per removal; CheckVerifyItems runs even when nothing was removed.
int CBaseDataFormat::RemoveTimeBlocks() {
  int removed = 0;
  for (auto& entry : m_dataBlocks) {
    if (!entry) continue;
    const wxString text = entry->block.GetText();
    if (text != "IDS_TIME_OPEN" && text != "IDS_TIME_OPEN_D" && text != "IDS_TIME_CLOSE" &&
        text != "IDS_TIME_CLOSE_D")
      continue;
    for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
      const int at = format ? format->FindWnd(entry->item.get()) : -1;
      if (at < 0) continue;
      format->RemoveAt(at, true);
      entry->block.SetVisible(true, true);
      OnFrameChanged(format, 1);
      ++removed;
    }
  }
  CheckVerifyItems(true);
  return removed;
}

bool CBaseDataFormat::CheckFunctionRecords() {
  std::vector<wxString> names;
  const int modeNames = GetFuncDataNames(names);
  const int paletteCount = static_cast<int>(m_dataBlocks.size());
  for (std::size_t i = 0; i < m_firstFrameBlocks.size(); ++i) {
    // Only first-list blocks with the middle list flag set have their mode selection fitted to the
    // mode names there are now.
    if (!m_firstFrameBlocks[i] || !m_firstFrameBlocks[i]->block.HasSuccessor()) continue;
    stFuncRecord* record = nullptr;
    // A first-list block's record number is the data list's length plus its index: with 20 data
    // blocks, block 3 has record 23.
    if (FindFuncRecord(paletteCount + static_cast<int>(i), &record)) {
      record->ModeSelect = FitModeMask(record->ModeSelect, modeNames);
    }
  }
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format) continue;
    for (int p = 0; p < format->PlaceCount(); ++p) {
      const FrameItem* item = format->GetBlockWnd(p);
      const int index = FindIn(m_firstFrameBlocks, item);
      if (!item || index < 0) continue;
      stFuncRecord* record = nullptr;
      // A block with no mode chosen fails only while some mode names exist.
      if (FindFuncRecord(paletteCount + index, &record) && record->ModeSelect == 0 && modeNames != 0) {
        LangMessageBox("IDS_NOCONFIG_MODE");
        return false;
      }
      if (item->GetCaption().empty()) {
        // The place is made current in the diagram before the message is shown.
        SetDiagramCurrentBlock(format, p);
        LangMessageBox("IDS_FUNC_NAME_EMPTY");
        return false;
      }
    }
  }
  return true;
}

}  // namespace olv::protocol
