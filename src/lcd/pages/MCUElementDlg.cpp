/*
 * Shows the current chip's package as a CMCUWnd pin picture and tracks which pins LCD segments
 * hold. Reload and SwitchPackage both go through BuildPicture. It replaces the picture, colours
 * each pin using segpins::PlaceTakenSegments over m_taken, and sends the LCD page a message for
 * each re-taken pin. When no package qualifies or the window cannot be created, a centred notice
 * stands in for the picture. Hidden ruler windows lend their sizes to the layout, and TakePin and
 * GiveBackPin change single pins afterwards.
 */
#include "lcd/pages/MCUElementDlg.h"

#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "diagram/pages/McuWnd.h"
#include "platform/Format.h"
#include "ui/UILayout.h"
#include "ui/shell/PageMessages.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The template's size and its rulers', in dialog units.
const wxSize kTemplateSize(316, 182);
// These are dialog units, converted to pixels in the constructor.
const wxSize kNumberCellSize(10, 10);
const wxSize kBodyRulerSize(148, 14);
// The notice text is formatted with the MCU name and the package name.
const char* const kNoPictureKey = "IDS_CHIP_PICTURE_NONE";

// A ruler: a hidden window that only lends its size.
wxWindow* Ruler(wxWindow* parent, int id, const wxSize& size) {
  auto* ruler = new wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_NONE);
  ruler->Hide();
  return ruler;
}

}  // namespace

CMCUElementDlg::CMCUElementDlg(wxWindow* parent, wxWindow* lcdPage, const CDocManage& doc)
    : CSubBaseDlg(kTemplateId, parent), m_doc(doc), m_lcdPage(lcdPage) {
  SetSize(ConvertDialogToPixels(kTemplateSize));
  // The frame's rectangle is where Relayout puts the picture, and LayoutControls keeps it at the
  // client size.
  m_frame = Ruler(this, kFrameId, GetClientSize());
  auto* pictureButton = new wxButton(this, kPictureButtonId, "Button1");
  pictureButton->Hide();
  m_numberCell = Ruler(this, kNumberCellId, ConvertDialogToPixels(kNumberCellSize));
  m_bodyRuler = Ruler(this, kBodyWidthId, ConvertDialogToPixels(kBodyRulerSize));
  m_notice = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL);
  m_notice->Hide();
}

CMCUElementDlg::~CMCUElementDlg() {
  // The picture is a child window and goes with the panel.
  m_picture = nullptr;
}

const CPackage* CMCUElementDlg::FindPackage(const wxString& name) const {
  // Null is returned with no chip info, with zero pins, or for a four-sided package whose top and
  // left counts differ. For example, 11 and 11 passes, 12 and 10 fails, and a top count of 0 skips
  // that check.
  const CPackage* package = g_CurChipInfo ? g_CurChipInfo->FindPackage(name) : nullptr;
  // The picture puts a quarter of a four-sided package's pins on each side.
  if (package && package->topSidePins != 0 && package->topSidePins != package->leftSidePins) return nullptr;
  return package && package->GetPinCount() > 0 ? package : nullptr;
}

bool CMCUElementDlg::Reload(const wxString& packageName, bool keepTaken) {
  // Without keepTaken the new picture is built from an empty taken list.
  if (!keepTaken) m_taken.clear();
  BuildPicture(FindPackage(packageName), packageName);
  return true;
}

void CMCUElementDlg::BuildPicture(const CPackage* package, const wxString& packageName) {
  // The old window goes first, so that a failed build leaves m_picture null.
  if (m_picture) {
    m_picture->Destroy();
    m_picture = nullptr;
  }
  m_packageName = packageName;
  m_pinKeys.clear();
  m_unplaced.clear();
  if (!package) {
    m_unplaced = segpins::FindMissingSegments({}, m_taken);
    ShowNotice(true);
    return;
  }
  const int count = package->GetPinCount();
  const int kind = diagram::stPackageSides{package->leftSidePins, package->topSidePins}.Kind();
  const wxSize client = GetClientSize();
  m_bodyWidth = m_bodyRuler->GetClientSize().x;
  auto* picture = new CMCUWnd();
  // If Create fails, the new window is destroyed and the notice shown, with m_picture still null.
  if (!picture->Create(this, client.x / 2, 80, 80, client.y - 160, kind, count, kPictureId,
                       wxRect(m_numberCell->GetClientSize()), m_bodyWidth)) {
    picture->Destroy();
    m_unplaced = segpins::FindMissingSegments({}, m_taken);
    ShowNotice(true);
    return;
  }
  ShowNotice(false);
  m_picture = picture;
  m_pinKeys = segpins::PinKeysOf(*package);

  // Only free pins are available for picking. Taken pins and all others are unavailable and are
  // told apart by their fill colour.
  const segpins::stPinPlacement placement = segpins::PlaceTakenSegments(m_pinKeys, m_taken);
  for (int pin = 0; pin < count; ++pin) {
    wxString onIc, outKey;
    package->GetPinNames(pin, onIc, outKey);
    // Text slot 0 holds the chip's pin name, and slots 1 and 2 hold the key; Relayout sets slots 1
    // and 2 again after laying out.
    picture->SetPinText(pin, 0, onIc, false);
    picture->SetPinText(pin, 1, outKey, false);
    picture->SetPinText(pin, 2, outKey, false);
    picture->SetPinValue(-1, pin);
    picture->SetPinBorderColor(kOtherColor, pin, false);
    const segpins::PinState state = placement.states[static_cast<std::size_t>(pin)];
    picture->SetPinAvailable(pin, state == segpins::PinState::kFree, false);
    picture->SetPinFillColor(state == segpins::PinState::kFree    ? kFreeColor
                             : state == segpins::PinState::kTaken ? kTakenColor
                                                                  : kOtherColor,
                             pin, false);
  }
  m_unplaced = placement.unplaced;

  wxString face;
  int points = 1;
  // The values set before the read are what the loop uses if the read changes nothing.
  ReadIniFontKeys("PinFont", face, points);
  for (int label = 0; label < CMCUWnd::kLabelCount; ++label) {
    picture->SetPinFontFace(label, face, 1, -1, false);
    picture->SetPinFontSize(label, points, -1, false);
    picture->SetPinFontBold(label, false, -1, false);
  }
  picture->SetChipName(m_doc.GetMcuName(), false);
  picture->SetTitleSuffix(package->name, false);
  picture->SetTextColor(0xFFFFFF, false);
  picture->Show();
  // The panel gets the picture's notices, while pin picks go straight to the LCD page.
  picture->SetNotifyWindow(this);
  picture->SetPinPickWindow(m_lcdPage);
  picture->CenterView();
  Relayout();

  // The page learns each re-taken pin; it may rebuild the picture while it answers.
  for (int pin = 0; pin < count && m_picture == picture; ++pin) {
    if (placement.states[static_cast<std::size_t>(pin)] != segpins::PinState::kTaken) continue;
    const wxString name = placement.takenBy[static_cast<std::size_t>(pin)];
    SendShellMessage(m_lcdPage, LcdPinTableMessage(pin, name));
  }
}

// The picture fills the frame and is centred, then the package is laid out at the frame's size.
// Key texts and border colours are applied again afterwards, indexed by m_pinKeys, which
// BuildPicture filled for the same package.
void CMCUElementDlg::Relayout() {
  if (!m_picture) return;
  const wxRect frame = m_frame->GetRect();
  m_picture->SetSize(frame);
  m_picture->UpdateScrollBars(true);
  m_picture->CenterView();
  m_picture->LayoutPackage(frame.width, frame.height, m_bodyWidth);
  for (int pin = 0; pin < m_picture->GetPinCount(); ++pin) {
    const wxString& outKey = m_pinKeys[static_cast<std::size_t>(pin)];
    m_picture->SetPinText(pin, 1, outKey, false);
    m_picture->SetPinText(pin, 2, outKey, false);
    m_picture->SetPinBorderColor(kOtherColor, pin, false);
  }
  m_picture->Refresh(false);
}

void CMCUElementDlg::LayoutControls() {
  const wxSize client = GetClientSize();
  if (m_frame) m_frame->SetSize(client);
  // A shown notice is rewrapped and centred again for the new size.
  if (m_notice && m_notice->IsShown()) ShowNotice(true);
  Relayout();
}

void CMCUElementDlg::ShowNotice(bool shown) {
  if (!shown) {
    m_notice->Hide();
    return;
  }
  const wxSize client = GetClientSize();
  m_notice->SetLabel(
      platform::FormatChecked(GetLangText(kNoPictureKey), {m_doc.GetMcuName(), m_packageName}));
  // Wrap 40 pixels inside the client width, but never narrower than 80.
  m_notice->Wrap(std::max(client.x - 40, 80));
  const wxSize size = m_notice->GetBestSize();
  m_notice->SetSize((client.x - size.x) / 2, (client.y - size.y) / 2, size.x, size.y);
  m_notice->Show();
}

void CMCUElementDlg::ApplyLanguage() {
  // Only a shown notice carries language text, so it alone is rebuilt.
  if (m_notice->IsShown()) ShowNotice(true);
}

std::vector<wxString> CMCUElementDlg::CollectTakenSegments() const {
  // Without a picture nothing shows which pins are taken: the list stays.
  if (!m_picture) return m_taken;
  // With a picture, the taken segments are read back from the pins that are no longer available.
  return segpins::CollectTakenSegments(m_pinKeys, [this](int pin) { return m_picture->IsPinAvailable(pin); });
}

// The segments taken now are checked against the new package's pin keys, or PinKeys() when no
// package qualifies. The LCD page's nonzero answer allows the switch.
bool CMCUElementDlg::CanSwitchPackage(const wxString& newPackage) {
  const std::vector<wxString> taken = CollectTakenSegments();
  const CPackage* package = FindPackage(newPackage);
  const std::vector<wxString> missing =
      segpins::FindMissingSegments(package ? segpins::PinKeysOf(*package) : segpins::PinKeys(), taken);
  return SendShellMessage(m_lcdPage, LcdConfigFuncMessage(missing)) != 0;
}

bool CMCUElementDlg::SwitchPackage(const wxString& /*oldPackage*/, const wxString& newPackage) {
  // Saved before the rebuild so that PlaceTakenSegments can put them back on the new package's
  // pins.
  m_taken = CollectTakenSegments();
  BuildPicture(FindPackage(newPackage), newPackage);
  if (!m_taken.empty() && !m_unplaced.empty()) {
    // Copied first, because the page may rebuild the picture while it answers, and that replaces
    // m_unplaced.
    const std::vector<wxString> unplaced = m_unplaced;
    SendShellMessage(m_lcdPage, LcdElementListMessage(unplaced));
  }
  return true;
}

void CMCUElementDlg::TakePin(int pin) {
  // No picture or an out-of-range pin changes nothing; the true arguments redraw the pin at once.
  if (!m_picture || pin < 0 || pin >= m_picture->GetPinCount()) return;
  m_picture->SetPinFillColor(kTakenColor, pin, true);
  m_picture->SetPinAvailable(pin, false, true);
}

void CMCUElementDlg::GiveBackPin(int pin) {
  if (!m_picture || pin < 0 || pin >= m_picture->GetPinCount()) return;
  m_picture->SetPinFillColor(kFreeColor, pin, true);
  m_picture->SetPinAvailable(pin, true, true);
}
