// Opening and migrating the database file: a new folder, a second start, files left by
// earlier versions, every failure text, and the referential rules of the schema.
#include "database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> strings(sql::Connection& db, const std::string& query) {
    auto rows = db.query_all(query, {}, [](sql::Row& r) { return r.text(0); });
    EXPECT_TRUE(rows) << rows.error();
    return rows ? *rows : std::vector<std::string>{};
}

std::vector<std::int64_t> versions(sql::Connection& db) {
    auto rows = db.query_all("SELECT version FROM schema_version ORDER BY version", {},
                             [](sql::Row& r) { return r.i64(0); });
    EXPECT_TRUE(rows) << rows.error();
    return rows ? *rows : std::vector<std::int64_t>{};
}

// Everything the file's schema declares, to compare a file before and after a start.
std::vector<std::string> schema(sql::Connection& db) {
    return strings(db, "SELECT type || ' ' || name || ': ' || COALESCE(sql, '') FROM sqlite_master ORDER BY name");
}

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) /
               ("tarnwell_db_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root);
        folder = root / "share" / "com.orlenvaux.tarnwell";
    }
    void TearDown() override { fs::remove_all(root); }

    DataDirResolver resolver() const {
        return [dir = folder]() -> Result<fs::path> { return dir; };
    }

    // Starts the database as the set-up hook does, returning what it printed and the
    // connection or the error text.
    std::pair<std::string, Result<sql::Connection>> start() {
        ::testing::internal::CaptureStdout();
        auto db = init_database(resolver());
        return {::testing::internal::GetCapturedStdout(), std::move(db)};
    }

    // A migrated file, then changed by a script to look like an older or odd one.
    void make_file(const std::string& script) {
        auto [out, db] = start();
        ASSERT_TRUE(db) << db.error();
        ASSERT_TRUE(db->execute_batch(script)) << db->last_error();
    }

    fs::path root;
    fs::path folder;
};

constexpr char MIGRATION_LINE[] = "[Database] Migration v1 completed successfully\n";

TEST_F(DatabaseTest, NewFolderGetsTheFileAndTheWholeSchema) {
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(out, MIGRATION_LINE);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_regular_file(folder / "tarnwell.db"));
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});

    EXPECT_EQ(strings(*db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY rowid"),
              (std::vector<std::string>{"schema_version", "calibrations", "sessions", "reflections",
                                        "parking_lot_items", "recovery_data", "user_data", "telemetry_events",
                                        "session_telemetry_stats"}));
    EXPECT_EQ(strings(*db, "SELECT name || ' ON ' || tbl_name FROM sqlite_master WHERE type = 'index' "
                           "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
              (std::vector<std::string>{"idx_calibrations_date ON calibrations",
                                        "idx_sessions_started_at ON sessions",
                                        "idx_parking_lot_items_status ON parking_lot_items",
                                        "idx_telemetry_events_session ON telemetry_events",
                                        "idx_telemetry_events_timestamp ON telemetry_events",
                                        "idx_telemetry_events_type ON telemetry_events"}));
    EXPECT_EQ(*db->query_one("PRAGMA foreign_keys", {}, [](sql::Row& r) { return r.i64(0); }), 1);
}

// The column lists the stores are written against, with each column's declared type,
// NOT NULL flag, default and primary-key position.
TEST_F(DatabaseTest, TablesHaveTheColumnsTheStoresUse) {
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    const struct {
        const char* table;
        const char* columns;
    } tables[] = {
        {"calibrations",
         "id INTEGER pk1|date TEXT nn|calibration_score REAL nn|sleep_hours REAL nn|sleep_quality INTEGER nn|"
         "emotional_residue INTEGER nn|emotional_state TEXT nn|distractions TEXT nn ='[]'|timestamp INTEGER nn|"},
        {"sessions",
         "id TEXT pk1|started_at TEXT nn|ended_at TEXT|planned_duration_minutes INTEGER nn|"
         "actual_duration_minutes INTEGER|mode TEXT nn|intention TEXT|victory_level TEXT|flow_efficiency REAL|"
         "longest_streak_minutes INTEGER =0|distraction_attempts INTEGER =0|interventions_used INTEGER =0|"
         "end_reason TEXT|end_sub_reason TEXT|timeline_blocks TEXT ='[]'|distraction_events TEXT ='[]'|"
         "intervention_events TEXT ='[]'|whitelisted_apps TEXT ='[]'|whitelisted_tabs TEXT ='[]'|"},
        {"reflections",
         "id INTEGER pk1|session_id TEXT|what_went_well TEXT nn|friction_notes TEXT|closing_energy INTEGER nn|"
         "skipped INTEGER =0|"},
        {"parking_lot_items",
         "id TEXT pk1|text TEXT nn|timestamp INTEGER nn|status TEXT nn ='OPEN'|item_status TEXT|category TEXT|"
         "tags TEXT ='[]'|action TEXT|session_id TEXT|resolved_at TEXT|"},
        {"recovery_data",
         "id INTEGER pk1|session_id TEXT nn|started_at TEXT nn|planned_duration_minutes INTEGER nn|mode TEXT nn|"
         "intention TEXT|elapsed_seconds INTEGER nn|bandwidth_at_pause REAL|whitelisted_apps TEXT ='[]'|"
         "whitelisted_tabs TEXT ='[]'|"},
        {"user_data", "id INTEGER pk1|email TEXT|first_name TEXT|operator_name TEXT|default_mode TEXT ='Flow'|"},
        {"telemetry_events",
         "id TEXT pk1|session_id TEXT nn|event_type TEXT nn|timestamp INTEGER nn|app_name TEXT|bundle_id TEXT|"
         "window_title TEXT|browser TEXT|tab_url TEXT|tab_title TEXT|domain TEXT|metadata TEXT|"
         "created_at TEXT =CURRENT_TIMESTAMP|"},
        {"session_telemetry_stats",
         "session_id TEXT pk1|app_switches INTEGER =0|non_whitelisted_switches INTEGER =0|tab_switches INTEGER =0|"
         "non_whitelisted_domains INTEGER =0|time_in_whitelisted INTEGER =0|time_in_non_whitelisted INTEGER =0|"
         "app_usage TEXT ='{}'|domain_visits TEXT ='{}'|updated_at TEXT =CURRENT_TIMESTAMP|"},
        {"schema_version", "version INTEGER pk1|"},
    };
    for (const auto& t : tables) {
        auto described = db->query_all(
            "SELECT name || ' ' || type || CASE WHEN \"notnull\" THEN ' nn' ELSE '' END || "
            "COALESCE(' =' || dflt_value, '') || CASE WHEN pk > 0 THEN ' pk' || pk ELSE '' END || '|' "
            "FROM pragma_table_info(?1) ORDER BY cid",
            {t.table}, [](sql::Row& r) { return r.text(0); });
        ASSERT_TRUE(described) << described.error();
        std::string all;
        for (const auto& c : *described) all += c;
        EXPECT_EQ(all, t.columns) << t.table;
    }
}

TEST_F(DatabaseTest, ConstraintsOfTheSingleRowAndKeyedTablesHold) {
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(db->execute("INSERT INTO user_data (id) VALUES (2)").error(), "CHECK constraint failed: id = 1");
    EXPECT_EQ(db->execute("INSERT INTO recovery_data (id, session_id, started_at, planned_duration_minutes, mode, "
                          "elapsed_seconds) VALUES (2, 's', 't', 25, 'Zen', 0)")
                  .error(),
              "CHECK constraint failed: id = 1");
    const char* calibration =
        "INSERT INTO calibrations (date, calibration_score, sleep_hours, sleep_quality, emotional_residue, "
        "emotional_state, timestamp) VALUES ('2026-03-01', 80, 7.5, 4, 2, 'calm', 1)";
    ASSERT_TRUE(db->execute(calibration));
    EXPECT_EQ(db->execute(calibration).error(), "UNIQUE constraint failed: calibrations.date");
    // The recovery row's session is not a foreign key: a snapshot of an unsaved session is fine.
    EXPECT_TRUE(db->execute("INSERT INTO recovery_data (id, session_id, started_at, planned_duration_minutes, mode, "
                            "elapsed_seconds) VALUES (1, 'not-saved', 't', 25, 'Zen', 0)"));
}

TEST_F(DatabaseTest, SecondStartPrintsNothingAndChangesNothing) {
    make_file("INSERT INTO sessions (id, started_at, planned_duration_minutes, mode) VALUES ('s1', 't', 25, 'Zen');");
    std::vector<std::string> before;
    {
        auto db = sql::Connection::open(folder / "tarnwell.db");
        before = schema(*db);
    }
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(out, "");
    EXPECT_EQ(schema(*db), before);
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});
    EXPECT_EQ(strings(*db, "SELECT id FROM sessions"), std::vector<std::string>{"s1"});
}

// ---- who may read the data

// The umask most accounts have, which alone would make both readable by everyone.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

fs::perms mode_of(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

TEST_F(DatabaseTest, NewFolderAndFileAreForTheUserAlone) {
    ScopedUmask umask(022);
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(mode_of(folder), fs::perms::owner_all);
    EXPECT_EQ(mode_of(folder / "tarnwell.db"), fs::perms::owner_read | fs::perms::owner_write);
    // A kept journal shows the mode SQLite gives the files beside the database.
    ASSERT_TRUE(db->execute_batch("PRAGMA journal_mode = PERSIST; CREATE TABLE probe (x);")) << db->last_error();
    EXPECT_EQ(mode_of(folder / "tarnwell.db-journal"), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DatabaseTest, ModesTheUserSetAreKept) {
    ScopedUmask umask(022);
    struct Case {
        const char* what;
        fs::perms folder_mode;
        std::optional<fs::perms> file_mode;  // none: no file yet
        fs::perms expected_file_mode;
    } cases[] = {
        {"an open folder without a file", fs::perms(0755), std::nullopt, fs::perms(0600)},
        {"a shared folder and file", fs::perms(0750), fs::perms(0640), fs::perms(0640)},
        {"an open folder and file", fs::perms(0755), fs::perms(0644), fs::perms(0644)},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::permissions(folder, c.folder_mode);
        if (c.file_mode) {
            std::ofstream(folder / "tarnwell.db").flush();
            fs::permissions(folder / "tarnwell.db", *c.file_mode);
        }
        auto [out, db] = start();
        ASSERT_TRUE(db) << c.what << ": " << db.error();
        EXPECT_EQ(mode_of(folder), c.folder_mode) << c.what;
        EXPECT_EQ(mode_of(folder / "tarnwell.db"), c.expected_file_mode) << c.what;
    }
}

TEST_F(DatabaseTest, VersionOneFileGetsTheMissingRecoveryColumn) {
    make_file(
        "DROP TABLE telemetry_events; DROP TABLE session_telemetry_stats;"
        "ALTER TABLE recovery_data DROP COLUMN whitelisted_tabs;"
        "INSERT INTO recovery_data (id, session_id, started_at, planned_duration_minutes, mode, elapsed_seconds, "
        "whitelisted_apps) VALUES (1, 's', 't', 25, 'Zen', 60, '[\"code\"]');"
        "UPDATE schema_version SET version = 1;");
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(out, "");
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});
    EXPECT_EQ(strings(*db, "SELECT whitelisted_apps || ' ' || whitelisted_tabs FROM recovery_data"),
              std::vector<std::string>{"[\"code\"] []"});
    EXPECT_EQ(strings(*db, "SELECT dflt_value FROM pragma_table_info('recovery_data') WHERE name = 'whitelisted_tabs'"),
              std::vector<std::string>{"'[]'"});
    EXPECT_EQ(strings(*db, "SELECT name FROM sqlite_master WHERE name LIKE '%telemetry%' AND type = 'table' "
                           "ORDER BY name"),
              (std::vector<std::string>{"session_telemetry_stats", "telemetry_events"}));
}

TEST_F(DatabaseTest, VersionOneFileWithoutEitherListColumnGetsBoth) {
    make_file(
        "ALTER TABLE recovery_data DROP COLUMN whitelisted_tabs;"
        "ALTER TABLE recovery_data DROP COLUMN whitelisted_apps;"
        "UPDATE schema_version SET version = 1;");
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(strings(*db, "SELECT name FROM pragma_table_info('recovery_data') WHERE name LIKE 'whitelisted_%' "
                           "ORDER BY cid"),
              (std::vector<std::string>{"whitelisted_apps", "whitelisted_tabs"}));
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});
}

TEST_F(DatabaseTest, VersionTwoFileWithoutTelemetryTablesGetsThem) {
    make_file("DROP TABLE telemetry_events; DROP TABLE session_telemetry_stats;");
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(out, "");
    EXPECT_EQ(strings(*db, "SELECT name FROM sqlite_master WHERE tbl_name = 'telemetry_events' ORDER BY rowid"),
              (std::vector<std::string>{"telemetry_events", "sqlite_autoindex_telemetry_events_1",
                                        "idx_telemetry_events_session", "idx_telemetry_events_timestamp",
                                        "idx_telemetry_events_type"}));
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});
}

TEST_F(DatabaseTest, VersionTableHoldingOneAndTwoRunsOnlyTheTelemetryScript) {
    make_file("INSERT INTO schema_version (version) VALUES (1); DROP TABLE session_telemetry_stats;");
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(out, "");
    EXPECT_EQ(versions(*db), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(strings(*db, "SELECT name FROM sqlite_master WHERE name = 'session_telemetry_stats'"),
              std::vector<std::string>{"session_telemetry_stats"});
}

TEST_F(DatabaseTest, UnreadableVersionCountsAsZero) {
    // A version table written by another tool whose maximum is not an integer: the read
    // fails, the file is treated as version 0 and migration 1 reruns harmlessly.
    make_file("DROP TABLE schema_version; CREATE TABLE schema_version (version TEXT);"
              "INSERT INTO schema_version VALUES ('two');");
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(out, MIGRATION_LINE);
    EXPECT_EQ(strings(*db, "SELECT CAST(version AS TEXT) FROM schema_version"),
              (std::vector<std::string>{"2", "2"}));
}

TEST_F(DatabaseTest, DeletingASessionTakesItsRowsAlongAndUnlinksParkedThoughts) {
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    ASSERT_TRUE(db->execute_batch(
        "INSERT INTO sessions (id, started_at, planned_duration_minutes, mode) VALUES ('s1', 't', 25, 'Zen');"
        "INSERT INTO sessions (id, started_at, planned_duration_minutes, mode) VALUES ('s2', 't', 25, 'Zen');"
        "INSERT INTO reflections (session_id, what_went_well, closing_energy) VALUES ('s1', 'w', 3);"
        "INSERT INTO reflections (session_id, what_went_well, closing_energy) VALUES ('s2', 'w', 3);"
        "INSERT INTO telemetry_events (id, session_id, event_type, timestamp) VALUES ('e1', 's1', 'app_switch', 1);"
        "INSERT INTO session_telemetry_stats (session_id) VALUES ('s1');"
        "INSERT INTO parking_lot_items (id, text, timestamp, session_id) VALUES ('p1', 'idea', 1, 's1');"))
        << db->last_error();

    EXPECT_EQ(*db->execute("DELETE FROM sessions WHERE id = ?1", {"s1"}), 1);
    auto count = [&](const char* table) {
        return *db->query_one(std::string("SELECT COUNT(*) FROM ") + table, {}, [](sql::Row& r) { return r.i64(0); });
    };
    EXPECT_EQ(count("reflections"), 1);  // only s2's
    EXPECT_EQ(count("telemetry_events"), 0);
    EXPECT_EQ(count("session_telemetry_stats"), 0);
    EXPECT_EQ(count("parking_lot_items"), 1);
    EXPECT_EQ(strings(*db, "SELECT COALESCE(session_id, 'null') FROM parking_lot_items"),
              std::vector<std::string>{"null"});
}

TEST_F(DatabaseTest, RowsOfAMissingSessionAreRefused) {
    auto [out, db] = start();
    ASSERT_TRUE(db) << db.error();
    const char* inserts[] = {
        "INSERT INTO reflections (session_id, what_went_well, closing_energy) VALUES ('none', 'w', 3)",
        "INSERT INTO telemetry_events (id, session_id, event_type, timestamp) VALUES ('e', 'none', 'x', 1)",
        "INSERT INTO session_telemetry_stats (session_id) VALUES ('none')",
        "INSERT INTO parking_lot_items (id, text, timestamp, session_id) VALUES ('p', 'idea', 1, 'none')",
    };
    for (const char* insert : inserts) EXPECT_EQ(db->execute(insert).error(), "FOREIGN KEY constraint failed") << insert;
}

// ---- failures

TEST_F(DatabaseTest, UnresolvableFolder) {
    auto db = init_database([]() -> Result<fs::path> { return fail("unknown path"); });
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error(), "Failed to get app data directory: unknown path");
}

TEST_F(DatabaseTest, FolderThatCannotBeCreated) {
    std::ofstream(root / "share") << "a plain file where a folder should be";
    auto [out, db] = start();
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error(), "Failed to create app data directory: Not a directory");
}

TEST_F(DatabaseTest, PlainFileWhereTheFolderShouldBe) {
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    auto [out, db] = start();
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error(), "Failed to open database: unable to open database file");
    EXPECT_TRUE(fs::is_regular_file(folder));  // left as it was
}

TEST_F(DatabaseTest, FolderWhereTheFileShouldBe) {
    fs::create_directories(folder / "tarnwell.db");
    auto [out, db] = start();
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error(), "Failed to open database: unable to open database file");
}

TEST_F(DatabaseTest, FileThatIsNotADatabase) {
    fs::create_directories(folder);
    std::ofstream(folder / "tarnwell.db") << std::string(4096, 'x');
    auto [out, db] = start();
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error(), "Failed to create schema_version table: file is not a database");
    EXPECT_EQ(out, "");
}

TEST_F(DatabaseTest, EachMigrationStepNamesItsFailure) {
    const struct {
        const char* name;
        const char* setup;  // run on an empty file before the start
        const char* error;
    } cases[] = {
        {"a table of migration 1 that lacks an indexed column",
         "CREATE TABLE calibrations (id INTEGER PRIMARY KEY);", "Migration v1 failed: no such column: date"},
        {"a telemetry table that lacks an indexed column",
         "CREATE TABLE telemetry_events (id TEXT PRIMARY KEY, session_id TEXT, timestamp INTEGER);",
         "no such column: event_type"},
        {"a recovery view at version 1",
         "CREATE TABLE schema_version (version INTEGER PRIMARY KEY); INSERT INTO schema_version VALUES (1);"
         "CREATE VIEW recovery_data AS SELECT 1 AS id;",
         "Failed to add whitelisted_apps column: Cannot add a column to a view"},
        {"a recovery view that has only the first list column",
         "CREATE TABLE schema_version (version INTEGER PRIMARY KEY); INSERT INTO schema_version VALUES (1);"
         "CREATE VIEW recovery_data AS SELECT 1 AS id, '[]' AS whitelisted_apps;",
         "Failed to add whitelisted_tabs column: Cannot add a column to a view"},
        {"a version view",
         "CREATE VIEW schema_version AS SELECT 1 AS version;"
         "CREATE TABLE recovery_data (whitelisted_apps, whitelisted_tabs);",
         "Failed to update schema version: cannot modify schema_version because it is a view"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            auto db = sql::Connection::open(folder / "tarnwell.db");
            ASSERT_TRUE(db->execute_batch(c.setup)) << c.name << ": " << db->last_error();
        }
        auto [out, db] = start();
        ASSERT_FALSE(db) << c.name;
        EXPECT_EQ(db.error(), c.error) << c.name;
    }
}

TEST_F(DatabaseTest, TelemetryFailureComesBeforeMigrationTwo) {
    fs::create_directories(folder);
    {
        auto db = sql::Connection::open(folder / "tarnwell.db");
        ASSERT_TRUE(db->execute_batch("CREATE TABLE telemetry_events (id TEXT PRIMARY KEY, session_id TEXT, timestamp INTEGER);"));
    }
    auto [out, failed] = start();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "no such column: event_type");
    EXPECT_EQ(out, MIGRATION_LINE);
    auto db = sql::Connection::open(folder / "tarnwell.db");
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{1});
}

TEST_F(DatabaseTest, FailedMigrationOneKeepsVersionZeroAndCompletesOnceRepaired) {
    fs::create_directories(folder);
    {
        auto db = sql::Connection::open(folder / "tarnwell.db");
        ASSERT_TRUE(db->execute_batch("CREATE VIEW parking_lot_items AS SELECT 1 AS status;"));
    }
    auto [out, failed] = start();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "Migration v1 failed: views may not be indexed");
    {
        auto db = sql::Connection::open(folder / "tarnwell.db");
        // What ran before the failure stays; the version row was never written.
        EXPECT_EQ(strings(*db, "SELECT name FROM sqlite_master WHERE name = 'sessions'"),
                  std::vector<std::string>{"sessions"});
        EXPECT_TRUE(versions(*db).empty());
        ASSERT_TRUE(db->execute_batch("DROP VIEW parking_lot_items;"));
    }
    auto [again, db] = start();
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(again, MIGRATION_LINE);
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});
}

TEST(MigrateDatabase, GivesAnInMemoryConnectionTheFullSchema) {
    auto db = sql::Connection::open(":memory:");
    ASSERT_TRUE(db);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(migrate_database(*db));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), MIGRATION_LINE);
    EXPECT_EQ(versions(*db), std::vector<std::int64_t>{2});
}

}  // namespace
}  // namespace tarnwell
