/*
 * Runs an LCD remote's firmware on the host through a CHostRun and reads back what the simulator
 * recorded. The constructor wires the IR LED and watches the backlight pin, so both must be set up
 * before any run time passes. Key presses map a key page number to a touch or a matrix press. The
 * read-back side groups IR bursts into transmissions, maps lit segments onto the folder's symbols
 * and digit glyphs, and turns halt records into an awake share. DecodeFrames walks a
 * transmission's times with a cursor, checking them against the air header's timings.
 */
#include "LcdRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fw {

// m_folder is held by reference, so the folder must outlive the run.
CLcdRun::CLcdRun(CHostFirmware& firmware, const stLcdFolder& folder, const stSimOptions& options)
    : m_folder(folder), m_run(firmware, options) {
  // The REMDRV driver drives the LED from VDD to the pin; otherwise the LED sits between the pin
  // and VSS.
  Simulator().WireIrLed(folder.remDrv ? IrWiring::kRemDrv : IrWiring::kRem, folder.irPin);
  // Without a backlight pin nothing is watched, and Backlight() returns an empty list.
  if (!folder.backlightPin.empty()) Simulator().WatchPin(folder.backlightPin);
}

void CLcdRun::Press(int key) { Key(key, true); }

void CLcdRun::Release(int key) { Key(key, false); }

// A non-zero touchKey goes to the touch input; any other key closes or opens the matrix crossing
// of its a and b lines.
void CLcdRun::Key(int number, bool down) {
  const stLcdKey& key = m_folder.Key(number);
  if (key.touchKey)
    Simulator().Touch(key.touchKey, down);
  else if (down)
    Simulator().Press(key.a, key.b);
  else
    Simulator().Release(key.a, key.b);
}

// Bursts are taken in order. A burst whose distance from the previous frame's end reaches gapUs
// starts a new frame; a nearer one adds that space and then its mark to the current frame, so
// times always alternate mark, space, mark. For example, a space of 50000 µs with the 100000 µs
// default joins the frame.
std::vector<stIrFrame> CLcdRun::IrFrames(double gapUs) const {
  const CSimulator& sim = m_run.Simulator();
  std::vector<stIrFrame> frames;
  const std::vector<stIrBurst> bursts = sim.IrBursts();
  for (const stIrBurst& burst : bursts) {
    // For the first burst there is no previous end; it always opens a frame.
    const double space = frames.empty() ? 0 : sim.ToMicroseconds(burst.start - frames.back().end);
    if (frames.empty() || space >= gapUs) {
      stIrFrame frame;
      frame.start = burst.start;
      // The carrier and duty come from the frame's opening burst alone, in system clocks. For
      // example, an 8 MHz clock with a period of 211 gives about 37.9 kHz, and 70 active clocks
      // give a duty of about 0.33.
      if (burst.carrier && burst.period > 0) {
        frame.carrierKhz = static_cast<double>(sim.Chip().systemClockHz) / burst.period / 1000.0;
        frame.duty = static_cast<double>(burst.active) / burst.period;
      }
      frames.push_back(frame);
    } else {
      frames.back().times.push_back(space);
    }
    stIrFrame& frame = frames.back();
    frame.times.push_back(sim.ToMicroseconds(burst.end - burst.start));
    frame.end = burst.end;
    // Once any burst of the frame lit the LED without carrier, steady stays true.
    frame.steady = frame.steady || !burst.carrier;
  }
  return frames;
}

std::vector<stPinChange> CLcdRun::Backlight() const {
  if (m_folder.backlightPin.empty()) return {};
  return m_run.Simulator().PinHistory(m_folder.backlightPin);
}

bool CLcdRun::SymbolLit(const std::string& symbol, Clock time) const {
  const auto found = m_folder.symbols.find(symbol);
  // A symbol the folder does not name reads as unlit.
  if (found == m_folder.symbols.end()) return false;
  const std::vector<stSegment> lit = LitSegmentsAt(time);
  return std::find(lit.begin(), lit.end(), found->second) != lit.end();
}

int CLcdRun::DigitShown(const std::string& digit, Clock time) const {
  const auto found = m_folder.digits.find(digit);
  // A missing digit, or one without both segment lines, reads as -2, the same as an unknown
  // pattern.
  if (found == m_folder.digits.end() || found->second.seg0 < 0 || found->second.seg1 < 0) return -2;
  const std::vector<stSegment> lit = LitSegmentsAt(time);
  auto on = [&](int seg, int com) {
    return std::find(lit.begin(), lit.end(), stSegment{seg, com}) != lit.end();
  };
  // The cells a digit leaves free keep what they show: they take no part in it.
  const long free = stLcdFolder::Number(m_folder.displayFile,
                                        found->second.f ? "DIGIT_FREE_CELLS" : "DIGIT_FREE_CELLS_F", 0);
  // Bits 0-3 are seg0 on COM0..COM3 and bits 4-7 are seg1 on COM0..COM3. For example, seg0 lit on
  // COM0 and COM2 and seg1 on COM1 gives 0x25.
  int glyph = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (on(bit < 4 ? found->second.seg0 : found->second.seg1, bit % 4)) glyph |= 1 << bit;
  // Free cells are masked from the lit pattern here and from each table glyph below, so whatever
  // they show cannot change the match.
  glyph &= ~static_cast<int>(free);
  // A digit is blank only when nothing is lit in the cells it owns.
  if (glyph == 0) return -1;
  // The first table value whose masked glyph matches wins; only values 0..15 are tried.
  for (int value = 0; value < 16; ++value)
    if ((m_folder.glyphs[static_cast<std::size_t>(value)] & ~free) == glyph) return value;
  return -2;
}

// Each halt is clipped to [from, to), and a halt never resumed counts up to `to`. For example, a
// window of 0..1000 with a halt from 200 that never resumed gives 800 halted and a share of 0.2.
double CLcdRun::AwakeShare(Clock from, Clock to) const {
  if (to <= from) return 0;
  Clock halted = 0;
  for (const stHaltRecord& halt : m_run.Simulator().Halts()) {
    const Clock begin = std::max(from, halt.halted);
    const Clock end = std::min(to, halt.resumed == kNever ? to : halt.resumed);
    if (end > begin) halted += end - begin;
  }
  return 1.0 - static_cast<double>(halted) / static_cast<double>(to - from);
}

// ---------------------------------------------------------------------------
// Reading a frame back

namespace {

// Reads a transmission's times through a cursor m_at that only ever advances by two, so it always
// points at a mark. It keeps references to the frame's times and the folder's air header, so it
// must not outlive them.
class CFrameReader {
 public:
  CFrameReader(const stIrFrame& frame, const stLcdFolder& folder)
      : m_times(frame.times), m_air(folder.airHeader) {}

  double Air(const char* name) const { return static_cast<double>(stLcdFolder::Number(m_air, name, 0)); }
  // The tolerance is 25% of the expected time plus 20 µs. For example, an expected 560 µs accepts
  // 400..720.
  bool Near(double time, double expected) const { return std::fabs(time - expected) <= 0.25 * expected + 20; }
  bool Done() const { return m_at >= m_times.size(); }
  // Microseconds from the transmission's start to the next mark.
  double Elapsed() const {
    double elapsed = 0;
    // The cursor sits on a mark index, so the sum of all times before it is that mark's offset.
    for (std::size_t n = 0; n < m_at && n < m_times.size(); ++n) elapsed += m_times[n];
    return elapsed;
  }

  // A mark (and the space after it, when there is one) of the expected times.
  void Expect(double mark, double space, const std::string& what) {
    if (m_at >= m_times.size() || !Near(m_times[m_at], mark))
      throw std::runtime_error("no " + what + " mark");
    // The space is not checked when the mark is the frame's last or when no space is expected
    // (space <= 0). The cursor then may pass the end, which makes Done() true.
    if (m_at + 1 < m_times.size() && space > 0 && !Near(m_times[m_at + 1], space))
      throw std::runtime_error("no " + what + " space");
    m_at += 2;
  }

  int Bit() {
    if (m_at + 1 >= m_times.size()) throw std::runtime_error("the frame ends in a field");
    const double mark = m_times[m_at], space = m_times[m_at + 1];
    const bool one = Near(space, Air("IR_BIT1_SPACE_US")) && Near(mark, Air("IR_BIT1_MARK_US"));
    const bool zero = Near(space, Air("IR_BIT0_SPACE_US")) && Near(mark, Air("IR_BIT0_MARK_US"));
    // Both tests passing (overlapping timings) or neither passing counts as a failed bit.
    if (one == zero) throw std::runtime_error("a bit of neither length");
    m_at += 2;
    return one ? 1 : 0;
  }

  // A group is the lead code, then each field. Before the field whose index equals connectAfter
  // comes the connect code's mark and pause, and a stop mark closes the group. A connectAfter of
  // -1 never matches.
  void Group(const std::vector<stFrameField>& fields, int connectAfter, stDecodedFrame& decoded) {
    Expect(Air("IR_LEAD_MARK_US"), Air("IR_LEAD_SPACE_US"), "lead");
    const bool msbFirst = Air("IR_MSB_FIRST") != 0;
    for (std::size_t n = 0; n < fields.size(); ++n) {
      if (Air("IR_CONNECT_CODE") != 0 && static_cast<int>(n) == connectAfter)
        Expect(Air("IR_BIT0_MARK_US"), Air("IR_CONNECT_PAUSE_MS") * 1000, "connect code");
      stDecodedField field{fields[n].name, fields[n].bits, 0};
      for (int bit = 0; bit < field.bits; ++bit) {
        const int one = Bit();
        // MSB first shifts earlier bits up; LSB first puts bit n at position n. For example, the
        // bits 1,0,1,1 give 11 MSB first and 13 LSB first.
        field.value = msbFirst ? (field.value << 1) | one : field.value | (static_cast<long>(one) << bit);
      }
      decoded.fields.push_back(field);
    }
    // The stop mark has a bit 0 mark's length; whatever space follows it is skipped unchecked.
    if (m_at >= m_times.size() || !Near(m_times[m_at], Air("IR_BIT0_MARK_US")))
      throw std::runtime_error("no stop mark");
    m_at += 2;
  }

 private:
  const std::vector<double>& m_times;
  const Defines& m_air;
  std::size_t m_at = 0;
};

}  // namespace

std::vector<stDecodedFrame> DecodeFrames(const stIrFrame& transmission, const stLcdFolder& folder) {
  std::vector<stDecodedFrame> frames;
  CFrameReader reader(transmission, folder);
  // A missing define gives -1, which leaves out the connect code.
  const auto connect = [&](const char* name) {
    return static_cast<int>(stLcdFolder::Number(folder.airHeader, name, -1));
  };
  while (!reader.Done()) {
    stDecodedFrame frame;
    frame.startUs = reader.Elapsed();
    try {
      reader.Group(folder.group1, connect("FIRST_FRAME_BYTES"), frame);
      if (stLcdFolder::Number(folder.airHeader, "IR_DOUBLE_GROUP_MODE", 0) != 0)
        reader.Group(folder.group2, connect("FIRST_FRAME_BYTES_GROUP2"), frame);
    } catch (const std::runtime_error& error) {
      // The frame is kept with the fields read before the failure, and its problem names the part
      // that failed.
      frame.problem = error.what();
    }
    frames.push_back(frame);
    // After a failure the cursor's place in the times cannot be trusted, so no later frame is
    // read.
    if (!frame.problem.empty()) break;
  }
  return frames;
}

}  // namespace fw
