#include "shell/message_text.h"

#include <string>

namespace tarnwell::shell {

Result<Payload> MessageText::arguments() const {
    return kind == 'b' ? Payload::from_base64(payload) : Result<Payload>(Payload::json(std::string(payload)));
}

std::optional<MessageText> split_message_text(std::string_view text) {
    if (text.empty() || (text[0] != 'j' && text[0] != 'b')) return std::nullopt;
    const std::size_t end = text.find('\n', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return MessageText{text[0], text.substr(1, end - 1), text.substr(end + 1)};
}

}  // namespace tarnwell::shell
