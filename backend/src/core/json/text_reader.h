// The cursor over JSON text that the one-pass readers are built on: white
// space, tokens, strings, numbers, skipping of unread values, the nesting limit,
// and failures with their line and column. The first failure is kept; later
// ones are ignored, so a reader can unwind without masking it.
//
// Positions follow one rule: a failure found after consuming a token points at
// the token's last byte (fail_here); one found by looking at the next byte
// points at that byte (fail_peek). Failures raised by a record's own reading
// (missing field and the like) take their position when the record's closing
// bracket has been passed (fail_pending, settle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/format.h"

namespace tarnwell::json {

namespace text {
inline constexpr std::string_view kEofList = "EOF while parsing a list";
inline constexpr std::string_view kEofObject = "EOF while parsing an object";
inline constexpr std::string_view kEofString = "EOF while parsing a string";
inline constexpr std::string_view kEofValue = "EOF while parsing a value";
inline constexpr std::string_view kExpectedColon = "expected `:`";
inline constexpr std::string_view kExpectedListCommaOrEnd = "expected `,` or `]`";
inline constexpr std::string_view kExpectedObjectCommaOrEnd = "expected `,` or `}`";
inline constexpr std::string_view kExpectedIdent = "expected ident";
inline constexpr std::string_view kExpectedValue = "expected value";
inline constexpr std::string_view kExpectedDoubleQuote = "expected `\"`";
inline constexpr std::string_view kInvalidEscape = "invalid escape";
inline constexpr std::string_view kInvalidNumber = "invalid number";
inline constexpr std::string_view kNumberOutOfRange = "number out of range";
inline constexpr std::string_view kInvalidUnicode = "invalid unicode code point";
inline constexpr std::string_view kControlCharacter =
    "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view kKeyMustBeString = "key must be a string";
inline constexpr std::string_view kLoneSurrogate = "lone leading surrogate in hex escape";
inline constexpr std::string_view kTrailingComma = "trailing comma";
inline constexpr std::string_view kTrailingCharacters = "trailing characters";
inline constexpr std::string_view kUnexpectedEndOfHexEscape = "unexpected end of hex escape";
inline constexpr std::string_view kRecursionLimit = "recursion limit exceeded";
}  // namespace text

class TextReader {
public:
    explicit TextReader(std::string_view input)
        : begin_(input.data()), p_(input.data()), end_(input.data() + input.size()) {}

    // The next byte, or -1 at the end.
    int peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : -1; }
    void eat() { ++p_; }
    // Skips blanks, tabs, line feeds and carriage returns; gives peek().
    int skip_ws() {
        while (p_ < end_) {
            char c = *p_;
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return static_cast<unsigned char>(c);
            ++p_;
        }
        return -1;
    }

    // ---- failures (each returns false) ----
    bool fail_here(std::string_view message);
    bool fail_peek(std::string_view message);
    bool fail_pending(std::string message);
    void settle();  // gives a pending failure the current position
    bool failed() const { return failed_; }
    // "message at line L column C"
    std::string error_text() const;

    // ---- tokens ----
    // After the first letter was eaten: the rest of null / true / false.
    bool parse_ident(std::string_view rest);
    // After the opening quote was eaten. The view lives until the next string.
    bool parse_string(std::string_view& out);
    // At the first digit; for a negative number the '-' was eaten before.
    bool parse_number(bool positive, Number& out);
    // At a number's first byte, its '-' or first digit (not eaten); at anything
    // else it fails with "expected value".
    bool parse_number_here(Number& out);
    // Skips one value of any kind, however deep (no nesting limit applies).
    bool ignore_value();
    // Skips one value like ignore_value and gives its text as written.
    bool raw_value(std::string_view& out) {
        skip_ws();
        const char* start = p_;
        if (!ignore_value()) return false;
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return true;
    }
    // At a value that is not of the `wanted` kind: consumes it and fails with
    // "invalid type: {found}, expected {wanted}", or with its parse failure.
    bool invalid_type(std::string_view wanted);

    // ---- structure ----
    // At '[' or '{' (not eaten): counts one level; fails past the limit.
    bool enter() {
        if (--depth_left_ == 0) return fail_peek(text::kRecursionLimit);
        return true;
    }
    void leave() { ++depth_left_; }
    // 1: an element follows, 0: the list ends at ']', -1: failed.
    int has_next_element(bool& first) {
        // Compact text takes the inline path; blanks and failures the general one.
        if (p_ < end_) {
            char c = *p_;
            if (c == ']') return 0;
            if (first && !is_blank(c)) {
                first = false;
                return 1;
            }
            if (!first && c == ',' && end_ - p_ > 1 && !is_blank(p_[1]) && p_[1] != ']') {
                ++p_;
                return 1;
            }
        }
        return has_next_element_general(first);
    }
    // 1: at a key's opening quote, 0: the object ends at '}', -1: failed.
    int has_next_key(bool& first) {
        if (p_ < end_) {
            char c = *p_;
            if (c == '"' && first) {
                first = false;
                return 1;
            }
            if (c == ',' && !first && end_ - p_ > 1 && p_[1] == '"') {
                ++p_;
                return 1;
            }
            if (c == '}') return 0;
        }
        return has_next_key_general(first);
    }
    bool object_colon() {
        if (p_ < end_ && *p_ == ':') {
            ++p_;
            return true;
        }
        return object_colon_general();
    }
    bool end_seq();
    bool end_map();

    // The elements of a list whose '[' was eaten, up to (not past) its ']':
    // `element()` reads each one and returns false on a failure.
    template <typename F>
    bool each_element(F&& element) {
        bool first = true;
        for (;;) {
            int h = has_next_element(first);
            if (h <= 0) return h == 0;
            if (!element()) return false;
        }
    }
    // The members of an object whose '{' was eaten, up to (not past) its '}':
    // `member(key)` is called after each key, before its colon, and returns false
    // on a failure. The key's view lives until the next string.
    template <typename F>
    bool each_member(F&& member) {
        bool first = true;
        for (;;) {
            int h = has_next_key(first);
            if (h <= 0) return h == 0;
            eat();
            std::string_view key;
            if (!parse_string(key) || !member(key)) return false;
        }
    }
    // At '[' (not eaten): the whole list, nesting counted.
    template <typename F>
    bool read_list(F&& element) {
        if (!enter()) return false;
        eat();
        if (!each_element(element)) return false;
        leave();
        return end_seq();
    }
    // At '{' (not eaten): the whole object, nesting counted.
    template <typename F>
    bool read_object(F&& member) {
        if (!enter()) return false;
        eat();
        if (!each_member(member)) return false;
        leave();
        return end_map();
    }
    // After the top-level value: only white space may follow.
    bool end();

private:
    static bool is_blank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
    int has_next_element_general(bool& first);
    int has_next_key_general(bool& first);
    bool object_colon_general();
    bool fail_at(std::size_t offset, std::string_view message);
    bool parse_escape();
    bool parse_unicode_escape();
    bool decode_hex_escape(std::uint32_t& out);
    bool ignore_string();
    bool ignore_escape();
    bool ignore_number();
    bool parse_float_tail(bool positive, const char* start, Number& out);

    const char* begin_;
    const char* p_;
    const char* end_;
    int depth_left_ = 128;
    bool failed_ = false;
    bool pending_ = false;
    std::size_t error_offset_ = 0;
    std::string error_;
    std::string scratch_;
    std::string frames_;  // open brackets of a skipped value
};

}  // namespace tarnwell::json
