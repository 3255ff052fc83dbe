// Fuzz target for the JSON layer: arbitrary bytes go through the one-pass
// readers of a few session-like record types, through parse() and through
// member_text(). Whatever
// reads must write back to text that reads again to the same text; the two
// reading paths must agree; every text-read failure must carry its position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sample_records.h"

namespace {

namespace json = tarnwell::json;

[[noreturn]] void fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

bool has_position(const std::string& error) {
    std::size_t at = error.rfind(" at line ");
    return at != std::string::npos && error.find(" column ", at) != std::string::npos;
}

template <typename T>
void check(std::string_view text, const tarnwell::Result<json::Value>& parsed) {
    auto read = json::from_text<T>(text);
    if (!read) {
        if (!has_position(read.error())) fault("failure without position", read.error());
        return;
    }
    std::string written = json::to_json(*read);
    auto again = json::from_text<T>(written);
    if (!again) fault("written text does not read back", again.error());
    if (json::to_json(*again) != written) fault("round trip changed the text", written);

    // A text that reads and also parses reads the same from the parsed value.
    // (Text reading skips unknown values without converting them, so the
    // parse may fail where the read succeeded.)
    if (parsed) {
        auto from_value = json::from_value<T>(*parsed);
        if (!from_value) fault("parsed value does not read", from_value.error());
        if (json::to_json(*from_value) != written) fault("value read differs from text read", written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = json::parse(text);
    if (parsed) {
        std::string written = json::to_json(*parsed);
        auto again = json::parse(written);
        if (!again) fault("written value does not parse", again.error());
        if (json::to_json(*again) != written) fault("value round trip changed the text", written);

        // A member's text as written parses to the member the whole parse holds.
        if (const json::Value* member = parsed->find("payload")) {
            auto raw = json::member_text(text, "payload");
            if (!raw) fault("member text not found", written);
            auto member_again = json::parse(*raw);
            if (!member_again || !(*member_again == *member)) fault("member text differs from the member", *raw);
        }
    } else if (!has_position(parsed.error())) {
        fault("parse failure without position", parsed.error());
    }

    check<sample::Session>(text, parsed);
    check<sample::Snapshot>(text, parsed);
    check<std::vector<sample::Block>>(text, parsed);
    check<std::map<std::string, std::int64_t>>(text, parsed);
    check<std::vector<std::string>>(text, parsed);
    check<std::vector<double>>(text, parsed);
    check<sample::Mode>(text, parsed);
    return 0;
}
