#include "ui/SubBaseDlg.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/ReadLimits.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "ui/FocusSink.h"
#include "ui/ImageHelpers.h"
#include "ui/LUEdit.h"
#include "ui/PageButtons.h"
#include "ui/ResourceIds.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <array>

wxDEFINE_EVENT(WM_PAGE_NEXT, CPageRequestEvent);
wxDEFINE_EVENT(WM_PAGE_BACK, CPageRequestEvent);

namespace {
// The page buttons a page without its layout keeps, and their texts.
const std::pair<int, const char*> kPageButtonTexts[] = {
    {kNextButtonId, "IDS_NEXT"}, {kPreviousButtonId, "IDS_PRE"}, {kCancelButtonId, "IDS_CANCEL"}};

// The watermark's constant opacity: 12 of 255.
constexpr unsigned char kWatermarkAlpha = 12;

// The picture stretched over size and laid faintly over white, with the
// picture's own transparency over white first. Plain pixel work, so that it
// may run beside the UI thread; each step rounds as the toolkit's drawing of
// it does, so the pixels are those a drawing gives.
platform::COpaquePicture MakeWatermark(const wxImage& picture, const wxSize& size) {
  if (!IsDrawableSize(size)) return platform::COpaquePicture();
  const std::size_t pixels = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
  if (!picture.IsOk()) {
    wxImage white(size, false);
    std::fill(white.GetData(), white.GetData() + pixels * 3, 255);
    return platform::COpaquePicture(white);
  }
  // The stretched picture becomes the watermark in place.
  wxImage watermark = picture.GetSize() == size ? picture.Copy() : ScaleHighQuality(picture, size.x, size.y);
  unsigned char* out = watermark.GetData();
  const unsigned char* in = out;
  auto faint = [](unsigned value, unsigned opacity) {
    const unsigned overWhite = (value * opacity + 255u * (255u - opacity) + 127u) / 255u;
    return static_cast<unsigned char>((overWhite * kWatermarkAlpha + 255u * (255u - kWatermarkAlpha) + 127u) /
                                      255u);
  };
  if (const unsigned char* alpha = watermark.HasAlpha() ? watermark.GetAlpha() : nullptr) {
    for (std::size_t i = 0; i < pixels; ++i) {
      for (std::size_t c = 0; c < 3; ++c) out[i * 3 + c] = faint(in[i * 3 + c], alpha[i]);
    }
  } else {
    std::array<unsigned char, 256> opaque;
    for (unsigned value = 0; value < 256; ++value) opaque[value] = faint(value, 255u);
    for (std::size_t i = 0; i < pixels * 3; ++i) out[i] = opaque[in[i]];
  }
  return platform::COpaquePicture(watermark);
}

}  // namespace

// A page starts as large as its parent's client area, the best size known
// before its owner places it: the layout its constructor resolves then
// gives its controls the sizes they are meant to have, where the toolkit's
// default size (a few pixels) gave negative ones.
CSubBaseDlg::CSubBaseDlg(int templateId, wxWindow* parent)
    : wxPanel(parent, templateId, wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize),
      m_templateId(templateId) {
  SetBackgroundColour(*wxWHITE);
  m_focusSink = new CFocusSink(this);
  Bind(wxEVT_SIZE, &CSubBaseDlg::OnSize, this);
  Bind(wxEVT_SHOW, &CSubBaseDlg::OnShow, this);
  Bind(wxEVT_CHAR_HOOK, &CSubBaseDlg::OnCharHook, this);
}

int CSubBaseDlg::PassValue(const char*, int value, int) { return value; }

bool CSubBaseDlg::Show(bool show) {
  const bool changed = wxPanel::Show(show);
  if (show && m_layoutUnread) ShowOnlyPageButtons();
  return changed;
}

void CSubBaseDlg::ShowOnlyPageButtons() {
  const wxSize client = GetClientSize();
  for (wxWindow* child : GetChildren()) {
    const auto button = std::find_if(std::begin(kPageButtonTexts), std::end(kPageButtonTexts),
                                     [&](const auto& entry) { return entry.first == child->GetId(); });
    if (button == std::end(kPageButtonTexts) && child != m_focusSink) child->Hide();
  }
  for (const auto& [id, key] : kPageButtonTexts) {
    wxWindow* button = FindWindow(id);
    if (!button || button->GetParent() != this) continue;
    button->SetLabel(GetLangText(key));
    button->SetSize(PageButtonPlace(id, client));
    button->Show();
  }
}

stNavNode* CSubBaseDlg::SetPageIndex(stNavNode* node) {
  m_navNode = node;
  return node;
}

int CSubBaseDlg::SetNavValues(int a, int b) {
  m_navValues[0] = a;
  m_navValues[1] = b;
  return a;
}

wxString CSubBaseDlg::GetPageTitle() const { return m_pageTitle; }
void CSubBaseDlg::ApplyLanguage() {}
bool CSubBaseDlg::LoadFromProject() { return true; }
bool CSubBaseDlg::ReloadSettings(int) { return true; }
bool CSubBaseDlg::LoadFormatParameters(int, int) { return true; }
bool CSubBaseDlg::ShowStoredValues() { return true; }
bool CSubBaseDlg::SaveToProject() { return true; }
bool CSubBaseDlg::StorePageData() { return true; }
bool CSubBaseDlg::CheckAndApply() { return true; }
void CSubBaseDlg::LayoutControls() {}
void CSubBaseDlg::RefreshControls() {}
void CSubBaseDlg::RefreshView(int) {}
void CSubBaseDlg::CloseEditors() {}
void CSubBaseDlg::OnPageShown() {}

void CSubBaseDlg::InitLayout(const LayoutFile& file, const LayoutPrefix& prefix) {
  m_layout.RemoveAll();
  const wxString path = platform::JoinPath(g_App.uiConfigFolder, file.name);
  m_layout.SetSource(path, g_App.imageFolder);
  if (const platform::ProfileFileFault fault = platform::CheckProfileFile(path);
      fault != platform::ProfileFileFault::kNone) {
    // Its elements unread, the controls would lie on one another where they
    // were made: the file is named and the page keeps only the buttons that
    // lead on and back.
    m_layoutUnread = true;
    ShowOnlyPageButtons();
    LangMessageBox("", kNoticeOk, readlimits::UnreadFileKey(fault), path);
    return;
  }
  m_layoutUnread = false;
  m_layout.LoadElements(prefix.text, GetParent());
  m_layout.ApplyFonts(0);
  stUIElement client;
  if (!m_layout.GetElement("SW_CLIENT", client)) {
    LangMessageBox("", kNoticeOk, "IDS_ERR8_LACK_OF_KEY", wxString("SW_CLIENT"), m_layout.GetIniPath());
  }
  LayoutControls();
}

void CSubBaseDlg::PlaceControls(const std::vector<std::pair<wxString, int>>& table) {
  if (!m_layout.IsReady() || !m_layout.ResolveAll(this)) return;
  for (const auto& [name, id] : table) {
    wxWindow* control = FindWindow(id);
    stUIElement element;
    if (!control || !m_layout.GetElement(name, element)) continue;
    control->SetSize(WindowRectOf(element.Rect()));
    if (element.hidden) control->Hide();
  }
}

bool CSubBaseDlg::LayoutElements(const std::pair<const char*, int>* table, std::size_t count,
                                 const std::function<CLUEdit*(int)>& inputOf, const PlaceElementFn& place) {
  if (!m_layout.IsReady() || !m_layout.ResolveAll(this)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& [name, id] = table[i];
    stUIElement element;
    if (!m_layout.GetElement(name, element)) continue;
    wxRect rect = WindowRectOf(element.Rect());
    if (CLUEdit* input = inputOf ? inputOf(id) : nullptr) {
      input->SetEditSize(EditHeight(rect.height), EditWidth(rect.width));
      input->SetPos(rect.x, rect.y, true);
      continue;
    }
    wxWindow* control = FindWindow(id);
    if (!control) continue;
    place(*control, id, rect, element);
    if (element.hidden) control->Hide();
  }
  return true;
}

bool CSubBaseDlg::PostRequest(const wxEventType& type, bool next, int wParam, int lParam) {
  wxWindow* parent = GetParent();
  if (!parent) return false;
  stPageRequest request;
  request.next = next ? 1 : 0;
  request.back = next ? 0 : 1;
  request.wParam = wParam;
  request.lParam = lParam;
  request.node = m_navNode;
  wxQueueEvent(parent, new CPageRequestEvent(type, request));
  return true;
}

bool CSubBaseDlg::RequestNextPage(int wParam, int lParam) {
  if (!CheckAndApply()) return false;
  if (!StorePageData()) return false;
  return PostRequest(WM_PAGE_NEXT, true, wParam, lParam);
}

bool CSubBaseDlg::RequestPreviousPage(int wParam, int lParam) {
  if (!StorePageData()) return false;
  return PostRequest(WM_PAGE_BACK, false, wParam, lParam);
}

bool CSubBaseDlg::LoadBackgroundImage() {
  if (m_preparedBackground.valid()) m_preparedBackground.wait();
  m_preparedBackground = std::future<platform::COpaquePicture>();
  m_faintBackground = platform::COpaquePicture();
  m_faintBackgroundSize = wxSize();
  return LoadImageFromResource(m_backgroundImage, IDB_PAGE_BACKGROUND, "png");
}

void CSubBaseDlg::PrepareBackground(const wxSize& size) {
  if (!IsDrawableSize(size) || !m_backgroundImage.IsOk()) return;
  if (m_faintBackground.IsOk() && size == m_faintBackgroundSize) return;
  if (m_preparedBackground.valid()) {
    if (size == m_preparedBackgroundSize) return;
    m_preparedBackground.wait();
  }
  // The worker has a picture of its own: wx images share their data unguarded.
  m_preparedBackgroundSize = size;
  m_preparedBackground = std::async(std::launch::async, [picture = m_backgroundImage.Copy(), size] {
    return MakeWatermark(picture, size);
  });
}

const platform::COpaquePicture& CSubBaseDlg::FaintBackground(const wxSize& size) {
  if (m_faintBackground.IsOk() && size == m_faintBackgroundSize) return m_faintBackground;
  platform::COpaquePicture watermark;
  if (m_preparedBackground.valid()) {
    platform::COpaquePicture prepared = m_preparedBackground.get();
    if (size == m_preparedBackgroundSize) watermark = prepared;
  }
  if (!watermark.IsOk()) watermark = MakeWatermark(m_backgroundImage, size);
  m_faintBackground = watermark;
  m_faintBackgroundSize = size;
  return m_faintBackground;
}

void CSubBaseDlg::DrawBackground(wxDC& dc, const wxRect& area, int yDest) {
  const wxRegion& update = GetUpdateRegion();
  DrawBackgroundPart(
      dc, area, yDest,
      update.IsEmpty() ? wxRect(wxPoint(area.GetLeft(), yDest), area.GetSize()) : update.GetBox());
}

void CSubBaseDlg::DrawBackgroundPart(wxDC& dc, const wxRect& area, int yDest, const wxRect& part) {
  if (area.IsEmpty()) return;
  FaintBackground(area.GetSize()).Draw(dc, wxPoint(area.GetLeft(), yDest), part);
}

void CSubBaseDlg::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize size = GetClientSize();
  if (size.x != 0 && size.y != 0 && size != m_lastClientSize) {
    m_lastClientSize = size;
    if (m_layoutUnread) {
      ShowOnlyPageButtons();
    } else {
      LayoutControls();
    }
  }
  // No edit of the page keeps a caret after a resize. GTK also sends size
  // events that change nothing (a relayout, a configure the display sends
  // late); those leave the focus where the user put it.
  if (size == m_sizeAtLastEvent) return;
  m_sizeAtLastEvent = size;
  wxWindow* focus = FindFocus();
  if (focus && focus != this && IsDescendant(focus)) DropFocus();
}

void CSubBaseDlg::DropFocus() { m_focusSink->SetFocus(); }

void CSubBaseDlg::OnShow(wxShowEvent& event) {
  if (event.IsShown() && refreshPending) {
    refreshPending = 0;
    OnPageShown();
  }
  if (event.IsShown() && m_layoutUnread) ShowOnlyPageButtons();
}

void CSubBaseDlg::BindCloseButton(int buttonId) {
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        wxWindow* top = wxGetTopLevelParent(this);
        if (top) top->GetEventHandler()->CallAfter([top] { top->Close(); });
      },
      buttonId);
}

void CSubBaseDlg::OnCharHook(wxKeyEvent& event) {
  // Neither Enter nor Escape closes a page.
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_ESCAPE ||
      event.GetKeyCode() == WXK_NUMPAD_ENTER) {
    return;
  }
  event.Skip();
}
