#pragma once

#include "data/local/db/connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::scan {

// The steps a job still owes the library after its writes, kept in the database with
// them: each mark is written in the transaction of the job's first write and cleared once
// its step has run, so a job cut short (the program killed, the power gone) leaves its
// marks behind, and the next job finishes what it left. Every step a mark stands for
// works over the whole library, so running it again, or late, does no harm.
struct OwedSteps {
    // The finishing of a scan's writes, with the tracks it was to delete (their files were
    // gone): the deletes, orphans, album and artist aggregates, automatic readings, search
    // texts, then the folder playlists.
    std::optional<QStringList> finishing;
    // Removed library folders whose linked playlists are still to be unlinked.
    QStringList removedFolders;

    bool any() const noexcept { return finishing.has_value() || !removedFolders.isEmpty(); }
};

OwedSteps owedSteps(db::Connection& connection);

void oweFinishing(db::Connection& connection, const QStringList& goneIds);
void settleFinishing(db::Connection& connection);

void oweUnlinking(db::Connection& connection, const QString& folder);
void settleUnlinking(db::Connection& connection, const QString& folder);

}  // namespace lumora::scan
