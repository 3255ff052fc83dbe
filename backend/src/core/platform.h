// The platform this build runs on, as the page is told it.
#pragma once

#include <string_view>

namespace tarnwell {

#ifdef _WIN32
inline constexpr std::string_view kPlatformName = "windows";
#else
inline constexpr std::string_view kPlatformName = "linux-x11";
#endif

}  // namespace tarnwell
