// The environment the programs the shell launches get: this process's own
// without exactly the variables the program set for itself.
#include "shell/user_environment.h"

#include <gtest/gtest.h>

namespace tarnwell::shell {
namespace {

using Entries = std::vector<std::string>;

TEST(UserEnvironment, LeavesOutOnlyTheProgramsOwnVariables) {
    const Entries own{"LP_NUM_THREADS", "WEBKIT_SKIA_ENABLE_CPU_RENDERING"};
    struct Case {
        const char* name;
        Entries entries;
        Entries own;
        Entries kept;
    } cases[] = {
        {"nothing set by the program", {"HOME=/home/u", "LP_NUM_THREADS=0"}, {}, {"HOME=/home/u", "LP_NUM_THREADS=0"}},
        {"both set by the program",
         {"HOME=/home/u", "LP_NUM_THREADS=0", "PATH=/bin", "WEBKIT_SKIA_ENABLE_CPU_RENDERING=1"},
         own,
         {"HOME=/home/u", "PATH=/bin"}},
        {"the user's other Mesa and WebKit variables stay",
         {"LIBGL_ALWAYS_SOFTWARE=1", "LP_NUM_THREADS=0", "WEBKIT_DISABLE_COMPOSITING_MODE=1"},
         {"LP_NUM_THREADS"},
         {"LIBGL_ALWAYS_SOFTWARE=1", "WEBKIT_DISABLE_COMPOSITING_MODE=1"}},
        {"a name that only begins like one of ours", {"LP_NUM_THREADS_MAX=2", "LP_NUM=1"}, own,
         {"LP_NUM_THREADS_MAX=2", "LP_NUM=1"}},
        {"a value that names one of ours", {"NOTE=LP_NUM_THREADS=0"}, own, {"NOTE=LP_NUM_THREADS=0"}},
        {"names are matched in their case", {"lp_num_threads=0"}, own, {"lp_num_threads=0"}},
        {"an empty value is still ours", {"LP_NUM_THREADS="}, own, {}},
        {"an entry without a value", {"LP_NUM_THREADS", "ODD"}, own, {"ODD"}},
        {"an empty environment", {}, own, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(without_variables(c.entries, c.own), c.kept) << c.name;
}

TEST(UserEnvironment, TheNotedVariablesLeaveTheCurrentEnvironment) {
    const char* const before[] = {"HOME=/home/u", "WEBKIT_SKIA_ENABLE_CPU_RENDERING=1", nullptr};
    EXPECT_EQ(user_environment(before), (Entries{"HOME=/home/u", "WEBKIT_SKIA_ENABLE_CPU_RENDERING=1"}));

    note_own_variable("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    note_own_variable("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    EXPECT_EQ(own_variables(), Entries{"WEBKIT_SKIA_ENABLE_CPU_RENDERING"});
    const char* const after[] = {"HOME=/home/u", "WEBKIT_SKIA_ENABLE_CPU_RENDERING=1", "LP_NUM_THREADS=4", nullptr};
    EXPECT_EQ(user_environment(after), (Entries{"HOME=/home/u", "LP_NUM_THREADS=4"}));
    EXPECT_EQ(user_environment(nullptr), Entries{});
}

}  // namespace
}  // namespace tarnwell::shell
