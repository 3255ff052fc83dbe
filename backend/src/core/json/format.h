// The scalar pieces of JSON text shared by the writer and the failure texts:
// number and string forms, and the {found} descriptions of values met where
// another kind was wanted. Owns the float format (shortest round-trip digits).
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwell::json {

// A number as the reader met it: written as an integer (kept exactly) or not.
struct Number {
    enum class Kind : std::uint8_t { Unsigned, Negative, Float };
    Kind kind = Kind::Unsigned;
    std::uint64_t u = 0;  // Kind::Unsigned
    std::int64_t i = 0;   // Kind::Negative, always below zero
    double f = 0.0;       // Kind::Float
};

// The JSON text of a float: shortest digits that read back exactly, plain
// notation for leading-digit powers -5..15 ("2.0", "0.00001"), else "1e+16",
// "1.5e-7"; zero as "0.0" / "-0.0"; NaN and infinities as "null".
std::string format_number(double value);
void append_number(std::string& out, double value);

template <typename I>
void append_integer(std::string& out, I value) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

// A quoted, escaped JSON string. Bytes that are not valid UTF-8 are written as
// U+FFFD so that the output is always valid JSON text.
void append_string(std::string& out, std::string_view text);

// {found} texts.
std::string found_string(std::string_view text);  // string "..." with debug escapes
std::string found_number(const Number& n);        // integer `5` / floating point `5.0`

// Failure texts built from {found} and {wanted}.
std::string invalid_type(std::string_view found, std::string_view wanted);
std::string invalid_value(std::string_view found, std::string_view wanted);
std::string unknown_variant(std::string_view text, const std::string_view* names, std::size_t count);

// Index of `text` among `names`, or -1.
inline int match_name(std::string_view text, const std::string_view* names, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tarnwell::json
