#pragma once

#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "temp_dir.h"

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumora::test {

// Opens SQLite files directly, the way an older build of the application left them.
inline SQLite::Database rawDatabase(const QString& path) {
    return SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

inline std::vector<std::string> queryStrings(SQLite::Database& database, const std::string& sql) {
    SQLite::Statement statement(database, sql);
    std::vector<std::string> out;
    while (statement.executeStep())
        out.push_back(statement.getColumn(0).isNull() ? "<null>"
                                                      : statement.getColumn(0).getString());
    return out;
}

inline int userVersionOf(const QString& path) {
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
    return database.execAndGet("PRAGMA user_version").getInt();
}

// Table name -> set of "name type notnull default" column descriptions; index names.
struct SchemaShape {
    std::map<std::string, std::set<std::string>> tables;
    std::set<std::string> indices;
    friend bool operator==(const SchemaShape&, const SchemaShape&) = default;
};

inline SchemaShape schemaShapeOf(const QString& path) {
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
    SchemaShape shape;
    for (const std::string& table : queryStrings(
             database, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite_%'")) {
        SQLite::Statement info(database, "SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                         "pragma_table_info(?)");
        info.bind(1, table);
        auto& columns = shape.tables[table];
        while (info.executeStep()) {
            columns.insert(info.getColumn(0).getString() + " " + info.getColumn(1).getString() +
                           " " + info.getColumn(2).getString() + " " +
                           (info.getColumn(3).isNull() ? "-" : info.getColumn(3).getString()) +
                           " pk" + info.getColumn(4).getString());
        }
    }
    for (const std::string& index : queryStrings(
             database, "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE "
                       "'sqlite_%'"))
        shape.indices.insert(index);
    return shape;
}

// Runs job on the database and waits; fails the test on an error.
template <class F>
auto runOk(AppDatabase& database, F job) {
    auto result = database.runAndWait(std::move(job));
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message.toStdString());
    return result;
}

// Waits until every job posted so far has run, with the watched queries it started.
inline void flush(AppDatabase& database) {
    (void)database.runAndWait([](db::Connection&) { return 0; });
    database.waitForIdle();
}

}  // namespace lumora::test
