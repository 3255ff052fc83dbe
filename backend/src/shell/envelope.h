// The text the page receives for every invocation: one JSON object, either
// {"ok":true,"value":<reply JSON>} or {"ok":false,"error":"<text>"}. The page's
// bridge parses it and resolves or rejects; sending one string keeps the reply's
// keys in the order the back end wrote them.
#pragma once

#include <string>

#include "shell/reply_channel.h"

namespace tarnwell::shell {

std::string reply_envelope(const Reply& reply);

}  // namespace tarnwell::shell
