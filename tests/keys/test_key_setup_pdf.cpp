// The key set-up drawing on a PDF page that the test makes, read back with
// poppler's pdftotext.
#include "keys/KeySetupPdf.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Gives each test a fresh libharu document with the diagram's TrueType font embedded and UTF-8
// text enabled, plus a temporary folder to save into. TearDown frees the document, and doc starts
// null so a failed HPDF_New frees nothing.
class KeySetupPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // The circuit diagram's font, as the build installs it.
    fontFile = wxString(OLV_DIST_DIR) + "/ttfFont/simsun.ttf";
    doc = HPDF_New(nullptr, nullptr);
    ASSERT_NE(doc, nullptr);
    // UTF encodings must be switched on before GetFont can ask for the UTF-8 encoder below.
    ASSERT_EQ(HPDF_UseUTFEncodings(doc), static_cast<HPDF_STATUS>(HPDF_OK));
    // HPDF_TRUE embeds the font, so the saved file carries its own glyphs.
    const char* name = HPDF_LoadTTFontFromFile(doc, fontFile.fn_str(), HPDF_TRUE);
    ASSERT_NE(name, nullptr) << fontFile;
    font = HPDF_GetFont(doc, name, "UTF-8");
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override {
    if (doc) HPDF_Free(doc);
  }
  HPDF_Page NewPage() {
    HPDF_Page page = HPDF_AddPage(doc);
    // Every page is landscape A4; a null page from a failed add is passed back untouched.
    if (page) HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_LANDSCAPE);
    return page;
  }
  // Saves the document and returns pdftotext's reading of it.
  std::string SaveAndRead(const wxString& name) {
    const wxString pdf = dir.File(name + ".pdf");
    EXPECT_EQ(HPDF_SaveToFile(doc, pdf.fn_str()), static_cast<HPDF_STATUS>(HPDF_OK));
    const wxString txt = dir.File(name + ".txt");
    // -layout keeps labels at their places on each line of text. Both paths are quoted for the
    // shell.
    const std::string cmd = "pdftotext -layout '" + pdf.ToStdString() + "' '" + txt.ToStdString() + "'";
    // A non-zero status fails the test, but the text file is still read, and a missing file gives
    // empty text.
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(txt.ToStdString());
    std::stringstream text;
    text << in.rdbuf();
    // The path is kept so the matrix test can render the same file to a PNG.
    lastPdf = pdf;
    return text.str();
  }

  testsupport::TempDir dir;
  wxString fontFile;
  wxString lastPdf;
  HPDF_Doc doc = nullptr;
  HPDF_Font font = nullptr;
};

stPdfPlacement Place(float x, float y) {
  stPdfPlacement at;
  at.originX = x;
  at.originY = y;
  return at;
}

// Codes are indexed row × columnCells + column, so codes[9] is row 1, column 1. Three column pins
// and three row pins, with VSS counted as the first row, make 3 × 3 = 9 active cells.
stKeySetupSnapshot Matrix() {
  stKeySetupSnapshot s;
  s.matrix = true;
  s.rowVss = true;
  s.cellWidth = 48;
  s.cellHeight = 22;
  s.x0 = 110;
  s.columnCells = 8;
  s.rowCells = 9;
  s.columnPins = 3;
  s.rowPins = 3;  // VSS, ROW0, ROW1
  s.codes.assign(static_cast<std::size_t>(s.columnCells * s.rowCells), kNoDiagramCode);
  s.codes[0] = 0x1a;
  s.codes[2] = 0x40;
  s.codes[8 + 1] = 0x7f;  // row 1, column 1
  s.codes[3] = 0x99;      // an inactive column: not printed
  return s;
}

TEST_F(KeySetupPdf, MatrixPrintsItsLinesCodesAndSwitchesOfActiveCellsOnly) {
  HPDF_Page page = NewPage();
  ASSERT_TRUE(DrawKeySetupPdf(doc, page, font, Matrix(), Place(60, 500)));
  const std::string text = SaveAndRead("matrix");
  // COL0 to COL2 and VSS, ROW0 and ROW1 label the pins, codes print in hex followed by H, and the
  // nine active cells give the switches S0 to S8.
  for (const char* want : {"COL0", "COL1", "COL2", "VSS", "ROW0", "ROW1", "1aH", "40H", "7fH", "S0", "S8"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // Column 3 lies past the three column pins, so its code 0x99 never prints and there is no S9.
  for (const char* absent : {"COL3", "ROW2", "99H", "S9"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;

  // The rendering for a look.
  const wxString png = wxString(OLV_BINARY_DIR) + "/artifacts/key_setup_pdf";
  wxFileName::Mkdir(wxString(OLV_BINARY_DIR) + "/artifacts", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  // -singlefile drops the page number from the output name, so the picture is key_setup_pdf.png
  // under artifacts.
  const std::string cmd =
      "pdftoppm -png -r 100 -singlefile '" + lastPdf.ToStdString() + "' '" + png.ToStdString() + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST_F(KeySetupPdf, StepKeypadCountsSwitchesOverActiveCellsAndSkipsMissingCodes) {
  // n = 3, a = 2: rows of 3, 2, 1 cells; active cells 0, 1 and 3.
  stKeySetupSnapshot s;
  s.stepCells = 3;
  s.stepPins = 2;
  // Cell 1 has no code, and cells 2 and 4 are not active, so only 11H and 33H should print. The
  // three active cells give S0 to S2.
  s.codes = {0x11, kNoDiagramCode, 0x22, 0x33, 0x44, 0x55};
  HPDF_Page page = NewPage();
  ASSERT_TRUE(DrawKeySetupPdf(doc, page, font, s, Place(60, 500)));
  // An LCD framework prints switch labels only, and one more line label.
  s.general = false;
  page = NewPage();
  ASSERT_TRUE(DrawKeySetupPdf(doc, page, font, s, Place(60, 500)));
  const std::string text = SaveAndRead("step");
  // Both pages are in one file, and pdftotext ends each page with a form feed, so the text before
  // the first one is the general page.
  const std::size_t split = text.find('\f');
  ASSERT_NE(split, std::string::npos);
  const std::string general = text.substr(0, split);
  const std::string lcd = text.substr(split);
  for (const char* want : {"KEY0", "KEY1", "11H", "33H", "S0", "S1", "S2"})
    EXPECT_NE(general.find(want), std::string::npos) << want << "\n" << general;
  for (const char* absent : {"KEY2", "22H", "44H", "S3"})
    EXPECT_EQ(general.find(absent), std::string::npos) << absent << "\n" << general;
  for (const char* want : {"KEY0", "KEY1", "KEY2", "S2"})
    EXPECT_NE(lcd.find(want), std::string::npos) << want << "\n" << lcd;
  // The LCD page adds KEY2 and prints no codes at all.
  EXPECT_EQ(lcd.find("11H"), std::string::npos) << lcd;
}

TEST_F(KeySetupPdf, AFailedCallIsResetSoTheDocumentGoesOn) {
  HPDF_Page page = NewPage();
  ASSERT_EQ(HPDF_Page_BeginText(page), static_cast<HPDF_STATUS>(HPDF_OK));
  // Already in text mode: the drawing's first call fails and is abandoned.
  EXPECT_FALSE(DrawKeySetupPdf(doc, page, font, Matrix(), Place(60, 500)));
  // After the failure the document's error is reset, so later pages can still be drawn. EndText
  // leaves text mode before the next page is added.
  EXPECT_EQ(HPDF_GetError(doc), static_cast<HPDF_STATUS>(HPDF_OK));
  HPDF_Page_EndText(page);
  HPDF_Page next = NewPage();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(DrawKeySetupPdf(doc, next, font, Matrix(), Place(60, 500)));
  // A null font makes the drawing return false instead of drawing.
  EXPECT_FALSE(DrawKeySetupPdf(doc, next, nullptr, Matrix(), Place(60, 500)));
}

TEST_F(KeySetupPdf, UnicodeTextReachesThePageAsUtf8) {
  HPDF_Page page = NewPage();
  ASSERT_EQ(HPDF_Page_BeginText(page), static_cast<HPDF_STATUS>(HPDF_OK));
  HPDF_Page_SetFontAndSize(page, font, 12);
  const wxString key = wxString::FromUTF8("电源 Power");
  ASSERT_EQ(HPDF_Page_TextOut(page, 60, 400, key.utf8_str()), static_cast<HPDF_STATUS>(HPDF_OK));
  HPDF_Page_EndText(page);
  const std::string text = SaveAndRead("unicode");
  // Chinese and ASCII text written through the embedded font comes back unchanged from pdftotext,
  // which confirms the UTF-8 set-up made in SetUp.
  EXPECT_NE(text.find(key.utf8_string()), std::string::npos) << text;
}

}  // namespace
