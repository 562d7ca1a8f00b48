/*
 * Builds the start page: picture buttons for New and Open project, a Cancel button, heading
 * labels, and three history lists for general examples, LCD examples and recent projects. Clicking
 * New or Open, on the button or on the word beside it, sends a menu command to the top-level
 * window, while Next asks for the next page. The constructor creates every control before it loads
 * the layout. LayoutControls then moves each control it can find onto its named layout element,
 * and ApplyLanguage relabels the controls and lays them out again. The recent-project methods pass
 * straight through to the recent list.
 */
#include "ui/pages/StartPages.h"
#include "ui/pages/ExamplePage.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "platform/Paths.h"
#include "ui/PngButton.h"
#include "ui/UILayout.h"
#include "ui/pages/TDSHistoryDlg.h"
#include "ui/pages/PagePicture.h"
#include "ui/shell/ShellCommands.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/stattext.h>

wxIMPLEMENT_ABSTRACT_CLASS(CExamplePage, CSubBaseDlg);

namespace {

// Only Cancel uses this: it is created at this size, and in LayoutControls it keeps this width
// while staying on its element's right edge.
const wxSize kTemplateButtonSize(100, 32);
// Each example list is created with one of these category strings as its last argument.
const char* const kGeneralCategory = "General type remote controller";
const char* const kLcdCategory = "LCD type remote controller";

// Label controls and their text keys, in the order of the page's table.
const std::pair<int, const char*> kLabelTexts[] = {
    {CExamplePage::kGeneralTitleId, "IDS_GENERATE_TITLE"},
    {CExamplePage::kLcdTitleId, "IDS_AIR_CONDITIONER_TITLE"},
    {CExamplePage::kExampleLabelId, "IDS_EXAMPLE"},
    {CExamplePage::kRecentLabelId, "IDS_RESENT_PROJECT"},
    {CExamplePage::kNewLabelId, "IDS_STATIC_NEW"},
    {CExamplePage::kOpenLabelId, "IDS_STATIC_OPEN"},
};

// The colour values start as black with both alphas at 255 before the ini read. The same picture
// serves both of the button's images, so only the tint changes between states.
void SetUpImageButton(CPngButton* button, const char* colourSection, const char* imageName) {
  int red = 0, green = 0, blue = 0, onAlpha = 255, downAlpha = 255;
  ReadIniColorKeys(colourSection, red, green, blue, onAlpha, downAlpha);
  button->SetTint(MakeColorRef(red, green, blue), onAlpha, downAlpha);
  const wxString image = platform::JoinPath(g_App.imageFolder, imageName);
  button->SetTwoImages(image, image);
}

}  // namespace

// LayoutControls skips any id it cannot find, so the controls are created before the layout is
// initialized.
CExamplePage::CExamplePage(wxWindow* parent) : CSubBaseDlg(kTemplateId, parent) {
  // OnPaint fills the whole client area itself, and wxAutoBufferedPaintDC needs the paint
  // background style to avoid a separate erase.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  CreateButtons();
  CreateLabels();
  CreateLists();

  Bind(wxEVT_PAINT, &CExamplePage::OnPaint, this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SendMainCommand(ID_NEW_PROJECT); }, kNewProjectId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { SendMainCommand(ID_OPEN_PROJECT); }, kOpenProjectId);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { RequestNextPage(1, 0); }, kNextId);
  BindCloseButton(kCancelId);

  InitLayout(LayoutFile("ExamplePage.ini"), LayoutPrefix("A"));
  // OnPaint draws the background over this cached rectangle, and LayoutControls updates it.
  m_clientRect = wxRect(GetClientSize());
  LoadBackgroundImage();
}

void CExamplePage::CreateButtons() {
  m_newButton = new CPngButton(this, kNewProjectId);
  SetUpImageButton(m_newButton, "BTNNewCLR", "new48.png");
  m_openButton = new CPngButton(this, kOpenProjectId);
  SetUpImageButton(m_openButton, "BTNOpenCLR", "open48.png");
  // Cancel is not stored in a member; ApplyLanguage and the layout find it by kCancelId.
  new wxButton(this, kCancelId, GetLangText("IDS_CANCEL"), wxDefaultPosition, kTemplateButtonSize);
}

void CExamplePage::CreateLabels() {
  // This empty label is only a frame: CreateLists reads its rectangle to give the lists their
  // first size, and the layout places it as "Spin_Static".
  new wxStaticText(this, kListFrameId, wxString(), wxDefaultPosition, wxDefaultSize);
  for (const auto& [id, key] : kLabelTexts) {
    auto* label = new wxStaticText(this, id, GetLangText(key));
    // The Example and Recent headings are bold and one step larger, and the New and Open words are
    // one step larger.
    if (id == kExampleLabelId || id == kRecentLabelId) label->SetFont(label->GetFont().Bold().Larger());
    if (id == kNewLabelId || id == kOpenLabelId) label->SetFont(label->GetFont().Larger());
  }
  // The words beside the New and Open pictures are part of their buttons.
  const std::pair<int, int> labelCommands[] = {{kNewLabelId, ID_NEW_PROJECT},
                                               {kOpenLabelId, ID_OPEN_PROJECT}};
  for (const auto& [labelId, command] : labelCommands) {
    // command is copied into a capture because C++17 lambdas cannot capture a structured binding
    // directly.
    FindWindow(labelId)->Bind(wxEVT_LEFT_UP,
                              [this, command = command](wxMouseEvent&) { SendMainCommand(command); });
  }
}

void CExamplePage::CreateLists() {
  m_generalList =
      new CTDS_History_Dlg(this, kGeneralListId, CTDS_History_Dlg::kExampleList, kGeneralCategory);
  m_lcdList = new CTDS_History_Dlg(this, kLcdListId, CTDS_History_Dlg::kExampleList, kLcdCategory);
  m_recentList = new CTDS_History_Dlg(this, kRecentListId, CTDS_History_Dlg::kRecentList);
  // First placed in the frame; the layout then moves them to their elements.
  const wxRect frame = FindWindow(kListFrameId)->GetRect();
  // The general list takes the top half of the frame and the LCD list takes the rest down to the
  // client bottom, both ending 15 px from the right. For a 600x500 client and a frame at (20,100)
  // with height 300, the general list is (22,100) 563x150 and the LCD list is (22,250) 563x250.
  // std::max keeps every size at least 1.
  const int right = GetClientSize().x - 15;
  const int half = frame.height / 2;
  m_generalList->SetSize(frame.x + 2, frame.y, std::max(1, right - frame.x - 2), std::max(1, half));
  m_lcdList->SetSize(frame.x + 2, frame.y + half, std::max(1, right - frame.x - 2),
                     std::max(1, GetClientSize().y - frame.y - half));
  // The LCD heading and list are shown only when g_BrandFlag is nonzero.
  const bool maker = g_BrandFlag != 0;
  FindWindow(kLcdTitleId)->Show(maker);
  m_lcdList->Show(maker);
}

void CExamplePage::ApplyLanguage() {
  FindWindow(kCancelId)->SetLabel(GetLangText("IDS_CANCEL"));
  for (const auto& [id, key] : kLabelTexts) FindWindow(id)->SetLabel(GetLangText(key));
  LayoutControls();
  Refresh();
}

void CExamplePage::LayoutControls() {
  // Until the layout is loaded and all of its elements resolve, nothing moves.
  if (!m_layout.IsReady() || !m_layout.ResolveAll(this)) return;
  m_clientRect = wxRect(GetClientSize());
  const std::pair<const char*, int> table[] = {{"Cancel_Button", kCancelId},
                                               {"Open_Project_Button", kOpenProjectId},
                                               {"New_Project_Button", kNewProjectId},
                                               {"Spin_Static", kListFrameId},
                                               {"History_Dlg_Title", kGeneralTitleId},
                                               {"History_Dlg_Air_Title", kLcdTitleId},
                                               {"Static_Example", kExampleLabelId},
                                               {"Static_ResentProject", kRecentLabelId},
                                               {"Static_New", kNewLabelId},
                                               {"Static_Open", kOpenLabelId}};
  for (const auto& [name, id] : table) {
    stUIElement element;
    wxWindow* control = FindWindow(id);
    if (!control || !m_layout.GetElement(name, element)) continue;
    wxRect rect = element.Rect();
    // Cancel keeps its element's right edge but is narrowed to the template width: an element
    // ending at right 500 gives x 400 and width 100.
    if (id == kCancelId) {
      rect.x = element.right - kTemplateButtonSize.x;
      rect.width = kTemplateButtonSize.x;
    }
    PlaceOnRect(control, rect);
    // This only hides. A control whose element is not hidden keeps whatever shown state it already
    // had, such as the LCD list from CreateLists.
    if (element.hidden) control->Hide();
  }
  const std::pair<const char*, CTDS_History_Dlg*> lists[] = {
      {"History_Dlg", m_generalList}, {"History_Dlg_Air", m_lcdList}, {"Resent_Project_Dlg", m_recentList}};
  for (const auto& [name, list] : lists) {
    wxRect rect;
    // A list with no layout element keeps the size it got from the frame in CreateLists.
    if (m_layout.GetElementRect(name, rect)) PlaceOnRect(list, rect);
  }
  Refresh();
}

void CExamplePage::SendMainCommand(int commandId) {
  // The command goes to the top-level window as a menu event and is processed at once, as if it
  // had been picked from its menu. Nothing happens when there is no top-level parent.
  wxWindow* top = wxGetTopLevelParent(this);
  if (!top) return;
  wxCommandEvent event(wxEVT_MENU, commandId);
  event.SetEventObject(top);
  top->GetEventHandler()->ProcessEvent(event);
}

void CExamplePage::AddRecentProject(const wxString& name, const wxString& path, bool repaint) {
  m_recentList->AddEntry(name, path, repaint);
}

void CExamplePage::RemoveRecentProject(const wxString& path, bool repaint) {
  m_recentList->RemoveEntry(path, repaint);
}

bool CExamplePage::SaveRecentProjects() { return m_recentList->SaveHistory(); }

void CExamplePage::AddRecentProject(const wxString& projectPath) {
  // The path is removed first so that it appears only once. It is then added with its file name
  // without the extension as the name, so "/work/Demo.prj" becomes "Demo". The result of the save
  // is ignored.
  RemoveRecentProject(projectPath, false);
  AddRecentProject(wxFileName(projectPath).GetName(), projectPath, true);
  SaveRecentProjects();
}

void CExamplePage::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  // The whole client area is painted white first, so any part outside m_clientRect is not left
  // unpainted.
  dc.DrawRectangle(wxRect(GetClientSize()));
  DrawBackground(dc, m_clientRect, m_clientRect.y);
}
