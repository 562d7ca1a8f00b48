// The carrier page's five previews: their shapes, span labels and captions,
// and the document's values shown in the inputs.
#include "protocol/pages/ModulationParam.h"

#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "ui/WaveDraw.h"

#include <wx/choice.h>
#include <wx/stattext.h>

using namespace modulation;

// Each level becomes a segment one unit long. Only the last segment asks for a repaint, so one
// repaint happens at the end; empty levels add nothing and cause no repaint.
void CModulationParam::AddSegments(CDrawWave* wave, const std::vector<int>& levels, bool repaint) {
  for (std::size_t i = 0; i < levels.size(); ++i)
    wave->AddSegment(1, levels[i], repaint && i + 1 == levels.size());
}

// Span 0 covers the first one-unit segment (the mark) and span 1 covers the next (the space).
void CModulationParam::ShowMarkSpace(CDrawWave* wave, const wxString& mark, const wxString& space,
                                     bool repaint) {
  wave->SetSpanText(0, 1, TimeLabel(GetLangText("IDS_MARK"), mark), repaint);
  wave->SetSpanText(1, 1, TimeLabel(GetLangText("IDS_SPACE"), space), repaint);
}

// Labels of a bit preview: in PDM markText / spaceText are the two times, in
// Manchester both are the half-bit time.
void CModulationParam::SetBitLabels(bool bitOne, const wxString& markText, const wxString& spaceText) {
  // Any mode other than PDM counts as Manchester. BitLabels then orders the two labels by bit
  // value, mode and m_markFirst.
  const bool manchester = !IsChecked(kPdmRadioId);
  const std::array<wxString, 2> labels =
      BitLabels(TimeLabel(GetLangText("IDS_MARK"), markText), TimeLabel(GetLangText("IDS_SPACE"), spaceText),
                bitOne, manchester, m_markFirst != 0);
  CDrawWave* wave = GetWave(bitOne ? kBit1WaveId : kBit0WaveId);
  wave->SetSpanText(0, 1, labels[0], true);
  wave->SetSpanText(1, 1, labels[1], true);
}

void CModulationParam::SetCarrierCaption(const wxString& frequencyText) {
  GetWave(kCarrierWaveId)->SetCaption(CarrierCaption(GetLangText("IDS_CARRIER_WAVE"), frequencyText), true);
}

void CModulationParam::SetTimeCaption(int waveId, const char* key, long microseconds) {
  GetWave(waveId)->SetCaption(TimeCaption(GetLangText(key), microseconds), true);
}

// Carrier drawn unfilled, boot and repeat waves red with a high-then-low shape. Both bit waves
// start with the PDM bit-0 levels. m_wavesBound is set only after all five are built.
void CModulationParam::InitWaves() {
  CDrawWave* carrier = GetWave(kCarrierWaveId);
  carrier->SetFillMode(false);
  RefreshCarrierWave();
  for (int id : {kBootWaveId, kRepeatWaveId}) {
    CDrawWave* wave = GetWave(id);
    wave->SetFillStyle(CDrawWave::kFillRed);
    wave->Clear(true);
    AddSegments(wave, {1, 0}, true);
  }
  for (bool bitOne : {false, true}) {
    CDrawWave* wave = GetWave(bitOne ? kBit1WaveId : kBit0WaveId);
    wave->SetFillStyle(CDrawWave::kFillBlue);
    wave->Clear(true);
    const std::array<int, 2> levels = BitLevels(false, false, m_markFirst != 0);
    AddSegments(wave, {levels[0], levels[1]}, true);
  }
  m_wavesBound = true;
}

// With reset, the bit waves are redrawn, every bit input and the error text are emptied, and the
// method returns. Otherwise the inputs of the chosen mode report their values again so labels and
// errors follow.
void CModulationParam::RedrawBitWaves(bool reset) {
  const bool manchester = IsChecked(kManchesterRadioId);
  for (bool bitOne : {true, false}) {
    CDrawWave* wave = GetWave(bitOne ? kBit1WaveId : kBit0WaveId);
    wave->Clear(reset);
    const std::array<int, 2> levels = BitLevels(bitOne, manchester, m_markFirst != 0);
    AddSegments(wave, {levels[0], levels[1]}, true);
  }
  if (reset) {
    for (int id : {kBit0MarkEditId, kBit0SpaceEditId, kBit1MarkEditId, kBit1SpaceEditId, kHalfBitEditId})
      EmptyInput(id);
    FindWindow(kBitErrorId)->SetLabel(wxString());
    return;
  }
  const std::vector<int> inputs =
      manchester ? std::vector<int>{kHalfBitEditId}
                 : std::vector<int>{kBit0MarkEditId, kBit0SpaceEditId, kBit1MarkEditId, kBit1SpaceEditId};
  for (int id : inputs) {
    CLUEdit& input = Edit(id);
    SendEditChanged(input, input.CheckRange());
  }
}

// The caption is saved before Clear and put back afterwards. The first duration is drawn high and
// the rest low, and the only repaint comes with the caption.
void CModulationParam::DrawCarrierWave(std::uint32_t units) {
  CDrawWave* wave = GetWave(kCarrierWaveId);
  const wxString caption = wave->GetSpanText(-1);
  wave->Clear(true);
  const std::vector<int> durations = CarrierDurations(units);
  for (std::size_t i = 0; i < durations.size(); ++i) wave->AddSegment(durations[i], i == 0 ? 1 : 0, false);
  wave->SetCaption(caption, true);
}

// No duty chosen: no carrier shape to show.
void CModulationParam::RefreshCarrierWave() {
  // With no duty selected, the wave is cleared but keeps its caption.
  if (m_duty->GetSelection() == wxNOT_FOUND) {
    CDrawWave* wave = GetWave(kCarrierWaveId);
    const wxString caption = wave->GetSpanText(-1);
    wave->Clear(true);
    wave->SetCaption(caption, true);
    return;
  }
  // The duty value is found by the selected entry's whole text in m_dutyItems.
  DrawCarrierWave(FindItemValue(m_dutyItems, m_duty->GetStringSelection()));
}

void CModulationParam::DrawBootContentWave(CDrawWave* wave) {
  AddSegments(wave, BootDataLevels(EditText(kBootContentEditId), m_markFirst != 0), true);
}

// An input that refuses the text, or gets an empty one, marks the document's timing as incomplete.
// A value out of range shows "*" as its unit text.
void CModulationParam::PutParam(int id, DocParam param) {
  CLUEdit& input = Edit(id);
  const wxString text = ReadSectionParam<ModulationSection>(m_doc, param);
  if (!input.SetText(text) || text.empty()) m_doc.TimingComplete = 0;
  input.SetUnitText(input.CheckRange() ? wxString() : wxString("*"), true);
}

// Order matters: RedrawBitWaves(true) empties the bit inputs before the PDM or Manchester values
// fill them. Boot and repeat are shown only when the document turns them on. Both branches return
// true.
bool CModulationParam::RefreshPreviews(bool reset) {
  if (reset) {
    ResetPreviews();
    return true;
  }
  ShowCarrierValues();
  if (m_doc.LeadCodeOn) ShowBootValues();
  RedrawBitWaves(true);
  // Kind 0 is shown as PDM; any other kind is shown as Manchester.
  if (m_doc.ModulationKind == 0) {
    ShowPdmBitValues();
  } else {
    ShowManchesterBitValues();
  }
  if (m_doc.RepeatCodeOn) ShowRepeatValues();
  return true;
}

void CModulationParam::ResetPreviews() {
  Edit(kFreqEditId).SetText(wxString());
  m_duty->SetSelection(wxNOT_FOUND);
  for (int id : {kBootContentEditId, kBootMarkEditId, kBootSpaceEditId, kBit0MarkEditId, kBit0SpaceEditId,
                 kBit1MarkEditId, kBit1SpaceEditId, kRepeatMarkEditId, kRepeatSpaceEditId,
                 kRepeatPeriodEditId, kHalfBitEditId})
    Edit(id).SetText(wxString());
  FindWindow(kBootLengthId)->SetLabel(wxString());
  InitWaves();
  // Covers every wave's caption, including the carrier's, which ResetPreviews does not otherwise
  // clear.
  for (CDrawWave* wave : m_waves) wave->SetCaption(wxString(), true);
}

void CModulationParam::ShowCarrierValues() {
  PutParam(kFreqEditId, DocParam::kFrequency);
  // The duty entry is chosen by its whole text, never by a prefix.
  const wxString duty = ReadSection<ModulationSection>(m_doc).duty;
  m_duty->SetSelection(FindItemIndex(m_dutyItems, duty));
  RefreshCarrierWave();
  // An empty duty marks timing as incomplete even when the frequency is set.
  if (duty.empty()) m_doc.TimingComplete = 0;
  // The carrier caption changes only when the frequency input holds text.
  if (!EditText(kFreqEditId).empty()) SetCarrierCaption(EditText(kFreqEditId));
}

void CModulationParam::ShowBootValues() {
  const CDocManage& doc = m_doc;
  const ModulationSection section = ReadSection<ModulationSection>(doc);
  CDrawWave* boot = GetWave(kBootWaveId);
  boot->Clear(true);
  // Kind 0 is mark and space. Its caption adds the leading decimals of the two texts, so a mark of
  // 9000 and a space of 4500 give 13500. Any other kind shows the content, its bit count and the
  // content's level shape.
  if (doc.BootCodeKind == 0) {
    AddSegments(boot, {1, 0}, true);
    PutParam(kBootMarkEditId, DocParam::kBootMark);
    PutParam(kBootSpaceEditId, DocParam::kBootSpace);
    ShowMarkSpace(boot, section.bootMark, section.bootSpace, false);
    SetTimeCaption(kBootWaveId, "IDS_BOOT_TIME",
                   static_cast<long>(LeadingDecimal(section.bootMark)) +
                       static_cast<long>(LeadingDecimal(section.bootSpace)));
  } else {
    PutParam(kBootContentEditId, DocParam::kBootContent);
    FindWindow(kBootLengthId)->SetLabel(wxString::Format("%d", doc.BootDataBits));
    AddSegments(boot, BootDataLevels(EditText(kBootContentEditId), m_markFirst != 0), false);
  }
}

void CModulationParam::ShowPdmBitValues() {
  const CDocManage& doc = m_doc;
  const ModulationSection section = ReadSection<ModulationSection>(doc);
  PutParam(kBit0MarkEditId, DocParam::kBit0Mark);
  PutParam(kBit0SpaceEditId, DocParam::kBit0Space);
  SetBitLabels(false, section.bit0Mark, section.bit0Space);
  SetTimeCaption(kBit0WaveId, "IDS_BIT0_TIME", static_cast<long>(doc.Bit0Mark()) + doc.Bit0Space());
  PutParam(kBit1MarkEditId, DocParam::kBit1Mark);
  PutParam(kBit1SpaceEditId, DocParam::kBit1Space);
  SetBitLabels(true, section.bit1Mark, section.bit1Space);
  SetTimeCaption(kBit1WaveId, "IDS_BIT1_TIME", static_cast<long>(doc.Bit1Mark()) + doc.Bit1Space());
}

void CModulationParam::ShowManchesterBitValues() {
  const CDocManage& doc = m_doc;
  const ModulationSection section = ReadSection<ModulationSection>(doc);
  PutParam(kHalfBitEditId, DocParam::kHalfBitMark);
  // One bit is two halves: a half-bit of 560 gives 1120 for both the bit-0 and bit-1 captions.
  const long bitTime = 2L * LeadingDecimal(section.halfBitMark);
  SetBitLabels(false, section.halfBitMark, section.halfBitMark);
  SetBitLabels(true, section.halfBitMark, section.halfBitMark);
  SetTimeCaption(kBit0WaveId, "IDS_BIT0_TIME", bitTime);
  SetTimeCaption(kBit1WaveId, "IDS_BIT1_TIME", bitTime);
  // The boot data time depends on the bit time, so it is shown here, and only for a boot of kind 1
  // that is turned on.
  if (doc.LeadCodeOn && doc.BootCodeKind == 1) ShowBootDataTime(bitTime);
}

void CModulationParam::ShowRepeatValues() {
  const CDocManage& doc = m_doc;
  const ModulationSection section = ReadSection<ModulationSection>(doc);
  PutParam(kRepeatPeriodEditId, DocParam::kRepeatPeriod);
  // The period is always shown; the repeat wave and its mark and space only for repeat kind 1.
  if (doc.RepeatKind != 1) return;
  CDrawWave* repeat = GetWave(kRepeatWaveId);
  repeat->Clear(true);
  AddSegments(repeat, {1, 0}, true);
  PutParam(kRepeatMarkEditId, DocParam::kRepeatMark);
  PutParam(kRepeatSpaceEditId, DocParam::kRepeatSpace);
  ShowMarkSpace(repeat, section.repeatMark, section.repeatSpace, true);
  SetTimeCaption(kRepeatWaveId, "IDS_REPEAT_TIME",
                 static_cast<long>(LeadingDecimal(section.repeatMark)) +
                     static_cast<long>(LeadingDecimal(section.repeatSpace)));
}
