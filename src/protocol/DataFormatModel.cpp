// The page's state, its definitions, load, show, commit and generation.
#include "protocol/DataFormatModel.h"

#include "core/AppContext.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MaskLogic.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Paths.h"
#include "protocol/StandardProtocol.h"

#include <algorithm>
#include <iterator>

namespace olv::protocol {

using F = DataFormatField;

namespace {

// The definition-to-field list. Definition "PD<n>" describes the field of
// entry n; its "Name" keys the field's value in the project's [Custom]. An
// input shows and commits document parameter param.
struct stFieldDefinition {
  // Entry order is the definition number: entry n is described by section "PD<n>". A kNone
  // parameter marks a field that is stored in the document's own members (see ApplyStoredParam),
  // not in the data-format section.
  DataFormatField field;
  DocParam param;
};
// Two entries, the second command-bit input and the command-bit input, map to the same document
// parameter.
constexpr stFieldDefinition kFieldDefinitions[] = {
    // 0 to 4: send order, start and toggle bits.
    {F::kMsbFirst, DocParam::kNone},
    {F::kStartEnable, DocParam::kNone},
    {F::kStartValue1, DocParam::kNone},
    {F::kToggleEnable, DocParam::kNone},
    {F::kToggleStart1, DocParam::kNone},
    // 5 to 16: the numeric inputs.
    {F::kAddressBits, DocParam::kAddressBits},
    {F::kCommandBits2, DocParam::kCommandBits},
    {F::kAddress, DocParam::kAddress},
    {F::kConstBits1, DocParam::kConstBits1},
    {F::kConstBits2, DocParam::kConstBits2},
    {F::kConstBits3, DocParam::kConstBits3},
    {F::kConstBits4, DocParam::kConstBits4},
    {F::kCommandBits, DocParam::kCommandBits},
    {F::kConstValue1, DocParam::kConstValue1},
    {F::kConstValue2, DocParam::kConstValue2},
    {F::kConstValue3, DocParam::kConstValue3},
    {F::kConstValue4, DocParam::kConstValue4},
    // 17 to 25: constant codes and command on, constant codes' polarity.
    {F::kConstEnable1, DocParam::kNone},
    {F::kConstEnable2, DocParam::kNone},
    {F::kConstEnable3, DocParam::kNone},
    {F::kConstEnable4, DocParam::kNone},
    {F::kCommandEnable, DocParam::kNone},
    {F::kConstPolarity1, DocParam::kNone},
    {F::kConstPolarity2, DocParam::kNone},
    {F::kConstPolarity3, DocParam::kNone},
    {F::kConstPolarity4, DocParam::kNone},
};
// These are inclusive bounds of the numeric-input entries. BuildControls, SetDefinitionFile and
// StorePageData all loop over this range.
constexpr int kFirstInputDefinition = 5;
constexpr int kLastInputDefinition = 16;

// A stored hexadecimal value shown in its input, without the "0x" a commit puts in front.
wxString ValueText(const wxString& param) {
  // The text is trimmed before the prefix is removed, so " 0x1F " shows as "1F". Upper-case "0X"
  // is stripped as well.
  wxString text = param.Strip(wxString::both);
  if (text.Lower().StartsWith("0x")) text.Remove(0, 2);
  return text;
}

// An empty input stays empty and does not become a bare "0x".
wxString HexParam(const wxString& text) { return text.empty() ? wxString() : "0x" + text; }

bool IsBitCountInput(DataFormatField field) {
  return field == F::kAddressBits || field == F::kCommandBits || field == F::kCommandBits2 ||
         std::find(std::begin(kConstBitsFields), std::end(kConstBitsFields), field) !=
             std::end(kConstBitsFields);
}

// The text an input's document parameter shows in it.
wxString InputText(DataFormatField field, const wxString& param) {
  // Bit counts are stored in hex but shown as decimal. Other values are shown as hex without a
  // prefix.
  return IsBitCountInput(field) ? BitCountText(param) : ValueText(param);
}

}  // namespace

wxString ListUnplacedConstCodes(unsigned mask, int n) {
  wxString list;
  for (int i = 1; i <= n; ++i) {
    // Bit i-1 clear means code i is not placed. For example, mask 0b0101 with n = 4 lists "2,4".
    // When every code is placed, the list is empty.
    if ((mask & (1u << (i - 1))) == 0) list += wxString::Format("%d,", i);
  }
  if (list.EndsWith(",")) list.RemoveLast();
  return list;
}

wxString BitCountParam(const wxString& decimalText) {
  const wxString text = decimalText.Strip(wxString::both);
  if (text.empty()) return text;
  // For example, "12" is stored as "0xC". Blank text stays blank so that an empty input clears the
  // parameter.
  return wxString::Format("0x%X", static_cast<unsigned>(ParseNumber(text)));
}

wxString BitCountText(const wxString& param) {
  if (param.Strip(wxString::both).empty()) return wxString();
  // This is the reverse of BitCountParam: "0xC" shows as "12".
  return wxString::Format("%u", static_cast<unsigned>(ParseNumber(param)));
}

DocParam DocumentParamOf(DataFormatField field) {
  // Fields that are not in the list, such as kLsbFirst or kStartValue0, give kNone.
  for (const stFieldDefinition& entry : kFieldDefinitions) {
    if (entry.field == field) return entry.param;
  }
  return DocParam::kNone;
}

// The field of the page's document section an input shows and commits; null
// for a field without one.
wxString DataFormatSection::*SectionFieldOf(DataFormatField field) {
  return SectionField<DataFormatSection>(DocumentParamOf(field));
}

DataFormatField CommandBitsTwin(DataFormatField field) {
  // The two command bit-count inputs share one document parameter, so each is the other's twin.
  // Every other field has none.
  if (field == F::kCommandBits) return F::kCommandBits2;
  if (field == F::kCommandBits2) return F::kCommandBits;
  return F::kNone;
}

CDataFormatModel::CDataFormatModel(CDocManage& doc) : CBaseDataFormat(doc) {
  // The first format must point at the send format before anything lays it out.
  m_firstFormat = &m_sendFormat;
  BuildControls();
}

void CDataFormatModel::BuildControls() {
  // operator[] default-constructs each state. Only fields created here are found later by Find*;
  // the others give null.
  for (int i = kFirstInputDefinition; i <= kLastInputDefinition; ++i) m_inputs[kFieldDefinitions[i].field];
  for (F field : {F::kMsbFirst, F::kLsbFirst, F::kStartEnable, F::kStartValue0, F::kStartValue1,
                  F::kToggleEnable, F::kToggleStart0, F::kToggleStart1, F::kConstEnable1, F::kConstEnable2,
                  F::kConstEnable3, F::kConstEnable4, F::kCommandEnable}) {
    m_checks[field];
  }
  for (F field :
       {F::kSendType, F::kConstPolarity1, F::kConstPolarity2, F::kConstPolarity3, F::kConstPolarity4})
    m_choices[field];
}

wxString CDataFormatModel::DefinitionPathFor(int frameworkKind) {
  const wxString folder = g_App.GetProtocolFolder(frameworkKind);
  // Without a protocol folder no path is built. Otherwise the path is Custom/setting.ini under the
  // folder, matched without regard to case.
  if (folder.empty()) return wxString();
  return platform::FindPathNoCase(platform::JoinPath(platform::JoinPath(folder, "Custom"), "setting.ini"));
}

stInputState* CDataFormatModel::FindInput(DataFormatField field) {
  auto it = m_inputs.find(field);
  return it == m_inputs.end() ? nullptr : &it->second;
}

stCheckState* CDataFormatModel::FindCheck(DataFormatField field) {
  auto it = m_checks.find(field);
  return it == m_checks.end() ? nullptr : &it->second;
}

stChoiceState* CDataFormatModel::FindChoice(DataFormatField field) {
  auto it = m_choices.find(field);
  return it == m_choices.end() ? nullptr : &it->second;
}

bool CDataFormatModel::IsHexadecimalInput(DataFormatField field) const {
  return field == F::kAddress || std::find(std::begin(kConstValueFields), std::end(kConstValueFields),
                                           field) != std::end(kConstValueFields);
}

// --- Definitions.

bool CDataFormatModel::SetDefinitionFile(const wxString& path) {
  // The path is stored first because LoadGroups and ApplyLanguage read m_definitionFile.
  m_definitionFile = path;
  RelayoutFormat(m_firstFormat);
  BuildDataBlocks(path);
  stCheckState& toggle = Check(F::kToggleEnable);
  // When the layout has no kind-16 place, the toggle bit cannot be sent. The check box is
  // disabled, and a checked box is cleared and applied.
  toggle.enabled = m_sendFormat.kind16_shown;
  if (toggle.checked && !m_sendFormat.kind16_shown) {
    toggle.checked = false;
    ApplyToggleBit(true);
  }
  m_paramFields.clear();
  // m_paramFields follows definition order, so position n pairs with section "PD<n>".
  for (const stFieldDefinition& entry : kFieldDefinitions) m_paramFields.push_back(entry.field);
  for (int i = kFirstInputDefinition; i <= kLastInputDefinition; ++i) {
    // A definition without a "Name" leaves its input as it was, so the result is not checked.
    LoadParamDefinition(path, i, Input(kFieldDefinitions[i].field));
  }
  LoadGroups();
  return true;
}

void CDataFormatModel::ApplyLanguage() {
  FillPolarityCombos();
  // Only the address-bit, second command-bit and address inputs have their definitions reloaded
  // when the language changes.
  for (int i : {5, 6, 7}) LoadParamDefinition(m_definitionFile, i, Input(kFieldDefinitions[i].field));
}

bool CDataFormatModel::LoadGroups() {
  stChoiceState& sendType = Choice(F::kSendType);
  sendType.entries = ReadGroupNames(m_definitionFile);
  // No send type is selected until the project load chooses one.
  sendType.selection = -1;
  return true;
}

// --- Load.

bool CDataFormatModel::LoadFromProject() { return LoadFromProjectWith(DefinitionPathFor(m_doc.RemoteType)); }

bool CDataFormatModel::LoadFromProjectWith(const wxString& definitionFile) {
  SetDefinitionFile(definitionFile);
  // A new project has nothing in [Custom]. It shows the document's current values, and
  // RefreshParams(1) clears the address inputs.
  if (m_doc.NewProject != 0) {
    if (!ShowStoredValues()) return false;
    RefreshParams(1);
    return true;
  }
  const CProjectFile file(m_doc.GetProjectFilePath());
  const wxString section = projectfile::section::kCustom;
  // Each field's value is keyed by its definition's Name. Empty values are skipped. A value the
  // input's mask cannot hold is reported as cut and not applied.
  const ParamWalk walk = WalkParamFields([&](DataFormatField field, const stParamDefinition& definition) {
    const wxString value = file.ReadText(section, definition.name);
    if (value.empty()) return true;
    if (InputCouldHold(field, value))
      ApplyStoredParam(field, value);
    else
      readlimits::NoteCutValue(file.Path(), section, definition.name);
    return true;
  });
  // Any walk result other than completed stops the load before the send type or the frame is read.
  if (walk != ParamWalk::kCompleted) return false;
  stChoiceState& sendType = Choice(F::kSendType);
  const int count = static_cast<int>(sendType.entries.size());
  // The default is the last group, or -1 when there are none. For example, with 3 groups a stored
  // 2 is kept, while a stored 5 fails IsChoice and the selection stays 2.
  sendType.selection = count - 1;
  if (file.Has(section, "FormatType")) {
    const int stored = static_cast<int>(ParseNumber(file.ReadText(section, "FormatType")));
    // -1 is what a project saves before a send format was chosen: none is selected.
    if (stored == -1 || readlimits::IsChoice(stored, count, file.Path(), section, "FormatType"))
      sendType.selection = stored;
  }
  m_doc.FormatType = sendType.selection;
  // The frame text must be in the section before EnableConstCodesInFrame reads it.
  WriteSectionField(m_doc, &DataFormatSection::sendData, file.ReadText(section, projectfile::key::kSendData));
  EnableConstCodesInFrame();
  if (!ShowStoredValues()) return false;
  // Without a stored frame (a file cut short) there is none to disagree.
  if (!RefreshParams(0) && file.Has(section, projectfile::key::kSendData))
    LangMessageBox("IDS_FRAME_OPTIONS_DIFFER");
  return true;
}

void CDataFormatModel::CommitInput(DataFormatField field, const wxString& text) {
  // There are three storage forms. A bit count "8" becomes "0x8". The address "1F" is kept as
  // typed and also sets m_doc.Address to 31. A constant value "A5" becomes "0xA5".
  if (IsBitCountInput(field)) {
    StoreText(field, BitCountParam(text));
  } else if (field == F::kAddress) {
    StoreText(field, text);
    m_doc.Address = static_cast<std::uint16_t>(ParseNumber("0x" + text));
  } else {
    StoreText(field, HexParam(text));
  }
}

wxString CDataFormatModel::SectionText(DocParam param) const {
  wxString DataFormatSection::*text = SectionField<DataFormatSection>(param);
  // A parameter with no section field reads empty.
  return text ? ReadSection<DataFormatSection>(m_doc).*text : wxString();
}

void CDataFormatModel::StoreText(DataFormatField field, const wxString& text) {
  // Fields without a document parameter store nothing.
  if (wxString DataFormatSection::*param = SectionFieldOf(field)) WriteSectionField(m_doc, param, text);
}

void CDataFormatModel::StoreFrameTexts() {
  WriteSectionField(m_doc, &DataFormatSection::sendData, JoinFrameTexts());
}

bool CDataFormatModel::InputCouldHold(DataFormatField field, const wxString& value) const {
  const auto input = m_inputs.find(field);
  // Fields without an input, such as check boxes, accept any value.
  if (input == m_inputs.end()) return true;
  const stInputState& state = input->second;
  return MaskedInputCouldHold(value, state.maskFormat, state.maskTemplate);
}

void CDataFormatModel::ApplyStoredParam(DataFormatField field, const wxString& value) {
  if (m_inputs.count(field) != 0) {
    // Inputs go through the same path as a user's commit, so bit counts and hex values get their
    // stored forms.
    CommitInput(field, value);
    return;
  }
  const bool on = ParseNumber(value) != 0;
  switch (field) {
    // A non-zero stored MSB-first value means MSB first, so LsbFirst becomes 0.
    case F::kMsbFirst: m_doc.LsbFirst = on ? 0 : 1; break;
    case F::kStartValue1: m_doc.StartBitValue = static_cast<std::uint8_t>(ParseNumber(value)); break;
    case F::kToggleStart1: m_doc.ToggleStart = static_cast<std::uint8_t>(ParseNumber(value)); break;
    case F::kStartEnable: m_doc.StartBitOn = on; break;
    case F::kToggleEnable: m_doc.ToggleBitOn = on; break;
    case F::kCommandEnable: m_doc.CommandOn = on; break;
    default:
      // The remaining fields match at most one of the four enable or polarity fields. Any other
      // field is ignored.
      for (int k = 0; k < 4; ++k) {
        if (field == kConstEnableFields[k]) m_doc.ConstCodeOn[k] = on;
        if (field == kConstPolarityFields[k]) m_doc.ConstPolarity[k] = on;
      }
      break;
  }
}

// A constant code that the stored frame sends is enabled, whatever its saved
// flag says: a flag saved as 0 would otherwise take the code out of the frame.
void CDataFormatModel::EnableConstCodesInFrame() {
  // The frame text is copied because GetNextToken consumes it. For example, a token "CONST_CODE2"
  // enables index 1.
  wxString names = ReadSection<DataFormatSection>(m_doc).sendData;
  while (!names.empty()) {
    const int k = ConstCodeNumber(GetNextToken(names, ","));
    if (k >= 1 && k <= 4) m_doc.ConstCodeOn[k - 1] = 1;
  }
}

// --- Showing the stored values.

void CDataFormatModel::ShowInputsFromParams() {
  for (auto& [field, input] : m_inputs) {
    // Each input is refilled from its document parameter, and the out-of-range mark and refused
    // frame are cleared.
    input.text = InputText(field, SectionText(DocumentParamOf(field)));
    input.unitText.clear();
    input.refused = false;
  }
}

bool CDataFormatModel::ShowStoredValues() {
  ShowAllBlocks(false);
  // The format is laid out again after the start and toggle flags change its shown places, so
  // kind16_shown reflects them.
  RelayoutFormat(m_firstFormat);
  Check(F::kMsbFirst).checked = m_doc.LsbFirst == 0;
  Check(F::kLsbFirst).checked = m_doc.LsbFirst != 0;
  m_sendFormat.SetShown(m_doc.StartBitOn != 0);
  Check(F::kStartEnable).checked = m_doc.StartBitOn != 0;
  Check(F::kStartValue0).enabled = Check(F::kStartValue1).enabled = m_doc.StartBitOn != 0;
  Check(F::kStartValue0).checked = m_doc.StartBitValue == 0;
  Check(F::kStartValue1).checked = m_doc.StartBitValue != 0;
  m_sendFormat.toggle_shown = m_doc.ToggleBitOn != 0;
  Check(F::kToggleEnable).checked = m_doc.ToggleBitOn != 0;
  Check(F::kToggleStart0).enabled = Check(F::kToggleStart1).enabled = m_doc.ToggleBitOn != 0;
  Check(F::kToggleStart0).checked = m_doc.ToggleStart == 0;
  Check(F::kToggleStart1).checked = m_doc.ToggleStart != 0;
  RelayoutFormat(m_firstFormat);
  stCheckState& toggle = Check(F::kToggleEnable);
  toggle.enabled = m_sendFormat.kind16_shown;
  if (toggle.checked && !m_sendFormat.kind16_shown) {
    toggle.checked = false;
    ApplyToggleBit(true);
  }
  PlaceOptionBlocks(kKindOption2 | kKindStart | kKindToggle | kKindOption16, 0);
  ShowInputsFromParams();
  errorLine.clear();
  return true;
}

bool CDataFormatModel::RefreshParams(int flag) {
  if (flag == 1) {
    // flag 1 is the new-project path: the three inputs are emptied and the address is disabled
    // until it has text.
    for (F field : {F::kAddressBits, F::kCommandBits2, F::kAddress}) Input(field).text.clear();
    Input(F::kAddress).enabled = false;
    Choice(F::kSendType).selection = m_doc.FormatType;
    FillPolarityCombos();
    ShowConstantCodes();
    FollowFrame();
    return true;
  }
  bool allInRange = true;
  // Address bits come before the address in this list, so the address range is derived from the
  // text just shown.
  for (F field : {F::kCommandBits2, F::kAddressBits, F::kAddress}) {
    stInputState& input = Input(field);
    input.text = InputText(field, SectionText(DocumentParamOf(field)));
    const wxString& addressBits = Input(F::kAddressBits).text;
    if (field == F::kAddress && ParseNumber(addressBits) != 0) SetValueRange(input, addressBits);
    input.MarkRange();
    allInRange = allInRange && input.CheckRange();
  }
  Input(F::kAddress).enabled = !Input(F::kAddress).text.empty();
  // The page counts as valid only when all three inputs are in range.
  m_doc.PageValuesValid = allInRange;

  int found = 0;
  // found collects the kinds of palette blocks whose text matches a frame name, compared without
  // regard to case.
  wxString names = ReadSection<DataFormatSection>(m_doc).sendData;
  while (!names.empty()) {
    const wxString name = GetNextToken(names, ",");
    if (name.empty()) continue;
    ApplyBlockToSendFormats(name, false, false);
    for (const auto& entry : m_dataBlocks) {
      if (entry && entry->block.GetText().CmpNoCase(name) == 0) found |= entry->block.Kind();
    }
  }
  const bool startFound = (found & kKindStart) != 0;
  const bool toggleFound = (found & kKindToggle) != 0;
  // A frame that disagrees with its options is still shown whole: the start
  // and toggle bits follow the frame, the lead and connect codes the carrier
  // page. The caller reports the disagreement.
  const bool agrees = startFound == (m_doc.StartBitOn != 0) && toggleFound == (m_doc.ToggleBitOn != 0) &&
                      ((found & kKindOption2) != 0) == (m_doc.LeadCodeOn != 0) &&
                      ((found & kKindOption16) != 0) == (m_doc.RepeatCodeOn != 0);
  // The check boxes follow the frame, not the stored flags.
  Check(F::kStartEnable).checked = startFound;
  Check(F::kToggleEnable).checked = toggleFound;
  ApplyStartBit(false);
  ApplyToggleBit(false);
  Check(F::kStartValue0).checked = m_doc.StartBitValue == 0;
  Check(F::kStartValue1).checked = m_doc.StartBitValue != 0;
  Check(F::kToggleStart0).checked = m_doc.ToggleStart == 0;
  Check(F::kToggleStart1).checked = m_doc.ToggleStart != 0;
  // The stored send type is restored only for the general remote type.
  if (m_doc.RemoteType == kRemoteGeneral) Choice(F::kSendType).selection = m_doc.FormatType;
  FillPolarityCombos();
  ShowConstantCodes();
  FollowFrame();
  return agrees;
}

// --- Commit.

bool CDataFormatModel::StorePageData() {
  m_doc.LsbFirst = Check(F::kLsbFirst).checked ? 1 : 0;
  m_doc.StartBitOn = Check(F::kStartEnable).checked ? 1 : 0;
  m_doc.ToggleBitOn = Check(F::kToggleEnable).checked ? 1 : 0;
  m_doc.StartBitValue = Check(F::kStartValue1).checked ? 1 : 0;
  m_doc.ToggleStart = Check(F::kToggleStart1).checked ? 1 : 0;
  // In definition order: the command bit count (definition 12) is the one kept.
  for (int i = kFirstInputDefinition; i <= kLastInputDefinition; ++i) {
    const DataFormatField field = kFieldDefinitions[i].field;
    CommitInput(field, Input(field).text);
  }
  // The frame texts and the send type are committed after the inputs.
  StoreFrameTexts();
  m_doc.FormatType = Choice(F::kSendType).selection;
  return true;
}

bool CDataFormatModel::WriteSendBitsTable(const wxString& path) {
  return olv::protocol::WriteSendBitsTable(path, m_doc, FirstFrameDataFields());
}

bool CDataFormatModel::CheckAndApply() {
  // Validation runs only for a project that has a file. Declining the key-code cut stops before
  // any document value changes.
  if (!m_doc.GetProjectFilePath().empty() && !ValidateParams(0)) return false;
  const std::vector<standard::stKeyCut> cuts = standard::KeyCodesToCut(m_doc);
  if (!cuts.empty()) {
    if (!ConfirmKeyCodeCut(standard::KeyCutQuestion(m_doc, cuts))) return false;
    standard::ApplyKeyCuts(m_doc, cuts);
    if (cutKeyCodes) cutKeyCodes();
  }
  // The protocol name and code mode are set before the generated names are checked.
  m_doc.OutputProtocolName = "USER_DEF";
  m_doc.CodeMode = kUserDefinedCodeMode;
  const stGeneratedNames names = ReadGeneratedNames(m_definitionFile);
  if (names.include.empty() || names.sendBits.empty()) {
    LangMessageBox("IDS_USERDEF_NAMES_MISSING");
    return false;
  }
  // The macro table is filled before the include template is expanded, because the expansion reads
  // it.
  BuildMacros(g_MacroMap);
  const stUserDefResult result =
      WriteUserDefFiles(m_doc, g_App.templateFolder, names.include, names.sendBits, FirstFrameDataFields());
  if (result.outcome != UserDefOutcome::Written) {
    PlainMessageBox(result.message);
    return false;
  }
  // The callback runs only after both files are written.
  if (onFilesGenerated) onFilesGenerated();
  return true;
}

}  // namespace olv::protocol
