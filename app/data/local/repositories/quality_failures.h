#pragma once

#include "domain/quality.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora {

// The tracks whose lossless analysis failed, with the file each failure describes, kept
// in "quality_failures.json" beside the library file so that a failed track stays "tried"
// from one run to the next. The library file's format is not touched. Lives on the
// database worker: loaded on first use, written after each change; a file that cannot be
// read counts as empty and is replaced by the next write.
class QualityFailureStore {
public:
    static constexpr const char* fileName = "quality_failures.json";

    // file(): the path to keep the failures in; empty: kept in memory only.
    explicit QualityFailureStore(std::function<QString()> file);

    const FailuresByTrackId& all();
    void record(const QString& trackId, const FailedQualityCheck& failure);
    // Forgets the failures of these tracks (a result came, or the results were cleared).
    void forget(const QStringList& trackIds);

    // The stored form: {"version": 1, "failures": {trackId: {"size", "mtime", "algo"?}}}.
    static QByteArray encode(const FailuresByTrackId& failures);
    // None when the bytes are not a failure list; entries that are not one are left out.
    static std::optional<FailuresByTrackId> decode(const QByteArray& bytes);

private:
    void load();
    void save();

    std::function<QString()> file_;
    bool loaded_ = false;
    FailuresByTrackId failures_;
};

}  // namespace lumora
