// Opening addresses outside the application (share pages, mail and phone links)
// with the user's default handlers. Only web, mail and phone addresses are ever
// opened, and never through a command shell.
#pragma once

#include <string_view>

#include "core/result.h"

namespace tarnwell::shell {

class Opener {
public:
    virtual ~Opener() = default;
    // Fails with `check_openable_url`'s text for an address that is not allowed.
    virtual Status open_url(std::string_view url) = 0;
};

// Accepts an absolute http, https, mailto or tel address. The scheme is parsed
// (not prefix-matched) and compared without regard to case; web addresses need a
// host; whitespace and control characters are refused anywhere.
Status check_openable_url(std::string_view url);

}  // namespace tarnwell::shell
