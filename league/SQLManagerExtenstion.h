#pragma once

#include <vector>

#include "league/SQLManager.h"

// The league's two operations on its cache, for any row type T.
class SQLManagerExtenstion {
public:
    // Every row of T's table, in insertion order; the arguments are bound to the query's
    // parameters (it has none, so they change nothing). No rows when the read fails.
    template <class T, class... Args>
    static std::vector<T> Selects(SQLManager& manager, Args&&... args) {
        std::vector<T> out;
        auto rows =
            manager.SelectAll(T::SqlSchema(), std::vector<SqlValue>{SqlValue(std::forward<Args>(args))...});
        if (!rows) return out;
        out.reserve(rows->size());
        for (const auto& r : *rows) out.push_back(T::FromSqlRecord(r));
        return out;
    }
    template <class T>
    static bool DropTable(SQLManager& manager) {
        return manager.DropTable(T::SqlSchema());
    }
};
