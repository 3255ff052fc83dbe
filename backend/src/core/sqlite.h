// The thin typed layer over SQLite that every store uses: one connection, script batches,
// prepared statements bound by number (?1..?n) and column reads that never convert a
// stored value silently. Statements are prepared for one use and finalized when their
// object goes; nothing is cached. Every failure is a Result whose text is SQLite's own
// message for the failed call, or one of this layer's texts:
//   "Query returned no rows"
//   "Invalid column type {type} at index: {index}, name: {name}"
//   "Integer {value} out of range at index {index}"
#pragma once

#include "core/result.h"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tarnwell::sql {

inline constexpr char NO_ROWS_TEXT[] = "Query returned no rows";

// The storage class of a stored value, named as the error texts name it.
enum class ColumnType { Null, Integer, Real, Text, Blob };
std::string_view column_type_name(ColumnType type);

// One value bound to a numbered parameter. Implicit from the types a store binds, so a
// parameter list reads `{id, name, minutes, std::optional<double>{}}`; an empty optional
// binds NULL and a bool binds 0 or 1.
class Param {
public:
    Param(std::nullptr_t) {}
    Param(std::nullopt_t) {}
    Param(const char* text) : v_(std::string(text)) {}
    Param(std::string text) : v_(std::move(text)) {}
    Param(std::string_view text) : v_(std::string(text)) {}
    Param(bool flag) : v_(std::int64_t{flag ? 1 : 0}) {}
    Param(double number) : v_(number) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Param(I number) {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
            // SQLite's integers are signed 64-bit; a larger value must not wrap into a negative one.
            if (number > static_cast<std::uint64_t>(INT64_MAX)) {
                v_ = TooLarge{static_cast<std::uint64_t>(number)};
                return;
            }
        }
        v_ = static_cast<std::int64_t>(number);
    }
    template <typename T>
    Param(const std::optional<T>& value) {
        if (value) *this = Param(*value);
    }

private:
    friend class Statement;
    struct TooLarge {
        std::uint64_t value;
    };
    std::variant<std::monostate, std::int64_t, double, std::string, TooLarge> v_;
};

using Params = std::vector<Param>;

// The current row of a stepped statement, valid until the next step.
//
// The short reads (text, i64, ...) are made for row mappers: a failed read records its
// error (the first one wins) and returns a blank value, and the query helpers then report
// that error instead of the mapped record, so a mapper is one expression per column.
// `get<T>` is the checked form for code that wants to branch on a single read.
class Row {
public:
    explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}

    int column_count() const;
    ColumnType type(int index) const;
    std::string name(int index) const;

    // T is one of std::string, std::int64_t, std::int32_t, std::uint64_t, double, bool,
    // or std::optional of one of them (which reads NULL as none).
    template <typename T>
    Result<T> get(int index) const;

    std::string text(int index) { return take<std::string>(index); }
    // The same read without a copy, for text that is parsed at once (a JSON list column):
    // the view lives until the next step. A failed read records its error and gives "".
    std::string_view text_view(int index);
    std::optional<std::string> opt_text(int index) { return take<std::optional<std::string>>(index); }
    std::int64_t i64(int index) { return take<std::int64_t>(index); }
    std::optional<std::int64_t> opt_i64(int index) { return take<std::optional<std::int64_t>>(index); }
    std::int32_t i32(int index) { return take<std::int32_t>(index); }
    std::optional<std::int32_t> opt_i32(int index) { return take<std::optional<std::int32_t>>(index); }
    std::uint64_t u64(int index) { return take<std::uint64_t>(index); }
    std::optional<std::uint64_t> opt_u64(int index) { return take<std::optional<std::uint64_t>>(index); }
    double f64(int index) { return take<double>(index); }
    std::optional<double> opt_f64(int index) { return take<std::optional<double>>(index); }
    // An INTEGER column read as a flag: anything but 0 is true.
    bool flag(int index) { return take<bool>(index); }
    std::optional<bool> opt_flag(int index) { return take<std::optional<bool>>(index); }

    // Records a mapper's own failure (for example a stored text that does not parse) in
    // read order with the column failures.
    void reject(std::string text) {
        if (!error_) error_ = std::move(text);
    }
    bool failed() const { return error_.has_value(); }
    const std::string& error() const { return *error_; }

private:
    template <typename T>
    T take(int index) {
        Result<T> r = get<T>(index);
        if (!r) {
            reject(r.error());
            return T{};
        }
        return std::move(r).value();
    }

    Status check_index(int index) const;
    Error wrong_type(int index) const;
    Result<std::int64_t> read_integer(int index) const;
    Result<double> read_real(int index) const;
    Result<std::string> read_text(int index) const;

    sqlite3_stmt* stmt_;
    std::optional<std::string> error_;
};

// A prepared statement, finalized when the object goes.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Binds ?1..?n in order; the count must match the statement's highest parameter number.
    Status bind(const Params& params);
    // true when a row is ready (read it with row()), false when the statement is done.
    Result<bool> step();
    Row row() const { return Row(stmt_); }
    // Steps to the end, ignoring any rows.
    Status run();

private:
    friend class Connection;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Status bind_one(int number, const Param& param);
    Error last_error() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

namespace detail {
template <typename T>
struct Unwrap {
    using type = T;
};
template <typename T>
struct Unwrap<Result<T>> {
    using type = T;
};
template <typename F>
using Mapped = typename Unwrap<std::invoke_result_t<F&, Row&>>::type;

template <typename T>
inline constexpr bool is_result = false;
template <typename T>
inline constexpr bool is_result<Result<T>> = true;

// Runs a mapper on a row; a recorded read failure wins over the mapped value.
template <typename F>
Result<Mapped<F>> map_row(Row& row, F& map) {
    auto mapped = map(row);
    if (row.failed()) return fail(row.error());
    if constexpr (is_result<decltype(mapped)>) {
        return mapped;
    } else {
        return Result<Mapped<F>>(std::move(mapped));
    }
}
}  // namespace detail

// One open database. Used from one thread at a time (opened without SQLite's own mutex;
// the caller's lock guards it).
class Connection {
public:
    // Read-write, created if absent, URI names allowed, no per-connection mutex; extended
    // result codes on and a busy timeout of 5000 ms.
    static Result<Connection> open(const std::filesystem::path& file);

    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Runs the statements of a script one after another; the first failure stops it and
    // what ran before stays.
    Status execute_batch(std::string_view script);

    // Runs one statement with its parameters; the result is the number of rows it changed.
    Result<std::int64_t> execute(std::string_view sql, const Params& params = {});

    Result<Statement> prepare(std::string_view sql);

    // The first row mapped, or "Query returned no rows".
    template <typename F>
    Result<detail::Mapped<F>> query_one(std::string_view sql, const Params& params, F map) {
        auto found = query_optional(sql, params, std::move(map));
        if (!found) return fail(found.error());
        if (!found->has_value()) return fail(NO_ROWS_TEXT);
        return std::move(**found);
    }

    // The first row mapped, or none when there is no row.
    template <typename F>
    Result<std::optional<detail::Mapped<F>>> query_optional(std::string_view sql, const Params& params, F map) {
        auto stmt = start(sql, params);
        if (!stmt) return fail(stmt.error());
        auto has_row = stmt->step();
        if (!has_row) return fail(has_row.error());
        if (!*has_row) return std::optional<detail::Mapped<F>>();
        Row row = stmt->row();
        auto mapped = detail::map_row(row, map);
        if (!mapped) return fail(mapped.error());
        return std::optional<detail::Mapped<F>>(std::move(mapped).value());
    }

    // Every row mapped in order; the first row that fails fails the whole list.
    template <typename F>
    Result<std::vector<detail::Mapped<F>>> query_all(std::string_view sql, const Params& params, F map) {
        auto stmt = start(sql, params);
        if (!stmt) return fail(stmt.error());
        std::vector<detail::Mapped<F>> rows;
        while (true) {
            auto has_row = stmt->step();
            if (!has_row) return fail(has_row.error());
            if (!*has_row) return rows;
            Row row = stmt->row();
            auto mapped = detail::map_row(row, map);
            if (!mapped) return fail(mapped.error());
            rows.push_back(std::move(mapped).value());
        }
    }

    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    std::int64_t changes() const;
    std::int64_t last_insert_rowid() const;
    // SQLite's message for the most recent failed call on this connection.
    std::string last_error() const;
    sqlite3* handle() const { return db_; }

private:
    explicit Connection(sqlite3* db) : db_(db) {}
    Result<Statement> start(std::string_view sql, const Params& params);

    sqlite3* db_ = nullptr;
};

}  // namespace tarnwell::sql
