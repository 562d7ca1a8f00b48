// Any protocol parameter of a document by its name, read or written through
// the section of the page that owns it (core/DocSections.h), for tests that
// go over every parameter or take one from a table.
#pragma once

#include "core/DocManage.h"
#include "core/DocParams.h"
#include "core/DocSections.h"

#include <wx/string.h>

namespace testsupport {

inline wxString ParamText(const CDocManage& doc, DocParam param) {
  if (!IsDocParam(param)) return wxString();
  switch (DocParamInfo(param).owner) {
    case ParamOwner::kModulation: return ReadSectionParam<ModulationSection>(doc, param);
    case ParamOwner::kDataFormat: return ReadSectionParam<DataFormatSection>(doc, param);
    case ParamOwner::kKeys: return ReadSectionParam<KeysSection>(doc, param);
    case ParamOwner::kAirDataFormat: return ReadSectionParam<AirDataFormatSection>(doc, param);
    case ParamOwner::kStandardProtocol: return ReadSectionParam<StandardSection>(doc, param);
  }
  return wxString();
}

inline void SetParamText(CDocManage& doc, DocParam param, const wxString& text) {
  if (!IsDocParam(param)) return;
  switch (DocParamInfo(param).owner) {
    case ParamOwner::kModulation: WriteSectionParam<ModulationSection>(doc, param, text); break;
    case ParamOwner::kDataFormat: WriteSectionParam<DataFormatSection>(doc, param, text); break;
    case ParamOwner::kKeys: WriteSectionParam<KeysSection>(doc, param, text); break;
    case ParamOwner::kAirDataFormat: WriteSectionParam<AirDataFormatSection>(doc, param, text); break;
    case ParamOwner::kStandardProtocol: WriteSectionParam<StandardSection>(doc, param, text); break;
  }
}

}  // namespace testsupport
