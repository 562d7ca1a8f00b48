/*
 * Turns a project document's protocol settings into a stGeneralRemote's protocol fields, reading
 * the install's standard and modulation definitions the way the protocol pages do.
 * TakeProjectProtocol holds a ProgramState and installs the source paths before any definition is
 * read. It then branches to TakeStandard, or to the duty lookup followed by the carrier and
 * data-format readers. A failure leaves a message in problem and returns false; on the
 * user-defined path some fields of remote may already be written by then.
 */
#include "ProjectProtocol.h"

#include "DocParamAccess.h"
#include "ProgramSetup.h"
#include "ProgramState.h"

#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/Numbers.h"
#include "core/ProjectKinds.h"
#include "protocol/ModulationModel.h"
#include "protocol/StandardProtocol.h"

namespace fw {

namespace {

// A document parameter's stored text, parsed by ParseNumber and truncated to int.
int Number(const CDocManage& doc, DocParam param) {
  return static_cast<int>(ParseNumber(testsupport::ParamText(doc, param)));
}

bool TakeStandard(const CDocManage& project, stGeneralRemote& remote, std::string& problem) {
  const standard::CStandardDefinitions definitions(
      standard::CStandardDefinitions::PathFor(FrameworkKindOf(project.RemoteType)));
  const std::vector<wxString> names = definitions.ReadProtocolNames();
  const StandardProtocol protocol = StandardProtocolOf(project.CodeMode);
  standard::stProtocolDetails details;
  // The code-mode test runs first, and the index must lie within names before names is indexed
  // below. A protocol with no duties is refused because its first duty is taken.
  if (!IsStandardCodeMode(project.CodeMode) || protocol >= static_cast<int>(names.size()) ||
      !definitions.ReadDetails(protocol, details) || details.duties.empty()) {
    problem = "the standard page has no protocol of code mode " + std::to_string(project.CodeMode);
    return false;
  }
  remote.protocol = names[static_cast<std::size_t>(protocol)].utf8_string();
  remote.address = project.Address;
  // The document's frequency text is not read for a standard protocol; zero is stored instead.
  remote.frequencyKhz = 0;
  // The document's own duty label is not consulted here.
  remote.duty = details.duties.front().number;
  return true;
}

// The carrier page's duty list item of the document's duty label.
bool CarrierDuty(const CDocManage& project, int& duty, std::string& problem) {
  const modulation::CParamDefinitions definitions(modulation::CParamDefinitions::PathFor(project.RemoteType));
  modulation::stParamDefinition definition;
  const wxString label = ReadSection<ModulationSection>(project).duty;
  // Definition 1 is the duty list; a label with no matching item, or an unreadable definition, is
  // refused.
  if (!definitions.Read(1, definition) || modulation::FindItemIndex(definition.items, label) < 0) {
    problem = "the carrier page offers no duty '" + label.utf8_string() + "'";
    return false;
  }
  duty = static_cast<int>(modulation::FindItemValue(definition.items, label));
  return true;
}

void TakeCarrierPage(const CDocManage& project, stUserDefProtocol& p) {
  // Only ModulationKind 1 means Manchester; any other value is pulse coding.
  p.coding = project.ModulationKind == 1 ? Coding::Manchester : Coding::Pulse;
  p.bit0MarkUs = Number(project, DocParam::kBit0Mark);
  p.bit0SpaceUs = Number(project, DocParam::kBit0Space);
  p.bit1MarkUs = Number(project, DocParam::kBit1Mark);
  p.bit1SpaceUs = Number(project, DocParam::kBit1Space);
  p.halfBitUs = Number(project, DocParam::kHalfBitMark);
  p.bit0MarkFirst = project.MarkAfter == 0;
  // LeadCodeOn 0 turns the boot code off whatever BootCodeKind says; otherwise kind 1 is boot data
  // and any other kind is a burst.
  p.boot = project.LeadCodeOn == 0     ? BootCode::None
           : project.BootCodeKind == 1 ? BootCode::Data
                                       : BootCode::Burst;
  p.bootMarkUs = Number(project, DocParam::kBootMark);
  p.bootSpaceUs = Number(project, DocParam::kBootSpace);
  p.bootData = ReadSection<ModulationSection>(project).bootContent.utf8_string();
  p.repeat = RepeatCode::None;
  if (project.RepeatCodeOn != 0) {
    // RepeatKind 1 is a burst, 2 is data, and any other value is the whole frame.
    p.repeat = project.RepeatKind == 1   ? RepeatCode::Burst
               : project.RepeatKind == 2 ? RepeatCode::Data
                                         : RepeatCode::Whole;
    // The page offers a burst repeat only behind a burst boot code.
    if (p.repeat == RepeatCode::Burst && p.boot != BootCode::Burst) p.repeat = RepeatCode::Data;
  }
  // The repeat times are read even when no repeat code is on.
  p.repeatMarkUs = Number(project, DocParam::kRepeatMark);
  p.repeatSpaceUs = Number(project, DocParam::kRepeatSpace);
  p.repeatPeriodMs = Number(project, DocParam::kRepeatPeriod);
}

void TakeDataFormatPage(const CDocManage& project, stUserDefProtocol& p) {
  // The document stores the opposite flag, so LsbFirst 0 means MSB first.
  p.msbFirst = project.LsbFirst == 0;
  p.startBit = project.StartBitOn != 0;
  p.startBitValue = project.StartBitValue;
  p.toggleBit = project.ToggleBitOn != 0;
  p.toggleStart = project.ToggleStart;
  p.addressBits = Number(project, DocParam::kAddressBits);
  // The address comes from the document field directly, not from parameter text as the bit counts
  // do.
  p.address = project.Address;
  p.commandBits = Number(project, DocParam::kCommandBits);
}

}  // namespace

bool TakeProjectProtocol(const CDocManage& project, stGeneralRemote& remote, std::string& problem) {
  // Declared before UseSourceInstall so the paths it replaces are held and come back when this
  // function returns.
  testsupport::ProgramState state;
  UseSourceInstall();
  // A standard protocol is finished by TakeStandard; the carrier and data-format readers do not
  // run for it.
  if (IsStandardProtocolType(project.ProtocolType)) return TakeStandard(project, remote, problem);
  if (!IsCustomProtocolType(project.ProtocolType)) {
    problem = "a general remote's protocol is standard or user-defined";
    return false;
  }
  remote.protocol = "USER_DEF";
  remote.frequencyKhz = Number(project, DocParam::kFrequency);
  // When the duty is refused, protocol and frequencyKhz have already been written into remote.
  if (!CarrierDuty(project, remote.duty, problem)) return false;
  TakeCarrierPage(project, remote.userDef);
  TakeDataFormatPage(project, remote.userDef);
  return true;
}

}  // namespace fw
