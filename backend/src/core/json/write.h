// The writer: compact JSON text of any declared record or enum, of the scalar
// kinds, lists, text-keyed maps, optionals and parsed values. Records write
// every declared key, in declaration order, an absent optional as null.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "core/json/declare.h"
#include "core/json/format.h"
#include "core/json/value.h"

namespace tarnwell::json {

template <typename T>
void write(std::string& out, const T& v);

namespace detail {

// Keys of declared records are plain identifiers in practice; when every key
// needs no escaping the quotes are written around it directly.
template <DeclaredRecord T>
inline constexpr bool plain_keys_v = [] {
    for (std::string_view k : field_keys_v<T>) {
        for (char c : k) {
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 ||
                static_cast<unsigned char>(c) >= 0x80) {
                return false;
            }
        }
    }
    return true;
}();

inline void write_key(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

template <DeclaredRecord T>
void write_record(std::string& out, const T& v) {
    out += '{';
    bool first = true;
    std::apply([&](const auto&... f) {
        ((out += first ? "" : ",", first = false,
          plain_keys_v<T> ? write_key(out, f.key) : (append_string(out, f.key), void(out += ':')),
          write(out, v.*(f.member))),
         ...);
    }, Record<T>::fields);
    out += '}';
}

template <DeclaredEnum E>
std::string_view enum_name(E e) {
    for (const auto& [value, name] : Enum<E>::values) {
        if (value == e) return name;
    }
    return {};
}

}  // namespace detail

// Appends the JSON text of `v` to `out`.
template <typename T>
void write(std::string& out, const T& v) {
    if constexpr (std::is_same_v<T, Value>) {
        write_value(out, v);
    } else if constexpr (is_optional_v<T>) {
        if (v) {
            write(out, *v);
        } else {
            out += "null";
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        append_string(out, std::string_view(v));
    } else if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (IntegerKind<T>) {
        append_integer(out, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        append_number(out, static_cast<double>(v));
    } else if constexpr (DeclaredEnum<T>) {
        std::string_view name = detail::enum_name(v);
        // Only a value outside the enum's table has no name; it has no JSON form.
        if (name.data() == nullptr) {
            out += "null";
        } else {
            append_string(out, name);
        }
    } else if constexpr (is_vector_v<T> || is_std_array_v<T>) {
        out += '[';
        std::size_t index = 0;
        for (const auto& e : v) {
            if (index != 0) out += ',';
            const std::size_t before = out.size();
            write(out, e);
            // A long list (a reply of every stored session) would otherwise grow its
            // text by repeated copies into fresh pages; size it once from the first.
            if (index == 0 && v.size() >= 64) {
                out.reserve(out.size() + (out.size() - before + 1) * (v.size() - 1) * 5 / 4);
            }
            ++index;
        }
        out += ']';
    } else if constexpr (TextMap<T>) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v) {
            if (!first) out += ',';
            first = false;
            append_string(out, key);
            out += ':';
            write(out, value);
        }
        out += '}';
    } else if constexpr (DeclaredRecord<T>) {
        detail::write_record(out, v);
    } else {
        static_assert(dependent_false_v<T>, "type has no JSON form: declare Record<T> or Enum<T>");
    }
}

// The JSON text of `v`.
template <typename T>
std::string to_json(const T& v) {
    std::string out;
    write(out, v);
    return out;
}

}  // namespace tarnwell::json
