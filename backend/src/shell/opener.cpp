// The address check of the opener. Parsing the scheme rather than matching a
// prefix keeps "https:evil" style tricks and odd schemes ("javascript:",
// "file:", "https.evil:") from reaching the system's URL handlers.
#include "shell/opener.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tarnwell::shell {
namespace {

bool is_scheme_char(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

}  // namespace

Status check_openable_url(std::string_view url) {
    const auto refuse = [&] { return fail("Not allowed to open \"" + std::string(url) + "\""); };
    if (url.empty()) return refuse();
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return refuse();
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return refuse();
    std::string scheme(url.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return is_scheme_char(c); }))
        return refuse();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);

    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return refuse();
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        // The host is what follows any user information; it must not be empty.
        const std::string_view host_port = authority.substr(authority.rfind('@') + 1);
        const std::string_view host = host_port.substr(0, host_port.starts_with('[') ? host_port.find(']') + 1
                                                                                     : host_port.find(':'));
        if (host.empty()) return refuse();
        return {};
    }
    if (scheme == "mailto" || scheme == "tel") {
        if (rest.empty()) return refuse();
        return {};
    }
    return refuse();
}

}  // namespace tarnwell::shell
