// What every storage command shares: its row in the command table and the poisoned
// lock, which each database command reports without touching the database.
#include "store_fixture.h"

namespace tarnwell::testing {
namespace {

struct CommandCall {
    const char* name;
    const char* args;
};

// Each database command with arguments that would succeed on a healthy connection.
constexpr CommandCall kDatabaseCommands[] = {
    {"save_calibration", R"({"data":["2026-03-14",1,1,1,1,"x",[],0]})"},
    {"load_calibration", "{}"},
    {"clear_calibration", "{}"},
    {"save_session", R"({"session":["s","t",null,1,null,"Zen",null,null,null,0,0,0,null,null,[],[],[],[],[]]})"},
    {"get_session", R"({"sessionId":"s"})"},
    {"get_all_sessions", "{}"},
    {"reset_all_data", "{}"},
    {"save_reflection", R"({"reflection":["s","x",null,3,false,""]})"},
    {"get_reflection", R"({"sessionId":"s"})"},
    {"save_recovery_data", R"({"data":["s","t",1,"Zen",null,1,null]})"},
    {"get_recovery_data", "{}"},
    {"clear_recovery_data", "{}"},
    {"add_parking_lot_item", R"({"text":"x"})"},
    {"update_parking_lot_item", R"({"id":"x","updates":{}})"},
    {"get_active_parking_lot_items", "{}"},
    {"get_next_session_items", "{}"},
    {"delete_parking_lot_item", R"({"id":"x"})"},
    {"save_user", "{}"},
    {"get_user", "{}"},
};

using StorageCommands = StoreTest;

TEST_F(StorageCommands, PoisonedLockIsReportedByEveryDatabaseCommand) {
    poison_by_exception();
    for (const auto& c : kDatabaseCommands) {
        EXPECT_EQ(call(c.name, c.args), err("poisoned lock: another task failed inside")) << c.name;
    }
    EXPECT_EQ(call("get_workday_date"), ok(R"("2026-03-14")")) << "takes no lock";
}

TEST_F(StorageCommands, PoisonedByAnExplicitCallToo) {
    state->lock().poison();
    EXPECT_EQ(call("get_session", R"({"sessionId":"s"})"), err("poisoned lock: another task failed inside"));
}

TEST_F(StorageCommands, EachDatabaseCommandNeedsTheManagedState) {
    FakeApp bare;  // no DatabaseState registered
    for (const auto& c : kDatabaseCommands) {
        Call call_without_state(bare, c.name, shell::Payload::json(c.args));
        ASSERT_TRUE(table.dispatch(call_without_state.inv)) << c.name;
        ASSERT_EQ(call_without_state.answers->size(), 1u);
        EXPECT_EQ(call_without_state.answers->front(),
                  err(std::string("state not managed for field `state` on command `") + c.name +
                      "`. You must call `.manage()` before using this command"));
    }
}

TEST_F(StorageCommands, EveryCommandSucceedsOnAHealthyDatabase) {
    // Run twice so that the second pass meets the rows the first one left.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : kDatabaseCommands) {
            const Answer got = call(c.name, c.args);
            const bool expected_failure = std::string(c.name) == "save_reflection" ||  // no session "s" then
                                          std::string(c.name) == "update_parking_lot_item";  // no item "x"
            if (!expected_failure) {
                EXPECT_TRUE(got.ok) << c.name << ": " << got.text;
            }
        }
    }
}

}  // namespace
}  // namespace tarnwell::testing
