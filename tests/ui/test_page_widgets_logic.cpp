// Function button rules, wave geometry, difference runs and scroll steps.
#include "ui/IRRichEdit.h"
#include "core/FuncBtnLogic.h"
#include "ui/SBWnd.h"
#include "ui/WaveGeometry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Each case pairs a text with the indexes ParseParamIndexes must return, in order; "p12" gives 12
// rather than 1 and 2, "p0x10p" gives 16, so a hexadecimal prefix is read, and "m5" or "pp" give
// nothing.
TEST(FuncBtnLogic, ParamIndexTexts) {
  const struct {
    const char* text;
    std::vector<int> indexes;
  } cases[] = {
      {"p1p2p3", {1, 2, 3}},
      {"p1m2", {1}},
      {"", {}},
      {"1p", {1}},
      {"m1p2", {1, 2}},
      {"p0x10p", {16}},
      {"p12", {12}},
      {"p1m2p3", {1, 2, 3}},
      {"m5", {}},
      {"pp", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseParamIndexes(c.text), c.indexes) << c.text;
}

// Only the first three commas separate fields, so "p1, p2" keeps its comma inside the numbers
// part; each part is trimmed of surrounding spaces, and fields past the last comma come back
// empty, as "1, N" shows.
TEST(FuncBtnLogic, ParamRecordTextSplitsAtItsFirstThreeCommas) {
  const struct {
    const char* text;
    const char* parts[4];
  } cases[] = {
      {" GetOpenFlag(6) , FUNC_%d ,%s, p1p2 ", {"GetOpenFlag(6)", "FUNC_%d", "%s", "p1p2"}},
      {"1,N,%s,p1, p2", {"1", "N", "%s", "p1, p2"}},
      {"1, N", {"1", "N", "", ""}},
      {",,,", {"", "", "", ""}},
      {"", {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    const stParamRecordText parts = SplitParamRecord(c.text);
    EXPECT_EQ(parts.condition, c.parts[0]) << c.text;
    EXPECT_EQ(parts.defineName, c.parts[1]) << c.text;
    EXPECT_EQ(parts.valueFormat, c.parts[2]) << c.text;
    EXPECT_EQ(parts.numbers, c.parts[3]) << c.text;
  }
}

// A project where functions 1 and 3 are in the send data, function 2 has
// reserve byte 2 and function 5 reserve byte 1.
stEnableQueries Project(bool timeShown = false) {
  // The queries answer from fixed tables, so every expected result below can be traced by hand:
  // the time display setting comes from the argument, and only functions 1 and 3 count as send
  // data.
  stEnableQueries queries;
  queries.isTimeShowEnabled = [timeShown] { return timeShown; };
  queries.isInSendData = [](int n) { return n == 1 || n == 3; };
  queries.isReserveTwo = [](int n) { return n == 2; };
  // Any function without an entry yields -1; function 4 therefore has reserve -1, which no
  // GetTimeFormat list in the cases contains. The map is built once, on the first call.
  queries.getReserve = [](int n) {
    static const std::map<int, int> reserve = {{2, 2}, {5, 1}};
    auto found = reserve.find(n);
    return found == reserve.end() ? -1 : found->second;
  };
  return queries;
}

// Terms are combined strictly left to right with no precedence: in "P1|P3&P4", 1 or 3 is true, but
// 4 is not send data, so the whole is false. A letter carries over to the terms after it, so in
// "T2&1" the 1 is tested as T1 and fails. The GetTimeFormat list is matched against the reserves
// of the named functions: function 2's reserve 2 is in 1|2 but not in 0|1. Spaces, unknown
// letters, empty terms and missing parentheses are refused.
TEST(FuncBtnLogic, EnableConditions) {
  const struct {
    const char* condition;
    bool accepted;
    bool enabled;
    std::vector<int> numbers;
  } cases[] = {
      {"0", true, false, {}},
      {"1", true, true, {}},
      {"GetButtonEnable(1)", true, true, {1}},
      {"GetButtonEnable(2)", true, false, {2}},
      {"GetButtonEnable(T2)", true, true, {2}},
      // Strictly left to right: ((P1 and T2) or P3), and (P4 and T2) or P1 ...
      {"GetButtonEnable(P1&T2|P3)", true, true, {1, 2, 3}},
      {"GetButtonEnable(P4&T2|P3)", true, true, {4, 2, 3}},
      {"GetButtonEnable(P1|P3&P4)", true, false, {1, 3, 4}},  // (1 or 3) and 4; precedence would give true
      {"GetButtonEnable(T2&1)", true, false, {2, 1}},         // a letter holds for the terms after it
      {"GetButtonEnable(1|2)&GetTimeFormat(0|1)", true, false, {1, 2}},  // reserve of 2 is 2
      {"GetButtonEnable(1|2)&GetTimeFormat(1|2)", true, true, {1, 2}},
      {"GetButtonEnable(1|5)&GetTimeFormat(1)", true, true, {1, 5}},
      {"GetButtonEnable(4)|GetTimeFormat(2)", true, false, {4}},  // reserve of 4 is -1
      {"GetButtonEnable(4)|GetTimeFormat(-1)", false, false, {}},
      {"GetButtonEnable(1)+GetTimeFormat(0)", true, true, {1}},  // unknown joint: second part ignored
      {"GetButtonEnable(1 | 2)", false, false, {}},
      {"GetButtonEnable(1|X)", false, false, {}},
      {"GetButtonEnable(1|)", false, false, {}},
      {"GetButtonEnable()", false, false, {}},
      {"GetButtonEnable(1", false, false, {}},
      {"GetButtonEnable 1", false, false, {}},
      {"GetButtonEnable(1)&GetTimeFormat 0", false, false, {}},
      {"", false, false, {}},
  };
  // A refused condition is checked only for its refusal; its enabled flag and numbers are not
  // compared.
  for (const auto& c : cases) {
    const stEnableOutcome outcome = EvaluateEnableCondition(c.condition, Project());
    EXPECT_EQ(outcome.accepted, c.accepted) << c.condition;
    if (!c.accepted) continue;
    EXPECT_EQ(outcome.enabled, c.enabled) << c.condition;
    EXPECT_EQ(outcome.numbers, c.numbers) << c.condition;
  }
  // GetTimeEnable follows the time display setting, so its result changes with the project and it
  // is not constant, while a bare "1" is.
  EXPECT_TRUE(EvaluateEnableCondition("GetTimeEnable", Project(true)).enabled);
  EXPECT_FALSE(EvaluateEnableCondition("GetTimeEnable", Project(false)).enabled);
  EXPECT_TRUE(EvaluateEnableCondition("1", Project()).constant);
  EXPECT_FALSE(EvaluateEnableCondition("GetTimeEnable", Project()).constant);
}

// Only %s is filled, each with the next value in turn; a missing value becomes empty and extra
// values are dropped. Other % sequences are copied as they stand, and the result is cut at 1024
// characters, as the 3000-character value shows.
TEST(FuncBtnLogic, ValueFormatsNeverCrash) {
  EXPECT_EQ(FillValueFormat("%s,%s", {"3", "7"}), "3,7");
  EXPECT_EQ(FillValueFormat("(%s+%s)*%s", {"1"}), "(1+)*");  // missing values are empty
  EXPECT_EQ(FillValueFormat("%s", {"1", "2", "3"}), "1");    // extra values are ignored
  EXPECT_EQ(FillValueFormat("0x10", {"1"}), "0x10");
  EXPECT_EQ(FillValueFormat("%d%n", {"1"}), "%d%n");  // not text conversions: left as it stands
  EXPECT_EQ(FillValueFormat("%s", {wxString('x', 3000)}).length(), 1024u);
  EXPECT_EQ(MakeDefineLine("LCD_COM", "3"), "#define\tLCD_COM 3");
}

// ---------------------------------------------------------------------------

stWaveInput Wave(std::vector<std::int32_t> durations, std::vector<std::int32_t> levels, bool filled) {
  // A client area of 210 by 100 at the origin leaves 200 pixels between the 5-pixel side margins,
  // which every expected x below is derived from.
  stWaveInput input;
  input.client = wxRect(0, 0, 210, 100);
  input.textHeight = 14;
  input.durations = std::move(durations);
  input.levels = std::move(levels);
  input.filled = filled;
  return input;
}

TEST(WaveGeometry, OutlineScalesSegmentsToTheWidth) {
  // Width 200 between the margins; 1:2:1 of 200 is 50, 100, 50.
  const stWaveGeometry g = LayOutWave(Wave({1, 2, 1}, {1, 0, 1}, false));
  // The high line sits 8 + 12 + 14 = 34 below the top, and the low line sits the same distance
  // above the bottom: 100 - 34 = 66.
  EXPECT_EQ(g.highY, 8 + 12 + 14);
  EXPECT_EQ(g.lowY, 100 - 8 - 12 - 14);
  const int h = g.highY, l = g.lowY;
  const std::vector<std::pair<wxPoint, wxPoint>> expected = {
      {{5, l}, {5, h}},  // start level low, first segment high
      {{5, h}, {55, h}},    {{55, h}, {55, l}},   {{55, l}, {155, l}},
      {{155, l}, {155, h}}, {{155, h}, {205, h}}, {{205, h}, {205, l}},  // back to the end level
  };
  ASSERT_EQ(g.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g.lines[i].from, expected[i].first) << i;
    EXPECT_EQ(g.lines[i].to, expected[i].second) << i;
  }
  EXPECT_TRUE(g.blocks.empty());
}

// The expected lowY is height - 34, but never above highY + 22 = 56, and never below height - 4.
// At 80, height - 34 is 46, so 56 is used; at 50, 56 would pass 50 - 4, so 46 is used.
TEST(WaveGeometry, AShortWaveGivesUpTheRoomUnderItsLowLineFirst) {
  // The high line stays under the caption's room (8 + 12 + 14); the low line
  // keeps 22 pixels below it while 4 stay under it, then the foot goes.
  const struct { int height, lowY; } cases[] = {{100, 66}, {80, 56}, {70, 56}, {60, 56}, {50, 46}};
  for (const auto& c : cases) {
    stWaveInput input = Wave({1, 1}, {1, 0}, true);
    input.client.height = c.height;
    const stWaveGeometry g = LayOutWave(input);
    EXPECT_EQ(g.highY, 34) << c.height;
    EXPECT_EQ(g.lowY, c.lowY) << c.height;
  }
}

// WaveSegmentX gives the x where segment n ends: 5 + n * 66, so n = 1 gives 71. An index past the
// last segment stays at the end, 203.
TEST(WaveGeometry, EachAdvanceIsTruncated) {
  // 200 / 3 = 66.67: three segments advance 66 each, ending at 203, not 205.
  const stWaveInput input = Wave({1, 1, 1}, {1, 0, 1}, false);
  EXPECT_EQ(WaveSegmentX(input, 1), 71);
  EXPECT_EQ(WaveSegmentX(input, 3), 203);
  EXPECT_EQ(WaveSegmentX(input, 9), 203);
}

// The high segment becomes a block from x 5 to 104, one pixel short of the next segment at 105,
// and from highY down to lowY - 1. The low segment is still drawn as a line along lowY.
TEST(WaveGeometry, FilledModePaintsBlocksAndOnlyTheLowLine) {
  const stWaveGeometry g = LayOutWave(Wave({1, 1}, {1, 0}, true));
  ASSERT_EQ(g.blocks.size(), 1u);
  EXPECT_EQ(g.blocks[0].rect, wxRect(wxPoint(5, g.highY), wxPoint(104, g.lowY - 1)));
  ASSERT_EQ(g.lines.size(), 1u);
  EXPECT_EQ(g.lines[0].from, wxPoint(105, g.lowY));
  EXPECT_EQ(g.lines[0].to, wxPoint(205, g.lowY));

  // With highFilled cleared, the low segment is the one painted as a block, starting at its own x
  // of 105.
  stWaveInput lowFilled = Wave({1, 1}, {1, 0}, true);
  lowFilled.highFilled = false;
  const stWaveGeometry low = LayOutWave(lowFilled);
  ASSERT_EQ(low.blocks.size(), 1u);
  EXPECT_FALSE(low.blocks[0].high);
  EXPECT_EQ(low.blocks[0].rect.x, 105);
}

// With no durations, no outline or spans are produced, but the caption still spans the margins, 5
// to 205, at highY - 12.
TEST(WaveGeometry, CaptionAndSpans) {
  stWaveInput empty = Wave({}, {}, false);
  empty.hasCaption = true;
  empty.spans = {{"lead", 0, 1}};
  const stWaveGeometry none = LayOutWave(empty);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(none.spans.empty());  // no duration, no spans
  ASSERT_TRUE(none.hasCaption);
  EXPECT_EQ(none.caption.left, 5);
  EXPECT_EQ(none.caption.right, 205);
  EXPECT_EQ(none.caption.y, none.highY - 12);

  // Durations 1, 1, 2 out of 4 give widths of 50, 50 and 100, so segment 1 starts at 55. The
  // "space" span covers only low segments, so its line is midway, and its text is centred at (55 +
  // 205) / 2 = 130.
  stWaveInput input = Wave({1, 1, 2}, {1, 0, 0}, true);
  input.spans = {{"space", 1, 2}, {"all", 0, 3}, {"past", 2, 5}};
  const stWaveGeometry g = LayOutWave(input);
  ASSERT_EQ(g.spans.size(), 3u);
  EXPECT_EQ(g.spans[0].y, (g.highY + g.lowY) / 2);  // every segment low: midway
  EXPECT_EQ(g.spans[0].left, 55);
  EXPECT_EQ(g.spans[0].right, 205);
  EXPECT_EQ(g.spans[0].textX, 130);
  EXPECT_EQ(g.spans[1].y, g.highY - 12);
  EXPECT_EQ(g.spans[2].y, g.highY - 12);  // reaching past the last segment: the high line
  EXPECT_EQ(g.spans[2].right, 205);
}

// Two equal segments put span 0 over 5..105, centred at 55. A 40-wide text would cover 35..75 and
// meet the caption at 75, so it moves to end at 67, giving a centre of 47. A 90-wide text stops at
// the left margin, giving a centre of 5 + 45 = 50. A span over segment 1 moves right to start at
// 143, giving a centre of 163.
TEST(WaveGeometry, SpanTextOnTheCaptionLineKeepsOffTheCaption) {
  // Caption text 60 wide centred at 105: x 75..135. The high span's line is the caption's.
  struct Case {
    std::vector<std::int32_t> levels;
    int first;
    int textWidth;
    int captionWidth;
    int textX;
  } cases[] = {
      {{1, 0}, 0, 40, 60, 47},   // moves left to end 8 short of the caption
      {{1, 0}, 0, 90, 60, 50},   // as far as its own line allows
      {{1, 0}, 0, 20, 60, 55},   // clear already: stays centred
      {{0, 1}, 1, 40, 60, 163},  // right of the caption: moves right
      {{1, 0}, 0, 40, 0, 55},    // caption width unknown: centred
  };
  for (const Case& c : cases) {
    stWaveInput input = Wave({1, 1}, c.levels, true);
    input.hasCaption = true;
    input.captionWidth = c.captionWidth;
    input.spans = {{"mark", c.first, 1, c.textWidth}};
    const stWaveGeometry g = LayOutWave(input);
    ASSERT_EQ(g.spans.size(), 1u);
    EXPECT_EQ(g.spans[0].textX, c.textX) << c.textWidth << " " << c.first;
  }
}

// On a short wave the low span's text top, y - textRaise - textHeight, must stay below the caption
// line; the raise may shrink but stays between 1 and kWaveTextRaise.
TEST(WaveGeometry, LowSpanTextStaysUnderTheCaptionLineOnAShortWave) {
  for (const int height : {100, 80}) {
    SCOPED_TRACE(height);
    stWaveInput input = Wave({1, 1}, {1, 0}, true);
    input.client.height = height;
    input.hasCaption = true;
    input.spans = {{"space", 1, 1, 40}};
    const stWaveGeometry g = LayOutWave(input);
    ASSERT_EQ(g.spans.size(), 1u);
    const stWaveDimension& span = g.spans[0];
    EXPECT_GT(span.y - span.textRaise - input.textHeight, g.caption.y);
    EXPECT_GE(span.textRaise, 1);
    EXPECT_LE(span.textRaise, kWaveTextRaise);
    if (height == 100) {
      EXPECT_EQ(span.textRaise, kWaveTextRaise);
    }  // room enough: unchanged
  }
}

// ---------------------------------------------------------------------------

TEST(DifferenceRuns, MarksDifferingAndExtraCharacters) {
  using Runs = std::vector<std::pair<long, long>>;
  // The runs are half-open [start, end) ranges in the first text. Characters past the end of the
  // second text are marked, while a shorter first text marks nothing. In "A1BX99", index 3 differs
  // and touches the extra 9s, so the result is one run, 3..6.
  EXPECT_EQ(FindDifferenceRuns("A1B2", "A1B2"), Runs{});
  EXPECT_EQ(FindDifferenceRuns("A1", "A1B2"), Runs{});  // missing characters are not marked
  EXPECT_EQ(FindDifferenceRuns("A1B2C3", "A1B2"), (Runs{{4, 6}}));
  EXPECT_EQ(FindDifferenceRuns("AXYB", "A12B"), (Runs{{1, 3}}));
  EXPECT_EQ(FindDifferenceRuns("X1Y2Z", "A1B2"), (Runs{{0, 1}, {2, 3}, {4, 5}}));
  EXPECT_EQ(FindDifferenceRuns("A1BX99", "A1B2"), (Runs{{3, 6}}));  // a difference joins the tail
  EXPECT_EQ(FindDifferenceRuns("", "A1"), Runs{});
  EXPECT_EQ(FindDifferenceRuns("ab", ""), (Runs{{0, 2}}));
}

// The limit is 50: line and page steps both move by one, and every result is clamped to 0..50.
// Thumb tracking takes the thumb value (99 becomes 50), top gives 0, and bottom gives the limit.
TEST(ScrollSteps, PositionsStayWithinTheLimit) {
  const struct {
    wxEventType type;
    int position;
    int thumb;
    int expected;
  } cases[] = {
      {wxEVT_SCROLL_LINEDOWN, 0, 0, 1},     {wxEVT_SCROLL_PAGEDOWN, 5, 0, 6},
      {wxEVT_SCROLL_LINEDOWN, 50, 0, 50},   {wxEVT_SCROLL_LINEUP, 5, 0, 4},
      {wxEVT_SCROLL_PAGEUP, 0, 0, 0},       {wxEVT_SCROLL_THUMBTRACK, 3, 42, 42},
      {wxEVT_SCROLL_THUMBTRACK, 3, 99, 50}, {wxEVT_SCROLL_TOP, 30, 0, 0},
      {wxEVT_SCROLL_BOTTOM, 3, 0, 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextScrollPosition(c.type, c.position, c.thumb, 50), c.expected)
        << c.type << " from " << c.position;
  }
}

}  // namespace
