// Naming rules shared by the probes.
#include "telemetry/platform/app_identity.h"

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

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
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
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            append_utf8(out, 0xFFFD);
        } else {
            append_utf8(out, u);
        }
    }
    return out;
}

std::string latin1_to_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        append_utf8(out, static_cast<unsigned char>(c));
    }
    return out;
}

}  // namespace tarnwell::telemetry
