// The carrier page's handlers: the choices that show, enable and reset its
// controls, and the inputs' reports that relabel the previews.
#include "protocol/pages/ModulationParam.h"

#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "ui/WaveDraw.h"
#include "ui/shell/PageMessages.h"

#include <algorithm>
#include <wx/stattext.h>

using namespace modulation;

// Switching to PDM forces MarkAfter to 0 and the AGC boot, since the polarity radios and the
// Manchester boot exist only in Manchester. Switching back to Manchester restores the mark-after
// choice that OnBit0Polarity last stored in m_manchesterMarkAfter, if there is one.
void CModulationParam::OnModulationType(int id) {
  wxString caption;
  if (id == kPdmRadioId) {
    if (m_lastModuleType == 0) return;
    m_lastModuleType = 0;
    m_doc.MarkAfter = 0;
    caption = GetLangText("IDS_LABEL4_PDM");
    SetChecked(kBootAgcRadioId, true);
  } else {
    if (m_lastModuleType == 1) return;
    m_lastModuleType = 1;
    if (m_manchesterMarkAfter != -1) m_doc.MarkAfter = static_cast<std::uint8_t>(m_manchesterMarkAfter);
    caption = GetLangText("IDS_LABEL4_MAN");
  }
  // m_manchester is set after the early returns, so it changes only on a real type change.
  m_manchester = id == kManchesterRadioId ? 1 : 0;
  FindWindow(kBitGroupId)->SetLabel(caption);
  // The boot controls are refreshed before the visibility rule, and that chain also reruns
  // OnBootType and OnRepeatEnable.
  UpdateBootControls();
  ApplyModuleTypeVisibility();
  ReportChange();
}

void CModulationParam::ApplyModuleTypeVisibility() {
  // Manchester shows the half-bit and polarity controls, while PDM shows the four bit-time inputs
  // and the error line. The polarity radio and m_markFirst then follow the document's MarkAfter.
  const bool pdm = IsChecked(kPdmRadioId);
  ShowControls({kHalfBitLabelId, kPolarityGroupId, kMarkFirstRadioId, kMarkAfterRadioId, kHalfBitEditId},
               !pdm);
  ShowControls({kBit0TitleId, kBit1TitleId, kBit0MarkLabelId, kBit0SpaceLabelId, kBit1MarkLabelId,
                kBit1SpaceLabelId, kBit0MarkUnitId, kBit0SpaceUnitId, kBit1MarkUnitId, kBit1SpaceUnitId,
                kBit0MarkEditId, kBit0SpaceEditId, kBit1MarkEditId, kBit1SpaceEditId, kBitErrorId},
               pdm);
  SetChecked(m_doc.MarkAfter != 0 ? kMarkAfterRadioId : kMarkFirstRadioId, true);
  m_markFirst = m_doc.MarkAfter == 0 ? 1 : 0;
  RedrawBitWaves(false);
}

void CModulationParam::UpdateBootControls() {
  const bool manchester = IsChecked(kManchesterRadioId);
  const bool boot = IsChecked(kBootCheckId);
  const bool bootData = IsChecked(kBootManchesterRadioId);
  // The Manchester boot is offered only when the boot code is on in Manchester; the AGC radio and
  // the boot inputs need only the boot code on.
  EnableControls({kBootManchesterRadioId}, boot && manchester);
  EnableControls({kBootAgcRadioId, kBootContentEditId, kBootMarkEditId, kBootSpaceEditId}, boot);
  ShowControls({kBootContentLabelId, kBootContentEditId, kBootContentUnitId}, bootData);
  ShowControls({kBootMarkLabelId, kBootSpaceLabelId, kBootMarkEditId, kBootSpaceEditId, kBootMarkUnitId,
                kBootSpaceUnitId},
               !bootData);
  // Reruns the boot-type rule for the checked boot radio; it does work only when the type differs
  // from m_lastBootType.
  OnBootType(bootData ? kBootManchesterRadioId : kBootAgcRadioId);
  OnRepeatEnable();
}

void CModulationParam::OnBootCodeCheck() {
  UpdateBootControls();
  const bool on = IsChecked(kBootCheckId);
  // Turning the boot code off clears its preview and empties the inputs of the current boot type;
  // an AGC boot keeps the 1, 0 outline.
  if (!on) {
    CDrawWave* wave = GetWave(kBootWaveId);
    wave->Clear(true);
    if (!IsChecked(kBootManchesterRadioId)) {
      AddSegments(wave, {1, 0}, true);
      EmptyInput(kBootMarkEditId);
      EmptyInput(kBootSpaceEditId);
    } else {
      EmptyInput(kBootContentEditId);
    }
  }
  // The data-format page is told the state on every call, even when nothing else changed.
  NotifyDataFormatPage(WM_LEAD_CODE_STATE, on ? 1 : 0);
  ReportChange();
}

void CModulationParam::OnDutyChanged() {
  RefreshCarrierWave();
  ReportChange();
}

void CModulationParam::OnBit0Polarity(int id) {
  m_markFirst = id == kMarkFirstRadioId ? 1 : 0;
  RedrawBitWaves(false);
  // Manchester relabels both bits from the half-bit time and refreshes the Manchester boot's
  // caption. PDM relabels from the four bit inputs but takes its captions from the document's
  // stored times, not from the inputs.
  if (IsChecked(kManchesterRadioId)) {
    const long bitTime = ShowHalfBitTimes();
    if (IsChecked(kBootManchesterRadioId)) ShowBootDataTime(bitTime);
  } else {
    SetBitLabels(false, EditText(kBit0MarkEditId), EditText(kBit0SpaceEditId));
    SetBitLabels(true, EditText(kBit1MarkEditId), EditText(kBit1SpaceEditId));
    SetTimeCaption(kBit0WaveId, "IDS_BIT0_TIME", static_cast<long>(m_doc.Bit0Mark()) + m_doc.Bit0Space());
    SetTimeCaption(kBit1WaveId, "IDS_BIT1_TIME", static_cast<long>(m_doc.Bit1Mark()) + m_doc.Bit1Space());
  }
  // Any boot other than AGC has its content wave redrawn.
  if (!IsChecked(kBootAgcRadioId)) {
    CDrawWave* wave = GetWave(kBootWaveId);
    wave->Clear(false);
    DrawBootContentWave(wave);
  }
  // Remembered for OnModulationType, which restores it when Manchester is chosen again.
  m_manchesterMarkAfter = m_markFirst ? 0 : 1;
  ReportChange();
}

void CModulationParam::OnBootType(int id) {
  // Changing the boot type empties the inputs of the new type, so a switch never carries values
  // over; an AGC boot also gets the 1, 0 outline.
  const int type = id == kBootManchesterRadioId ? 1 : 0;
  if (type == m_lastBootType) return;
  m_lastBootType = type;
  ShowControls({kBootMarkEditId, kBootSpaceEditId, kBootMarkLabelId, kBootSpaceLabelId, kBootMarkUnitId,
                kBootSpaceUnitId},
               type == 0);
  ShowControls({kBootContentLabelId, kBootContentEditId, kBootContentUnitId}, type == 1);
  CDrawWave* wave = GetWave(kBootWaveId);
  wave->Clear(true);
  if (type == 0) {
    AddSegments(wave, {1, 0}, true);
    EmptyInput(kBootMarkEditId);
    EmptyInput(kBootSpaceEditId);
  } else {
    EmptyInput(kBootContentEditId);
  }
  // Whether an AGC repeat is allowed depends on the boot type, so the repeat rule is rerun.
  OnRepeatEnable();
}

void CModulationParam::OnRepeatEnable() {
  // agcWas is read before the AGC repeat may be unchecked below, so the cleanup at the end knows
  // what the repeat was.
  const bool agcWas = IsChecked(kRepeatAgcRadioId);
  const bool on = IsChecked(kRepeatCheckId);
  const bool agcBoot = IsChecked(kBootCheckId) && IsChecked(kBootAgcRadioId);
  // An AGC burst repeat exists only behind an AGC burst boot code.
  if (!agcBoot && agcWas) SetChecked(kRepeatDataRadioId, true);
  EnableControls({kRepeatPeriodEditId, kRepeatMarkEditId, kRepeatSpaceEditId}, on);
  EnableControls({kRepeatAgcRadioId}, on && agcBoot);
  EnableControls({kRepeatDataRadioId, kRepeatWholeRadioId}, on);
  // If neither AGC nor whole is checked, data is taken.
  OnRepeatType(IsChecked(kRepeatAgcRadioId)     ? kRepeatAgcRadioId
               : IsChecked(kRepeatWholeRadioId) ? kRepeatWholeRadioId
                                                : kRepeatDataRadioId);
  if (!on) {
    CDrawWave* wave = GetWave(kRepeatWaveId);
    wave->Clear(true);
    // An AGC repeat that was on loses its period, mark and space and keeps the outline; any other
    // repeat loses only its period.
    if (agcWas) {
      AddSegments(wave, {1, 0}, true);
      for (int id : {kRepeatPeriodEditId, kRepeatMarkEditId, kRepeatSpaceEditId}) EmptyInput(id);
    } else {
      EmptyInput(kRepeatPeriodEditId);
    }
  }
  NotifyDataFormatPage(WM_REPEAT_CODE_STATE, on ? 1 : 0);
  ReportChange();
}

void CModulationParam::OnRepeatType(int id) {
  // Type codes: AGC 1, data 2, whole 4. For example, kRepeatWholeRadioId, or any unlisted id,
  // gives 4.
  const int type = id == kRepeatAgcRadioId ? 1 : id == kRepeatDataRadioId ? 2 : 4;
  if (type == m_lastRepeatType) return;
  m_lastRepeatType = type;
  // Mark and space are shown only for the AGC repeat.
  ShowControls({kRepeatMarkEditId, kRepeatSpaceEditId, kRepeatMarkLabelId, kRepeatSpaceLabelId,
                kRepeatMarkUnitId, kRepeatSpaceUnitId},
               type == 1);
  CDrawWave* wave = GetWave(kRepeatWaveId);
  wave->Clear(true);
  if (type == 1) {
    EmptyInput(kRepeatMarkEditId);
    EmptyInput(kRepeatSpaceEditId);
    AddSegments(wave, {1, 0}, true);
  }
  ReportChange();
}

void CModulationParam::OnEditChanged(wxCommandEvent& event) {
  // The int carries the in-range flag and the client data the CLUEdit, as SendEditChanged packs
  // them.
  HandleEditChanged(event.GetInt() != 0, static_cast<CLUEdit*>(event.GetClientData()));
}

void CModulationParam::HandleEditChanged(bool inRange, CLUEdit* input) {
  // A null input is allowed: no mark is set, id 0 matches no case, and the change is reported.
  if (input) input->SetUnitText(inRange ? wxString() : wxString("*"), true);
  const int id = input ? input->GetDlgCtrlID() : 0;
  switch (id) {
    case kFreqEditId:
      // An empty frequency keeps the last caption.
      if (!EditText(kFreqEditId).empty()) SetCarrierCaption(EditText(kFreqEditId));
      break;
    case kBootContentEditId: ShowBootContent(); break;
    case kBootMarkEditId:
    case kBootSpaceEditId: ShowMarkSpaceTimes(kBootWaveId, "IDS_BOOT_TIME", false); break;
    case kBit0MarkEditId:
    case kBit0SpaceEditId: ShowBitTimes(false); break;
    case kBit1MarkEditId:
    case kBit1SpaceEditId: ShowBitTimes(true); break;
    case kHalfBitEditId: {
      const long bitTime = ShowHalfBitTimes();
      // The boot caption follows the half-bit time only for a Manchester boot that is on.
      if (IsChecked(kBootCheckId) && IsChecked(kBootManchesterRadioId)) ShowBootDataTime(bitTime);
      break;
    }
    case kRepeatMarkEditId:
    case kRepeatSpaceEditId: ShowMarkSpaceTimes(kRepeatWaveId, "IDS_REPEAT_TIME", true); break;
    default: break;
  }
  // An input left with the text it had changes nothing of the project.
  if (!m_quiet && (!input || TakeChangedText(*input))) ReportChange();
}

// An id outside the inputs always counts as changed. Otherwise the text is compared with the last
// recorded one and recorded when it differs; for example, "38" and then "38" again gives true and
// then false.
bool CModulationParam::TakeChangedText(CLUEdit& input) {
  const std::size_t index = InputIndexOf(input.GetDlgCtrlID());
  if (index >= m_reportedTexts.size()) return true;
  wxString& reported = m_reportedTexts[index];
  const wxString text = input.GetWindowText();
  if (text == reported) return false;
  reported = text;
  return true;
}

void CModulationParam::RememberShownTexts() {
  for (std::size_t i = 0; i < m_edits.size(); ++i) m_reportedTexts[i] = m_edits[i].GetWindowText();
}

void CModulationParam::ShowBootContent() {
  CDrawWave* wave = GetWave(kBootWaveId);
  wave->Clear(true);
  DrawBootContentWave(wave);
  const long length = static_cast<long>(EditText(kBootContentEditId).length());
  // Boot time is half-bit time × content length × 2. For example, a half-bit of 500 with content
  // "1011" gives 500 × 4 × 2 = 4000, the same as ShowBootDataTime's length × bit time.
  SetTimeCaption(kBootWaveId, "IDS_BOOT_TIME",
                 static_cast<long>(ParseNumber(EditText(kHalfBitEditId))) * length * 2);
  // The hidden length label is the value ReadValues passes on as bootLength.
  FindWindow(kBootLengthId)->SetLabel(wxString::Format("%ld", length));
}

// The boot or repeat preview's mark and space labels and its caption, from
// the inputs.
void CModulationParam::ShowMarkSpaceTimes(int waveId, const char* captionKey, bool repaint) {
  const bool boot = waveId == kBootWaveId;
  const wxString mark = EditText(boot ? kBootMarkEditId : kRepeatMarkEditId);
  const wxString space = EditText(boot ? kBootSpaceEditId : kRepeatSpaceEditId);
  ShowMarkSpace(GetWave(waveId), mark, space, repaint);
  // LeadingDecimal takes each text's leading number; for example, mark "9000" and space "4500"
  // give 13500.
  SetTimeCaption(waveId, captionKey,
                 static_cast<long>(LeadingDecimal(mark)) + static_cast<long>(LeadingDecimal(space)));
}

void CModulationParam::ShowBitTimes(bool bitOne) {
  const wxString mark = EditText(bitOne ? kBit1MarkEditId : kBit0MarkEditId);
  const wxString space = EditText(bitOne ? kBit1SpaceEditId : kBit0SpaceEditId);
  SetBitLabels(bitOne, mark, space);
  SetTimeCaption(bitOne ? kBit1WaveId : kBit0WaveId, bitOne ? "IDS_BIT1_TIME" : "IDS_BIT0_TIME",
                 static_cast<long>(LeadingDecimal(mark)) + static_cast<long>(LeadingDecimal(space)));
  // Every bit input report reruns the bit-0/bit-1 rule, which updates the error line.
  CheckBitTimes();
}

long CModulationParam::ShowHalfBitTimes() {
  const wxString half = EditText(kHalfBitEditId);
  // In Manchester both halves of each bit take the half-bit time, so every label shows the same
  // text.
  SetBitLabels(false, half, half);
  SetBitLabels(true, half, half);
  // For example, a half-bit of "560" gives 1120 for both bit captions.
  const long bitTime = static_cast<long>(LeadingDecimal(half)) * 2;
  SetTimeCaption(kBit0WaveId, "IDS_BIT0_TIME", bitTime);
  SetTimeCaption(kBit1WaveId, "IDS_BIT1_TIME", bitTime);
  return bitTime;
}

void CModulationParam::ShowBootDataTime(long bitTime) {
  // Content length times the full bit time, which ShowHalfBitTimes returns.
  SetTimeCaption(kBootWaveId, "IDS_BOOT_TIME",
                 static_cast<long>(EditText(kBootContentEditId).length()) * bitTime);
}
