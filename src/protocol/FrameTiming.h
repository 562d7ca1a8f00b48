// How long the user-defined protocol's frames take as the firmware sends them
// (docs/chip-reference.md, "What the general remote's firmware does"), from the
// carrier page's macros and a frame's data bits as they go out: whether a held
// key's frames can follow one another a period apart, or wait for the gap a
// receiver needs after each.
#pragma once

#include "core/DocManage.h"

#include <wx/string.h>

namespace olv::protocol {

struct stFrameTiming {
  double frameUs = 0;   // a key's frame, its first mark to its end (its last bit's space, if any)
  double repeatUs = 0;  // the repeat code's frame; 0 without a repeat code
  int periodMs = 0;     // the repeat period; 0 without a repeat code
  double gapUs = 0;     // the least time from a frame's end to the next one's start
  double LongestFrameUs() const { return frameUs > repeatUs ? frameUs : repeatUs; }
  // A frame and the gap after it take longer than the period: while the key
  // is held, each frame waits for the gap after the one before.
  bool PeriodTooShort() const;
};

// The timing of the frame whose data fields send dataBits ("0" and "1" in the
// order sent, PreviewFrameBits). A frame holds its boot code, its start and
// toggle bits and its data; pulse coding's frame closes with a bit mark when
// the marks are equal (pulse distance), a Manchester frame with its last bit.
// The toggle bit counts at its longer value.
stFrameTiming UserFrameTiming(const CStringMap& macros, const wxString& dataBits);

// The notice of a frame too long for its period, the language text of key
// filled with the period, the frame and the gap (%d ms, %.1f ms, %d ms).
wxString PeriodNotice(const stFrameTiming& timing, const wxString& key);

}  // namespace olv::protocol
