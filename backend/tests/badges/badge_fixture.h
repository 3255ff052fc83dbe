// The setting of the badge tests: a fresh in-memory database with the badge tables,
// shared as DatabaseState with a fake application and the real command table, a fixed
// clock and the zone UTC-5 (so a local day differs from the UTC day in the evening).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../commands/fakes.h"
#include "badges/persistence.h"
#include "badges/types.h"
#include "app/all_commands.h"
#include "core/calendar.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "database.h"

namespace tarnwell::testing {

inline constexpr int kZoneOffsetHours = -5;

inline void set_time_zone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
}

// The Unix milliseconds of a local wall-clock time in the test zone.
inline std::int64_t local_ms(calendar::CivilDate date, int hour = 12, int minute = 0) {
    const std::int64_t days = calendar::days_from_civil(date);
    return ((days * 24 + hour - kZoneOffsetHours) * 60 + minute) * 60'000;
}

// The figures of a completed session; tests change what they look at.
inline badges::SessionStatsForBadges completed(std::string mode = "Zen", std::int32_t minutes = 25,
                                               std::int32_t bandwidth = 85) {
    badges::SessionStatsForBadges s;
    s.session_id = "session-1";
    s.mode = std::move(mode);
    s.duration_minutes = minutes;
    s.final_bandwidth = bandwidth;
    s.completed = true;
    return s;
}

class BadgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_time_zone("EST5");
        auto opened = sql::Connection::open(":memory:");
        ASSERT_TRUE(opened) << opened.error();
        ASSERT_TRUE(badges::create_badge_tables(*opened));
        state = std::make_shared<DatabaseState>(std::move(opened).value());
        app.store.manage(state);
    }
    void TearDown() override { set_time_zone("UTC0"); }

    // Moves the fixed clock to a local time of the test zone.
    void at(calendar::CivilDate date, int hour = 12, int minute = 0) {
        clock.set(std::chrono::milliseconds(local_ms(date, hour, minute)));
    }

    sql::Connection& db() {
        // Tests run on one thread and never poison outside poison(), so the guard can go.
        auto guard = state->lock();
        if (!guard) throw std::logic_error("poisoned in a test");
        return *guard;
    }

    Answer call(const std::string& command, const std::string& args = "{}") {
        Call c(app, command, shell::Payload::json(args));
        EXPECT_TRUE(table.dispatch(c.inv)) << command << " is not a command";
        EXPECT_EQ(c.answers->size(), 1u) << command;
        return c.answers->empty() ? Answer{} : c.answers->front();
    }

    // The first column of every row of `query` as text ("NULL" for NULL).
    std::vector<std::string> column(const std::string& query) {
        auto rows = db().query_all(query, {}, [](sql::Row& r) {
            if (r.type(0) == sql::ColumnType::Null) return std::string("NULL");
            if (r.type(0) == sql::ColumnType::Integer) return std::to_string(r.i64(0));
            return r.text(0);
        });
        EXPECT_TRUE(rows) << query << ": " << rows.error();
        return rows ? *rows : std::vector<std::string>{};
    }

    // Makes every later INSERT into `table_name` whose row matches `when` fail with
    // "disk says no".
    void refuse_insert(const std::string& table_name, const std::string& when = "1") {
        ASSERT_TRUE(db().execute_batch("CREATE TRIGGER refuse_" + table_name + " BEFORE INSERT ON " + table_name +
                                       " WHEN " + when + " BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));
    }

    void poison() {
        try {
            auto guard = state->lock();
            throw std::runtime_error("a body failed halfway");
        } catch (const std::runtime_error&) {
        }
        ASSERT_TRUE(state->is_poisoned());
    }

    FakeApp app;
    std::shared_ptr<DatabaseState> state;
    commands::CommandTable table = app::build_command_table();
    clock::FixedClock clock{std::chrono::milliseconds(local_ms({2026, 3, 24}))};
};

}  // namespace tarnwell::testing
