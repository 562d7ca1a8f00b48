// The golden comparisons name what differs, and with OLV_UPDATE_GOLDENS=1 make the golden tree
// the made one (files added, changed and removed) and pass.
#include "Golden.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::MatchesGoldenFile;
using testsupport::MatchesGoldenTree;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::TreeFileNames;

// The parent folders are made first so that a path such as "sub/changed.asm" can be written into a
// tree that does not exist yet; binary mode keeps "\r\n" as two bytes.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Binary mode returns the bytes as written, so the result can be compared with "new\r\n" exactly.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// made and golden are built from dir, so dir must stay declared before them: members are
// initialized in declaration order.
struct Trees {
  TempDir dir;
  fs::path made = fs::path(std::string(dir.Path().utf8_str())) / "made";
  fs::path golden = fs::path(std::string(dir.Path().utf8_str())) / "golden";

  // One file of each kind: same.inc is alike in both trees, sub/changed.asm differs, added.h is
  // only in made and removed.c only in golden.
  Trees() {
    Write(made / "same.inc", "A\r\n");
    Write(made / "sub/changed.asm", "new\r\n");
    Write(made / "added.h", "x");
    Write(golden / "same.inc", "A\r\n");
    Write(golden / "sub/changed.asm", "old\r\n");
    Write(golden / "removed.c", "y");
  }
};

TEST(Golden, ATreeThatDiffersNamesEachFileAndUpdatingMakesItTheGolden) {
  // Updating is switched off here, so the failure path is checked even when the run's environment
  // sets OLV_UPDATE_GOLDENS.
  ScopedEnv off("OLV_UPDATE_GOLDENS", "");
  Trees trees;
  const ::testing::AssertionResult result = MatchesGoldenTree(trees.made, trees.golden);
  ASSERT_FALSE(result);
  for (const char* fault :
       {"missing: removed.c", "not in the golden tree: added.h", "differs: sub/changed.asm"})
    EXPECT_NE(std::string(result.message()).find(fault), std::string::npos) << fault << "\n"
                                                                            << result.message();
  // A file that is alike in both trees must not be named at all.
  EXPECT_EQ(std::string(result.message()).find("same.inc"), std::string::npos);

  ScopedEnv on("OLV_UPDATE_GOLDENS", "1");
  EXPECT_TRUE(MatchesGoldenTree(trees.made, trees.golden));
  EXPECT_EQ(TreeFileNames(trees.golden), TreeFileNames(trees.made));
  EXPECT_EQ(Read(trees.golden / "sub/changed.asm"), "new\r\n");
  // After the update the trees are equal, so the comparison also passes with updating off.
  ScopedEnv offAgain("OLV_UPDATE_GOLDENS", "0");
  EXPECT_TRUE(MatchesGoldenTree(trees.made, trees.golden));
}

TEST(Golden, AFileThatDiffersOrIsMissingFailsUntilUpdated) {
  ScopedEnv off("OLV_UPDATE_GOLDENS", "");
  TempDir dir;
  const fs::path golden = fs::path(std::string(dir.Path().utf8_str())) / "expected" / "IR_UserDef.inc";
  // The golden file does not exist yet, so the comparison fails.
  EXPECT_FALSE(MatchesGoldenFile("made", golden));
  Write(golden, "before");
  EXPECT_FALSE(MatchesGoldenFile("made", golden));
  {
    ScopedEnv on("OLV_UPDATE_GOLDENS", "1");
    EXPECT_TRUE(MatchesGoldenFile("made", golden));
  }
  EXPECT_EQ(Read(golden), "made");
  EXPECT_TRUE(MatchesGoldenFile("made", golden));
}

}  // namespace
