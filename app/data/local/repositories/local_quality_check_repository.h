#pragma once

#include "data/local/local_queries.h"
#include "data/local/repositories/quality_failures.h"
#include "domain/repositories.h"

#include <QHash>

#include <functional>
#include <memory>
#include <mutex>

namespace lumora {

// What the library recorded of a track's file when its analysis was queued.
struct FileStamp {
    qint64 size = 0;
    qint64 mtime = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file stamps of the tracks handed out for analysis, so that a result that arrives
// after the file changed is not stored as if it described the new file. Shared between
// the UI side and the database worker.
class QueuedStamps {
public:
    void remember(const QString& trackId, FileStamp stamp);
    // The stamp captured for trackId, forgotten as it is taken.
    std::optional<FileStamp> take(const QString& trackId);

private:
    std::mutex mutex_;
    QHash<QString, FileStamp> stamps_;
};

// One stored lossless-authenticity result per track, and the tracks whose analysis failed
// (QualityFailureStore, beside the library file).
class LocalQualityCheckRepository final : public QualityCheckRepository {
public:
    // The lossless analysis' algorithm version, absent when the analysis library cannot be
    // loaded. Asked on the calling thread at every operation (a watch asks when it starts),
    // never on the database worker: the answer comes from the analyzer, which lives on the
    // UI thread.
    using AlgoVersion = std::function<std::optional<int>()>;

    LocalQualityCheckRepository(LocalQueries queries, AlgoVersion algoVersion);

    // Stored only while the file still matches what the library recorded when the track
    // was handed out by pendingTrackIds (or, for a track analysed on request, when saved).
    void save(const QString& trackId, const LosslessAnalysis& analysis, QObject* receiver,
              Reply<void> done) override;
    void forTrack(const QString& trackId, QObject* receiver,
                  Reply<std::optional<StoredQualityCheck>> done) override;
    Subscription watchTrack(const QString& trackId, QObject* receiver,
                            StreamSink<std::optional<StoredQualityCheck>> sink) override;
    void pendingTrackIds(bool force, const QualityScope& scope, QObject* receiver,
                         Reply<QStringList> done) override;
    // Recorded for the file as it was handed out by pendingTrackIds (else as it is now).
    void recordFailure(const QString& trackId, QObject* receiver, Reply<void> done) override;
    void summary(const QualityScope& scope, QObject* receiver, Reply<QualitySummary> done) override;
    void scopeStats(const QList<QualityScope>& scopes, QObject* receiver,
                    Reply<ScopeStatsList> done) override;
    Subscription watchSuspicious(const QualityScope& scope,
                                 const std::optional<QSet<LosslessVerdict>>& verdicts,
                                 QObject* receiver,
                                 StreamSink<QList<StoredQualityCheck>> sink) override;
    void deleteResults(const QualityScope& scope, QObject* receiver, Reply<int> done) override;

    // A track with its stored check, in the order of the tracks table.
    struct Row {
        QualityTrackFacts facts;
        std::optional<StoredQualityCheck> check;
    };
    static QList<Row> scopedRows(db::Connection& c, const QualityScope& scope);
    // Stores analysis when the track exists and, with expected, still has that file.
    // Whether it was stored.
    static bool store(db::Connection& c, const QString& trackId, const LosslessAnalysis& analysis,
                      std::optional<FileStamp> expected, std::int64_t nowMs);
    static std::optional<StoredQualityCheck> current(db::Connection& c, const QString& trackId,
                                                     std::optional<int> algoVersion);
    // Deletes the scope's results and forgets its failures; the number of results deleted.
    static int deleteChecks(db::Connection& c, const QualityScope& scope,
                            QualityFailureStore* failures = nullptr);

private:
    LocalQueries queries_;
    AlgoVersion algoVersion_;
    std::shared_ptr<QueuedStamps> queued_ = std::make_shared<QueuedStamps>();
    // Used on the database worker only, inside this repository's jobs.
    std::shared_ptr<QualityFailureStore> failures_;
};

}  // namespace lumora
