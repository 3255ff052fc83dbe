// The eleven badge commands through the command table as the page calls them: their
// replies' JSON form, how they read the session's figures, and their lock texts.
#include <regex>

#include "badge_fixture.h"

namespace tarnwell::testing {
namespace {

using namespace badges;

using BadgeCommands = BadgeTest;

constexpr char kFigures[] =
    R"({"sessionId":"s-1","mode":"Zen","durationMinutes":25,"finalBandwidth":85,"distractionCount":0,)"
    R"("delayGatesShown":0,"delayGatesReturned":0,"blocksShown":2,"extensionsSurvived":0,"totalPenalties":12,)"
    R"("totalBonuses":3.5,"completed":true,"quitEarly":false})";

std::string stats_arg(const std::string& figures) { return R"({"stats":)" + figures + "}"; }

// Replies carry random row ids; the rest is fixed.
std::string without_uuids(std::string text) {
    static const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_replace(text, uuid, "<uuid>");
}

TEST_F(BadgeCommands, EvaluationReplyAndTheReadsThatFollowIt) {
    const std::string now = std::to_string(local_ms({2026, 3, 24}));
    ::testing::internal::CaptureStdout();
    const Answer reply = call("evaluate_badges_for_session", stats_arg(kFigures));
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(reply.ok) << reply.text;

    const std::string metadata =
        R"({\"sessionId\":\"s-1\",\"mode\":\"Zen\",\"durationMinutes\":25,\"finalBandwidth\":85,)"
        R"(\"distractionCount\":0,\"delayGatesShown\":0,\"delayGatesReturned\":0,\"blocksShown\":2,)"
        R"(\"extensionsSurvived\":0,\"totalPenalties\":12.0,\"totalBonuses\":3.5,\"completed\":true,)"
        R"(\"quitEarly\":false})";
    const std::string first_blood = R"({"id":"","badgeId":"first_blood","unlockedAt":)" + now +
                                    R"(,"sessionId":"s-1","metadata":")" + metadata + R"("})";
    EXPECT_EQ(reply.text.find(R"({"unlocked":[)" + first_blood + ","), 0u) << reply.text;
    EXPECT_NE(reply.text.find(R"("progressUpdates":[{"badgeId":"first_blood","currentValue":1,"targetValue":1,)"
                              R"("updatedAt":)" + now + "},"),
              std::string::npos);
    EXPECT_NE(without_uuids(reply.text)
                  .find(R"("streakUpdates":[{"id":"<uuid>","streakType":"daily","currentCount":1,"longestCount":1,)"
                        R"("lastActivityDate":"2026-03-24","startedAt":)" + now + R"(,"updatedAt":)" + now + "},"),
              std::string::npos);

    // The stored metadata reads back as the same figures.
    auto figures = json::from_text<SessionStatsForBadges>(
        *db().query_one("SELECT metadata FROM user_badges WHERE badge_id = 'first_blood'", {},
                        [](sql::Row& r) { return r.text(0); }));
    ASSERT_TRUE(figures) << figures.error();
    EXPECT_EQ(json::to_json(*figures), json::to_json(*json::from_text<SessionStatsForBadges>(kFigures)));

    const Answer badges = call("get_badges");
    ASSERT_TRUE(badges.ok);
    EXPECT_EQ(without_uuids(badges.text).find(R"([{"id":"<uuid>","badgeId":"the_wall","unlockedAt":)" + now +
                                              R"(,"sessionId":"s-1","metadata":")"),
              0u)
        << "newest first: the last stored of one evaluation leads";
    EXPECT_EQ(call("get_badge_count"), ok("3"));
    EXPECT_EQ(call("check_badge_unlocked", R"({"badgeId":"flow_state"})"), ok("true"));
    EXPECT_EQ(call("check_badge_unlocked", R"({"badgeId":"Flow_State"})"), ok("false"));
    EXPECT_EQ(call("get_stat", R"({"key":"total_focus_minutes"})"), ok("25"));
    EXPECT_EQ(call("check_streak_at_risk"), ok("false")) << "counted today";
    at({2026, 3, 25});
    EXPECT_EQ(call("check_streak_at_risk"), ok("true")) << "counted yesterday, not yet today";
    at({2026, 3, 26});
    EXPECT_EQ(call("check_streak_at_risk"), ok("false")) << "already broken";
}

TEST_F(BadgeCommands, AnEvaluationThatChangesNothingAndOneThatFails) {
    std::string figures = kFigures;
    figures.replace(figures.find(R"("completed":true)"), 16, R"("completed":false)");
    EXPECT_EQ(call("evaluate_badges_for_session", stats_arg(figures)),
              ok(R"({"unlocked":[],"progressUpdates":[],"streakUpdates":[]})"));

    std::string turbo = kFigures;
    turbo.replace(turbo.find(R"("Zen")"), 5, R"("tURBO")");
    EXPECT_EQ(call("evaluate_badges_for_session", stats_arg(turbo)), err("Unknown mode: tURBO"));
    EXPECT_EQ(call("get_stat", R"({"key":"turbo_sessions"})"), ok("1"));
    EXPECT_EQ(call("get_badges"), ok("[]")) << "a failed command leaves the lock usable";
}

TEST_F(BadgeCommands, FiguresAreReadStrictly) {
    const std::string prefix = "invalid args `stats` for command `evaluate_badges_for_session`: ";
    std::string fractional = kFigures;
    fractional.replace(fractional.find(R"("finalBandwidth":85)"), 19, R"("finalBandwidth":72.5)");
    std::string flag_as_number = kFigures;
    flag_as_number.replace(flag_as_number.find(R"("completed":true)"), 16, R"("completed":1)");
    std::string no_quit = kFigures;
    no_quit.replace(no_quit.find(R"(,"quitEarly":false)"), 18, "");
    const struct {
        std::string args;
        Answer expected;
    } cases[] = {
        {stats_arg(fractional), err(prefix + "invalid type: floating point `72.5`, expected i32")},
        {stats_arg(flag_as_number), err(prefix + "invalid type: integer `1`, expected a boolean")},
        {stats_arg(no_quit), err(prefix + "missing field `quitEarly`")},
        {stats_arg("{}"), err(prefix + "missing field `sessionId`")},
        {stats_arg(R"("figures")"), err(prefix + "invalid type: string \"figures\", expected struct SessionStatsForBadges")},
        {stats_arg(R"(["s-1","Zen",25,85,0,0,0,0,0,12,3.5,false])"),
         err(prefix + "invalid length 12, expected struct SessionStatsForBadges with 13 elements")},
        {stats_arg(R"(["s-1","Zen",25,85,0,0,0,0,0,12,3.5,false,false])"),
         ok(R"({"unlocked":[],"progressUpdates":[],"streakUpdates":[]})")},
        {"{}", err(prefix + "command evaluate_badges_for_session missing required key stats")},
    };
    for (const auto& c : cases) EXPECT_EQ(call("evaluate_badges_for_session", c.args), c.expected) << c.args;

    std::string extra = kFigures;
    extra.insert(1, R"("offenseCount":4,)");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(call("evaluate_badges_for_session", stats_arg(extra)).ok) << "unknown members are ignored";
    ::testing::internal::GetCapturedStdout();
}

TEST_F(BadgeCommands, StreakAndStatisticReads) {
    clock.set(std::chrono::milliseconds(1234));
    EXPECT_EQ(call("get_streaks"), ok("[]"));
    EXPECT_EQ(without_uuids(call("get_streak", R"({"streakType":"monthly"})").text),
              R"({"id":"<uuid>","streakType":"monthly","currentCount":0,"longestCount":0,"lastActivityDate":null,)"
              R"("startedAt":null,"updatedAt":1234})");
    EXPECT_EQ(call("check_streak_at_risk"), ok("false")) << "an empty daily row is not at risk";
    EXPECT_EQ(without_uuids(call("get_streaks").text),
              R"([{"id":"<uuid>","streakType":"monthly","currentCount":0,"longestCount":0,"lastActivityDate":null,)"
              R"("startedAt":null,"updatedAt":1234},{"id":"<uuid>","streakType":"daily","currentCount":0,)"
              R"("longestCount":0,"lastActivityDate":null,"startedAt":null,"updatedAt":1234}])");

    EXPECT_EQ(call("get_stat", R"({"key":"never_written"})"), ok("0"));
    EXPECT_EQ(call("record_badge_share"), ok("1"));
    EXPECT_EQ(call("record_badge_share"), ok("2"));
    EXPECT_EQ(call("get_stat", R"({"key":"total_shares"})"), ok("2"));
}

TEST_F(BadgeCommands, RecentBadgesAndTableCreation) {
    EXPECT_EQ(call("init_badges"), ok("null"));
    EXPECT_EQ(call("init_badges"), ok("null"));
    for (std::uint64_t t = 1; t <= 5; ++t) {
        ASSERT_TRUE(save_user_badge(db(), UserBadge{"id-" + std::to_string(t), "badge_" + std::to_string(t), t, {}, {}}));
    }
    EXPECT_EQ(call("get_recent_unlocked_badges", R"({"limit":3})"),
              ok(R"([{"id":"id-5","badgeId":"badge_5","unlockedAt":5,"sessionId":null,"metadata":null},)"
                 R"({"id":"id-4","badgeId":"badge_4","unlockedAt":4,"sessionId":null,"metadata":null},)"
                 R"({"id":"id-3","badgeId":"badge_3","unlockedAt":3,"sessionId":null,"metadata":null}])"));
    EXPECT_EQ(call("get_recent_unlocked_badges", R"({"limit":"3"})"),
              err("invalid args `limit` for command `get_recent_unlocked_badges`: invalid type: string \"3\", "
                  "expected i32"));

    ASSERT_TRUE(db().execute_batch("DROP TABLE lifetime_stats; PRAGMA query_only = 1;"));
    EXPECT_EQ(call("init_badges"), err("Failed to create badge tables: attempt to write a readonly database"));
    EXPECT_EQ(call("get_stat", R"({"key":"total_shares"})"), err("no such table: lifetime_stats"))
        << "store errors pass unchanged";
}

TEST_F(BadgeCommands, APoisonedLockHasTheBadgeText) {
    poison();
    const struct {
        const char* command;
        const char* args;
    } calls[] = {
        {"init_badges", "{}"},
        {"get_badges", "{}"},
        {"get_recent_unlocked_badges", R"({"limit":3})"},
        {"get_badge_count", "{}"},
        {"check_badge_unlocked", R"({"badgeId":"first_blood"})"},
        {"get_streaks", "{}"},
        {"get_streak", R"({"streakType":"daily"})"},
        {"check_streak_at_risk", "{}"},
        {"get_stat", R"({"key":"total_shares"})"},
    };
    for (const auto& c : calls) EXPECT_EQ(call(c.command, c.args), err("Failed to acquire database lock")) << c.command;
    EXPECT_EQ(call("evaluate_badges_for_session", stats_arg(kFigures)), err("Failed to acquire database lock"));
    EXPECT_EQ(call("record_badge_share"), err("poisoned lock: another task failed inside"));
}

}  // namespace
}  // namespace tarnwell::testing
