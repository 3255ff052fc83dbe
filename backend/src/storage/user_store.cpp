// The user-profile store. The row is written whole by INSERT OR REPLACE after a merge
// under the same lock; nothing refers to it.
#include "storage/user_store.h"

#include "core/utf8.h"
#include "storage/store_support.h"

namespace tarnwell::storage {
namespace {

constexpr char kSelect[] = "SELECT email, first_name, operator_name, default_mode FROM user_data WHERE id = 1";
constexpr char kReplace[] =
    "INSERT OR REPLACE INTO user_data (id, email, first_name, operator_name, default_mode) "
    "VALUES (1, ?1, ?2, ?3, ?4)";

// The profile's texts go to the page as they are, so text that is not UTF-8 is refused
// here rather than sent as a reply the page cannot read.
std::optional<std::string> profile_text(sql::Row& row, int index) {
    std::optional<std::string> text = row.opt_text(index);
    if (text && !utf8::is_valid(*text)) {
        row.reject("Invalid UTF-8 text at index: " + std::to_string(index) + ", name: " + row.name(index));
    }
    return text;
}

UserData map_user_row(sql::Row& row) {
    UserData user;
    user.email = profile_text(row, 0);
    user.first_name = profile_text(row, 1);
    user.operator_name = profile_text(row, 2);
    std::optional<std::string> mode = profile_text(row, 3);
    if (mode) user.default_mode = std::move(*mode);
    return user;
}

}  // namespace

Result<std::optional<UserData>> find_user_data(sql::Connection& db) {
    auto found = db.query_optional(kSelect, {}, map_user_row);
    if (!found) return failed("Failed to get user data: ", found.error());
    return std::move(found).value();
}

Status store_user_data(sql::Connection& db, const std::optional<std::string>& email,
                       const std::optional<std::string>& first_name, const std::optional<std::string>& operator_name,
                       const std::optional<std::string>& default_mode) {
    auto stored = find_user_data(db);
    if (!stored) return fail(stored.error());
    UserData user = stored->value_or(UserData{});
    if (email) user.email = email;
    if (first_name) user.first_name = first_name;
    if (operator_name) user.operator_name = operator_name;
    if (default_mode) user.default_mode = *default_mode;
    auto done = db.execute(kReplace, {user.email, user.first_name, user.operator_name, user.default_mode});
    if (!done) return failed("Failed to save user data: ", done.error());
    return {};
}

}  // namespace tarnwell::storage
