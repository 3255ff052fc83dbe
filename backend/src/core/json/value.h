// A parsed JSON value, as command arguments arrive from the page. Numbers keep
// whether they were written as integers; an object keeps each key once, in
// ascending byte order of the keys, which is the order records read them in.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/format.h"
#include "core/result.h"

namespace tarnwell::json {

class Value;
struct Member;
using Array = std::vector<Value>;
using Object = std::vector<Member>;  // sorted by key, keys unique

class Value {
public:
    enum class Kind : std::uint8_t { null, boolean, integer, floating, string, array, object };

    // Constructors are defined below Member: the variant needs both complete.
    Value() noexcept;
    Value(std::nullptr_t) noexcept;
    Value(bool b) noexcept;
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Value(I i) noexcept;
    Value(double d) noexcept;
    Value(std::string s);
    Value(std::string_view s);
    Value(const char* s);
    Value(Array a);
    // Sorts the members by key; of a repeated key the later member stays.
    Value(Object o);
    static Value from_number(const Number& n);

    Kind kind() const noexcept;
    bool is_null() const noexcept { return v_.index() == 0; }
    bool is_bool() const noexcept { return v_.index() == 1; }
    bool is_integer() const noexcept { return v_.index() == 2 || v_.index() == 3; }
    bool is_float() const noexcept { return v_.index() == 4; }
    bool is_number() const noexcept { return is_integer() || is_float(); }
    bool is_string() const noexcept { return v_.index() == 5; }
    bool is_array() const noexcept { return v_.index() == 6; }
    bool is_object() const noexcept { return v_.index() == 7; }

    bool as_bool() const { return std::get<1>(v_); }
    // Integers: negative ones are held as i64, the others as u64.
    bool is_negative_integer() const noexcept { return v_.index() == 2; }
    std::int64_t as_negative() const { return std::get<2>(v_); }
    std::uint64_t as_unsigned() const { return std::get<3>(v_); }
    double as_double() const;  // any number, integers converted to nearest
    Number as_number() const;  // any number
    const std::string& as_string() const { return std::get<5>(v_); }
    const Array& as_array() const { return std::get<6>(v_); }
    Array& as_array() { return std::get<6>(v_); }
    const Object& as_object() const { return std::get<7>(v_); }

    // The member of an object under `key`, or nullptr (also when not an object).
    const Value* find(std::string_view key) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> v_;
};

struct Member {
    std::string key;
    Value value;
    friend bool operator==(const Member& a, const Member& b) = default;
};

inline Value::Value() noexcept = default;
inline Value::Value(std::nullptr_t) noexcept {}
inline Value::Value(bool b) noexcept : v_(b) {}
template <std::integral I>
    requires(!std::same_as<I, bool>)
inline Value::Value(I i) noexcept {
    if constexpr (std::is_signed_v<I>) {
        if (i < 0) {
            v_ = static_cast<std::int64_t>(i);
            return;
        }
    }
    v_ = static_cast<std::uint64_t>(i);
}
inline Value::Value(double d) noexcept : v_(d) {}
inline Value::Value(std::string s) : v_(std::move(s)) {}
inline Value::Value(std::string_view s) : v_(std::string(s)) {}
inline Value::Value(const char* s) : v_(std::string(s)) {}
inline Value::Value(Array a) : v_(std::move(a)) {}

// Parses any JSON text into a Value; failures carry " at line L column C".
Result<Value> parse(std::string_view text);

// The text of member `key` of the JSON object `text` exactly as it is written there (a
// Value keeps members sorted, so its text would not keep their order); the last one
// when the key repeats. None when there is no such member or `text` is not an object.
std::optional<std::string> member_text(std::string_view text, std::string_view key);

// Compact JSON text of a value; object members in their stored order.
void write_value(std::string& out, const Value& value);

// The {found} text for a value: "null", "boolean `true`", "integer `5`",
// "floating point `5.0`", "string \"x\"", "sequence", "map".
std::string describe_found(const Value& value);

}  // namespace tarnwell::json
