// The receiver board's USB HID protocol as the worker thread speaks it: the
// bound library entries, the command bytes of both brands, the board's
// status values and the numbers of the messages the thread exchanges.
#pragma once

#include "conduvix.h"
#include "nexboot.h"

#include <cstdint>

namespace board {

// The receiver board's USB HID transport (Conduvix), as bound at start-up.
struct stConduvixApi {
  CV_OpenDeviceIFn OpenDevice = nullptr;
  CV_CloseDeviceFn CloseDevice = nullptr;
  CV_SetUSBCmdFn SetUSBCmd = nullptr;
  CV_GetUSBAckFn GetUSBAck = nullptr;
  CV_ReadUSBFn ReadUSB = nullptr;
};

// The bootloader library's entries (Nexboot) as bound at start-up; a null
// entry means the library is not there, and the bootloader is then never
// reachable.
struct stNexbootApi {
  SetBootloaderDeviceFn NameDevice = nullptr;  // the entry exported by ordinal 1
  DisConnectBootloaderFn DisConnectBootloader = nullptr;
  ConnectToBootloaderFn ConnectToBootloader = nullptr;  // 0 = the bootloader answered
  GetMCUInfoFn GetMCUInfo = nullptr;
  LoadFileExFn LoadFileEx = nullptr;
  EraseByPageFn EraseByPage = nullptr;
  ProgramFn Program = nullptr;
  VerifyByPageFn VerifyByPage = nullptr;
  ExecuteProgramFromFn ExecuteProgramFrom = nullptr;
  SwitchToUserProgramFn SwitchToUserProgram = nullptr;

  bool HasConnect() const { return NameDevice && DisConnectBootloader && ConnectToBootloader; }
  bool HasFirmwareSteps() const {
    return GetMCUInfo && LoadFileEx && EraseByPage && Program && VerifyByPage && ExecuteProgramFrom &&
           SwitchToUserProgram;
  }
};

constexpr int kVendorId = 0x2F5C;
constexpr int kBoardProductId = 0x6A17;
constexpr int kBootloaderProductId = 0x4C51;

// Command bytes that depend on the brand: the maker's, the partner's.
struct stBrandCommands {
  std::uint8_t jumpToBootloader;
  std::uint8_t readVersion;
  std::uint8_t readStatus;
};
constexpr stBrandCommands kMakerCommands{0x06, 0x09, 0x81};
constexpr stBrandCommands kPartnerCommands{0x07, 0x0A, 0x91};
constexpr std::uint8_t kCmdEnterDecode = 0x02;   // p1 2
constexpr std::uint8_t kCmdDataSaved = 0x01;     // p1 5
constexpr std::uint8_t kCmdRecordHeader = 0x82;  // p1 the record id
constexpr std::uint8_t kFirstRecordId = 0x31;
constexpr std::uint8_t kLastRecordId = 0x3F;
// Sent alone: the board answers it with no acknowledgement.
constexpr std::uint8_t kReadyPacket[8] = {0x01, 0x02, 0x03, 0x00, 0x00, 0x08, 0x00, 0x00};

// Whether a wrong acknowledgement of cmd means the board is no longer connected.
constexpr bool ClearsConnectedOnWrongAck(std::uint8_t cmd) {
  return cmd == 0x06 || cmd == 0x07 || cmd == 0x09 || cmd == 0x0A || cmd == 0x81 || cmd == 0x91;
}

// Board status values (ack byte 1 of the status query).
enum BoardStatus : std::uint8_t {
  kStatusIdle = 1,
  kStatusAwaitReady = 2,
  kStatusKeepPolling = 3,
  kStatusCaptureComplete = 4,
  kStatusRunEnded = 5,
};

// Board states reported with WM_BOARD_STATE.
enum BoardState : int { kNoBoard = 0, kBootloaderReachable = 1, kBoardConnected = 2 };

// Thread messages (posted to the worker's queue; no window receives them).
enum ThreadMessage : int {
  kMsgQuit = 0x0012,  // ends the thread
  WM_WT_START_DECODE = 0x658,
  WM_WT_CONNECT = 0x659,
  WM_WT_UPDATE_FIRMWARE = 0x65A,
  WM_WT_STOP_DECODE = 0x65B,
};

// Window messages (sent by the worker, handled before it goes on). The worker
// knows no windows: the receiver link hands each on as the shell's event type
// of the same name.
enum WindowMessage : int {
  WM_BOARD_STATE = 0x662,
  WM_BOARD_STATUS_TEXT = 0x663,
  WM_BOARD_UPDATE_PROGRESS = 0x664,
  WM_BOARD_BUTTON_STATE = 0x665,
  WM_DECODE_WAVE_BLOCK = 0x666,
  WM_DECODE_PARSE = 0x667,
  WM_DECODE_DONE = 0x668,
  WM_DECODE_RESET = 0x669,
};

// The parameters of a window message.
struct stWindowParams {
  std::intptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

// WM_BOARD_STATUS_TEXT: lParam a constant language key.
inline std::intptr_t StatusTextParam(const wchar_t* key) { return reinterpret_cast<std::intptr_t>(key); }
inline const wchar_t* StatusTextOf(std::intptr_t lParam) { return reinterpret_cast<const wchar_t*>(lParam); }

// WM_DECODE_WAVE_BLOCK: a capture record, its bytes valid during the call;
// wParam (length << 16) | record id, lParam the bytes.
struct stWaveBlock {
  std::uint8_t id = 0;
  std::uint16_t length = 0;
  const std::uint8_t* bytes = nullptr;
};
inline stWindowParams WaveBlockParams(const stWaveBlock& block) {
  return {(static_cast<std::intptr_t>(block.length) << 16) | block.id,
          reinterpret_cast<std::intptr_t>(block.bytes)};
}
inline stWaveBlock WaveBlockOf(std::intptr_t wParam, std::intptr_t lParam) {
  const auto idAndLength = static_cast<std::uintptr_t>(wParam);
  return {static_cast<std::uint8_t>(idAndLength & 0xFF),
          static_cast<std::uint16_t>((idAndLength >> 16) & 0xFFFF),
          reinterpret_cast<const std::uint8_t*>(lParam)};
}

}  // namespace board
