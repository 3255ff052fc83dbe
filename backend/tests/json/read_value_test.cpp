// Reading typed values from parsed values, as command arguments are read:
// object and array forms of records, enums, numbers by kind, and every
// failure text, which carries no position.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outcome.h"
#include "sample_records.h"

namespace {

using json_test::Case;
using json_test::value_outcome;
using tarnwell::json::Value;

using Strings = std::vector<std::string>;
using Counts = std::map<std::string, std::int64_t>;

const Case kCases[] = {
    // Records from objects.
    {"unknown key is skipped", value_outcome<sample::Block>,
     R"({"start":1,"end":2,"state":"flow","extra":[1,{"a":null}]})",
     R"(ok {"start":1,"end":2,"state":"flow"})"},
    {"a key in another case is unknown", value_outcome<sample::Event>, R"({"Type":"x","at":1})",
     "missing field `type`"},
    {"first missing key in declaration order", value_outcome<sample::Block>, R"({"state":"flow"})",
     "missing field `start`"},
    {"members are read in key order", value_outcome<sample::Session>, R"({"sessionId":5,"mode":"zen"})",
     "unknown variant `zen`, expected one of `Zen`, `Flow`, `Legend`"},
    {"optional null and absent are none", value_outcome<sample::Snapshot>,
     R"({"sessionId":"s","planned":1,"bandwidth":null})",
     R"(ok {"sessionId":"s","planned":1,"bandwidth":null,"whitelistedApps":[],"whitelistedTabs":[]})"},
    {"defaulted list refuses null", value_outcome<sample::Snapshot>,
     R"({"sessionId":"s","planned":1,"whitelistedApps":null})", "invalid type: null, expected a sequence"},
    {"failure inside a nested record has no path", value_outcome<sample::Session>,
     R"({"sessionId":"s","mode":"Zen","planned":1,"score":1,"finished":true,"created":1,)"
     R"("timeline":[{"start":1,"end":2,"state":"flow"},{"start":1}],"events":[],"apps":[],"usage":{}})",
     "missing field `end`"},
    {"record from a string", value_outcome<sample::Block>, R"("x")",
     R"(invalid type: string "x", expected struct Block)"},
    {"record from null", value_outcome<sample::Block>, "null", "invalid type: null, expected struct Block"},

    // Records from arrays.
    {"array in declaration order", value_outcome<sample::Block>, R"([1,2,"reset"])",
     R"(ok {"start":1,"end":2,"state":"reset"})"},
    {"array too short", value_outcome<sample::Block>, "[1,2]",
     "invalid length 2, expected struct Block with 3 elements"},
    {"array too long", value_outcome<sample::Block>, R"([1,2,"flow",4])",
     "invalid length 4, expected fewer elements in array"},
    {"array too long fails after the fields", value_outcome<sample::Block>, R"([1,2,"x",4])",
     "unknown variant `x`, expected one of `flow`, `working`, `distracted`, `reset`"},
    {"optional field still takes its element", value_outcome<sample::Snapshot>, R"(["s",1])",
     "invalid length 2, expected struct Snapshot with 5 elements"},
    {"defaulted fields may be left off the end", value_outcome<sample::Snapshot>, R"(["s",1,null])",
     R"(ok {"sessionId":"s","planned":1,"bandwidth":null,"whitelistedApps":[],"whitelistedTabs":[]})"},
    {"defaulted fields given", value_outcome<sample::Snapshot>, R"(["s",1,0.5,["a"],["b"]])",
     R"(ok {"sessionId":"s","planned":1,"bandwidth":0.5,"whitelistedApps":["a"],"whitelistedTabs":["b"]})"},

    // Enums.
    {"enum string", value_outcome<sample::Mode>, R"("Legend")", R"(ok "Legend")"},
    {"enum is case-sensitive", value_outcome<sample::Mode>, R"("zen")",
     "unknown variant `zen`, expected one of `Zen`, `Flow`, `Legend`"},
    {"enum of two", value_outcome<sample::Outcome>, R"("Great")",
     "unknown variant `Great`, expected `Minimum` or `Good`"},
    {"enum of one", value_outcome<sample::Only>, R"("Two")", "unknown variant `Two`, expected `One`"},
    {"enum as single-key object", value_outcome<sample::Mode>, R"({"Flow":null})", R"(ok "Flow")"},
    {"enum object value must be null", value_outcome<sample::Mode>, R"({"Flow":1})",
     "invalid type: integer `1`, expected unit"},
    {"enum object key checked first", value_outcome<sample::Mode>, R"({"flow":1})",
     "unknown variant `flow`, expected one of `Zen`, `Flow`, `Legend`"},
    {"enum object without member", value_outcome<sample::Mode>, "{}",
     "invalid value: map, expected map with a single key"},
    {"enum object with two members", value_outcome<sample::Mode>, R"({"Flow":null,"Zen":null})",
     "invalid value: map, expected map with a single key"},
    {"enum from a number", value_outcome<sample::Mode>, "5", "invalid type: integer `5`, expected string or map"},
    {"enum from null", value_outcome<sample::Mode>, "null", "invalid type: null, expected string or map"},
    {"enum from an array", value_outcome<sample::Mode>, R"(["Zen"])",
     "invalid type: sequence, expected string or map"},

    // Numbers by kind.
    {"i32 integer", value_outcome<std::int32_t>, "-2147483648", "ok -2147483648"},
    {"i32 from a whole float", value_outcome<std::int32_t>, "3.0", "invalid type: floating point `3.0`, expected i32"},
    {"i32 from an exponent", value_outcome<std::int32_t>, "1e2", "invalid type: floating point `100.0`, expected i32"},
    {"i32 too large", value_outcome<std::int32_t>, "2147483648", "invalid value: integer `2147483648`, expected i32"},
    {"i32 too small", value_outcome<std::int32_t>, "-2147483649",
     "invalid value: integer `-2147483649`, expected i32"},
    {"negative zero is a float", value_outcome<std::int32_t>, "-0", "invalid type: floating point `-0.0`, expected i32"},
    {"i64 above range", value_outcome<std::int64_t>, "9223372036854775808",
     "invalid value: integer `9223372036854775808`, expected i64"},
    {"i64 lowest", value_outcome<std::int64_t>, "-9223372036854775808", "ok -9223372036854775808"},
    {"beyond 64 bits is a float", value_outcome<std::int64_t>, "18446744073709551616",
     "invalid type: floating point `1.8446744073709552e+19`, expected i64"},
    {"below 64 bits is a float", value_outcome<std::int64_t>, "-9223372036854775809",
     "invalid type: floating point `-9.223372036854776e+18`, expected i64"},
    {"u64 highest", value_outcome<std::uint64_t>, "18446744073709551615", "ok 18446744073709551615"},
    {"u64 negative", value_outcome<std::uint64_t>, "-1", "invalid value: integer `-1`, expected u64"},
    {"f64 from an integer", value_outcome<double>, "3", "ok 3.0"},
    {"f64 from a string", value_outcome<double>, R"("3")", R"(invalid type: string "3", expected f64)"},
    {"i32 from a string", value_outcome<std::int32_t>, R"("5")", R"(invalid type: string "5", expected i32)"},

    // Other kinds.
    {"text from a number", value_outcome<std::string>, "5", "invalid type: integer `5`, expected a string"},
    {"text from a boolean", value_outcome<std::string>, "true", "invalid type: boolean `true`, expected a string"},
    {"text from an object", value_outcome<std::string>, "{}", "invalid type: map, expected a string"},
    {"optional text from null", value_outcome<std::optional<std::string>>, "null", "ok null"},
    {"optional text from a number", value_outcome<std::optional<std::string>>, "6",
     "invalid type: integer `6`, expected a string"},
    {"bool from a string", value_outcome<bool>, R"("true")", R"(invalid type: string "true", expected a boolean)"},
    {"list from an object", value_outcome<Strings>, "{}", "invalid type: map, expected a sequence"},
    {"list from null", value_outcome<Strings>, "null", "invalid type: null, expected a sequence"},
    {"list element of a wrong kind", value_outcome<Strings>, R"(["a",1])",
     "invalid type: integer `1`, expected a string"},
    {"map from an array", value_outcome<Counts>, "[]", "invalid type: sequence, expected a map"},
    {"map value of a wrong kind", value_outcome<Counts>, R"({"a":1.5})",
     "invalid type: floating point `1.5`, expected i64"},
    {"map", value_outcome<Counts>, R"({"b":-1,"a":2})", R"(ok {"a":2,"b":-1})"},
};

TEST(JsonReadValue, Cases) {
    for (const Case& c : kCases) {
        EXPECT_EQ(c.read(c.input), c.expected) << c.what << "\n  input: " << c.input;
    }
}

TEST(JsonReadValue, FoundStringsShowEscapes) {
    struct Row {
        std::string text;
        const char* found;
    };
    const Row rows[] = {
        {"a\"b\\c", R"(string "a\"b\\c")"},
        {std::string("\0\t\n\r", 4), R"(string "\0\t\n\r")"},
        {"\x01\x7f", R"(string "\u{1}\u{7f}")"},
        // Separators, format characters and combining marks are shown as code points;
        // printable text beyond ASCII and the apostrophe are not.
        {"\xC2\xA0\xE2\x80\x8B\xE2\x80\xA8" "e\xCC\x81", R"(string "\u{a0}\u{200b}\u{2028}e\u{301}")"},
        {"\xC3\xA9\xE6\x97\xA5 '", "string \"\xC3\xA9\xE6\x97\xA5 '\""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(tarnwell::json::describe_found(Value(row.text)), row.found);
        auto r = tarnwell::json::from_value<std::int32_t>(Value(row.text));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error(), std::string("invalid type: ") + row.found + ", expected i32");
    }
}

TEST(JsonReadValue, DescribesEveryKindOfValue) {
    EXPECT_EQ(tarnwell::json::describe_found(Value()), "null");
    EXPECT_EQ(tarnwell::json::describe_found(Value(false)), "boolean `false`");
    EXPECT_EQ(tarnwell::json::describe_found(Value(-5)), "integer `-5`");
    EXPECT_EQ(tarnwell::json::describe_found(Value(5.0)), "floating point `5.0`");
    EXPECT_EQ(tarnwell::json::describe_found(Value(tarnwell::json::Array{})), "sequence");
    EXPECT_EQ(tarnwell::json::describe_found(Value(tarnwell::json::Object{})), "map");
}

}  // namespace
