// Routing one message of the page.
#include "shell/router.h"

#include <exception>
#include <utility>

namespace tarnwell::shell {
namespace {

// The rejection of a command whose code threw; call only inside a catch block.
std::string failure_text(const std::string& cmd) {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Command " + cmd + " failed";
    }
}

// `cmd` is set as soon as the name is known, for the failure text.
void answer(const Routes& routes, PageMessage& message, std::string& cmd, ReplyChannel& reply) {
    if (!message.from_app_page()) return reply.reject(kForeignPageText);
    std::optional<std::string> name = message.command();
    if (!name) return reply.reject(kMalformedInvocationText);
    cmd = std::move(*name);
    Result<Payload> payload = message.payload();
    if (!payload) return reply.reject(payload.error());
    if (cmd.starts_with("plugin:")) {
        return routes.shell(cmd, payload->is_bytes() ? std::string("null") : payload->json_text(), reply);
    }

    Invocation invocation{cmd, std::move(*payload), &routes.app, std::move(reply)};
    bool handled = false;
    try {
        handled = routes.program(invocation);
    } catch (...) {
        handled = true;
        invocation.reply.reject(failure_text(cmd));
    }
    if (!handled && invocation.reply.pending()) invocation.reply.reject(command_not_found_text(cmd));
}

}  // namespace

void route_message(const Routes& routes, PageMessage& message, ReplyChannel& reply) {
    std::string cmd;
    try {
        answer(routes, message, cmd, reply);
    } catch (...) {
        reply.reject(failure_text(cmd));
    }
}

}  // namespace tarnwell::shell
