// Reading typed values from text in one pass, as database columns are read:
// the differences from reading parsed values, every parse failure, and the
// line and column at which each failure is reported.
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
using json_test::text_outcome;
using tarnwell::json::Value;

using Strings = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;
using Counts = std::map<std::string, std::int64_t>;

const Case kRecordCases[] = {
    {"members in text order", text_outcome<sample::Block>, R"({"state":"reset","end":2,"start":1})",
     R"(ok {"start":1,"end":2,"state":"reset"})"},
    {"white space around every token", text_outcome<sample::Block>,
     " \t\r\n[ 1 ,\n2 , \"flow\" ] \n", R"(ok {"start":1,"end":2,"state":"flow"})"},
    {"text order decides which failure wins", text_outcome<sample::Session>, R"({"sessionId":5,"mode":"zen"})",
     "invalid type: integer `5`, expected a string at line 1 column 14"},
    {"missing field at the closing brace", text_outcome<sample::Block>, R"({"start":1})",
     "missing field `end` at line 1 column 11"},
    {"duplicate field at the repeated key", text_outcome<sample::Block>, R"({"start":1,"end":2,"start":3})",
     "duplicate field `start` at line 1 column 26"},
    {"duplicate optional field", text_outcome<sample::Snapshot>, R"({"bandwidth":null,"bandwidth":1})",
     "duplicate field `bandwidth` at line 1 column 29"},
    {"duplicate unknown key is skipped", text_outcome<sample::Event>, R"({"x":1,"x":2,"type":"t","at":0})",
     R"(ok {"type":"t","at":0})"},
    {"array too short at the closing bracket", text_outcome<sample::Block>, "[1,2]",
     "invalid length 2, expected struct Block with 3 elements at line 1 column 5"},
    {"array too long", text_outcome<sample::Block>, R"([1,2,"flow",4])", "trailing characters at line 1 column 13"},
    {"array too long by a comma", text_outcome<sample::Block>, R"([1,2,"flow",])", "trailing comma at line 1 column 13"},
    {"array with a missing comma after the fields", text_outcome<sample::Block>, R"([1,2,"flow" 4])",
     "trailing characters at line 1 column 13"},
    {"defaulted fields left off the array", text_outcome<sample::Snapshot>, R"(["s",1,2.5])",
     R"(ok {"sessionId":"s","planned":1,"bandwidth":2.5,"whitelistedApps":[],"whitelistedTabs":[]})"},
    {"record key must be a string", text_outcome<sample::Block>, R"({1:2})", "key must be a string at line 1 column 2"},
    {"record key after a comma", text_outcome<sample::Block>, R"({"start":1,2:3})",
     "key must be a string at line 1 column 12"},
    {"record from a number", text_outcome<sample::Block>, "12", "invalid type: integer `12`, expected struct Block at line 1 column 2"},
    {"record from null", text_outcome<sample::Block>, "null", "invalid type: null, expected struct Block at line 1 column 4"},
    {"record from a string", text_outcome<sample::Block>, R"("ab")",
     R"(invalid type: string "ab", expected struct Block at line 1 column 4)"},
    {"unknown value is skipped whatever it holds", text_outcome<sample::Event>,
     R"({"x":{"a":[1,-2.5e3,true,false,null,"\u00e9\"",{}],"b":[]},"type":"t","at":0})",
     R"(ok {"type":"t","at":0})"},
    {"unknown value must still parse", text_outcome<sample::Event>, R"({"x":[1,]})", "expected value at line 1 column 9"},
    {"unknown object must still parse", text_outcome<sample::Event>, R"({"x":{"a":1,}})",
     "key must be a string at line 1 column 13"},
};

const Case kEnumCases[] = {
    {"string", text_outcome<sample::Mode>, R"("Flow")", R"(ok "Flow")"},
    {"single-key object", text_outcome<sample::Mode>, R"( { "Flow" : null } )", R"(ok "Flow")"},
    {"unknown variant after its string", text_outcome<sample::Mode>, R"("zen")",
     "unknown variant `zen`, expected one of `Zen`, `Flow`, `Legend` at line 1 column 5"},
    {"number", text_outcome<sample::Mode>, "5", "expected value at line 1 column 1"},
    {"null", text_outcome<sample::Mode>, "null", "expected value at line 1 column 1"},
    {"array", text_outcome<sample::Mode>, R"(["Zen"])", "expected value at line 1 column 1"},
    {"empty object", text_outcome<sample::Mode>, "{}", "expected value at line 1 column 2"},
    {"object with two members", text_outcome<sample::Mode>, R"({"Zen":null,"Flow":null})",
     "expected value at line 1 column 11"},
    {"object value not null", text_outcome<sample::Mode>, R"({"Flow":1})",
     "invalid type: integer `1`, expected unit at line 1 column 9"},
    {"object key not a string", text_outcome<sample::Mode>, R"({1:null})",
     "invalid type: integer `1`, expected variant identifier at line 1 column 2"},
    {"object key a list", text_outcome<sample::Mode>, R"({[]:null})",
     "invalid type: sequence, expected variant identifier at line 1 column 1"},
    {"object without colon", text_outcome<sample::Mode>, R"({"Flow" null})", "expected `:` at line 1 column 9"},
    {"object cut short", text_outcome<sample::Mode>, R"({"Flow":null)", "EOF while parsing an object at line 1 column 12"},
    {"optional enum from null", text_outcome<std::optional<sample::Mode>>, "null", "ok null"},
};

const Case kScalarCases[] = {
    {"i32 from a whole float", text_outcome<std::int32_t>, "3.0", "invalid type: floating point `3.0`, expected i32 at line 1 column 3"},
    {"i32 too large", text_outcome<std::int32_t>, " 2147483648", "invalid value: integer `2147483648`, expected i32 at line 1 column 11"},
    {"i64 beyond 64 bits", text_outcome<std::int64_t>, "99999999999999999999",
     "invalid type: floating point `1e+20`, expected i64 at line 1 column 20"},
    {"u64 negative", text_outcome<std::uint64_t>, "-1", "invalid value: integer `-1`, expected u64 at line 1 column 2"},
    {"negative zero", text_outcome<std::uint64_t>, "-0", "invalid type: floating point `-0.0`, expected u64 at line 1 column 2"},
    {"f64 from an integer", text_outcome<double>, "7", "ok 7.0"},
    {"f64 underflow is zero", text_outcome<double>, "-1e-400", "ok -0.0"},
    {"f64 overflow", text_outcome<double>, "1e400", "number out of range at line 1 column 5"},
    {"f64 huge exponent", text_outcome<double>, "1e99999999999", "number out of range at line 1 column 12"},
    {"f64 huge negative exponent", text_outcome<double>, "1e-99999999999", "ok 0.0"},
    {"f64 exact rounding", text_outcome<double>, "0.30000000000000004", "ok 0.30000000000000004"},
    {"text from a boolean", text_outcome<std::string>, "false", "invalid type: boolean `false`, expected a string at line 1 column 5"},
    {"text from a list", text_outcome<std::string>, "[1]", "invalid type: sequence, expected a string at line 1 column 0"},
    {"bool from a number", text_outcome<bool>, "1", "invalid type: integer `1`, expected a boolean at line 1 column 1"},
    {"optional from null", text_outcome<std::optional<std::int32_t>>, " null ", "ok null"},
    {"map keeps the later value of a repeated key", text_outcome<Counts>, R"({"a":1,"a":2})", R"(ok {"a":2})"},
    {"map from a list", text_outcome<Counts>, "[]", "invalid type: sequence, expected a map at line 1 column 0"},
    {"list element of a wrong kind", text_outcome<Strings>, R"(["a",1])",
     "invalid type: integer `1`, expected a string at line 1 column 6"},
    {"empty list then a letter", text_outcome<Strings>, "[] x", "trailing characters at line 1 column 4"},
};

// Parse failures, each at the position where it is detected.
const Case kParseCases[] = {
    {"empty text", text_outcome<std::string>, "", "EOF while parsing a value at line 1 column 0"},
    {"only blanks", text_outcome<Ints>, "  \n ", "EOF while parsing a value at line 2 column 1"},
    {"list cut short", text_outcome<Ints>, "[1,2", "EOF while parsing a list at line 1 column 4"},
    {"list cut after a comma", text_outcome<Ints>, "[1,", "EOF while parsing a value at line 1 column 3"},
    {"object cut short", text_outcome<sample::Block>, R"({"start":1)", "EOF while parsing an object at line 1 column 10"},
    {"string cut short", text_outcome<std::string>, R"("abc)", "EOF while parsing a string at line 1 column 4"},
    {"missing colon", text_outcome<sample::Block>, R"({"start" 1})", "expected `:` at line 1 column 10"},
    {"missing comma in a list", text_outcome<Ints>, "[1 2]", "expected `,` or `]` at line 1 column 4"},
    {"missing comma in an object", text_outcome<sample::Block>, R"({"start":1 "end":2})",
     "expected `,` or `}` at line 1 column 12"},
    {"bad literal", text_outcome<std::optional<std::int32_t>>, "nulx", "expected ident at line 1 column 4"},
    {"literal cut short", text_outcome<bool>, "tru", "EOF while parsing a value at line 1 column 3"},
    {"no value", text_outcome<std::int32_t>, "x", "expected value at line 1 column 1"},
    {"no value in a list", text_outcome<Ints>, "[,1]", "expected value at line 1 column 2"},
    {"trailing comma in a list", text_outcome<Ints>, "[1,]", "trailing comma at line 1 column 4"},
    {"trailing comma in an object", text_outcome<sample::Block>, R"({"start":1,})", "trailing comma at line 1 column 12"},
    {"trailing characters", text_outcome<std::int32_t>, "1 2", "trailing characters at line 1 column 3"},
    {"invalid escape", text_outcome<std::string>, R"("\x")", "invalid escape at line 1 column 3"},
    {"invalid hex escape", text_outcome<std::string>, R"("\u12x4")", "invalid escape at line 1 column 7"},
    {"hex escape cut short", text_outcome<std::string>, R"("\u12")", "EOF while parsing a string at line 1 column 6"},
    {"leading zero", text_outcome<std::int32_t>, "01", "invalid number at line 1 column 2"},
    {"sign alone", text_outcome<std::int32_t>, "-", "EOF while parsing a value at line 1 column 1"},
    {"sign and a letter", text_outcome<std::int32_t>, "-x", "invalid number at line 1 column 2"},
    {"point without digits", text_outcome<double>, "1.x", "invalid number at line 1 column 3"},
    {"point at the end", text_outcome<double>, "1.", "EOF while parsing a value at line 1 column 2"},
    {"exponent without digits", text_outcome<double>, "1e+x", "invalid number at line 1 column 4"},
    {"exponent at the end", text_outcome<double>, "1e", "EOF while parsing a value at line 1 column 2"},
    {"number too large", text_outcome<std::int64_t>, "-1e309",
     "number out of range at line 1 column 6"},
    {"raw control character", text_outcome<std::string>, "\"a\tb\"",
     "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
    {"raw NUL", text_outcome<std::string>, std::string_view("\"a\0b\"", 5),
     "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
    {"not UTF-8", text_outcome<std::string>, "\"a\xff" "b\"", "invalid unicode code point at line 1 column 5"},
    {"truncated UTF-8", text_outcome<std::string>, "\"\xC3\"", "invalid unicode code point at line 1 column 3"},
    {"encoded surrogate", text_outcome<std::string>, "\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 5"},
    {"trailing surrogate alone", text_outcome<std::string>, R"("\udc00")",
     "lone leading surrogate in hex escape at line 1 column 7"},
    {"leading surrogate alone", text_outcome<std::string>, R"("\ud800")",
     "unexpected end of hex escape at line 1 column 8"},
    {"leading surrogate then a letter escape", text_outcome<std::string>, R"("\ud800\n")",
     "unexpected end of hex escape at line 1 column 9"},
    {"leading surrogate then no trailing one", text_outcome<std::string>, R"("\ud800\u0041")",
     "lone leading surrogate in hex escape at line 1 column 13"},
    {"surrogate pair", text_outcome<std::string>, R"("\ud83d\ude00 \u00e9\/")", "ok \"\xF0\x9F\x98\x80 \xC3\xA9/\""},
    {"escaped NUL is text", text_outcome<std::string>, R"("a\u0000b")", R"(ok "a\u0000b")"},
};

// Lines count line feeds only; the column is the byte within the line.
const Case kPositionCases[] = {
    {"value on a later line", text_outcome<Ints>, "[\n  1,\n  x\n]", "expected value at line 3 column 3"},
    {"record failure at its closing brace", text_outcome<sample::Block>, "{\n\"start\": 1\n}",
     "missing field `end` at line 3 column 1"},
    {"carriage return is a column", text_outcome<Ints>, "[1,\r\n\r2 x]", "expected `,` or `]` at line 2 column 4"},
    {"bytes not characters", text_outcome<Ints>, "[\"\xC3\xA9\xC3\xA9\", 1]",
     "invalid type: string \"\xC3\xA9\xC3\xA9\", expected i32 at line 1 column 7"},
    {"failure inside a list of records", text_outcome<std::vector<sample::Block>>,
     "[{\"start\":1,\"end\":2,\"state\":\"flow\"},\n {\"start\":1,\"end\":2}]",
     "missing field `state` at line 2 column 20"},
};

void run(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(c->read(c->input), c->expected) << c->what << "\n  input: " << c->input;
    }
}

TEST(JsonReadText, Records) { run(std::begin(kRecordCases), std::end(kRecordCases)); }
TEST(JsonReadText, Enums) { run(std::begin(kEnumCases), std::end(kEnumCases)); }
TEST(JsonReadText, Scalars) { run(std::begin(kScalarCases), std::end(kScalarCases)); }
TEST(JsonReadText, ParseFailures) { run(std::begin(kParseCases), std::end(kParseCases)); }
TEST(JsonReadText, Positions) { run(std::begin(kPositionCases), std::end(kPositionCases)); }

TEST(JsonReadText, HugeIntegerIsOutOfRange) {
    std::string digits = "1" + std::string(400, '0');
    EXPECT_EQ(text_outcome<std::int64_t>(digits), "number out of range at line 1 column 401");
    // Skipped values are not converted, so their size does not matter.
    EXPECT_EQ(text_outcome<sample::Event>(R"({"x":)" + digits + R"(,"type":"t","at":1})"),
              R"(ok {"type":"t","at":1})");
}

TEST(JsonReadText, NestingLimitIs128Levels) {
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(tarnwell::json::parse(nested(127)).ok());
    EXPECT_EQ(tarnwell::json::parse(nested(128)).error(), "recursion limit exceeded at line 1 column 128");
    EXPECT_EQ(tarnwell::json::parse(std::string(1000000, '[')).error(),
              "recursion limit exceeded at line 1 column 128");
    EXPECT_EQ(text_outcome<std::vector<Ints>>(std::string(200, '[')), "invalid type: sequence, expected i32 at line 1 column 2");
    EXPECT_EQ(text_outcome<sample::Mode>(std::string(200, '{')),
              "invalid type: map, expected variant identifier at line 1 column 1");
}

TEST(JsonReadText, SkippedValuesMayNestDeeperWithoutUsingTheStack) {
    const std::size_t depth = 100000;
    std::string deep = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_EQ(text_outcome<sample::Event>(R"({"x":)" + deep + R"(,"type":"t","at":1})"), R"(ok {"type":"t","at":1})");
    EXPECT_EQ(text_outcome<sample::Event>(R"({"x":)" + std::string(depth, '{')),
              "key must be a string at line 1 column 7");
    EXPECT_EQ(text_outcome<sample::Event>(R"({"x":)" + std::string(depth, '[')),
              "EOF while parsing a list at line 1 column 100005");
}

TEST(JsonReadText, EveryTruncationFailsWithAPosition) {
    sample::Session s;
    s.id = "id-\xC3\xA9\n";
    s.intention = "focus";
    s.score = -12.25;
    s.outcome = sample::Outcome::Minimum;
    s.timeline = {{0, 5, sample::BlockState::Working}, {5, 9, sample::BlockState::Reset}};
    s.events = {{"switch", 12}};
    s.apps = {"code", "term"};
    s.usage = {{"code", 40}};
    const std::string text = tarnwell::json::to_json(s);
    for (std::size_t n = 0; n < text.size(); ++n) {
        auto r = tarnwell::json::from_text<sample::Session>(std::string_view(text).substr(0, n));
        ASSERT_FALSE(r.ok()) << n;
        EXPECT_NE(r.error().find(" at line 1 column "), std::string::npos) << r.error();
    }
}

TEST(JsonReadText, WrittenRecordsReadBackEqual) {
    sample::Session s;
    s.id = "quote\" backslash\\ tab\t nul" + std::string(1, '\0') + " \xF0\x9F\x98\x80";
    s.mode = sample::Mode::Flow;
    s.planned = -2147483647 - 1;
    s.score = 0.1 + 0.2;
    s.finished = true;
    s.created = 18446744073709551615ULL;
    s.timeline.assign(50, {1, 2, sample::BlockState::Distracted});
    s.events = {{"a", -9223372036854775807LL - 1}};
    s.usage = {{"", 0}, {"z", -1}};
    const std::string text = tarnwell::json::to_json(s);

    auto from_text = tarnwell::json::from_text<sample::Session>(text);
    ASSERT_TRUE(from_text.ok()) << from_text.error();
    EXPECT_EQ(*from_text, s);

    auto parsed = tarnwell::json::parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    auto from_value = tarnwell::json::from_value<sample::Session>(*parsed);
    ASSERT_TRUE(from_value.ok()) << from_value.error();
    EXPECT_EQ(*from_value, s);
}

}  // namespace
