// Test helpers: the outcome of a read as one text, so that tables of cases can
// compare successes and failures alike ("ok " and the value written back, or
// the failure text).
#pragma once

#include <string>
#include <string_view>

#include "core/json/json.h"

namespace json_test {

using Reader = std::string (*)(std::string_view);

template <typename T>
std::string text_outcome(std::string_view text) {
    auto r = tarnwell::json::from_text<T>(text);
    return r ? "ok " + tarnwell::json::to_json(*r) : r.error();
}

// Parses first (as command arguments arrive), then reads the value.
template <typename T>
std::string value_outcome(std::string_view text) {
    auto v = tarnwell::json::parse(text);
    if (!v) return "parse failed: " + v.error();
    auto r = tarnwell::json::from_value<T>(*v);
    return r ? "ok " + tarnwell::json::to_json(*r) : r.error();
}

struct Case {
    const char* what;
    Reader read;
    std::string_view input;
    std::string_view expected;
};

}  // namespace json_test
