/*
 * Reads and checks the labels of block pictures, and draws a picture with its labels.
 * ParseFillPoint and ReadFillPoints turn config entries into labels whose colours are swapped into
 * the marks' byte order. CheckLabels validates a section against a copy of the picture.
 * MeasureLabels clears the marks from the picture itself and records a pixel box per label from
 * its mark and anchor. DrawLabelledPicture then draws the picture at two thirds of its size,
 * centred, and writes the labels that LabelTextBox places, so MeasureLabels must run first.
 */
#include "diagram/LabelledPicture.h"

#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ReadLimits.h"
#include "core/StringHelpers.h"
#include "platform/Format.h"
#include "platform/Profile.h"

#include <algorithm>
#include <cmath>

namespace diagram {

namespace {

// An 11-point label on a screen of 96 pixels an inch.
constexpr double kLabelPixels = 11.0 * 96.0 / 72.0;

// Exchanges the lowest and highest bytes and keeps green. For example, 0x123456 becomes 0x563412.
// The function is its own inverse, so it converts both ways between 0xRRGGBB and 0x00BBGGRR.
std::uint32_t SwapRedBlue(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

stFillPoint ParseFillPoint(const wxString& entry) {
  wxString list = entry;
  stFillPoint point;
  // The value is masked to 24 bits before the swap, so higher bits in the entry are dropped. The
  // text is only the third token and ends at the next comma.
  point.colour = SwapRedBlue(ParseNumber(GetNextToken(list, ",")) & 0xFFFFFF);
  point.anchor = static_cast<int>(ParseNumber(GetNextToken(list, ",")));
  point.text = GetNextToken(list, ",");
  return point;
}

std::vector<stFillPoint> ReadFillPoints(const wxString& configFile, const wxString& section) {
  std::vector<stFillPoint> points;
  const int count = platform::ReadProfileInt(configFile, section, "Count", 0);
  for (int i = 0; i < count; ++i) {
    const wxString entry =
        platform::ReadProfileString(configFile, section, wxString::Format("%d", i), wxString());
    if (entry.empty()) break;
    points.push_back(ParseFillPoint(entry));
  }
  return points;
}

namespace {

constexpr long kMaxLabels = 255;
constexpr long kLastAnchor = 7;

// The label entry as "0xRRGGBB,anchor,text" with a colour of a mark.
bool IsLabelOfMarks(const wxString& entry, const std::vector<stMark>& marks) {
  wxString list = entry;
  const wxString colour = GetNextToken(list, ",");
  const wxString anchor = GetNextToken(list, ",");
  long rgb = 0, at = 0;
  // The file's 0xRRGGBB is swapped before looking it up among the marks. The last test requires
  // some text after the anchor.
  return ReadWholeNumber(colour, 0, 0xFFFFFF, rgb) && FindMark(marks, SwapRedBlue(rgb)) &&
         ReadWholeNumber(anchor, 0, kLastAnchor, at) && !list.empty();
}

}  // namespace

stInstallFault CheckLabels(const wxString& configFile, const wxString& section, const wxString& pictureName,
                           const stRgbaImage& picture) {
  // The fault names the section and key with "=value", so the message points at the exact config
  // line.
  const auto faultAt = [&](const wxString& key, const wxString& value, const wxString& problem) {
    return stInstallFault{configFile, readlimits::Place(section, key) + "=" + value, problem};
  };
  const wxString countText = platform::ReadProfileValue(configFile, section, "Count");
  long count = 0;
  // An invalid Count is reported before any entry is read.
  if (!ReadWholeNumber(countText, 0, kMaxLabels, count))
    return faultAt("Count", countText, NumberRangeProblem("Count", 0, kMaxLabels));
  // CollectMarks clears the pixels it finds, so it runs on a copy and leaves the caller's picture
  // as it was.
  stRgbaImage copy = picture;
  const std::vector<stMark> marks = CollectMarks(copy);
  std::vector<std::uint32_t> named;
  for (long i = 0; i < count; ++i) {
    const wxString key = wxString::Format("%ld", i);
    const wxString entry = platform::ReadProfileValue(configFile, section, key);
    // Only the first bad entry is reported; later entries are not checked.
    if (!IsLabelOfMarks(entry, marks))
      return faultAt(key, entry, platform::FormatChecked(GetLangText("IDS_INSTALL_LABEL_FORM"), {key}));
    named.push_back(ParseFillPoint(entry).colour);
  }
  // Every mark must be named by some label. The first unnamed mark is reported, printed back in
  // the file's 0xRRGGBB form.
  for (const stMark& mark : marks) {
    if (std::find(named.begin(), named.end(), mark.colour) != named.end()) continue;
    return faultAt(
        "Count", countText,
        platform::FormatChecked(GetLangText("IDS_INSTALL_MARK_UNNAMED"),
                                {pictureName, wxString::Format("0x%06X", SwapRedBlue(mark.colour))}));
  }
  // Reached only when the count, every entry and every mark passed.
  return {};
}

void Premultiply(stRgbaImage& image) {
  // Integer arithmetic is used: byte 200 at alpha 128 gives 200*128/255 = 100. A trailing partial
  // pixel is skipped.
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
    const unsigned alpha = image.pixels[i + 3];
    for (std::size_t c = 0; c < 3; ++c)
      image.pixels[i + c] = static_cast<std::uint8_t>(image.pixels[i + c] * alpha / 255);
  }
}

std::vector<stMark> CollectMarks(stRgbaImage& image) {
  std::vector<stMark> marks;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      // A mark needs nonzero alpha, zero red and blue, and nonzero green; any alpha above 0
      // counts.
      if (p[3] == 0 || p[0] != 0 || p[2] != 0 || p[1] == 0) continue;
      // Green is shifted into the middle byte. For example, green 0x40 gives 0x4000, which equals
      // SwapRedBlue of the file colour 0x004000.
      marks.push_back({static_cast<std::uint32_t>(p[1]) << 8, x, y});
      // The mark is cleared in the caller's image, so it is not drawn and is not found again.
      p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  return marks;
}

// With duplicate colours, only the first mark in row order is ever returned. The pointer points
// into marks.
const stMark* FindMark(const std::vector<stMark>& marks, std::uint32_t colour) {
  for (const stMark& mark : marks)
    if (mark.colour == colour) return &mark;
  return nullptr;
}

// For example, anchor 2 with mark (100, 50) and size 40x20 gives left 60 and top 40. The box is
// 60..100 by 40..60: it ends at the mark and is centred on its row.
stPixelBox AnchorBox(int x, int y, int anchor, int w, int h) {
  int left = 0, top = 0;
  switch (anchor) {
    case 0: left = x, top = y - h; break;
    case 1: left = x - w, top = y - h; break;
    case 2: left = x - w, top = y - h / 2; break;
    case 3: left = x, top = y - h / 2; break;
    case 4: left = x - w / 2, top = y; break;
    case 5: left = x - w / 2, top = y - h; break;
    case 6: left = x, top = y; break;
    case 7: left = x - w, top = y; break;
    default: break;
  }
  return {left, top, left + w, top + h};
}

stTextExtent LabelExtent(const CPdfCanvas& canvas, const wxString& text) {
  stTextExtent extent;
  HPDF_Font font = canvas.Font();
  if (!font || text.empty()) return extent;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  const HPDF_TextWidth width = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(utf8.data()),
                                                   static_cast<HPDF_UINT>(utf8.length()));
  // Font widths are in thousandths of the font size, scaled here by 11 points at 96 dpi (about
  // 14.67 pixels). For example, width 500 gives 7.33, rounded up to 8. The tiny epsilon keeps an
  // exact integer from rounding up.
  extent.cx = static_cast<int>(std::ceil(width.width * kLabelPixels / 1000.0 - 1e-9));
  const int line = HPDF_Font_GetAscent(font) - HPDF_Font_GetDescent(font);
  // The line height is the font's ascent minus its descent, at the same scale.
  extent.cy = static_cast<int>(std::ceil(line * kLabelPixels / 1000.0 - 1e-9));
  return extent;
}

void MeasureLabels(stLabelledPicture& picture, const std::vector<stFillPoint>& labels,
                   const CPdfCanvas& canvas) {
  // Marks come from picture.image itself, so they are cleared in place. A second call finds no
  // marks and leaves every box empty.
  const std::vector<stMark> marks = CollectMarks(picture.image);
  picture.boxes.clear();
  for (const stFillPoint& label : labels) {
    stPixelBox box;
    if (const stMark* mark = FindMark(marks, label.colour); mark && !label.text.empty()) {
      const stTextExtent extent = LabelExtent(canvas, label.text);
      box = AnchorBox(mark->x, mark->y, label.anchor, extent.cx, extent.cy);
    }
    // Every label gets an entry keyed by its text, even one whose mark is missing or whose text is
    // empty.
    picture.boxes[label.text] = box;
  }
}

bool LabelTextBox(const stPixelBox& box, int anchor, int x0, int y0, int ih, int textWidth,
                  stPlacedText& out) {
  out = stPlacedText();
  // Pixel y grows downward and page y upward, so each pixel y is scaled by 2/3 and taken down from
  // the picture's top edge y0+ih. For example, y0 200, ih 100 and box.top 30 give 280.
  out.top = y0 + ih - box.top * 2 / 3;
  out.bottom = y0 + ih - box.bottom * 2 / 3;
  if (anchor == 2) {
    // For anchor 2, box.right is the mark's x. The text ends 2 units left of it, right-aligned.
    const int r = box.right * 2 / 3;
    out.left = x0 + r - textWidth - 2;
    out.right = x0 + r - 2;
    out.align = kAlignRight;
    return true;
  }
  if (anchor == 5) {
    // This is the box's midpoint at 2/3 scale. For example, left 60 and right 100 give 13+40 = 53,
    // close to 80*2/3.
    const int m = (box.right - box.left) / 3 + box.left * 2 / 3;
    out.left = x0 + m - textWidth / 2 - 1;
    out.right = x0 + m + textWidth / 2 + 1;
    out.align = kAlignCenter;
    return true;
  }
  return false;
}

bool DrawLabelledPicture(CPdfCanvas& canvas, const stLabelledPicture& picture,
                         const std::vector<stFillPoint>& labels, const stPdfRect& area) {
  // The picture is drawn at two thirds size; for example, 300x150 pixels become 200x100 page
  // units.
  const int iw = picture.image.width * 2 / 3;
  const int ih = picture.image.height * 2 / 3;
  // The picture is centred in the area. A picture larger than the area gets negative margins and
  // overhangs it evenly.
  const int x0 = area.left + (area.Width() - iw) / 2;
  const int y0 = area.bottom + (area.Height() - ih) / 2;
  if (!canvas.DrawRgbImage(RgbBytes(picture.image), picture.image.width, picture.image.height, x0, y0, iw,
                           ih) ||
      !canvas.BeginText())
    return false;
  // All labels are written inside the one BeginText/EndText pair around the loop. A label with no
  // measured box or an anchor other than 2 or 5 is skipped, and a failed write stops the drawing.
  for (const stFillPoint& label : labels) {
    const auto found = picture.boxes.find(label.text);
    stPlacedText placed;
    if (found == picture.boxes.end() ||
        !LabelTextBox(found->second, label.anchor, x0, y0, ih, canvas.TextWidthUp(label.text), placed))
      continue;
    if (!canvas.Write(placed, label.text)) return false;
  }
  return canvas.EndText();
}

std::vector<std::uint8_t> RgbBytes(const stRgbaImage& image) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() / 4 * 3);
  // Copies the first three bytes of every four, in order; the reserve is the exact size for whole
  // pixels.
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    rgb.insert(rgb.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(i),
               image.pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
  return rgb;
}

}  // namespace diagram
