// The check of the test mains: a test program fails when a test leaves any
// program-wide state (ProgramState) other than it found it.
#pragma once

#include "ProgramState.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// Takes the state before the first test and fails the run, naming each
// change, when the state after the last differs. Run alone, as ctest runs
// them, each test is checked by itself.
class ProgramStateCheck : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<ProgramState> m_atStart;
};

}  // namespace testsupport
