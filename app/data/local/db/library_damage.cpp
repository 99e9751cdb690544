/*
 * Tells SQLite errors that mean a damaged file from other failures, and passes the first damage
 * report from whichever thread makes it to the holder's thread through a queued call.
 */
#include "data/local/db/library_damage.h"

#include <QMetaObject>
#include <QPointer>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace lumora {

namespace db {

bool isDamageCode(int resultCode) noexcept {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isDamage(const std::exception& error) noexcept {
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
    return sqlite &&
           (isDamageCode(sqlite->getErrorCode()) || isDamageCode(sqlite->getExtendedErrorCode()));
}

}  // namespace db

LibraryDamageState::LibraryDamageState()
    : holder_(std::make_unique<ValueHolder<LibraryDamage>>()) {}

LibraryDamageState::~LibraryDamageState() = default;

bool LibraryDamageState::report(const QString& filePath, const QString& detail) {
    // Test and set in one step, so of two threads reporting together only one goes on.
    if (reported_.exchange(true))
        return false;
    const LibraryDamage damage{true, filePath, detail};
    // Dropped with the holder when it is gone by then.
    QMetaObject::invokeMethod(
        holder_.get(), [holder = holder_.get(), damage] { holder->set(damage); },
        Qt::QueuedConnection);
    return true;
}

}  // namespace lumora
