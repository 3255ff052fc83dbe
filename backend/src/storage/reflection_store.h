// Reflections: the short note the user writes (or skips) after a session, at most one per
// session in `reflections`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/json/json.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::storage {

struct ReflectionObject {
    std::string session_id;
    std::string what_went_well;
    std::optional<std::string> friction_notes;
    std::int32_t closing_energy = 0;  // the page offers 1..5; not enforced
    bool skipped = false;
    // Required on input but never stored: a read reports the moment of the read, as
    // RFC 3339 UTC text with "+00:00".
    std::string created_at;
    friend bool operator==(const ReflectionObject&, const ReflectionObject&) = default;
};

// Store operations, called with the connection of a held lock.
Status upsert_reflection(sql::Connection& db, const ReflectionObject& reflection);
Result<std::optional<ReflectionObject>> find_reflection(sql::Connection& db, const std::string& session_id);

// Command bodies.

}  // namespace tarnwell::storage

template <>
struct tarnwell::json::Record<tarnwell::storage::ReflectionObject> {
    using R = tarnwell::storage::ReflectionObject;
    static constexpr std::string_view name = "ReflectionObject";
    static constexpr auto fields = std::make_tuple(
        field("sessionId", &R::session_id), field("whatWentWell", &R::what_went_well),
        field("frictionNotes", &R::friction_notes), field("closingEnergy", &R::closing_energy),
        field("skipped", &R::skipped), field("createdAt", &R::created_at));
};
