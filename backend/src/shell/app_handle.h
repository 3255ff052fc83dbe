// What a command and the set-up hook see of the running application: its state
// store, its event sink, its windows by label and its opener. The shell owns the
// one instance for the life of the process; everything here is usable from any
// thread except `window`, which is main-thread only.
#pragma once

#include <string_view>

#include "shell/event_sink.h"
#include "shell/opener.h"
#include "shell/state_store.h"
#include "shell/window_ops.h"

namespace tarnwell::shell {

inline constexpr std::string_view kMainWindowLabel = "main";

class AppHandle {
public:
    virtual ~AppHandle() = default;
    virtual StateStore& state() = 0;
    virtual EventSink& events() = 0;
    // The window with this label, or nullptr when it does not exist (any more).
    virtual WindowOps* window(std::string_view label) = 0;
    virtual Opener& opener() = 0;
};

}  // namespace tarnwell::shell
