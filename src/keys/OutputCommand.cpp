#include "keys/OutputCommand.h"

#include "core/DocManage.h"
#include "core/ProjectKinds.h"

namespace {

stOutputResult Failure(const char* key, const wxString& path) { return stOutputResult{key, path}; }

// A failed run has already removed what it made (its staging folder); the
// folder under the output's name, if any, is an earlier output of the same
// second, which stays. The document goes on naming the last output made.
stOutputResult Abandon(CDocManage& doc, const wxString& lastOutput, const char* key) {
  doc.OutputFolder = lastOutput;
  return Failure(key, doc.GetFailedPath());
}

}  // namespace

wxString FrameworkFolderName(int remoteType, int codeMode) {
  if (IsGeneralRemote(remoteType))
    return IsUserDefinedCodeMode(codeMode) ? "IR_FrameWork_USER_DEF" : "IR_FrameWork_STD";
  if (remoteType == kRemoteLcdSimple) return "IR_FrameWork_LCD_LITE";
  return "IR_FrameWork_LCD_STD";
}

bool OutputNeedsPreprocessing(int remoteType, int codeType) {
  return IsGeneralRemote(remoteType) && codeType == 0;
}

stOutputResult BuildOutputFolder(CDocManage& doc, const std::vector<stWrittenFile>* written) {
  const wxString framework = FrameworkFolderName(doc.RemoteType, doc.CodeMode);
  const bool preprocess = OutputNeedsPreprocessing(doc.RemoteType, doc.CodeType);
  const wxString lastOutput = doc.OutputFolder;
  switch (doc.MakeOutputFolder(doc.OutputProtocolName, framework, doc.TempFolder, preprocess, written)) {
    case CDocManage::OutputStep::kDone: return stOutputResult{};
    case CDocManage::OutputStep::kNoFramework: return Abandon(doc, lastOutput, "IDS_FAILED_COPY_PROJECT");
    case CDocManage::OutputStep::kCopy: return Abandon(doc, lastOutput, "IDS_OUTPUT_COPY_FAILED");
    case CDocManage::OutputStep::kFolder: return Abandon(doc, lastOutput, "IDS_OUTPUT_FOLDER_FAILED");
    case CDocManage::OutputStep::kPreprocess: return Abandon(doc, lastOutput, "IDS_OUTPUT_PREPROCESS_FAILED");
  }
  return Failure("IDS_OUTPUT_COPY_FAILED", wxString());
}
