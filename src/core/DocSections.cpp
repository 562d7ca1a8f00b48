#include "core/DocSections.h"

#include "core/DocManage.h"

namespace {

using P = DocParam;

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
  if (!IsDocParam(param) || DocParamInfo(param).owner != SectionLayout<Section>::kOwner) return nullptr;
  for (const stSectionField<Section>& entry : SectionLayout<Section>::kFields) {
    if (entry.param == param) return entry.field;
  }
  return nullptr;
}

template <typename Section>
Section ReadSection(const CDocManage& doc) {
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

#define OLV_DOC_SECTION(Section)                                     \
  template wxString Section::*SectionField<Section>(DocParam param); \
  template Section ReadSection<Section>(const CDocManage& doc);      \
  template void WriteSection<Section>(CDocManage & doc, const Section& section);
OLV_DOC_SECTION(ModulationSection)
OLV_DOC_SECTION(KeysSection)
#undef OLV_DOC_SECTION

// The standard protocol page's section.
namespace {

template <>
struct SectionLayout<StandardSection> {
  using S = StandardSection;
  static constexpr ParamOwner kOwner = ParamOwner::kStandardProtocol;
  static constexpr stSectionField<S> kFields[] = {{P::kSendOrder, &S::sendOrder},
                                                  {P::kSendMode, &S::sendMode}};
};

}  // namespace

template wxString StandardSection::*SectionField<StandardSection>(DocParam param);
template StandardSection ReadSection<StandardSection>(const CDocManage& doc);
template void WriteSection<StandardSection>(CDocManage& doc, const StandardSection& section);
