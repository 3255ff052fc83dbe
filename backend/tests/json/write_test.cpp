// The writer: float format, string escapes, records in declaration order with
// every key present, and parsed values.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "sample_records.h"

namespace {

using tarnwell::json::format_number;
using tarnwell::json::to_json;

TEST(JsonWrite, NumbersUseShortestDigitsAndSwitchToExponentOutsideMinus5To15) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {2.0, "2.0"},
        {100.0, "100.0"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456.789, "123456.789"},
        {1e15, "1000000000000000.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {999999999999999.9, "999999999999999.9"},
        {1e16, "1e+16"},
        {1.23e17, "1.23e+17"},
        {12345678901234567890.0, "1.2345678901234567e+19"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.00001, "0.00001"},
        {0.000123, "0.000123"},
        {1e-6, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {5e-324, "5e-324"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(format_number(row.value), row.text) << row.text;
        EXPECT_EQ(to_json(row.value), row.text) << row.text;
    }
}

TEST(JsonWrite, IntegersAreExact) {
    EXPECT_EQ(to_json(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(to_json(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(to_json(std::int32_t{-7}), "-7");
}

TEST(JsonWrite, StringsEscapeOnlyQuotesBackslashesAndControls) {
    EXPECT_EQ(to_json(std::string("line\nand \"quote\"")), R"("line\nand \"quote\"")");
    EXPECT_EQ(to_json(std::string("\\ \b\f\r\t")), R"("\\ \b\f\r\t")");
    EXPECT_EQ(to_json(std::string("\x01\x1f", 2)), R"("\u0001\u001f")");
    EXPECT_EQ(to_json(std::string("a\0b", 3)), R"("a\u0000b")");
    // Slash, DEL and characters beyond ASCII are copied unchanged.
    EXPECT_EQ(to_json(std::string("/\x7f\xC3\xA9\xF0\x9F\x98\x80")), "\"/\x7f\xC3\xA9\xF0\x9F\x98\x80\"");
}

TEST(JsonWrite, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // The output must stay valid JSON text for the page.
    EXPECT_EQ(to_json(std::string("a\xff" "b\xC3")), "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"");
}

TEST(JsonWrite, RecordWritesEveryKeyInDeclarationOrderCompactly) {
    sample::Session s;
    s.id = "s1";
    s.mode = sample::Mode::Legend;
    s.planned = 25;
    s.score = 87.5;
    s.created = 1700000000000;
    s.timeline = {{0, 10, sample::BlockState::Distracted}};
    s.events = {{"switch", -3}};
    s.apps = {"code"};
    s.usage = {{"b", 2}, {"a", 1}};
    EXPECT_EQ(to_json(s),
              R"({"sessionId":"s1","mode":"Legend","intention":null,"planned":25,"score":87.5,)"
              R"("finished":false,"created":1700000000000,"outcome":null,)"
              R"("timeline":[{"start":0,"end":10,"state":"distracted"}],)"
              R"("events":[{"type":"switch","at":-3}],"apps":["code"],"usage":{"a":1,"b":2}})");

    s.intention = "write";
    s.outcome = sample::Outcome::Good;
    s.score = std::nan("");
    s.timeline.clear();
    std::string text = to_json(s);
    EXPECT_NE(text.find(R"("intention":"write")"), std::string::npos);
    EXPECT_NE(text.find(R"("score":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("outcome":"Good")"), std::string::npos);
    EXPECT_NE(text.find(R"("timeline":[])"), std::string::npos);
}

TEST(JsonWrite, AppendsToABuffer) {
    std::string out = "x";
    tarnwell::json::write(out, std::vector<std::optional<std::int32_t>>{1, std::nullopt});
    EXPECT_EQ(out, "x[1,null]");
}

TEST(JsonWrite, ParsedValueKeepsItsKindsAndSortedKeys) {
    auto v = tarnwell::json::parse(R"({"b":[1,-2,3.0,-0,"x",true,null],"a":{}})");
    ASSERT_TRUE(v.ok()) << v.error();
    EXPECT_EQ(to_json(*v), R"({"a":{},"b":[1,-2,3.0,-0.0,"x",true,null]})");
}

}  // namespace
