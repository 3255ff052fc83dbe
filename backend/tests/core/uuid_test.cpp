// Version 4 UUIDs: their text form, the version and variant bits, and that they differ.
#include "core/uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnwell {
namespace {

TEST(Uuid, HasTheLowerCaseHyphenatedVersion4Form) {
    for (int i = 0; i < 200; ++i) {
        const std::string id = new_uuid_v4();
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t pos = 0; pos < id.size(); ++pos) {
            if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
                EXPECT_EQ(id[pos], '-') << id;
            } else {
                EXPECT_NE(std::string("0123456789abcdef").find(id[pos]), std::string::npos) << id;
            }
        }
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    }
}

TEST(Uuid, EveryCallGivesANewIdentifier) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(new_uuid_v4());
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Uuid, RandomBitsAreNotStuck) {
    // Over many identifiers every free hex position takes more than one value.
    std::set<char> at[36];
    for (int i = 0; i < 256; ++i) {
        const std::string id = new_uuid_v4();
        for (std::size_t pos = 0; pos < id.size(); ++pos) at[pos].insert(id[pos]);
    }
    for (std::size_t pos = 0; pos < 36; ++pos) {
        if (pos == 8 || pos == 13 || pos == 14 || pos == 18 || pos == 23) continue;
        EXPECT_GT(at[pos].size(), 1u) << "position " << pos;
    }
    EXPECT_EQ(at[19].size(), 4u);  // 8, 9, a, b
}

}  // namespace
}  // namespace tarnwell
