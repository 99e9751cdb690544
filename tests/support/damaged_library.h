#pragma once

// Damage done on purpose to a real library file, as a failing disk or a stray write would
// leave it. Header only: the suites that use it link SQLiteCpp themselves.

#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

#include <string>

namespace lumora::test {

// Writes the pages still in the write-ahead log of the SQLite file at path into the file
// itself, so that the file alone holds the database (a copy of it, or damage done to it,
// is then what the next reader sees). No other connection may hold the file open.
inline void settleWriteAheadLog(const QString& path) {
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READWRITE);
    database.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Writes one page of random bytes over the root page of table in the SQLite file at
// path, which no connection may hold open, once the log is settled. Returns the page's
// number (1-based), 0 when it could not be done.
inline int damageTablePage(const QString& path, const std::string& table, quint32 seed = 20240611) {
    settleWriteAheadLog(path);
    qint64 pageSize = 0;
    int page = 0;
    {
        SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
        pageSize = database.execAndGet("PRAGMA page_size").getInt64();
        SQLite::Statement root(database,
                               "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND "
                               "name = ?");
        root.bind(1, table);
        if (root.executeStep())
            page = root.getColumn(0).getInt();
    }
    if (page <= 0 || pageSize <= 0)
        return 0;
    QByteArray bytes(static_cast<qsizetype>(pageSize), '\0');
    QRandomGenerator random(seed);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    // A leaf or interior page starts with one of four type bytes; any other says "damaged"
    // at once, whatever the random rest happens to look like.
    bytes[0] = '\x01';
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * pageSize) ||
        file.write(bytes) != bytes.size())
        return 0;
    return page;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace lumora::test
