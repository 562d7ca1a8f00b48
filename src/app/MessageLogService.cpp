/*
 * Writes each message box to the log file instead of showing it, then returns an answer.
 */
#include "app/MessageLogService.h"

#include <wx/ffile.h>

void CMessageLogService::Append(const wxString& caption, wxString text) const {
  // Escaped so that each box takes exactly one line of the log.
  text.Replace("\n", "\\n");
  wxFFile log(m_logPath, "ab");
  // Opened for appending on every call; when the file cannot be opened, the entry is dropped.
  if (log.IsOpened()) log.Write(caption + "\t" + text + "\n", wxConvUTF8);
}

int CMessageLogService::Show(const platform::stMessageBoxRequest& request) {
  Append(request.caption, request.text);
  return platform::DefaultAnswer(request.type);
}

int CMessageLogService::Choose(const platform::stChoiceRequest& request) {
  wxString text = request.text;
  for (const wxString& choice : request.choices) text += "\n- " + choice;
  Append(request.caption, text);
  return request.selected;
}
