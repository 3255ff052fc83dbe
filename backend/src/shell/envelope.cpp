// Reply envelopes. The value of a successful reply is already JSON text from
// the command layer and is copied as it is; an error text is written as a JSON
// string, invalid UTF-8 becoming U+FFFD, so the envelope always parses.
#include "shell/envelope.h"

#include "core/json/format.h"

namespace tarnwell::shell {

std::string reply_envelope(const Reply& reply) {
    std::string out;
    if (reply.ok) {
        out.reserve(reply.text.size() + 24);
        out += "{\"ok\":true,\"value\":";
        out += reply.text.empty() ? "null" : reply.text;
    } else {
        out.reserve(reply.text.size() + 28);
        out += "{\"ok\":false,\"error\":";
        json::append_string(out, reply.text);
    }
    out.push_back('}');
    return out;
}

}  // namespace tarnwell::shell
