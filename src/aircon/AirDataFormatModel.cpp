// The page's state: its controls, the views of the block grid, the two
// diagrams and what the user does with them, the totals, group 2, the
// verify settings and the editors' requests.
#include "aircon/AirDataFormatModel.h"

#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/StringHelpers.h"
#include "platform/Profile.h"
#include "protocol/ModulationModel.h"

#include <algorithm>
#include <limits>

namespace aircon {

using Field = olv::protocol::DataFormatField;
using olv::protocol::BlockList;
using olv::protocol::BlockRect;
using olv::protocol::CFrameBlock;
using olv::protocol::CSendFormat;
using olv::protocol::FrameItem;
using olv::protocol::stBlockLocation;
using olv::protocol::stListBlock;

namespace {

// These block texts are looked up by name, without regard to case. FillGuideAndConnect and
// UpdateFrameBlocks place the guide and connect codes by them. CanPlace uses the two verify texts
// to keep verify 1 out of group 2 and verify 2 out of group 1.
constexpr char kGuideCode[] = "IDS_GUIDE_CODE";
constexpr char kConnectCode[] = "IDS_CONNECT_CODE";
constexpr char kVerify1[] = "IDS_VERIFY";
constexpr char kVerify2[] = "IDS_VERIFY2";

// The place kind an item of a block takes in a diagram.
int PlaceKindOf(const stListBlock& entry) {
  // The guide code takes the option-2 kind, which AppendToDiagram always puts at place 0. The
  // connect code takes the option-16 kind. Every other block is plain data.
  switch (entry.block.Kind()) {
    case kGuideDisplay: return olv::protocol::kKindOption2;
    case kConnectDisplay: return olv::protocol::kKindOption16;
    default: return olv::protocol::kKindData;
  }
}

}  // namespace

// --- Free helpers.

bool IsUnnamed(const wxString& name) { return GetLangText(name) == "+"; }

bool AirGuideWanted(const wxString& userIni) {
  // With no user ini the guide is never wanted. Otherwise a missing key reads as "0", so the guide
  // shows until the key is set to a non-zero number.
  if (userIni.empty()) return false;
  return ParseNumber(platform::ReadProfileString(userIni, "Olvanta", "Prompt_AirDataFormat", "0")) == 0;
}

std::vector<wxString> AirGuidePictures(const wxString& definitionFile) {
  std::vector<wxString> pictures;
  // Keys "0", "1", "2"… are read in order until the first one that is missing, so a gap ends the
  // list. An empty definition file gives an empty list.
  for (int index = 0;; ++index) {
    const wxString key = wxString::Format("%d", index);
    if (definitionFile.empty() || !platform::ProfileKeyExists(definitionFile, "PreviewImages", key)) break;
    pictures.push_back(platform::ReadProfileString(definitionFile, "PreviewImages", key, ""));
  }
  return pictures;
}

wxString AirDefinitionFile(int remoteType) { return modulation::CParamDefinitions::PathFor(remoteType); }

stVerifyItem NewVerifyItem(const wxString& name, const wxString& macroName, const wxString& tip, int weight) {
  stVerifyItem item;
  item.Name = name;
  item.MacroName = macroName;
  item.Tip = tip;
  // A new verify item starts at 4 bits with kVerifyFactors empty factor strings, whatever its name
  // or weight.
  item.Bits = 4;
  item.Weight = weight;
  item.Factors.assign(kVerifyFactors, wxString());
  return item;
}

bool IsFixConfigFunc(const CDocManage& doc, const wxString& name) {
  // A function counts as fixed when its name matches any entry of the document's FixedFunctions
  // list, ignoring case.
  return std::any_of(doc.FixedFunctions.begin(), doc.FixedFunctions.end(),
                     [&](const wxString& fixed) { return fixed.CmpNoCase(name) == 0; });
}

// --- Diagrams.

int CAirSendFormat::LastBoundIndex() const {
  // Scans from the end and returns -1 when no place is bound. Callers use std::max(…, 0) to turn
  // that into place 0.
  for (int i = PlaceCount() - 1; i >= 0; --i) {
    if (Place(i).IsBound()) return i;
  }
  return -1;
}

int CAirSendFormat::BlockCount() const {
  int count = 0;
  for (int i = 0; i < PlaceCount(); ++i) count += Place(i).IsBound() ? 1 : 0;
  return count;
}

void CAirSendFormat::FitFreePlaces(int free) {
  // Only shrinks the row, never grows it. With the last bound place at 3 and free = 1, wanted is
  // 5, so a row of 8 places is cut to 5. With nothing bound, wanted is 2, so place 0 stays even
  // though it is unbound.
  const int wanted = std::max(LastBoundIndex(), 0) + 1 + free;
  if (PlaceCount() > wanted) places_.resize(static_cast<std::size_t>(wanted));
}

void CAirSendFormat::RefreshCaption(FrameItem* item) {
  // Each place bound to the item is unbound and bound again with the kinds it already accepted, so
  // it picks up the item's current caption.
  for (int i = 0; i < PlaceCount(); ++i) {
    CFrameBlock& place = Place(i);
    if (!place.IsBound() || place.GetWnd() != item) continue;
    const int kinds = place.AcceptedKinds();
    place.UnbindWnd();
    place.BindWnd(item, kinds);
  }
}

// Every place is unbound and painted in the empty colour before the row is cut back to one place,
// so no stale binding or colour survives on place 0.
void CAirSendFormat::Empty() {
  for (int i = 0; i < PlaceCount(); ++i) {
    Place(i).UnbindWnd();
    Place(i).SetFillColor(olv::protocol::block_colours::kEmptyPlace);
  }
  if (PlaceCount() > 1) places_.resize(1);
}

// --- The model.

CAirDataFormatModel::CAirDataFormatModel(CDocManage& doc) : CBaseDataFormat(doc) {
  // Group 1 is always the first format. Group 2 becomes the second format only while SetGroup2 has
  // it open.
  m_firstFormat = &m_group1;
  m_secondFormat = nullptr;
  maxFrameBlocks = kUserFunctionCount;
  maxFrameBlocks2 = kPureDataCount;
  m_paramFields.assign(std::begin(kAirParamFields), std::end(kAirParamFields));
  // With the limit at the largest int, RecomputeTotals never flags the weight until m_groupLimit
  // is lowered.
  m_groupLimit = std::numeric_limits<int>::max();
  // Every change made through ProjectChanged lands here and marks the document modified.
  onProjectChanged = [this] { m_doc.SetModified(true, "CAirDataFormat"); };
  BuildControls();
}

void CAirDataFormatModel::BuildControls() {
  // operator[] creates a default entry for each of these fields, so the Input and Check calls
  // below find them. Fields never listed stay absent and FindInput returns null for them.
  for (Field field : {Field::kBytes, Field::kBytes2, Field::kInterval}) m_inputs[field];
  Input(Field::kBytes).text = "0";
  Input(Field::kBytes2).text = "0";
  for (Field field : {Field::kMsbFirst, Field::kLsbFirst, Field::kGroup1Check, Field::kGroup2Check})
    m_checks[field];
  Check(Field::kMsbFirst).checked = true;
  Check(Field::kGroup1Check).checked = true;
  Check(Field::kGroup1Check).enabled = false;
  // This must come after the entries are created, because it writes the visibility of the bytes-2
  // and interval inputs. Group 2 starts closed, so those two inputs start hidden.
  ShowGroup2Controls(false);
}

olv::protocol::stInputState* CAirDataFormatModel::FindInput(Field field) {
  // Unlike operator[], find never adds an entry. An unknown field gives null.
  auto found = m_inputs.find(field);
  return found == m_inputs.end() ? nullptr : &found->second;
}

olv::protocol::stCheckState* CAirDataFormatModel::FindCheck(Field field) {
  auto found = m_checks.find(field);
  return found == m_checks.end() ? nullptr : &found->second;
}

// --- Blocks.

const BlockList& CAirDataFormatModel::ListOf(const stBlockLocation& where) const {
  // inDataList wins over inSecondList. The second flag chooses only between the two frame lists.
  if (where.inDataList) return m_dataBlocks;
  return where.inSecondList ? m_secondFrameBlocks : m_firstFrameBlocks;
}

stListBlock* CAirDataFormatModel::EntryAt(const stBlockLocation& where) const {
  // Returns null for a negative index, an index past the list's end, or a slot holding an empty
  // pointer.
  if (where.index < 0) return nullptr;
  const BlockList& list = ListOf(where);
  return static_cast<std::size_t>(where.index) < list.size() ? list[where.index].get() : nullptr;
}

int CAirDataFormatModel::FunctionNumber(const stBlockLocation& where) const {
  // Numbering runs through the data list first, then the first frame list after
  // FunctionListSize(), then the second list after a further kUserFunctionCount. For example, with
  // FunctionListSize() at 10, index 2 of the first list gives 12.
  if (where.index < 0) return -1;
  if (where.inDataList) return where.index;
  if (where.inSecondList) return FunctionListSize() + kUserFunctionCount + where.index;
  return FunctionListSize() + where.index;
}

int CAirDataFormatModel::BlockKind(const stBlockLocation& where) const {
  if (where.index < 0) return 0;
  // Frame-list blocks have a fixed kind by list. Data-list blocks carry theirs in value_a. An
  // unknown location gives 0.
  if (!where.inDataList) return where.inSecondList ? kAirPureData : kAirUserDefined;
  const stListBlock* entry = EntryAt(where);
  return entry ? entry->block.value_a : 0;
}

stListBlock* CAirDataFormatModel::EntryOf(const CFrameBlock* block) const {
  // Matches on the address of the entry's own block member, searching the data list, then the
  // first list, then the second.
  for (const BlockList* list : {&m_dataBlocks, &m_firstFrameBlocks, &m_secondFrameBlocks}) {
    for (const auto& entry : *list) {
      if (entry && &entry->block == block) return entry.get();
    }
  }
  return nullptr;
}

stListBlock* CAirDataFormatModel::FindFunction(const wxString& text) const {
  // Only the data list is searched, by block text and ignoring case. The first match wins.
  for (const auto& entry : m_dataBlocks) {
    if (entry && entry->block.GetText().CmpNoCase(text) == 0) return entry.get();
  }
  return nullptr;
}

namespace {

// A default user-defined name ("IDS_UD_DATA" of any language and a number)
// in the current language; any other name as it stands.
wxString CurrentDefaultName(const wxString& name) {
  // Tries the prefix of each language section in turn. The name must be longer than the prefix,
  // start with it (ignoring case), and end in digits with no sign. The prefix is then replaced by
  // the current language's, keeping the number.
  for (const char* section : {"1252", "950", "936"}) {
    const wxString prefix = GetLangTextEx("IDS_UD_DATA", false, section);
    if (prefix.empty() || name.length() <= prefix.length()) continue;
    if (name.Left(prefix.length()).CmpNoCase(prefix) != 0) continue;
    const wxString number = name.Mid(prefix.length());
    if (!number.IsNumber() || number.Contains("-") || number.Contains("+")) continue;
    return GetLangText("IDS_UD_DATA") + number;
  }
  return name;
}

}  // namespace

stListBlock* CAirDataFormatModel::FindByName(const wxString& name) const {
  // Functions are matched first by block text. Frame blocks are then matched by item caption,
  // against the name as given or its current-language default form, so a default name saved in
  // another language is still found.
  if (stListBlock* function = FindFunction(name)) return function;
  const wxString current = CurrentDefaultName(name);
  for (const BlockList* list : {&m_firstFrameBlocks, &m_secondFrameBlocks}) {
    for (const auto& entry : *list) {
      if (!entry) continue;
      const wxString caption = entry->item->GetCaption();
      if (caption.CmpNoCase(name) == 0 || caption.CmpNoCase(current) == 0) return entry.get();
    }
  }
  return nullptr;
}

bool CAirDataFormatModel::ActivateLastBlock(bool pure) {
  BlockList& list = pure ? m_secondFrameBlocks : m_firstFrameBlocks;
  // Works only on a non-empty list whose last entry exists and has no successor. Otherwise nothing
  // is built and false is returned.
  if (list.empty() || !list.back() || list.back()->block.HasSuccessor()) return false;
  const std::optional<olv::protocol::stDataItem> frame =
      olv::protocol::ReadFrameTemplate(m_definitionFile, m_dataBlocks.size());
  if (!frame) return false;
  if (pure) {
    BuildFrameBlocks2(false, frame->name);
  } else {
    BuildFrameBlocks(false, frame->name);
  }
  return true;
}

void CAirDataFormatModel::AddListBlock(bool pure) {
  const BlockList& list = pure ? m_secondFrameBlocks : m_firstFrameBlocks;
  // The index of the current last entry is taken before the build, which can lengthen the list.
  // After the build it still names the entry that was just activated. An empty list gives -1, but
  // ActivateLastBlock refuses an empty list first.
  const int activated = static_cast<int>(list.size()) - 1;
  if (!ActivateLastBlock(pure)) return;
  BuildFuncRecords(false, !pure, pure, activated);
  NameNewFunction(*list[static_cast<std::size_t>(activated)], pure, activated);
  ShowView(m_view);
  // The entry is named and the view rebuilt before the editor opens, so the editor sees the new
  // name and position.
  ProjectChanged();
  OpenBlockEditor(&list[activated]->block);
}

// --- Views.

void CAirDataFormatModel::LayoutGrid(const std::vector<stListBlock*>& shown) {
  int placed = 0;
  for (stListBlock* entry : shown) {
    // A block that stands in a send order leaves the grid.
    if (IsInSendFormats(entry->item.get())) continue;
    // placed counts only the blocks laid out, so the grid cells are packed with no gaps left by
    // blocks that sit in a diagram. Without a placement, each cell is a default rect.
    const BlockRect cell = m_placement ? m_placement->GridCell(placed) : BlockRect();
    entry->block.Create(cell.left, cell.top, cell.Height(), cell.Width(), this);
    entry->block.SetVisible(true, true);
    ++placed;
  }
}

void CAirDataFormatModel::ShowView(AirView view) {
  m_view = view;
  std::vector<stListBlock*> shown;
  const auto hide = [](const BlockList& list) {
    for (const auto& entry : list) {
      if (entry) entry->block.SetVisible(false, true);
    }
  };
  // All three lists are hidden first, so blocks from the previous view never stay on screen.
  hide(m_dataBlocks);
  hide(m_firstFrameBlocks);
  hide(m_secondFrameBlocks);
  const auto inGrid = [this](const stListBlock& entry, bool simpleKinds) {
    const int kind = entry.block.value_a;
    // The function view keeps only kAirFunction kinds. The pure-data view keeps every other
    // non-zero kind. Both drop blocks that carry no data and fixed-config functions.
    if (simpleKinds ? (kind == 0 || kind == kAirFunction) : kind != kAirFunction) return false;
    return !CarriesNoData(entry.block.Kind()) && !IsFixConfigFunc(m_doc, entry.block.GetText());
  };
  switch (view) {
    case AirView::kFunctions:
      for (const auto& entry : m_dataBlocks) {
        if (entry && inGrid(*entry, false)) shown.push_back(entry.get());
      }
      break;
    case AirView::kUserDefined:
      // Default names are switched to the current language before the user-defined blocks are
      // listed, so the grid shows translated names.
      ApplyDefaultNames();
      for (const auto& entry : m_firstFrameBlocks) {
        if (entry) shown.push_back(entry.get());
      }
      break;
    case AirView::kPureData:
      for (const auto& entry : m_dataBlocks) {
        if (entry && inGrid(*entry, true)) shown.push_back(entry.get());
      }
      for (const auto& entry : m_secondFrameBlocks) {
        if (entry) shown.push_back(entry.get());
      }
      break;
  }
  LayoutGrid(shown);
}

void CAirDataFormatModel::ShowFunctionView() { ShowView(AirView::kFunctions); }
void CAirDataFormatModel::ShowUserFunctionView() { ShowView(AirView::kUserDefined); }
void CAirDataFormatModel::ShowPureDataView() { ShowView(AirView::kPureData); }

void CAirDataFormatModel::SelectView(int kind) {
  // Any kind other than function or user-defined opens the pure-data view.
  if (kind == kAirFunction) {
    ShowFunctionView();
  } else if (kind == kAirUserDefined) {
    ShowUserFunctionView();
  } else {
    ShowPureDataView();
  }
}

// --- Diagrams.

CAirSendFormat* CAirDataFormatModel::AsAir(CSendFormat* format) {
  // Any format other than the two groups gives null, so the diagram handlers then do nothing.
  if (format == &m_group1) return &m_group1;
  if (format == &m_group2) return &m_group2;
  return nullptr;
}

int CAirDataFormatModel::ShownPlaces() const {
  // For each group, count is the last bound index plus 2, or plus 1 when the lead code is off; the
  // result is the larger of the two and at least 1. With group 1 bound up to place 3 and group 2
  // empty, the counts are 5 and 2, giving 5 with the lead code on and 4 with it off.
  int shown = 1;
  for (const CAirSendFormat* format : {&m_group1, &m_group2}) {
    const int count = std::max(format->LastBoundIndex(), 0) + 2;
    shown = std::max(shown, m_doc.LeadCodeOn != 0 ? count : count - 1);
  }
  return shown;
}

void CAirDataFormatModel::LayoutDiagram(CAirSendFormat& format) {
  // Both rows use ShownPlaces, which spans both groups, so they share one length. The last
  // argument tells Layout when the row has no places yet.
  format.SetKind2Shown(m_doc.LeadCodeOn != 0);
  format.FitFreePlaces(1);
  const int count = std::max(format.LastBoundIndex(), 0) + 2;
  const int group = &format == &m_group2 ? 1 : 0;
  const stDiagramRow row = m_placement ? m_placement->DiagramRow(group, ShownPlaces()) : stDiagramRow();
  format.Layout(row.left, row.top, row.height, row.pitch, count, this, format.PlaceCount() == 0);
  // The current place is drawn as such by the page: repaint the row.
  for (int i = 0; i < format.PlaceCount(); ++i) format.Place(i).Redraw(false, true);
}

void CAirDataFormatModel::LayoutDiagrams() {
  LayoutDiagram(m_group1);
  LayoutDiagram(m_group2);
}

bool CAirDataFormatModel::AppendToDiagram(stListBlock& entry, CAirSendFormat& format) {
  // The row is laid out before the place is chosen, and again after the insert so it reflects the
  // new block.
  LayoutDiagram(format);
  const int kind = PlaceKindOf(entry);
  // The guide always goes to place 0. Other blocks go just after the last bound place, but never
  // before place 1.
  const int at = kind == olv::protocol::kKindOption2 ? 0 : std::max(format.LastBoundIndex() + 1, 1);
  // A second guide is refused while place 0 is taken.
  if (format.Place(at).IsBound() && kind == olv::protocol::kKindOption2) return false;
  const bool put =
      format.InsertAt(kind, at, entry.item.get(), entry.block.FillColour(), entry.block.IsComplement(),
                      entry.block.InFirstList(), entry.block.HasSuccessor(), entry.block.InSecondList());
  LayoutDiagram(format);
  return put;
}

bool CAirDataFormatModel::CanPlace(const FrameItem* item, const CSendFormat* target) const {
  const stListBlock* entry = BlockOfItem(item);
  // The block must exist and must not be the add place or a kind that carries no data.
  if (!entry || !target || entry->block.IsAddPlace() || CarriesNoData(entry->block.Kind())) return false;
  // A function not yet named (its name reads "+") has no name to stand for
  // it in the send order.
  if (IsUnnamed(entry->block.GetText())) return false;
  // Group 2 accepts blocks only while it is open.
  if (target == &m_group2 && !HasGroup2()) return false;
  if (target == &m_group1 && IsVerifyBlock(item, kVerify2)) return false;
  if (target == &m_group2 && IsVerifyBlock(item, kVerify1)) return false;
  // An item stands in at most one place across both diagrams.
  return !IsInSendFormats(item);
}

int CAirDataFormatModel::PlaceBlock(CFrameBlock* block, int, int, CSendFormat* target, bool force) {
  stListBlock* entry = EntryOf(block);
  CAirSendFormat* format = AsAir(target);
  if (!entry || !format) return 0;
  // force skips CanPlace, but the block and format must still resolve. The returned 1 or 0 tells
  // the caller whether the block moved.
  if (!force && !CanPlace(entry->item.get(), target)) return 0;
  // Moving a block clears that group's current place, so no stale index points past the changed
  // row.
  m_current[format == &m_group2 ? 1 : 0] = -1;
  if (!AppendToDiagram(*entry, *format)) return 0;
  // A placed block leaves the grid.
  entry->block.SetVisible(false, true);
  RecomputeTotals();
  return 1;
}

bool CAirDataFormatModel::InsertAt(FrameItem* item, CSendFormat* target, int index) {
  CAirSendFormat* format = AsAir(target);
  stListBlock* entry = BlockOfItem(item);
  if (!format || !entry || !CanPlace(item, target)) return false;
  LayoutDiagram(*format);
  // The index is kept between 1 and one past the last bound place, so place 0 stays for the guide.
  // With the last bound place at 4, index 9 becomes 5 and index 0 becomes 1. With nothing bound,
  // it becomes 1.
  const int at = std::clamp(index, 1, std::max(format->LastBoundIndex() + 1, 1));
  const bool put =
      format->InsertAt(PlaceKindOf(*entry), at, item, entry->block.FillColour(), entry->block.IsComplement(),
                       entry->block.InFirstList(), entry->block.HasSuccessor(), entry->block.InSecondList());
  m_current[format == &m_group2 ? 1 : 0] = -1;
  LayoutDiagram(*format);
  if (put) entry->block.SetVisible(false, true);
  RecomputeTotals();
  return put;
}

FrameItem* CAirDataFormatModel::TakeFromDiagram(CSendFormat* target, int index) {
  CAirSendFormat* format = AsAir(target);
  if (!format) return nullptr;
  FrameItem* item = format->GetBlockWnd(index);
  const stListBlock* entry = BlockOfItem(item);
  // Empty places and blocks that carry no data cannot be dragged out. Null is returned and the row
  // is left as it was.
  if (!item || (entry && CarriesNoData(entry->block.Kind()))) return nullptr;
  format->RemoveAt(index, true);
  m_current[format == &m_group2 ? 1 : 0] = -1;
  LayoutDiagram(*format);
  RecomputeTotals();
  // The removed item is handed back to the caller for placing elsewhere.
  return item;
}

void CAirDataFormatModel::TrimDiagram(CSendFormat* target) {
  if (CAirSendFormat* format = AsAir(target)) LayoutDiagram(*format);
}

void CAirDataFormatModel::SetDiagramCurrentBlock(CSendFormat* target, int index) {
  CAirSendFormat* format = AsAir(target);
  if (!format) return;
  // Storing the index and laying out again repaints the row with its new current place.
  m_current[format == &m_group2 ? 1 : 0] = index;
  LayoutDiagram(*format);
}

void CAirDataFormatModel::OnFrameEdited() {
  // Writes the joined frame texts and updates the verify dialogs, then signals the format change
  // and marks the project changed.
  CheckVerifyItems(false);
  RebuildDiagrams(1);
  ProjectChanged();
}

void CAirDataFormatModel::RebuildDiagrams(int notify) {
  // The callback fires only for a non-zero notify. Totals are recomputed either way.
  if (notify && onFormatAdded) onFormatAdded();
  RecomputeTotals();
}

void CAirDataFormatModel::FillGuideAndConnect(CAirSendFormat& format) {
  // The guide goes in first, at place 0. The connect code follows only while the repeat code is
  // on.
  if (stListBlock* guide = FindByName(kGuideCode)) AppendToDiagram(*guide, format);
  if (m_doc.RepeatCodeOn != 0) {
    if (stListBlock* connect = FindByName(kConnectCode)) AppendToDiagram(*connect, format);
  }
}

void CAirDataFormatModel::UpdateFrameBlocks(bool show, int) {
  stListBlock* connect = FindByName(kConnectCode);
  bool changed = false;
  for (CAirSendFormat* format : {&m_group1, &m_group2}) {
    // The flag is set on both groups even when no connect block exists.
    format->kind16_shown = show;
    if (!connect) continue;
    const int at = format->FindWnd(connect->item.get());
    if (show && at < 0) {
      // The call comes before || changed, so the connect code is appended even after an earlier
      // group already changed.
      changed = AppendToDiagram(*connect, *format) || changed;
    } else if (!show && at >= 0) {
      format->RemoveAt(at, true);
      LayoutDiagram(*format);
      changed = true;
    }
  }
  // Nothing is written or recounted unless a diagram actually gained or lost the connect code.
  if (!changed) return;
  CheckVerifyItems(true);
  // While group 2 is closed, its saved text is this fixed list. While it is open, CheckVerifyItems
  // has just written it from the diagram.
  if (!HasGroup2())
    WriteSectionField(m_doc, &AirDataFormatSection::sendDataEx,
                      show ? "IDS_GUIDE_CODE,IDS_CONNECT_CODE" : "IDS_GUIDE_CODE");
  RecomputeTotals();
}

// --- Verify codes.

bool CAirDataFormatModel::IsVerifyBlock(const FrameItem* item, const char* text) const {
  // Only data-list entries of the verify kind count, with their text matched ignoring case.
  const stBlockLocation where = FindBlockByWnd(item);
  const stListBlock* entry = where.inDataList ? EntryAt(where) : nullptr;
  return entry && entry->block.value_a == kAirVerify && entry->block.GetText().CmpNoCase(text) == 0;
}

bool CAirDataFormatModel::HasVerifyItem(const FrameItem* item) { return IsVerifyBlock(item, kVerify1); }

bool CAirDataFormatModel::HasVerifyItem2(const FrameItem* item) { return IsVerifyBlock(item, kVerify2); }

bool CAirDataFormatModel::CheckVerifyItems(bool flag) {
  const wxString first = JoinFrameTexts();
  WriteSectionField(m_doc, &DataFormatSection::sendData, first);
  // A true flag suppresses the verify dialog callbacks, but the section fields are written either
  // way.
  if (!flag && onVerifySetup) onVerifySetup(g_FuncRecords.verify1, first);
  if (HasGroup2()) {
    const wxString second = JoinFrameTexts2();
    // The group-2 text is written only while group 2 is open. The result is always true.
    WriteSectionField(m_doc, &AirDataFormatSection::sendDataEx, second);
    if (!flag && onVerifySetup) {
      onVerifySetup(g_FuncRecords.verify2, second);
      // The dialog keeps showing the picked verify 1.
      if (m_picked && HasVerifyItem(m_picked)) onVerifySetup(g_FuncRecords.verify1, first);
    }
  }
  return true;
}

// --- Totals.

std::pair<int, int> CAirDataFormatModel::CountFrameBytes() const {
  // Each placed block adds 1 byte, or 2 when its macro name is a two-byte name. Data-list blocks
  // that carry no data add nothing. Three placed blocks with one two-byte name give 4. A null
  // format gives 0.
  const auto count = [this](const CSendFormat* format) {
    int bytes = 0;
    if (!format) return bytes;
    for (int i = 0; i < format->PlaceCount(); ++i) {
      const FrameItem* item = format->GetBlockWnd(i);
      if (!item) continue;
      const stBlockLocation where = FindBlockByWnd(item);
      const stListBlock* entry = EntryAt(where);
      if (!entry || (where.inDataList && CarriesNoData(entry->block.Kind()))) continue;
      bytes += IsTwoByteName(entry->block.GetMacroName()) ? 2 : 1;
    }
    return bytes;
  };
  return {count(m_firstFormat), count(m_secondFormat)};
}

int CAirDataFormatModel::SendPosition(const CSendFormat& format, int j) const {
  // Returns -1 for an invalid j, an empty slot, or a block that is not in the format.
  if (j < 0 || static_cast<std::size_t>(j) >= m_firstFrameBlocks.size() || !m_firstFrameBlocks[j]) return -1;
  const wxString name = m_firstFrameBlocks[j]->block.GetText();
  int position = 0;
  for (int i = 0; i < format.PlaceCount(); ++i) {
    const FrameItem* item = format.GetBlockWnd(i);
    if (!item) continue;
    const stListBlock* entry = EntryAt(FindBlockByWnd(item));
    if (!entry || CarriesNoData(entry->block.Kind())) continue;
    // The position is the byte offset, found by caption match. If the places before the match are
    // 1 byte and 2 bytes, the match sits at 3.
    if (item->GetCaption().CmpNoCase(name) == 0) return position;
    position += IsTwoByteName(entry->block.GetMacroName()) ? 2 : 1;
  }
  return -1;
}

void CAirDataFormatModel::RecomputeTotals() {
  int weight = 0;
  for (const CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format) continue;
    for (int i = 0; i < format->PlaceCount(); ++i) {
      const FrameItem* item = format->GetBlockWnd(i);
      if (!item) continue;
      const stBlockLocation where = FindBlockByWnd(item);
      if (where.index < 0) continue;
      // Weights come from the function records, keyed by the block's function number and kind,
      // over both groups.
      weight += g_FuncRecords.GetFuncWeight(FunctionNumber(where), BlockKind(where));
    }
  }
  const std::pair<int, int> bytes = CountFrameBytes();
  Input(Field::kBytes).text = wxString::Format("%d", bytes.first);
  Input(Field::kBytes2).text = wxString::Format("%d", bytes.second);
  // The surcharge is added only while group 2 is open. The warning is shown only when the total is
  // above m_groupLimit.
  m_totalWeight = weight + (m_doc.OpenGroup2 != 0 ? m_group2Surcharge : 0);
  m_warningShown = m_totalWeight > m_groupLimit;
}

// --- Group 2.

void CAirDataFormatModel::ShowGroup2Controls(bool on) {
  m_group2Controls = on;
  // The bytes-2 and interval inputs exist only for group 2, so they are hidden and shown with it.
  Input(Field::kBytes2).visible = on;
  Input(Field::kInterval).visible = on;
}

wxString CAirDataFormatModel::FixedFunctionsInGroup2() const {
  wxString list;
  for (int i = 0; i < m_group2.PlaceCount(); ++i) {
    const CFrameBlock& place = m_group2.Place(i);
    // Only places that are both visible and bound are listed.
    if (!place.IsVisible() || !place.IsBound()) continue;
    const wxString name = place.GetWnd()->GetCaption();
    if (IsFixConfigFunc(m_doc, name)) list += GetLangText(name) + ",";
  }
  while (list.EndsWith(",")) list.RemoveLast();
  return list;
}

bool CAirDataFormatModel::SetGroup2(bool on) {
  const bool wasOpen = m_doc.OpenGroup2 != 0;
  if (on) {
    m_doc.OpenGroup2 = 1;
    m_secondFormat = &m_group2;
    // Opening an empty group 2 seeds it with the guide (and connect) code. A group that already
    // has blocks is kept as it was.
    if (m_group2.BlockCount() == 0) FillGuideAndConnect(m_group2);
    LayoutDiagram(m_group2);
  } else {
    const wxString fixed = FixedFunctionsInGroup2();
    // Closing is refused while group 2 holds fixed functions. The checkbox is set back, the list
    // is shown in a message, and nothing else changes.
    if (!fixed.empty()) {
      Check(Field::kGroup2Check).checked = true;
      LangMessageBox("", kNoticeOk, "IDS_PROMPT_FUNC_SELECTED", fixed);
      return false;
    }
    m_doc.OpenGroup2 = 0;
    // Group 2 is the second format only while it is emptied, refilled with the guide (and connect)
    // code and the texts are written. After that it is dropped, so totals ignore it.
    m_secondFormat = &m_group2;
    m_group2.Empty();
    FillGuideAndConnect(m_group2);
    CheckVerifyItems(false);
    m_secondFormat = nullptr;
  }
  Check(Field::kGroup2Check).checked = on;
  ShowGroup2Controls(on);
  // The format-change callback fires only when the open state really changed.
  if (wasOpen != on && onFormatAdded) onFormatAdded();
  ShowView(m_view);
  RecomputeTotals();
  ProjectChanged();
  return true;
}

// --- The editors.

void CAirDataFormatModel::KeepCurrentOnlyAtPicked() {
  for (int group = 0; group < 2; ++group) {
    CAirSendFormat& format = group == 0 ? m_group1 : m_group2;
    int& current = m_current[group];
    if (current < 0) continue;
    // The mark stays only where the place holds the picked item. Any other mark is cleared and the
    // row redrawn.
    if (current < format.PlaceCount() && format.Place(current).GetWnd() == m_picked) continue;
    current = -1;
    LayoutDiagram(format);
  }
}

void CAirDataFormatModel::HideEditors() {
  // Both current marks are cleared before the rows are redrawn, so no place is still drawn as
  // current.
  m_current[0] = m_current[1] = -1;
  for (CAirSendFormat* format : {&m_group1, &m_group2}) {
    for (int i = 0; i < format->PlaceCount(); ++i) format->Place(i).Redraw(false, true);
  }
  m_picked = nullptr;
  if (onHideEditors) onHideEditors();
}

void CAirDataFormatModel::OpenBlockEditor(CFrameBlock* block) {
  stListBlock* entry = EntryOf(block);
  if (!entry) return;
  const stBlockLocation where = FindBlockByWnd(entry->item.get());
  stEditorRequest request;
  request.kind = BlockKind(where);
  request.index = where.index;
  request.number = FunctionNumber(where);
  request.usedNames = JoinFrameTexts();
  request.usedNames2 = JoinFrameTexts2();
  // The picked item is set, and current marks elsewhere are cleared, before the kind is checked.
  // An unknown kind returns without opening an editor but keeps these changes.
  m_picked = entry->item.get();
  m_selectionExtra = 0;
  KeepCurrentOnlyAtPicked();
  switch (request.kind) {
    case kAirFunction: GetFuncDataNames(request.modeNames); break;
    case kAirConstCode: break;
    case kAirVerify: {
      const bool first = entry->block.GetText().CmpNoCase(kVerify1) == 0;
      request.number = first ? 1 : 2;
      // A verify editor gets 1 or 2 by its text, and the joined texts of its own group as its item
      // list.
      request.itemList = first ? request.usedNames : request.usedNames2;
      break;
    }
    case kAirSimple: m_selectedIndex = where.index; break;
    case kAirUserDefined:
      m_selectedIndex = where.index;
      GetFuncDataNames(request.modeNames);
      break;
    case kAirPureData:
      m_selectedIndex = where.index;
      // Only the pure-data kind sets m_selectionExtra to 1. The line above reset it to 0 for every
      // other kind.
      m_selectionExtra = 1;
      break;
    default: return;
  }
  if (onOpenEditor) onOpenEditor(request);
}

// --- Handlers.

void CAirDataFormatModel::OnSendOrderClicked(bool lsbFirst) {
  // The two order checkboxes always hold opposite values.
  Check(Field::kMsbFirst).checked = !lsbFirst;
  Check(Field::kLsbFirst).checked = lsbFirst;
  // The callback fires only when the choice differs from the document's stored order. The document
  // itself is not written here.
  if (lsbFirst != (m_doc.LsbFirst != 0) && onFormatAdded) onFormatAdded();
  ProjectChanged();
}

void CAirDataFormatModel::OnIntervalChanged(bool inRange, const wxString& text) {
  olv::protocol::stInputState& interval = Input(Field::kInterval);
  interval.text = text;
  interval.refused = false;
  // An out-of-range interval is marked with "*" in its unit text but still kept, since refused is
  // cleared.
  interval.unitText = inRange ? wxString() : wxString("*");
  if (text != ReadSection<AirDataFormatSection>(m_doc).interval && onFormatAdded) onFormatAdded();
  ProjectChanged();
}

void CAirDataFormatModel::OnFuncConfigChanged(int flags) {
  // Bit 1 of flags signals a format change. Bit 2 resets the mode masks and recomputes totals.
  if ((flags & 1) && onFormatAdded) onFormatAdded();
  if (flags & 2) {
    g_FuncRecords.ResetModeMasks();
    RecomputeTotals();
  }
  // A mode mask keeps the modes it selects: narrowed to the modes there are,
  // never shifted onto others.
  std::vector<wxString> names;
  const int modes = GetFuncDataNames(names);
  // With 3 modes, all is 0b111 = 7, so a mask of 0b1010 becomes 0b0010. From 16 modes up, all 16
  // bits are kept.
  const std::uint32_t all = modes >= 16 ? 0xFFFFu : ((1u << modes) - 1u);
  for (std::size_t j = 0; j < m_firstFrameBlocks.size(); ++j) {
    // Only user-defined entries that have a successor are narrowed, through the record numbered
    // FunctionListSize() + j.
    if (!m_firstFrameBlocks[j] || !m_firstFrameBlocks[j]->block.HasSuccessor()) continue;
    stFuncRecord* record = nullptr;
    if (FindFuncRecord(FunctionListSize() + static_cast<int>(j), &record))
      record->ModeSelect = static_cast<std::uint16_t>(record->ModeSelect & all);
  }
}

void CAirDataFormatModel::OnOtherToAir(bool clear) {
  for (std::size_t i = 0; i < m_dataBlocks.size(); ++i) {
    // Only data blocks whose text is "IDS_TEMP_DATA" and that have a function record are handled.
    if (!m_dataBlocks[i] || m_dataBlocks[i]->block.GetText() != "IDS_TEMP_DATA") continue;
    stFuncRecord* record = nullptr;
    if (!FindFuncRecord(static_cast<int>(i), &record)) continue;
    if (clear) record->CloseEnable = 0;
    const stBlockLocation picked = FindBlockByWnd(m_picked);
    // The simple editor is told to reload only when the picked block is in the data list and the
    // selected index is this block.
    if (picked.inDataList && m_selectedIndex == static_cast<int>(i) && onSimpleRecordChanged)
      onSimpleRecordChanged();
  }
}

void CAirDataFormatModel::RenameBlock(stListBlock& entry, const wxString& text, int number) {
  // Both the block text and the item caption change, so lookups by either find the new name.
  entry.block.SetText(text, true);
  entry.item->caption = text;
  // The block shows its item's caption as it was bound: bound again.
  const int kinds = entry.block.AcceptedKinds();
  entry.block.UnbindWnd();
  entry.block.BindWnd(entry.item.get(), kinds);
  stFuncRecord* record = nullptr;
  // The function record follows the new name when one exists for that number.
  if (FindFuncRecord(number, &record)) record->Name = text;
  // Both diagrams re-bind any place holding this item, so the rows show the new caption.
  m_group1.RefreshCaption(entry.item.get());
  m_group2.RefreshCaption(entry.item.get());
}

void CAirDataFormatModel::LoadParamDefinitions() {
  // k is the field's position in kAirParamFields and is passed on as the definition's index.
  // Fields with no input are skipped.
  for (std::size_t k = 0; k < std::size(kAirParamFields); ++k) {
    if (olv::protocol::stInputState* input = FindInput(kAirParamFields[k]))
      olv::protocol::LoadParamDefinition(m_definitionFile, static_cast<int>(k), *input);
  }
}

void CAirDataFormatModel::ApplyDefaultNames() {
  bool renamed = false;
  for (std::size_t j = 0; j < m_firstFrameBlocks.size(); ++j) {
    stListBlock* entry = m_firstFrameBlocks[j].get();
    if (!entry) continue;
    const wxString current = CurrentDefaultName(entry->block.GetText());
    // Only names whose current-language form differs are renamed.
    if (current == entry->block.GetText()) continue;
    RenameBlock(*entry, current, FunctionListSize() + static_cast<int>(j));
    renamed = true;
  }
  // Renames are written to the section without triggering the verify dialog callbacks.
  if (renamed) CheckVerifyItems(true);
}

// A function just added is named as its editor names an unnamed one,
// "FUNC_<n>" (the next free number), rather than reading "+" like the add
// block after it.
void CAirDataFormatModel::NameNewFunction(stListBlock& entry, bool pure, int index) {
  // The number follows FunctionNumber's scheme for the list the entry sits in.
  const int number = pure ? FunctionListSize() + kUserFunctionCount + index : FunctionListSize() + index;
  stFuncRecord* record = nullptr;
  // The suffix starts at the record's FuncNo, or the index when no record exists. It then rises
  // past every caption already taken in any list: if FUNC_3 is taken, FUNC_4 is tried.
  int suffix = FindFuncRecord(number, &record) ? record->FuncNo : index;
  const auto taken = [this](const wxString& name) {
    for (const BlockList* list : {&m_dataBlocks, &m_firstFrameBlocks, &m_secondFrameBlocks}) {
      for (const auto& other : *list) {
        if (other && other->item->GetCaption().CmpNoCase(name) == 0) return true;
      }
    }
    return false;
  };
  while (taken(wxString::Format("FUNC_%d", suffix))) ++suffix;
  RenameBlock(entry, wxString::Format("FUNC_%d", suffix), number);
}

bool CAirDataFormatModel::OnAirFuncRecord(const wxString& name, const stFuncRecord& record) {
  const bool pure = record.PureData != 0;
  const BlockList& own = pure ? m_secondFrameBlocks : m_firstFrameBlocks;
  const int index = record.FuncNo;
  // A FuncNo outside the block's own list, or an empty slot, is refused without a message.
  if (index < 0 || static_cast<std::size_t>(index) >= own.size() || !own[index]) return false;
  if (name.empty()) {
    LangMessageBox("IDS_FUNC_NAME_EMPTY");
    return false;
  }
  const wxString problem = projectfile::FunctionNameProblem(name);
  if (!problem.empty()) {
    LangMessageBox("", kNoticeOk, problem, name);
    return false;
  }
  // The name is checked for duplicates in its ampersand-escaped form, the form it is stored in,
  // against every other block's caption in all three lists.
  const wxString stored = EscapeAmpersands(name);
  for (const BlockList* list : {&m_dataBlocks, &m_firstFrameBlocks, &m_secondFrameBlocks}) {
    for (const auto& entry : *list) {
      if (!entry || entry.get() == own[index].get()) continue;
      if (entry->item->GetCaption().CmpNoCase(stored) == 0) {
        LangMessageBox("IDS_FUNC_NAMEDALREADY");
        return false;
      }
    }
  }
  const int number = pure ? FunctionListSize() + kUserFunctionCount + index : FunctionListSize() + index;
  RenameBlock(*own[index], stored, number);
  // Naming the "+" block adds the function: a new "+" block follows it.
  if (static_cast<std::size_t>(index) + 1 == own.size() && ActivateLastBlock(pure)) {
    BuildFuncRecords(false, !pure, pure, index + 1);
    ShowView(m_view);
  }
  // The new name is written to the section without triggering the verify dialog callbacks, and the
  // project is marked changed.
  CheckVerifyItems(true);
  ProjectChanged();
  return true;
}

}  // namespace aircon
