// The brand the test program is built for: olv_add_test(... BRAND) defines
// OLV_BRAND_MAKER for the maker brand's programs. A test asks these instead of
// the macro, so that both brands' branches always compile.
#pragma once

#include <vector>

namespace testsupport {

#ifdef OLV_BRAND_MAKER
inline constexpr bool kMakerBrand = true;
#else
inline constexpr bool kMakerBrand = false;
#endif

// The program's brand flag (g_BrandFlag): 1 the maker, 0 the partner.
inline constexpr int kBrandFlag = kMakerBrand ? 1 : 0;

// The extension of the brand's project files.
inline constexpr const char* kProjectExtension = kMakerBrand ? ".ovirprj" : ".lmirprj";

// The maker brand's value in its build, the partner's in the other.
template <typename T>
constexpr T ByBrand(T maker, T partner) {
  return kMakerBrand ? maker : partner;
}

// The cases of both brands, followed in the maker brand's build by its own.
template <typename T>
std::vector<T> WithMakerCases(std::vector<T> common, const std::vector<T>& makerOnly) {
  if (kMakerBrand) common.insert(common.end(), makerOnly.begin(), makerOnly.end());
  return common;
}

}  // namespace testsupport
