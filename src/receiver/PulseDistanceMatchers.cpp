// The fixed formats whose bits are read from pulse periods (one pulse, one
// bit): every pulse-distance and pulse-width protocol, read by its
// description (StandardProtocolData.gen.h) within its windows.
#include "receiver/BitRegister.h"
#include "receiver/FixedMatchers.h"
#include "receiver/FrameWindows.h"
#include "receiver/PulseList.h"

namespace analyser {
namespace {

// 0 or 1 from a width in one of the windows, -1 from any other width.
int BitFromWidth(int width, const stPeriodWindows& windows) {
  if (windows.zero.Contains(width)) return 0;
  if (windows.one.Contains(width)) return 1;
  return -1;
}

// The frame's last mark is that of pulse: the capture ends there or a long
// space follows. A frame that goes on has more bits than the kind.
bool FrameEndsAt(int pulse) { return HasNoSpace(pulse) || Space(pulse) >= kFrameEndSpace; }

std::uint32_t Mask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

// The key's values the fields of a press carry: each source read once, every
// further field of it (or of its complement) the same.
class CFieldValues {
 public:
  bool Take(Source source, std::uint32_t fieldValue, int bits) {
    Source key = source;
    std::uint32_t value = fieldValue;
    if (source == Source::kNotAdd || source == Source::kNotCmd) {
      key = source == Source::kNotAdd ? Source::kAdd : Source::kCmd;
      value = ~fieldValue & Mask(bits);
    }
    const int slot = static_cast<int>(key);
    if (m_seen[slot]) return (m_values[slot] & Mask(bits)) == value;
    m_seen[slot] = true;
    m_values[slot] = value;
    return true;
  }
  bool Seen(Source source) const { return m_seen[static_cast<int>(source)]; }
  std::uint32_t Of(Source source) const { return m_values[static_cast<int>(source)]; }

 private:
  static constexpr int kSources = static_cast<int>(Source::kToggle) + 1;
  bool m_seen[kSources] = {};
  std::uint32_t m_values[kSources] = {};
};

// Reads the press's frames from pulse 0 on; the leader of the first frame is
// pulse 0, which the band row has checked.
class CPeriodReader {
 public:
  explicit CPeriodReader(const stProtocolDescription& desc) : m_desc(desc), m_windows(desc.windows) {}

  bool Read() {
    for (int f = 0; f < m_desc.pressCount; ++f) {
      if (!ReadFrame(m_desc.press[f], f + 1 == m_desc.pressCount)) return false;
    }
    return true;
  }
  std::uint32_t Value() const { return m_value; }
  const CFieldValues& Fields() const { return m_fields; }

 private:
  // After a frame's last mark (that of pulse): the press ends, or the next frame follows its gap.
  bool FrameClosesAt(int pulse, bool lastFrame) const {
    return lastFrame ? FrameEndsAt(pulse) : m_windows.frameGap.Contains(Space(pulse));
  }

  bool ReadLeader(const stItem&) {
    const stLeaderWindows& leader = m_windows.leader;
    const bool fits =
        m_pulse == 0 || (leader.mark.Contains(Mark(m_pulse)) &&
                         (leader.space.Contains(Space(m_pulse)) || leader.space2.Contains(Space(m_pulse))));
    ++m_pulse;
    return fits;
  }

  // A field's bits; the last bit of a frame without a closing mark is read from its mark.
  bool ReadField(const stItem& item, bool lastOfFrame, bool lastFrame) {
    std::uint32_t field = 0;
    for (int bit = 0; bit < item.bits; ++bit, ++m_pulse) {
      const bool fromMark = lastOfFrame && bit + 1 == item.bits;
      const int value = fromMark ? BitFromWidth(Mark(m_pulse), m_windows.lastMark)
                                 : BitFromWidth(Period(m_pulse), m_windows.bits);
      if (value < 0 || (fromMark && !FrameClosesAt(m_pulse, lastFrame))) return false;
      field = (field << 1) | static_cast<std::uint32_t>(value);
      m_value = (m_value << 1) | static_cast<std::uint32_t>(value);
    }
    if (m_desc.lsbFirst) field = ReverseBits(field, item.bits);
    if (item.source == Source::kValue) return field == item.value;
    return m_fields.Take(item.source, field, item.bits);
  }

  bool ReadFrame(const stFrame& frame, bool lastFrame) {
    for (int i = 0; i < frame.count; ++i) {
      const stItem& item = frame.items[i];
      bool ok = false;
      switch (item.kind) {
        case ItemKind::kLead: ok = ReadLeader(item); break;
        case ItemKind::kField: ok = ReadField(item, i + 1 == frame.count, lastFrame); break;
        case ItemKind::kSeparator: ok = m_windows.separatorSpace.Contains(Space(m_pulse++)); break;
        case ItemKind::kStop: ok = FrameClosesAt(m_pulse++, lastFrame); break;
        case ItemKind::kTrailer: ok = false; break;  // bi-phase only
      }
      if (!ok) return false;
    }
    return true;
  }

  const stProtocolDescription& m_desc;
  const stProtocolWindows& m_windows;
  int m_pulse = 0;
  std::uint32_t m_value = 0;  // every bit in arrival order
  CFieldValues m_fields;
};

}  // namespace

bool MatchPeriodFrames(StandardProtocol protocol) {
  CPeriodReader reader(DescriptionOf(protocol));
  if (!reader.Read()) return false;
  const CFieldValues& fields = reader.Fields();
  const std::uint32_t address = fields.Seen(Source::kAdd)
                                    ? fields.Of(Source::kAdd)
                                    : fields.Of(Source::kAddLow) + 256 * fields.Of(Source::kAddHigh);
  StoreFixedFrame(protocol, reader.Value(), address, fields.Of(Source::kCmd));
  if (fields.Seen(Source::kToggle))
    g_IrCapture.result.toggle = static_cast<std::uint16_t>(fields.Of(Source::kToggle));
  if (fields.Seen(Source::kSub))
    g_IrCapture.result.extraField = static_cast<std::uint16_t>(fields.Of(Source::kSub));
  return true;
}

}  // namespace analyser
