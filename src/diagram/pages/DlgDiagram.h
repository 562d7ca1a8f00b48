// The circuit-diagram PDF of a remote: page 1 with the MCU and its supply,
// the IR driver, the keys, the LED (backlight) output, the footer and, for
// the LCD remotes, the crystal and the LCD panel; for the LCD remotes the
// key table on page 2 (and further pages when it is longer).
//
// The key set-up fills one record (stDiagramInput) and the export reads the
// rest from the project document. The drawing works in memory; the finished
// document is written to a private file beside the chosen one and moved over
// it, so a failed export leaves the chosen file as it was. A missing font or
// picture (a damaged install) fails the export: there is never a PDF without
// its texts or a block.
#pragma once

#include "core/InstallFault.h"
#include "diagram/BlockGeometry.h"
#include "diagram/ChipPins.h"
#include "diagram/DiagramPage.h"
#include "diagram/KeyTable.h"
#include "diagram/PdfCanvas.h"

#include <hpdf.h>
#include <wx/dc.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class CDocManage;
class CPackage;
namespace diagram {
class CDiagramPreparation;
}

// Where the key set-up's texts go: PDF x = originX + scaleX * X and PDF y =
// originY - scaleY * Y for a pixel (X, Y) of its key picture, which was
// drawn offset by (dx, dy).
struct stKeyPicturePlacement {
  float originX = 0, originY = 0;
  int dx = 0, dy = 0;
  float scaleX = 1, scaleY = 1;
};

// What the key set-up hands the circuit diagram.
struct stDiagramInput {
  diagram::stKeyPorts ports;         // the keypad (touch, matrix or step), its lines and counts
  std::vector<wxString> keyRecords;  // the key list, one record a key
  wxString functionList;             // the install file of the keys' functions (LCD remotes), or empty
  int ledCheck = 0;                  // the LED (backlight) box: 0 clear, 1 ticked, 2 undecided
  wxString ledPin;
  bool remdrv = true;                // the IR driver through REMDRV
  wxString irOutputPin;              // LCD_Standard's IR output pin
  bool hold = false;                 // the hold option
  bool twoKeys = false;              // the two-key option
  std::vector<wxString> touchNames;  // per touch key in use
  std::vector<wxString> touchLabels;
  // Draws the key diagram into dc (on white); returns the right and bottom
  // of what it drew.
  std::function<wxSize(wxDC& dc)> drawKeyPicture;
  // Writes the key diagram's texts over its picture.
  std::function<bool(HPDF_Doc, HPDF_Page, HPDF_Font, const stKeyPicturePlacement&)> drawKeyTexts;
  // What was readied beside the UI thread for the export (PrepareDiagramExport);
  // null: the export makes it all itself.
  diagram::CDiagramPreparation* preparation = nullptr;

  // The LED block and label: the box not clear and a pin chosen.
  bool LedShown() const { return ledCheck != 0 && !ledPin.empty(); }
};

// kTooLargeFile: an install file larger than the profile functions read, or
// whose text they cannot read, so that what the diagram takes from it would
// be missing; kInstallFault: labels of Config.ini the diagram cannot use.
enum class DiagramExportStatus {
  kWritten,
  kNoPackage,
  kMissingFile,
  kTooLargeFile,
  kInstallFault,
  kDrawFailed,
  kWriteFailed
};

struct stDiagramExportResult {
  DiagramExportStatus status = DiagramExportStatus::kWritten;
  wxString file;         // the missing, damaged or too large install file
  stInstallFault fault;  // kInstallFault
};

// Shows the result's message (nothing for kWritten).
void ShowDiagramExportFailure(const stDiagramExportResult& result, const wxString& path,
                              const CDocManage& doc);

// The export: the state of one run through the pages' blocks.
class CDlgDiagram {
 public:
  CDlgDiagram(const stDiagramInput& input, const CDocManage& doc);

  stDiagramExportResult ExportPdf(const wxString& path);

  // The font file of a language section: "ttfFont/kaiu.ttf" for 950, else
  // "ttfFont/simsun.ttf", in the program's folder.
  static wxString FontFile(const wxString& installFolder, const wxString& languageSection);
  // The block pictures of the install's Images folder, and a picture's path.
  static constexpr const char* kBlockPictures[] = {"REMDRV_Diagram.png",
                                                   "REM_Diagram.png",
                                                   "Power.png",
                                                   "LED output.png",
                                                   "Crystal_oscillator_circuit.png",
                                                   "LCD_Type.png"};
  static wxString ImagePath(const wxString& name);

 private:
  const CPackage* LoadProjectPackage(wxString& chipFile) const;
  // The install files the export reads: the first one missing, else empty.
  wxString MissingInstallFile() const;
  // Those of them read as INI files: the first one too large to be read, else empty.
  wxString TooLargeInstallFile() const;
  // The first fault of the labels of the block pictures the diagram draws.
  stInstallFault LabelFault() const;
  bool DrawPages();
  bool DrawTitle(const diagram::stPdfRect& region, const wxString& title);
  bool DrawPicture(const wxString& name, const diagram::stPdfRect& region, int num, int den,
                   diagram::stPlacedPicture& placed);
  bool DrawLabelledPicture(const wxString& name, const wxString& section, const diagram::stPdfRect& area);

  bool DrawMcuBlock(const diagram::stPdfRect& region);
  bool DrawIrDriverBlock(const diagram::stPdfRect& region);
  bool DrawKeyBlock(const diagram::stPdfRect& region);
  bool DrawLedBlock(const diagram::stPdfRect& region);
  bool DrawCrystalBlock(const diagram::stPdfRect& region);
  bool DrawLcdPanelBlock(const diagram::stPdfRect& region);
  wxString FooterText() const;

  // The key diagram centred (shrunk to fit) in a bitmap of the size; records
  // the offsets and scales.
  wxBitmap RenderKeyDiagram(int width, int height);
  wxSize KeyPictureSize() const;
  wxBitmap RenderLcdGlass(int width, int height, int glassWidth) const;

  const stDiagramInput& m_input;
  const CDocManage& m_doc;
  diagram::stDiagramKind m_kind;
  diagram::stPageSize m_size;
  const CPackage* m_package = nullptr;
  diagram::stPackageSides m_sides;
  diagram::stFunctionPins m_functions;
  std::vector<diagram::stPinMark> m_marks;
  diagram::CPdfCanvas* m_canvas = nullptr;
  wxString m_failedFile;  // a picture that could not be read
  int m_keyOffsetX = 0, m_keyOffsetY = 0;
  float m_keyScaleX = 1, m_keyScaleY = 1;
};

// Begins beside the UI thread what the next export takes from the install:
// its document with the font of the current language, and the block pictures.
void PrepareDiagramExport(diagram::CDiagramPreparation& preparation);

// Exports the diagram of the input and the document to path.
stDiagramExportResult ExportDiagramPdf(const wxString& path, const stDiagramInput& input,
                                       const CDocManage& doc);
