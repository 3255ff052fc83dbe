// The variables the program sets in its own environment for itself (the
// rendering choice, shell/software_rendering.h), and the environment the user
// started it with, which the programs it launches get instead: a browser opened
// from a link should not run its GL single-threaded for its whole life because
// this window is small.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::shell {

// Records that the program set `name` for itself; the user had not set it.
void note_own_variable(std::string_view name);

// The names noted so far, in the order they were noted.
std::vector<std::string> own_variables();

// `entries` ("NAME=value", as in environ) without those whose name is in `own`,
// in their order.
std::vector<std::string> without_variables(const std::vector<std::string>& entries,
                                           const std::vector<std::string>& own);

// The environment to launch others with: `entries` (this process's environ,
// null-terminated) without the variables the program set for itself.
std::vector<std::string> user_environment(const char* const* entries);

}  // namespace tarnwell::shell
