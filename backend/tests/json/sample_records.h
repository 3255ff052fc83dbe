// Small records and enums declared the way the application declares its own,
// shaped like a session row (nested lists, optional text, every scalar kind)
// and like a recovery snapshot (defaulted lists). Shared by the JSON tests,
// the fuzz target and the benchmark; they are not the application's types.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json/json.h"

namespace sample {

enum class Mode { Zen, Flow, Legend };
enum class BlockState { Flow, Working, Distracted, Reset };
enum class Outcome { Minimum, Good };
enum class Only { One };

struct Block {
    std::int32_t start = 0;
    std::int32_t end = 0;
    BlockState state = BlockState::Flow;
    friend bool operator==(const Block&, const Block&) = default;
};

struct Event {
    std::string type;
    std::int64_t at = 0;
    friend bool operator==(const Event&, const Event&) = default;
};

struct Session {
    std::string id;
    Mode mode = Mode::Zen;
    std::optional<std::string> intention;
    std::int32_t planned = 0;
    double score = 0.0;
    bool finished = false;
    std::uint64_t created = 0;
    std::optional<Outcome> outcome;
    std::vector<Block> timeline;
    std::vector<Event> events;
    std::vector<std::string> apps;
    std::map<std::string, std::int64_t> usage;
    friend bool operator==(const Session&, const Session&) = default;
};

struct Snapshot {
    std::string id;
    std::int32_t planned = 0;
    std::optional<double> bandwidth;
    std::vector<std::string> apps;
    std::vector<std::string> tabs;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

}  // namespace sample

template <>
struct tarnwell::json::Enum<sample::Mode> {
    static constexpr std::array<std::pair<sample::Mode, std::string_view>, 3> values{
        {{sample::Mode::Zen, "Zen"}, {sample::Mode::Flow, "Flow"}, {sample::Mode::Legend, "Legend"}}};
};

template <>
struct tarnwell::json::Enum<sample::BlockState> {
    static constexpr std::array<std::pair<sample::BlockState, std::string_view>, 4> values{
        {{sample::BlockState::Flow, "flow"},
         {sample::BlockState::Working, "working"},
         {sample::BlockState::Distracted, "distracted"},
         {sample::BlockState::Reset, "reset"}}};
};

template <>
struct tarnwell::json::Enum<sample::Outcome> {
    static constexpr std::array<std::pair<sample::Outcome, std::string_view>, 2> values{
        {{sample::Outcome::Minimum, "Minimum"}, {sample::Outcome::Good, "Good"}}};
};

template <>
struct tarnwell::json::Enum<sample::Only> {
    static constexpr std::array<std::pair<sample::Only, std::string_view>, 1> values{
        {{sample::Only::One, "One"}}};
};

template <>
struct tarnwell::json::Record<sample::Block> {
    static constexpr std::string_view name = "Block";
    static constexpr auto fields = std::make_tuple(field("start", &sample::Block::start),
                                                   field("end", &sample::Block::end),
                                                   field("state", &sample::Block::state));
};

template <>
struct tarnwell::json::Record<sample::Event> {
    static constexpr std::string_view name = "Event";
    static constexpr auto fields =
        std::make_tuple(field("type", &sample::Event::type), field("at", &sample::Event::at));
};

template <>
struct tarnwell::json::Record<sample::Session> {
    static constexpr std::string_view name = "Session";
    static constexpr auto fields = std::make_tuple(
        field("sessionId", &sample::Session::id), field("mode", &sample::Session::mode),
        field("intention", &sample::Session::intention), field("planned", &sample::Session::planned),
        field("score", &sample::Session::score), field("finished", &sample::Session::finished),
        field("created", &sample::Session::created), field("outcome", &sample::Session::outcome),
        field("timeline", &sample::Session::timeline), field("events", &sample::Session::events),
        field("apps", &sample::Session::apps), field("usage", &sample::Session::usage));
};

template <>
struct tarnwell::json::Record<sample::Snapshot> {
    static constexpr std::string_view name = "Snapshot";
    static constexpr auto fields = std::make_tuple(
        field("sessionId", &sample::Snapshot::id), field("planned", &sample::Snapshot::planned),
        field("bandwidth", &sample::Snapshot::bandwidth),
        field_default("whitelistedApps", &sample::Snapshot::apps),
        field_default("whitelistedTabs", &sample::Snapshot::tabs));
};
