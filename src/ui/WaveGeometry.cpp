/*
 * Computes where a wave drawing's lines, filled blocks, caption and span labels go, from an
 * stWaveInput, without drawing anything. LayOutWave first fixes the high and low line heights,
 * then LayOutSegments walks the segments left to right, and then the caption and span dimension
 * lines are placed. Span ends come from WaveSegmentX, which repeats the same truncated scaling as
 * the segment walk, so labels line up with segment edges. Only as many segments as the shorter of
 * durations and levels are laid out.
 */
#include "ui/WaveGeometry.h"

#include <algorithm>

namespace {

double TotalDuration(const stWaveInput& input) {
  double total = 0;
  for (const std::int32_t duration : input.durations) total += duration;
  return total;
}

int Width(const stWaveInput& input) { return input.client.width - 2 * input.horizontalMargin; }

// Any nonzero level counts as high.
int LevelY(const stWaveGeometry& geometry, int level) { return level != 0 ? geometry.highY : geometry.lowY; }

void LayOutSegments(const stWaveInput& input, stWaveGeometry& geometry) {
  const std::size_t count = std::min(input.durations.size(), input.levels.size());
  if (count == 0) return;
  const double total = TotalDuration(input);
  const int width = Width(input);
  int x = input.client.x + input.horizontalMargin;
  // Levels are folded to 0 or 1 so that the change test below compares like with like.
  int previous = input.startLevel != 0;
  int y = LevelY(geometry, previous);
  for (std::size_t i = 0; i < count; ++i) {
    const int level = input.levels[i] != 0;
    const int levelY = LevelY(geometry, level);
    // In outline mode a change of level draws a vertical edge at the segment's start, from the old
    // line to the new one.
    if (level != previous && !input.filled) geometry.lines.push_back({{x, y}, {x, levelY}});
    y = levelY;
    // Each advance is truncated on its own, so the wave can end short of the full width: durations
    // {1,1,1} over a width of 100 advance 33 each and end at 99.
    const int advance = total != 0 ? static_cast<int>(input.durations[i] * width / total) : 0;
    const int next = x + advance;
    // In filled mode only segments of the chosen level become blocks, always from highY to lowY -
    // 1, and zero-width segments are skipped.
    if (input.filled && (level != 0) == input.highFilled && next > x) {
      geometry.blocks.push_back(
          {wxRect(wxPoint(x, geometry.highY), wxPoint(next - 1, geometry.lowY - 1)), level != 0});
    }
    // A low segment keeps its horizontal line even in filled mode, so the low line stays visible
    // between blocks.
    if (!input.filled || level == 0) geometry.lines.push_back({{x, y}, {next, y}});
    x = next;
    previous = level;
  }
  const int end = input.endLevel != 0;
  if (end != previous && !input.filled) geometry.lines.push_back({{x, y}, {x, LevelY(geometry, end)}});
}

// False for an empty span, for any index outside the laid-out segments, and for any high segment
// in the run.
bool RunIsLow(const stWaveInput& input, const stWaveSpan& span) {
  const std::size_t count = std::min(input.durations.size(), input.levels.size());
  if (span.count <= 0) return false;
  for (int i = span.first; i < span.first + span.count; ++i) {
    if (i < 0 || static_cast<std::size_t>(i) >= count || input.levels[i] != 0) return false;
  }
  return true;
}

// Moves a span text on the caption's line off the caption text, staying over its own line.
void KeepOffCaption(const stWaveInput& input, const stWaveDimension& caption, int textWidth,
                    stWaveDimension& span) {
  if (input.captionWidth <= 0 || textWidth <= 0 || span.y != caption.y) return;
  const int captionLeft = caption.textX - input.captionWidth / 2;
  const int captionRight = captionLeft + input.captionWidth;
  const int half = textWidth / 2;
  if (span.textX <= caption.textX) {
    // Example: with captionLeft 100 and a text 30 wide, fits is 100 - 8 - 15 = 77; the clamp to
    // span.left + half keeps the text over its own line even if it then still meets the caption.
    const int fits = captionLeft - kWaveTextSpacing - (textWidth - half);
    if (span.textX > fits) span.textX = std::max(fits, span.left + half);
  } else {
    const int fits = captionRight + kWaveTextSpacing + half;
    if (span.textX < fits) span.textX = std::min(fits, span.right - (textWidth - half));
  }
}

}  // namespace

int WaveSegmentX(const stWaveInput& input, int index) {
  const std::size_t count = std::min(input.durations.size(), input.levels.size());
  const double total = TotalDuration(input);
  const int width = Width(input);
  int x = input.client.x + input.horizontalMargin;
  // With no total duration every segment starts at the left margin.
  if (total == 0) return x;
  // An index past the last segment stops at the count, which gives the wave's end.
  for (std::size_t i = 0; i < count && static_cast<int>(i) < index; ++i) {
    x += static_cast<int>(input.durations[i] * width / total);
  }
  return x;
}

stWaveGeometry LayOutWave(const stWaveInput& input) {
  stWaveGeometry geometry;
  // Example: a client 100 high at y 0, with margin 8, gap 12 and textHeight 14, gives highY 34 and
  // lowY 66; a client 60 high would give lowY 26, so the branch below lifts it to min(56, 56) =
  // 56.
  geometry.highY = input.client.y + input.verticalMargin + input.gap + input.textHeight;
  geometry.lowY = input.client.GetBottom() + 1 - input.verticalMargin - input.gap - input.textHeight;
  if (geometry.lowY - geometry.highY < kWaveLeastBlock) {
    geometry.lowY = std::min(geometry.highY + kWaveLeastBlock, input.client.GetBottom() + 1 - kWaveLeastFoot);
  }
  LayOutSegments(input, geometry);

  const int left = input.client.x + input.horizontalMargin;
  if (input.hasCaption) {
    geometry.hasCaption = true;
    geometry.caption.left = left;
    geometry.caption.right = left + Width(input);
    geometry.caption.y = geometry.highY - input.gap;
    geometry.caption.textX = (geometry.caption.left + geometry.caption.right) / 2;
  }
  // Without any duration there is nothing to scale spans by, so no span labels are made.
  if (TotalDuration(input) == 0) return geometry;
  for (const stWaveSpan& span : input.spans) {
    stWaveDimension dimension;
    dimension.left = WaveSegmentX(input, span.first);
    dimension.right = WaveSegmentX(input, span.first + span.count);
    // A run made only of low segments gets its label midway between the two lines; any other run's
    // label goes on the caption's line.
    dimension.y = RunIsLow(input, span) ? (geometry.highY + geometry.lowY) / 2 : geometry.highY - input.gap;
    dimension.textX = (dimension.left + dimension.right) / 2;
    dimension.text = span.text;
    if (geometry.hasCaption) {
      KeepOffCaption(input, geometry.caption, span.textWidth, dimension);
      // Below the caption's line the text's top stays under it, however short the wave.
      if (dimension.y > geometry.caption.y) {
        // Example: with dimension.y 60, caption.y 22 and textHeight 14, room is 60 - 22 - 2 - 14 =
        // 22, clamped to 8.
        const int room = dimension.y - geometry.caption.y - kWaveTextSpacing / 4 - input.textHeight;
        dimension.textRaise = std::clamp(room, 1, kWaveTextRaise);
      }
    }
    geometry.spans.push_back(dimension);
  }
  return geometry;
}
