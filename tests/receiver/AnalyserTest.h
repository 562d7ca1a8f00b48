// The fixture of the analyser's tests: the analyser works on g_IrCapture,
// which each test leaves as it found it.
#pragma once

#include "ProgramState.h"

#include <gtest/gtest.h>

class AnalyserTest : public ::testing::Test {
 protected:
  testsupport::ProgramState state;
};
