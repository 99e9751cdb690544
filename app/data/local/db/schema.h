#pragma once

#include "data/local/db/connection.h"

namespace lumora::db {

inline constexpr int kSchemaVersion = 9;

// Creation step of an empty database: the fifteen tables, then the nine indices.
void createSchema(Connection& connection);

// Upgrade step from an older stored version; decides by `from` alone.
void upgradeSchema(Connection& connection, int from);

// Reads the stored version and brings the file to kSchemaVersion inside one transaction,
// so a failure leaves the file at its old version. A file from a newer build is refused
// and left as it is.
void prepareSchema(Connection& connection);

}  // namespace lumora::db
