// The user-defined protocol's two pages without their windows: what the
// carrier page's controls hold for a described protocol, the page's check
// before it is left, and the data-format page's [Custom] keys as its save
// writes them (the page's model reads them back as a project opens).
#pragma once

#include "GeneralOutput.h"

#include "protocol/ModulationValues.h"

#include <wx/string.h>

#include <string>

class CProjectFile;

namespace fw {

// The carrier page's controls for the protocol, frequencyKhz and 1/duty;
// false (problem says why) for a choice the page does not offer.
bool CarrierPageValues(const stUserDefProtocol& protocol, int frequencyKhz, int duty,
                       const modulation::CParamDefinitions& definitions, modulation::stPageValues& values,
                       std::string& problem);

// Why the carrier page keeps the user (its Next): empty when it lets go.
std::string CarrierPageRefusal(const modulation::CParamDefinitions& definitions,
                               const modulation::stPageValues& values);

// The data-format page's keys of [Custom] for the protocol: each definition
// of the page's list ("PD%d" of the definition file) under its name, then
// "SendData" (the frame: the boot, start-bit and toggle-bit blocks, the data
// fields, the repeat block) and "FormatType". False when a key cannot be
// written or a field is none of the page's.
bool WriteDataFormatSection(const CProjectFile& file, const wxString& definitionFile,
                            const stUserDefProtocol& protocol, std::string& problem);

}  // namespace fw
