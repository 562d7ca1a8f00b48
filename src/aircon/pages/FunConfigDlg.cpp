/*
 * Edits a function record of the air data-format page, either as value rows or, for the time data,
 * as a display mode with its picture. The constructor builds the controls, binds the handlers and
 * then applies the language. ShowRecord lays out the controls for the record's kind and fills
 * them. The handlers write the held record and the working copy m_copy, then call TellPage with a
 * ShapeFlag result. They do nothing while m_quiet is set or no record is held. Commit derives the
 * bit count from the number of values, writes m_copy into the record, then reloads m_copy from it.
 */
#include "aircon/pages/FunConfigDlg.h"

#include "aircon/AirFuncEditing.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "protocol/DataFormatDefinitions.h"
#include "ui/LUMaskEdit.h"
#include "ui/PngButton.h"
#include "ui/UiMessages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/recguard.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

using namespace aircon;

namespace {

// The time data is sent in 6 to 8 bits.
constexpr double kMinTimeBits = 6.0;
// kTimeModeTexts and kTimePictures are indexed by the same mode, so radio button n and picture n
// always belong together; both tables hold exactly kTimeModes entries.
const char* const kTimeModeTexts[CFunConfigDlg::kTimeModes] = {"24.5", "24", "88:88"};
const char* const kTimePictures[CFunConfigDlg::kTimeModes] = {"28.5.png", "28.png", "8888.png"};

}  // namespace

CFunConfigDlg::CFunConfigDlg(wxWindow* parent, CDocManage& doc)
    : CAirValuesEditor(kFunctionEditorId, parent, doc) {
  // The controls are created before the handlers are bound and before the language is applied,
  // because both of those steps reach into m_rows, m_name and the bound control IDs.
  GetTipButton().SetTipText("IDS_USER_TIPS13");
  CreateControls();
  BindEvents();
  ApplyLanguage();
}

void CFunConfigDlg::CreateControls() {
  const int gap = FromDIP(kEditorGap);
  auto* main = new wxBoxSizer(wxVERTICAL);
  main->Add(HeaderRow(kCaptionId, "IDS_STATIC_FUN_CONFIG"), 0, wxEXPAND | wxALL, FromDIP(kEditorMargin));

  auto* settings = new wxBoxSizer(wxVERTICAL);
  settings->Add(Label(kChecksLabelId, "IDS_STATIC_DATATIME"));
  m_open = Keyed(new wxCheckBox(this, kOpenId, wxString()), "IDS_CHECK_OPEN");
  m_close = Keyed(new wxCheckBox(this, kCloseId, wxString()), "IDS_CHECK_CLOSE");
  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  checks->Add(m_open, 0, wxRIGHT, 2 * gap);
  checks->Add(m_close);
  settings->Add(checks, 0, wxTOP | wxBOTTOM, gap);
  // Two columns: each label is added first and its field second, so they share a grid row.
  auto* fields = new wxFlexGridSizer(2, gap, gap);
  fields->Add(Label(kNameLabelId, "IDS_STATIC_FUN_NAME"), 0, wxALIGN_CENTER_VERTICAL);
  m_name = new wxStaticText(this, kNameId, wxString(), wxDefaultPosition, FromDIP(wxSize(120, -1)),
                            wxBORDER_SUNKEN | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  fields->Add(m_name, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(Label(kBitsLabelId, "IDS_STATIC_FUN_BITS"), 0, wxALIGN_CENTER_VERTICAL);
  m_bits = BitsField(kBitsId, 44);
  fields->Add(m_bits, 0, wxALIGN_CENTER_VERTICAL);
  settings->Add(fields);

  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(settings, 0, wxRIGHT, 2 * gap);
  top->AddStretchSpacer();
  // Passing false builds the mode group without a select-all box, so m_modes.SelectAll() stays
  // null in this editor.
  top->Add(m_modes.Create(this, false));
  main->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(kEditorMargin));

  m_content = Keyed(new wxStaticBox(this, kContentId, wxString()), "IDS_STATIC_CONTENT");
  auto* content = new wxStaticBoxSizer(m_content, wxVERTICAL);
  auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
  // The label and radio buttons are children of the content box, so they are drawn inside it next
  // to the value rows they replace.
  m_timeLabel = Label(kTimeLabelId, "IDS_STATIC_TIME_MODE", m_content);
  timeRow->Add(m_timeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
  for (int mode = 0; mode < kTimeModes; ++mode) {
    // Only the first button carries wxRB_GROUP, so the three are mutually exclusive. Their IDs run
    // consecutively from kFirstTimeModeId, which the ranged Bind in BindEvents depends on.
    m_timeModes[mode] = new wxRadioButton(m_content, kFirstTimeModeId + mode, kTimeModeTexts[mode],
                                          wxDefaultPosition, wxDefaultSize, mode == 0 ? wxRB_GROUP : 0);
    timeRow->Add(m_timeModes[mode], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
  }
  content->Add(timeRow, 0, wxALL, gap);
  m_picture = new CPngButton(m_content, kPictureId);
  content->Add(m_picture, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, gap);
  content->Add(m_rows.Create(m_content), 0, wxEXPAND | wxALL, gap);
  main->Add(content, 0, wxEXPAND | wxALL, FromDIP(kEditorMargin));
  SetContent(main);
}

void CFunConfigDlg::BindEvents() {
  BindSharedControls();
  // The ID maps back to a mode index; for example kFirstTimeModeId + 2 gives mode 2, the "88:88"
  // button.
  Bind(
      wxEVT_RADIOBUTTON,
      [this](wxCommandEvent& event) { OnTimeModeClicked(event.GetId() - kFirstTimeModeId); },
      kFirstTimeModeId, kFirstTimeModeId + kTimeModes - 1);
  m_rows.onValuesEdited = [this](bool countChanged) { OnValuesEdited(countChanged); };
}

void CFunConfigDlg::ApplyLanguage() {
  ApplyValuesLanguage();
  // The name is translated again only while a record is held; with none, the label keeps its text.
  if (const stFuncRecord* record = HeldRecord()) m_name->SetLabel(GetLangText(record->Name));
  CAirEditorPanel::ApplyLanguage();
}

void CFunConfigDlg::ShowRecord(stFuncRecord& record) {
  // m_multiValue is read later by EnableAddDelete, so it must be set before that call.
  m_multiValue = IsMultiValueName(record.Name);
  ShowLayout(record);
  const bool time = IsTimeDataName(record.Name);
  // Time data accepts a width from kMinTimeBits up to kMaxBits; every other function starts at 0.
  m_bits->SetRange(time ? kMinTimeBits : 0.0, kMaxBits);
  // The value rows are hidden for time data by ShowLayout, so scrolling and row display are
  // refreshed only for the other functions.
  if (!time) m_rows.ResetScroll();
  ShowRecordValues(record);
  if (!time) m_rows.ShowRows(true);
  EnableAddDelete();
  ShowTip(record.Tip);
  const bool switchFunction = IsSwitchName(record.Name);
  // For a switch function both enable boxes stay disabled, although their values were still loaded
  // by ShowRecordValues.
  m_open->Enable(!switchFunction);
  m_close->Enable(!switchFunction);
  Relayout();
  // The time data shows the picture of its display mode; showing it changes nothing.
  if (time) ShowTimeMode(std::min<int>(record.Reserve, kTimeModes - 1));
}

void CFunConfigDlg::ShowLayout(const stFuncRecord& record) {
  m_rows.EmptyEdits();
  const bool time = IsTimeDataName(record.Name);
  m_timeLabel->Show(time);
  m_timeModes[0]->Show(time);
  m_timeModes[1]->Show(time);
  // The third mode ("88:88") is offered only when the document's remote is an LCD standard type.
  m_timeModes[2]->Show(time && IsLcdStandardRemote(Doc().RemoteType));
  m_picture->Show(time);
  m_rows.ShowAll(!time);
  // The bits field is editable only for time data; for the other functions Commit derives the
  // width from the value count.
  m_bits->Enable(time);
  if (time) {
    // Reserve is clamped to the last mode: a stored 5 selects mode 2.
    const int mode = std::min<int>(record.Reserve, kTimeModes - 1);
    m_timeModes[mode]->SetValue(true);
  }
}

void CFunConfigDlg::ShowRecordValues(const stFuncRecord& record) {
  m_close->SetValue(record.CloseEnable != 0);
  m_open->SetValue(record.OpenEnable != 0);
  m_name->SetLabel(GetLangText(record.Name));
  GetDescription()->SetLabelText(record.Description);
  m_bits->SetText(wxString::Format("%d", record.Bits));
  m_modes.Show(record.ModeEnable != 0, record.ModeSelect);
}

void CFunConfigDlg::EnableAddDelete() {
  const auto count = static_cast<std::int32_t>(m_copy.Data.size());
  // Add stays enabled while there are fewer values than MaxValues, and delete while there is more
  // than one value. Both require a multi-value name. For example, with MaxValues 4 and 4 values,
  // only delete is enabled.
  m_rows.AddButton()->Enable(m_multiValue && count < m_copy.MaxValues);
  m_rows.DeleteButton()->Enable(m_multiValue && count > 1);
}

void CFunConfigDlg::ShowTimeMode(int mode) {
  const wxString picture =
      platform::FindPathNoCase(platform::JoinPath(g_App.imageFolder, kTimePictures[mode]));
  // The same picture is used for all four button states, so it does not change on hover or press.
  m_picture->SetImages(picture, picture, picture, picture);
  m_picture->Refresh();
  Relayout();
}

// --- Handlers: each writes the record (and the working copy, so that the
// next commit keeps it), tells the page and, when a value changed, marks the
// project modified.

void CFunConfigDlg::OnModeClicked(int mode) {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  // Mode 3 gives bit 0x0008; a checked box sets that bit in ModeSelect and an unchecked box clears
  // it.
  const std::uint16_t bit = static_cast<std::uint16_t>(1u << mode);
  const std::uint16_t mask = m_modes.Box(mode)->GetValue()
                                 ? (record->ModeSelect | bit)
                                 : (record->ModeSelect & static_cast<std::uint16_t>(~bit));
  const bool changed = mask != record->ModeSelect;
  const int flags = ShapeFlag(changed, record->Name);
  record->ModeSelect = m_copy.ModeSelect = mask;
  TellPage(flags);
  if (changed) MarkProjectChanged();
}

void CFunConfigDlg::OnTimeModeClicked(int mode) {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  // changed compares against the Reserve still stored, before the record is overwritten on the
  // next line.
  const bool changed = mode != record->Reserve;
  const int flags = ShapeFlag(changed, record->Name);
  record->Reserve = m_copy.Reserve = static_cast<std::uint8_t>(mode);
  // The radio button is set explicitly so that the button and the picture match the stored mode.
  m_timeModes[mode]->SetValue(true);
  ShowTimeMode(mode);
  TellPage(flags);
  if (changed) MarkProjectChanged();
}

void CFunConfigDlg::OnValuesEdited(bool countChanged) {
  stFuncRecord* record = HeldRecord();
  if (m_quiet || !record) return;
  if (countChanged) {
    m_rows.ResetScroll();
    m_rows.ShowRows(true);
  }
  Commit(*record);
}

void CFunConfigDlg::Commit(stFuncRecord& record) {
  // The value count is clamped to 0xFFFF so that narrowing it to 16 bits cannot wrap.
  const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(m_copy.Data.size(), 0xFFFF));
  // The width shown before this commit is read here, before SetText replaces it, so it can be
  // compared with the new width.
  const auto previous = static_cast<std::uint16_t>(ParseNumber(m_bits->GetWindowText()));
  const auto bits = static_cast<std::uint16_t>(olv::protocol::BitsForCount(count));
  m_bits->SetText(wxString::Format("%d", bits));
  m_copy.OpenEnable = m_open->GetValue() ? 1 : 0;
  m_copy.CloseEnable = m_close->GetValue() ? 1 : 0;
  CommitWorkingCopy(m_copy, bits, record);
  // m_copy is reloaded so that it holds whatever CommitWorkingCopy left in the record.
  m_copy = record;
  EnableAddDelete();
  // The extra bit 2 is sent on every commit; the shape flag is added only when the width changed,
  // for example from 2 to 3.
  TellPage(ShapeFlag(previous != bits, record.Name) | 2);
  // Unlike the handlers, a commit always marks the project changed.
  MarkProjectChanged();
}
