#include "data/local/scan/reconciliation.h"

#include "domain/folders.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumora::scan {

namespace {

// Tracks stored by the first tag reader miss fields the current one fills.
constexpr int kLastOutdatedTagVersion = 1;

}  // namespace

void FoundFiles::add(WalkResult walk) {
    for (auto& file : walk.files) {
        if (paths_.contains(file.path))
            continue;
        paths_.insert(file.path);
        files_.push_back(std::move(file));
    }
    for (const QString& folder : walk.unreadableFolders) {
        issues_.push_back(
            {folder, QStringLiteral("This folder could not be listed; its tracks were kept.")});
    }
}

bool ScanScope::contains(const QString& location) const {
    const bool targeted = targets.contains(location) || liesWithinAny(location, targets);
    return targeted && !liesWithinAny(location, excluded);
}

ScanPlan planScan(const std::vector<StoredTrack>& stored, const FoundFiles& found,
                  const ScanScope& scope) {
    ScanPlan plan;
    QHash<QString, const StoredTrack*> byLocation;
    byLocation.reserve(static_cast<qsizetype>(stored.size()));
    for (const auto& row : stored)
        byLocation.insert(row.location, &row);

    for (const auto& file : found.files()) {
        const StoredTrack* row = byLocation.value(file.path, nullptr);
        if (!row) {
            ++plan.added;
            plan.reads.push_back({file, false, std::nullopt});
        } else if (row->size == file.stat.size && row->mtimeMs == file.stat.mtimeMs) {
            if (row->tagVersion > kLastOutdatedTagVersion) {
                ++plan.skipped;
                continue;
            }
            ++plan.upgraded;
            plan.reads.push_back({file, true, row->artworkPath});
            plan.affectedAlbums.insert(row->albumId);
        } else {
            ++plan.updated;
            plan.reads.push_back({file, false, std::nullopt});
            plan.affectedAlbums.insert(row->albumId);
        }
    }
    // Read, and so stored, in path order with numbers by value: an album whose files carry
    // no track numbers then lists them as its folder names them ("2 …" before "10 …"),
    // whatever order the file system listed them in.
    // Each path is lowered once, not at every comparison: a first scan sorts them all.
    std::vector<std::pair<QString, ScanPlan::Read>> keyed;
    keyed.reserve(plan.reads.size());
    for (ScanPlan::Read& read : plan.reads)
        keyed.emplace_back(read.file.path.toLower(), std::move(read));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return naturalCompareLowered(a.first, b.first) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        plan.reads[i] = std::move(keyed[i].second);
    for (const auto& row : stored) {
        if (!found.contains(row.location) && scope.contains(row.location)) {
            plan.goneIds.append(row.id);
            plan.affectedAlbums.insert(row.albumId);
        }
    }
    return plan;
}

}  // namespace lumora::scan
