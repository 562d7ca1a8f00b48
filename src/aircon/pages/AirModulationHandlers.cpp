// The air carrier page's interaction: the inputs' reports with their marks
// and previews, the duty and scheme lists, a confirmed scheme change, the
// connect-code switch, and the four previews shown from the document.
#include "aircon/pages/AirModulation.h"

#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "ui/WaveDraw.h"
#include "ui/shell/PageMessages.h"
#include "ui/shell/ShellHooks.h"

#include <wx/choice.h>

using namespace aircon;

// --- Inputs.

void CAirModulation::OnEditChanged(wxCommandEvent& event) {
  HandleEditChanged(event.GetInt() != 0, static_cast<CLUEdit*>(event.GetClientData()));
}

void CAirModulation::HandleEditChanged(bool inRange, CLUEdit* input) {
  if (input) input->SetUnitText(inRange ? wxString() : wxString("*"), true);
  CDocManage& doc = m_doc;
  // A language switch only relabels: the values and the scheme stay as they are.
  const bool store = m_updating == 0;
  // A typed value that differs from the document's turns the page to the user's own scheme.
  const auto storeParam = [&](DocParam param, const wxString& text) {
    if (!store) return;
    if (text != ReadSectionParam<ModulationSection>(doc, param)) SelectLastScheme();
    WriteSectionParam<ModulationSection>(doc, param, text);
  };
  switch (input ? input->GetDlgCtrlID() : 0) {
    case kFreqEditId: {
      const wxString text = EditText(kFreqEditId);
      SetCarrierCaption(text);
      storeParam(DocParam::kFrequency, text);
      break;
    }
    case kLeadMarkEditId:
    case kLeadSpaceEditId:
      ShowTimes(kLeadMarkEditId, kLeadSpaceEditId, kLeadWaveId, "IDS_BOOT_TIME");
      storeParam(DocParam::kBootSpace, EditText(kLeadSpaceEditId));
      storeParam(DocParam::kBootMark, EditText(kLeadMarkEditId));
      break;
    case kBit0MarkEditId:
    case kBit0SpaceEditId:
      ShowTimes(kBit0MarkEditId, kBit0SpaceEditId, kBit0WaveId, "IDS_BIT0_TIME");
      CheckBitMarks();
      storeParam(DocParam::kBit0Space, EditText(kBit0SpaceEditId));
      storeParam(DocParam::kBit0Mark, EditText(kBit0MarkEditId));
      break;
    case kBit1MarkEditId:
    case kBit1SpaceEditId:
      ShowTimes(kBit1MarkEditId, kBit1SpaceEditId, kBit1WaveId, "IDS_BIT1_TIME");
      CheckBitMarks();
      storeParam(DocParam::kBit1Space, EditText(kBit1SpaceEditId));
      storeParam(DocParam::kBit1Mark, EditText(kBit1MarkEditId));
      break;
    default: break;  // the connect time
  }
  if (store) ReportChange();
}

// A mark and space preview's labels and its caption, from the inputs; a
// time without both of its parts has no caption.
void CAirModulation::ShowTimes(int markId, int spaceId, int waveId, const char* captionKey) {
  const wxString mark = EditText(markId);
  const wxString space = EditText(spaceId);
  ShowMarkSpace(waveId, mark, space);
  if (mark.empty() || space.empty()) {
    GetWave(waveId)->SetCaption(wxString(), true);
    return;
  }
  SetTimeCaption(waveId, captionKey,
                 static_cast<long>(modulation::LeadingDecimal(space)) +
                     static_cast<long>(modulation::LeadingDecimal(mark)));
}

// --- Lists.

void CAirModulation::OnDutySelChange() {
  RefreshCarrierFromDuty();
  ReportChange();
}

void CAirModulation::SelectLastScheme() {
  const int count = static_cast<int>(m_schemes->GetCount());
  if (count == 0) return;
  m_schemes->SetSelection(count - 1);
  m_scheme = m_doc.AirFormatType = count - 1;
}

void CAirModulation::OnSchemeSelChange() {
  CDocManage& doc = m_doc;
  const int chosen = m_schemes->GetSelection();
  const int count = static_cast<int>(m_schemes->GetCount());
  if (chosen == count - 1) {
    // The user's own scheme: nothing to load.
    m_scheme = doc.AirFormatType = chosen;
  } else if (chosen != doc.AirFormatType) {
    if (LangMessageBox("IDS_MODE_CHANGED_WARNING", kNoticeOkCancel) == kNoticeAnswerOk) {
      for (int page : {kTemplateId, static_cast<int>(kAirDataFormatId), static_cast<int>(kOtherPageId)})
        SendToPage(page, WM_AIR_FORMAT_INDEX, chosen);
      // The frame is the scheme's now: a key keeps no function it lost.
      if (IShellPageExtras* keys = FindPageExtras(kKeyConfigId)) keys->DropFunctionsNotSent();
    } else {
      m_schemes->SetSelection(doc.AirFormatType);
    }
  }
  ReportChange();
}

// Reload for a scheme: its defaults replace this page's values.
void CAirModulation::OnSchemeChanged(CShellMessageEvent& event) {
  const int scheme = static_cast<int>(event.WParam());
  m_doc.AirFormatType = scheme;
  LoadFormatParameters(scheme, 0);
  LoadSchemeDefaults(scheme);
  RefreshControls();
  event.SetResult(1);
}

// --- Connect code.

void CAirModulation::OnConnectRadio() {
  const bool on = IsChecked(kConnectOnId);
  if (on == (m_doc.RepeatCodeOn != 0)) return;
  ApplyConnectSwitch();
  ReportChange();
}

void CAirModulation::ApplyConnectSwitch() {
  const bool on = IsChecked(kConnectOnId);
  m_doc.RepeatCodeOn = on ? 1 : 0;
  EnableConnectTime(on);
  if (!on) EmptyInput(kConnectTimeEditId);
  SendToPage(kAirDataFormatId, WM_CONNECT_CODE_STATE, on ? 1 : 0);
}

// --- Previews.

void CAirModulation::InitWaves() {
  for (CDrawWave* wave : m_waves) {
    wave->Clear(true);
    wave->AddSegment(1, 1, false);
    wave->AddSegment(1, 0, true);
  }
  GetWave(kCarrierWaveId)->SetFillMode(false);
  GetWave(kLeadWaveId)->SetFillStyle(CDrawWave::kFillRed);
  GetWave(kBit0WaveId)->SetFillStyle(CDrawWave::kFillBlue);
  GetWave(kBit1WaveId)->SetFillStyle(CDrawWave::kFillBlue);
}

void CAirModulation::ResetBitPictures(bool clear) {
  for (int id : {kBit0WaveId, kBit1WaveId}) {
    CDrawWave* wave = GetWave(id);
    wave->Clear(clear);
    wave->AddSegment(1, 1, false);
    wave->AddSegment(1, 0, true);
  }
  if (!clear) return;
  for (int id : {kLeadMarkEditId, kLeadSpaceEditId, kConnectTimeEditId, kBit0MarkEditId, kBit0SpaceEditId,
                 kBit1MarkEditId, kBit1SpaceEditId})
    EmptyInput(id);
  SetErrorText(wxString());
}

// The carrier preview: one unit high and the rest of the duty entry's units low.
void CAirModulation::RefreshCarrierFromDuty() {
  if (m_duty->GetSelection() == wxNOT_FOUND) return;
  const wxString text = m_duty->GetStringSelection();
  CDrawWave* wave = GetWave(kCarrierWaveId);
  const wxString caption = wave->GetSpanText(-1);
  wave->Clear(true);
  const std::vector<int> durations =
      modulation::CarrierDurations(modulation::FindItemValue(m_dutyItems, text));
  for (std::size_t i = 0; i < durations.size(); ++i) wave->AddSegment(durations[i], i == 0 ? 1 : 0, false);
  wave->SetCaption(caption, true);
  // Entries are matched without regard to case, so they are compared that way too.
  if (text.CmpNoCase(ReadSection<ModulationSection>(m_doc).duty) != 0) SelectLastScheme();
}

// Without a frequency the carrier has no caption.
void CAirModulation::SetCarrierCaption(const wxString& frequencyText) {
  GetWave(kCarrierWaveId)
      ->SetCaption(frequencyText.empty()
                       ? wxString()
                       : modulation::CarrierCaption(GetLangText("IDS_CARRIER_WAVE"), frequencyText),
                   true);
}

// An empty time has no label.
void CAirModulation::ShowMarkSpace(int waveId, const wxString& mark, const wxString& space) {
  CDrawWave* wave = GetWave(waveId);
  const auto label = [](const char* key, const wxString& time) {
    return time.empty() ? wxString() : modulation::TimeLabel(GetLangText(key), time);
  };
  wave->SetSpanText(0, 1, label("IDS_MARK", mark), true);
  wave->SetSpanText(1, 1, label("IDS_SPACE", space), true);
}

void CAirModulation::SetTimeCaption(int waveId, const char* key, long microseconds) {
  GetWave(waveId)->SetCaption(modulation::TimeCaption(GetLangText(key), microseconds), true);
}

void CAirModulation::RefreshControls() {
  CDocManage& doc = m_doc;
  PutParam(kFreqEditId, DocParam::kFrequency);
  // A stored duty is found by its whole text, never by a prefix.
  const wxString duty = ReadSection<ModulationSection>(doc).duty;
  if (!duty.empty()) {
    m_duty->SetSelection(modulation::FindItemIndex(m_dutyItems, duty));
    RefreshCarrierFromDuty();
  }
  SetCarrierCaption(EditText(kFreqEditId));
  if (doc.LeadCodeOn) {
    CDrawWave* lead = GetWave(kLeadWaveId);
    lead->Clear(true);
    lead->AddSegment(1, 1, false);
    lead->AddSegment(1, 0, true);
    PutParam(kLeadMarkEditId, DocParam::kBootMark);
    PutParam(kLeadSpaceEditId, DocParam::kBootSpace);
    ShowTimes(kLeadMarkEditId, kLeadSpaceEditId, kLeadWaveId, "IDS_BOOT_TIME");
  }
  PutParam(kBit0MarkEditId, DocParam::kBit0Mark);
  PutParam(kBit0SpaceEditId, DocParam::kBit0Space);
  PutParam(kBit1MarkEditId, DocParam::kBit1Mark);
  PutParam(kBit1SpaceEditId, DocParam::kBit1Space);
  ShowTimes(kBit0MarkEditId, kBit0SpaceEditId, kBit0WaveId, "IDS_BIT0_TIME");
  ShowTimes(kBit1MarkEditId, kBit1SpaceEditId, kBit1WaveId, "IDS_BIT1_TIME");
  ShowBitMarks(PageBitMarks(ReadValues()));
  const bool on = doc.RepeatCodeOn != 0;
  SetChecked(on ? kConnectOnId : kConnectOffId, true);
  if (on) {
    PutParam(kConnectTimeEditId, DocParam::kRepeatPeriod);
  } else {
    EmptyInput(kConnectTimeEditId);
  }
  EnableConnectTime(on);
  SendToPage(kAirDataFormatId, WM_CONNECT_CODE_STATE, on ? 1 : 0);
}
