// Linked into the program only (an object library): registers the LCD and
// display pages before the main window is built.
#include "lcd/pages/LcdPages.h"

namespace {
const bool g_lcdPagesRegistered = (RegisterLcdPages(), true);
}  // namespace
