// The page's rules behind its handlers: input changes, constant codes, send
// types, start and toggle bits, and the frame checks.
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "protocol/DataFormatModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace olv::protocol {

using F = DataFormatField;

namespace {

// Reads the leading decimal number of the text with strtod, so an empty or non-numeric text gives
// 0. For example, "16" gives 16.0.
double DecimalValue(const wxString& text) { return std::strtod(text.ToStdString().c_str(), nullptr); }

// True for every place kind except the data kind. The constant-code loops skip these blocks, so a
// digit in an option block's text never ties it to a code.
bool IsOptionKind(int kind) {
  return kind == kKindOption2 || kind == kKindStart || kind == kKindToggle || kind == kKindOption16;
}

// The constant code (1..4) whose value input or bit-count input field is; 0 for none.
int ConstCodeOfInput(DataFormatField field, const DataFormatField (&fields)[4]) {
  // Returns k + 1 so that 0 is left free to mean that the field is none of the four.
  for (int k = 0; k < 4; ++k) {
    if (fields[k] == field) return k + 1;
  }
  return 0;
}

}  // namespace

// --- Inputs.

void CDataFormatModel::SetValueRange(stInputState& value, const wxString& bitsText) {
  // The top of the range is 2^b - 1, so a bit count of "8" gives [0, 255]. The value check is
  // armed only when SetRange returns true.
  if (value.SetRange(0.0, std::pow(2.0, DecimalValue(bitsText)) - 1.0)) value.valueCheck = true;
}

void CDataFormatModel::ApplyValueRange(stInputState& value, const wxString& bitsText) {
  value.enabled = true;
  SetValueRange(value, bitsText);
  value.MarkRange();
}

bool CDataFormatModel::OnEditFocus(DataFormatField field) {
  // k is 0 for the address input and 1..4 for a constant code's value input. Any other field
  // leaves the state as it is and returns true.
  const int k = field == F::kAddress ? 0 : ConstCodeOfInput(field, kConstValueFields);
  if (field != F::kAddress && k == 0) return true;
  const stInputState& bits = Input(k == 0 ? F::kAddressBits : kConstBitsFields[k - 1]);
  const double maximum = std::pow(2.0, DecimalValue(bits.text)) - 1.0;
  stInputState& value = Input(field);
  value.tipEnabled = true;
  // Shows the range in hexadecimal. A bit count of "16" gives a maximum of 65535 and the tip
  // "0~FFFFH".
  value.tipText = wxString::Format("%X~%XH", 0u, static_cast<unsigned>(static_cast<long long>(maximum)));
  value.SetRange(0.0, maximum);
  value.valueCheck = true;
  return true;
}

// Works on the text being typed, not on the committed one. The value input is enabled only while
// its bit-count input is enabled and the text parses to a number other than 0, so typing "0"
// disables it.
DataFormatField CDataFormatModel::OnBitCountTyped(DataFormatField field, const wxString& text) {
  const int k = ConstCodeOfInput(field, kConstBitsFields);
  if (field != F::kAddressBits && k == 0) return F::kNone;
  const DataFormatField valueField = k == 0 ? F::kAddress : kConstValueFields[k - 1];
  stInputState& value = Input(valueField);
  value.enabled = Input(field).enabled && !text.empty() && ParseNumber(text) != 0;
  if (value.enabled) SetValueRange(value, text);
  return valueField;
}

void CDataFormatModel::FollowFrame() {
  // An address block is recognised by the text "ADDRESS" in a placed item's caption.
  const bool sent = FrameHolds("ADDRESS");
  stInputState& bits = Input(F::kAddressBits);
  stInputState& address = Input(F::kAddress);
  bits.enabled = sent;
  // The address stays unusable until its bit count holds a number other than 0, because a count of
  // 0 gives an empty range.
  address.enabled = sent && !bits.text.empty() && ParseNumber(bits.text) != 0;
  if (sent) return;
  // Not asked for: no mark of an earlier refusal stays on it.
  for (stInputState* input : {&bits, &address}) {
    input->refused = false;
    input->unitText.clear();
  }
}

bool CDataFormatModel::OnEditChanged(bool valid, DataFormatField field, bool changed) {
  // A "*" unit marks a value that failed its own range check. The project is still marked changed
  // when that happens.
  stInputState* input = field != F::kNone ? FindInput(field) : nullptr;
  if (input) {
    input->refused = false;
    input->unitText = valid ? wxString() : wxString("*");
    const wxString& text = input->text;
    const bool counts = !text.empty() && ParseNumber(text) != 0;
    // Clearing the address bit count, or setting it to 0, also empties and disables the address
    // input. This keeps a value from outliving the width that limits it.
    if (field == F::kAddressBits) {
      stInputState& address = Input(F::kAddress);
      if (counts) {
        ApplyValueRange(address, text);
      } else {
        address.text.clear();
        address.refused = false;
        address.MarkRange();
        address.enabled = false;
      }
    } else if (const int k = ConstCodeOfInput(field, kConstBitsFields)) {
      StoreText(field, text);
      stInputState& value = Input(kConstValueFields[k - 1]);
      if (counts) {
        ApplyValueRange(value, text);
      } else {
        value.text.clear();
        value.refused = false;
        value.MarkRange();
        value.enabled = false;
        StoreText(kConstValueFields[k - 1], wxString());
      }
    } else if (ConstCodeOfInput(field, kConstValueFields) != 0) {
      // Hexadecimal digits: the document's number is read from "0x" and them.
      StoreText(field, text.empty() ? text : "0x" + text);
    } else if (const DataFormatField twin = CommandBitsTwin(field); twin != F::kNone) {
      // The twin takes the same text, so both inputs show one value. For example, committing "12"
      // in kCommandBits2 makes kCommandBits show "12". The field is remembered for
      // RefuseCommandBitsTogether.
      StoreText(field, text);
      stInputState& other = Input(twin);
      other.text = text;
      other.refused = false;
      other.MarkRange();
      m_commandBitsTyped = field;
    }
  }
  if (changed) ProjectChanged();
  return true;
}

// --- Constant codes.

void CDataFormatModel::ApplyConstCodeEnable(int k, bool enabled) {
  // When enabled, the inputs are reloaded from the section: BitCountText turns "0x10" into "16",
  // and the stored value loses its "0x" because the input holds bare hexadecimal digits. When
  // disabled, only the input texts are cleared.
  stInputState& bits = Input(kConstBitsFields[k - 1]);
  stInputState& value = Input(kConstValueFields[k - 1]);
  if (enabled) {
    bits.text = BitCountText(SectionText(DocumentParamOf(kConstBitsFields[k - 1])));
    if (!bits.text.empty()) {
      wxString stored = SectionText(DocumentParamOf(kConstValueFields[k - 1])).Strip(wxString::both);
      if (stored.Lower().StartsWith("0x")) stored.Remove(0, 2);
      value.text = stored;
      SetValueRange(value, bits.text);
    }
  } else {
    bits.text.clear();
    value.text.clear();
  }
  ApplyConstPolarity(k, false);
  bits.enabled = enabled;
  // A value input is usable only while its bit count has text.
  value.enabled = enabled && !bits.text.empty();
  Choice(kConstPolarityFields[k - 1]).enabled = enabled;

  // Codes 2 to 4 form a chain that is carried by recursion through setCode. Turning 2 off turns 3
  // off, which turns 4 off. Turning 4 on turns 3 on, which turns 2 on. The enabled codes among
  // 2..4 therefore always start at 2. Code 1 takes no part in the chain.
  auto setCode = [this](int code, bool on) {
    m_doc.ConstCodeOn[code - 1] = on ? 1 : 0;
    Check(kConstEnableFields[code - 1]).checked = on;
    ApplyConstCodeEnable(code, on);
  };
  const auto on = [this](int code) { return m_doc.ConstCodeOn[code - 1] != 0; };
  if (k == 2 && !enabled && on(3)) setCode(3, false);
  if (k == 3 && enabled && !on(2)) setCode(2, true);
  if (k == 3 && !enabled && on(4)) setCode(4, false);
  if (k == 4 && enabled && !on(3)) setCode(3, true);
}

// Forces code k on. Through the chain in ApplyConstCodeEnable, the lower codes follow.
void CDataFormatModel::EnableConstCode(int k) {
  m_doc.ConstCodeOn[k - 1] = 1;
  Check(kConstEnableFields[k - 1]).checked = true;
  ApplyConstCodeEnable(k, true);
}

void CDataFormatModel::OnConstCodeClicked(int k, bool checked) {
  m_doc.ConstCodeOn[k - 1] = checked ? 1 : 0;
  Check(kConstEnableFields[k - 1]).checked = checked;
  ApplyConstCodeEnable(k, checked);
  // Runs after the chain has settled, so the blocks of every code that was switched off leave the
  // frame.
  ApplyConstCodeBlocks(true);
  ProjectChanged();
}

void CDataFormatModel::OnCommandClicked(bool checked) {
  m_doc.CommandOn = checked ? 1 : 0;
  Check(F::kCommandEnable).checked = checked;
  // The command box drives the inputs of constant code 1, which the chain rules never touch.
  ApplyConstCodeEnable(1, checked);
  ProjectChanged();
}

void CDataFormatModel::ApplyConstPolarity(int k, bool rebuild) {
  // Selection 1 is the negative entry of FillPolarityCombos. Every non-option block whose text
  // contains the digit k is complemented, together with its frame place when it is placed (FindWnd
  // returns 0 or more).
  const bool negative = Choice(kConstPolarityFields[k - 1]).selection == 1;
  const wxString digit = wxString::Format("%d", k);
  for (auto& entry : m_dataBlocks) {
    if (!entry || IsOptionKind(entry->block.Kind()) || !entry->block.GetText().Contains(digit)) continue;
    entry->block.SetComplement(negative);
    entry->block.Redraw(true, true);
    const int place = m_sendFormat.FindWnd(entry->item.get());
    if (place >= 0) {
      m_sendFormat.Place(place).SetComplement(negative);
      m_sendFormat.Place(place).Redraw(true, true);
    }
  }
  if (rebuild) RebuildDiagrams(1);
}

void CDataFormatModel::OnPolarityChanged(int k, int selection) {
  // Stored before ApplyConstPolarity, because that method reads the selection from the choice.
  Choice(kConstPolarityFields[k - 1]).selection = selection;
  ApplyConstPolarity(k, true);
  m_doc.ConstPolarity[k - 1] = selection;
  ProjectChanged();
}

void CDataFormatModel::ApplyConstCodeBlocks(bool rebuild) {
  for (int k = 1; k <= 4; ++k) {
    // The blocks of an enabled code become movable. The blocks of a disabled code are fixed, taken
    // out of the frame and shown again in the palette, with a rebuild after each removal when
    // asked.
    const bool disabled = m_doc.ConstCodeOn[k - 1] == 0;
    const wxString digit = wxString::Format("%d", k);
    for (auto& entry : m_dataBlocks) {
      if (!entry || IsOptionKind(entry->block.Kind()) || !entry->block.GetText().Contains(digit)) continue;
      entry->block.SetMovable(!disabled, true);
      if (!disabled) continue;
      const int place = m_sendFormat.FindWnd(entry->item.get());
      if (place < 0) continue;
      m_sendFormat.RemoveAt(place, true);
      entry->block.SetVisible(true, true);
      if (rebuild) RebuildDiagrams(1);
    }
  }
}

void CDataFormatModel::FillPolarityCombos() {
  for (int k = 0; k < 4; ++k) {
    stChoiceState& combo = Choice(kConstPolarityFields[k]);
    // Entry 0 is positive and entry 1 is negative, which matches the selection == 1 test in
    // ApplyConstPolarity.
    combo.entries = {GetLangText("IDS_POSITIVE"), GetLangText("IDS_NEGATIVE")};
    combo.selection = m_doc.ConstPolarity[k];
  }
}

void CDataFormatModel::ShowConstantCodes() {
  for (int k = 1; k <= 4; ++k) {
    const bool on = m_doc.ConstCodeOn[k - 1] != 0;
    Check(kConstEnableFields[k - 1]).checked = on;
    stChoiceState& combo = Choice(kConstPolarityFields[k - 1]);
    combo.enabled = on;
    combo.selection = m_doc.ConstPolarity[k - 1];
    ApplyConstCodeEnable(k, on);
  }
  // The user cannot tick or untick code 1 or the command; only the document sets them.
  Check(kConstEnableFields[0]).enabled = false;
  Check(F::kCommandEnable).enabled = false;
  Check(F::kCommandEnable).checked = m_doc.CommandOn != 0;
  // An off command keeps no bit count. The twin beside the address then mirrors the row's input.
  if (m_doc.CommandOn == 0) Input(F::kCommandBits).text.clear();
  Input(F::kCommandBits).enabled = m_doc.CommandOn != 0;
  ShowCommandBitsOnce();
  ApplyConstCodeBlocks(false);
}

void CDataFormatModel::ShowCommandBitsOnce() {
  const stInputState& row = Input(F::kCommandBits);
  stInputState& beside = Input(F::kCommandBits2);
  beside.text = row.text;
  beside.enabled = row.enabled;
  beside.refused = row.refused;
  beside.MarkRange();
}

void CDataFormatModel::RefuseCommandBitsTogether() {
  // focusRequest holds the refused field. When it is one of the command-bit pair, the other input
  // is refused too and the focus moves to the input last committed.
  const DataFormatField twin = CommandBitsTwin(focusRequest);
  if (twin == F::kNone) return;
  Input(twin).MarkRefused();
  focusRequest = m_commandBitsTyped;
}

// --- Start and toggle bits, send order, send types.

void CDataFormatModel::ApplyStartBit(bool rebuild) {
  const bool on = Check(F::kStartEnable).checked;
  // The value radios follow the box. The document flag is set before PlaceOptionBlocks, and the
  // rebuild is skipped while frameSettled is 0.
  Check(F::kStartValue0).enabled = Check(F::kStartValue1).enabled = on;
  m_sendFormat.SetShown(on);
  RelayoutFormat(&m_sendFormat);
  m_doc.StartBitOn = on ? 1 : 0;
  PlaceOptionBlocks(kKindStart, 0);
  if (rebuild) RebuildDiagrams(frameSettled);
}

void CDataFormatModel::ApplyToggleBit(bool rebuild) {
  const bool on = Check(F::kToggleEnable).checked;
  Check(F::kToggleStart0).enabled = Check(F::kToggleStart1).enabled = on;
  m_sendFormat.toggle_shown = on;
  RelayoutFormat(&m_sendFormat);
  m_doc.ToggleBitOn = on ? 1 : 0;
  PlaceOptionBlocks(kKindToggle, 0);
  if (rebuild) RebuildDiagrams(frameSettled);
}

void CDataFormatModel::OnStartBitClicked(bool checked) {
  Check(F::kStartEnable).checked = checked;
  ApplyStartBit(true);
  ProjectChanged();
}

void CDataFormatModel::OnToggleBitClicked(bool checked) {
  Check(F::kToggleEnable).checked = checked;
  ApplyToggleBit(true);
  ProjectChanged();
}

bool CDataFormatModel::EnableToggleBit(bool enable) {
  UpdateFrameBlocks(enable, 0);
  stCheckState& toggle = Check(F::kToggleEnable);
  toggle.enabled = enable;
  // Disabling unticks a ticked box and reapplies it, so the document's toggle flag drops to 0 as
  // well.
  if (!enable && toggle.checked) {
    toggle.checked = false;
    ApplyToggleBit(true);
  }
  return true;
}

void CDataFormatModel::OnSendOrderClicked(bool lsbFirst) {
  Check(F::kMsbFirst).checked = !lsbFirst;
  Check(F::kLsbFirst).checked = lsbFirst;
  // The radios are set in every case. Clicking the order already held returns before a rebuild,
  // leaving the project unmarked.
  if ((m_doc.LsbFirst != 0) == lsbFirst) return;
  m_doc.LsbFirst = lsbFirst ? 1 : 0;
  RebuildDiagrams(frameSettled);
  ProjectChanged();
}

void CDataFormatModel::OnStartValueClicked(bool one) {
  Check(F::kStartValue0).checked = !one;
  Check(F::kStartValue1).checked = one;
  if ((m_doc.StartBitValue != 0) == one) return;
  m_doc.StartBitValue = one ? 1 : 0;
  ProjectChanged();
}

void CDataFormatModel::OnToggleStartClicked(bool one) {
  Check(F::kToggleStart0).checked = !one;
  Check(F::kToggleStart1).checked = one;
  if ((m_doc.ToggleStart != 0) == one) return;
  m_doc.ToggleStart = one ? 1 : 0;
  ProjectChanged();
}

void CDataFormatModel::RebuildDiagrams(int flag) {
  // Flag 0 does nothing. Otherwise the last send type is selected and stored: three entries give
  // selection 2, and no entries give -1.
  if (flag == 0) return;
  stChoiceState& sendType = Choice(F::kSendType);
  sendType.selection = static_cast<int>(sendType.entries.size()) - 1;
  m_doc.FormatType = sendType.selection;
}

bool CDataFormatModel::ApplyGroup(int index) {
  stGroup group;
  // A group that cannot be read returns false with nothing changed.
  if (!ReadGroup(m_definitionFile, index, group)) return false;
  // The codes the send type does not send are off (code 1, whose box the
  // user cannot tick, stays as it is); the last first, so that the chain
  // turns on none of them again.
  for (int k = 4; k >= 2; --k) {
    // Code k counts as sent when any item of the group names it.
    const bool listed = std::any_of(group.items.begin(), group.items.end(),
                                    [k](const wxString& item) { return ConstCodeNumber(item) == k; });
    if (listed || m_doc.ConstCodeOn[k - 1] == 0) continue;
    m_doc.ConstCodeOn[k - 1] = 0;
    Check(kConstEnableFields[k - 1]).checked = false;
    ApplyConstCodeEnable(k, false);
  }
  ApplyConstCodeBlocks(false);
  bool startFound = false;
  bool toggleFound = false;
  for (const wxString& item : group.items) {
    if (const int k = ConstCodeNumber(item)) {
      const int polarity = IsNegatedName(item) ? 1 : 0;
      m_doc.ConstPolarity[k - 1] = polarity;
      Choice(kConstPolarityFields[k - 1]).selection = polarity;
      // A code that is already on only has its polarity reapplied. A code that is off is enabled,
      // with the chain pulling in the lower codes, and the blocks are then synced.
      if (Check(kConstEnableFields[k - 1]).checked) {
        ApplyConstPolarity(k, false);
      } else {
        EnableConstCode(k);
        ApplyConstCodeBlocks(false);
      }
    }
    // "/" marks the complemented form; the block is named without it.
    wxString name = item;
    name.Replace("/", "");
    for (auto& entry : m_dataBlocks) {
      // Names are compared without case. Option-kind blocks are not made visible; they only tell
      // whether the group sends a start bit or a toggle bit.
      if (!entry || entry->block.GetText().CmpNoCase(name) != 0) continue;
      if (!IsOptionKind(entry->block.Kind())) entry->block.SetVisible(true, true);
      startFound = startFound || entry->block.Kind() == kKindStart;
      toggleFound = toggleFound || entry->block.Kind() == kKindToggle;
    }
    ApplyBlockToSendFormats(name, false, false);
  }
  // The send order changes only when the group stores one.
  if (const std::optional<bool> lsb = ReadGroupLsb(m_definitionFile, group.displayName)) {
    m_doc.LsbFirst = *lsb ? 1 : 0;
    Check(F::kMsbFirst).checked = !*lsb;
    Check(F::kLsbFirst).checked = *lsb;
  }
  // The start and toggle boxes follow whether the group names such blocks. Their rebuilds are
  // skipped while a send type is applied, because frameSettled is then 0.
  Check(F::kStartEnable).checked = startFound;
  ApplyStartBit(true);
  Check(F::kToggleEnable).checked = toggleFound;
  ApplyToggleBit(true);
  return true;
}

void CDataFormatModel::OnSendTypeChanged(int selection) {
  // Set to 0 first so that ApplyStartBit and ApplyToggleBit inside ApplyGroup pass 0 to
  // RebuildDiagrams. Every return path sets it back to 1.
  frameSettled = 0;
  Choice(F::kSendType).selection = selection;
  if (selection == m_doc.FormatType) {
    frameSettled = 1;
    return;
  }
  // A selection of -1 applies no group but is still stored as the document's type.
  if (selection != -1) {
    // Send type 1 cannot be chosen while the second format hides its option-16 row.
    // RebuildDiagrams(1) then selects the last entry instead.
    if (!m_sendFormat.kind16_shown && selection == 1) {
      LangMessageBox("IDS_MODE_CAN_NO_SEL");
      RebuildDiagrams(selection);
      frameSettled = 1;
      return;
    }
    ShowAllBlocks(false);
    ApplyGroup(selection);
    // The lead code and the connect code stay in the frame as the document has them.
    PlaceOptionBlocks(kKindOption2 | kKindOption16, 0);
    SetFrameMode(m_doc.LeadCodeOn != 0, false);
    EnableToggleBit(m_sendFormat.kind16_shown);
  }
  frameSettled = 1;
  m_doc.FormatType = selection;
  StoreFrameTexts();
  FollowFrame();
  ProjectChanged();
}

// --- Frame checks.

bool CDataFormatModel::FrameHolds(const wxString& name) const {
  // Matches a substring of each placed item's caption, case-sensitively, and skips empty places.
  for (int i = 0; i < m_sendFormat.PlaceCount(); ++i) {
    const FrameItem* item = m_sendFormat.GetBlockWnd(i);
    if (item && item->GetCaption().Contains(name)) return true;
  }
  return false;
}

bool CDataFormatModel::CheckFrameHasCommandAndConst() {
  // Bit 1 means a command block was found and bit 2 a constant-code block. Both bits, a value of
  // 3, are needed.
  int found = 0;
  for (int i = 0; i < m_sendFormat.PlaceCount(); ++i) {
    const FrameItem* item = m_sendFormat.GetBlockWnd(i);
    if (!item) continue;
    if (item->GetCaption().Contains("COMMAND")) found |= 1;
    if (item->GetCaption().Contains("CONST_CODE")) found |= 2;
  }
  if (found != 3) {
    errorLine = GetLangText("IDS_DATA_FORMAT_ERR");
    return false;
  }
  errorLine.clear();
  return true;
}

bool CDataFormatModel::CheckConstCodesPlaced() {
  unsigned mask = 0;
  // Each placed item sets at most one bit, k - 1, for the first CONST_CODEk its caption contains.
  for (int i = 0; i < m_sendFormat.PlaceCount(); ++i) {
    const FrameItem* item = m_sendFormat.GetBlockWnd(i);
    if (!item) continue;
    for (int k = 1; k <= 4; ++k) {
      if (item->GetCaption().Contains(wxString::Format("CONST_CODE%d", k))) {
        mask |= 1u << (k - 1);
        break;
      }
    }
  }
  // n is the highest enabled code among 2..4; the chain makes the enabled codes consecutive. With
  // only code 1 on, n is 0 and nothing is checked. Example: codes 1 to 3 are on and CONST_CODE1
  // and CONST_CODE3 are placed, so mask 0b101 and n 3 give the list "2".
  const int n = m_doc.ConstCodeOn[3] ? 4 : (m_doc.ConstCodeOn[2] ? 3 : (m_doc.ConstCodeOn[1] ? 2 : 0));
  if (n == 0) return true;
  const wxString list = ListUnplacedConstCodes(mask, n);
  if (list.empty()) return true;
  LangMessageBox(wxString(), kNoticeOk, "IDS_CONSTCODE_UNCONSIG", list);
  return false;
}

bool CDataFormatModel::CheckConnectCodeNotLast() {
  // Only formats that show the option-16 row are checked. The last non-empty place is compared
  // without case to "IDS_CONNECT_CODE".
  for (CSendFormat* format : {m_firstFormat, m_secondFormat}) {
    if (!format || !format->kind16_shown) continue;
    const FrameItem* last = nullptr;
    for (int i = 0; i < format->PlaceCount(); ++i) {
      if (const FrameItem* item = format->GetBlockWnd(i)) last = item;
    }
    if (last && last->GetCaption().CmpNoCase("IDS_CONNECT_CODE") == 0) {
      LangMessageBox("IDS_FUNC_CONFIG_AFTER_CONNECTCODE");
      return false;
    }
  }
  return true;
}

bool CDataFormatModel::ValidateParams(int which) {
  FollowFrame();
  // FollowFrame runs first so the edit check sees the address inputs enabled only when the frame
  // holds an address. A refused command bit count marks both of its inputs.
  if (!CheckParamEdits()) {
    RefuseCommandBitsTogether();
    return false;
  }
  // Check 0 covers the data frame. Any other value checks the function records and the connect
  // code.
  if (which == 0) return CheckFrameHasCommandAndConst() && CheckConstCodesPlaced();
  return CheckFunctionRecords() && CheckConnectCodeNotLast();
}

// A frame change and an explicit frame check both set errorLine through the same
// command-and-constant rule.
bool CDataFormatModel::OnFrameChanged(CSendFormat*, int) { return CheckFrameHasCommandAndConst(); }

bool CDataFormatModel::CheckFrame() { return CheckFrameHasCommandAndConst(); }

wxString CDataFormatModel::GetBlockParam(const wxString& name) const {
  return SectionText(BlockBitsParam(name));
}

}  // namespace olv::protocol
