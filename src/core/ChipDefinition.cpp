/*
 * Loads chip definitions (IR_MCU XML files) into a tree of packages, pins and pin features, and
 * caches each loaded chip by framework kind and MCU name. A file is first read with a size cap and
 * vetted by expat, and only then parsed by TinyXML. CChipInfo::Load walks the root's packages,
 * each package loads its pins, and each pin builds its features through CFeature::Create and the
 * name table. A fault found after the root exists is reported where it is found, naming the file
 * and the element's start tag, and it ends the whole load. FeatureKindForUsage and
 * CPin::GetUsageValue map a usage number to the feature that answers it.
 */
#include "core/ChipDefinition.h"

#include "core/InstallFault.h"
#include "core/LangText.h"
#include "core/MessageBoxes.h"
#include "core/Numbers.h"
#include "platform/TextFile.h"

#include <expat.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>

CChipList g_ChipList;
CChipInfo* g_CurChipInfo = nullptr;

namespace {

// A null pointer gives an empty string, so callers can pass TinyXML's results without checking
// them first.
wxString Text(const char* utf8) { return utf8 ? wxString::FromUTF8(utf8) : wxString(); }

// The attribute's text; false when the element lacks it.
bool Attribute(const TiXmlElement& element, const char* name, wxString& value) {
  const char* text = element.Attribute(name);
  if (!text) return false;
  value = Text(text);
  return true;
}

wxString OptionalAttribute(const TiXmlElement& element, const char* name) {
  wxString value;
  Attribute(element, name, value);
  return value;
}

// The file being loaded, named with each fault found in it.
wxString g_loadingFile;

// The element's start tag as its attributes stand: the place of a fault.
wxString StartTag(const TiXmlElement& element) {
  // Rebuilds the tag from the parsed attributes in their order, for example <Pin Index="3"
  // NameOnIC="P1">, so the message shows which element is at fault.
  wxString tag = "<" + Text(element.Value());
  for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
    tag += " " + Text(a->Name()) + "=\"" + Text(a->Value()) + "\"";
  return tag + ">";
}

// Reports the fault at the element: one box naming the file, the element and the problem.
void Fault(const TiXmlElement& at, const wxString& problem) {
  // The file name comes from g_loadingFile, which CChipInfo::Load sets once the root element is
  // found.
  ReportInstallFault({g_loadingFile, StartTag(at), problem});
}

// The language text of key with its arguments, as the fault at the element.
void Fault(const TiXmlElement& at, const char* key, const wxString& first = wxString(),
           const wxString& second = wxString()) {
  // Two arguments are texts of their own here, not language keys.
  const wxString format = GetLangText(key);
  // With no arguments the language text stands as it is. With only a first argument one value is
  // formatted in. A non-empty second argument passes both, even when the first is empty.
  wxString problem = format;
  if (!second.empty())
    problem = platform::FormatChecked(format, {first, second});
  else if (!first.empty())
    problem = platform::FormatChecked(format, {first});
  Fault(at, problem);
}

// A required attribute; reports "ERR_XMLFORMAT_LACKATTRI" with owner and name when missing.
bool RequiredAttribute(const TiXmlElement& element, const char* owner, const char* name, wxString& value) {
  // The fault names the owner as the message should call it, such as "Package" or "Feature",
  // together with the missing attribute.
  if (Attribute(element, name, value)) return true;
  Fault(element, "ERR_XMLFORMAT_LACKATTRI", owner, name);
  return false;
}

// A package side's pin count: a whole number no package exceeds.
constexpr long kMaxSidePins = 64;
bool SidePins(const TiXmlElement& element, const char* name, std::uint16_t& count) {
  wxString text;
  if (!RequiredAttribute(element, "Package", name, text)) return false;
  long value = 0;
  // Only a whole number from 0 to 64 inclusive is accepted. "65", "-1" or "3.5" reports a range
  // problem for that attribute and fails the package.
  if (!ReadWholeNumber(text, 0, kMaxSidePins, value)) {
    Fault(element, NumberRangeProblem(name, 0, kMaxSidePins));
    return false;
  }
  // The value is at most 64 here, so it fits the 16-bit count.
  count = static_cast<std::uint16_t>(value);
  return true;
}

wxString Decimal(std::int64_t value) { return wxString::Format("%lld", static_cast<long long>(value)); }

// Chip definitions are a few tens of kilobytes, five elements deep; anything
// far beyond is refused before TinyXML, whose recursion follows the nesting.
constexpr std::size_t kMaxChipFileBytes = 4 << 20;
constexpr int kMaxChipNesting = 64;

// The file as TinyXML may be given it, checked first by expat, which keeps
// its own stack: well-formed XML read as UTF-8, nested at most kMaxChipNesting
// deep, with no document type or processing instruction (TinyXML ends those at
// their first ">", where XML reads on). On such text TinyXML's elements are
// XML's, so its recursion stays within the nesting.
struct stXmlCheck {
  XML_Parser parser = nullptr;
  int depth = 0;
  bool refused = false;
};

// Sets the flag and aborts the parse, so XML_Parse stops at once instead of reading the rest of
// the file.
void Refuse(stXmlCheck& check) {
  check.refused = true;
  XML_StopParser(check.parser, XML_FALSE);
}

void XMLCALL OnElementStart(void* data, const XML_Char*, const XML_Char**) {
  auto& check = *static_cast<stXmlCheck*>(data);
  // Depth rises on each start tag and falls on each end tag, so opening a 65th nested level
  // refuses the file.
  if (++check.depth > kMaxChipNesting) Refuse(check);
}

void XMLCALL OnElementEnd(void* data, const XML_Char*) { --static_cast<stXmlCheck*>(data)->depth; }

void XMLCALL OnDocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  // Any document type declaration refuses the file, whatever it holds.
  Refuse(*static_cast<stXmlCheck*>(data));
}

void XMLCALL OnProcessingInstruction(void* data, const XML_Char*, const XML_Char*) {
  // Any processing instruction refuses the file as well.
  Refuse(*static_cast<stXmlCheck*>(data));
}

bool IsPlainShallowXml(const std::string& bytes) {
  stXmlCheck check;
  // Read as UTF-8, the same encoding TinyXML is told to use for the second parse.
  check.parser = XML_ParserCreate("UTF-8");
  if (!check.parser) return false;
  XML_SetUserData(check.parser, &check);
  XML_SetElementHandler(check.parser, OnElementStart, OnElementEnd);
  XML_SetStartDoctypeDeclHandler(check.parser, OnDocumentType);
  XML_SetProcessingInstructionHandler(check.parser, OnProcessingInstruction);
  // The whole buffer goes in a single final call, so a truncated document fails here rather than
  // waiting for more input.
  const bool parsed =
      XML_Parse(check.parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) == XML_STATUS_OK;
  // The parser is freed on every path past its creation, before the result is returned.
  XML_ParserFree(check.parser);
  // Both conditions are needed: an abort from Refuse and a plain syntax error each make the file
  // fail.
  return parsed && !check.refused;
}

const TiXmlElement* FirstElementNamed(const TiXmlElement& parent, const char* name) {
  return parent.FirstChildElement(name);
}

struct stFeatureName {
  const char* func;
  int kind;
};

// The Func attribute is matched against these names case-insensitively. The feature takes the
// table's spelling, not the file's, so "io" yields a feature named "IO".
const stFeatureName kFeatureNames[] = {
    {"IO", kFeatureIO},   {"COM", kFeatureCOM},       {"SEG", kFeatureSEG}, {"KEY", kFeatureKEY},
    {"TX0", kFeatureTX0}, {"RX0", kFeatureRX0},       {"SDA", kFeatureSDA}, {"SCL", kFeatureSCL},
    {"AD", kFeatureAD},   {"Config", kFeatureConfig}, {"VDD", kFeatureVDD}, {"VSS", kFeatureVSS},
    {"ICP", kFeatureICP}, {"TX1", kFeatureTX1},       {"RX1", kFeatureRX1}, {"INT", kFeatureINT},
};

// AD, TX0, TX1, RX0, RX1, SDA and SCL all fall to the default CIFSFeature, which tells them apart
// by kind when it loads.
std::unique_ptr<CFeature> MakeFeature(int kind, const wxString& name) {
  switch (kind) {
    case kFeatureIO: return std::make_unique<CIOFeature>(kind, name);
    case kFeatureCOM:
    case kFeatureSEG: return std::make_unique<CComSegFeature>(kind, name);
    case kFeatureKEY: return std::make_unique<CWakeUpFeature>(kind, name);
    case kFeatureConfig: return std::make_unique<CDriverConfig>(kind, name);
    case kFeatureVDD: return std::make_unique<CVDD>(kind, name);
    case kFeatureVSS: return std::make_unique<CVSS>(kind, name);
    case kFeatureICP: return std::make_unique<CICP>(kind, name);
    case kFeatureINT: return std::make_unique<CINTFeature>(kind, name);
    default: return std::make_unique<CIFSFeature>(kind, name);
  }
}

}  // namespace

// Several usages share one kind, for example 3, 4 and 14 are all COM, and the feature's GetValue
// then tells them apart. Any usage not listed gives -1.
int FeatureKindForUsage(int usage) {
  switch (usage) {
    case 0:
    case 1:
    case 2: return kFeatureIO;
    case 3:
    case 4:
    case 14: return kFeatureCOM;
    case 5:
    case 6:
    case 15: return kFeatureSEG;
    case 7: return kFeatureKEY;
    case 8:
    case 20: return kFeatureTX0;
    case 9:
    case 21: return kFeatureRX0;
    case 10:
    case 18: return kFeatureTX1;
    case 11:
    case 19: return kFeatureRX1;
    case 12: return kFeatureSDA;
    case 13: return kFeatureSCL;
    case 16: return kFeatureICP;
    case 17: return kFeatureVDD;
    case 22: return kFeatureINT;
    default: return -1;
  }
}

std::unique_ptr<CFeature> CFeature::Create(const TiXmlElement& element) {
  wxString func;
  // A Func that is present but empty is reported the same way as a missing one.
  if (!Attribute(element, "Func", func) || func.empty()) {
    Fault(element, "ERR_XMLFORMAT_LACKATTRI", "Feature", "Func");
    return nullptr;
  }
  for (const auto& entry : kFeatureNames) {
    if (func.CmpNoCase(entry.func) != 0) continue;
    auto feature = MakeFeature(entry.kind, entry.func);
    // A feature that fails to load has already reported its own fault, so nothing more is reported
    // here.
    if (!feature->Load(element)) return nullptr;
    return feature;
  }
  // A Func name that matches no table entry is reported with its text as found in the file.
  Fault(element, "ERR_XMLFORMAT_PINFUNCNAME", func);
  return nullptr;
}

bool CIOFeature::Load(const TiXmlElement& element) {
  // The && chain stops at the first missing attribute, so only that one is reported and the rest
  // are not read.
  return RequiredAttribute(element, "Feature", "Reg", reg) &&
         RequiredAttribute(element, "Feature", "CReg", controlReg) &&
         RequiredAttribute(element, "Feature", "PUReg", pullUpReg) &&
         RequiredAttribute(element, "Feature", "Name", portName);
}

wxString CIOFeature::GetValue(int usage) const {
  switch (usage) {
    case 0: return reg;
    case 1: return controlReg;
    case 2: return pullUpReg;
    default: return wxString();
  }
}

bool CComSegFeature::Load(const TiXmlElement& element) {
  // COM and SEG share one class, and the attribute names are chosen by kind. The enable and reuse
  // registers are optional and stay empty when absent.
  const bool com = GetKind() == kFeatureCOM;
  enableReg = OptionalAttribute(element, com ? "COMEnReg" : "SEGEnReg");
  reuseReg = OptionalAttribute(element, com ? "CReuseReg" : "SReuseReg");
  wxString text;
  if (!RequiredAttribute(element, "Feature", com ? "ComIdx" : "SegIdx", text)) return false;
  index = static_cast<int>(ParseNumber(text));
  return true;
}

wxString CComSegFeature::GetValue(int usage) const {
  switch (usage) {
    case 3:
    case 5: return enableReg;
    case 4:
    case 6: return reuseReg;
    case 14:
    // Usages 14 and 15 return the index in decimal, for example "7".
    case 15: return Decimal(index);
    default: return wxString();
  }
}

bool CWakeUpFeature::Load(const TiXmlElement& element) {
  return RequiredAttribute(element, "Feature", "WUReg", wakeUpReg);
}

wxString CWakeUpFeature::GetValue(int usage) const { return usage == 7 ? wakeUpReg : wxString(); }

bool CIFSFeature::Load(const TiXmlElement& element) {
  // SCL and AD both read "SCLBit", since no case in the switch renames them.
  const char* name = "SCLBit";
  switch (GetKind()) {
    case kFeatureTX0: name = "Tx0PlexBit"; break;
    case kFeatureTX1: name = "Tx1PlexBit"; break;
    case kFeatureRX0: name = "Rx0PlexBit"; break;
    case kFeatureRX1: name = "Rx1PlexBit"; break;
    case kFeatureSDA: name = "SDABit"; break;
    default: break;  // SCL and AD
  }
  wxString text;
  if (!RequiredAttribute(element, "Feature", name, text)) return false;
  bit = ParseInt(text);
  return true;
}

wxString CIFSFeature::GetValue(int usage) const {
  // Serves usages 8 to 13 and 18 to 22. A negative bit gives no value, and bit 10 gives "0xA".
  const bool served = (usage >= 8 && usage <= 13) || (usage >= 18 && usage <= 22);
  if (!served || bit < 0) return wxString();
  return wxString::Format("0x%X", bit);
}

bool CVDD::Load(const TiXmlElement& element) { return RequiredAttribute(element, "VDD", "VDDValue", value); }

bool CICP::Load(const TiXmlElement& element) { return RequiredAttribute(element, "ICP", "ICPName", icpName); }

bool CINTFeature::Load(const TiXmlElement& element) {
  return RequiredAttribute(element, "Feature", "INTIndex", intIndex);
}

wxString CINTFeature::GetValue(int usage) const { return usage == 22 ? intIndex : wxString(); }

const CFeature* CPin::FindFeature(int kind) const {
  for (const auto& feature : features) {
    if (feature->GetKind() == kind) return feature.get();
  }
  return nullptr;
}

bool CPin::HasFeature(int kind) const { return FindFeature(kind) != nullptr; }

wxString CPin::GetUsageValue(int usage) const {
  const int kind = FeatureKindForUsage(usage);
  // A usage with no kind, or a pin without a feature of that kind, gives an empty string.
  const CFeature* feature = kind < 0 ? nullptr : FindFeature(kind);
  return feature ? feature->GetValue(usage) : wxString();
}

bool CPin::Load(const TiXmlElement& element, std::int64_t& index) {
  // Clearing first means a reload never keeps features from an earlier load.
  features.clear();
  wxString text;
  if (!RequiredAttribute(element, "Pin", "Index", text)) return false;
  // Index is 1-based in the file and stored 0-based, so Index="1" becomes 0. Widening to 64 bits
  // before subtracting keeps the smallest int from wrapping around.
  index = static_cast<std::int64_t>(ParseInt(text)) - 1;
  nameOnIC = OptionalAttribute(element, "NameOnIC");
  nameOutKey = OptionalAttribute(element, "NameOutKey");
  // Starting at the first Feature child, the loop takes every following sibling element, whatever
  // its name.
  for (const TiXmlElement* child = FirstElementNamed(element, "Feature"); child;
       child = child->NextSiblingElement()) {
    auto feature = CFeature::Create(*child);
    if (!feature) return false;
    // A pin may hold each feature kind only once, so a second "COM" feature on the same pin fails
    // the load.
    if (HasFeature(feature->GetKind())) {
      Fault(*child, "ERR_XMLFORMAT_FUNCREPEAT", Decimal(index));
      return false;
    }
    features.push_back(std::move(feature));
  }
  return true;
}

CPin* CPackage::GetPin(int index) const {
  // An out-of-range index gives null. A slot in range that no Pin element filled is also null.
  if (index < 0 || index >= static_cast<int>(pins.size())) return nullptr;
  return pins[static_cast<std::size_t>(index)].get();
}

bool CPackage::GetPinNames(int index, wxString& nameOnIC, wxString& nameOutKey) const {
  // A slot in range but never filled by a Pin element still returns true, with both names empty.
  if (index < 0 || index >= GetPinCount()) return false;
  const CPin* pin = GetPin(index);
  nameOnIC = pin ? pin->nameOnIC : wxString();
  nameOutKey = pin ? pin->nameOutKey : wxString();
  return true;
}

void CPackage::FindPinsWithFeatures(const std::vector<int>& kinds, std::vector<int>& out) const {
  out.clear();
  // An empty list of kinds yields no pins rather than every pin.
  if (kinds.empty()) return;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const CPin* pin = pins[i].get();
    if (!pin) continue;
    bool all = true;
    // A pin is listed only when it has every requested kind.
    for (int kind : kinds) all = all && pin->HasFeature(kind);
    if (all) out.push_back(static_cast<int>(i));
  }
}

bool CPackage::Load(const TiXmlElement& element) {
  pins.clear();
  name = OptionalAttribute(element, "Name");
  // Both side counts must be read before the pin slots can be sized. A TopSidePins fault stops the
  // load before LeftSidePins is read.
  if (!SidePins(element, "TopSidePins", topSidePins) || !SidePins(element, "LeftSidePins", leftSidePins))
    return false;
  // One slot per pin, each null until a Pin element fills it.
  pins.resize(static_cast<std::size_t>(GetPinCount()));

  const TiXmlElement* pinList = FirstElementNamed(element, "Pins");
  if (!pinList) {
    Fault(element, "ERR_XMLFORMAT_LACKNODE", "Pins");
    return false;
  }
  for (const TiXmlElement* child = FirstElementNamed(*pinList, "Pin"); child;
       child = child->NextSiblingElement()) {
    auto pin = std::make_unique<CPin>();
    std::int64_t index = -1;
    if (!pin->Load(*child, index)) return false;
    // The message uses 1-based numbers: Index="9" in an 8-pin package reports 9 and 8.
    if (index < 0 || index >= GetPinCount()) {
      Fault(*child, "ERR_XMLFORMAT_PINIDX", Decimal(index + 1), Decimal(GetPinCount()));
      return false;
    }
    auto& slot = pins[static_cast<std::size_t>(index)];
    // A second Pin element with the same index is refused, not merged into the first.
    if (slot) {
      Fault(*child, "ERR_XMLFORMAT_PINREPEAT", Decimal(index));
      return false;
    }
    slot = std::move(pin);
  }
  return true;
}

bool CChipInfo::Load(const wxString& mcuName, const wxString& fileName) {
  std::string bytes;
  // An unreadable file, a file over the cap, or one that expat rejects all get the same read-error
  // box. NoteInstallFaultTold then records that the user has been told.
  if (!platform::ReadFileBytes(fileName, bytes, kMaxChipFileBytes) || !IsPlainShallowXml(bytes)) {
    ShowErrorMessage("ERR_XMLFORMAT_READ", fileName);
    NoteInstallFaultTold();
    return false;
  }
  TiXmlDocument document;
  // By this point the text is known to be well-formed and shallow, so TinyXML's recursion stays
  // bounded.
  document.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document.Error()) {
    ShowErrorMessage("ERR_XMLFORMAT_READ", fileName);
    NoteInstallFaultTold();
    return false;
  }

  const TiXmlElement* root = document.RootElement();
  if (!root) {
    ShowErrorMessage("ERR_XMLFORMAT_READ", fileName);
    NoteInstallFaultTold();
    return false;
  }
  // Set only here, so the read errors above never name a file through Fault. Every later fault
  // names this file.
  g_loadingFile = fileName;
  // The root name is compared without regard to case, so "ir_mcu" is accepted.
  if (Text(root->Value()).CmpNoCase("IR_MCU") != 0) {
    Fault(*root, "ERR_XMLFORMAT_ROOT");
    return false;
  }
  wxString versionText;
  if (!RequiredAttribute(*root, "IR_MCU", "version", versionText)) return false;
  const int dot = versionText.Find('.');
  // Each part keeps only its low 8 bits: "1.2" becomes 0x0102, "3" becomes 0x0300, and "256.1"
  // becomes 0x0001.
  const std::uint32_t major = ParseNumber(dot == wxNOT_FOUND ? versionText : versionText.Left(dot));
  const std::uint32_t minor = dot == wxNOT_FOUND ? 0 : ParseNumber(versionText.Mid(dot + 1));
  version = static_cast<std::uint16_t>(((major & 0xFF) << 8) | (minor & 0xFF));

  const TiXmlElement* packageList = FirstElementNamed(*root, "Packages");
  if (!packageList) {
    Fault(*root, "ERR_XMLFORMAT_LACKNODE", "Packages");
    return false;
  }
  defaultPackageName = OptionalAttribute(*packageList, "Default");

  packages.clear();
  // Every child element of Packages is loaded as a package, whatever its name, and the first
  // failure ends the load.
  for (const TiXmlElement* child = packageList->FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    auto package = std::make_unique<CPackage>();
    if (!package->Load(*child)) return false;
    packages.push_back(std::move(package));
  }
  // A Packages element with no children is reported as lacking a Package.
  if (packages.empty()) {
    Fault(*packageList, "ERR_XMLFORMAT_LACKNODE", "Package");
    return false;
  }
  // Without a Default attribute, the first package listed becomes the default.
  if (defaultPackageName.empty()) defaultPackageName = packages.front()->name;
  // The default must name a loaded package exactly, with case counting, so GetDefaultPackageIndex
  // finds it after a successful load.
  if (!FindPackage(defaultPackageName)) {
    Fault(*packageList, "ERR_XMLFORMAT_DEFPACKAGE", defaultPackageName);
    return false;
  }
  // The name is set only on success, after every check has passed.
  name = mcuName;
  return true;
}

CPackage* CChipInfo::FindPackage(const wxString& packageName) const {
  for (const auto& package : packages) {
    if (package->name == packageName) return package.get();
  }
  return nullptr;
}

int CChipInfo::GetDefaultPackageIndex() const {
  for (std::size_t i = 0; i < packages.size(); ++i) {
    if (packages[i]->name == defaultPackageName) return static_cast<int>(i);
  }
  // Returns the package count when no name matches; after a successful Load the default always
  // matches.
  return static_cast<int>(packages.size());
}

bool CChipList::GetChip(int frameworkKind, const wxString& mcuName, CChipInfo*& chip,
                        const wxString& fileName) {
  const std::pair<int, wxString> key(frameworkKind, mcuName);
  // A cache hit returns the stored chip without reading fileName.
  auto found = m_chips.find(key);
  if (found != m_chips.end()) {
    chip = found->second.get();
    return true;
  }
  auto loaded = std::make_unique<CChipInfo>();
  // A failed load is not cached, so the next call for the same key reads the file again.
  if (!loaded->Load(mcuName, fileName)) {
    chip = nullptr;
    return false;
  }
  // The pointer is taken before the move and stays valid, because the map's unique_ptr keeps
  // owning the same object.
  chip = loaded.get();
  m_chips[key] = std::move(loaded);
  return true;
}

std::vector<std::pair<int, wxString>> CChipList::GetCachedKeys() const {
  std::vector<std::pair<int, wxString>> keys;
  // Keys come back in the container's iteration order.
  for (const auto& [key, chip] : m_chips) keys.push_back(key);
  return keys;
}
