/*
 * Draws the send preview panel. It shows a prompt label until a preview message arrives, then the
 * frame for the chosen key code as a row of hexagon boxes, each with its bits and a caption
 * inside. When the user-defined frame timing has too short a period, a notice is drawn along the
 * bottom. OnSendPreview loads values and timing from the document and the global macro map, hides
 * the prompt and repaints; OnSendPreviewClear brings the prompt back. Each paint rebuilds the
 * boxes from the client size less the notice band and shrinks fonts until the text fits its room.
 */
#include "protocol/pages/SendPreviewDlg.h"

#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "protocol/gui/FrameDiagramPainter.h"
#include "ui/ImageTipBtn.h"
#include "ui/TextLines.h"
#include "ui/shell/PageMessages.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/fontenum.h>

#include <algorithm>

namespace olv::protocol {

namespace {

const wxColour kBackground(228, 236, 249);
const wxColour kPromptText(127, 127, 127);
const wxColour kBitsText(108, 174, 201);
const wxColour kBoxPen(80, 126, 50);
// Side of the square tip button at the top right; the prompt, notice and bits rooms keep clear of
// it.
constexpr int kTipSize = 20;
// The bits room reaches this far left from the box's right x.
constexpr int kBitsWidth = 130;
constexpr int kBitsMargin = 4;
// Horizontal distance from each end point of the hexagon to its top and bottom corners.
constexpr int kBoxSlant = 10;
constexpr int kCaptionInset = 10;
constexpr int kOneLineDrop = 7;
// Floor for every shrinking loop; text at this height is drawn even if it still does not fit.
constexpr int kSmallestTextHeight = 8;
const wxColour kNoticeText(160, 40, 30);
// The notice band is at most 44 pixels or a third of the client height, whichever is smaller.
constexpr int kNoticeBandMost = 44;
constexpr int kNoticeTextHeight = 14;
constexpr int kNoticeMargin = 4;

// A font of that pixel height; the face where the system has it, else its default.
wxFont MakeFont(int pixelHeight, bool bold, const wxString& face) {
  wxFontInfo info(wxSize(0, pixelHeight));
  info.Family(wxFONTFAMILY_SWISS).Bold(bold);
  // The face is set only when the system lists it; otherwise the Swiss family default is used.
  if (wxFontEnumerator::IsValidFacename(face)) info.FaceName(face);
  return wxFont(info);
}

// The font, made smaller where the text would not fit the room: a long code
// is drawn whole rather than cut at the box.
wxFont FontThatFits(wxDC& dc, wxFont font, const wxString& text, const wxSize& room) {
  // Shrinks one pixel at a time. For example, 25-pixel text too wide until 18 pixels returns an
  // 18-pixel font. A font whose height is already 8 or less is returned unchanged.
  dc.SetFont(font);
  int height = font.GetPixelSize().y;
  for (wxSize extent = dc.GetMultiLineTextExtent(text);
       height > kSmallestTextHeight && (extent.x > room.x || extent.y > room.y);
       extent = dc.GetMultiLineTextExtent(text)) {
    font.SetPixelSize(wxSize(0, --height));
    dc.SetFont(font);
  }
  return font;
}

// Bits too wide for one line go on lines of one byte each, in the order they are sent.
wxString BitLines(wxDC& dc, const wxFont& font, const wxString& bits, int width) {
  dc.SetFont(font);
  // Lines are cut every 8 characters whatever the width: 20 bits give lines of 8, 8 and 4. The
  // caller may then still shrink the font to fit.
  if (dc.GetTextExtent(bits).x <= width) return bits;
  wxString lines;
  for (size_t i = 0; i < bits.length(); i += 8) {
    if (!lines.empty()) lines += "\n";
    lines += bits.Mid(i, 8);
  }
  return lines;
}

// The text in lines no wider than width, broken where a line may end.
wxString WrapToWidth(wxDC& dc, const wxString& text, int width) {
  const std::vector<wxString> lines =
      BreakIntoLines(text, width, [&dc](const wxString& line) { return dc.GetTextExtent(line).x; });
  wxString wrapped;
  for (const wxString& line : lines) wrapped += (wrapped.empty() ? "" : "\n") + line;
  return wrapped;
}

}  // namespace

// The prompt: grey text centred both ways on the preview's background, made
// smaller when the line is wider than the label.
class CPromptLabel : public wxControl {
 public:
  // Created at the parent's full client size; the prompt repaints on every resize because its font
  // is fitted to the size.
  CPromptLabel(wxWindow* parent, wxWindowID id) {
    wxControl::Create(parent, id, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_font = MakeFont(25, true, wxString::FromUTF8("微軟雅黑"));
    Bind(wxEVT_PAINT, &CPromptLabel::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      Refresh();
      event.Skip();
    });
  }
  // The label is drawn only by OnPaint, so a new label needs a repaint.
  void SetLabel(const wxString& label) override {
    wxControl::SetLabel(label);
    Refresh();
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(kBackground));
    dc.Clear();
    const wxRect client(GetClientSize());
    dc.SetFont(FontThatFits(dc, m_font, GetLabel(), client.GetSize()));
    dc.SetTextForeground(kPromptText);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(GetLabel(), client, wxALIGN_CENTRE);
  }
  // Reports its current client size as its best size.
  wxSize DoGetBestSize() const override { return GetClientSize(); }

  wxFont m_font;
};

CSendPreviewDlg::CSendPreviewDlg(wxWindow* parent, const CDocManage& doc)
    : wxPanel(parent, kTemplateId), m_doc(doc) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(kBackground);
  // The bits and captions use their own fonts; the prompt's font is set in CPromptLabel.
  m_bitsFont = MakeFont(25, true, wxString::FromUTF8("宋體"));
  m_captionFont = MakeFont(14, false, wxString::FromUTF8("宋體"));
  m_prompt = new CPromptLabel(this, kPromptId);
  m_prompt->SetLabel(GetLangText("IDS_SEND_PREVIEW"));
  m_tip = CreateUserTipButton(this, kTipButtonId, "IDS_USER_TIPS46");
  Bind(WM_SEND_PREVIEW, &CSendPreviewDlg::OnSendPreview, this);
  Bind(WM_SEND_PREVIEW_CLEAR, &CSendPreviewDlg::OnSendPreviewClear, this);
  Bind(wxEVT_SIZE, &CSendPreviewDlg::OnSize, this);
  Bind(wxEVT_PAINT, &CSendPreviewDlg::OnPaint, this);
}

wxWindow* CSendPreviewDlg::Prompt() const { return m_prompt; }

// The macro map is copied at load time so m_macros matches m_values. Timing is computed only for
// user-defined code modes; other modes get a default stFrameTiming. The notice follows the new
// timing.
void CSendPreviewDlg::LoadFromDocument(std::uint16_t keyCode) {
  m_macros = g_MacroMap;
  m_values = PreviewValuesFromDocument(m_doc, m_macros, keyCode);
  m_timing = IsUserDefinedCodeMode(m_doc.CodeMode) ? UserFrameTiming(m_macros, PreviewFrameBits(m_values))
                                                   : stFrameTiming();
  UpdateNotice();
}

void CSendPreviewDlg::UpdateNotice() {
  m_notice = m_timing.PeriodTooShort() ? PeriodNotice(m_timing, "IDS_PERIOD_SHORT_PREVIEW") : wxString();
}

void CSendPreviewDlg::UpdateTexts() {
  m_prompt->SetLabel(GetLangText("IDS_SEND_PREVIEW"));
  UpdateNotice();
  Refresh();  // the frame's captions
}

// Across all codes, the timing with the longest frame decides the notice. A mode that is not
// user-defined, or an empty list, gives no notice. It reads g_MacroMap and does not change the
// panel's values.
wxString CSendPreviewDlg::OutputPeriodNotice(const std::vector<std::uint8_t>& codes) {
  if (!IsUserDefinedCodeMode(m_doc.CodeMode)) return wxString();
  stFrameTiming longest;
  for (const std::uint8_t code : codes) {
    const stFrameTiming timing =
        UserFrameTiming(g_MacroMap, PreviewFrameBits(PreviewValuesFromDocument(m_doc, g_MacroMap, code)));
    if (timing.LongestFrameUs() > longest.LongestFrameUs()) longest = timing;
  }
  return longest.PeriodTooShort() ? PeriodNotice(longest, "IDS_PERIOD_SHORT_OUTPUT") : wxString();
}

void CSendPreviewDlg::SetTipText() { m_tip->SetTipText(PreviewTipKey(m_doc)); }

std::vector<stPreviewBox> CSendPreviewDlg::Boxes() const {
  const wxSize client = GetClientSize();
  // The boxes take the height left above the notice band.
  return BuildPreviewBoxes(m_values, client.x, client.y - NoticeBand());
}

int CSendPreviewDlg::NoticeBand() const {
  // A client 90 high gives a band of 30; one 200 high gives 44. Without a notice there is no band.
  return m_notice.empty() ? 0 : std::min(kNoticeBandMost, GetClientSize().y / 3);
}

void CSendPreviewDlg::OnSendPreview(CShellMessageEvent& event) {
  // No key (-1) shows the frame of code 0.
  const wxIntPtr code = event.WParam();
  m_prompt->Hide();
  // Any other value is taken as a 16-bit key code. A result of 1 is set whichever code arrives.
  LoadFromDocument(code == -1 ? 0 : static_cast<std::uint16_t>(code));
  m_frameShown = true;
  Refresh();
  event.SetResult(1);
}

void CSendPreviewDlg::OnSendPreviewClear(CShellMessageEvent& event) {
  m_prompt->Show();
  m_frameShown = false;
  Refresh();
  event.SetResult(1);
}

// The prompt spans the width left of the tip, with its height set to the client height. The tip
// sits 20x20 in the top-right corner, and its text is set again from the document on each resize.
void CSendPreviewDlg::OnSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize client = GetClientSize();
  m_prompt->SetSize(0, m_prompt->GetPosition().y, std::max(client.x - kTipSize, 0), client.y);
  Refresh();
  m_tip->SetSize(client.x - kTipSize, 0, kTipSize, kTipSize);
  m_tip->Show();
  SetTipText();
}

void CSendPreviewDlg::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(kBackground));
  dc.Clear();
  // Until a frame is shown, only the background is painted beneath the prompt.
  if (!m_frameShown) return;
  for (const stPreviewBox& box : Boxes()) DrawField(dc, box);
  DrawNotice(dc);
}

// The notice in its band, wrapped to the width, smaller where it would not fit.
void CSendPreviewDlg::DrawNotice(wxDC& dc) const {
  // The room sits in the band below the boxes, left of the tip. The notice is rewrapped at each
  // height from 14 down, because a smaller font fits more on a line. The loop stops once the
  // wrapped text fits the band height or the height reaches 8.
  const int band = NoticeBand();
  if (band == 0) return;
  const wxSize client = GetClientSize();
  const wxRect room(kNoticeMargin, client.y - band, client.x - kTipSize - 2 * kNoticeMargin,
                    band - kNoticeMargin);
  wxFont font = m_captionFont;
  wxString text;
  for (int height = kNoticeTextHeight;; --height) {
    font.SetPixelSize(wxSize(0, height));
    dc.SetFont(font);
    text = WrapToWidth(dc, m_notice, room.width);
    if (height <= kSmallestTextHeight || dc.GetMultiLineTextExtent(text).y <= room.height) break;
  }
  dc.SetTextForeground(kNoticeText);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawLabel(text, room, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
}

CSendPreviewDlg::stBitsText CSendPreviewDlg::LayOutBits(wxDC& dc, const stPreviewBox& box) const {
  // The room is trimmed on the right where it overlaps the tip button, but never past its own left
  // edge.
  wxRect room(box.x - kBitsWidth, box.bitsTop, kBitsWidth, box.bitsHeight);
  const wxRect tip = m_tip->GetRect();
  if (room.Intersects(tip)) room.SetRight(std::max(room.GetLeft(), tip.GetLeft() - 1));
  const wxSize textRoom(std::max(room.width - 2 * kBitsMargin, 0), room.height);
  stBitsText bits;
  bits.lines = BitLines(dc, m_bitsFont, box.bits, textRoom.x);
  bits.font = FontThatFits(dc, m_bitsFont, bits.lines, textRoom);
  dc.SetFont(bits.font);
  const wxSize extent = dc.GetMultiLineTextExtent(bits.lines);
  // Centred in the room: a 130x40 room with 100x30 text puts the text 15 in and 5 down.
  bits.rect = wxRect(room.GetPosition() + (room.GetSize() - extent) / 2, extent);
  return bits;
}

void CSendPreviewDlg::DrawField(wxDC& dc, const stPreviewBox& box) const {
  const int x = box.x;
  const int y = box.y;
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  // The bits over the box, as they go out on the air.
  const stBitsText bits = LayOutBits(dc, box);
  dc.SetFont(bits.font);
  dc.SetTextForeground(kBitsText);
  dc.DrawLabel(bits.lines, bits.rect, wxALIGN_CENTRE);

  // The box: a hexagon one pitch wide, ending at x.
  const wxPoint corners[] = {{x, y},
                             {x - kBoxSlant, y - kPreviewHalfBoxHeight},
                             {x - kPreviewPitch + kBoxSlant, y - kPreviewHalfBoxHeight},
                             {x - kPreviewPitch, y},
                             {x - kPreviewPitch + kBoxSlant, y + kPreviewHalfBoxHeight},
                             {x - kBoxSlant, y + kPreviewHalfBoxHeight}};
  dc.SetPen(wxPen(kBoxPen, 1));
  dc.SetBrush(wxBrush(ColourOfBlock(box.fill)));
  dc.DrawPolygon(WXSIZEOF(corners), corners);

  // The caption inside it; a one-line caption sits lower, in the middle.
  wxRect captionRect(x - kPreviewPitch + kCaptionInset, y - kPreviewHalfBoxHeight,
                     kPreviewPitch - 2 * kCaptionInset, 2 * kPreviewHalfBoxHeight);
  // The drop moves only the rect; the font is still fitted to the box's full height.
  if (!box.caption.Contains("\n")) captionRect.y += kOneLineDrop;
  dc.SetFont(
      FontThatFits(dc, m_captionFont, box.caption, wxSize(captionRect.width, 2 * kPreviewHalfBoxHeight)));
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(box.caption, captionRect, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_TOP);
}

// The factory keeps doc by reference, so doc must outlive every panel it builds.
void RegisterSendPreview(const CDocManage& doc) {
  RegisterSendPreviewPanel(
      [&doc](wxWindow* parent) -> ISendPreviewPanel* { return new CSendPreviewDlg(parent, doc); });
}

}  // namespace olv::protocol
