/*
 * Turns a range of chart points into the high and low periods of a level wave, with their labels.
 * The range is first widened to whole level runs. Each point whose Y differs from the one before
 * it becomes an edge, and CEdgePairing pairs each edge with the next opposite one into a period.
 * ListWideMarkedPeriods does the same pairing but keeps only periods at least minWidth pixels
 * wide, and it can jump over whole point blocks that are too narrow to hold a wide period. The
 * periods are then given texts, grouped by text and centred between the plot edges.
 */
#include "controls/chart/MarkedTimes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

// The tolerance is absolute, so for large levels it amounts to exact equality.
bool SameLevel(double a, double b) { return std::fabs(a - b) <= DBL_EPSILON; }

}  // namespace

namespace {

// Widens [first, last] to whole level runs and one point beyond each; false
// for an empty or out-of-range start.
bool WidenToLevelRuns(const SChartXYPoint* points, unsigned count, unsigned& first, unsigned& last) {
  if (count == 0 || first >= count) return false;
  if (last >= count) last = count - 1;
  const double firstLevel = points[first].Y;
  while (first > 0 && SameLevel(points[first - 1].Y, firstLevel)) --first;
  // The extra step back keeps the edge into the first run. Example: for Y = 0,0,1,1 and first=3,
  // the loop stops at 2 and first becomes 1, so the rise at 2 is listed.
  if (first > 0) --first;
  const double lastLevel = points[last].Y;
  while (last + 1 < count && SameLevel(points[last + 1].Y, lastLevel)) ++last;
  if (last + 1 < count) ++last;
  return true;
}

stMTime ChangeAt(const SChartXYPoint* points, unsigned i) {
  // Needs i >= 1; every caller starts at first + 1.
  return {points[i].X, points[i].Y, LevelEdge(points[i - 1].Y, points[i].Y)};
}

}  // namespace

int LevelEdge(double previous, double current) {
  if (SameLevel(previous, current)) return 0;
  return current > previous ? 1 : -1;
}

std::vector<stMTime> CollectLevelChanges(const SChartXYPoint* points, unsigned count, unsigned first,
                                         unsigned last) {
  std::vector<stMTime> changes;
  if (!WidenToLevelRuns(points, count, first, last)) return changes;
  for (unsigned i = first + 1; i <= last; ++i) changes.push_back(ChangeAt(points, i));
  return changes;
}

CEdgePairing::Result CEdgePairing::Add(const stMTime& change, stMarkedPeriod& period) {
  if (change.edge == 0) return kIgnored;
  // Every rise updates the label, so a closed period carries the level of its latest rise.
  if (change.edge > 0) m_labelLevel = change.level;
  if (!m_started) {
    // A falling first edge has no rise before it, so its own level is used instead.
    if (change.edge < 0) m_labelLevel = change.level;
    m_started = true;
    m_previous = change;
    return kStarted;
  }
  // A repeated direction, such as a rise 0→1 followed by a rise 1→2, keeps the first rise as the
  // start; only the label moves to 2.
  if (change.edge == m_previous.edge) return kIgnored;
  // Example: a rise at 1.0 to level 3 followed by a fall at 4.0 gives {1.0, 4.0, 3, true}.
  period = {m_previous.time, change.time, m_labelLevel, change.edge < 0};
  m_previous = change;
  return kClosed;
}

std::vector<stMarkedPeriod> ListMarkedPeriods(const std::vector<stMTime>& changes) {
  std::vector<stMarkedPeriod> periods;
  CEdgePairing pairing;
  stMarkedPeriod period;
  for (const stMTime& change : changes) {
    // period is written only on kClosed, so only closed periods are pushed.
    if (pairing.Add(change, period) == CEdgePairing::kClosed) periods.push_back(period);
  }
  return periods;
}

void CEdgePairing::Resume(const stMTime& previous, double labelLevel) {
  m_started = true;
  m_previous = previous;
  m_labelLevel = labelLevel;
}

namespace {

// Lists the wide periods the pairing closes, knowing the pixel of each period's start.
class CWidePeriods {
 public:
  CWidePeriods(int minWidth, const PixelMapping& xPixel) : m_minWidth(minWidth), m_xPixel(xPixel) {}

  void Add(const stMTime& change) {
    const CEdgePairing::Result result = m_pairing.Add(change, m_period);
    if (result == CEdgePairing::kIgnored) return;
    const int pixel = m_xPixel(change.time);
    if (result == CEdgePairing::kClosed) Keep(pixel);
    // A started or closed edge becomes the start of the next period, so its pixel is kept for the
    // next width check.
    m_startPixel = pixel;
  }

  bool CanPassOver(const SPointBlock& block) const {
    // Every period lying wholly inside such a block maps under minWidth, so only the period that
    // crosses the block's border can be wide.
    return m_pairing.Started() && std::abs(m_xPixel(block.lastX) - m_xPixel(block.firstX)) < m_minWidth;
  }

  // A block whose own periods are all narrower than minWidth: only the period
  // its first change against the current one closes can be wide.
  void PassOver(const SChartXYPoint* points, const SPointBlock& block) {
    const stMTime previous = m_pairing.Previous();
    // The open period ends at the block's first opposite edge: its first fall after a rise, or its
    // first rise after a fall.
    const unsigned closing = previous.edge > 0 ? block.firstFall : block.firstRise;
    if (closing == SPointBlock::kNone) {
      // Without a closing edge the period stays open through the block, and only the label follows
      // a rise inside it.
      if (block.anyRise) m_pairing.Resume(previous, block.lastRiseLevel);
      return;
    }
    double labelLevel = m_pairing.LabelLevel();
    if (previous.edge < 0) {
      // Add would set the label to this closing rise's level before writing the period.
      labelLevel = points[closing].Y;
    } else if (block.riseBeforeFirstFall) {
      // A second rise before the first fall would already have raised the label in Add.
      labelLevel = block.levelBeforeFirstFall;
    }
    m_period = {previous.time, points[closing].X, labelLevel, previous.edge > 0};
    Keep(m_xPixel(m_period.endTime));
    const SChartXYPoint& start = points[block.lastRunStart];
    // Resumes at the block's last edge, as if the edges between had been paired; the periods they
    // form lie inside the block and are too narrow to keep.
    m_pairing.Resume({start.X, start.Y, block.lastRunEdge}, block.anyRise ? block.lastRiseLevel : labelLevel);
    m_startPixel = m_xPixel(start.X);
  }

  std::vector<stMarkedPeriod> periods;

 private:
  void Keep(int endPixel) {
    if (std::abs(endPixel - m_startPixel) >= m_minWidth) periods.push_back(m_period);
  }

  int m_minWidth;
  const PixelMapping& m_xPixel;
  CEdgePairing m_pairing;
  stMarkedPeriod m_period;
  int m_startPixel = 0;
};

}  // namespace

std::vector<stMarkedPeriod> ListWideMarkedPeriods(const SChartXYPoint* points, unsigned count, unsigned first,
                                                  unsigned last, int minWidth, const PixelMapping& xPixel,
                                                  const CPointBlocks* blocks) {
  if (!WidenToLevelRuns(points, count, first, last)) return {};
  CWidePeriods wide(minWidth, xPixel);
  for (unsigned i = first + 1; i <= last;) {
    // Only whole, aligned blocks are passed over. Example: with a block size of 8, i=16 and
    // last=30, block 2 covers points 16..23.
    if (blocks && i % blocks->Size() == 0 && last - i >= blocks->Size() - 1) {
      const SPointBlock& block = (*blocks)[i / blocks->Size()];
      if (wide.CanPassOver(block)) {
        wide.PassOver(points, block);
        i += blocks->Size();
        continue;
      }
    }
    if (!SameLevel(points[i - 1].Y, points[i].Y)) wide.Add(ChangeAt(points, i));
    ++i;
  }
  return std::move(wide.periods);
}

std::string MarkedTimeText(const stMarkedPeriod& period, const stMarkedPrefixes& prefixes) {
  char text[128];
  std::snprintf(text, sizeof text, "(%0.3lfus)", period.endTime - period.startTime);
  return (period.high ? prefixes.high : prefixes.low) + text;
}

bool PlaceMarkedTime(int start, int end, int plotLeft, int plotRight, int textWidth, int& x) {
  const int left = std::max(std::min(start, end), plotLeft);
  const int right = std::min(std::max(start, end), plotRight);
  // A period wholly outside the plot gives right <= left and fails here.
  if (textWidth >= right - left) return false;
  // Example: start 100, end 300, plot 0..250 and width 50 give left 100, right 250 and x = 100 +
  // 75 − 25 = 150.
  x = left + (right - left) / 2 - textWidth / 2;
  return true;
}

std::vector<stMarkedTextGroup> GroupPeriodsByText(const std::vector<stMarkedPeriod>& periods,
                                                  const stMarkedPrefixes& prefixes) {
  std::vector<stMarkedTextGroup> groups;
  std::unordered_map<std::string, size_t> indexOfText;
  for (const stMarkedPeriod& period : periods) {
    if (period.endTime == period.startTime) continue;
    std::string text = MarkedTimeText(period, prefixes);
    // emplace keeps the first index of each text, so groups stay in order of first appearance.
    const auto [found, added] = indexOfText.emplace(text, groups.size());
    if (added) groups.push_back({std::move(text), {}});
    groups[found->second].periods.push_back(period);
  }
  for (stMarkedTextGroup& group : groups) {
    std::sort(group.periods.begin(), group.periods.end(),
              [](const stMarkedPeriod& a, const stMarkedPeriod& b) {
                return std::fabs(a.endTime - a.startTime) < std::fabs(b.endTime - b.startTime);
              });
  }
  return groups;
}
