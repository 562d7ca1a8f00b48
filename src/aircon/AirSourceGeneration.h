// What the air data-format page generates on Next: the names and formats of
// the air macros and files. CAirDataFormatModel (AirSourceGeneration.cpp)
// runs the generation over its blocks and diagrams.
//
// Macros (each set on every run unless said otherwise; a multi-line value has
// each line followed by CR LF):
//   SendData, SendDataEx   "#define <macro> DATA_Remote[n]" (DATA_Remote_GROUP2
//                          in group 2) per data byte, last column aligned; a
//                          two-byte macro name gives two lines; a group of
//                          fewer than two blocks gives none, and none gives
//                          the not-defined comment
//   FIRST_FRAME_BYTES(_GROUP2)  the data bytes before the connect code (only
//                          when the group holds one)
//   TIMER_DISPLAYMODE      the time function's Reserve + 1 (only when sent)
//   DATA_SHOWINPWROFF/ON   the temperature function's CloseEnable/OpenEnable, "0" without it
//   IR_DOUBLE_GROUP_MODE   "1" with group 2
//   ConstValue             "#define CONST_DATA<n> 0x<value>" per constant code sent
//   Verify_Factor, Verify_bit        verify 1's expression over macro names, its bits
//   Verify_Factor_GP2, Verify_bit2   the same for verify 2 (only when sent)
//   SendDataLength(2)      "\t<bits>,\t//<macro>" per data field of group 1 (2)
//   "PD%d" Names           a masked input: its value shifted into the Mask
//                          (the byte totals: the frame byte counts), OR-ed
//                          with the inputs of the same Name; a check box:
//                          "1"/"0", or 0/1 shifted into its Mask
//   UDFunc_Config<j>       the piece of active user-defined function j (UDFuncTemplate.h)
// Files, in the work folder:
//   <Name1>                Template/<"sim" (LCD simple) or "sta">_<Name1, ".h" -> ".temp">
//   FUNCTIONDATA/<Name2>   Template/<Name2, ".c" -> ".temp"> followed by one
//                          UDFunc_Config<j> line per active user-defined
//                          function, expanded; then each "*c*" line (c counting
//                          such lines) takes user-defined function c's name.
#pragma once

#include "protocol/BaseDataFormat.h"

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

namespace aircon {

// A block of a send order as the generator walks it.
struct stFrameEntry {
  const olv::protocol::FrameItem* item = nullptr;
  olv::protocol::stBlockLocation where;
  const olv::protocol::stListBlock* entry = nullptr;  // null: in no list
  int number = -1;                                    // its function number
  int kind = 0;                                       // AirBlockKind
};

// [FileName] "Name1" and "Name2" of the definition file.
struct stAirFileNames {
  wxString header;        // the air header, in the work folder
  wxString functionData;  // in the work folder's FUNCTIONDATA
};
stAirFileNames ReadAirFileNames(const wxString& definitionFile);

constexpr char kFunctionDataFolder[] = "FUNCTIONDATA";

// The air header's template, found without regard to case.
wxString AirHeaderTemplatePath(const wxString& templateFolder, const wxString& name1, int frameworkKind);
// The function data file's template, found without regard to case.
wxString FunctionDataTemplatePath(const wxString& templateFolder, const wxString& name2);

// A macro name holding a comma names two bytes: the text before the first
// comma and the text from it to the next, both trimmed.
inline bool IsTwoByteName(const wxString& macroName) { return macroName.Contains(","); }
std::pair<wxString, wxString> TwoByteNames(const wxString& macroName);

// The "*c*" pass over the expanded function data: each line holding "*c*"
// (c from 0, counting such lines) has it replaced by names[c]; a line
// after the last name keeps its text.
std::string PutFunctionNames(const std::string& text, const std::vector<wxString>& names);

}  // namespace aircon
