/*
 * Maps each page's typed section onto the document's parameters. Each SectionLayout ties a section
 * type to its page's owner and lists its fields as member pointers against parameters.
 * ForEachSectionParam walks the shared parameter table in table order, keeps the page's parameters
 * that have a field, and hands each pair to a visitor. ReadSection, WriteSection and
 * WriteSectionField use that walk to copy text through GetParam and SetParam.
 */
#include "core/DocSections.h"

#include "core/DocManage.h"

namespace {

using P = DocParam;

// Pairs one parameter with the section member that holds its text.
template <typename Section>
struct stSectionField {
  DocParam param;
  wxString Section::*field;
};

// Each section's page and its fields.
template <typename Section>
struct SectionLayout;

template <>
struct SectionLayout<ModulationSection> {
  using S = ModulationSection;
  static constexpr ParamOwner kOwner = ParamOwner::kModulation;
  // An entry here is reachable only if the table gives its parameter kModulation as owner, since
  // SectionField checks the owner before searching.
  static constexpr stSectionField<S> kFields[] = {
      {P::kFrequency, &S::frequency},       {P::kDuty, &S::duty},
      {P::kBootMark, &S::bootMark},         {P::kBootSpace, &S::bootSpace},
      {P::kBootContent, &S::bootContent},   {P::kBit0Mark, &S::bit0Mark},
      {P::kBit0Space, &S::bit0Space},       {P::kBit1Mark, &S::bit1Mark},
      {P::kBit1Space, &S::bit1Space},       {P::kHalfBitMark, &S::halfBitMark},
      {P::kHalfBitSpace, &S::halfBitSpace}, {P::kRepeatPeriod, &S::repeatPeriod},
      {P::kRepeatMark, &S::repeatMark},     {P::kRepeatSpace, &S::repeatSpace},
  };
};

template <>
struct SectionLayout<KeysSection> {
  using S = KeysSection;
  static constexpr ParamOwner kOwner = ParamOwner::kKeys;
  static constexpr stSectionField<S> kFields[] = {{P::kKeyPins, &S::keyPins}, {P::kLedPin, &S::ledPin}};
};

template <>
struct SectionLayout<StandardSection> {
  using S = StandardSection;
  static constexpr ParamOwner kOwner = ParamOwner::kStandardProtocol;
  static constexpr stSectionField<S> kFields[] = {{P::kSendOrder, &S::sendOrder},
                                                  {P::kSendMode, &S::sendMode}};
};

template <>
struct SectionLayout<DataFormatSection> {
  using S = DataFormatSection;
  static constexpr ParamOwner kOwner = ParamOwner::kDataFormat;
  static constexpr stSectionField<S> kFields[] = {
      {P::kAddress, &S::address},         {P::kAddressBits, &S::addressBits},
      {P::kCommandBits, &S::commandBits}, {P::kSendData, &S::sendData},
      {P::kConstBits1, &S::constBits1},   {P::kConstBits2, &S::constBits2},
      {P::kConstBits3, &S::constBits3},   {P::kConstBits4, &S::constBits4},
      {P::kConstValue1, &S::constValue1}, {P::kConstValue2, &S::constValue2},
      {P::kConstValue3, &S::constValue3}, {P::kConstValue4, &S::constValue4},
  };
};

template <>
struct SectionLayout<AirDataFormatSection> {
  using S = AirDataFormatSection;
  static constexpr ParamOwner kOwner = ParamOwner::kAirDataFormat;
  static constexpr stSectionField<S> kFields[] = {{P::kSendDataEx, &S::sendDataEx},
                                                  {P::kInterval, &S::interval}};
};

// A parameter of the page with no entry in kFields is skipped, and visits follow the table's order
// rather than the order of kFields.
template <typename Section, typename Visit>
void ForEachSectionParam(Visit visit) {
  for (const stDocParamInfo& info : DocParamTable()) {
    if (info.owner != SectionLayout<Section>::kOwner) continue;
    if (wxString Section::*field = SectionField<Section>(info.param)) visit(info.param, field);
  }
}

}  // namespace

template <typename Section>
wxString Section::*SectionField(DocParam param) {
  // A parameter outside the table or owned by another page gives nullptr before the linear search
  // of kFields.
  if (!IsDocParam(param) || DocParamInfo(param).owner != SectionLayout<Section>::kOwner) return nullptr;
  for (const stSectionField<Section>& entry : SectionLayout<Section>::kFields) {
    if (entry.param == param) return entry.field;
  }
  return nullptr;
}

template <typename Section>
Section ReadSection(const CDocManage& doc) {
  // Fields whose parameter is not visited keep their default, an empty text.
  Section section;
  ForEachSectionParam<Section>(
      [&](DocParam param, wxString Section::*field) { section.*field = doc.GetParam(param); });
  return section;
}

template <typename Section>
void WriteSection(CDocManage& doc, const Section& section) {
  ForEachSectionParam<Section>(
      [&](DocParam param, wxString Section::*field) { doc.SetParam(param, section.*field); });
}

template <typename Section>
void WriteSectionField(CDocManage& doc, wxString Section::*field, const wxString& text) {
  // Member pointers are compared, so only the parameter bound to that field is written; with no
  // match nothing changes.
  ForEachSectionParam<Section>([&](DocParam param, wxString Section::*each) {
    if (each == field) doc.SetParam(param, text);
  });
}

// The templates are defined only here, so these explicit instantiations are the only section types
// other files can link against.
#define OLV_DOC_SECTION(Section)                                                 \
  template wxString Section::*SectionField<Section>(DocParam param);             \
  template Section ReadSection<Section>(const CDocManage& doc);                  \
  template void WriteSection<Section>(CDocManage & doc, const Section& section); \
  template void WriteSectionField<Section>(CDocManage & doc, wxString Section::*field, const wxString& text);
OLV_DOC_SECTION(ModulationSection)
OLV_DOC_SECTION(KeysSection)
OLV_DOC_SECTION(StandardSection)
OLV_DOC_SECTION(DataFormatSection)
OLV_DOC_SECTION(AirDataFormatSection)
#undef OLV_DOC_SECTION
