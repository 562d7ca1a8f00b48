// A project document's protocol as the protocol page that shows it reads it:
// the page the decode window's Import opens (or a project's load), before the
// user goes on with Next. Made into a remote's description, it goes through
// the pages' own generators with MakeGeneralOutput, so that what a document
// holds reaches the output folder as the pages take it, never restated.
#pragma once

#include "GeneralOutput.h"

#include <string>

class CDocManage;

namespace fw {

// Fills remote's protocol from a general remote's project document:
// - a standard protocol (ProtocolType standard): the protocol of its code
//   mode, its address and frequency as the standard page shows them after its
//   refresh (the protocol's own frequency, its first duty: the refresh selects
//   the protocol again, which takes the duty list's first entry);
// - the user-defined one: the carrier page's controls as its stored values
//   show them (frequency P0, duty P1, the coding and its times, the boot and
//   the repeat codes; a burst repeat without a burst boot code becomes a data
//   repeat as on the page), and the data-format page's bit order, start and
//   toggle bits, address and bit counts. Its constant codes and frame are the
//   user's entries on that page and are left as they are in remote.
// The keypad, chip and codes are left alone. False, with problem, when the
// document names no protocol the pages offer or a duty not in the list.
bool TakeProjectProtocol(const CDocManage& project, stGeneralRemote& remote, std::string& problem);

}  // namespace fw
