// The envelope the page parses: a value is passed through as JSON, an error text
// becomes a JSON string that always parses, whatever bytes it holds.
#include "shell/envelope.h"

#include <gtest/gtest.h>

#include "core/json/format.h"

namespace tarnwell::shell {
namespace {

TEST(Envelope, CarriesValuesAsTheyAreAndErrorsAsStrings) {
    struct Case {
        Reply reply;
        std::string expected;
    } cases[] = {
        {{true, R"({"b":1,"a":[true,null]})"}, R"({"ok":true,"value":{"b":1,"a":[true,null]}})"},
        {{true, ""}, R"({"ok":true,"value":null})"},
        {{false, "Command nope not found"}, R"({"ok":false,"error":"Command nope not found"})"},
        {{false, ""}, R"({"ok":false,"error":""})"},
        {{false, "say \"hi\" \\ now"}, R"({"ok":false,"error":"say \"hi\" \\ now"})"},
        {{false, "a\nb\tc\x01\x1f"}, R"({"ok":false,"error":"a\nb\tc\u0001\u001f"})"},
        {{false, "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8C\x8A"}, "{\"ok\":false,\"error\":\"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8C\x8A\"}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reply_envelope(c.reply), c.expected) << c.reply.text;
    }
}

TEST(Envelope, InvalidUtf8InAnErrorBecomesReplacementCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"\xFF", "\"\xEF\xBF\xBD\""},                    // never a UTF-8 byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                    // truncated sequence
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},    // overlong form of '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"ok\xE2\x9C", "\"ok\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        std::string out;
        json::append_string(out, c.text);
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
}  // namespace tarnwell::shell
