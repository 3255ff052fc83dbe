// The daily calibration: the workday date (which changes at 05:00 local time), the
// calibration row keyed by it, and the three database commands around it.
#include "store_fixture.h"

#include "storage/calibration_store.h"

namespace tarnwell::testing {
namespace {

TEST(WorkdayDate, ChangesAtFiveInTheMorningLocalTime) {
    struct Case {
        const char* tz;
        std::int64_t utc;
        const char* expected;
        const char* why;
    } cases[] = {
        {"UTC0", utc_ms(2026, 6, 10, 4, 59, 59), "2026-06-09", "one second before 05:00 is still yesterday"},
        {"UTC0", utc_ms(2026, 6, 10, 5, 0, 0), "2026-06-10", "05:00 sharp starts the day"},
        {"UTC0", utc_ms(2026, 6, 10, 0, 0, 0), "2026-06-09", "midnight belongs to the day before"},
        {"UTC0", utc_ms(2026, 6, 10, 23, 59, 59), "2026-06-10", "late evening"},
        {"UTC0", utc_ms(2024, 3, 1, 3, 0, 0), "2024-02-29", "leap day"},
        {"UTC0", utc_ms(2025, 3, 1, 3, 0, 0), "2025-02-28", "no leap day"},
        {"UTC0", utc_ms(2025, 1, 1, 4, 0, 0), "2024-12-31", "new year"},
        // Local time, not UTC: 20:00Z on 31 December is 05:00 on 1 January in Tokyo.
        {"JST-9", utc_ms(2024, 12, 31, 20, 0, 0), "2025-01-01", "a zone ahead of UTC"},
        {"JST-9", utc_ms(2024, 12, 31, 19, 59, 59), "2024-12-31", "a zone ahead of UTC, before five"},
        {"EST5EDT,M3.2.0,M11.1.0", utc_ms(2025, 1, 1, 9, 30, 0), "2024-12-31", "04:30 EST on new year's day"},
        // Clocks change: "now minus five hours" would give the wrong day in both.
        {"EST5EDT,M3.2.0,M11.1.0", utc_ms(2024, 3, 10, 9, 30, 0), "2024-03-10", "05:30 EDT, the day clocks go forward"},
        {"EST5EDT,M3.2.0,M11.1.0", utc_ms(2024, 11, 3, 9, 30, 0), "2024-11-02", "04:30 EST, the day clocks go back"},
    };
    clock::FixedClock fixed(at_ms(0));
    for (const auto& c : cases) {
        set_time_zone(c.tz);
        fixed.set(at_ms(c.utc));
        EXPECT_EQ(storage::get_workday_date(), c.expected) << c.why;
    }
    set_time_zone("UTC0");
}

using Calibration = StoreTest;

std::string calibration(const std::string& date, std::int64_t timestamp = 1773400000000,
                        const std::string& distractions = R"(["phone","slack \"dm\""])") {
    return R"({"date":")" + date +
           R"(","calibrationScore":72.5,"sleepHours":7,"sleepQuality":4,"emotionalResidue":2,"emotionalState":"calm",)"
           R"("distractions":)" + distractions + R"(,"timestamp":)" + std::to_string(timestamp) + "}";
}

// What load_calibration replies for calibration(date, timestamp, distractions).
std::string stored(const std::string& date, std::int64_t timestamp = 1773400000000,
                   const std::string& distractions = R"(["phone","slack \"dm\""])") {
    return R"({"date":")" + date +
           R"(","calibrationScore":72.5,"sleepHours":7.0,"sleepQuality":4,"emotionalResidue":2,"emotionalState":"calm",)"
           R"("distractions":)" + distractions + R"(,"timestamp":)" + std::to_string(timestamp) + "}";
}

TEST_F(Calibration, GetWorkdayDateTakesNoStateAndRepliesText) {
    EXPECT_EQ(call("get_workday_date"), ok(R"("2026-03-14")"));
}

TEST_F(Calibration, SavedRecordLoadsBackOnItsWorkday) {
    EXPECT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
    EXPECT_EQ(call("load_calibration"), ok(stored("2026-03-14")));
    EXPECT_EQ(scalar("SELECT distractions FROM calibrations"), R"(["phone","slack \"dm\""])");
}

TEST_F(Calibration, TimestampZeroStoresTheMomentOfSaving) {
    EXPECT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14", 0) + "}"), ok("null"));
    EXPECT_EQ(scalar("SELECT timestamp FROM calibrations"), std::to_string(kNowMs));
    EXPECT_EQ(call("load_calibration"), ok(stored("2026-03-14", kNowMs)));
    // Negative values are a value like any other.
    EXPECT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14", -5) + "}"), ok("null"));
    EXPECT_EQ(scalar("SELECT timestamp FROM calibrations"), "-5");
}

TEST_F(Calibration, TheEveningsCalibrationHoldsUntilFiveInTheMorning) {
    clock.set(at_ms(utc_ms(2026, 3, 14, 21, 0, 0)));
    ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
    clock.set(at_ms(utc_ms(2026, 3, 15, 2, 0, 0)));
    EXPECT_EQ(call("load_calibration"), ok(stored("2026-03-14")));
    clock.set(at_ms(utc_ms(2026, 3, 15, 5, 0, 0)));
    EXPECT_EQ(call("load_calibration"), ok("null"));
}

TEST_F(Calibration, SecondSaveOfADateReplacesEveryColumn) {
    ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
    const std::string second =
        R"({"date":"2026-03-14","calibrationScore":10,"sleepHours":4.25,"sleepQuality":1,"emotionalResidue":5,)"
        R"("emotionalState":"tense","distractions":[],"timestamp":99})";
    ASSERT_EQ(call("save_calibration", R"({"data":)" + second + "}"), ok("null"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM calibrations"), "1");
    EXPECT_EQ(scalar("SELECT distractions FROM calibrations"), "[]");
    EXPECT_EQ(call("load_calibration"),
              ok(R"({"date":"2026-03-14","calibrationScore":10.0,"sleepHours":4.25,"sleepQuality":1,)"
                 R"("emotionalResidue":5,"emotionalState":"tense","distractions":[],"timestamp":99})"));
}

TEST_F(Calibration, OtherDatesAreKeptButNeitherLoadedNorCleared) {
    ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-13") + "}"), ok("null"));
    ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
    EXPECT_EQ(call("clear_calibration"), ok("null"));
    EXPECT_EQ(column("SELECT date FROM calibrations"), std::vector<std::string>{"2026-03-13"});
    EXPECT_EQ(call("load_calibration"), ok("null"));
    EXPECT_EQ(call("clear_calibration"), ok("null")) << "nothing to clear is no error";
}

TEST_F(Calibration, StoredDistractionsThatDoNotParseFailTheLoad) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1]", "invalid type: integer `1`, expected a string at line 1 column 2"},
        {"[] x", "trailing characters at line 1 column 4"},
        {"phone", "expected value at line 1 column 1"},
        {"", "EOF while parsing a value at line 1 column 0"},
    };
    ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
    for (const auto& c : cases) {
        raw(std::string("UPDATE calibrations SET distractions = '") + c.text + "'");
        EXPECT_EQ(call("load_calibration"), err(std::string("Failed to parse distractions JSON: ") + c.error))
            << c.text;
    }
    raw("UPDATE calibrations SET distractions = ' [ \"a\" ]\n'");
    EXPECT_EQ(call("load_calibration"), ok(stored("2026-03-14", 1773400000000, R"(["a"])")))
        << "white space around the array is allowed";
}

TEST_F(Calibration, ColumnsThatCannotBeReadFailTheLoad) {
    struct Case {
        const char* set;
        const char* error;
    } cases[] = {
        {"sleep_quality = 'four'", "Invalid column type Text at index: 3, name: sleep_quality"},
        {"emotional_residue = 3000000000", "Integer 3000000000 out of range at index 4"},
        {"timestamp = 1.5", "Invalid column type Real at index: 7, name: timestamp"},
        // Text columns turn numbers into text, so a wrong kind there is a blob. The
        // distractions are read first and parsed last.
        {"distractions = X'5B5D', emotional_state = X'00'",
         "Invalid column type Blob at index: 6, name: distractions"},
        {"distractions = 'x', emotional_state = X'00'", "Invalid column type Blob at index: 5, name: emotional_state"},
    };
    for (const auto& c : cases) {
        raw("DELETE FROM calibrations");
        ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
        raw(std::string("UPDATE calibrations SET ") + c.set);
        EXPECT_EQ(call("load_calibration"), err(std::string("Failed to load calibration: ") + c.error)) << c.set;
    }
}

TEST_F(Calibration, FailedStatementsCarryTheDatabasesMessage) {
    ASSERT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14") + "}"), ok("null"));
    refuse("INSERT", "calibrations");
    refuse("DELETE", "calibrations");
    EXPECT_EQ(call("save_calibration", R"({"data":)" + calibration("2026-03-14", 5) + "}"),
              err("Failed to save calibration: disk says no"));
    EXPECT_EQ(scalar("SELECT timestamp FROM calibrations"), "1773400000000") << "a failed save keeps the row";
    EXPECT_EQ(call("clear_calibration"), err("Failed to clear calibration: disk says no"));
}

TEST_F(Calibration, ArgumentsAreCheckedBeforeTheBody) {
    const std::string without_timestamp =
        R"({"data":{"date":"2026-03-14","calibrationScore":1,"sleepHours":1,"sleepQuality":1,)"
        R"("emotionalResidue":1,"emotionalState":"x","distractions":[],"extra":true}})";
    EXPECT_EQ(call("save_calibration", without_timestamp),
              err("invalid args `data` for command `save_calibration`: missing field `timestamp`"));
    EXPECT_EQ(call("save_calibration", R"({"data":["2026-03-14",1,1,1,1,"x",[],1.5]})"),
              err("invalid args `data` for command `save_calibration`: invalid type: floating point `1.5`, "
                  "expected i64"));
    EXPECT_EQ(call("save_calibration", R"({"data":["2026-03-14",1,1,1,1,"x",[]]})"),
              err("invalid args `data` for command `save_calibration`: invalid length 7, expected struct "
                  "CalibrationData with 8 elements"));
    EXPECT_EQ(call("save_calibration", R"({"data":["2026-03-14",1,1,1,1,"x",[],0]})"), ok("null"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM calibrations"), "1");
}

}  // namespace
}  // namespace tarnwell::testing
