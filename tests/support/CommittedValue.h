#pragma once

#include <sqlite3.h>

#include <string>

// The value of `key` as another connection sees the store's file: only what a flush committed,
// what a killed process would leave behind. `missing` when the key or the file is not there.
inline std::string committedValue(const std::string& path, const char* key, const char* missing = "<none>")
{
    sqlite3* db = nullptr;
    std::string value = missing;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}
