// The arguments of one invocation as the page sent them: the JSON text of its
// arguments object, or raw bytes when the page passed a byte buffer. The shell
// does not interpret either; the command layer decodes them.
//
// A byte buffer crosses the script message as base64 text (a typed array does not
// survive the message on every WebKit), and one message carries at most
// kMaxPayloadBytes: the page's script refuses a larger buffer before encoding it,
// and the bridge refuses a larger text before decoding it, so neither side stalls
// the main loop on a huge copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.h"

namespace tarnwell::shell {

inline constexpr std::size_t kMaxPayloadBytes = 16 * 1024 * 1024;
inline constexpr const char* kMalformedInvocationText = "Malformed invocation";

class Payload {
public:
    static Payload json(std::string text) { return Payload(false, std::move(text), {}); }
    static Payload bytes(std::vector<std::uint8_t> data) { return Payload(true, {}, std::move(data)); }
    // The bytes of padded standard base64; the too-large text beyond
    // kMaxPayloadBytes, kMalformedInvocationText for text that is not base64.
    static Result<Payload> from_base64(std::string_view text);

    bool is_bytes() const { return is_bytes_; }
    // JSON text of the arguments ("{}" when the page sent none). Empty for bytes.
    const std::string& json_text() const { return json_; }
    const std::vector<std::uint8_t>& raw() const { return raw_; }

private:
    Payload(bool is_bytes, std::string json, std::vector<std::uint8_t> raw)
        : is_bytes_(is_bytes), json_(std::move(json)), raw_(std::move(raw)) {}

    bool is_bytes_ = false;
    std::string json_;
    std::vector<std::uint8_t> raw_;
};

// The rejection of a byte buffer of `size` bytes, above kMaxPayloadBytes. The
// page's script writes the same text.
std::string payload_too_large_text(std::size_t size);

}  // namespace tarnwell::shell
