#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "league/SqlRow.h"

struct sqlite3;
struct sqlite3_stmt;

// The league's local cache: one SQLite database file with tables made from row types. Every
// call is serialised by one lock, so the database set-up's worker thread can create the tables
// while the main thread uses them. Values are always bound parameters; table and column names
// come only from the row types' fixed schemas.
//
// A file that is not a database or fails its integrity check is moved aside (".corrupt") and a
// fresh, empty cache takes its place; Rebuilt() tells the owner, whose cache marks must then be
// cleared so everything is read from the cloud again. No call throws.
class SQLManager {
public:
    explicit SQLManager(std::string path);
    ~SQLManager();
    SQLManager(const SQLManager&) = delete;
    SQLManager& operator=(const SQLManager&) = delete;

    const std::string& Path() const { return path_; }
    // Opens the file when it is not open yet. False, with LastError(), when no database could be
    // made at all (then every call fails and reads give no rows).
    bool Open();
    void Close();
    // True once since the last call when the file had to be rebuilt.
    bool TakeRebuilt();
    std::string LastError() const;

    bool CreateTable(const SqlTable& table);
    bool DropTable(const SqlTable& table);
    bool Insert(const SqlTable& table, const SqlRow& row);
    // All rows in one transaction: all or none.
    bool InsertAll(const SqlTable& table, const std::vector<SqlRow>& rows);
    // Drop, create and insert the rows, in one transaction.
    bool Replace(const SqlTable& table, const std::vector<SqlRow>& rows);
    // "SELECT * FROM <table>" with the arguments bound to its parameters (arguments beyond the
    // statement's parameters are ignored). Rows in insertion order; nullopt on an error.
    std::optional<std::vector<SqlRecord>> SelectAll(const SqlTable& table,
                                                    const std::vector<SqlValue>& args = {});

    template <class T>
    bool CreateTable() {
        return CreateTable(T::SqlSchema());
    }
    template <class T>
    bool Insert(const T& row) {
        return Insert(T::SqlSchema(), row.ToSqlRow());
    }
    template <class T>
    bool InsertAll(const std::vector<T>& rows) {
        return InsertAll(T::SqlSchema(), Rows(rows));
    }
    template <class T>
    bool Replace(const std::vector<T>& rows) {
        return Replace(T::SqlSchema(), Rows(rows));
    }

private:
    // The rows of an insert, each made when it goes in (a row returned stays valid until the next).
    struct RowSource {
        std::size_t count = 0;
        std::function<const SqlRow&(std::size_t)> row;
    };
    template <class T>
    static RowSource Rows(const std::vector<T>& rows) {
        auto made = std::make_shared<SqlRow>();
        return {rows.size(),
                [&rows, made](std::size_t i) -> const SqlRow& { return *made = rows[i].ToSqlRow(); }};
    }
    static RowSource Rows(const std::vector<SqlRow>& rows) {
        return {rows.size(), [&rows](std::size_t i) -> const SqlRow& { return rows[i]; }};
    }
    bool InsertAll(const SqlTable& table, const RowSource& rows);
    bool Replace(const SqlTable& table, const RowSource& rows);
    bool OpenLocked();
    bool RebuildLocked(const std::string& why);
    bool ExecLocked(const std::string& sql, const std::vector<SqlValue>& args,
                    std::vector<SqlRecord>* rows = nullptr);
    // nullptr after Fail when the statement does not compile.
    sqlite3_stmt* PrepareLocked(const std::string& sql);
    // Binds `args`, runs the statement to its end (collecting rows when asked) and resets it.
    bool StepLocked(sqlite3_stmt* stmt, const std::vector<SqlValue>& args,
                    std::vector<SqlRecord>* rows = nullptr);
    void RememberLocked(const SqlTable& table);
    bool InsertLocked(const SqlTable& table, const RowSource& rows);
    // Runs `body` in a transaction; rebuilds and retries once when the file turns out corrupt.
    template <class F>
    bool Transaction(F&& body);
    bool Fail(const std::string& what);

    std::string path_;
    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::vector<SqlTable> known_;  // tables made through this manager, made again after a rebuild
    bool rebuilt_ = false;
    bool corrupt_ = false;  // the last statement met a corrupt file
    std::string error_;
};
