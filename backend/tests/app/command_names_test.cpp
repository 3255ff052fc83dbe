// The names the page and the back end share (app/command_names.json, which the front
// end's command layer is checked against too): a command or event renamed on one side
// only fails here or there.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/all_commands.h"
#include "core/json/json.h"
#include "telemetry/events.h"

namespace tarnwell::testing {

struct SharedNames {
    std::vector<std::string> commands;
    std::vector<std::string> events;
};

}  // namespace tarnwell::testing

template <>
struct tarnwell::json::Record<tarnwell::testing::SharedNames> {
    using R = tarnwell::testing::SharedNames;
    static constexpr std::string_view name = "SharedNames";
    static constexpr auto fields = std::make_tuple(field("commands", &R::commands), field("events", &R::events));
};

namespace tarnwell::testing {
namespace {

SharedNames read_shared_names() {
    std::ifstream file(TARNWELL_COMMAND_NAMES);
    std::stringstream text;
    text << file.rdbuf();
    auto names = json::from_text<SharedNames>(text.str());
    if (!names) ADD_FAILURE() << TARNWELL_COMMAND_NAMES << ": " << names.error();
    return names ? std::move(names).value() : SharedNames{};
}

std::set<std::string> as_set(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

TEST(SharedNames, TheCommandTableHoldsExactlyTheListedCommands) {
    const SharedNames shared = read_shared_names();
    EXPECT_EQ(as_set(shared.commands).size(), shared.commands.size()) << "a name is listed twice";
    const std::vector<std::string> table = app::build_command_table().names();
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()), as_set(shared.commands));
}

TEST(SharedNames, TheMonitorEmitsExactlyTheListedEvents) {
    std::set<std::string> emitted{std::string(telemetry::kCommonEventName)};
    for (const auto& [kind, text] : json::Enum<telemetry::TelemetryEventType>::values) {
        emitted.insert(std::string(telemetry::telemetry_event_name(kind)));
    }
    EXPECT_EQ(emitted, as_set(read_shared_names().events));
}

}  // namespace
}  // namespace tarnwell::testing
