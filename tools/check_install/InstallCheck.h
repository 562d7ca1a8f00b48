// The install data's check through the program's own models: each protocol
// folder loaded by its pages' models with their checks run, each example
// project opened as the program opens it with every page's check before
// Next. Problems are lines naming the file and the rule the model applies.
#pragma once

#include "platform/MessageBox.h"

#include <wx/string.h>

#include <ostream>
#include <set>

namespace installcheck {

// Collects the problems and takes the models' message boxes as problems of
// the file being checked (questions are declined).
class CProblemLog : public platform::IMessageBoxService {
 public:
  CProblemLog(const wxString& installRoot, std::ostream& out);
  ~CProblemLog() override;
  CProblemLog(const CProblemLog&) = delete;
  CProblemLog& operator=(const CProblemLog&) = delete;

  // The file the following problems are of.
  void SetFile(const wxString& path) { m_file = path; }
  const wxString& File() const { return m_file; }
  void Add(const wxString& rule) { Add(m_file, rule); }
  void Add(const wxString& file, const wxString& rule);
  // The values the readers noted as cut since the last call.
  void TakeCutValues();
  int Count() const { return m_count; }

  int Show(const platform::stMessageBoxRequest& request) override;

 private:
  wxString Relative(const wxString& path) const;

  wxString m_root;
  std::ostream& m_out;
  wxString m_file;
  std::set<wxString> m_told;
  int m_count = 0;
  platform::IMessageBoxService* m_previous;
};

// The program's paths and language over the install folder.
void UseInstall(const wxString& installRoot);

// The protocol folders of every remote kind.
void CheckProtocolFolders(CProblemLog& log);
// Every project file under Example/ (both brands' extensions).
void CheckExamples(const wxString& installRoot, CProblemLog& log);

}  // namespace installcheck
