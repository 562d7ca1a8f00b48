// The general remote's data-format page as a model without a window: its
// inputs, check boxes, radios and lists as plain state, the rules that the
// page's handlers apply (definitions, constant codes, send types, start and
// toggle bits, frame checks), load and save of [Custom], the commit and the
// generated files.
#pragma once

#include "protocol/BaseDataFormat.h"

#include <map>

namespace olv::protocol {

// Constant code k's fields (k = 1..4 at index k - 1): its bit count, its
// value, its check box and its polarity list.
constexpr DataFormatField kConstBitsFields[4] = {DataFormatField::kConstBits1, DataFormatField::kConstBits2,
                                                 DataFormatField::kConstBits3, DataFormatField::kConstBits4};
constexpr DataFormatField kConstValueFields[4] = {
    DataFormatField::kConstValue1, DataFormatField::kConstValue2, DataFormatField::kConstValue3,
    DataFormatField::kConstValue4};
constexpr DataFormatField kConstEnableFields[4] = {
    DataFormatField::kConstEnable1, DataFormatField::kConstEnable2, DataFormatField::kConstEnable3,
    DataFormatField::kConstEnable4};
constexpr DataFormatField kConstPolarityFields[4] = {
    DataFormatField::kConstPolarity1, DataFormatField::kConstPolarity2, DataFormatField::kConstPolarity3,
    DataFormatField::kConstPolarity4};

// The document parameter an input of the general page shows and commits
// (through DataFormatSection); kNone for any other field.
DocParam DocumentParamOf(DataFormatField field);
// The command's bit count has two inputs, one beside the address and one in
// the command's row, that show one value: the other input of the pair, kNone
// for any other field.
DataFormatField CommandBitsTwin(DataFormatField field);

// The code numbers 1..n whose bit in mask is clear, as "1,3".
wxString ListUnplacedConstCodes(unsigned mask, int n);
// A bit-count text committed as a number: "16" -> "0x10"; empty stays empty.
wxString BitCountParam(const wxString& decimalText);
// A stored bit count shown in its decimal input: "0x10" and "16" -> "16".
wxString BitCountText(const wxString& param);

class CDataFormatModel : public CBaseDataFormat {
 public:
  explicit CDataFormatModel(CDocManage& doc);

  // "setting.ini" of the "Custom" folder of the framework kind's protocols.
  static wxString DefinitionPathFor(int frameworkKind);

  // --- Page protocol.
  bool LoadFromProject() override;
  // The load with a given definition file.
  bool LoadFromProjectWith(const wxString& definitionFile);
  // Sets the enable flag of every constant code named in parameter 17.
  void EnableConstCodesInFrame();
  bool ShowStoredValues() override;
  bool StorePageData() override;
  // Validates, fits the key codes to the command bits (asking first),
  // switches the project to the user-defined framework and writes the include
  // file and the SEND_BITS table. False keeps the user on the page; every
  // failure has been shown to the user.
  bool CheckAndApply() override;
  // Texts of the polarity lists and definitions 5 to 7 again.
  void ApplyLanguage();

  // --- Base operations this page gives bodies to.
  bool SetDefinitionFile(const wxString& path) override;
  bool RefreshParams(int flag) override;
  bool WriteSendBitsTable(const wxString& path) override;
  bool LoadGroups() override;
  bool ApplyGroup(int index) override;
  bool OnFrameChanged(CSendFormat* format, int flag) override;
  bool ValidateParams(int which) override;
  bool CheckFrame() override;
  void RebuildDiagrams(int flag) override;
  // Added by this page: two spare operations, then the toggle-bit enable.
  virtual void SpareOperation2() {}
  virtual void SpareOperation3() {}
  virtual bool EnableToggleBit(bool enable);

  stInputState* FindInput(DataFormatField field) override;
  stCheckState* FindCheck(DataFormatField field) override;
  stChoiceState* FindChoice(DataFormatField field) override;
  bool IsHexadecimalInput(DataFormatField field) const override;

  // --- Handlers.
  // An input committed its value; valid is its own range check. kNone: no
  // input. The project is marked modified only when the committed text changed.
  bool OnEditChanged(bool valid, DataFormatField field, bool changed = true);
  // An input gained the focus: a value input takes its range from its bit count.
  bool OnEditFocus(DataFormatField field);
  // A bit count is being typed (text as it stands, not committed): the value
  // input it limits is usable at once when the count is not 0. The field of
  // that value input; kNone for a field that limits none.
  DataFormatField OnBitCountTyped(DataFormatField field, const wxString& text);
  // The inputs follow the frame: the address is asked for only while the
  // frame sends an address block.
  void FollowFrame();
  void OnConstCodeClicked(int k, bool checked);
  void OnCommandClicked(bool checked);
  void OnPolarityChanged(int k, int selection);
  void OnSendTypeChanged(int selection);
  void OnSendOrderClicked(bool lsbFirst);
  void OnStartValueClicked(bool one);
  void OnToggleStartClicked(bool one);
  void OnStartBitClicked(bool checked);
  void OnToggleBitClicked(bool checked);

  // --- Constant codes.
  void ApplyConstCodeEnable(int k, bool enabled);
  void EnableConstCode(int k);
  void ApplyConstPolarity(int k, bool rebuild);
  void ApplyConstCodeBlocks(bool rebuild);
  void FillPolarityCombos();
  void ShowConstantCodes();
  void ApplyStartBit(bool rebuild);
  void ApplyToggleBit(bool rebuild);

  // --- Frame checks.
  // A placed block of the frame whose name holds the text.
  bool FrameHolds(const wxString& name) const;
  bool CheckFrameHasCommandAndConst();
  bool CheckConstCodesPlaced();
  bool CheckConnectCodeNotLast();

  wxString GetBlockParam(const wxString& name) const;
  // The frame's blocks stored as the document's send data.
  void StoreFrameTexts();

  CSendFormat& SendFormat() { return m_sendFormat; }
  // The error line under the frame.
  wxString errorLine;
  // 0 while a send type is being applied, else 1.
  int frameSettled = 1;
  // Called once CheckAndApply has written the generated files; the page
  // window arms the key page's guide with it.
  std::function<void()> onFilesGenerated;
  // The keys' own codes (the key page's) cut with the saved keys once the
  // user accepts the question. Unset: the saved keys alone.
  std::function<void()> cutKeyCodes;

 private:
  void BuildControls();
  // An input's text committed into its document parameter as a number
  // (bit counts) or hexadecimal digits.
  void CommitInput(DataFormatField field, const wxString& text);
  // A parameter's text as the page's document section holds it; empty for a
  // parameter of another page.
  wxString SectionText(DocParam param) const;
  // The text stored as the field's parameter through the page's section;
  // nothing for a field without one.
  void StoreText(DataFormatField field, const wxString& text);
  // Whether the field's input could hold a value stored in [Custom] as typed
  // (it fits the input's mask); true for a field without an input.
  bool InputCouldHold(DataFormatField field, const wxString& value) const;
  // A field's value stored in [Custom] (not empty) taken into the document.
  void ApplyStoredParam(DataFormatField field, const wxString& value);
  void ShowInputsFromParams();
  // The range [0, 2^b - 1] of a value input from its bit-count text, checked.
  void SetValueRange(stInputState& value, const wxString& bitsText);
  // The same, and the input enabled and marked.
  void ApplyValueRange(stInputState& value, const wxString& bitsText);
  // The command bit count's input beside the address shows what its row's
  // input shows, and is asked for while that one is.
  void ShowCommandBitsOnce();
  // A refused command bit count is refused in both its inputs; the focus goes
  // to the one last typed in.
  void RefuseCommandBitsTogether();
  stCheckState& Check(DataFormatField field) { return m_checks.at(field); }
  stInputState& Input(DataFormatField field) { return m_inputs.at(field); }
  stChoiceState& Choice(DataFormatField field) { return m_choices.at(field); }

  CSendFormat m_sendFormat;
  // The command bit count's input the user last committed.
  DataFormatField m_commandBitsTyped = DataFormatField::kCommandBits2;
  std::map<DataFormatField, stInputState> m_inputs;
  std::map<DataFormatField, stCheckState> m_checks;
  std::map<DataFormatField, stChoiceState> m_choices;
};

}  // namespace olv::protocol
