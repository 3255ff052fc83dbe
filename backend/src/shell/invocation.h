// One command call from the page, as the shell hands it to the program's command
// handler, and the handler's signature.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "shell/app_handle.h"
#include "shell/payload.h"
#include "shell/reply_channel.h"

namespace tarnwell::shell {

struct Invocation {
    std::string command;  // the name exactly as sent
    Payload payload;
    AppHandle* app = nullptr;  // never null in a delivered invocation
    ReplyChannel reply;
};

// The program's one command handler, called on the main thread one invocation at
// a time. Returns false, leaving `inv` untouched, when the name is not one of the
// program's commands: the shell then rejects with `command_not_found_text`.
// Returns true once the invocation is the handler's: it answers `inv.reply` before
// returning, or moves the invocation (or its reply) elsewhere and answers later.
using CommandHandler = std::function<bool(Invocation& inv)>;

// The set-up hook, run once on the main loop's first turn after the window
// exists and before any invocation is delivered. An error ends the process.
using SetupHook = std::function<Status(AppHandle& app)>;

inline std::string command_not_found_text(const std::string& command) {
    return "Command " + command + " not found";
}

// The rejection of an argument that cannot be read, for the program's commands and the
// shell's own alike; `inner` says why.
inline std::string invalid_args_text(std::string_view command, std::string_view key, std::string_view inner) {
    std::string text = "invalid args `";
    text.append(key).append("` for command `").append(command).append("`: ").append(inner);
    return text;
}

}  // namespace tarnwell::shell
