#pragma once

#include "core/DocManage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAppContext;
class CChipInfo;
class CFuncRecords;
struct stDisplayConfig;
struct stIrCapture;

namespace testsupport {

// One piece of program-wide state as it was taken.
class SavedPart {
 public:
  virtual ~SavedPart() = default;
  // Appends the name of each thing that differs now from what was taken.
  virtual void AddChanges(std::vector<std::string>& changes) const = 0;
  virtual void PutBack() = 0;
};
using PartTaker = std::function<std::unique_ptr<SavedPart>()>;

// Adds a piece of state that every ProgramState made afterwards takes too:
// the GUI test main adds the windows' hooks (WindowState.h).
void AddProgramStatePart(PartTaker take);

// The program-wide state a test may change, taken when the object is made and
// put back when it goes: every global of the program that holds state (see
// README.md). Each is taken whole, so a field added to one is covered without
// a word. A fixture holds one as a member (or a test as a local) and changes
// that state through it, so that nothing a test leaves behind reaches the
// next test.
//
//   testsupport::ProgramState state;
//   state.Doc().RemoteType = kRemoteAir;
//   state.App().BuildInstallPaths(install);
//
// Reads may go to the globals directly.
class ProgramState {
 public:
  ProgramState();
  ~ProgramState();
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  // The globals themselves, for the test to change.
  CAppContext& App();
  CDocManage& Doc();
  CStringMap& Macros();
  int& BrandFlag();
  stIrCapture& IrCapture();
  CFuncRecords& FuncRecords();
  CChipInfo*& CurChip();
  stDisplayConfig& DisplayConfig();

  // What differs now from what was taken, one name each ("g_DocManage.Carrier").
  std::vector<std::string> Changes() const;

 private:
  std::vector<std::unique_ptr<SavedPart>> m_parts;
};

}  // namespace testsupport
