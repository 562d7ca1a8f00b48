// Texts broken into lines where a reader expects a line to end.
#include "ui/TextLines.h"

#include <gtest/gtest.h>

namespace {

// Each character one unit wide, a Chinese one two.
int Units(const wxString& text) {
  int units = 0;
  for (const wxUniChar c : text) units += c.GetValue() >= 0x2E80 ? 2 : 1;
  return units;
}

wxString Joined(const std::vector<wxString>& lines) {
  wxString all;
  for (const wxString& line : lines) all += line + "|";
  return all;
}

TEST(TextLines, WordsBreakAtBlanksAndANumberKeepsItsUnit) {
  const struct {
    const char* text;
    int width;
    const char* lines;
  } cases[] = {
      {"one two three", 7, "one two|three|"},
      {"a period of 45 ms is short", 14, "a period of|45 ms is short|"},
      {"a period of 45 ms", 13, "a period of|45 ms|"},
      {"unbreakable", 4, "unbr|eaka|ble|"},
      {"  lead and trail  ", 20, "lead and trail|"},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(BreakIntoLines(c.text, c.width, Units)), c.lines) << c.text;
}

// The period notice in Chinese at every width: a line ends between two
// Chinese characters or at a blank between Latin words, never inside "10 ms"
// nor between it and the Chinese word it belongs to, never before a closing
// mark or after an opening one; each line fits, and nothing is lost.
TEST(TextLines, ChineseTextBreaksBetweenCharactersButNotAroundANumberAndItsUnit) {
  const wxString text = wxString::FromUTF8(
      "重复周期 45 ms 短于此数据帧（49.8 ms）加上其后的 10 ms "
      "间隔：按住按键时，每帧在前一帧结束后隔该间隔再开始。");
  const wxString closing = wxString::FromUTF8("，。：；、！？）");
  for (int width = 16; width <= 120; ++width) {
    const std::vector<wxString> lines = BreakIntoLines(text, width, Units);
    wxString all;
    for (size_t i = 0; i < lines.size(); ++i) {
      const wxString& line = lines[i];
      EXPECT_LE(Units(line), width) << width << ": " << line;
      EXPECT_FALSE(line.StartsWith(" ") || line.EndsWith(" ")) << width << ": " << line;
      EXPECT_EQ(closing.Find(line[0]), wxNOT_FOUND) << width << ": " << line;
      EXPECT_FALSE(line.EndsWith(wxString::FromUTF8("（"))) << width << ": " << line;
      for (const char* end : {"45", "49.8", "10", "ms", "的", "期"})
        EXPECT_FALSE(i + 1 < lines.size() && line.EndsWith(wxString::FromUTF8(end)))
            << width << ": " << Joined(lines);
      all += line;
    }
    wxString compact = text;
    compact.Replace(" ", "");
    all.Replace(" ", "");
    EXPECT_EQ(all, compact) << width;
  }
}

}  // namespace
