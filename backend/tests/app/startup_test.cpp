// Start-up as the user meets it: what the first and a later start print, a badge table
// that an older build left behind (a warning, not a failure), and a database that cannot
// be opened, which ends the process with 101 and the reason on standard error.
#include "app/setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../commands/fakes.h"

namespace tarnwell::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kMigrated[] = "[Database] Migration v1 completed successfully\n";
constexpr char kReady[] = "Tarnwell initialized successfully\n";

struct Output {
    std::string out;
    std::string err;
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("tarnwell_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) /
                 "com.orlenvaux.tarnwell";
        fs::remove_all(folder.parent_path());
    }
    void TearDown() override { fs::remove_all(folder.parent_path()); }

    DataDirResolver resolver() const {
        return [dir = folder]() -> Result<fs::path> { return dir; };
    }

    // One run of the set-up hook on a fresh application; the test fails if it reports an error.
    Output start(FakeApp& app) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        Status ready = app::setup_app(app, resolver());
        Output printed{::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
        EXPECT_TRUE(ready.ok()) << ready.error();
        return printed;
    }

    std::vector<std::string> tables(FakeApp& app) {
        auto db = app.state().get<DatabaseState>()->lock();
        auto names = db->query_all("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", {},
                                   [](sql::Row& r) { return r.text(0); });
        EXPECT_TRUE(names) << names.error();
        return names ? *names : std::vector<std::string>{};
    }

    fs::path folder;
};

TEST_F(Startup, FirstStartMigratesAndCreatesTheBadgeTablesLaterStartsOnlyReport) {
    FakeApp first;
    const Output once = start(first);
    EXPECT_EQ(once.out, std::string(kMigrated) + kReady);
    EXPECT_EQ(once.err, "");
    const std::vector<std::string> created = tables(first);
    for (const char* table : {"user_badges", "streaks", "badge_progress", "lifetime_stats", "sessions"}) {
        EXPECT_NE(std::find(created.begin(), created.end(), table), created.end()) << table;
    }
    for (const char* table : {"presets", "cached_apps"}) {
        EXPECT_EQ(std::find(created.begin(), created.end(), table), created.end()) << table << " is the page's to ask for";
    }

    FakeApp second;
    const Output again = start(second);
    EXPECT_EQ(again.out, kReady);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(tables(second), created);
}

TEST_F(Startup, BadgeTableLeftByAnOlderBuildOnlyWarns) {
    fs::create_directories(folder);
    {
        auto db = sql::Connection::open(folder / DATABASE_FILE_NAME);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute_batch("CREATE TABLE streaks (id TEXT PRIMARY KEY)"));
    }
    FakeApp app;
    const Output printed = start(app);
    EXPECT_EQ(printed.err,
              "Warning: Failed to initialize badge tables: Failed to create badge tables: no such column: streak_type\n");
    EXPECT_EQ(printed.out, std::string(kMigrated) + kReady);
    EXPECT_NE(app.state().get<DatabaseState>(), nullptr);
    EXPECT_FALSE(app.state().get<DatabaseState>()->is_poisoned());
}

TEST_F(Startup, UnusableDatabaseEndsTheProcessWithTheQuotedReason) {
    fs::create_directories(folder / DATABASE_FILE_NAME);  // a folder where the file should be
    FakeApp app;
    EXPECT_EXIT(app::setup_app(app, resolver()), ::testing::ExitedWithCode(101),
                "Failed to initialize database: \"Failed to open database: unable to open database file\"");
}

}  // namespace
}  // namespace tarnwell::testing
