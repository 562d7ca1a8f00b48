/*
 * Shows the key configuration page's keypad: matrix or step key lines, or touch keys. On LCD
 * remotes each cell is a CKeyButton that takes functions dropped from the page's function panel.
 * On general remotes each cell holds a code in m_slots, edited through one shared mask editor laid
 * over the cell and painted with the key grid. m_shape (lines, active area, VSS line) is the
 * common state behind building, hit testing, placing, painting and reading or writing the project.
 * The panel reaches the page through shell messages: WM_KEY_RECORD frees functions, a key-set
 * select places them, and other messages drive the code preview, line marks and scroll offsets.
 * Scrolling is manual: m_scrollX and m_scrollY shift the buttons, the editor and the paint origin.
 */
#include "keys/pages/KeyDlgEx.h"

#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyConfigDlg.h"
#include "ui/LUEdit.h"
#include "ui/LUMaskEdit.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
constexpr int kSlotsPerSummary = 6;
}  // namespace

CKeyDlgEx::CKeyDlgEx(wxWindow* parent, CDocManage& doc)
    : wxPanel(parent, kTemplateId, wxDefaultPosition, wxSize(400, 300),
              wxHSCROLL | wxVSCROLL | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_doc(doc) {
  SetBackgroundColour(*wxWHITE);
  // Paint background style lets OnPaint's buffered DC draw the whole panel itself; every
  // window-scroll event goes to OnScroll because the panel scrolls by hand.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CKeyDlgEx::OnPaint, this);
  Bind(wxEVT_SIZE, &CKeyDlgEx::OnSize, this);
  Bind(wxEVT_MOUSEWHEEL, &CKeyDlgEx::OnWheel, this);
  Bind(wxEVT_LEFT_UP, &CKeyDlgEx::OnLeftUp, this);
  Bind(wxEVT_LEFT_DOWN, &CKeyDlgEx::OnLeftDown, this);
  Bind(wxEVT_SCROLLWIN_TOP, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CKeyDlgEx::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CKeyDlgEx::OnScroll, this);
  Bind(WM_EDIT_CHANGED, &CKeyDlgEx::OnEditChanged, this);
  Bind(WM_MASKEDIT_KEY, &CKeyDlgEx::OnMaskKey, this);
  Bind(wxEVT_CHECKBOX, &CKeyDlgEx::OnHighSensitivity, this, kHighSensitivityId);
  Bind(WM_KEYBTN_NOTIFY, &CKeyDlgEx::OnKeyNotify, this);
  UpdateScrollBars();
}

CKeyDlgEx::~CKeyDlgEx() = default;

// Every remote type that is not a general remote counts as LCD.
bool CKeyDlgEx::IsLcd() const { return !IsGeneralRemote(m_doc.RemoteType); }

wxWindow* CKeyDlgEx::Page() const {
  // Walks up to the nearest CKeyConfigDlg ancestor so messages reach the page even through wrapper
  // windows; with none found, the direct parent is used.
  for (wxWindow* window = GetParent(); window; window = window->GetParent())
    if (dynamic_cast<CKeyConfigDlg*>(window)) return window;
  return GetParent();
}

stKeyDrawContext CKeyDlgEx::DrawContext() const {
  stKeyDrawContext ctx;
  ctx.cellWidth = m_cellRect.width;
  ctx.frameworkKind = m_doc.RemoteType;
  ctx.matrix = m_shape.matrix;
  ctx.vssLine = m_shape.vssLine;
  ctx.commandBits = m_doc.CommandBits;
  ctx.keyMode = m_doc.KeyMode;
  ctx.font = GetFont();
  return ctx;
}

// --- Building and destroying.

void CKeyDlgEx::BuildKeypad(int lines, bool matrix) {
  // DestroyKeys runs first so the old keys give their functions back before their buttons go.
  DestroyKeys();
  m_shape = stKeypadShape();
  m_shape.matrix = matrix;
  m_shape.lines = std::max(0, lines);
  m_shape.vssLine = m_doc.VssRow == 1;
  const int a = m_cellRect.width;
  if (IsLcd()) {
    const stKeyCellGeometry geometry{a};
    for (int cell = 0; cell < std::min(m_shape.CellCount(), kKeySlotCount); ++cell) {
      int row = 0, column = 0;
      m_shape.CellAt(cell, row, column);
      auto* key = new CKeyButton(this, m_doc, kFirstKeyId + cell, wxString(),
                                 wxRect(geometry.Left(column), stKeyCellGeometry::Top(row), a, 18),
                                 CKeyButton::kRoleKey);
      // On LCD each cell is a button; a matrix's row at index lines stays hidden while the VSS
      // line is off. General remotes get only the code editor.
      key->multiSlot = 1;
      if (matrix && row == m_shape.lines && !m_shape.vssLine) key->Hide();
      m_keys.push_back(key);
    }
  } else {
    CreateCodeEditor(kEditorId);
  }
  // No cell is active until SetKeyLinesInUse; a matrix with the VSS line starts with its one row
  // active.
  SetActiveSize(0, matrix && m_shape.vssLine ? 1 : 0);
}

void CKeyDlgEx::CreateCodeEditor(int id) {
  // The editor is created hidden; OpenEditor sizes it over the edited cell and refreshes its
  // range, since the command bits may have changed.
  m_editor = new CLUMaskEdit(this, id, wxPoint(16, 28), wxSize(m_cellRect.width, 18));
  // Up to a key code's 16 bits: a code wider than the command is cut as it is committed, not as it is typed.
  m_editor->SetMask("HHHH", "____");
  m_editor->SetRange(0, MaxKeyCode(m_doc.CommandBits));
  m_editor->EnableValueCheck(true);
  m_editor->Hide();
}

void CKeyDlgEx::SetActiveSize(int active, int activeRows) {
  // Negative sizes are clamped to 0. General remotes drop codes outside the active area, except
  // while loading so that stored codes survive until the shape is set.
  m_shape.active = std::max(0, active);
  m_shape.activeRows = std::max(0, activeRows);
  if (!IsLcd() && !m_doc.Loading) m_slots.TrimOutside(m_shape);
  for (std::size_t cell = 0; cell < m_keys.size(); ++cell) {
    CKeyButton* key = m_keys[cell];
    // An inactive key is disabled and drawn with state 2.
    const bool active = m_shape.IsActiveCell(static_cast<int>(cell));
    // A key out of use holds no function: the output would leave it out
    // while the function list showed it placed.
    if (!active) GiveFunctionsBack(key);
    key->drawState = active ? 0 : 2;
    key->Enable(active);
  }
  // In button mode 2 the first key is reserved again, since the loop has just reset its state.
  if (m_doc.ButtonMode == 2) ReserveFirstKey(true);
  // An editor over a cell that left the active area closes without committing.
  if (m_editedCell >= 0 && !m_shape.IsActiveCell(m_editedCell)) CloseEditor(false);
  UpdateScrollBars();
  PlaceKeyButtons();
  Refresh();
}

void CKeyDlgEx::DestroyKeys() {
  // Functions are given back while the buttons still exist; the value boxes need DestroyWindow, as
  // the existing note says.
  m_editedCell = -1;
  ReleaseKeyFunctions();
  for (CKeyButton* key : m_keys) key->Destroy();
  m_keys.clear();
  for (CKeyButton* key : m_touchKeys) key->Destroy();
  m_touchKeys.clear();
  for (wxStaticText* label : m_touchNumbers) label->Destroy();
  for (wxStaticText* label : m_triggers) label->Destroy();
  m_touchNumbers.clear();
  m_triggers.clear();
  // A value box's window outlives its owner unless destroyed with it.
  for (const std::unique_ptr<CLUEdit>& value : m_touchValues) value->DestroyWindow();
  m_touchValues.clear();
  m_touchValueDefaults.clear();
  if (m_highSensitivity) m_highSensitivity->Destroy();
  m_highSensitivity = nullptr;
  if (m_editor) m_editor->Destroy();
  m_editor = nullptr;
  m_touch = false;
  // Codes outlive a rebuild only while a project is being loaded.
  if (!m_doc.Loading) m_slots.Clear();
  // Scroll offsets restart at 0 for the new keypad.
  m_scrollX = m_scrollY = 0;
}

// A key that goes gives its functions back: the page takes each function
// off the key (WM_KEY_RECORD), so that none stays placed on a key no keypad
// has, where the output would still find it.
void CKeyDlgEx::ReleaseKeyFunctions() {
  for (const std::vector<CKeyButton*>* keys : {&m_keys, &m_touchKeys}) {
    for (CKeyButton* key : *keys) GiveFunctionsBack(key);
  }
}

// The page frees the functions on the key (WM_KEY_RECORD) and the key
// forgets them.
void CKeyDlgEx::GiveFunctionsBack(CKeyButton* key) {
  // General remotes' keys hold no functions, and a blank key has nothing to give back, so neither
  // sends WM_KEY_RECORD.
  if (!IsLcd() || key->IsBlank()) return;
  SendShellMessage(Page(), KeyRecordMessage(key));
  key->ClearNames();
  key->ClearFunctionIndexes();
  key->ClearUserFunctionIds();
  key->UnsetToolTip();
}

// --- Codes.

void CKeyDlgEx::SetKeySlot(int slot, std::int32_t code) {
  // Repaints only when the table reports a change.
  if (m_slots.Set(slot, code)) Refresh();
}

// Always returns -1.
int CKeyDlgEx::ClearKeySlots() {
  m_slots.Clear();
  Refresh();
  return -1;
}

// For general remotes the codes are saved around the rebuild, because DestroyKeys clears them
// outside loading; afterwards only a matrix shifts its codes by row, while a step keypad keeps
// them in place.
void CKeyDlgEx::ShiftForVssLine(bool on, const std::function<void()>& rebuild) {
  if (IsLcd()) {
    CarryFunctionsForVssLine(on, rebuild);
    return;
  }
  const CKeySlotTable saved = m_slots;
  rebuild();
  m_slots = saved;
  m_shape.vssLine = on;
  if (m_shape.matrix) m_slots.ShiftForVssRow(on, m_shape.lines);
  Refresh();
}

bool CKeyDlgEx::RowHoldsFunctions(int row) const {
  // Only active cells are checked, so a hidden or inactive key never counts.
  for (const int cell : m_shape.ActiveCells()) {
    int keyRow = 0, column = 0;
    m_shape.CellAt(cell, keyRow, column);
    if (keyRow == row && !m_keys[static_cast<std::size_t>(cell)]->IsBlank()) return true;
  }
  return false;
}

// An LCD step keypad's row 0 is the VSS line while it is on and the last key
// line while it is off: every other key keeps its two lines one row further
// down (on) or up (off). Each function goes with its key; a key the new
// keypad lacks gives its functions back to the function panel.
void CKeyDlgEx::CarryFunctionsForVssLine(bool on, const std::function<void()>& rebuild) {
  struct stCarried {
    int row, column;
    wxString actions;
  };
  std::vector<stCarried> carried;
  // Only step keypads carry functions; a matrix's loop stops at once. The summary is read before
  // GiveFunctionsBack clears the key.
  for (std::size_t cell = 0; cell < m_keys.size() && !m_shape.matrix; ++cell) {
    CKeyButton* key = m_keys[cell];
    if (key->IsBlank()) continue;
    int row = 0, column = 0;
    m_shape.CellAt(static_cast<int>(cell), row, column);
    carried.push_back({row, column, key->GetActionSummary()});
    GiveFunctionsBack(key);
  }
  rebuild();
  for (const stCarried& key : carried) {
    // With the line on, a key at row 2, column 1 moves to row 3, column 1. With it off, a row-0
    // key reaches row -1 and its functions stay on the function panel.
    const int row = key.row + (on ? 1 : -1);
    const int cell = row < 0 ? -1 : m_shape.CellIndex(row, key.column);
    if (cell < 0 || !m_shape.IsActiveCell(cell)) continue;
    SelectActions(KeyPosition(key.column, row), key.actions);
  }
  Refresh();
}

// --- Keys.

CKeyButton* CKeyDlgEx::GetKeyButton(int index, bool touch) const {
  const std::vector<CKeyButton*>& keys = touch ? m_touchKeys : m_keys;
  // An index out of range yields nullptr.
  return index >= 0 && index < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(index)]
                                                             : nullptr;
}

int CKeyDlgEx::KeyIndexOf(const wxWindow* key) const {
  // The index counts in whichever vector is shown: touch keys or keypad cells.
  const std::vector<CKeyButton*>& keys = m_touch ? m_touchKeys : m_keys;
  const auto it = std::find(keys.begin(), keys.end(), key);
  return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

int CKeyDlgEx::GetKeyPosition(const wxWindow* key) const {
  const int index = KeyIndexOf(key);
  // A touch key's position is its index; a cell's position comes from KeyPosition(column, row),
  // and an unknown window gives -1.
  if (index < 0 || m_touch) return index;
  int row = 0, column = 0;
  return m_shape.CellAt(index, row, column) ? KeyPosition(column, row) : -1;
}

// The inverse of GetKeyPosition: a touch reference is an index, and any other reference is split
// back into row and column.
CKeyButton* CKeyDlgEx::ResolveKey(int reference) {
  if (reference < 0) return nullptr;
  if (m_touch) return GetKeyButton(reference, true);
  return GetKeyButton(m_shape.CellIndex(PositionRow(reference), PositionColumn(reference)), false);
}

int CKeyDlgEx::KeyReference(const CKeyButton* key) { return GetKeyPosition(key); }

// Touch keys use their index as both reference and number, so enabled keys 0 and 2 give {0,0} and
// {2,2}. Cells are numbered 0, 1, 2... in ActiveCells order, which WriteKeys and LoadKeys also
// follow.
std::vector<IKeyPanel::stKeyInUse> CKeyDlgEx::KeysInUse() {
  std::vector<stKeyInUse> keys;
  if (m_touch) {
    for (std::size_t i = 0; i < m_touchKeys.size(); ++i)
      if (m_touchKeys[i]->IsEnabled()) keys.push_back({static_cast<int>(i), static_cast<int>(i)});
    return keys;
  }
  int number = 0;
  for (const int cell : m_shape.ActiveCells()) {
    int row = 0, column = 0;
    m_shape.CellAt(cell, row, column);
    keys.push_back({KeyPosition(column, row), number++});
  }
  return keys;
}

std::vector<stTouchKeySetting> CKeyDlgEx::TouchKeySettings() {
  std::vector<stTouchKeySetting> keys;
  // A key is in use when drawn with state 0; m_touchValues runs parallel to m_touchKeys.
  for (std::size_t i = 0; i < m_touchKeys.size(); ++i)
    keys.push_back({m_touchKeys[i]->drawState == 0, m_touchValues[i]->GetWindowText()});
  return keys;
}

void CKeyDlgEx::ReserveFirstKey(bool reserve) {
  if (m_keys.empty()) return;
  CKeyButton* key = m_keys.front();
  const bool active = m_shape.IsActiveCell(0);
  // State 3 marks the reserved key, which DropFunction refuses; releasing the reserve restores 0
  // or 2 from the active area.
  key->drawState = reserve ? 3 : (active ? 0 : 2);
  key->Enable(!reserve && active);
  key->Redraw();
}

void CKeyDlgEx::SetTouchKeyEnabled(int index, bool on) {
  CKeyButton* key = GetKeyButton(index, true);
  if (!key) return;
  // Switching a general remote's touch key off clears its code and caption; on LCD its functions
  // go back. Its value box follows the key's state.
  if (!on && !IsLcd()) {
    // The key's code goes with it.
    if (m_editedCell == index) CloseEditor(false);
    m_slots.Set(index, kNoKeyCode);
    ShowTouchCode(index);
  } else if (!on) {
    GiveFunctionsBack(key);
  }
  key->drawState = on ? 0 : 2;
  key->Enable(on);
  key->Redraw();
  m_touchValues[static_cast<std::size_t>(index)]->EnableWindow(on);
}

void CKeyDlgEx::RefreshKeys() {
  for (CKeyButton* key : m_keys) key->Refresh();
  for (CKeyButton* key : m_touchKeys) key->Refresh();
  for (wxStaticText* trigger : m_triggers) trigger->SetLabel(GetLangText("IDS_TRIGGER"));
  if (m_highSensitivity) {
    m_highSensitivity->SetLabel(GetLangText("IDS_HIGHSENSITIVITY"));
    // The box is refitted because the translated label may change its width.
    FitHighSensitivityBox();
  }
  Refresh();
}

// Two keys pressed together start with the first key: in that mode it takes
// no function of its own.
void CKeyDlgEx::SetButtonMode(int mode) {
  ReserveFirstKey(mode == 2);
  RefreshKeys();
}
// The switch state itself is not stored here; the keys only redraw.
void CKeyDlgEx::SetButtonState(int) { RefreshKeys(); }

// --- Functions dropped on keys.

bool CKeyDlgEx::DropFunction(const wxPoint& screenPoint, CKeyButton* function) {
  if (!function) return false;
  const std::vector<CKeyButton*>& keys = m_touch ? m_touchKeys : m_keys;
  // Only shown keys under the screen point count.
  const auto it = std::find_if(keys.begin(), keys.end(), [&](CKeyButton* key) {
    return key->IsShown() && key->GetScreenRect().Contains(screenPoint);
  });
  if (it == keys.end()) return false;
  CKeyButton* key = *it;
  const int index = static_cast<int>(it - keys.begin());
  // A touch key is in use when drawn with state 0, a cell when it is active; reserved keys (state
  // 3) take nothing.
  const bool inUse = m_touch ? key->drawState == 0 : m_shape.IsActiveCell(index);
  if (!inUse || key->drawState == 3) return false;
  const wxString name = function->GetCaptionKey();
  if (!KeyActionNameProblem(name).empty()) {
    LangMessageBox("", kNoticeOk, KeyActionNameProblem(name), name);
    return false;
  }
  // The drop is refused when CheckSlotsFree returns true for the function's mode and on/off bits.
  if (key->CheckSlotsFree(function->BtnMode, function->BtnState & (keymask::kOn | keymask::kOff)))
    return false;
  // In button mode 2 the drop is a two-key selection.
  Select(GetKeyPosition(key), name, m_doc.ButtonMode == 2);
  return true;
}

// The two-key form carries the key in eight bits: a touch key's index fits,
// a matrix or step key's position (column << 8 | row) does not, and such a
// key is named by its position as for its other actions.
void CKeyDlgEx::Select(int reference, const wxString& name, bool twoKeys) {
  // The reference is sent as both key and second key, and the two-key flag goes only to touch
  // keys. ProcessEvent handles the select before returning.
  CShellMessageEvent select = KeySetSelectMessage({reference, reference, twoKeys && m_touch, name});
  Page()->GetEventHandler()->ProcessEvent(select);
}

// --- Persistence.

bool CKeyDlgEx::WriteKeys(const CProjectFile& file) {
  if (m_touch) {
    // Always kTouchKeyCount items; keys beyond the shown ones stay default.
    std::vector<stTouchButtonItem> items(kTouchKeyCount);
    for (std::size_t i = 0; i < m_touchKeys.size() && i < items.size(); ++i) {
      items[i].inUse = m_touchKeys[i]->drawState == 0;
      items[i].value = m_touchValues[i]->GetWindowText();
      // A general remote's touch key keeps its code there.
      const std::int32_t code = m_slots.Get(static_cast<int>(i));
      // LCD stores the action summary; a general remote stores its code in hex, e.g. "0x1a", or
      // nothing for kNoKeyCode.
      items[i].actions = IsLcd() ? m_touchKeys[i]->GetActionSummary()
                                 : (code == kNoKeyCode ? wxString() : wxString::Format("0x%x", code));
    }
    return WriteTouchButtons(file, items, m_doc.HighSensitivity != 0);
  }
  // Matrix and step general remotes write their code table; LCD keypads write one item per active
  // cell.
  if (!IsLcd()) return WriteKeyCodeItems(file, m_shape, m_slots);
  std::vector<stKeyActionItem> items;
  for (const int cell : m_shape.ActiveCells()) {
    const CKeyButton* key = m_keys[static_cast<std::size_t>(cell)];
    items.push_back({key->GetActionSummary(), key->GetFunctionIndex(), key->GetUserFunctionNumber()});
  }
  return WriteKeyActionItems(file, items);
}

// Every function of a key's action summary put on the key at the reference.
void CKeyDlgEx::SelectActions(int reference, const wxString& summary) {
  const std::vector<wxString> names = SplitKeyFields(summary, ';');
  // Fields follow the action list order, so slots 4 and 5 (slot / 2 == 2) are the two-key actions.
  // For example, "A;;B;;C;" puts A on click-on, B on hold-on and C on two-keys-on.
  for (std::size_t slot = 0; slot < names.size() && slot < kSlotsPerSummary; ++slot)
    if (!names[slot].empty()) Select(reference, names[slot], slot / 2 == 2);
}

void CKeyDlgEx::LoadKeys(const CProjectFile& file) {
  auto selectAll = [this](int reference, const wxString& summary) { SelectActions(reference, summary); };
  if (m_touch) {
    const std::vector<stTouchButtonItem> items = ReadTouchButtons(file);
    for (std::size_t i = 0; i < m_touchKeys.size() && i < items.size(); ++i) {
      // Touch keys not in use keep their stored value and actions unloaded.
      if (m_touchKeys[i]->drawState != 0) continue;
      m_touchValues[i]->SetText(items[i].value);
      if (IsLcd()) {
        selectAll(static_cast<int>(i), items[i].actions);
      } else {
        m_slots.Set(static_cast<int>(i),
                    items[i].actions.empty() ? kNoKeyCode : ParseNumber(items[i].actions));
        ShowTouchCode(static_cast<int>(i));
      }
    }
    if (m_highSensitivity) m_highSensitivity->SetValue(m_doc.HighSensitivity != 0);
    return;
  }
  if (!IsLcd()) {
    // The project's own codes, each on the key it was stored for; a key the
    // loaded key lines do not give loses its code, and the user is told.
    m_slots.Clear();
    // Codes are mapped from the keypad shape stored in the file onto the current one.
    const stKeyCodeLoad load = ReadKeyCodeItems(file, StoredKeypadShape(file, m_shape), m_shape, m_slots);
    Refresh();
    if (!load.dropped.empty())
      LangMessageBox("", kNoticeOk, "IDS_KEY_CODES_DROPPED", DroppedKeyCodesText(load.dropped));
    return;
  }
  const std::vector<int> cells = m_shape.ActiveCells();
  // One summary per active cell, in ActiveCells order as WriteKeys wrote them.
  const std::vector<wxString> lists = ReadKeyActionItems(file, static_cast<int>(cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    int row = 0, column = 0;
    m_shape.CellAt(cells[i], row, column);
    selectAll(KeyPosition(column, row), lists[i]);
  }
}

// A key that holds a function for the current action names it in its tip;
// a function dragged off a key to nowhere takes the tip with it.
void CKeyDlgEx::OnKeyNotify(CShellMessageEvent& event) {
  event.SetResult(1);
  const stKeyBtnNotify notify = KeyBtnNotifyOf(event);
  CKeyButton* key = notify.key;
  // Notifications for keys of another panel are ignored.
  if (!key || key->GetParent() != this) return;
  if (!notify.showTip || key->IsCurrentActionEmpty()) {
    key->UnsetToolTip();
    return;
  }
  const wxString tip = GetLangText(key->GetCaptionKey());
  // The tip is set only when its text differs, so repeated notifications leave it alone.
  if (key->GetToolTipText() != tip) key->SetToolTip(tip);
}

void CKeyDlgEx::OnHighSensitivity(wxCommandEvent&) {
  m_doc.HighSensitivity = m_highSensitivity->GetValue() ? 1 : 0;
  ReportChange();
}

void CKeyDlgEx::ReportChange() {
  // Through the page when it is found; otherwise the document is marked modified directly.
  if (auto* page = dynamic_cast<CKeyConfigDlg*>(Page()))
    page->MarkModified();
  else
    m_doc.SetModified(true, "CKeyConfigDlg");
}

// --- The code editor.

wxRect CKeyDlgEx::CellBoxRect(int cell) const {
  if (m_touch) {
    const CKeyButton* key = GetKeyButton(cell, true);
    // A touch key's box is its button's rect; a cell's box is computed from its row and column
    // less the scroll offsets; an unknown cell gives an empty rect.
    return key ? key->GetRect() : wxRect();
  }
  int row = 0, column = 0;
  if (!m_shape.CellAt(cell, row, column)) return wxRect();
  const stKeyCellGeometry geometry{m_cellRect.width};
  return wxRect(geometry.Left(column) - m_scrollX, stKeyCellGeometry::Top(row) - m_scrollY, m_cellRect.width,
                stKeyCellGeometry::kBoxHeight);
}

void CKeyDlgEx::OnLeftDown(wxMouseEvent& event) {
  if (m_touch) SetFocusIgnoringChildren();
  event.Skip();
}

void CKeyDlgEx::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  // Only general remotes with an editor edit codes here. On touch panels a click on the background
  // commits and closes an open editor.
  if (IsLcd() || !m_editor) return;
  if (m_touch) {
    if (m_editedCell >= 0) CloseEditor(true);
    return;
  }
  int row = 0, column = 0;
  const wxPoint at = event.GetPosition();
  if (!HitTestKeyCell(m_shape, stKeyCellGeometry{m_cellRect.width}, at.x, at.y, m_scrollX, m_scrollY, row,
                      column)) {
    // A miss commits and closes. A hit on the edited cell keeps it open; a hit on another cell
    // commits the old one and opens the new one.
    if (m_editedCell >= 0) CloseEditor(true);
    return;
  }
  const int cell = m_shape.CellIndex(row, column);
  if (cell == m_editedCell) return;
  if (m_editedCell >= 0) CloseEditor(true);
  OpenEditor(cell);
}

void CKeyDlgEx::OnTouchKeyUp(int index, wxMouseEvent& event) {
  event.Skip();
  CKeyButton* key = GetKeyButton(index, true);
  // Only touch keys in use open the editor, and clicking the edited key again does nothing.
  if (!m_editor || !key || key->drawState != 0 || index == m_editedCell) return;
  if (m_editedCell >= 0) CloseEditor(true);
  OpenEditor(index);
}

void CKeyDlgEx::ShowTouchCode(int index) {
  if (CKeyButton* key = GetKeyButton(index, true); key && !IsLcd())
    key->SetCaptionKey(CKeySlotTable::EditorText(m_slots.Get(index)), true);
}

void CKeyDlgEx::OpenEditor(int cell) {
  m_editedCell = cell;
  m_editor->SetRange(0, MaxKeyCode(m_doc.CommandBits));
  const wxString text = CKeySlotTable::EditorText(m_slots.Get(cell));
  // When SetText returns false the text is put in the window directly.
  if (!m_editor->SetText(text)) m_editor->SetWindowText(text);
  m_editor->SetSize(CellBoxRect(cell));
  m_editor->Show();
  m_editor->Raise();
  m_editor->SetFocus();
  // Cells mark their key lines on the parent; touch keys have none. The page previews the current
  // code.
  if (!m_touch) MarkKeyLines(cell);
  SendShellMessage(Page(), WM_SEND_PREVIEW, m_slots.Get(cell), 0);
}

void CKeyDlgEx::CommitEditor() {
  if (m_editedCell < 0) return;
  const std::int32_t typed = CKeySlotTable::ParseEditorText(m_editor->GetWindowText());
  // Wider than a key carries, the code keeps its low bits, as a cut of the
  // saved codes keeps them, and the user is told once the editor has gone.
  const int commandBits = m_doc.CommandBits;
  // With commandBits 0 the typed code is stored unchanged.
  const std::int32_t kept = commandBits > 0 ? CutKeyCode(typed, commandBits) : typed;
  m_slots.Set(m_editedCell, kept);
  if (m_touch) ShowTouchCode(m_editedCell);
  if (kept != typed)
    CallAfter([typed, commandBits] { PlainMessageBox(TypedKeyCodeCutNotice(typed, commandBits)); });
}

// With report false the typed text is discarded and nothing is marked modified; either way marks
// and preview are cleared and the cell is remembered in m_previousCell.
void CKeyDlgEx::CloseEditor(bool report) {
  if (m_editedCell < 0) return;
  if (report) CommitEditor();
  m_previousCell = m_editedCell;
  m_editedCell = -1;
  m_editor->SetWindowText(wxString());
  m_editor->Hide();
  SetFocusIgnoringChildren();
  SendShellMessage(GetParent(), WM_KEYSET_CLEAR_MARKS);
  SendShellMessage(Page(), WM_SEND_PREVIEW_CLEAR);
  Refresh();
  if (report) ReportChange();
}

void CKeyDlgEx::OnEditChanged(wxCommandEvent& event) {
  // Only the editor's own change while a cell is open commits and closes it.
  if (event.GetEventObject() != m_editor || m_editedCell < 0) return;
  CloseEditor(true);
}

// Only the code editor's keys are codes: a touch key's trigger box holds a
// threshold.
void CKeyDlgEx::OnMaskKey(wxCommandEvent& event) {
  if (!m_editor || event.GetEventObject() != m_editor) return;
  // Each key typed in the editor is previewed with the event's value.
  SendShellMessage(Page(), WM_SEND_PREVIEW, event.GetInt(), 0);
}

void CKeyDlgEx::MarkKeyLines(int cell) {
  int row = 0, column = 0;
  if (!m_shape.CellAt(cell, row, column)) return;
  // Column then row is marked; an index outside its map is skipped, and the VSS line is never
  // marked.
  const stKeyLineMaps maps = m_shape.matrix ? MatrixLineMaps(m_shape.lines, m_shape.vssLine)
                                            : StepLineMaps(m_shape.active, !IsLcd(), m_shape.vssLine);
  SendShellMessage(GetParent(), WM_KEYSET_CLEAR_MARKS);
  for (const auto& [map, index] : {std::make_pair(&maps.columns, column), std::make_pair(&maps.rows, row)}) {
    if (index < 0 || index >= static_cast<int>(map->size())) continue;
    const int line = (*map)[static_cast<std::size_t>(index)];
    if (line != kVssLine) SendShellMessage(GetParent(), WM_KEYSET_MARK, 0, line);
  }
}

// --- Scrolling.

wxSize CKeyDlgEx::GetPanelExtent() const {
  // a is the cell width and s = 1.5 a the column pitch. For a = 40 and 4 lines, a step keypad is 4
  // * 60 + 40 + 35 = 315 wide and 200 high; a matrix adds the vertical bar's width and uses its
  // table rows for height.
  const int a = m_cellRect.width, s = a + a / 2;
  if (m_touch) {
    const stTouchKeyGeometry at{a, m_cellRect.height};
    return wxSize(at.ExtentWidth(), at.ExtentHeight(m_highSensitivity ? m_highSensitivity->GetSize().y : 0));
  }
  if (m_shape.lines <= 0) return wxSize(0, 0);
  if (!m_shape.matrix) return wxSize(s * m_shape.lines + a + 35, 50 * m_shape.lines);
  return wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + s * m_shape.lines + 15,
                50 * m_shape.TableRows());
}

wxSize CKeyDlgEx::ScrollExtent() const {
  wxSize extent = GetPanelExtent();
  // A keypad wider than the panel scrolls to its last row above the
  // horizontal bar, which the toolkit may lay over the content.
  if (extent.x > GetSize().x) extent.y += wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  return extent;
}

void CKeyDlgEx::UpdateScrollBars() {
  const wxSize extent = ScrollExtent();
  const wxSize client = GetClientSize();
  // Offsets are clamped so a shrunken extent never leaves content scrolled past its end; range 0
  // hides a bar whose content fits.
  m_scrollX = std::max(0, std::min(m_scrollX, extent.x - client.x));
  m_scrollY = std::max(0, std::min(m_scrollY, extent.y - client.y));
  SetScrollbar(wxHORIZONTAL, m_scrollX, client.x, extent.x > client.x ? extent.x : 0);
  SetScrollbar(wxVERTICAL, m_scrollY, client.y, extent.y > client.y ? extent.y : 0);
}

void CKeyDlgEx::OnSize(wxSizeEvent& event) {
  UpdateScrollBars();
  PlaceKeyButtons();
  event.Skip();
}

void CKeyDlgEx::OnScroll(wxScrollWinEvent& event) {
  const int orientation = event.GetOrientation();
  const int current = orientation == wxHORIZONTAL ? m_scrollX : m_scrollY;
  const int page = orientation == wxHORIZONTAL ? GetClientSize().x : GetClientSize().y;
  const wxEventType type = event.GetEventType();
  int position = current;
  if (type == wxEVT_SCROLLWIN_LINEUP)
    position -= kScrollLine;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN)
    position += kScrollLine;
  else if (type == wxEVT_SCROLLWIN_PAGEUP)
    position -= page;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
    position += page;
  else if (type == wxEVT_SCROLLWIN_TOP)
    position = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM)
    position = 1 << 20;
  else
    position = event.GetPosition();
  ScrollAxis(orientation, position);
}

void CKeyDlgEx::OnWheel(wxMouseEvent& event) {
  const wxSize extent = ScrollExtent(), client = GetClientSize();
  const bool tall = extent.y > client.y, wide = extent.x > client.x;
  if (!tall && !wide) return;
  const wxPoint at = event.GetPosition();
  // Vertical when only the height overflows, or when both do and the pointer is in the key panel's
  // wheel region; a positive rotation scrolls back one line.
  const bool vertical = tall && (!wide || InKeyPanelWheelRegion(at.x, at.y, client.x, client.y));
  const int orientation = vertical ? wxVERTICAL : wxHORIZONTAL;
  const int current = orientation == wxHORIZONTAL ? m_scrollX : m_scrollY;
  ScrollAxis(orientation, current + (event.GetWheelRotation() >= 0 ? -kScrollLine : kScrollLine));
}

void CKeyDlgEx::ScrollTo(int x, int y) {
  ScrollAxis(wxHORIZONTAL, x);
  ScrollAxis(wxVERTICAL, y);
}

void CKeyDlgEx::ScrollAxis(int orientation, int position) {
  const wxSize extent = ScrollExtent(), client = GetClientSize();
  const bool horizontal = orientation == wxHORIZONTAL;
  // The offset stays within 0..extent - client; an unchanged offset returns before anything moves.
  const int maximum = std::max(0, horizontal ? extent.x - client.x : extent.y - client.y);
  position = std::clamp(position, 0, maximum);
  int& offset = horizontal ? m_scrollX : m_scrollY;
  const int old = offset;
  if (position == old) return;
  offset = position;
  SetScrollPos(orientation, position);
  PlaceKeyButtons();
  if (m_editedCell >= 0) m_editor->SetSize(CellBoxRect(m_editedCell));
  Refresh();
  // The parent gets old - position, e.g. -20 when moving from 60 to 80.
  SendShellMessage(GetParent(), horizontal ? WM_KEYSET_HSCROLL : WM_KEYSET_VSCROLL, old - position, 0);
}

void CKeyDlgEx::PlaceKeyButtons() {
  if (m_touch) PlaceTouchKeys();
  const stKeyCellGeometry geometry{m_cellRect.width};
  for (std::size_t cell = 0; cell < m_keys.size(); ++cell) {
    int row = 0, column = 0;
    m_shape.CellAt(static_cast<int>(cell), row, column);
    m_keys[cell]->SetSize(geometry.Left(column) - m_scrollX, stKeyCellGeometry::Top(row) - m_scrollY,
                          m_cellRect.width, stKeyCellGeometry::kBoxHeight);
  }
}

// --- Painting.

void CKeyDlgEx::Paint(wxDC& dc) {
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (m_touch) {
    for (std::size_t i = 0; i < m_touchKeys.size(); ++i)
      DrawTouchLeader(dc, m_touchKeys[i]->GetRect(), m_triggers[i]->GetRect());
    return;
  }
  if (m_shape.lines <= 0) return;
  // Drawing uses content coordinates with the origin shifted by the scroll, then reset; touch
  // panels draw only the leaders from keys to trigger labels.
  dc.SetDeviceOrigin(-m_scrollX, -m_scrollY);
  const stKeyDrawContext ctx = DrawContext();
  wxRect extent;
  const int rows = m_shape.matrix ? m_shape.TableRows() : m_shape.lines;
  DrawKeys(dc, ctx, m_shape.lines, m_shape.active, rows, m_shape.activeRows, false, m_slots.All(), extent, 0,
           0);
  DrawKeyGrid(dc, ctx, 15, 0, m_shape.lines - 1, rows);
  DrawKeyWiring(dc, ctx, 15, 0, m_shape.lines - 1, m_shape.active, m_shape.activeRows, false, extent);
  dc.SetDeviceOrigin(0, 0);
}

void CKeyDlgEx::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Paint(dc);
}

void CKeyDlgEx::SetupKeys(int keypad, int lineLimit, const stKeyLineCounts& inUse, bool touch) {
  if (touch) {
    if (!m_touch) CreateTouchKeys(kTouchKeyCount);
    for (int i = 0; i < kTouchKeyCount; ++i) SetTouchKeyEnabled(i, m_doc.TouchKey[i] != 0);
    return;
  }
  const bool matrix = keypad == kKeypadMatrix;
  const bool vss = m_doc.VssRow == 1;
  const int lines = matrix ? lineLimit : StepColumns(lineLimit, !IsLcd(), vss);
  // The keypad is rebuilt only when its kind, line count or VSS line changes, or its buttons or
  // editor are missing, so an unchanged call keeps codes and functions.
  if (m_touch || m_shape.matrix != matrix || m_shape.lines != lines || m_shape.vssLine != vss ||
      (IsLcd() ? m_keys.empty() : !m_editor))
    BuildKeypad(lines, matrix);
  SetKeyLinesInUse(inUse);
}

void CKeyDlgEx::SetKeyLinesInUse(const stKeyLineCounts& inUse) {
  const bool vss = m_doc.VssRow == 1;
  // A matrix's active rows include the VSS row, so 3 rows with the line on give 4.
  if (m_shape.matrix)
    SetActiveSize(inUse.columns, inUse.rows + (vss ? 1 : 0));
  else
    SetActiveSize(StepColumns(inUse.io, !IsLcd(), vss));
}

void CKeyDlgEx::ClearKeys() {
  DestroyKeys();
  // The codes go even while loading, where DestroyKeys alone would keep them.
  m_slots.Clear();
  m_shape = stKeypadShape();
  UpdateScrollBars();
  Refresh();
}

void CKeyDlgEx::OnTouchChoice(long key, long state) { SetTouchKeyEnabled(static_cast<int>(key), state != 0); }

void CKeyDlgEx::CutCodesToCommandBits() {
  // Repaints, and refreshes touch captions, only when some code was actually cut.
  if (IsLcd() || m_slots.CutToCommandBits(m_doc.CommandBits) == 0) return;
  for (std::size_t i = 0; m_touch && i < m_touchKeys.size(); ++i) ShowTouchCode(static_cast<int>(i));
  Refresh();
}

stKeyTableInput CKeyDlgEx::TableInput() const {
  stKeyTableInput input;
  input.touch = m_touch;
  for (std::size_t i = 0; m_touch && i < m_touchKeys.size(); ++i)
    input.touchCodes.push_back(m_touchKeys[i]->drawState == 0 ? m_slots.Get(static_cast<int>(i))
                                                              : kNoKeyCode);
  input.shape = m_shape;
  input.slots = &m_slots.All();
  input.commandBits = m_doc.CommandBits;
  input.mcu = m_doc.GetMcuName();
  return input;
}

std::vector<std::uint8_t> CKeyDlgEx::KeyCodesInUse() {
  std::vector<stKeyTableEntry> entries;
  stKeyTableFailure failure;
  // A failed collection yields no codes; otherwise codes are kept in first-seen order without
  // duplicates.
  if (!CollectKeyTableEntries(TableInput(), KeyNameMap(), entries, failure)) return {};
  std::vector<std::uint8_t> codes;
  for (const stKeyTableEntry& entry : entries)
    if (std::find(codes.begin(), codes.end(), entry.code) == codes.end()) codes.push_back(entry.code);
  return codes;
}

int CKeyDlgEx::CountKeysSet() {
  int count = 0;
  if (IsLcd()) {
    for (const stKeyInUse& used : KeysInUse()) {
      const CKeyButton* key = ResolveKey(used.reference);
      // An LCD key counts when its summary has any character besides ';', so ";;;;;" counts 0.
      if (key && key->GetActionSummary().find_first_not_of(';') != wxString::npos) ++count;
    }
    return count;
  }
  // A general remote's codes sit in the slots of the cells, or of the touch keys, in use.
  std::vector<int> slots;
  if (m_touch) {
    for (const stKeyInUse& used : KeysInUse()) slots.push_back(used.reference);
  } else {
    slots = m_shape.ActiveCells();
  }
  // A general remote counts every in-use slot whose code is not kNoKeyCode.
  for (const int slot : slots) count += m_slots.Get(slot) != kNoKeyCode ? 1 : 0;
  return count;
}

bool CKeyDlgEx::WriteKeyCommandTable(const wxString& path, const KeyNameMap& names, std::string* written) {
  return ::WriteKeyCommandTable(path, TableInput(), names, written);
}

void RegisterKeyDlgEx() {
  RegisterKeyPanel(
      [](wxWindow* parent, CDocManage& doc) -> IKeyPanel* { return new CKeyDlgEx(parent, doc); });
}
