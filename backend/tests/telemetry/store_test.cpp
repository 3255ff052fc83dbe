// The telemetry store through its three commands, on a fully migrated
// in-memory database: totals saved, replaced and read back leniently, stored
// events mapped row by row, and the database's own texts passed on unchanged.
#include <gtest/gtest.h>

#include "app/all_commands.h"
#include "database.h"
#include "telemetry/persistence.h"
#include "telemetry_fakes.h"

namespace tarnwell::testing {
namespace {

constexpr char kStats[] =
    R"({"appSwitches":3,"nonWhitelistedSwitches":1,"tabSwitches":0,"nonWhitelistedDomains":2,)"
    R"("timeInWhitelisted":1200,"timeInNonWhitelisted":300,"appUsage":{"Slack":2,"Code":5},"domainVisits":{}})";

struct TelemetryStore : ::testing::Test {
    FakeApp app;
    commands::CommandTable table = app::build_command_table();
    std::shared_ptr<DatabaseState> database;

    void SetUp() override {
        auto connection = sql::Connection::open(":memory:");
        ASSERT_TRUE(connection.ok()) << connection.error();
        ASSERT_TRUE(migrate_database(*connection).ok());
        database = std::make_shared<DatabaseState>(std::move(*connection));
        app.store.manage(database);
        sql("INSERT INTO sessions (id, started_at, planned_duration_minutes, mode) VALUES ('s-1', 'x', 25, 'Flow')");
    }

    void sql(const std::string& statement) {
        auto db = database->lock();
        ASSERT_TRUE(db->execute_batch(statement).ok()) << statement;
    }
    std::string text(const std::string& query) {
        auto db = database->lock();
        auto value = db->query_one(query, {}, [](sql::Row& row) { return row.text(0); });
        return value ? *value : value.error();
    }
    Answer save(const std::string& session, const std::string& stats) {
        return call(table, app, "save_telemetry_stats", R"({"sessionId":")" + session + R"(","stats":)" + stats + "}");
    }
    Answer stats_of(const std::string& session) {
        return call(table, app, "get_telemetry_stats", R"({"sessionId":")" + session + R"("})");
    }
    Answer events_of(const std::string& session) {
        return call(table, app, "get_telemetry_events", R"({"sessionId":")" + session + R"("})");
    }
};

TEST_F(TelemetryStore, TotalsAreSavedReplacedWholeAndReadBack) {
    EXPECT_EQ(stats_of("s-1"), ok("null")) << "never saved";
    ASSERT_EQ(save("s-1", kStats), ok("null"));
    EXPECT_EQ(text("SELECT app_usage FROM session_telemetry_stats"), R"({"Code":5,"Slack":2})") << "compact map text";
    EXPECT_EQ(stats_of("s-1"),
              ok(R"({"appSwitches":3,"nonWhitelistedSwitches":1,"tabSwitches":0,"nonWhitelistedDomains":2,)"
                 R"("timeInWhitelisted":1200,"timeInNonWhitelisted":300,"appUsage":{"Code":5,"Slack":2},)"
                 R"("domainVisits":{}})"));

    sql("UPDATE session_telemetry_stats SET updated_at = '2000-01-01 00:00:00'");
    ASSERT_EQ(save("s-1", R"([7,0,0,0,1,2,{},{"example.com":4}])"), ok("null")) << "the array form is accepted";
    EXPECT_EQ(text("SELECT COUNT(*) || ' ' || (updated_at > '2000-01-01 00:00:00') FROM session_telemetry_stats"),
              "1 1");
    EXPECT_EQ(stats_of("s-1"),
              ok(R"({"appSwitches":7,"nonWhitelistedSwitches":0,"tabSwitches":0,"nonWhitelistedDomains":0,)"
                 R"("timeInWhitelisted":1,"timeInNonWhitelisted":2,"appUsage":{},"domainVisits":{"example.com":4}})"));
}

TEST_F(TelemetryStore, SavingIsRefusedForAnUnknownSessionOrBadStats) {
    EXPECT_EQ(save("nobody", kStats), err("FOREIGN KEY constraint failed"));
    EXPECT_EQ(text("SELECT CAST(COUNT(*) AS TEXT) FROM session_telemetry_stats"), "0");

    const Answer missing = save("s-1", R"({"appSwitches":1})");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.text.starts_with("invalid args `stats` for command `save_telemetry_stats`: ")) << missing.text;
    const Answer too_large = save("s-1", std::string(kStats).replace(std::string(kStats).find("{}"), 2,
                                                                        R"({"a":2147483648})"));
    EXPECT_FALSE(too_large.ok) << "a domain visit count is a signed 32-bit number";
}

TEST_F(TelemetryStore, StoredTotalsAreReadLenientlyExceptForCounts) {
    ASSERT_EQ(save("s-1", kStats), ok("null"));
    sql(R"(UPDATE session_telemetry_stats SET app_usage = 'not json', domain_visits = '{"a":"many"}')");
    const Answer lenient = stats_of("s-1");
    EXPECT_EQ(lenient, ok(R"({"appSwitches":3,"nonWhitelistedSwitches":1,"tabSwitches":0,"nonWhitelistedDomains":2,)"
                          R"("timeInWhitelisted":1200,"timeInNonWhitelisted":300,"appUsage":{},"domainVisits":{}})"));

    sql("UPDATE session_telemetry_stats SET tab_switches = 3000000000");
    EXPECT_EQ(stats_of("s-1"), err("Integer 3000000000 out of range at index 2"));
}

TEST_F(TelemetryStore, StoredEventsAreMappedOldestFirst) {
    EXPECT_EQ(events_of("s-1"), ok("[]"));
    sql(R"(
        INSERT INTO telemetry_events (id, session_id, event_type, timestamp, app_name, bundle_id, window_title,
                                      browser, tab_url, tab_title, domain, metadata)
        VALUES ('e3', 's-1', 'RETURN_TO_WHITELISTED', 30, NULL, '/bin/x', 'ignored', NULL, 'u', NULL, NULL, NULL),
               ('e1', 's-1', 'return_to_whitelisted', 10, 'Code', NULL, 'main.cpp', 'Firefox', NULL, 't', 'd', 'm'),
               ('e2', 's-1', 'session_end"', 20, 'Slack', '/opt/slack', NULL, NULL, NULL, NULL, NULL, NULL);
    )");
    EXPECT_EQ(
        events_of("s-1"),
        ok(R"([{"id":"e1","sessionId":"s-1","eventType":"return_to_whitelisted","timestamp":10,)"
           R"("appInfo":{"appName":"Code","bundleId":null,"windowTitle":"main.cpp","activeSince":10},)"
           R"("browserTab":{"browser":"Firefox","url":null,"title":"t","domain":"d"},"metadata":"m"},)"
           R"({"id":"e2","sessionId":"s-1","eventType":"app_switch","timestamp":20,)"
           R"("appInfo":{"appName":"Slack","bundleId":"/opt/slack","windowTitle":null,"activeSince":20},)"
           R"("browserTab":null,"metadata":null},)"
           R"({"id":"e3","sessionId":"s-1","eventType":"app_switch","timestamp":30,"appInfo":null,)"
           R"("browserTab":null,"metadata":null}])"));

    sql("INSERT INTO telemetry_events (id, session_id, event_type, timestamp) VALUES ('e4', 's-1', 'x', 'late')");
    const Answer bad_row = events_of("s-1");
    EXPECT_FALSE(bad_row.ok) << "one unreadable row fails the whole list";
    EXPECT_TRUE(bad_row.text.starts_with("Invalid column type")) << bad_row.text;
}

TEST_F(TelemetryStore, ADeletedSessionTakesItsTelemetryWithIt) {
    ASSERT_EQ(save("s-1", kStats), ok("null"));
    sql("INSERT INTO telemetry_events (id, session_id, event_type, timestamp) VALUES ('e1', 's-1', 'app_switch', 1)");
    sql("DELETE FROM sessions WHERE id = 's-1'");
    EXPECT_EQ(stats_of("s-1"), ok("null"));
    EXPECT_EQ(events_of("s-1"), ok("[]"));
}

TEST_F(TelemetryStore, APoisonedLockIsReportedWithoutTouchingTheDatabase) {
    database->lock().poison();
    const Answer poisoned = err("poisoned lock: another task failed inside");
    EXPECT_EQ(stats_of("s-1"), poisoned);
    EXPECT_EQ(events_of("s-1"), poisoned);
    EXPECT_EQ(save("s-1", kStats), poisoned);
}

}  // namespace
}  // namespace tarnwell::testing
