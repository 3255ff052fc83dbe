// The daily calibration: its record, its row in `calibrations` (one per workday date) and
// the workday date that keys it. The commands are in storage/commands.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/clock.h"
#include "core/json/json.h"
#include "core/result.h"
#include "core/sqlite.h"

namespace tarnwell::storage {

struct CalibrationData {
    std::string date;  // "%Y-%m-%d", the workday the calibration belongs to
    double calibration_score = 0.0;
    double sleep_hours = 0.0;
    std::int32_t sleep_quality = 0;
    std::int32_t emotional_residue = 0;
    std::string emotional_state;
    std::vector<std::string> distractions;
    std::int64_t timestamp = 0;  // Unix ms; 0 on save means "now"
    friend bool operator==(const CalibrationData&, const CalibrationData&) = default;
};

// The workday a local moment belongs to: days run from 05:00:00 to 04:59:59 local time.
std::string workday_date_of(const clock::LocalDateTime& local);
// The current workday date, "%Y-%m-%d". Never fails.
std::string get_workday_date();

// Store operations, called with the connection of a held lock.
Status upsert_calibration(sql::Connection& db, const CalibrationData& record);
Result<std::optional<CalibrationData>> find_calibration_by_date(sql::Connection& db);
Status delete_calibration_by_date(sql::Connection& db, const std::string& date);

// Command bodies.

}  // namespace tarnwell::storage

template <>
struct tarnwell::json::Record<tarnwell::storage::CalibrationData> {
    using R = tarnwell::storage::CalibrationData;
    static constexpr std::string_view name = "CalibrationData";
    static constexpr auto fields = std::make_tuple(
        field("date", &R::date), field("calibrationScore", &R::calibration_score),
        field("sleepHours", &R::sleep_hours), field("sleepQuality", &R::sleep_quality),
        field("emotionalResidue", &R::emotional_residue), field("emotionalState", &R::emotional_state),
        field("distractions", &R::distractions), field("timestamp", &R::timestamp));
};
