// The circuit-diagram PDF of the LCD remotes from documents the test fills
// (the LCD page's SEG map and line counts, the other settings), read back
// with poppler: pages and their size, the texts of every block, the key table
// over as many pages as it needs, the embedded font and the pictures of each
// page; and the failures (a target that cannot be written, a missing font,
// picture or chip package), each reported, none touching the chosen file.
// Also the package drawing (body, pins, marks and linked ends) and the anchor
// marks of the installed block pictures.
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/ProjectKinds.h"
#include "diagram/pages/DiagramImage.h"
#include "diagram/pages/DlgDiagram.h"
#include "diagram/pages/McuDraw.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include "MessageRecorder.h"
#include "PdfTools.h"
#include "ProgramTestBase.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using testsupport::PdfImageCount;
using testsupport::PdfText;

std::string FileText(const wxString& path) {
  std::ifstream in(path.ToStdString(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Has(const std::string& text, const wxString& part) {
  return text.find(part.utf8_string()) != std::string::npos;
}

int Count(const std::string& text, const wxString& part) {
  const std::string wanted = part.utf8_string();
  int count = 0;
  for (std::size_t at = text.find(wanted); !wanted.empty() && at != std::string::npos;
       at = text.find(wanted, at + wanted.size()))
    ++count;
  return count;
}

// The files of a folder, hidden ones too.
std::vector<wxString> FolderFiles(const wxString& folder) {
  std::vector<wxString> files;
  wxDir dir(folder);
  wxString name;
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
       more = dir.GetNext(&name))
    files.push_back(name);
  return files;
}

class DiagramExportTest : public testsupport::ProgramTestBase {
 protected:
  void SetUp() override { ResetToBuiltProgram(); }

  // An LCD project on the chip: four COM lines and six SEG lines, SEG2 not wired.
  void LcdProject(int mode, const wxString& mcu, const wxString& package) {
    CDocManage& doc = state.Doc();
    doc.RemoteType = mode;
    doc.McuName = mcu;
    doc.PackageName = package;
    doc.SegMap = {{"COM0", "PC0"}, {"COM1", "PC1"}, {"COM2", "PC2"}, {"COM3", "PC3"}, {"SEG0", "PC4"},
                  {"SEG1", "PC5"}, {"SEG3", "PD1"}, {"SEG4", "PD2"}, {"SEG5", "PD3"}};
    doc.LcdComCount = 4;
    doc.LcdSegCount = 6;
    doc.OtherSettings.SubOscillator = 1;
    doc.OtherSettings.LcdRType = 0;
  }

  // A step keypad on PA0..PA2 with the backlight on PA5 and `rows` table rows
  // (two functions a key).
  static stDiagramInput StepKeys(int rows) {
    stDiagramInput input;
    input.ports.ports = {"PA0", "PA1", "PA2"};
    input.ports.directLines = 3;
    input.ledCheck = 1;
    input.ledPin = "PA5";
    input.irOutputPin = "PA4";
    input.hold = true;
    for (int key = 0; key < (rows + 1) / 2; ++key)
      input.keyRecords.push_back(wxString::Format("S%d,2,IDS_SWITCH,IDS_MODE,IDS_SWITCH;;IDS_MODE;;;", key));
    input.drawKeyPicture = [](wxDC& dc) {
      dc.SetPen(*wxBLACK_PEN);
      for (int k = 0; k < 3; ++k) dc.DrawRectangle(50 + 60 * k, 35, 40, 25);
      return wxSize(230, 80);
    };
    input.drawKeyTexts = [](HPDF_Doc, HPDF_Page page, HPDF_Font, const stKeyPicturePlacement& at) {
      return HPDF_Page_BeginText(page) == HPDF_OK &&
             HPDF_Page_TextOut(page, at.originX + at.scaleX * (at.dx + 50),
                               at.originY - at.scaleY * (at.dy + 30), "S0") == HPDF_OK &&
             HPDF_Page_EndText(page) == HPDF_OK;
    };
    return input;
  }

  stDiagramExportResult Export(const stDiagramInput& input, const wxString& path) {
    return ExportDiagramPdf(path, input, g_DocManage);
  }

  testsupport::TempDir work;
  testsupport::CMessageRecorder recorder;
};

TEST_F(DiagramExportTest, LcdStandardDrawsEveryBlockAndItsKeyTableInEachLanguage) {
  LcdProject(kRemoteLcdStandard, "QK37A0660", "44 LQFP");
  const stDiagramInput input = StepKeys(6);
  for (const char* language : {"1252", "936", "950"}) {
    state.App().currentLangSection = language;
    for (int brand : {0, 1}) {
      state.BrandFlag() = brand;
      const wxString pdf = work.File(wxString::Format("lcd_%s_%d.pdf", language, brand));
      ASSERT_EQ(Export(input, pdf).status, DiagramExportStatus::kWritten) << language;
      EXPECT_EQ(testsupport::PdfPageCount(pdf), 2) << language;
      EXPECT_TRUE(Has(testsupport::PdfInfo(pdf), "Page size:       1584 x 1386 pts"))
          << testsupport::PdfInfo(pdf);
      const std::string page1 = PdfText(pdf, 1, 1);
      const std::string page2 = PdfText(pdf, 2, 2);
      const wxString footer = GetLangText(brand ? "IDS_DRAWBY_OV" : "IDS_DRAWBY_LM");
      for (const std::string& page : {page1, page2})
        EXPECT_TRUE(Has(page, footer)) << language << brand << footer;
      if (brand) continue;
      // The chip: pin names and numbers, the key lines, the LCD lines, the driver, bias and crystal pins.
      for (const char* want : {"PC0/COM0", "PB4/C1", "PB2/VLCD", "44", "KEY0", "KEY2", "CM0", "CM3", "SG0",
                               "SG4", "REMDRV", "XT1", "XT2", "C1", "V2", "VLCD"})
        EXPECT_TRUE(Has(page1, want)) << language << ": " << want << "\n" << page1;
      EXPECT_FALSE(Has(page1, "SG5")) << "SEG2 is not wired: five SEG labels";
      // The backlight as the key page names it: the block's title and caption and the pin's label.
      EXPECT_EQ(Count(page1, GetLangText("IDS_BACK_LIGHT")), 3) << language << "\n" << page1;
      EXPECT_FALSE(Has(page1, "LED output")) << language;
      // The blocks: titles, the supply's, crystal's and LCD type's labels, the glass's lines.
      for (const wxString& want :
           {wxString("MCU"), wxString("IR Driver"), wxString("Key"), GetLangText("IDS_BACKLIGHT"),
            GetLangText("IDS_CRYSTALCIRCUIT"), GetLangText("IDS_LCDPANNEL"), wxString("VDD"),
            wxString("100nF"), wxString("32.768kHz"), wxString("C2 20pF"), wxString("S0"), wxString("COM3"),
            wxString("SEG4"), wxString("CM0(PC0)"), wxString("SG4(PD3)")})
        EXPECT_TRUE(Has(page1, want)) << language << ": " << want << "\n" << page1;
      // The key table: the header and one row a function, marked where the key triggers it.
      for (const wxString& want : {GetLangText("IDS_STATE"), GetLangText("IDS_SWITCH_OPEN"),
                                   GetLangText("IDS_DOUBLECLICK"), wxString("S2(") + GetLangText("IDS_MODE")})
        EXPECT_TRUE(Has(page2, want)) << language << ": " << want << "\n" << page2;
      EXPECT_TRUE(Has(page2, wxString::FromUTF8("\xE2\x88\x9A"))) << page2;
      // The font goes in as a subset; page 1 holds the chip, supply, driver, keys, LED, crystal,
      // glass and LCD-type pictures, page 2 none.
      const std::string fonts = testsupport::PdfFonts(pdf);
      EXPECT_TRUE(Has(fonts, "CID TrueType      Identity-H       yes yes yes")) << fonts;
      EXPECT_EQ(PdfImageCount(pdf, 1), 8) << language;
      EXPECT_EQ(PdfImageCount(pdf, 2), 0) << language;
      if (wxString(language) == "936") {
        EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 1, "diagram_lcd_standard_zh_p1"));
        EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 2, "diagram_lcd_standard_zh_p2"));
      }
    }
  }
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(DiagramExportTest, WithoutCrystalLedAndBiasCapacitorsTheirBlocksStayEmpty) {
  LcdProject(kRemoteLcdStandard, "QK37A0660", "44 LQFP");
  state.Doc().OtherSettings.SubOscillator = 0;
  state.Doc().OtherSettings.LcdRType = 1;
  stDiagramInput input = StepKeys(2);
  input.ledCheck = 0;  // the box clear: no LED block even with a pin chosen
  const wxString pdf = work.File("plain.pdf");
  ASSERT_EQ(Export(input, pdf).status, DiagramExportStatus::kWritten);
  const std::string page1 = PdfText(pdf, 1, 1);
  for (const wxString& absent : {GetLangText("IDS_BACK_LIGHT"), wxString("32.768kHz"), wxString("C1 20pF")})
    EXPECT_FALSE(Has(page1, absent)) << absent << "\n" << page1;
  EXPECT_FALSE(Has(page1, GetLangText("IDS_CRYSTALCIRCUIT")));
  EXPECT_EQ(PdfImageCount(pdf, 1), 5) << "chip, supply, driver, keys and glass";
  // An undecided box with a pin draws the LED, as the key page writes LED_IO then.
  input.ledCheck = 2;
  ASSERT_EQ(Export(input, pdf).status, DiagramExportStatus::kWritten);
  EXPECT_TRUE(Has(PdfText(pdf, 1, 1), GetLangText("IDS_BACK_LIGHT")));
}

TEST_F(DiagramExportTest, SixtyTableEntriesGoOnOverFurtherPagesEachWithHeaderAndFooter) {
  LcdProject(kRemoteLcdSimple, "QK37A0660", "32 QFN");
  state.BrandFlag() = 1;
  const wxString pdf = work.File("long.pdf");
  ASSERT_EQ(Export(StepKeys(60), pdf).status, DiagramExportStatus::kWritten);
  // 37 rows fit a page of 891 units: the table takes pages 2 and 3.
  ASSERT_EQ(testsupport::PdfPageCount(pdf), 3);
  EXPECT_TRUE(Has(testsupport::PdfInfo(pdf), "Page size:       1188 x 891 pts"));
  const std::string page2 = PdfText(pdf, 2, 2), page3 = PdfText(pdf, 3, 3);
  for (const std::string& page : {page2, page3}) {
    EXPECT_TRUE(Has(page, GetLangText("IDS_KEY_TYPE")));
    EXPECT_TRUE(Has(page, GetLangText("IDS_DRAWBY_OV")));
  }
  EXPECT_TRUE(Has(page2, "S18(")) << "row 37: the second function of key 18";
  EXPECT_FALSE(Has(page2, "S19("));
  EXPECT_TRUE(Has(page3, "S19(")) << page3;
  EXPECT_TRUE(Has(page3, "S29("));
  EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 3, "diagram_lcd_simple_p3"));
}

TEST_F(DiagramExportTest, TheTouchChipsLcdRemoteDrawsItsTouchKeys) {
  LcdProject(kRemoteLcdSimple, "QK37B0640", "32 QFN");
  state.Doc().SegMap = {{"COM0", "PC0"}, {"SEG0", "PC4"}, {"SEG1", "PB3"}};
  state.Doc().LcdComCount = 1;
  state.Doc().LcdSegCount = 2;
  state.Doc().OtherSettings.SubOscillator = 0;
  state.App().currentLangSection = "950";
  stDiagramInput input;
  input.ports.touch = true;
  input.ports.ports = input.touchNames = {"KEY1", "KEY2", "KEY5"};
  input.ports.touchKeys = 3;
  input.touchLabels = {"K1", "K2", "K5"};
  const wxString pdf = work.File("touch.pdf");
  ASSERT_EQ(Export(input, pdf).status, DiagramExportStatus::kWritten);
  const std::string page1 = PdfText(pdf, 1, 1);
  for (const char* want : {"PA0/KEY1", "K5", "CM0(PC0)", "SG1(PB3)"})
    EXPECT_TRUE(Has(page1, want)) << want << "\n" << page1;
  EXPECT_EQ(PdfImageCount(pdf, 1), 4) << "chip, supply, driver and glass: the touch keys are drawn as lines";
  EXPECT_TRUE(testsupport::RenderPdfPage(pdf, 1, "diagram_lcd_touch_tw"));
}

// An install file past the size the profile functions read: the diagram's
// labels (Config.ini) or an LCD remote's key functions (its KeyConfig.ini)
// would be missing. The export names the file once and draws nothing.
TEST_F(DiagramExportTest, AnInstallFileTooLargeToReadIsNamedAndNothingIsDrawn) {
  LcdProject(kRemoteLcdStandard, "QK37A0660", "44 LQFP");
  stDiagramInput input = StepKeys(4);
  const wxString pdf = work.File("kept.pdf");
  {
    wxFFile old(pdf, "w");
    old.Write("old");
  }
  testsupport::TempDir install;
  const wxString config = install.File("Config.ini");
  const wxString functions = install.File("KeyConfig.ini");
  ASSERT_TRUE(wxCopyFile(g_App.configFile, config));
  ASSERT_TRUE(wxCopyFile(
      platform::JoinPath(g_App.GetProtocolFolder(kRemoteLcdStandard), "Custom/KeyConfig.ini"), functions));
  input.functionList = functions;
  state.App().configFile = config;
  ASSERT_EQ(Export(input, pdf).status, DiagramExportStatus::kWritten);  // both as installed

  for (const wxString& file : {config, functions}) {
    SCOPED_TRACE(file.utf8_string());
    const std::uintmax_t size = std::filesystem::file_size(platform::ToFsPath(file));
    {
      wxFFile old(pdf, "w");
      old.Write("old");
    }
    // A tail of zeros past the limit (a sparse one: it takes no room).
    std::filesystem::resize_file(platform::ToFsPath(file),
                                 static_cast<std::uintmax_t>(platform::kMaxProfileFileBytes) + 2);
    recorder.boxes.clear();
    const stDiagramExportResult result = Export(input, pdf);
    ShowDiagramExportFailure(result, pdf, g_DocManage);
    EXPECT_EQ(result.status, DiagramExportStatus::kTooLargeFile);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              platform::FormatChecked(GetLangText("IDS_FILE_TOO_LARGE"), {platform::FormatArg(file)}));
    EXPECT_EQ(FileText(pdf), "old");
    std::filesystem::resize_file(platform::ToFsPath(file), size);
  }
  platform::TakeProfileNotes();  // the files refused were noted: nobody reports them here
}

TEST_F(DiagramExportTest, AFailedExportIsReportedAndLeavesTheChosenFileAsItWas) {
  LcdProject(kRemoteLcdStandard, "QK37A0660", "44 LQFP");
  const stDiagramInput input = StepKeys(4);
  const wxString pdf = work.File("kept.pdf");
  {
    wxFFile old(pdf, "w");
    old.Write("old");
  }
  auto exportAndReport = [&](const wxString& path) {
    const stDiagramExportResult result = Export(input, path);
    ShowDiagramExportFailure(result, path, g_DocManage);
    return result;
  };

  // A folder that does not exist.
  const wxString nowhere = work.File("no/such/folder/kept.pdf");
  EXPECT_EQ(exportAndReport(nowhere).status, DiagramExportStatus::kWriteFailed);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_TRUE(recorder.boxes[0].text.Contains(nowhere)) << recorder.boxes[0].text;

  // A damaged install: the font, then a block picture missing or unreadable.
  testsupport::TempDir damaged;
  const wxString installFolder = state.App().installFolder;
  state.App().installFolder = damaged.Path();
  recorder.boxes.clear();
  EXPECT_EQ(exportAndReport(pdf).status, DiagramExportStatus::kMissingFile);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_TRUE(recorder.boxes[0].text.Contains("simsun.ttf")) << recorder.boxes[0].text;
  state.App().installFolder = installFolder;

  const wxString images = state.App().imageFolder;
  for (const char* name : {"REMDRV_Diagram.png", "Power.png", "LED output.png",
                           "Crystal_oscillator_circuit.png", "LCD_Type.png"})
    ASSERT_TRUE(wxCopyFile(platform::JoinPath(images, name), damaged.File(name)));
  state.App().imageFolder = damaged.Path();
  for (const char* name : {"Power.png", "LCD_Type.png"}) {
    recorder.boxes.clear();
    ASSERT_TRUE(wxRenameFile(damaged.File(name), damaged.File("away.png")));
    EXPECT_EQ(exportAndReport(pdf).status, DiagramExportStatus::kMissingFile) << name;
    ASSERT_EQ(recorder.boxes.size(), 1u) << name;
    EXPECT_TRUE(recorder.boxes[0].text.Contains(name)) << recorder.boxes[0].text;
    // There but not a picture: the same.
    {
      wxFFile broken(damaged.File(name), "w");
      broken.Write("not a picture");
    }
    recorder.boxes.clear();
    EXPECT_EQ(exportAndReport(pdf).status, DiagramExportStatus::kMissingFile) << name;
    EXPECT_TRUE(recorder.boxes[0].text.Contains(name));
    ASSERT_TRUE(wxRenameFile(damaged.File("away.png"), damaged.File(name), true));
  }
  state.App().imageFolder = images;

  // No package of that name: the message names chip and package.
  state.Doc().PackageName = "45 LQFP";
  recorder.boxes.clear();
  EXPECT_EQ(exportAndReport(pdf).status, DiagramExportStatus::kNoPackage);
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_TRUE(recorder.boxes[0].text.Contains("QK37A0660") && recorder.boxes[0].text.Contains("45 LQFP"))
      << recorder.boxes[0].text;

  EXPECT_EQ(FileText(pdf), "old");
  EXPECT_EQ(FolderFiles(work.Path()), std::vector<wxString>{"kept.pdf"}) << "no private file left behind";
  // And once all is there, the file is replaced.
  state.Doc().PackageName = "44 LQFP";
  ASSERT_EQ(Export(input, pdf).status, DiagramExportStatus::kWritten);
  EXPECT_EQ(FileText(pdf).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(FolderFiles(work.Path()), std::vector<wxString>{"kept.pdf"});
#ifndef _WIN32
  // A new file gets the permissions the user's file mask gives, not those of a private temporary file.
  const wxString fresh = work.File("fresh.pdf");
  ASSERT_EQ(Export(input, fresh).status, DiagramExportStatus::kWritten);
  const mode_t mask = umask(0);
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(fresh.fn_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
#endif
}

TEST(PackageDrawing, BodyPinsEndSymbolsAndLinkedEnds) {
  wxBitmap reference(10, 10);
  wxMemoryDC dc(reference);
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  CMCUDraw dip;
  dip.Init(8, 0, font, true);
  ASSERT_EQ(dip.PinCount(), 16);
  // Two rows: 120 wide, 7 x 10 + 8 x 10 + 12 high; leads and pins 50 out on either side.
  EXPECT_EQ(dip.Layout(dc).GetSize(), wxSize(220, 162));
  const wxRect body = dip.Body();
  EXPECT_EQ(body.GetSize(), wxSize(120, 162));
  EXPECT_EQ(dip.Pin(0).side, diagram::kSideLeft);
  EXPECT_EQ(dip.Pin(0).rect, wxRect(body.x - 50, body.y + 6, 20, 10)) << "pin 1 at the top of the left side";
  EXPECT_EQ(dip.Pin(8).side, diagram::kSideRight);
  EXPECT_EQ(dip.Pin(8).rect, wxRect(body.GetRight() + 1 + 30, body.GetBottom() + 1 - 6 - 10, 20, 10))
      << "pin 9 at the bottom of the right side";
  for (int pin = 0; pin < dip.PinCount(); ++pin)
    EXPECT_TRUE(dip.Pin(pin).texts[3].text.empty()) << "no numbers";

  // A pin marked twice gets a linked end, one pin length and 4 beyond it, half a pitch up.
  bool linked = true;
  dip.SetPinKind(0, CMCUDraw::kBar, &linked, true);
  EXPECT_FALSE(linked);
  dip.SetPinKind(0, CMCUDraw::kArrow, &linked, true);
  EXPECT_TRUE(linked);
  ASSERT_TRUE(dip.Pin(0).linked);
  EXPECT_EQ(dip.Pin(0).kind, CMCUDraw::kBar);
  EXPECT_EQ(dip.Pin(0).linked->kind, CMCUDraw::kArrow);
  // Without use-linked the second mark replaces the first; an index at the count changes nothing.
  dip.SetPinKind(1, CMCUDraw::kBar, nullptr, false);
  dip.SetPinKind(1, CMCUDraw::kGround, &linked, false);
  EXPECT_FALSE(linked);
  EXPECT_EQ(dip.Pin(1).kind, CMCUDraw::kGround);
  EXPECT_FALSE(dip.Pin(1).linked);
  dip.SetPinKind(16, CMCUDraw::kBar, &linked, true);
  EXPECT_FALSE(linked);
  wxRect extent;
  const wxBitmap drawn = dip.Render(dc, extent);
  EXPECT_EQ(extent.GetSize(), wxSize(220 + 44, 162 + 4));
  EXPECT_EQ(dip.Pin(0).linked->rect, wxRect(dip.Pin(0).rect.x - 44, dip.Pin(0).rect.y - 10, 20, 10));
  EXPECT_EQ(drawn.GetSize(), extent.GetSize() + wxSize(5, 5));

  // Four sides, numbered counter-clockwise from the top of the left side.
  CMCUDraw quad;
  quad.Init(8, 4, font, false);
  quad.Layout(dc);
  EXPECT_EQ(quad.Body().GetSize(), wxSize(202, 282));
  const std::pair<int, diagram::PackageSide> sides[] = {
      {0, diagram::kSideLeft}, {8, diagram::kSideBottom}, {12, diagram::kSideRight}, {20, diagram::kSideTop}};
  for (const auto& [pin, side] : sides) EXPECT_EQ(quad.Pin(pin).side, side) << pin;
  EXPECT_EQ(quad.Pin(23).texts[3].text, "24");
  EXPECT_TRUE(quad.Pin(8).texts[3].IsVertical()) << "top and bottom texts run downward";

  // An empty text measures nothing.
  CTextInfo empty;
  wxRect measured(1, 2, 3, 4);
  EXPECT_FALSE(empty.Measure(dc, measured));
  EXPECT_EQ(measured, wxRect());
  empty.text = "PA0";
  EXPECT_TRUE(empty.Measure(dc, measured));
  EXPECT_GT(measured.width, 0);
}

TEST(DiagramInstall, TheBlockPicturesCarryOneMarkForEachListedLabel) {
  const wxString install = platform::JoinPath(OLV_SOURCE_DIR, "install");
  const wxString config = platform::JoinPath(install, "Config.ini");
  const std::pair<const char*, const char*> labelled[] = {
      {"Power.png", "Power"},
      {"Crystal_oscillator_circuit.png", "Crystal_oscillator_circuit"},
      {"LCD_Type.png", "LCD_Type"}};
  for (const auto& [file, section] : labelled) {
    CDiagramImage picture;
    ASSERT_TRUE(picture.LoadPremultiplied(platform::JoinPath(platform::JoinPath(install, "Images"), file)))
        << file;
    const std::vector<diagram::stMark> marks = diagram::CollectMarks(picture.Image());
    const std::vector<diagram::stFillPoint> labels = diagram::ReadFillPoints(config, section);
    ASSERT_FALSE(labels.empty()) << section;
    EXPECT_EQ(marks.size(), labels.size()) << file;
    for (const diagram::stFillPoint& label : labels) {
      EXPECT_NE(diagram::FindMark(marks, label.colour), nullptr) << file << ": " << label.text;
      EXPECT_TRUE(label.anchor == 2 || label.anchor == 5) << file << ": " << label.text;
    }
  }
  for (const char* file : {"REMDRV_Diagram.png", "REM_Diagram.png", "LED output.png"}) {
    CDiagramImage picture;
    ASSERT_TRUE(picture.LoadPremultiplied(platform::JoinPath(platform::JoinPath(install, "Images"), file)))
        << file;
    EXPECT_TRUE(diagram::CollectMarks(picture.Image()).empty()) << file;
  }
  // The font of a language: the Traditional Chinese one for 950 only.
  EXPECT_TRUE(CDlgDiagram::FontFile("/p", "950").EndsWith("ttfFont/kaiu.ttf"));
  for (const char* other : {"936", "1252", "Chinese"})
    EXPECT_TRUE(CDlgDiagram::FontFile("/p", other).EndsWith("ttfFont/simsun.ttf")) << other;
}

}  // namespace
