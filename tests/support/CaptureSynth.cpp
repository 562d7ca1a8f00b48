/*
 * Builds nominal IR pulse trains for standard and generic remote formats, distorts them with
 * seeded jitter and a receiver shift, and encodes them as the receiver board's two records. Frame
 * builders either append (mark, space) pulses directly, or build half-bit levels, usually
 * Manchester-coded, that LevelsToPulses turns into pulses. StandardPress instead walks a protocol
 * description item by item through a CLevelTrain. Synthesize takes any such signal, moves its
 * edges with one mt19937 stream seeded from the distortion, and packs the carrier and wave records
 * that LoadIntoAnalyser hands to the analyser's loaders.
 */
#include "CaptureSynth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "receiver/IrCapture.h"

namespace capturesynth {
namespace {

// The clock the carrier record's edge captures count in, as the header describes them.
constexpr double kTimerClockHz = 16000000.0;

// Most significant byte first, as the board sends its words.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::uint16_t word) {
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

// Microseconds to the wave record's 4 µs units, rounded to nearest and clamped to 16 bits: 1690 µs
// gives 422.5, rounded away from zero to 423, and anything past 262140 µs saturates at 65535.
std::uint16_t ToUnits(double micros) {
  const double units = std::round(micros / 4.0);
  return static_cast<std::uint16_t>(std::clamp(units, 0.0, 65535.0));
}

// Pulse-distance or pulse-width bits: one pulse per bit.
void AppendBits(std::vector<stPulse>& pulses, const std::vector<bool>& bits, stPulse zero, stPulse one) {
  // Each bit adds one whole pulse, so the zero and one pulses carry both the bit's mark and its
  // space.
  for (bool bit : bits) pulses.push_back(bit ? one : zero);
}

void AppendLevels(std::vector<bool>& levels, bool level, int count) {
  // Runs of one half-bit level, used for leaders, pauses and the halves of a double-width trailer.
  levels.insert(levels.end(), count, level);
}

void AppendManchester(std::vector<bool>& levels, const std::vector<bool>& bits, bool oneFirstHalf) {
  const std::vector<bool> symbols = Manchester(bits, oneFirstHalf);
  levels.insert(levels.end(), symbols.begin(), symbols.end());
}

// A closing mark with space 0, which BuildWaveRecord writes as period 0 to mark the last pulse.
void EndWithMark(std::vector<stPulse>& pulses, double markUs) { pulses.push_back({markUs, 0.0}); }

// Levels (true = carrier on) and their lengths in µs, equal neighbours joined.
class CLevelTrain {
 public:
  // Joining equal neighbours merges a frame's zero-length final space with a following gap, or two
  // touching spaces of a description, into one space.
  void Add(bool level, double us) {
    if (!m_levels.empty() && m_levels.back().first == level) {
      m_levels.back().second += us;
    } else {
      m_levels.push_back({level, us});
    }
  }
  double Duration() const {
    double total = 0;
    for (const auto& level : m_levels) total += level.second;
    return total;
  }
  // Leading idle skipped, the last mark without a space.
  std::vector<stPulse> Pulses() const {
    std::vector<stPulse> pulses;
    // A space attaches only to an existing pulse, so leading idle is dropped; e.g. levels (off
    // 889)(on 889)(off 1778)(on 889) give {889, 1778}, {889, 0}.
    for (const auto& [level, us] : m_levels) {
      if (level) {
        pulses.push_back({us, 0.0});
      } else if (!pulses.empty()) {
        pulses.back().spaceUs = us;
      }
    }
    if (!pulses.empty()) pulses.back().spaceUs = 0.0;
    return pulses;
  }

 private:
  std::vector<std::pair<bool, double>> m_levels;
};

// The key value a field carries. kNotAdd and kNotCmd invert all 32 bits, but only the field's low
// bits are written: command 0x12 in an 8-bit kNotCmd field gives 0xED. kValue fields are resolved
// by AppendFrame from the item itself.
std::uint32_t SourceValue(analyser::Source source, const stKeyValues& values) {
  using analyser::Source;
  switch (source) {
    case Source::kAdd: return values.address;
    case Source::kNotAdd: return ~values.address;
    case Source::kAddLow: return values.address & 0xFFu;
    case Source::kAddHigh: return values.address >> 8;
    case Source::kCmd: return values.command;
    case Source::kNotCmd: return ~values.command;
    case Source::kSub: return values.subCode;
    case Source::kToggle: return values.toggle;
    case Source::kValue: break;
  }
  return 0;
}

// Pulse-distance varies the space, pulse-width the mark; bi-phase makes two halves of c.half *
// scale, mark first when the bit equals oneMarkFirst, so a zero mirrors a one. scale 2 doubles
// both halves for the trailer.
void AppendBit(CLevelTrain& train, const analyser::stCodingTimes& c, bool one, double scale = 1.0) {
  switch (c.kind) {
    case analyser::Coding::kPulseDistance:
      train.Add(true, c.mark);
      train.Add(false, one ? c.oneSpace : c.zeroSpace);
      break;
    case analyser::Coding::kPulseWidth:
      train.Add(true, one ? c.oneMark : c.zeroMark);
      train.Add(false, c.space);
      break;
    case analyser::Coding::kBiphase: {
      const bool markFirst = one == c.oneMarkFirst;
      train.Add(markFirst, c.half * scale);
      train.Add(!markFirst, c.half * scale);
      break;
    }
  }
}

// Items in frame order: leaders and separators as mark and space, a stop as a lone mark, the
// trailer as the toggle's low bit at double width, a field as item.bits bits of its value in the
// description's bit order.
void AppendFrame(CLevelTrain& train, const analyser::stProtocolDescription& desc,
                 const analyser::stFrame& frame, const stKeyValues& values) {
  using analyser::ItemKind;
  for (int i = 0; i < frame.count; ++i) {
    const analyser::stItem& item = frame.items[i];
    switch (item.kind) {
      case ItemKind::kLead:
      case ItemKind::kSeparator:
        train.Add(true, item.markUs);
        train.Add(false, item.spaceUs);
        break;
      case ItemKind::kStop: train.Add(true, item.markUs); break;
      case ItemKind::kTrailer: AppendBit(train, desc.coding, (values.toggle & 1u) != 0, 2.0); break;
      case ItemKind::kField: {
        const std::uint32_t value =
            item.source == analyser::Source::kValue ? item.value : SourceValue(item.source, values);
        const std::vector<bool> bits =
            desc.lsbFirst ? LsbFirst(value, item.bits) : MsbFirst(value, item.bits);
        for (bool bit : bits) AppendBit(train, desc.coding, bit);
        break;
      }
    }
  }
}

// The time unit that scales Synthesize's jitter: the bit mark for pulse-distance, the zero mark
// for pulse-width, the half-bit for bi-phase.
double UnitOf(const analyser::stCodingTimes& c) {
  switch (c.kind) {
    case analyser::Coding::kPulseDistance: return c.mark;
    case analyser::Coding::kPulseWidth: return c.zeroMark;
    case analyser::Coding::kBiphase: break;
  }
  return c.half;
}

}  // namespace

stSignal StandardPress(StandardProtocol protocol, const stKeyValues& values) {
  const analyser::stProtocolDescription& desc = analyser::DescriptionOf(protocol);
  CLevelTrain train;
  // Each press frame is built on its own so its length is known: marks and spaces summed without
  // the cleared final space, i.e. from its first mark's start to its last mark's end.
  for (int f = 0; f < desc.pressCount; ++f) {
    CLevelTrain frame;
    AppendFrame(frame, desc, desc.press[f], values);
    const std::vector<stPulse> pulses = frame.Pulses();
    double length = 0;
    for (const stPulse& pulse : pulses) length += pulse.markUs + pulse.spaceUs;
    // With periodFromEnd the period is the gap after the previous frame's last mark; otherwise it
    // runs start to start, so the frame's length is subtracted: a 108 ms period and a 67.5 ms
    // frame leave a 40.5 ms gap.
    if (f > 0)
      train.Add(false, desc.periodFromEnd ? desc.periodMs * 1000.0 : desc.periodMs * 1000.0 - length);
    // The frame's final zero space merges with the next gap in the train; the train's own last
    // space is cleared by Pulses.
    for (const stPulse& pulse : pulses) {
      train.Add(true, pulse.markUs);
      train.Add(false, pulse.spaceUs);
    }
  }
  return {desc.carrierKhz * 1000.0, 1.0 / 3, UnitOf(desc.coding), train.Pulses()};
}

std::vector<std::uint8_t> BuildCarrierRecord(double carrierHz, double duty, std::uint16_t firstEdge) {
  // Period and high time in timer ticks: at 38 kHz a period is about 421.05 ticks and a third of
  // it about 140.35. Four periods of start and end edges give the eight words, sixteen bytes, of
  // record '1'.
  const double period = kTimerClockHz / carrierHz;
  const double high = period * duty;
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n < 4; ++n) {
    const double start = firstEdge + n * period;
    // Each edge is rounded on its own and wrapped to 16 bits like a free-running timer, so a
    // firstEdge near 0xFFFF makes later edges restart near zero.
    PutBigEndian(bytes, static_cast<std::uint16_t>(static_cast<long long>(std::llround(start)) & 0xFFFF));
    PutBigEndian(bytes,
                 static_cast<std::uint16_t>(static_cast<long long>(std::llround(start + high)) & 0xFFFF));
  }
  return bytes;
}

std::vector<std::uint8_t> BuildWaveRecordUnits(const std::vector<std::uint16_t>& words) {
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t word : words) PutBigEndian(bytes, word);
  return bytes;
}

std::vector<std::uint8_t> BuildWaveRecord(const std::vector<stPulse>& pulses) {
  std::vector<std::uint16_t> words;
  // Pulses past kMaxRecordPulses are dropped, so a longer signal is cut after 150 pulses.
  const std::size_t count = std::min<std::size_t>(pulses.size(), kMaxRecordPulses);
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint16_t mark = ToUnits(pulses[k].markUs);
    words.push_back(mark);
    // The second word is the period, mark plus space, in units, and 0 for the last pulse: {560,
    // 1690} gives 140 and 563, as 2250 / 4 = 562.5 rounds up.
    words.push_back(pulses[k].spaceUs > 0 ? ToUnits(pulses[k].markUs + pulses[k].spaceUs) : 0);
  }
  return BuildWaveRecordUnits(words);
}

stCapture Synthesize(const stSignal& signal, const stDistortion& distortion) {
  // One generator serves every edge and the carrier's first edge, so the same signal and seed give
  // the same capture.
  std::mt19937 random(distortion.seed);
  // Each edge moves by at most half the jitter share of the unit: NEC's 560 µs unit with 0.15
  // gives ±42 µs per edge, up to ±84 µs on a mark or space.
  const double edgeJitter = signal.unitUs * distortion.jitter / 2.0;
  std::uniform_real_distribution<double> jitter(-edgeJitter, edgeJitter);

  // Each mark's start and end edge, jittered; every start is late by the receiver delay.
  std::vector<stPulse> distorted;
  // time holds each nominal mark start and advances by nominal periods, so jitter never
  // accumulates along the train.
  double time = 0;
  double previousMarkEnd = 0;
  for (std::size_t k = 0; k < signal.pulses.size(); ++k) {
    const stPulse& nominal = signal.pulses[k];
    // Only the start is delayed by receiverUs, shortening the mark and lengthening the space
    // before it by that amount; a negative value lengthens marks.
    const double markStart = time + jitter(random) + distortion.receiverUs;
    // A mark keeps at least 4 µs, one wave unit, even when the shift exceeds the nominal mark.
    const double markEnd = std::max(markStart + 4.0, time + nominal.markUs + jitter(random));
    // The previous pulse's space runs from its jittered end to this jittered start; the last pulse
    // keeps space 0.
    if (k > 0) distorted.back().spaceUs = markStart - previousMarkEnd;
    distorted.push_back({markEnd - markStart, 0.0});
    previousMarkEnd = markEnd;
    time += nominal.markUs + nominal.spaceUs;
  }

  // Drawn after all edges, so it does not change the jitter sequence.
  std::uniform_int_distribution<int> firstEdge(0, 0xFFFF);
  stCapture capture;
  capture.carrierRecord =
      BuildCarrierRecord(signal.carrierHz, signal.duty, static_cast<std::uint16_t>(firstEdge(random)));
  capture.waveRecord = BuildWaveRecord(distorted);
  return capture;
}

void LoadIntoAnalyser(const stCapture& capture) {
  LoadCarrierRecord(capture.carrierRecord.data(), capture.carrierRecord.size());
  LoadWaveRecord(capture.waveRecord.data(), capture.waveRecord.size());
}

// Only count bits are taken: LsbFirst(0x3, 4) gives 1,1,0,0 and MsbFirst(0x3, 4) gives 0,0,1,1.
std::vector<bool> LsbFirst(std::uint32_t value, int count) {
  std::vector<bool> bits;
  for (int i = 0; i < count; ++i) bits.push_back(((value >> i) & 1u) != 0);
  return bits;
}

std::vector<bool> MsbFirst(std::uint32_t value, int count) {
  std::vector<bool> bits;
  for (int i = count - 1; i >= 0; --i) bits.push_back(((value >> i) & 1u) != 0);
  return bits;
}

std::vector<bool> Manchester(const std::vector<bool>& bits, bool oneFirstHalf) {
  std::vector<bool> levels;
  for (bool bit : bits) {
    // E.g. bits 1,0 with oneFirstHalf true give true,false,false,true.
    const bool first = bit ? oneFirstHalf : !oneFirstHalf;
    levels.push_back(first);
    levels.push_back(!first);
  }
  return levels;
}

std::vector<stPulse> LevelsToPulses(const std::vector<bool>& levels, double halfBitUs) {
  std::vector<stPulse> pulses;
  std::size_t i = 0;
  while (i < levels.size() && !levels[i]) ++i;
  while (i < levels.size()) {
    double mark = 0;
    double space = 0;
    for (; i < levels.size() && levels[i]; ++i) mark += halfBitUs;
    for (; i < levels.size() && !levels[i]; ++i) space += halfBitUs;
    pulses.push_back({mark, i < levels.size() ? space : 0.0});
  }
  return pulses;
}

std::vector<bool> Join(std::initializer_list<std::vector<bool>> parts) {
  std::vector<bool> bits;
  for (const auto& part : parts) bits.insert(bits.end(), part.begin(), part.end());
  return bits;
}

stSignal NecFrame(std::uint8_t address, std::uint8_t addressHigh, std::uint8_t command) {
  // The fourth byte is the inverted command; a one is 560/1690 µs, a zero 560/560, and a stop mark
  // closes the frame.
  stSignal signal{38000, 1.0 / 3, 560, {{9000, 4500}}};
  const std::uint8_t inverted = static_cast<std::uint8_t>(~command);
  AppendBits(
      signal.pulses,
      Join({LsbFirst(address, 8), LsbFirst(addressHigh, 8), LsbFirst(command, 8), LsbFirst(inverted, 8)}),
      {560, 560}, {560, 1690});
  EndWithMark(signal.pulses, 560);
  return signal;
}

stSignal Rc5Frame(unsigned toggle, unsigned address, unsigned command) {
  // Idle space, then 14 symbols; a one is (space, mark). The field bit is the
  // inverted seventh command bit.
  std::vector<bool> levels;
  // The field bit is set while command bit 6 is clear, so 0x45 clears it. With oneFirstHalf false
  // a one is (space, mark), and the start bit's idle first half is dropped by LevelsToPulses.
  AppendManchester(levels,
                   Join({{true, (command & 0x40u) == 0},
                         MsbFirst(toggle, 1),
                         MsbFirst(address, 5),
                         MsbFirst(command & 0x3Fu, 6)}),
                   false);
  return {36000, 1.0 / 4, 889, LevelsToPulses(levels, 889)};
}

stSignal Rc6Frame(unsigned mode, unsigned toggle, unsigned address, unsigned command) {
  return Rc6PayloadFrame(mode, toggle, Join({MsbFirst(address, 8), MsbFirst(command, 8)}));
}

stSignal Rc6PayloadFrame(unsigned mode, unsigned toggle, const std::vector<bool>& payload) {
  std::vector<bool> levels;
  // Leader of six half-bits of mark (2664 µs) and two of space (888 µs), then the start bit 1 and
  // three mode bits, a one being (mark, space).
  AppendLevels(levels, true, 6);  // leader
  AppendLevels(levels, false, 2);
  AppendManchester(levels, Join({{true}, MsbFirst(mode, 3)}), true);
  // Toggle 1 puts the doubled mark first, toggle 0 the doubled space.
  AppendLevels(levels, toggle != 0, 2);  // double-width trailer
  AppendLevels(levels, toggle == 0, 2);
  AppendManchester(levels, payload, true);
  return {36000, 1.0 / 3, 444, LevelsToPulses(levels, 444)};
}

stSignal Rc5ExtendedFrame(unsigned toggle, unsigned address, unsigned command, unsigned data) {
  // As RC5: idle space first, a one is (space, mark).
  std::vector<bool> levels;
  const bool commandBit6 = ((command >> 6) & 1u) != 0;
  AppendManchester(levels, Join({{true, !commandBit6}, MsbFirst(toggle, 1), MsbFirst(address, 5)}), false);
  // Four idle half-bits, 3556 µs, which join an idle half-bit ending the address into one longer
  // space.
  AppendLevels(levels, false, 4);
  // MsbFirst(command, 6) takes command bits 5..0; bit 6 went out as the inverted field bit.
  AppendManchester(levels, Join({MsbFirst(command, 6), MsbFirst(data, 6)}), false);
  return {36000, 1.0 / 4, 889, LevelsToPulses(levels, 889)};
}

stSignal JvcFrame(unsigned address, unsigned command) {
  stSignal signal{38000, 1.0 / 3, 525, {{8400, 4200}}};
  // Eight address then eight command bits, LSB first, a one 525/1575 µs and a zero 525/525.
  AppendBits(signal.pulses, Join({LsbFirst(address, 8), LsbFirst(command, 8)}), {525, 525}, {525, 1575});
  EndWithMark(signal.pulses, 525);
  return signal;
}

stSignal SharpFrame(unsigned address, unsigned command) {
  // The first pulse is already a bit; the second frame repeats with the
  // command inverted and the two flag bits swapped, 40 ms later.
  stSignal signal{38000, 1.0 / 3, 320, {}};
  const stPulse zero{320, 680};
  const stPulse one{320, 1680};
  // Five address bits, eight command bits, then the flag bits 1,0; the first pulse is already the
  // first address bit.
  AppendBits(signal.pulses, Join({LsbFirst(address, 5), LsbFirst(command, 8), {true, false}}), zero, one);
  // A closing mark and the 40 ms space before the second frame.
  signal.pulses.push_back({320, 40000});
  AppendBits(signal.pulses, Join({LsbFirst(address, 5), LsbFirst(~command & 0xFFu, 8), {false, true}}), zero,
             one);
  EndWithMark(signal.pulses, 320);
  return signal;
}

stSignal Sirc12Frame(unsigned address, unsigned command, double carrierHz) {
  // Seven command bits then five address bits, LSB first, after a 2.4/0.6 ms leader.
  stSignal signal{carrierHz, 1.0 / 3, 600, {{2400, 600}}};
  const std::vector<bool> bits = Join({LsbFirst(command, 7), LsbFirst(address, 5)});
  // Every bit but the last carries a 600 µs space; the last bit's mark alone closes the frame,
  // 1200 µs for a one.
  AppendBits(signal.pulses, std::vector<bool>(bits.begin(), bits.end() - 1), {600, 600}, {1200, 600});
  EndWithMark(signal.pulses, bits.back() ? 1200 : 600);  // the last bit has no space
  return signal;
}

stSignal Nrc17Frame(unsigned extra, unsigned address, unsigned command) {
  // Leader, a fixed start frame, a gap, a second leader and the data frame;
  // a one is (mark, space), half-bit 500 µs.
  std::vector<bool> levels;
  // One half-bit of mark and five of space: 500 and 2500 µs.
  const auto leader = [&levels] {
    AppendLevels(levels, true, 1);
    AppendLevels(levels, false, 5);
  };
  leader();
  // The fixed 17-bit start frame, most significant bit first.
  AppendManchester(levels, MsbFirst(0x17FFF, 17), true);
  // Ten idle half-bits, 5 ms, joined with any idle end of the start frame.
  AppendLevels(levels, false, 10);
  leader();
  // Start bit, eight command bits, then four address and four extra bits, each LSB first.
  AppendManchester(levels, Join({{true}, LsbFirst(command, 8), LsbFirst(address, 4), LsbFirst(extra, 4)}),
                   true);
  return {38000, 1.0 / 3, 500, LevelsToPulses(levels, 500)};
}

stSignal M50560Frame(unsigned address, unsigned command) {
  stSignal signal{38000, 1.0 / 3, 300, {{8000, 4000}}};
  const stPulse zero{300, 700};
  const stPulse one{300, 1700};
  // Eight address bits, a 300/4000 µs separator, then eight command bits.
  AppendBits(signal.pulses, LsbFirst(address, 8), zero, one);
  signal.pulses.push_back({300, 4000});
  AppendBits(signal.pulses, LsbFirst(command, 8), zero, one);
  EndWithMark(signal.pulses, 300);
  return signal;
}

stSignal Recs80Frame(unsigned address, unsigned command) {
  // The leader is the first bit (always 1); the second bit is not used.
  stSignal signal{38000, 1.0 / 3, 320, {}};
  // The fixed bits 1 and 0, three address and six command bits MSB first; spaces 4740 µs for a
  // zero and 7272 µs for a one.
  AppendBits(signal.pulses, Join({{true, false}, MsbFirst(address, 3), MsbFirst(command, 6)}), {320, 4740},
             {320, 7272});
  EndWithMark(signal.pulses, 320);
  return signal;
}

stSignal RcaFrame(unsigned address, unsigned command) {
  stSignal signal{56000, 1.0 / 3, 500, {{4000, 4000}}};
  // Address and command, then their complements as 4- and 8-bit fields, which hold only for
  // address up to 15 and command up to 255.
  AppendBits(signal.pulses,
             Join({MsbFirst(address, 4), MsbFirst(command, 8), MsbFirst(15 - address, 4),
                   MsbFirst(255 - command, 8)}),
             {500, 1000}, {500, 2000});
  EndWithMark(signal.pulses, 500);
  return signal;
}

stSignal PulseDistanceFrame(const std::vector<bool>& bits, bool withRepeat) {
  stSignal signal{38000, 1.0 / 3, 560, {{4500, 4500}}};
  AppendBits(signal.pulses, bits, {560, 560}, {560, 1690});
  // The data frame closes with a mark and a 40 ms space, then a 9/2.25 ms repeat leader, closed by
  // the final mark.
  if (withRepeat) {
    signal.pulses.push_back({560, 40000});
    signal.pulses.push_back({9000, 2250});
  }
  EndWithMark(signal.pulses, 560);
  return signal;
}

stSignal PulseDistanceSymbols(const std::vector<int>& symbols, const std::vector<double>& spacesUs) {
  stSignal signal{38000, 1.0 / 3, 560, {{4500, 4500}}};
  // spacesUs.at throws std::out_of_range for a symbol outside spacesUs.
  for (int symbol : symbols) signal.pulses.push_back({560, spacesUs.at(static_cast<std::size_t>(symbol))});
  EndWithMark(signal.pulses, 560);
  return signal;
}

stSignal PulseDistanceTwoParts(const std::vector<bool>& first, const std::vector<bool>& second,
                               double innerSpaceUs) {
  stSignal signal{38000, 1.0 / 3, 560, {{4500, 4500}}};
  AppendBits(signal.pulses, first, {560, 560}, {560, 1690});
  // The inner space follows the first part's last bit mark, not a separate item.
  signal.pulses.push_back({560, innerSpaceUs});
  AppendBits(signal.pulses, second, {560, 560}, {560, 1690});
  EndWithMark(signal.pulses, 560);
  return signal;
}

stSignal FrameThenOtherData(const std::vector<bool>& bits, const std::vector<bool>& otherBits,
                            bool otherLeader) {
  stSignal signal{38000, 1.0 / 3, 560, {{9000, 4500}}};
  AppendBits(signal.pulses, bits, {560, 560}, {560, 1690});
  // A mark and an 8 ms space end the first data, then an optional 3/1.5 ms leader, bits of 400/400
  // and 400/1200 µs and a 400 µs closing mark.
  signal.pulses.push_back({560, 8000});
  if (otherLeader) signal.pulses.push_back({3000, 1500});
  AppendBits(signal.pulses, otherBits, {400, 400}, {400, 1200});
  EndWithMark(signal.pulses, 400);
  return signal;
}

stSignal FollowedBy(stSignal first, const stSignal& second, double gapUs) {
  // first needs at least one pulse; its closing mark, with space 0, gets gapUs.
  first.pulses.back().spaceUs = gapUs;
  first.pulses.insert(first.pulses.end(), second.pulses.begin(), second.pulses.end());
  return first;
}

stSignal WithoutLeader(stSignal signal) {
  // Drops the first pulse, the leader in formats that have one; signal must not be empty.
  signal.pulses.erase(signal.pulses.begin());
  return signal;
}

stSignal PulseWidthFrame(const std::vector<bool>& bits) {
  stSignal signal{38000, 1.0 / 3, 600, {{2400, 600}}};
  // bits needs at least one bit, the last becoming the closing mark.
  AppendBits(signal.pulses, std::vector<bool>(bits.begin(), bits.end() - 1), {600, 600}, {1200, 600});
  EndWithMark(signal.pulses, bits.back() ? 1200 : 600);
  return signal;
}

stSignal BiphaseFrame(const std::vector<bool>& bits) {
  std::vector<bool> levels;
  // A 3 ms mark and 1 ms space, then Manchester with a one as (mark, space); a leading zero's idle
  // half joins the leader's space into 1.5 ms.
  AppendLevels(levels, true, 6);
  AppendLevels(levels, false, 2);
  AppendManchester(levels, bits, true);
  return {38000, 1.0 / 3, 500, LevelsToPulses(levels, 500)};
}

stSignal AirConditionerSignal(const std::vector<stAirFrame>& frames, bool endCode) {
  constexpr double kMark = 640;
  const stPulse zero{kMark, 540};
  const stPulse one{kMark, 1640};
  stSignal signal{38000, 1.0 / 3, kMark, {}};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    // Each frame: leader, bits before the gap, and when there are bits after it a mark with a 20
    // ms space before them.
    signal.pulses.push_back({9000, 4500});
    AppendBits(signal.pulses, frames[f].beforeGap, zero, one);
    if (!frames[f].afterGap.empty()) {
      signal.pulses.push_back({kMark, 20000});
      AppendBits(signal.pulses, frames[f].afterGap, zero, one);
    }
    if (f + 1 == frames.size()) break;
    // Between frames, the first frame with endCode gets a mark with a 3 ms space, then every gap
    // is a mark with 40 ms; two frames with endCode give ..., {640, 3000}, {640, 40000}, {9000,
    // 4500}, ..., {640, 0}. No frames give just {640, 0}.
    if (endCode && f == 0) signal.pulses.push_back({kMark, 3000});
    signal.pulses.push_back({kMark, 40000});
  }
  EndWithMark(signal.pulses, kMark);
  return signal;
}

}  // namespace capturesynth
