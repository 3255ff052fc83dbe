// A page whose web process ends is reloaded, unless the previous end was less
// than the crash-loop window before: then the program gives up.
#include "shell/restart_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwell::shell {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(WebProcessRestarts, GivesUpOnlyOnTwoTerminationsWithinTheWindow) {
    ASSERT_EQ(WebProcessRestarts::kCrashLoopWindow, seconds(10));
    struct Case {
        const char* name;
        std::vector<milliseconds> at;  // times of the terminations
        std::vector<bool> reloads;     // the decision after each
    } cases[] = {
        {"the first one reloads", {milliseconds(0)}, {true}},
        {"a second one soon after gives up", {seconds(0), seconds(3)}, {true, false}},
        {"just inside the window", {seconds(0), seconds(10) - milliseconds(1)}, {true, false}},
        {"exactly the window apart reloads", {seconds(0), seconds(10)}, {true, true}},
        {"far apart, each reloads", {seconds(0), seconds(60), seconds(120)}, {true, true, true}},
        {"counted from the previous one, not the first", {seconds(0), seconds(15), seconds(20)}, {true, true, false}},
    };
    for (const Case& c : cases) {
        WebProcessRestarts restarts;
        const WebProcessRestarts::Clock::time_point start{seconds(1000)};
        std::vector<bool> reloads;
        for (milliseconds t : c.at) reloads.push_back(restarts.reload_after(start + t));
        EXPECT_EQ(reloads, c.reloads) << c.name;
    }
}

}  // namespace
}  // namespace tarnwell::shell
