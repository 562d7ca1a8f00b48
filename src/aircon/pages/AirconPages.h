// Registers the air-conditioner pages with the main window, and the block
// editors of the data-format page, by their template ids.
#pragma once

void RegisterAirconPages();
