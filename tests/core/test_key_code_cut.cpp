// Which codes a cut to the command bits would make equal.
#include "core/KeyCodeCut.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::vector<std::uint16_t>> GroupCodes(const std::vector<stSharedCode>& shared) {
  std::vector<std::vector<std::uint16_t>> groups;
  for (const stSharedCode& code : shared) {
    groups.emplace_back(1, code.code);
    for (const stKeyCodeCut& key : code.keys) groups.back().push_back(key.code);
  }
  return groups;
}

}  // namespace

// Each group: the shared code, then the codes of its keys before the cut.
TEST(KeyCodeCut, SharedCodesAreThoseACutCreates) {
  const struct {
    const char* what;
    std::vector<stKeyCodeCut> keys;
    std::vector<std::vector<std::uint16_t>> groups;
  } cases[] = {
      {"a cut onto a code entered as such",
       {{0x45, 0x45, "Power"}, {0x1245, 0x45, "Vol+"}, {0xABCD, 0xCD, "Mute"}},
       {{0x45, 0x45, 0x1245}}},
      {"two codes cut onto one, in list order",
       {{0x12, 0x12, "a"}, {0x2FF, 0xFF, "b"}, {0x1FF, 0xFF, "c"}, {0x112, 0x12, "d"}},
       {{0x12, 0x12, 0x112}, {0xFF, 0x2FF, 0x1FF}}},
      {"keys entered with one code and no cut",
       {{0x45, 0x45, "a"}, {0x45, 0x45, "b"}, {0x146, 0x46, "c"}},
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupCodes(FindCodesSharedAfterCut(c.keys)), c.groups) << c.what;
}
