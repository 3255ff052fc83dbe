// The text the page receives for every invocation: one JSON object, either
// {"ok":true,"value":<reply JSON>} or {"ok":false,"error":"<text>"}. The page's
// bridge parses it and resolves or rejects; sending one string keeps the reply's
// keys in the order the back end wrote them.
#pragma once

#include <string>
#include <string_view>

#include "shell/reply_channel.h"

namespace tarnwell::shell {

std::string reply_envelope(const Reply& reply);

// Appends `text` as a JSON string literal. Invalid UTF-8 becomes U+FFFD, so the
// result is always valid JSON and valid UTF-8.
void append_json_string(std::string& out, std::string_view text);

}  // namespace tarnwell::shell
