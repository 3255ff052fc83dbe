// Time of get_all_sessions over 10,000 stored sessions of realistic size (20 timeline
// blocks, 10 distractions, 5 interventions, 5 whitelisted apps and 5 tabs each), beside
// a bare loop that steps the same rows and touches every column without decoding it
// (the floor any reader of these rows pays). The ratio of the two medians is printed
// last: it is what the row mapping and the JSON decoding of the five lists cost.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench_database.h"
#include "core/json/json.h"
#include "storage/session_store.h"

namespace {

using namespace tarnwell;
using namespace tarnwell::storage;

constexpr int kSessions = 10'000;
constexpr char kSelectAll[] =
    "SELECT id, started_at, ended_at, planned_duration_minutes, actual_duration_minutes, mode, intention, "
    "victory_level, flow_efficiency, longest_streak_minutes, distraction_attempts, interventions_used, end_reason, "
    "end_sub_reason, timeline_blocks, distraction_events, intervention_events, whitelisted_apps, whitelisted_tabs "
    "FROM sessions ORDER BY started_at DESC";

SessionRecord session(int n) {
    SessionRecord s;
    char id[40];
    std::snprintf(id, sizeof id, "%08x-4d2c-4b1e-9a7f-%012d", n * 2654435761u, n);
    s.session_id = id;
    char started[32];
    std::snprintf(started, sizeof started, "2025-%02d-%02dT%02d:%02d:00.000Z", 1 + n % 12, 1 + n % 28, n % 24,
                  n % 60);
    s.started_at = started;
    s.ended_at = s.started_at;
    s.planned_duration_minutes = 25 + n % 66;
    s.actual_duration_minutes = 20 + n % 70;
    s.mode = static_cast<SessionMode>(n % 3);
    s.intention = "Finish the quarterly report draft and send it to review";
    s.victory_level = static_cast<VictoryLevel>(n % 4);
    s.flow_efficiency = 61.0 + n % 39;
    s.longest_streak_minutes = 12 + n % 30;
    s.distraction_attempts = 10;
    s.interventions_used = 5;
    s.end_reason = static_cast<EndReason>(n % 3);
    s.end_sub_reason = "finished_early";
    for (int i = 0; i < 20; ++i) {
        s.timeline_blocks.push_back({i * 3, i * 3 + 3, static_cast<TimelineState>(i % 4)});
    }
    for (int i = 0; i < 10; ++i) {
        s.distraction_events.push_back({120'000LL * i + 4321, i % 2 ? "non_whitelisted_app" : "app_switch"});
    }
    for (int i = 0; i < 5; ++i) {
        s.intervention_events.push_back({300'000LL * i + 777, i % 2 ? "delay_gate" : "friction_prompt"});
    }
    const char* apps[] = {"code", "firefox", "slack", "terminal", "obsidian"};
    const char* sites[] = {"docs.rs", "github.com", "en.cppreference.com", "stackoverflow.com", "sqlite.org"};
    for (int i = 0; i < 5; ++i) {
        s.whitelisted_apps.push_back({apps[i], i == 0 ? std::optional<std::string>("editor") : std::nullopt});
        s.whitelisted_tabs.push_back({sites[i], "", std::nullopt});
    }
    return s;
}

struct StoredSessions {
    bench::TempDatabase database{"tarnwell_session_list_bench"};
    sql::Connection& db = database.connection();
    std::size_t bytes = 0;

    StoredSessions() {
        // One transaction for the fill only; the program itself never opens one.
        if (auto s = db.execute_batch("BEGIN"); !s) throw std::runtime_error(s.error());
        for (int n = 0; n < kSessions; ++n) {
            if (auto s = upsert_session(db, session(n)); !s) throw std::runtime_error(s.error());
        }
        if (auto s = db.execute_batch("COMMIT"); !s) throw std::runtime_error(s.error());
        auto total = db.query_one("SELECT SUM(length(timeline_blocks) + length(distraction_events) + "
                                  "length(intervention_events) + length(whitelisted_apps) + "
                                  "length(whitelisted_tabs)) FROM sessions",
                                  {}, [](sql::Row& r) { return r.i64(0); });
        if (!total) throw std::runtime_error(total.error());
        bytes = static_cast<std::size_t>(*total);
    }
};

StoredSessions& stored() {
    static StoredSessions s;
    return s;
}

void BM_GetAllSessions(benchmark::State& state) {
    auto& s = stored();
    for (auto _ : state) {
        auto sessions = list_sessions(s.db, std::nullopt, std::nullopt);
        if (!sessions || sessions->size() != kSessions) state.SkipWithError("list failed");
        benchmark::DoNotOptimize(sessions);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}

// The same rows stepped with every column touched as the C API gives it: text as a
// pointer and a length, numbers as numbers. No record is built, nothing is parsed.
void BM_BareRowLoop(benchmark::State& state) {
    auto& s = stored();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(s.db.handle(), kSelectAll, -1, &stmt, nullptr);
        std::size_t rows = 0;
        std::uint64_t sink = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < 19; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                    case SQLITE_INTEGER: sink += static_cast<std::uint64_t>(sqlite3_column_int64(stmt, i)); break;
                    case SQLITE_FLOAT: sink += static_cast<std::uint64_t>(sqlite3_column_double(stmt, i)); break;
                    case SQLITE_TEXT:
                        sink += reinterpret_cast<const unsigned char*>(sqlite3_column_text(stmt, i))[0];
                        sink += static_cast<std::uint64_t>(sqlite3_column_bytes(stmt, i));
                        break;
                    default: break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != kSessions) state.SkipWithError("bare loop failed");
        benchmark::DoNotOptimize(sink);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.bytes));
}

// The whole command body as the page meets it: the lock, the list and the reply text.
void BM_GetAllSessionsWithReply(benchmark::State& state) {
    auto& s = stored();
    for (auto _ : state) {
        auto sessions = list_sessions(s.db, std::nullopt, std::nullopt);
        if (!sessions) state.SkipWithError("list failed");
        std::string reply = json::to_json(*sessions);
        benchmark::DoNotOptimize(reply);
    }
}

BENCHMARK(BM_GetAllSessions)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareRowLoop)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GetAllSessionsWithReply)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the medians so that the ratio can be printed after the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    stored();  // the fill is not part of any timing
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto list = reporter.medians.find("BM_GetAllSessions");
    const auto bare = reporter.medians.find("BM_BareRowLoop");
    if (list != reporter.medians.end() && bare != reporter.medians.end() && bare->second > 0) {
        std::printf("get_all_sessions over %d sessions: %.2f ms, bare row loop: %.2f ms, ratio %.2f\n", kSessions,
                    list->second, bare->second, list->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
