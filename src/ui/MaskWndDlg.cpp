/*
 * Builds and drives the guide overlay. The constructor lays out a picture area with a button row
 * below it and binds the paint, init and button events. On the first init event it loads the arrow
 * images and all captions, makes the window translucent and rounded, clears the "initializing..."
 * status and shows the current step. ShowStep is the one path for step changes: it records the
 * index, loads that step's picture in the current language, fits it to the picture area and shows
 * only the arrow buttons that lead somewhere. The OK button ends the dialog only while it is
 * shown; Close and Escape always end it with wxID_CANCEL.
 */
#include "ui/MaskWndDlg.h"

#include "ui/AnimPicture.h"
#include "ui/PngButton.h"

#include "core/AppContext.h"
#include "core/LangText.h"
#include "platform/Paths.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <algorithm>

namespace {

constexpr int kMargin = 20;
constexpr int kButtonRowGap = 16;
constexpr int kTextButtonWidth = 150;
constexpr int kTextButtonHeight = 30;
constexpr int kArrowButtonWidth = 112;
constexpr int kArrowButtonHeight = 34;

wxString ImagePath(const wxString& name) {
  return platform::FindPathNoCase(platform::JoinPath(g_App.imageFolder, name));
}

// A guide picture in the current language where it has one of its own (its
// words are drawn in).
wxString StepPicturePath(const wxString& name) {
  return LanguageFilePath(ImagePath(name), g_App.currentLangSection);
}

}  // namespace

CMaskWndDlg::CMaskWndDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxFRAME_SHAPED) {
  SetBackgroundColour(*wxWHITE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  CreateControls();
  SetEscapeId(wxID_CANCEL);
  SetAffirmativeId(wxID_OK);
  Bind(wxEVT_INIT_DIALOG, &CMaskWndDlg::OnInitDialog, this);
  Bind(wxEVT_PAINT, &CMaskWndDlg::OnPaint, this);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { ShowStep(m_index - 1); }, kIdPrevious);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { ShowStep(m_index + 1); }, kIdNext);
  Bind(wxEVT_BUTTON, &CMaskWndDlg::OnNoPrompt, this, wxID_OK);
}

void CMaskWndDlg::CreateControls() {
  // This runs from the constructor, before any setter, so the default 640x360 area gives a width
  // of 20 + 640 + 20 = 680 and a button row top of 20 + 360 + 16 = 396.
  const int width = kMargin + m_pictureArea.x + kMargin;
  const int rowTop = kMargin + m_pictureArea.y + kButtonRowGap;
  m_picture = new CPictureEx(this, kIdPicture, wxPoint(kMargin, kMargin), m_pictureArea);
  m_previous = new CPngButton(this, kIdPrevious, wxPoint(kMargin, rowTop),
                              wxSize(kArrowButtonWidth, kArrowButtonHeight));
  m_next = new CPngButton(this, kIdNext, wxPoint(width - kMargin - kArrowButtonWidth, rowTop),
                          wxSize(kArrowButtonWidth, kArrowButtonHeight));
  // This centres the text buttons on the taller arrow row: 396 + (34 - 30) / 2 = 398.
  const int textTop = rowTop + (kArrowButtonHeight - kTextButtonHeight) / 2;
  // The two text buttons sit 5 pixels on each side of the middle. At width 680 they start at x =
  // 340 - 150 - 5 = 185 and x = 345.
  const int textLeft = width / 2 - kTextButtonWidth - 5;
  m_noPrompt = new wxButton(this, wxID_OK, wxEmptyString, wxPoint(textLeft, textTop),
                            wxSize(kTextButtonWidth, kTextButtonHeight));
  m_close = new wxButton(this, wxID_CANCEL, wxEmptyString, wxPoint(width / 2 + 5, textTop),
                         wxSize(kTextButtonWidth, kTextButtonHeight));
  // The client height is 396 + 34 + 20 = 450. ApplyShape later reads this size.
  SetClientSize(width, rowTop + kArrowButtonHeight + kMargin);
  Centre();
}

void CMaskWndDlg::OnInitDialog(wxInitDialogEvent& event) {
  event.Skip();
  // The init event can arrive more than once, and images, shape and captions are set up only the
  // first time.
  if (m_initialised) return;
  m_initialised = true;
  for (CPngButton* button : {m_previous, m_next}) {
    const wxString image = ImagePath(button == m_previous ? "Preview.png" : "next.png");
    button->SetImages(image, image, image, image);
  }
  // The opacity is 230 out of 255.
  if (CanSetTransparent()) SetTransparent(kOpacity);
  // The shape must follow SetClientSize, because it is cut from the current client size.
  ApplyShape();
  // The area is read back from the control before ShowStep resizes it. FitPicture keeps fitting
  // into this rectangle, not into the control's later size.
  m_pictureArea = m_picture->GetClientSize();
  m_previous->SetCaption(GetLangText("IDS_PRE"));
  m_next->SetCaption(GetLangText("IDS_NEXT"));
  m_noPrompt->SetLabel(GetLangText("IDS_NO_PROMPT"));
  m_close->SetLabel(GetLangText("IDS_CLOSE"));
  m_noPrompt->Show(m_showNoPrompt);
  // Clearing the status stops OnPaint from drawing its text.
  m_status.clear();
  // This shows the step chosen with SetStepIndex, or step 0.
  ShowStep(m_index);
}

void CMaskWndDlg::ApplyShape() {
  const wxSize size = GetClientSize();
  wxGraphicsPath path = wxGraphicsRenderer::GetDefaultRenderer()->CreatePath();
  // The corner radius is 20 / 2 = 10 pixels.
  path.AddRoundedRectangle(0, 0, size.x, size.y, kCornerSize / 2.0);
  SetShape(path);
}

void CMaskWndDlg::ShowStep(int index) {
  // The index is stored even when it is out of range, so the arrow visibility below follows it.
  // With 3 steps and index 2, Previous shows and Next hides. With no steps, both hide.
  m_index = index;
  const int count = static_cast<int>(m_steps.size());
  // An out-of-range index leaves the last picture in place.
  if (count > 0 && index >= 0 && index < count) {
    if (m_picture->IsPlaying()) m_picture->Stop();
    // When the load fails, the picture is neither refitted nor drawn.
    if (m_picture->Load(StepPicturePath(m_steps[index]))) {
      FitPicture();
      m_picture->Draw();
    }
  }
  m_previous->Show(index >= 1);
  m_next->Show(index < count - 1);
  Refresh();
}

// The picture control takes the size of its picture: it goes to the middle
// of the picture area, made smaller (never larger) when the picture does not
// fit, so that a small picture leaves no empty band on one side.
void CMaskWndDlg::FitPicture() {
  const wxSize picture = m_picture->GetPictureSize();
  const wxSize area = m_pictureArea;
  // An empty picture or area would make the scale divide by zero.
  if (picture.x <= 0 || picture.y <= 0 || area.x <= 0 || area.y <= 0) return;
  // For an 800x400 picture in a 640x360 area, the scale is min(1, 0.8, 0.9) = 0.8. The picture
  // shows at 640x320 and is placed at (20, 40). A 320x180 picture keeps scale 1 and sits at (180,
  // 110).
  const double scale =
      std::min({1.0, static_cast<double>(area.x) / picture.x, static_cast<double>(area.y) / picture.y});
  const wxSize shown(std::max(1, static_cast<int>(picture.x * scale)),
                     std::max(1, static_cast<int>(picture.y * scale)));
  m_picture->SetSize(kMargin + (area.x - shown.x) / 2, kMargin + (area.y - shown.y) / 2, shown.x, shown.y);
  // A paint rectangle of the shown size is passed only when the picture was shrunk; otherwise an
  // empty one is passed.
  m_picture->SetPaintRect(scale < 1.0 ? wxRect(shown) : wxRect());
}

void CMaskWndDlg::OnNoPrompt(wxCommandEvent& event) {
  // Hidden, the button is no way out (Enter included).
  if (!m_showNoPrompt) return;
  // Skipping lets the dialog's own OK handling end the modal loop with wxID_OK.
  event.Skip();
}

void CMaskWndDlg::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  // The border is drawn 5 pixels short of the right and bottom edges.
  dc.DrawRoundedRectangle(0, 0, size.x - 5, size.y - 5, kCornerSize / 2.0);
  // The status text shows only until OnInitDialog clears it.
  if (!m_status.empty()) {
    dc.SetFont(m_captionFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(m_status, kMargin, kMargin);
  }
}
