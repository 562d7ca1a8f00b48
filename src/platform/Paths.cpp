/*
 * Implements the path helpers on top of wxWidgets and std::filesystem, with POSIX calls where
 * Linux and Windows differ. FindPathNoCase walks a path one component at a time and lists a folder
 * with FindEntryNoCase only where the exact name is missing. The user folders come from
 * environment variables, with home-based fallbacks. The rename helpers first try renameat2 with
 * flags and fall back to a check followed by a rename when the system reports the call or flag
 * unsupported. Failures come back as false or as the input path, and the std::filesystem calls
 * that touch the disk use error_code overloads.
 */
#include "platform/Paths.h"

#include "platform/TextFile.h"

#include <wx/dir.h>
#include <wx/process.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#ifndef __WINDOWS__
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#endif
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

bool IsSeparator(wxChar c) { return c == '/' || c == '\\'; }

// An empty variable counts as unset, so the fallback applies.
wxString EnvOr(const wxString& name, const wxString& fallback) {
  wxString value;
  if (wxGetEnv(name, &value) && !value.empty()) return value;
  return fallback;
}

// An entry of folder whose name equals name without regard to case.
bool FindEntryNoCase(const wxString& folder, const wxString& name, wxString& found) {
  wxDir dir(folder.empty() ? wxString(wxFILE_SEP_PATH) : folder);
  if (!dir.IsOpened()) return false;
  wxString entry;
  // Hidden entries are listed too; when several names differ only in case, the first in listing
  // order wins.
  for (bool more = dir.GetFirst(&entry, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
       more = dir.GetNext(&entry)) {
    if (entry.CmpNoCase(name) == 0) {
      found = entry;
      return true;
    }
  }
  return false;
}

}  // namespace

wxString JoinPath(const wxString& folder, const wxString& name) {
  if (folder.empty()) return name;
  // Either separator counts, so JoinPath("/a/", "b") gives "/a/b" and JoinPath("", "b") gives "b".
  if (IsSeparator(folder.Last())) return folder + name;
  return folder + wxFILE_SEP_PATH + name;
}

#ifdef __WINDOWS__
// Entry type queries that fail leave their flag false without failing the listing; is_directory
// and is_regular_file follow links.
bool ReadFolderEntries(const wxString& folder, std::vector<stFolderEntry>& entries) {
  entries.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(ToFsPath(folder), ec);
  if (ec) return false;
  // A failed increment stops the listing with false, leaving the entries read so far in entries.
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    std::error_code typeError;
    stFolderEntry entry;
    entry.name = FromFsPath(it->path().filename());
    entry.isLink = it->is_symlink(typeError);
    entry.isFolder = it->is_directory(typeError);
    entry.isRegularFile = it->is_regular_file(typeError);
    entries.push_back(entry);
  }
  // ec is tested again here because a failed increment can also end the loop.
  return !ec;
}
#else
bool ReadFolderEntries(const wxString& folder, std::vector<stFolderEntry>& entries) {
  entries.clear();
  // The POSIX calls take UTF-8 bytes, and entry names are decoded back from UTF-8.
  const std::string native = EncodeText(folder, TextEncoding::Utf8);
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return false;
  // readdir returns null both at the end and on error, and only errno tells the two apart, so it
  // is cleared before each call.
  errno = 0;
  while (const dirent* item = ::readdir(dir)) {
    if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) {
      stFolderEntry entry;
      entry.name = wxString::FromUTF8(item->d_name);
      if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
        // The type of what it points to, or of the entry itself.
        const std::string path = native + '/' + item->d_name;
        struct stat info;
        // lstat settles whether an unknown entry is a link; stat then follows links, so the flags
        // describe the target, and a broken link leaves both false.
        entry.isLink = item->d_type == DT_LNK || (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode));
        const bool known = ::stat(path.c_str(), &info) == 0;
        entry.isFolder = known && S_ISDIR(info.st_mode);
        entry.isRegularFile = known && S_ISREG(info.st_mode);
      } else {
        entry.isFolder = item->d_type == DT_DIR;
        entry.isRegularFile = item->d_type == DT_REG;
      }
      entries.push_back(entry);
    }
    // Cleared again because the work on the entry above may have set errno.
    errno = 0;
  }
  const bool listed = errno == 0;
  ::closedir(dir);
  return listed;
}
#endif

bool PathExists(const wxString& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(ToFsPath(path), ec);
  // stat follows links; a broken link, a special file or an error all count as not existing.
  return std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status);
}

bool IsSymbolicLink(const wxString& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_symlink(ToFsPath(path), ec);
}

// With only /data/images/a.png present, "/data/Images/a.png" resolves to "/data/images/a.png":
// "Images" is missing, so listing "/data/" finds "images", and "a.png" then exists under it.
wxString FindPathNoCase(const wxString& path) {
  if (path.empty() || PathExists(path)) return path;

  // Split into the root and its components.
  std::size_t pos = 0;
  wxString resolved;
#ifdef __WINDOWS__
  // A drive prefix such as "C:" is kept as part of the root.
  if (path.length() >= 2 && path[1] == ':') {
    resolved = path.Left(2);
    pos = 2;
  }
#endif
  while (pos < path.length() && IsSeparator(path[pos])) resolved += path[pos++];

  while (pos < path.length()) {
    std::size_t end = pos;
    while (end < path.length() && !IsSeparator(path[end])) ++end;
    wxString component = path.Mid(pos, end - pos);
    wxString candidate = resolved + component;
    // An empty component, from a doubled separator, is kept without lookup.
    if (!component.empty() && !PathExists(candidate)) {
      wxString found;
      // Gives back the whole original path, not the part resolved so far.
      if (!FindEntryNoCase(resolved, component, found)) return path;
      candidate = resolved + found;
    }
    resolved = candidate;
    // The separator keeps its original form; at the last component, pos moves past the end and the
    // loop stops.
    if (end < path.length()) resolved += path[end];
    pos = end + 1;
  }
  return resolved;
}

wxString GetProgramPath() { return wxStandardPaths::Get().GetExecutablePath(); }

wxString GetProgramFolder() { return wxFileName(GetProgramPath()).GetPath(); }

wxString GetLocalAppDataFolder() {
#ifdef __WINDOWS__
  return EnvOr("LOCALAPPDATA", wxString());
#else
  wxString home = wxGetHomeDir();
  // $XDG_DATA_HOME wins; with it unset and no home folder the result is empty.
  return EnvOr("XDG_DATA_HOME", home.empty() ? wxString() : JoinPath(home, ".local/share"));
#endif
}

wxString GetUserConfigFolder() {
#ifdef __WINDOWS__
  return EnvOr("APPDATA", wxString());
#else
  wxString home = wxGetHomeDir();
  return EnvOr("XDG_CONFIG_HOME", home.empty() ? wxString() : JoinPath(home, ".config"));
#endif
}

wxString GetDocumentsFolder() { return wxStandardPaths::Get().GetDocumentsDir(); }

wxString GetTempFolder() {
  wxString dir = wxFileName::GetTempDir();
  // A trailing separator is added so a file name can be appended directly.
  if (!dir.empty() && !IsSeparator(dir.Last())) dir += wxFILE_SEP_PATH;
  return dir;
}

bool IsOwnFolder(const wxString& path) {
#ifdef __WINDOWS__
  return wxDirExists(path);
#else
  struct stat info {};
  // lstat makes a link to a folder fail; the owner must be the real user id.
  return ::lstat(path.fn_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
#endif
}

long GetCurrentProcessId() { return static_cast<long>(wxGetProcessId()); }

// Ids of zero or below are refused before the call.
bool IsProcessRunning(long pid) { return pid > 0 && wxProcess::Exists(static_cast<int>(pid)); }

bool IsInsideFolder(const wxString& path, const wxString& folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  // weakly_canonical resolves the existing prefix and normalises the rest, so a path that does not
  // exist yet can still be tested.
  const std::filesystem::path inner = std::filesystem::weakly_canonical(ToFsPath(path), error);
  if (error) return false;
  const std::filesystem::path outer = std::filesystem::weakly_canonical(ToFsPath(folder), error);
  if (error) return false;
  auto part = inner.begin();
  // Compared element by element, so "/a/bc" is not inside "/a/b" though a string prefix would say
  // so.
  for (const auto& name : outer) {
    if (name.empty()) continue;  // the empty name after a trailing separator
    if (part == inner.end() || *part != name) return false;
    ++part;
  }
  return true;
}

bool CopyWholeFolder(const wxString& folder, const wxString& target) {
  namespace fs = std::filesystem;
  std::error_code error;
  // symlink_status makes a link at target count as present even when broken; only a missing target
  // or an empty real folder is accepted.
  const fs::file_status status = fs::symlink_status(ToFsPath(target), error);
  // An error from is_empty leaves emptyFolder false and refuses the copy.
  const bool emptyFolder = fs::is_directory(status) && fs::is_empty(ToFsPath(target), error) && !error;
  if (status.type() != fs::file_type::not_found && !emptyFolder) return false;
  fs::copy(ToFsPath(folder), ToFsPath(target), fs::copy_options::recursive | fs::copy_options::copy_symlinks,
           error);
  if (!error) return true;
  // The target is removed whole, including a folder that stood there empty before the copy.
  RemoveWholeFolder(target);
  return false;
}

bool RemoveWholeFolder(const wxString& folder) {
  std::error_code error;
  std::filesystem::remove_all(ToFsPath(folder), error);
  return !error;
}

namespace {

enum class Renamed { kDone, kFailed, kNotHere };

// One renameat2 with flags where the system has it; kNotHere where it (or the
// file system) does not, for the caller to do without.
Renamed RenameWithFlags(const wxString& from, const wxString& to, unsigned flags) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, ToFsPath(from).c_str(), AT_FDCWD, ToFsPath(to).c_str(), flags) == 0)
    return Renamed::kDone;
  // EINVAL and ENOSYS mean the flag or the call is unsupported; other errors, such as EEXIST, are
  // final.
  return errno == EINVAL || errno == ENOSYS ? Renamed::kNotHere : Renamed::kFailed;
#else
  (void)from, (void)to, (void)flags;
  return Renamed::kNotHere;
#endif
}

// A dangling link counts as existing, and so does any status error other than not_found.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool Rename(const wxString& from, const wxString& to) {
  std::error_code error;
  std::filesystem::rename(ToFsPath(from), ToFsPath(to), error);
  return !error;
}

#if !(defined(__linux__) && defined(RENAME_NOREPLACE))
// These values only let the calls below compile; RenameWithFlags ignores them here.
constexpr unsigned RENAME_NOREPLACE = 1;
constexpr unsigned RENAME_EXCHANGE = 2;
#endif

}  // namespace

bool MoveToNewPath(const wxString& from, const wxString& to) {
  const Renamed renamed = RenameWithFlags(from, to, RENAME_NOREPLACE);
  if (renamed != Renamed::kNotHere) return renamed == Renamed::kDone;
  // Without renameat2 this is a check followed by a rename; std::filesystem::rename on its own
  // would replace an existing file.
  return !Exists(ToFsPath(to)) && Rename(from, to);
}

bool ExchangePaths(const wxString& a, const wxString& b) {
  const Renamed renamed = RenameWithFlags(a, b, RENAME_EXCHANGE);
  if (renamed != Renamed::kNotHere) return renamed == Renamed::kDone;
  // b moves aside under a name beside a, a takes its place, then b takes a's.
  const wxString aside = a + "~";
  // An existing entry at the aside name refuses the swap, so nothing is overwritten.
  if (Exists(ToFsPath(aside)) || !Rename(b, aside)) return false;
  if (!Rename(a, b)) {
    // Puts b back where it stood before the failed step.
    Rename(aside, b);
    return false;
  }
  Rename(aside, a);
  return true;
}

}  // namespace platform
