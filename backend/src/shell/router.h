// The neutral half of the command bridge: where one message of the page goes. A
// platform's shell reads its web message through a PageMessage adapter and hands it
// here; the origin check, the split between the shell's own "plugin:" commands and the
// program's, the rejection of a command that throws and "not found" are the same on
// every platform.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/result.h"
#include "shell/invocation.h"

namespace tarnwell::shell {

// One message of the page as a platform's adapter reads it. Each part is read only
// when the route gets to it, so nothing is read from a message refused before.
class PageMessage {
public:
    virtual ~PageMessage() = default;
    // The sending page is the application's own.
    virtual bool from_app_page() = 0;
    // The command's name; none when the message carries no name.
    virtual std::optional<std::string> command() = 0;
    // The arguments, or the error text when they cannot be read.
    virtual Result<Payload> payload() = 0;
};

// The shell's own commands: answered with the arguments' JSON text ("null" for a byte
// payload).
using ShellCommands = std::function<void(const std::string& cmd, const std::string& args_json, ReplyChannel& reply)>;

struct Routes {
    AppHandle& app;
    const CommandHandler& program;
    ShellCommands shell;
};

// Answers `message` through `reply` exactly once, or hands the reply to the command,
// which then answers it. Nothing thrown on the way escapes: it becomes the rejection.
void route_message(const Routes& routes, PageMessage& message, ReplyChannel& reply);

// The rejection of a message whose page is not the application's own.
inline constexpr const char* kForeignPageText = "Invocations are accepted only from the application's own page";

}  // namespace tarnwell::shell
