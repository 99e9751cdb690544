/*
 * Keeps the marks of unfinished work as rows of library_state: one row under a fixed name for a
 * scan's finishing, and one row per removed folder for unlinking. The owe functions write a row,
 * the settle functions delete it by the same name, and owedSteps turns the rows left over into an
 * OwedSteps. Nothing here opens a transaction, so the caller decides what a mark is committed
 * with.
 */
#include "data/local/scan/owed_steps.h"

namespace lumora::scan {

namespace {

using db::Connection;

const QString kFinishing = QStringLiteral("scan.finishingOwed");
// Followed by the folder's path; the value holds the path as well.
const QString kUnlinkingPrefix = QStringLiteral("scan.unlinkingOwed:");

void owe(Connection& c, const QString& name, const QString& value) {
    // Owing the same step twice replaces the value, so a later finishing's ids supersede the
    // earlier ones.
    c.execute("INSERT INTO library_state (name, value) VALUES (?, ?) "
              "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
              {name, value});
}

void settle(Connection& c, const QString& name) {
    c.execute("DELETE FROM library_state WHERE name = ?", {name});
}

}  // namespace

OwedSteps owedSteps(Connection& c) {
    OwedSteps owed;
    c.query("SELECT name, value FROM library_state WHERE name LIKE 'scan.%' ORDER BY rowid", {},
            [&](SQLite::Statement& s) {
                const QString name = db::columnText(s, 0);
                if (name == kFinishing)
                    owed.finishing = db::columnText(s, 1).split(u'\n', Qt::SkipEmptyParts);
                else if (name.startsWith(kUnlinkingPrefix))
                    owed.removedFolders.append(db::columnText(s, 1));
            });
    return owed;
}

void oweFinishing(Connection& c, const QStringList& goneIds) {
    owe(c, kFinishing, goneIds.join(u'\n'));
}

void settleFinishing(Connection& c) {
    settle(c, kFinishing);
}

void oweUnlinking(Connection& c, const QString& folder) {
    owe(c, kUnlinkingPrefix + folder, folder);
}

void settleUnlinking(Connection& c, const QString& folder) {
    settle(c, kUnlinkingPrefix + folder);
}

}  // namespace lumora::scan
