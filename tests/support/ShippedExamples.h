// The project files of every example folder under install/Example, as parameters of a
// test that runs once per shipped example.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct stExampleFile {
  std::string path;  // the project file under install/Example
  int brand;         // 1 maker (".ovirprj"), 0 partner (".lmirprj")
};

inline void PrintTo(const stExampleFile& example, std::ostream* os) { *os << example.path; }

// In path order.
inline std::vector<stExampleFile> ShippedExamples() {
  namespace fs = std::filesystem;
  std::vector<stExampleFile> found;
  const fs::path root = fs::path(OLV_SOURCE_DIR) / "install" / "Example";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".ovirprj" || extension == ".lmirprj")
      found.push_back({entry.path().string(), extension == ".ovirprj" ? 1 : 0});
  }
  std::sort(found.begin(), found.end(),
            [](const stExampleFile& a, const stExampleFile& b) { return a.path < b.path; });
  return found;
}

// The example's file name and brand, as a test name.
inline std::string ExampleTestName(const ::testing::TestParamInfo<stExampleFile>& info) {
  std::string name =
      std::filesystem::path(info.param.path).stem().string() + (info.param.brand ? "_maker" : "_partner");
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace testsupport
