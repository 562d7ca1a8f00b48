// Linked into the program only (an object library): registers the
// air-conditioner pages before the main window is built.
#include "aircon/pages/AirconPages.h"
#include "core/DocManage.h"

namespace {
const bool g_airconPagesRegistered = (RegisterAirconPages(g_DocManage), true);
}  // namespace
