/*
 * Checks that the document's parameters are reached only through the section structs. Detection
 * traits confirm that no code can call GetParam or SetParam on CDocManage. A table-driven helper
 * confirms that each section maps exactly the parameters its owner has in DocParamTable, with no
 * field shared. The round-trip tests show that WriteSection and WriteSectionField store the texts,
 * update the numeric fields from the texts they write, and leave other sections' parameters
 * untouched.
 */
#include "core/DocManage.h"
#include "core/DocSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Whether code outside the sections can read or write a parameter of Doc
// directly.
template <typename Doc, typename = void>
struct ReadsParamsDirectly : std::false_type {};
// This specialization is chosen only when the call expression is well-formed. A private or missing
// GetParam makes substitution fail, so the false_type primary is used instead.
template <typename Doc>
struct ReadsParamsDirectly<Doc, std::void_t<decltype(std::declval<const Doc&>().GetParam(DocParam::kDuty))>>
    : std::true_type {};
template <typename Doc, typename = void>
struct WritesParamsDirectly : std::false_type {};
template <typename Doc>
struct WritesParamsDirectly<Doc,
                            std::void_t<decltype(std::declval<Doc&>().SetParam(DocParam::kDuty, wxString()))>>
    : std::true_type {};

// The parameters are the sections' alone: a page's direct read or write of
// one does not build.
TEST(DocSections, OnlyTheSectionsReachTheParameters) {
  // Both traits being false means a page that calls GetParam or SetParam directly will not
  // compile.
  EXPECT_FALSE(ReadsParamsDirectly<CDocManage>::value);
  EXPECT_FALSE(WritesParamsDirectly<CDocManage>::value);
}

// Every parameter its page owns has a field of its own; no other has one.
template <typename Section>
void ExpectHoldsExactly(ParamOwner owner) {
  // Member pointers seen so far, so that two parameters mapped to the same field are reported.
  std::vector<wxString Section::*> fields;
  for (const stDocParamInfo& info : DocParamTable()) {
    // SectionField gives a null member pointer for any parameter this section does not hold.
    wxString Section::*field = SectionField<Section>(info.param);
    if (info.owner != owner) {
      EXPECT_EQ(field, nullptr) << DocParamSlot(info.param);
      continue;
    }
    ASSERT_NE(field, nullptr) << DocParamSlot(info.param);
    EXPECT_EQ(std::find(fields.begin(), fields.end(), field), fields.end())
        << "field shared by slot " << DocParamSlot(info.param);
    fields.push_back(field);
  }
  EXPECT_EQ(SectionField<Section>(DocParam::kNone), nullptr);
}

TEST(DocSections, EachSectionHoldsExactlyItsPagesParameters) {
  ExpectHoldsExactly<ModulationSection>(ParamOwner::kModulation);
  ExpectHoldsExactly<KeysSection>(ParamOwner::kKeys);
  ExpectHoldsExactly<StandardSection>(ParamOwner::kStandardProtocol);
  ExpectHoldsExactly<DataFormatSection>(ParamOwner::kDataFormat);
  ExpectHoldsExactly<AirDataFormatSection>(ParamOwner::kAirDataFormat);
}

TEST(DocSections, AModulationSectionIsWrittenAndReadByName) {
  CDocManage doc;
  // Fields of another page are set first to show that the modulation section leaves them alone.
  // bootContent is set to show that an empty field empties it.
  WriteSectionField(doc, &DataFormatSection::address, "0x1F");
  WriteSectionField(doc, &DataFormatSection::commandBits, "8");
  WriteSectionField(doc, &ModulationSection::bootContent, "1010");

  ModulationSection section;
  section.frequency = "38";
  section.duty = "1/3";
  section.bootMark = "9000";
  section.bootSpace = "4500";
  section.bit0Mark = "560";
  section.bit0Space = "565";
  section.bit1Mark = "560";
  section.bit1Space = "1690";
  section.halfBitMark = "889";
  section.halfBitSpace = "889";
  section.repeatPeriod = "108";
  section.repeatMark = "9000";
  section.repeatSpace = "2250";
  // WriteSection writes every field, including the bootContent left empty above.
  WriteSection(doc, section);

  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bit1Space, "1690");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).repeatSpace, "2250");
  // The numeric forms follow the texts, as a single write does.
  EXPECT_EQ(doc.Carrier, 38u);
  EXPECT_EQ(doc.Bit1Space(), 1690u);
  // An empty field empties its parameter; other pages' parameters stay.
  EXPECT_EQ(ReadSection<ModulationSection>(doc).bootContent, "");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).address, "0x1F");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).commandBits, "8");

  const auto read = ReadSection<ModulationSection>(doc);
  EXPECT_EQ(read.duty, "1/3");
  EXPECT_EQ(read.bootMark, "9000");
  EXPECT_EQ(read.bit0Space, "565");
  EXPECT_EQ(read.halfBitSpace, "889");
  EXPECT_EQ(read.repeatPeriod, "108");
  EXPECT_EQ(read.bootContent, "");
}

TEST(DocSections, AKeysSectionLeavesTheProtocolAlone) {
  CDocManage doc;
  WriteSectionField(doc, &ModulationSection::frequency, "38");
  // The aggregate's order is key pins first, then the LED pin.
  WriteSection(doc, KeysSection{"P10,P11", "P12"});
  EXPECT_EQ(ReadSection<KeysSection>(doc).keyPins, "P10,P11");
  EXPECT_EQ(ReadSection<KeysSection>(doc).ledPin, "P12");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");
  EXPECT_EQ(ReadSection<KeysSection>(doc).ledPin, "P12");
}

TEST(DocSections, AStandardSectionKeepsSendOrderAndModeApart) {
  CDocManage doc;
  WriteSectionField(doc, &ModulationSection::duty, "1/3");
  WriteSection(doc, StandardSection{"ADDL,ADDH,CMD,~CMD", "LSB"});
  EXPECT_EQ(ReadSection<StandardSection>(doc).sendOrder, "ADDL,ADDH,CMD,~CMD");
  EXPECT_EQ(ReadSection<StandardSection>(doc).sendMode, "LSB");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).duty, "1/3");
  const auto read = ReadSection<StandardSection>(doc);
  EXPECT_EQ(read.sendOrder, "ADDL,ADDH,CMD,~CMD");
  EXPECT_EQ(read.sendMode, "LSB");
}

TEST(DocSections, TheDataFormatSectionsAreWrittenAndReadByName) {
  CDocManage doc;
  WriteSectionField(doc, &ModulationSection::frequency, "38");
  DataFormatSection format;
  // The address stays as text, "0x10" gives 16 command bits, and constBits3 and constValue3 land
  // at index 2 of the arrays.
  format.address = "1F";
  format.commandBits = "0x10";
  format.sendData = "IDS_ADDRESS,IDS_COMMAND,";
  format.constBits3 = "0x8";
  format.constValue3 = "0xA5";
  WriteSection(doc, format);
  WriteSection(doc, AirDataFormatSection{"IDS_GUIDE_CODE", "40"});

  EXPECT_EQ(ReadSection<DataFormatSection>(doc).sendData, "IDS_ADDRESS,IDS_COMMAND,");
  EXPECT_EQ(doc.CommandBits, 16u);
  EXPECT_EQ(doc.ConstBits[2], 8u);
  EXPECT_EQ(doc.ConstValue[2], 0xA5u);
  EXPECT_EQ(ReadSection<AirDataFormatSection>(doc).sendDataEx, "IDS_GUIDE_CODE");
  EXPECT_EQ(ReadSection<ModulationSection>(doc).frequency, "38");

  const auto read = ReadSection<DataFormatSection>(doc);
  EXPECT_EQ(read.address, "1F");
  EXPECT_EQ(read.constValue3, "0xA5");
  EXPECT_EQ(read.constBits1, "");
  EXPECT_EQ(ReadSection<AirDataFormatSection>(doc).interval, "40");
}

// The address's digits are hexadecimal and its page sets the number itself:
// a write of another field must not parse its text again. The written field's
// number follows its text even where the text stands unchanged.
TEST(DocSections, AFieldWriteLeavesTheOtherFieldsAlone) {
  CDocManage doc;
  DataFormatSection format;
  format.address = "10";
  format.commandBits = "0x8";
  WriteSection(doc, format);
  // The address number is set by hand. CommandBits is set to 12, different from its text, so the
  // next write must parse the same text again and give 8.
  doc.Address = 0x10;
  doc.CommandBits = 12;

  WriteSectionField(doc, &DataFormatSection::commandBits, "0x8");
  EXPECT_EQ(doc.CommandBits, 8u);
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).address, "10");
  EXPECT_EQ(doc.Address, 0x10u);

  // Emptying the address text also sets its number to 0.
  WriteSectionField(doc, &DataFormatSection::address, "");
  EXPECT_EQ(ReadSection<DataFormatSection>(doc).address, "");
  EXPECT_EQ(doc.Address, 0u);
}

}  // namespace
