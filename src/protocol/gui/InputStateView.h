// Shows a data-format input as the headless model describes it.
#pragma once

#include "protocol/DataFormatDefinitions.h"

class CLUEdit;

namespace olv::protocol {

// Mask, range and value check (the red frame of a value out of range), tip,
// text, the mark after it, the red frame of a refused value, enabled state
// and visibility; unchanged settings are left alone.
void ShowInputState(CLUEdit& input, const stInputState& state);

}  // namespace olv::protocol
