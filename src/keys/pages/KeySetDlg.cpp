/*
 * Lays out and paints the key-setup strip of a key configuration page. Along the top is a row of
 * controls: LED pin, VSS, mode, touch frequency and diagram preview. Below them are cells showing
 * which pin each key line holds, and for a matrix keypad the row cells and their wiring sit on the
 * left. The hosted key panel is placed under the strip. Pins move by dragging cells, by drops from
 * outside through TakeDroppedPin, or through LoadChipDefaults; drags and drops end in
 * LinesChanged, which compacts the lines, clears the marks and rebuilds the LED pin choices. The
 * flags m_ledByProgram, m_modePromptArmed, m_modeConfirmed, m_repaintOnMode, m_vssPromptArmed and
 * m_vssByDefaults let one handler call another without its prompts, notices or repaint.
 */
#include "keys/pages/KeySetDlg.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/PinParts.h"
#include "core/ProjectFile.h"
#include "keys/KeyChipDefaults.h"
#include "keys/KeyConfigSection.h"
#include "keys/KeyItems.h"
#include "keys/KeySetupModel.h"
#include "keys/pages/FuncDlg.h"
#include "keys/pages/KeyConfigDlg.h"
#include "keys/pages/KeyButton.h"
#include "keys/pages/KeyDlgEx.h"
#include "keys/pages/KeyPanelDrawing.h"
#include "keys/pages/PinPicker.h"
#include "platform/Paths.h"
#include "ui/ImageTipBtn.h"
#include "ui/LUMaskEdit.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellMessages.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr char kClassName[] = "CKeyConfigDlg";
// The dialog's background, COLORREF 0xF9ECE4.
const wxColour kBackground(0xE4, 0xEC, 0xF9);
// Fill of a cell whose line is marked through WM_KEYSET_MARK.
const wxColour kMarked(0xFF, 0xFF, 0x00);
// Pen of the first wiring pass, drawn for every row cell.
const wxColour kGreyWire(0xC0, 0xC0, 0xC0);
// Pen of the second wiring pass, drawn over the grey only for the rows in use.
const wxColour kBlueWire(0x00, 0x00, 0xFF);
// A row cell's top below the baseline, level with its key row's wire.
constexpr int kRowTop = 13;
// The strip along the top: the room between its controls, the diagram
// button's and the mode list's least widths.
constexpr int kStripGap = 10;
constexpr int kLeastButtonWidth = 110;
constexpr int kLeastModeListWidth = 120;

// Walks up from the parent, not the window itself, and returns the nearest ancestor that is the
// page, or nullptr; every caller checks for null.
CKeyConfigDlg* PageOf(wxWindow* window) {
  for (wxWindow* w = window->GetParent(); w; w = w->GetParent())
    if (auto* page = dynamic_cast<CKeyConfigDlg*>(w)) return page;
  return nullptr;
}

// Distance between the left edges of neighbouring cells: a cell and half a cell of gap, so a
// 40-wide cell gives 60, and a 41-wide one 61 by integer division.
int Pitch() { return CKeySetDlg::kCellWidth + CKeySetDlg::kCellWidth / 2; }

}  // namespace

CKeySetDlg::CKeySetDlg(wxWindow* parent, CDocManage& doc)
    : wxPanel(parent, kTemplateId, wxDefaultPosition, wxSize(600, 300), wxFULL_REPAINT_ON_RESIZE),
      m_doc(doc) {
  // The paint background style is what wxAutoBufferedPaintDC in OnPaint needs to draw without
  // flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(kBackground);
  // Controls come before ApplyLanguage, which labels them; m_panel is still null here, so
  // ApplyLanguage skips the panel.
  CreateControls();
  Bind(wxEVT_PAINT, &CKeySetDlg::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CKeySetDlg::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CKeySetDlg::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CKeySetDlg::OnCaptureLost, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Skipped so default sizing still runs; the strip is then laid out for the new width.
    event.Skip();
    LayoutStrip();
  });
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnLedBox(); }, kLedBoxId);
  Bind(
      wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnVssChanged(); }, kVssBoxId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnLedPin(); }, kLedComboId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnModeChanged(); }, kModeComboId);
  Bind(
      wxEVT_CHOICE, [this](wxCommandEvent&) { OnFrequency(); }, kFrequencyComboId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnDiagramPreview(); }, kPreviewId);
  // Shell messages to this page: clear and set marks on cells, and scroll the cells by a signed
  // amount in WParam.
  Bind(WM_KEYSET_CLEAR_MARKS, [this](CShellMessageEvent& event) { OnMark(event, false); });
  Bind(WM_KEYSET_MARK, [this](CShellMessageEvent& event) { OnMark(event, true); });
  Bind(WM_KEYSET_HSCROLL, [this](CShellMessageEvent& event) { OnScroll(event, true); });
  Bind(WM_KEYSET_VSCROLL, [this](CShellMessageEvent& event) { OnScroll(event, false); });
  ApplyLanguage();
}

void CKeySetDlg::CreateControls() {
  m_ledBox = new wxCheckBox(this, kLedBoxId, "LED");
  // Sorted, so the LED pins appear in order whatever order ApplyPinRules appends them; later
  // lookups go by FindString, not by index.
  m_ledCombo = new wxChoice(this, kLedComboId, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
  // The LED pin list stays disabled until the LED box is ticked.
  m_ledCombo->Disable();
  m_vssBox = new wxCheckBox(this, kVssBoxId, "ROW VSS");
  m_modeLabel = new wxStaticText(this, kModeLabelId, wxString());
  m_modeCombo = new wxChoice(this, kModeComboId);
  m_frequencyLabel =
      new wxStaticText(this, kFrequencyLabelId, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  m_frequencyCombo = new wxChoice(this, kFrequencyComboId);
  // Indexes 0 to 2 match the clamp on TouchFrequency in UpdateModeControls.
  for (const char* item : {"1", "2", "3"}) m_frequencyCombo->Append(item);
  // A button given its first text once on the screen measures without its
  // text padding until the toolkit restyles it; the strip sizes it by that measure.
  m_previewButton = new wxButton(this, kPreviewId, GetLangText("IDS_DIAGRAM_PREVIEW"));
  m_tip = CreateUserTipButton(this, kTipId, "IDS_USER_TIPS5");
  // The check boxes take no colour of their own: one would fill their tick's box too and hide the
  // tick. They show the strip's background as the labels do.
  for (wxWindow* label : {static_cast<wxWindow*>(m_modeLabel), static_cast<wxWindow*>(m_frequencyLabel)})
    label->SetBackgroundColour(kBackground);
}

bool CKeySetDlg::IsLcd() const { return IsLcdRemote(m_doc.RemoteType); }
bool CKeySetDlg::IsTouch() const { return IsTouchChip(m_doc.GetMcuName()); }
// Only a stored value of exactly 1 counts as a VSS row.
bool CKeySetDlg::VssRow() const { return m_doc.VssRow == 1; }

// --- Texts and layout.

void CKeySetDlg::ApplyLanguage() {
  m_ledBox->SetLabel(LedPartName(m_doc.RemoteType));
  m_vssBox->SetLabel(IsLcd() ? "VSS" : "ROW VSS");
  m_modeLabel->SetLabel(GetLangText("IDS_SELECT_MODE"));
  // The mode list is rebuilt in the new language but keeps its choice; with nothing chosen (-1),
  // as before the first fill, it falls back to the first mode.
  const int mode = m_modeCombo->GetSelection();
  m_modeCombo->Clear();
  m_modeCombo->Append(GetLangText("IDS_USER_MODE"));
  m_modeCombo->Append(GetLangText("IDS_DEVELOPBOARD_MODE"));
  m_modeCombo->SetSelection(mode < 0 ? 0 : mode);
  m_frequencyLabel->SetLabel(GetLangText("IDS_SET_FREQUENCY"));
  m_previewButton->SetLabel(GetLangText("IDS_DIAGRAM_PREVIEW"));
  // The touch keys' trigger labels and sensitivity box.
  if (m_panel) m_panel->RefreshKeys();
  LayoutStrip();
  Refresh();
}

void CKeySetDlg::LayoutStrip() {
  const wxSize client = GetClientSize();
  // The diagram button and the tip stand at the right; the controls run along
  // the top from the left, each as wide as its text needs.
  const int buttonWidth = std::max(kLeastButtonWidth, m_previewButton->GetBestSize().x);
  // The button ends 30 pixels short of the right edge to leave room for the tip: at a width of 600
  // and a best width of 90, the button is 110 wide and starts at 460.
  const int buttonLeft = client.x - 30 - buttonWidth;
  int x = kStripGap;
  const int y = 6;
  // A hidden control is skipped without moving x, so it leaves no gap; each shown control is
  // centred in a 26-pixel-high band, so a 20-high box sits at y 9.
  auto place = [&](wxWindow* window, int width) {
    if (!window->IsShown()) return;
    const int height = window->GetBestSize().y;
    window->SetSize(wxRect(x, y + (26 - height) / 2, width, height));
    x += width + kStripGap;
  };
  place(m_ledBox, m_ledBox->GetBestSize().x);
  place(m_ledCombo, 80);
  place(m_vssBox, m_vssBox->GetBestSize().x);
  // Runs before the mode label and list are placed so their visibility and width are settled; the
  // room is what lies between the current x and the button.
  PlaceModeControls(buttonLeft - kStripGap - x);
  place(m_modeLabel, m_modeLabel->GetBestSize().x);
  // The list takes the width PlaceModeControls just gave it, not its best size.
  place(m_modeCombo, m_modeCombo->GetSize().x);
  place(m_frequencyLabel, m_frequencyLabel->GetBestSize().x);
  place(m_frequencyCombo, 50);
  m_previewButton->SetSize(wxRect(buttonLeft, y, buttonWidth, 26));
  // The tip is a 20-pixel square 4 pixels from the right edge and centred on the 26-pixel band.
  m_tip->SetSize(wxRect(client.x - 20 - 4, y + 3, 20, 20));
  m_tip->Show();
  if (m_panel) {
    // A matrix keypad leaves kMatrixLeft free on the left for the row cells, and a touch chip's
    // panel starts at kTouchPanelTop; sizes stop at zero when the client is smaller.
    const int left = m_lines.Keypad() == kKeypadMatrix ? kMatrixLeft : 0;
    const int top = IsTouch() ? kTouchPanelTop : kBaseline;
    m_panel->SetSize(wxRect(left, top, std::max(0, client.x - left), std::max(0, client.y - top)));
  }
  Refresh();
}

// The mode list as wide as its longest mode where room allows, else as its
// chosen mode needs; where even that leaves no room for its label, the label
// goes (the list names the modes), and the list takes what room there is.
void CKeySetDlg::PlaceModeControls(int room) {
  if (!m_modeCombo->IsShown()) {
    m_modeLabel->Hide();
    return;
  }
  // every is the width that fits the longest mode; chosen is that width with the longest text
  // swapped for the chosen one. With a best width of 150, a longest text of 110 and a chosen text
  // of 80, every is 150 and chosen is 120.
  const int every = std::max(kLeastModeListWidth, m_modeCombo->GetBestSize().x);
  const int chosen = m_modeCombo->GetBestSize().x - LongestModeWidth() +
                     m_modeCombo->GetTextExtent(m_modeCombo->GetStringSelection()).x;
  const int label = m_modeLabel->GetBestSize().x + kStripGap;
  m_modeLabel->Show(label + chosen <= room);
  // With a label 60 wide and room 300, the label stays and the list gets clamp(240,120,150) = 150.
  // With room 150, 180 no longer fits, so the label goes and the list takes 150. With room 100 it
  // takes 100. Negative room ends at 0.
  const int width = m_modeLabel->IsShown() ? std::clamp(room - label, chosen, every)
                                           : std::clamp(room, std::min(chosen, room), every);
  m_modeCombo->SetSize(wxSize(std::max(width, 0), m_modeCombo->GetSize().y));
}

// Widest text of the mode entries in the list's font; 0 for an empty list.
int CKeySetDlg::LongestModeWidth() const {
  int longest = 0;
  for (const wxString& mode : m_modeCombo->GetStrings())
    longest = std::max(longest, m_modeCombo->GetTextExtent(mode).x);
  return longest;
}

void CKeySetDlg::UpdateModeControls() {
  // The mode list is offered only for a chip that is neither LCD nor touch and that
  // DevBoardModeOffered allows for its package.
  const bool offered =
      !IsLcd() && !IsTouch() && DevBoardModeOffered(true, m_doc.GetPackageName(), m_doc.GetMcuName());
  m_modeCombo->Show(offered);
  m_modeCombo->SetSelection(m_doc.KeyMode == 1 ? 1 : 0);
  const bool matrix = m_lines.Keypad() == kKeypadMatrix;
  // The VSS box is never shown for touch chips; an LCD remote shows it only for keypads that are
  // not a matrix, any other only for a matrix, the same cases OnVssChanged treats as applying.
  m_vssBox->Show(!IsTouch() && (IsLcd() ? !matrix : matrix));
  m_vssBox->SetValue(VssRow());
  m_frequencyLabel->Show(IsTouch());
  m_frequencyCombo->Show(IsTouch());
  m_frequencyCombo->SetSelection(std::clamp(m_doc.TouchFrequency, 0, 2));
  LayoutStrip();
}

// Only a CKeyDlgEx is hosted; any other panel leaves m_panel null and returns false.
bool CKeySetDlg::HostKeyPanel(IKeyPanel* panel) {
  m_panel = dynamic_cast<CKeyDlgEx*>(panel);
  if (!m_panel) return false;
  m_panel->Reparent(this);
  m_panel->SetKeyCellRect(wxRect(0, 0, kCellWidth, kCellHeight));
  m_panel->Show();
  LayoutStrip();
  return true;
}

void CKeySetDlg::SetupKeypad(int keypad, int lineLimit) {
  m_lines.Setup(keypad, lineLimit);
  m_marks.assign(m_lines.LineCount(), false);
  m_shiftX = m_shiftY = 0;
  m_touchKeysInUse = 0;
  // Counts the touch keys the document marks in use as nonzero entries; OnTouchChoice keeps the
  // count after this.
  for (int i = 0; i < kTouchKeyCount; ++i) m_touchKeysInUse += m_doc.TouchKey[i] != 0;
  // The mode controls are updated before ApplyLanguage, so its layout sees the controls that are
  // now shown.
  UpdateModeControls();
  ApplyLanguage();
}

void CKeySetDlg::ClearView() {
  // Empties the lines but keeps the keypad kind and line limit.
  m_lines.Setup(m_lines.Keypad(), m_lines.LineLimit());
  m_marks.assign(m_lines.LineCount(), false);
  m_shiftX = m_shiftY = 0;
  m_dragLine = -1;
  // The LED controls are reset with m_ledByProgram raised, then all prompt flags return to their
  // armed defaults.
  m_ledByProgram = true;
  m_ledBox->SetValue(false);
  m_ledCombo->Clear();
  m_ledCombo->Disable();
  m_ledByProgram = false;
  m_modePromptArmed = true;
  m_modeConfirmed = false;
  m_repaintOnMode = true;
  m_vssPromptArmed = true;
  m_vssByDefaults = false;
  m_touchKeysInUse = 0;
  Refresh();
}

// --- Cells.

wxRect CKeySetDlg::LineRect(int line) const {
  // An empty rectangle means no cell: touch chips draw none, and indexes outside the lines have
  // none.
  if (IsTouch() || line < 0 || line >= m_lines.LineCount()) return wxRect();
  const int w = kCellWidth, h = kCellHeight;
  if (m_lines.Keypad() != kKeypadMatrix) return wxRect(15 + line * Pitch() + m_shiftX, kBaseline - h, w, h);
  if (!m_lines.IsRowLine(line))
    return wxRect(kMatrixLeft + 15 + line * Pitch() + m_shiftX, kBaseline - h, w, h);
  // Row cells stack downwards left of kMatrixLeft; with a VSS row each moves down one place, so
  // the first row slot holds the VSS label drawn by OnPaint.
  const int row = line - m_lines.FirstRowLine() + (VssRow() ? 1 : 0);
  return wxRect(kMatrixLeft - w - 15, kBaseline + kRowTop + row * kRowPitch + m_shiftY, w, h);
}

wxRect CKeySetDlg::LabelRect(int line) const {
  const wxRect cell = LineRect(line);
  if (cell.IsEmpty()) return cell;
  // A row cell's label sits to its left, one cell wide and 5 pixels away. A column cell's label is
  // above it, 10 pixels wider on each side, in a 32-high band starting 55 above the baseline.
  if (m_lines.IsRowLine(line)) return wxRect(cell.x - kCellWidth - 5, cell.y, kCellWidth, cell.height);
  return wxRect(cell.x - 10, kBaseline - 55, cell.width + 20, 32);
}

int CKeySetDlg::LineAt(const wxPoint& client) const {
  for (int line = 0; line < m_lines.LineCount(); ++line) {
    const wxRect rect = LineRect(line);
    // A cell scrolled under the strip's edges is not there.
    if (m_lines.Keypad() == kKeypadMatrix && !m_lines.IsRowLine(line) && rect.x < kMatrixLeft) continue;
    if (m_lines.IsRowLine(line) && rect.y < kBaseline) continue;
    if (rect.Contains(client)) return line;
  }
  return -1;
}

// Tells which part of a matrix a point belongs to. Above the baseline it is the columns from 15
// pixels left of kMatrixLeft. Below it, left of kMatrixLeft is rows. Otherwise a diagonal from the
// matrix corner splits them: 30 below and 50 right is a column, 50 below and 30 right is a row.
// Other keypads take every point as a column.
bool CKeySetDlg::InColumnZone(const wxPoint& p) const {
  if (m_lines.Keypad() != kKeypadMatrix) return true;
  if (p.y < kBaseline) return p.x >= kMatrixLeft - 15;
  if (p.x < kMatrixLeft) return false;
  return p.y - kBaseline < p.x - kMatrixLeft;
}

bool CKeySetDlg::IsMarked(int line) const {
  return line >= 0 && line < static_cast<int>(m_marks.size()) && m_marks[line];
}

void CKeySetDlg::RefreshLines() {
  // Marks are reset only when the line count differs, and then all are cleared.
  if (static_cast<int>(m_marks.size()) != m_lines.LineCount()) m_marks.assign(m_lines.LineCount(), false);
  Refresh();
}

void CKeySetDlg::ClearKeyMarks() {
  std::fill(m_marks.begin(), m_marks.end(), false);
  Refresh();
}

void CKeySetDlg::OnMark(CShellMessageEvent& event, bool mark) {
  if (!mark) {
    ClearKeyMarks();
  } else {
    // The line comes in LParam; an index outside the marks is ignored, but the cells still repaint
    // and the message still answers 1.
    const int line = static_cast<int>(event.LParam());
    if (line >= 0 && line < static_cast<int>(m_marks.size())) m_marks[line] = true;
    Refresh();
  }
  event.SetResult(1);
}

void CKeySetDlg::OnScroll(CShellMessageEvent& event, bool horizontal) {
  if (horizontal)
    m_shiftX += static_cast<int>(event.WParam());
  else if (m_lines.Keypad() == kKeypadMatrix)
    m_shiftY += static_cast<int>(event.WParam());
  Refresh();
  Update();
  event.SetResult(1);
}

// --- Painting.

void CKeySetDlg::DrawBackgroundUnder(wxDC& dc, const wxRect& rect) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kBackground));
  // Fills a rect-sized area from the DC's origin, not at the rectangle's own position.
  dc.DrawRectangle(0, 0, rect.width, rect.height);
}

void CKeySetDlg::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(kBackground));
  dc.Clear();
  // A touch chip draws no cells; its strip shows only the background and controls.
  if (IsTouch()) return;
  dc.SetFont(GetFont());
  const bool matrix = m_lines.Keypad() == kKeypadMatrix;
  // Wiring is drawn before the clip is set; its own baseline test keeps it below the strip.
  if (matrix) DrawRowWiring(dc);
  // Clips from 60 above the baseline, which still takes in the column labels starting 55 above it.
  dc.SetClippingRegion(wxRect(0, kBaseline - 60, GetClientSize().x, GetClientSize().y));
  for (int line = 0; line < m_lines.LineCount(); ++line) {
    const wxRect cell = LineRect(line);
    if (matrix && !m_lines.IsRowLine(line) && cell.x < kMatrixLeft) continue;
    if (m_lines.IsRowLine(line) && cell.y < kBaseline) continue;
    dc.SetTextForeground(*wxBLACK);
    dc.DrawLabel(KeyLineLabel(m_lines, line), LabelRect(line),
                 m_lines.IsRowLine(line) ? wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL : wxALIGN_CENTER);
    dc.SetPen(wxPen(wxColour(0x70, 0x80, 0x90)));
    dc.SetBrush(wxBrush(IsMarked(line) ? kMarked : *wxWHITE));
    dc.DrawRectangle(cell);
    dc.DrawLabel(m_lines.PinAt(line), cell, wxALIGN_CENTER);
  }
  if (matrix && VssRow()) {
    const int y = kBaseline + kRowTop + m_shiftY;
    if (y >= kBaseline)
      dc.DrawLabel("VSS", wxRect(kMatrixLeft - 2 * kCellWidth - 20, y, kCellWidth, kCellHeight),
                   wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
  }
}

// The row wires from the row cells to the key panel: grey for every row
// cell, blue over the rows in use, and the ground symbol of the VSS row.
void CKeySetDlg::DrawRowWiring(wxDC& dc) {
  const int x1 = kMatrixLeft - 15, x2 = kMatrixLeft;
  // first is the vertical centre of the first row cell's slot, scrolled with the rows.
  const int first = kBaseline + kRowTop + kCellHeight / 2 + m_shiftY;
  const int rowCells = m_lines.LineCount() - m_lines.FirstRowLine() + (VssRow() ? 1 : 0);
  const stKeyLineCounts counts = m_lines.CountsInUse();
  const int rowsInUse = counts.rows + (VssRow() ? 1 : 0);
  // Pass 0 draws grey for every row cell and pass 1 blue over those in use, each counting the VSS
  // row: with 4 row lines, 2 in use and VSS on, 5 wires are grey and 3 of them blue.
  for (int pass = 0; pass < 2; ++pass) {
    dc.SetPen(wxPen(pass == 0 ? kGreyWire : kBlueWire));
    const int rows = pass == 0 ? rowCells : rowsInUse;
    for (int i = 0; i < rows; ++i) {
      const int y = first + kRowPitch * i;
      // Wires scrolled to or above the baseline are skipped.
      if (y > kBaseline) dc.DrawLine(x1, y, x2, y);
    }
    if (pass == 1 && VssRow() && first > kBaseline) {
      // The VSS wire drops 15 pixels from the first row's wire to the ground symbol, only while
      // that wire is below the baseline.
      dc.DrawLine(x1, first, x1, first + 15);
      DrawGround(dc, x1, first + 15);
    }
  }
}

void CKeySetDlg::DrawGround(wxDC& dc, int x, int y) {
  // Three bars 5 pixels apart, with half-widths 10, 7 and 3; the +1 keeps each bar even, since
  // DrawLine leaves out its end point.
  for (const auto& [half, dy] : {std::make_pair(10, 0), std::make_pair(7, 5), std::make_pair(3, 10)})
    dc.DrawLine(x - half, y + dy, x + half + 1, y + dy);
}

// --- Pins.

void CKeySetDlg::FreePin(const wxString& pin) {
  if (pin.empty()) return;
  // Empty pins are ignored; any other goes to the m_pinFreed callback when one is set.
  if (m_pinFreed) m_pinFreed(pin);
}

void CKeySetDlg::TakePin(const wxString& pin) {
  // Sets the pin's state to false in the page's pin picker; nothing happens without a page.
  if (CKeyConfigDlg* page = PageOf(this)) page->GetPinPicker()->SetPinState(pin, false);
}

void CKeySetDlg::LinesChanged() {
  // Order matters: marks refer to line indexes that compacting may shift, and the LED pin choices
  // depend on the pins now in use.
  CompactKeyLines(m_lines);
  ClearKeyMarks();
  if (m_linesChanged) m_linesChanged();
  ApplyPinRules(false);
  Refresh();
}

bool CKeySetDlg::TakeDroppedPin(const wxPoint& screenPoint, const wxString& pin) {
  // A touch chip takes no pins here, and a pin already on a line is refused.
  if (pin.empty() || IsTouch() || m_lines.UsesPin(pin)) return false;
  const wxPoint client = ScreenToClient(screenPoint);
  // Passes true when the drop point lies in the row zone, so the pin goes to the first free line
  // of the part it was dropped on; with none free the drop is refused.
  const int line = FirstFreeKeyLine(m_lines, !InColumnZone(client));
  if (line < 0) return false;
  m_lines.PutPin(line, pin);
  LinesChanged();
  return true;
}

void CKeySetDlg::OnLeftDown(wxMouseEvent& event) {
  // Skipped so default handling still runs. Only a cell that holds a pin starts a drag, and the
  // capture keeps the release coming here even outside the panel.
  event.Skip();
  const int line = LineAt(event.GetPosition());
  if (line < 0 || m_lines.PinAt(line).empty()) return;
  m_dragLine = line;
  SetCursor(wxCursor(wxCURSOR_HAND));
  CaptureMouse();
}

void CKeySetDlg::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  // A click on the strip ends the typing of a key's code: the code is taken.
  if (!IsLcd() && m_panel && m_panel->GetCodeEditor()) {
    CLUMaskEdit* editor = m_panel->GetCodeEditor();
    SendUiMessage(m_panel, WM_EDIT_CHANGED, editor, editor->CheckRange() ? 1 : 0, nullptr);
  }
  if (m_dragLine < 0) return;
  const int from = m_dragLine;
  m_dragLine = -1;
  if (HasCapture()) ReleaseMouse();
  SetCursor(wxNullCursor);
  // OnPinDropped works in screen coordinates, so the release point is converted back.
  OnPinDropped(ClientToScreen(event.GetPosition()), from);
}

void CKeySetDlg::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // A lost capture ends the drag without a drop.
  m_dragLine = -1;
  SetCursor(wxNullCursor);
}

void CKeySetDlg::OnPinDropped(const wxPoint& screenPoint, int fromLine) {
  const wxString pin = m_lines.PinAt(fromLine);
  if (pin.empty()) return;
  const int target = LineAt(ScreenToClient(screenPoint));
  // Dropping a cell on itself does nothing.
  if (target == fromLine) return;
  if (target >= 0) {
    const wxString previous = m_lines.PinAt(target);
    // The dev-board guard may ask first; on cancel nothing moves.
    if (!ConfirmDefaultChange(true, false, false)) return;
    m_lines.PutPin(fromLine, wxString());
    m_lines.PutPin(target, pin);
    // The pin the cell held goes back to the picker.
    FreePin(previous);
  } else {
    // Dropping outside every cell removes the pin. On a guarded dev board, OK switches to the user
    // mode with the prompt disarmed and confirmed, so OnModeChanged does not ask a second time.
    if (DevBoardGuardApplies(m_doc.KeyMode, m_doc.GetPackageName(), !IsLcd())) {
      if (LangMessageBox("IDS_CHANGE_DEFAULT", kNoticeOkCancel) != kNoticeAnswerOk) return;
      m_modePromptArmed = false;
      m_modeConfirmed = true;
      m_modeCombo->SetSelection(0);
      OnModeChanged();
    }
    m_lines.PutPin(fromLine, wxString());
    FreePin(pin);
  }
  LinesChanged();
}

void CKeySetDlg::OnPinChanged(const wxString& pin, long value) {
  // A value of 0 means the pin was released elsewhere; lines are compacted only when a line held
  // it, with no LinesChanged notice.
  if (value == 0 && m_lines.RemovePin(pin)) {
    CompactKeyLines(m_lines);
    Refresh();
  }
}

wxString CKeySetDlg::PinListText() { return FormatSetupPinList(m_lines); }

void CKeySetDlg::SyncPanelCounts() {
  if (m_panel) m_panel->SetKeyLinesInUse(m_lines.CountsInUse());
}

// --- Persistence.

bool CKeySetDlg::WriteKeys(const CProjectFile& file) {
  // A touch chip stores only its LED setting.
  if (IsTouch()) return WriteLedSettingKey(file, LedSetting());
  stKeyLineCounts counts = m_lines.CountsInUse();
  // Only a matrix counts the VSS row as one more row.
  if (m_lines.Keypad() == kKeypadMatrix && VssRow()) ++counts.rows;
  return WriteKeyLineKeys(file, m_lines.Keypad(), counts, FormatSetupPinList(m_lines), LedSetting());
}

wxString CKeySetDlg::LedPin() const {
  // Empty unless the LED box is ticked and a pin is chosen.
  if (!m_ledBox->GetValue()) return wxString();
  const int index = m_ledCombo->GetSelection();
  return index < 0 ? wxString() : m_ledCombo->GetString(index);
}

stKeyLedChoice CKeySetDlg::LedChoice() const {
  stKeyLedChoice choice;
  // The three box states map to 1 checked, 2 undetermined and 0 otherwise; the pin is reported
  // even when the box is unticked.
  switch (m_ledBox->Get3StateValue()) {
    case wxCHK_CHECKED: choice.check = 1; break;
    case wxCHK_UNDETERMINED: choice.check = 2; break;
    default: choice.check = 0; break;
  }
  const int index = m_ledCombo->GetSelection();
  if (index >= 0) choice.pin = m_ledCombo->GetString(index);
  return choice;
}

// With no panel there is nothing to check, so it passes.
bool CKeySetDlg::CheckTouchKeys() { return !m_panel || m_panel->CheckTouchKeys(); }

void CKeySetDlg::ApplyLedSetting(const wxString& setting) {
  // m_ledByProgram keeps ApplyPinRules from showing its notice. The choices are rebuilt first so
  // the setting can be found among them.
  m_ledByProgram = true;
  ApplyPinRules(false);
  m_ledBox->SetValue(!setting.empty());
  m_ledCombo->Enable(!setting.empty());
  // A setting not among the choices finds nothing, leaving no pin chosen, and an empty LED pin is
  // then written.
  m_ledCombo->SetSelection(setting.empty() ? wxNOT_FOUND : m_ledCombo->FindString(setting, true));
  m_ledByProgram = false;
  WriteSectionField(m_doc, &KeysSection::ledPin, LedPin());
  m_doc.LedSetting = LedPin();
}

void CKeySetDlg::LoadKeyCodes(const CProjectFile& file, bool reselect) {
  if (!m_panel) return;
  // A plain load unless reselecting on an LCD remote whose panel is not a touch panel.
  if (!reselect || !IsLcd() || m_panel->IsTouch()) {
    m_panel->LoadKeys(file);
    return;
  }
  // Each key's stored actions, or the function its reference names.
  const std::vector<int> cells = m_panel->Shape().ActiveCells();
  const int count = static_cast<int>(cells.size());
  const std::vector<wxString> lists = ReadKeyActionItems(file, count);
  const std::vector<stKeyActionItem> indexes = ReadKeyActionIndexes(file, count);
  CKeyConfigDlg* page = PageOf(this);
  // The loop stops at the shortest of the cells, lists and references.
  for (int i = 0; i < count && i < static_cast<int>(lists.size()) && i < static_cast<int>(indexes.size());
       ++i) {
    int row = 0, column = 0;
    m_panel->Shape().CellAt(cells[i], row, column);
    const int position = KeyPosition(column, row);
    wxString actions = lists[i];
    if (actions.empty()) {
      const stKeyActionItem& ref = indexes[i];
      // A key with neither a function index nor a user function number is skipped; an index names
      // a function from list 0, a number one from list 1.
      if (ref.functionIndex < 0 && ref.userFunctionNumber < 0) continue;
      if (page && page->GetFuncPanel())
        actions = ref.functionIndex >= 0 ? page->GetFuncPanel()->GetFunctionName(0, ref.functionIndex)
                                         : page->GetFuncPanel()->GetFunctionName(1, ref.userFunctionNumber);
    }
    // Every slot puts the function on this key, the two-key slots too: a
    // function is on one key for every action its mode allows, and a two-key
    // selection would take the key's index from the position's row alone.
    const std::vector<wxString> names = SplitKeyFields(actions, ';');
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      if (names[slot].empty()) continue;
      CShellMessageEvent select = KeySetSelectMessage({position, 0, false, names[slot]});
      // Each non-empty name goes to the page as a select message for this key's position, handled
      // at once.
      if (page) page->GetEventHandler()->ProcessEvent(select);
    }
  }
}

// --- The chip's rules.

void CKeySetDlg::ApplyPinRules(bool packageChanged) {
  CKeyConfigDlg* page = PageOf(this);
  if (!page) return;
  // The chosen pin is remembered before the list is cleared, so ReselectLedPin can keep it.
  const wxString previous =
      m_ledCombo->GetSelection() < 0 ? wxString() : m_ledCombo->GetString(m_ledCombo->GetSelection());
  const std::vector<stPinPart>& held = page->GetHeldPins();
  // Choices come from the package's pins, less those on key lines, shaped by the held pins and by
  // whether the keypad is neither LCD nor a matrix.
  const std::vector<wxString> choices =
      LedPinChoices(page->GetPinPicker()->Model().GetPackagePins(m_doc.GetPackageName()), m_lines.PinsInUse(),
                    !IsLcd() && m_lines.Keypad() != kKeypadMatrix, held);
  m_ledCombo->Clear();
  for (const wxString& pin : choices) m_ledCombo->Append(pin);
  const stLedReselect reselect = ReselectLedPin(choices, previous, m_ledBox->GetValue(), packageChanged,
                                                IsLcd(), FindPinPart(held, previous));
  m_ledCombo->SetSelection(reselect.selected.empty() ? wxNOT_FOUND
                                                     : m_ledCombo->FindString(reselect.selected, true));
  // The LED is off, its pin cleared, before the notice says so.
  if (reselect.switchOff) SwitchLedOff();
  if (reselect.clearLedPin) {
    WriteSectionField(m_doc, &KeysSection::ledPin, wxString());
    m_doc.LedSetting.clear();
  }
  // The notice is held back while a change comes from the program, as in ApplyLedSetting and
  // LoadChipDefaults.
  if (!reselect.messageKey.empty() && !m_ledByProgram) {
    LangMessageBoxArgs(
        "", kNoticeOk, reselect.messageKey,
        std::vector<platform::FormatArg>(reselect.messageArgs.begin(), reselect.messageArgs.end()));
  }
}

void CKeySetDlg::SwitchLedOff() {
  // Sets the controls directly; the stored LED pin is cleared by the caller through clearLedPin.
  m_ledBox->SetValue(false);
  m_ledCombo->SetSelection(wxNOT_FOUND);
  m_ledCombo->Enable(false);
}

void CKeySetDlg::LoadChipDefaults() {
  CKeyConfigDlg* page = PageOf(this);
  if (!page || IsTouch()) return;
  // The chip's defaults are read from an ini file named after the MCU in the framework's chip
  // folder, found without regard to case.
  const wxString chipIni = platform::FindPathNoCase(
      platform::JoinPath(g_App.GetIcFolder(FrameworkKindOf(m_doc.RemoteType)), m_doc.GetMcuName() + ".ini"));
  const bool matrix = m_lines.Keypad() == kKeypadMatrix;
  // For a matrix, the lines from LineLimit on are passed as the row part; other keypads pass no
  // rows.
  const int first = matrix ? m_lines.LineLimit() : m_lines.LineCount();
  const stChipKeyDefaults defaults = ReadChipKeyDefaults(chipIni, m_doc.GetPackageName(), matrix, first,
                                                         matrix ? m_lines.LineCount() - first : 0);
  // Every pin now on a line is freed before the lines are emptied and filled from the defaults.
  for (const wxString& pin : m_lines.PinsInUse()) FreePin(pin);
  m_lines.Setup(m_lines.Keypad(), m_lines.LineLimit());
  // The row count includes the VSS row: a board that wires a row to VSS has
  // one pinned row fewer, and only the rows in use take pins.
  const int pinnedRows = defaults.rowPins - (defaults.rowVss ? 1 : 0);
  for (int line = 0; line < m_lines.LineCount() && line < static_cast<int>(defaults.cellPins.size());
       ++line) {
    if (defaults.cellPins[line].empty()) continue;
    if (m_lines.IsRowLine(line) && line - m_lines.FirstRowLine() >= pinnedRows) continue;
    m_lines.PutPin(line, defaults.cellPins[line]);
    TakePin(defaults.cellPins[line]);
  }
  CompactKeyLines(m_lines);
  // The LED of the board; its pin is chosen once the choices are rebuilt.
  m_ledByProgram = true;
  // m_ledByProgram stays raised until the end, so no notice or modified mark comes from these
  // steps.
  m_ledBox->SetValue(defaults.ledEnabled);
  m_ledCombo->Enable(defaults.ledEnabled);
  m_ledCombo->SetSelection(wxNOT_FOUND);
  WriteSectionField(m_doc, &KeysSection::ledPin, wxString());
  // ROW VSS as the board wires it; the pins already say the row counts.
  if (defaults.rowVss != VssRow()) {
    m_vssBox->SetValue(defaults.rowVss);
    // m_vssByDefaults and the disarmed prompt let OnVssChanged skip both of its questions; it runs
    // only where a VSS row applies.
    m_vssByDefaults = true;
    m_vssPromptArmed = false;
    if (matrix || IsLcd()) OnVssChanged();
    m_vssByDefaults = false;
  }
  if (m_linesChanged) m_linesChanged();
  SendShellMessage(page, WM_KEY_LIST_CHANGED);
  // The LED choices are rebuilt for the new pins before the board's LED pin is looked up; a pin
  // not offered leaves nothing chosen.
  ApplyPinRules(false);
  if (defaults.ledEnabled) {
    const int index = m_ledCombo->FindString(defaults.ledPin, true);
    m_ledCombo->SetSelection(index);
    WriteSectionField(m_doc, &KeysSection::ledPin, LedPin());
  }
  m_ledByProgram = false;
  Refresh();
}

bool CKeySetDlg::ConfirmDefaultChange(bool askDefault, bool repaint, bool askPackage) {
  // Returns true at once unless the dev-board guard applies to this mode and package.
  if (!DevBoardGuardApplies(m_doc.KeyMode, m_doc.GetPackageName(), !IsLcd())) return true;
  if (askPackage && LangMessageBox("IDS_CHANGE_PACK", kNoticeOkCancel) != kNoticeAnswerOk) return false;
  // Cancelling the default change re-arms the mode prompt; cancelling the package question leaves
  // it as it was.
  if (askDefault && LangMessageBox("IDS_CHANGE_DEFAULT", kNoticeOkCancel) != kNoticeAnswerOk) {
    m_modePromptArmed = true;
    return false;
  }
  // The switch to the user mode is confirmed, so OnModeChanged asks nothing; repaint decides
  // whether the panel is repainted for this one change.
  m_modePromptArmed = askDefault;
  m_repaintOnMode = repaint;
  m_modeConfirmed = true;
  m_modeCombo->SetSelection(0);
  OnModeChanged();
  return true;
}

// --- Handlers.

void CKeySetDlg::OnModeChanged() {
  const int mode = m_modeCombo->GetSelection();
  // Nothing happens with no choice or with the stored mode already chosen.
  if (mode < 0 || mode == m_doc.KeyMode) return;
  if (m_modePromptArmed && !m_modeConfirmed &&
      LangMessageBox("IDS_CHANGE_MODE", kNoticeOkCancel) != kNoticeAnswerOk) {
    // On cancel the list goes back to the stored mode.
    m_modeCombo->SetSelection(m_doc.KeyMode == 1 ? 1 : 0);
    return;
  }
  m_modePromptArmed = true;
  m_modeConfirmed = false;
  // Any mode change empties the panel's key slots.
  if (m_panel) m_panel->ClearKeySlots();
  if (mode == 1) {
    if (CKeyConfigDlg* page = PageOf(this)) SendShellMessage(page, WM_KEYCFG_DRIVER_MODE);
    // The second mode needs the VSS box ticked; it is ticked without a prompt, and the line change
    // runs only for a matrix.
    if (!m_vssBox->GetValue()) {
      m_vssBox->SetValue(true);
      m_vssPromptArmed = false;
      if (m_lines.Keypad() == kKeypadMatrix) OnVssChanged();
    }
  }
  m_doc.KeyMode = mode;
  if (m_repaintOnMode && m_panel) m_panel->Refresh();
  // Repaint suppression lasts for one change only.
  m_repaintOnMode = true;
  if (m_linesChanged) m_linesChanged();
}

void CKeySetDlg::OnVssChanged() {
  const bool ticked = m_vssBox->GetValue();
  const bool matrix = m_lines.Keypad() == kKeypadMatrix;
  // A VSS row applies to an LCD remote only for a keypad that is not a matrix, and to others only
  // for a matrix.
  const bool applies = IsLcd() ? !matrix : matrix;
  // Codes on the first row would move, an LCD keypad's functions on the VSS
  // line's keys go back to the function list: ask first.
  if (applies && m_vssPromptArmed && VssRow() && m_panel && !m_vssByDefaults) {
    // The question is asked only while the stored VSS row is on; it looks for codes in the first
    // row's slots, one per column or IO line in use.
    const int columns = matrix ? m_lines.CountsInUse().columns : m_lines.CountsInUse().io;
    bool coded = false;
    for (int slot = 0; slot < columns; ++slot) coded |= m_panel->Slots().Get(slot) != kNoKeyCode;
    const bool functions = IsLcd() && m_panel->RowHoldsFunctions(0);
    if ((coded || functions) && LangMessageBox(functions ? "IDS_CHANGE_VSS_FUNCTIONS" : "IDS_CHANGE_VSS",
                                               kNoticeOkCancel) != kNoticeAnswerOk) {
      m_vssBox->SetValue(!ticked);
      return;
    }
  }
  // The dev-board guard may still cancel; either cancel puts the box back.
  if (!m_vssByDefaults && !ConfirmDefaultChange(true, false, false)) {
    m_vssBox->SetValue(!ticked);
    return;
  }
  m_doc.VssRow = applies && ticked ? 1 : 0;
  m_vssPromptArmed = true;
  if (m_panel) {
    // The panel rebuilds for the VSS row; its codes or functions move with their keys.
    const stKeyLineCounts counts = m_lines.CountsInUse();
    m_panel->ShiftForVssLine(
        VssRow(), [&] { m_panel->SetupKeys(m_lines.Keypad(), m_lines.LineLimit(), counts, false); });
    SyncPanelCounts();
  }
  m_vssByDefaults = false;
  if (m_linesChanged) m_linesChanged();
  Refresh();
}

void CKeySetDlg::OnLedBox() {
  const bool ticked = m_ledBox->GetValue();
  // A user tick or untick passes the dev-board guard with the panel repainted; a change from the
  // program skips it.
  if (!m_ledByProgram && !ConfirmDefaultChange(true, true, false)) {
    m_ledBox->SetValue(!ticked);
    return;
  }
  m_ledCombo->Enable(ticked);
  // Unticking clears the stored LED pin in the section and in the document.
  if (!ticked) {
    m_ledCombo->SetSelection(wxNOT_FOUND);
    WriteSectionField(m_doc, &KeysSection::ledPin, wxString());
    m_doc.LedSetting.clear();
  }
  if (CKeyConfigDlg* page = PageOf(this)) {
    SendShellMessage(page, WM_KEYCFG_REFRESH);
    // Only a user change marks the page modified.
    if (!m_ledByProgram) page->MarkModified();
  }
}

void CKeySetDlg::OnLedPin() {
  // LedPin is empty when the box is unticked or no pin is chosen, so that clears the stored pin.
  WriteSectionField(m_doc, &KeysSection::ledPin, LedPin());
  m_doc.LedSetting = LedPin();
  if (CKeyConfigDlg* page = PageOf(this)) {
    SendShellMessage(page, WM_KEYCFG_REFRESH);
    page->MarkModified();
  }
}

void CKeySetDlg::OnFrequency() {
  // With no choice, -1 is stored as 0.
  m_doc.TouchFrequency = std::max(0, m_frequencyCombo->GetSelection());
  if (CKeyConfigDlg* page = PageOf(this)) page->MarkModified();
}

void CKeySetDlg::OnTouchChoice(long, long state) {
  // A nonzero state adds one key and zero removes one, held between 0 and kTouchKeyCount; the
  // first argument is not used.
  m_touchKeysInUse = std::clamp(m_touchKeysInUse + (state ? 1 : -1), 0, kTouchKeyCount);
}
