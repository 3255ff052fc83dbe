// The diagnostic lines of the telemetry monitor, its loop and its commands.
// They go to standard output as whole lines, one write each, so lines printed
// from the command executor and from loop threads never mix mid-line. Tests
// replace the destination to read what was printed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::telemetry {

// Prints `line` and a line break.
void print_line(std::string_view line);

using LineSink = std::function<void(std::string_view line)>;

// Sends every later line to `sink` instead of standard output while it lives.
// Not nestable.
class ConsoleRedirect {
public:
    explicit ConsoleRedirect(LineSink sink);
    ~ConsoleRedirect();
    ConsoleRedirect(const ConsoleRedirect&) = delete;
    ConsoleRedirect& operator=(const ConsoleRedirect&) = delete;
};

// A list of texts in debug form: ["a", "b"]; an empty list is [].
std::string debug_list(const std::vector<std::string>& items);

}  // namespace tarnwell::telemetry
