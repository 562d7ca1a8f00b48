// Saving the project without risking the file already on disk: the project
// file is written into a staging folder beside it and moved over the real
// file only when every part of the save succeeded. The pages' writes to the
// staged file are gathered in memory and written once, at the commit.
#pragma once

#include "core/ProjectFile.h"
#include "platform/Profile.h"

#include <wx/string.h>

#include <memory>

class CStagedProjectSave {
 public:
  CStagedProjectSave() = default;
  CStagedProjectSave(const CStagedProjectSave&) = delete;
  CStagedProjectSave& operator=(const CStagedProjectSave&) = delete;
  // Anything not committed is thrown away; the document points at the real file.
  ~CStagedProjectSave();

  // Writes the [Project] section into the staged file and points the
  // document's project-file path at it, so that the pages write their
  // sections there. False on failure (no message: the caller reports it).
  bool Begin();
  // Adds to the gathered keys what the real file holds and this save did not
  // write (but the keys of a kind the save wrote whole), writes them all at
  // once and moves the staged file over the real one; false when any of it
  // fails. A real file of 8-bit text that is not ASCII or UTF-8, or one cut
  // short, is kept beside it first (core/KeptOriginal.h), or not replaced.
  bool Commit(const CProjectFile::WrittenWhole& writtenWhole = {});

  // Throws away what is not committed: the staging folder goes and the
  // document points at the real file again.
  void Abandon();

  const wxString& GetFinalPath() const { return m_finalPath; }
  // Whether the commit failed as the file would have been larger than the
  // program opens (platform::kMaxProfileFileBytes).
  bool WasTooLarge() const { return m_tooLarge; }
  // Where the commit could not keep the real file as it stood (then it
  // failed); empty otherwise.
  const wxString& GetUnkeptOriginal() const { return m_unkeptOriginal; }

 private:
  void Discard();

  wxString m_finalPath;
  wxString m_stagingFolder;
  wxString m_stagedPath;
  std::unique_ptr<platform::ProfileWriteBatch> m_batch;
  bool m_active = false;
  bool m_tooLarge = false;
  wxString m_unkeptOriginal;
};
