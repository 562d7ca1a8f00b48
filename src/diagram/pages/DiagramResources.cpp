/*
 * Keeps decoded block pictures in a process-wide map guarded by one mutex, and starts PDF
 * documents with the page font; both can run on worker threads through std::async. A file counts
 * as unchanged only while its path, size and write time match its stamp. CDiagramPreparation
 * starts this work early. TakeStartedPdf hands over the prepared document once, and
 * CachedDiagramPicture serves kept pictures or decodes them on demand.
 */
#include "diagram/pages/DiagramResources.h"

#include "diagram/pages/DiagramImage.h"
#include "platform/TextFile.h"

#include <chrono>
#include <map>
#include <mutex>

namespace diagram {

namespace {

struct stCachedPicture {
  stFileStamp stamp;
  std::shared_ptr<const stRgbaImage> image;
};

// The pictures decoded so far; the UI thread and the decoding beside it reach them.
std::mutex g_picturesLock;
std::map<wxString, stCachedPicture>& Pictures() {
  // A function-local static, built on first use from whichever thread gets there first.
  static std::map<wxString, stCachedPicture> pictures;
  return pictures;
}

// The picture kept for the file as stamped; null when none is.
std::shared_ptr<const stRgbaImage> KeptPicture(const stFileStamp& stamp) {
  const std::lock_guard<std::mutex> lock(g_picturesLock);
  const auto found = Pictures().find(stamp.path);
  // A kept picture is returned only while its stamp still matches, so a file changed on disk is
  // decoded again.
  return found != Pictures().end() && found->second.stamp == stamp ? found->second.image : nullptr;
}

std::shared_ptr<const stRgbaImage> DecodeAndKeep(const stFileStamp& stamp) {
  CDiagramImage decoded;
  // Decoding runs outside the lock. If two threads decode the same file, the later store replaces
  // the earlier one, and both callers get a usable image.
  if (!stamp.exists || !decoded.LoadPremultiplied(stamp.path)) return nullptr;
  auto image = std::make_shared<const stRgbaImage>(std::move(decoded.Image()));
  const std::lock_guard<std::mutex> lock(g_picturesLock);
  Pictures()[stamp.path] = {stamp, image};
  return image;
}

bool Running(const std::future<void>& task) {
  // A zero wait only polls. An empty future counts as not running.
  return task.valid() && task.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

}  // namespace

void stPdfDocDeleter::operator()(HPDF_Doc doc) const { HPDF_Free(doc); }

stStartedPdf StartPdf(const wxString& fontFile) {
  stStartedPdf started;
  started.doc.reset(HPDF_New(nullptr, nullptr));
  if (!started.doc) return started;
  started.canvas = CPdfCanvas(started.doc.get());
  started.canvas.Start(fontFile);
  return started;
}

bool stFileStamp::operator==(const stFileStamp& other) const {
  // Both stamps must exist, so two stamps of missing files never compare equal and nothing is
  // served for a missing file.
  return exists && other.exists && path == other.path && size == other.size && time == other.time;
}

stFileStamp StampOf(const wxString& path) {
  stFileStamp stamp;
  stamp.path = path;
  std::error_code error;
  const std::filesystem::path file = platform::ToFsPath(path);
  stamp.size = std::filesystem::file_size(file, error);
  // A file whose size cannot be read stays marked as not existing.
  if (error) return stamp;
  stamp.time = std::filesystem::last_write_time(file, error);
  stamp.exists = !error;
  return stamp;
}

CDiagramPreparation::~CDiagramPreparation() {
  // Waits for both tasks, so neither outlives the object holding their futures.
  if (m_pictures.valid()) m_pictures.wait();
  if (m_pdf.valid()) m_pdf.wait();
}

void CDiagramPreparation::Prepare(const wxString& fontFile, const std::vector<wxString>& pictures) {
  PrepareStartedPdf(fontFile);
  // No new decoding run starts while one is still going. Pictures that run does not cover are
  // decoded when first requested.
  if (Running(m_pictures)) return;
  m_pictures = std::async(std::launch::async, [pictures] {
    for (const wxString& path : pictures) {
      const stFileStamp stamp = StampOf(path);
      if (stamp.exists && !KeptPicture(stamp)) DecodeAndKeep(stamp);
    }
  });
}

void CDiagramPreparation::PrepareStartedPdf(const wxString& fontFile) {
  const stFileStamp font = StampOf(fontFile);
  // Nothing starts for a missing font, or when a document for the same font stamp is already
  // pending or ready.
  if (!font.exists || (m_pdf.valid() && m_font == font)) return;
  if (m_pdf.valid()) m_pdf.wait();  // a document for another font goes
  m_font = font;
  m_pdf = std::async(std::launch::async, [fontFile] { return StartPdf(fontFile); });
}

stStartedPdf CDiagramPreparation::TakeStartedPdf(const wxString& fontFile) {
  stStartedPdf started;
  if (m_pdf.valid() && m_font == StampOf(fontFile)) {
    // get() empties m_pdf, so the next Prepare starts a fresh document.
    started = m_pdf.get();
  } else {
    // A document started for a changed font is waited for and dropped, and a new one is started
    // here synchronously.
    if (m_pdf.valid()) m_pdf.wait();
    m_pdf = std::future<stStartedPdf>();
    started = StartPdf(fontFile);
  }
  return started;
}

std::shared_ptr<const stRgbaImage> CachedDiagramPicture(const wxString& path) {
  const stFileStamp stamp = StampOf(path);
  if (std::shared_ptr<const stRgbaImage> kept = KeptPicture(stamp)) return kept;
  return DecodeAndKeep(stamp);
}

}  // namespace diagram
