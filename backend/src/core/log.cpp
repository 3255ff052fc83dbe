// Console lines: one lock, one write a line, and the tests' redirect.
#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace tarnwell::log {
namespace {

std::mutex& output_mutex() {
    static std::mutex m;
    return m;
}

LineSink& current_sink() {
    static LineSink sink;
    return sink;
}

void write_whole(std::FILE* stream, std::string_view line) {
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stream);
    std::fflush(stream);
}

}  // namespace

void line(std::string_view line) {
    std::lock_guard lock(output_mutex());
    if (const LineSink& sink = current_sink()) {
        sink(line);
        return;
    }
    write_whole(stdout, line);
}

void error_line(std::string_view line) {
    std::lock_guard lock(output_mutex());
    write_whole(stderr, line);
}

Redirect::Redirect(LineSink sink) {
    std::lock_guard lock(output_mutex());
    current_sink() = std::move(sink);
}

Redirect::~Redirect() {
    std::lock_guard lock(output_mutex());
    current_sink() = nullptr;
}

}  // namespace tarnwell::log
