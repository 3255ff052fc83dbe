// Reading typed values straight from JSON text in one pass, without building a
// Value: the path of every list and record kept in a database column. Members
// are taken in the order of the text; failures end in " at line L column C".
#pragma once

#include <bitset>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/json/declare.h"
#include "core/json/format.h"
#include "core/json/read_value.h"
#include "core/json/text_reader.h"
#include "core/json/value.h"
#include "core/result.h"

namespace tarnwell::json {

namespace detail {

bool parse_value_text(TextReader& r, Value& out);

template <typename T>
bool read_text(TextReader& r, T& out);

// At a number, or at whatever stands where a T was wanted.
template <typename T>
bool read_number_text(TextReader& r, Number& n) {
    int c = r.skip_ws();
    if (c == '-' || (c >= '0' && c <= '9')) return r.parse_number_here(n);
    if (c < 0) return r.fail_peek(text::kEofValue);
    return r.invalid_type(wanted_name<T>());
}

template <IntegerKind T>
bool read_integer_text(TextReader& r, T& out) {
    Number n;
    if (!read_number_text<T>(r, n)) return false;
    switch (n.kind) {
    case Number::Kind::Unsigned:
        if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            out = static_cast<T>(n.u);
            return true;
        }
        return r.fail_here(invalid_value(found_number(n), wanted_name<T>()));
    case Number::Kind::Negative:
        if constexpr (std::is_signed_v<T>) {
            if (n.i >= static_cast<std::int64_t>(std::numeric_limits<T>::min())) {
                out = static_cast<T>(n.i);
                return true;
            }
        }
        return r.fail_here(invalid_value(found_number(n), wanted_name<T>()));
    case Number::Kind::Float:
        break;
    }
    return r.fail_here(invalid_type(found_number(n), wanted_name<T>()));
}

// The string naming a variant, where the cursor stands.
template <DeclaredEnum E>
bool read_variant_text(TextReader& r, E& out) {
    constexpr auto& names = enum_names_v<E>;
    int c = r.skip_ws();
    if (c < 0) return r.fail_peek(text::kEofValue);
    if (c != '"') return r.invalid_type("variant identifier");
    r.eat();
    std::string_view s;
    if (!r.parse_string(s)) return false;
    int i = match_name(s, names.data(), names.size());
    if (i < 0) return r.fail_here(unknown_variant(s, names.data(), names.size()));
    out = Enum<E>::values[static_cast<std::size_t>(i)].first;
    return true;
}

// A variant given as an object must carry null: {"Flow":null}.
inline bool read_unit_text(TextReader& r) {
    int c = r.skip_ws();
    if (c < 0) return r.fail_peek(text::kEofValue);
    if (c != 'n') return r.invalid_type("unit");
    r.eat();
    return r.parse_ident("ull");
}

template <DeclaredEnum E>
bool read_enum_text(TextReader& r, E& out) {
    int c = r.skip_ws();
    if (c == '"') return read_variant_text(r, out);
    if (c < 0) return r.fail_peek(text::kEofValue);
    if (c != '{') return r.fail_peek(text::kExpectedValue);
    if (!r.enter()) return false;
    r.eat();
    bool ok = read_variant_text(r, out) && r.object_colon() && read_unit_text(r);
    r.leave();
    if (!ok) return false;
    c = r.skip_ws();
    if (c == '}') {
        r.eat();
        return true;
    }
    return r.fail_here(c < 0 ? text::kEofObject : text::kExpectedValue);
}

template <DeclaredRecord T, std::size_t... I>
bool read_field_text(TextReader& r, T& out, std::size_t idx, std::index_sequence<I...>) {
    bool ok = false;
    (void)((idx == I ? (ok = read_text(r, out.*(std::get<I>(Record<T>::fields).member)), true) : false) ||
           ...);
    return ok;
}

template <DeclaredRecord T>
bool read_record_object_text(TextReader& r, T& out) {
    constexpr std::size_t n = field_count_v<T>;
    constexpr auto seq = std::make_index_sequence<n>{};
    std::bitset<n> seen;
    bool members_read = r.each_member([&](std::string_view key) {
        int i = field_index<T>(key);
        if (i < 0) return r.object_colon() && r.ignore_value();
        auto idx = static_cast<std::size_t>(i);
        if (seen[idx]) return r.fail_pending("duplicate field `" + std::string(key) + "`");
        if (!r.object_colon() || !read_field_text(r, out, idx, seq)) return false;
        seen.set(idx);
        return true;
    });
    if (!members_read) return false;
    std::string err;
    if (settle_absent(out, seen, err, seq)) return true;
    return r.fail_pending(std::move(err));
}

template <DeclaredRecord T, std::size_t... I>
bool read_record_array_text(TextReader& r, T& out, std::index_sequence<I...>) {
    bool first = true;
    auto one = [&](auto index) {
        constexpr std::size_t i = decltype(index)::value;
        constexpr auto f = std::get<i>(Record<T>::fields);
        int h = r.has_next_element(first);
        if (h < 0) return false;
        if (h > 0) return read_text(r, out.*(f.member));
        if (f.has_default) return true;
        return r.fail_pending("invalid length " + std::to_string(i) + ", expected struct " +
                              std::string(Record<T>::name) + " with " +
                              std::to_string(field_count_v<T>) + " elements");
    };
    return (one(std::integral_constant<std::size_t, I>{}) && ...);
}

template <DeclaredRecord T>
bool read_record_text(TextReader& r, T& out) {
    int c = r.skip_ws();
    if (c < 0) return r.fail_peek(text::kEofValue);
    if (c != '{' && c != '[') return r.invalid_type(wanted_name<T>());
    if (!r.enter()) return false;
    r.eat();
    bool ok = c == '{' ? read_record_object_text(r, out)
                       : read_record_array_text(r, out, std::make_index_sequence<field_count_v<T>>{});
    r.leave();
    // The closing bracket is passed even after a failure: a record's own
    // failures are placed there.
    bool closed = c == '{' ? r.end_map() : r.end_seq();
    r.settle();
    return ok && closed;
}

template <typename T>
bool read_text(TextReader& r, T& out) {
    if constexpr (std::is_same_v<T, Value>) {
        return parse_value_text(r, out);
    } else if constexpr (is_optional_v<T>) {
        if (r.skip_ws() == 'n') {
            r.eat();
            out.reset();
            return r.parse_ident("ull");
        }
        out.emplace();
        return read_text(r, *out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        int c = r.skip_ws();
        if (c == '"') {
            r.eat();
            std::string_view s;
            if (!r.parse_string(s)) return false;
            out.assign(s);
            return true;
        }
        if (c < 0) return r.fail_peek(text::kEofValue);
        return r.invalid_type("a string");
    } else if constexpr (std::is_same_v<T, bool>) {
        int c = r.skip_ws();
        if (c == 't' || c == 'f') {
            r.eat();
            out = c == 't';
            return r.parse_ident(c == 't' ? "rue" : "alse");
        }
        if (c < 0) return r.fail_peek(text::kEofValue);
        return r.invalid_type("a boolean");
    } else if constexpr (IntegerKind<T>) {
        return read_integer_text(r, out);
    } else if constexpr (std::is_same_v<T, double>) {
        Number n;
        if (!read_number_text<double>(r, n)) return false;
        out = n.kind == Number::Kind::Float      ? n.f
              : n.kind == Number::Kind::Negative ? static_cast<double>(n.i)
                                                 : static_cast<double>(n.u);
        return true;
    } else if constexpr (DeclaredEnum<T>) {
        return read_enum_text(r, out);
    } else if constexpr (is_vector_v<T>) {
        int c = r.skip_ws();
        if (c < 0) return r.fail_peek(text::kEofValue);
        if (c != '[') return r.invalid_type("a sequence");
        out.clear();
        return r.read_list([&] {
            out.emplace_back();
            return read_text(r, out.back());
        });
    } else if constexpr (TextMap<T>) {
        int c = r.skip_ws();
        if (c < 0) return r.fail_peek(text::kEofValue);
        if (c != '{') return r.invalid_type("a map");
        out.clear();
        std::string key;
        return r.read_object([&](std::string_view k) {
            key.assign(k);
            typename T::mapped_type item{};
            if (!r.object_colon() || !read_text(r, item)) return false;
            // A repeated key: the later value stays.
            out.insert_or_assign(key, std::move(item));
            return true;
        });
    } else if constexpr (DeclaredRecord<T>) {
        return read_record_text(r, out);
    } else {
        static_assert(dependent_false_v<T>, "type has no JSON form: declare Record<T> or Enum<T>");
    }
}

}  // namespace detail

// Parses and reads a T from JSON text in one pass. Only white space may follow
// the value. Every failure text ends in " at line L column C".
template <typename T>
Result<T> from_text(std::string_view text) {
    TextReader r(text);
    T out{};
    if (detail::read_text(r, out) && r.end()) return out;
    return fail(r.error_text());
}

}  // namespace tarnwell::json
