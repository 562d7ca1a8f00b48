// The key sources of a general remote's firmware, generated into the
// document's work folder: "Table.ASM" (the key-command table),
// "Key_Mapping.inc" and "Driving.inc" (from the templates Key_Mapping.temp and
// Driving.temp of the install's Template folder, expanded with the macro table).
//
// GenerateGeneralKeySources is the whole step: the key set-up checks, the
// saved keys taken from the grid, the table, the key mapping macros and both
// templates. Every refusal or failure has shown its message when it returns;
// the result names the file that could not be made. Files that earlier pages
// wrote into the work folder stay: it is made only when the document has none.
#pragma once

#include "core/DocManage.h"
#include "keys/KeyCommandTable.h"
#include "keys/KeyLineSet.h"

#include <wx/string.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

// The key-set dialog's LED box: 0 unchecked, 1 checked, 2 the third state.
struct stKeyLedChoice {
  int check = 0;
  wxString pin;  // the LED pin combo's selection, empty for none
};

// One row of the saved-key grid: the code as typed and the key's text.
struct stSavedKeyRow {
  wxString codeText;
  wxString text;
};

// The key set-up both remotes' generators check: the key lines, the touch
// keys and the LED (an LCD remote's backlight) box.
struct stKeySetupInput {
  // The key lines slot by slot (step: IO lines; matrix: columns, then rows).
  const CKeyLineSet* lines = nullptr;
  // The touch-key chip: its touch keys are checked in place of the lines.
  bool touch = false;
  // The touch keys' check (every key in use has its pin and a threshold):
  // false after its message.
  std::function<bool()> checkTouchKeys;
  stKeyLedChoice led;
};

// One of the touch chip's touch keys: in use, and its threshold as typed.
struct stTouchKeySetting {
  bool inUse = false;
  wxString threshold;
};

struct stGeneralKeySources : stKeySetupInput {
  // The key panel's cells and their codes (commandBits and mcu are taken
  // from the document).
  stKeypadShape shape;
  const CKeySlotTable::Slots* slots = nullptr;
  // When set, writes the table in place of shape and slots (the key panel's
  // own writer): false after its message; written gets the bytes written.
  std::function<bool(const wxString& path, const KeyNameMap& names, std::string* written)> writeTable;
  // The saved-key grid's rows; null keeps the document's saved keys.
  const std::vector<stSavedKeyRow>* savedKeyRows = nullptr;
  // The touch chip's touch keys 1, 2, ... in order (touch set): the key
  // mapping carries their rows as an LCD remote's key header does.
  std::vector<stTouchKeySetting> touchKeys;
};

struct stKeyGenerationResult {
  // kTooLargeFile: an install file the profile functions refuse for its size
  // (or its text).
  enum Kind {
    kGenerated,
    kRefused,
    kTableFailed,
    kTemplateFailed,
    kNoWorkFolder,
    kNoFileName,
    kTooLargeFile
  };
  Kind kind = kGenerated;
  wxString file;     // the file that could not be made, or read (full path)
  wxString message;  // what was shown for it (the table's writer shows its own)
  // The files made, with their bytes, when all were made: the output
  // command hands them on rather than reading them back.
  std::vector<stWrittenFile> written;
  explicit operator bool() const { return kind == kGenerated; }
};

// The generated file names.
constexpr const char* kKeyTableFile = "Table.ASM";
constexpr const char* kKeyMappingFile = "Key_Mapping.inc";
constexpr const char* kDrivingFile = "Driving.inc";

// The whole key-source step of a general remote, templates read from
// templateFolder.
stKeyGenerationResult GenerateGeneralKeySources(CDocManage& doc, const stGeneralKeySources& input,
                                                const wxString& templateFolder);

// The key set-up checks, each showing its message: the touch keys (touch
// chip) or the key lines (step) or columns and rows (matrix; the VSS row
// counts as a row), then an LED pin when the LED box is checked
// ("IDS_NO_SEL_LED", "IDS_NO_SEL_BACKLIGHT" for an LCD remote's backlight).
bool CheckKeySetup(const CDocManage& doc, const stKeySetupInput& input, bool backlight);

// An LCD remote's key header (the key page's CheckAndApply): first its
// protocol folder's KeyConfig.ini, which the profile functions must read
// ("IDS_FILE_TOO_LARGE" or "IDS_FILE_UNREADABLE" naming it when too large or
// its text unreadable: its functions and REM pins would be missing), the
// set-up checks, the REM pin of an LCD standard remote whose chip offers one
// ("IDS_NO_SEL_REM"), KeyConfig.ini [FileName] "Name" of the remote's
// protocol folder ("IDS_FILE_NAME_MISSING" without one), then the key
// actions (writeKeyActions: refused, the table stays as it was),
// "PressAndHold", "FUNC_2KEYS_SIMO", "KeyMatrix", "VSSLINE", the key pins
// with "REM_PIN", the IR output and the backlight, "Mode_Count" and "FS_DATA", and the
// header from Template/<Name, ".h" -> ".temp"> into the work folder as Name
// (LCD standard: the part after its first "_"). The contract of
// GenerateGeneralKeySources.
struct stLcdKeySources : stKeySetupInput {
  // The keys' action macros and the functions' range macros (the key panel
  // and the function panel write them): false after its message.
  std::function<bool()> writeKeyActions;
};
stKeyGenerationResult GenerateLcdKeySources(CDocManage& doc, const stLcdKeySources& input,
                                            const wxString& templateFolder, const wxString& protocolFolder);

// The LCD key header's name in the work folder: an LCD standard remote's
// drops the part up to its first "_" ("STD_LCD_Key.h" gives "LCD_Key.h").
wxString LcdKeyHeaderName(int remoteType, const wxString& name);

// The action macros of the keys: for each key in use six lines, the click,
// press-and-hold and two-key actions while on and while off.
constexpr int kKeyActionLists = 6;
using KeyActionLists = std::array<std::vector<wxString>, kKeyActionLists>;

struct stKeyActionInput {
  // The touch chip: the touch keys take the place of the keys.
  bool touch = false;
  bool highSensitivity = false;
  int touchFrequency = 0;
  std::vector<stTouchKeySetting> touchKeys;  // the touch keys 1, 2, ... in order
  // The keys in use in the key panel's walk order: reference and number.
  std::vector<std::pair<int, int>> keys;
  // Appends a key's six action lines (reference, number); false after its
  // message, nothing appended.
  std::function<bool(int reference, int number, KeyActionLists& lists)> appendKeyActions;
  // The functions' position and mode macros.
  std::function<void(CStringMap& macros)> addRangeMacros;
};

// "OpenFunc", "CloseFunc", "HOLD_OpenFunc", "HOLD_CloseFunc",
// "Double_OpenFunc" and "Double_CloseFunc" (each key's lines, a key number
// for each key in use; the touch chip's a touch key's number less one, for
// the touch keys in use), the functions' range macros and the touch keys'
// "HIGH_SENSITIVE", "TouchFrequency", "TouchKeyEnable" (a line for every
// touch key) and "KeyThreshold" (a touch key in use its threshold as typed,
// any other 32); "\r\n" for those four off the touch chip. Built whole
// before the table changes: false, and the table as it was, when a key's
// actions are refused.
bool WriteKeyActionDefines(CStringMap& macros, const stKeyActionInput& input);

// The touch keys' "HIGH_SENSITIVE", "TouchFrequency", "TouchKeyEnable" (a
// line for every touch key) and "KeyThreshold" (a touch key in use its
// threshold as typed, any other 32); "\r\n" each off the touch chip.
void WriteTouchKeyDefines(CStringMap& macros, bool touch, const std::vector<stTouchKeySetting>& keys,
                          bool highSensitivity, int touchFrequency);

// "PressAndHold", "FUNC_2KEYS_SIMO", "KeyMatrix" and "VSSLINE" (its comment
// on the touch chip).
void WriteKeyOptionDefines(CStringMap& macros, const CDocManage& doc, bool touch);
// The key pin lines, register-bit form: pins in lower case after "_" (step
// "#define KEY%d _pa0" / "#define KEY%dC _pac0", matrix "KEY_COL%d" and
// "KEY_ROW%d" with their "C" lines), as "IOReg" and "IORegC"; then
// "REM_PIN", the IR output (WriteIrOutputDefines), "FUNC_BACKLIGHT", and
// "P_BACKLIGHT" / "P_BACKLIGHT_C" when the box is not unchecked and has a
// pin (removed otherwise).
void WriteKeyPinDefines(CStringMap& macros, const CDocManage& doc, const stKeySetupInput& input);
// An LCD remote's IR output as the diagram draws it, which the firmware
// drives without the key page's list: "P_REM" / "P_REM_C" its pin in
// register-bit form (the REM pin chosen, else the IR driver's pin of the
// project's package, core/PinParts; removed without either) and "REM_HL", "1"
// when the driver mode is REM, "0" with REMDRV.
void WriteIrOutputDefines(CStringMap& macros, const CDocManage& doc);
// "Mode_Count" (the values of the first "IDS_MODE" record less one, -1
// without one) and "FS_DATA": each function of the data-process range and
// its ProcessMethod (a function without a record takes a new record's), and
// with a record that has values, "FS<i>_VALUES": its codes and names as
// "<code>:<name>,...".
void WriteDataProcessDefines(CStringMap& macros, const CDocManage& doc);

// The rows of a matrix in use, the VSS row counted; 0 for a step keypad.
int MatrixRowsInUse(const CDocManage& doc, const CKeyLineSet& lines);

// Empties the document's saved keys and fills them from the grid rows (rows
// with an empty code are skipped; "0X"/"H" hexadecimal, else decimal); the map
// names the codes as AddKeyName does.
KeyNameMap CollectKeyCodes(CDocManage& doc, const std::vector<stSavedKeyRow>& rows);

// The key pin lines, pin-name form: step "#define KEY%d %s" / "#define KEY%dC %s"
// for the lines up to the last one holding a pin (a free line before it keeps
// its number and an empty name; the lines after it are not defined); matrix
// "#define COL%d %s", rows "#define ROW%d %s" / "#define ROW%dC %s" for lines
// with a pin. None when no line holds a pin (the touch chip).
struct stKeyPinLines {
  std::vector<wxString> pins;
  std::vector<wxString> controls;
};
stKeyPinLines KeyMappingPinLines(const CKeyLineSet& lines);

// "IOReg", "IORegC", "KEYPAD_TYPE", "ROW_SCAN_LINE", "ROWVSS", "LED_DRV",
// "LED_IO", "LED_IO_C", "REM_HL" and "TouchKeyRows" (the touch chip's rows
// of WriteTouchKeyDefines under a comment line; "\r\n" off the touch chip). The LED pin macros are removed
// when the LED box is unchecked or has no pin, so no earlier run's pin lingers.
void WriteKeyMappingDefines(CStringMap& macros, const CDocManage& doc, const stGeneralKeySources& input);

// The pin name with `insert` put at position 2 (the control register's bit).
wxString ControlPinName(const wxString& pin, const wxString& insert);

// The template name of a generated file: ".inc" replaced by ".temp".
wxString KeyTemplateName(const wxString& outputName);
