// The IR LED's history, kept as pieces (dark, lit, or a carrier of given
// period and active time) rather than edge by edge; the edges and the bursts
// are worked out from the pieces when asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace fw {

// System clocks since power-on.
using Clock = std::int64_t;
constexpr Clock kNever = std::numeric_limits<Clock>::max();

struct stIrEdge {
  Clock time = 0;
  bool lit = false;  // the LED lights (true) or goes dark at `time`
};

// A stretch in which the LED is not dark: a carrier burst, or the LED lit
// steadily without carrier.
struct stIrBurst {
  Clock start = 0;
  Clock end = 0;         // the time it ended, or the time asked at when it goes on
  bool carrier = false;  // false: lit steadily
  bool ended = true;
  int period = 0;  // the carrier at the burst's start, system clocks
  int active = 0;
};

enum class LedPiece : std::uint8_t { kDark, kLit, kCarrier };

struct stLedPiece {
  Clock start = 0;
  LedPiece kind = LedPiece::kDark;
  // A carrier lights the LED for [origin + k * period + a, origin + k * period + b) with (a, b) =
  // (0, active) when `activeLit`, else (active, period); 0 < active < period.
  Clock origin = 0;
  int period = 0;
  int active = 0;
  bool activeLit = true;
};

class CIrRecorder {
 public:
  CIrRecorder() { Clear(); }
  void Clear();
  // The LED from piece.start on. Pieces foreseen after it (a carrier change due at a later
  // period) are dropped first; a start before the last piece's is taken as that piece's.
  void Set(stLedPiece piece);
  // Adds a piece due later than every piece so far (a carrier change at the next period).
  void Foresee(const stLedPiece& piece);

  bool LitAt(Clock time) const;
  // The changes of the LED in [from, to).
  std::vector<stIrEdge> Edges(Clock from, Clock to) const;
  // The bursts that started before `now`.
  std::vector<stIrBurst> Bursts(Clock now) const;

 private:
  std::vector<stLedPiece> m_pieces;
  std::size_t m_foreseen = 0;  // trailing pieces added by Foresee
};

}  // namespace fw
