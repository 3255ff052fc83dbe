// The command executor: one thread, tasks in the order they were posted, a
// failing task never stops the ones behind it, and nothing queued is lost when
// the executor goes.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "commands/executor.h"

namespace tarnwell::commands {
namespace {

TEST(TaskExecutor, RunsTasksOneAtATimeInPostOrderOnOneThread) {
    std::mutex mutex;
    std::vector<int> order;
    std::set<std::thread::id> threads;
    std::atomic<int> inside{0};
    bool overlapped = false;
    {
        TaskExecutor executor;
        for (int i = 0; i < 200; ++i) {
            Status posted = executor.post([&, i] {
                struct Inside {
                    std::atomic<int>& count;
                    ~Inside() { count.fetch_sub(1); }
                } here{inside};
                if (inside.fetch_add(1) != 0) overlapped = true;
                if (i == 7) throw std::runtime_error("task 7 fails");
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.insert(std::this_thread::get_id());
            });
            EXPECT_TRUE(posted) << posted.error();
        }
    }  // the destructor runs what is still queued
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 199u);
    for (std::size_t k = 1; k < order.size(); ++k) {
        EXPECT_LT(order[k - 1], order[k]);
    }
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u) << "never on the posting thread";
}

TEST(TaskExecutor, ATaskItCannotStartAThreadForIsRefusedNotQueued) {
    int attempts = 0;
    TaskExecutor::ThreadStarter flaky = [&attempts](std::function<void()> run) {
        if (++attempts == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(run));
    };
    std::atomic<int> ran{0};
    {
        TaskExecutor executor(flaky);
        Status refused = executor.post([&] { ran += 1; });
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().starts_with("Could not start the command executor's thread: ")) << refused.error();
        // The next post starts the thread; only its own task runs.
        EXPECT_TRUE(executor.post([&] { ran += 10; }));
    }
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(ran.load(), 10);
}

}  // namespace
}  // namespace tarnwell::commands
