// Naming rules shared by the probes.
#include "telemetry/platform/app_identity.h"

#include "core/utf8.h"

namespace tarnwell::telemetry {
namespace {

void strip_all(std::string& name, std::string_view ending) {
    while (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
        name.erase(name.size() - ending.size());
    }
}

bool is_separator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

}  // namespace

std::string trim_exe_suffix(std::string name) {
    strip_all(name, ".exe");
    strip_all(name, ".EXE");
    return name;
}

std::string app_name_from_path(std::string_view path) {
    // A path ending in a separator, "." or ".." names no file.
    while (!path.empty() && is_separator(path.back())) {
        path.remove_suffix(1);
    }
    std::size_t start = path.size();
    while (start > 0 && !is_separator(path[start - 1])) {
        --start;
    }
    const std::string_view last = path.substr(start);
    if (last.empty() || last == "." || last == "..") return std::string(kUnreadableProcessName);
    return trim_exe_suffix(std::string(last));
}

std::string utf16_to_utf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    utf8::append_utf16(out, units);
    return out;
}

std::string latin1_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        utf8::append(out, static_cast<unsigned char>(c));
    }
    return out;
}

}  // namespace tarnwell::telemetry
