#include "CaptureRoundTrip.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "MessageRecorder.h"
#include "core/DocManage.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "protocol/StandardProtocol.h"
#include "receiver/AnalyserResults.h"
#include "receiver/decode/DecodeDisplay.h"
#include "receiver/decode/DecodedKeys.h"
#include "StandardSignals.h"

namespace roundtrip {

namespace {

// The analyser's tolerances: a real receiver makes the marks up to 150 µs
// longer or shorter (the spaces the other way) and its edges jitter by 15 %
// of the unit; its windows take the long widths a fifth wider or narrower. Any
// space over 5 ms ends a frame.
constexpr double kReceiverShiftUs = 150;
constexpr double kNearShare = 0.2;
constexpr double kFrameEndUs = 5000;

wxString GeneralProtocolsFolder() {
  wxString folder = platform::JoinPath(OLV_SOURCE_DIR, "install");
  for (const char* part : {"RemoteControlSetting", "General", "Protocols"})
    folder = platform::JoinPath(folder, part);
  return folder;
}

wxString StandardSettingPath() { return decode::StandardSettingPath(GeneralProtocolsFolder()); }

void StoreRecords(CDocManage& doc, const capturesynth::stCapture& records) {
  doc.StoreCaptureRecord('1', records.carrierRecord.data(),
                         static_cast<std::uint16_t>(records.carrierRecord.size()));
  doc.StoreCaptureRecord('2', records.waveRecord.data(),
                         static_cast<std::uint16_t>(records.waveRecord.size()));
}

// The decode window after a general decode, as the user takes it into the
// project: what it shows, the range edits and the address and command edits.
struct stDecodeView {
  int dataLength = 0;
  decode::stBitRanges ranges;
  decode::stRangeTexts rangeTexts;
  wxString bits;
  wxString addressText;
  wxString commandText;
};

// A standard protocol's ranges come from its definition; of another frame
// the user marks the command in the last bits (16 at most, the most the
// command may have) and sends the bits before it as constant codes.
bool ViewDecode(CDocManage& decoded, stDecodeView& view) {
  decode::stGeneralDecodeView shown;
  const decode::stBitRanges emptyEdits = decode::ReadRangeTexts({});
  if (!decode::ViewGeneralDecode(decoded, StandardSettingPath(), emptyEdits, false, shown)) return false;
  view.dataLength = shown.dataLength;
  view.bits = shown.bits;
  view.ranges = shown.ranges;
  view.addressText = shown.addressText;
  view.commandText = shown.commandText;
  if (!shown.standard) {
    const int command = std::min(view.dataLength, 16);
    view.ranges = {0, 0, view.dataLength - command, command};
    const decode::stFieldTexts typed = decode::HandEnteredFields(shown.bitText, view.dataLength, view.ranges,
                                                                 decoded.CodeMode == kRcaCodeMode);
    view.addressText = typed.addressText;
    view.commandText = typed.commandText;
  }
  view.rangeTexts = decode::RangeTexts(view.ranges);
  return true;
}

// The command saved to the grid and the window's Import, the command-bit
// question answered with "cut".
void ImportIntoProject(CDocManage& decoded, const stDecodeView& view, CDocManage& project) {
  const std::vector<decode::GridRow> rows = {{decode::GridCodeText(view.commandText), wxString("key")}};
  const decode::stImportEdits edits{view.addressText, view.rangeTexts.addressCount,
                                    view.rangeTexts.commandCount};
  decode::ImportGeneralDecode(decoded, edits, rows, project, [] { return true; });
}

std::uint32_t HexBeforeH(const wxString& text) {
  wxString token = text.AfterLast(' ').AfterLast('\t');
  token.Replace("H", "");
  return ParseNumber("0x" + token);
}

// The standard protocol's page and its include file: the protocol's bit
// counts, the key codes cut to its command, the address as the macros hold it.
bool StandardKey(CDocManage& project, stStandardKey& key) {
  const standard::CStandardDefinitions definitions(StandardSettingPath());
  if (!definitions.ReadDetails(StandardProtocolNumberOf(project.CodeMode), key.details)) return false;
  standard::ApplyProtocolToDocument(project, key.details);
  standard::ApplyKeyCuts(project, standard::KeyCodesToCut(project));
  standard::stCheckedValues values;
  values.address = project.Address;
  values.extAddr = key.details.extAddr;
  values.subCode = key.details.subCode;
  CStringMap macros;
  standard::BuildMacros(macros, values);
  key.kind = project.CodeMode;
  key.address = HexBeforeH(macros["Address"]);
  if (key.details.extAddr != 0) key.address |= HexBeforeH(macros["ADDRESS_EXT"]) << 8;
  key.command = project.KeyValues().empty() ? 0 : project.KeyValues().front().code;
  key.toggle = project.ToggleStart;
  return true;
}

double ParamNumber(const CDocManage& doc, int index) {
  return static_cast<double>(ParseNumber(doc.GetParam(index)));
}

// The user-defined protocol: the carrier page's parameters as the decode set
// them, the data fields the bits before the command as constant codes (most
// significant bit first, as the decode window shows them) and the command.
stSendFormat UserDefinedFormat(const CDocManage& project, const stDecodeView& view) {
  stSendFormat format;
  if (project.LeadCodeOn) format.lead = {ParamNumber(project, 3), ParamNumber(project, 4)};
  if (project.ModulationKind == 1) {
    format.coding = ECoding::Biphase;
    format.halfBit = ParamNumber(project, 10);
    format.oneIsSpaceMark = project.MarkAfter == 0;  // bit 0 is (space, mark) when its mark comes after
  } else {
    format.zero = {ParamNumber(project, 6), ParamNumber(project, 7)};
    format.one = {ParamNumber(project, 8), ParamNumber(project, 9)};
    // Equal marks: the spaces carry the bits and the last one is closed by a mark.
    format.coding = format.zero.mark == format.one.mark ? ECoding::PulseDistance : ECoding::PulseWidth;
  }
  format.periodMs = ParamNumber(project, 12);
  if (!project.RepeatCodeOn) {
    format.repeat = ERepeat::None;
  } else if (project.RepeatKind == 1) {
    format.repeat = ERepeat::RepeatCode;
    format.repeatCode = {ParamNumber(project, 13), ParamNumber(project, 14)};
  } else {
    format.repeat = project.RepeatKind == 2 ? ERepeat::WithoutLeader : ERepeat::WholeFrame;
  }
  const int commandBits = view.ranges.commandCount;
  const std::uint16_t code = project.KeyValues().empty() ? 0 : project.KeyValues().front().code;
  const wxString constants = view.bits.Left(view.bits.length() - static_cast<std::size_t>(commandBits));
  for (wxUniChar c : constants) format.frames.front().push_back(c == '1');
  for (int i = commandBits - 1; i >= 0; --i) format.frames.front().push_back(((code >> i) & 1u) != 0);
  return format;
}

std::string Describe(const stLevel& level) {
  std::ostringstream text;
  text << (level.gap ? "gap" : level.mark ? "mark" : "space") << " " << std::lround(level.us) << " µs";
  return text.str();
}

bool Matches(const stLevel& sent, const stLevel& captured) {
  if (sent.mark != captured.mark) return false;
  if (sent.gap) return sent.us > kFrameEndUs && captured.us > kFrameEndUs;
  return std::fabs(sent.us - captured.us) <= kReceiverShiftUs + kNearShare * sent.us;
}

}  // namespace

void CAirSignal::Add(bool mark, double us, bool gap) {
  m_now += us;
  if (m_levels.empty() && !mark) return;
  if (!m_levels.empty() && m_levels.back().mark == mark) {
    m_levels.back().us += us;
    m_levels.back().gap = m_levels.back().gap || gap;
    return;
  }
  m_levels.push_back({mark, us, gap});
}

void CAirSignal::EndFrame(double frameStart, double periodUs) {
  Add(false, std::max(0.0, frameStart + periodUs - m_now), true);
}

std::vector<stLevel> RecordLevels(const std::vector<std::uint8_t>& waveRecord) {
  std::vector<stLevel> levels;
  for (std::size_t i = 0; i + 3 < waveRecord.size(); i += 4) {
    const int mark = waveRecord[i] << 8 | waveRecord[i + 1];
    const int period = waveRecord[i + 2] << 8 | waveRecord[i + 3];
    levels.push_back({true, 4.0 * mark, false});
    if (period == 0) break;
    levels.push_back({false, 4.0 * (period - mark), false});
  }
  return levels;
}

std::string CompareWithCapture(const std::vector<stLevel>& sent, std::size_t firstFrameLevels,
                               const std::vector<stLevel>& captured) {
  std::ostringstream text;
  if (captured.size() < firstFrameLevels) {
    text << "the capture ends at level " << captured.size() << ", inside the first frame of "
         << firstFrameLevels << " levels";
    return text.str();
  }
  for (std::size_t i = 0; i < captured.size(); ++i) {
    if (i >= sent.size()) {
      text << "the remote has stopped sending at level " << i << ", the capture goes on with "
           << Describe(captured[i]);
      return text.str();
    }
    if (!Matches(sent[i], captured[i])) {
      text << "level " << i << ": sent " << Describe(sent[i]) << ", captured " << Describe(captured[i]);
      return text.str();
    }
  }
  return {};
}

stRoundTrip RunRoundTrip(const capturesynth::stCapture& records) {
  CDocManage decoded;
  decoded.RemoteType = kRemoteGeneral;
  StoreRecords(decoded, records);
  testsupport::CMessageRecorder boxes;
  if (!decoded.ApplyDecodedTiming()) {
    if (boxes.boxes.empty()) return {EOutcome::Wrong, "refused without asking for another capture"};
    return {EOutcome::Relearn, std::string(boxes.boxes.front().text.utf8_string())};
  }
  stDecodeView view;
  if (!ViewDecode(decoded, view)) return {EOutcome::Wrong, "the decode window cannot show the protocol"};
  CDocManage project;
  ImportIntoProject(decoded, view, project);

  // A toggle bit flips from one press to the next: a press sends either value.
  std::vector<stSendFormat> presses(1);
  if (IsStandardCodeMode(project.CodeMode)) {
    stStandardKey key;
    if (!StandardKey(project, key) || !StandardFormat(key, presses.front()))
      return {EOutcome::Wrong, "no send routine for frame kind " + std::to_string(project.CodeMode)};
    key.toggle = !key.toggle;
    presses.emplace_back();
    StandardFormat(key, presses.back());
  } else {
    presses.front() = UserDefinedFormat(project, view);
  }
  const std::vector<stLevel> captured = RecordLevels(records.waveRecord);
  std::string detail;
  for (const stSendFormat& format : presses) {
    std::size_t firstFrame = 0;
    const std::vector<stLevel> sent = SendWhileHeld(format, firstFrame);
    // Repeats go on as long as the key is held; the capture's later ones
    // are the first one again, with their own noise.
    const std::size_t compared =
        format.repeat == ERepeat::None ? captured.size() : std::min(captured.size(), sent.size());
    const std::vector<stLevel> head(captured.begin(), captured.begin() + static_cast<long>(compared));
    const std::string difference = CompareWithCapture(sent, firstFrame, head);
    if (difference.empty()) return {EOutcome::ReadRight, {}};
    if (detail.empty()) detail = difference;
  }
  std::ostringstream text;
  text << detail << " (frame kind " << int(project.CodeMode) << ", bits " << view.bits.utf8_string() << ")";
  return {EOutcome::Wrong, text.str()};
}

}  // namespace roundtrip
