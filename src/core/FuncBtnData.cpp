/*
 * Holds a function button's "#define" parameter records and the value list they index, and turns
 * them into define lines by FuncBtnLogic's rules; derived windows learn of changes through the
 * OnParamAdded and OnParamsDeleted hooks.
 */
#include "core/FuncBtnData.h"

#include "core/FuncBtnLogic.h"

void CFuncBtnData::AddParam(const ParamDefineName& defineName, const ParamValueFormat& valueFormat,
                            const ParamIndexText& indexes, const ParamCondition& condition) {
  auto param = std::make_unique<stParamRecord>();
  param->condition = condition.text;
  param->defineName = defineName.text;
  param->valueFormat = valueFormat.text;
  // The index text is parsed once, here, so define generation later works on numbers.
  param->indexes = ParseParamIndexes(indexes.text);
  m_params.push_back(std::move(param));
  OnParamAdded(defineName.text);
}

void CFuncBtnData::DeleteParams() {
  m_params.clear();
  OnParamsDeleted();
}

void CFuncBtnData::AppendParamDefines(wxArrayString& defines,
                                      const std::function<wxString(const wxString&)>& resolve) const {
  for (const auto& param : m_params) {
    std::vector<wxString> values;
    // At most three values are filled, one per index. With indexes {2, 5} and values {"SEG_1",
    // "COM_2"}, the values are resolve("COM_2") and an empty one.
    for (std::size_t i = 0; i < param->indexes.size() && i < 3; ++i) {
      const int position = param->indexes[i];
      // A position outside the value list stands for an empty value.
      const bool inRange = position >= 1 && position <= static_cast<int>(m_paramValues.size());
      values.push_back(inRange ? resolve(m_paramValues[position - 1]) : wxString());
    }
    defines.Add(MakeDefineLine(param->defineName, FillValueFormat(param->valueFormat, values)));
  }
}
