/*
 * Creates and cleans up hidden staging folders whose names carry the creating process's id.
 * MakeFolder builds each name from the current id and a random suffix, OwnerInName parses the id
 * back out, and RemoveAbandoned uses it to delete folders whose process is gone.
 */
#include "core/StagingFolder.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

namespace staging {

long OwnerInName(const wxString& name, const char* prefix) {
  wxString rest;
  if (!name.StartsWith(prefix, &rest)) return 0;
  long pid = 0;
  const wxString digits = rest.BeforeFirst('-');
  // BeforeFirst returns all of rest when it has no '-', so the length test requires the dash; e.g.
  // rest "1234-0a1b2c3d" gives 1234, while "1234" or "0-x" give 0.
  if (digits.length() < rest.length() && digits.ToLong(&pid) && pid > 0) return pid;
  return 0;
}

wxString MakeFolder(const wxString& parent, const char* prefix) {
  std::random_device random;
  const long pid = platform::GetCurrentProcessId();
  // create_directory returns false without an error when the name already exists, so another
  // random suffix is tried, up to 100 times; any other error ends the attempts with an empty
  // result.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const wxString path = platform::JoinPath(parent, prefix + wxString::Format("%ld-%08x", pid, random()));
    std::error_code ec;
    if (std::filesystem::create_directory(platform::ToFsPath(path), ec)) return path;
    if (ec) return wxString();
  }
  return wxString();
}

void RemoveAbandoned(const wxString& parent, const char* prefix) {
  std::vector<platform::stFolderEntry> entries;
  if (!platform::ReadFolderEntries(parent, entries)) return;
  const long self = platform::GetCurrentProcessId();
  for (const platform::stFolderEntry& entry : entries) {
    if (!entry.isFolder || entry.isLink) continue;
    const long owner = OwnerInName(entry.name, prefix);
    // Skipped are names of another form and folders whose owner still runs, unless that owner id
    // is this process's own; removal still needs platform::IsOwnFolder to accept the path.
    if (owner == 0 || (owner != self && platform::IsProcessRunning(owner))) continue;
    const wxString path = platform::JoinPath(parent, entry.name);
    if (platform::IsOwnFolder(path)) platform::RemoveWholeFolder(path);
  }
}

}  // namespace staging
