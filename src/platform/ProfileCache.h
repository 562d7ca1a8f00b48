// The process-wide cache of parsed profile files (Profile.h): each file's
// document kept with the stamp it was read at and parsed again only when the
// stamp changes, the documents of open write batches, the notes of what a read
// cut or could not read, and the code pages chosen for files. Internal to the
// platform library.
#pragma once

#include "platform/Profile.h"
#include "platform/ProfileDocument.h"
#include "platform/TextFile.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::profile {

// What one stat of the file tells: modification time at full resolution
// (nanoseconds on POSIX, 100 ns on Windows), size, and on POSIX the inode, which
// changes when another program replaces the file by renaming.
struct Stamp {
  std::int64_t mtime = 0;
  std::uint64_t size = 0;
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
  bool operator==(const Stamp& o) const {
    return mtime == o.mtime && size == o.size && inode == o.inode && device == o.device;
  }
  bool operator!=(const Stamp& o) const { return !(*this == o); }
};

enum class FileState { Present, Missing, Error };

FileState StatFile(const std::filesystem::path& path, Stamp& stamp);

struct CacheEntry {
  Stamp stamp;
  Document doc;
  std::uint64_t lastUse = 0;
  bool batched = false;  // a write batch owns the file: the document is the truth
  bool dirty = false;    // the batch changed the document since the file was read
};

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::filesystem::path::string_type, CacheEntry> entries;
  std::uint64_t clock = 0;
  std::vector<stProfileNote> notes;  // until taken
};

Cache& TheCache();

// The code pages SetProfileCodePage chose. Taken under the cache's lock,
// never the other way round.
struct FileCodePages {
  std::mutex mutex;
  ProfileCodePageMap byPath;
};

FileCodePages& TheFileCodePages();

// Drops the cached copies of the files but those of open write batches.
void ForgetCached(const std::vector<std::filesystem::path::string_type>& paths);

// The document read from the file at stamp, kept; the caller holds cache.mutex.
const Document& Store(Cache& cache, const std::filesystem::path& path, const Stamp& stamp, Document doc);

// The parsed file, re-read only when its stamp changed; nullptr when the file
// is missing (state Missing) or cannot be read (state Error). The caller holds
// cache.mutex; the result stays valid while it does.
const Document* Load(Cache& cache, const wxString& file, const std::filesystem::path& path, FileState& state);

// Counts one read of a profile file (ProfileReadCount).
void CountRead();
std::uint64_t ReadCount();

// Runs f(const Document*) under the cache lock; the pointer is null when the
// file cannot be read.
template <typename F>
auto WithDocument(const wxString& file, F&& f) {
  CountRead();
  const std::filesystem::path path = ToFsPath(file);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  FileState state;
  return f(Load(cache, file, path, state));
}

// The value of key in section; none when the file, section or key is missing.
std::optional<wxString> LookUp(const wxString& file, const wxString& section, const wxString& key);

}  // namespace platform::profile
