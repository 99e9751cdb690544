#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

// failed: the job ended with an error before it was done.
enum class ScanPhase { idle, walking, reading, finishing, done, failed };

QString toString(ScanPhase phase);  // "ScanPhase.walking"

// Where a scan is; "running" while neither idle, done nor failed.
struct ScanProgress {
    ScanPhase phase = ScanPhase::idle;
    int done = 0;
    int total = 0;
    std::optional<QString> path;

    bool running() const noexcept {
        return phase != ScanPhase::idle && phase != ScanPhase::done && phase != ScanPhase::failed;
    }
    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;
};

QString toString(const ScanProgress& progress);

// One file or folder a scan could not handle, with the reason, for the summary.
struct ScanIssue {
    QString path;
    QString reason;
    friend bool operator==(const ScanIssue&, const ScanIssue&) = default;
};

struct ScanSummary {
    int added = 0;
    int updated = 0;
    int removed = 0;
    int upgraded = 0;
    int skipped = 0;
    int failed = 0;
    int artworks = 0;
    std::chrono::milliseconds elapsed{0};
    std::vector<ScanIssue> issues;

    friend bool operator==(const ScanSummary&, const ScanSummary&) = default;
};

QString toString(const ScanSummary& summary);

// What adding a library folder did: the folder's id and its scan's summary.
struct AddedFolder {
    std::int64_t id = 0;
    ScanSummary summary;

    friend bool operator==(const AddedFolder&, const AddedFolder&) = default;
};

// A library folder as stored.
struct LibraryFolder {
    std::int64_t id = 0;
    QString path;
    std::optional<std::int64_t> lastScannedAtMs;
    friend bool operator==(const LibraryFolder&, const LibraryFolder&) = default;
};

}  // namespace lumora
