// The dispatcher and the argument rules, through the window and permission
// commands and a few commands made up for the test.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/all_commands.h"
#include "commands/wrapper.h"
#include "fakes.h"

namespace tarnwell::testing {
namespace {

using commands::Arg;
using commands::CommandTable;
using commands::State;

struct Dispatch : ::testing::Test {
    FakeApp app;
    CommandTable table = app::build_command_table();

    // The one answer to `command` with the JSON arguments `args`; fails the test
    // when the name is not matched or the channel answered other than once.
    Answer call(const std::string& command, const std::string& args) {
        return answer(command, shell::Payload::json(args));
    }
    Answer answer(const std::string& command, shell::Payload payload) {
        Call c(app, command, std::move(payload));
        EXPECT_TRUE(table.dispatch(c.inv)) << command;
        c.inv.reply = {};
        EXPECT_EQ(c.answers->size(), 1u) << command;
        return c.answers->empty() ? Answer{} : c.answers->front();
    }
    bool matched(const std::string& command) {
        Call c(app, command, shell::Payload::json("{}"));
        bool handled = table.dispatch(c.inv);
        EXPECT_TRUE(handled || c.inv.reply.pending()) << "an unmatched call must stay unanswered";
        return handled;
    }
};

TEST_F(Dispatch, NamesMatchExactlyAndWhole) {
    EXPECT_TRUE(matched("resize_window"));
    for (const char* name : {"Resize_window", "resize_window ", "resize_windo", " resize_window", "RESIZE_WINDOW",
                             "increment_share_count", "", "plugin:window|start_dragging"}) {
        EXPECT_FALSE(matched(name)) << '"' << name << '"';
    }
    EXPECT_EQ(shell::command_not_found_text("increment_share_count"), "Command increment_share_count not found");
}

TEST_F(Dispatch, WindowArgumentsFollowTheBridgeRules) {
    struct Case {
        const char* args;
        Answer expected;
    } cases[] = {
        {R"({"width":320,"height":80})", ok("null")},
        {R"({"width":400.5,"height":80,"extra":true})", ok("null")},
        {R"({"width":320})",
         err("invalid args `height` for command `resize_window`: command resize_window missing required key height")},
        {R"({"width":"320","height":80})",
         err("invalid args `width` for command `resize_window`: invalid type: string \"320\", expected f64")},
        {R"({"width":null,"height":"x"})",
         err("invalid args `width` for command `resize_window`: invalid type: null, expected f64")},
        {R"([320,80])",
         err("invalid args `width` for command `resize_window`: command resize_window missing required key width")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call("resize_window", c.args), c.expected) << c.args;
    }
    EXPECT_EQ(app.main->width, 400.5) << "an integer argument is taken as a number, values passed on as they are";
}

TEST_F(Dispatch, BytesPayloadIsRefusedForTheFirstJsonParameterOnly) {
    auto bytes = [] { return shell::Payload::bytes({1, 2, 3}); };
    EXPECT_EQ(answer("set_window_position", bytes()),
              err("invalid args `x` for command `set_window_position`: command set_window_position expected a value "
                  "for key x but the IPC call used a bytes payload"));
    EXPECT_EQ(answer("get_window_size", bytes()), ok("[320.0,80.0]")) << "no JSON parameter, payload never read";
    EXPECT_EQ(answer("check_permissions", bytes()).ok, true);
}

TEST_F(Dispatch, WindowGettersAndSetters) {
    EXPECT_EQ(call("set_window_position", R"({"x":-1920,"y":40})"), ok("null"));
    EXPECT_EQ(call("get_window_position", "{}"), ok("[-1920.0,40.0]"));
    EXPECT_EQ(call("set_always_on_top", R"({"onTop":false})"), ok("null"));
    EXPECT_EQ(call("is_always_on_top", "{}"), ok("false"));
    EXPECT_EQ(call("set_always_on_top", R"({"onTop":1})"),
              err("invalid args `onTop` for command `set_always_on_top`: invalid type: integer `1`, expected a boolean"));
    EXPECT_EQ(call("start_dragging", "{}"), ok("null"));
    EXPECT_EQ(app.main->drags, 1);
}

TEST_F(Dispatch, WindowErrorsCarryTheirPrefixes) {
    app.main->error = "window is going away";
    EXPECT_EQ(call("resize_window", R"({"width":1,"height":2})"), err("window is going away"));
    EXPECT_EQ(call("get_window_size", "{}"), err("window is going away"));
    EXPECT_EQ(call("is_always_on_top", "{}"), err("Failed to get always on top state: window is going away"));
    EXPECT_EQ(call("set_always_on_top", R"({"onTop":true})"), err("Failed to set always on top: window is going away"));
}

TEST_F(Dispatch, WithoutTheWindowSettersDoNothingAndGettersFail) {
    app.main.reset();
    struct Case {
        const char* command;
        const char* args;
        Answer expected;
    } cases[] = {
        {"resize_window", R"({"width":320,"height":80})", ok("null")},
        {"start_dragging", "{}", ok("null")},
        {"set_window_position", R"({"x":1,"y":2})", ok("null")},
        {"get_window_size", "{}", err("Window not found")},
        {"get_window_position", "{}", err("Window not found")},
        {"is_always_on_top", "{}", err("Window not found")},
        {"set_always_on_top", R"({"onTop":true})", err("Window not found")},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.command, c.args), c.expected) << c.command;
}

TEST_F(Dispatch, PermissionReport) {
#ifdef _WIN32
    const char* report = R"j({"platform":"windows","allGranted":true,"permissions":[{"permission_type":"accessibility",)j"
                         R"j("status":"not_required","required":false,"description":"Not required on Windows"}],)j"
                         R"j("instructions":null})j";
#else
    const char* report = R"j({"platform":"linux-x11","allGranted":true,"permissions":[{"permission_type":"accessibility",)j"
                         R"j("status":"not_required","required":false,"description":"Not required on Linux (X11)"}],)j"
                         R"j("instructions":null})j";
#endif
    EXPECT_EQ(call("check_permissions", "{}"), ok(report));
    EXPECT_EQ(call("are_all_permissions_granted", R"({"ignored":1})"), ok("true"));
    EXPECT_EQ(call("request_permission", R"({"permissionType":"accessibility"})"), ok("null"));
    for (const char* value : {"screen_recording", "automation", "", "Accessibility", "ACCESSIBILITY"}) {
        EXPECT_EQ(call("request_permission", std::string(R"({"permissionType":")") + value + "\"}"),
                  err(std::string("Unknown permission type: ") + value));
    }
    EXPECT_EQ(call("request_permission", "{}"),
              err("invalid args `permissionType` for command `request_permission`: command request_permission missing "
                  "required key permissionType"));
}

// Commands made up for the test, one per argument kind the later subsystems use.
struct Kinds : Dispatch {
    std::vector<std::string> seen;
    void SetUp() override {
        table.add("kind_i32", commands::command(
                                  [this](int32_t limit) -> Result<int32_t> {
                                      seen.push_back(std::to_string(limit));
                                      return limit;
                                  },
                                  Arg<int32_t>{"limit"}));
        table.add("kind_texts", commands::command(
                                    [this](std::vector<std::string> apps, std::optional<std::string> note) -> Status {
                                        seen.push_back(std::to_string(apps.size()) + (note ? *note : "none"));
                                        return {};
                                    },
                                    Arg<std::vector<std::string>>{"whitelistedApps"},
                                    Arg<std::optional<std::string>>{"note"}));
        table.add("kind_state", commands::command([](int&) -> Status { return {}; }, State<int>{"state"}));
        table.add("kind_throws", commands::command([]() -> Result<std::string> {
            throw std::runtime_error("database went away");
        }));
    }
};

TEST_F(Kinds, IntegerArguments) {
    const std::string prefix = "invalid args `limit` for command `kind_i32`: ";
    struct Case {
        const char* args;
        Answer expected;
    } cases[] = {
        {R"({"limit":-1})", ok("-1")},
        {R"({"limit":5.5})", err(prefix + "invalid type: floating point `5.5`, expected i32")},
        {R"({"limit":5.0})", err(prefix + "invalid type: floating point `5.0`, expected i32")},
        {R"({"limit":1e2})", err(prefix + "invalid type: floating point `100.0`, expected i32")},
        {R"({"limit":3000000000})", err(prefix + "invalid value: integer `3000000000`, expected i32")},
        {R"({"limit":"5"})", err(prefix + "invalid type: string \"5\", expected i32")},
    };
    for (const auto& c : cases) EXPECT_EQ(call("kind_i32", c.args), c.expected) << c.args;
    EXPECT_EQ(seen, std::vector<std::string>{"-1"}) << "the body runs only for accepted arguments";
}

TEST_F(Kinds, TextListsAndOptionalText) {
    const std::string prefix = "invalid args `whitelistedApps` for command `kind_texts`: ";
    EXPECT_EQ(call("kind_texts", R"({"whitelistedApps":["a","b"],"note":null})"), ok("null"));
    EXPECT_EQ(call("kind_texts", R"({"whitelistedApps":[],"note":"x"})"), ok("null"));
    EXPECT_EQ(call("kind_texts", R"({"whitelistedApps":["a",1]})"),
              err(prefix + "invalid type: integer `1`, expected a string"));
    EXPECT_EQ(call("kind_texts", R"({"whitelistedApps":null})"), err(prefix + "invalid type: null, expected a sequence"));
    EXPECT_EQ(call("kind_texts", R"({"whitelistedApps":[],"note":5})"),
              err("invalid args `note` for command `kind_texts`: invalid type: integer `5`, expected a string"));
    EXPECT_EQ(answer("kind_texts", shell::Payload::bytes({})),
              err(prefix + "command kind_texts expected a value for key whitelistedApps but the IPC call used a "
                           "bytes payload"));
    EXPECT_EQ(seen, (std::vector<std::string>{"2none", "0x"}));
}

TEST_F(Kinds, UnmanagedStateAndThrowingBodies) {
    EXPECT_EQ(call("kind_state", "{}"), err("state not managed for field `state` on command `kind_state`. You must "
                                            "call `.manage()` before using this command"));
    app.store.manage(std::make_shared<int>(7));
    EXPECT_EQ(call("kind_state", "{}"), ok("null"));
    EXPECT_EQ(call("kind_throws", "{}"), err("database went away"));
}

// A value behind a poisonable lock, the shape of DatabaseState.
struct Counter : PoisonableMutex<int> {
    Counter() : LockedValue(0) {}
};

struct LockedKind : Dispatch {
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    void SetUp() override {
        app.store.manage(counter);
        const commands::Locked<Counter> held{"state", "Failed to acquire database lock"};
        table.add("locked_add", commands::command([](int& value, int32_t by) -> Result<int32_t> { return value += by; },
                                                  held, Arg<int32_t>{"by"}));
        table.add("locked_throws", commands::command(
                                     [](int& value) -> Status {
                                         if (value >= 0) throw std::runtime_error("failed halfway");
                                         return {};
                                     },
                                     commands::Locked<Counter>{"state"}));
    }
};

TEST_F(LockedKind, TheBodyGetsTheValueAndALockFailureAnswersTheCommandsText) {
    EXPECT_EQ(call("locked_add", R"({"by":2})"), ok("2"));
    EXPECT_EQ(call("locked_throws", "{}"), err("failed halfway"));
    EXPECT_TRUE(counter->is_poisoned()) << "a body that throws poisons the lock it was handed";
    EXPECT_EQ(call("locked_add", R"({"by":2})"), err("Failed to acquire database lock"));
    EXPECT_EQ(call("locked_throws", "{}"), err("poisoned lock: another task failed inside"));
    // Arguments are read before the lock is taken, so their text wins over the lock's.
    EXPECT_EQ(call("locked_add", "{}"),
              err("invalid args `by` for command `locked_add`: command locked_add missing required key by"));
}

}  // namespace
}  // namespace tarnwell::testing
