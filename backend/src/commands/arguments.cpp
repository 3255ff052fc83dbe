// Argument look-up and the bridge's own failure texts.
#include "commands/arguments.h"

namespace tarnwell::commands {

Result<const json::Value*> CallContext::lookup(std::string_view key) {
    const shell::Payload& payload = inv_.payload;
    if (payload.is_bytes()) return fail(bytes_payload_text(inv_.command, key));
    if (!parsed_) {
        // The shell hands over what the page's script produced; text that does not
        // parse is treated as an arguments object without members.
        auto value = json::parse(payload.json_text());
        parsed_ = value ? std::move(value).value() : json::Value();
    }
    return parsed_->find(key);
}

std::string missing_key_text(std::string_view command, std::string_view key) {
    std::string text = "command ";
    text.append(command).append(" missing required key ").append(key);
    return text;
}

std::string bytes_payload_text(std::string_view command, std::string_view key) {
    std::string text = "command ";
    text.append(command)
        .append(" expected a value for key ")
        .append(key)
        .append(" but the IPC call used a bytes payload");
    return text;
}

std::string state_not_managed_text(std::string_view command, std::string_view key) {
    std::string text = "state not managed for field `";
    text.append(key)
        .append("` on command `")
        .append(command)
        .append("`. You must call `.manage()` before using this command");
    return text;
}

}  // namespace tarnwell::commands
