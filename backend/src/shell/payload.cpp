// Decoding the base64 text of a byte payload. Strict: only the standard
// alphabet, length a multiple of four, padding only at the end, so a message
// that was not written by the page's script is refused rather than guessed at.
#include "shell/payload.h"

#include <algorithm>
#include <array>

namespace tarnwell::shell {
namespace {

constexpr std::uint8_t kNotBase64 = 0xFF;

constexpr std::array<std::uint8_t, 256> decoding_table() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotBase64);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecoding = decoding_table();

}  // namespace

std::string payload_too_large_text(std::size_t size) {
    return "Byte payload too large: " + std::to_string(size) + " bytes (the limit is " +
           std::to_string(kMaxPayloadBytes) + " bytes)";
}

Result<Payload> Payload::from_base64(std::string_view text) {
    if (text.size() % 4 != 0) return fail(kMalformedInvocationText);
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    const std::size_t size = text.size() / 4 * 3 - padding;
    if (size > kMaxPayloadBytes) return fail(payload_too_large_text(size));

    std::vector<std::uint8_t> out(size);
    std::uint8_t* write = out.data();
    // Whole groups of four digits make three bytes; the last group may be short.
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const std::size_t digits = std::min<std::size_t>(4, text.size() - padding - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::uint8_t digit = k < digits ? kDecoding[static_cast<unsigned char>(text[i + k])] : 0;
            if (digit == kNotBase64) return fail(kMalformedInvocationText);
            group = (group << 6) | digit;
        }
        const std::uint8_t group_bytes[] = {static_cast<std::uint8_t>(group >> 16), static_cast<std::uint8_t>(group >> 8),
                                            static_cast<std::uint8_t>(group)};
        for (std::size_t k = 0; k + 1 < digits; ++k) *write++ = group_bytes[k];
    }
    return Payload::bytes(std::move(out));
}

}  // namespace tarnwell::shell
