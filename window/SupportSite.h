#pragma once

#include <string_view>

namespace veldra {

// The maker's support site, opened by a click on the window's picture. Set
// at build time (CMake cache variable VELDRA_SUPPORT_SITE_ADDRESS).
inline constexpr std::string_view SupportSiteAddress = VELDRA_SUPPORT_SITE_ADDRESS;

} // namespace veldra
