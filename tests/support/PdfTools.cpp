/*
 * Runs poppler's tools on a PDF through the shell and turns their printed reports into text or
 * counts for the tests. Every query goes through CommandOutput, which drops the error stream and
 * returns standard output whole, or empty when the process could not start. RenderPdfPage instead
 * runs pdftoppm with system and writes a PNG into the artifacts folder.
 */
#include "PdfTools.h"

#include "BuildFolders.h"

#include <wx/filename.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace testsupport {

namespace {

// The path as one word of the shell, in UTF-8 (a quote in it closed, escaped and reopened).
std::string Quoted(const wxString& path) {
  std::string quoted = "'";
  for (char c : path.utf8_string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  // The error stream is discarded for every command, so a tool that fails only leaves its output
  // short or empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
  if (!pipe) return std::string();
  std::string out;
  std::array<char, 4096> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

std::string PdfText(const wxString& pdf, int first, int last) {
  std::string range = " -f " + std::to_string(first);
  // With last 0 no -l is passed, so pdftotext reads to the final page. The trailing - sends the
  // text to standard output.
  if (last > 0) range += " -l " + std::to_string(last);
  return CommandOutput("pdftotext -layout" + range + " " + Quoted(pdf) + " -");
}

std::string PdfInfo(const wxString& pdf) { return CommandOutput("pdfinfo " + Quoted(pdf)); }

// Takes the number after the first line beginning Pages:, where stoi skips the padding spaces.
// Returns 0 when no such line exists, as when pdfinfo fails.
int PdfPageCount(const wxString& pdf) {
  std::istringstream lines(PdfInfo(pdf));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  return 0;
}

std::string PdfFonts(const wxString& pdf) { return CommandOutput("pdffonts " + Quoted(pdf)); }

int PdfImageCount(const wxString& pdf, int page) {
  const std::string list = CommandOutput("pdfimages -list -f " + std::to_string(page) + " -l " +
                                         std::to_string(page) + " " + Quoted(pdf));
  std::istringstream lines(list);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string number, index, type;
    // Only rows whose first field equals the page and whose type column reads image are counted.
    // This leaves out the header and separator lines and the smask rows.
    if (fields >> number >> index >> type && number == std::to_string(page) && type == "image") ++count;
  }
  return count;
}

bool RenderPdfPage(const wxString& pdf, int page, const wxString& name, int dpi) {
  const wxString folder = ArtifactsFolder();
  // -singlefile drops pdftoppm's page-number suffix, so the file is exactly <name>.png in the
  // artifacts folder.
  const std::string command = "pdftoppm -png -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " -singlefile " + Quoted(pdf) + " " +
                              Quoted(folder + wxFILE_SEP_PATH + name);
  // Success means the shell's exit status is 0.
  return std::system(command.c_str()) == 0;
}

}  // namespace testsupport
