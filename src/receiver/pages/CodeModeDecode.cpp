// The decode page's run: the records from the worker analysed, the results
// shown by the display rules, the wave drawn, the lock and the grid.
#include "controls/chart/BLDCChartCtrl.h"
#include "controls/chart/ChartAxis.h"
#include "controls/chart/ChartSeries.h"
#include "controls/grid/IRGridCtrl.h"
#include "core/AppContext.h"
#include "core/DocCapture.h"
#include "core/DocSections.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "platform/Format.h"
#include "platform/gui/WxMessageBoxService.h"
#include "receiver/AnalyserResults.h"
#include "receiver/decode/DecodedKeys.h"
#include "receiver/pages/CodeModePage.h"
#include "ui/IRRichEdit.h"
#include "ui/shell/ShellMessages.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>

using Id = CCodeModePage::ControlId;

namespace {
// The wave's two levels on the chart.
constexpr double kWaveLowLevel = 3.0;
constexpr double kWaveHighLevel = 8.0;
// A code wider than the command (0x00BBGGRR).
}  // namespace

// Both a reset and every redraw start here. The series and the zoom history are emptied and the
// time axis scroll bar is hidden, so a new wave never lands on the old one's points.
void CCodeModePage::ClearWave() {
  CChartAxis* bottom = m_chart->GetBottomAxis();
  bottom->SetAutoHideScrollBar(true);
  bottom->EnableScrollBar(false);
  m_chart->ClearZoomHistory();
  m_series->ClearSeries();
  m_series->ShowMarkedTimes(true);
}

// Handles the reset message that comes before a decode. It empties the result fields of the
// current mode and the status list, then answers 0 to the waiting worker.
void CCodeModePage::OnDecodeReset(CShellMessageEvent& event) {
  ClearWave();
  m_chart->RefreshCtrl();
  for (int id : std::initializer_list<int>{Id::kDutyEditId, Id::kFrequencyEditId, Id::kProtocolEditId})
    SetControlText(id, wxString());
  if (m_mode == kAirMode) {
    SetControlText(Id::kFrameLengthEditId, wxString());
    m_receivedFrame->SetText(wxString());
    m_lockedFrame->ResetColours();
  } else {
    SetControlText(Id::kBitTextId, wxString());
    m_addressEdit.SetText(wxString());
    m_commandEdit.SetText(wxString());
    // While locked, the range edits keep their values, and the protocol now held in CodeMode
    // becomes the one PostDecodeGeneral compares the next decode against. When unlocked, the
    // ranges are emptied so the next decode can fill them.
    if (IsLocked()) {
      m_lockedProtocol = m_decodeDoc.CodeMode;
    } else {
      for (CLUEdit* edit : {&m_addressStart, &m_addressCount, &m_commandStart, &m_commandCount})
        edit->SetText(wxString());
    }
    // The command count may now be empty, so the width marks are recomputed. CommandBitsOfCodes
    // then falls back to the project's command bits.
    MarkWideCodes();
  }
  // The key and value vectors are cleared together with the list box, because RebuildStatusList
  // rebuilds the lines from them.
  m_statusList->Clear();
  m_statusKeys.clear();
  m_statusValues.clear();
  event.SetResult(0);
}

// Handles one capture record. Its bytes sit in the worker's buffer, which stays valid only while
// the worker waits on this handler, so they are handed to the decode document, by record id,
// before the handler returns.
void CCodeModePage::OnWaveBlock(CShellMessageEvent& event) {
  const stWaveBlockMessage block = DecodeWaveBlockOf(event);
  m_decodeDoc.StoreCaptureRecord(block.id, block.bytes, block.length);
  event.SetResult(1);
}

void CCodeModePage::OnParse(CShellMessageEvent& event) {
  // Answers 1 when the document accepts the decoded timing and 0 otherwise. The answer goes back
  // to the waiting worker.
  event.SetResult(m_decodeDoc.ApplyDecodedTiming() ? 1 : 0);
}

void CCodeModePage::OnDecodeDone(CShellMessageEvent& event) {
  // The wave is drawn only when the mode's result view succeeds. General mode fails when the
  // standard protocol settings can't be read; PostDecodeAir always returns true.
  const bool shown = m_mode == kAirMode ? PostDecodeAir() : PostDecodeGeneral();
  if (shown) FillChart();
  event.SetResult(shown ? 1 : 0);
}

decode::stBitRanges CCodeModePage::ReadBitRangeEdits() const {
  // The edits are read in the order address start, address count, command start, command count.
  // Both the decode view and the hand-entered split use these typed values.
  return decode::ReadRangeTexts({m_addressStart.GetWindowText(), m_addressCount.GetWindowText(),
                                 m_commandStart.GetWindowText(), m_commandCount.GetWindowText()});
}

// A standard protocol's limits on the bit-count edits, and its ranges in the
// range edits unless the lock keeps theirs.
void CCodeModePage::ShowStandardRanges(const decode::stGeneralDecodeView& view) {
  if (view.rangesFromLayout) {
    const decode::stRangeTexts texts = decode::RangeTexts(view.ranges);
    m_addressStart.SetText(texts.addressStart);
    m_addressCount.SetText(texts.addressCount);
    m_commandStart.SetText(texts.commandStart);
    m_commandCount.SetText(texts.commandCount);
  }
  const decode::stStandardLayout& layout = view.layout;
  // Each count edit gets a range from 0 to the protocol's limit, a value check, and a tip naming
  // the limit. For example, an address limit of 16 gives the IDS_ADDRESS_MAX_BITS text formatted
  // with 16. OnLock later runs CheckRange on these edits.
  m_addressCount.EnableTip(true);
  m_addressCount.SetRange(0, layout.addressLimit);
  m_addressCount.EnableValueCheck(true);
  m_addressCount.SetTipText(platform::FormatText(GetLangText("IDS_ADDRESS_MAX_BITS"), layout.addressLimit));
  m_commandCount.EnableTip(true);
  m_commandCount.SetRange(0, layout.commandLimit);
  m_commandCount.EnableValueCheck(true);
  m_commandCount.SetTipText(platform::FormatText(GetLangText("IDS_CMD_MAX_BITS"), layout.commandLimit));
}

void CCodeModePage::ShowDuty() {
  // The duty is shown with two decimals, so 33.333 reads 33.33.
  SetControlText(Id::kDutyEditId, wxString::Format("%.2lf", static_cast<double>(GetDecodedDuty())));
  // Only a user-defined protocol has its duty written to the modulation section, and only when
  // ChooseDutyOption returns an index of 0 or more. A negative index leaves the section unchanged.
  if (IsUserDefinedCodeMode(m_decodeDoc.CodeMode)) {
    const std::vector<decode::stDutyOption> options = decode::NonStandardDutyOptions();
    const int chosen = decode::ChooseDutyOption(options, GetDecodedDuty());
    if (chosen >= 0)
      WriteSectionField(m_decodeDoc, &ModulationSection::duty,
                        options[static_cast<std::size_t>(chosen)].text);
  }
}

bool CCodeModePage::PostDecodeGeneral() {
  // A decode of a different protocol than the locked one unticks the lock before IsLocked is read
  // below, so the view is built as unlocked.
  if (IsLocked() && m_lockedProtocol != m_decodeDoc.CodeMode) m_lock->SetValue(false);
  const wxString settingPath = decode::StandardSettingPath(g_App.GetProtocolFolder(m_mode));
  decode::stGeneralDecodeView view;
  if (!decode::ViewGeneralDecode(m_decodeDoc, settingPath, ReadBitRangeEdits(), IsLocked(), view)) {
    AddStatusLine("IDS_GET_STANDARD_PROTOCAL_CONFIG_ERROR");
    return false;
  }
  // The data length is kept for OnHandEnteredRanges, which splits hand-typed ranges against it.
  m_dataLength = view.dataLength;
  if (view.standard) {
    m_protocolName = view.layout.name;
    ShowStandardRanges(view);
  } else {
    // A non-standard protocol has no bit limits, so the count edits lose their tip and value
    // check.
    for (CLUEdit* count : {&m_addressCount, &m_commandCount}) {
      count->EnableTip(false);
      count->EnableValueCheck(false);
    }
  }
  SetControlText(Id::kProtocolEditId, view.protocolText);
  SetControlText(Id::kDutyEditId, view.dutyText);
  SetControlText(Id::kFrequencyEditId, view.carrierText);
  m_addressEdit.SetText(view.addressText);
  m_commandEdit.SetText(view.commandText);
  SetControlText(Id::kBitTextId, view.bitText);
  // With auto-save ticked, every decode is also added to the grid. MarkWideCodes then measures the
  // grid against the new command count.
  if (m_autoSave->GetValue()) SaveResultToGrid();
  MarkWideCodes();
  return true;
}

bool CCodeModePage::PostDecodeAir() {
  ShowDuty();
  SetControlText(Id::kFrequencyEditId, m_decodeDoc.ApplyDecodedCarrier());
  // In air mode this field is the one the layout labels as connect time.
  SetControlText(Id::kProtocolEditId, FormatDecodedTime());
  const int bitCount = AnalyserDataBitCount();
  // When the analyser's data flag is set, the whole frame text is used; otherwise the data bits
  // for bitCount are used.
  const wxString frame =
      AnalyserDataFlag() ? m_decodeDoc.GetDecodedFrameText() : m_decodeDoc.GetDecodedDataBits(bitCount);
  if (!m_lockedFrame->GetText().empty()) {
    // The locked reference shows in red where the new frame differs.
    const wxString locked = m_lockedFrame->GetText();
    m_lockedFrame->SetText(locked);
    m_lockedFrame->MarkDifferences(frame);
  }
  m_receivedFrame->SetText(frame);
  // The length field counts the characters of the text shown.
  SetControlText(Id::kFrameLengthEditId, wxString::Format("%d", static_cast<int>(frame.length())));
  if (m_autoSave->GetValue()) SaveResultToGrid();
  return true;
}

void CCodeModePage::FillChart() {
  ClearWave();
  const std::vector<std::uint32_t> times = m_decodeDoc.GetWaveEdgeTimes();
  // When there are no edges, the cleared chart is still redrawn, so the old wave doesn't stay on
  // screen.
  if (times.empty()) {
    m_chart->RefreshCtrl();
    return;
  }
  CChartAxis* bottom = m_chart->GetBottomAxis();
  // The points are added with refresh turned off, and the chart is redrawn once at the end.
  m_chart->EnableRefresh(false);
  // The wave opens with a fall at time 0 from the high level (8) to the low level (3).
  m_series->AddPoint(0, kWaveHighLevel);
  m_series->AddPoint(0, kWaveLowLevel);
  bottom->SetAutoHideScrollBar(false);
  bottom->EnableScrollBar(true);
  double t = 0;
  // The times come in pairs of low time and period. Each pair stays low until t + mark, rises,
  // stays high until t + period, then falls. For example, {300, 1000, 200, 800} rises at 300,
  // falls at 1000, rises at 1200 and falls at 1800, and t ends at 1800. A last time without a
  // partner is skipped.
  for (std::size_t i = 0; i + 1 < times.size(); i += 2) {
    const double mark = times[i];
    const double period = times[i + 1];
    // The first pulse without a period ends the wave.
    if (period == 0) break;
    m_series->AddPoint(t + mark, kWaveLowLevel);
    m_series->AddPoint(t + mark, kWaveHighLevel);
    m_series->AddPoint(t + period, kWaveHighLevel);
    m_series->AddPoint(t + period, kWaveLowLevel);
    t += period;
    // Once t passes the axis end, the maximum becomes the next whole unit after t and the minimum
    // moves up by one. For example, t = 1800.4 with a maximum of 1000 sets the maximum to 1801.
    if (t > m_bottomMax) {
      m_bottomMin += 1;
      m_bottomMax = static_cast<int>(t) + 1;
      bottom->SetMinMax(m_bottomMin, m_bottomMax);
    }
  }
  m_chart->EnableRefresh(true);
  m_chart->RefreshCtrl();
}

void CCodeModePage::OnHandEnteredRanges() {
  // Standard protocols take their ranges from the layout, so typed ranges are ignored for them.
  if (IsStandardCodeMode(m_decodeDoc.CodeMode)) return;
  // The bit text is split again into address and command using the typed ranges and the decoded
  // data length, and all three fields are rewritten from the result.
  const decode::stFieldTexts texts =
      decode::HandEnteredFields(GetControlText(Id::kBitTextId), m_dataLength, ReadBitRangeEdits());
  m_addressEdit.SetText(texts.addressText);
  m_commandEdit.SetText(texts.commandText);
  SetControlText(Id::kBitTextId, texts.bitText);
}

void CCodeModePage::OnLock() {
  if (m_mode == kGeneralMode) {
    // In general mode, the lock needs all four range edits to be in range. The first edit that
    // fails gets focus and the tick is taken back.
    for (CLUEdit* edit : {&m_addressStart, &m_addressCount, &m_commandStart, &m_commandCount}) {
      if (!edit->CheckRange()) {
        if (edit->GetEdit()) edit->GetEdit()->SetFocus();
        m_lock->SetValue(false);
        return;
      }
    }
    // Unlocking also unticks auto-save, which RefreshButtons enables only while locked.
    if (!IsLocked()) m_autoSave->SetValue(false);
  } else if (!IsLocked()) {
    m_lockedFrame->SetText(wxString());
  } else if (m_receivedFrame->GetText().empty()) {
    AddStatusLine("IDS_NO_IDENTIFY_DATA");
    m_lock->SetValue(false);
    return;
  } else {
    m_lockedFrame->SetText(m_receivedFrame->GetText());
  }
  // 0 is passed as the firmware version, so the update button's test compares the firmware file's
  // version with 0.
  RefreshButtons(0);
}

void CCodeModePage::SaveResultToGrid() {
  if (m_mode == kGeneralMode) {
    const wxString command = m_commandEdit.GetWindowText();
    if (command.empty()) {
      // An empty command is reported to the shell as a board status message rather than as a
      // status line.
      SendShellMessage(this, BoardStatusTextMessage(L"IDS_NO_KEY_CODE_TOSAVE"));
      return;
    }
    // A command typed over that no key can hold is not listed.
    if (!decode::ReadGridCode(decode::GridCodeText(command))) {
      AddStatusLine("IDS_DECODE_COMMAND_NOT_A_CODE");
      return;
    }
    // The code always carries its prefix, also in the last row of a full grid.
    const int row = m_grid->AppendRow(false) ? m_grid->GetRowCount() - 2 : m_grid->GetRowCount() - 1;
    const wxString code = decode::GridCodeText(command);
    m_grid->SetCellText(row, CIRGridCtrl::kCodeColumn, code);
    m_grid->SetCellType(row, CIRGridCtrl::kButtonColumn, wxCLASSINFO(CIRCellButton));
    // Said at once, not only when Import asks whether to cut it.
    if (decode::CodeWiderThanCommand(code, m_commandCount.GetWindowText()))
      AddStatusLine("IDS_DECODE_CODE_TOO_WIDE", row);
    MarkWideCodes();
  } else {
    const wxString frame = m_receivedFrame->GetText();
    if (frame.empty()) {
      SendShellMessage(this, BoardStatusTextMessage(L"IDS_NO_IDENTIFY_DATA_TOSAVE"));
      return;
    }
    // A full grid refuses the row and the frame isn't saved; otherwise the frame goes into the row
    // just appended.
    if (m_grid->AppendRow(false))
      m_grid->SetCellText(m_grid->GetRowCount() - 1, CIRGridCtrl::kCodeColumn, frame);
  }
  m_grid->Refresh();
}

bool CCodeModePage::TakeTypedCode(int row) {
  const wxString code = m_grid->GetItemText(row, CIRGridCtrl::kCodeColumn);
  // For a refused code, the caller answers -1 to the grid's end-edit notice. Row and code are
  // captured by value because the message box runs later.
  if (!decode::ReadGridCode(code)) {
    // Told once the editor has gone, over this window.
    CallAfter([this, row, code] {
      platform::CScopedBoxOwner boxOwner(this);
      LangMessageBox("", kNoticeOk, "IDS_DECODE_CODE_REFUSED", row, code);
    });
    return false;
  }
  // An accepted code that is wider than the command bits is kept, but reported together with its
  // row.
  if (decode::CodeWiderThanCommand(code, CommandBitsOfCodes()))
    AddStatusLine("IDS_DECODE_CODE_TOO_WIDE", row);
  return true;
}

wxString CCodeModePage::CommandBitsOfCodes() const {
  // Against the decoded command, which Import gives the project; before a
  // decode against the project's own.
  const wxString commandBits = m_commandCount.GetWindowText();
  // Strip returns a trimmed copy, so a count made only of spaces counts as empty. In that case the
  // project's command bits are used, formatted as a decimal number.
  if (!commandBits.Strip(wxString::both).empty()) return commandBits;
  const wxString settingPath = decode::StandardSettingPath(g_App.GetProtocolFolder(m_mode));
  return wxString::Format("%d", decode::ProjectCommandBits(m_doc, settingPath));
}

void CCodeModePage::MarkWideCodes() {
  // Only general mode has key codes to measure.
  if (m_mode != kGeneralMode) return;
  const wxString commandBits = CommandBitsOfCodes();
  // The last row is the input row.
  for (int row = 1; row + 1 < m_grid->GetRowCount(); ++row) {
    const bool wide =
        decode::CodeWiderThanCommand(m_grid->GetItemText(row, CIRGridCtrl::kCodeColumn), commandBits);
    m_grid->MarkWideCode(row, wide);
  }
  m_grid->Refresh();
}

void CCodeModePage::Zoom(bool in) {
  // The drag is made over the area the axes span: the time axis narrows by
  // 60 pixels at each end (a reversed drag steps back) while the level axis
  // spans the drag's height exactly, so the wave keeps its height.
  const CChartAxis* time = m_chart->GetBottomAxis();
  const CChartAxis* level = m_chart->GetLeftAxis();
  // Example: with the time axis spanning pixels 40 to 640, zoom in drags from 100 to 580 and
  // releases at (580, bottom). Zoom out drags from 400 back to 280 around the middle, 340, and
  // releases at (400, top).
  const int left = time->GetStartPixel();
  const int right = time->GetEndPixel();
  const int top = level->GetEndPixel();
  const int bottom = level->GetStartPixel();
  ChartRect drag;
  wxPoint release;
  if (in) {
    drag = ChartRect{left + 60, top, right - 60, bottom};
    release = wxPoint(right - 60, bottom);
  } else {
    const int middle = (left + right) / 2;
    drag = ChartRect{middle + 60, top, middle - 60, bottom};
    release = wxPoint(middle + 60, top);
  }
  m_chart->SetZoomRect(drag);
  m_chart->OnLeftButtonUp(release);
}
