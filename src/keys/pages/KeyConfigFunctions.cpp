// The key configuration page's functions on keys: the function panel of an
// LCD remote, the drags that put functions on keys and take them off, and the
// key action defines of the macro table.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"

#include "keys/KeyConfigModel.h"
#include "ui/FuncBtn.h"
#include "ui/shell/PageMessages.h"

#include <map>

namespace {

// The action lists in the order of their macros: (click, on), (click, off),
// (hold, on), (hold, off), (two keys, on), (two keys, off).
struct stActionList {
  // One of the keymask action kinds (click, hold or two keys); together with state it picks the
  // single function FindAssignedFunction looks up for a key in AppendKeyActionDefines.
  std::uint16_t action;
  std::uint16_t state;
  // A printf format taking the key number. It is written as the whole define when no function
  // holds this action and switch state on the key.
  const char* emptyDefine;
};
// Indexed in step with KeyActionLists: entry i fills lines[i] in AppendKeyActionDefines, so the
// order here must match the order the lists are written in.
const stActionList kActionLists[kKeyActionLists] = {
    {keymask::kClick, keymask::kOn, "#define FUNC_ON_CLICK_ACTION_%d "},
    {keymask::kClick, keymask::kOff, "#define FUNC_OFF_CLICK_ACTION_%d "},
    {keymask::kHold, keymask::kOn, "#define FUNC_ON_HOLD_ACTION_%d "},
    {keymask::kHold, keymask::kOff, "#define FUNC_OFF_HOLD_ACTION_%d "},
    {keymask::kTwoKeys, keymask::kOn, "#define FUNC_ON_2KEYS_SIMO_ACTION_%d "},
    {keymask::kTwoKeys, keymask::kOff, "#define FUNC_OFF_2KEYS_SIMO_ACTION_%d "},
};

}  // namespace

// The function list is read from the key configuration ini in the protocol folder of the
// document's remote type, so another remote type yields another list.
wxString CKeyConfigDlg::FunctionListPath() const {
  return KeyConfigIniPath(g_App.GetProtocolFolder(m_doc.RemoteType));
}

// The drag source is reset before the panel is rebuilt. List functions are laid out first, and
// their count is passed on so user functions are placed after them. Assignments are reset last, so
// no freshly loaded function starts out placed on a key.
void CKeyConfigDlg::LoadFunctionPanel() {
  m_dragSource = nullptr;
  m_funcPanel->Clear();
  const int count = m_funcPanel->LoadFunctions(CFuncDlg::kTop, CFuncDlg::kLeft, CFuncDlg::kButtonWidth,
                                               CFuncDlg::kButtonHeight, FunctionListPath());
  m_funcPanel->LoadUserFunctions(CFuncDlg::kTop, CFuncDlg::kLeft, CFuncDlg::kButtonWidth,
                                 CFuncDlg::kButtonHeight, count);
  m_funcPanel->ResetAssignments();
}

// Unlike LoadFunctionPanel, this re-lays out the existing list functions (the last argument is
// false) and keeps their assignments; user functions continue after the shown count.
void CKeyConfigDlg::ReloadFunctionButtons() {
  const int shown = m_funcPanel->Relayout(CFuncDlg::kTop, CFuncDlg::kLeft, CFuncDlg::kButtonWidth,
                                          CFuncDlg::kButtonHeight, false);
  m_funcPanel->LoadUserFunctions(CFuncDlg::kTop, CFuncDlg::kLeft, CFuncDlg::kButtonWidth,
                                 CFuncDlg::kButtonHeight, shown);
}

// The function is on no key: free when the current action and switch state
// may use it, else unusable now.
void CKeyConfigDlg::ReleaseFunction(CKeyButton* function) {
  // drawState values as used on this page: 0 free, 1 placed (set in OnKeySetSelect), 2 not usable
  // under the current action and switch state.
  function->keyCode = CKeyButton::kNone;
  function->secondKeyIndex = CKeyButton::kNone;
  function->twoKeyFlag = 0;
  function->drawState = IsUsableNow(function->BtnMode, function->BtnState, ActionMaskOfMode(m_doc.ButtonMode),
                                    StateMaskOf(m_doc.ButtonState))
                            ? 0
                            : 2;
  function->Redraw();
}

// Prefers the function the key holds for the current action and falls back to any function on the
// key. Only one function is released per call; the result is false when the key holds none. With
// asDragSource the released function becomes the drag source, so dragging it off one key can drop
// it on another.
bool CKeyConfigDlg::ReleaseFunctionOn(int key, bool asDragSource) {
  CKeyButton* function = m_funcPanel->FindForCurrentAction(key);
  if (!function) function = m_funcPanel->FindByKey(key);
  if (!function) return false;
  ReleaseFunction(function);
  if (asDragSource) m_dragSource = function;
  return true;
}

namespace {

// A function on a key that the data frame no longer sends: a user-defined
// function out of both send orders, or a function of the list whose enable
// expression asks for data items the frame lacks.
bool LeftOutOfFrame(CKeyButton& function, bool userFunction) {
  // A user function is judged by its number against the send data; a list function is dropped only
  // when its enable expression depends on the frame and evaluates to 0.
  if (userFunction) return !GetFuncBtnServices().IsAirFuncInSendData(function.userFunctionNumber, 1);
  return EnableFollowsFrame(function.enableExpression) && function.EvaluateEnable(0) == 0;
}

}  // namespace

void CKeyConfigDlg::DropFunctionsNotSent() {
  // Only the air data-format page knows what the frame sends.
  if (!IsLcd() || !m_keyPanel || !GetFuncBtnServicePart(FuncBtnServicePart::kAir)) return;
  // Maps a key's reference to its running number among the keys in use, so the notice names keys
  // as the user sees them; a reference missing from the map is printed as it is.
  std::map<int, int> numbers;
  for (const IKeyPanel::stKeyInUse& key : m_keyPanel->KeysInUse()) numbers[key.reference] = key.number;
  wxString dropped;
  // Pass 0 walks the list functions and pass 1 the user functions, which LeftOutOfFrame judges
  // differently.
  for (int list = 0; list < 2; ++list) {
    for (CKeyButton* function : list == 0 ? m_funcPanel->Functions() : m_funcPanel->UserFunctions()) {
      if (!function->IsAssigned() || !LeftOutOfFrame(*function, list == 1)) continue;
      const int reference = function->GetAssignedKey();
      // The key loses the action and is redrawn before the function is released, so key and panel
      // agree afterwards. A key that no longer resolves still has its function released.
      if (CKeyButton* key = m_keyPanel->ResolveKey(reference)) {
        key->RemoveAction(function->GetCaptionKey());
        key->Redraw();
      }
      ReleaseFunction(function);
      const auto number = numbers.find(reference);
      // Entries are joined with ", ", e.g. a key numbered 4 gives "S4 (caption)".
      dropped += wxString::Format("%sS%d (%s)", dropped.empty() ? "" : ", ",
                                  number != numbers.end() ? number->second : reference,
                                  GetLangText(function->GetCaptionKey()));
    }
  }
  // The notice appears and the project is marked modified only when at least one function was
  // dropped.
  if (dropped.empty()) return;
  LangMessageBox("", kNoticeOk, "IDS_KEY_FUNCS_LEFT_FRAME", dropped);
  MarkModified();
}

void CKeyConfigDlg::OnKeyFuncAssign(CShellMessageEvent& event) {
  // The message counts as handled even when it carries no button.
  event.SetResult(1);
  const stKeyFuncAssign assign = KeyFuncAssignOf(event);
  CKeyButton* button = assign.button;
  if (!button) return;
  button->SetCursor(m_dragCursor);
  // A drag that starts on the function panel only remembers its button. A drag that starts on a
  // key frees the function on that key, and that function becomes the drag source only when
  // dragsFunction is set.
  if (!assign.fromKey) {
    m_dragSource = button;
    return;
  }
  // -1 without a key panel or for a button the panel does not know; nothing is released then.
  const int key = m_keyPanel ? m_keyPanel->KeyReference(button) : -1;
  if (key >= 0) ReleaseFunctionOn(key, assign.dragsFunction);
}

void CKeyConfigDlg::OnKeyRecord(CShellMessageEvent& event) {
  event.SetResult(1);
  CKeyButton* key = KeyRecordOf(event);
  if (!key || !m_keyPanel) return;
  const int reference = m_keyPanel->KeyReference(key);
  if (reference < 0) return;
  while (CKeyButton* function = m_funcPanel->FindByKey(reference)) ReleaseFunction(function);
}

void CKeyConfigDlg::OnKeySetSelect(CShellMessageEvent& event) {
  event.SetResult(1);
  const stKeySetSelect select = KeySetSelectOf(event);
  CKeyButton* key = m_keyPanel ? m_keyPanel->ResolveKey(select.key) : nullptr;
  int list = 0;
  const int index = m_funcPanel->FindIndexByName(select.function, list);
  // An unknown function name clears the key completely: its assignment, names, function indexes,
  // user function ids and state bits.
  if (index < 0) {
    if (!key) return;
    key->ClearAssignment(false);
    key->ClearNames();
    key->ClearFunctionIndexes();
    key->ClearUserFunctionIds();
    key->BtnState = 0;
    key->Redraw();
    return;
  }
  CKeyButton* function = (list == 0 ? m_funcPanel->Functions() : m_funcPanel->UserFunctions())[index];
  // A two-key selection records the partner key in secondKeyIndex; otherwise the function's
  // keyCode becomes the selected key. Either way the function is drawn as placed, even if the key
  // itself does not resolve.
  if (select.twoKeys) {
    function->secondKeyIndex = select.secondKey;
    function->twoKeyFlag = 1;
  } else {
    function->keyCode = select.key;
  }
  function->drawState = 1;
  function->Redraw();
  if (!key) return;
  // Only the on and off bits are kept, so the key's per-action slot is picked by mode plus switch
  // state.
  const std::uint16_t states = function->BtnState & (keymask::kOn | keymask::kOff);
  key->SetActionName(function->BtnMode, states, function->GetCaptionKey());
  // List functions are recorded by functionNumber and user functions by userFunctionNumber, so the
  // output can tell the two lists apart.
  if (list == 0)
    key->SetFunctionIndex(function->BtnMode, states, function->functionNumber);
  else
    key->SetUserFunctionId(function->BtnMode, states, function->userFunctionNumber);
  key->SetKeyMark(function->BtnMode, states, function->GetAssignedKey());
  key->BtnState = function->BtnState;
  key->BtnMode = function->BtnMode;
  key->Redraw();
}

// Empty for general remotes. Otherwise each key in use is passed on with its number and action
// summary, and the shared check picks the time-set keys.
std::vector<int> CKeyConfigDlg::TimeSetKeysLackingTempKeys() const {
  if (!IsLcd() || !m_keyPanel) return {};
  std::vector<stKeyActions> keys;
  for (const IKeyPanel::stKeyInUse& used : m_keyPanel->KeysInUse()) {
    if (CKeyButton* key = m_keyPanel->ResolveKey(used.reference))
      keys.push_back({used.number, key->GetActionSummary()});
  }
  return ::TimeSetKeysLackingTempKeys(keys);
}

void CKeyConfigDlg::FunctionPlaced(const CKeyButton& function) {
  // Only placing a time-set function triggers the check; any other function leaves the clock keys
  // as they are.
  if (!IsTimeSetName(function.GetCaptionKey())) return;
  const std::vector<int> timeSetKeys = TimeSetKeysLackingTempKeys();
  if (!timeSetKeys.empty()) PlainMessageBox(TimeSetNeedsTempNotice(timeSetKeys));
}

// With no time-set key lacking its temperature keys, output goes on silently; otherwise it goes on
// only if the user answers OK.
bool CKeyConfigDlg::ConfirmClockKeysForOutput() {
  const std::vector<int> timeSetKeys = TimeSetKeysLackingTempKeys();
  if (timeSetKeys.empty()) return true;
  return PlainMessageBox(
             TimeSetNeedsTempNotice(timeSetKeys) + "\n\n" + GetLangText("IDS_OUTPUT_ALL_THE_SAME"),
             kNoticeOkCancel) == kNoticeAnswerOk;
}

bool CKeyConfigDlg::AppendKeyActionDefines(int key, int keyNumber, KeyActionLists& lists) {
  // Defines are built in a local set of lists first, so a key that fails leaves the shared lists
  // untouched. For example, key number 3 with no click-on function adds "#define
  // FUNC_ON_CLICK_ACTION_3 " to list 0.
  KeyActionLists lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const stActionList& action = kActionLists[i];
    CKeyButton* function = m_funcPanel->FindAssignedFunction(key, action.action, action.state);
    if (!function) {
      lines[i].push_back(wxString::Format(action.emptyDefine, keyNumber));
      continue;
    }
    // The first function whose action data cannot be written stops the whole key, names the
    // function and key number to the user and returns false.
    if (!function->WriteActionDefine(action.action, action.state, lines[i], keyNumber)) {
      LangMessageBox("", kNoticeOk, "IDS_KEY_ACTION_DATA_BAD", GetLangText(function->GetCaptionKey()),
                     keyNumber);
      return false;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    lists[i].insert(lists[i].end(), lines[i].begin(), lines[i].end());
  return true;
}

// Collects the touch settings and the keys in use as (reference, number), then hands the writer
// two hooks: one appends each key's defines, one adds the range macros of every list and user
// function. The result goes into g_MacroMap.
bool CKeyConfigDlg::WriteKeyActionDefines() {
  stKeyActionInput input;
  input.touch = m_touch;
  input.highSensitivity = m_doc.HighSensitivity != 0;
  input.touchFrequency = m_doc.TouchFrequency;
  if (m_keyPanel) {
    if (m_touch) input.touchKeys = m_keyPanel->TouchKeySettings();
    for (const IKeyPanel::stKeyInUse& key : m_keyPanel->KeysInUse())
      input.keys.emplace_back(key.reference, key.number);
  }
  input.appendKeyActions = [this](int reference, int number, KeyActionLists& lists) {
    return AppendKeyActionDefines(reference, number, lists);
  };
  input.addRangeMacros = [this](CStringMap& macros) {
    for (int list = 0; list < 2; ++list) {
      for (CKeyButton* function : list == 0 ? m_funcPanel->Functions() : m_funcPanel->UserFunctions())
        function->AddRangeMacros(macros);
    }
  };
  return ::WriteKeyActionDefines(g_MacroMap, input);
}
