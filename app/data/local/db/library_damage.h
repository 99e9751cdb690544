#pragma once

#include "core/value_holder.h"

#include <QString>

#include <atomic>
#include <exception>
#include <memory>

namespace lumora {

// What this run knows of damage to the library file: nothing, until a statement finds
// the file damaged (or no database at all); then where the file is and what SQLite said.
struct LibraryDamage {
    bool damaged = false;
    QString filePath;
    QString detail;

    friend bool operator==(const LibraryDamage&, const LibraryDamage&) = default;
};

namespace db {

// Whether an SQLite result code, primary or extended, says that the file is damaged
// (SQLITE_CORRUPT) or is not a database (SQLITE_NOTADB).
bool isDamageCode(int resultCode) noexcept;
// Whether what a statement threw says so.
bool isDamage(const std::exception& error) noexcept;

}  // namespace db

// The watched "library damaged" state of one database. Damage is reported from the
// database's threads; the first report counts, later ones change nothing. The holder
// lives on the thread that made this object and changes there.
class LibraryDamageState {
public:
    LibraryDamageState();
    ~LibraryDamageState();
    LibraryDamageState(const LibraryDamageState&) = delete;
    LibraryDamageState& operator=(const LibraryDamageState&) = delete;

    ValueHolder<LibraryDamage>& holder() noexcept { return *holder_; }
    const LibraryDamage& value() const noexcept { return holder_->value(); }

    // Any thread. True for the first report only, which the holder publishes.
    bool report(const QString& filePath, const QString& detail);
    // Any thread: a report has been made (the holder may not show it yet).
    bool reported() const noexcept { return reported_.load(); }

private:
    std::atomic<bool> reported_{false};
    std::unique_ptr<ValueHolder<LibraryDamage>> holder_;
};

}  // namespace lumora
