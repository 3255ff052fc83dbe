// Reading typed values from a parsed Value (command arguments). A record is
// read from an object, members taken in ascending key order, or from an array
// of its fields in declaration order. The first failure is the result.
#pragma once

#include <bitset>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/json/declare.h"
#include "core/json/format.h"
#include "core/json/value.h"
#include "core/result.h"

namespace tarnwell::json {

namespace detail {

template <typename T>
bool read_value(const Value& v, T& out, std::string& err);

template <IntegerKind T>
bool read_integer_value(const Value& v, T& out, std::string& err) {
    if (v.is_integer()) {
        if (v.is_negative_integer()) {
            std::int64_t n = v.as_negative();
            if constexpr (std::is_signed_v<T>) {
                if (n >= static_cast<std::int64_t>(std::numeric_limits<T>::min())) {
                    out = static_cast<T>(n);
                    return true;
                }
            }
        } else {
            std::uint64_t n = v.as_unsigned();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(n);
                return true;
            }
        }
        err = invalid_value(describe_found(v), wanted_name<T>());
        return false;
    }
    err = invalid_type(describe_found(v), wanted_name<T>());
    return false;
}

template <DeclaredEnum E>
bool read_enum_value(const Value& v, E& out, std::string& err) {
    constexpr auto& names = enum_names_v<E>;
    const std::string* name = nullptr;
    const Value* unit = nullptr;
    if (v.is_string()) {
        name = &v.as_string();
    } else if (v.is_object()) {
        const Object& o = v.as_object();
        if (o.size() != 1) {
            err = "invalid value: map, expected map with a single key";
            return false;
        }
        name = &o.front().key;
        unit = &o.front().value;
    } else {
        err = invalid_type(describe_found(v), "string or map");
        return false;
    }
    int i = match_name(*name, names.data(), names.size());
    if (i < 0) {
        err = unknown_variant(*name, names.data(), names.size());
        return false;
    }
    if (unit != nullptr && !unit->is_null()) {
        err = invalid_type(describe_found(*unit), "unit");
        return false;
    }
    out = Enum<E>::values[static_cast<std::size_t>(i)].first;
    return true;
}

template <DeclaredRecord T>
int field_index(std::string_view key) {
    constexpr auto& keys = field_keys_v<T>;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) return static_cast<int>(i);
    }
    return -1;
}

template <DeclaredRecord T, std::size_t... I>
bool read_field_value(const Value& v, T& out, std::size_t idx, std::string& err,
                      std::index_sequence<I...>) {
    bool ok = false;
    (void)((idx == I ? (ok = read_value(v, out.*(std::get<I>(Record<T>::fields).member), err), true)
                     : false) ||
           ...);
    return ok;
}

// After the members: absent optional fields are none, absent defaulted ones
// keep their default, the first absent required one fails.
template <DeclaredRecord T, std::size_t... I>
bool settle_absent(T& out, const std::bitset<field_count_v<T>>& seen, std::string& err,
                   std::index_sequence<I...>) {
    auto one = [&](auto index) {
        constexpr std::size_t i = decltype(index)::value;
        constexpr auto f = std::get<i>(Record<T>::fields);
        using M = typename decltype(f)::Type;
        if (seen[i] || f.has_default) return true;
        if constexpr (is_optional_v<M>) {
            (out.*(f.member)).reset();
            return true;
        } else {
            err = "missing field `" + std::string(f.key) + "`";
            return false;
        }
    };
    return (one(std::integral_constant<std::size_t, I>{}) && ...);
}

template <DeclaredRecord T>
bool read_record_value(const Value& v, T& out, std::string& err) {
    constexpr std::size_t n = field_count_v<T>;
    constexpr auto seq = std::make_index_sequence<n>{};
    if (v.is_object()) {
        std::bitset<n> seen;
        for (const Member& m : v.as_object()) {
            int i = field_index<T>(m.key);
            if (i < 0) continue;
            if (!read_field_value(m.value, out, static_cast<std::size_t>(i), err, seq)) return false;
            seen.set(static_cast<std::size_t>(i));
        }
        return settle_absent(out, seen, err, seq);
    }
    if (v.is_array()) {
        const Array& a = v.as_array();
        bool ok = [&]<std::size_t... I>(std::index_sequence<I...>) {
            auto one = [&](auto index) {
                constexpr std::size_t i = decltype(index)::value;
                constexpr auto f = std::get<i>(Record<T>::fields);
                if (i < a.size()) return read_value(a[i], out.*(f.member), err);
                if (f.has_default) return true;
                err = "invalid length " + std::to_string(i) + ", expected struct " +
                      std::string(Record<T>::name) + " with " + std::to_string(n) + " elements";
                return false;
            };
            return (one(std::integral_constant<std::size_t, I>{}) && ...);
        }(seq);
        if (!ok) return false;
        if (a.size() > n) {
            err = "invalid length " + std::to_string(a.size()) + ", expected fewer elements in array";
            return false;
        }
        return true;
    }
    err = invalid_type(describe_found(v), wanted_name<T>());
    return false;
}

template <typename T>
bool read_value(const Value& v, T& out, std::string& err) {
    if constexpr (std::is_same_v<T, Value>) {
        out = v;
        return true;
    } else if constexpr (is_optional_v<T>) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        out.emplace();
        return read_value(v, *out, err);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) {
            out = v.as_string();
            return true;
        }
        err = invalid_type(describe_found(v), "a string");
        return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_bool()) {
            out = v.as_bool();
            return true;
        }
        err = invalid_type(describe_found(v), "a boolean");
        return false;
    } else if constexpr (IntegerKind<T>) {
        return read_integer_value(v, out, err);
    } else if constexpr (std::is_same_v<T, double>) {
        if (v.is_number()) {
            out = v.as_double();
            return true;
        }
        err = invalid_type(describe_found(v), "f64");
        return false;
    } else if constexpr (DeclaredEnum<T>) {
        return read_enum_value(v, out, err);
    } else if constexpr (is_vector_v<T>) {
        if (!v.is_array()) {
            err = invalid_type(describe_found(v), "a sequence");
            return false;
        }
        out.clear();
        out.reserve(v.as_array().size());
        for (const Value& e : v.as_array()) {
            out.emplace_back();
            if (!read_value(e, out.back(), err)) return false;
        }
        return true;
    } else if constexpr (TextMap<T>) {
        if (!v.is_object()) {
            err = invalid_type(describe_found(v), "a map");
            return false;
        }
        out.clear();
        for (const Member& m : v.as_object()) {
            typename T::mapped_type item{};
            if (!read_value(m.value, item, err)) return false;
            out.insert_or_assign(m.key, std::move(item));
        }
        return true;
    } else if constexpr (DeclaredRecord<T>) {
        return read_record_value(v, out, err);
    } else {
        static_assert(dependent_false_v<T>, "type has no JSON form: declare Record<T> or Enum<T>");
    }
}

}  // namespace detail

// Reads a T from a parsed value; the failure text has no position.
template <typename T>
Result<T> from_value(const Value& v) {
    T out{};
    std::string err;
    if (detail::read_value(v, out, err)) return out;
    return fail(std::move(err));
}

}  // namespace tarnwell::json
