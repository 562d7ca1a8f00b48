// The other settings' macro-table entries: each parameter under its Name,
// once (the LCD frameworks read these Names and no derived entry of them),
// and the publishing of a parameter into its bit field.
#pragma once

#include "core/DocManage.h"

#include <wx/string.h>

#include <cstdint>

namespace othersettings {

// Puts value into the mask's bit field of entry name: the field takes the
// value shifted to the mask's lowest set bit, the entry's other bits stay.
// The mask is nonzero.
void PublishMaskedValue(CStringMap& macros, const wxString& name, std::uint32_t value, std::uint32_t mask);

}  // namespace othersettings
