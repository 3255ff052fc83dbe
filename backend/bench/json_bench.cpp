// Speed of the JSON layer on a session-sized record: 200 timeline blocks, 100
// distraction events and the whitelists, read from text in one pass, from a
// parsed value, and written. A general-purpose JSON library parses and writes
// the same text beside it when it is installed.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "sample_records.h"

#ifdef TARNWELL_BENCH_NLOHMANN
#include <nlohmann/json.hpp>
#endif

namespace {

namespace json = tarnwell::json;

sample::Session make_session() {
    sample::Session s;
    s.id = "3f1c2a9e-0b7d-4c55-9a61-2f0e8d1b7c44";
    s.mode = sample::Mode::Flow;
    s.intention = "Finish the quarterly report draft";
    s.planned = 90;
    s.score = 73.25;
    s.finished = true;
    s.created = 1700000000000;
    s.outcome = sample::Outcome::Good;
    constexpr sample::BlockState states[] = {sample::BlockState::Flow, sample::BlockState::Working,
                                             sample::BlockState::Distracted, sample::BlockState::Reset};
    for (std::int32_t i = 0; i < 200; ++i) s.timeline.push_back({i, i + 1, states[i % 4]});
    for (std::int64_t i = 0; i < 100; ++i) {
        s.events.push_back({i % 3 == 0 ? "app_switch" : "non_whitelisted_domain", 1700000000000 + i * 37000});
    }
    for (int i = 0; i < 20; ++i) {
        std::string app = "application-" + std::to_string(i) + ".exe";
        s.apps.push_back(app);
        s.usage[app] = i * 1000;
    }
    return s;
}

const std::string& session_text() {
    static const std::string text = json::to_json(make_session());
    return text;
}

void set_bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(session_text().size()));
    state.SetLabel(std::to_string(session_text().size()) + " bytes");
}

void BM_ReadText(benchmark::State& state) {
    const std::string& text = session_text();
    for (auto _ : state) {
        auto r = json::from_text<sample::Session>(text);
        benchmark::DoNotOptimize(r);
    }
    set_bytes(state);
}
BENCHMARK(BM_ReadText);

void BM_Parse(benchmark::State& state) {
    const std::string& text = session_text();
    for (auto _ : state) {
        auto v = json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    set_bytes(state);
}
BENCHMARK(BM_Parse);

void BM_ReadFromValue(benchmark::State& state) {
    const json::Value value = *json::parse(session_text());
    for (auto _ : state) {
        auto r = json::from_value<sample::Session>(value);
        benchmark::DoNotOptimize(r);
    }
    set_bytes(state);
}
BENCHMARK(BM_ReadFromValue);

void BM_Write(benchmark::State& state) {
    const sample::Session s = make_session();
    std::string out;
    for (auto _ : state) {
        out.clear();
        json::write(out, s);
        benchmark::DoNotOptimize(out.data());
    }
    set_bytes(state);
}
BENCHMARK(BM_Write);

void BM_WriteValue(benchmark::State& state) {
    const json::Value value = *json::parse(session_text());
    std::string out;
    for (auto _ : state) {
        out.clear();
        json::write(out, value);
        benchmark::DoNotOptimize(out.data());
    }
    set_bytes(state);
}
BENCHMARK(BM_WriteValue);

#ifdef TARNWELL_BENCH_NLOHMANN
void BM_Nlohmann_Parse(benchmark::State& state) {
    const std::string& text = session_text();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    set_bytes(state);
}
BENCHMARK(BM_Nlohmann_Parse);

void BM_Nlohmann_Dump(benchmark::State& state) {
    const nlohmann::json j = nlohmann::json::parse(session_text());
    for (auto _ : state) {
        std::string out = j.dump();
        benchmark::DoNotOptimize(out.data());
    }
    set_bytes(state);
}
BENCHMARK(BM_Nlohmann_Dump);
#endif

}  // namespace

BENCHMARK_MAIN();
