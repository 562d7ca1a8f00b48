// Install data the program cannot use: the file, the place in it and what is
// wrong, told once in an error box in the user's language. The page or
// command that needs the data is refused; nothing is taken from half of it,
// and the project is not blamed for it.
#pragma once

#include <wx/string.h>

struct stInstallFault {
  wxString file;
  wxString place;    // "[p0] Freq=abc", an element's start tag
  wxString problem;  // what is wrong there, in the user's language
  bool IsFault() const { return !problem.empty(); }
};

// "IDS_INSTALL_FILE_FAULT" with the file, the place and the problem.
wxString InstallFaultText(const stInstallFault& fault);
// Shows the fault in the error box and notes that a fault was told.
void ReportInstallFault(const stInstallFault& fault);

// Whether a fault of the install was told since the last ForgetInstallFaultTold:
// a caller that failed after one says nothing more of its own.
bool InstallFaultTold();
void NoteInstallFaultTold();
void ForgetInstallFaultTold();

// "%s is missing." ("IDS_INSTALL_VALUE_MISSING").
wxString MissingValueProblem(const wxString& name);
// "%s must be a whole number from %s to %s." ("IDS_INSTALL_NUMBER_RANGE").
wxString NumberRangeProblem(const wxString& name, long lowest, long highest);

// A whole number as an install file writes one, read as the program's number
// parsing reads it (decimal, or hexadecimal with "0x" before or "H" after
// the digits), with nothing else in the text: false when the text holds
// none, or one outside lowest..highest.
bool ReadWholeNumber(const wxString& text, long lowest, long highest, long& value);
