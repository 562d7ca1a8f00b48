#include "core/KeptOriginal.h"

#include "core/LegacyProjectText.h"
#include "core/ProjectCut.h"
#include "core/ProjectFile.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace keptoriginal {
namespace {

constexpr int kMaxKeptCopies = 99;

// Anything at the path, a link to nothing included.
bool IsTaken(const wxString& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(platform::ToFsPath(path), error));
}

bool HoldsBytes(const wxString& path, const std::string& bytes) {
  std::string held;
  return platform::ReadFileBytes(path, held, bytes.size()) && held == bytes;
}

// A file of no bytes: a copy a killed save made the name of and wrote nothing into.
bool HoldsNothing(const wxString& path) {
  std::error_code error;
  const std::filesystem::path at = platform::ToFsPath(path);
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(at, error)) &&
         std::filesystem::file_size(at, error) == 0 && !error;
}

// A file ending at a record's end that holds only [Project], as the new-project
// dialog writes it: the save writes every value of it again, so nothing is lost.
bool HoldsOnlyItsProjectSection(const wxString& path, const projectcut::stCutProject& cut) {
  if (!cut.endsInside.empty() || cut.lacksProjectValues) return false;
  const std::vector<wxString> sections = platform::ReadProfileSectionNames(path);
  return sections.size() == 1 && sections.front().IsSameAs(projectfile::section::kProject, false);
}

bool NeedsKeeping(const wxString& path, const std::string& bytes) {
  if (legacytext::IsLegacyText(bytes)) return true;
  const projectcut::stCutProject cut = projectcut::FindCut(path);
  return cut.IsCut() && !HoldsOnlyItsProjectSection(path, cut);
}

}  // namespace

wxString KeptOriginalPath(const wxString& path, const std::string& bytes) {
  wxString kept;
  for (int copy = 1; copy <= kMaxKeptCopies; ++copy) {
    kept = path + ".bak" + (copy > 1 ? wxString::Format("%d", copy) : wxString());
    if (!IsTaken(kept) || HoldsNothing(kept) || HoldsBytes(kept, bytes)) break;
  }
  return kept;
}

bool KeepOriginal(const wxString& path, wxString& keptAs) {
  std::string bytes;
  if (!platform::ReadFileBytes(path, bytes) || !NeedsKeeping(path, bytes)) return true;
  keptAs = KeptOriginalPath(path, bytes);
  if (HoldsBytes(keptAs, bytes)) return true;
  if (IsTaken(keptAs) && !HoldsNothing(keptAs)) return false;
  // Written beside and renamed, on the disk before the name holds it: a save
  // killed meanwhile leaves no copy that is not whole.
  return platform::WriteFileReplacingLink(keptAs, bytes);
}

}  // namespace keptoriginal
