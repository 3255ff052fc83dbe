// The arguments of one invocation as the page sent them: the JSON text of its
// arguments object, or raw bytes when the page passed a byte buffer. The shell
// does not interpret either; the command layer decodes them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::shell {

class Payload {
public:
    static Payload json(std::string text) { return Payload(false, std::move(text), {}); }
    static Payload bytes(std::vector<std::uint8_t> data) { return Payload(true, {}, std::move(data)); }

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

}  // namespace tarnwell::shell
