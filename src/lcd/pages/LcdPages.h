// Registers the LCD configuration page with the main window by its template id.
#pragma once

void RegisterLcdPages();
