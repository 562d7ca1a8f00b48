/*
 * Snapshots program state before the first test and reports each change after the last.
 */
#include "ProgramStateCheck.h"

namespace testsupport {

void ProgramStateCheck::SetUp() { m_atStart = std::make_unique<ProgramState>(); }

void ProgramStateCheck::TearDown() {
  for (const std::string& change : m_atStart->Changes()) {
    ADD_FAILURE() << "The tests left " << change << " changed: a test changes program-wide state through "
                  << "a testsupport::ProgramState, which puts it back.";
  }
  // Destroying the snapshot puts the state back.
  m_atStart.reset();
}

}  // namespace testsupport
