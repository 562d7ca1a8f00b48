/*
 * Resolves the entry points of three run-time libraries into the namespace-level function pointers
 * below. BindRuntimeLibraries loads the HID library, then the bootloader library, then the cipher
 * library from the install folder. Load and Bind throw stMissingLibrary at the first library or
 * export not found, which BindRuntimeLibraries catches to report and return false. The environment
 * variable read by BoardSimulatorSelected swaps one simulator library in for both receiver
 * libraries, and ClearRuntimeEntryPoints nulls every pointer again.
 */
#include "core/RuntimeLibraries.h"

#include "core/AppContext.h"
#include "core/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/RuntimeLibrary.h"

#include <cstdlib>

namespace Conduvix {
// Each pointer is null until Bind sets it; after a failed BindRuntimeLibraries the pointers bound
// before the failing export keep their values, so one non-null pointer does not mean every binding
// succeeded.
CV_OpenDeviceIFn CV_OpenDeviceI = nullptr;
CV_CloseDeviceFn CV_CloseDevice = nullptr;
CV_SetUSBCmdFn CV_SetUSBCmd = nullptr;
CV_GetUSBAckFn CV_GetUSBAck = nullptr;
CV_ReadUSBFn CV_ReadUSB = nullptr;
CV_WriteUSBFn CV_WriteUSB = nullptr;
}  // namespace Conduvix

namespace Nexboot {
SetBootloaderDeviceFn SetBootloaderDevice = nullptr;
ConnectToBootloaderFn ConnectToBootloader = nullptr;
DisConnectBootloaderFn DisConnectBootloader = nullptr;
GetMCUInfoFn GetMCUInfo = nullptr;
LoadFileExFn LoadFileEx = nullptr;
GetLoadFileErrFn GetLoadFileErr = nullptr;
EraseByPageFn EraseByPage = nullptr;
ProgramFn Program = nullptr;
VerifyByPageFn VerifyByPage = nullptr;
ExecuteProgramFromFn ExecuteProgramFrom = nullptr;
SwitchToUserProgramFn SwitchToUserProgram = nullptr;
}  // namespace Nexboot

namespace Cryptora {
SetupEncryptKeyFn SetupEncryptKey = nullptr;
SetupDecryptKeyFn SetupDecryptKey = nullptr;
RJEncryptFileFn RJEncryptFile = nullptr;
RJDecryptFileFn RJDecryptFile = nullptr;
}  // namespace Cryptora

const char* const kHidLibraryName = "Conduvix";
const char* const kBootLibraryName = "Nexboot";
const char* const kCipherLibraryName = "cryptora";
// With the simulator selected, the HID and bootloader names both resolve to this one base name, so
// the same file is loaded into app.hidLibrary and into app.bootLibrary.
const char* const kBoardSimulatorLibraryName = "boardsim";
const char* const kBoardSimulatorVariable = "OLVANTA_BOARD_SIMULATOR";

// A variable set to an empty text counts as unset; the environment is read afresh on every call
// rather than once.
bool BoardSimulatorSelected() {
  const char* value = std::getenv(kBoardSimulatorVariable);
  return value && *value;
}

const char* ReceiverHidLibraryName() {
  return BoardSimulatorSelected() ? kBoardSimulatorLibraryName : kHidLibraryName;
}

const char* ReceiverBootLibraryName() {
  return BoardSimulatorSelected() ? kBoardSimulatorLibraryName : kBootLibraryName;
}

namespace {

// The firmware image's pass phrase.
const char kFirmwarePassPhrase[] = "IR_583204";

// Thrown by Load and Bind with the file to name in the messages, and caught only in
// BindRuntimeLibraries.
struct stMissingLibrary {
  wxString fileName;
};

void Load(wxDynamicLibrary& library, const wxString& folder, const wxString& fileName) {
  if (!platform::LoadRuntimeLibrary(library, platform::JoinPath(folder, fileName))) {
    throw stMissingLibrary{fileName};
  }
}

// Casts the found export to Fn without checking its signature, so Fn must match what the library
// exports; a missing export throws.
template <class Fn>
void Bind(Fn& target, const wxDynamicLibrary& library, const char* name, const wxString& fileName) {
  target = reinterpret_cast<Fn>(platform::FindExport(library, name));
  if (!target) throw stMissingLibrary{fileName};
}

// The bootloader's device-naming entry: exported by ordinal 1 on Windows, by name elsewhere.
void BindNamingEntry(SetBootloaderDeviceFn& target, const wxDynamicLibrary& library,
                     const wxString& fileName) {
#ifdef __WINDOWS__
  // On Windows the entry is looked up by ordinal 1, not by its name.
  target = reinterpret_cast<SetBootloaderDeviceFn>(platform::FindExportByOrdinal(library, 1));
  if (!target) throw stMissingLibrary{fileName};
#else
  Bind(target, library, "SetBootloaderDevice", fileName);
#endif
}

// Binds in the order listed; the first missing export throws, leaving the entries before it set
// and those after it null.
void BindBootloader(const wxDynamicLibrary& library, const wxString& fileName) {
  BindNamingEntry(Nexboot::SetBootloaderDevice, library, fileName);
  Bind(Nexboot::ConnectToBootloader, library, "ConnectToBootloader", fileName);
  Bind(Nexboot::DisConnectBootloader, library, "DisConnectBootloader", fileName);
  Bind(Nexboot::GetMCUInfo, library, "GetMCUInfo", fileName);
  Bind(Nexboot::LoadFileEx, library, "LoadFileEx", fileName);
  Bind(Nexboot::GetLoadFileErr, library, "GetLoadFileErr", fileName);
  Bind(Nexboot::EraseByPage, library, "EraseByPage", fileName);
  Bind(Nexboot::Program, library, "Program", fileName);
  Bind(Nexboot::VerifyByPage, library, "VerifyByPage", fileName);
  Bind(Nexboot::ExecuteProgramFrom, library, "ExecuteProgramFrom", fileName);
  Bind(Nexboot::SwitchToUserProgram, library, "SwitchToUserProgram", fileName);
}

}  // namespace

// Only the pointers are reset; the libraries held in CAppContext stay loaded.
void ClearRuntimeEntryPoints() {
  Conduvix::CV_OpenDeviceI = nullptr;
  Conduvix::CV_CloseDevice = nullptr;
  Conduvix::CV_SetUSBCmd = nullptr;
  Conduvix::CV_GetUSBAck = nullptr;
  Conduvix::CV_ReadUSB = nullptr;
  Conduvix::CV_WriteUSB = nullptr;
  Nexboot::SetBootloaderDevice = nullptr;
  Nexboot::ConnectToBootloader = nullptr;
  Nexboot::DisConnectBootloader = nullptr;
  Nexboot::GetMCUInfo = nullptr;
  Nexboot::LoadFileEx = nullptr;
  Nexboot::GetLoadFileErr = nullptr;
  Nexboot::EraseByPage = nullptr;
  Nexboot::Program = nullptr;
  Nexboot::VerifyByPage = nullptr;
  Nexboot::ExecuteProgramFrom = nullptr;
  Nexboot::SwitchToUserProgram = nullptr;
  Cryptora::SetupEncryptKey = nullptr;
  Cryptora::SetupDecryptKey = nullptr;
  Cryptora::RJEncryptFile = nullptr;
  Cryptora::RJDecryptFile = nullptr;
}

bool BindRuntimeLibraries(CAppContext& app) {
  // The names are resolved before the try block, so the simulator choice holds for the whole
  // binding.
  const wxString hidFile = platform::LibraryFileName(ReceiverHidLibraryName());
  const wxString bootFile = platform::LibraryFileName(ReceiverBootLibraryName());
  const wxString cipherFile = platform::LibraryFileName(kCipherLibraryName);
  try {
    Load(app.hidLibrary, app.installFolder, hidFile);
    Bind(Conduvix::CV_OpenDeviceI, app.hidLibrary, "CV_OpenDeviceI", hidFile);
    Bind(Conduvix::CV_CloseDevice, app.hidLibrary, "CV_CloseDevice", hidFile);
    Bind(Conduvix::CV_SetUSBCmd, app.hidLibrary, "CV_SetUSBCmd", hidFile);
    Bind(Conduvix::CV_GetUSBAck, app.hidLibrary, "CV_GetUSBAck", hidFile);
    Bind(Conduvix::CV_ReadUSB, app.hidLibrary, "CV_ReadUSB", hidFile);
    Bind(Conduvix::CV_WriteUSB, app.hidLibrary, "CV_WriteUSB", hidFile);

    Load(app.bootLibrary, app.installFolder, bootFile);
    BindBootloader(app.bootLibrary, bootFile);

    Load(app.cipherLibrary, app.installFolder, cipherFile);
    Bind(Cryptora::SetupEncryptKey, app.cipherLibrary, "SetupEncryptKey", cipherFile);
    Bind(Cryptora::SetupDecryptKey, app.cipherLibrary, "SetupDecryptKey", cipherFile);
    Bind(Cryptora::RJEncryptFile, app.cipherLibrary, "RJEncryptFile", cipherFile);
    Bind(Cryptora::RJDecryptFile, app.cipherLibrary, "RJDecryptFile", cipherFile);

    // Reached only once all four cipher entries are bound, so the decryption key is set up before
    // success is reported.
    Cryptora::SetupDecryptKey(kFirmwarePassPhrase);
    return true;
  } catch (const stMissingLibrary& missing) {
    // Two boxes are shown: the localized notice with the file name, then the bare file name.
    LangMessageBox("", kNoticeOk, "IDS_LOAD_DLL_FAIL", missing.fileName);
    PlainMessageBox(missing.fileName);
    return false;
  }
}

// The static is constructed on the first call, which C++11 performs once even when first calls
// overlap; every caller gets the same mutex.
std::mutex& HidApiLock() {
  static std::mutex lock;
  return lock;
}
