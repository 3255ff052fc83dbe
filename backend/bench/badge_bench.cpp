// Time of one post-session badge evaluation on a database file that already holds a
// thousand earlier sessions' counters, streaks, progress rows and unlocked badges (one
// session a day, so a thousand day counters too). Each timed evaluation is the next
// day's session, as a user's would be; every statement commits on its own, as in the
// program. Reported as the median of 20 single evaluations.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "badges/evaluation.h"
#include "badges/persistence.h"
#include "bench_database.h"
#include "core/clock.h"

namespace {

using namespace tarnwell;

constexpr int kEarlierSessions = 1000;
// 2024-01-01T12:00:00Z; one session a day from there.
constexpr std::int64_t kFirstDayMs = 1704110400000;
constexpr std::int64_t kDayMs = 86'400'000;

badges::SessionStatsForBadges session(int n) {
    badges::SessionStatsForBadges s;
    s.session_id = "session-" + std::to_string(n);
    const char* modes[] = {"Zen", "Flow", "Legend"};
    s.mode = modes[n % 3];
    s.duration_minutes = 25 + n % 60;
    s.final_bandwidth = 40 + n % 61;
    s.distraction_count = n % 7;
    s.delay_gates_shown = n % 4;
    s.delay_gates_returned = n % 3 == 0 ? s.delay_gates_shown : 0;
    s.blocks_shown = n % 5;
    s.extensions_survived = n % 11 == 0 ? 1 : 0;
    s.total_penalties = n % 13 * 1.5;
    s.total_bonuses = n % 5 * 0.5;
    s.completed = true;
    return s;
}

struct History {
    clock::FixedClock clock{std::chrono::milliseconds(kFirstDayMs)};
    bench::TempDatabase database{"tarnwell_badge_bench"};
    sql::Connection& db = database.connection();
    int next = 0;

    History() {
        bench::QuietStdout quiet;  // unlock lines
        if (auto s = badges::create_badge_tables(db); !s) throw std::runtime_error(s.error());
        while (next < kEarlierSessions) evaluate_next();
    }

    void evaluate_next() {
        clock.set(std::chrono::milliseconds(kFirstDayMs + next * kDayMs));
        auto r = badges::run_badge_evaluation(db, session(next));
        if (!r) throw std::runtime_error(r.error());
        benchmark::DoNotOptimize(r);
        ++next;
    }
};

void BM_EvaluateAfterThousandSessions(benchmark::State& state) {
    static History history;
    bench::QuietStdout quiet;
    for (auto _ : state) history.evaluate_next();
}

BENCHMARK(BM_EvaluateAfterThousandSessions)
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
