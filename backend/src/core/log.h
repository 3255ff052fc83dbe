// The one writer of the program's console lines. Each line is one write of the whole
// line and its break, made under one lock, so lines from the main loop, the command
// executor and the monitor loops never mix mid-line. Tests replace the destination of
// the standard-output lines to read what was printed.
#pragma once

#include <functional>
#include <string_view>

namespace tarnwell::log {

// Prints `line` and a line break on standard output.
void line(std::string_view line);

// Prints `line` and a line break on standard error.
void error_line(std::string_view line);

using LineSink = std::function<void(std::string_view line)>;

// Sends every later standard-output line to `sink` instead while it lives. Not
// nestable.
class Redirect {
public:
    explicit Redirect(LineSink sink);
    ~Redirect();
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;
};

}  // namespace tarnwell::log
