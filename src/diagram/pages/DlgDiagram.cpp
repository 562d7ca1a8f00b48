/*
 * Exports the circuit diagram as a PDF. ExportPdf checks the package and install files, takes a
 * started document, and computes function pins and chip marks into the members the block drawers
 * read. It then draws the pages and saves them over the target path. m_canvas points at the local
 * document's canvas only while the pages are drawn. The free functions prepare the font and
 * pictures ahead, run one export and turn its result into a message.
 */
#include "diagram/pages/DlgDiagram.h"

#include "core/AppContext.h"
#include "core/ChipDefinition.h"
#include "core/DocManage.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "core/ReadLimits.h"
#include "diagram/LabelledPicture.h"
#include "diagram/DriverCircuits.h"
#include "diagram/pages/DiagramResources.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <wx/filename.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a result; file stays empty unless the status names one.
stDiagramExportResult Result(DiagramExportStatus status, const wxString& file = wxString()) {
  return {status, file};
}

// The document's bytes, from libharu's memory stream.
bool DocumentBytes(HPDF_Doc doc, std::string& bytes) {
  // The document is saved into libharu's memory stream and then read out in chunks.
  if (HPDF_SaveToStream(doc) != HPDF_OK) {
    HPDF_ResetError(doc);
    return false;
  }
  bytes.resize(HPDF_GetStreamSize(doc));
  std::size_t read = 0;
  while (read < bytes.size()) {
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size() - read);
    const HPDF_STATUS status = HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(&bytes[read]), &size);
    read += size;
    // A zero-length read or the end-of-stream status ends the loop. The final size check decides
    // whether everything arrived.
    if (status == HPDF_STREAM_EOF || size == 0) break;
    if (status != HPDF_OK) {
      HPDF_ResetError(doc);
      return false;
    }
  }
  HPDF_ResetError(doc);  // the end of the stream is reported as an error
  // A short read leaves bytes unfilled, so anything less than the stream size counts as failure.
  return read == bytes.size();
}

// Writes the document to a private file beside path and renames it over path
// (keeping an existing file's permissions): path holds the earlier file or the
// whole new one at every moment, and a file that a killed export left beside
// it is removed.
bool SaveOver(HPDF_Doc doc, const wxString& path) {
  std::string bytes;
  return DocumentBytes(doc, bytes) && platform::WriteFileAtomically(path, bytes);
}

}  // namespace

CDlgDiagram::CDlgDiagram(const stDiagramInput& input, const CDocManage& doc) : m_input(input), m_doc(doc) {}

wxString CDlgDiagram::FontFile(const wxString& installFolder, const wxString& languageSection) {
  // A language section that parses to 950 picks kaiu.ttf, any other picks simsun.ttf; both are in
  // the ttfFont folder.
  const char* file = ParseNumber(languageSection) == 950 ? "kaiu.ttf" : "simsun.ttf";
  return platform::JoinPath(platform::JoinPath(installFolder, "ttfFont"), file);
}

wxString CDlgDiagram::ImagePath(const wxString& name) { return platform::JoinPath(g_App.imageFolder, name); }

const CPackage* CDlgDiagram::LoadProjectPackage(wxString& chipFile) const {
  const wxString mcu = m_doc.GetMcuName();
  // The chip file is looked up without regard to case in the remote type's IC folder. chipFile is
  // set even when nothing is found, so the caller can name it.
  chipFile = platform::FindPathNoCase(platform::JoinPath(g_App.GetIcFolder(m_doc.RemoteType), mcu + ".afg"));
  if (mcu.empty() || !wxFileName::FileExists(chipFile)) return nullptr;
  CChipInfo* chip = nullptr;
  // Any failure gives null, which ExportPdf reports as no package.
  if (!g_ChipList.GetChip(FrameworkKindOf(m_doc.RemoteType), mcu, chip, chipFile) || !chip) return nullptr;
  return chip->FindPackage(m_doc.GetPackageName());
}

wxString CDlgDiagram::MissingInstallFile() const {
  // Lists the files the drawing will open, and returns the first one that is missing; an empty
  // string means all of them exist.
  std::vector<wxString> files = {FontFile(g_App.installFolder, g_App.currentLangSection), g_App.configFile,
                                 ImagePath(diagram::IrDriverPicture(m_input.remdrv)), ImagePath("Power.png")};
  // The LED, crystal and LCD type pictures are only required when the project's settings call for
  // them.
  if (m_input.LedShown()) files.push_back(ImagePath(diagram::LedOutputPicture()));
  if (m_kind.IsLcd() && m_doc.OtherSettings.SubOscillator == 1)
    files.push_back(ImagePath("Crystal_oscillator_circuit.png"));
  if (IsLcdStandardRemote(m_kind.lcdMode) && !m_doc.OtherSettings.LcdRType)
    files.push_back(ImagePath("LCD_Type.png"));
  for (const wxString& file : files)
    if (!wxFileName::FileExists(file)) return file;
  return wxString();
}

wxString CDlgDiagram::TooLargeInstallFile() const {
  // A profile fault in the config file, or a function list too large to read, stops the export
  // before anything is drawn.
  if (platform::CheckProfileFile(g_App.configFile) != platform::ProfileFileFault::kNone)
    return g_App.configFile;
  if (!m_input.functionList.empty() && platform::IsProfileFileTooLarge(m_input.functionList))
    return m_input.functionList;
  return wxString();
}

stInstallFault CDlgDiagram::LabelFault() const {
  // Power.png is always checked; the crystal and LCD type pictures are checked under the same
  // settings as in MissingInstallFile.
  std::vector<const char*> pictures = {"Power.png"};
  if (m_kind.IsLcd() && m_doc.OtherSettings.SubOscillator == 1)
    pictures.push_back("Crystal_oscillator_circuit.png");
  if (IsLcdStandardRemote(m_kind.lcdMode) && !m_doc.OtherSettings.LcdRType)
    pictures.push_back("LCD_Type.png");
  for (const char* name : pictures) {
    const std::shared_ptr<const diagram::stRgbaImage> picture =
        diagram::CachedDiagramPicture(ImagePath(name));
    if (!picture) continue;  // the drawing names it
    // Labels are checked in the config section named after the file without its extension, and the
    // first fault found is returned.
    const stInstallFault fault =
        diagram::CheckLabels(g_App.configFile, wxFileName(name).GetName(), name, *picture);
    if (fault.IsFault()) return fault;
  }
  return {};
}

stDiagramExportResult CDlgDiagram::ExportPdf(const wxString& path) {
  // The kind and page size are set first, since the install checks and every block read m_kind and
  // m_size.
  m_kind = diagram::MakeDiagramKind(m_doc.RemoteType, m_input.ports.matrix ? 1 : 0, m_doc.GetMcuName(),
                                    m_doc.GetPackageName());
  m_size = diagram::DiagramPageSize(m_kind);
  wxString chipFile;
  m_package = LoadProjectPackage(chipFile);
  if (!m_package) return Result(DiagramExportStatus::kNoPackage, chipFile);
  if (const wxString missing = MissingInstallFile(); !missing.empty())
    return Result(DiagramExportStatus::kMissingFile, missing);
  // Its labels or the keys' functions would be missing: nothing is drawn from half of it.
  if (const wxString tooLarge = TooLargeInstallFile(); !tooLarge.empty())
    return Result(DiagramExportStatus::kTooLargeFile, tooLarge);
  if (stInstallFault fault = LabelFault(); fault.IsFault()) {
    stDiagramExportResult result = Result(DiagramExportStatus::kInstallFault, fault.file);
    result.fault = fault;
    return result;
  }

  const wxString font = FontFile(g_App.installFolder, g_App.currentLangSection);
  // The document is taken only after every check has passed, so an export that stops early leaves
  // the prepared document for the next one.
  diagram::stStartedPdf pdf =
      m_input.preparation ? m_input.preparation->TakeStartedPdf(font) : diagram::StartPdf(font);
  // Having no document at all is a draw failure. A canvas that failed to start is reported as the
  // font file missing.
  if (!pdf.doc) return Result(DiagramExportStatus::kDrawFailed);
  if (!pdf.canvas.Ok()) return Result(DiagramExportStatus::kMissingFile, font);
  // m_canvas points into pdf, a local variable, and is cleared after drawing so that no member
  // refers to it past this call.
  m_canvas = &pdf.canvas;

  m_sides = {m_package->leftSidePins, m_package->topSidePins};
  diagram::stFunctionPinInput pins;
  pins.lcdMode = m_kind.lcdMode;
  pins.mcu = m_doc.GetMcuName();
  pins.lcdPins = m_doc.SegMap;
  pins.comCount = m_doc.LcdComCount;
  pins.segCount = m_doc.LcdSegCount;
  pins.irOutputPin = m_input.irOutputPin;
  pins.lcdRType = m_doc.OtherSettings.LcdRType != 0;
  pins.crystal = m_doc.OtherSettings.SubOscillator == 1;
  pins.ledOn = m_input.LedShown();
  pins.ledPin = m_input.ledPin;
  // Function pins and chip marks are computed once here, and the MCU and LCD blocks read them.
  m_functions = diagram::FindFunctionPins(*m_package, pins);
  m_marks = diagram::PlanChipMarks(*m_package, m_input.remdrv,
                                   diagram::KeyPinLabels(*m_package, m_input.ports), m_functions);

  const bool drawn = DrawPages();
  m_canvas = nullptr;
  // A picture that could not be read is reported in place of the general draw failure it caused.
  if (!m_failedFile.empty()) return Result(DiagramExportStatus::kMissingFile, m_failedFile);
  if (!drawn) return Result(DiagramExportStatus::kDrawFailed);
  if (!SaveOver(pdf.doc.get(), path)) return Result(DiagramExportStatus::kWriteFailed);
  return Result(DiagramExportStatus::kWritten);
}

bool CDlgDiagram::DrawPages() {
  diagram::CPdfCanvas& canvas = *m_canvas;
  const int w = m_size.width, h = m_size.height;
  const diagram::stDiagramRegions regions = diagram::DiagramRegions(m_kind, w, h);
  // The first page gets its dividers, the MCU, IR driver and key blocks, the LED block when shown,
  // and the footer. The first failure stops the rest.
  if (!canvas.AddPage(w, h) || !canvas.StrokeLines(diagram::DiagramDividers(m_kind, w, h), 1) ||
      !DrawMcuBlock(regions.mcu) || !DrawIrDriverBlock(regions.irDriver) || !DrawKeyBlock(regions.keys) ||
      (m_input.LedShown() && !DrawLedBlock(regions.led)) || !diagram::DrawFooter(canvas, FooterText()))
    return false;
  // A non-LCD project has only that page.
  if (!m_kind.IsLcd()) return canvas.Ok();
  // LCD projects add the crystal block when the sub-oscillator is on, then the panel block, then
  // the key table pages with the same footer.
  if (m_doc.OtherSettings.SubOscillator == 1 && !DrawCrystalBlock(regions.crystal)) return false;
  if (!DrawLcdPanelBlock(regions.lcdPanel)) return false;
  const std::vector<diagram::stKeyTableRow> rows =
      diagram::BuildKeyTableRows(m_input.keyRecords, m_input.hold, m_input.twoKeys);
  return diagram::DrawKeyTablePages(canvas, rows, m_size, FooterText());
}

wxString CDlgDiagram::FooterText() const {
  // g_BrandFlag chooses between the two footer texts.
  return GetLangText(g_BrandFlag ? "IDS_DRAWBY_OV" : "IDS_DRAWBY_LM");
}

void PrepareDiagramExport(diagram::CDiagramPreparation& preparation) {
  std::vector<wxString> pictures;
  // Each name in kBlockPictures is resolved in the image folder so it can be decoded ahead of
  // time.
  for (const char* name : CDlgDiagram::kBlockPictures) pictures.push_back(CDlgDiagram::ImagePath(name));
  preparation.Prepare(CDlgDiagram::FontFile(g_App.installFolder, g_App.currentLangSection), pictures);
}

stDiagramExportResult ExportDiagramPdf(const wxString& path, const stDiagramInput& input,
                                       const CDocManage& doc) {
  // A fresh CDlgDiagram is made for each export, so no member state carries over between exports.
  CDlgDiagram diagram(input, doc);
  return diagram.ExportPdf(path);
}

void ShowDiagramExportFailure(const stDiagramExportResult& result, const wxString& path,
                              const CDocManage& doc) {
  switch (result.status) {
    // kWritten shows nothing. Each failure maps to one message, and any status not listed falls to
    // the general export failure, which names path.
    case DiagramExportStatus::kWritten: return;
    case DiagramExportStatus::kNoPackage:
      LangMessageBox("", kNoticeOk, "IDS_DIAGRAM_NO_PACKAGE", doc.GetMcuName(), doc.GetPackageName());
      return;
    case DiagramExportStatus::kMissingFile:
      LangMessageBox("", kNoticeOk, "IDS_DIAGRAM_FILE_MISSING", result.file);
      return;
    case DiagramExportStatus::kTooLargeFile: {
      // The file is checked again for the message. When that gives no key, the general too-large
      // text is used.
      const wxString key = readlimits::UnreadFileKey(platform::CheckProfileFile(result.file));
      LangMessageBox("", kNoticeOk, key.empty() ? wxString("IDS_FILE_TOO_LARGE") : key, result.file);
      return;
    }
    case DiagramExportStatus::kInstallFault: ReportInstallFault(result.fault); return;
    default: LangMessageBox("", kNoticeOk, "IDS_DIAGRAM_EXPORT_FAILED", path); return;
  }
}
