// A reply channel answers exactly once, wherever it is moved, and a channel that
// is dropped unanswered still settles the call.
#include "shell/reply_channel.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tarnwell::shell {
namespace {

struct Recorder {
    std::vector<Reply> replies;
    ReplyChannel channel() {
        return ReplyChannel([this](Reply r) { replies.push_back(std::move(r)); });
    }
};

TEST(ReplyChannel, TheFirstAnswerWinsAndLaterOnesAreIgnored) {
    Recorder rec;
    {
        ReplyChannel ch = rec.channel();
        ch.resolve("[1,2]");
        EXPECT_FALSE(ch.pending());
        ch.reject("late");
        ch.resolve("null");
    }
    ASSERT_EQ(rec.replies.size(), 1u);
    EXPECT_TRUE(rec.replies[0].ok);
    EXPECT_EQ(rec.replies[0].text, "[1,2]");
}

TEST(ReplyChannel, ADroppedChannelRejects) {
    Recorder rec;
    { ReplyChannel ch = rec.channel(); }
    ASSERT_EQ(rec.replies.size(), 1u);
    EXPECT_FALSE(rec.replies[0].ok);
    EXPECT_EQ(rec.replies[0].text, ReplyChannel::kDroppedText);
}

TEST(ReplyChannel, OnlyTheChannelMovedToAnswers) {
    Recorder rec;
    ReplyChannel first = rec.channel();
    ReplyChannel second = std::move(first);
    EXPECT_FALSE(first.pending());
    first.resolve("ignored");
    std::thread([ch = std::move(second)]() mutable { ch.reject("from a worker"); }).join();
    ASSERT_EQ(rec.replies.size(), 1u);
    EXPECT_EQ(rec.replies[0].text, "from a worker");
}

TEST(ReplyChannel, AssigningOverAPendingChannelSettlesIt) {
    Recorder old_call, new_call;
    ReplyChannel ch = old_call.channel();
    ch = new_call.channel();
    ASSERT_EQ(old_call.replies.size(), 1u);
    EXPECT_EQ(old_call.replies[0].text, ReplyChannel::kDroppedText);
    EXPECT_TRUE(new_call.replies.empty());
    ch.resolve("true");
    EXPECT_EQ(new_call.replies.size(), 1u);
}

}  // namespace
}  // namespace tarnwell::shell
