#pragma once

#include "data/local/db/connection.h"

#include <span>
#include <string_view>

namespace lumora::db {

inline constexpr int kSchemaVersion = 9;

// Creation step of an empty database: the fifteen tables, then the nine indices.
void createSchema(Connection& connection);

// Upgrade step from an older stored version; decides by `from` alone.
void upgradeSchema(Connection& connection, int from);

// Reads the stored version and brings the file to kSchemaVersion inside one transaction,
// so a failure leaves the file at its old version, then adds the extra indices it lacks.
// A file from a newer build is refused and left as it is.
void prepareSchema(Connection& connection);

// Indices the program keeps beside the schema's own, each "CREATE INDEX IF NOT EXISTS",
// made at every opening of a file of the current version, new or not. They change no
// table, column or row, so the version stays: any build that knows it reads and writes
// such a file as before (SQLite keeps an index current on every build's writes), where a
// version step would make the builds before it refuse the file.
std::span<const std::string_view> extraIndexStatements();

}  // namespace lumora::db
