/*
 * Draws the diagram's pages through libharu, routing every call's status through Check or Fail,
 * which set the one failed flag that each method tests first. Start must come first: it sets
 * compression and the UTF-8 encoder and loads the font. AddPage needs that font and makes a page
 * current for the drawing calls. The text calls work inside a text object opened with BeginText,
 * and the stroke and image calls work outside one. Before the font is used, its ToUnicode stream
 * is rewritten as an identity map built here.
 */
#include "diagram/PdfCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace diagram {

namespace {

// A quarter turn as the text matrix takes it (single precision).
constexpr double kQuarterTurn = 1.570796012878418;
// The point size ScreenExtent measures at: a text 5000 font units wide gives 5000 * 12 / 1000 = 60
// pixels.
constexpr float kScreenPoints = 12;

// The identity map from the font's two-byte codes to UTF-16, one range for
// each high byte but the surrogates', at most 100 ranges to a block.
std::string IdentityToUnicodeMap() {
  // The header declares a single two-byte code space covering every code from 0000 to FFFF.
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // High bytes 0xD8 to 0xDF (the UTF-16 surrogates) are skipped, leaving 248 of the 256.
  std::vector<int> highs;
  for (int high = 0; high < 256; ++high)
    if (high < 0xD8 || high > 0xDF) highs.push_back(high);
  // Blocks of at most 100 ranges each, so 248 splits into 100, 100 and 48, each block opened with
  // its own count.
  for (std::size_t first = 0; first < highs.size(); first += 100) {
    const std::size_t count = std::min<std::size_t>(100, highs.size() - first);
    map += std::to_string(count) + " beginbfrange\n";
    for (std::size_t i = first; i < first + count; ++i) {
      char range[32];
      // Each line maps the 256 codes of one high byte onto the same values, so every code maps to
      // itself, e.g. high 0x41 gives <4100> <41FF> <4100>.
      std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", highs[i], highs[i], highs[i]);
      map += range;
    }
    map += "endbfrange\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// libharu 2.3 gives a TrueType font under the UTF-8 encoder its encoding
// CMap (code to CID ranges) as its ToUnicode map, which readers reject, so
// copying text out of the PDF may fail. The font's codes are the UTF-16
// units of the text, so the map it needs is the identity: the stream is
// rewritten as such. A font whose ToUnicode map is no encoding CMap is left
// alone.
bool MendToUnicodeMap(HPDF_Font font) {
  // With no ToUnicode dictionary or no stream there is nothing to mend, and true lets Start go on.
  auto map = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(font, "ToUnicode", HPDF_OCLASS_DICT));
  if (!map || !map->stream) return true;
  const auto type = static_cast<HPDF_Name>(HPDF_Dict_GetItem(map, "Type", HPDF_OCLASS_NAME));
  if (!type || std::strcmp(type->value, "CMap") != 0) return true;
  // The old content is freed before the new map is written into the same stream. The dictionary
  // entries of an encoding CMap are dropped because the stream no longer holds one.
  HPDF_MemStream_FreeData(map->stream);
  for (const char* key : {"Type", "CMapName", "CIDSystemInfo", "WMode"}) HPDF_Dict_RemoveElement(map, key);
  // False only when writing the new map fails; Start then marks the canvas failed.
  return HPDF_Stream_WriteStr(map->stream, IdentityToUnicodeMap().c_str()) == HPDF_OK;
}

}  // namespace

// Any status other than HPDF_OK fails the canvas.
bool CPdfCanvas::Check(HPDF_STATUS status) {
  if (status == HPDF_OK) return true;
  return Fail();
}

// Clears libharu's sticky error on the document, so the canvas's own flag is what blocks later
// drawing. It returns false so that callers can return its result directly.
bool CPdfCanvas::Fail() {
  if (m_doc) HPDF_ResetError(m_doc);
  m_failed = true;
  return false;
}

// A canvas that has already failed, or that has no document, fails at once. The UTF encodings must
// be enabled before the UTF-8 encoder can be made current.
bool CPdfCanvas::Start(const wxString& fontFile) {
  if (m_failed || !m_doc) return Fail();
  if (!Check(HPDF_SetCompressionMode(m_doc, HPDF_COMP_ALL)) || !Check(HPDF_UseUTFEncodings(m_doc)) ||
      !Check(HPDF_SetCurrentEncoder(m_doc, "UTF-8")))
    return false;
  // HPDF_TRUE embeds the font. The call returns the font's name, or null when loading fails.
  const char* name = HPDF_LoadTTFontFromFile(m_doc, fontFile.fn_str(), HPDF_TRUE);
  m_font = name ? HPDF_GetFont(m_doc, name, "UTF-8") : nullptr;
  // HPDF_GetError also catches errors that the font load or the mending leave behind without a
  // failing return value, such as those from the unchecked element removals.
  return m_font && MendToUnicodeMap(m_font) && HPDF_GetError(m_doc) == HPDF_OK ? true : Fail();
}

// m_font is set only by a successful Start, so a page cannot be added before it.
bool CPdfCanvas::AddPage(int width, int height) {
  if (m_failed || !m_font) return Fail();
  HPDF_Page page = HPDF_AddPage(m_doc);
  if (!page) return Fail();
  m_page = page;
  // Every new page starts at font size 10, which sets m_size for TextWidth.
  return Check(HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(height))) &&
         Check(HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(width))) && SetFontSize(10);
}

bool CPdfCanvas::SetFontSize(float size) {
  if (m_failed || !m_page) return Fail();
  m_size = size;
  return Check(HPDF_Page_SetFontAndSize(m_page, m_font, size));
}

double CPdfCanvas::TextWidth(const wxString& text) const { return TextWidthAt(text, m_size); }

// libharu gives widths in thousandths of the font size: 2500 units at size 7 is 2500 * 7 / 1000 =
// 17.5. A missing font or an empty text gives 0.
double CPdfCanvas::TextWidthAt(const wxString& text, double size) const {
  if (!m_font || text.empty()) return 0;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  const HPDF_TextWidth width = HPDF_Font_TextWidth(m_font, reinterpret_cast<const HPDF_BYTE*>(utf8.data()),
                                                   static_cast<HPDF_UINT>(utf8.length()));
  return width.width * size / 1000.0;
}

double CPdfCanvas::Ascent() const { return m_font ? HPDF_Font_GetAscent(m_font) / 1000.0 : 0; }

// The result is negated so that the distance below the baseline comes out positive, as the header
// promises.
double CPdfCanvas::Descent() const { return m_font ? -HPDF_Font_GetDescent(m_font) / 1000.0 : 0; }

// The 1e-9 keeps float noise from rounding up: 18.0000000001 gives 18, while 17.5 still gives 18.
int CPdfCanvas::TextWidthUp(const wxString& text) const {
  return static_cast<int>(std::ceil(TextWidth(text) - 1e-9));
}

// Unlike TextWidthUp, this ignores the current size: the width is always taken at 12 points, and
// the height is always 16.
stTextExtent CPdfCanvas::ScreenExtent(const wxString& text) const {
  stTextExtent extent;
  if (!m_font) return extent;
  const wxScopedCharBuffer utf8 = text.utf8_str();
  const HPDF_TextWidth width = HPDF_Font_TextWidth(m_font, reinterpret_cast<const HPDF_BYTE*>(utf8.data()),
                                                   static_cast<HPDF_UINT>(utf8.length()));
  extent.cx = static_cast<int>(std::ceil(width.width * static_cast<double>(kScreenPoints) / 1000.0 - 1e-9));
  extent.cy = kScreenLineHeight;
  return extent;
}

// Once the canvas has failed, neither libharu call is made.
bool CPdfCanvas::BeginText() { return !m_failed && Check(HPDF_Page_BeginText(m_page)); }

bool CPdfCanvas::EndText() { return !m_failed && Check(HPDF_Page_EndText(m_page)); }

bool CPdfCanvas::TextRect(double left, double top, double right, double bottom, const wxString& text,
                          TextAlign align) {
  if (m_failed) return false;
  // An empty text writes nothing and counts as success.
  if (text.empty()) return true;
  const HPDF_STATUS status = HPDF_Page_TextRect(
      m_page, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(top), static_cast<HPDF_REAL>(right),
      static_cast<HPDF_REAL>(bottom), text.utf8_str(), static_cast<HPDF_TextAlignment>(align), nullptr);
  // A text too long for its box is no failure: the error libharu records for it is cleared so that
  // it cannot fail later calls.
  if (status != HPDF_PAGE_INSUFFICIENT_SPACE) return Check(status);
  HPDF_ResetError(m_doc);
  return true;
}

bool CPdfCanvas::TextOut(double x, double y, const wxString& text) {
  if (m_failed) return false;
  if (text.empty()) return true;
  return Check(
      HPDF_Page_TextOut(m_page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), text.utf8_str()));
}

// The method opens and closes its own text object, so the move from the fresh text origin places
// the text at (x, y) on the page. An empty text opens nothing and just reports the canvas state.
bool CPdfCanvas::ShowTextAt(double x, double y, const wxString& text) {
  if (text.empty()) return Ok();
  return BeginText() &&
         Check(HPDF_Page_MoveTextPos(m_page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y))) &&
         Check(HPDF_Page_ShowText(m_page, text.utf8_str())) && EndText();
}

// The matrix (c, s, -s, c) turns text anticlockwise; with a quarter turn c is about 0 and s about
// 1, so the text reads upward from (x, y). The caller must already be inside a text object. Ending
// it and beginning a new one resets the matrix, so later texts are not turned.
bool CPdfCanvas::RotatedText(double x, double y, const wxString& text) {
  if (m_failed) return false;
  const HPDF_REAL c = static_cast<HPDF_REAL>(std::cos(kQuarterTurn));
  const HPDF_REAL s = static_cast<HPDF_REAL>(std::sin(kQuarterTurn));
  return Check(HPDF_Page_SetTextMatrix(m_page, c, s, -s, c, static_cast<HPDF_REAL>(x),
                                       static_cast<HPDF_REAL>(y))) &&
         Check(HPDF_Page_ShowText(m_page, text.utf8_str())) && EndText() && BeginText();
}

// Turned texts go out from their start point; all others are written into their box with its
// alignment.
bool CPdfCanvas::Write(const stPlacedText& placed, const wxString& text) {
  if (placed.turned) return RotatedText(placed.x, placed.y, text);
  return TextRect(placed.left, placed.top, placed.right, placed.bottom, text, placed.align);
}

// All lines form one path and are stroked once at one width. An empty list draws nothing and
// succeeds.
bool CPdfCanvas::StrokeLines(const std::vector<stPdfLine>& lines, float width) {
  if (m_failed) return false;
  if (lines.empty()) return true;
  if (!Check(HPDF_Page_SetLineWidth(m_page, width))) return false;
  for (const stPdfLine& line : lines) {
    if (!Check(HPDF_Page_MoveTo(m_page, static_cast<HPDF_REAL>(line.x1), static_cast<HPDF_REAL>(line.y1))) ||
        !Check(HPDF_Page_LineTo(m_page, static_cast<HPDF_REAL>(line.x2), static_cast<HPDF_REAL>(line.y2))))
      return false;
  }
  return Check(HPDF_Page_Stroke(m_page));
}

// The edges are turned into the corner-and-size form that libharu's rectangle takes.
bool CPdfCanvas::StrokeRect(double left, double top, double right, double bottom, float width) {
  return !m_failed && Check(HPDF_Page_SetLineWidth(m_page, width)) &&
         Check(HPDF_Page_Rectangle(m_page, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(top),
                                   static_cast<HPDF_REAL>(right - left),
                                   static_cast<HPDF_REAL>(bottom - top))) &&
         Check(HPDF_Page_Stroke(m_page));
}

bool CPdfCanvas::StrokeCircle(double x, double y, double radius, float width) {
  return !m_failed && Check(HPDF_Page_SetLineWidth(m_page, width)) &&
         Check(HPDF_Page_Circle(m_page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                                static_cast<HPDF_REAL>(radius))) &&
         Check(HPDF_Page_Stroke(m_page));
}

bool CPdfCanvas::DrawRgbImage(const std::vector<std::uint8_t>& rgb, int pixelWidth, int pixelHeight, double x,
                              double y, double width, double height) {
  if (m_failed) return false;
  // The buffer must hold exactly 3 bytes per pixel, e.g. 24 for a 4 x 2 picture. Any other size,
  // or a zero or negative dimension, fails the canvas.
  if (pixelWidth <= 0 || pixelHeight <= 0 ||
      rgb.size() != static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 3)
    return Fail();
  // Each call adds a new image object to the document, with 8 bits per colour component.
  HPDF_Image image = HPDF_LoadRawImageFromMem(m_doc, rgb.data(), static_cast<HPDF_UINT>(pixelWidth),
                                              static_cast<HPDF_UINT>(pixelHeight), HPDF_CS_DEVICE_RGB, 8);
  if (!image) return Fail();
  return Check(HPDF_Page_DrawImage(m_page, image, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                                   static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(height)));
}

}  // namespace diagram
