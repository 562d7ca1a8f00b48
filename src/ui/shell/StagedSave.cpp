#include "ui/shell/StagedSave.h"

#include "core/DocManage.h"
#include "core/KeptOriginal.h"
#include "core/ProjectFile.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {
const wxString kStagingFolderName = ".olvanta-saving";
}

CStagedProjectSave::~CStagedProjectSave() { Discard(); }

bool CStagedProjectSave::Begin() {
  m_finalPath = g_DocManage.BuildProjectFilePath();
  m_stagingFolder = platform::JoinPath(g_DocManage.ProjectFolder, kStagingFolderName);
  platform::RemoveWholeFolder(m_stagingFolder);
  if (!wxFileName::Mkdir(m_stagingFolder, wxS_DIR_DEFAULT)) return false;
  m_active = true;

  // The staged file's [Project] section records the real folder.
  m_stagedPath = platform::JoinPath(m_stagingFolder, wxFileName(m_finalPath).GetFullName());
  const CProjectFile staged(m_stagedPath);
  if (!staged.CreateEmpty()) return false;
  m_batch = std::make_unique<platform::ProfileWriteBatch>(m_stagedPath);
  if (!staged.WriteProject(g_DocManage.ProjectSection())) return false;
  g_DocManage.ProjectFilePath = m_stagedPath;
  return true;
}

bool CStagedProjectSave::Commit(const CProjectFile::WrittenWhole& writtenWhole) {
  if (!m_active) return false;
  // What the real file holds and this save did not write stays; it joins the
  // batch, so that the staged file is written once.
  if (!CProjectFile(m_stagedPath).CarryOverMissingFrom(CProjectFile(m_finalPath), writtenWhole)) return false;
  if (m_batch && !m_batch->Commit()) {
    m_tooLarge = m_batch->WasTooLarge();
    return false;
  }
  // A file of 8-bit text another program wrote, or one cut short, is kept
  // as it stands before it is replaced.
  wxString keptAs;
  if (!keptoriginal::KeepOriginal(m_finalPath, keptAs)) {
    m_unkeptOriginal = keptAs;
    return false;
  }
  if (!platform::ReplaceFileKeepingMode(m_stagedPath, m_finalPath)) return false;
  Discard();
  return true;
}

void CStagedProjectSave::Abandon() { Discard(); }

void CStagedProjectSave::Discard() {
  if (!m_active) return;
  m_active = false;
  m_batch.reset();  // drops what was not committed
  g_DocManage.ProjectFilePath = m_finalPath;
  platform::RemoveWholeFolder(m_stagingFolder);
}
