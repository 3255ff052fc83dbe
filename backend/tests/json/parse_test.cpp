// Parsing any JSON text into a Value: numbers keep whether they were integers,
// objects hold each key once in byte order, the later of two equal keys wins.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/json/json.h"

namespace {

using tarnwell::json::parse;
using tarnwell::json::Value;
using Kind = tarnwell::json::Value::Kind;

TEST(JsonParse, NumbersKeepTheirKind) {
    struct Row {
        const char* text;
        Kind kind;
        const char* written;
    };
    const Row rows[] = {
        {"0", Kind::integer, "0"},
        {"18446744073709551615", Kind::integer, "18446744073709551615"},
        {"-9223372036854775808", Kind::integer, "-9223372036854775808"},
        {"-0", Kind::floating, "-0.0"},
        {"18446744073709551616", Kind::floating, "1.8446744073709552e+19"},
        {"-9223372036854775809", Kind::floating, "-9.223372036854776e+18"},
        {"1.0", Kind::floating, "1.0"},
        {"1E2", Kind::floating, "100.0"},
        {"2.5e-3", Kind::floating, "0.0025"},
    };
    for (const Row& row : rows) {
        auto v = parse(row.text);
        ASSERT_TRUE(v.ok()) << row.text << ": " << v.error();
        EXPECT_EQ(v->kind(), row.kind) << row.text;
        EXPECT_EQ(tarnwell::json::to_json(*v), row.written) << row.text;
    }
    EXPECT_EQ(parse("-5")->as_negative(), -5);
    EXPECT_EQ(parse("5")->as_unsigned(), 5u);
    EXPECT_TRUE(std::signbit(parse("-0")->as_double()));
}

TEST(JsonParse, ObjectKeysAreSortedByBytesAndTheLaterDuplicateWins) {
    auto v = parse(R"({"endedAt":1,"endSubReason":2,"endReason":3,"endedAt":4})");
    ASSERT_TRUE(v.ok()) << v.error();
    const auto& members = v->as_object();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].key, "endReason");
    EXPECT_EQ(members[1].key, "endSubReason");
    EXPECT_EQ(members[2].key, "endedAt");
    EXPECT_EQ(*v->find("endedAt"), Value(4));
    EXPECT_EQ(v->find("EndedAt"), nullptr);
    EXPECT_EQ(Value(3).find("x"), nullptr);
}

TEST(JsonParse, BuiltObjectsAreKeptInTheSameOrder) {
    Value built(tarnwell::json::Object{{"b", Value(1)}, {"a", Value(2)}, {"b", Value(3)}});
    EXPECT_EQ(built, *parse(R"({"a":2,"b":3})"));
}

TEST(JsonParse, FailuresCarryTheirPosition) {
    EXPECT_EQ(parse("{\"a\":1,}").error(), "trailing comma at line 1 column 8");
    EXPECT_EQ(parse("[1] [").error(), "trailing characters at line 1 column 5");
    EXPECT_EQ(parse("{\"a\"\n:\n}").error(), "expected value at line 3 column 1");
    EXPECT_EQ(parse("{\"a\":1e999}").error(), "number out of range at line 1 column 10");
    EXPECT_EQ(parse("\"\xC0\xAF\"").error(), "invalid unicode code point at line 1 column 4");
}

}  // namespace

namespace {

TEST(JsonMemberText, GivesTheMembersTextAsWritten) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {R"({"event":"e","payload":{"zeta":1,"alpha":[2,{"y":null}]}})", R"({"zeta":1,"alpha":[2,{"y":null}]})"},
        {R"( { "payload" : 1.50 , "x" : 2 } )", "1.50"},
        {R"({"payload":"a","payload":"b"})", R"("b")"},
        {R"({"other":{"payload":1}})", std::nullopt},
        {R"(["payload"])", std::nullopt},
        {R"({"payload":})", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(tarnwell::json::member_text(c.text, "payload"), c.expected) << c.text;
}

}  // namespace
