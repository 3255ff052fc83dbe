// The parking lot: thoughts set aside during a session, one row each in
// `parking_lot_items`, with their status, progress, category, tags and planned action.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json/json.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::storage {

enum class ParkingLotStatus { Open, Completed, Deleted };
enum class ItemStatus { New, InProgress, Done };
enum class ItemCategory { Task, Idea, Reminder, Distraction };
enum class ItemAction { NextSession, Keep, Delete };

// Only ever written as JSON.
struct ParkingLotItem {
    std::string id;  // a v4 UUID given at creation
    std::string text;
    std::int64_t timestamp = 0;  // Unix ms of creation; never changed
    ParkingLotStatus status = ParkingLotStatus::Open;
    std::optional<ItemStatus> item_status;
    std::optional<ItemCategory> category;
    std::vector<std::string> tags;
    std::optional<ItemAction> action;
    std::optional<std::string> session_id;
    std::optional<std::string> resolved_at;  // as the caller gave it; never parsed
    friend bool operator==(const ParkingLotItem&, const ParkingLotItem&) = default;
};

// Only ever read. A field that is none (absent or null) keeps the stored value, so no
// field can be cleared through an update.
struct ParkingLotItemUpdate {
    std::optional<std::string> text;
    std::optional<ParkingLotStatus> status;
    std::optional<ItemStatus> item_status;
    std::optional<ItemCategory> category;
    std::optional<std::vector<std::string>> tags;
    std::optional<ItemAction> action;
    std::optional<std::string> session_id;
    std::optional<std::string> resolved_at;
};

// Stored texts: exact matches; anything else gives OPEN, new, task, next-session.
ParkingLotStatus parse_stored_parking_lot_status(std::string_view text);
ItemStatus parse_stored_item_status(std::string_view text);
ItemCategory parse_stored_item_category(std::string_view text);
ItemAction parse_stored_item_action(std::string_view text);

// A new open item (no database access).
ParkingLotItem new_parking_lot_item(std::string id, std::string text);
// The stored item with its fields replaced by those the update gives.
ParkingLotItem merge_parking_lot_update(ParkingLotItem item, const ParkingLotItemUpdate& updates);

// Store operations, called with the connection of a held lock.
Status insert_parking_lot_item(sql::Connection& db, const ParkingLotItem& item);
Result<std::optional<ParkingLotItem>> find_parking_lot_item(sql::Connection& db, const std::string& id);
Result<std::vector<ParkingLotItem>> list_open_parking_lot_items(sql::Connection& db);
Result<std::vector<ParkingLotItem>> list_next_session_items(sql::Connection& db);
Status update_parking_lot_item_row(sql::Connection& db, const ParkingLotItem& item);
Status delete_parking_lot_item_by_id(sql::Connection& db, const std::string& id);

// Command bodies.

}  // namespace tarnwell::storage

template <>
struct tarnwell::json::Enum<tarnwell::storage::ParkingLotStatus> {
    using E = tarnwell::storage::ParkingLotStatus;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{
        {{E::Open, "OPEN"}, {E::Completed, "COMPLETED"}, {E::Deleted, "DELETED"}}};
};

template <>
struct tarnwell::json::Enum<tarnwell::storage::ItemStatus> {
    using E = tarnwell::storage::ItemStatus;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{
        {{E::New, "new"}, {E::InProgress, "in-progress"}, {E::Done, "done"}}};
};

template <>
struct tarnwell::json::Enum<tarnwell::storage::ItemCategory> {
    using E = tarnwell::storage::ItemCategory;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Task, "task"}, {E::Idea, "idea"}, {E::Reminder, "reminder"}, {E::Distraction, "distraction"}}};
};

template <>
struct tarnwell::json::Enum<tarnwell::storage::ItemAction> {
    using E = tarnwell::storage::ItemAction;
    static constexpr std::array<std::pair<E, std::string_view>, 3> values{
        {{E::NextSession, "next-session"}, {E::Keep, "keep"}, {E::Delete, "delete"}}};
};

template <>
struct tarnwell::json::Record<tarnwell::storage::ParkingLotItem> {
    using R = tarnwell::storage::ParkingLotItem;
    static constexpr std::string_view name = "ParkingLotItem";
    static constexpr auto fields = std::make_tuple(
        field("id", &R::id), field("text", &R::text), field("timestamp", &R::timestamp), field("status", &R::status),
        field("itemStatus", &R::item_status), field("category", &R::category), field("tags", &R::tags),
        field("action", &R::action), field("sessionId", &R::session_id), field("resolvedAt", &R::resolved_at));
};

template <>
struct tarnwell::json::Record<tarnwell::storage::ParkingLotItemUpdate> {
    using R = tarnwell::storage::ParkingLotItemUpdate;
    static constexpr std::string_view name = "ParkingLotItemUpdate";
    static constexpr auto fields = std::make_tuple(
        field("text", &R::text), field("status", &R::status), field("itemStatus", &R::item_status),
        field("category", &R::category), field("tags", &R::tags), field("action", &R::action),
        field("sessionId", &R::session_id), field("resolvedAt", &R::resolved_at));
};
