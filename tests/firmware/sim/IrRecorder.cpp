/*
 * Keeps the LED's history as pieces sorted by start, each in force until the next one's start.
 * Clear leaves one dark piece at 0, so the list is never empty. Set and Foresee append or replace
 * pieces and drop a piece that lights the LED the way its neighbour does. LitAt binary-searches
 * for the piece in force. Edges walks the pieces over a window through CEdgeList and expands
 * carrier pieces period by period, while Bursts joins consecutive lit or carrier pieces.
 */
#include "IrRecorder.h"

#include <algorithm>

namespace fw {

namespace {

// Start is not compared, and two carriers match only with the same timing and polarity.
bool SameLight(const stLedPiece& a, const stLedPiece& b) {
  if (a.kind != b.kind) return false;
  if (a.kind != LedPiece::kCarrier) return true;
  return a.origin == b.origin && a.period == b.period && a.active == b.active && a.activeLit == b.activeLit;
}

bool LitIn(const stLedPiece& piece, Clock time) {
  switch (piece.kind) {
    case LedPiece::kDark: return false;
    case LedPiece::kLit: return true;
    case LedPiece::kCarrier: break;
  }
  // Example: origin 0, period 10, active 3, activeLit: time 23 gives 3, which is not below 3, so
  // the LED is dark.
  const bool active = (time - piece.origin) % piece.period < piece.active;
  return active == piece.activeLit;
}

class CEdgeList {
 public:
  CEdgeList(Clock from, bool lit) : m_from(from), m_lit(lit) {}
  void Level(Clock time, bool lit) {
    if (lit == m_lit) return;
    m_lit = lit;
    // Levels before m_from only move the state, so the first edge recorded is a real change.
    if (time >= m_from) m_edges.push_back({time, lit});
  }
  std::vector<stIrEdge> Take() { return std::move(m_edges); }

 private:
  Clock m_from;
  bool m_lit;
  std::vector<stIrEdge> m_edges;
};

void CarrierEdges(const stLedPiece& piece, Clock from, Clock to, CEdgeList& edges) {
  edges.Level(from, LitIn(piece, from));
  const Clock rise = piece.activeLit ? 0 : piece.active;
  const Clock fall = piece.activeLit ? piece.active : piece.period;
  for (Clock start = piece.origin + (from - piece.origin) / piece.period * piece.period; start < to;
       start += piece.period) {
    // Example: origin 0, period 10, active 3, lit while active, from 15 to 32: dark at 15, then
    // rises at 20 and 30 and a fall at 23; 13 and 33 lie outside the window.
    if (start + rise > from && start + rise < to) edges.Level(start + rise, true);
    if (start + fall > from && start + fall < to) edges.Level(start + fall, false);
  }
}

}  // namespace

void CIrRecorder::Clear() {
  m_pieces.assign(1, stLedPiece{});
  m_foreseen = 0;
}

void CIrRecorder::Set(stLedPiece piece) {
  // Only foreseen pieces later than the new start are dropped; any foreseen piece left behind
  // becomes an ordinary piece once the count is zeroed.
  for (; m_foreseen > 0 && m_pieces.back().start > piece.start; --m_foreseen) m_pieces.pop_back();
  m_foreseen = 0;
  stLedPiece& last = m_pieces.back();
  // Starts stay nondecreasing, which LitAt's binary search needs.
  piece.start = std::max(piece.start, last.start);
  if (SameLight(last, piece)) return;
  if (last.start < piece.start) {
    m_pieces.push_back(piece);
    return;
  }
  last = piece;
  // A replaced piece that now matches its predecessor is removed, the same as if the push had
  // never happened.
  if (m_pieces.size() > 1 && SameLight(m_pieces[m_pieces.size() - 2], last)) m_pieces.pop_back();
}

void CIrRecorder::Foresee(const stLedPiece& piece) {
  if (SameLight(m_pieces.back(), piece)) return;
  m_pieces.push_back(piece);
  ++m_foreseen;
}

bool CIrRecorder::LitAt(Clock time) const {
  auto after = std::upper_bound(m_pieces.begin(), m_pieces.end(), time,
                                [](Clock t, const stLedPiece& piece) { return t < piece.start; });
  if (after == m_pieces.begin()) return false;
  return LitIn(*(after - 1), time);
}

std::vector<stIrEdge> CIrRecorder::Edges(Clock from, Clock to) const {
  // The seed level is the LED just before from (dark when from is 0), so an edge exactly at from
  // is kept only if it is a change.
  CEdgeList edges(from, from > 0 && LitAt(from - 1));
  for (std::size_t i = 0; i < m_pieces.size(); ++i) {
    const stLedPiece& piece = m_pieces[i];
    const Clock start = std::max(piece.start, from);
    // Each piece ends where the next one starts; the last one runs to kNever, clipped to `to`.
    const Clock end = std::min(i + 1 < m_pieces.size() ? m_pieces[i + 1].start : kNever, to);
    if (start >= end) continue;
    if (piece.kind == LedPiece::kCarrier)
      CarrierEdges(piece, start, end, edges);
    else
      edges.Level(start, piece.kind == LedPiece::kLit);
  }
  return edges.Take();
}

std::vector<stIrBurst> CIrRecorder::Bursts(Clock now) const {
  std::vector<stIrBurst> bursts;
  bool open = false;
  for (const stLedPiece& piece : m_pieces) {
    if (piece.start >= now) break;
    const bool carrier = piece.kind == LedPiece::kCarrier;
    // A burst ends at a dark piece or at a switch between carrier and steady light. A carrier
    // change inside a burst does not split it, so the burst keeps the first carrier's period and
    // active time.
    if (open && (piece.kind == LedPiece::kDark || bursts.back().carrier != carrier)) {
      bursts.back().end = piece.start;
      open = false;
    }
    if (open || piece.kind == LedPiece::kDark) continue;
    stIrBurst burst;
    burst.start = piece.start;
    burst.carrier = carrier;
    burst.period = carrier ? piece.period : 0;
    burst.active = carrier ? piece.active : 0;
    bursts.push_back(burst);
    open = true;
  }
  if (open) {
    bursts.back().end = now;
    bursts.back().ended = false;
  }
  return bursts;
}

}  // namespace fw
