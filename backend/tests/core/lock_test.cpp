// The poisonable lock: exclusive access, poisoning by an unwinding holder or by poison(),
// and the text a poisoned lock reports.
#include "core/lock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarnwell {
namespace {

TEST(PoisonableMutex, GuardGivesTheValueAndReleasesAtScopeEnd) {
    PoisonableMutex<std::string> m("a");
    {
        auto g = m.lock();
        ASSERT_TRUE(g);
        *g += "b";
        g->append("c");
    }
    auto again = m.lock();
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, "abc");
}

TEST(PoisonableMutex, AHolderLeavingByAnExceptionPoisonsTheLock) {
    PoisonableMutex<int> m(0);
    EXPECT_THROW(
        {
            auto g = m.lock();
            *g = 1;
            throw std::runtime_error("mid-update");
        },
        std::runtime_error);
    EXPECT_TRUE(m.is_poisoned());
    auto g = m.lock();
    EXPECT_FALSE(g);
    EXPECT_STREQ(g.error(), "poisoned lock: another task failed inside");
    // Poisoning is permanent, and a poisoned lock is not held by anyone.
    EXPECT_FALSE(m.lock());
}

TEST(PoisonableMutex, ExplicitPoisonMarksTheLock) {
    PoisonableMutex<int> m(0);
    m.lock().poison();
    EXPECT_FALSE(m.lock());
}

TEST(PoisonableMutex, AGuardTakenDuringUnwindingAndReleasedNormallyDoesNotPoison) {
    PoisonableMutex<int> m(0);
    struct TouchOnUnwind {
        PoisonableMutex<int>& m;
        ~TouchOnUnwind() {
            auto g = m.lock();  // taken while an exception is already in flight
            if (g) *g = 7;
        }
    };
    try {
        TouchOnUnwind touch{m};
        throw std::runtime_error("unrelated");
    } catch (const std::runtime_error&) {
    }
    auto g = m.lock();
    ASSERT_TRUE(g);
    EXPECT_EQ(*g, 7);
}

TEST(PoisonableMutex, WithRunsUnderTheLockOrReportsThePoison) {
    PoisonableMutex<int> m(41);
    auto r = m.with([](int& v) -> Result<int> { return ++v; });
    EXPECT_EQ(*r, 42);
    m.lock().poison();
    bool called = false;
    auto poisoned = m.with([&](int&) -> Status {
        called = true;
        return {};
    });
    EXPECT_FALSE(called);
    EXPECT_EQ(poisoned.error(), "poisoned lock: another task failed inside");
}

TEST(PoisonableMutex, SerialisesHoldersAcrossThreads) {
    PoisonableMutex<long> m(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                auto g = m.lock();
                const long seen = *g;
                *g = seen + 1;  // a read-modify-write that loses updates without the lock
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(*m.lock(), 80000);
}

}  // namespace
}  // namespace tarnwell
