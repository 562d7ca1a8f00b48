/*
 * Keeps each profile file's parsed document in one process-wide map keyed by native path, guarded
 * by the cache's mutex, which callers of Store and Load hold. Load returns a batched entry as it
 * stands; otherwise it stats the file and reuses the cached document when the stamp matches, or
 * reads, parses and stores it again. Store makes room by evicting the least recently used
 * unbatched entry. Notes about unreadable or too-large files and replaced characters collect in
 * the cache without duplicates until they are taken.
 */
#include "platform/ProfileCache.h"

#include "platform/WindowsApi.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>

#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace platform::profile {
namespace {

// Once the map holds this many entries, Store drops the least recently used unbatched one; if
// every entry is batched, none is dropped and the map grows past this size.
constexpr std::size_t kMaxCachedFiles = 32;

std::atomic<std::uint64_t> g_readCount{0};

// A linear search for an equal note keeps each distinct note once, however often reads repeat it;
// callers hold cache.mutex.
void AddNote(Cache& cache, stProfileNote note) {
  const auto same = [&](const stProfileNote& other) {
    return other.file == note.file && other.section == note.section && other.key == note.key &&
           other.unreadable == note.unreadable;
  };
  if (std::none_of(cache.notes.begin(), cache.notes.end(), same)) cache.notes.push_back(std::move(note));
}

// Notes the section and key of each line of a file just read whose
// characters were replaced; lines no read takes (comments, lines before the
// first section) are left out.
void NoteReplacedLines(Cache& cache, const wxString& file, const Document& doc) {
  for (const std::size_t line : doc.replacedLines) {
    const auto section = std::find_if(doc.sections.rbegin(), doc.sections.rend(),
                                      [line](const Section& s) { return s.header <= line; });
    if (section == doc.sections.rend()) continue;
    wxString key;
    // Only key and header lines are noted; a header line gives its section with an empty key.
    const LineKind kind = Classify(doc.lines[line].text, &key);
    if (kind == LineKind::Key || kind == LineKind::Section)
      AddNote(cache, {file, section->name, kind == LineKind::Key ? key : wxString()});
  }
}

// The code page 8-bit text of the file is read in.
int CodePageOf(const fs::path& path) {
  // Load calls this while holding cache.mutex, so this lock is taken inside the cache lock, in the
  // order the cache header requires.
  FileCodePages& codePages = TheFileCodePages();
  std::lock_guard<std::mutex> lock(codePages.mutex);
  const auto found = codePages.byPath.find(path.native());
  return found != codePages.byPath.end() ? found->second : EightBitCodePage();
}

// The document of a file, or nullptr (state Error, the file noted) when its
// text could not be read.
const Document* Readable(Cache& cache, const wxString& file, const Document& doc, FileState& state) {
  if (doc.encoding != TextEncoding::Unreadable) return &doc;
  AddNote(cache, {file, wxString(), wxString(), true});
  state = FileState::Error;
  return nullptr;
}

}  // namespace

// Windows gives 100 ns ticks and leaves inode and device at 0. POSIX gives nanoseconds plus device
// and inode, so a file replaced by rename shows a new stamp even with the same time and size. A
// directory, or on POSIX anything that is not a regular file, is Error rather than Missing.
FileState StatFile(const fs::path& path, Stamp& stamp) {
#ifdef _WIN32
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD err = GetLastError();
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? FileState::Missing : FileState::Error;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileState::Error;
  stamp = Stamp{};
  // The two 32-bit halves form one tick count; e.g. high 1 and low 2 give 4294967298.
  stamp.mtime =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                data.ftLastWriteTime.dwLowDateTime);
  stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Error;
  }
  if (!S_ISREG(st.st_mode)) return FileState::Error;
#ifdef __APPLE__
  const struct timespec& mtime = st.st_mtimespec;
#else
  const struct timespec& mtime = st.st_mtim;
#endif
  stamp.mtime = static_cast<std::int64_t>(mtime.tv_sec) * 1000000000 + mtime.tv_nsec;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
#endif
  return FileState::Present;
}

Cache& TheCache() {
  static Cache cache;
  return cache;
}

FileCodePages& TheFileCodePages() {
  static FileCodePages codePages;
  return codePages;
}

// Batched entries are kept, because their writes exist only in the cached document.
void ForgetCached(const std::vector<fs::path::string_type>& paths) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  for (const auto& path : paths) {
    const auto found = cache.entries.find(path);
    if (found != cache.entries.end() && !found->second.batched) cache.entries.erase(found);
  }
}

// An existing entry is overwritten in place and keeps its batched and dirty flags. The returned
// reference stays valid until that entry is erased.
const Document& Store(Cache& cache, const fs::path& path, const Stamp& stamp, Document doc) {
  auto it = cache.entries.find(path.native());
  if (it == cache.entries.end()) {
    if (cache.entries.size() >= kMaxCachedFiles) {
      // Batched files are never dropped: their writes live only here.
      const auto oldest =
          std::min_element(cache.entries.begin(), cache.entries.end(), [](const auto& a, const auto& b) {
            // Unbatched entries order before batched ones and then by last use, so the minimum is
            // the least recently used unbatched entry; it is batched only when all entries are.
            if (a.second.batched != b.second.batched) return !a.second.batched;
            return a.second.lastUse < b.second.lastUse;
          });
      if (!oldest->second.batched) cache.entries.erase(oldest);
    }
    it = cache.entries.emplace(path.native(), CacheEntry{}).first;
  }
  it->second.stamp = stamp;
  it->second.doc = std::move(doc);
  it->second.lastUse = ++cache.clock;
  return it->second.doc;
}

// A batched entry is returned without a stat because its document is the truth, so changes made by
// other programs are not seen.
const Document* Load(Cache& cache, const wxString& file, const fs::path& path, FileState& state) {
  const auto batched = cache.entries.find(path.native());
  if (batched != cache.entries.end() && batched->second.batched) {
    state = FileState::Present;
    batched->second.lastUse = ++cache.clock;
    return &batched->second.doc;
  }
  Stamp stamp;
  state = StatFile(path, stamp);
  if (state != FileState::Present) {
    // A missing or failed file loses its entry, so the file is parsed afresh if it comes back.
    cache.entries.erase(path.native());
    return nullptr;
  }
  const auto it = cache.entries.find(path.native());
  // The cached document is reused while the stamp is unchanged, unless it was unreadable under
  // another code page; e.g. a file unreadable in page A is parsed again once page B is chosen for
  // it.
  const int codePage = CodePageOf(path);
  // A file no reading fitted is tried again in another code page.
  if (it != cache.entries.end() && it->second.stamp == stamp &&
      (it->second.doc.encoding != TextEncoding::Unreadable || it->second.doc.codePage == codePage)) {
    it->second.lastUse = ++cache.clock;
    return Readable(cache, file, it->second.doc, state);
  }
  // A file larger than any of its kind is not read at all: parsed, it would
  // take many times its size.
  if (stamp.size > kMaxProfileFileBytes) {
    // A note with unreadable false and no section or key marks a file too large to read.
    AddNote(cache, {file, wxString(), wxString()});
    state = FileState::Error;
    cache.entries.erase(path.native());
    return nullptr;
  }
  // Stat before reading: a change during the read shows as a new stamp next time.
  std::string bytes;
  // A read failure drops the entry and reports Error without a note.
  if (!ReadFileBytes(file, bytes, kMaxProfileFileBytes)) {
    state = FileState::Error;
    cache.entries.erase(path.native());
    return nullptr;
  }
  // The document is stored even when unreadable, and replaced lines are noted only after a fresh
  // parse, not on every cached read.
  const Document& doc = Store(cache, path, stamp, Parse(bytes, codePage));
  NoteReplacedLines(cache, file, doc);
  return Readable(cache, file, doc, state);
}

void CountRead() { g_readCount.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t ReadCount() { return g_readCount.load(std::memory_order_relaxed); }

// A missing or unreadable file gives a null document and so no value; otherwise the value comes
// from the first key of the first section with that name, copied out while the lock is held.
std::optional<wxString> LookUp(const wxString& file, const wxString& section, const wxString& key) {
  return WithDocument(file, [&](const Document* doc) -> std::optional<wxString> {
    const Line* line = doc ? FindKey(*doc, section, key) : nullptr;
    if (!line) return std::nullopt;
    return ValueOf(line->text);
  });
}

}  // namespace platform::profile
