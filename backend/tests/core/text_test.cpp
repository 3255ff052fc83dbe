// Unicode lower-casing with the root locale, and the debug form of strings.
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::text {
namespace {

TEST(Text, LowerCasesEveryScriptWithRootRules) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Visual Studio CODE", "visual studio code"},
        {"ÉCOLE", "école"},
        {"ÀÖØÞ", "àöøþ"},
        // Root rules, not Turkish: dotted capital I keeps its dot as a combining mark, and
        // the plain capital I becomes a plain i.
        {"İ", "i\xCC\x87"},
        {"I", "i"},
        // Final sigma at the end of a word, medial sigma inside it.
        {"ΟΔΟΣ ΣΟΦΟΣ", "οδος σοφος"},
        {"ПРИВЕТ", "привет"},
        {"ǅ", "ǆ"},
        {"ẞ", "ß"},
        {"日本語", "日本語"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(to_lower(c.in), c.out) << c.in;
}

TEST(Text, KeepsEmbeddedZeroBytes) { EXPECT_EQ(to_lower(std::string("A\0B", 3)), std::string("a\0b", 3)); }

TEST(Text, InvalidUtf8BecomesReplacementCharacters) {
    // A lone continuation byte, a truncated sequence and an overlong encoding.
    EXPECT_EQ(to_lower("A\x80Z"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(to_lower("X\xE2\x82"), "x\xEF\xBF\xBD");
    const std::string overlong = to_lower("\xC0\xAF");
    EXPECT_EQ(overlong.find('/'), std::string::npos);
    EXPECT_NE(overlong.find("\xEF\xBF\xBD"), std::string::npos);
}

// The form the fatal start-up message gives the database's error in.
TEST(Text, DebugQuotedEscapesQuotesBackslashesAndControls) {
    struct Case {
        const char* reason;
        const char* expected;
    } cases[] = {
        {"Failed to open database: unable to open database file",
         "\"Failed to open database: unable to open database file\""},
        {"path \"/x\\y\"", "\"path \\\"/x\\\\y\\\"\""},
        {"line\nnext\ttab\x01", "\"line\\nnext\\ttab\\u{1}\""},
    };
    for (const Case& c : cases) EXPECT_EQ(debug_quoted(c.reason), c.expected);
}

}  // namespace
}  // namespace tarnwell::text
