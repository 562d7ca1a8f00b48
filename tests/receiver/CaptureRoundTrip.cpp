#include "CaptureRoundTrip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "Combinations.h"
#include "GeneralOutput.h"
#include "MessageRecorder.h"
#include "ProjectProtocol.h"
#include "RemoteRun.h"
#include "core/DocManage.h"
#include "core/ProjectKinds.h"
#include "platform/Paths.h"
#include "receiver/decode/DecodeDisplay.h"
#include "receiver/decode/DecodedKeys.h"

namespace roundtrip {

namespace {

// The analyser's tolerances: a real receiver makes the marks up to 150 µs
// longer or shorter (the spaces the other way) and its edges jitter by 15 %
// of the unit; its windows take the long widths a fifth wider or narrower.
constexpr double kReceiverShiftUs = 150;
constexpr double kNearShare = 0.2;
// A space over 5 ms ends a frame for the analyser's generic reader.
constexpr double kLongSpaceUs = 5000;
// A space over 10 ms is a gap between frames whatever the protocol: RECS80's
// bit spaces reach 7.4 ms, some remotes' 8.5 ms (RCA's gaps can be shorter).
constexpr double kFrameGapUs = 10000;

// The remote is left alone this long after reset before its key goes down.
constexpr double kStartUpUs = 50000;
// The frames compared level by level: a frame and its first repeats (a
// capture's later frames may hold a receiver's glitch); of every frame the
// capture holds, the period from the one before.
constexpr int kFramesInStep = 3;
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
    const decode::stFieldTexts typed = decode::HandEnteredFields(shown.bitText, length, view.ranges);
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
  decode::ImportGeneralDecode(decoded, edits, rows, project, [](auto&&...) { return true; });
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

// The levels of the IR output from the first mark at or after fromUs on; a
// space after the last mark when it has ended, up to now.
std::vector<stLevel> LevelsSince(const fw::stRunRecord& record, double fromUs, double nowUs) {
  std::vector<stLevel> levels;
  const std::vector<fw::stIrPulse>& pulses = record.pulses;
  for (std::size_t i = 0; i < pulses.size(); ++i) {
    if (pulses[i].startUs < fromUs) continue;
    levels.push_back({true, pulses[i].markUs});
    if (i + 1 < pulses.size()) levels.push_back({false, pulses[i].spaceUs});
  }
  if (!levels.empty() && record.lastMarkEnded)
    levels.push_back({false, nowUs - pulses.back().startUs - pulses.back().markUs});
  return levels;
}

// Presses the key and holds it until the remote has sent count levels and
// what follows them is known: another level, or a space over 10 ms (or until
// a second and a half has passed); then lets go and waits 300 ms. The levels
// of the press from its first mark.
std::vector<stLevel> PressAndHold(fw::CRemoteRun& run, const fw::stKeyWire& key, std::size_t count) {
  const double down = run.NowUs();
  const double limit = down + 1.5e6;
  run.PressAt(down, key);
  std::vector<stLevel> levels;
  for (bool known = false; !known && run.NowUs() < limit;) {
    run.RunUntil(run.NowUs() + kLongSpaceUs);
    levels = LevelsSince(run.Record(), down, run.NowUs());
    known = levels.size() > count &&
            (levels.back().mark || levels.size() > count + 1 || levels.back().us > kFrameGapUs);
  }
  run.ReleaseAt(run.NowUs(), key);
  run.RunUntil(run.NowUs() + 300000);
  return levels;
}

// --- The comparison.

std::string Describe(const stLevel& level) {
  std::ostringstream text;
  text << (level.mark ? "mark" : "space") << " " << std::lround(level.us) << " µs";
  return text.str();
}

bool Near(double sent, double captured) {
  return std::fabs(sent - captured) <= kReceiverShiftUs + kNearShare * sent;
}

// The levels compared in step: up to the end of the frames compared so, or all of them.
std::size_t LevelsInStep(const std::vector<stLevel>& captured) {
  int frames = 0;
  for (std::size_t i = 0; i < captured.size(); ++i) {
    if (!captured[i].mark && captured[i].us > kFrameGapUs && ++frames == kFramesInStep) return i;
  }
  return captured.size();
}

// Empty when every frame of the capture that follows another starts the
// period after it that the remote's frame at the same level does.
std::string CompareFramePeriods(const std::vector<stLevel>& sent, const std::vector<stLevel>& captured) {
  std::ostringstream text;
  double sentNow = 0, capturedNow = 0;
  double sentFrame = 0, capturedFrame = 0;
  int frame = 1;
  for (std::size_t i = 0; i < captured.size(); ++i) {
    if (i >= sent.size()) {
      text << "the remote stopped sending at level " << i << ", in frame " << frame << " of the capture";
      return text.str();
    }
    if (i > 0 && captured[i].mark && captured[i - 1].us > kFrameGapUs) {
      ++frame;
      const double period = sentNow - sentFrame;
      const double capturedPeriod = capturedNow - capturedFrame;
      if (!Near(period, capturedPeriod)) {
        text << "frame " << frame << " starts " << std::lround(period)
             << " µs after the one before, captured " << std::lround(capturedPeriod) << " µs";
        return text.str();
      }
      sentFrame = sentNow;
      capturedFrame = capturedNow;
    }
    sentNow += sent[i].us;
    capturedNow += captured[i].us;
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

std::string CompareLevels(const std::vector<stLevel>& sent, const std::vector<stLevel>& captured, bool cut) {
  std::ostringstream text;
  double sentNow = 0, capturedNow = 0;      // the level's start
  double sentFrame = 0, capturedFrame = 0;  // the frame's start
  const std::size_t inStep = LevelsInStep(captured);
  for (std::size_t i = 0; i < inStep; ++i) {
    if (i >= sent.size()) {
      text << "the remote stopped sending at level " << i << ", the capture goes on with "
           << Describe(captured[i]);
      return text.str();
    }
    const stLevel& s = sent[i];
    const stLevel& c = captured[i];
    sentNow += s.us;
    capturedNow += c.us;
    if (!s.mark && !c.mark && s.us > kFrameGapUs && c.us > kFrameGapUs) {
      if (!Near(sentNow - sentFrame, capturedNow - capturedFrame)) {
        text << "the frame at level " << i + 1 << " starts " << std::lround(sentNow - sentFrame)
             << " µs after the one before, captured " << std::lround(capturedNow - capturedFrame) << " µs";
        return text.str();
      }
      sentFrame = sentNow;
      capturedFrame = capturedNow;
    } else if (s.mark != c.mark || !Near(s.us, c.us)) {
      text << "level " << i << ": sent " << Describe(s) << ", captured " << Describe(c);
      return text.str();
    }
  }
  const std::size_t end = captured.size();
  if (inStep == end && !cut && end < sent.size() && (sent[end].mark || sent[end].us <= kLongSpaceUs)) {
    text << "the capture's frame ends at level " << end << ", the remote goes on with "
         << Describe(sent[end]);
    return text.str();
  }
  return CompareFramePeriods(sent, captured);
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
      " (code mode " + std::to_string(project.CodeMode) + ", bits " + view.bits.utf8_string() + ")";

  fw::stGeneralRemote remote;
  std::string problem;
  if (!MakeRemote(project, view, remote, problem)) return {EOutcome::Wrong, problem + where};
  const fw::stMadeOutput made = fw::MakeGeneralOutput(remote, workFolder);
  fw::CRemoteRun run(remote, made);
  if (made.ok) std::filesystem::remove_all(made.folder);
  if (!run.Built())
    return {EOutcome::Wrong, "the output folder does not build: " + run.BuildReport() + where};

  const std::vector<stLevel> captured = RecordLevels(records.waveRecord);
  const bool cut = records.waveRecord.size() >= 4 * capturesynth::kMaxRecordPulses;

  // A toggle bit flips from one press to the next: the capture is either press.
  run.RunUntil(kStartUpUs);
  std::string first;
  for (int press = 0; press < 2; ++press) {
    const std::string difference =
        CompareLevels(PressAndHold(run, made.keys.front(), captured.size()), captured, cut);
    if (difference.empty()) return {EOutcome::ReadRight, {}};
    if (first.empty()) first = difference;
  }
  return {EOutcome::Wrong, first + where};
}

}  // namespace roundtrip
