// Reading a PDF back with poppler's tools (pdftotext, pdfinfo, pdffonts,
// pdfimages, pdftoppm), as a user's viewer would see it.
#pragma once

#include <wx/string.h>

#include <string>

namespace testsupport {

// What a command printed on its standard output; empty when it failed.
std::string CommandOutput(const std::string& command);
// The text of pages first .. last (0: to the end), laid out as on the page.
std::string PdfText(const wxString& pdf, int first = 1, int last = 0);
// pdfinfo's report ("Pages:", "Page size:", ...).
std::string PdfInfo(const wxString& pdf);
int PdfPageCount(const wxString& pdf);
// pdffonts' table of the fonts.
std::string PdfFonts(const wxString& pdf);
// The number of pictures pdfimages lists on a page (their soft masks not counted).
int PdfImageCount(const wxString& pdf, int page);
// Renders one page to build/artifacts/<name>.png at the resolution.
bool RenderPdfPage(const wxString& pdf, int page, const wxString& name, int dpi = 60);

}  // namespace testsupport
