// Comparisons with golden files and trees under tests/fixtures. With the environment variable
// OLV_UPDATE_GOLDENS=1 they write what the test made over the golden file or tree instead and
// pass, so that a change meant to alter the output refreshes its goldens in one test run.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <filesystem>
#include <set>
#include <string>

namespace testsupport {

// Whether OLV_UPDATE_GOLDENS is "1".
bool UpdatingGoldens();

// The regular files under the folder, by their paths relative to it ('/' separated).
std::set<std::string> TreeFileNames(const std::filesystem::path& folder);

// A golden file or tree by its '/' separated path under tests/fixtures.
std::filesystem::path GoldenPath(const std::string& relative);

// The bytes equal the golden file's (a missing golden file differs from every text).
::testing::AssertionResult MatchesGoldenFile(const std::string& made, const std::filesystem::path& golden);
// The made file's bytes equal the golden file's (a missing made file holds none).
::testing::AssertionResult FileMatchesGolden(const wxString& made, const std::filesystem::path& golden);

// The folder holds the golden tree's files and no others, each with the golden bytes.
::testing::AssertionResult MatchesGoldenTree(const std::filesystem::path& folder,
                                             const std::filesystem::path& golden);

}  // namespace testsupport
