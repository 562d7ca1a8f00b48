// The other settings' check before publishing and their macro-table entries.
#include "lcd/OtherSettingsGeneration.h"

#include "core/Numbers.h"
#include "lcd/OtherSettingsModel.h"

namespace othersettings {

void PublishMaskedValue(CStringMap& macros, const wxString& name, std::uint32_t value, std::uint32_t mask) {
  const auto found = macros.find(name);
  const std::uint32_t before = found == macros.end() ? 0 : ParseNumber(found->second);
  macros[name] = wxString::Format("%u", (before & ~mask) | ShiftToMask(value, mask));
}

// --- The page's check and publishing.

stValidation COtherSettingsModel::ValidateInputs() const {
  stValidation result;
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    if (!m_params.Read(static_cast<int>(n), param)) {
      result.ok = false;
      result.unnamedParam = static_cast<int>(n);
      return result;
    }
    const Field field = m_list[n];
    if (!IsInputField(field)) continue;
    const stValueInput& input = Input(field);
    if (input.enabled && input.shown && (input.text.empty() || !input.InRange())) {
      result.ok = false;
      result.focusField = field;
      return result;
    }
  }
  return result;
}

stValidation COtherSettingsModel::CheckAndApply(CStringMap& macros) {
  const stValidation result = ValidateInputs();
  if (!result.ok) return result;
  // What the page shows is what the firmware gets.
  StorePageData();
  PublishParameters(macros);
  return result;
}

bool COtherSettingsModel::PublishParameters(CStringMap& macros) const {
  for (std::size_t n = 0; n < m_list.size(); ++n) {
    stOtherParam param;
    if (!m_params.Read(static_cast<int>(n), param)) return false;
    const wxString text = ValueText(m_list[n]);
    if (param.mask == 0) {
      macros[param.name] = text;
    } else {
      PublishMaskedValue(macros, param.name, ParseNumber(text), param.mask);
    }
  }
  return true;
}

}  // namespace othersettings
