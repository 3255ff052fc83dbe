// Lookup and response headers of the embedded front-end files.
#include "shell/assets.h"

#include <array>
#include <utility>

namespace tarnwell::shell {

const EmbeddedFile* find_asset(std::span<const EmbeddedFile> files, std::string_view request_path) {
    if (request_path.empty() || request_path == "/") request_path = "/index.html";
    for (const EmbeddedFile& file : files) {
        if (file.path == request_path) return &file;
    }
    return nullptr;
}

std::string_view content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".txt", "text/plain; charset=utf-8"},
        {".map", "application/json"},
    }};
    for (const auto& [extension, type] : kTypes) {
        if (path.ends_with(extension)) return type;
    }
    return "application/octet-stream";
}

std::string_view content_security_policy() {
    return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
           "img-src 'self' data:; font-src 'self' data:; connect-src 'self'; "
           "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}

}  // namespace tarnwell::shell
