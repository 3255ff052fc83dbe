// Reply envelopes and the JSON string writer they need. The value of a
// successful reply is already JSON text from the command layer and is copied
// as it is.
#include "shell/envelope.h"

#include <cstdint>

namespace tarnwell::shell {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t utf8_sequence_length(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t len = 0;
    std::uint32_t min = 0;
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) len = 2, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, min = 0x10000;
    else return 0;
    if (s.size() < len) return 0;
    std::uint32_t cp = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t used = 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else if (c < 0x80) {
                    out.push_back(static_cast<char>(c));
                } else if (std::size_t len = utf8_sequence_length(text); len > 0) {
                    out.append(text.substr(0, len));
                    used = len;
                } else {
                    out += "\xEF\xBF\xBD";
                }
        }
        text.remove_prefix(used);
    }
    out.push_back('"');
}

std::string reply_envelope(const Reply& reply) {
    std::string out;
    if (reply.ok) {
        out.reserve(reply.text.size() + 24);
        out += "{\"ok\":true,\"value\":";
        out += reply.text.empty() ? "null" : reply.text;
    } else {
        out.reserve(reply.text.size() + 28);
        out += "{\"ok\":false,\"error\":";
        append_json_string(out, reply.text);
    }
    out.push_back('}');
    return out;
}

}  // namespace tarnwell::shell
