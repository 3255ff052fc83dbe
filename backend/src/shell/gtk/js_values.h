// Reading script values handed over by WebKit. Each `take_*` function takes over
// the reference it is given (which may be null) and releases it.
#pragma once

#include <jsc/jsc.h>

#include <optional>
#include <string>

namespace tarnwell::shell::gtk {

std::optional<std::string> take_string(JSCValue* value);

}  // namespace tarnwell::shell::gtk
