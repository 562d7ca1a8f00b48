// The main dialog: set-up, layout, painting and navigation.
#include "ui/shell/OlvantaDlg.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/ExprEngine.h"
#include "core/FileHelpers.h"
#include "core/LangText.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "ui/PageRequest.h"
#include "ui/PngButton.h"
#include "ui/ResourceIds.h"
#include "ui/Resources.h"
#include "ui/SubBaseDlg.h"
#include "ui/shell/DeviceWatcher.h"
#include "ui/shell/FlowTable.h"
#include "ui/shell/ShellMessages.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/display.h>

#include <algorithm>

namespace {

// The page table.
constexpr int kPageTable[] = {kHomePageId,   kExamplePageId,   kStandardModePageId, kModulationParamId,
                              kDataFormatId, kAirModulationId, kAirDataFormatId,    kOtherPageId,
                              kLcdConfigId,  kKeyConfigId};
// The page made at start, the one shown first; the others when first asked for.
constexpr int kStartPages[] = {kHomePageId};

// Id of the control on the global selection strip whose height, plus 30, sets the strip's height.
constexpr int kGlobalSelSizeControl = 1374;
// The window's size on a display with room for it, and the least size at
// which the pages keep their controls apart.
const wxSize kPreferredSize(1200, 800);
const wxSize kMinimumSize(1000, 640);
// Room kept right of the strip's last control.
constexpr int kStripRightMargin = 24;
// The first connect is posted from a one-shot timer with this delay, not during setup.
constexpr int kConnectDelayMs = 50;
constexpr int kDevicePollMs = 1000;

// The frameworks whose versions the About box shows: name, kind, mode folder.
struct stFrameworkSource {
  const char* name;
  int kind;
  const char* mode;
};
// FillFrameworkVersions reads entry i for each slot i of m_frameworkVersions.
constexpr stFrameworkSource kFrameworks[4] = {
    {"IR_FrameWork_STD", kFrameworkGeneral, kProtocolKindNames[kProtocolStandard]},
    {"IR_FrameWork_USER_DEF", kFrameworkGeneral, kProtocolKindNames[kProtocolCustom]},
    {"IR_FrameWork_LCD_LITE", kFrameworkLcdSimple, kProtocolKindNames[kProtocolCustom]},
    {"IR_FrameWork_LCD_STD", kFrameworkLcdStandard, kProtocolKindNames[kProtocolCustom]},
};

// The main dialog now alive. It is set by the constructor and cleared only by that same dialog's
// destructor.
COlvantaDlg* g_mainDialog = nullptr;

}  // namespace

COlvantaDlg* COlvantaDlg::GetMainDialog() { return g_mainDialog; }

COlvantaDlg::COlvantaDlg(wxWindow* parent)
    : CBaseDlg(kTemplateId, GetLangText("IDS_SW_TITLE"), g_App.imageFolder, parent), m_connectTimer(this) {
  SetName(g_BrandFlag != 0 ? "COlvantaDlg" : "CLMOlvantaDlg");
  m_icon = LoadIconResource(g_BrandFlag != 0 ? IDI_OLVANTA_MAKER : IDR_MAINFRAME);
  SetTitle(GetLangText("IDS_SW_TITLE"));
  // The window is sized before it is registered, so it is first shown at a size that fits the
  // display.
  FitToWorkArea();
  g_mainDialog = this;
  SetShellWindow(this);
}

COlvantaDlg::~COlvantaDlg() {
  // The globals are cleared only while they still point at this dialog, so a newer dialog's
  // registration is kept.
  if (g_mainDialog == this) g_mainDialog = nullptr;
  if (GetShellWindow() == this) SetShellWindow(nullptr);
  m_connectTimer.Stop();
  // The watcher is destroyed, which stops its polling, before the pages and the receiver go.
  m_deviceWatcher.reset();
  for (IDecodePage*& page : m_decodePages) {
    if (page && page->GetWindow()) page->GetWindow()->Destroy();
    delete page;
    page = nullptr;
  }
  m_nav.list.Clear();
  m_receiver.reset();
}

int COlvantaDlg::ShowModal() {
  // A failed setup returns Cancel without showing the window.
  if (!Setup()) return wxID_CANCEL;
  return CBaseDlg::ShowModal();
}

int COlvantaDlg::RunAsMainWindow(const wxString& openFile, const std::function<void(COlvantaDlg&)>& inLoop) {
  COlvantaDlg dialog;
  wxTheApp->SetTopWindow(&dialog);
  // Returns 1 when setup fails and 0 once the modal loop has run.
  int result = 1;
  if (dialog.Setup()) {
    // The file opens before the loop starts. inLoop runs from the loop, once the dialog is
    // showing.
    if (!openFile.empty()) dialog.OpenProjectCommand(openFile);
    if (inLoop) dialog.CallAfter([&dialog, &inLoop] { inLoop(dialog); });
    dialog.ShowModal();
    result = 0;
  }
  wxTheApp->SetTopWindow(nullptr);
  return result;
}

bool COlvantaDlg::Setup() {
  // Runs once: later calls return the first result, so ShowModal after RunAsMainWindow's own Setup
  // does not build a second time.
  if (m_setupDone) return m_initialised;
  m_setupDone = true;
  if (m_icon.IsOk()) SetIcon(m_icon);
  if (!CreateMenuBar()) return false;
  // The strip is made and hidden before the navigation is set up; the layout shows it only on flow
  // pages.
  m_globalSel = CreateShellPage(kGlobalSelPageId, GetClientWindow());
  if (m_globalSel) m_globalSel->Hide();
  m_nav.SetOwner(GetClientWindow());
  m_nav.SetHost(this);
  // The start pages exist before the flow is built, so they can join it. A remote and protocol
  // pair unknown to the flow fails setup.
  if (!CreateStartPages() || !BuildFlowAndCaptions()) return false;
  FindReceiverFirmware(m_firmwareFileVersion);
  FillFrameworkVersions();
  ApplyNavigationFont();
  if (!StartReceiver()) return false;
  LoadExpressionLibrary();
  BindEvents();
  RefreshLanguage();
  // m_initialised is set before the first page shows, so OnSize lays out from then on, and pages
  // made later apply the language when they are made.
  m_initialised = true;
  ShowExampleOrHome();
  return true;
}

wxRect COlvantaDlg::WorkArea() const {
  const int index = wxDisplay::GetFromWindow(this);
  // A window on no display uses display 0.
  return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

void COlvantaDlg::FitToWorkArea() {
  const wxRect area = WorkArea();
  wxSize minimum = FromDIP(kMinimumSize);
  // Neither size may exceed the work area. At 100% scale on a 1280x720 work area, the minimum
  // stays 1000x640, and the preferred 1200x800 becomes 1200x720, centred.
  minimum.DecTo(area.GetSize());
  SetMinSize(minimum);
  wxSize size = FromDIP(kPreferredSize);
  size.DecTo(area.GetSize());
  SetSize(wxRect(area.GetPosition() + (area.GetSize() - size) / 2, size));
}

void COlvantaDlg::UpdateMinimumSize() {
  if (!m_globalSel) return;
  // The strip's controls all stay in view: the window is never narrower than they need. Windows
  // that are no controls (the rule across the strip's width) follow the window and do not count.
  int stripRight = 0;
  for (wxWindow* child : m_globalSel->GetChildren()) {
    if (child->IsShown() && dynamic_cast<wxControl*>(child))
      stripRight = std::max(stripRight, child->GetRect().GetRight() + 1);
  }
  // frame is the width the window adds around its client window, so the minimum is measured as a
  // window width.
  const int frame = GetSize().x - GetClientWindow()->GetClientSize().x;
  wxSize minimum = FromDIP(kMinimumSize);
  // At 100% scale, controls ending at x 1100 with a 16-pixel frame give a minimum width of 1100 +
  // 24 + 16 = 1140.
  minimum.x = std::max(minimum.x, stripRight + FromDIP(kStripRightMargin) + frame);
  minimum.DecTo(WorkArea().GetSize());
  SetMinSize(minimum);
  wxSize size = GetSize();
  // The window only grows to a new minimum here; it is never shrunk.
  if (size.x < minimum.x || size.y < minimum.y) {
    size.IncTo(minimum);
    SetSize(size);
  }
}

bool COlvantaDlg::CreateMenuBar() {
  wxWindow* client = GetClientWindow();
  if (!m_menuBar.Create(client)) return false;
  // Layout and fonts come from MainDlg.ini in the UI config folder, and the menu buttons take
  // their rectangles and fonts from its elements.
  m_layout.SetSource(platform::JoinPath(g_App.uiConfigFolder, "MainDlg.ini"), g_App.imageFolder);
  m_layout.LoadElements("A", client);
  m_layout.ApplyFonts(0);
  m_layout.ResolveAll(client);
  const char* const names[CMainMenuBar::kMenuCount] = {"Menu_Project", "Menu_Option", "Menu_Language",
                                                       "Menu_Help"};
  for (int i = 0; i < CMainMenuBar::kMenuCount; ++i) {
    stUIElement element;
    CPngButton* button = m_menuBar.GetButton(i);
    if (m_layout.GetElement(names[i], element)) {
      button->SetSize(element.Rect());
      if (element.font.IsOk()) button->SetFont(element.font.GetFont());
    } else {
      // A button without a layout element gets a 90x30 slot, placed left to right, so button 2
      // lands at x 180.
      button->SetSize(wxRect(i * 90, 0, 90, 30));
    }
  }
  return true;
}

bool COlvantaDlg::CreateStartPages() {
  for (int id : kStartPages) {
    // A start page that is not registered is skipped; one that is registered but cannot be made
    // fails setup.
    if (HasPage(id) && !MakePage(id)) return false;
  }
  return true;
}

bool COlvantaDlg::HasPage(int templateId) const {
  // A page counts only when it is both in the page table and registered with the shell.
  return std::find(std::begin(kPageTable), std::end(kPageTable), templateId) != std::end(kPageTable) &&
         HasShellPage(templateId);
}

CSubBaseDlg* COlvantaDlg::MadePage(int templateId) const {
  auto found = m_pages.find(templateId);
  return found == m_pages.end() ? nullptr : found->second;
}

CSubBaseDlg* COlvantaDlg::FindPage(int templateId) {
  if (CSubBaseDlg* page = MadePage(templateId)) return page;
  // Pages are made on first request; an unknown id gives null.
  return HasPage(templateId) ? MakePage(templateId) : nullptr;
}

// A page made later is as one made at start: hidden, in the current
// language, and in the flow when the flow has it.
CSubBaseDlg* COlvantaDlg::MakePage(int templateId) {
  CSubBaseDlg* page = CreateShellPage(templateId, GetClientWindow());
  if (!page) return nullptr;
  page->Hide();
  m_pages[templateId] = page;
  if (m_initialised) page->ApplyLanguage();
  m_nav.JoinFlow(page);
  return page;
}

bool COlvantaDlg::BuildFlowAndCaptions() {
  // The result is the flow's, taken before the captions are rebuilt.
  const bool known = m_nav.BuildFlow(g_DocManage.RemoteType, g_DocManage.ProtocolType);
  m_nav.ClearItems();
  std::vector<stFlowStep> steps;
  GetFlowSteps(g_DocManage.RemoteType, g_DocManage.ProtocolType, steps);
  for (const stFlowStep& step : steps) {
    // Captions are added only for steps whose page exists, so the bar skips pages that are not
    // registered.
    if (HasPage(step.templateId)) m_nav.AddItem(step.captionKey);
  }
  m_nav.LoadTexts();
  return known;
}

void COlvantaDlg::FillFrameworkVersions() {
  for (std::size_t i = 0; i < m_frameworkVersions.size(); ++i) {
    const stFrameworkSource& source = kFrameworks[i];
    const wxString name = wxString(source.name);
    const wxString found =
        g_DocManage.FindLatestFramework(g_App.GetProtocolFolder(source.kind), source.mode, name);
    // The version is whatever follows the framework name and one more character, so
    // "IR_FrameWork_STD_1.2" gives "1.2". A result no longer than the name gives an empty version.
    m_frameworkVersions[i] = found.length() > name.length() ? found.Mid(name.length() + 1) : wxString();
  }
}

void COlvantaDlg::ApplyNavigationFont() {
  wxString face;
  int size = 0;
  ReadIniFontKeys("MainNavigationBarFont", face, size);
  CFontEx font;
  font.SetFromFont(GetClientWindow()->GetFont());
  // A face of "1", or a size of 1 or less, leaves that part of the client window's font unchanged.
  if (!face.empty() && face != "1") font.SetFaceName(face);
  if (size > 1) font.SetPointSize(size);
  m_nav.SetFont(font);
}

bool COlvantaDlg::StartReceiver() {
  ReceiverLinkFactory factory = GetReceiverLinkFactory();
  // With no link factory registered, the dialog runs without a receiver and setup goes on. A
  // factory that makes nothing fails setup.
  if (!factory) return true;
  m_receiver = factory();
  if (!m_receiver) return false;
  m_receiver->SetNotifyWindow(this);
  // This handler takes every timer event that reaches the dialog; the connect timer fires once,
  // after kConnectDelayMs.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (m_receiver) m_receiver->PostConnect();
  });
  m_connectTimer.StartOnce(kConnectDelayMs);
  // The watcher reports only changes, and OnDeviceChange uses m_boardState to decide whether a
  // change reconnects.
  m_deviceWatcher = std::make_unique<CDeviceWatcher>([this](bool arrival) { OnDeviceChange(arrival); });
  m_deviceWatcher->Start(kDevicePollMs);
  return true;
}

void COlvantaDlg::OnDeviceChange(bool arrival) {
  if (m_receiver && ShouldReconnect(m_boardState, arrival)) m_receiver->PostConnect();
}

void COlvantaDlg::BindEvents() {
  Bind(WM_PAGE_NEXT, &COlvantaDlg::OnPageNext, this);
  Bind(WM_PAGE_BACK, &COlvantaDlg::OnPageBack, this);
  GetClientWindow()->Bind(wxEVT_LEFT_DOWN, &COlvantaDlg::OnClientLeftDown, this);
  GetClientWindow()->Bind(wxEVT_SIZE, &COlvantaDlg::OnSize, this);
  Bind(wxEVT_CLOSE_WINDOW, &COlvantaDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &COlvantaDlg::OnCharHook, this);
  BindMessages();
  BindCommands();
}

// --- Layout and painting.

int COlvantaDlg::MenuStripHeight() const {
  CPngButton* first = m_menuBar.GetButton(CMainMenuBar::kProject);
  // Without a project button, a height of 24 pixels is assumed.
  return first ? first->GetRect().GetBottom() + 1 : 24;
}

int COlvantaDlg::StripHeight() const {
  if (!m_globalSel) return 0;
  wxWindow* sizeControl = m_globalSel->FindWindow(kGlobalSelSizeControl);
  // The strip is its size control's height plus 30 pixels, or 50 without that control, and 0 when
  // there is no strip.
  return sizeControl ? sizeControl->GetSize().y + 30 : 50;
}

wxRect COlvantaDlg::GetNavBarRect() const {
  const wxSize client = GetClientWindow()->GetClientSize();
  // The bar lies under the menu strip and the global strip, so a 30-pixel menu and a 50-pixel
  // strip put it at y 80.
  return wxRect(0, MenuStripHeight() + StripHeight(), client.x, kNavBarHeight);
}

wxRect COlvantaDlg::GetPageRect() const {
  const wxSize client = GetClientWindow()->GetClientSize();
  // On the home page, or with the strip hidden, pages start right under the menu strip; otherwise
  // they start under the navigation bar.
  const int top = (m_stripVisible && !IsHomeVisible()) ? GetNavBarRect().GetBottom() + 1 : MenuStripHeight();
  return wxRect(0, top, client.x, std::max(0, client.y - top));
}

bool COlvantaDlg::IsHomeVisible() const {
  CSubBaseDlg* home = MadePage(kHomePageId);
  return home && home->IsShown();
}

void COlvantaDlg::Relayout() {
  const wxSize client = GetClientWindow()->GetClientSize();
  if (m_globalSel) {
    m_globalSel->SetSize(0, MenuStripHeight(), client.x, StripHeight());
    m_globalSel->Show(m_stripVisible && !IsHomeVisible());
  }
  // Only the shown page is resized here; ShowPage lays a page out again before showing it.
  wxWindow* shown = IsHomeVisible() ? MadePage(kHomePageId) : m_currentPage;
  if (shown) shown->SetSize(GetPageRect());
  MeasureNavBar();
  GetClientWindow()->Refresh();
}

void COlvantaDlg::MeasureNavBar() {
  wxClientDC dc(GetClientWindow());
  dc.SetFont(m_nav.GetFont().GetFont());
  const wxRect bar = GetNavBarRect();
  // Texts are reloaded before measuring, so a language change is measured in the new language.
  m_nav.LoadTexts();
  m_nav.Measure([&dc](const wxString& text) { return dc.GetTextExtent(text).x; }, bar.x, bar.y, bar.width,
                bar.height);
}

void COlvantaDlg::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Size events that come before setup ends are passed on without a layout.
  if (m_initialised) Relayout();
}

void COlvantaDlg::PaintClient(wxDC& dc) {
  const wxSize client = GetClientWindow()->GetClientSize();
  const int menuHeight = MenuStripHeight();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(ColourFromColorRef(kMenuStripColor)));
  dc.DrawRectangle(0, 0, client.x, menuHeight);
  dc.SetBrush(wxBrush(ColourFromColorRef(GetBackgroundColor())));
  dc.DrawRectangle(0, menuHeight, client.x, client.y - menuHeight);
  // The navigation bar is painted only when the page layout leaves room for it.
  if (m_stripVisible && !IsHomeVisible()) {
    const wxRect bar = GetNavBarRect();
    m_nav.Draw(dc, bar.x, bar.y, bar.width, bar.height, true);
  }
}

// The home page paints all of its rectangle white before its picture and
// watermark: the client window shows only what lies above it.
wxRect COlvantaDlg::ShownClientArea(const wxRect& client) const {
  const CSubBaseDlg* home = MadePage(kHomePageId);
  if (!home || !home->IsShown()) return client;
  const wxRect page = home->GetRect();
  // Only a home page that reaches the client's left, right and bottom edges hides what lies under
  // it; otherwise the whole client counts. A 1200x800 client at 0,0 with the home page from y 30
  // leaves 1200x30 shown.
  if (page.x > client.x || page.GetRight() < client.GetRight() || page.GetBottom() < client.GetBottom())
    return client;
  return wxRect(client.x, client.y, client.width, std::max(0, page.y - client.y));
}

// --- Pages and navigation.

void COlvantaDlg::HideAllPages() {
  for (auto& [id, page] : m_pages) page->Hide();
}

void COlvantaDlg::ShowHomePage() {
  CSubBaseDlg* home = FindPage(kHomePageId);
  if (!home) return;
  HideAllPages();
  m_currentPage = home;
  // The home page hides the strip and the navigation bar, and Relayout sizes it to the area under
  // the menu strip.
  m_stripVisible = false;
  home->Show();
  Relayout();
}

void COlvantaDlg::ShowExampleOrHome() {
  if (FindPage(kHomePageId)) {
    ShowHomePage();
  } else if (CSubBaseDlg* example = FindPage(kExamplePageId)) {
    ShowPage(example);
  } else {
    // With neither page available, the layout is still brought up to date.
    Relayout();
  }
}

void COlvantaDlg::ShowPage(wxWindow* page) {
  if (!page) return;
  HideAllPages();
  const int index = m_nav.IndexOfPage(page);
  // The strip shows on every flow page except the example page.
  m_stripVisible = m_nav.PageAt(index) != FindPage(kExamplePageId);
  // A page whose last passed value was not 1 is marked for refresh and set to 1.
  if (auto* subPage = dynamic_cast<CSubBaseDlg*>(page); subPage && subPage->lastPropagatedValue != 1) {
    subPage->refreshPending = 1;
    subPage->lastPropagatedValue = 1;
  }
  m_nav.SetCurrentIndex(index);
  stNavNode* node = m_nav.list.first;
  // The list's current node is moved to the node at index, to match the bar's current index.
  for (int i = 0; node && i < index; ++i) node = node->next;
  if (node) m_nav.list.current = node;
  m_nav.InvalidateItems();
  m_currentPage = page;
  // The page is laid out before it is shown, so it first appears at its final size.
  Relayout();
  page->Show();
}

wxString COlvantaDlg::PageClassName(const wxWindow* page) {
  const wxClassInfo* info = page ? page->GetClassInfo() : nullptr;
  return info ? wxString(info->GetClassName()) : wxString();
}

int COlvantaDlg::PassValueToPages(const wxString& className, int value, int flag) {
  for (stNavNode* node = m_nav.list.first; node; node = node->next) {
    auto* page = dynamic_cast<CSubBaseDlg*>(m_nav.PageOf(node));
    if (!page) continue;
    const wxString name = PageClassName(page);
    // Each page in flow order gets the running value and returns the next one. After the page
    // whose class name matches className, compared without case, the value is reset to 0, so the
    // pages after it start from 0.
    value = page->PassValue(name.utf8_str(), value, flag);
    // A nonzero flag or a zero result clears the page's refresh mark; otherwise a value that
    // differs from the page's last one sets it.
    if (flag != 0 || value == 0) {
      page->refreshPending = 0;
    } else if (value != page->lastPropagatedValue) {
      page->refreshPending = 1;
    }
    page->lastPropagatedValue = value;
    if (name.CmpNoCase(className) == 0) value = 0;
  }
  return value;
}

void COlvantaDlg::DropFocus() {
  wxWindow* focus = FindFocus();
  // Nothing happens while the focus is outside this window.
  if (!focus || !IsDescendant(focus)) return;
  // A page keeps the focus off its fields itself; the client area would
  // hand it on to a field of the page.
  if (auto* page = dynamic_cast<CSubBaseDlg*>(m_currentPage)) {
    page->DropFocus();
  } else {
    GetClientWindow()->SetFocusIgnoringChildren();
  }
}

void COlvantaDlg::OnPageNext(CPageRequestEvent& event) {
  const stPageRequest& request = event.GetRequest();
  stNavNode* target = m_nav.list.FindForward(request.node, request.wParam, request.lParam);
  // A request that finds no target is ignored.
  if (!target) return;
  m_nav.list.current = target;
  ShowPage(m_nav.PageOf(target));
}

void COlvantaDlg::OnPageBack(CPageRequestEvent& event) {
  const stPageRequest& request = event.GetRequest();
  stNavNode* target = m_nav.list.FindBackward(request.node, request.wParam, request.lParam);
  if (!target) return;
  // Back to the example page leaves the project, as the bar's first caption does.
  if (target == m_nav.list.first && !LeaveProject()) return;
  m_nav.list.current = target;
  ShowPage(m_nav.PageOf(target));
}

void COlvantaDlg::OnClientLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!m_stripVisible || IsHomeVisible()) return;
  m_nav.OnClick(event.GetX(), event.GetY());
}

void COlvantaDlg::OnCharHook(wxKeyEvent& event) {
  // Neither Enter nor Escape closes the main window.
  const int key = event.GetKeyCode();
  if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) return;
  event.Skip();
}

void COlvantaDlg::RefreshTitle() {
  const wxString path = g_DocManage.GetProjectFilePath();
  const wxString title = GetLangText("IDS_SW_TITLE");
  if (path.empty()) {
    SetTitle(title);
  } else {
    // An open project shows as title-path, with a trailing * while it is modified.
    SetTitle(platform::FormatText(g_DocManage.Modified ? "%s-%s*" : "%s-%s", title, path));
  }
  Refresh(false);
}

// Re-entering a page passes 1 through the flow as a refresh, without marking the project modified.
void COlvantaDlg::OnPageReentered(const wxString& pageClassName) { PassValueToPages(pageClassName, 1, 0); }

void COlvantaDlg::OnProjectChanged(const wxString& pageClassName, bool notifyPages) {
  // The document is marked modified before the title is rebuilt, so the title already shows the *.
  g_DocManage.SetModified(true, pageClassName);
  RefreshTitle();
  if (notifyPages) PassValueToPages(pageClassName, 1, 0);
}
