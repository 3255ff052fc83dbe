// Recovery data: the one snapshot row, replaced whole by each save, read back leniently
// (damaged lists and modes never fail a read), and cleared.
#include "store_fixture.h"

#include "storage/recovery_store.h"

namespace tarnwell::testing {
namespace {

struct Recovery : StoreTest {
    Answer save(const std::string& data) { return call("save_recovery_data", R"({"data":)" + data + "}"); }
};

const std::string kSnapshot =
    R"({"sessionId":"s1","startedAt":"2026-03-14T15:00:00.000Z","plannedDurationMinutes":45,"mode":"Legend",)"
    R"("intention":"draft","elapsedSeconds":1830,"bandwidthAtPause":63.25,"whitelistedApps":["code","code","term"],)"
    R"("whitelistedTabs":["docs.rs","github.com"]})";

TEST_F(Recovery, SavedSnapshotReadsBackWithItsOrderAndDuplicates) {
    EXPECT_EQ(call("get_recovery_data"), ok("null"));
    ASSERT_EQ(save(kSnapshot), ok("null"));
    EXPECT_EQ(call("get_recovery_data"), ok(kSnapshot));
    EXPECT_EQ(call("clear_recovery_data"), ok("null"));
    EXPECT_EQ(call("get_recovery_data"), ok("null"));
    EXPECT_EQ(call("clear_recovery_data"), ok("null")) << "nothing to clear is no error";
}

TEST_F(Recovery, AbsentOptionalKeysAreStoredAsNullAndEmptyLists) {
    ASSERT_EQ(save(R"({"sessionId":"s1","startedAt":"t","plannedDurationMinutes":25,"mode":"Zen","elapsedSeconds":0,)"
                   R"("extra":[1,2]})"),
              ok("null"));
    EXPECT_EQ(scalar("SELECT quote(intention) || quote(bandwidth_at_pause) || whitelisted_apps || whitelisted_tabs "
                     "FROM recovery_data"),
              "NULLNULL[][]");
    EXPECT_EQ(call("get_recovery_data"),
              ok(R"({"sessionId":"s1","startedAt":"t","plannedDurationMinutes":25,"mode":"Zen","intention":null,)"
                 R"("elapsedSeconds":0,"bandwidthAtPause":null,"whitelistedApps":[],"whitelistedTabs":[]})"));
}

TEST_F(Recovery, AnotherSaveReplacesTheWholeRow) {
    ASSERT_EQ(save(kSnapshot), ok("null"));
    ASSERT_EQ(save(R"(["s2","t2",30,"Flow",null,5,72])"), ok("null"));
    EXPECT_EQ(scalar("SELECT typeof(bandwidth_at_pause) FROM recovery_data"), "real");
    EXPECT_EQ(call("get_recovery_data"),
              ok(R"({"sessionId":"s2","startedAt":"t2","plannedDurationMinutes":30,"mode":"Flow","intention":null,)"
                 R"("elapsedSeconds":5,"bandwidthAtPause":72.0,"whitelistedApps":[],"whitelistedTabs":[]})"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recovery_data"), "1");
}

TEST_F(Recovery, DamagedStoredListsAndModesReadLeniently) {
    struct Case {
        const char* set;
        const char* key_value;
    } cases[] = {
        {"whitelisted_tabs = NULL", R"("whitelistedTabs":[])"},
        {"whitelisted_tabs = 'docs.rs'", R"("whitelistedTabs":[])"},
        {"whitelisted_tabs = '[1,2]'", R"("whitelistedTabs":[])"},
        {"whitelisted_tabs = '[\"a\"] x'", R"("whitelistedTabs":[])"},
        {"whitelisted_apps = NULL", R"("whitelistedApps":[])"},
        {"whitelisted_apps = ' [\"a\" , \"b\"] '", R"("whitelistedApps":["a","b"])"},
        {"mode = 'Legend'", R"("mode":"Legend")"},
        {"mode = 'Zen'", R"("mode":"Zen")"},
        {"mode = 'legend'", R"("mode":"Flow")"},
        {"mode = 'LEGEND'", R"("mode":"Flow")"},
        {"mode = ''", R"("mode":"Flow")"},
        {"bandwidth_at_pause = 9e999", R"("bandwidthAtPause":null)"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(save(kSnapshot), ok("null"));
        raw(std::string("UPDATE recovery_data SET ") + c.set);
        const Answer got = call("get_recovery_data");
        EXPECT_TRUE(got.ok && got.text.find(c.key_value) != std::string::npos) << c.set << " gave " << got.text;
        EXPECT_NE(got.text.find(R"("sessionId":"s1","startedAt":"2026-03-14T15:00:00.000Z")"), std::string::npos)
            << "the rest of the snapshot is returned";
    }
}

TEST_F(Recovery, FailuresCarryTheDatabasesMessage) {
    ASSERT_EQ(save(kSnapshot), ok("null"));
    struct Case {
        const char* set;
        const char* error;
    } cases[] = {
        {"elapsed_seconds = 'long'", "Invalid column type Text at index: 5, name: elapsed_seconds"},
        {"planned_duration_minutes = 3000000000", "Integer 3000000000 out of range at index 2"},
        {"intention = X'00'", "Invalid column type Blob at index: 4, name: intention"},
        {"bandwidth_at_pause = 'high'", "Invalid column type Text at index: 6, name: bandwidth_at_pause"},
        {"whitelisted_apps = X'5B5D'", "Invalid column type Blob at index: 7, name: whitelisted_apps"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(save(kSnapshot), ok("null"));
        raw(std::string("UPDATE recovery_data SET ") + c.set);
        EXPECT_EQ(call("get_recovery_data"), err(std::string("Failed to get recovery data: ") + c.error)) << c.set;
    }
    ASSERT_EQ(save(kSnapshot), ok("null"));
    refuse("INSERT", "recovery_data");
    refuse("DELETE", "recovery_data");
    EXPECT_EQ(save(R"(["s2","t2",30,"Flow",null,5,72])"), err("Failed to save recovery data: disk says no"));
    EXPECT_EQ(call("get_recovery_data"), ok(kSnapshot)) << "a failed save leaves the earlier row";
    EXPECT_EQ(call("clear_recovery_data"), err("Failed to clear recovery data: disk says no"));
}

TEST_F(Recovery, MalformedSnapshotsAreRejectedBeforeTheBody) {
    struct Case {
        const char* data;
        const char* inner;
    } cases[] = {
        {R"({"sessionId":"s","startedAt":"t","plannedDurationMinutes":1,"mode":"Zen","whitelistedApps":null,)"
         R"("elapsedSeconds":1})",
         "invalid type: null, expected a sequence"},
        {R"({"sessionId":"s","startedAt":"t","plannedDurationMinutes":1,"mode":"Zen"})", "missing field `elapsedSeconds`"},
        {R"({"sessionId":"s","startedAt":"t","plannedDurationMinutes":1,"mode":"zen","elapsedSeconds":1})",
         "unknown variant `zen`, expected one of `Zen`, `Flow`, `Legend`"},
        {R"({"elapsedSeconds":1.5})", "invalid type: floating point `1.5`, expected i64"},
        {R"({"whitelistedTabs":[{"url":"a"}]})", "invalid type: map, expected a string"},
        {R"(["s","t",1,"Zen",null,1])", "invalid length 6, expected struct RecoveryData with 9 elements"},
        {R"(["s","t",1,"Zen",null,1,null,[],[],1])", "invalid length 10, expected fewer elements in array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.data), err(std::string("invalid args `data` for command `save_recovery_data`: ") + c.inner))
            << c.data;
    }
    EXPECT_EQ(call("get_recovery_data"), ok("null"));
    EXPECT_EQ(save(R"(["s","t",1,"Zen",null,1,null,["a"]])"), ok("null")) << "the two lists may be left off the end";
    EXPECT_NE(call("get_recovery_data").text.find(R"("whitelistedApps":["a"],"whitelistedTabs":[])"), std::string::npos);
}

}  // namespace
}  // namespace tarnwell::testing
