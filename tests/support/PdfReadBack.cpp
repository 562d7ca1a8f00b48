/*
 * Reads a PDF back through poppler's command-line tools, each run through a shell pipe whose
 * standard output is collected whole. PdfWords walks the XML that pdftotext -bbox prints, tag by
 * tag, into pages of words with their boxes. RenderPageGrey asks pdftoppm for a binary greymap and
 * maps its pixels back to page points. PopplerWarnings keeps only the tools' error streams. Every
 * path reaches the shell through Quoted.
 */
#include "PdfReadBack.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

namespace testsupport {

namespace {

// Wraps the path in single quotes so the shell takes it as one word. Each quote inside becomes
// '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What the command prints on its standard output (its error stream as the
// caller redirects it).
std::string Run(const std::string& command) {
  // pclose is the deleter, so the child is waited for on every return. A failed popen gives an
  // empty string, just as a command that prints nothing does.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return std::string();
  std::string out;
  std::array<char, 65536> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

// Undoes the five predefined XML entities that pdftotext writes. Any other ampersand, such as one
// starting a numeric reference, is copied as it stands.
std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    static const std::pair<const char*, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    bool replaced = false;
    for (const auto& [entity, c] : entities) {
      const std::string e(entity);
      if (text.compare(i, e.size(), e) == 0) {
        out += c;
        // Skips the rest of the entity; the loop's own increment steps past its last character, so
        // &lt;b yields <b.
        i += e.size() - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += '&';
  }
  return out;
}

// Returns the number after the first name=" in the tag, read by atof up to the closing quote, or 0
// when the attribute is absent. For example, xMin in <word xMin="12.5" ...> gives 12.5.
double Attribute(const std::string& tag, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + key.size());
}

}  // namespace

// A page tag opens a new entry with its size, and a word tag adds a word to the latest page,
// taking as its text everything up to the next </word>. Words before any page tag are dropped.
// Output cut off inside a tag or a word ends the walk with the pages read so far.
std::vector<stPdfPageWords> PdfWords(const std::string& pdf) {
  const std::string xml = Run("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
  std::vector<stPdfPageWords> pages;
  std::size_t at = 0;
  while ((at = xml.find('<', at)) != std::string::npos) {
    const std::size_t end = xml.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = xml.substr(at, end - at + 1);
    if (tag.rfind("<page ", 0) == 0) {
      pages.push_back({Attribute(tag, "width"), Attribute(tag, "height"), {}});
    } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
      const std::size_t close = xml.find("</word>", end);
      if (close == std::string::npos) break;
      stPdfWord word;
      word.text = Unescaped(xml.substr(end + 1, close - end - 1));
      word.box = {Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                  Attribute(tag, "yMax")};
      pages.back().words.push_back(word);
      // Resumes at the closing tag, whose '<' the next pass finds and passes over as a tag it does
      // not handle.
      at = close;
      continue;
    }
    at = end + 1;
  }
  return pages;
}

stGreyImage RenderPageGrey(const std::string& pdf, int page, double scale, const stPageBox* part) {
  std::ostringstream command;
  // Page units are points, 72 to an inch, so scale 2 asks pdftoppm for 144 dpi.
  const double dpi = 72.0 * scale;
  command << "pdftoppm -gray -r " << dpi << " -f " << page << " -l " << page;
  stGreyImage image;
  image.scale = scale;
  if (part) {
    image.origin = *part;
    // Crop offsets and sizes are whole pixels, taken by flooring each edge. The origin is then
    // moved back onto that pixel grid so that pixel 0 maps exactly to it. With scale 2 and left
    // 10.3, x is 20 and origin.left becomes 10.
    const auto px = [scale](double v) { return static_cast<long>(std::floor(v * scale)); };
    command << " -x " << px(part->left) << " -y " << px(part->top) << " -W "
            << px(part->right) - px(part->left) << " -H " << px(part->bottom) - px(part->top);
    image.origin.left = static_cast<double>(px(part->left)) / scale;
    image.origin.top = static_cast<double>(px(part->top)) / scale;
  }
  command << " -singlefile " << Quoted(pdf) << " 2>/dev/null";
  const std::string pgm = Run(command.str());
  // "P5\n<width> <height>\n255\n" and the pixels.
  std::istringstream header(pgm);
  std::string magic;
  int maxValue = 0;
  // A greymap other than binary P5 with 255 levels, or no output at all, gives an empty image.
  if (!(header >> magic >> image.width >> image.height >> maxValue) || magic != "P5" || maxValue != 255)
    return stGreyImage();
  // Exactly one whitespace byte follows the max value before the pixels start, hence the plus one.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t size = static_cast<std::size_t>(image.width) * image.height;
  // Output shorter than width times height bytes also gives an empty image instead of a read past
  // the data.
  if (pgm.size() < start + size) return stGreyImage();
  image.pixels.assign(pgm.begin() + static_cast<std::ptrdiff_t>(start),
                      pgm.begin() + static_cast<std::ptrdiff_t>(start + size));
  // The right and bottom edges come from the size pdftoppm actually rendered. Without a part this
  // is the whole page measured from origin 0,0.
  image.origin.right = image.origin.left + image.width / scale;
  image.origin.bottom = image.origin.top + image.height / scale;
  return image;
}

// In each command 2>&1 comes before >/dev/null, so the error stream goes to the pipe and only
// standard output is thrown away. The two tools' warnings are joined in that order.
std::string PopplerWarnings(const std::string& pdf) {
  return Run("pdftotext " + Quoted(pdf) + " - 2>&1 >/dev/null") +
         Run("pdffonts " + Quoted(pdf) + " 2>&1 >/dev/null");
}

}  // namespace testsupport
