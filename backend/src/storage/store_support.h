// Small pieces every store of this folder shares: the failure text with its prefix and
// the binding of enum values as their fixed strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/sqlite.h"
#include "storage/types.h"

namespace tarnwell::storage {

// "Failed to save calibration: " + the database's message, and the like.
inline Error failed(std::string_view prefix, const std::string& message) {
    std::string text;
    text.reserve(prefix.size() + message.size());
    text += prefix;
    text += message;
    return fail(std::move(text));
}

template <json::DeclaredEnum E>
sql::Param enum_param(E value) {
    return sql::Param(enum_text(value));
}

// NULL for none.
template <json::DeclaredEnum E>
sql::Param enum_param(const std::optional<E>& value) {
    return value ? enum_param(*value) : sql::Param(nullptr);
}

}  // namespace tarnwell::storage
