// The page's controls, the page protocol, the project sections and Next's
// generation.
#include "lcd/pages/LCDConfigDlg.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/UserIni.h"
#include "lcd/LcdGeneration.h"
#include "lcd/LcdSections.h"
#include "lcd/pages/ElementDlg.h"
#include "lcd/pages/LCDGrid.h"
#include "lcd/pages/LCDUDFuncDlg.h"
#include "lcd/pages/LEDElementDlg.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ui/OneTimeGuide.h"
#include "ui/ImageTipBtn.h"
#include "ui/PNGShow.h"
#include "ui/PageButtons.h"
#include "ui/UiMessages.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"

#include <wx/button.h>
#include <wx/stattext.h>

// Registers the class with wxWidgets' run-time type information.
wxIMPLEMENT_ABSTRACT_CLASS(CLCDConfigDlg, CSubBaseDlg);

namespace {

constexpr char kClassName[] = "CLCDConfigDlg";
// The blink runs 10 ticks 100 ms apart, so flagged buttons flash for about one second.
constexpr int kBlinkPeriodMs = 100;
constexpr int kBlinkTicks = 10;

}  // namespace

// The clock display counts as on whenever the document's ClockShow is nonzero.
bool CLCDConfigDlg::CServices::IsTimeShowEnabled() { return m_doc.OtherSettings.ClockShow != 0; }

// m_model is constructed before m_services, which holds a reference to it.
CLCDConfigDlg::CLCDConfigDlg(wxWindow* parent, CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent),
      m_doc(doc),
      m_model(),
      m_services(m_model, doc),
      m_blink(this, kBlinkTimer) {
  // With the paint style, the OnPaint handler must draw the whole background.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  CreateControls();
  BindEvents();
  // The same pointer is cleared in the destructor, so the function buttons keep no pointer to a
  // destroyed page.
  SetFuncBtnServicePart(FuncBtnServicePart::kLcd, &m_services);
  ApplyLanguage();
  InitLayout(LayoutFile("LCDConfigPage.ini"), LayoutPrefix("A"));
}

CLCDConfigDlg::~CLCDConfigDlg() {
  // The timer is stopped before the members its handler uses are destroyed.
  m_blink.Stop();
  ClearFuncBtnServicePart(FuncBtnServicePart::kLcd, &m_services);
}

void CLCDConfigDlg::CreateControls() {
  m_grid = new CLCDGrid(this, m_model);
  // Height is the grid's rows times the cell height; the width holds until layout sizes the grid.
  m_grid->SetSize(0, 0, 400, CLCDGrid::kHeightInCells * lcd::kCellHeight);
  m_grid->onChanged = [this] { ReportChange(); };
  m_elements = new CElementDlg(this, m_doc);
  m_userPanel = new CLCDUDFuncDlg(this, m_model);
  m_userPanel->SetDropTarget(m_grid);
  m_baseCaption = new wxStaticText(this, kBaseCaption, wxString());
  m_userCaption = new wxStaticText(this, kUserCaption, wxString());
  m_ledTitle = new wxStaticText(this, kLedTitle, wxString());
  m_segCount = new wxStaticText(this, kSegCount, wxString());
  m_openLabel = new wxStaticText(this, kOpenLabel, wxString());
  m_closeLabel = new wxStaticText(this, kCloseLabel, wxString());
  m_switch = new CPNGShow(this, kSwitchPicture);
  // The images are added in this order, so image 0 is the closed switch and image 1 the open one.
  for (const char* name : {"Switch_Close.png", "Switch_Open.png"}) {
    const wxString path = platform::FindPathNoCase(platform::JoinPath(g_App.imageFolder, name));
    // A picture that fails to load is reported, and the page is still built.
    if (!m_switch->AddImage(path)) LangMessageBox("", kNoticeOk, "IDS_LCD_PICTURE_FAILED", path);
  }
  m_tips = CreateUserTipButton(this, kTips, "IDS_USER_TIPS11", 0);
  new wxButton(this, kBack, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kNext, wxString(), wxDefaultPosition, kPageButtonSize);
  new wxButton(this, kCancel, wxString(), wxDefaultPosition, kPageButtonSize);
}

void CLCDConfigDlg::BindEvents() {
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // Going back re-arms the guide prompt, so it can show again when this page is shown later.
        StopBlinking();
        ArmGuidePrompt(GuidePrompt::kLcdPage);
        RequestPreviousPage(1, 0);
      },
      kBack);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNext);
  BindCloseButton(kCancel);
  Bind(WM_LCD_PIN_PICK, &CLCDConfigDlg::OnPinPick, this);
  Bind(WM_LCD_CELL_SET, &CLCDConfigDlg::OnCellSet, this);
  Bind(WM_LCD_SWITCH_F, &CLCDConfigDlg::OnSwitchF, this);
  Bind(WM_LCD_CONFIG_FUNC, &CLCDConfigDlg::OnConfigFunc, this);
  Bind(WM_GLOBAL_SEL_TEXT, &CLCDConfigDlg::OnGlobalSelText, this);
  Bind(WM_LED_ELEMENT, &CLCDConfigDlg::OnLedElement, this);
  Bind(WM_LCD_ELEMENT_LIST, [this](CShellMessageEvent& event) {
    // Without a list nothing is dropped, but the panels still refresh and the message is
    // acknowledged.
    if (const std::vector<wxString>* names = LcdElementListOf(event)) m_model.DropPins(*names);
    RefreshGridAndPanels();
    event.SetResult(1);
  });
  Bind(WM_LCD_PIN_TABLE, [this](CShellMessageEvent& event) {
    const stLcdPinTable entry = LcdPinTableOf(event);
    // Entries without a name are ignored.
    if (entry.name) m_model.SetPinIndex(*entry.name, entry.pin);
    event.SetResult(1);
  });
  Bind(WM_LCD_REFRESH, [this](CShellMessageEvent& event) {
    // Repeats the page-shown steps, then the check and generation; the result is 1 even when the
    // check fails.
    OnPageShown();
    CheckAndApply();
    event.SetResult(1);
  });
  Bind(WM_PICTURE_SELECT, &CLCDConfigDlg::OnPictureSelect, this);
  Bind(wxEVT_SHOW, &CLCDConfigDlg::OnShowPage, this);
  Bind(wxEVT_PAINT, &CLCDConfigDlg::OnPaint, this);
  Bind(wxEVT_TIMER, &CLCDConfigDlg::OnBlink, this, kBlinkTimer);
}

void CLCDConfigDlg::ReportChange() {
  // Without a shell window, the document is marked modified directly.
  if (IShellWindow* shell = GetShellWindow()) {
    shell->OnProjectChanged(kClassName, true);
  } else {
    m_doc.SetModified(true, kClassName);
  }
}

wxString CLCDConfigDlg::ProtocolFolder() const { return g_App.GetProtocolFolder(m_doc.RemoteType); }

CFuncBtn* CLCDConfigDlg::BaseButton(std::size_t index) const {
  // An out-of-range index gives null.
  return index < m_model.baseButtons.size() ? static_cast<CFuncBtn*>(m_model.baseButtons[index]) : nullptr;
}

CFuncBtn* CLCDConfigDlg::FindBaseButton(const wxString& title) const {
  for (std::size_t i = 0; i < m_model.baseButtons.size(); ++i) {
    if (BaseButton(i)->GetTitle() == title) return BaseButton(i);
  }
  return nullptr;
}

void CLCDConfigDlg::RefreshGridAndPanels() {
  m_grid->Refresh();
  m_userPanel->LayoutButtons(false);
}

// --- The page protocol.

bool CLCDConfigDlg::LoadFromProject() {
  // Pins and buttons from the previous remote type are cleared before the new type is set up.
  RefreshView(0);
  m_model.grid.mode = m_doc.RemoteType;
  m_airConfig = lcd::AirConfigPath(ProtocolFolder());
  BuildBaseButtons();
  LayoutBaseButtons(true);
  LayoutControls();
  // The switch picture and its labels show only for LCD_Standard remotes.
  const bool standard = IsLcdStandardRemote(m_doc.RemoteType);
  for (wxWindow* window : {static_cast<wxWindow*>(m_switch), static_cast<wxWindow*>(m_openLabel),
                           static_cast<wxWindow*>(m_closeLabel)})
    window->Show(standard);
  // Chip LCD data that cannot be used was reported; the page stays empty and the project still opens.
  if (!ReloadSettings(1)) return true;
  m_elements->LoadFromProject();
  // With a format template, the project sections are not read; only the switch picture follows the
  // document.
  if (m_doc.UseFormatTemplate()) {
    m_switch->ShowImage(m_doc.LcdButtonState);
    return true;
  }
  return LoadProjectSections();
}

bool CLCDConfigDlg::LoadLcdPins(const wxString& package, bool resetPattern) {
  bool resized = false;
  const lcd::stLcdPins pins = m_model.LoadLcdPins(package, resetPattern, &resized);
  // Unusable pin data shows a message naming the chip ini and the package, and the full reload
  // fails.
  if (!pins.Usable()) {
    LangMessageBox("", kNoticeOk, "IDS_LCD_CHIP_DATA", m_model.chipIni, package);
    return false;
  }
  // The grid is told about column changes only when the pin load resized it.
  if (resized) m_grid->ColumnsChanged();
  m_grid->Refresh();
  ShowSegCount();
  return true;
}

bool CLCDConfigDlg::ReloadSettings(int full) {
  for (std::size_t i = 0; i < m_model.baseButtons.size(); ++i) {
    CFuncBtn* button = BaseButton(i);
    const bool enabled = button->EvaluateEnable(0, false);
    // A placed button leaves the grid when it is disabled or, on a full reload, when it is hidden.
    if ((!enabled || (full && !button->IsShown())) && button->IsPlaced()) m_model.RemoveFunction(button);
  }
  // A light reload (0) only removes buttons and repaints.
  if (!full) {
    m_grid->Refresh();
    return true;
  }
  m_model.grid.mode = m_doc.RemoteType;
  m_model.grid.switchState = m_doc.LcdButtonState;
  // The LED panel and the grid go back to the default pattern before pins load with resetPattern
  // set.
  m_elements->GetLedPanel()->SetSegmentOrder(lcd::kDefaultPattern);
  m_model.grid.SetDigitPattern(lcd::kDefaultPattern);
  m_model.chipIni = lcd::ChipIniPath(g_App.GetIcFolder(m_doc.RemoteType), m_doc.GetMcuName());
  if (!LoadLcdPins(m_doc.GetPackageName(), true)) return false;
  m_model.ReadPinMap();
  return true;
}

void CLCDConfigDlg::RefreshView(int) {
  StopBlinking();
  // Columns 1 to segCount: each pin-row cell loses its texts and pin index, and its column becomes
  // unusable.
  for (int column = 1; column <= m_model.segCount; ++column) {
    if (lcd::CLCDCell* pin = m_model.grid.GetCell(lcd::kPinRow, column)) {
      pin->ClearTexts();
      pin->pinIndex = -1;
      m_model.SetColumnUsable(column, false);
    }
  }
  DeleteBaseButtons();
  m_userPanel->Clear();
  m_grid->Refresh();
}

bool CLCDConfigDlg::SaveToProject() {
  const CProjectFile file(m_doc.GetProjectFilePath());
  const wxString pattern = m_elements->GetLedPanel()->GetSegmentOrder();
  bool ok = lcd::WritePlacements(file, m_model, pattern);
  // ok is on the right of &&, so every write runs even after a failure; any failure makes the
  // result false.
  ok = m_userPanel->Functions().SaveToProject(file) && ok;
  ok = lcd::WriteGridConfig(file, m_model) && ok;
  return ok;
}

bool CLCDConfigDlg::LoadProjectSections() {
  const CProjectFile file(m_doc.GetProjectFilePath());
  CLEDElementDlg* led = m_elements->GetLedPanel();
  wxString pattern = lcd::ReadPattern(file);
  // A stored pattern of any other length is ignored, and the LED panel keeps its current order.
  if (pattern.length() == lcd::kPatternLength) {
    led->SetSegmentOrder(pattern);
  }
  pattern = led->GetSegmentOrder();
  m_switch->ShowImage(m_doc.LcdButtonState);
  m_model.grid.SetDigitPattern(pattern);
  UpdateSwitchFlags();
  lcd::LoadPlacements(file, m_model);
  m_userPanel->Functions().LoadFromProject(file);
  for (const lcd::stSegOrderEntry& entry : lcd::ReadGridConfig(file, m_model.grid.GetColumnCount()))
    SendShellMessage(this, LcdPinPickMessage({entry.column, entry.pinIndex, false}));
  m_userPanel->LayoutButtons(true);
  m_grid->Refresh();
  return true;
}

void CLCDConfigDlg::OnPageShown() {
  UpdateSwitchFlags();  // the user-defined panel rebuilt with them
  ReloadSettings(0);
  ApplyModeAndBatteryRules();
  LayoutControls();
  if (IsLcdStandardRemote(m_doc.RemoteType)) SelectSwitchState(m_doc.LcdButtonState);
  RefreshGridAndPanels();
}

// --- Next: the check and the generation.

bool CLCDConfigDlg::CheckAndApply() {
  RefreshUserPanel();
  // Incomplete buttons start blinking and Next fails until they are completed.
  m_flagged = m_model.FindIncompleteButtons();
  if (!m_flagged.empty()) {
    m_blinkCount = kBlinkTicks;
    m_blink.Start(kBlinkPeriodMs);
    return false;
  }
  lcd::stLcdGenerationInput input;
  CLEDElementDlg* led = m_elements->GetLedPanel();
  input.pattern = led->GetSegmentOrder();
  input.glyphs = led->BuildDigitGlyphs();
  input.mode = m_doc.RemoteType;
  input.mcu = m_doc.GetMcuName();
  input.firstSpecial = m_doc.DataProcessFirst;
  input.specialCount = m_doc.DataProcessCount;
  input.templateFolder = g_App.templateFolder;
  input.settingIni = platform::JoinPath(platform::JoinPath(ProtocolFolder(), "Custom"), "setting.ini");
  input.airConfig = m_airConfig;
  // On success the generation fills g_MacroMap and the document.
  const lcd::stLcdGenerationResult result = lcd::GenerateLcdFiles(m_model, input, m_doc, g_MacroMap);
  if (!result.ok) {
    PlainMessageBox(result.message);
    return false;
  }
  ArmKeyPageGuide();
  // After a successful generation the top-level window is asked to lay its pages out again.
  SendShellMessage(wxGetTopLevelParent(this), WM_PAGE_RELAYOUT, 0, 0);
  return true;
}

void CLCDConfigDlg::OnBlink(wxTimerEvent&) {
  // Odd counts show and even counts hide: 10 hides, 9 shows, and so on down to 1, which shows and
  // then stops.
  const bool shown = m_blinkCount % 2 == 1;
  for (CFuncBtnData* data : m_flagged) {
    auto* button = static_cast<CFuncBtn*>(data);
    button->Show(shown);
    button->Enable(false);
  }
  // The count is compared before it drops, so stopping happens after the tick at 1.
  if (m_blinkCount-- == 1) StopBlinking();
}

void CLCDConfigDlg::StopBlinking() {
  // With the timer stopped and the count full there is nothing to restore.
  if (!m_blink.IsRunning() && m_blinkCount == kBlinkTicks) return;
  m_blink.Stop();
  m_blinkCount = kBlinkTicks;
  for (CFuncBtnData* data : m_flagged) {
    auto* button = static_cast<CFuncBtn*>(data);
    // Placed buttons stay hidden in the panel and unplaced ones show again; EvaluateEnable then
    // applies the button's own enable rule after Enable(true).
    button->Show(!button->IsPlaced());
    button->Enable(true);
    button->EvaluateEnable(0, false);
  }
  m_flagged.clear();
}

// --- The one-time guide.

void CLCDConfigDlg::OnShowPage(wxShowEvent& event) {
  event.Skip();
  if (!event.IsShown()) return;
  ArmKeyPageGuide();
  const wxString userIni = GetUserIniPath();
  // A missing key reads as "0", so the guide is wanted until "1" is written.
  const bool wanted =
      ParseNumber(platform::ReadProfileString(userIni, "Olvanta", "Prompt_LCDConfig", "0")) == 0;
  if (!wanted || !IsGuidePromptArmed(GuidePrompt::kLcdPage)) return;
  // Disarming the prompt shows the guide once for each arming.
  DisarmGuidePrompt(GuidePrompt::kLcdPage);
  // Shown from the event loop, as GTK windows belong to the UI thread.
  CallAfter([this] { ShowGuide(); });
}

void CLCDConfigDlg::ShowGuide() {
  const std::vector<wxString> pictures = lcd::ReadGuideImages(lcd::AirConfigPath(ProtocolFolder()));
  // The page may have been hidden before the deferred call ran.
  if (!IsShownOnScreen()) return;
  RunOneTimeGuide(this, pictures, [] {
    const wxString userIni = GetUserIniPath();
    // Once the guide calls back, "1" is stored, but only when there is a user ini path.
    if (!userIni.empty()) platform::WriteProfileString(userIni, "Olvanta", "Prompt_LCDConfig", "1");
  });
}
