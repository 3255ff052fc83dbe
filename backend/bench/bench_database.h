// What the database benchmarks share: a migrated database file in a folder of its
// own under the temp folder, removed afterwards, and standard output silenced
// while the program's notices (migration, badge unlocks) would clutter the table.
#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/sqlite.h"
#include "database.h"

namespace tarnwell::bench {

// Standard output goes nowhere while one lives.
class QuietStdout {
public:
    QuietStdout() : previous_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf(previous_); }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    std::ostringstream sink_;
    std::streambuf* previous_;
};

// tarnwell.db, migrated, in <temp>/<folder_name>; a failure throws.
class TempDatabase {
public:
    explicit TempDatabase(const std::string& folder_name)
        : folder_(std::filesystem::temp_directory_path() / folder_name) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        auto opened = sql::Connection::open(folder_ / "tarnwell.db");
        if (!opened) throw std::runtime_error(opened.error());
        db_.emplace(std::move(opened).value());
        Status migrated = [&] {
            QuietStdout quiet;
            return migrate_database(*db_);
        }();
        if (!migrated) throw std::runtime_error(migrated.error());
    }
    ~TempDatabase() {
        db_.reset();
        std::filesystem::remove_all(folder_);
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    sql::Connection& connection() { return *db_; }

private:
    std::filesystem::path folder_;
    std::optional<sql::Connection> db_;
};

}  // namespace tarnwell::bench
