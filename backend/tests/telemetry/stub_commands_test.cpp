// The desktop stubs, get_current_platform and generate_uuid as the page calls
// them: two lines and false for every stub, whatever the argument.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "app/all_commands.h"
#include "telemetry_fakes.h"

namespace tarnwell::testing {
namespace {

struct StubCommands : ::testing::Test {
    FakeApp app;
    commands::CommandTable table = app::build_command_table();
    ConsoleLines console;
};

TEST_F(StubCommands, EachStubPrintsTheRequestAndThatItIsNotDoneHere) {
    struct Case {
        const char* command;
        const char* args;
        std::vector<std::string> lines;
    } cases[] = {
        {"focus_app", R"({"appName":"Notepad"})",
         {"[Telemetry] Focusing app: Notepad", "[Telemetry] Linux focus not implemented yet"}},
        {"minimize_app", R"({"appName":""})",
         {"[Telemetry] Minimizing app: ", "[Telemetry] Linux minimize not implemented yet"}},
        {"close_browser_tab", R"({"browserName":"Fire \"fox\"\n"})",
         {"[Telemetry] Closing tab in browser: Fire \"fox\"\n", "[Telemetry] Linux close tab not implemented yet"}},
    };
    for (const Case& c : cases) {
        console.clear();
        EXPECT_EQ(call(table, app, c.command, c.args), ok("false")) << c.command;
        EXPECT_EQ(console.all(), c.lines) << c.command;
    }
}

TEST_F(StubCommands, AMissingArgumentIsRefusedBeforeAnythingIsPrinted) {
    EXPECT_EQ(call(table, app, "close_browser_tab", "{}"),
              err("invalid args `browserName` for command `close_browser_tab`: command close_browser_tab missing "
                  "required key browserName"));
    EXPECT_TRUE(console.all().empty());
}

TEST_F(StubCommands, PlatformAndIdentifiers) {
    EXPECT_EQ(call(table, app, "get_current_platform", R"({"anything":1})"), ok(R"("linux-x11")"));

    const std::regex uuid_v4(R"("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")");
    std::set<std::string> seen_ids;
    for (int i = 0; i < 50; ++i) {
        const Answer id = call(table, app, "generate_uuid");
        EXPECT_TRUE(id.ok && std::regex_match(id.text, uuid_v4)) << id.text;
        seen_ids.insert(id.text);
    }
    EXPECT_EQ(seen_ids.size(), 50u) << "every call gives a fresh identifier";
    EXPECT_TRUE(console.all().empty());
}

}  // namespace
}  // namespace tarnwell::testing
