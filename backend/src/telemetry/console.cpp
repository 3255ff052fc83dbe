// Line output for the telemetry diagnostics and the debug forms they print.
#include "telemetry/console.h"

#include <cstdio>
#include <mutex>

#include "core/text.h"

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

std::string debug_list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += ", ";
        out += text::debug_quoted(items[i]);
    }
    out += ']';
    return out;
}

}  // namespace tarnwell::telemetry
