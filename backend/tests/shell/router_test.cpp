// Where a message of the page goes, whatever platform read it: the origin check, a
// missing name, unreadable arguments, the shell's own commands, the program's, a
// command that throws and a name nobody knows.
#include "shell/router.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "../commands/fakes.h"

namespace tarnwell::shell {
namespace {

using testing::FakeApp;

struct Message : PageMessage {
    bool own_page = true;
    std::optional<std::string> name;
    Result<Payload> args = Payload::json("{}");
    bool throws_on_name = false;

    bool from_app_page() override { return own_page; }
    std::optional<std::string> command() override {
        if (throws_on_name) throw 7;
        return name;
    }
    Result<Payload> payload() override { return args; }
};

struct Router : ::testing::Test {
    FakeApp app;
    std::vector<std::string> shell_calls;
    CommandHandler program = [](Invocation& inv) {
        if (inv.command == "echo") {
            inv.reply.resolve(inv.payload.json_text());
            return true;
        }
        if (inv.command == "throws") throw std::runtime_error("the body failed");
        if (inv.command == "throws_anything") throw 42;
        return false;
    };

    Reply route(Message message) {
        std::vector<Reply> replies;
        const Routes routes{app, program, [this](const std::string& cmd, const std::string& args, ReplyChannel& r) {
                                shell_calls.push_back(cmd + " " + args);
                                r.resolve("null");
                            }};
        {
            ReplyChannel reply([&](Reply r) { replies.push_back(std::move(r)); });
            route_message(routes, message, reply);
        }
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? Reply{} : replies.front();
    }
};

Message named(std::string name, Result<Payload> args = Payload::json("{}")) {
    Message m;
    m.name = std::move(name);
    m.args = std::move(args);
    return m;
}

TEST_F(Router, EachMessageGetsOneAnswerFromTheRightPlace) {
    Message foreign = named("echo");
    foreign.own_page = false;
    Message throwing_read;
    throwing_read.throws_on_name = true;
    struct Case {
        const char* what;
        Message message;
        bool ok;
        std::string text;
    } cases[] = {
        {"another page", foreign, false, kForeignPageText},
        {"no name", Message{}, false, kMalformedInvocationText},
        {"unreadable arguments", named("echo", fail("Malformed invocation")), false, "Malformed invocation"},
        {"the program's command", named("echo", Payload::json(R"({"a":1})")), true, R"({"a":1})"},
        {"a shell command", named("plugin:window|is_always_on_top"), true, "null"},
        {"a name nobody knows", named("nothing"), false, "Command nothing not found"},
        {"a body that throws", named("throws"), false, "the body failed"},
        {"a body that throws a non-exception", named("throws_anything"), false, "Command throws_anything failed"},
        {"a read that throws before the name", throwing_read, false, "Command  failed"},
    };
    for (auto& c : cases) {
        const Reply reply = route(c.message);
        EXPECT_EQ(reply.ok, c.ok) << c.what;
        EXPECT_EQ(reply.text, c.text) << c.what;
    }
}

TEST_F(Router, ShellCommandsGetTheArgumentsTextOrNullForBytes) {
    route(named("plugin:opener|open_url", Payload::json(R"({"url":"https://a.example"})")));
    route(named("plugin:opener|open_url", Payload::bytes({})));
    EXPECT_EQ(shell_calls, (std::vector<std::string>{R"(plugin:opener|open_url {"url":"https://a.example"})",
                                                     "plugin:opener|open_url null"}));
}

}  // namespace
}  // namespace tarnwell::shell
