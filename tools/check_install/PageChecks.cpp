/*
 * Runs each editor page's own load and check-on-Next on the shared document g_DocManage and writes
 * what the page would refuse to a CProblemLog. Each check loads values as its page does, from a
 * project, a scheme's defaults or a format template. It then calls the page model's validation and
 * turns the reported problem into a line that names the input as name="value", with a range tip
 * where one is known. All checks share g_DocManage, so ResetProgramState clears it between runs.
 */
#include "PageChecks.h"

#include "aircon/AirDataFormatModel.h"
#include "aircon/AirModulationModel.h"
#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/DocSections.h"
#include "core/FuncRecords.h"
#include "core/LangText.h"
#include "core/Numbers.h"
#include "core/ProjectFile.h"
#include "core/MessageBoxes.h"
#include "core/ProjectKinds.h"
#include "keys/KeyChipDefaults.h"
#include "keys/KeyConfigModel.h"
#include "keys/KeyConfigSection.h"
#include "keys/KeyLineSet.h"
#include "keys/PinPickerModel.h"
#include "keys/PinRules.h"
#include "lcd/OtherSettingsModel.h"
#include "platform/Format.h"
#include "platform/Profile.h"
#include "protocol/DataFormatModel.h"
#include "protocol/ModulationValues.h"
#include "protocol/StandardProtocol.h"

namespace installcheck {

namespace {

wxString Lang(const char* key) { return GetLangText(key); }

// Assignment("sDuty", "33") gives sDuty="33"; an empty value gives sDuty="".
wxString Assignment(const wxString& name, const wxString& value) { return name + "=\"" + value + "\""; }

// The Name and the range tip of the definition the general carrier page
// binds to the field.
wxString DefinitionName(const modulation::CParamDefinitions& definitions, modulation::Field field) {
  modulation::stParamDefinition definition;
  definitions.Read(modulation::FirstDefinitionOf(field), definition);
  return definition.name;
}

// Same lookup as DefinitionName, but returns the tip of the definition's input binding, which the
// carrier message prints after "outside".
wxString RangeTip(const modulation::CParamDefinitions& definitions, modulation::Field field) {
  modulation::stParamDefinition definition;
  definitions.Read(modulation::FirstDefinitionOf(field), definition);
  return modulation::BindingFor(definition).tip;
}

// A model of a data-format page that names the input it refused.
template <class Model>
class CRefusalNaming : public Model {
 public:
  explicit CRefusalNaming(CDocManage& doc) : Model(doc) {}

  // "Name=value" of the input the last check asked the focus for; empty for none.
  wxString RefusedInput() {
    wxString named;
    // The callback returns false once it reaches the field the last check asked to focus, and true
    // for every other field; a field with no input state is named with an empty value.
    this->WalkParamFields(
        [&](olv::protocol::DataFormatField field, const olv::protocol::stParamDefinition& definition) {
          if (field != this->focusRequest) return true;
          const olv::protocol::stInputState* input = this->FindInput(field);
          named = Assignment(definition.name, input ? input->text : wxString());
          return false;
        });
    return named;
  }

  // Run before each check so that HasRefusal reflects only that check's focus request and not one
  // left by an earlier check.
  void ClearRefusal() { this->focusRequest = olv::protocol::DataFormatField::kNone; }
  bool HasRefusal() const { return this->focusRequest != olv::protocol::DataFormatField::kNone; }

  void CheckInputs(CProblemLog& log, const wxString& page) {
    ClearRefusal();
    // Nothing is logged when the edits pass, or when they fail without a focus request, since
    // there is then no input to name.
    if (this->CheckParamEdits() || !HasRefusal()) return;
    log.Add("the " + page + " page refuses " + RefusedInput());
  }
};

}  // namespace

// Clears the document, its project name, the macro map and the function records so no check sees
// values an earlier one loaded.
void ResetProgramState() {
  g_DocManage.Reset(true, false);
  g_DocManage.ProjectName.clear();
  g_MacroMap.clear();
  g_FuncRecords.Clear();
}

void CheckCarrierPage(CProblemLog& log, const modulation::CParamDefinitions& definitions,
                      const CProjectFile& project) {
  // Without the loaded section there is nothing to check, so the failure goes under the
  // definitions file and the check stops.
  if (!modulation::LoadCustomSection(project, definitions, g_DocManage)) {
    log.Add(definitions.Path(), Lang("IDS_GET_PORTOCOL_INFO_ERROR"));
    return;
  }
  // The page's check on Next, on what it shows of the loaded values.
  const modulation::stPageValues values = modulation::StoredPageValues(g_DocManage, definitions);
  // The callback range-checks one field's shown text; check.problem says which case below applies,
  // and inputField names the field for a bad input.
  const modulation::stPageCheck check =
      modulation::CheckPage(definitions, values, [&](modulation::Field field) {
        return modulation::InputInRange(definitions, field, values.Text(field));
      });
  switch (check.problem) {
    case modulation::stPageCheck::kNoDuty:
      log.Add(Lang("IDS_DUTY_NO_SEL") + " (" +
              Assignment(DefinitionName(definitions, modulation::Field::kDuty), values.duty) + ")");
      break;
    case modulation::stPageCheck::kNoDefinition:
      log.Add(definitions.Path(), Lang("IDS_GET_PORTOCOL_INFO_ERROR"));
      break;
    case modulation::stPageCheck::kBadInput:
      // Reads 'refuses Name="", empty' or 'refuses Name="text", outside ' plus the range tip,
      // chosen by inputEmpty.
      log.Add("the carrier page refuses " +
              Assignment(DefinitionName(definitions, check.inputField), values.Text(check.inputField)) +
              ", " +
              (check.inputEmpty ? wxString("empty") : "outside " + RangeTip(definitions, check.inputField)));
      break;
    case modulation::stPageCheck::kBadBitTimes: log.Add(Lang("IDS_BIT0_BIT1_INVALID")); break;
    default: break;
  }
}

void CheckAirCarrierPage(CProblemLog& log, const modulation::CParamDefinitions& definitions) {
  // The page's check on Next, on what it shows of the loaded values.
  const aircon::stAirValues values = aircon::StoredValues(g_DocManage, definitions);
  // Loads nothing itself: it checks the values already in the document.
  const aircon::stAirCheck check = aircon::CheckPage(definitions, values, [&](modulation::Field field) {
    return aircon::InputInRange(definitions, field, values.Text(field));
  });
  // The definition and the binding of the parameter that holds the field.
  modulation::stParamDefinition definition;
  // Declared outside bind so that after a call, binding still holds the looked-up field's binding,
  // whose tip the bad-input line reads.
  modulation::stInputBinding binding;
  const auto bind = [&](modulation::Field field) {
    // Every matching parameter is applied, so the last match wins; when none matches, the name
    // definition already held is returned.
    for (int n = 0; n < aircon::kParamCount; ++n) {
      if (aircon::kParams[n].field == field)
        aircon::ApplyParamDefinition(definitions, n, definition, binding);
    }
    return definition.name;
  };
  switch (check.problem) {
    case aircon::stAirCheck::kNoDuty:
      log.Add(Lang("IDS_DUTY_NO_SEL") + " (" + Assignment(bind(modulation::Field::kDuty), values.duty) + ")");
      break;
    case aircon::stAirCheck::kNoDefinition:
      // check.definition 3 gives "([P3] has no Name)" after the protocol-info error.
      log.Add(definitions.Path(), Lang("IDS_GET_PORTOCOL_INFO_ERROR") +
                                      wxString::Format(" ([P%d] has no Name)", check.definition));
      break;
    case aircon::stAirCheck::kBadInput: {
      // Called in its own statement so binding is filled before binding.tip is read; within one +
      // expression that order is not guaranteed.
      const wxString name = bind(check.inputField);
      log.Add("the carrier page refuses " + Assignment(name, values.Text(check.inputField)) + ", " +
              (check.inputEmpty ? wxString("empty") : "outside " + binding.tip));
      break;
    }
    case aircon::stAirCheck::kBadBitMarks: log.Add(Lang("IDS_BIT0_BIT1_MARK_INVALID")); break;
    default: break;
  }
}

void CheckDataFormatPage(CProblemLog& log) {
  CRefusalNaming<olv::protocol::CDataFormatModel> model(g_DocManage);
  if (!model.LoadFromProject()) {
    log.Add("the data format page cannot load the values");
    return;
  }
  // A new project's inputs are the user's to fill.
  if (g_DocManage.UseFormatTemplate()) return;
  // Cleared right before validation so a focus request seen after it comes from this validation.
  model.ClearRefusal();
  if (model.ValidateParams(0)) return;
  // The page marks a refused input, or says what is wrong in its error line.
  if (model.HasRefusal()) log.Add("the data format page refuses " + model.RefusedInput());
  if (!model.errorLine.empty()) log.Add(model.errorLine);
}

void CheckAirDataFormatPage(CProblemLog& log, const std::function<void()>& loadCarrier) {
  CRefusalNaming<aircon::CAirDataFormatModel> model(g_DocManage);
  const wxString definitions = aircon::AirDefinitionFile(g_DocManage.RemoteType);
  // The main window makes the page ready for the scheme before it loads.
  if (!model.ReloadSettings(false))
    log.Add(definitions,
            wxString::Format("the default send orders of scheme %d do not fit its lead and connect codes",
                             g_DocManage.AirFormatType));
  loadCarrier();
  // Failures here and above are logged without stopping, so every later check still runs.
  if (!model.LoadFromProject()) log.Add("the data format page cannot load the values");
  if (!model.RefreshControls()) log.Add("a send order is empty or does not fit the lead and connect codes");
  // For example "the frame weighs 9, above the limit 8 of [MaxWeight]".
  if (model.WarningShown())
    log.Add(wxString::Format("the frame weighs %d, above the limit %d of [MaxWeight]", model.TotalWeight(),
                             model.GroupLimit()));
  model.CheckInputs(log, "data format");
  model.CheckFunctionRecords();
}

namespace {

// The text the values' file holds under name: a new project's format
// template or the project file, as the page reads them.
wxString StoredOtherValue(const othersettings::COtherSettingsModel& model, const wxString& name) {
  const CDocManage& doc = g_DocManage;
  // With a format template the value comes from the template of the document's FormatIndex, ""
  // when the name is absent; otherwise it comes from the project file.
  if (doc.UseFormatTemplate())
    return platform::ReadProfileString(model.ParamFile().FormatTemplatePath(doc.FormatIndex),
                                       projectfile::section::kCustom, name, "");
  return CProjectFile(doc.GetProjectFilePath()).ReadText(projectfile::section::kCustom, name);
}

}  // namespace

void CheckOtherSettingsPage(CProblemLog& log, bool savesAsStored) {
  othersettings::COtherSettingsModel model(g_DocManage);
  const wxString file = othersettings::COtherParamFile::PathFor(g_DocManage.RemoteType);
  model.LoadFromProject(file);
  // What the page would save, loaded and left as it is, against the file.
  if (savesAsStored) {
    for (const auto& [name, text] : model.SavedValues()) {
      const wxString stored = StoredOtherValue(model, name);
      // Compared as text: a mismatch reads, for example, 'saves Name="2", not "3"'.
      if (stored != text)
        log.Add("the other-settings page saves " + Assignment(name, text) + ", not \"" + stored + "\"");
    }
  }
  const othersettings::stValidation check = model.ValidateInputs();
  // A failed validation logs exactly one line, from the first of the three cases below that
  // applies.
  if (check.ok) return;
  if (check.unnamedParam >= 0) {
    // An unnamed parameter takes precedence over a refused input: index 4 gives " ([P4])".
    log.Add(file, Lang("IDS_OTHER_PARAM_NO_NAME") + wxString::Format(" ([P%d])", check.unnamedParam));
    return;
  }
  const auto& list = model.ParameterList();
  for (std::size_t n = 0; n < list.size(); ++n) {
    othersettings::stOtherParam param;
    // Position n in the parameter list is read as parameter n of the file, whose name labels the
    // input; a position whose parameter cannot be read is passed over.
    if (list[n] != check.focusField || !model.ParamFile().Read(static_cast<int>(n), param)) continue;
    log.Add("the other-settings page refuses " + Assignment(param.name, model.Input(check.focusField).text));
    return;
  }
  log.Add("the other-settings page refuses an input");
}

void CheckKeyPage(CProblemLog& log, const CProjectFile& project) {
  CDocManage& doc = g_DocManage;
  // Read first: the chip, the package, the key sections and the held pins below all come from the
  // document.
  ReadKeyConfigKeys(project, doc);
  const wxString mcu = doc.GetMcuName();
  const wxString package = doc.GetPackageName();
  // The touch chip's keys are its touch keys: it has no key lines.
  if (IsTouchChip(mcu)) return;
  const wxString chipIni = KeyChipIniPath(g_App.GetIcFolder(FrameworkKindOf(doc.RemoteType)), mcu);
  CPinPickerModel picker;
  if (!picker.LoadPins(chipIni) || !picker.LoadPackages(chipIni)) {
    log.Add(chipIni, "the key page cannot read the chip's pins and packages");
    return;
  }
  CKeyLineSet lines;
  lines.Setup(doc.Keypad, KeyLineLimit(false, doc.RemoteType, doc.Keypad));
  CKeyPinRules rules(lines, picker);
  // A mismatch with the stored line counts is logged with the project path and those counts, and
  // the check goes on.
  if (!rules.LoadKeyPins(ReadSection<KeysSection>(doc).keyPins, DocKeyLineCounts(doc), doc.VssRow == 1,
                         package, false))
    log.Add(platform::FormatChecked(Lang("IDS_KEY_CNT_NO_MATH"),
                                    {project.Path(), StoredKeyLineCounts(project, doc.Keypad)}));
  // Held pins are set before the refresh that reports key pins another part holds; those are shown
  // in a notice box rather than logged here.
  rules.HoldPins(DocHeldPins(doc));
  const std::vector<stTakenKeyPin> taken = rules.RefreshPinAvailability(package);
  if (!taken.empty()) LangMessageBox("", kNoticeOk, "IDS_KEY_PINS_TAKEN", TakenKeyPinsText(taken));
  const wxString led = ReadSection<KeysSection>(doc).ledPin;
  const bool lcd = IsLcdRemote(doc.RemoteType);
  // The flag is set only on a non-LCD remote whose keypad is not a matrix.
  const std::vector<wxString> choices = LedPinChoices(picker.GetPackagePins(package), lines.PinsInUse(),
                                                      !lcd && lines.Keypad() != kKeypadMatrix, rules.Held());
  const stLedNotice notice = RefusedLedPinNotice(led, choices, rules.Held(), lines.PinsInUse(), package, lcd);
  // An empty key means the stored LED pin passes.
  if (!notice.key.empty()) LangMessageBox("", kNoticeOk, notice.key, notice.args[0], notice.args[1]);
}

void CheckStandardPage(CProblemLog& log, const CProjectFile& project) {
  const standard::CStandardDefinitions definitions(
      standard::CStandardDefinitions::PathFor(FrameworkKindOf(g_DocManage.RemoteType)));
  const standard::stStandardSection chosen = standard::ReadStandardSection(project);
  // The page's load: the stored protocol among the list's, its details, the
  // stored duty among its duties, the stored frequency against its own.
  const int number = standard::FindExactName(definitions.ReadProtocolNames(), chosen.protocol);
  // A negative result ends the check: without a protocol there are no duties or carrier to
  // compare.
  if (number < 0) {
    log.Add(Lang("IDS_GET_PORTOCOL_INFO_ERROR") + " (the standard page lists no " +
            Assignment("Protocol", chosen.protocol) + ")");
    return;
  }
  standard::stProtocolDetails details;
  if (!definitions.ReadDetails(StandardProtocolAt(number), details)) {
    log.Add(definitions.Path(), Lang("IDS_GET_PORTOCOL_INFO_ERROR") + " (" + chosen.protocol + ")");
    return;
  }
  // The inputs mirror the page after its load: a chosen protocol, the stored address and duty, and
  // the protocol's carrier unless it is replaced below.
  standard::stPageInputs inputs;
  inputs.protocolChosen = true;
  inputs.address = chosen.address;
  inputs.dutyChosen = standard::FindDuty(details.duties, chosen.duty) >= 0;
  inputs.duty = chosen.duty;
  inputs.frequency = details.freqText;
  if (!inputs.dutyChosen) log.Add(Lang("IDS_DUTY_NO_SEL") + " (" + Assignment("sDuty", chosen.duty) + ")");
  if (!standard::IsUsableFrequency(chosen.freq)) {
    log.Add("the standard page takes the protocol's carrier in place of " + Assignment("sFreq", chosen.freq));
  } else if (ParseNumber(details.freqText) != ParseNumber(chosen.freq)) {
    log.Add(platform::FormatChecked(Lang("IDS_FREQ_NO_MATCH"),
                                    {project.Path(), chosen.freq, chosen.protocol, details.freqText}));
    inputs.frequency = chosen.freq;
  }
  // The page's check on Next.
  const standard::stAddressRule address = standard::AddressRuleFor(details.addressBits);
  const standard::stPageCheck check =
      standard::CheckPage(details, inputs, [&] { return standard::AddressFits(address, chosen.address); });
  // Logged only with a chosen duty; a missing duty was already logged above.
  if (!check.problem.empty() && inputs.dutyChosen)
    log.Add("the standard page refuses " + Assignment("Address", chosen.address) + ", " +
            Assignment("sDuty", chosen.duty) + ", " + Assignment("Freq", inputs.frequency) + ": " +
            GetLangText(check.problem) + " (address " + address.tip + ")");
}

}  // namespace installcheck
