// SQLite C API behind the typed layer of sqlite.h: opening, batches, binding, stepping and
// the strict column reads. Owns every sqlite3 and sqlite3_stmt handle it hands out.
#include "core/sqlite.h"

#include <sqlite3.h>

#include <climits>
#include <limits>

namespace tarnwell::sql {
namespace {

constexpr int OPEN_FLAGS = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
static_assert(OPEN_FLAGS == 0x8046);
constexpr int BUSY_TIMEOUT_MS = 5000;

Error error_of(sqlite3* db) { return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(SQLITE_NOMEM)); }

// Whether text holds anything but blanks and comments (anything SQLite would run).
bool has_statement(sqlite3* db, std::string_view text) {
    if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) return false;
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.data(), static_cast<int>(text.size()), &raw, nullptr);
    sqlite3_finalize(raw);
    return rc != SQLITE_OK || raw != nullptr;
}

Error out_of_range(std::int64_t value, int index) {
    return fail("Integer " + std::to_string(value) + " out of range at index " + std::to_string(index));
}

}  // namespace

std::string_view column_type_name(ColumnType type) {
    switch (type) {
        case ColumnType::Null: return "Null";
        case ColumnType::Integer: return "Integer";
        case ColumnType::Real: return "Real";
        case ColumnType::Text: return "Text";
        case ColumnType::Blob: return "Blob";
    }
    return "Null";
}

// ---- Row

int Row::column_count() const { return sqlite3_column_count(stmt_); }

ColumnType Row::type(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER: return ColumnType::Integer;
        case SQLITE_FLOAT: return ColumnType::Real;
        case SQLITE_TEXT: return ColumnType::Text;
        case SQLITE_BLOB: return ColumnType::Blob;
        default: return ColumnType::Null;
    }
}

std::string Row::name(int index) const {
    const char* n = sqlite3_column_name(stmt_, index);
    return n ? n : "";
}

Status Row::check_index(int index) const {
    if (index < 0 || index >= column_count()) return fail("Invalid column index: " + std::to_string(index));
    return {};
}

Error Row::wrong_type(int index) const {
    return fail("Invalid column type " + std::string(column_type_name(type(index))) + " at index: " +
                std::to_string(index) + ", name: " + name(index));
}

Result<std::int64_t> Row::read_integer(int index) const {
    if (auto ok = check_index(index); !ok) return fail(ok.error());
    if (type(index) != ColumnType::Integer) return wrong_type(index);
    return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index));
}

Result<double> Row::read_real(int index) const {
    if (auto ok = check_index(index); !ok) return fail(ok.error());
    switch (type(index)) {
        case ColumnType::Real: return sqlite3_column_double(stmt_, index);
        case ColumnType::Integer: return static_cast<double>(sqlite3_column_int64(stmt_, index));
        default: return wrong_type(index);
    }
}

Result<std::string> Row::read_text(int index) const {
    if (auto ok = check_index(index); !ok) return fail(ok.error());
    if (type(index) != ColumnType::Text) return wrong_type(index);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    const int size = sqlite3_column_bytes(stmt_, index);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::string_view Row::text_view(int index) {
    if (auto ok = check_index(index); !ok) {
        reject(ok.error());
        return {};
    }
    if (type(index) != ColumnType::Text) {
        reject(wrong_type(index).text);
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    const int size = sqlite3_column_bytes(stmt_, index);
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view();
}

namespace {
template <typename T>
struct Optional : std::false_type {};
template <typename T>
struct Optional<std::optional<T>> : std::true_type {
    using inner = T;
};
}  // namespace

template <typename T>
Result<T> Row::get(int index) const {
    if constexpr (Optional<T>::value) {
        if (auto ok = check_index(index); !ok) return fail(ok.error());
        if (type(index) == ColumnType::Null) return T();
        auto inner = get<typename Optional<T>::inner>(index);
        if (!inner) return fail(inner.error());
        return T(std::move(inner).value());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return read_text(index);
    } else if constexpr (std::is_same_v<T, double>) {
        return read_real(index);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return read_integer(index);
    } else if constexpr (std::is_same_v<T, bool>) {
        auto v = read_integer(index);
        if (!v) return fail(v.error());
        return *v != 0;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        auto v = read_integer(index);
        if (!v) return fail(v.error());
        if (*v < INT32_MIN || *v > INT32_MAX) return out_of_range(*v, index);
        return static_cast<std::int32_t>(*v);
    } else {
        static_assert(std::is_same_v<T, std::uint64_t>, "unsupported column type");
        auto v = read_integer(index);
        if (!v) return fail(v.error());
        if (*v < 0) return out_of_range(*v, index);
        return static_cast<std::uint64_t>(*v);
    }
}

template Result<std::string> Row::get<std::string>(int) const;
template Result<std::int64_t> Row::get<std::int64_t>(int) const;
template Result<std::int32_t> Row::get<std::int32_t>(int) const;
template Result<std::uint64_t> Row::get<std::uint64_t>(int) const;
template Result<double> Row::get<double>(int) const;
template Result<bool> Row::get<bool>(int) const;
template Result<std::optional<std::string>> Row::get<std::optional<std::string>>(int) const;
template Result<std::optional<std::int64_t>> Row::get<std::optional<std::int64_t>>(int) const;
template Result<std::optional<std::int32_t>> Row::get<std::optional<std::int32_t>>(int) const;
template Result<std::optional<std::uint64_t>> Row::get<std::optional<std::uint64_t>>(int) const;
template Result<std::optional<double>> Row::get<std::optional<double>>(int) const;
template Result<std::optional<bool>> Row::get<std::optional<bool>>(int) const;

// ---- Statement

Statement::Statement(Statement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Error Statement::last_error() const { return error_of(db_); }

Status Statement::bind_one(int number, const Param& param) {
    int rc = SQLITE_OK;
    if (const auto* big = std::get_if<Param::TooLarge>(&param.v_)) {
        return fail("Integer " + std::to_string(big->value) + " out of range at index " + std::to_string(number));
    } else if (const auto* i = std::get_if<std::int64_t>(&param.v_)) {
        rc = sqlite3_bind_int64(stmt_, number, *i);
    } else if (const auto* d = std::get_if<double>(&param.v_)) {
        rc = sqlite3_bind_double(stmt_, number, *d);
    } else if (const auto* s = std::get_if<std::string>(&param.v_)) {
        rc = sqlite3_bind_text64(stmt_, number, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        rc = sqlite3_bind_null(stmt_, number);
    }
    if (rc != SQLITE_OK) return last_error();
    return {};
}

Status Statement::bind(const Params& params) {
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (params.size() != static_cast<std::size_t>(expected)) {
        return fail("Wrong number of parameters: got " + std::to_string(params.size()) + ", expected " +
                    std::to_string(expected));
    }
    for (int n = 1; n <= expected; ++n) {
        if (auto bound = bind_one(n, params[static_cast<std::size_t>(n - 1)]); !bound) return bound;
    }
    return {};
}

Result<bool> Statement::step() {
    switch (sqlite3_step(stmt_)) {
        case SQLITE_ROW: return true;
        case SQLITE_DONE: return false;
        default: return last_error();
    }
}

Status Statement::run() {
    while (true) {
        auto has_row = step();
        if (!has_row) return fail(has_row.error());
        if (!*has_row) return {};
    }
}

// ---- Connection

Result<Connection> Connection::open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
#ifdef _WIN32
    const std::u8string utf8 = file.u8string();
    const std::string name(utf8.begin(), utf8.end());
#else
    const std::string name = file.string();
#endif
    const int rc = sqlite3_open_v2(name.c_str(), &raw, OPEN_FLAGS, nullptr);
    Connection conn(raw);  // closes the handle on every return below that fails
    if (rc != SQLITE_OK) return error_of(raw);
    sqlite3_extended_result_codes(raw, 1);
    if (sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS) != SQLITE_OK) return error_of(raw);
    return conn;
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Connection::~Connection() { sqlite3_close_v2(db_); }

Status Connection::execute_batch(std::string_view script) {
    const char* next = script.data();
    const char* const end = script.data() + script.size();
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, next, static_cast<int>(end - next), &raw, &tail);
        Statement stmt(db_, raw);
        if (rc != SQLITE_OK) return error_of(db_);
        next = tail;
        if (raw == nullptr) continue;  // only blanks or comments were left
        if (auto ran = stmt.run(); !ran) return ran;
    }
    return {};
}

Result<Statement> Connection::prepare(std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    Statement stmt(db_, raw);
    if (rc != SQLITE_OK) return error_of(db_);
    if (raw == nullptr) return fail("Empty statement");
    // A second statement would be silently ignored; that is always a mistake in the caller.
    if (has_statement(db_, std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail)))) {
        return fail("Multiple statements provided");
    }
    return stmt;
}

Result<Statement> Connection::start(std::string_view sql, const Params& params) {
    auto stmt = prepare(sql);
    if (!stmt) return stmt;
    if (auto bound = stmt->bind(params); !bound) return fail(bound.error());
    return stmt;
}

Result<std::int64_t> Connection::execute(std::string_view sql, const Params& params) {
    auto stmt = start(sql, params);
    if (!stmt) return fail(stmt.error());
    if (auto ran = stmt->run(); !ran) return fail(ran.error());
    return changes();
}

std::int64_t Connection::changes() const { return sqlite3_changes64(db_); }

std::int64_t Connection::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }

std::string Connection::last_error() const { return sqlite3_errmsg(db_); }

}  // namespace tarnwell::sql
