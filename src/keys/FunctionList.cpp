/*
 * Reads function-button definitions from the Fun0, Fun1, ... sections of an ini file, builds one
 * for a user function, and copies a definition onto a CKeyButtonModel. A definition flows from
 * ReadFunctionList or MakeUserFunctionDef into ApplyFunctionDef, which rewrites the button's role,
 * colours, parameters and state from it. CFunctionGrid and the content-size helpers place buttons
 * two per row, while ScrollBarsNeeded and NextScrollPosition handle scrolling the panel that holds
 * them.
 */
#include "keys/FunctionList.h"

#include "core/FuncRecords.h"
#include "core/Numbers.h"
#include "platform/Profile.h"

#include <algorithm>

namespace {

// "c1, c2[, c3]" as 0xRRGGBB numbers; empty when the text holds fewer than
// two or more than three.
std::vector<std::uint32_t> ParseColors(const wxString& text) {
  std::vector<std::uint32_t> colors;
  wxString rest = text;
  // Each comma ends one part; an empty part anywhere, as in "1,,2" or a trailing comma, empties
  // the whole list.
  while (!rest.empty()) {
    const int comma = rest.Find(',');
    wxString part = comma == wxNOT_FOUND ? rest : rest.Left(static_cast<std::size_t>(comma));
    rest = comma == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<std::size_t>(comma) + 1);
    part.Trim(true).Trim(false);
    if (part.empty()) return {};
    // Only the low 24 bits of each number are kept.
    colors.push_back(ParseNumber(part) & 0xFFFFFF);
  }
  if (colors.size() < 2 || colors.size() > 3) return {};
  return colors;
}

}  // namespace

stParamRecord ParseParamRecord(const wxString& text) {
  const stParamRecordText parts = SplitParamRecord(text);
  return {parts.condition, parts.defineName, parts.valueFormat, ParseKeyParamNumbers(parts.numbers)};
}

std::vector<stFunctionDef> ReadFunctionList(const wxString& iniPath) {
  std::vector<stFunctionDef> list;
  // The first section with no Title, bad colours or no Enable ends the list and is itself left
  // out, so later sections are never read.
  for (int k = 0;; ++k) {
    const wxString section = wxString::Format("Fun%d", k);
    // Blanks inside quotes go as well.
    const auto read = [&](const wxString& key) {
      return platform::ReadProfileValue(iniPath, section, key).Strip(wxString::both);
    };
    stFunctionDef def;
    def.title = read("Title");
    if (def.title.empty()) break;
    def.type = ParseNumberOr(read("Type"), 0);
    // Missing indexes default to -1, and a missing type to 0.
    def.dataIndex = ParseNumberOr(read("DataIndx"), -1);
    def.modeIndex = ParseNumberOr(read("ModeIndx"), -1);
    def.textColors = ParseColors(read("TextColor"));
    def.bkColors = ParseColors(read("BkColor"));
    if (def.textColors.empty() || def.bkColors.empty()) break;
    const wxString single = read("Param");
    // A single Param key wins; Param1, Param2, ... are read only without it, up to the first empty
    // one.
    if (!single.empty()) {
      def.params.push_back(ParseParamRecord(single));
    } else {
      for (int n = 1;; ++n) {
        const wxString record = read(wxString::Format("Param%d", n));
        if (record.empty()) break;
        def.params.push_back(ParseParamRecord(record));
      }
    }
    for (int n = 1;; ++n) {
      const wxString value = read(wxString::Format("ParamValue%d", n));
      if (value.empty()) break;
      def.paramValues.push_back(value);
    }
    def.startPos = read("StartPos");
    def.endPos = read("EndPos");
    def.modeMacro = read("ModeMacro");
    // The cast keeps the low 16 bits of the number.
    def.btnMode = static_cast<std::uint16_t>(ParseNumberOr(read("BtnMode"), 0));
    def.btnState = static_cast<std::uint16_t>(ParseNumberOr(read("BtnState"), 0));
    def.index = ParseNumberOr(read("Index"), -1);
    def.enable = read("Enable");
    if (def.enable.empty()) break;
    list.push_back(def);
  }
  return list;
}

std::uint16_t UserFunctionBtnState(int functionNumber) {
  stFuncRecord* record = nullptr;
  // An unknown function number gives 0, with no state bits.
  if (!FindFuncRecord(functionNumber, &record)) return 0;
  std::uint16_t state = 0;
  if (record->OpenEnable != 0) state = keymask::kOn;
  if (record->CloseEnable != 0) state |= keymask::kOff;
  return state;
}

stFunctionDef MakeUserFunctionDef(int i, int functionNumber, const wxString& blockText) {
  stFunctionDef def;
  def.title = blockText;
  // Assigned: white on a dark lavender, as the list's functions show theirs
  // (white on the near-white 0xE8E8FF could not be read).
  def.textColors = {0x000000, 0x9090A8, 0xFFFFFF};
  def.bkColors = {0xF5E229, 0xCCCCCC, 0x6A5FB8};
  const wxString number = wxString::Format("%d", functionNumber);
  // The %d and %s stay in the record for later formatting; only the condition carries the function
  // number, while i names the switch macro and the enable expression.
  def.params.push_back(ParseParamRecord("GetOpenFlag(" + number + "), FUNC_ON_CLICK_ACTION_%d, %s, p1"));
  def.params.push_back(ParseParamRecord("GetCloseFlag(" + number + "), FUNC_OFF_CLICK_ACTION_%d, %s, p2"));
  const wxString value = wxString::Format("FUNC_%d_SWITCH();", i);
  def.paramValues = {value, value};
  def.enable = wxString::Format("GetButtonEnable(%d)", i);
  def.btnMode = keymask::kClick;
  def.btnState = UserFunctionBtnState(functionNumber);
  return def;
}

void ApplyFunctionDef(CKeyButtonModel& button, const stFunctionDef& def) {
  button.role = CKeyButtonModel::kRoleFunction;
  button.SetCaptionKeyText(def.title);
  button.functionType = def.type;
  button.dataIndex = def.dataIndex;
  button.modeIndex = def.modeIndex;
  // Lists of other lengths set no colours; ReadFunctionList only passes lists of two or three.
  if (def.textColors.size() == 2) button.SetTextColors(def.textColors[0], def.textColors[1]);
  if (def.textColors.size() == 3)
    button.SetTextColors(def.textColors[0], def.textColors[1], def.textColors[2]);
  if (def.bkColors.size() == 2) button.SetBkColors(def.bkColors[0], def.bkColors[1]);
  if (def.bkColors.size() == 3) button.SetBkColors(def.bkColors[0], def.bkColors[1], def.bkColors[2]);
  // Old parameters go first, so the definition's list replaces them rather than adding to them.
  button.DeleteParams();
  for (const stParamRecord& param : def.params) {
    wxString numbers;
    // Indexes are joined without separators: {1, 2} gives "p1p2".
    for (int n : param.indexes) numbers += wxString::Format("p%d", n);
    button.AddParam(param.condition, param.defineName, param.valueFormat, numbers);
  }
  button.ParamValues() = def.paramValues;
  button.startPosText = def.startPos;
  button.endPosText = def.endPos;
  button.modeMacroText = def.modeMacro;
  button.BtnMode = def.btnMode;
  button.BtnState = BtnStateFromRecord(def.btnState, def.index);
  button.functionNumber = def.index;
  button.enableExpression = def.enable;
}

// The scroll offsets shift the whole grid, so cells come out in scrolled coordinates.
CFunctionGrid::CFunctionGrid(int top, int left, int width, int height, int scrollX, int scrollY)
    : m_left(left - scrollX), m_x(left - scrollX), m_y(top - scrollY), m_width(width), m_height(height) {}

void CFunctionGrid::Skip(int count) {
  for (int i = 0; i < count; ++i) Next();
}

CFunctionGrid::stRect CFunctionGrid::Next() {
  // Two cells per row: before the third, fifth and later odd cells, x returns to the left edge and
  // y drops by the height plus 10. With left 20, width 100 and height 30, cells start at (20, y),
  // (135, y), (20, y + 40).
  if (m_count != 0 && m_count % 2 == 0) {
    m_x = m_left;
    m_y += m_height + 10;
  }
  const stRect rect{m_x, m_y, m_width, m_height};
  m_x += m_width + 15;
  ++m_count;
  return rect;
}

// Rows of 40 pixels, one per two buttons rounded up: 5 buttons give 3 rows, 120 pixels.
int FunctionContentHeight(int shownButtons) { return (shownButtons + 1) / 2 * 40; }

// Two columns, the 15-pixel gap between them, and the left margin on both sides.
int FunctionContentWidth(int left, int buttonWidth) { return 2 * left + 2 * buttonWidth + 15; }

stScrollBarsNeeded ScrollBarsNeeded(int panelWidth, int panelHeight, int contentWidth, int contentHeight,
                                    int verticalBarWidth, int horizontalBarHeight) {
  stScrollBarsNeeded needed;
  // The vertical bar is decided first, and the horizontal one allows for its width. A horizontal
  // bar alone makes the height be checked again less its height. With a 300 x 200 panel, 17-pixel
  // bars and 310 x 190 content, vertical is false, horizontal true, then vertical true since 190 >
  // 183.
  needed.vertical = contentHeight > panelHeight;
  needed.horizontal = contentWidth > panelWidth - (needed.vertical ? verticalBarWidth : 0);
  if (needed.horizontal && !needed.vertical)
    needed.vertical = contentHeight > panelHeight - horizontalBarHeight;
  return needed;
}

int NextScrollPosition(ScrollCode code, int position, int minimum, int maximum, int page, int trackPosition) {
  // last is the greatest position that still shows a full page, never below minimum. With minimum
  // 0, maximum 500 and page 100 it is 400, so a line down from 390 stops at 400.
  const int last = std::max(minimum, maximum - page);
  switch (code) {
    case ScrollCode::kLineUp: return std::max(minimum, position - 15);
    case ScrollCode::kLineDown: return std::min(last, position + 15);
    case ScrollCode::kPageUp: return std::max(minimum, position - page);
    case ScrollCode::kPageDown: return std::min(last, position + page);
    // Thumb tracking takes the dragged position as it stands, unclamped.
    case ScrollCode::kThumbTrack: return trackPosition;
    case ScrollCode::kTop: return minimum;
    case ScrollCode::kBottom: return maximum;
    case ScrollCode::kThumbPosition:
    case ScrollCode::kEnd: return position;
  }
  return position;
}
