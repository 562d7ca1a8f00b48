// The objects with state that the program's libraries define, and what
// ProgramState does with each (README.md, "Program state").
#include "ProgramGlobals.h"

namespace testsupport {

namespace {

// Each reason below is shared by many entries, so its wording is written once. An entry carries
// either one of these or its own text. Entries that the test support puts back carry text
// beginning with restored:. This reason is given to the expression engine and to every entry of
// RuntimeLibraries.cpp except its lock.
constexpr const char* kBoundLibrary =
    "a handle or entry point of a library a test binds once and leaves bound";
// Given to next-id style counters: device handles, control ids, chart series ids and
// temporary-file suffixes. Letting one run on across tests only changes which unique value comes
// next.
constexpr const char* kCounter = "hands out ids or names that only need to stay unique";
// Given to caches and buffers such as the profile cache, the diagram pictures, the grid line
// height and the register-name text. Their contents always match their source, so results are the
// same whether or not an earlier test left them filled.
constexpr const char* kCache = "a cache or scratch buffer that always agrees with what it holds";
// Given to each mutex in the list. A lock held only inside one call is released before that call
// returns, so no test can find it held.
constexpr const char* kLock = "a lock, held only inside one call";
// Given to the device, boot and simulated-boot libraries' own session and transport state. The
// program reaches that state only through their C functions.
constexpr const char* kLibraryOwn =
    "a run-time library's own state behind its C interface, which the program reaches only through "
    "that interface";
// Given to drag flags, in-progress markers, the main-dialog pointer and the message-box owner.
// Each goes back to its idle value when its call or window ends.
constexpr const char* kOneCall =
    "set only while one call runs or one window is up, which nothing can leave behind";

}  // namespace

// Each entry names a source file and a variable, spelled as its qualified symbol name: unnamed
// namespaces appear as (anonymous namespace), and a static inside a function as Function()::name.
// The third field says what happens to that variable between tests. The group comments say which
// module puts each restored entry back, with WindowState.cpp doing so only in the GUI test
// programs.
const std::vector<stProgramGlobal>& ProgramGlobals() {
  // The list is a function-local static, built on the first call and initialised only once even
  // under several threads by C++11's rules. It lives until the program ends.
  static const std::vector<stProgramGlobal> globals = {
      // Put back by ProgramState.cpp.
      {"AppContext.cpp", "g_App", "restored: g_App (its data)"},
      {"AppContext.cpp", "g_BrandFlag", "restored: g_BrandFlag"},
      {"AppContext.cpp", "g_DisplayConfig", "restored: g_DisplayConfig"},
      {"ChipDefinition.cpp", "g_ChipList", "restored: g_ChipList (its cache set aside)"},
      {"ChipDefinition.cpp", "g_CurChipInfo", "restored: g_CurChipInfo"},
      {"DocManage.cpp", "g_DocManage", "restored: g_DocManage"},
      {"DocManage.cpp", "g_MacroMap", "restored: g_MacroMap"},
      {"FuncRecords.cpp", "g_FuncRecords", "restored: g_FuncRecords"},
      {"IrCapture.cpp", "g_IrCapture", "restored: g_IrCapture"},
      {"ReadLimits.cpp", "readlimits::(anonymous namespace)::Noted()::values", "restored: cut values"},
      {"ProjectOpening.cpp", "(anonymous namespace)::NotedLoadRefusal()::refusal", "restored: load refusal"},
      {"UserIni.cpp", "(anonymous namespace)::g_guidePromptArmed", "restored: guide prompts"},
      {"Settings.cpp", "platform::(anonymous namespace)::g_companyKey", "restored: settings key"},
      {"MessageBox.cpp", "platform::(anonymous namespace)::g_service", "restored: message box service"},
      {"TextFile.cpp", "platform::(anonymous namespace)::g_eightBitCodePage",
       "restored: eight-bit code page"},
      {"ProfileCache.cpp", "platform::profile::TheFileCodePages()::codePages", "restored: files' code pages"},
      // Put back by WindowState.cpp in the GUI test programs.
      {"FolderChooser.cpp", "platform::(anonymous namespace)::InstalledChooser()::chooser",
       "restored: folder chooser"},
      {"SystemViewer.cpp", "platform::(anonymous namespace)::Launcher()::launcher",
       "restored: system viewer launcher"},
      {"FuncBtn.cpp", "(anonymous namespace)::g_services", "restored: air and LCD function button services"},
      {"ShellHooks.cpp", "(anonymous namespace)::PageFactories()::factories", "restored: shell pages"},
      {"ShellHooks.cpp", "(anonymous namespace)::ShellWindowSlot()::window", "restored: shell window"},
      {"ShellHooks.cpp", "(anonymous namespace)::NewProjectSlot()::runner", "restored: new-project dialog"},
      {"ShellHooks.cpp", "(anonymous namespace)::DecodePageSlot()::factory", "restored: decode page"},
      {"ShellHooks.cpp", "(anonymous namespace)::ReceiverSlot()::factory", "restored: receiver link"},
      {"TDSHistoryDlg.cpp", "(anonymous namespace)::FolderOpenerSlot()::opener",
       "restored: history folder opener"},
      {"KeyPanels.cpp", "(anonymous namespace)::KeyFactory()::factory", "restored: key panel"},
      {"KeyPanels.cpp", "(anonymous namespace)::PreviewFactory()::factory", "restored: send preview panel"},
      // Left alone.
      {"ExprEngine.cpp", "g_ExprEngine", kBoundLibrary},
      {"ExprEngine.cpp", "ExprGetRegName(char const*, int*)::text", kCache},
      {"RuntimeLibraries.cpp", "Conduvix::CV_CloseDevice", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Conduvix::CV_GetUSBAck", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Conduvix::CV_OpenDeviceI", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Conduvix::CV_ReadUSB", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Conduvix::CV_SetUSBCmd", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Conduvix::CV_WriteUSB", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Cryptora::RJDecryptFile", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Cryptora::RJEncryptFile", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Cryptora::SetupDecryptKey", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Cryptora::SetupEncryptKey", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::ConnectToBootloader", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::DisConnectBootloader", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::EraseByPage", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::ExecuteProgramFrom", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::GetLoadFileErr", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::GetMCUInfo", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::LoadFileEx", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::Program", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::SetBootloaderDevice", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::SwitchToUserProgram", kBoundLibrary},
      {"RuntimeLibraries.cpp", "Nexboot::VerifyByPage", kBoundLibrary},
      {"RuntimeLibraries.cpp", "HidApiLock()::lock", kLock},
      // The run-time libraries (libs/, src/cryptora).
      {"Calcivo.cpp", "(anonymous namespace)::State()::state",
       "the expression library's memory, cleared through its ClearMemory before each evaluation"},
      {"Conduvix.cpp", "(anonymous namespace)::g_devices", kLibraryOwn},
      {"Conduvix.cpp", "(anonymous namespace)::g_hidRelease",
       "closes the open devices when the program ends"},
      {"Conduvix.cpp", "(anonymous namespace)::g_initialised", kLibraryOwn},
      {"Conduvix.cpp", "(anonymous namespace)::g_mutex", kLock},
      {"Conduvix.cpp", "(anonymous namespace)::g_nextHandle", kCounter},
      {"Cryptora.cpp", "(anonymous namespace)::g_schedule",
       "the cipher's key schedule, set up by the caller before each file it encrypts or decrypts"},
      {"Nexboot.cpp", "(anonymous namespace)::g_session", kLibraryOwn},
      {"Nexboot.cpp", "(anonymous namespace)::g_transport", kLibraryOwn},
      {"SimNexboot.cpp", "boardsim::SimBootSession()::session", kLibraryOwn},
      {"SimNexboot.cpp", "boardsim::SimBootloader()::bootloader",
       "the simulated board's, put back by its Reset where a test needs it"},
      {"SimState.cpp", "boardsim::State()::state",
       "the simulated board's, put back by its Reset where a test needs it"},
      {"SimState.cpp", "boardsim::StateMutex()::mutex", kLock},
      {"ControlIdCounter.cpp", "(anonymous namespace)::g_nextControlId", kCounter},
      {"ChipDefinition.cpp", "(anonymous namespace)::g_loadingFile",
       "the chip file a load names in its faults, set by each load before it reads one"},
      {"InstallFault.cpp", "(anonymous namespace)::g_faultTold",
       "cleared by each caller before the step whose failure it asks about"},
      {"ChartSeries.cpp", "(anonymous namespace)::g_nextSeriesId", kCounter},
      {"TextFile.cpp", "platform::(anonymous namespace)::TempSuffix()::counter", kCounter},
      {"ProfileCache.cpp", "platform::profile::TheCache()::cache", kCache},
      {"ProfileCache.cpp", "platform::profile::(anonymous namespace)::g_readCount",
       "counts reads for tests that compare it before and after, never as a whole"},
      {"Settings.cpp", "platform::(anonymous namespace)::g_mutex", kLock},
      {"FuncBtn.cpp", "(anonymous namespace)::g_defaultServices",
       "the services used while none is set, which hold no state of their own"},
      {"DiagramResources.cpp", "diagram::(anonymous namespace)::Pictures()::pictures", kCache},
      {"DiagramResources.cpp", "diagram::(anonymous namespace)::g_picturesLock", kLock},
      {"GridPaint.cpp", "gridpaint::(anonymous namespace)::g_lineHeight", kCache},
      {"AirFuncEditors.cpp", "(anonymous namespace)::Factories()::factories",
       "filled by RegisterAirconPages(doc) with the editors of the document it is handed; a test that "
       "registers its own takes them out again"},
      {"KeyButton.cpp", "CKeyButton::s_dragging", kOneCall},
      {"PinPicker.cpp", "CIOButton::s_dragging", kOneCall},
      {"GridCtrlSort.cpp", "CGridCtrl::s_sortingGrid", kOneCall},
      {"GridDropTarget.cpp", "(anonymous namespace)::g_registering", kOneCall},
      {"InPlaceEdit.cpp", "(anonymous namespace)::g_endingEdit", kOneCall},
      {"OneTimeGuide.cpp", "(anonymous namespace)::g_guideUp", kOneCall},
      {"OlvantaDlg.cpp", "(anonymous namespace)::g_mainDialog", kOneCall},
      {"WxMessageBoxService.cpp", "platform::(anonymous namespace)::g_boxOwner", kOneCall},
  };
  // Every caller gets the same const list by reference, and that reference stays valid for the
  // rest of the run.
  return globals;
}

}  // namespace testsupport
