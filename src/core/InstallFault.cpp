/*
 * Builds install-fault texts from language templates, shows a fault in the error box, and keeps
 * one module-wide flag saying a fault was told, which callers read to stay silent afterwards.
 * ReadWholeNumber reads install numbers strictly: trimmed, an optional minus, then decimal, or
 * hexadecimal marked by a leading 0X or a trailing H.
 */
#include "core/InstallFault.h"

#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "platform/Format.h"

namespace {

// Set by ReportInstallFault or NoteInstallFaultTold and cleared only by ForgetInstallFaultTold;
// every caller shares this one flag.
bool g_faultTold = false;

wxString Decimal(long value) { return wxString::Format("%ld", value); }

}  // namespace

wxString InstallFaultText(const stInstallFault& fault) {
  return platform::FormatChecked(GetLangText("IDS_INSTALL_FILE_FAULT"),
                                 {fault.file, fault.place, fault.problem});
}

void ReportInstallFault(const stInstallFault& fault) {
  ShowErrorText(InstallFaultText(fault));
  NoteInstallFaultTold();
}

bool InstallFaultTold() { return g_faultTold; }
void NoteInstallFaultTold() { g_faultTold = true; }
void ForgetInstallFaultTold() { g_faultTold = false; }

wxString MissingValueProblem(const wxString& name) {
  return platform::FormatChecked(GetLangText("IDS_INSTALL_VALUE_MISSING"), {name});
}

wxString NumberRangeProblem(const wxString& name, long lowest, long highest) {
  return platform::FormatChecked(GetLangText("IDS_INSTALL_NUMBER_RANGE"),
                                 {name, Decimal(lowest), Decimal(highest)});
}

bool ReadWholeNumber(const wxString& text, long lowest, long highest, long& value) {
  wxString digits = text;
  digits.Trim(true).Trim(false);
  digits.MakeUpper();
  bool negative = false;
  if (digits.StartsWith("-")) {
    negative = true;
    digits.Remove(0, 1);
  }
  int base = 10;
  if (digits.StartsWith("0X")) {
    digits.Remove(0, 2);
    base = 16;
  } else if (digits.EndsWith("H")) {
    digits.RemoveLast();
    base = 16;
  }
  if (digits.empty()) return false;
  // Only digits of the chosen base pass, so "+5", "1 2" or "1A" in decimal are refused; e.g.
  // "-1fh" becomes "-1FH", then negative with digits "1F" in base 16, giving -31.
  for (wxUniChar c : digits) {
    const bool decimal = c >= '0' && c <= '9';
    const bool hex = decimal || (c >= 'A' && c <= 'F');
    if (base == 10 ? !decimal : !hex) return false;
  }
  unsigned long magnitude = 0;
  if (!digits.ToULong(&magnitude, base) || magnitude > 0x7FFFFFFFul) return false;
  const long read = negative ? -static_cast<long>(magnitude) : static_cast<long>(magnitude);
  if (read < lowest || read > highest) return false;
  value = read;
  return true;
}
