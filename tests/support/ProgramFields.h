// The field lists of the program's records that ProgramState compares (see
// FieldCompare.h). A list names every data member in declaration order;
// test_program_state fails when one misses a member.
#pragma once

#include "FieldCompare.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/FuncRecords.h"

namespace testsupport {

// The application's paths and language sections.
template <>
struct FieldsOf<stAppData> {
  // The macro turns each member's name into a string literal with # and hands it to MakeField
  // together with the pointer to that same member, so the spelled name and the member cannot drift
  // apart. Forming the pointer means a renamed or removed member stops this header from compiling.
  // The macro is undefined at the end of each List so the next specialisation can define it afresh
  // against its own record type.
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stAppData::name)
    return std::make_tuple(OLV_FIELD(installFolder), OLV_FIELD(uiConfigFolder), OLV_FIELD(imageFolder),
                           OLV_FIELD(langFile), OLV_FIELD(defaultLangSection), OLV_FIELD(currentLangSection),
                           OLV_FIELD(protocolFolder), OLV_FIELD(lcdProtocolFolder), OLV_FIELD(icFolder),
                           OLV_FIELD(docFolder), OLV_FIELD(templateFolder), OLV_FIELD(afgFolder),
                           OLV_FIELD(remoteSettingsFolder), OLV_FIELD(configFile),
                           OLV_FIELD(decodeLibFolder));
#undef OLV_FIELD
  }
};

// Lists scale and iniPath. A member added to stDisplayConfig must be added here at the same place
// it takes in the declaration.
template <>
struct FieldsOf<stDisplayConfig> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stDisplayConfig::name)
    // Because List returns auto, each record's tuple type follows from its member pointers, which
    // is why every record type needs its own specialisation.
    return std::make_tuple(OLV_FIELD(scale), OLV_FIELD(iniPath));
#undef OLV_FIELD
  }
};

// Lists the two members Text and Flag, in the order stFunctionBlock declares them.
template <>
struct FieldsOf<stFunctionBlock> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stFunctionBlock::name)
    return std::make_tuple(OLV_FIELD(Text), OLV_FIELD(Flag));
#undef OLV_FIELD
  }
};

// Lists Value, Name and NameKey. An extra or reordered entry here would no longer match the
// declaration order the lists keep.
template <>
struct FieldsOf<stFuncData> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stFuncData::name)
    return std::make_tuple(OLV_FIELD(Value), OLV_FIELD(Name), OLV_FIELD(NameKey));
#undef OLV_FIELD
  }
};

// Lists twenty-two members, from OpenEnable to Data. Any change to stFuncRecord's data members
// needs the same change here, at the same position.
template <>
struct FieldsOf<stFuncRecord> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stFuncRecord::name)
    return std::make_tuple(
        OLV_FIELD(OpenEnable), OLV_FIELD(CloseEnable), OLV_FIELD(Name), OLV_FIELD(Bits), OLV_FIELD(StartPos),
        OLV_FIELD(EndPos), OLV_FIELD(ModeEnable), OLV_FIELD(ModeSelect), OLV_FIELD(Reserve),
        OLV_FIELD(MaxValues), OLV_FIELD(DefaultValues), OLV_FIELD(Weight), OLV_FIELD(FuncNo), OLV_FIELD(Tip),
        OLV_FIELD(Description), OLV_FIELD(DataShow), OLV_FIELD(PrevDataShow), OLV_FIELD(ProcessMethod),
        OLV_FIELD(ZeroShow), OLV_FIELD(Resizable), OLV_FIELD(PureData), OLV_FIELD(Data));
#undef OLV_FIELD
  }
};

// Lists the six members of stConstCodeFunc, from Weight to Tip, in declaration order.
template <>
struct FieldsOf<stConstCodeFunc> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stConstCodeFunc::name)
    return std::make_tuple(OLV_FIELD(Weight), OLV_FIELD(Bits), OLV_FIELD(ConstCode), OLV_FIELD(Name),
                           OLV_FIELD(Description), OLV_FIELD(Tip));
#undef OLV_FIELD
  }
};

// Lists the seven members of stVerifyItem. Factors comes last, as it does in the declaration.
template <>
struct FieldsOf<stVerifyItem> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &stVerifyItem::name)
    return std::make_tuple(OLV_FIELD(Name), OLV_FIELD(MacroName), OLV_FIELD(Expression), OLV_FIELD(Tip),
                           OLV_FIELD(Bits), OLV_FIELD(Weight), OLV_FIELD(Factors));
#undef OLV_FIELD
  }
};

// Lists records and constRecords, followed by two pairs, each made of a number field and then its
// list: verify1No with verify1, and verify2No with verify2.
template <>
struct FieldsOf<CFuncRecords> {
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &CFuncRecords::name)
    // The order matters within each pair as well: every number field stays just before the list it
    // goes with, matching the declaration.
    return std::make_tuple(OLV_FIELD(records), OLV_FIELD(constRecords), OLV_FIELD(verify1No),
                           OLV_FIELD(verify1), OLV_FIELD(verify2No), OLV_FIELD(verify2));
#undef OLV_FIELD
  }
};

// The document's public fields; its records and parameters are compared through
// its accessors (ProgramState.cpp).
template <>
struct FieldsOf<CDocManage> {
  // Lists only the fields that can be compared member by member. The document's records and
  // parameters are left to its accessors, so they must not be added here.
  static auto List() {
#define OLV_FIELD(name) MakeField(#name, &CDocManage::name)
    // The list runs from ProtocolSelection to KeptWideCodes. A field added to CDocManage goes in
    // at its declaration position, not at the end.
    return std::make_tuple(
        OLV_FIELD(ProtocolSelection), OLV_FIELD(AirSelection), OLV_FIELD(OtherSelection), OLV_FIELD(Loading),
        OLV_FIELD(ProtocolMode), OLV_FIELD(OutputProtocolName), OLV_FIELD(TempFolder), OLV_FIELD(CodeMode),
        OLV_FIELD(Carrier), OLV_FIELD(Address), OLV_FIELD(Command), OLV_FIELD(ModulationKind),
        OLV_FIELD(LeadCodeOn), OLV_FIELD(BootCodeKind), OLV_FIELD(BootTime), OLV_FIELD(BootDataBits),
        OLV_FIELD(Bit1Time), OLV_FIELD(Bit0Time), OLV_FIELD(UnitTime), OLV_FIELD(MarkAfter),
        OLV_FIELD(RepeatCodeOn), OLV_FIELD(RepeatKind), OLV_FIELD(TimingComplete), OLV_FIELD(RepeatPeriod),
        OLV_FIELD(RepeatTime), OLV_FIELD(CommandBits), OLV_FIELD(AddressBits), OLV_FIELD(LsbFirst),
        OLV_FIELD(StartBitValue), OLV_FIELD(ToggleStart), OLV_FIELD(StartBitOn), OLV_FIELD(ToggleBitOn),
        OLV_FIELD(ConstBits), OLV_FIELD(ConstValue), OLV_FIELD(ConstCodeOn), OLV_FIELD(CommandOn),
        OLV_FIELD(ConstPolarity), OLV_FIELD(FormatType), OLV_FIELD(FunctionBlocks),
        OLV_FIELD(UserFunctionBlocks), OLV_FIELD(Keypad), OLV_FIELD(CodeType), OLV_FIELD(VssRow),
        OLV_FIELD(KeyMode), OLV_FIELD(TouchFrequency), OLV_FIELD(TouchKey), OLV_FIELD(PressAndHold),
        OLV_FIELD(DoubleButton), OLV_FIELD(IoCount), OLV_FIELD(IoColCount), OLV_FIELD(IoRowCount),
        OLV_FIELD(RemDrv), OLV_FIELD(DataProcessFirst), OLV_FIELD(DataProcessCount),
        OLV_FIELD(HighSensitivity), OLV_FIELD(LedSetting), OLV_FIELD(RemPinText), OLV_FIELD(RemPinIndex),
        OLV_FIELD(ButtonMode), OLV_FIELD(ButtonState), OLV_FIELD(LcdButtonState), OLV_FIELD(OtherSettings),
        OLV_FIELD(SegMap), OLV_FIELD(UsedPins), OLV_FIELD(LcdComCount), OLV_FIELD(LcdSegCount),
        OLV_FIELD(TimerOption), OLV_FIELD(CrystalOption), OLV_FIELD(LcdOption), OLV_FIELD(DecodeDataFlag),
        OLV_FIELD(DecodedData), OLV_FIELD(DecodedFields), OLV_FIELD(CarrierRecord), OLV_FIELD(WaveRecord),
        OLV_FIELD(AirFormatType), OLV_FIELD(FormatIndex), OLV_FIELD(OpenGroup2), OLV_FIELD(FixedFunctions),
        OLV_FIELD(UserFunctions), OLV_FIELD(Modified), OLV_FIELD(ProtocolImported), OLV_FIELD(ProjectFolder),
        OLV_FIELD(ProjectName), OLV_FIELD(ProjectFilePath), OLV_FIELD(McuName), OLV_FIELD(PackageName),
        OLV_FIELD(OutputFolder), OLV_FIELD(ProtocolType), OLV_FIELD(RemoteType), OLV_FIELD(DecodePageOpen),
        OLV_FIELD(NewProject), OLV_FIELD(PageValuesValid), OLV_FIELD(KeptWideCodes));
#undef OLV_FIELD
  }
};

}  // namespace testsupport
