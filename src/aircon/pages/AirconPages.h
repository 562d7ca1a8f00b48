// Registers the air-conditioner pages with the main window, and the block
// editors of the data-format page, by their template ids; each page and
// editor built works on doc.
#pragma once

class CDocManage;

void RegisterAirconPages(CDocManage& doc);
