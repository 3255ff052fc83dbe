// The application's own origin: where its page is served from, the only page the
// command bridge answers and the only place the web view may navigate to.
#pragma once

#include <string_view>

namespace tarnwell::shell {

inline constexpr std::string_view kAppScheme = "tarnwell";
inline constexpr std::string_view kAppOrigin = "tarnwell://localhost";

// True for an address on `origin`: exactly the origin, or the origin followed by a
// path. For "tarnwell://localhost", "tarnwell://localhost.example/" and
// "tarnwell://localhost:8080/" are other origins.
constexpr bool is_on_origin(std::string_view url, std::string_view origin) {
    if (!url.starts_with(origin)) return false;
    url.remove_prefix(origin.size());
    return url.empty() || url.front() == '/';
}

constexpr bool is_app_url(std::string_view url) { return is_on_origin(url, kAppOrigin); }

}  // namespace tarnwell::shell
