// Named events from the back end to every listener in the page. `emit` may be
// called from any thread and never waits for the page or the main loop; events
// emitted from one thread arrive in the order they were emitted.
#pragma once

#include <string>
#include <string_view>

namespace tarnwell::shell {

class EventSink {
public:
    virtual ~EventSink() = default;
    // `json_text` is the payload's JSON text; the page receives it parsed.
    virtual void emit(std::string_view name, std::string json_text) = 0;
};

}  // namespace tarnwell::shell
