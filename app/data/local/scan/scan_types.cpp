/*
 * Turns a scan's phase, progress and summary into one-line texts; the progress text embeds that of
 * its phase.
 */
#include "data/local/scan/scan_types.h"

namespace lumora {

QString toString(ScanPhase phase) {
    switch (phase) {
        case ScanPhase::idle:
            return QStringLiteral("ScanPhase.idle");
        case ScanPhase::walking:
            return QStringLiteral("ScanPhase.walking");
        case ScanPhase::reading:
            return QStringLiteral("ScanPhase.reading");
        case ScanPhase::finishing:
            return QStringLiteral("ScanPhase.finishing");
        case ScanPhase::done:
            return QStringLiteral("ScanPhase.done");
        case ScanPhase::failed:
            return QStringLiteral("ScanPhase.failed");
    }
    // Reached only by a value outside the enumerators, which gives a null string.
    return {};
}

QString toString(const ScanProgress& p) {
    // The path is filled in last, so a "%1" in a file name is not taken for a marker. File 3 of 10
    // gives "ScanProgress(ScanPhase.reading 3/10 a.flac)".
    return QStringLiteral("ScanProgress(%1 %2/%3 %4)")
        .arg(toString(p.phase))
        .arg(p.done)
        .arg(p.total)
        .arg(p.path.value_or(QString()));
}

QString toString(const ScanSummary& s) {
    return QStringLiteral(
               "ScanSummary(added %1, updated %2, removed %3, skipped %4, failed %5, %6 ms)")
        .arg(s.added)
        .arg(s.updated)
        .arg(s.removed)
        .arg(s.skipped)
        .arg(s.failed)
        .arg(s.elapsed.count());
}

}  // namespace lumora
