// The front end's files as the program carries them, and how they are served:
// the lookup by request path, the Content-Type of each kind of file and the
// Content-Security-Policy that limits the page to its own files.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tarnwell::shell {

// The program carries each file Brotli-compressed (shell/compressed/ serves it).
struct EmbeddedFile {
    std::string_view path;        // absolute, e.g. "/index.html", "/assets/index-3fa2.js"
    std::string_view compressed;  // the file's bytes, Brotli-compressed
    std::size_t size = 0;         // the file's size once decompressed
};

// The file served for a request path ("/" serves "/index.html"), or nullptr.
const EmbeddedFile* find_asset(std::span<const EmbeddedFile> files, std::string_view request_path);

// Content-Type by extension; scripts are "text/javascript", as module scripts
// served with any other type are refused by the engine.
std::string_view content_type_for(std::string_view path);

// Scripts, connections, images, fonts and frames only from the app's own origin;
// styles also inline (the page's first paint style and React's style attributes).
std::string_view content_security_policy();

}  // namespace tarnwell::shell
