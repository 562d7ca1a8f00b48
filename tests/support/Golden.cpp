/*
 * Compares files and trees made by tests with golden copies byte for byte, reading and writing
 * each file whole in binary mode. Each comparison first asks UpdatingGoldens: when it returns
 * true, it rewrites the goldens to match what was made and passes; otherwise it only compares and
 * lists every difference.
 */
#include "Golden.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // Parent folders are created so that a new golden under a new subfolder can be written.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

bool UpdatingGoldens() {
  const char* value = std::getenv("OLV_UPDATE_GOLDENS");
  // Only the exact text "1" turns updating on.
  return value != nullptr && std::string(value) == "1";
}

std::set<std::string> TreeFileNames(const fs::path& folder) {
  std::set<std::string> names;
  // A missing folder gives an empty set, so every made file then counts as not in the golden tree.
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).generic_string());
  return names;
}

::testing::AssertionResult MatchesGoldenFile(const std::string& made, const fs::path& golden) {
  if (UpdatingGoldens()) {
    // A golden file that already holds the same bytes is left unwritten.
    if (!fs::exists(golden) || FileBytes(golden) != made) WriteFile(golden, made);
    return ::testing::AssertionSuccess();
  }
  if (!fs::exists(golden)) return ::testing::AssertionFailure() << "no golden file " << golden;
  if (FileBytes(golden) != made)
    return ::testing::AssertionFailure() << golden << " differs (OLV_UPDATE_GOLDENS=1 rewrites it)";
  return ::testing::AssertionSuccess();
}

fs::path GoldenPath(const std::string& relative) {
  return fs::path(OLV_SOURCE_DIR) / "tests/fixtures" / relative;
}

::testing::AssertionResult FileMatchesGolden(const wxString& made, const fs::path& golden) {
  // made is the path of the file, not its contents.
  return MatchesGoldenFile(FileBytes(fs::path(std::string(made.utf8_str()))), golden);
}

::testing::AssertionResult MatchesGoldenTree(const fs::path& folder, const fs::path& golden) {
  const std::set<std::string> made = TreeFileNames(folder);
  const std::set<std::string> expected = TreeFileNames(golden);
  if (UpdatingGoldens()) {
    // Goldens that the made tree lacks are removed, so after an update both trees hold the same
    // names.
    for (const std::string& name : expected)
      if (!made.count(name)) fs::remove(golden / name);
    for (const std::string& name : made) {
      const std::string bytes = FileBytes(folder / name);
      if (!expected.count(name) || FileBytes(golden / name) != bytes) WriteFile(golden / name, bytes);
    }
    return ::testing::AssertionSuccess();
  }
  std::ostringstream faults;
  for (const std::string& name : expected)
    if (!made.count(name)) faults << "\n  missing: " << name;
  for (const std::string& name : made) {
    if (!expected.count(name))
      faults << "\n  not in the golden tree: " << name;
    else if (FileBytes(folder / name) != FileBytes(golden / name))
      faults << "\n  differs: " << name;
  }
  // An empty fault list means the names and bytes of both trees all agree.
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << folder << " is not the golden tree " << golden << faults.str()
                                       << "\n(OLV_UPDATE_GOLDENS=1 rewrites the golden tree)";
}

}  // namespace testsupport
