// A byte payload crosses the bridge as base64: exact bytes back for what the
// page's script writes, a refusal for anything else, and the size cap checked
// before anything is decoded.
#include "shell/payload.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwell::shell {
namespace {

TEST(BytePayload, DecodesPaddedStandardBase64) {
    struct Case {
        std::string text;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"", {}},
        {"AA==", {0}},
        {"AAA=", {0, 0}},
        {"AAAA", {0, 0, 0}},
        {"/+8=", {0xFF, 0xEF}},
        {"AAECAwQ=", {0, 1, 2, 3, 4}},
        {"SGVsbG8=", {'H', 'e', 'l', 'l', 'o'}},
    };
    for (const Case& c : cases) {
        Result<Payload> payload = Payload::from_base64(c.text);
        ASSERT_TRUE(payload) << c.text << ": " << payload.error();
        EXPECT_TRUE(payload->is_bytes());
        EXPECT_EQ(payload->raw(), c.bytes) << c.text;
    }
}

TEST(BytePayload, RefusesTextThatIsNotPaddedBase64) {
    const std::string texts[] = {"A",    "AAA",  "AA=",    "A===", "====", "AA=A", "AA-_", "AA\nA", std::string("AA\0A", 4),
                                 "AAAA\xC3\xA9=="};
    for (const std::string& text : texts) {
        Result<Payload> payload = Payload::from_base64(text);
        ASSERT_FALSE(payload) << text;
        EXPECT_EQ(payload.error(), "Malformed invocation") << text;
    }
}

TEST(BytePayload, RefusesMoreThanTheCapBeforeDecoding) {
    const std::size_t cap = kMaxPayloadBytes;
    ASSERT_EQ(cap % 3, 1u) << "the cases below assume 16 MiB";
    // cap = 3k + 1: its text ends in "==", one byte more ends in "=".
    const std::string at_cap = std::string((cap + 2) / 3 * 4 - 2, 'A') + "==";
    Result<Payload> payload = Payload::from_base64(at_cap);
    ASSERT_TRUE(payload) << payload.error();
    EXPECT_EQ(payload->raw().size(), cap);

    const std::string over_cap = std::string(at_cap.size() - 1, 'A') + "=";
    EXPECT_EQ(Payload::from_base64(over_cap).error(),
              "Byte payload too large: 16777217 bytes (the limit is 16777216 bytes)");
    // Not decoded at all: a refusal by size even where the digits are not base64.
    EXPECT_EQ(Payload::from_base64(std::string(at_cap.size() + 4, '*')).error(),
              payload_too_large_text(cap + 5));
}

}  // namespace
}  // namespace tarnwell::shell
