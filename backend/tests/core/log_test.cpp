// The console writer: whole lines from many threads, and the tests' redirect.
#include "core/log.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tarnwell {
namespace {

TEST(Log, LinesFromManyThreadsArriveWhole) {
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    ::testing::internal::CaptureStdout();
    {
        std::vector<std::jthread> writers;
        for (int t = 0; t < kThreads; ++t) {
            writers.emplace_back([t] {
                const std::string body(300, static_cast<char>('a' + t));
                for (int i = 0; i < kLines; ++i) log::line("[" + std::to_string(t) + "] " + body);
            });
        }
    }
    std::istringstream out(::testing::internal::GetCapturedStdout());
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) expected.insert("[" + std::to_string(t) + "] " + std::string(300, 'a' + t));
    int count = 0;
    for (std::string line; std::getline(out, line); ++count) ASSERT_EQ(expected.count(line), 1u) << line;
    EXPECT_EQ(count, kThreads * kLines);
}

TEST(Log, ARedirectTakesTheStandardOutputLinesWhileItLives) {
    std::vector<std::string> seen;
    ::testing::internal::CaptureStdout();
    {
        log::Redirect redirect([&](std::string_view line) { seen.emplace_back(line); });
        log::line("caught");
    }
    log::line("printed");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "printed\n");
    EXPECT_EQ(seen, std::vector<std::string>{"caught"});
}

}  // namespace
}  // namespace tarnwell
