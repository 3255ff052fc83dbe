// A fresh in-memory database with the full schema and a fixed clock, for the tests of
// presets, quick start and the catalogue; plus the command table to call them as the
// page does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../commands/fakes.h"
#include "app/all_commands.h"
#include "core/clock.h"
#include "database.h"

namespace tarnwell::testing {

inline sql::Connection migrated_memory_database() {
    auto db = sql::Connection::open(":memory:");
    if (!db) throw std::runtime_error(db.error());
    auto migrated = migrate_database(*db);
    if (!migrated) throw std::runtime_error(migrated.error());
    return std::move(db).value();
}

struct PresetsTest : ::testing::Test {
    static constexpr std::int64_t T0 = 1'750'000'000'000;  // 2025-06-15T15:06:40Z
    static constexpr std::int64_t DAY = 86'400'000;

    clock::FixedClock clock{std::chrono::milliseconds(T0)};
    std::shared_ptr<DatabaseState> state = std::make_shared<DatabaseState>(quiet_database());
    FakeApp app;
    commands::CommandTable table = app::build_command_table();

    PresetsTest() { app.store.manage(state); }

    static sql::Connection quiet_database() {
        ::testing::internal::CaptureStdout();
        auto db = migrated_memory_database();
        ::testing::internal::GetCapturedStdout();
        return db;
    }

    void at(std::int64_t ms) { clock.set(std::chrono::milliseconds(ms)); }

    // Runs f on the connection, as a command body would under the lock.
    template <typename F>
    auto with_db(F f) {
        auto guard = state->lock();
        EXPECT_TRUE(guard.ok());
        return f(*guard);
    }

    void exec(const std::string& sql) {
        auto done = with_db([&](sql::Connection& db) { return db.execute_batch(sql); });
        ASSERT_TRUE(done) << done.error() << "\n" << sql;
    }

    // The first column of every row, integers written in decimal.
    std::vector<std::string> strings(const std::string& query) {
        auto rows = with_db([&](sql::Connection& db) {
            return db.query_all(query, {}, [](sql::Row& r) {
                return r.type(0) == sql::ColumnType::Integer ? std::to_string(r.i64(0)) : r.text(0);
            });
        });
        EXPECT_TRUE(rows) << rows.error() << "\n" << query;
        return rows ? *rows : std::vector<std::string>{};
    }

    // The page's view of one call, with what the body printed.
    struct Printed {
        Answer answer;
        std::string out;
    };
    Printed invoke(const std::string& command, const std::string& args = "{}") {
        Call c(app, command, shell::Payload::json(args));
        ::testing::internal::CaptureStdout();
        const bool matched = table.dispatch(c.inv);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(matched) << command;
        EXPECT_EQ(c.answers->size(), 1u) << command;
        return {c.answers->empty() ? Answer{} : c.answers->front(), out};
    }
    Answer call(const std::string& command, const std::string& args = "{}") { return invoke(command, args).answer; }
};

}  // namespace tarnwell::testing
