// What every circuit-diagram export takes from the install and none changes,
// made ready beside the UI thread so that an export, the first of a run as
// well, finds it done: a PDF document started with the page font (libharu
// builds the font's glyph map anew for each document, the largest single step
// of an export), and the block pictures, decoded once a run.
//
// Both are kept by file and its size and time, so a file replaced on disk is
// read again; what cannot be read is not kept, and the export reports it.
#pragma once

#include "diagram/LabelledPicture.h"
#include "diagram/PdfCanvas.h"

#include <hpdf.h>
#include <wx/string.h>

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <type_traits>
#include <vector>

namespace diagram {

struct stPdfDocDeleter {
  void operator()(HPDF_Doc doc) const;
};
using PdfDocPtr = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, stPdfDocDeleter>;

// A new document started with the font (CPdfCanvas::Start): no document when
// libharu could not make one; a failed canvas when the font did not load.
struct stStartedPdf {
  PdfDocPtr doc;
  CPdfCanvas canvas{nullptr};
};
stStartedPdf StartPdf(const wxString& fontFile);

// A file as it is on disk: the same path, size and time count as the same file.
struct stFileStamp {
  wxString path;
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time;

  bool operator==(const stFileStamp& other) const;
};
stFileStamp StampOf(const wxString& path);

// The work begun beside the UI thread for the next export. Its owner keeps it
// while exports may come; going, it waits for what it has begun.
class CDiagramPreparation {
 public:
  CDiagramPreparation() = default;
  ~CDiagramPreparation();
  CDiagramPreparation(const CDiagramPreparation&) = delete;
  CDiagramPreparation& operator=(const CDiagramPreparation&) = delete;

  // Begins a document with the font (unless one is ready or on its way) and
  // the decoding of the pictures not kept yet.
  void Prepare(const wxString& fontFile, const std::vector<wxString>& pictures);
  // The document begun for the font as it is on disk now (waiting for it to be
  // done), else one started here.
  stStartedPdf TakeStartedPdf(const wxString& fontFile);

 private:
  void PrepareStartedPdf(const wxString& fontFile);

  stFileStamp m_font;
  std::future<stStartedPdf> m_pdf;
  std::future<void> m_pictures;
};

// The block picture of the file, premultiplied, decoded on the first request
// for the file as it is on disk (and kept for the run); null when it cannot
// be read.
std::shared_ptr<const stRgbaImage> CachedDiagramPicture(const wxString& path);

}  // namespace diagram
