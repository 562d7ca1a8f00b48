/*
 * Implements the public profile functions on top of a process-wide cache of parsed Documents
 * guarded by one mutex. Reads go through LookUp and WithDocument. A write loads the document under
 * the lock, edits a copy with DeleteSection, DeleteKey or SetValue, serialises it, writes it
 * atomically, and then stores it with the file's new stamp. A ProfileWriteBatch marks a cache
 * entry as batched, so writes edit that entry in place and only set dirty, until Commit writes the
 * file once or Discard drops the entry. Code pages per file live in a separate locked map, and
 * changing one forgets the cached parse so the next read decodes again.
 */
#include "platform/Profile.h"

#include "platform/ProfileCache.h"
#include "platform/ProfileDocument.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

using namespace profile;

wxString ReadProfileString(const wxString& file, const wxString& section, const wxString& key,
                           const wxString& def, std::size_t bufferSize) {
  const std::optional<wxString> value = LookUp(file, section, key);
  // The default is trimmed on the right before Truncate limits it to bufferSize; a found value is
  // used as LookUp returned it.
  return Truncate(value ? *value : TrimRight(def), bufferSize);
}

int ReadProfileInt(const wxString& file, const wxString& section, const wxString& key, int def) {
  const std::optional<wxString> value = LookUp(file, section, key);
  return value ? ProfileIntOf(*value) : def;
}

// Reads an optional sign and then digits, stopping at the first other character: "-12abc" gives
// -12, " 5" gives 0, "99999999999" clamps to INT_MAX, and "-99999999999" clamps to INT_MIN.
int ProfileIntOf(const wxString& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.length() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long n = 0;
  for (; i < s.length() && s[i] >= '0' && s[i] <= '9'; ++i) {
    // Capping at INT_MAX + 1 keeps the long long from overflowing and lets "-2147483648" land
    // exactly on INT_MIN.
    n = std::min<long long>(n * 10 + (static_cast<int>(s[i].GetValue()) - '0'), 1LL + INT_MAX);
  }
  if (negative) n = -n;
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

bool ProfileKeyExists(const wxString& file, const wxString& section, const wxString& key) {
  return WithDocument(file, [&](const Document* doc) { return doc && FindKey(*doc, section, key); });
}

std::vector<wxString> ReadProfileSectionNames(const wxString& file) {
  return WithDocument(file, [&](const Document* doc) {
    std::vector<wxString> names;
    if (!doc) return names;
    for (std::size_t i = 0; i < doc->sections.size(); ++i) {
      const Section& s = doc->sections[i];
      // Sections whose folded names repeat are listed once, at the index that sectionIndex holds
      // for that name.
      if (doc->sectionIndex.at(s.folded) == i) names.push_back(s.name);
    }
    return names;
  });
}

std::vector<wxString> ReadProfileSection(const wxString& file, const wxString& section) {
  return WithDocument(file, [&](const Document* doc) {
    std::vector<wxString> entries;
    const Section* s = doc ? FindSection(*doc, section) : nullptr;
    if (!s) return entries;
    wxString name;
    for (std::size_t i = s->header + 1; i < s->end; ++i) {
      const wxString& text = doc->lines[i].text;
      switch (Classify(text, &name)) {
        // Keys come back as name=value; Other lines are trimmed, and every other line kind is left
        // out.
        case LineKind::Key: entries.push_back(name + wxS("=") + ValueOf(text)); break;
        case LineKind::Other: entries.push_back(Trim(text)); break;
        default: break;
      }
    }
    return entries;
  });
}

std::vector<wxString> ReadProfileKeys(const wxString& file, const wxString& section) {
  return WithDocument(file, [&](const Document* doc) {
    std::vector<wxString> keys;
    const Section* s = doc ? FindSection(*doc, section) : nullptr;
    if (!s) return keys;
    wxString name;
    for (std::size_t line : s->keyLines) {
      Classify(doc->lines[line].text, &name);
      // A key repeated in the section is listed once, at the line that the keys map holds for it.
      if (s->keys.at(Fold(name)) == line) keys.push_back(name);
    }
    return keys;
  });
}

bool WriteProfileString(const wxString& file, const wxString& section, const std::optional<wxString>& key,
                        const std::optional<wxString>& value) {
  const wxString sectionName = Trim(section);
  const wxString keyName = key ? Trim(*key) : wxString();
  // Validation happens before the cache is touched; a value that contains a line break is refused.
  if (!IsWritableSection(sectionName) || (key && !IsWritableKey(keyName)) ||
      (key && value && HasLineBreak(*value))) {
    return false;
  }

  const fs::path path = ToFsPath(file);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  FileState state;
  const Document* current = Load(cache, file, path, state);
  if (state == FileState::Error) return false;
  // A missing key deletes the section and a missing value deletes the key; deleting from a file
  // that does not exist succeeds and creates nothing.
  const bool deleting = !key || !value;
  if (!current && deleting) return true;

  const auto entry = cache.entries.find(path.native());
  // Inside an open batch the cached document is edited in place with no write; the index is
  // rebuilt only after deletions.
  if (entry != cache.entries.end() && entry->second.batched) {
    Document& batchedDoc = entry->second.doc;
    bool edited;
    if (!key) {
      edited = DeleteSection(batchedDoc, sectionName);
    } else if (!value) {
      edited = DeleteKey(batchedDoc, sectionName, keyName);
    } else {
      edited = SetValue(batchedDoc, sectionName, keyName, *value);
    }
    if (edited && deleting) Reindex(batchedDoc);
    // dirty stays set once any write in the batch changed something.
    entry->second.dirty = entry->second.dirty || edited;
    return true;
  }

  // The edit goes to a copy, so the cached document stays intact if serialising or writing fails.
  Document doc = current ? *current : Document{};
  bool changed;
  if (!key) {
    changed = DeleteSection(doc, sectionName);
  } else if (!value) {
    changed = DeleteKey(doc, sectionName, keyName);
  } else {
    changed = SetValue(doc, sectionName, keyName, *value);
  }
  // An unchanged document is not written back.
  if (!changed) return true;

  std::string bytes;
  if (Serialize(doc, bytes) != SerializeResult::kDone || !WriteFileAtomically(file, bytes)) return false;
  Reindex(doc);
  Stamp stamp;
  // The stamp comes from after the write so the cache matches the file; if stat fails the entry is
  // dropped and the next read reloads.
  if (StatFile(path, stamp) == FileState::Present) {
    Store(cache, path, stamp, std::move(doc));
  } else {
    cache.entries.erase(path.native());
  }
  return true;
}

ProfileWriteBatch::ProfileWriteBatch(const wxString& file) : m_file(file) {
  const fs::path path = ToFsPath(file);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  FileState state;
  const Document* doc = Load(cache, file, path, state);
  // The batch then stays closed (m_open false), and WriteProfileString takes its normal path.
  if (state == FileState::Error) return;  // writes then go to the file one by one and fail there
  // A missing file starts the batch from an empty document with a default Stamp.
  if (!doc) Store(cache, path, Stamp{}, Document{});
  CacheEntry& entry = cache.entries.at(path.native());
  entry.batched = true;
  entry.dirty = false;
  m_open = true;
}

// An uncommitted batch is discarded; after Commit, m_open is false, so this does nothing.
ProfileWriteBatch::~ProfileWriteBatch() { Discard(); }

bool ProfileWriteBatch::Commit() {
  if (!m_open) return true;
  m_open = false;
  const fs::path path = ToFsPath(m_file);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  const auto it = cache.entries.find(path.native());
  // With the entry gone, nothing is written and the commit fails.
  if (it == cache.entries.end()) return false;
  it->second.batched = false;
  if (!it->second.dirty) return true;
  std::string bytes;
  const SerializeResult serialized = Serialize(it->second.doc, bytes);
  // Records whether the document exceeded the serialiser's size limit.
  m_tooLarge = serialized == SerializeResult::kTooLarge;
  if (serialized != SerializeResult::kDone || !WriteFileAtomically(m_file, bytes)) {
    cache.entries.erase(it);  // the next read sees the file as it stands
    return false;
  }
  it->second.dirty = false;
  Stamp stamp;
  // The stamp is refreshed so the next read does not reload the file just written.
  if (StatFile(path, stamp) == FileState::Present)
    it->second.stamp = stamp;
  else
    cache.entries.erase(it);
  return true;
}

void ProfileWriteBatch::Discard() {
  if (!m_open) return;
  m_open = false;
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  cache.entries.erase(ToFsPath(m_file).native());  // reads go back to the file
}

std::uint64_t ProfileReadCount() { return ReadCount(); }

bool IsProfileFileTooLarge(const wxString& file) {
  Stamp stamp;
  return StatFile(ToFsPath(file), stamp) == FileState::Present && stamp.size > kMaxProfileFileBytes;
}

ProfileFileFault CheckProfileFile(const wxString& file) {
  // The size is checked before any load.
  if (IsProfileFileTooLarge(file)) return ProfileFileFault::kTooLarge;
  const fs::path path = ToFsPath(file);
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  // Only notes added by this Load are candidates for removal below.
  const std::size_t noted = cache.notes.size();
  FileState state;
  Load(cache, file, path, state);
  const auto it = cache.entries.find(path.native());
  // kNone also covers a file with no cache entry, such as one that is missing.
  if (it == cache.entries.end() || it->second.doc.encoding != TextEncoding::Unreadable)
    return ProfileFileFault::kNone;
  // The caller tells of it: no note of its own.
  cache.notes.erase(
      std::remove_if(cache.notes.begin() + static_cast<std::ptrdiff_t>(noted), cache.notes.end(),
                     [](const stProfileNote& note) { return note.unreadable; }),
      cache.notes.end());
  return ProfileFileFault::kUnreadable;
}

std::vector<stProfileNote> TakeProfileNotes() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::vector<stProfileNote> notes;
  notes.swap(cache.notes);
  return notes;
}

void SetProfileCodePage(const wxString& file, int codePage) {
  const fs::path path = ToFsPath(file);
  {
    FileCodePages& codePages = TheFileCodePages();
    std::lock_guard<std::mutex> lock(codePages.mutex);
    const auto found = codePages.byPath.find(path.native());
    const int before = found != codePages.byPath.end() ? found->second : 0;
    // Code page 0 means none; when none was set and 0 is asked, this returns early, so the erase
    // below always has a valid iterator.
    if (codePage == before) return;
    if (codePage == 0)
      codePages.byPath.erase(found);
    else
      codePages.byPath[path.native()] = codePage;
  }
  // Called after the code-page lock is released.
  ForgetCached({path.native()});
}

ProfileCodePageMap ProfileCodePages() {
  FileCodePages& codePages = TheFileCodePages();
  std::lock_guard<std::mutex> lock(codePages.mutex);
  return codePages.byPath;
}

int ProfileCodePageOf(const wxString& file) {
  FileCodePages& codePages = TheFileCodePages();
  std::lock_guard<std::mutex> lock(codePages.mutex);
  const auto found = codePages.byPath.find(ToFsPath(file).native());
  return found != codePages.byPath.end() ? found->second : 0;
}

void SetProfileCodePages(const ProfileCodePageMap& chosen) {
  std::vector<fs::path::string_type> touched;
  {
    FileCodePages& codePages = TheFileCodePages();
    std::lock_guard<std::mutex> lock(codePages.mutex);
    // Old and new paths are both forgotten, so files whose code page was removed or changed are
    // parsed again.
    for (const auto& entry : codePages.byPath) touched.push_back(entry.first);
    for (const auto& entry : chosen) touched.push_back(entry.first);
    codePages.byPath = chosen;
  }
  ForgetCached(touched);
}

void ForgetCachedProfile(const wxString& file) { ForgetCached({ToFsPath(file).native()}); }

void ClearProfileCache() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  for (auto it = cache.entries.begin(); it != cache.entries.end();) {
    it = it->second.batched ? std::next(it) : cache.entries.erase(it);  // an open batch keeps its writes
  }
}

}  // namespace platform
