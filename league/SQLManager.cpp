/*
 * Keeps a SQLite file open on demand and runs table operations on it, replacing the file when
 * SQLite reports damage. Public calls take the mutex and then use the Locked helpers, which expect
 * it to be held already. Writes pass through Transaction and reads through SelectAll; both open
 * the file if needed and make at most two attempts, with a rebuild after an attempt that met
 * corruption. The helpers report this through corrupt_, which is cleared before each attempt, and
 * leave the message in error_.
 */
#include "league/SQLManager.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace {

// A quote inside a name is doubled, as SQL requires: a"b becomes "a""b".
std::string Quoted(const std::string& name) {
    // Names come from the row types' fixed schemas; quoting keeps them identifiers all the same.
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CreateSql(const SqlTable& table) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(table.name) + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i) sql += ", ";
        sql += Quoted(table.columns[i].name);
        sql += table.columns[i].type == SqlColumn::Type::Integer ? " INTEGER" : " TEXT";
    }
    return sql + ")";
}

// Extended SQLite codes keep the primary code in their low byte, so masking catches the variants
// too: 267 (11 + 256) reduces to 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SQLManager::SQLManager(std::string path) : path_(std::move(path)) {}

SQLManager::~SQLManager() {
    Close();
}

bool SQLManager::Open() {
    std::lock_guard lock(mutex_);
    return OpenLocked();
}

// Closing is not final: a later operation opens the file again through OpenLocked, and known_
// keeps its tables.
void SQLManager::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SQLManager::TakeRebuilt() {
    std::lock_guard lock(mutex_);
    bool was = rebuilt_;
    rebuilt_ = false;
    return was;
}

std::string SQLManager::LastError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// Returns false in every case so that callers can record, log and return in one statement. A later
// success does not clear error_.
bool SQLManager::Fail(const std::string& what) {
    error_ = what;
    engine::Log::Error("league cache: " + what);
    return false;
}

// On failure db_ is left null, which is how the next call knows to try again. A directory that
// cannot be created is not reported here; the open that follows fails and gives the reason.
bool SQLManager::OpenLocked() {
    if (db_) return true;
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
        // SQLite can hand back a handle even when opening fails, and that handle must still be
        // closed.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        if (IsCorruption(rc)) return RebuildLocked(why);
        return Fail("cannot open " + path_ + ": " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    // A file that is not a database only shows it at its first read.
    std::vector<SqlRecord> check;
    // Cleared first so that the test below tells a corruption error met by this statement from a
    // check that ran but did not answer "ok".
    corrupt_ = false;
    if (!ExecLocked("PRAGMA quick_check", {}, &check) || check.empty() ||
        check.front().Text("quick_check") != "ok") {
        std::string why = corrupt_ ? error_ : "integrity check failed";
        return RebuildLocked(why);
    }
    return true;
}

// Swaps the damaged file for an empty one and leaves it open. The handle is closed before the file
// is moved, since SQLite must not keep using a file that is renamed under it.
bool SQLManager::RebuildLocked(const std::string& why) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
    if (ec) std::filesystem::remove(path_, ec);
    // A leftover journal or write-ahead log belongs to the old file; SQLite could otherwise try to
    // apply it to the new one of the same name.
    for (const char* side : {"-journal", "-wal", "-shm"}) std::filesystem::remove(path_ + side, ec);
    rebuilt_ = true;
    corrupt_ = false;
    // Fail is used here to record and log; its result is ignored because the rebuild goes on. The
    // reason may be a reference to error_ itself, which works because the whole message is built
    // before Fail overwrites it.
    Fail("the cache file " + path_ + " was damaged (" + why +
         "); it was moved aside and the cache starts empty");
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return Fail("cannot make a new cache file " + path_);
    }
    sqlite3_busy_timeout(db_, 2000);
    // The tables the owner made come back empty, so every read still finds its table.
    for (const auto& table : known_) ExecLocked(CreateSql(table), {});
    return true;
}

bool SQLManager::ExecLocked(const std::string& sql, const std::vector<SqlValue>& args,
                            std::vector<SqlRecord>* rows) {
    sqlite3_stmt* stmt = PrepareLocked(sql);
    if (!stmt) return false;
    const bool ok = StepLocked(stmt, args, rows);
    sqlite3_finalize(stmt);
    return ok;
}

// The caller owns the returned statement and must finalize it. A compile error also sets corrupt_,
// since SQLite reads the schema from the file while preparing.
sqlite3_stmt* SQLManager::PrepareLocked(const std::string& sql) {
    if (!db_) {
        Fail("the cache is not open");
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        corrupt_ = IsCorruption(rc);
        Fail(std::string(sqlite3_errmsg(db_)));
        return nullptr;
    }
    return stmt;
}

bool SQLManager::StepLocked(sqlite3_stmt* stmt, const std::vector<SqlValue>& args,
                            std::vector<SqlRecord>* rows) {
    // SQLite numbers parameters from 1, hence i + 1. Parameters without an argument stay NULL.
    const int params = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < params && i < static_cast<int>(args.size()); ++i) {
        const SqlValue& v = args[static_cast<std::size_t>(i)];
        if (auto* n = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(stmt, i + 1, *n);
        else if (auto* t = std::get_if<std::string>(&v))
            sqlite3_bind_text(stmt, i + 1, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
        else
            sqlite3_bind_null(stmt, i + 1);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows) continue;
        SqlRecord record;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            const char* name = sqlite3_column_name(stmt, c);
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    record.Set(name, static_cast<std::int64_t>(sqlite3_column_int64(stmt, c)));
                    break;
                case SQLITE_NULL:
                    record.Set(name, std::monostate{});
                    break;
                // Other column types, such as floating point and blobs, are read as text. The byte
                // count is asked for after the text, so it matches the converted form, and it
                // keeps embedded zero bytes.
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    const int bytes = sqlite3_column_bytes(stmt, c);
                    record.Set(name, std::string(text ? text : "", static_cast<std::size_t>(bytes)));
                }
            }
        }
        rows->push_back(std::move(record));
    }
    const bool ok = rc == SQLITE_DONE;
    // The code and message are taken before the reset, while they still describe the failed step.
    if (!ok) {
        corrupt_ = IsCorruption(rc) || IsCorruption(sqlite3_extended_errcode(db_));
        Fail(std::string(sqlite3_errmsg(db_)));
    }
    // Ready for the next row's values; the texts bound above are not read after this.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// The body may run twice, so it must be repeatable and must not count on tables that a rebuild
// would not restore. It runs with the lock held, and returning false from it prevents the COMMIT.
template <class F>
bool SQLManager::Transaction(F&& body) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!OpenLocked()) return false;
        corrupt_ = false;
        if (ExecLocked("BEGIN IMMEDIATE", {}) && body() && ExecLocked("COMMIT", {})) return true;
        // Saved before the ROLLBACK, because a failing ROLLBACK would overwrite corrupt_ and the
        // decision to rebuild would be lost.
        const bool corrupt = corrupt_;
        // Autocommit is off only inside a transaction, so this skips the ROLLBACK when BEGIN
        // failed or SQLite has already rolled back by itself.
        if (db_ && !sqlite3_get_autocommit(db_)) ExecLocked("ROLLBACK", {});
        if (!corrupt) return false;
        if (!RebuildLocked(error_)) return false;
    }
    return false;
}

// Tables are matched by name alone, so the first schema seen for a name is the one a rebuild uses.
void SQLManager::RememberLocked(const SqlTable& table) {
    for (const auto& known : known_)
        if (known.name == table.name) return;
    known_.push_back(table);
}

bool SQLManager::CreateTable(const SqlTable& table) {
    std::lock_guard lock(mutex_);
    // Recorded before the transaction, so a rebuild on the way already brings this table back.
    RememberLocked(table);
    return Transaction([&] { return ExecLocked(CreateSql(table), {}); });
}

bool SQLManager::DropTable(const SqlTable& table) {
    std::lock_guard lock(mutex_);
    return Transaction([&] { return ExecLocked("DROP TABLE IF EXISTS " + Quoted(table.name), {}); });
}

// Must run inside a transaction. For columns a and b of table t the statement is INSERT INTO "t"
// ("a", "b") VALUES (?, ?). A row of the wrong size fails without setting corrupt_, so it never
// leads to a rebuild.
bool SQLManager::InsertLocked(const SqlTable& table, const RowSource& rows) {
    std::string sql = "INSERT INTO " + Quoted(table.name) + " (";
    std::string marks;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i) {
            sql += ", ";
            marks += ", ";
        }
        sql += Quoted(table.columns[i].name);
        marks += "?";
    }
    sql += ") VALUES (" + marks + ")";
    // One statement for all the rows: preparing it is most of what a row costs. A row that does not
    // fit fails the transaction, so none goes in.
    sqlite3_stmt* stmt = PrepareLocked(sql);
    if (!stmt) return false;
    bool ok = true;
    for (std::size_t i = 0; ok && i < rows.count; ++i) {
        const SqlRow& row = rows.row(i);
        ok = row.size() == table.columns.size()
                 ? StepLocked(stmt, row)
                 : Fail("a row of " + table.name + " does not fit its columns");
    }
    sqlite3_finalize(stmt);
    return ok;
}

bool SQLManager::Insert(const SqlTable& table, const SqlRow& row) {
    return InsertAll(table, std::vector<SqlRow>{row});
}

bool SQLManager::InsertAll(const SqlTable& table, const std::vector<SqlRow>& rows) {
    return InsertAll(table, Rows(rows));
}

// The table is not recorded here: after a rebuild, the second attempt finds it only if CreateTable
// or Replace recorded it earlier.
bool SQLManager::InsertAll(const SqlTable& table, const RowSource& rows) {
    std::lock_guard lock(mutex_);
    return Transaction([&] { return InsertLocked(table, rows); });
}

bool SQLManager::Replace(const SqlTable& table, const std::vector<SqlRow>& rows) {
    return Replace(table, Rows(rows));
}

bool SQLManager::Replace(const SqlTable& table, const RowSource& rows) {
    std::lock_guard lock(mutex_);
    RememberLocked(table);
    return Transaction([&] {
        return ExecLocked("DROP TABLE IF EXISTS " + Quoted(table.name), {}) &&
               ExecLocked(CreateSql(table), {}) && InsertLocked(table, rows);
    });
}

std::optional<std::vector<SqlRecord>> SQLManager::SelectAll(const SqlTable& table,
                                                            const std::vector<SqlValue>& args) {
    std::lock_guard lock(mutex_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!OpenLocked()) return std::nullopt;
        corrupt_ = false;
        // Declared inside the loop so that rows read before a corruption error are dropped. After
        // a successful rebuild, a recorded table reads as an empty list rather than nullopt.
        std::vector<SqlRecord> rows;
        if (ExecLocked("SELECT * FROM " + Quoted(table.name), args, &rows)) return rows;
        if (!corrupt_) return std::nullopt;
        if (!RebuildLocked(error_)) return std::nullopt;
    }
    return std::nullopt;
}
