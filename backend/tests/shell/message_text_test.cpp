// The one text the page posts per invocation: the name is everything after the
// first line feed (so a name may hold line feeds and NULs), the payload keeps its
// kind, and anything else is no invocation at all.
#include "shell/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::shell {
namespace {

using namespace std::string_literals;

TEST(MessageText, SplitsKindPayloadAndName) {
    struct Case {
        std::string text;
        char kind;
        std::string payload;
        std::string command;
    } cases[] = {
        {"j{}\nget_workday_date", 'j', "{}", "get_workday_date"},
        {"j{\"id\":\"a\\nb\"}\nget_preset", 'j', "{\"id\":\"a\\nb\"}", "get_preset"},
        {"jnull\nsave", 'j', "null", "save"},
        {"bAAECAw==\nimport", 'b', "AAECAw==", "import"},
        {"b\nimport", 'b', "", "import"},
        {"j{}\nline\nfeeds\n", 'j', "{}", "line\nfeeds\n"},
        {"j{}\nname\0junk"s, 'j', "{}", "name\0junk"s},
        {"j{\"v\":1}\0x\nset"s, 'j', "{\"v\":1}\0x"s, "set"},
        {"j{}\n", 'j', "{}", ""},
    };
    for (const Case& c : cases) {
        const std::optional<MessageText> parts = split_message_text(c.text);
        ASSERT_TRUE(parts) << c.text;
        EXPECT_EQ(parts->kind, c.kind) << c.text;
        EXPECT_EQ(parts->payload, c.payload) << c.text;
        EXPECT_EQ(parts->command, c.command) << c.text;
    }
}

TEST(MessageText, RefusesTextOutOfForm) {
    const std::string texts[] = {"", "j", "j{}", "get_workday_date", "x{}\nget_workday_date", "\nget_workday_date",
                                 "{\"cmd\":\"get_workday_date\",\"args\":\"{}\"}"};
    for (const std::string& text : texts) EXPECT_FALSE(split_message_text(text)) << text;
}

TEST(MessageText, ArgumentsKeepTheirKind) {
    const Result<Payload> json = split_message_text("j{\"a\":1}\nc")->arguments();
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->is_bytes());
    EXPECT_EQ(json->json_text(), "{\"a\":1}");

    const Result<Payload> bytes = split_message_text("bAAECAw==\nc")->arguments();
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->is_bytes());
    EXPECT_EQ(bytes->raw(), (std::vector<std::uint8_t>{0, 1, 2, 3}));

    const Result<Payload> bad = split_message_text("bnot base64!\nc")->arguments();
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "Malformed invocation");
}

}  // namespace
}  // namespace tarnwell::shell
