// A message-box service for unattended runs: when OLVANTA_MESSAGE_LOG names a
// file, every box is appended to it ("caption<TAB>text", line breaks as "\n")
// and answered with its first button instead of being shown; a choice is
// written with its choices after its text (each after "\n- ") and answered
// with the choice marked.
#pragma once

#include "platform/MessageBox.h"

class CMessageLogService : public platform::IMessageBoxService {
 public:
  explicit CMessageLogService(const wxString& logPath) : m_logPath(logPath) {}
  int Show(const platform::stMessageBoxRequest& request) override;
  int Choose(const platform::stChoiceRequest& request) override;

 private:
  void Append(const wxString& caption, wxString text) const;

  wxString m_logPath;
};
