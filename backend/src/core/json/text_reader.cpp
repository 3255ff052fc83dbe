// The JSON text cursor: tokens, strings with their escapes, numbers kept exact
// when written as integers, skipping of values nobody reads, and the failure
// texts with their positions.
#include "core/json/text_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/utf8.h"

namespace tarnwell::json {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bytes a string scanner can pass over without a second look: printable
// ASCII other than the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool plain(const char* p) { return kPlain[static_cast<unsigned char>(*p)]; }

}  // namespace

// ---- failures ---------------------------------------------------------------

bool TextReader::fail_at(std::size_t offset, std::string_view message) {
    if (failed_) return false;
    failed_ = true;
    pending_ = false;
    error_offset_ = offset;
    error_.assign(message);
    return false;
}

bool TextReader::fail_here(std::string_view message) {
    return fail_at(static_cast<std::size_t>(p_ - begin_), message);
}

bool TextReader::fail_peek(std::string_view message) {
    auto index = static_cast<std::size_t>(p_ - begin_);
    auto length = static_cast<std::size_t>(end_ - begin_);
    return fail_at(std::min(length, index + 1), message);
}

bool TextReader::fail_pending(std::string message) {
    if (failed_) return false;
    failed_ = true;
    pending_ = true;
    error_ = std::move(message);
    return false;
}

void TextReader::settle() {
    if (!pending_) return;
    pending_ = false;
    error_offset_ = static_cast<std::size_t>(p_ - begin_);
}

std::string TextReader::error_text() const {
    std::size_t offset = pending_ ? static_cast<std::size_t>(p_ - begin_) : error_offset_;
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (begin_[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    std::string out = error_;
    out += " at line ";
    out += std::to_string(line);
    out += " column ";
    out += std::to_string(offset - line_start);
    return out;
}

// ---- tokens -----------------------------------------------------------------

bool TextReader::parse_ident(std::string_view rest) {
    for (char expected : rest) {
        if (p_ == end_) return fail_here(text::kEofValue);
        if (*p_++ != expected) return fail_here(text::kExpectedIdent);
    }
    return true;
}

bool TextReader::parse_string(std::string_view& out) {
    const char* start = p_;
    bool copied = false;
    bool bad_utf8 = false;
    scratch_.clear();
    for (;;) {
        // A local cursor: stores through p_ could alias the bytes being read.
        const char* q = p_;
        const char* const end = end_;
        while (end - q >= 4 && plain(q) && plain(q + 1) && plain(q + 2) && plain(q + 3)) q += 4;
        while (q < end && plain(q)) ++q;
        p_ = q;
        if (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x80) {
            char32_t cp;
            std::size_t n = utf8::sequence_length(reinterpret_cast<const unsigned char*>(p_),
                                                reinterpret_cast<const unsigned char*>(end_), cp);
            if (n == 0) {
                bad_utf8 = true;
                n = 1;
            }
            p_ += n;
            continue;
        }
        if (p_ == end_) return fail_here(text::kEofString);
        char c = *p_;
        if (c == '"') {
            if (copied) {
                scratch_.append(start, p_);
                out = scratch_;
            } else {
                out = std::string_view(start, static_cast<std::size_t>(p_ - start));
            }
            ++p_;
            // Raw bytes are checked once the string is complete, as a whole.
            if (bad_utf8) return fail_here(text::kInvalidUnicode);
            return true;
        }
        if (c == '\\') {
            scratch_.append(start, p_);
            copied = true;
            ++p_;
            if (!parse_escape()) return false;
            start = p_;
            continue;
        }
        ++p_;
        return fail_here(text::kControlCharacter);
    }
}

bool TextReader::parse_escape() {
    if (p_ == end_) return fail_here(text::kEofString);
    char c = *p_++;
    switch (c) {
    case '"': scratch_ += '"'; return true;
    case '\\': scratch_ += '\\'; return true;
    case '/': scratch_ += '/'; return true;
    case 'b': scratch_ += '\b'; return true;
    case 'f': scratch_ += '\f'; return true;
    case 'n': scratch_ += '\n'; return true;
    case 'r': scratch_ += '\r'; return true;
    case 't': scratch_ += '\t'; return true;
    case 'u': return parse_unicode_escape();
    default: return fail_here(text::kInvalidEscape);
    }
}

bool TextReader::decode_hex_escape(std::uint32_t& out) {
    if (end_ - p_ < 4) {
        p_ = end_;
        return fail_here(text::kEofString);
    }
    out = 0;
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        int h = hex_value(p_[i]);
        ok = ok && h >= 0;
        out = (out << 4) | static_cast<std::uint32_t>(h & 0xF);
    }
    p_ += 4;
    return ok || fail_here(text::kInvalidEscape);
}

bool TextReader::parse_unicode_escape() {
    std::uint32_t n;
    if (!decode_hex_escape(n)) return false;
    if (n >= 0xDC00 && n <= 0xDFFF) return fail_here(text::kLoneSurrogate);
    if (n < 0xD800 || n > 0xDBFF) {
        utf8::append(scratch_, n);
        return true;
    }
    // A leading surrogate: a trailing one must follow as a second \u escape.
    for (char expected : {'\\', 'u'}) {
        if (p_ == end_) return fail_here(text::kEofString);
        if (*p_++ != expected) return fail_here(text::kUnexpectedEndOfHexEscape);
    }
    std::uint32_t n2;
    if (!decode_hex_escape(n2)) return false;
    if (n2 < 0xDC00 || n2 > 0xDFFF) return fail_here(text::kLoneSurrogate);
    utf8::append(scratch_, (((n - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
    return true;
}

bool TextReader::parse_number_here(Number& out) {
    int c = peek();
    if (c == '-') {
        eat();
        return parse_number(false, out);
    }
    if (c >= '0' && c <= '9') return parse_number(true, out);
    return fail_peek(text::kExpectedValue);
}

bool TextReader::parse_number(bool positive, Number& out) {
    const char* start = positive ? p_ : p_ - 1;
    if (p_ == end_) return fail_here(text::kEofValue);
    char c = *p_++;
    std::uint64_t sig = 0;
    bool overflow = false;
    if (c == '0') {
        if (p_ < end_ && is_digit(*p_)) return fail_peek(text::kInvalidNumber);
    } else if (c >= '1' && c <= '9') {
        sig = static_cast<std::uint64_t>(c - '0');
        constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
        while (p_ < end_ && is_digit(*p_)) {
            auto d = static_cast<std::uint64_t>(*p_ - '0');
            if (sig > (max - d) / 10) overflow = true;
            if (!overflow) sig = sig * 10 + d;
            ++p_;
        }
    } else {
        return fail_here(text::kInvalidNumber);
    }
    int next = peek();
    if (overflow || next == '.' || next == 'e' || next == 'E') {
        return parse_float_tail(positive, start, out);
    }
    if (positive) {
        out.kind = Number::Kind::Unsigned;
        out.u = sig;
    } else if (sig != 0 && sig <= (std::uint64_t{1} << 63)) {
        out.kind = Number::Kind::Negative;
        out.i = sig == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(sig);
    } else {
        // -0 and integers below the i64 range are floating-point values.
        out.kind = Number::Kind::Float;
        out.f = -static_cast<double>(sig);
    }
    return true;
}

// The fraction and exponent of a number whose integer digits were read, or the
// rest of an integer too long for 64 bits. The value is converted exactly.
bool TextReader::parse_float_tail(bool positive, const char* start, Number& out) {
    const char* int_begin = positive ? start : start + 1;
    bool int_nonzero = *int_begin != '0';
    std::int64_t lead_power = int_nonzero ? (p_ - int_begin) - 1 : 0;  // power of ten of the leading digit
    bool nonzero = int_nonzero;
    if (peek() == '.') {
        ++p_;
        const char* frac = p_;
        while (p_ < end_ && is_digit(*p_)) {
            if (!nonzero && *p_ != '0') {
                nonzero = true;
                lead_power = -(p_ - frac) - 1;
            }
            ++p_;
        }
        if (p_ == frac) return fail_peek(p_ < end_ ? text::kInvalidNumber : text::kEofValue);
    }
    std::int64_t exponent = 0;
    int e = peek();
    if (e == 'e' || e == 'E') {
        ++p_;
        bool negative_exp = false;
        if (peek() == '+') {
            ++p_;
        } else if (peek() == '-') {
            ++p_;
            negative_exp = true;
        }
        if (p_ == end_) return fail_here(text::kEofValue);
        char c = *p_++;
        if (!is_digit(c)) return fail_here(text::kInvalidNumber);
        std::int32_t exp = c - '0';
        while (p_ < end_ && is_digit(*p_)) {
            std::int32_t d = *p_++ - '0';
            if (exp > (std::numeric_limits<std::int32_t>::max() - d) / 10) {
                // An exponent beyond 32 bits: infinite is refused, tiny is zero.
                if (nonzero && !negative_exp) return fail_here(text::kNumberOutOfRange);
                while (p_ < end_ && is_digit(*p_)) ++p_;
                out.kind = Number::Kind::Float;
                out.f = positive ? 0.0 : -0.0;
                return true;
            }
            exp = exp * 10 + d;
        }
        exponent = negative_exp ? -exp : exp;
    }
    double value = 0.0;
    auto res = std::from_chars(start, p_, value);
    if (res.ec == std::errc::result_out_of_range || std::isinf(value)) {
        if (nonzero && lead_power + exponent > 0) return fail_here(text::kNumberOutOfRange);
        value = positive ? 0.0 : -0.0;
    }
    out.kind = Number::Kind::Float;
    out.f = value;
    return true;
}

bool TextReader::invalid_type(std::string_view wanted) {
    std::string found;
    int c = peek();
    switch (c) {
    case 'n':
        eat();
        if (!parse_ident("ull")) return false;
        found = "null";
        break;
    case 't':
        eat();
        if (!parse_ident("rue")) return false;
        found = "boolean `true`";
        break;
    case 'f':
        eat();
        if (!parse_ident("alse")) return false;
        found = "boolean `false`";
        break;
    case '"': {
        eat();
        std::string_view s;
        if (!parse_string(s)) return false;
        found = found_string(s);
        break;
    }
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default: {
        Number n;
        if (!parse_number_here(n)) return false;
        found = found_number(n);
    }
    }
    return fail_here(json::invalid_type(found, wanted));
}

// ---- skipping ---------------------------------------------------------------

bool TextReader::ignore_string() {
    for (;;) {
        while (p_ < end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++p_;
        }
        if (p_ == end_) return fail_here(text::kEofString);
        char c = *p_;
        if (c == '"') {
            ++p_;
            return true;
        }
        if (c != '\\') return fail_here(text::kControlCharacter);
        ++p_;
        if (!ignore_escape()) return false;
    }
}

bool TextReader::ignore_escape() {
    if (p_ == end_) return fail_here(text::kEofString);
    switch (*p_++) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
        return true;
    case 'u': {
        // Whether the code point is valid does not matter for a skipped value.
        std::uint32_t unused;
        return decode_hex_escape(unused);
    }
    default:
        return fail_here(text::kInvalidEscape);
    }
}

bool TextReader::ignore_number() {
    char c = p_ < end_ ? *p_++ : '\0';
    if (c == '0') {
        if (p_ < end_ && is_digit(*p_)) return fail_peek(text::kInvalidNumber);
    } else if (c >= '1' && c <= '9') {
        while (p_ < end_ && is_digit(*p_)) ++p_;
    } else {
        return fail_here(text::kInvalidNumber);
    }
    if (peek() == '.') {
        ++p_;
        const char* frac = p_;
        while (p_ < end_ && is_digit(*p_)) ++p_;
        if (p_ == frac) return fail_peek(text::kInvalidNumber);
    }
    if (peek() == 'e' || peek() == 'E') {
        ++p_;
        if (peek() == '+' || peek() == '-') ++p_;
        char d = p_ < end_ ? *p_++ : '\0';
        if (!is_digit(d)) return fail_here(text::kInvalidNumber);
        while (p_ < end_ && is_digit(*p_)) ++p_;
    }
    return true;
}

// Iterative, with the open brackets on a stack of its own: a skipped value may
// nest deeper than the limit without using the call stack.
bool TextReader::ignore_value() {
    frames_.clear();
    char enclosing = 0;
    for (;;) {
        int c = skip_ws();
        char frame = 0;
        switch (c) {
        case -1: return fail_peek(text::kEofValue);
        case 'n': eat(); if (!parse_ident("ull")) return false; break;
        case 't': eat(); if (!parse_ident("rue")) return false; break;
        case 'f': eat(); if (!parse_ident("alse")) return false; break;
        case '-': eat(); if (!ignore_number()) return false; break;
        case '"': eat(); if (!ignore_string()) return false; break;
        case '[':
        case '{':
            if (enclosing != 0) frames_ += enclosing;
            enclosing = 0;
            eat();
            frame = static_cast<char>(c);
            break;
        default:
            if (c >= '0' && c <= '9') {
                if (!ignore_number()) return false;
                break;
            }
            return fail_peek(text::kExpectedValue);
        }

        bool accept_comma = false;
        if (frame == 0) {
            if (enclosing != 0) {
                frame = enclosing;
                enclosing = 0;
            } else if (!frames_.empty()) {
                frame = frames_.back();
                frames_.pop_back();
            } else {
                return true;
            }
            accept_comma = true;
        }

        for (;;) {
            c = skip_ws();
            if (c == ',' && accept_comma) {
                eat();
                break;
            }
            bool closes = (c == ']' && frame == '[') || (c == '}' && frame == '{');
            if (!closes) {
                if (c < 0) return fail_peek(frame == '[' ? text::kEofList : text::kEofObject);
                if (accept_comma) {
                    return fail_peek(frame == '[' ? text::kExpectedListCommaOrEnd
                                                  : text::kExpectedObjectCommaOrEnd);
                }
                break;
            }
            eat();
            if (frames_.empty()) return true;
            frame = frames_.back();
            frames_.pop_back();
            accept_comma = true;
        }

        if (frame == '{') {
            c = skip_ws();
            if (c != '"') return fail_peek(c < 0 ? text::kEofValue : text::kKeyMustBeString);
            eat();
            if (!ignore_string()) return false;
            c = skip_ws();
            if (c != ':') return fail_peek(c < 0 ? text::kEofObject : text::kExpectedColon);
            eat();
        }
        enclosing = frame;
    }
}

// ---- structure --------------------------------------------------------------

int TextReader::has_next_element_general(bool& first) {
    int c = skip_ws();
    if (c < 0) return fail_peek(text::kEofList), -1;
    if (c == ']') return 0;
    if (first) {
        first = false;
        return 1;
    }
    if (c != ',') return fail_peek(text::kExpectedListCommaOrEnd), -1;
    eat();
    c = skip_ws();
    if (c == ']') return fail_peek(text::kTrailingComma), -1;
    if (c < 0) return fail_peek(text::kEofValue), -1;
    return 1;
}

int TextReader::has_next_key_general(bool& first) {
    int c = skip_ws();
    if (c < 0) return fail_peek(text::kEofObject), -1;
    if (c == '}') return 0;
    if (first) {
        first = false;
        if (c == '"') return 1;
        return fail_peek(text::kKeyMustBeString), -1;
    }
    if (c != ',') return fail_peek(text::kExpectedObjectCommaOrEnd), -1;
    eat();
    c = skip_ws();
    if (c == '"') return 1;
    if (c == '}') return fail_peek(text::kTrailingComma), -1;
    if (c < 0) return fail_peek(text::kEofValue), -1;
    return fail_peek(text::kKeyMustBeString), -1;
}

bool TextReader::object_colon_general() {
    int c = skip_ws();
    if (c == ':') {
        eat();
        return true;
    }
    return fail_peek(c < 0 ? text::kEofObject : text::kExpectedColon);
}

bool TextReader::end_seq() {
    int c = skip_ws();
    if (c == ']') {
        eat();
        return true;
    }
    if (c == ',') {
        eat();
        return fail_peek(skip_ws() == ']' ? text::kTrailingComma : text::kTrailingCharacters);
    }
    return fail_peek(c < 0 ? text::kEofList : text::kTrailingCharacters);
}

bool TextReader::end_map() {
    int c = skip_ws();
    if (c == '}') {
        eat();
        return true;
    }
    if (c == ',') return fail_peek(text::kTrailingComma);
    return fail_peek(c < 0 ? text::kEofObject : text::kTrailingCharacters);
}

bool TextReader::end() {
    if (failed_) return false;
    return skip_ws() < 0 || fail_peek(text::kTrailingCharacters);
}

}  // namespace tarnwell::json
