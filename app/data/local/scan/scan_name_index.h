#pragma once

#include "data/local/db/connection.h"
#include "domain/display_name.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace lumora {

// What a scan needs of the name index: storing automatic Han-Viet readings and
// rebuilding search texts. Both run on the database worker inside the scan's
// transaction. The name-index repository provides the real one.
class ScanNameIndex {
public:
    virtual ~ScanNameIndex() = default;
    // Stores (or clears) the automatic reading of one entity unless the user edited it;
    // true when something changed.
    virtual bool applyAutoHanViet(db::Connection& connection, NameEntityType type,
                                  const QString& key, const std::optional<QString>& reading,
                                  std::int64_t nowMs) = 0;
    // Rebuilds the search texts of all artists and albums, and of the tracks named (none:
    // of every track).
    virtual void reindex(db::Connection& connection,
                         const std::optional<QStringList>& trackIds) = 0;
};

}  // namespace lumora
