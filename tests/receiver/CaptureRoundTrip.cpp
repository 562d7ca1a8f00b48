#include "CaptureRoundTrip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "Assembler.h"
#include "Combinations.h"
#include "GeneralOutput.h"
#include "MessageRecorder.h"
#include "ProjectProtocol.h"
#include "Simulator.h"
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "receiver/decode/DecodeDisplay.h"
#include "receiver/decode/DecodedKeys.h"

namespace roundtrip {

namespace {

// The analyser's tolerances: a real receiver makes the marks up to 150 µs
// longer or shorter (the spaces the other way) and its edges jitter by 15 %
// of the unit; its windows take the long widths a fifth wider or narrower. Any
// space over 5 ms ends a frame.
constexpr double kReceiverShiftUs = 150;
constexpr double kNearShare = 0.2;
constexpr double kFrameEndUs = 5000;

// The frames compared: a frame and its first repeats.
constexpr std::size_t kFramesCompared = 3;
// The most a constant code or the command of the data-format page holds.
constexpr int kFieldBits = 16;
// The most a key's code holds.
constexpr int kKeyCodeBits = 8;
constexpr std::size_t kConstCodes = 4;

wxString StandardSettingPath() {
  wxString folder = platform::JoinPath(OLV_SOURCE_DIR, "install");
  for (const char* part : {"RemoteControlSetting", "General", "Protocols"})
    folder = platform::JoinPath(folder, part);
  return decode::StandardSettingPath(folder);
}

void StoreRecords(CDocManage& doc, const capturesynth::stCapture& records) {
  doc.StoreCaptureRecord('1', records.carrierRecord.data(),
                         static_cast<std::uint16_t>(records.carrierRecord.size()));
  doc.StoreCaptureRecord('2', records.waveRecord.data(),
                         static_cast<std::uint16_t>(records.waveRecord.size()));
}

// --- The decode window and its Import.

// The decode window after a general decode, as the user takes it into the
// project: what it shows, the range edits and the address and command edits.
struct stDecodeView {
  bool standard = false;
  decode::stBitRanges ranges;
  decode::stRangeTexts rangeTexts;
  wxString bits;
  wxString addressText;
  wxString commandText;
};

// A standard protocol's ranges come from its definition. Of another frame
// the user types no address and the command in the last bits: as many as a
// key's code holds (the key-command table has a byte a key), while a bit is
// left for the constant code that the data-format page sends with it.
bool ViewDecode(CDocManage& decoded, stDecodeView& view) {
  decode::stGeneralDecodeView shown;
  const decode::stBitRanges emptyEdits = decode::ReadRangeTexts({});
  if (!decode::ViewGeneralDecode(decoded, StandardSettingPath(), emptyEdits, false, shown)) return false;
  view.standard = shown.standard;
  view.bits = shown.bits;
  view.ranges = shown.ranges;
  view.addressText = shown.addressText;
  view.commandText = shown.commandText;
  if (!shown.standard) {
    const int length = shown.dataLength;
    const int command = std::max(0, std::min(length - 1, kKeyCodeBits));
    view.ranges = {0, 0, length - command, command};
    const decode::stFieldTexts typed =
        decode::HandEnteredFields(shown.bitText, length, view.ranges, decoded.CodeMode == kRcaCodeMode);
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

// --- The remote the user makes of the project.

// One key on a step keypad's line of the first general chip, its IR driver
// the package's.
fw::stGeneralRemote Board() {
  static const fw::stGeneralRemote board = [] {
    for (const fw::stPackageOffer& offer : fw::GeneralPackageOffers())
      if (!offer.touch) return fw::RemoteOn(offer, fw::Keypad::Step, fw::Extent::One);
    return fw::stGeneralRemote();
  }();
  return board;
}

// The data-format page as the user fills it from the decode window: the bits
// before the command as constant codes of up to 16 bits, the first bits
// first, each sent from its most significant bit as the window shows them,
// then the command.
bool EnterDataFields(const stDecodeView& view, fw::stUserDefProtocol& protocol, std::string& problem) {
  const std::size_t commandBits = static_cast<std::size_t>(view.ranges.commandCount);
  const std::string before = view.bits.Left(view.bits.length() - commandBits).utf8_string();
  const std::size_t codes = (before.size() + kFieldBits - 1) / kFieldBits;
  if (codes == 0 || codes > kConstCodes) {
    problem = "the data-format page sends one to four constant codes of 16 bits and the command: " +
              std::to_string(view.bits.length()) + " bits do not fit";
    return false;
  }
  protocol.msbFirst = true;
  protocol.frame.clear();
  for (std::size_t k = 0; k < kConstCodes; ++k) {
    fw::stConstCode& code = protocol.consts[k];
    code = fw::stConstCode();
    if (k >= codes) continue;
    const std::string bits = before.substr(k * kFieldBits, kFieldBits);
    code = {true, static_cast<int>(bits.size()), static_cast<std::uint32_t>(std::stoul(bits, nullptr, 2)),
            false};
    protocol.frame.push_back("CONST_CODE" + std::to_string(k + 1));
  }
  protocol.frame.push_back("COMMAND");
  return true;
}

bool MakeRemote(const CDocManage& project, const stDecodeView& view, fw::stGeneralRemote& remote,
                std::string& problem) {
  remote = Board();
  if (!fw::TakeProjectProtocol(project, remote, problem)) return false;
  if (!view.standard && !EnterDataFields(view, remote.userDef, problem)) return false;
  const int code = project.KeyValues().empty() ? 0 : project.KeyValues().front().code;
  remote.codes = {code};
  remote.savedKeys = {{code, "key"}};
  return true;
}

// --- The firmware on the chip.

// The firmware from power-on, its key pressed and held while it sends.
class CHeldKey {
 public:
  CHeldKey(const fw::stLinkedProgram& program, const fw::stKeyWire& key, bool remDrv)
      : m_sim(fw::CChipModel::ByName(program.chip), program.rom), m_key(key) {
    m_sim.WireIrLed(remDrv ? fw::IrWiring::kRemDrv : fw::IrWiring::kRem);
    m_sim.RunFor(5000);
  }

  // Presses the key and holds it until frames frames have been sent whole
  // (or a second and a half has passed), then lets go and waits 300 ms. The
  // levels of the press from its first mark.
  std::vector<stLevel> Press(std::size_t frames) {
    const fw::Clock pressed = m_sim.Now();
    const fw::Clock limit = pressed + m_sim.Microseconds(1.5e6);
    m_sim.Press(m_key.lineA, m_key.lineB);
    std::vector<stLevel> levels;
    do {
      m_sim.RunFor(kFrameEndUs);
      levels = LevelsSince(pressed);
    } while (m_sim.Now() < limit && !Sent(levels, frames));
    m_sim.Release(m_key.lineA, m_key.lineB);
    m_sim.RunFor(300000);
    return levels;
  }

 private:
  std::vector<stLevel> LevelsSince(fw::Clock from) const {
    std::vector<stLevel> levels;
    fw::Clock end = -1;
    for (const fw::stIrBurst& burst : m_sim.IrBursts()) {
      if (burst.start < from) continue;
      if (end >= 0) levels.push_back({false, m_sim.ToMicroseconds(burst.start - end)});
      levels.push_back({true, m_sim.ToMicroseconds(burst.end - burst.start)});
      end = burst.ended ? burst.end : fw::kNever;
    }
    m_quietUs = end < 0 || end == fw::kNever ? 0 : m_sim.ToMicroseconds(m_sim.Now() - end);
    return levels;
  }

  bool Sent(const std::vector<stLevel>& levels, std::size_t frames) const {
    return m_quietUs > kFrameEndUs && SplitFrames(levels).size() >= frames;
  }

  fw::CSimulator m_sim;
  fw::stKeyWire m_key;
  mutable double m_quietUs = 0;
};

// --- The comparison.

std::string Describe(const stLevel& level) {
  std::ostringstream text;
  text << (level.mark ? "mark" : "space") << " " << std::lround(level.us) << " µs";
  return text.str();
}

bool Near(double sent, double captured) {
  return std::fabs(sent - captured) <= kReceiverShiftUs + kNearShare * sent;
}

std::string CompareFrame(const stFrame& sent, const stFrame& captured, bool mayStopEarly) {
  std::ostringstream text;
  const std::size_t count = captured.levels.size();
  if (count > sent.levels.size() || (count < sent.levels.size() && !mayStopEarly)) {
    text << "sent " << sent.levels.size() << " levels, captured " << count;
    return text.str();
  }
  for (std::size_t i = 0; i < count; ++i) {
    const stLevel& s = sent.levels[i];
    const stLevel& c = captured.levels[i];
    if (s.mark != c.mark || !Near(s.us, c.us)) {
      text << "level " << i << ": sent " << Describe(s) << ", captured " << Describe(c);
      return text.str();
    }
  }
  return {};
}

}  // namespace

std::vector<stLevel> RecordLevels(const std::vector<std::uint8_t>& waveRecord) {
  std::vector<stLevel> levels;
  for (std::size_t i = 0; i + 3 < waveRecord.size(); i += 4) {
    const int mark = waveRecord[i] << 8 | waveRecord[i + 1];
    const int period = waveRecord[i + 2] << 8 | waveRecord[i + 3];
    levels.push_back({true, 4.0 * mark});
    if (period == 0) break;
    levels.push_back({false, 4.0 * (period - mark)});
  }
  return levels;
}

std::vector<stFrame> SplitFrames(const std::vector<stLevel>& levels) {
  std::vector<stFrame> frames;
  double now = 0;
  for (const stLevel& level : levels) {
    if (level.mark && (frames.empty() || frames.back().levels.empty())) {
      if (frames.empty()) frames.emplace_back();
      frames.back().startUs = now;
    }
    if (!level.mark && level.us > kFrameEndUs) {
      frames.emplace_back();
    } else if (!frames.empty()) {
      frames.back().levels.push_back(level);
    }
    now += level.us;
  }
  // A frame ends with its last mark.
  if (!frames.empty() && frames.back().levels.empty()) frames.pop_back();
  for (stFrame& frame : frames)
    if (!frame.levels.back().mark) frame.levels.pop_back();
  return frames;
}

std::string CompareFrames(const std::vector<stFrame>& sent, const std::vector<stFrame>& captured,
                          bool lastCut) {
  std::ostringstream text;
  for (std::size_t f = 0; f < captured.size(); ++f) {
    if (f >= sent.size()) {
      text << "frame " << f << ": the remote sent " << sent.size() << " frames";
      return text.str();
    }
    if (f > 0) {
      const double sentPeriod = sent[f].startUs - sent[f - 1].startUs;
      const double capturedPeriod = captured[f].startUs - captured[f - 1].startUs;
      if (!Near(sentPeriod, capturedPeriod)) {
        text << "frame " << f << " starts " << std::lround(sentPeriod) << " µs after frame " << f - 1
             << ", captured " << std::lround(capturedPeriod) << " µs";
        return text.str();
      }
    }
    const std::string difference = CompareFrame(sent[f], captured[f], lastCut && f + 1 == captured.size());
    if (!difference.empty()) {
      text << "frame " << f << ", " << difference;
      return text.str();
    }
  }
  return {};
}

stRoundTrip RunRoundTrip(const capturesynth::stCapture& records, const std::string& workFolder) {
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
  const std::string where =
      " (frame kind " + std::to_string(project.CodeMode) + ", bits " + view.bits.utf8_string() + ")";

  fw::stGeneralRemote remote;
  std::string problem;
  if (!MakeRemote(project, view, remote, problem)) return {EOutcome::Wrong, problem + where};
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, workFolder);
  if (!made.ok) return {EOutcome::Wrong, "no output folder: " + made.message + where};
  const fw::stBuildResult built = fw::BuildProject(made.folder);
  std::filesystem::remove_all(made.folder);
  if (!built.Ok()) return {EOutcome::Wrong, "the output folder does not build: " + built.Report() + where};

  const std::vector<stLevel> capturedLevels = RecordLevels(records.waveRecord);
  std::vector<stFrame> captured = SplitFrames(capturedLevels);
  const bool recordFull = records.waveRecord.size() >= 4 * capturesynth::kMaxRecordPulses;
  const bool lastCut = recordFull && captured.size() <= kFramesCompared;
  captured.resize(std::min(captured.size(), kFramesCompared));

  // A toggle bit flips from one press to the next: the capture is either press.
  CHeldKey remoteOnBench(built.program, made.keys.front(), remote.remDrv);
  std::string first;
  for (int press = 0; press < 2; ++press) {
    const std::string difference =
        CompareFrames(SplitFrames(remoteOnBench.Press(captured.size())), captured, lastCut);
    if (difference.empty()) return {EOutcome::ReadRight, {}};
    if (first.empty()) first = difference;
  }
  return {EOutcome::Wrong, first + where};
}

}  // namespace roundtrip
