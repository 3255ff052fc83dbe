// The parsed value: construction (objects kept sorted, keys unique), parsing
// any JSON text into it, writing it back, and its {found} description.
#include "core/json/value.h"

#include <algorithm>

#include "core/json/text_reader.h"

namespace tarnwell::json {

Value::Value(Object o) {
    auto by_key = [](const Member& a, const Member& b) { return a.key < b.key; };
    if (!std::is_sorted(o.begin(), o.end(), by_key) ||
        std::adjacent_find(o.begin(), o.end(), [](const Member& a, const Member& b) {
            return a.key == b.key;
        }) != o.end()) {
        std::stable_sort(o.begin(), o.end(), by_key);
        // Of a run of equal keys the last one stays: a repeated key's later value wins.
        Object unique;
        unique.reserve(o.size());
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (i + 1 < o.size() && o[i + 1].key == o[i].key) continue;
            unique.push_back(std::move(o[i]));
        }
        o = std::move(unique);
    }
    v_ = std::move(o);
}

Value Value::from_number(const Number& n) {
    switch (n.kind) {
    case Number::Kind::Unsigned: return Value(n.u);
    case Number::Kind::Negative: return Value(n.i);
    case Number::Kind::Float: break;
    }
    return Value(n.f);
}

Value::Kind Value::kind() const noexcept {
    switch (v_.index()) {
    case 0: return Kind::null;
    case 1: return Kind::boolean;
    case 2:
    case 3: return Kind::integer;
    case 4: return Kind::floating;
    case 5: return Kind::string;
    case 6: return Kind::array;
    default: return Kind::object;
    }
}

double Value::as_double() const {
    switch (v_.index()) {
    case 2: return static_cast<double>(std::get<2>(v_));
    case 3: return static_cast<double>(std::get<3>(v_));
    default: return std::get<4>(v_);
    }
}

Number Value::as_number() const {
    Number n;
    switch (v_.index()) {
    case 2:
        n.kind = Number::Kind::Negative;
        n.i = std::get<2>(v_);
        break;
    case 3:
        n.kind = Number::Kind::Unsigned;
        n.u = std::get<3>(v_);
        break;
    default:
        n.kind = Number::Kind::Float;
        n.f = std::get<4>(v_);
    }
    return n;
}

const Value* Value::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const Object& o = as_object();
    auto it = std::lower_bound(o.begin(), o.end(), key,
                               [](const Member& m, std::string_view k) { return m.key < k; });
    return it != o.end() && it->key == key ? &it->value : nullptr;
}

bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

// ---- parsing ----------------------------------------------------------------

namespace detail {

// Recursion here is bounded by the reader's nesting limit.
bool parse_value_text(TextReader& r, Value& out) {
    int c = r.skip_ws();
    switch (c) {
    case -1: return r.fail_peek(text::kEofValue);
    case 'n': r.eat(); out = Value(); return r.parse_ident("ull");
    case 't': r.eat(); out = Value(true); return r.parse_ident("rue");
    case 'f': r.eat(); out = Value(false); return r.parse_ident("alse");
    case '"': {
        r.eat();
        std::string_view s;
        if (!r.parse_string(s)) return false;
        out = Value(std::string(s));
        return true;
    }
    case '[': {
        Array items;
        if (!r.read_list([&] {
                items.emplace_back();
                return parse_value_text(r, items.back());
            })) {
            return false;
        }
        out = Value(std::move(items));
        return true;
    }
    case '{': {
        Object members;
        if (!r.read_object([&](std::string_view key) {
                members.push_back(Member{std::string(key), Value()});
                return r.object_colon() && parse_value_text(r, members.back().value);
            })) {
            return false;
        }
        out = Value(std::move(members));
        return true;
    }
    default: break;
    }
    Number n;
    if (!r.parse_number_here(n)) return false;
    out = Value::from_number(n);
    return true;
}

}  // namespace detail

Result<Value> parse(std::string_view text) {
    TextReader r(text);
    Value out;
    if (detail::parse_value_text(r, out) && r.end()) return out;
    return fail(r.error_text());
}

std::optional<std::string> member_text(std::string_view text, std::string_view key) {
    TextReader r(text);
    if (r.skip_ws() != '{') return std::nullopt;
    std::optional<std::string> found;
    const bool read = r.read_object([&](std::string_view name) {
        const bool wanted = name == key;  // the name's view ends with the next string
        std::string_view raw;
        if (!r.object_colon() || !r.raw_value(raw)) return false;
        if (wanted) found = std::string(raw);
        return true;
    });
    if (!read || !r.end()) return std::nullopt;
    return found;
}

// ---- writing ----------------------------------------------------------------

void write_value(std::string& out, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::null: out += "null"; return;
    case Value::Kind::boolean: out += v.as_bool() ? "true" : "false"; return;
    case Value::Kind::integer:
        if (v.is_negative_integer()) {
            append_integer(out, v.as_negative());
        } else {
            append_integer(out, v.as_unsigned());
        }
        return;
    case Value::Kind::floating: append_number(out, v.as_double()); return;
    case Value::Kind::string: append_string(out, v.as_string()); return;
    case Value::Kind::array: {
        out += '[';
        bool first = true;
        for (const Value& e : v.as_array()) {
            if (!first) out += ',';
            first = false;
            write_value(out, e);
        }
        out += ']';
        return;
    }
    case Value::Kind::object: {
        out += '{';
        bool first = true;
        for (const Member& m : v.as_object()) {
            if (!first) out += ',';
            first = false;
            append_string(out, m.key);
            out += ':';
            write_value(out, m.value);
        }
        out += '}';
        return;
    }
    }
}

std::string describe_found(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::null: return "null";
    case Value::Kind::boolean: return v.as_bool() ? "boolean `true`" : "boolean `false`";
    case Value::Kind::integer:
    case Value::Kind::floating: return found_number(v.as_number());
    case Value::Kind::string: return found_string(v.as_string());
    case Value::Kind::array: return "sequence";
    case Value::Kind::object: return "map";
    }
    return {};
}

}  // namespace tarnwell::json
