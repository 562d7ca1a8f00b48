/*
 * Checks a rendered PDF wiring page against what a package's pins and a remote's wiring say it
 * should show, returning each mismatch as a readable problem. ExpectedChip gathers marks per pin
 * (supply, ground, programming connector, IR driver, key lines, LCD lines, LED), merges repeats
 * and turns them into each pin's symbol, own label and linked labels. DiagramProblems reads the
 * PDF's words and greyscale renders, checks every page's text and edges, then on page 1 finds the
 * divider lines, locates the chip's region by its caption and hands a detailed render of it to
 * CChipReader. CChipReader finds the body outline, counts leads per side in pin order and reads
 * each lead's symbol, name, number and labels.
 */
#include "DiagramReadBack.h"

#include "core/ChipDefinition.h"
#include "core/LangText.h"

#include <wx/string.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace testsupport {

// Text for problem messages; kUnknown and any other value fall to the default.
const char* SymbolName(PinSymbol symbol) {
  switch (symbol) {
    case PinSymbol::kUnused: return "the unused cross";
    case PinSymbol::kConnector: return "a connector";
    case PinSymbol::kSupply: return "the supply bar";
    case PinSymbol::kGround: return "the ground sign";
    default: return "no symbol it knows";
  }
}

namespace {

// --- What the project puts at the pins.

std::string Lower(std::string text) {
  // Passed through unsigned char because std::tolower is undefined for negative values other than
  // EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline yields nothing for a trailing empty part, so one is added: "A/" gives {"A", ""}, ""
  // gives no parts.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// The name is one "/"-part of the text.
bool HasPart(const std::string& text, const std::string& name, bool ignoreCase = false) {
  // An empty name matches nothing, even an empty part; "P10/KEY3" has the part "KEY3" but not
  // "KEY".
  if (name.empty()) return false;
  for (const std::string& part : Split(text, '/'))
    if (ignoreCase ? Lower(part) == Lower(name) : part == name) return true;
  return false;
}

// The second name GetPinNames gives; the first is not used here. Pins are zero-based throughout,
// messages add one.
std::string OutKey(const CPackage& package, int pin) {
  wxString onIc, outKey;
  package.GetPinNames(pin, onIc, outKey);
  return outKey.utf8_string();
}

// First pin in index order, -1 when none, so an empty name always gives -1.
int FirstPinWith(const CPackage& package, const std::string& name) {
  for (int pin = 0; pin < package.GetPinCount(); ++pin)
    if (HasPart(OutKey(package, pin), name)) return pin;
  return -1;
}

// One thing the diagram should draw at a pin: a symbol and the label beside it, empty for none.
struct stMark {
  int pin = -1;
  PinSymbol symbol = PinSymbol::kConnector;
  std::string label;
};

std::vector<int> PinsWith(const CPackage& package, int feature) {
  std::vector<int> pins;
  package.FindPinsWithFeatures({feature}, pins);
  return pins;
}

std::string Numbered(const char* prefix, int number) { return prefix + std::to_string(number); }

void KeyMarks(const CPackage& package, const stChipWiring& w, std::vector<stMark>& marks) {
  // Indexes past the port list give an empty name, which finds no pin and adds no mark.
  const auto port = [&w](int i) { return i < static_cast<int>(w.ports.size()) ? w.ports[i] : std::string(); };
  const auto label = [&](int first, int count, const char* prefix, bool skipVss) {
    // Numbers count placed marks only: with column ports 0 and 2 found and 1 not, the labels are
    // COL0 and COL1.
    int number = 0;
    for (int i = first; i < first + count; ++i) {
      if (skipVss && Lower(port(i)) == "vss") continue;
      const int pin = FirstPinWith(package, port(i));
      if (pin >= 0)
        marks.push_back({pin, PinSymbol::kConnector, prefix ? Numbered(prefix, number++) : port(i)});
    }
  };
  // Touch keys keep their port names as labels; a matrix labels the first columns ports COL and
  // the next rows ports ROW, skipping VSS rows; direct keys label the first directLines ports KEY.
  if (w.touch)
    label(0, static_cast<int>(w.ports.size()), nullptr, false);
  else if (w.matrix)
    label(0, w.columns, "COL", false), label(w.columns, w.rows, "ROW", true);
  else
    label(0, w.directLines, "KEY", false);
}

void LcdMarks(const CPackage& package, const stChipWiring& w, std::vector<stMark>& marks,
              std::vector<std::string>& unplaced) {
  const auto wired = [&w](const std::string& line) {
    const auto found = w.lcdPins.find(line);
    return found == w.lcdPins.end() ? std::string() : found->second;
  };
  // A COM line uses the pin its wiring names, else a pin carrying the line's own name; labels keep
  // the line's index, so a missing COM1 leaves CM0 and CM2.
  for (int i = 0; i < w.comCount; ++i) {
    const std::string line = Numbered("COM", i), pinName = wired(line);
    const int pin = FirstPinWith(package, pinName.empty() ? line : pinName);
    if (pin >= 0) marks.push_back({pin, PinSymbol::kConnector, Numbered("CM", i)});
  }
  int segLabels = 0;
  // SEG lines are marked only when wired, numbered consecutively among those placed.
  for (int j = 0; j < w.segCount; ++j) {
    const std::string pinName = wired(Numbered("SEG", j));
    const int pin = pinName.empty() ? -1 : FirstPinWith(package, pinName);
    if (pin >= 0) marks.push_back({pin, PinSymbol::kConnector, Numbered("SG", segLabels++)});
  }
  // LCD mode 2 also marks the IR output pin and every pin carrying a bias name, matched
  // case-insensitively; no bias pin is marked while lcdRType is set.
  if (w.lcdMode == 2) {
    const int rem = FirstPinWith(package, w.irOutputPin);
    if (rem >= 0) marks.push_back({rem, PinSymbol::kConnector, w.mcu == "QK37A0660" ? "REMDRV" : "REM"});
    for (const char* bias : {"C1", "C2", "V1", "V2", "VLCD"})
      for (int pin = 0; pin < package.GetPinCount() && !w.lcdRType; ++pin)
        if (HasPart(OutKey(package, pin), bias, true)) marks.push_back({pin, PinSymbol::kConnector, bias});
  }
  // With a crystal, XT1 and XT2 must each sit on some pin; a missing one goes to unplaced and
  // becomes a problem in DiagramProblems.
  for (const char* crystal : {"XT1", "XT2"}) {
    const int pin = w.crystal ? FirstPinWith(package, crystal) : -1;
    if (pin >= 0) marks.push_back({pin, PinSymbol::kConnector, crystal});
    if (w.crystal && pin < 0) unplaced.push_back(crystal);
  }
}

// --- The page as drawn.

struct stLine {
  bool horizontal = true;
  int from = 0, to = 0;          // pixels across the line (rows of a horizontal one)
  int spanFrom = 0, spanTo = 0;  // pixels along it
  // The middle of the line's thickness, in pixels.
  double Middle() const { return (from + to) / 2.0; }
};

// One decimal, e.g. "(12.0, 30.5)-(40.3, 38.0)".
std::string Describe(const stPageBox& box) {
  std::ostringstream out;
  out.precision(1);
  out << std::fixed << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
  return out.str();
}

// Lines that divide page 1: rows inked across nine tenths of the page, and
// columns inked from the page's top along more than half of it.
std::vector<stLine> FindDividers(const stGreyImage& page) {
  std::vector<stLine> lines;
  // A 600-pixel-wide page needs 540 inked pixels in a row; consecutive such rows merge into one
  // line spanning the full width.
  for (int y = 0; y < page.height; ++y) {
    int ink = 0;
    for (int x = 0; x < page.width; ++x) ink += page.Ink(x, y);
    if (ink < page.width * 9 / 10) continue;
    if (!lines.empty() && lines.back().horizontal && lines.back().to == y - 1)
      lines.back().to = y;
    else
      lines.push_back({true, y, y, 0, page.width - 1});
  }
  std::vector<stLine> columns;
  for (int x = 0; x < page.width; ++x) {
    // Only the run from the top pixel down counts; a column with it reaching at least half the
    // height qualifies, and adjacent columns merge into one line, spans joined.
    int best = 0;
    while (best < page.height && page.Ink(x, best)) ++best;
    const int bestStart = 0;
    if (best < page.height / 2) continue;
    if (!columns.empty() && columns.back().to == x - 1)
      columns.back().to = x, columns.back().spanFrom = std::min(columns.back().spanFrom, bestStart),
      columns.back().spanTo = std::max(columns.back().spanTo, bestStart + best - 1);
    else
      columns.push_back({false, x, x, bestStart, bestStart + best - 1});
  }
  // Horizontal lines come first, then vertical ones.
  lines.insert(lines.end(), columns.begin(), columns.end());
  return lines;
}

bool NearLine(const std::vector<stLine>& lines, bool horizontal, int at, int margin) {
  return std::any_of(lines.begin(), lines.end(), [&](const stLine& line) {
    return line.horizontal == horizontal && at >= line.from - margin && at <= line.to + margin;
  });
}

void CheckDividers(const stGreyImage& page, const std::vector<stLine>& lines, const stPdfPageWords& words,
                   std::vector<std::string>& problems) {
  for (const stLine& line : lines) {
    const std::string what = std::string(line.horizontal ? "the divider at y " : "the divider at x ") +
                             std::to_string(static_cast<int>(line.Middle() / page.scale));
    const auto ink = [&](int along, int across) {
      return line.horizontal ? page.Ink(along, across) : page.Ink(across, along);
    };
    // Whole: no picture painted over it.
    for (int along = line.spanFrom, gap = 0; along <= line.spanTo; ++along) {
      bool inked = false;
      for (int across = line.from; across <= line.to; ++across) inked = inked || ink(along, across);
      gap = inked ? 0 : gap + 1;
      if (gap == 3) {
        problems.push_back(what + " is covered at " + std::to_string(along));
        break;
      }
    }
    // Nothing touches it from either side, where no other divider crosses it.
    for (int across : {line.from - 2, line.to + 2}) {
      for (int along = line.spanFrom + 3; along <= line.spanTo - 3; ++along) {
        if (NearLine(lines, !line.horizontal, along, 3) || !ink(along, across)) continue;
        problems.push_back(what + " is touched by a stroke at " + std::to_string(along));
        break;
      }
    }
    // No text across it.
    for (const stPdfWord& word : words.words) {
      const stPageBox& b = word.box;
      // In page units: a word runs through when its box reaches more than 0.5 beyond the line's
      // middle on both sides and overlaps the line's span.
      const double at = line.Middle() / page.scale;
      const bool across = line.horizontal
                              ? b.top < at - 0.5 && b.bottom > at + 0.5 &&
                                    b.right > line.spanFrom / page.scale && b.left < line.spanTo / page.scale
                              : b.left < at - 0.5 && b.right > at + 0.5 &&
                                    b.bottom > line.spanFrom / page.scale && b.top < line.spanTo / page.scale;
      if (across) problems.push_back(what + " runs through \"" + word.text + "\" " + Describe(b));
    }
  }
}

void CheckPageEdges(const stGreyImage& page, const std::vector<stLine>& lines, int number,
                    std::vector<std::string>& problems) {
  // Ink on the outer rows counts unless a vertical divider lies within a pixel, on the outer
  // columns unless a horizontal one does; only the first is reported. Later pages pass no
  // dividers, so all their edge ink counts.
  const std::string where = "page " + std::to_string(number) + ": a stroke runs off the page at ";
  for (int x = 0; x < page.width; ++x)
    for (int y : {0, page.height - 1})
      if (page.Ink(x, y) && !NearLine(lines, false, x, 1)) {
        problems.push_back(where + "(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
      }
  for (int y = 0; y < page.height; ++y)
    for (int x : {0, page.width - 1})
      if (page.Ink(x, y) && !NearLine(lines, true, y, 1)) {
        problems.push_back(where + "(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return;
      }
}

void CheckWords(const stPdfPageWords& page, int number, std::vector<std::string>& problems) {
  const std::string where = "page " + std::to_string(number) + ": ";
  // Half a page unit of tolerance on every side.
  const stPageBox inside{-0.5, -0.5, page.width + 0.5, page.height + 0.5};
  for (const stPdfWord& word : page.words) {
    const stPageBox& b = word.box;
    if (!inside.Contains(b.left, b.top) || !inside.Contains(b.right, b.bottom))
      problems.push_back(where + "\"" + word.text + "\" lies off the page " + Describe(b));
  }
  // Each pair is compared once; overlaps up to 0.5 units either way are tolerated, so boxes that
  // merely touch pass.
  for (std::size_t i = 0; i < page.words.size(); ++i) {
    for (std::size_t j = i + 1; j < page.words.size(); ++j) {
      const stPageBox& a = page.words[i].box;
      const stPageBox& b = page.words[j].box;
      const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
      const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      if (w > 0.5 && h > 0.5)
        problems.push_back(where + "\"" + page.words[i].text + "\" " + Describe(a) + " overlaps \"" +
                           page.words[j].text + "\" " + Describe(b));
    }
  }
}

// The key matrix's row labels: the row's wire starts beyond the label, it
// does not run into its last letter.
void CheckRowLabels(const stGreyImage& page, const stPdfPageWords& words,
                    std::vector<std::string>& problems) {
  for (const stPdfWord& word : words.words) {
    const std::string& t = word.text;
    // "VSS", or "ROW" followed by one or more digits.
    const bool row =
        t == "VSS" || (t.size() > 3 && t.compare(0, 3, "ROW") == 0 &&
                       std::all_of(t.begin() + 3, t.end(), [](char c) { return std::isdigit(c); }));
    if (!row) continue;
    // The pixel column of the box's right edge and the pixel rows lying wholly within the box.
    const int right = static_cast<int>(std::floor(page.PixelX(word.box.right)));
    const int top = static_cast<int>(std::ceil(page.PixelY(word.box.top)));
    const int bottom = static_cast<int>(std::floor(page.PixelY(word.box.bottom)));
    for (int y = top; y <= bottom; ++y) {
      // Ink two pixels right of the box is followed left to the start of its run; a run starting
      // left of the box's edge enters the text: right edge 100, ink from 102 back to 97, 97 < 100
      // is reported. One report per word.
      int x = right + 2;
      if (!page.Ink(x, y)) continue;
      while (page.Ink(x - 1, y)) --x;
      if (x >= right) continue;
      problems.push_back("a wire runs into \"" + t + "\" " + Describe(word.box));
      break;
    }
  }
}

// Captions clear of strokes: no ink in a ring just outside a word's box (a
// wire running into the text, or under or through it, reaches past its box),
// except where the ring meets another word of the list.
void CheckCaptionsClear(const stGreyImage& page, const std::vector<stPdfWord>& words,
                        std::vector<std::string>& problems) {
  // The ring lies 0.6 to 1.6 page units beyond the box on each side.
  constexpr double kNear = 0.6, kFar = 1.6;  // the ring, page units out from the box
  // Ink inside any listed word's box, grown by kNear, is text, not a stroke.
  const auto inWord = [&words](double x, double y) {
    return std::any_of(words.begin(), words.end(), [&](const stPdfWord& w) {
      return x >= w.box.left - kNear && x <= w.box.right + kNear && y >= w.box.top - kNear &&
             y <= w.box.bottom + kNear;
    });
  };
  for (const stPdfWord& word : words) {
    const stPageBox& b = word.box;
    const int x0 = static_cast<int>(std::floor(page.PixelX(b.left - kFar)));
    const int x1 = static_cast<int>(std::ceil(page.PixelX(b.right + kFar)));
    const int y0 = static_cast<int>(std::floor(page.PixelY(b.top - kFar)));
    const int y1 = static_cast<int>(std::ceil(page.PixelY(b.bottom + kFar)));
    bool touched = false;
    for (int y = y0; y <= y1 && !touched; ++y) {
      for (int x = x0; x <= x1 && !touched; ++x) {
        // Pixel centres are converted to page units, so the ring works at any render scale.
        const double px = page.PageX(x + 0.5), py = page.PageY(y + 0.5);
        const bool ring =
            px < b.left - kNear || px > b.right + kNear || py < b.top - kNear || py > b.bottom + kNear;
        touched = ring && page.Ink(x, y) && !inWord(px, py);
      }
    }
    if (touched) problems.push_back("a stroke touches \"" + word.text + "\" " + Describe(b));
  }
}

// The region of page 1 around a point: between the dividers nearest to it.
stPageBox RegionAround(double x, double y, const stGreyImage& page, const std::vector<stLine>& lines) {
  // Starts as the whole page in page units; each divider whose span covers the point bounds the
  // region on its side, the nearest winning: a bound above or left lies just past the divider's
  // thickness, one below or right a pixel before its middle.
  stPageBox region{0, 0, page.width / page.scale, page.height / page.scale};
  for (const stLine& line : lines) {
    const double at = line.Middle() / page.scale;
    const double from = line.spanFrom / page.scale, to = line.spanTo / page.scale;
    if (line.horizontal && x >= from && x <= to) {
      if (at < y) region.top = std::max(region.top, at + (line.to - line.from + 1) / page.scale);
      if (at > y) region.bottom = std::min(region.bottom, at - 1 / page.scale);
    } else if (!line.horizontal && y >= from && y <= to) {
      if (at < x) region.left = std::max(region.left, at + (line.to - line.from + 1) / page.scale);
      if (at > x) region.right = std::min(region.right, at - 1 / page.scale);
    }
  }
  return region;
}

// --- The chip as drawn.

struct stRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // pixels, right and bottom on the outline
};

// The largest closed rectangle outline of the image: the chip's body.
bool FindBody(const stGreyImage& image, stRect& body) {
  struct stRun {
    int y, x0, x1;
  };
  std::vector<stRun> runs;
  // The least body width and height, 20 page units in pixels: 60 at scale 3.
  const int least = static_cast<int>(20 * image.scale);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width;) {
      if (!image.Ink(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < image.width && (image.Ink(end + 1, y) || image.Ink(end + 2, y))) ++end;
      if (end - x >= least) runs.push_back({y, x, end});
      x = end + 1;
    }
  }
  // A side edge counts when at least 95 % of its rows have ink within a pixel of x.
  const auto column = [&](int x, int y0, int y1) {
    int inked = 0;
    for (int y = y0; y <= y1; ++y) inked += image.Ink(x - 1, y) || image.Ink(x, y) || image.Ink(x + 1, y);
    return inked >= (y1 - y0 + 1) * 95 / 100;
  };
  long best = 0;
  for (const stRun& top : runs) {
    for (const stRun& bottom : runs) {
      // Two runs pair as top and bottom when at least least apart with ends within 3 pixels; the
      // largest area with both side edges inked wins. With no pair the result is false and body is
      // left unchanged.
      if (bottom.y - top.y < least || std::abs(bottom.x0 - top.x0) > 3 || std::abs(bottom.x1 - top.x1) > 3)
        continue;
      const int x0 = std::min(top.x0, bottom.x0), x1 = std::max(top.x1, bottom.x1);
      const long area = static_cast<long>(x1 - x0) * (bottom.y - top.y);
      if (area <= best || !column(x0 + 1, top.y, bottom.y) || !column(x1 - 1, top.y, bottom.y)) continue;
      best = area;
      body = {x0, top.y, x1, bottom.y};
    }
  }
  return best > 0;
}

// The order matches the names in SideName.
enum Side { kLeft, kBottom, kRight, kTop };
const char* SideName(Side side) {
  static const char* const names[] = {"left", "bottom", "right", "top"};
  return names[side];
}

// One side of the body seen from outside: a point's place along the side and
// its distance out from the body's outline, in pixels.
struct stSideView {
  Side side;
  stRect body;
  // The pixel at along (a y on the left and right, an x on the top and
  // bottom) and out pixels outward of the outline.
  std::pair<int, int> Pixel(int along, int out) const {
    switch (side) {
      case kLeft: return {body.left - out, along};
      case kRight: return {body.right + out, along};
      case kTop: return {along, body.top - out};
      default: return {along, body.bottom + out};
    }
  }
  bool Ink(const stGreyImage& image, int along, int out) const {
    const auto [x, y] = Pixel(along, out);
    return image.Ink(x, y);
  }
  // Left and right sides run along y, top and bottom along x.
  bool AlongIsY() const { return side == kLeft || side == kRight; }
};

// The leads leaving the side: the middles of the inked runs just outside it.
std::vector<double> FindLeads(const stGreyImage& image, const stSideView& view) {
  std::vector<double> leads;
  // Sampled 3 pixels out from the outline, 2 pixels in from each corner; each inked run gives its
  // middle, so a run over 40..44 is a lead at 42.
  const int from = view.AlongIsY() ? view.body.top : view.body.left;
  const int to = view.AlongIsY() ? view.body.bottom : view.body.right;
  for (int along = from + 2, start = -1; along <= to - 2; ++along) {
    const bool ink = view.Ink(image, along, 3);
    if (ink && start < 0) start = along;
    if (!ink && start >= 0) leads.push_back((start + along - 1) / 2.0), start = -1;
  }
  return leads;
}

// The pin's symbol at the end of its lead, read from the pixels around it.
struct stSymbolSeen {
  PinSymbol symbol = PinSymbol::kUnknown;
  int leadEnd = 0;  // pixels out from the outline
};

stSymbolSeen ReadSymbol(const stGreyImage& image, const stSideView& view, double lead, double pitch) {
  stSymbolSeen seen;
  // The lead's middle rounded; ink within a pixel of it counts as on the lead.
  const int line = static_cast<int>(std::lround(lead));
  const auto onLine = [&](int out) {
    return view.Ink(image, line - 1, out) || view.Ink(image, line, out) || view.Ink(image, line + 1, out);
  };
  int out = 3;
  while (out < static_cast<int>(3 * pitch) && (onLine(out) || onLine(out + 1))) ++out;
  seen.leadEnd = out;
  // The window spans 0.3 pitch to each side and runs from a pixel inside the lead's end to 1.15
  // pitches past it; reach is the farthest ink beyond the end, longest the longest inked run
  // across.
  const int band = static_cast<int>(0.3 * pitch);
  int reach = 0, longest = 0;
  for (int d = out - 1; d <= out + static_cast<int>(1.15 * pitch); ++d) {
    for (int across = -band, run = 0; across <= band; ++across) {
      const bool ink = view.Ink(image, line + across, d);
      run = ink ? run + 1 : 0;
      longest = std::max(longest, run);
      if (ink) reach = std::max(reach, d - out);
    }
  }
  const double r = reach / pitch, l = longest / pitch;
  // In pitches: reach 0.8 or more is a connector; reach up to 0.15 with a run of 0.35 a supply
  // bar; reach 0.2 to 0.6 a ground sign when wide, the unused cross when the run is at most 0.3;
  // else unknown. Pitch 30 px, reach 3, run 12 gives 0.1 and 0.4, a supply bar.
  if (r >= 0.8)
    seen.symbol = PinSymbol::kConnector;
  else if (r <= 0.15 && l >= 0.35)
    seen.symbol = PinSymbol::kSupply;
  else if (r >= 0.2 && r <= 0.6)
    seen.symbol = l >= 0.35 ? PinSymbol::kGround : (l <= 0.3 ? PinSymbol::kUnused : PinSymbol::kUnknown);
  return seen;
}

std::string FirstToken(const std::string& label) {
  // Text up to the first space, all of it when none; words are matched against this token only.
  const std::size_t space = label.find(' ');
  return space == std::string::npos ? label : label.substr(0, space);
}

class CChipReader {
 public:
  // Keeps references to image, words, chip and problems, which must outlive the reader.
  CChipReader(const stGreyImage& image, const std::vector<stPdfWord>& words, const stChipExpectation& chip,
              std::vector<std::string>& problems)
      : m_image(image), m_words(words), m_chip(chip), m_problems(problems) {}

  void Read() {
    if (!FindBody(m_image, m_body)) {
      Problem("no chip body found");
      return;
    }
    // The outline in page units, for comparing with word boxes.
    m_bodyPage = {m_image.PageX(m_body.left), m_image.PageY(m_body.top), m_image.PageX(m_body.right),
                  m_image.PageY(m_body.bottom)};
    // Pins run counterclockwise: left 0..l-1, bottom l.., right l+t.., top 2l+t..; with l 8 and t
    // 0 the left holds 0..7 and the right 8..15, the right taken as long as the left.
    const int l = m_chip.left, t = m_chip.top;
    ReadSide(kLeft, l, 0);
    if (t > 0) ReadSide(kBottom, t, l);
    ReadSide(kRight, l, l + t);
    if (t > 0) ReadSide(kTop, t, 2 * l + t);
  }

 private:
  // Prefixed with the chip's caption so problems of several chips stay apart.
  void Problem(const std::string& text) { m_problems.push_back(m_chip.caption + ": " + text); }

  // Pins first .. first + count - 1 along the side, in pin order.
  void ReadSide(Side side, int count, int first) {
    const stSideView view{side, m_body};
    std::vector<double> leads = FindLeads(m_image, view);
    // With the wrong lead count none of the side's pins is read.
    if (static_cast<int>(leads.size()) != count) {
      Problem(std::string(SideName(side)) + " side: " + std::to_string(leads.size()) + " leads for " +
              std::to_string(count) + " pins");
      return;
    }
    // Pins run down the left side, along the bottom to the right, up the right side, along the top to the
    // left.
    if (side == kRight || side == kTop) std::reverse(leads.begin(), leads.end());
    std::vector<double> gaps;
    for (std::size_t i = 1; i < leads.size(); ++i) gaps.push_back(std::abs(leads[i] - leads[i - 1]));
    std::sort(gaps.begin(), gaps.end());
    // The median gap in pixels: gaps 29, 30, 30, 31 give 30. A one-lead side has no gaps and pitch
    // 0, reported as too close.
    const double pitch = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    if (pitch < 4) {
      Problem(std::string(SideName(side)) + " side: leads too close to read");
      return;
    }
    for (int k = 0; k < count; ++k) ReadPin(view, first + k, leads, k, pitch);
  }

  // Page units: the lead's place across, and a distance out from the outline.
  double PageAcross(const stSideView& view, double pixel) const {
    return view.AlongIsY() ? m_image.PageY(pixel) : m_image.PageX(pixel);
  }
  // How far the box lies out from the side (negative: inside the body), at its near and far end.
  std::pair<double, double> Out(Side side, const stPageBox& b) const {
    switch (side) {
      // On the left, the near end is the body's left minus the box's right edge.
      case kLeft: return {m_bodyPage.left - b.right, m_bodyPage.left - b.left};
      case kRight: return {b.left - m_bodyPage.right, b.right - m_bodyPage.right};
      case kTop: return {m_bodyPage.top - b.bottom, m_bodyPage.top - b.top};
      default: return {b.top - m_bodyPage.bottom, b.bottom - m_bodyPage.bottom};
    }
  }
  // The box's middle across the side: y on the left and right, x on the top and bottom.
  static double Across(Side side, const stPageBox& b) {
    return side == kLeft || side == kRight ? b.MiddleY() : b.MiddleX();
  }
  static std::pair<double, double> AcrossSpan(Side side, const stPageBox& b) {
    return side == kLeft || side == kRight ? std::make_pair(b.top, b.bottom)
                                           : std::make_pair(b.left, b.right);
  }

  // The word with the text on the side's band whose middle lies nearest to
  // at, within [minOut, maxOut] out from the outline; null when none.
  const stPdfWord* Find(Side side, const std::string& text, double at, double minOut, double maxOut) const {
    // Exact text only; of equally near words the first is kept.
    const stPdfWord* best = nullptr;
    for (const stPdfWord& word : m_words) {
      if (word.text != text) continue;
      const auto [nearOut, farOut] = Out(side, word.box);
      if (nearOut < minOut || farOut > maxOut) continue;
      if (!best || std::abs(Across(side, word.box) - at) < std::abs(Across(side, best->box) - at))
        best = &word;
    }
    return best;
  }

  void ReadPin(const stSideView& view, int pin, const std::vector<double>& leads, int k, double pitchPixels) {
    // Pins past the expectation's list are not checked.
    if (pin >= static_cast<int>(m_chip.pins.size())) return;
    const stPinExpectation& want = m_chip.pins[pin];
    const Side side = view.side;
    const std::string who =
        "pin " + std::to_string(pin + 1) + (want.name.empty() ? "" : " (" + want.name + ")");
    // Pitch and lead place in page units, as word boxes are.
    const double pitch = pitchPixels / m_image.scale;
    const double lead = PageAcross(view, leads[k]);

    const stSymbolSeen seen = ReadSymbol(m_image, view, leads[k], pitchPixels);
    const double leadEnd = seen.leadEnd / m_image.scale;
    // The lead should end 1.5 pitches out; outside 1.2 to 1.8 that is reported and the symbol is
    // not compared.
    if (leadEnd < 1.2 * pitch || leadEnd > 1.8 * pitch)
      Problem(who + ": its lead ends " + std::to_string(leadEnd / pitch) + " pitches out, not 1.5");
    else if (seen.symbol != want.symbol)
      Problem(who + ": " + SymbolName(want.symbol) + " expected, " + SymbolName(seen.symbol) + " drawn");

    if (!want.name.empty()) {
      // The name must lie inside the body, at most half its depth in from the side, level with the
      // lead within 0.3 pitch.
      const double depth = view.AlongIsY() ? m_bodyPage.Width() : m_bodyPage.Height();
      const stPdfWord* name = Find(side, want.name, lead, -depth / 2, 0);
      if (!name || std::abs(Across(side, name->box) - lead) > 0.3 * pitch)
        Problem(who + ": its name is not level with its lead inside the body");
    }
    // The number beside its lead, never on it (the lead would cross it).
    const stPdfWord* number = Find(side, std::to_string(pin + 1), lead, 0, 1.2 * pitch);
    // The number's extent across the side; 0, 0 when it is missing.
    const auto [low, high] = number ? AcrossSpan(side, number->box) : std::make_pair(0.0, 0.0);
    // The number must be nearest to this lead of all leads, within 0.45 pitch of it, and the lead
    // must not pass through it more than 0.3 units inside its edges.
    if (!number || NearestLead(view, leads, Across(side, number->box)) != k ||
        std::abs(Across(side, number->box) - lead) > 0.45 * pitch || (lead > low + 0.3 && lead < high - 0.3))
      Problem(who + ": its number is not beside its lead outside the body");
    // Labels lie beyond the lead's end plus 0.9 pitch: the own label level with the lead within
    // 0.3 pitch, the linked one offset 0.25 to 0.85 pitch beside a second connector. Only the
    // first token is looked for.
    for (bool linked : {false, true}) {
      const std::string label = FirstToken(linked ? want.linkedLabel : want.ownLabel);
      if (label.empty()) continue;
      const double at = lead;
      const stPdfWord* word = Find(side, label, at, leadEnd + 0.9 * pitch, 1e9);
      const double off = word ? std::abs(Across(side, word->box) - lead) : 1e9;
      const bool placed = linked ? off >= 0.25 * pitch && off <= 0.85 * pitch : off <= 0.3 * pitch;
      if (!placed)
        Problem(who + ": \"" + label + "\" is not beside its " + (linked ? "second connector" : "connector"));
    }
  }

  int NearestLead(const stSideView& view, const std::vector<double>& leads, double across) const {
    // -1 when there are no leads.
    int nearest = -1;
    double best = 1e9;
    for (std::size_t i = 0; i < leads.size(); ++i) {
      const double d = std::abs(PageAcross(view, leads[i]) - across);
      if (d < best) best = d, nearest = static_cast<int>(i);
    }
    return nearest;
  }

  const stGreyImage& m_image;
  const std::vector<stPdfWord>& m_words;
  const stChipExpectation& m_chip;
  std::vector<std::string>& m_problems;
  stRect m_body;
  stPageBox m_bodyPage;
};

}  // namespace

stChipExpectation ExpectedChip(const CPackage& package, const stChipWiring& w) {
  std::vector<stMark> marks;
  // Supply pins are labelled with the pin's usage value 17, empty when GetPin gives null.
  for (int pin : PinsWith(package, kFeatureVDD)) {
    const CPin* info = package.GetPin(pin);
    marks.push_back({pin, PinSymbol::kSupply, info ? info->GetUsageValue(17).utf8_string() : std::string()});
  }
  for (int pin : PinsWith(package, kFeatureVSS)) marks.push_back({pin, PinSymbol::kGround, std::string()});
  // Programming pins get an unlabelled connector that a later use of the pin names.
  for (int pin : PinsWith(package, kFeatureICP)) marks.push_back({pin, PinSymbol::kConnector, std::string()});
  const std::vector<int> drivers = PinsWith(package, kFeatureConfig);
  // Only the first config pin carries the IR driver's label.
  if (!drivers.empty())
    marks.push_back({drivers.front(), PinSymbol::kConnector, w.remdrv ? "REMDRV" : "REM"});
  stChipExpectation chip;
  // The order of marks matters: a pin's first mark decides its symbol and own label.
  KeyMarks(package, w, marks);
  if (w.lcdMode == 1 || w.lcdMode == 2) LcdMarks(package, w, marks, chip.unplaced);
  const int led = w.led ? FirstPinWith(package, w.ledPin) : -1;
  // The LED as the key page names it: the backlight of an LCD remote.
  const wxString ledName = GetLangText(w.lcdMode == 1 || w.lcdMode == 2 ? "IDS_BACK_LIGHT" : "LED");
  if (led >= 0) marks.push_back({led, PinSymbol::kConnector, ledName.utf8_string()});

  chip.left = package.leftSidePins;
  chip.top = package.topSidePins;
  chip.caption = w.mcu + "/" + w.package;
  chip.pins.resize(static_cast<std::size_t>(package.GetPinCount()));
  std::vector<std::vector<stMark>> byPin(chip.pins.size());
  // Marks with pins outside the package are dropped.
  for (const stMark& mark : marks) {
    if (mark.pin < 0 || mark.pin >= static_cast<int>(byPin.size())) continue;
    std::vector<stMark>& taken = byPin[static_cast<std::size_t>(mark.pin)];
    // A role the pin already has with the same label draws nothing more; a
    // programming pin's connector, unlabelled, is the first use's: one
    // connector for each use of the pin.
    const bool again = std::any_of(taken.begin(), taken.end(), [&mark](const stMark& other) {
      return other.symbol == mark.symbol && other.label == mark.label;
    });
    const bool unlabelled = !taken.empty() && taken.front().symbol == PinSymbol::kConnector &&
                            taken.front().label.empty() && mark.symbol == PinSymbol::kConnector;
    // A programming pin later used as KEY3 gives one connector labelled KEY3; a later REM on it
    // stays a separate mark and becomes a linked label.
    if (unlabelled)
      taken.front().label = mark.label;
    else if (!again)
      taken.push_back(mark);
  }
  for (std::size_t pin = 0; pin < chip.pins.size(); ++pin) {
    stPinExpectation& want = chip.pins[pin];
    want.name = OutKey(package, static_cast<int>(pin));
    const std::vector<stMark>& taken = byPin[pin];
    if (taken.empty()) continue;
    want.symbol = taken.front().symbol;
    want.ownLabel = taken.front().label;
    // Further labels join linkedLabel with "/", skipping empty ones and any already a part: own
    // REM then COL0 and ROW1 give linked "COL0/ROW1".
    for (std::size_t i = 1; i < taken.size(); ++i) {
      if (taken[i].label.empty() || HasPart(want.ownLabel, taken[i].label) ||
          HasPart(want.linkedLabel, taken[i].label))
        continue;
      want.linkedLabel += (want.linkedLabel.empty() ? "" : "/") + taken[i].label;
    }
  }
  return chip;
}

std::vector<std::string> DiagramProblems(const std::string& pdf, const stChipExpectation& chip) {
  std::vector<std::string> problems;
  // Problems of the expectation itself come first, before the PDF is read.
  for (const std::string& label : chip.unplaced)
    problems.push_back(chip.caption + ": no pin carries " + label);
  for (std::size_t pin = 0; pin < chip.pins.size(); ++pin)
    if (chip.pins[pin].name.empty())
      problems.push_back(chip.caption + ": pin " + std::to_string(pin + 1) + " has no name");
  const std::string warnings = PopplerWarnings(pdf);
  if (!warnings.empty()) problems.push_back("poppler: " + warnings);
  const std::vector<stPdfPageWords> pages = PdfWords(pdf);
  // Without pages only the earlier problems are returned.
  if (pages.empty()) {
    problems.push_back("no page read");
    return problems;
  }
  for (std::size_t p = 0; p < pages.size(); ++p) {
    CheckWords(pages[p], static_cast<int>(p) + 1, problems);
    // Scale 1 for the whole page's edge and divider checks.
    const stGreyImage page = RenderPageGrey(pdf, static_cast<int>(p) + 1, 1);
    if (page.Empty()) {
      problems.push_back("page " + std::to_string(p + 1) + " not rendered");
      continue;
    }
    // Dividers are looked for on page 1 only; later pages get just word and edge checks.
    const std::vector<stLine> lines = p == 0 ? FindDividers(page) : std::vector<stLine>();
    CheckPageEdges(page, lines, static_cast<int>(p) + 1, problems);
    if (p > 0) continue;
    CheckDividers(page, lines, pages[0], problems);
    CheckRowLabels(page, pages[0], problems);

    // The chip: its region is the one its caption lies in.
    const std::string first = FirstToken(chip.caption);
    // The caption is found by its first token; without it the chip and blocks of the page are
    // skipped.
    const auto caption = std::find_if(pages[0].words.begin(), pages[0].words.end(),
                                      [&first](const stPdfWord& word) { return word.text == first; });
    if (caption == pages[0].words.end()) {
      problems.push_back("no chip caption \"" + chip.caption + "\"");
      continue;
    }
    const stPageBox region = RegionAround(caption->box.MiddleX(), caption->box.MiddleY(), page, lines);
    // The chip's region again at scale 3, for reading leads and symbols.
    const stGreyImage detail = RenderPageGrey(pdf, 1, 3, &region);
    std::vector<stPdfWord> inside, outside;
    // Words wholly inside the region go to the chip reader, the rest serve the blocks.
    for (const stPdfWord& word : pages[0].words)
      (region.Contains(word.box.left, word.box.top) && region.Contains(word.box.right, word.box.bottom)
           ? inside
           : outside)
          .push_back(word);
    // The IR driver's and the LED's blocks: their texts clear of their pictures' strokes.
    int captions = 0;
    // Each REM, REMDRV or output word outside the chip's region defines a block between dividers
    // whose words are checked against its strokes; a block with two such words is checked twice.
    for (const stPdfWord& caption : outside) {
      if (caption.text != "REM" && caption.text != "REMDRV" && caption.text != "output") continue;
      const stPageBox block = RegionAround(caption.box.MiddleX(), caption.box.MiddleY(), page, lines);
      std::vector<stPdfWord> texts;
      for (const stPdfWord& word : outside)
        if (block.Contains(word.box.left, word.box.top) && block.Contains(word.box.right, word.box.bottom))
          texts.push_back(word);
      const stGreyImage image = RenderPageGrey(pdf, 1, 3, &block);
      if (!image.Empty()) CheckCaptionsClear(image, texts, problems), ++captions;
    }
    // At least one block must have been rendered and checked.
    if (captions == 0) problems.push_back("no IR driver or LED caption read back");
    if (detail.Empty())
      problems.push_back("the chip's region not rendered");
    else
      CChipReader(detail, inside, chip, problems).Read();
  }
  return problems;
}

}  // namespace testsupport
