// The script the shell injects at document start into the app's page: it defines
// window.tarnwell, the page's only way to the native side.
#pragma once

#include <string_view>

namespace tarnwell::shell::gtk {

// Name of the script message handler the page posts invocations to.
inline constexpr const char* kMessageHandlerName = "tarnwell";

// Body run in the page to deliver one event; its arguments are `name` and
// `payload` (the payload's JSON text).
inline constexpr std::string_view kDeliverEventBody =
    "const deliver = window.__tarnwellDeliverEvent; if (deliver) deliver(name, payload);";

// The script text; its data() is NUL-terminated.
std::string_view page_script();

}  // namespace tarnwell::shell::gtk
