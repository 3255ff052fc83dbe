// The setting every storage test runs in: a freshly migrated database file in a
// temporary folder, registered as DatabaseState in a fake application, the real command
// table, a fixed clock and a fixed time zone. Tests call commands as the page does (a
// command name and JSON arguments) and look at the rows with raw SQL.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../commands/fakes.h"
#include "app/all_commands.h"
#include "core/json/json.h"
#include "core/clock.h"
#include "database.h"

namespace tarnwell::testing {

// 2026-03-14T15:09:26.535Z, a plain afternoon in UTC.
inline constexpr std::int64_t kNowMs = 1773500966535;

inline std::chrono::nanoseconds at_ms(std::int64_t unix_ms) { return std::chrono::milliseconds(unix_ms); }

// Unix milliseconds of a UTC civil time.
inline std::int64_t utc_ms(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    const std::int64_t days = calendar::days_from_civil({y, mo, d});
    return ((days * 24 + h) * 60 + mi) * 60'000 + s * 1000;
}

inline void set_time_zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_time_zone("UTC0");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwell_storage_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto opened = sql::Connection::open(folder / "tarnwell.db");
        ASSERT_TRUE(opened) << opened.error();
        // Waiting for the disk at every statement only slows the tests down.
        ASSERT_TRUE(opened->execute_batch("PRAGMA synchronous = OFF"));
        ::testing::internal::CaptureStdout();  // the migration's notice
        auto migrated = migrate_database(*opened);
        ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(migrated) << migrated.error();
        state = std::make_shared<DatabaseState>(std::move(opened).value());
        app.store.manage(state);
    }

    void TearDown() override {
        state.reset();
        std::filesystem::remove_all(folder);
        set_time_zone("UTC0");
    }

    // The one answer to `command` called with the JSON object `args`.
    Answer call(const std::string& command, const std::string& args = "{}") {
        Call c(app, command, shell::Payload::json(args));
        EXPECT_TRUE(table.dispatch(c.inv)) << command << " is not a command";
        EXPECT_EQ(c.answers->size(), 1u) << command;
        return c.answers->empty() ? Answer{} : c.answers->front();
    }

    // Runs a statement on the connection, failing the test when it fails.
    void raw(const std::string& statement) {
        auto db = state->lock();
        ASSERT_TRUE(db.ok());
        auto done = db->execute_batch(statement);
        ASSERT_TRUE(done) << statement << ": " << done.error();
    }

    // The first column of every row of `query`, each as text ("NULL" for NULL).
    std::vector<std::string> column(const std::string& query) {
        auto db = state->lock();
        EXPECT_TRUE(db.ok());
        if (!db) return {};
        auto rows = db->query_all(query, {}, [](sql::Row& r) -> std::string {
            switch (r.type(0)) {
                case sql::ColumnType::Null: return "NULL";
                case sql::ColumnType::Integer: return std::to_string(r.i64(0));
                case sql::ColumnType::Real: return json::format_number(r.f64(0));
                case sql::ColumnType::Blob: return "BLOB";
                case sql::ColumnType::Text: break;
            }
            return r.text(0);
        });
        EXPECT_TRUE(rows) << query << ": " << rows.error();
        return rows ? *rows : std::vector<std::string>{};
    }

    std::string scalar(const std::string& query) {
        auto values = column(query);
        EXPECT_EQ(values.size(), 1u) << query;
        return values.empty() ? std::string() : values.front();
    }

    // Makes the next statement of `event` ("INSERT", "UPDATE", "DELETE") on `table_name`
    // fail with the message "disk says no".
    void refuse(const std::string& event, const std::string& table_name) {
        raw("CREATE TRIGGER refuse_" + table_name + "_" + event + " BEFORE " + event + " ON " + table_name +
            " BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    }

    // A holder that failed inside the lock: later holders get the poisoned text.
    void poison_by_exception() {
        try {
            auto db = state->lock();
            throw std::runtime_error("a body failed halfway");
        } catch (const std::runtime_error&) {
        }
        ASSERT_TRUE(state->is_poisoned());
    }

    std::filesystem::path folder;
    FakeApp app;
    std::shared_ptr<DatabaseState> state;
    commands::CommandTable table = app::build_command_table();
    clock::FixedClock clock{at_ms(kNowMs)};
};

// A session record as the page saves it at the start: nothing ended yet.
inline std::string started_session(const std::string& id, const std::string& started_at = "2026-03-14T15:00:00.000Z") {
    return R"({"sessionId":")" + id + R"(","startedAt":")" + started_at +
           R"(","endedAt":null,"plannedDurationMinutes":45,"actualDurationMinutes":null,"mode":"Flow",)"
           R"("intention":"write the report","victoryLevel":null,"flowEfficiency":null,"longestStreakMinutes":0,)"
           R"("distractionAttempts":0,"interventionsUsed":0,"endReason":null,"endSubReason":null,"timelineBlocks":[],)"
           R"("distractionEvents":[],"interventionEvents":[],"whitelistedApps":[{"appName":"code","purpose":null}],)"
           R"("whitelistedTabs":[{"url":"docs.rs","title":"","purpose":null}]})";
}

}  // namespace tarnwell::testing
