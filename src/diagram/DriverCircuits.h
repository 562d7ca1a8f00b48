// The circuits the diagram draws on the IR driver's pin and on the LED's (the
// backlight's on an LCD remote): the block's picture, and the pin level that
// lights its LED. The picture draws the circuit that does so, and the
// install's Config.ini gives the level in the picture's section ("LitWhen",
// "High" or "Low"; tools/diagram_pictures.py writes both from one table). The
// firmware drives the pins so (docs/chip-reference.md), and the firmware tests
// wire their board from here.
#pragma once

#include <wx/string.h>

namespace diagram {

// "REMDRV_Diagram.png" for the REMDRV driver, else "REM_Diagram.png".
wxString IrDriverPicture(bool remdrv);
// "LED output.png".
wxString LedOutputPicture();

enum class LitWhen { kUnknown, kPinHigh, kPinLow };

// The level that lights the LED of a block picture, as configFile says.
LitWhen PictureLitWhen(const wxString& configFile, const wxString& picture);

}  // namespace diagram
