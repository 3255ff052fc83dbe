// Line output for the telemetry diagnostics and the debug forms they print.
#include "telemetry/console.h"

#include <cstdio>
#include <mutex>

namespace tarnwell::telemetry {
namespace {

std::mutex& sink_mutex() {
    static std::mutex m;
    return m;
}

LineSink& current_sink() {
    static LineSink sink;
    return sink;
}

}  // namespace

void print_line(std::string_view line) {
    std::lock_guard lock(sink_mutex());
    if (const LineSink& sink = current_sink()) {
        sink(line);
        return;
    }
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

ConsoleRedirect::ConsoleRedirect(LineSink sink) {
    std::lock_guard lock(sink_mutex());
    current_sink() = std::move(sink);
}

ConsoleRedirect::~ConsoleRedirect() {
    std::lock_guard lock(sink_mutex());
    current_sink() = nullptr;
}

std::string debug_quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u{";
                    if (c >= 0x10) out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                    out += '}';
                } else {
                    out.push_back(ch);
                }
        }
    }
    out += '"';
    return out;
}

std::string debug_list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += ", ";
        out += debug_quoted(items[i]);
    }
    out += ']';
    return out;
}

}  // namespace tarnwell::telemetry
