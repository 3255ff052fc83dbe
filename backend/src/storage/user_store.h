// The user profile: the single row of `user_data` (id 1). No other store uses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/json/json.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::storage {

inline constexpr char kDefaultUserMode[] = "Flow";

// Only ever written as JSON.
struct UserData {
    std::optional<std::string> email;
    std::optional<std::string> first_name;
    std::optional<std::string> operator_name;
    std::string default_mode = kDefaultUserMode;  // free text, not checked against the modes
    friend bool operator==(const UserData&, const UserData&) = default;
};

// Store operations, called with the connection of a held lock.
Result<std::optional<UserData>> find_user_data(sql::Connection& db);
// Merges the given values over the stored profile (none keeps the stored value) and
// writes the whole row.
Status store_user_data(sql::Connection& db, const std::optional<std::string>& email,
                       const std::optional<std::string>& first_name, const std::optional<std::string>& operator_name,
                       const std::optional<std::string>& default_mode);

// Command bodies.

}  // namespace tarnwell::storage

template <>
struct tarnwell::json::Record<tarnwell::storage::UserData> {
    using R = tarnwell::storage::UserData;
    static constexpr std::string_view name = "UserData";
    static constexpr auto fields =
        std::make_tuple(field("email", &R::email), field("firstName", &R::first_name),
                        field("operatorName", &R::operator_name), field("defaultMode", &R::default_mode));
};
