/*
 * Implements the window-free logic of a key button: mask helpers, the time-set names, colour
 * conversion, enable-expression evaluation, and the slot storage and define writing of
 * CKeyButtonModel. A multi-slot key keeps its names, function indexes, user function ids and key
 * marks in 2×3 arrays indexed [row][column]. Row 0 is on and row 1 off, and the column is click,
 * hold or two keys; kRowMasks and kColumnMasks turn a state mask and an action mask into the
 * selected slots. The current slot follows the document's ButtonState and ButtonMode, while
 * single-slot buttons use m_captionKey and the plain fields. The define writers combine the
 * kWriters table with the parameter records from AddParam, the values in ParamValues and the
 * function records found by FindFuncRecord.
 */
#include "keys/KeyButtonModel.h"

#include "core/DocCapture.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "platform/Format.h"

#include <wx/arrstr.h>

#include <algorithm>

namespace {

// Index i of each array is column or row i, and every slot loop tests mask & array[i], so one mask
// can select several slots; for example, action mask 0x111 selects all three columns.
const std::uint16_t kColumnMasks[3] = {keymask::kClick, keymask::kHold, keymask::kTwoKeys};
const std::uint16_t kRowMasks[2] = {keymask::kOn, keymask::kOff};

// Fills every conversion "%<letter>" of format with text and "%%" with "%";
// false for any other conversion (a format the file got wrong).
bool FillConversion(const wxString& format, wxUniChar letter, const wxString& text, wxString& out) {
  out.clear();
  for (auto it = format.begin(); it != format.end(); ++it) {
    if (*it != '%') {
      out += *it;
      continue;
    }
    // A lone "%" at the end of the format fails; out then holds a partial result. Example: format
    // "FUNC_%d", letter 'd', text "3" gives "FUNC_3".
    if (++it == format.end()) return false;
    if (*it == '%')
      out += '%';
    else if (*it == letter)
      out += text;
    else
      return false;
  }
  return true;
}

// The name before the first "(" and the argument up to the next ")".
void SplitCall(const wxString& text, wxString& name, wxString& argument) {
  // Example: "GetStartPos( 5 )" gives name "GetStartPos" and argument "5". Repeated "(" are
  // stripped, so "F((7))" also gives "7", and a missing ")" takes the rest of the text.
  const int open = text.Find('(');
  if (open == wxNOT_FOUND) {
    name = text;
    name.Trim(true).Trim(false);
    argument.clear();
    return;
  }
  name = text.Left(static_cast<std::size_t>(open));
  name.Trim(true).Trim(false);
  wxString rest = text.Mid(static_cast<std::size_t>(open));
  while (rest.StartsWith("(")) rest.Remove(0, 1);
  const int close = rest.Find(')');
  argument = close == wxNOT_FOUND ? rest : rest.Left(static_cast<std::size_t>(close));
  argument.Trim(true).Trim(false);
}

stFuncRecord* RecordOf(const wxString& argument) {
  stFuncRecord* record = nullptr;
  // The argument is read by ParseNumber; null when no record has that number.
  if (!FindFuncRecord(static_cast<int>(ParseNumber(argument)), &record)) return nullptr;
  return record;
}

// One writer for each (state bit, action bit) pair. WriteActionDefine picks the writer whose two
// bits equal the requested masks, and uses emptyName (a value-less define) when the button's
// BtnState or BtnMode lacks either bit.
struct stWriter {
  std::uint16_t stateBit;
  std::uint16_t modeBit;
  std::size_t record;  // 0 the switch-on record, 1 the switch-off record
  const char* name;    // fixed define name; null: the record's own
  bool hasCondition;
  const char* timeSet;  // value of the time-set functions; null: none
  const char* emptyName;
};

// The click writers take the define name from the parameter record and write without a condition,
// while the hold and two-key writers use a fixed name and test the record's condition first. Only
// the click and hold writers replace the value when the caption is a time-set name.
const stWriter kWriters[6] = {
    {keymask::kOn, keymask::kClick, 0, nullptr, false, "FUNC_TIME_SET_SWITCH();", "FUNC_ON_CLICK_ACTION_%d"},
    {keymask::kOff, keymask::kClick, 1, nullptr, false, "FUNC_TIME_SET_SWITCH();",
     "FUNC_OFF_CLICK_ACTION_%d"},
    {keymask::kOn, keymask::kHold, 0, "FUNC_ON_HOLD_ACTION_%d", true, "FUNC_ENTER_TIME_SET();",
     "FUNC_ON_HOLD_ACTION_%d"},
    {keymask::kOff, keymask::kHold, 1, "FUNC_OFF_HOLD_ACTION_%d", true, "FUNC_ENTER_TIME_SET();",
     "FUNC_OFF_HOLD_ACTION_%d"},
    {keymask::kOn, keymask::kTwoKeys, 0, "FUNC_ON_2KEYS_SIMO_ACTION_%d", true, nullptr,
     "FUNC_ON_2KEYS_SIMO_ACTION_%d"},
    {keymask::kOff, keymask::kTwoKeys, 1, "FUNC_OFF_2KEYS_SIMO_ACTION_%d", true, nullptr,
     "FUNC_OFF_2KEYS_SIMO_ACTION_%d"},
};

wxString NumberText(int number) { return wxString::Format("%d", number); }

}  // namespace

const wxString& TimeSetNameOfAction(int action) {
  static const wxString names[3] = {"IDS_SWITCHTIMESET", "IDS_ENTERTIMESET", "IDS_TIMESET"};
  // The action is clamped, so 5 gives "IDS_TIMESET" and -1 gives "IDS_SWITCHTIMESET".
  return names[std::clamp(action, 0, 2)];
}

bool IsTimeSetName(const wxString& name) {
  return name == TimeSetNameOfAction(0) || name == TimeSetNameOfAction(1) || name == TimeSetNameOfAction(2);
}

bool IsSameFunctionName(const wxString& a, const wxString& b) {
  // Any two time-set names count as one function, whichever action each belongs to.
  return a.CmpNoCase(b) == 0 || (IsTimeSetName(a) && IsTimeSetName(b));
}

std::vector<int> TimeSetKeysLackingTempKeys(const std::vector<stKeyActions>& keys) {
  std::vector<int> timeSetKeys;
  for (const stKeyActions& key : keys) {
    bool holdsTimeSet = false;
    // Each key's summary is split on ';'. The first Temp name found in any key ends the search
    // with an empty result, even after time-set keys were collected. Example: key 1 holding
    // "IDS_SWITCHTIMESET" and key 2 holding nothing gives {1}.
    for (const wxString& name : wxSplit(key.summary, ';', '\0')) {
      if (name == "IDS_TEMP_UP" || name == "IDS_TEMP_DOWN") return {};
      holdsTimeSet |= IsTimeSetName(name);
    }
    if (holdsTimeSet) timeSetKeys.push_back(key.number);
  }
  return timeSetKeys;
}

wxString TimeSetNeedsTempNotice(const std::vector<int>& timeSetKeys) {
  wxString keys;
  // The key numbers are joined as "S1, S4".
  for (const int number : timeSetKeys) keys += wxString::Format("%sS%d", keys.empty() ? "" : ", ", number);
  return platform::FormatText(GetLangText("IDS_TIME_SET_NEEDS_TEMP"), GetLangText(TimeSetNameOfAction(0)),
                              keys, GetLangText("IDS_TEMP_UP"), GetLangText("IDS_TEMP_DOWN"));
}

std::uint16_t ActionMaskOfMode(int buttonMode) {
  // Any mode other than 1 or 2, negative ones included, counts as click.
  return buttonMode == 1 ? keymask::kHold : buttonMode == 2 ? keymask::kTwoKeys : keymask::kClick;
}

std::uint16_t StateMaskOf(int buttonState) { return buttonState != 0 ? keymask::kOn : keymask::kOff; }

bool IsUsableNow(std::uint16_t btnMode, std::uint16_t btnState, std::uint16_t actionMask,
                 std::uint16_t stateMask) {
  // Every bit of each wanted mask must be present: BtnMode 0x011 with action mask 0x100 is
  // unusable.
  return (btnMode & actionMask) == actionMask && (btnState & stateMask) == stateMask;
}

int FunctionDrawState(std::uint16_t btnMode, std::uint16_t btnState, std::uint16_t actionMask,
                      std::uint16_t stateMask, bool assigned) {
  // "Unusable now" wins over "assigned".
  if (!IsUsableNow(btnMode, btnState, actionMask, stateMask)) return 2;
  return assigned ? 1 : 0;
}

std::uint16_t BtnStateFromRecord(std::uint16_t btnState, int funcNo) {
  stFuncRecord* record = nullptr;
  if (!(btnState & keymask::kFromRecord) || !FindFuncRecord(funcNo, &record)) return btnState;
  std::uint16_t state = 0;
  // Example: OpenEnable 1 and CloseEnable 0 give 0x1001, both enabled give 0x1011, and neither
  // gives 0, which also drops kFromRecord.
  if (record->OpenEnable != 0) state = 0x1001;
  if (record->CloseEnable != 0) state |= 0x1010;
  return state;
}

std::uint32_t RgbToColorRef(std::uint32_t rgb) {
  // Swaps the red and blue bytes: 0xB7D2C3 becomes 0xC3D2B7.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool EnableFollowsFrame(const wxString& expression) {
  if (expression == "GetTimeEnable" || expression == "0" || expression == "1") return false;
  const int open = expression.Find('(');
  // Only a "(" followed somewhere by ")" is checked; what lies between them is not.
  return open != wxNOT_FOUND && expression.Mid(static_cast<std::size_t>(open)).Find(')') != wxNOT_FOUND;
}

stKeyEnableOutcome EvaluateKeyEnable(const wxString& expression, int listSelector,
                                     const stKeyEnableQueries& queries) {
  stKeyEnableOutcome outcome;
  // A missing clock query counts as clock off, which disables the button.
  if (expression == "GetTimeEnable") {
    const int clock = queries.isTimeShowEnabled && queries.isTimeShowEnabled() ? 1 : 0;
    outcome.disabled = clock ? 0 : 1;
    outcome.windowEnabled = clock;
    outcome.evaluateResult = clock;
    outcome.applyResult = 1;
    return outcome;
  }
  // The constants change only the disabled flag; windowEnabled stays -1.
  if (expression == "0" || expression == "1") {
    outcome.disabled = expression == "0" ? 1 : 0;
    outcome.evaluateResult = outcome.applyResult = 1;
    return outcome;
  }
  const int open = expression.Find('(');
  if (open == wxNOT_FOUND) return outcome;
  const wxString rest = expression.Mid(static_cast<std::size_t>(open) + 1);
  const int close = rest.Find(')');
  if (close == wxNOT_FOUND) return outcome;
  const wxString list = rest.Left(static_cast<std::size_t>(close));

  // A missing send-data query makes every term false.
  auto term = [&](int number) { return queries.isInSendData && queries.isInSendData(number, listSelector); };
  bool result = false;
  bool first = true;
  wxUniChar pending = 0;
  wxString digits;
  // Terms combine strictly from left to right with no precedence: "P1|P2&P3" is (1 or 2) and 3.
  auto combine = [&] {
    const bool value = term(static_cast<int>(ParseNumber(digits)));
    if (first)
      result = value;
    else if (pending == '&')
      result = result && value;
    else
      result = result || value;
    first = false;
    digits.clear();
  };
  for (wxUniChar c : list) {
    // Only an upper-case 'P' is skipped. Any other character, such as a space or 'p', leaves the
    // outcome unchanged with both results 0.
    if (c == 'P') continue;
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == '&' || c == '|') {
      combine();
      pending = c;
    } else {
      return outcome;  // unreadable: nothing changes
    }
  }
  // The last term has no operator after it, so it is combined here.
  combine();
  outcome.evaluateResult = result ? 1 : 0;
  outcome.applyResult = 1;
  outcome.disabled = result ? 0 : 1;
  outcome.windowEnabled = result ? 1 : 0;
  return outcome;
}

// --- CKeyButtonModel.

CKeyButtonModel::CKeyButtonModel(const CDocManage* doc) : m_doc(doc) {
  // The three grey defaults have equal bytes and need no conversion; only the third is given as
  // 0xRRGGBB. Text starts black and every slot starts at kNone.
  m_bkColors[0] = 0xFCFCFC;
  m_bkColors[1] = 0xC0C0C0;
  m_bkColors[2] = RgbToColorRef(0xB7D2C3);
  m_bkColors[3] = 0xCDCDCD;
  std::fill(std::begin(m_textColors), std::end(m_textColors), 0u);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      m_keyMarks[row][column] = kNone;
      m_userFunctionIds[row][column] = kNone;
      m_functionIndexes[row][column] = kNone;
    }
  }
}

void CKeyButtonModel::SetTextColors(std::uint32_t c1, std::uint32_t c2) {
  m_textColors[0] = RgbToColorRef(c1);
  // In the two-colour form, states 1 to 3 share c2.
  m_textColors[1] = m_textColors[2] = m_textColors[3] = RgbToColorRef(c2);
}

void CKeyButtonModel::SetTextColors(std::uint32_t c1, std::uint32_t c2, std::uint32_t c3) {
  m_textColors[0] = RgbToColorRef(c1);
  m_textColors[2] = RgbToColorRef(c2);
  // In the three-colour form, c2 goes to state 2 and c3 to states 1 and 3.
  m_textColors[1] = m_textColors[3] = RgbToColorRef(c3);
}

void CKeyButtonModel::SetBkColors(std::uint32_t c1, std::uint32_t c2) {
  m_bkColors[0] = RgbToColorRef(c1);
  m_bkColors[1] = m_bkColors[2] = m_bkColors[3] = RgbToColorRef(c2);
}

void CKeyButtonModel::SetBkColors(std::uint32_t c1, std::uint32_t c2, std::uint32_t c3) {
  m_bkColors[0] = RgbToColorRef(c1);
  m_bkColors[2] = RgbToColorRef(c2);
  m_bkColors[1] = m_bkColors[3] = RgbToColorRef(c3);
}

std::uint32_t CKeyButtonModel::GetTextColor(int state) const {
  // Out-of-range states are clamped to 0..3.
  return m_textColors[std::clamp(state, 0, kDrawStates - 1)];
}

std::uint32_t CKeyButtonModel::GetBkColor(int state) const {
  return m_bkColors[std::clamp(state, 0, kDrawStates - 1)];
}

// ButtonState 1 gives row 0 and any other value gives row 1. Without a document, ButtonState
// counts as 1.
int CKeyButtonModel::CurrentRow() const { return ButtonState() == 1 ? 0 : 1; }

// ButtonMode is clamped to 0..2; without a document the column is 0.
int CKeyButtonModel::CurrentColumn() const { return m_doc ? std::clamp(m_doc->ButtonMode, 0, 2) : 0; }

wxString CKeyButtonModel::GetCaptionKey() const {
  if (!multiSlot) return m_captionKey;
  return m_names[CurrentRow()][CurrentColumn()];
}

bool CKeyButtonModel::IsCurrentActionEmpty() const {
  if (!multiSlot) return m_captionKey.empty();
  // Here the row is chosen by ButtonState() > 0.
  return m_names[ButtonState() > 0 ? 0 : 1][CurrentColumn()].empty();
}

bool CKeyButtonModel::IsBlank() const {
  // A multi-slot key is blank only when all six names are empty.
  if (!multiSlot) return m_captionKey.empty();
  for (const auto& row : m_names) {
    for (const wxString& name : row) {
      if (!name.empty()) return false;
    }
  }
  return true;
}

// Only the names are cleared; indexes, ids and key marks stay.
void CKeyButtonModel::ClearNames() {
  m_captionKey.clear();
  for (auto& row : m_names) {
    for (wxString& name : row) name.clear();
  }
}

// A single-slot button ignores both masks.
void CKeyButtonModel::SetActionName(std::uint16_t actionMask, std::uint16_t stateMask, const wxString& name) {
  if (!multiSlot) {
    m_captionKey = name;
    return;
  }
  for (int row = 0; row < 2; ++row) {
    if (!(stateMask & kRowMasks[row])) continue;
    for (int column = 0; column < 3; ++column) {
      if (actionMask & kColumnMasks[column])
        m_names[row][column] = IsTimeSetName(name) ? TimeSetNameOfAction(column) : name;
    }
  }
}

int CKeyButtonModel::FirstTakenSlot(std::uint16_t actionMask, std::uint16_t stateMask) const {
  for (int row = 0; row < 2; ++row) {
    if (!(stateMask & kRowMasks[row])) continue;
    for (int column = 0; column < 3; ++column) {
      // The on row is scanned first. Example: masks 0x110 and 0x10 with only hold/off named give 1
      // * 3 + 1 = 4.
      if ((actionMask & kColumnMasks[column]) && !m_names[row][column].empty()) return row * 3 + column;
    }
  }
  return -1;
}

int CKeyButtonModel::GetAssignedKey() const {
  // For a single-slot button this is secondKeyIndex when twoKeyFlag is set, else keyCode.
  if (!multiSlot) return twoKeyFlag ? secondKeyIndex : keyCode;
  return m_keyMarks[CurrentRow()][CurrentColumn()];
}

int CKeyButtonModel::GetFunctionIndex() const {
  return multiSlot ? m_functionIndexes[CurrentRow()][CurrentColumn()] : functionNumber;
}

int CKeyButtonModel::GetUserFunctionNumber() const {
  return multiSlot ? m_userFunctionIds[CurrentRow()][CurrentColumn()] : userFunctionNumber;
}

namespace {
template <typename T>
void SetSlots(T (&slots)[2][3], std::uint16_t actionMask, std::uint16_t stateMask, const T& value) {
  for (int row = 0; row < 2; ++row) {
    if (!(stateMask & kRowMasks[row])) continue;
    for (int column = 0; column < 3; ++column) {
      if (actionMask & kColumnMasks[column]) slots[row][column] = value;
    }
  }
}
}  // namespace

void CKeyButtonModel::SetFunctionIndex(std::uint16_t actionMask, std::uint16_t stateMask, int value) {
  // Single-slot buttons ignore this, unlike SetKeyMark, which writes either way.
  if (multiSlot) SetSlots(m_functionIndexes, actionMask, stateMask, value);
}

void CKeyButtonModel::SetUserFunctionId(std::uint16_t actionMask, std::uint16_t stateMask, int value) {
  if (multiSlot) SetSlots(m_userFunctionIds, actionMask, stateMask, value);
}

void CKeyButtonModel::SetKeyMark(std::uint16_t actionMask, std::uint16_t stateMask, int key) {
  SetSlots(m_keyMarks, actionMask, stateMask, key);
}

// The masks 0x111 and 0x11 select all six slots.
void CKeyButtonModel::ClearFunctionIndexes() { SetSlots(m_functionIndexes, 0x111, 0x11, kNone); }

void CKeyButtonModel::ClearUserFunctionIds() { SetSlots(m_userFunctionIds, 0x111, 0x11, kNone); }

void CKeyButtonModel::SetActionNames(const wxString on[3], const wxString off[3]) {
  for (int column = 0; column < 3; ++column) {
    m_names[0][column] = on[column];
    m_names[1][column] = off[column];
  }
}

void CKeyButtonModel::SetFunctionIndexes(const int on[3], const int off[3]) {
  for (int column = 0; column < 3; ++column) {
    m_functionIndexes[0][column] = on[column];
    m_functionIndexes[1][column] = off[column];
  }
}

void CKeyButtonModel::SetUserFunctionIds(const int on[3], const int off[3]) {
  for (int column = 0; column < 3; ++column) {
    m_userFunctionIds[0][column] = on[column];
    m_userFunctionIds[1][column] = off[column];
  }
}

wxString CKeyButtonModel::GetActionSummary() const {
  wxString summary;
  // Column-major order, always with five ';'. Example: only hold/on named "X" gives ";;X;;;".
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 2; ++row) {
      if (column || row) summary += ";";
      summary += m_names[row][column];
    }
  }
  return summary;
}

void CKeyButtonModel::SetActionSummary(const wxString& text) {
  wxString rest = text;
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 2; ++row) {
      // Reads six tokens in the same order as GetActionSummary. Missing tokens leave empty names,
      // text after the sixth ';' is dropped, and each token is trimmed.
      const int separator = rest.Find(';');
      wxString token = separator == wxNOT_FOUND ? rest : rest.Left(static_cast<std::size_t>(separator));
      rest = separator == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<std::size_t>(separator) + 1);
      m_names[row][column] = token.Trim(true).Trim(false);
    }
  }
}

void CKeyButtonModel::CollectActionNames(std::map<wxString, int>& names) const {
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      // For a name held in several slots, the last slot visited (the off row, then the rightmost
      // column) decides its column.
      if (!m_names[row][column].empty()) names[m_names[row][column]] = column;
    }
  }
}

void CKeyButtonModel::ClearKeyMarks(std::uint16_t btnState, std::uint16_t btnMode) {
  // BtnState acts as the state mask and BtnMode as the action mask.
  SetSlots(m_keyMarks, btnMode, btnState, static_cast<int>(kNone));
}

void CKeyButtonModel::ClearRowOf(int row, wxString& name) {
  // Empties every column of the row holding the same function (see IsSameFunctionName) and its
  // references, but keeps the key marks. name is then rewritten to the click time-set name for a
  // time-set function.
  const bool timeSet = IsTimeSetName(name);
  for (int column = 0; column < 3; ++column) {
    wxString& slot = m_names[row][column];
    if (!IsSameFunctionName(slot, name)) continue;
    slot.clear();
    m_userFunctionIds[row][column] = kNone;
    m_functionIndexes[row][column] = kNone;
  }
  if (timeSet) name = TimeSetNameOfAction(0);
}

void CKeyButtonModel::RemoveCurrentAction() {
  if (!multiSlot) {
    m_captionKey.clear();
    return;
  }
  const int row = CurrentRow();
  const int column = CurrentColumn();
  wxString name = m_names[row][column];
  // An empty current slot matches every empty slot of its row.
  ClearRowOf(row, name);
  const int other = 1 - row;
  // The other row's slot in the same column is cleared only when it equals name exactly, as
  // ClearRowOf left it.
  if (m_names[other][column] == name) {
    wxString otherName = m_names[other][column];
    ClearRowOf(other, otherName);
  }
}

bool CKeyButtonModel::RemoveAction(const wxString& name) {
  bool held = false;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Unlike ClearRowOf, this also clears the key marks, and it does not test multiSlot.
      if (m_names[row][column].empty() || !IsSameFunctionName(m_names[row][column], name)) continue;
      m_names[row][column].clear();
      m_userFunctionIds[row][column] = m_functionIndexes[row][column] = m_keyMarks[row][column] = kNone;
      held = true;
    }
  }
  return held;
}

std::vector<int> ParseKeyParamNumbers(const wxString& numbers) {
  std::vector<int> indexes;
  const wxString text = numbers.Lower();
  // Text before the first "p" is ignored. Example: "P3 p12" lowers to "p3 p12" and gives 3 and 12;
  // "pp5" skips the empty piece and gives 5.
  int start = text.Find('p');
  while (start != wxNOT_FOUND) {
    const wxString rest = text.Mid(static_cast<std::size_t>(start) + 1);
    const int next = rest.Find('p');
    wxString digits = next == wxNOT_FOUND ? rest : rest.Left(static_cast<std::size_t>(next));
    digits.Trim(true).Trim(false);
    if (!digits.empty()) indexes.push_back(static_cast<int>(ParseNumber(digits)));
    // next is relative to rest, so the absolute position is start + 1 + next.
    start = next == wxNOT_FOUND ? wxNOT_FOUND : start + 1 + next;
  }
  return indexes;
}

void CKeyButtonModel::AddParam(const wxString& condition, const wxString& defineName,
                               const wxString& valueFormat, const wxString& numbers) {
  m_params.push_back({condition, defineName, valueFormat, ParseKeyParamNumbers(numbers)});
}

int CKeyButtonModel::EvaluateFlagTerm(const wxString& text) {
  if (text.CmpNoCase("1") == 0) return 1;
  if (text.CmpNoCase("0") == 0) return 0;
  wxString name, argument;
  SplitCall(text, name, argument);
  const bool open = name.CmpNoCase("GetOpenFlag") == 0;
  // Any other name, or an unknown record, gives 0; otherwise the record's raw enable value is
  // returned.
  if (!open && name.CmpNoCase("GetCloseFlag") != 0) return 0;
  const stFuncRecord* record = RecordOf(argument);
  if (!record) return 0;
  return open ? record->OpenEnable : record->CloseEnable;
}

bool CKeyButtonModel::EvaluateParamCall(const wxString& text, int& value) {
  wxString name, argument;
  SplitCall(text, name, argument);
  const bool start = name.CmpNoCase("GetStartPos") == 0;
  const bool end = name.CmpNoCase("GetEndPos") == 0;
  const bool mode = name.CmpNoCase("GetModeValue") == 0;
  if (!start && !end && !mode) return false;
  const stFuncRecord* record = RecordOf(argument);
  // A known name with an unknown record still returns true, with value -1.
  if (!record) {
    value = -1;
  } else if (start) {
    value = record->StartPos;
  } else if (end) {
    // EndPos is capped at the last data index, which gives -1 when Data is empty.
    value = std::min(record->EndPos, static_cast<std::int32_t>(record->Data.size()) - 1);
  } else {
    value = record->ModeSelect;
  }
  return true;
}

wxString CKeyButtonModel::GetDataList(const wxString& text) {
  wxString name, argument;
  SplitCall(text, name, argument);
  const stFuncRecord* record = RecordOf(argument);
  if (!record) return wxString();
  wxString list;
  for (const stFuncData& item : record->Data) {
    if (!list.empty()) list += ",";
    // Example: two items give "1:Low,2:High"; an unknown record gives an empty string. The call's
    // name is not checked.
    list += wxString::Format("%d:", static_cast<int>(item.Value)) + item.Name;
  }
  return list;
}

bool CKeyButtonModel::WriteActionDefine(std::uint16_t actionMask, std::uint16_t stateMask,
                                        std::vector<wxString>& lines, int keyNumber) const {
  for (const stWriter& writer : kWriters) {
    // Only single-bit masks can match a writer; a combined mask such as 0x11 matches none and
    // returns false.
    if (writer.stateBit != stateMask || writer.modeBit != actionMask) continue;
    const wxString number = NumberText(keyNumber);
    wxString name;
    if (!(BtnState & writer.stateBit) || !(BtnMode & writer.modeBit)) {
      // The fixed empty names hold one "%d" each; the define has no value, e.g. "#define
      // FUNC_OFF_CLICK_ACTION_3" for key 3.
      FillConversion(writer.emptyName, 'd', number, name);
      lines.push_back("#define " + name);
      return true;
    }
    if (m_params.size() <= writer.record) return false;
    const stParamRecord& param = m_params[writer.record];
    // indexes[0] is a 1-based position in m_paramValues, and the record comes from writer.record
    // (0 on, 1 off).
    if (param.indexes.empty() || param.indexes[0] < 1 ||
        static_cast<std::size_t>(param.indexes[0]) > m_paramValues.size())
      return false;
    if (!FillConversion(writer.name ? wxString(writer.name) : param.defineName, 'd', number, name))
      return false;
    wxString value;
    // A false condition still writes the define, with an empty value.
    if (!writer.hasCondition || EvaluateFlagTerm(param.condition) != 0) {
      if (writer.timeSet && IsTimeSetName(m_captionKey)) {
        value = writer.timeSet;
      } else if (!FillConversion(param.valueFormat, 's', m_paramValues[param.indexes[0] - 1], value)) {
        return false;
      }
    }
    lines.push_back("#define " + name + " " + value);
    return true;
  }
  return false;
}

bool CKeyButtonModel::WriteOnClickDefine(std::vector<wxString>& lines, int keyNumber) const {
  return WriteActionDefine(keymask::kClick, keymask::kOn, lines, keyNumber);
}
bool CKeyButtonModel::WriteOffClickDefine(std::vector<wxString>& lines, int keyNumber) const {
  return WriteActionDefine(keymask::kClick, keymask::kOff, lines, keyNumber);
}
bool CKeyButtonModel::WriteOnHoldDefine(std::vector<wxString>& lines, int keyNumber) const {
  return WriteActionDefine(keymask::kHold, keymask::kOn, lines, keyNumber);
}
bool CKeyButtonModel::WriteOffHoldDefine(std::vector<wxString>& lines, int keyNumber) const {
  return WriteActionDefine(keymask::kHold, keymask::kOff, lines, keyNumber);
}
bool CKeyButtonModel::WriteOnTwoKeysDefine(std::vector<wxString>& lines, int keyNumber) const {
  return WriteActionDefine(keymask::kTwoKeys, keymask::kOn, lines, keyNumber);
}
bool CKeyButtonModel::WriteOffTwoKeysDefine(std::vector<wxString>& lines, int keyNumber) const {
  return WriteActionDefine(keymask::kTwoKeys, keymask::kOff, lines, keyNumber);
}

int CKeyButtonModel::AddRangeMacros(CStringMap& table) const {
  // Each text is "NAME, Call(n)". Example: "START_POS, GetStartPos(2)" with StartPos 4 sets
  // START_POS to "4"; a call with an unknown name sets an empty value.
  auto split = [](const wxString& text, wxString& name, wxString& call) {
    const int comma = text.Find(',');
    name = comma == wxNOT_FOUND ? text : text.Left(static_cast<std::size_t>(comma));
    name.Trim(true);
    call = comma == wxNOT_FOUND ? wxString() : text.Mid(static_cast<std::size_t>(comma) + 1);
    call.Trim(false);
  };
  wxString name, call;
  int value = 0;
  if (!startPosText.empty()) {
    split(startPosText, name, call);
    StringMapSubscript(table, name) = EvaluateParamCall(call, value) ? NumberText(value) : wxString();
  }
  if (!endPosText.empty()) {
    split(endPosText, name, call);
    const wxString text = EvaluateParamCall(call, value) ? NumberText(value) : wxString();
    // The end position also stores the record's data list under NAME_~DESCRIPTION.
    StringMapSubscript(table, name + "_~DESCRIPTION") = GetDataList(call);
    StringMapSubscript(table, name) = text;
  }
  if (!modeMacroText.empty()) {
    split(modeMacroText, name, call);
    wxString text;
    if (EvaluateParamCall(call, value)) {
      wxString digits = FormatBinary(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
      while (digits.length() < 8) digits.Prepend("0");
      text = "0b" + digits;
    }
    StringMapSubscript(table, name) = text;
  }
  return 1;
}
