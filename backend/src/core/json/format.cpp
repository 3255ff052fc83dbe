// Number and string forms of JSON text and the {found} descriptions that
// failure texts carry.
#include "core/json/format.h"

#include <cmath>
#include <cstdlib>

#include "core/json/char_class.h"
#include "core/utf8.h"

namespace tarnwell::json {

void append_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0.0) {
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    // Shortest round-trip digits in scientific form, e.g. "-1.2345e+16", "5e-07".
    char sci[40];
    auto res = std::to_chars(sci, sci + sizeof sci - 1, value, std::chars_format::scientific);
    *res.ptr = '\0';  // to_chars does not terminate; the exponent is read with atoi below
    const char* p = sci;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char digits[20];
    int length = 0;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits[length++] = *p;
    }
    int exponent = std::atoi(p + 1);  // after 'e', with its sign
    if (exponent >= -5 && exponent <= 15) {
        int point = exponent + 1;  // digits before the decimal point
        if (point >= length) {
            out.append(digits, static_cast<std::size_t>(length));
            out.append(static_cast<std::size_t>(point - length), '0');
            out += ".0";
        } else if (point > 0) {
            out.append(digits, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits + point, static_cast<std::size_t>(length - point));
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out.append(digits, static_cast<std::size_t>(length));
        }
        return;
    }
    out += digits[0];
    if (length > 1) {
        out += '.';
        out.append(digits + 1, static_cast<std::size_t>(length - 1));
    }
    out += exponent < 0 ? "e-" : "e+";
    append_integer(out, exponent < 0 ? -exponent : exponent);
}

std::string format_number(double value) {
    std::string out;
    append_number(out, value);
    return out;
}

using detail::shown_escaped;

namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

void append_string(std::string& out, std::string_view text) {
    out += '"';
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    auto end = p + text.size();
    const unsigned char* run = p;  // bytes copied unchanged, flushed lazily
    auto flush = [&](const unsigned char* upto) {
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(upto - run));
    };
    while (p < end) {
        unsigned char c = *p;
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++p;
            continue;
        }
        if (c >= 0x80) {
            char32_t cp;
            std::size_t n = utf8::sequence_length(p, end, cp);
            if (n != 0) {
                p += n;
                continue;
            }
            flush(p);
            out += utf8::kReplacement;
            ++p;
            run = p;
            continue;
        }
        flush(p);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
        ++p;
        run = p;
    }
    flush(p);
    out += '"';
}

std::string found_string(std::string_view text) {
    std::string out = "string \"";
    auto p = reinterpret_cast<const unsigned char*>(text.data());
    auto end = p + text.size();
    while (p < end) {
        char32_t cp;
        std::size_t n = utf8::sequence_length(p, end, cp);
        if (n == 0) {
            cp = 0xFFFD;
            n = 1;
        }
        p += n;
        switch (cp) {
        case 0: out += "\\0"; continue;
        case '\t': out += "\\t"; continue;
        case '\r': out += "\\r"; continue;
        case '\n': out += "\\n"; continue;
        case '\\': out += "\\\\"; continue;
        case '"': out += "\\\""; continue;
        default: break;
        }
        if (shown_escaped(cp)) {
            out += "\\u{";
            bool started = false;
            for (int shift = 20; shift >= 0; shift -= 4) {
                unsigned d = (cp >> shift) & 0xF;
                if (d != 0 || started || shift == 0) {
                    out += kHex[d];
                    started = true;
                }
            }
            out += '}';
        } else {
            utf8::append(out, cp);
        }
    }
    out += '"';
    return out;
}

std::string found_number(const Number& n) {
    std::string out;
    switch (n.kind) {
    case Number::Kind::Unsigned:
        out = "integer `";
        append_integer(out, n.u);
        break;
    case Number::Kind::Negative:
        out = "integer `";
        append_integer(out, n.i);
        break;
    case Number::Kind::Float:
        out = "floating point `";
        append_number(out, n.f);
        break;
    }
    out += '`';
    return out;
}

namespace {

std::string found_but_expected(std::string_view failure, std::string_view found, std::string_view wanted) {
    std::string out(failure);
    out += ": ";
    out += found;
    out += ", expected ";
    out += wanted;
    return out;
}

}  // namespace

std::string invalid_type(std::string_view found, std::string_view wanted) {
    return found_but_expected("invalid type", found, wanted);
}

std::string invalid_value(std::string_view found, std::string_view wanted) {
    return found_but_expected("invalid value", found, wanted);
}

std::string unknown_variant(std::string_view text, const std::string_view* names, std::size_t count) {
    std::string out = "unknown variant `";
    out += text;
    out += "`, expected ";
    auto quoted = [&out](std::string_view name) {
        out += '`';
        out += name;
        out += '`';
    };
    if (count == 1) {
        quoted(names[0]);
    } else if (count == 2) {
        quoted(names[0]);
        out += " or ";
        quoted(names[1]);
    } else {
        out += "one of ";
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 0) out += ", ";
            quoted(names[i]);
        }
    }
    return out;
}

}  // namespace tarnwell::json
