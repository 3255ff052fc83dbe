// Sessions: the record as the page sends it, its row, the lenient readings of stored
// texts, the list with its date filter, the in-place update that keeps the rows that
// refer to a session, and the reset of all user data.
#include "store_fixture.h"

#include "storage/session_store.h"

namespace tarnwell::testing {
namespace {


const std::string kFinished =
    R"({"sessionId":"s1","startedAt":"2026-03-14T15:00:00.000Z","endedAt":"2026-03-14T15:50:00.000Z",)"
    R"("plannedDurationMinutes":45,"actualDurationMinutes":50,"mode":"Legend","intention":"ship it",)"
    R"("victoryLevel":"Legend","flowEfficiency":81.5,"longestStreakMinutes":31,"distractionAttempts":2,)"
    R"("interventionsUsed":1,"endReason":"mission_complete","endSubReason":"done early",)"
    R"("timelineBlocks":[{"start":0,"end":12,"state":"working"},{"start":12,"end":40,"state":"flow"},)"
    R"({"start":40,"end":38,"state":"distracted"},{"start":-3,"end":50,"state":"reset"}],)"
    R"("distractionEvents":[{"timestamp":725000,"type":"app_switch"},{"timestamp":725000,"type":"app_switch"}],)"
    R"("interventionEvents":[{"timestamp":2400123,"type":"delay_gate"}],)"
    R"("whitelistedApps":[{"appName":"code","purpose":"editor"},{"appName":"","purpose":null}],)"
    R"("whitelistedTabs":[{"url":"docs.rs","title":"","purpose":null}]})";

struct Sessions : StoreTest {
    Answer save(const std::string& record) { return call("save_session", R"({"session":)" + record + "}"); }
};

TEST_F(Sessions, SavedRecordComesBackAsItWasSent) {
    ASSERT_EQ(save(kFinished), ok("null"));
    EXPECT_EQ(call("get_session", R"({"sessionId":"s1"})"), ok(kFinished));
    EXPECT_EQ(call("get_all_sessions"), ok("[" + kFinished + "]"));
    EXPECT_EQ(scalar("SELECT timeline_blocks FROM sessions"),
              R"([{"start":0,"end":12,"state":"working"},{"start":12,"end":40,"state":"flow"},)"
              R"({"start":40,"end":38,"state":"distracted"},{"start":-3,"end":50,"state":"reset"}])");
    EXPECT_EQ(scalar("SELECT whitelisted_apps FROM sessions"),
              R"([{"appName":"code","purpose":"editor"},{"appName":"","purpose":null}])");
    EXPECT_EQ(call("get_session", R"({"sessionId":"nope"})"), ok("null"));
}

TEST_F(Sessions, AbsentOptionalKeysAndOtherFormsReadAlike) {
    const std::string start = started_session("s2");
    // Optional keys left out, an unknown key, a variant given as an object.
    ASSERT_EQ(save(R"({"sessionId":"s2","startedAt":"2026-03-14T15:00:00.000Z","plannedDurationMinutes":45,)"
                          R"("mode":{"Flow":null},"intention":"write the report","longestStreakMinutes":0,)"
                          R"("distractionAttempts":0,"interventionsUsed":0,"timelineBlocks":[],"distractionEvents":[],)"
                          R"("interventionEvents":[],"whitelistedApps":[["code",null]],"whitelistedTabs":[{"url":)"
                          R"("docs.rs","title":"","extra":{"a":[1]}}],"Extra":1})"),
              ok("null"));
    EXPECT_EQ(call("get_session", R"({"sessionId":"s2"})"), ok(start));
    ASSERT_EQ(save(R"(["s3","t",null,1,null,"Zen",null,null,75,0,0,0,null,null,[],[],[],[],[]])"), ok("null"));
    EXPECT_EQ(call("get_session", R"({"sessionId":"s3"})"),
              ok(R"({"sessionId":"s3","startedAt":"t","endedAt":null,"plannedDurationMinutes":1,)"
                 R"("actualDurationMinutes":null,"mode":"Zen","intention":null,"victoryLevel":null,)"
                 R"("flowEfficiency":75.0,"longestStreakMinutes":0,"distractionAttempts":0,"interventionsUsed":0,)"
                 R"("endReason":null,"endSubReason":null,"timelineBlocks":[],"distractionEvents":[],)"
                 R"("interventionEvents":[],"whitelistedApps":[],"whitelistedTabs":[]})"));
}

TEST_F(Sessions, MalformedRecordsAreRejectedBeforeTheBody) {
    struct Case {
        const char* session;
        const char* inner;
    } cases[] = {
        {R"({"startedAt":"t","plannedDurationMinutes":1,"longestStreakMinutes":0,"distractionAttempts":0,)"
         R"("interventionsUsed":0,"timelineBlocks":[],"distractionEvents":[],"interventionEvents":[],)"
         R"("whitelistedApps":[],"whitelistedTabs":[]})",
         "missing field `sessionId`"},
        {R"({"SessionId":"s","startedAt":"t"})", "missing field `sessionId`"},
        {R"({"sessionId":"s","startedAt":"t","plannedDurationMinutes":1,"mode":"Zen","longestStreakMinutes":0,)"
         R"("distractionAttempts":0,"interventionsUsed":0,"timelineBlocks":null})",
         "invalid type: null, expected a sequence"},
        {R"({"sessionId":"s","mode":"flow"})", "unknown variant `flow`, expected one of `Zen`, `Flow`, `Legend`"},
        {R"({"sessionId":"s","endReason":"completed"})",
         "unknown variant `completed`, expected one of `mission_complete`, `stopping_early`, `pulled_away`"},
        {R"({"actualDurationMinutes":12.5})", "invalid type: floating point `12.5`, expected i32"},
        {R"({"timelineBlocks":[{"start":0,"end":1,"state":"Flow"}]})",
         "unknown variant `Flow`, expected one of `flow`, `working`, `distracted`, `reset`"},
        {R"({"timelineBlocks":[{"start":2147483648,"end":1,"state":"flow"}]})",
         "invalid value: integer `2147483648`, expected i32"},
        {R"({"distractionEvents":[{"timestamp":"5","type":"x"}]})",
         "invalid type: string \"5\", expected i64"},
        {R"({"whitelistedApps":["code"]})", "invalid type: string \"code\", expected struct WhitelistedApp"},
        {R"({"whitelistedApps":[["code"]]})", "invalid length 1, expected struct WhitelistedApp with 2 elements"},
        {R"({"whitelistedTabs":[{"title":"t"}]})", "missing field `url`"},
        {R"(["s","t",null,1,null,"Zen",null,null,null,0,0,0,null,null,[],[],[],[]])",
         "invalid length 18, expected struct SessionRecord with 19 elements"},
        {R"(["s","t",null,1,null,"Zen",null,null,null,0,0,0,null,null,[],[],[],[],[],1])",
         "invalid length 20, expected fewer elements in array"},
        {R"("s")", "invalid type: string \"s\", expected struct SessionRecord"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.session),
                  err(std::string("invalid args `session` for command `save_session`: ") + c.inner))
            << c.session;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sessions"), "0");
}

TEST_F(Sessions, SavingAgainUpdatesInPlaceAndKeepsWhatRefersToTheSession) {
    ASSERT_EQ(save(started_session("s1")), ok("null"));
    ASSERT_EQ(call("save_reflection", R"({"reflection":{"sessionId":"s1","whatWentWell":"focus",)"
                                      R"("closingEnergy":4,"skipped":false,"createdAt":"x"}})"),
              ok("null"));
    raw("INSERT INTO session_telemetry_stats (session_id, app_switches) VALUES ('s1', 7)");
    raw("INSERT INTO telemetry_events (id, session_id, event_type, timestamp) VALUES ('e1', 's1', 'app_switch', 1)");
    const Answer item = call("add_parking_lot_item", R"({"text":"call the bank"})");
    ASSERT_TRUE(item.ok);
    raw("UPDATE parking_lot_items SET session_id = 's1'");

    ASSERT_EQ(save(kFinished), ok("null"));
    EXPECT_EQ(call("get_session", R"({"sessionId":"s1"})"), ok(kFinished));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sessions"), "1");
    EXPECT_EQ(scalar("SELECT what_went_well FROM reflections WHERE session_id = 's1'"), "focus");
    EXPECT_EQ(scalar("SELECT app_switches FROM session_telemetry_stats WHERE session_id = 's1'"), "7");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM telemetry_events WHERE session_id = 's1'"), "1");
    EXPECT_EQ(scalar("SELECT session_id FROM parking_lot_items"), "s1");

    // Back to the start record: the end fields go back to NULL.
    ASSERT_EQ(save(started_session("s1")), ok("null"));
    EXPECT_EQ(column("SELECT ended_at FROM sessions UNION ALL SELECT victory_level FROM sessions UNION ALL "
                     "SELECT end_reason FROM sessions UNION ALL SELECT flow_efficiency FROM sessions"),
              (std::vector<std::string>{"NULL", "NULL", "NULL", "NULL"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM reflections"), "1");
}

TEST_F(Sessions, StoredEnumTextsReadLeniently) {
    struct Case {
        const char* set;
        const char* key_value;
    } cases[] = {
        {"mode = 'Zen'", R"("mode":"Zen")"},
        {"mode = 'Legend'", R"("mode":"Legend")"},
        {"mode = 'zen'", R"("mode":"Flow")"},
        {"mode = ''", R"("mode":"Flow")"},
        {"victory_level = 'Minimum'", R"("victoryLevel":"Minimum")"},
        {"victory_level = 'Good'", R"("victoryLevel":"Good")"},
        {"victory_level = 'legend'", R"("victoryLevel":"Missed")"},
        {"victory_level = NULL", R"("victoryLevel":null)"},
        {"end_reason = 'pulled_away'", R"("endReason":"pulled_away")"},
        {"end_reason = 'completed'", R"("endReason":"stopping_early")"},
        {"end_reason = NULL", R"("endReason":null)"},
        {"flow_efficiency = 9e999", R"("flowEfficiency":null)"},
        {"flow_efficiency = 75", R"("flowEfficiency":75.0)"},
    };
    ASSERT_EQ(save(kFinished), ok("null"));
    for (const auto& c : cases) {
        raw(std::string("UPDATE sessions SET ") + c.set);
        const Answer got = call("get_session", R"({"sessionId":"s1"})");
        EXPECT_TRUE(got.ok && got.text.find(c.key_value) != std::string::npos) << c.set << " gave " << got.text;
    }
}

TEST_F(Sessions, ListColumnThatDoesNotParseReadsAsEmpty) {
    struct Case {
        const char* column;
        const char* text;
    } cases[] = {
        {"timeline_blocks", "not json"},
        {"timeline_blocks", R"([{"start":0,"end":1}])"},                         // no state
        {"timeline_blocks", R"([{"start":0,"end":1,"state":"flow","start":2}])"},  // a repeated key
        {"timeline_blocks", R"([[0,1,"flow",4]])"},                              // too many elements
        {"distraction_events", R"([{"timestamp":"5","type":"x"}])"},
        {"intervention_events", "[] x"},
        {"whitelisted_apps", R"(["code"])"},
        {"whitelisted_tabs", R"([{"url":"a","title":"b"},])"},
        {"whitelisted_tabs", ""},
    };
    for (const auto& c : cases) {
        raw("DELETE FROM sessions");
        ASSERT_EQ(save(kFinished), ok("null"));
        raw(std::string("UPDATE sessions SET ") + c.column + " = '" + c.text + "'");
        const Answer got = call("get_session", R"({"sessionId":"s1"})");
        ASSERT_TRUE(got.ok) << c.text << ": " << got.text;
        // Only the damaged list is empty; every other field is as saved.
        auto expected = json::from_text<storage::SessionRecord>(kFinished);
        ASSERT_TRUE(expected);
        const std::string col = c.column;
        auto& e = expected.value();
        if (col == "timeline_blocks") e.timeline_blocks.clear();
        if (col == "distraction_events") e.distraction_events.clear();
        if (col == "intervention_events") e.intervention_events.clear();
        if (col == "whitelisted_apps") e.whitelisted_apps.clear();
        if (col == "whitelisted_tabs") e.whitelisted_tabs.clear();
        EXPECT_EQ(got.text, json::to_json(e)) << c.column << " = " << c.text;
        EXPECT_EQ(scalar("SELECT " + col + " FROM sessions"), c.text) << "the stored text is left as it is";
    }
    raw(R"(UPDATE sessions SET timeline_blocks = ' [ [0 , 1, {"flow": null}] ]  ')");
    EXPECT_NE(call("get_session", R"({"sessionId":"s1"})").text.find(R"("timelineBlocks":[{"start":0,"end":1,"state":"flow"}])"),
              std::string::npos)
        << "white space, the array form and a variant object are read in a column too";
}

TEST_F(Sessions, ColumnsThatCannotBeReadFailTheRead) {
    struct Case {
        const char* set;
        const char* error;
    } cases[] = {
        {"timeline_blocks = NULL", "Invalid column type Null at index: 14, name: timeline_blocks"},
        {"whitelisted_tabs = NULL", "Invalid column type Null at index: 18, name: whitelisted_tabs"},
        {"longest_streak_minutes = NULL", "Invalid column type Null at index: 9, name: longest_streak_minutes"},
        {"interventions_used = NULL", "Invalid column type Null at index: 11, name: interventions_used"},
        {"planned_duration_minutes = 'long'", "Invalid column type Text at index: 3, name: planned_duration_minutes"},
        {"actual_duration_minutes = 4294967296", "Integer 4294967296 out of range at index 4"},
        {"flow_efficiency = 'high'", "Invalid column type Text at index: 8, name: flow_efficiency"},
        {"mode = X'00'", "Invalid column type Blob at index: 5, name: mode"},
        // The first bad column in index order is the one reported.
        {"end_reason = X'00', distraction_attempts = NULL",
         "Invalid column type Null at index: 10, name: distraction_attempts"},
    };
    for (const auto& c : cases) {
        raw("DELETE FROM sessions");
        ASSERT_EQ(save(kFinished), ok("null"));
        raw(std::string("UPDATE sessions SET ") + c.set);
        EXPECT_EQ(call("get_session", R"({"sessionId":"s1"})"), err(std::string("Failed to get session: ") + c.error))
            << c.set;
        EXPECT_EQ(call("get_all_sessions"), err(std::string("Failed to read session row: ") + c.error)) << c.set;
    }
}

TEST_F(Sessions, ListIsNewestFirstAndFiltersByUtcDateWhenBothBoundsAreGiven) {
    const char* starts[] = {"2026-03-13T23:30:00.000Z", "2026-03-14T08:00:00.000Z", "2026-03-14T01:00:00+02:00",
                            "2026-03-14T22:00:00.000Z", "2026-03-15T00:10:00.000Z", "sometime"};
    int n = 0;
    for (const char* start : starts) {
        ASSERT_EQ(save(started_session("s" + std::to_string(n++), start)), ok("null"));
    }
    auto ids = [&](const std::string& args) {
        const Answer got = call("get_all_sessions", args);
        EXPECT_TRUE(got.ok) << got.text;
        auto list = json::from_text<std::vector<storage::SessionRecord>>(got.text);
        EXPECT_TRUE(list) << list.error();
        std::vector<std::string> out;
        for (const auto& s : *list) out.push_back(s.session_id);
        return out;
    };
    const std::vector<std::string> everything{"s5", "s4", "s3", "s1", "s2", "s0"};
    EXPECT_EQ(ids("{}"), everything) << "descending text order of started_at";
    EXPECT_EQ(ids(R"({"startDate":"2026-03-14"})"), everything) << "one bound alone does not filter";
    EXPECT_EQ(ids(R"({"startDate":null,"endDate":"2026-03-14"})"), everything);
    // 01:00+02:00 on the 14th is the 13th in UTC.
    EXPECT_EQ(ids(R"({"startDate":"2026-03-14","endDate":"2026-03-14"})"), (std::vector<std::string>{"s3", "s1"}));
    EXPECT_EQ(ids(R"({"startDate":"2026-03-13","endDate":"2026-03-15"})"),
              (std::vector<std::string>{"s4", "s3", "s1", "s2", "s0"}));
    EXPECT_EQ(ids(R"({"startDate":"2026-03-16","endDate":"2026-03-20"})"), std::vector<std::string>{});
    EXPECT_EQ(call("get_all_sessions", R"({"startDate":5})"),
              err("invalid args `startDate` for command `get_all_sessions`: invalid type: integer `5`, expected a "
                  "string"));
}

TEST_F(Sessions, EmptyTableListsNothing) { EXPECT_EQ(call("get_all_sessions"), ok("[]")); }

TEST_F(Sessions, FailedStatementsCarryTheDatabasesMessage) {
    ASSERT_EQ(save(started_session("s1")), ok("null"));
    refuse("UPDATE", "sessions");
    EXPECT_EQ(save(kFinished), err("Failed to save session: disk says no"));
    EXPECT_EQ(scalar("SELECT ended_at FROM sessions"), "NULL") << "a failed save leaves the row as it was";
    refuse("INSERT", "sessions");
    EXPECT_EQ(save(started_session("s2")), err("Failed to save session: disk says no"));

    raw("DELETE FROM sessions; DROP TABLE sessions");
    EXPECT_EQ(call("get_all_sessions"), err("Failed to prepare statement: no such table: sessions"));
    EXPECT_EQ(call("get_session", R"({"sessionId":"s1"})"), err("Failed to get session: no such table: sessions"));
}

TEST_F(Sessions, ResetDeletesUserDataInOrderAndLeavesTheRest) {
    ASSERT_EQ(save(started_session("s1")), ok("null"));
    ASSERT_EQ(call("save_reflection", R"({"reflection":["s1","ok",null,3,true,"x"]})"), ok("null"));
    ASSERT_TRUE(call("add_parking_lot_item", R"({"text":"later"})").ok);
    ASSERT_EQ(call("save_calibration", R"({"data":["2026-03-14",1,1,1,1,"x",[],0]})"), ok("null"));
    ASSERT_EQ(call("save_recovery_data", R"({"data":["s1","t",45,"Zen",null,60,null]})"), ok("null"));
    ASSERT_EQ(call("save_user", R"({"email":"a@b.c"})"), ok("null"));
    raw("INSERT INTO session_telemetry_stats (session_id) VALUES ('s1');"
        "INSERT INTO telemetry_events (id, session_id, event_type, timestamp) VALUES ('e', 's1', 'x', 1);"
        // Stand-ins for the tables of presets and badges, which a reset must not touch.
        "CREATE TABLE IF NOT EXISTS presets (id TEXT PRIMARY KEY); INSERT INTO presets VALUES ('p');"
        "CREATE TABLE IF NOT EXISTS lifetime_stats (key TEXT PRIMARY KEY); INSERT INTO lifetime_stats VALUES ('k');");

    // A failing step stops the reset: the steps before it stay done, the later ones are not run.
    refuse("DELETE", "sessions");
    EXPECT_EQ(call("reset_all_data"), err("Failed to delete all sessions: disk says no"));
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM reflections) || (SELECT COUNT(*) FROM parking_lot_items) || "
                     "(SELECT COUNT(*) FROM sessions) || (SELECT COUNT(*) FROM calibrations) || "
                     "(SELECT COUNT(*) FROM recovery_data) || (SELECT COUNT(*) FROM user_data)"),
              "001111");

    raw("DROP TRIGGER refuse_sessions_DELETE");
    EXPECT_EQ(call("reset_all_data"), ok("null"));
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM sessions) || (SELECT COUNT(*) FROM calibrations) || "
                     "(SELECT COUNT(*) FROM recovery_data) || (SELECT COUNT(*) FROM user_data) || "
                     "(SELECT COUNT(*) FROM session_telemetry_stats) || (SELECT COUNT(*) FROM telemetry_events)"),
              "000000");
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM presets) || (SELECT COUNT(*) FROM lifetime_stats) || "
                     "(SELECT version FROM schema_version)"),
              "112");
    EXPECT_EQ(call("get_user"), ok("null"));
    EXPECT_EQ(call("reset_all_data"), ok("null")) << "an empty database resets too";
}

TEST_F(Sessions, EachResetStepHasItsOwnFailureText) {
    struct Case {
        const char* table;
        const char* text;
    } cases[] = {
        {"reflections", "Failed to delete all reflections: disk says no"},
        {"parking_lot_items", "Failed to delete all parking lot items: disk says no"},
        {"sessions", "Failed to delete all sessions: disk says no"},
        {"calibrations", "Failed to clear all calibrations: disk says no"},
        {"recovery_data", "Failed to clear recovery data: disk says no"},
        {"user_data", "Failed to clear user data: disk says no"},
    };
    for (const auto& c : cases) {
        // A trigger fires only for a row that is deleted, so each table holds one.
        raw("DELETE FROM reflections; DELETE FROM parking_lot_items; DELETE FROM sessions;");
        ASSERT_EQ(save(started_session("s1")), ok("null"));
        ASSERT_EQ(call("save_reflection", R"({"reflection":["s1","ok",null,3,true,"x"]})"), ok("null"));
        ASSERT_TRUE(call("add_parking_lot_item", R"({"text":"later"})").ok);
        ASSERT_EQ(call("save_calibration", R"({"data":["2026-03-14",1,1,1,1,"x",[],0]})"), ok("null"));
        ASSERT_EQ(call("save_recovery_data", R"({"data":["s1","t",45,"Zen",null,60,null]})"), ok("null"));
        ASSERT_EQ(call("save_user", "{}"), ok("null"));
        refuse("DELETE", c.table);
        EXPECT_EQ(call("reset_all_data"), err(c.text));
        raw(std::string("DROP TRIGGER refuse_") + c.table + "_DELETE");
    }
}

}  // namespace
}  // namespace tarnwell::testing
