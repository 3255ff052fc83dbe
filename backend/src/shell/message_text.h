// The text the page's script posts for every invocation, the counterpart of the
// reply envelope: one string, because a string crosses from the web process to
// this one at a fraction of an object's cost (an object is serialized there and
// rebuilt here as script values, then read property by property), and every
// command pays that on every call.
//
//   <kind><payload>\n<command>
//
// kind 'j': the payload is the JSON text of the arguments; kind 'b': it is the
// base64 text of a byte buffer. Neither can hold a line feed (JSON.stringify
// escapes them, base64 has none), so the first one ends the payload and the
// command's name is everything after it, whatever characters it holds.
#pragma once

#include <optional>
#include <string_view>

#include "core/result.h"
#include "shell/payload.h"

namespace tarnwell::shell {

struct MessageText {
    char kind;
    std::string_view payload;
    std::string_view command;

    // The arguments this message carries, or the byte payload's refusal.
    Result<Payload> arguments() const;
};

// The parts of `text`, viewing into it; none when it starts with no known kind
// or has no line feed.
std::optional<MessageText> split_message_text(std::string_view text);

}  // namespace tarnwell::shell
