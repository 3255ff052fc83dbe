// The calibration store. A calibration row is replaced whole by a save of the same date:
// nothing refers to calibration rows, so INSERT OR REPLACE is safe here (unlike sessions).
#include "storage/calibration_store.h"

#include "storage/store_support.h"

namespace tarnwell::storage {
namespace {

constexpr int kWorkdayStartsAt = 5 * 3600;

constexpr char kUpsert[] =
    "INSERT OR REPLACE INTO calibrations (date, calibration_score, sleep_hours, sleep_quality, emotional_residue, "
    "emotional_state, distractions, timestamp) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr char kSelectByDate[] =
    "SELECT date, calibration_score, sleep_hours, sleep_quality, emotional_residue, emotional_state, distractions, "
    "timestamp FROM calibrations WHERE date = ?1";
constexpr char kDeleteByDate[] = "DELETE FROM calibrations WHERE date = ?1";

// A row before its distractions text is parsed: the parse has its own failure text and
// runs only once every column has been read.
struct StoredCalibration {
    CalibrationData record;
    std::string distractions_text;
};

StoredCalibration map_calibration_row(sql::Row& row) {
    StoredCalibration s;
    // Read in this order so that the first bad column reported is the same one every time.
    s.distractions_text = row.text(6);
    s.record.date = row.text(0);
    s.record.calibration_score = row.f64(1);
    s.record.sleep_hours = row.f64(2);
    s.record.sleep_quality = row.i32(3);
    s.record.emotional_residue = row.i32(4);
    s.record.emotional_state = row.text(5);
    s.record.timestamp = row.i64(7);
    return s;
}

}  // namespace

std::string workday_date_of(const clock::LocalDateTime& local) {
    // From the local time of day, not by subtracting five hours from the instant: on a
    // day whose clocks change the two differ.
    if (local.seconds_since_midnight() >= kWorkdayStartsAt) return calendar::format_date(local.date);
    return calendar::format_date(calendar::add_days(local.date, -1));
}

std::string get_workday_date() { return workday_date_of(clock::now_local()); }

Status upsert_calibration(sql::Connection& db, const CalibrationData& record) {
    const std::int64_t timestamp = record.timestamp != 0 ? record.timestamp : clock::now_utc_ms();
    auto done = db.execute(kUpsert, {record.date, record.calibration_score, record.sleep_hours, record.sleep_quality,
                                     record.emotional_residue, record.emotional_state,
                                     json::to_json(record.distractions), timestamp});
    if (!done) return failed("Failed to save calibration: ", done.error());
    return {};
}

Result<std::optional<CalibrationData>> find_calibration_by_date(sql::Connection& db) {
    auto found = db.query_optional(kSelectByDate, {get_workday_date()}, map_calibration_row);
    if (!found) return failed("Failed to load calibration: ", found.error());
    if (!found->has_value()) return std::optional<CalibrationData>();
    StoredCalibration& stored = **found;
    auto distractions = json::from_text<std::vector<std::string>>(stored.distractions_text);
    if (!distractions) return failed("Failed to parse distractions JSON: ", distractions.error());
    stored.record.distractions = std::move(distractions).value();
    return std::optional<CalibrationData>(std::move(stored.record));
}

Status delete_calibration_by_date(sql::Connection& db, const std::string& date) {
    auto done = db.execute(kDeleteByDate, {date});
    if (!done) return failed("Failed to clear calibration: ", done.error());
    return {};
}

}  // namespace tarnwell::storage
