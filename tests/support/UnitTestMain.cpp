// main() of the headless tests: the tests, then the check that they left the
// program-wide state as they found it.
#include "ProgramStateCheck.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new testsupport::ProgramStateCheck);
  return RUN_ALL_TESTS();
}
