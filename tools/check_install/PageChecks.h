// Each page's check before Next, run on the program's document
// (g_DocManage) as a page's load left it; problems go to the log under its
// current file.
#pragma once

#include "InstallCheck.h"

#include "protocol/ModulationModel.h"

#include <functional>

class CProjectFile;

namespace installcheck {

// The general carrier page: the project's [Custom] loaded as the page loads
// it, then the page's own check on Next on what it shows.
void CheckCarrierPage(CProblemLog& log, const modulation::CParamDefinitions& definitions,
                      const CProjectFile& project);
// The air carrier page's own check on Next, on values the page has loaded
// into the document (a project's or a scheme's defaults).
void CheckAirCarrierPage(CProblemLog& log, const modulation::CParamDefinitions& definitions);

// The general data-format page loaded from the document's project (or as a
// new project's) and its check on Next.
void CheckDataFormatPage(CProblemLog& log);
// The air data-format page made ready for the document's scheme, then the
// carrier page loaded (loadCarrier), the data-format page loaded and its
// checks on Next: send orders that fit the codes, the weight within the
// limit, the inputs, the function records.
void CheckAirDataFormatPage(CProblemLog& log, const std::function<void()>& loadCarrier);
// The other-settings page loaded and its check on Next; with savesAsStored
// also that the page, left as loaded, would save what the file holds (on a
// chip whose rules change nothing of a format template, or on the project's
// own chip).
void CheckOtherSettingsPage(CProblemLog& log, bool savesAsStored);
// The key page loaded from the project as the program loads it: the key-pin
// list against its counts, key lines on pins another part holds (taken off
// with a notice), the LED on a pin the page offers.
void CheckKeyPage(CProblemLog& log, const CProjectFile& project);
// The standard page's choice: a protocol of its list and one of its duties.
void CheckStandardPage(CProblemLog& log, const CProjectFile& project);

// The document as the program has it before a project is opened.
void ResetProgramState();

}  // namespace installcheck
