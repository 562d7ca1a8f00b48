// The generic fallback of general remotes: equal marks (pulse-distance),
// equal spaces (pulse-width) or bi-phase, with leader and repeat detection.
#include "receiver/BitRegister.h"
#include "receiver/GenericDecoders.h"
#include "receiver/PulseList.h"
#include "receiver/StandardProtocols.h"

#include <algorithm>
#include <cstdlib>

namespace analyser {
namespace {

constexpr int kFirstFrameScanEnd = 49;
constexpr int kLongPeriod = 1250;  // 5 ms
constexpr int kLastFallbackPulse = 99;
constexpr int kLastFollowingPulse = kWavePulses - 1;  // the data after the first frame go on to here
constexpr int kSecondValueDistance = 25;
constexpr int kBiphaseRegisterBits = 96;

enum class ECoding { EqualMarks, EqualSpaces, Biphase };

// The first pulse from 3 on with a long or no period; 50 when there is none.
int FindFirstFrameEnd() {
  for (int pulse = 3; pulse <= kFirstFrameScanEnd; ++pulse) {
    if (Period(pulse) > kLongPeriod || Period(pulse) == 0) return pulse;
  }
  return kFirstFrameScanEnd + 1;
}

template <typename Width>
bool AllNear(int first, int last, Width width, int reference) {
  for (int pulse = first; pulse <= last; ++pulse) {
    if (!Near(width(pulse), reference)) return false;
  }
  return true;
}

ECoding ClassifyCoding(int frameEnd) {
  if (AllNear(2, frameEnd - 1, Mark, Mark(1))) return ECoding::EqualMarks;
  if (AllNear(2, frameEnd - 1, Space, Space(1))) return ECoding::EqualSpaces;
  return ECoding::Biphase;
}

// Average width of pulses 2..5, never past the end of a short first frame.
template <typename Width>
int AverageWidth(Width width, int frameEnd) {
  const int last = std::min(5, frameEnd - 1);
  int sum = 0;
  for (int pulse = 2; pulse <= last; ++pulse) sum += width(pulse);
  return sum / (last - 1);
}

// The first width of the first frame that differs from pulse 1's by 25 or
// more, and by half the smaller of the two: two widths of the same bit
// differ by twice a receiver's jitter (up to 15 % of the unit each), more
// than 25 units for units above 330 µs. 0 when every width is the same.
template <typename Width>
int FindSecondWidth(Width width, int frameEnd) {
  for (int pulse = 2; pulse < frameEnd; ++pulse) {
    const int distance = std::max(kSecondValueDistance, std::min(width(pulse), width(1)) / 2);
    if (std::abs(width(pulse) - width(1)) >= distance) return width(pulse);
  }
  return 0;
}

struct stBitTiming {
  int zeroPeriod;  // 4 µs units, 0 when not found
  int onePeriod;
  int zeroMark;
  int oneMark;
};

// Equal marks: the spaces tell the bits apart. Equal spaces: the marks do.
stBitTiming FindEqualTiming(ECoding coding, int frameEnd) {
  stGenericResult& generic = g_IrCapture.result.generic;
  const bool equalMarks = coding == ECoding::EqualMarks;
  const int common = equalMarks ? AverageWidth(Mark, frameEnd) : AverageWidth(Space, frameEnd);
  const int first = equalMarks ? Space(1) : Mark(1);
  const int second = equalMarks ? FindSecondWidth(Space, frameEnd) : FindSecondWidth(Mark, frameEnd);
  int zeroWidth = 0;
  int oneWidth = 0;
  if (second != 0) {
    zeroWidth = std::min(first, second);
    oneWidth = std::max(first, second);
  } else {
    g_IrCapture.result.timingFailure = 1;  // one bit timing only
    (Near(common, first) ? zeroWidth : oneWidth) = first;
  }
  stBitTiming timing{zeroWidth != 0 ? common + zeroWidth : 0, oneWidth != 0 ? common + oneWidth : 0, common,
                     common};
  if (equalMarks) {
    generic.bit0Mark = generic.bit1Mark = Micros(common);
    generic.bit0Space = Micros(zeroWidth);
    generic.bit1Space = Micros(oneWidth);
  } else {
    generic.bit0Space = generic.bit1Space = Micros(common);
    generic.bit0Mark = Micros(zeroWidth);
    generic.bit1Mark = Micros(oneWidth);
    timing.zeroMark = zeroWidth;
    timing.oneMark = oneWidth;
  }
  return timing;
}

void TakeLeader() {
  stGenericResult& generic = g_IrCapture.result.generic;
  generic.leaderFlag = 1;
  generic.leaderMark = Micros(Mark(0));
  generic.leaderSpace = Micros(Space(0));
}

void TakeSecondLeader(int pulse) {
  stGenericResult& generic = g_IrCapture.result.generic;
  generic.secondLeaderMark = Micros(Mark(pulse));
  generic.secondLeaderSpace = Micros(Space(pulse));
}

std::uint32_t PeriodSum(int first, int last) {
  std::uint32_t sum = 0;
  for (int pulse = first; pulse <= last; ++pulse) sum += static_cast<std::uint32_t>(Period(pulse));
  return sum;
}

// Another frame follows the one that closed at closingPulse.
void NoteRepeat(int closingPulse) {
  stGenericResult& generic = g_IrCapture.result.generic;
  generic.repeatFlag = 1;
  generic.framePeriod = 4u * PeriodSum(0, closingPulse);
}

bool NearBitPeriod(int period, const stBitTiming& timing) {
  return NearPeriod(period, timing.zeroPeriod) || NearPeriod(period, timing.onePeriod);
}

// A first period this close to a bit period is a bit, not a leader.
bool WithinLeaderDistance(int period, int bitPeriod) {
  return bitPeriod != 0 && std::abs(period - bitPeriod) <= 100;
}

// The first pulse from first on whose period is no bit: the frame's closing
// pulse; last + 1 when every pulse up to last is a bit.
int FindClosingPulse(int first, int last, const stBitTiming& timing) {
  int pulse = first;
  while (pulse <= last && Period(pulse) != 0 && NearBitPeriod(Period(pulse), timing)) ++pulse;
  return pulse;
}

// A frame read by period ends where the capture ends or at a frame gap; a
// period of another length inside it is one the two bit timings cannot read.
bool EndsPeriodFrame(int closing, int last) {
  return closing <= last && (Period(closing) == 0 || Period(closing) > kLongPeriod);
}

// The list stops at this pulse without a closing mark: the record was full
// and cut the signal there.
bool IsCutOff(int pulse) { return Period(pulse) == 0 && Mark(pulse) == 0; }

// A period frame as found from its first bit on, before any bit is taken.
struct stPeriodFrame {
  int first = 0;
  int closing = 0;  // the pulse whose period is no bit
  int bits = 0;
  bool readToEnd = false;  // closed by a frame gap or the end of the capture
};

// Bits by period from pulse first on. A longer space inside the frame ends
// what is read here: the rest after it is no repeat, so the frame is refused
// (the project has no place for a space inside its data).
stPeriodFrame FindPeriodFrame(int first, int last, const stBitTiming& timing) {
  stPeriodFrame frame;
  frame.first = first;
  frame.closing = FindClosingPulse(first, last, timing);
  frame.bits = frame.closing - first;
  frame.readToEnd = EndsPeriodFrame(frame.closing, last);
  return frame;
}

unsigned PeriodBit(int pulse, const stBitTiming& timing) {
  return NearPeriod(Period(pulse), timing.zeroPeriod) ? 0u : 1u;
}

// The bit whose mark the closing mark is (both bits of a pulse-distance frame
// have one mark); -1 for none. In a pulse-width frame it is the last bit.
int ClosingMarkBit(int closing, const stBitTiming& timing) {
  if (NearPeriod(Mark(closing), timing.zeroMark)) return 0;
  if (NearPeriod(Mark(closing), timing.oneMark)) return 1;
  return -1;
}

void AppendPeriodBits(const stPeriodFrame& frame, const stBitTiming& timing) {
  for (int pulse = frame.first; pulse < frame.closing; ++pulse) AppendReceivedBit(PeriodBit(pulse, timing));
}

// The frame as it was read, and what its repeats must hold.
struct stReadFrame {
  stPeriodFrame bits;
  bool leader = false;
  bool closingMarkIsData = false;  // pulse-width: the closing mark is the last bit
};

// The frame's bits again from pulse first on, read to their end (a repeat
// the record cut off is compared as far as it goes). nextClosing: the pulse
// that closed it.
bool RepeatsTheBits(const stReadFrame& frame, int first, const stBitTiming& timing, int& nextClosing) {
  const stPeriodFrame repeat = FindPeriodFrame(first, kLastFollowingPulse, timing);
  nextClosing = repeat.closing;
  const bool cutOff = IsCutOff(repeat.closing);
  if (!repeat.readToEnd || repeat.bits > frame.bits.bits || (!cutOff && repeat.bits != frame.bits.bits))
    return false;
  for (int i = 0; i < repeat.bits; ++i) {
    if (PeriodBit(first + i, timing) != PeriodBit(frame.bits.first + i, timing)) return false;
  }
  return cutOff || !frame.closingMarkIsData ||
         ClosingMarkBit(repeat.closing, timing) == ClosingMarkBit(frame.bits.closing, timing);
}

// Next-frame codes: what follows a frame's gap.
constexpr int kLeaderAlone = 1;
constexpr int kLeaderAndData = 2;
constexpr int kDataWithoutLeader = 3;
constexpr int kNoRepeat = 0;
constexpr int kCutOff = -1;  // the record ended before anything could be told

// The frame after the gap at pulse gap, as a repeat of frame: its next-frame
// code and the pulse that closed it; kNoRepeat when it is none.
int ReadFollowingFrame(int gap, const stReadFrame& frame, const stBitTiming& timing, int& nextClosing) {
  const int next = gap + 1;
  if (IsCutOff(next)) return kCutOff;
  if (NearBitPeriod(Period(next), timing))
    return RepeatsTheBits(frame, next, timing, nextClosing) ? kDataWithoutLeader : kNoRepeat;
  if (HasNoSpace(next)) return kNoRepeat;  // a lone mark is no leader
  const int after = next + 1;
  if (NearBitPeriod(Period(after), timing))
    return frame.leader && RepeatsTheBits(frame, after, timing, nextClosing) ? kLeaderAndData : kNoRepeat;
  // A leader alone is closed by one bit mark.
  nextClosing = after;
  const bool closed = Period(after) == 0 || Period(after) > kLongPeriod;
  return closed && ClosingMarkBit(after, timing) >= 0 ? kLeaderAlone : kNoRepeat;
}

// What follows a frame is nothing, or its repeats, all of one form (the
// frame again, with or without a leader of its own, or a leader alone), as
// far as the record goes. code: the next-frame code of the first (0 for none).
// False for anything else: more of the frame, or another frame.
bool FollowedByItsRepeatsOrNothing(const stReadFrame& frame, const stBitTiming& timing, int& code) {
  code = 0;
  int closing = frame.bits.closing;
  while (Period(closing) != 0) {
    int nextClosing = closing;
    const int form = ReadFollowingFrame(closing, frame, timing, nextClosing);
    if (form == kCutOff) break;
    if (form == kNoRepeat || (code != 0 && form != code)) return false;
    code = form;
    closing = nextClosing;
  }
  return true;
}

// A frame read only in part is no result: the capture is to be taken again.
void RefuseFrame() {
  stIrResult& result = g_IrCapture.result;
  result.generic = stGenericResult{};
  result.codeMode = kCodeModeNone;
  result.noFrame = 1;
}

// The frame closed at closing is followed by another (code: its next-frame code).
void NoteFollowingFrame(int closing, int code) {
  stGenericResult& generic = g_IrCapture.result.generic;
  NoteRepeat(closing);
  generic.nextFrameCode = static_cast<std::uint16_t>(code);
  if (code != kDataWithoutLeader) TakeSecondLeader(closing + 1);
}

void DecodeEqualTimingFrame(ECoding coding, int frameEnd) {
  stIrResult& result = g_IrCapture.result;
  stGenericResult& generic = result.generic;
  generic.style = 1;
  const stBitTiming timing = FindEqualTiming(coding, frameEnd);

  const bool noLeader =
      WithinLeaderDistance(Period(0), timing.zeroPeriod) || WithinLeaderDistance(Period(0), timing.onePeriod);
  if (!noLeader) TakeLeader();
  stReadFrame frame;
  frame.leader = !noLeader;
  frame.bits = FindPeriodFrame(noLeader ? 0 : 1, kLastFallbackPulse, timing);
  const int closing = frame.bits.closing;
  // The last bit of a pulse-width frame has no space of its own: the closing mark gives it.
  const int closingBit = coding == ECoding::EqualSpaces ? ClosingMarkBit(closing, timing) : -1;
  frame.closingMarkIsData = closingBit >= 0;
  const int bits = frame.bits.bits + (frame.closingMarkIsData ? 1 : 0);
  // A pulse-distance frame is closed by a bit mark (the project sends no other).
  const bool closedByABitMark = IsCutOff(closing) || ClosingMarkBit(closing, timing) >= 0;
  int code = 0;
  if (!frame.bits.readToEnd || !closedByABitMark || bits > kFallbackFrameBits ||
      !FollowedByItsRepeatsOrNothing(frame, timing, code)) {
    RefuseFrame();
    return;
  }
  AppendPeriodBits(frame.bits, timing);
  if (frame.closingMarkIsData) AppendReceivedBit(static_cast<unsigned>(closingBit));
  generic.stopBit = (Mark(closing) != 0 && !frame.closingMarkIsData) ? 1 : 0;
  if (Period(closing) != 0 && code != 0) NoteFollowingFrame(closing, code);
  if (generic.bitCount > 0) result.codeMode = kUserDefinedCodeMode;
}

// Half-bit levels of a bi-phase frame, left-aligned in a 96-bit register.
class CBiphaseLevels {
 public:
  void Put(unsigned level, int count) {
    for (int i = 0; i < count; ++i) {
      if (m_length == kBiphaseRegisterBits) {
        m_overflow = true;
        return;
      }
      m_levels[m_length++] = level != 0;
    }
  }
  // The closing space: idle levels, as far as the register goes.
  void PutClosingSpace() {
    for (int i = 0; i < 3 && m_length < kBiphaseRegisterBits; ++i) m_levels[m_length++] = false;
  }
  void PrependZero() {
    if (m_length == kBiphaseRegisterBits && m_levels[kBiphaseRegisterBits - 1]) m_overflow = true;
    std::copy_backward(m_levels, m_levels + kBiphaseRegisterBits - 1, m_levels + kBiphaseRegisterBits);
    m_levels[0] = false;
    m_length = std::min(m_length + 1, kBiphaseRegisterBits);
  }
  // Symbols from the top: pair 10 = 1, pair 01 = 0; any other pair ends the
  // frame. The count of symbols before that pair.
  int CountSymbols() const {
    int symbols = 0;
    while (2 * symbols + 1 < kBiphaseRegisterBits && m_levels[2 * symbols] != m_levels[2 * symbols + 1]) {
      ++symbols;
    }
    return symbols;
  }
  bool SameSymbols(const CBiphaseLevels& other, int symbols) const {
    return std::equal(m_levels, m_levels + 2 * symbols, other.m_levels);
  }
  void AppendSymbols(int symbols) const {
    for (int i = 0; i < symbols; ++i) AppendReceivedBit(m_levels[2 * i] ? 1u : 0u);
  }
  // Nothing but the closing space follows the first symbols: the frame was
  // read to its end.
  bool EndsAfter(int symbols) const {
    return !m_overflow &&
           std::none_of(m_levels + 2 * symbols, m_levels + m_length, [](bool level) { return level; });
  }

 private:
  bool m_levels[kBiphaseRegisterBits] = {};
  int m_length = 0;
  bool m_overflow = false;  // the frame had more half-bits than the register holds
};

// The widths of a bi-phase frame: a mark or a space of one half-bit or of
// two. A receiver makes every mark longer or shorter by up to 150 µs (the
// spaces the other way) and moves each edge by up to 15 % of the half-bit, so
// marks are told apart among the marks and spaces among the spaces: a long
// one is one half-bit longer than a short one of its kind.
struct stBiphaseWidths {
  int shortMark = 0;
  int shortSpace = 0;
  int unit = 0;  // the half-bit: the mean of a short mark and a short space

  int LongMark() const { return shortMark + unit; }
  int LongSpace() const { return shortSpace + unit; }
  // A space beyond this ends the frame; a mark beyond it is a leader.
  int SpaceEnd() const { return LongSpace() + unit / 2; }
  int MarkEnd() const { return LongMark() + unit / 2; }
  // 1 or 2 half-bits; 0 for a width of neither.
  int Units(int width, bool isMark) const {
    const int shortWidth = isMark ? shortMark : shortSpace;
    if (std::abs(width - shortWidth) < unit / 3) return 1;
    if (std::abs(width - shortWidth - unit) < unit / 3) return 2;
    return 0;
  }
};

// The mean short and long width among the widths of one kind.
struct stWidthClasses {
  int shortWidth = 0;
  int longWidth = 0;  // 0: none
};

// Split halfway between the shortest and the longest width of pulses first to
// last when the longest is at least half as long again, else all short.
// False when there is no width.
template <typename Width>
bool ClassifyWidths(Width width, int first, int last, stWidthClasses& classes) {
  int lowest = 0;
  int highest = 0;
  for (int pulse = first; pulse <= last; ++pulse) {
    if (pulse == first || width(pulse) < lowest) lowest = width(pulse);
    if (pulse == first || width(pulse) > highest) highest = width(pulse);
  }
  if (last < first || lowest == 0) return false;
  const int split = 2 * highest >= 3 * lowest ? (lowest + highest) / 2 : highest + 1;
  int shortSum = 0, shortCount = 0, longSum = 0, longCount = 0;
  for (int pulse = first; pulse <= last; ++pulse) {
    (width(pulse) < split ? shortSum : longSum) += width(pulse);
    ++(width(pulse) < split ? shortCount : longCount);
  }
  classes.shortWidth = shortSum / shortCount;
  classes.longWidth = longCount == 0 ? 0 : longSum / longCount;
  return true;
}

// The widths of a consistent bi-phase first frame (pulses 1 to frameEnd - 1;
// pulse 0 may be a leader); false (no carrier) without long marks, when a long
// width is not one half-bit longer than the short one of its kind, or a width
// fits neither.
bool FindBiphaseWidths(int frameEnd, stBiphaseWidths& widths) {
  stWidthClasses marks;
  stWidthClasses spaces;
  if (!ClassifyWidths(Mark, 1, frameEnd - 1, marks) || !ClassifyWidths(Space, 1, frameEnd - 1, spaces) ||
      marks.longWidth == 0)
    return false;
  widths.shortMark = marks.shortWidth;
  widths.shortSpace = spaces.shortWidth;
  widths.unit = (marks.shortWidth + spaces.shortWidth) / 2;
  const auto oneHalfBitLonger = [&](const stWidthClasses& classes) {
    return classes.longWidth == 0 ||
           std::abs(classes.longWidth - classes.shortWidth - widths.unit) < widths.unit / 3;
  };
  if (widths.unit == 0 || !oneHalfBitLonger(marks) || !oneHalfBitLonger(spaces)) return false;
  for (int pulse = 1; pulse < frameEnd; ++pulse) {
    if (widths.Units(Mark(pulse), true) == 0 || widths.Units(Space(pulse), false) == 0) return false;
  }
  return true;
}

struct stHalfBitFrame {
  int closing = -1;  // the pulse whose space (or the list's end) ended the frame; -1 when none did
  bool firstLongIsMark = false;
  bool unreadable = false;  // a mark or space of neither width
};

// Half-bit levels from pulse first on up to the space that ends the frame;
// when the first long element is a mark, the frame began in the middle of a
// symbol and gets the idle half-bit ahead of it.
stHalfBitFrame ConvertToHalfBits(int first, int last, const stBiphaseWidths& widths, CBiphaseLevels& levels) {
  stHalfBitFrame frame;
  bool longSeen = false;
  const auto units = [&](int width, bool isMark) {
    const int count = widths.Units(width, isMark);
    if (count == 0) frame.unreadable = true;
    if (count == 2 && !longSeen) frame.firstLongIsMark = isMark;
    longSeen = longSeen || count == 2;
    return count;
  };
  for (int pulse = first; pulse <= last; ++pulse) {
    levels.Put(1, units(Mark(pulse), true));
    if (HasNoSpace(pulse) || Space(pulse) > widths.SpaceEnd()) {
      levels.PutClosingSpace();
      frame.closing = pulse;
      break;
    }
    levels.Put(0, units(Space(pulse), false));
  }
  if (frame.firstLongIsMark) levels.PrependZero();
  return frame;
}

// Every half-bit of the frame was read, up to its closing space.
bool ReadToItsEnd(const stHalfBitFrame& frame, const CBiphaseLevels& levels, int symbols) {
  return frame.closing >= 0 && !frame.unreadable && levels.EndsAfter(symbols);
}

// The frame's symbols again from pulse first on, read to their end (a repeat
// the record cut off is compared as far as it goes). nextClosing: the pulse
// whose space ended it.
bool RepeatsTheSymbols(const CBiphaseLevels& levels, int symbols, int first, const stBiphaseWidths& widths,
                       int& nextClosing) {
  CBiphaseLevels following;
  const stHalfBitFrame repeat = ConvertToHalfBits(first, kLastFollowingPulse, widths, following);
  nextClosing = repeat.closing;
  if (repeat.closing < 0) return false;
  const int followingSymbols = following.CountSymbols();
  if (IsCutOff(repeat.closing))
    return followingSymbols <= symbols && levels.SameSymbols(following, followingSymbols);
  return ReadToItsEnd(repeat, following, followingSymbols) && followingSymbols == symbols &&
         levels.SameSymbols(following, symbols);
}

// The frame after the gap at pulse gap, as a repeat of the frame: its
// next-frame code and the pulse that closed it; kNoRepeat when it is none.
// Extended bi-phase formats pause inside the frame (between address and
// command): what follows such a pause is no repeat.
int ReadFollowingBiphaseFrame(int gap, const CBiphaseLevels& levels, int symbols, bool leader,
                              const stBiphaseWidths& widths, int& nextClosing) {
  const int next = gap + 1;
  if (IsCutOff(next)) return kCutOff;
  if (Mark(next) <= widths.MarkEnd())
    return RepeatsTheSymbols(levels, symbols, next, widths, nextClosing) ? kDataWithoutLeader : kNoRepeat;
  if (HasNoSpace(next)) return kNoRepeat;  // a lone mark is no leader
  const int after = next + 1;
  if (Period(after) != 0 && Period(after) <= widths.LongMark() + widths.SpaceEnd())
    return leader && RepeatsTheSymbols(levels, symbols, after, widths, nextClosing) ? kLeaderAndData
                                                                                    : kNoRepeat;
  // A leader alone is closed by one mark.
  nextClosing = after;
  return HasNoSpace(after) || Space(after) > widths.SpaceEnd() ? kLeaderAlone : kNoRepeat;
}

// As FollowedByItsRepeatsOrNothing, for a bi-phase frame closed at closing.
bool FollowedByItsBiphaseRepeatsOrNothing(int closing, const CBiphaseLevels& levels, int symbols, bool leader,
                                          const stBiphaseWidths& widths, int& code) {
  code = 0;
  while (!HasNoSpace(closing)) {
    int nextClosing = -1;
    const int form = ReadFollowingBiphaseFrame(closing, levels, symbols, leader, widths, nextClosing);
    if (form == kCutOff) break;
    if (form == kNoRepeat || (code != 0 && form != code) || nextClosing < 0) return false;
    code = form;
    closing = nextClosing;
  }
  return true;
}

void DecodeBiphaseFrame(int frameEnd) {
  stIrResult& result = g_IrCapture.result;
  stGenericResult& generic = result.generic;
  generic.style = 2;
  stBiphaseWidths widths;
  if (!FindBiphaseWidths(frameEnd, widths)) {
    result.noCarrier = 1;  // not a consistent bi-phase list
    return;
  }
  generic.halfBitTime = Micros(widths.unit);
  const bool leader = Mark(0) > widths.MarkEnd();
  if (leader) TakeLeader();

  CBiphaseLevels levels;
  const stHalfBitFrame frame = ConvertToHalfBits(leader ? 1 : 0, kLastFallbackPulse, widths, levels);
  const int symbols = levels.CountSymbols();
  int code = 0;
  if (!ReadToItsEnd(frame, levels, symbols) || symbols > kFallbackFrameBits ||
      !FollowedByItsBiphaseRepeatsOrNothing(frame.closing, levels, symbols, leader, widths, code)) {
    RefuseFrame();
    return;
  }
  // The idle half-bit put ahead of the frame was the end of the leader's space.
  if (frame.firstLongIsMark && generic.leaderFlag)
    generic.leaderSpace -= std::min(generic.leaderSpace, generic.halfBitTime);
  if (code != 0) NoteFollowingFrame(frame.closing, code);
  levels.AppendSymbols(symbols);
  if (generic.bitCount > 0) result.codeMode = kUserDefinedCodeMode;
}

void ClearFallbackFields() {
  stIrResult& result = g_IrCapture.result;
  const stGenericResult cleared{};
  result.generic = cleared;
  result.timingFailure = 0;
}

}  // namespace

void DecodeUnknownFrame() {
  ClearFallbackFields();
  const int frameEnd = FindFirstFrameEnd();
  const ECoding coding = ClassifyCoding(frameEnd);
  if (coding == ECoding::Biphase) {
    DecodeBiphaseFrame(frameEnd);
  } else {
    DecodeEqualTimingFrame(coding, frameEnd);
  }
}

}  // namespace analyser
