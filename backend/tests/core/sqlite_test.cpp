// The SQLite layer: typed binds and strict reads, the texts of every failure it reports,
// batches that stop at their first failure, and the settings of an opened connection.
#include "core/sqlite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace tarnwell::sql {
namespace {

// The error text of a result, or a marker when it unexpectedly succeeded.
template <typename R>
std::string err(const R& r) {
    return r.ok() ? "(succeeded)" : r.error();
}

Connection open_memory() {
    auto db = Connection::open(":memory:");
    EXPECT_TRUE(db.ok()) << db.error();
    return std::move(db).value();
}

// One row holding a value of each storage class, with named columns.
class SqliteRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.execute_batch("CREATE TABLE v (n, i, r, t, b, big, neg);"
                                     "INSERT INTO v VALUES (NULL, 42, 2.5, 'hello', x'00ff', 3000000000, -7);"));
    }

    template <typename T>
    Result<T> read(int index) {
        auto r = db.query_one("SELECT n, i, r, t, b, big, neg FROM v", {},
                              [&](Row& row) { return row.get<T>(index); });
        if (!r) return fail(r.error());
        return std::move(r).value();
    }

    Connection db = open_memory();
};

TEST_F(SqliteRowTest, ReadsEachTypeItAccepts) {
    EXPECT_EQ(*read<std::int64_t>(1), 42);
    EXPECT_EQ(*read<std::int32_t>(1), 42);
    EXPECT_EQ(*read<std::uint64_t>(1), 42u);
    EXPECT_EQ(*read<std::int64_t>(5), 3000000000);
    EXPECT_EQ(*read<std::int64_t>(6), -7);
    EXPECT_DOUBLE_EQ(*read<double>(2), 2.5);
    EXPECT_DOUBLE_EQ(*read<double>(1), 42.0);  // an INTEGER read as REAL converts
    EXPECT_EQ(*read<std::string>(3), "hello");
    EXPECT_TRUE(*read<bool>(1));
    EXPECT_EQ(*read<std::optional<std::string>>(0), std::nullopt);
    EXPECT_EQ(*read<std::optional<std::int64_t>>(0), std::nullopt);
    EXPECT_EQ(*read<std::optional<double>>(0), std::nullopt);
    EXPECT_EQ(*read<std::optional<std::int32_t>>(1), 42);
    EXPECT_EQ(*read<std::optional<std::string>>(3), "hello");
}

TEST_F(SqliteRowTest, RefusesEveryConversionWithTheColumnTypeText) {
    // Columns: 0 n NULL, 1 i INTEGER, 2 r REAL, 3 t TEXT, 4 b BLOB.
    const struct {
        std::string error;
        const char* expected;
    } cases[] = {
        {err(read<std::int64_t>(3)), "Invalid column type Text at index: 3, name: t"},
        {err(read<std::int64_t>(2)), "Invalid column type Real at index: 2, name: r"},
        {err(read<std::int64_t>(0)), "Invalid column type Null at index: 0, name: n"},
        {err(read<std::int32_t>(4)), "Invalid column type Blob at index: 4, name: b"},
        {err(read<std::uint64_t>(2)), "Invalid column type Real at index: 2, name: r"},
        {err(read<double>(3)), "Invalid column type Text at index: 3, name: t"},
        {err(read<double>(0)), "Invalid column type Null at index: 0, name: n"},
        {err(read<std::string>(1)), "Invalid column type Integer at index: 1, name: i"},
        {err(read<std::string>(0)), "Invalid column type Null at index: 0, name: n"},
        {err(read<std::string>(4)), "Invalid column type Blob at index: 4, name: b"},
        {err(read<bool>(3)), "Invalid column type Text at index: 3, name: t"},
        // An optional read accepts NULL but nothing else of the wrong type.
        {err(read<std::optional<std::int64_t>>(3)), "Invalid column type Text at index: 3, name: t"},
        {err(read<std::optional<std::string>>(2)), "Invalid column type Real at index: 2, name: r"},
        {err(read<std::int64_t>(7)), "Invalid column index: 7"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error, c.expected);
}

TEST_F(SqliteRowTest, RefusesIntegersOutsideTheTargetRange) {
    EXPECT_EQ(err(read<std::int32_t>(5)), "Integer 3000000000 out of range at index 5");
    EXPECT_EQ(err(read<std::uint64_t>(6)), "Integer -7 out of range at index 6");
    EXPECT_EQ(err(read<std::optional<std::int32_t>>(5)), "Integer 3000000000 out of range at index 5");
}

TEST_F(SqliteRowTest, ColumnNameIsTheAliasOfTheSelect) {
    auto r = db.query_one("SELECT t AS label FROM v", {}, [](Row& row) { return row.i64(0); });
    EXPECT_EQ(err(r), "Invalid column type Text at index: 0, name: label");
}

TEST_F(SqliteRowTest, MapperReportsTheFirstFailedReadInsteadOfTheRecord) {
    struct Rec {
        std::string t;
        std::int64_t n;
        double r;
    };
    auto r = db.query_one("SELECT t, n, t FROM v", {}, [](Row& row) { return Rec{row.text(0), row.i64(1), row.f64(2)}; });
    EXPECT_EQ(err(r), "Invalid column type Null at index: 1, name: n");

    auto own = db.query_one("SELECT t FROM v", {}, [](Row& row) -> Result<int> {
        if (row.text(0) != "json") return fail("not json");
        return 1;
    });
    EXPECT_EQ(err(own), "not json");

    // A mapper's own rejection keeps its place in read order.
    auto rejected = db.query_one("SELECT t, n FROM v", {}, [](Row& row) {
        if (row.text(0) != "json") row.reject("not json");
        return row.i64(1);
    });
    EXPECT_EQ(err(rejected), "not json");
}

TEST(Sqlite, BindsEveryParameterTypeAndReadsItBack) {
    Connection db = open_memory();
    ASSERT_TRUE(db.execute_batch("CREATE TABLE p (a, b, c, d, e, f, g, h, i)"));
    const std::optional<std::string> no_text;
    const std::optional<double> some_real = 0.25;
    auto changed = db.execute("INSERT INTO p VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                              {"text", no_text, std::int64_t{-5'000'000'000}, std::int32_t{-3}, 1.5, some_real, true,
                               nullptr, std::uint64_t{7}});
    ASSERT_TRUE(changed) << changed.error();
    EXPECT_EQ(*changed, 1);

    auto types = db.query_one("SELECT typeof(a), typeof(b), typeof(c), typeof(d), typeof(e), typeof(f), typeof(g), "
                              "typeof(h), typeof(i) FROM p",
                              {}, [](Row& r) {
                                  std::string all;
                                  for (int i = 0; i < r.column_count(); ++i) all += r.text(i) + " ";
                                  return all;
                              });
    EXPECT_EQ(*types, "text null integer integer real real integer null integer ");

    auto values = db.query_one("SELECT a, c, d, e, f, g, i FROM p", {}, [](Row& r) {
        return r.text(0) + "|" + std::to_string(r.i64(1)) + "|" + std::to_string(r.i32(2)) + "|" +
               std::to_string(r.f64(3)) + "|" + std::to_string(r.f64(4)) + "|" + std::to_string(r.flag(5)) + "|" +
               std::to_string(r.u64(6));
    });
    EXPECT_EQ(*values, "text|-5000000000|-3|1.500000|0.250000|1|7");
}

TEST(Sqlite, KeepsTextWithEmbeddedZeroBytesWhole) {
    Connection db = open_memory();
    const std::string with_zero("a\0b", 3);
    auto back = db.query_one("SELECT ?1", {with_zero}, [](Row& r) { return r.text(0); });
    EXPECT_EQ(*back, with_zero);
}

TEST(Sqlite, RefusesAnUnsignedValueSqliteCannotHold) {
    Connection db = open_memory();
    auto r = db.execute("SELECT ?1", {std::numeric_limits<std::uint64_t>::max()});
    EXPECT_EQ(err(r), "Integer 18446744073709551615 out of range at index 1");
}

TEST(Sqlite, RefusesAParameterCountThatDoesNotMatch) {
    Connection db = open_memory();
    EXPECT_EQ(err(db.execute("SELECT ?1, ?2", {1})), "Wrong number of parameters: got 1, expected 2");
    EXPECT_EQ(err(db.execute("SELECT 1", {1})), "Wrong number of parameters: got 1, expected 0");
}

TEST(Sqlite, QueryHelpersDistinguishNoRowFromFailure) {
    Connection db = open_memory();
    ASSERT_TRUE(db.execute_batch("CREATE TABLE k (id INTEGER); INSERT INTO k VALUES (1), (2), (3);"));
    auto id = [](Row& r) { return r.i64(0); };

    EXPECT_EQ(err(db.query_one("SELECT id FROM k WHERE id = ?1", {9}, id)), "Query returned no rows");
    auto none = db.query_optional("SELECT id FROM k WHERE id = ?1", {9}, id);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(**db.query_optional("SELECT id FROM k WHERE id = ?1", {2}, id), 2);

    auto all = db.query_all("SELECT id FROM k ORDER BY id", {}, id);
    EXPECT_EQ(*all, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_TRUE(db.query_all("SELECT id FROM k WHERE id > 5", {}, id)->empty());

    EXPECT_EQ(err(db.query_one("SELECT nope FROM k", {}, id)), "no such column: nope");
}

TEST(Sqlite, AListFailsWholeOnItsFirstBadRow) {
    Connection db = open_memory();
    ASSERT_TRUE(db.execute_batch("CREATE TABLE k (v); INSERT INTO k VALUES (1), ('two'), (NULL);"));
    auto all = db.query_all("SELECT v FROM k ORDER BY rowid", {}, [](Row& r) { return r.i64(0); });
    EXPECT_EQ(err(all), "Invalid column type Text at index: 0, name: v");
}

TEST(Sqlite, ExecuteReportsRowsChanged) {
    Connection db = open_memory();
    ASSERT_TRUE(db.execute_batch("CREATE TABLE k (v); INSERT INTO k VALUES (1), (2), (3);"));
    EXPECT_EQ(*db.execute("UPDATE k SET v = v + 1 WHERE v >= ?1", {2}), 2);
    EXPECT_EQ(db.changes(), 2);
    EXPECT_EQ(*db.execute("DELETE FROM k WHERE v = ?1", {100}), 0);
}

TEST(Sqlite, ReportsSqlitesOwnMessageForAForeignKeyFailure) {
    Connection db = open_memory();
    ASSERT_TRUE(db.execute_batch("PRAGMA foreign_keys = ON;"
                                 "CREATE TABLE parent (id TEXT PRIMARY KEY);"
                                 "CREATE TABLE child (parent_id TEXT REFERENCES parent(id));"));
    EXPECT_EQ(err(db.execute("INSERT INTO child VALUES (?1)", {"missing"})), "FOREIGN KEY constraint failed");
    EXPECT_EQ(db.last_error(), "FOREIGN KEY constraint failed");
}

TEST(Sqlite, BatchStopsAtItsFirstFailureAndKeepsWhatRan) {
    Connection db = open_memory();
    auto r = db.execute_batch("CREATE TABLE a (x);"
                              "INSERT INTO a VALUES (1);"
                              "INSERT INTO missing VALUES (2);"
                              "CREATE TABLE b (y);");
    EXPECT_EQ(err(r), "no such table: missing");
    EXPECT_EQ(*db.query_one("SELECT COUNT(*) FROM a", {}, [](Row& row) { return row.i64(0); }), 1);
    EXPECT_EQ(*db.query_one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'b'", {},
                            [](Row& row) { return row.i64(0); }),
              0);
}

TEST(Sqlite, BatchSkipsCommentsAndRunsStatementsThatReturnRows) {
    Connection db = open_memory();
    EXPECT_TRUE(db.execute_batch("-- leading\nPRAGMA foreign_keys;\nCREATE TABLE a (x); /* trailing */ "));
    EXPECT_TRUE(db.execute_batch(""));
    EXPECT_EQ(err(db.execute_batch("CREATE TABLE a (x);")), "table a already exists");
}

TEST(Sqlite, ExecuteTakesExactlyOneStatement) {
    Connection db = open_memory();
    EXPECT_EQ(err(db.execute("CREATE TABLE a (x); CREATE TABLE b (y);")), "Multiple statements provided");
    EXPECT_TRUE(db.execute("CREATE TABLE a (x); -- note"));
    EXPECT_EQ(err(db.execute("  ")), "Empty statement");
}

TEST(Sqlite, StatementStepsRowByRow) {
    Connection db = open_memory();
    ASSERT_TRUE(db.execute_batch("CREATE TABLE k (v); INSERT INTO k VALUES ('a'), ('b');"));
    auto stmt = db.prepare("SELECT v FROM k WHERE v <> ?1 ORDER BY v");
    ASSERT_TRUE(stmt);
    ASSERT_TRUE(stmt->bind({"z"}));
    std::string seen;
    while (true) {
        auto has_row = stmt->step();
        ASSERT_TRUE(has_row);
        if (!*has_row) break;
        seen += *stmt->row().get<std::string>(0);
    }
    EXPECT_EQ(seen, "ab");
}

class SqliteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ("sqlite_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SqliteFileTest, OpensWithTheBusyTimeoutAndCreatesTheFile) {
    auto db = Connection::open(dir / "x.db");
    ASSERT_TRUE(db) << db.error();
    EXPECT_EQ(*db->query_one("PRAGMA busy_timeout", {}, [](Row& r) { return r.i64(0); }), 5000);
    ASSERT_TRUE(db->execute_batch("CREATE TABLE t (x);"));
    EXPECT_TRUE(std::filesystem::exists(dir / "x.db"));
}

TEST_F(SqliteFileTest, AcceptsUriFileNames) {
    ASSERT_TRUE(Connection::open(dir / "x.db")->execute_batch("CREATE TABLE t (x);"));
    auto ro = Connection::open("file:" + (dir / "x.db").string() + "?mode=ro");
    ASSERT_TRUE(ro) << ro.error();
    EXPECT_EQ(err(ro->execute("INSERT INTO t VALUES (1)")), "attempt to write a readonly database");
}

TEST_F(SqliteFileTest, OpenFailureGivesSqlitesMessage) {
    auto db = Connection::open(dir / "no" / "such" / "folder" / "x.db");
    EXPECT_EQ(err(db), "unable to open database file");
}

TEST_F(SqliteFileTest, ASecondWriterWaitsThenReportsTheLock) {
    auto first = Connection::open(dir / "x.db");
    auto second = Connection::open(dir / "x.db");
    ASSERT_TRUE(first->execute_batch("CREATE TABLE t (x); BEGIN EXCLUSIVE;"));
    // Shorten the wait so the test does not sit through the full 5 s.
    ASSERT_TRUE(second->execute_batch("PRAGMA busy_timeout = 50;"));
    EXPECT_EQ(err(second->execute("INSERT INTO t VALUES (1)")), "database is locked");
    ASSERT_TRUE(first->execute_batch("COMMIT;"));
}

}  // namespace
}  // namespace tarnwell::sql
