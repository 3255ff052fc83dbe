// Shared states are found by type, registered once and never replaced.
#include "shell/state_store.h"

#include <gtest/gtest.h>

namespace tarnwell::shell {
namespace {

struct Database {
    int id = 0;
};
struct Slot {};

TEST(StateStore, StatesAreFoundByTypeAndNeverReplaced) {
    StateStore store;
    EXPECT_EQ(store.get<Database>(), nullptr);
    EXPECT_TRUE(store.manage(std::make_shared<Database>(Database{1})));
    EXPECT_FALSE(store.manage(std::make_shared<Database>(Database{2})));
    ASSERT_NE(store.get<Database>(), nullptr);
    EXPECT_EQ(store.get<Database>()->id, 1);
    EXPECT_EQ(store.get<Slot>(), nullptr);
}

}  // namespace
}  // namespace tarnwell::shell
