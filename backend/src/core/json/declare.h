// How a type tells the JSON layer its form: a record is a struct plus one field
// table, an enum one string table. Readers and the writer are generated from
// these tables; no type has a hand-written reader.
//
//   template <> struct tarnwell::json::Record<Block> {
//       static constexpr std::string_view name = "Block";
//       static constexpr auto fields = std::make_tuple(
//           field("start", &Block::start), field_default("tags", &Block::tags));
//   };
//   template <> struct tarnwell::json::Enum<Mode> {
//       static constexpr std::array<std::pair<Mode, std::string_view>, 2> values{
//           {{Mode::Zen, "Zen"}, {Mode::Flow, "Flow"}}};
//   };
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarnwell::json {

class Value;

// Specialise with `name` (the type name in failure texts) and `fields`.
template <typename T>
struct Record {};

// Specialise with `values`: (value, string) pairs in declaration order.
template <typename T>
struct Enum {};

template <typename C, typename M>
struct Field {
    using Owner = C;
    using Type = M;
    std::string_view key;
    M C::*member;
    // A defaulted field keeps the value a default-constructed record has when
    // its key is absent or the array form ends before it; null is still refused.
    bool has_default;
};

template <typename C, typename M>
constexpr Field<C, M> field(std::string_view key, M C::*member) {
    return {key, member, false};
}

template <typename C, typename M>
constexpr Field<C, M> field_default(std::string_view key, M C::*member) {
    return {key, member, true};
}

// ---- kinds ---------------------------------------------------------------

template <typename T>
concept DeclaredRecord = requires {
    { Record<T>::name } -> std::convertible_to<std::string_view>;
    Record<T>::fields;
};

template <typename T>
concept DeclaredEnum = std::is_enum_v<T> && requires { Enum<T>::values; };

template <typename T>
inline constexpr bool is_optional_v = false;
template <typename T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

template <typename T>
inline constexpr bool is_vector_v = false;
template <typename T, typename A>
inline constexpr bool is_vector_v<std::vector<T, A>> = true;

template <typename T>
inline constexpr bool is_std_array_v = false;
template <typename T, std::size_t N>
inline constexpr bool is_std_array_v<std::array<T, N>> = true;

// A map keyed by text (std::map, std::unordered_map, ...).
template <typename T>
concept TextMap = requires(T m, std::string k, typename T::mapped_type v) {
    typename T::key_type;
    typename T::mapped_type;
    requires std::same_as<typename T::key_type, std::string>;
    m.insert_or_assign(std::move(k), std::move(v));
};

template <typename T>
concept IntegerKind = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                      !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <typename T>
inline constexpr bool dependent_false_v = false;

template <DeclaredRecord T>
inline constexpr std::size_t field_count_v =
    std::tuple_size_v<std::remove_cvref_t<decltype(Record<T>::fields)>>;

template <DeclaredRecord T>
inline constexpr auto field_keys_v = [] {
    std::array<std::string_view, field_count_v<T>> keys{};
    std::apply([&keys](const auto&... f) {
        std::size_t i = 0;
        ((keys[i++] = f.key), ...);
    }, Record<T>::fields);
    return keys;
}();

template <DeclaredEnum E>
inline constexpr auto enum_names_v = [] {
    std::array<std::string_view, Enum<E>::values.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = Enum<E>::values[i].second;
    return names;
}();

// The {wanted} text of failure messages for a kind.
template <typename T>
std::string wanted_name() {
    if constexpr (is_optional_v<T>) {
        return wanted_name<typename T::value_type>();
    } else if constexpr (std::is_same_v<T, Value>) {
        return "any valid JSON value";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a string";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "a boolean";
    } else if constexpr (IntegerKind<T>) {
        return std::string(std::is_signed_v<T> ? "i" : "u") + std::to_string(sizeof(T) * 8);
    } else if constexpr (std::is_same_v<T, double>) {
        return "f64";
    } else if constexpr (DeclaredEnum<T>) {
        return "string or map";
    } else if constexpr (is_vector_v<T>) {
        return "a sequence";
    } else if constexpr (TextMap<T>) {
        return "a map";
    } else if constexpr (DeclaredRecord<T>) {
        return "struct " + std::string(Record<T>::name);
    } else {
        static_assert(dependent_false_v<T>, "type has no JSON form: declare Record<T> or Enum<T>");
    }
}

}  // namespace tarnwell::json
