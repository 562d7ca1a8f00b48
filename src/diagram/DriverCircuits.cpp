/*
 * Names the IR driver and LED block pictures, and reads a picture's LitWhen level from the config
 * section named after the picture's file name without its extension.
 */
#include "diagram/DriverCircuits.h"

#include "platform/Profile.h"

#include <wx/filename.h>

namespace diagram {

wxString IrDriverPicture(bool remdrv) { return remdrv ? "REMDRV_Diagram.png" : "REM_Diagram.png"; }

wxString LedOutputPicture() { return "LED output.png"; }

LitWhen PictureLitWhen(const wxString& configFile, const wxString& picture) {
  const wxString level =
      platform::ReadProfileString(configFile, wxFileName(picture).GetName(), "LitWhen", wxString());
  // The level is compared without regard to case; a missing value or any other value gives
  // kUnknown.
  if (level.CmpNoCase("High") == 0) return LitWhen::kPinHigh;
  if (level.CmpNoCase("Low") == 0) return LitWhen::kPinLow;
  return LitWhen::kUnknown;
}

}  // namespace diagram
