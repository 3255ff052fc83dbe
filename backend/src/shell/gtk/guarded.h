// GLib calls back into C++ from C frames that an exception cannot unwind
// through: every callback the shell registers runs its work inside `guarded`,
// which stops whatever escapes and logs it.
#pragma once

#include <exception>
#include <string>

#include "core/log.h"

namespace tarnwell::shell::gtk {

// The text of the exception being handled; call only inside a catch block.
inline const char* current_exception_text(const char* fallback) noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return fallback;
    }
}

template <typename Work>
void guarded(const char* what, Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        log::error_line(std::string("Warning: ") + what + " failed: " + current_exception_text("unknown error"));
    }
}

}  // namespace tarnwell::shell::gtk
